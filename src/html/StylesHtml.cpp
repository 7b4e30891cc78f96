#include "html/StylesHtml.h"

#include "html/ZvDrawHTML.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "vcl/graphiques/Graphics.h"

#include "plateforme/Verification.h"

#include <algorithm>

void TStylesHtml::ApplyNodeFont(THtmlContent* ANoeud) {
  // Read once: the calls out may not change which document this is, but the compiler cannot know it.
  THtmlDocument& Document = FDocument;
  NORVIK_VERIFIER_DEBOGAGE(ANoeud != nullptr && ANoeud->FDocument == &Document);
  Document.FCurrContent = ANoeud;
  if (!ANoeud->FAttrDecoded) {
    ANoeud->InheritStyles();
    ANoeud->FAttrDecoded = true;
  }
  if (Document.FCanvas == nullptr) return;
  TFont& Police = Document.FCanvas->Font();
  Police.SetColor(ANoeud->ColorFont());
  ANoeud->FBckUpBrushColor = Document.FCouleurFondCourante;
  const TColor Fond = ANoeud->ColorBack();
  if (ANoeud == &Document || Fond == clNone) {
    Document.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    if (Document.ColorBack() != clNone) Document.FCouleurFondCourante = Document.ColorBack();
  } else {
    Document.FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    Document.FCanvas->Brush().SetColor(Fond);
    Document.FCouleurFondCourante = Fond;
  }
  const Integer Taille = EffectiveFontSize(ANoeud);
  const String Nom = ANoeud->FftName.isEmpty() ? Document.FftName : ANoeud->FftName;
  if (Document.FCurrTxtSize.cy == 0 || Police.GetSize() != Taille || Police.GetStyle() != ANoeud->FftStyles ||
      (!Nom.isEmpty() && Police.GetName() != Nom)) {
    Police.SetStyle(ANoeud->FftStyles);
    if (!Nom.isEmpty()) Police.SetName(Nom);
    Police.SetSize(Taille);
    Document.FCurrTxtSize = Document.FCanvas->TextExtent(u" "_s);
  }
  Document.FLineSize = std::max(Document.FLineSize, Document.FCurrTxtSize.cy);
}

Integer TStylesHtml::EffectiveFontSize(const THtmlContent* ANoeud) const {
  // Read once: the calls out may not change which document this is, but the compiler cannot know it.
  THtmlDocument& Document = FDocument;
  Integer Taille = Document.FftSize;
  if (ANoeud->FOverrideFtSize || !Document.FDrawOptions.Contient(TypeDrawOption::doForceFontSize)) {
    if (ANoeud->FFtUnit == TypeParamUnit::puPx && Document.FCanvas != nullptr && ANoeud->FftSize > 0) {
      TFont Police;
      Police.Assign(Document.FCanvas->Font());
      Police.SetHeight(-ANoeud->FftSize);
      Taille = std::abs(Police.GetSize());
    } else if (ANoeud->FFtUnit == TypeParamUnit::puPt && ANoeud->FftSize > 0) {
      Taille = ANoeud->FftSize;
    }
  }
  Taille += ANoeud->FDeltaFtSize;
  if (Taille == ANoeud->FDeltaFtSize) Taille = Document.FftSize;
  return Document.RealSize(std::clamp(Taille, 1, TaillePoliceMaxHtml));
}

TColor TStylesHtml::CouleurFondPage() const { return FDocument.FCouleursAuto ? GetCouleurFondFenetre() : clWhite; }
TColor TStylesHtml::CouleurGriseNeutre() const { return FDocument.FCouleursAuto ? GetCouleurGrise() : clGray; }
TColor TStylesHtml::CouleurTexteDesactive() const {
  return FDocument.FCouleursAuto ? GetCouleurTexte(false) : clGrayText;
}
TColor TStylesHtml::CouleurTexteInputs() const {
  return FDocument.FCouleursAuto ? GetCouleurTexteContraste() : clBlack;
}
TColor TStylesHtml::CouleurFondPuce() const {
  return FDocument.FCouleursAuto && EstThemeSombre() ? TColor(0x767679) : TColor(0xC0C0C0);
}
TColor TStylesHtml::CouleurCadrePuceSurvolee() const {
  return FDocument.FCouleursAuto && EstThemeSombre() ? TColor(0xC0C0C0) : TColor(0x767679);
}

TColor TStylesHtml::CouleurAuto(TColor ACouleur) const {
  if (!FDocument.FCouleursAuto) return ACouleur;
  switch (ACouleur) {
  case 0x0000FF: return GetCouleurRouge(FDocument.FSelected);
  case 0x008000: return GetCouleurVert(FDocument.FSelected);
  case 0xFF0000: return GetCouleurBleu(FDocument.FSelected);
  default: break;
  }
  if (FDocument.FSelected) return GetCouleurTexteSelection();
  if (ACouleur == clBlack || ACouleur == clNone || ACouleur == clWindowText) return GetCouleurTexte(true);
  if (ACouleur == 0xD25214) return GetCouleurBleuTheme();
  if (ACouleur == clGrayText) return GetCouleurGrise();
  return ACouleur;
}
