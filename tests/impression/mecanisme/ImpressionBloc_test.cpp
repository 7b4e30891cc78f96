/*
 * Checks the geometry of the layout: the grid chosen for several copies on a sheet, the pixel
 * rectangles that a block gives for lines and columns, and the rectangles reserved for page
 * numbers. No printer or canvas is needed, since the blocks are reset with a null first argument
 * and plain coordinates. The expected values follow from the area given to Reset, the cell height,
 * the reserve and the reference line.
 */
#include "impression/mecanisme/ImpressionBloc.h"

#include <gtest/gtest.h>

namespace {

using enum TPrinterOrientation;

TEST(RepartiteurBloc, GrillesDesCopies) {
  struct TCas {
    Integer Copies;
    TSize Portrait;
  };
  // A count without a grid of its own takes a larger one: 5 copies go into 2 × 3 cells. Zero,
  // negative counts and counts above 64 fall back to a single cell.
  for (const TCas& C : std::vector<TCas>{{0, {1, 1}},
                                         {1, {1, 1}},
                                         {2, {1, 2}},
                                         {4, {2, 2}},
                                         {5, {2, 3}},
                                         {7, {2, 4}},
                                         {10, {2, 5}},
                                         {13, {3, 5}},
                                         {17, {3, 6}},
                                         {21, {5, 5}},
                                         {36, {6, 6}},
                                         {50, {8, 8}},
                                         {64, {8, 8}},
                                         {65, {1, 1}},
                                         {-3, {1, 1}}}) {
    EXPECT_EQ(TRepartiteurBloc::RepartirBlocs(C.Copies, poPortrait), C.Portrait) << C.Copies;
    // Landscape swaps the two sides: 2 copies give 1 × 2 in portrait and 2 × 1 in landscape.
    EXPECT_EQ(TRepartiteurBloc::RepartirBlocs(C.Copies, poLandscape), (TSize{C.Portrait.cy, C.Portrait.cx}))
        << C.Copies;
  }
  // An exact count fills its grid; seven copies leave a cell of the 2 × 4 grid.
  for (Integer Copies = 1; Copies <= 64; ++Copies) {
    const TSize G = TRepartiteurBloc::RepartirBlocs(Copies, poPortrait);
    EXPECT_EQ(TRepartiteurBloc::NbExactsPourRepartirBlocs().contains(Byte(Copies)), G.cx * G.cy == Copies) << Copies;
  }
}

// Columns of 100 pixels.
class TColonnesFixes final : public TColonnesImprimable {
public:
  Integer GetNbColonnes() const override { return 5; }
  Integer GetOffsetColonne(Integer ANum) const override { return ANum * 100; }
  Integer GetLargeurColonne(Integer) const override { return 100; }
};

TEST(BlocImpression, LignesLibresEtLigneDeReference) {
  TBlocImpression Bloc;
  Bloc.Reset(nullptr, Rect(50, 100, 650, 1100));
  // Until a height is set, one cell takes the whole area: 1100 - 100 = 1000.
  EXPECT_EQ(Bloc.GetHauteurCellule(), 1000);
  EXPECT_EQ(Bloc.GetNbLignesLibres(), 1);
  Bloc.SetHauteurCellule(100);
  Bloc.SetReserve(200);
  Bloc.AvancerLigneRef(3, true);
  // The top at 100 plus three lines of 100. Below it, 1100 - 200 of reserve - 400 leaves 500
  // pixels, hence five free lines.
  EXPECT_EQ(Bloc.PremierPixelYLibre(), 400);
  EXPECT_EQ(Bloc.GetNumLigneRef(), 3);
  EXPECT_EQ(Bloc.GetNbLignesLibres(), 5);
  EXPECT_EQ(Bloc.GetLignes(3, 2), Rect(50, 400, 650, 600));
  // A line above the reference line lies above its position.
  EXPECT_EQ(Bloc.GetLignes(1, 1), Rect(50, 200, 650, 300));
  // With false the line number stays at 3 while the position still moves down to 500. The height
  // of -1 then takes all that is left: 1100 - 200 - 500 = 400.
  Bloc.AvancerLigneRef(1, false);
  EXPECT_EQ(Bloc.GetNumLigneRef(), 3);
  Bloc.SetHauteurCellule(-1);
  EXPECT_EQ(Bloc.GetHauteurCellule(), 400);
}

TEST(BlocImpression, CellulesParColonnes) {
  const TColonnesFixes Colonnes;
  TBlocImpression Bloc;
  Bloc.Reset(nullptr, Rect(50, 0, 650, 1000));
  Bloc.SetHauteurCellule(10);
  Bloc.SetColonnes(&Colonnes);
  EXPECT_EQ(Bloc.GetCellulesParNombre(2, 1, 1, 2), Rect(150, 20, 350, 30));
  // A column count of -1 extends to the right edge of the block, 650, and not to the end of the
  // last column, 550.
  EXPECT_EQ(Bloc.GetCellulesParNombre(0, 3, 1, -1), Rect(350, 0, 650, 10));
  Bloc.Reset(nullptr, Rect(0, 0, 10, 10));
  EXPECT_EQ(Bloc.Colonnes(), nullptr);
}

TEST(ReservationRectsNumeroPage, PremierRectangleDUnePage) {
  TReservationRectsNumeroPage Reservation;
  EXPECT_EQ(Reservation.GetDernierRect(), TRect{});
  Reservation.SetDernierRect(Rect(1, 1, 2, 2));
  // Without a page to attach it to, the rectangle is dropped.
  EXPECT_EQ(Reservation.Count(), 0);
  Reservation.AjouterPage(1);
  Reservation.SetDernierRect(Rect(0, 0, 10, 10));
  Reservation.AjouterPage(1);
  Reservation.SetDernierRect(Rect(5, 5, 10, 10));
  // Page 1 was added twice: its lookup keeps the first rectangle, while the last rectangle is the
  // most recent one.
  EXPECT_EQ(Reservation.GetRectPageNumero(1), Rect(0, 0, 10, 10));
  EXPECT_EQ(Reservation.GetDernierRect(), Rect(5, 5, 10, 10));
  EXPECT_EQ(Reservation.GetRectPageNumero(2), TReservationRectsNumeroPage::RectParDefaut());
  EXPECT_EQ(TReservationRectsNumeroPage::StrPage(), u"Page"_s);
  EXPECT_EQ(Reservation.Police().GetTailleMin(), 3);
  Reservation.Vider();
  EXPECT_EQ(Reservation.Count(), 0);
}

}  // namespace
