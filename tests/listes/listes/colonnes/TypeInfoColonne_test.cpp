/*
 * Checks a list column's information through a minimal concrete subclass: what its creation calls
 * fill in, how its width follows the character count, and how levels are read from its statistic
 * cells. Each test builds its own columns, so no state passes between them. The last one puts two
 * columns in a table and looks them up by name, rank and number.
 */
#include "listes/listes/colonnes/TypeInfoColonne.h"

#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

// A column whose default width is ten pixels a character, as the grid's measure would give it.
class TColonneEssai final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneEssai, TAbstractInfoColonneBase);
  // Ten characters give 10 * 10 + 8 = 108, the width expected further down.
  Integer CalculerLargeurDefaultAuDPI() override { return NombreDefaultChar() * 10 + 8; }
};

TPossede<TColonneEssai> Colonne() { return TPossede<TColonneEssai>(new TColonneEssai()); }

TEST(TypeInfoColonne, TitresEtValeursParDefaut) {
  auto LColonne = Colonne();
  // The short title is passed empty, so the long one has to serve for both.
  LColonne->CreateTitre(u"nom"_s, String(), u"Nom complet"_s, 80, u"aide"_s, true, nullptr);
  EXPECT_EQ(LColonne->TitreCourt, u"Nom complet"_s);
  EXPECT_EQ(LColonne->TitreLong, u"Nom complet"_s);
  EXPECT_EQ(LColonne->Largeur, 80);
  EXPECT_EQ(LColonne->LargeurDefautDPI96(), 80);
  EXPECT_EQ(LColonne->HintCelluleTitre(), u"aide"_s);
  EXPECT_TRUE(LColonne->Autorisee && LColonne->Editable() && LColonne->DrawTitleLine);
  EXPECT_EQ(LColonne->NombreMinChar, 3);
  EXPECT_EQ(LColonne->ParametresCouleursTitre.FBackgroundColor, 0);
  EXPECT_EQ(LColonne->TitrePicTxtPosition(), TPicTextPosition::ptpRightPicCenterTxt);
  // With both titles empty nothing replaces them, not even the name.
  LColonne->CreateTitre(u"vide"_s, String(), String(), 10, String(), false, nullptr);
  EXPECT_TRUE(LColonne->TitreCourt.isEmpty() && LColonne->TitreLong.isEmpty());
  LColonne->SetFixed(true);
  EXPECT_FALSE(LColonne->ToujoursVisible);
  LColonne->SetIsListBreaker(true);
  EXPECT_FALSE(LColonne->DrawTitleLine);
  TListKivDrawState Etat;
  TypeInfosCell Cellule;
  EXPECT_FALSE(LColonne->GetInfosCell(1, Etat, Cellule));
  TypeInfoCumul Cumul;
  EXPECT_TRUE(LColonne->CompleterInfosCumul(1, Cumul, Cellule));
}

// A persisted width stays when the count of characters changes again.
TEST(TypeInfoColonne, LargeurParNombreDeCaracteres) {
  auto LColonne = Colonne();
  LColonne->CreateLargeurChaine(u"n"_s, u"N"_s, String(), u"XXXXXX"_s, String(), false, nullptr);
  LColonne->SetNombreDefaultChar(10);
  EXPECT_EQ(LColonne->Largeur, 108);
  EXPECT_TRUE(LColonne->ChaineLargeurInitialeUC.isEmpty());
  LColonne->SetLargeurLuePersistance(true);
  LColonne->Largeur = 55;
  // Twelve characters would compute 128, but the width marked as read from persistence must remain
  // 55.
  LColonne->SetNombreDefaultChar(12);
  EXPECT_EQ(LColonne->Largeur, 55);
}

TEST(TypeInfoColonne, NiveauxDesCellulesStatistiques) {
  auto LColonne = Colonne();
  Integer Min = 0, Max = 0;
  EXPECT_FALSE(LColonne->GetNiveauxStat(0, Min, Max));
  EXPECT_EQ(Min, -1);
  // The levels go in unsorted: taking the first as the minimum would give 2 instead of 1.
  for (Integer Niveau : {2, 1, 3}) {
    TypeInfosCell Cellule;
    Cellule.Level = Niveau;
    LColonne->FStatInfosCell.append(Cellule);
  }
  EXPECT_TRUE(LColonne->GetNiveauxStat(1, Min, Max));
  EXPECT_EQ(Min, 1);
  EXPECT_EQ(Max, 3);
  // A refusal overwrites the earlier 3 with -1, so old bounds can't be mistaken for an answer.
  EXPECT_FALSE(LColonne->GetNiveauxStat(3, Min, Max));
  EXPECT_EQ(Max, -1);
}

TEST(TypeInfoColonne, RecherchesDansLaTable) {
  auto A = Colonne();
  auto B = Colonne();
  A->CreateNom(u"a"_s, 10, String());
  B->CreateNom(u"b"_s, 10, String());
  // Numbers run against the order of insertion, so 1 finds A by rank but B by number.
  A->Numero = 2;
  B->Numero = 1;
  TTableInfoColonne Table;
  Table.Ajouter(A.Get());
  Table.Ajouter(B.Get());
  EXPECT_EQ(Table.GetColonneParNom(u"b"_s), B.Get());
  EXPECT_EQ(Table.GetColonneParNom(u"B"_s), nullptr);
  EXPECT_EQ(Table.GetColonneAuRang(1), A.Get());
  // Ranks start at 1, so with two columns 0 and 3 both fall outside.
  EXPECT_EQ(Table.GetColonneAuRang(0), nullptr);
  EXPECT_EQ(Table.GetColonneAuRang(3), nullptr);
  EXPECT_EQ(Table.GetColonneParNumero(1), B.Get());
}

}  // namespace
