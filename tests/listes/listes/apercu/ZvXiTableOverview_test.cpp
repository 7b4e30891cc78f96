/*
 * Tests the table model behind the collection overview, without a window. Four pupils are loaded
 * into the display, which makes one typed row per article; the tests then sort, group and filter,
 * and read the rows back by display rank. Loading, sorting and filtering are followed by
 * ValiderModifications before the rows are read, whereas grouping shows at once. A callback given
 * to the display records the progress of the loading.
 */
#include "listes/listes/apercu/ZvXiTableOverview.h"

#include "objets/collections/Xi.h"
#include "plateforme/DateHeure.h"
#include "objets/metainfo/ChampsRTTI.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

namespace {

struct Eleve {
  String Nom;
  Integer Age = 0;
  double Moyenne = 0;
  TDateTime Inscription;
};
// The described order matches cells 1 to 4, which the tests address by number; moving a field here
// would shift them.
BOOST_DESCRIBE_STRUCT(Eleve, (), (Nom, Age, Moyenne, Inscription))

class TEleves final : public TXi<Eleve> {
  NORVIK_CLASSE(TEleves, TXi<Eleve>);
};

// Cells: 0 Numero, 1 Nom, 2 Age, 3 Moyenne, 4 Inscription.
class TEssaiTableXi : public ::testing::Test {
protected:
  void SetUp() override {
    // Two pupils share a name and two share an age, so grouping has something to gather. The
    // average is half the age, and 45000 is a whole day number, hence a date without a time.
    for (const auto& [Nom, Age] : {std::pair{u"Léa"_s, 12}, {u"Hugo"_s, 7}, {u"Léa"_s, 9}, {u"Zoé"_s, 7}})
      FSource->Ajouter(Eleve{Nom, Age, Age / 2.0, TDateTime(45000)});
  }
  void Charger() {
    FAffichage->ChargerTable(FSource.Get());
    FAffichage->ValiderModifications();
  }
  // The cell of a column on the shown rows, in display order; group rows show their title.
  QStringList Colonne(Integer ACellule) const {
    QStringList Textes;
    // Ranks start at 1 and include group rows. A rank is first turned into a row number, which is
    // what Lire expects.
    for (Integer Rang = 1; Rang <= FAffichage->GetNombreLignesTriees(); ++Rang) {
      TypeLigneTable Ligne;
      FAffichage->Lire(FAffichage->GetNumeroAuRang(Rang), Ligne);
      // The plus sign marks a group, so that a group "Hugo" cannot be confused with the article
      // "Hugo".
      Textes << (Ligne.FEstUnPere ? u"+"_s + Ligne.FTitle.Champ : Ligne.GetStrChamp(ACellule));
    }
    return Textes;
  }
  const TInfoChamp* Champ(const String& ANom) const { return FSource->GetInfosChamps()->GetInfoChamp(ANom); }

  TPossede<TEleves> FSource{::Creer<TEleves>()};
  // Declared before the display because the callback appends to it: members are destroyed in
  // reverse order, so the list outlives the display that calls back.
  QList<std::tuple<String, Integer, Integer>> FProgression;
  TPossede<TAffichageTableXi> FAffichage{
      ::Creer<TAffichageTableXi>([this](const String& AMessage, Integer APosition, Integer AMaximum) {
        FProgression.append({AMessage, APosition, AMaximum});
      })};
};

TEST_F(TEssaiTableXi, ChaqueArticleDevientUneLigneTypee) {
  Charger();
  ASSERT_EQ(FAffichage->GetNombreLignesTriees(), 4);
  TypeLigneTable Ligne;
  ASSERT_TRUE(FAffichage->Lire(FAffichage->GetNumeroAuRang(2), Ligne));
  // The row remembers the article's number in the collection; before any sort, rank 2 is the
  // second pupil added.
  EXPECT_EQ(Ligne.FNumeroDistant, 2u);
  EXPECT_EQ(Ligne.GetStrChamp(0), u"2"_s);
  EXPECT_EQ(Ligne.GetStrChamp(1), u"Hugo"_s);
  EXPECT_EQ(Ligne.Champs.at(2).TypeAff, TypeAffichable::sInt);
  EXPECT_EQ(Ligne.Champs.at(2).IntValue, 7);
  EXPECT_EQ(Ligne.Champs.at(3).TypeAff, TypeAffichable::sFloat);
  EXPECT_DOUBLE_EQ(Ligne.Champs.at(3).Value, 3.5);
  EXPECT_EQ(Ligne.Champs.at(4).TypeAff, TypeAffichable::sDate);
  EXPECT_DOUBLE_EQ(Ligne.Champs.at(4).Value, 45000);
  // A cell number beyond the last column gives an error text instead of raising.
  EXPECT_EQ(Ligne.GetStrChamp(9), u"#ErrField"_s);
  ASSERT_FALSE(FProgression.isEmpty());
  // Progress starts at 0 with the total as maximum, and ends with an empty text and position -1.
  EXPECT_EQ(FProgression.first(), std::make_tuple(ZvXiTableOverview_RS_Serialisation.Chaine(), 0, 4));
  EXPECT_EQ(FProgression.last(), std::make_tuple(String(), -1, 4));

  // Sorted by age, by value and not by text.
  FAffichage->SetColTri(2);
  FAffichage->ValiderModifications();
  // Compared as text, "12" would come before "7".
  EXPECT_EQ(Colonne(2), (QStringList{u"7"_s, u"7"_s, u"9"_s, u"12"_s}));
}

TEST_F(TEssaiTableXi, UneTableVideNeDonneNiLigneNiProgression) {
  FSource->Vider();
  Charger();
  EXPECT_EQ(FAffichage->GetNombreLignesTriees(), 0);
  // An empty collection makes no progress call at all, not even the closing one.
  EXPECT_TRUE(FProgression.isEmpty());
}

TEST_F(TEssaiTableXi, LesDatesMontrentLHeureDesLaMilliseconde) {
  struct TCas {
    double Valeur;
    bool AvecHeure;
  };
  // A whole day shows the date alone; two milliseconds past midnight is enough to add hours and
  // seconds.
  for (const TCas& LCas : {TCas{45000, false}, TCas{45000 + 2.0 / 86'400'000.0, true}}) {
    TChampInfo Champ;
    Champ.TypeAff = TypeAffichable::sDate;
    Champ.Value = LCas.Valeur;
    TypeInfosCell Cellule;
    ASSERT_TRUE(FormaterCellule(Champ, Cellule));
    EXPECT_EQ(Cellule.FDateFormat.Contient(TypeElementDateTimeFormat::dfAvecHeures), LCas.AvecHeure) << LCas.Valeur;
    EXPECT_EQ(Cellule.FDateFormat.Contient(TypeElementDateTimeFormat::dfAvecSecondes), LCas.AvecHeure) << LCas.Valeur;
  }
  TChampInfo Enregistrement;
  // A value of this type has no cell format, which the function reports by returning false.
  Enregistrement.TypeAff = TypeAffichable::sOther;
  TypeInfosCell Cellule;
  EXPECT_FALSE(FormaterCellule(Enregistrement, Cellule));
}

// By name, then by age, then no longer by name: the age groups come up to the top level.
TEST_F(TEssaiTableXi, GrouperPuisDegrouper) {
  Charger();
  FAffichage->SetColTri(1);
  FAffichage->Grouper(Champ(u"Nom"_s), 1);
  // Three groups and four articles make seven rows, each group standing above its own articles.
  EXPECT_EQ(Colonne(1), (QStringList{u"+Hugo"_s, u"Hugo"_s, u"+Léa"_s, u"Léa"_s, u"Léa"_s, u"+Zoé"_s, u"Zoé"_s}));
  FAffichage->Grouper(Champ(u"Age"_s), 2);
  ASSERT_EQ(FAffichage->GetGroupBys().size(), 2);
  TypeInfoCumul Cumul;
  // Row 2 is the age group just under the first name, hence level 2.
  ASSERT_TRUE(FAffichage->GetInfosCumul(FAffichage->GetNumeroAuRang(2), Cumul));
  EXPECT_EQ(Cumul.FLevel, 2);
  EXPECT_EQ(Cumul.FLevelMax, 3);
  // Grouping again by a field already in use removes it, so only the age is left.
  FAffichage->Grouper(Champ(u"Nom"_s), 1);
  EXPECT_EQ(FAffichage->GetGroupBys(), QList<const TInfoChamp*>{Champ(u"Age"_s)});
  QStringList Titres;
  Integer Feuilles = 0;
  for (const QString& Texte : Colonne(1))
    Texte.startsWith(u'+') ? void(Titres << Texte) : void(++Feuilles);
  // The order of the groups is not what is tested, so the titles are sorted, as text: "+12" comes
  // before "+7".
  Titres.sort();
  // Hugo's and Zoé's groups of 7 stay apart.
  EXPECT_EQ(Titres, (QStringList{u"+12"_s, u"+7"_s, u"+7"_s, u"+9"_s}));
  EXPECT_EQ(Feuilles, 4);
  // With the name level gone, the first row is an age group at level 1.
  ASSERT_TRUE(FAffichage->GetInfosCumul(FAffichage->GetNumeroAuRang(1), Cumul));
  EXPECT_EQ(Cumul.FLevel, 1);
}

TEST_F(TEssaiTableXi, LeFiltreNeCacheJamaisUnGroupe) {
  Charger();
  FAffichage->Grouper(Champ(u"Nom"_s), 1);
  for (const Cardinal Numero : FAffichage->GetNumerosArticles())
    FAffichage->FiltrerLigne(Numero, true);
  FAffichage->ValiderModifications();
  EXPECT_EQ(FAffichage->GetNombreLignesTriees(), 3);
  FAffichage->AnnulerFiltre();
  FAffichage->ValiderModifications();
  EXPECT_EQ(FAffichage->GetNombreLignesTriees(), 7);
}

}  // namespace
