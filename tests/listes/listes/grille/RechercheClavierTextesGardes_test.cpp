// What the type-ahead search keeps of a column at its first keystroke: the texts of a long column, and the
// kind that the cells of each column read make the search compare.

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/RechercheClavierGrille.h"

#include "listes/listes/grille/SaisieGrilleEssai.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The names of the fixture's rows; a grouping row shows its own name, which the rows below it do not share.
class TColonneNomsEtGroupes final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneNomsEtGroupes, TAbstractInfoColonneBase);

public:
  explicit TColonneNomsEtGroupes(std::function<bool(Cardinal, TypeInfosCell&)> ANoms) : FNoms(std::move(ANoms)) {
    CreateNom(u"noms"_s, 60, String());
  }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    return FNoms(ANumero, AInfosCell);
  }
  bool CompleterInfosCumul(Cardinal, TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell) override {
    if (AInfosCumul.FLevel > 0) AInfosCell.CreateStd(u"Bac à fruits"_s, TAlignment::taLeftJustify, String());
    return true;
  }

private:
  std::function<bool(Cardinal, TypeInfosCell&)> FNoms;
};

// The grid's eight rows and its owner's sort column 1, searched by the part itself.
class TEssaiTextesGardesRecherche : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FProprietaire.ColonneTri = 1;
    FRecherche.emplace(*FGrille, FProprietaire);
  }
  void TearDown() override {
    FRecherche.reset();
    TEssaiSaisieGrille::TearDown();
  }
  void FrapperTexte(const String& ATexte) {
    for (QChar Caractere : ATexte)
      FRecherche->Frapper(Caractere);
  }
  // A new search after a pause longer than the last one's delay.
  void FrapperApresPause(const String& ATexte) {
    Maintenant += 3000;
    FrapperTexte(ATexte);
  }
  QStringList TextesGardes() const {
    QStringList Resultat;
    for (const TypeCelluleParseur& Cellule : FRecherche->CellulesParseur())
      Resultat.append(Cellule.Texte);
    return Resultat;
  }
  void AjouterLignes(Cardinal ADerniere) {
    for (Cardinal Ref = 9; Ref <= ADerniere; ++Ref)
      FTable->Ajouter(LigneGrille{Ref});
    FTable->ValiderModifications();
    FGrille->SetNombreLignes(FTable->GetNombreLignesTriees(), 0);
  }

  std::optional<TRechercheClavierGrille> FRecherche;
};

// Many more texts than one block of the kept texts holds: each row keeps its own text, cut to what the search
// compares, the rows past the first blocks included; read again, shorter texts take their place.
TEST_F(TEssaiTextesGardesRecherche, ColonneLongue) {
  constexpr Cardinal NombreLignes = 2000;
  AjouterLignes(NombreLignes);
  QStringList Attendus;
  for (Cardinal Ref = 1; Ref <= NombreLignes; ++Ref) {
    const String Numero = u"%1"_s.arg(Ref, 4, 10, QChar(u'0'));
    Textes[Ref] = u"Ligne numéro %1 de la liste"_s.arg(Numero);
    Attendus.append(u"ligne numero %1 de"_s.arg(Numero));
  }
  FrapperTexte(u"ligne numero 1999"_s);
  EXPECT_EQ(TextesGardes(), Attendus);
  EXPECT_EQ(Lignes(), QList<Cardinal>{1999});

  FRecherche->ViderCacheRecherche();
  Attendus.clear();
  for (Cardinal Ref = 1; Ref <= NombreLignes; ++Ref) {
    Textes[Ref] = u"Court %1"_s.arg(Ref);
    Attendus.append(u"court %1"_s.arg(Ref));
  }
  FrapperApresPause(u"court 17"_s);
  EXPECT_EQ(TextesGardes(), Attendus);
  EXPECT_EQ(Lignes(), QList<Cardinal>{17});
}

// Each column read counts its own cells' kinds: after a text column, a column of amounts is searched by value,
// 25 choosing the first amount above it, not the text closest to "25".
TEST_F(TEssaiTextesGardesRecherche, GenreDeChaqueColonneLue) {
  static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(2))->Cellule = [](Cardinal ANumero,
                                                                               TypeInfosCell& AInfosCell) {
    if (ANumero <= 5)
      AInfosCell.CreateNombre(ANumero * 10.0, 2, TypeAffichageZero::azDefaut, false);
    else
      AInfosCell.CreateStd(u"Texte %1"_s.arg(ANumero), TAlignment::taLeftJustify, String());
    return true;
  };
  FrapperTexte(u"c"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{5});
  FProprietaire.ColonneTri = 2;
  FrapperApresPause(u"25"_s);
  EXPECT_EQ(FRecherche->ColonneParseur(), 2);
  EXPECT_EQ(FRecherche->DerniereCorrespondance().Methode, TypeMethodeParseur::apValeurPresque);
  EXPECT_EQ(Lignes(), QList<Cardinal>{3});
}

// Read with the whole column, a grouping row with a text of its own is still left out of a search among the rows
// of level 0: "b" finds Bleu, not the grouping row above it.
TEST_F(TEssaiTextesGardesRecherche, LigneDeGroupeEcartee) {
  FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneNomsEtGroupes(
      [this](Cardinal ANumero, TypeInfosCell& AInfosCell) { return Decrire(ANumero, AInfosCell); }));
  FProprietaire.ColonneTri = 3;
  FTable->Vider();
  for (Cardinal Ref = 1; Ref <= 8; ++Ref)
    FTable->Ajouter(LigneGrille{Ref, Ref == 3 ? 1 : 0});
  FTable->ValiderModifications();
  FGrille->SetNombreLignes(FTable->GetNombreLignesTriees(), 0);
  FrapperTexte(u"b"_s);
  ASSERT_EQ(TextesGardes().value(2), u"bac a fruits"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{4});
}
