#pragma once
// The structure spy's report on one control: its layout properties, one per line, the suspicious settings
// (anomalies) to be drawn in red, and the HTML table that pairs the lines two by two. Names, captions and
// hints are escaped in the table. Main thread only.

#include "vcl/controles/Controls.h"

#include "plateforme/ChaineRessource.h"

#include <QList>

inline constexpr TChaineRessource ProprietesEspion_RS_AutosizeFenetre{u"Autosize non recommandé sur un TWinControl",
                                                                      u"ProprietesEspion_RS_AutosizeFenetre"};
inline constexpr TChaineRessource ProprietesEspion_RS_HintSansShowHint{u"Hint sans ShowHint :",
                                                                       u"ProprietesEspion_RS_HintSansShowHint"};
inline constexpr TChaineRessource ProprietesEspion_RS_DelegateCtrlPos{u"Il faut placer ce ctrl avec DelegateCtrlPos",
                                                                      u"ProprietesEspion_RS_DelegateCtrlPos"};
inline constexpr TChaineRessource ProprietesEspion_RS_AnchorsDPI{u"Anchors incompatible DPI ! [%s]",
                                                                 u"ProprietesEspion_RS_AnchorsDPI"};
inline constexpr TChaineRessource ProprietesEspion_RS_CouleursEgales{u"Couleur Font = Arrière-plan !!!",
                                                                     u"ProprietesEspion_RS_CouleursEgales"};
inline constexpr TChaineRessource ProprietesEspion_RS_Desynchronisation{u"Desynchronisation Vcl Enabled/Visible !",
                                                                        u"ProprietesEspion_RS_Desynchronisation"};
inline constexpr TChaineRessource ProprietesEspion_RS_SeulAlClient{u"Contrôle seul AlClient",
                                                                   u"ProprietesEspion_RS_SeulAlClient"};

struct TLigneProprietes {
  String Texte;
  bool Anomalie = false;

  bool operator==(const TLigneProprietes&) const = default;
};

// The control's own class, then its ancestors joined by " > ", down to (not including) AArret.
String ChaineClasses(const TObject* AObjet, const TClasse* AArret);
// The class has an AutoSize of its own (labels, buttons, flat image buttons, check boxes, radio buttons, the
// rich edit): AValeur receives it.
bool LireAutoSize(const TControl* AControle, bool& AValeur);
void EcrireAutoSize(TControl* AControle, bool AValeur);
// Whether a scroll box's or a list component's bars show; both false, and false returned, for another
// control. A list component's bars are a setting; a scroll box's bar is shown by a range just past its client
// area, hidden by a range of 0.
bool LireBarres(const TControl* AControle, bool& AHorizontale, bool& AVerticale);
void EcrireBarres(TControl* AControle, bool AHorizontale, bool AVerticale);
// The report's lines, in order; an ordinary line reads "%13s : %s".
QList<TLigneProprietes> LignesProprietes(TControl* AControle);
// Two lines a row, an anomaly in red.
String RapportProprietes(const QList<TLigneProprietes>& ALignes);
