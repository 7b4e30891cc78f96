/*
 * Here the library options and the server administration options are checked through their type
 * descriptions, then through their start-up values. The live options are a global that can be
 * modified, separate from the defaults, so a test that changes them must put them back. The last
 * test covers a delay whose lower bound is applied on reading.
 */
#include "objets/options/OptionsLibrairies.h"

#include "support/CheminsOptions.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "objets/options/OptionsAdminServeur.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

TEST(OptionsLibrairies, ChaqueChampEstUneOption) {
  QList<QPair<QString, QString>> LListe;
  CollecterOptions(TypeInfo<TypeOptionsLibrairies>(), QString(), LListe);
  // The map makes lookup by path possible. It also merges identical paths, so the count of 64
  // below is a count of distinct options.
  QMap<QString, QString> LOptions;
  for (const auto& [LChemin, LDescription] : LListe)
    LOptions.insert(LChemin, LDescription);
  EXPECT_EQ(LOptions.size(), 64);
  EXPECT_TRUE(LOptions.contains(u"reseau.DelaiConnexionMax"_s));
  EXPECT_EQ(LOptions.value(u"xi.decalagenumeros"_s),
            u"décalage numéros articles des xi (désactivez pour cacher les bugs)"_s);
  EXPECT_EQ(LOptions.value(u"reseau.TaillePaquetsFlux"_s), u"Taille des \"paquets\" lors de l'envoi de flux (en Ko)"_s);
  EXPECT_TRUE(LOptions.contains(u"LimiteBlocsRangeurOnglets"_s));
  EXPECT_EQ(TypeInfo<TypeOptionsLibrairies>()->Attributs.NomOptions->Description(), u"Options Librairies"_s);

  QList<QPair<QString, QString>> LAdmin;
  CollecterOptions(TypeInfo<TypeOptionsAdminServeur>(), QString(), LAdmin);
  // An assertion, because the lines that follow index the list directly.
  ASSERT_EQ(LAdmin.size(), 2);
  EXPECT_EQ(LAdmin[0].first, u"debug"_s);
  EXPECT_EQ(LAdmin[1].first, u"ForcerVisibiliteBarre"_s);
  EXPECT_EQ(TypeInfo<TypeOptionsAdminServeur>()->Attributs.NomOptions->Description(), u"Options Admin Serveur"_s);
}

TEST(OptionsLibrairies, ValeursParDefautAuDemarrage) {
  const TypeOptionsLibrairies& LOptions = OptionsLibrairies();
  EXPECT_EQ(LOptions.Interlocuteur.DelaiAttenteMax, 300000);
  EXPECT_EQ(LOptions.xi.decalagenumeros, TypeOptionDecalage::cDecalageAucun);
  EXPECT_TRUE(LOptions.xi.IgnoreCheckCurrent);
  EXPECT_EQ(LOptions.xi.SeuilSuppressionMultiple, 20);
  EXPECT_EQ(LOptions.resultatbase.profondeurpileappels, -1);
  EXPECT_EQ(LOptions.reseau.TaillePaquetsFlux, 1024u);
  EXPECT_EQ(LOptions.GuiNorvik.DelaiEditabiliteDoubleClicMultilignes, 160u);
  EXPECT_TRUE(LOptions.ComparaisonsParIcu);
  EXPECT_EQ(LOptions.LimiteBlocsRangeurOnglets, 3000);
  // Compared with the defaults rather than with a literal, so the test does not fix the file name
  // itself.
  EXPECT_EQ(LOptions.GestionThemesVCL.fichier, OptionsLibrairiesParDefaut().GestionThemesVCL.fichier);
  EXPECT_FALSE(OptionsAdminServeur().debug);
  // The global is a copy: changing it leaves the defaults alone.
  OptionsLibrairies().Interlocuteur.DelaiAttenteMax = 0;
  EXPECT_EQ(OptionsLibrairiesParDefaut().Interlocuteur.DelaiAttenteMax, 300000);
  // Restores the value, since other tests in the same process read this global.
  OptionsLibrairies().Interlocuteur.DelaiAttenteMax = 300000;
}

// The connection limit is read with a lower bound: a stored value below 1000 ms reads as the default.
TEST(OptionsLibrairies, DelaiDeConnexionBorne) {
  TypeOptionsLibReseau Reseau;
  // The pairs surround the bound: 999 gives 20000, while 1000 is accepted as it is. A stored 0
  // therefore means the default, not an absence of delay.
  for (const auto& [Stocke, Lu] : {std::pair<Cardinal, Cardinal>{0, 20000}, {999, 20000}, {1000, 1000}, {5000, 5000}}) {
    // The field itself accepts any value; the correction happens only in DelaiConnexion, so code
    // reading the field directly would bypass it.
    Reseau.DelaiConnexionMax = Stocke;
    EXPECT_EQ(Reseau.DelaiConnexion(), Lu) << Stocke;
  }
}

}  // namespace
