#include "noyau/dates/IntervalleDateTime.h"

#include "noyau/conteneurs/GenericsEnsemble.h"
#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace {

TypeIntervalDateTime I(double ADebut, double AFin) {
  return TypeIntervalDateTime::Create(TDateTime(ADebut), TDateTime(AFin));
}

TEST(IntervalleDateTime, ContientEtInclut) {
  const TypeIntervalDateTime Intervalle = I(1, 3);
  EXPECT_TRUE(Intervalle.Contient(TDateTime(1)));
  EXPECT_TRUE(Intervalle.Contient(TDateTime(3)));
  EXPECT_FALSE(Intervalle.Contient(TDateTime(3.0000001)));
  EXPECT_TRUE(Intervalle.Inclut(I(1, 3)));
  EXPECT_TRUE(Intervalle.Inclut(I(2, 3)));
  EXPECT_FALSE(Intervalle.Inclut(I(0, 2)));
  EXPECT_FALSE(Intervalle.Inclut(I(2, 4)));
  // Within the same millisecond the ends count as equal.
  const double DemiMilliseconde = 0.4 / 86400000;
  EXPECT_TRUE(Intervalle.Inclut(I(1 - DemiMilliseconde, 3 + DemiMilliseconde)));
}

TEST(IntervalleDateTime, OrdreParDebutPuisFin) {
  EXPECT_TRUE(I(1, 5) < I(2, 3));
  EXPECT_TRUE(I(1, 2) < I(1, 3));
  EXPECT_FALSE(I(1, 3) < I(1, 3));
}

TEST(IntervalleDateTime, ComparaisonDeTableaux) {
  const TCompareIntervalDateTimeDynArray Croissant(false);
  const TCompareIntervalDateTimeDynArray Decroissant(true);
  const TIntervalDatetimeDynArray Vide;
  for (const auto* C : {&Croissant, &Decroissant}) {
    EXPECT_EQ(C->Compare(Vide, {I(1, 2)}), 1);
    EXPECT_EQ(C->Compare({I(1, 2)}, Vide), -1);
    EXPECT_EQ(C->Compare(Vide, Vide), 0);
    EXPECT_EQ(C->Compare({I(1, 2)}, {I(1, 2), I(5, 6)}), 0);
  }
  EXPECT_EQ(Croissant.Compare({I(1, 2)}, {I(1, 3)}), -1);
  EXPECT_EQ(Decroissant.Compare({I(1, 2)}, {I(1, 3)}), 1);
  // Compared in their order by start, whatever the order held.
  EXPECT_EQ(Croissant.Compare({I(5, 6), I(1, 2)}, {I(1, 2), I(5, 6)}), 0);
  EXPECT_EQ(Croissant.Compare({I(5, 6), I(0, 2)}, {I(1, 2)}), -1);
}

// The only test that installs the comparer: it is installed once per process.
TEST(IntervalleDateTime, EnsembleDeTableauxOrdonneParLeComparateur) {
  InstallerComparateurIntervalles();
  EXPECT_THROW(InstallerComparateurIntervalles(), ENotSupportedException);

  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const double NaNNegatif = std::bit_cast<double>(UInt64{0xFFF8000000000011});
  using Ensemble = TypeEnsemble<TIntervalDatetimeDynArray>;
  Ensemble Tableaux = Ensemble::CreerDepuisTableau(
      {{I(1, 2)}, {}, {I(NaN, 1)}, {I(0, 5)}, {I(5, 6), I(NaNNegatif, 0)}, {I(1, 2), I(5, 6)}});
  // The last array equals the first over their common length: one member. NaNs take their place in the
  // total order of reals, negative ones first.
  const QList<TIntervalDatetimeDynArray> Attendus = {
      {I(5, 6), I(NaNNegatif, 0)}, {I(0, 5)}, {I(1, 2)}, {I(NaN, 1)}, {}};
  ASSERT_EQ(Tableaux.Nombre, Attendus.size());
  const TCompareIntervalDateTimeDynArray Comparateur(false);
  for (qsizetype K = 0; K < Attendus.size(); ++K) {
    EXPECT_EQ(Tableaux.GetCopieTableau()[K].size(), Attendus[K].size()) << K;
    EXPECT_EQ(Comparateur.Compare(Tableaux.GetCopieTableau()[K], Attendus[K]), 0) << K;
  }
  EXPECT_FALSE(Tableaux.Inclure({I(1, 2), I(7, 8)}));
  EXPECT_TRUE(Tableaux.Contient({I(NaN, 1)}));
  EXPECT_FALSE(Tableaux.Contient({I(NaNNegatif, 1)}));
}

}  // namespace
