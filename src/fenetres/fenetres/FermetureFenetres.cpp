/*
 * Clears away the windows around a given one: the visible windows are listed first, then open
 * popups and mouse grabs are ended, and each listed window still alive is closed in the way its
 * kind calls for. The answer comes from that list, so it says that windows were found, not that
 * they have gone. SortirSaisieEtFermerFenetres then ends the in-place entry as well.
 */
#include "fenetres/fenetres/FermetureFenetres.h"

#include "fenetres/fenetres/I_ZvForm.h"
#include "graphisme/fondation/I_Saisies.h"

#include "vcl/controles/Bulles.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>

#include <vector>

namespace {

// A window to close: one of the program's forms, or another of its top-level windows.
struct TypeInfosFenetre {
  // Turns null when closing an earlier window destroys this one; CustomForm may be used only while
  // it is not null.
  QPointer<QWidget> Fenetre;
  TCustomForm* CustomForm = nullptr;
};

bool Listee(const std::vector<TypeInfosFenetre>& AFenetres, const QWidget* AFenetre) {
  return std::any_of(AFenetres.begin(), AFenetres.end(),
                     [AFenetre](const TypeInfosFenetre& AInfos) { return AInfos.Fenetre == AFenetre; });
}

std::vector<TypeInfosFenetre> ListerFenetres(const QWidget* AFiche, const QWidget* APrincipale) {
  std::vector<TypeInfosFenetre> Fenetres;
  for (Integer I = 0; I < Screen().CustomFormCount(); ++I) {
    TCustomForm* const Fiche = Screen().CustomForms(I);
    if (Fiche == AFiche || Fiche == APrincipale || Fiche->GetParent() || !Fiche->isVisible()) continue;
    Fenetres.push_back({Fiche, Fiche});
  }
  for (QWidget* const Fenetre : QApplication::topLevelWidgets()) {
    if (Fenetre == AFiche || Fenetre == APrincipale || !Fenetre->isVisible() || Listee(Fenetres, Fenetre)) continue;
    // Forms belong to the first loop, so one that it left out is not brought back here.
    if (dynamic_cast<TCustomForm*>(Fenetre)) continue;
    Fenetres.push_back({Fenetre, nullptr});
  }
  return Fenetres;
}

void FermerFiche(TCustomForm* AFiche) {
  if (!AFiche || AFiche == Application().GetMainForm()) return;
  if (IZvForm* const Zv = AFiche->Interface<IZvForm>()) Zv->SetFermetureForcee(true);
  AFiche->releaseMouse();
  if (AFiche->EstModale())
    AFiche->SetModalResult(mrCancel);
  else
    AFiche->Hide();
}

void FermerFenetre(QWidget* AFenetre) {
  if (qobject_cast<QMenu*>(AFenetre))
    AFenetre->close();
  else if (auto* const Dialogue = qobject_cast<QDialog*>(AFenetre))
    Dialogue->reject();
  else
    AFenetre->close();
}

}  // namespace

bool FermerAutresFenetres(TControl* AFiche) {
  TCustomForm* const Principale = Application().GetMainForm();
  // Listed before the popups close, so that an open menu still counts in the answer.
  const std::vector<TypeInfosFenetre> Fenetres = ListerFenetres(AFiche, Principale);
  // Closing a popup uncovers the one beneath: a submenu over its menu takes two turns. A popup
  // still on top after close() ends the loop, which would otherwise never finish.
  for (QWidget* Menu = QApplication::activePopupWidget(); Menu;) {
    Menu->close();
    QWidget* const Suivant = QApplication::activePopupWidget();
    Menu = Suivant != Menu ? Suivant : nullptr;
  }
  if (TGestionnaireBulles* const Bulles = TGestionnaireBulles::Instance()) Bulles->Masquer();
  if (AFiche && AFiche != Principale) AFiche->releaseMouse();
  if (Principale) Principale->releaseMouse();
  for (const TypeInfosFenetre& Infos : Fenetres) {
    if (!Infos.Fenetre) continue;
    if (Infos.CustomForm)
      FermerFiche(Infos.CustomForm);
    else
      FermerFenetre(Infos.Fenetre);
  }
  return !Fenetres.empty();
}

bool SortirSaisieEtFermerFenetres(TControl* AFiche) {
  // Two separate statements: with both calls joined by ||, the entry would be left running
  // whenever a window was found.
  const bool Fermees = FermerAutresFenetres(AFiche);
  const bool Saisie = TSingletonGestionSaisies::SortirSiEnSaisie(true);
  return Fermees || Saisie;
}
