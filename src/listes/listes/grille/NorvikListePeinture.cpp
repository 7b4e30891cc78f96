// The paint passes are their part's: these forward to it. The colours, the fonts and the creation captions stay
// here, with the entry points of a paint, its deferred failure and its timers.
#include "listes/listes/grille/NorvikListe.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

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

TColor TNorvikListe::GetCouleurSelection() const { return hasFocus() ? GetCouleurAccentuation() : Gris(7); }

void TNorvikListe::SetLibellesCreation(const String& ACourt, const String& ALong) {
  FLibelleCreationCourt = ACourt;
  FLibelleCreationLong = ALong;
  Invalidate();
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
  FPeinture.Peindre();
  PeindreFenetre();
}

void TNorvikListe::PeindreFenetre() {
  QPainter* const Peintre = Canvas().Peintre();
  if (Peintre == nullptr) return;
  Peintre->drawImage(0, 0, FImage);
  DessinerCadreRecherche(Canvas());
  FPeinture.DessinerRectanglesAnimes(Canvas());
  PeindreSurvol(Canvas());
  PeindreRetourGeste(Canvas());
}

void TNorvikListe::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (FGlisser.TraiterMessage(AMessage) || FGeste.TraiterMessage(AMessage, AWParam) ||
      FPeinture.AfficherErreurDifferee(AMessage))
    return;
  TCustomControl::MessageRecu(AMessage, AWParam, ALParam);
}

void TNorvikListe::RemplirCellule(TMetaInfosCell& AMeta, TLigneMetaInfosCells& ALigne) {
  FPeinture.RemplirCellule(AMeta, ALigne);
}

void TNorvikListe::SetColonneLibelleCreation(Integer ACol) {
  FColonneLibelleCreation = ACol;
  Invalidate();
}

void TNorvikListe::TimerTick(Cardinal AId) {
  switch (AId) {
  case TimerSurvol:
    if (underMouse()) return;
    FSurvol.EffacerSurvol();
    FSurvol.PresenterBitmap();
    FProprietaire.SurSortieSouris();
    break;
  case TimerRectanglesAnimes: FPeinture.AvancerAnimation(); break;
  case TimerRecherche: ReinitialiserRecherche(); break;
  case TimerDefilementDrag: FGlisser.DefilerPendantDrag(); break;
  default: TCustomControl::TimerTick(AId);
  }
}
