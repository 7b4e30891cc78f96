/*
 * Runs the alignment computation on plain data, without creating a control. Each case gives a
 * padding and a list of elements, which AlignerElements rewrites in place inside a 300 × 200
 * parent. The resulting bounds are then turned into one string, so a case is compared whole and a
 * failure prints every rectangle next to the case's name.
 */
#include "vcl/controles/Alignement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string Texte(const TRect& R) {
  return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
         std::to_string(R.Bottom);
}

TElementAlignement Element(TAlign AAlign, TRect ABounds) {
  TElementAlignement Resultat;
  Resultat.Align = AAlign;
  Resultat.Bounds = ABounds;
  return Resultat;
}

struct CasAlignement {
  const char* Nom;
  TPadding Padding;
  std::vector<TElementAlignement> Elements;
  // The bounds after alignment, element by element, "l,t,r,b" separated by spaces.
  std::string Attendu;
};

// Keeps the order of the input list, not the order of placement: with two top elements the second
// may hold the upper band.
std::string Dump(const std::vector<TElementAlignement>& AElements) {
  std::string Resultat;
  for (const TElementAlignement& Element : AElements)
    Resultat += (Resultat.empty() ? "" : " ") + Texte(Element.Bounds);
  return Resultat;
}

}  // namespace

TEST(Alignement, TableDeDispositions) {
  // The margins are left, top, right, bottom. The element spans 1 to 297 and 2 to 22, and its
  // bottom margin of 4 makes the client start at 26.
  TElementAlignement AvecMarges = Element(TAlign::alTop, Bounds(0, 0, 10, 20));
  AvecMarges.AlignWithMargins = true;
  AvecMarges.Margins = {1, 2, 3, 4};
  TElementAlignement Contraint = Element(TAlign::alClient, Bounds(0, 0, 10, 10));
  // The last two values cap the size, so the client stays at 100 × 50 instead of filling 300 ×
  // 200.
  Contraint.Constraints = {0, 0, 100, 50};
  TElementAlignement Invisible = Element(TAlign::alTop, Bounds(5, 5, 10, 10));
  // Keeps its own bounds and takes no room: the next top element still starts at 0.
  Invisible.Visible = false;
  TElementAlignement AncreDroite = Element(TAlign::alNone, Bounds(150, 10, 30, 20));
  AncreDroite.Anchors = {TAnchorKind::akRight, TAnchorKind::akTop};
  AncreDroite.BoundsOrigine = Bounds(150, 10, 30, 20);
  // Anchors work from the original bounds and parent size. The right edge was 20 from the side of
  // a 200 wide parent, so at 300 it lands on 280.
  AncreDroite.ParentOrigine = {200, 100};
  TElementAlignement AncreEtire = AncreDroite;
  // Held on both sides, the element grows with the parent: 100 wider and 100 taller, hence
  // 150,10,280,130.
  AncreEtire.Anchors = {TAnchorKind::akLeft, TAnchorKind::akRight, TAnchorKind::akTop, TAnchorKind::akBottom};
  TElementAlignement Centre = AncreDroite;
  // With neither left nor right anchor the centre moves in proportion: 100 of 200 becomes 150 of
  // 300, so 135 to 165. Bounds still says 150, which shows that the original bounds are what
  // counts.
  Centre.Anchors = {TAnchorKind::akTop};
  Centre.BoundsOrigine = Bounds(85, 10, 30, 20);
  const CasAlignement Cas[] = {
      {"haut puis client",
       {},
       {Element(TAlign::alTop, Bounds(0, 0, 10, 30)), Element(TAlign::alClient, {})},
       "0,0,300,30 0,30,300,200"},
      {"bas, gauche, droite et client",
       {},
       {Element(TAlign::alBottom, Bounds(0, 0, 1, 20)), Element(TAlign::alLeft, Bounds(0, 0, 40, 1)),
        Element(TAlign::alRight, Bounds(0, 0, 50, 1)), Element(TAlign::alClient, {})},
       "0,180,300,200 0,0,40,180 250,0,300,180 40,0,250,180"},
      {"deux en haut : le plus haut d'abord",
       {},
       {Element(TAlign::alTop, Bounds(0, 50, 10, 10)), Element(TAlign::alTop, Bounds(0, 5, 10, 20))},
       "0,20,300,30 0,0,300,20"},
      {"deux en bas : le plus bas d'abord",
       {},
       {Element(TAlign::alBottom, Bounds(0, 10, 10, 10)), Element(TAlign::alBottom, Bounds(0, 150, 10, 20))},
       "0,170,300,180 0,180,300,200"},
      {"marges", {}, {AvecMarges, Element(TAlign::alClient, {})}, "1,2,297,22 0,26,300,200"},
      {"remplissage du parent", {5, 6, 7, 8}, {Element(TAlign::alClient, {})}, "5,6,293,192"},
      {"contraintes", {}, {Contraint}, "0,0,100,50"},
      {"invisible ignoré", {}, {Invisible, Element(TAlign::alTop, Bounds(0, 0, 1, 10))}, "5,5,15,15 0,0,300,10"},
      {"ancres", {}, {AncreDroite, AncreEtire, Centre}, "250,10,280,30 150,10,280,130 135,10,165,30"},
      {"client plus petit que les alignés",
       {},
       {Element(TAlign::alTop, Bounds(0, 0, 1, 150)), Element(TAlign::alTop, Bounds(0, 160, 1, 150)),
        Element(TAlign::alClient, {})},
       "0,0,300,150 0,150,300,300 0,200,300,200"},
  };
  for (const CasAlignement& C : Cas) {
    // A copy, because the table is const and the call modifies its elements.
    std::vector<TElementAlignement> Elements = C.Elements;
    AlignerElements(Rect(0, 0, 300, 200), C.Padding, Elements);
    EXPECT_EQ(Dump(Elements), C.Attendu) << C.Nom;
  }
}
