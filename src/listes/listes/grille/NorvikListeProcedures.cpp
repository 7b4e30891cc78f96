#include "listes/listes/grille/NorvikListe.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

namespace {

// The skinned panel that holds the grid, whose transient message the grid shows and closes.
TZvCustomSkinPanel* PanneauHabille(TWinControl* AGrille) {
  for (TWinControl* Parent = AGrille->GetParent(); Parent != nullptr; Parent = Parent->GetParent())
    if (auto* const Panneau = dynamic_cast<TZvCustomSkinPanel*>(Parent)) return Panneau;
  return nullptr;
}

}  // namespace

void TNorvikListe::DebutTraceDessin(const char16_t* ANom) {
  if (!FEspionPeinture) return;
  if (FProfondeurTrace == 0) FTraceDessin.Procedures.append(String::fromUtf16(ANom));
  ++FProfondeurTrace;
}

bool TNorvikListe::PeutAgirDrawControl(TDrawControl*) { return !FModificationEnCours && !EstEnExport(); }

bool TNorvikListe::PeutMontrerDrawControl(TDrawControl*) { return FLecturesCellule == 0; }

void TNorvikListe::ApresChangementDrawControl(TDrawControl*) { PresenterBitmap(); }

void TNorvikListe::PreparerCanvasDrawControl(TDrawControl* AControle, TCanvas& ACanvas) {
  // Over the title rows a cell image takes the title's look.
  const bool Titre = dynamic_cast<IAccepterLookTitre*>(AControle) != nullptr &&
                     AControle->GetPosition().Y < FStructPaint.FDrawInfo.FixedBoundaryY;
  if (Titre)
    InitialiserPolice(&ACanvas.Font(), {TFontStyle::fsBold}, GetTaillePoliceZoom(), GetCouleurTexteInverse());
  else
    InitialiserPolice(&ACanvas.Font(), {}, GetTaillePoliceZoom(), GetCouleurTexte(true));
}

void TNorvikListe::AfficherMessageTemporaire(const String& AMessage, Cardinal ADureeMs) {
  if (TZvCustomSkinPanel* const Panneau = PanneauHabille(this))
    Panneau->AfficherToastTemporaire(0, AMessage, 0, Integer(ADureeMs));
}

void TNorvikListe::MasquerPanneauSaisie() {
  if (TZvCustomSkinPanel* const Panneau = PanneauHabille(this); Panneau != nullptr && Panneau->ToastVisible())
    Panneau->MasquerToast();
  if (FDestruction) return;
  PresenterBitmap();
  DonnerFocusSiPossible(this);
}

TRect TNorvikListe::GetRectEditionCellule(Integer ACol, Integer ARow, Integer AMarge, bool AUneLigne) {
  TypeSpanCellule Span;
  TRect R = CellRect(ACol, ARow, false);
  if (GetSpanCellule({ACol, ARow}, Span, true)) {
    R.Left = Span.Gauche;
    R.Right = Span.Droite;
  }
  TypeInfoCumul Cumul;
  TypeInfosCell Cellule;
  const bool Complete = GetInfosCellEtCumul(ACol, ARow, Cumul, Cellule);
  // A detail row is drawn as an ordinary cell; a group row or a repeated cell starts after the grouping.
  const bool Groupe = Cumul.Initialized &&
                      (Cumul.FLevel < Cumul.FLevelMax || Cumul.FCelluleCumul == TypeCelluleCumul::ccRepetition);
  if (Groupe && Complete) {
    R = GetRectTexteCumul(R, Cumul);
    if (!Cellule.Initialized()) R.Left -= GetEcart4();
  } else if (Groupe && !(FAvecColonneCoche && ACol == 0)) {
    const Integer X = GetXFinBoutonsCumul(Cumul);
    if (Cumul.DessinCumul == TypeDessinCumul::dcLigne || Cumul.DessinCumul == TypeDessinCumul::dcTitre) {
      R.Left = X;
      R.Right = FStructPaint.FDrawInfo.ListBoundaryX;
    } else if (X > R.Left && X < R.Right) {
      R.Left = X;
    }
  }
  if (AMarge <= 0) return R;
  const Integer H = FTailleCaractere.cy;
  if (R.Height() >= H + 2 * AMarge) {
    R.Top += AMarge;
    R.Bottom -= AMarge;
  } else {
    R.Top += (R.Height() - H) / 2;
  }
  if (AUneLigne || R.Height() < H) R.Bottom = R.Top + H;
  R.Left += AMarge;
  R.Right -= AMarge;
  return R;
}

TRect TNorvikListe::GetRectEditionAuPoint(const TRect& ARect) {
  const TListCoord Cellule = MouseCoord(ARect.Left + ARect.Width() / 2, ARect.Top + ARect.Height() / 2);
  if (Cellule.X < 0 || Cellule.Y < 0) return ARect;
  FRectEditionParPosition = true;
  return GetRectEditionCellule(Cellule.X, Cellule.Y, GetEcart4(), true);
}
