/*
 * Holds a splitter and a separator line at a fixed thickness by correcting the size in Resize, the
 * length being left alone. The splitter draws its own two lines and repaints when the mouse enters
 * or leaves.
 */
#include "fenetres/fenetres/ZvSplitter.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

namespace {

constexpr Integer EpaisseurSplitter = 8;
constexpr Integer EpaisseurLigne = 2;

}  // namespace

TZvSplitter::TZvSplitter(TComponent* AOwner) : TSplitter(AOwner) {
  SetResizeStyle(TResizeStyle::rsUpdate);
  Resize();
}

void TZvSplitter::Resize() {
  TSplitter::Resize();
  const TCursor Curseur = GetCursor();
  // With any other cursor the size is left as it is.
  if (Curseur != crSizeWE && Curseur != crSizeNS) return;
  const bool Horizontal = GetAlign() == TAlign::alTop || GetAlign() == TAlign::alBottom;
  // Setting a size can bring Resize back; the comparison ends that recursion.
  if (Horizontal && Height() != EpaisseurSplitter) SetHeight(EpaisseurSplitter);
  if (!Horizontal && Width() != EpaisseurSplitter) SetWidth(EpaisseurSplitter);
}

void TZvSplitter::Paint() {
  TCanvas& LCanvas = Canvas();
  const TColor Couleur = FSurvole ? Gris(8) : GetCouleurCadre();
  const bool Vertical = GetCursor() == crSizeWE;
  LCanvas.Pen().SetColor(Couleur);
  // The two lines take the middle of the 8 pixels, 3 and 4. On a vertical splitter 100 high, they
  // run from (3, 0) to (3, 100) and from (4, 0) to (4, 100).
  LCanvas.MoveTo(Vertical ? 3 : 0, Vertical ? 0 : 3);
  LCanvas.LineTo(Vertical ? 3 : Width(), Vertical ? Height() : 3);
  LCanvas.Pen().SetColor(clWhite);
  LCanvas.MoveTo(Vertical ? 4 : 0, Vertical ? 0 : 4);
  LCanvas.LineTo(Vertical ? 4 : Width(), Vertical ? Height() : 4);
}

void TZvSplitter::MouseEnter() {
  TSplitter::MouseEnter();
  FSurvole = true;
  Repaint();
}

void TZvSplitter::MouseLeave() {
  TSplitter::MouseLeave();
  FSurvole = false;
  Repaint();
}

TZvLineSep::TZvLineSep(TComponent* AOwner) : TBevel(AOwner) { SetVertical(false); }

void TZvLineSep::SetVertical(bool AValeur) {
  FVertical = AValeur;
  SetShape(AValeur ? TBevelShape::bsLeftLine : TBevelShape::bsTopLine);
  // Applies the thickness to the new direction at once.
  Resize();
}

void TZvLineSep::Resize() {
  TBevel::Resize();
  if (FVertical && Width() != EpaisseurLigne) SetWidth(EpaisseurLigne);
  if (!FVertical && Height() != EpaisseurLigne) SetHeight(EpaisseurLigne);
}
