#pragma once
// What the structure spy's information panel is made of: the sections of its viewer, the efficiency table of
// the controls below the selected one, the menu of a unit's dependencies, and the search of the source that
// declares a class's constructor. Main thread only.

#include "vcl/controles/Controls.h"
#include "vcl/menus/Menus.h"

#include "plateforme/ChaineRessource.h"

#include <QStringList>

#include <functional>

inline constexpr TChaineRessource EspionInfosDebug_RS_PasDeCommentaires{u"// Pas de commentaires",
                                                                        u"EspionInfosDebug_RS_PasDeCommentaires"};

// Opens a source file; given by the spy (the desktop opener).
using TOuvreurSource = std::function<void(const String& AChemin)>;

// A titled section of the viewer: the title underlined and bold, then the body when there is one.
String SectionEspion(const String& ATitre, const String& ACorps);
// V × 100 / (V + N), truncated, and "%": in a red span under 30, an orange one under 50; "." without control.
String FormaterEfficacite(Integer AVisibles, Integer AInvisibles);
// Per class, the controls below AControle (itself excluded) shown with their parents and the others, with
// their efficiency, and the totals; empty when it has none.
String TableauEfficience(const TControl* AControle);
// A submenu ACaption of AMenu: the comment lines of ADependances as groups, each with the files that follow
// it (those before any comment under "// Pas de commentaires"), each group and the submenu counting their
// files; a file item opens its path.
void RemplirMenuDependances(TMenuItem& AMenu, const QStringList& ADependances, const String& ACaption,
                            const TOuvreurSource& AOuvrir);
// Opens AChemin when one of its lines declares the constructor of AClasse ("AClasse::AClasse("); never a file of
// the platform's own folders or of "Librairies", nor one that is missing.
bool OuvrirSiConstructeur(const String& AChemin, const String& AClasse, const TOuvreurSource& AOuvrir);
