/*
 * Tells the lazy controls of a selection list when scrolling starts and stops, and frees controls
 * that are no longer needed. The list's scroll events raise FDefilementEnCours and restart one
 * timer; its expiry, or the list's own end event, leads to FinDefilement, which lowers the flag,
 * frees what it can and resumes the lazy controls that remain. Cell buttons are created on demand,
 * kept by key in FBoutonsCellules and removed in the same release pass.
 */
#include "controles/controlesdessines/ZvDrawButton.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/controles/ControleParesseux.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/ZvListeSelec.h"
#include "vcl/systeme/Timer.h"

#include <utility>

namespace {

// A scroll by the bar ends after this much calm; one that moves the top-left cell sooner.
constexpr Cardinal DelaiFinDefilementBarre = 500;
constexpr Cardinal DelaiFinDefilementCellule = 50;

// The row is part of the key, so the same button in column 2 is "Nom 2 5" on row 5 and "Nom 2 6"
// on row 6.
String CleBoutonCellule(const String& ANom, Integer AColonne, Integer ALigne) {
  return u"%1 %2 %3"_s.arg(ANom).arg(AColonne).arg(ALigne);
}

}  // namespace

void TListeSelec::BrancherDefilement() {
  FTimerDefilement = new TTimer(this);
  FTimerDefilement->SetEnabled(false);
  FTimerDefilement->OnTimer = [this](TObject*) { FinDefilement(); };
  FListeChoix->SurDebutDefilement = [this](TObject*) { AvantDefilement(DelaiFinDefilementBarre); };
  FListeChoix->OnPreTopLeftChanged = [this](TObject*, const TListCoord&, const TListCoord&) {
    AvantDefilement(DelaiFinDefilementCellule);
  };
  FListeChoix->SurFinDefilement = [this](TObject*) { FinDefilement(); };
  FListeChoix->OnResize = [this](TObject*) {
    FGrille->Invalidate();
    LibererSiControles();
    AjusterLargeurComboTri();
  };
  FListeChoix->OnRowHeightsChanged = [this](TObject*) { LibererSiControles(); };
}

void TListeSelec::ArreterDefilement() {
  FTimerDefilement->SetEnabled(false);
  FListeChoix->SurDebutDefilement = nullptr;
  FListeChoix->OnPreTopLeftChanged = nullptr;
  FListeChoix->SurFinDefilement = nullptr;
  FListeChoix->OnResize = nullptr;
  FListeChoix->OnRowHeightsChanged = nullptr;
  // The member is emptied before the first Liberer, so nothing that runs during a release can find
  // a half-freed list.
  for (TControleParesseuxBase* const Controle : std::exchange(FControlesParesseux, {}))
    Controle->Liberer();
}

void TListeSelec::AnnoncerControleParesseux(TControleParesseuxBase* AControle, Integer ANumero) {
  // The scroll state goes along, so a control announced in mid-scroll learns of it. Announcing it
  // twice attaches it again but keeps one entry.
  AControle->Attacher(FGrille, ANumero, FDefilementEnCours);
  if (!FControlesParesseux.contains(AControle)) FControlesParesseux.append(AControle);
}

TDrawButton* TListeSelec::ControleBoutonCellule(const TypeBoutonCellule& ABouton, Integer AColonne, Integer ALigne) {
  const String Cle = CleBoutonCellule(ABouton.Nom, AColonne, ALigne);
  // An unknown key gives a default pair, whose null pointer means that the button has yet to be
  // created.
  TDrawButton* Controle = FBoutonsCellules.value(Cle).first;
  if (Controle == nullptr) {
    TGestionnaireDrawControls& Controles = FGrille->DrawControls();
    constexpr TypeDrawCtrlKind Genre = TypeDrawCtrlKind::dckInnerCells;
    if (ABouton.PelmFont != 0)
      Controle = Controles.AjouterDrawPicto(Cle, ABouton.PelmFont, ABouton.Hint, nullptr, 0, 0, Genre);
    else if (ABouton.InfoChar.Initialized())
      Controle = Controles.AjouterBoutonInfoChar(Cle, ABouton.InfoChar, ABouton.Hint, nullptr, 0, 0, Genre);
    else if (!ABouton.Image5Etats.isEmpty())
      Controle = Controles.AjouterBoutonPicto(Cle, ABouton.Image5Etats, ABouton.Hint, nullptr, Genre);
    else {
      Controle = Controles.AjouterBoutonTexte(Cle, ABouton.Hint, nullptr, Genre);
      Controle->SetLibelle(ABouton.Nom);
    }
    FBoutonsCellules.insert(Cle, {Controle, ALigne});
  } else if (Controle->GetHint() != ABouton.Hint) {
    Controle->SetHint(ABouton.Hint);
  }
  // The content may bind its click to this very cell, so the latest binding counts; not while the click runs,
  // which would free the handler under its own feet.
  if (!Controle->EstEnfonce()) Controle->SetSurClic(ABouton.OnClick);
  return Controle;
}

void TListeSelec::AvantDefilement(Cardinal AIntervalle) {
  if (!FDefilementEnCours) {
    // This runs while the flag is still down, and the content is not told. Later calls in the same
    // scroll skip the block and only restart the timer.
    LibererControlesParesseux(false);
    FDefilementEnCours = true;
    for (TControleParesseuxBase* const Controle : FControlesParesseux)
      Controle->DebuterDefilement();
  }
  FTimerDefilement->SetEnabled(false);
  FTimerDefilement->SetInterval(AIntervalle);
  FTimerDefilement->SetEnabled(true);
}

void TListeSelec::FinDefilement() {
  FGrille->Invalidate();
  FTimerDefilement->SetEnabled(false);
  // Read before the flag drops: an end event can come without a begun scroll, and then no
  // TerminerDefilement goes out.
  const bool EnCours = FDefilementEnCours;
  FDefilementEnCours = false;
  LibererControlesParesseux(true);
  if (EnCours)
    for (TControleParesseuxBase* const Controle : FControlesParesseux)
      Controle->TerminerDefilement();
}

void TListeSelec::LibererSiControles() {
  if (!FControlesParesseux.isEmpty() || !FBoutonsCellules.isEmpty()) LibererControlesParesseux(true);
}

void TListeSelec::LibererControlesParesseux(bool ANotifierContenu) {
  if (!isVisible()) return;
  // The loop walks a copy because removeOne changes the member list.
  const QList<TControleParesseuxBase*> Controles = FControlesParesseux;
  for (TControleParesseuxBase* const Controle : Controles) {
    if (Controle->RefuserLiberation()) continue;
    FControlesParesseux.removeOne(Controle);
    Controle->Liberer();
  }
  // A button pressed now is running its click; it goes at a later release.
  for (auto Entree = FBoutonsCellules.begin(); Entree != FBoutonsCellules.end();) {
    const auto [Bouton, Ligne] = Entree.value();
    // With FNbLignes at 5, a button on row 5 goes even if it is visible, since the last row is 4.
    if ((Bouton->GetVisible() && Ligne < FNbLignes) || Bouton->EstEnfonce()) {
      ++Entree;
      continue;
    }
    FGrille->DrawControls().RetirerDrawControl(Bouton);
    Entree = FBoutonsCellules.erase(Entree);
  }
  if (ANotifierContenu && FContenu) FContenu->SurFinDefilement(this);
}
