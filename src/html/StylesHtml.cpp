/*
 * Turns a node's styles into the font, brush and colours of the document's canvas. ApplyNodeFont
 * makes the node current, takes the size from EffectiveFontSize and updates the background colour,
 * text extent and line height that the layout reads from the document, so it runs before a node is
 * drawn.
 */
#include "html/StylesHtml.h"

#include "vcl/graphiques/Graphics.h"

#include "plateforme/Verification.h"

#include <algorithm>

void TStylesHtml::ApplyNodeFont(THtmlContent* ANoeud) {
  // Read once: the calls out may not change which document this is, but the compiler cannot know it.
  TEtatDocumentHtml& Document = FDocument;
  const THtmlContent& Racine = Document.Racine();
  NORVIK_VERIFIER_DEBOGAGE(ANoeud != nullptr && ANoeud->FEtat == &Document);
  Document.FCurrContent = ANoeud;
  // Inheritance is resolved once for each node, even when there is no canvas.
  if (!ANoeud->FAttrDecoded) {
    ANoeud->InheritStyles();
    ANoeud->FAttrDecoded = true;
  }
  if (Document.FCanvas == nullptr) return;
  TFont& Police = Document.FCanvas->Font();
  Police.SetColor(ANoeud->ColorFont());
  // Saved before the node sets its own background: this is the colour behind it, which ReDrawNode
  // fills with.
  ANoeud->FBckUpBrushColor = Document.FCouleurFondCourante;
  const TColor Fond = ANoeud->ColorBack();
  if (ANoeud == &Racine || Fond == clNone) {
    Document.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
    if (Racine.ColorBack() != clNone) Document.FCouleurFondCourante = Racine.ColorBack();
  } else {
    Document.FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    Document.FCanvas->Brush().SetColor(Fond);
    Document.FCouleurFondCourante = Fond;
  }
  const Integer Taille = EffectiveFontSize(ANoeud);
  const String Nom = ANoeud->FftName.isEmpty() ? Racine.FftName : ANoeud->FftName;
  // A zero height means that no extent is known yet; Draw and ReDrawNode clear it to force this
  // branch. Otherwise the font is set and measured only when something differs.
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
  const TEtatDocumentHtml& Document = FDocument;
  const THtmlContent& Racine = Document.Racine();
  Integer Taille = Racine.FftSize;
  if (ANoeud->FOverrideFtSize || !Document.FDrawOptions.Contient(TypeDrawOption::doForceFontSize)) {
    if (ANoeud->FFtUnit == TypeParamUnit::puPx && Document.FCanvas != nullptr && ANoeud->FftSize > 0) {
      TFont Police;
      Police.Assign(Document.FCanvas->Font());
      // A negative height is the character height in pixels, which GetSize gives back in points:
      // 16 pixels at 96 per inch are 12 points.
      Police.SetHeight(-ANoeud->FftSize);
      Taille = std::abs(Police.GetSize());
    } else if (ANoeud->FFtUnit == TypeParamUnit::puPt && ANoeud->FftSize > 0) {
      Taille = ANoeud->FftSize;
    }
  }
  Taille += ANoeud->FDeltaFtSize;
  // True only when the size before the change was 0; the document's size then stands without the
  // change.
  if (Taille == ANoeud->FDeltaFtSize) Taille = Racine.FftSize;
  return Racine.RealSize(std::clamp(Taille, 1, TaillePoliceMaxHtml));
}
