// The paint passes are their part's: these forward to it. The colours and the fonts stay here, with the entry
// points of a paint, its deferred failure and its timers.
#include "listes/listes/grille/NorvikListe.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/RechercheClavierGrille.h"
#include "listes/listes/grille/SurvolGrille.h"

#include <QPainter>

#include <algorithm>

void TNorvikListe::AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu) {
  FCouleurs = TCouleursGrille::Creer(AJeu);
  SetColor(FCouleurs.Fond);
  Invalidate();
}

void TNorvikListe::UniformiserFondsEtats(TColor AFond) {
  std::fill(FCouleurs.FondsEtats.begin(), FCouleurs.FondsEtats.end() - 1, AFond);
  Invalidate();
}

TColor TNorvikListe::GetCouleurSelection() const {
  if (Edition().SaisieEnCours()) return GetCouleurAccentuation();
  if (window() == this) return Gris(7);
  // The form's focus, even while another window is active: on the grid, its skinned list or inside either.
  const QWidget* const Proprietaire = dynamic_cast<const QWidget*>(Owner());
  for (const QWidget* Widget = window()->focusWidget(); Widget != nullptr; Widget = Widget->parentWidget())
    if (Widget == this || (Proprietaire != nullptr && Widget == Proprietaire)) return GetCouleurAccentuation();
  return Gris(7);
}

void TNorvikListe::AppliquerPoliceNormale() {
  TFont& Police = GetCanvasDessin().Font();
  Police.SetName(QString::fromUtf16(NomPoliceGui));
  Police.SetSize(GetTaillePoliceZoom());
  Police.SetStyle({});
}

void TNorvikListe::AppliquerPoliceGras() {
  AppliquerPoliceNormale();
  GetCanvasDessin().Font().SetStyle({TFontStyle::fsBold});
}

void TNorvikListe::Paint() {
  Peinture().Peindre();
  PeindreFenetre();
}

void TNorvikListe::PeindreFenetre() {
  QPainter* const Peintre = Canvas().Peintre();
  if (Peintre == nullptr) return;
  Peintre->drawImage(0, 0, FImage);
  Recherche().DessinerCadreRecherche(Canvas());
  Peinture().DessinerRectanglesAnimes(Canvas());
  Survol().PeindreSurvol(Canvas());
  Geste().PeindreRetourGeste(Canvas());
}

void TNorvikListe::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (Glisser().TraiterMessage(AMessage) || Geste().TraiterMessage(AMessage, AWParam) ||
      Peinture().AfficherErreurDifferee(AMessage))
    return;
  TCustomControl::MessageRecu(AMessage, AWParam, ALParam);
}

void TNorvikListe::RemplirCellule(TMetaInfosCell& AMeta, TLigneMetaInfosCells& ALigne) {
  Peinture().RemplirCellule(AMeta, ALigne);
}

void TNorvikListe::TimerTick(Cardinal AId) {
  switch (AId) {
  case TimerSurvol:
    if (underMouse()) return;
    Survol().EffacerSurvol();
    Survol().PresenterBitmap();
    FProprietaire.SurSortieSouris();
    break;
  case TimerRectanglesAnimes: Peinture().AvancerAnimation(); break;
  case TimerRecherche: ReinitialiserRecherche(); break;
  case TimerDefilementDrag: Glisser().DefilerPendantDrag(); break;
  default: TCustomControl::TimerTick(AId);
  }
}

void TNorvikListe::Invalidate() {
  Peinture().ImagePerimee();
  TCustomControl::Invalidate();
  // Every control below, and only those: Qt's cast cannot tell a control from the plain widgets inside one (an
  // entry's line editor), since the control classes carry no meta-object of their own.
  for (QWidget* const Enfant : findChildren<QWidget*>())
    if (auto* const Controle = dynamic_cast<TControl*>(Enfant)) Controle->Invalidate();
}

TColor TNorvikListe::GetCouleurFond(TListKivDrawState AState) const {
  return FCouleurs.GetCouleurFond(AState, Peinture().CouleurSelection());
}

TKivDrawState TNorvikListe::AlternancePeinture() const { return Peinture().AlternanceCourante(); }

TColor TNorvikListe::CouleurSelectionPeinture() const { return Peinture().CouleurSelection(); }

const QStringList& TNorvikListe::MotsRecherche() const { return Peinture().MotsRecherche(); }

void TNorvikListe::DessinerCadreCellule(TCanvas& ACanvas, const TRect& ARect) {
  Peinture().DessinerCadreCellule(ACanvas, ARect);
}
