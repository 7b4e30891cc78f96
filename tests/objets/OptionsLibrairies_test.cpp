/*
 * Checks that the option records are fully described by their type information and that the global
 * options start with their default values. CollecterOptions flattens a record type into a map from
 * dotted path to description, which the first test compares with expected counts and texts. The
 * second test reads the values through the global accessors. OptionsLibrairies() returns a
 * reference to state shared by the whole process, so a test that changes it has to put it back.
 */
#include "objets/OptionsLibrairies.h"

#include "objets/DescriptionTypes.h"
#include "objets/OptionsAdminServeur.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// Every option path under ATypeInfo with its description; fails on a leaf field without DeclOption or a
// nested record carrying one, since the option wrappers would miss the first and bind the second wrongly.
void CollecterOptions(PTypeInfo ATypeInfo, const QString& APrefixe, QMap<QString, QString>& AOptions) {
  for (const TChampType& LChamp : ATypeInfo->Champs) {
    const QString LChemin = APrefixe + QString::fromUtf8(LChamp.Nom);
    // A record adds no entry of its own, only a prefix for its fields: decalagenumeros inside xi
    // is stored as "xi.decalagenumeros".
    if (KindDe(LChamp.Type) == TTypeKind::tkRecord) {
      EXPECT_EQ(LChamp.Option, nullptr) << qPrintable(LChemin);
      CollecterOptions(LChamp.Type, LChemin + u'.', AOptions);
    } else {
      // ASSERT returns from this call only. That keeps a null Option from being dereferenced just
      // below, while the enclosing record goes on with its next field.
      ASSERT_NE(LChamp.Option, nullptr) << qPrintable(LChemin);
      AOptions.insert(LChemin, LChamp.Option->Description());
    }
  }
}

TEST(OptionsLibrairies, ChaqueChampEstUneOption) {
  QMap<QString, QString> LOptions;
  CollecterOptions(TypeInfo<TypeOptionsLibrairies>(), QString(), LOptions);
  EXPECT_EQ(LOptions.size(), 50);
  EXPECT_EQ(LOptions.value(u"xi.decalagenumeros"_s),
            u"décalage numéros articles des xi (désactivez pour cacher les bugs)"_s);
  EXPECT_EQ(LOptions.value(u"reseau.TaillePaquetsFlux"_s), u"Taille des \"paquets\" lors de l'envoi de flux (en Ko)"_s);
  EXPECT_TRUE(LOptions.contains(u"LimiteBlocsRangeurOnglets"_s));
  EXPECT_EQ(TypeInfo<TypeOptionsLibrairies>()->Attributs.NomOptions->Description(), u"Options Librairies"_s);

  QMap<QString, QString> LAdmin;
  CollecterOptions(TypeInfo<TypeOptionsAdminServeur>(), QString(), LAdmin);
  // QMap returns its keys sorted by code unit, so the capital F comes before the small d whatever
  // the order of the fields.
  EXPECT_EQ(LAdmin.keys(), (QStringList{u"ForcerVisibiliteBarre"_s, u"debug"_s}));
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
  EXPECT_EQ(LOptions.GestionThemesVCL.fichier, OptionsLibrairiesParDefaut().GestionThemesVCL.fichier);
  EXPECT_FALSE(OptionsAdminServeur().debug);
  // The global is a copy: changing it leaves the defaults alone.
  OptionsLibrairies().Interlocuteur.DelaiAttenteMax = 0;
  EXPECT_EQ(OptionsLibrairiesParDefaut().Interlocuteur.DelaiAttenteMax, 300000);
  // Put back by hand because no fixture does it. EXPECT does not stop the test, so this line is
  // reached even when the check above fails.
  OptionsLibrairies().Interlocuteur.DelaiAttenteMax = 300000;
}

} // namespace
