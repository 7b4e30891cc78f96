/*
 * Computes the bounds of a list of elements inside a parent rectangle. AlignerElements works on
 * one shrinking rectangle: for each alignment in turn it sorts the matching elements, and Placer
 * cuts their strips off it. A second pass derives the unaligned elements from their recorded
 * origin, one axis at a time, through Ancrer. On both paths sizes pass through Borner before they
 * are stored.
 */
#include "vcl/controles/Alignement.h"

#include <algorithm>

namespace {

// The minimum is applied last, so it wins over a smaller maximum: 40 with limits 50 and 30 becomes
// 30, then 50. The result is never negative.
Integer Borner(Integer AValeur, Integer AMin, Integer AMax) {
  if (AMax > 0 && AValeur > AMax) AValeur = AMax;
  if (AMin > 0 && AValeur < AMin) AValeur = AMin;
  return std::max(0, AValeur);
}

// The distance from the side of an element, for ordering those of one alignment: nearer first.
Integer Distance(const TElementAlignement& AElement) {
  const TRect& B = AElement.Bounds;
  // Far edges are negated so that an ascending sort still puts the nearest first: bottoms of 100
  // and 80 give -100 and -80.
  switch (AElement.Align) {
  case TAlign::alTop: return B.Top;
  case TAlign::alBottom: return -B.Bottom;
  case TAlign::alLeft: return B.Left;
  case TAlign::alRight: return -B.Right;
  default: return 0;
  }
}

// With 200 by 100 left, an alTop element 20 high with margins of 3 gets 194 by 20 at (3, 3), and
// the rest then starts at 26.
void Placer(TElementAlignement& AElement, TRect& AReste) {
  const TMargins M = AElement.AlignWithMargins ? AElement.Margins : TMargins{0, 0, 0, 0};
  const TSizeConstraints& C = AElement.Constraints;
  const Integer LargeurReste = std::max(0, AReste.Width() - M.Left - M.Right);
  const Integer HauteurReste = std::max(0, AReste.Height() - M.Top - M.Bottom);
  TRect& B = AElement.Bounds;
  Integer Largeur = C.Largeur(B.Width());
  Integer Hauteur = C.Hauteur(B.Height());
  switch (AElement.Align) {
  case TAlign::alTop:
    Largeur = C.Largeur(LargeurReste);
    B = Bounds(AReste.Left + M.Left, AReste.Top + M.Top, Largeur, Hauteur);
    // An element taller than the room keeps its height; the clamp only stops the rest from turning
    // inside out.
    AReste.Top = std::min(AReste.Bottom, B.Bottom + M.Bottom);
    break;
  case TAlign::alBottom:
    Largeur = C.Largeur(LargeurReste);
    B = Bounds(AReste.Left + M.Left, AReste.Bottom - M.Bottom - Hauteur, Largeur, Hauteur);
    AReste.Bottom = std::max(AReste.Top, B.Top - M.Top);
    break;
  case TAlign::alLeft:
    Hauteur = C.Hauteur(HauteurReste);
    B = Bounds(AReste.Left + M.Left, AReste.Top + M.Top, Largeur, Hauteur);
    AReste.Left = std::min(AReste.Right, B.Right + M.Right);
    break;
  case TAlign::alRight:
    Hauteur = C.Hauteur(HauteurReste);
    B = Bounds(AReste.Right - M.Right - Largeur, AReste.Top + M.Top, Largeur, Hauteur);
    AReste.Right = std::max(AReste.Left, B.Left - M.Left);
    break;
  case TAlign::alClient:
    // The rest is not reduced, so several alClient elements get the same space.
    B = Bounds(AReste.Left + M.Left, AReste.Top + M.Top, C.Largeur(LargeurReste), C.Hauteur(HauteurReste));
    break;
  default: break;
  }
}

// One axis of an anchored element: its start and its length.
void Ancrer(bool ADebut, bool AFin, Integer AOrigine, Integer ALongueur, Integer AParentOrigine, Integer AParent,
            Integer& APosition, Integer& ALongueurResultat) {
  // Without anchors the centre is scaled: start 40, length 20, parent 100 grown to 200 gives 50 *
  // 200 / 100 - 10 = 90. An original parent size of 0 cannot divide, so the position then stays.
  const Integer Ecart = AParent - AParentOrigine;
  APosition = AOrigine;
  ALongueurResultat = ALongueur;
  if (ADebut && AFin)
    ALongueurResultat = ALongueur + Ecart;
  else if (AFin)
    APosition = AOrigine + Ecart;
  else if (!ADebut && AParentOrigine > 0)
    APosition = Integer(Int64(AOrigine + ALongueur / 2) * AParent / AParentOrigine) - ALongueur / 2;
}

}  // namespace

Integer TSizeConstraints::Largeur(Integer AValeur) const { return Borner(AValeur, MinWidth, MaxWidth); }

Integer TSizeConstraints::Hauteur(Integer AValeur) const { return Borner(AValeur, MinHeight, MaxHeight); }

void AlignerElements(const TRect& AClient, const TPadding& APadding, std::vector<TElementAlignement>& AElements) {
  TRect Reste{AClient.Left + APadding.Left, AClient.Top + APadding.Top, AClient.Right - APadding.Right,
              AClient.Bottom - APadding.Bottom};
  for (TAlign Alignement : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    std::vector<std::size_t> Ordre;
    for (std::size_t I = 0; I < AElements.size(); ++I)
      if (AElements[I].Visible && AElements[I].Align == Alignement) Ordre.push_back(I);
    std::stable_sort(Ordre.begin(), Ordre.end(),
                     [&](std::size_t A, std::size_t B) { return Distance(AElements[A]) < Distance(AElements[B]); });
    for (std::size_t I : Ordre)
      Placer(AElements[I], Reste);
  }
  const TSize Parent{AClient.Width(), AClient.Height()};
  for (TElementAlignement& Element : AElements) {
    if (Element.Align != TAlign::alNone) continue;
    const TAnchors& A = Element.Anchors;
    const TRect& O = Element.BoundsOrigine;
    Integer X, Y, L, H;
    Ancrer(A.Contient(TAnchorKind::akLeft), A.Contient(TAnchorKind::akRight), O.Left, O.Width(),
           Element.ParentOrigine.cx, Parent.cx, X, L);
    Ancrer(A.Contient(TAnchorKind::akTop), A.Contient(TAnchorKind::akBottom), O.Top, O.Height(),
           Element.ParentOrigine.cy, Parent.cy, Y, H);
    // Stretching in a shrunken parent can give a negative length, which the constraints raise to
    // at least 0.
    Element.Bounds = Bounds(X, Y, Element.Constraints.Largeur(L), Element.Constraints.Hauteur(H));
  }
}
