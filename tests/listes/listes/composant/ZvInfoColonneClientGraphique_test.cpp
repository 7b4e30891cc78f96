// The application's column information: its five constructions, the grid it takes from the objects given
// and the column-display utility it takes from the interfaces given.

#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "plateforme/Possession.h"

#include "support/FicheEssai.h"
#include "support/Leve.h"

namespace {

class TColonneClient final : public TZvInfoColonneClientGraphique {
  NORVIK_CLASSE(TColonneClient, TZvInfoColonneClientGraphique);

protected:
  ~TColonneClient() override = default;
};

// What a utility knows of the column "Nom".
class TUtilitaireEssai final : public TImplementeUtilitaireColonne<TObjetInterfacable> {
  NORVIK_CLASSE(TUtilitaireEssai, TObjetInterfacable);

public:
  TUtilitaireEssai() : TImplementeUtilitaireColonne(true) {}
  String GetTitreLong(const String&) override { return u"Nom du serveur"_s; }
  // Empty, so a column built from this utility has to take its short title from the long one.
  String GetTitreCourt(const String&) override { return String(); }
  TGraphic* GetImageTitre(const String&) override { return nullptr; }
  Integer GetLargeur(const String&) override { return 120; }
  String GetChaineLargeurInitiale(const String&) override { return u"WWWWWWWW"_s; }
  String GetHintTitreParDefaut(const String&) override { return u"Le nom"_s; }
  bool EstToujoursVisible(const String&) override { return true; }
  bool EstEditable(const String&) override { return false; }

protected:
  ~TUtilitaireEssai() override = default;
};

class TEssaiColonneClient : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FListe = Creer<TZvSkinListe>();
  }

  TZvSkinListe* FListe = nullptr;
};

TEST_F(TEssaiColonneClient, TitresCompletes) {
  // Held by a bare pointer, unlike the TPossede columns below: creation with a list enters the
  // column in that list's grid, where GetInfoColonneNom finds it by name.
  auto* const Colonne = new TColonneClient;
  Colonne->CreateTitre(FListe, {}, u"Nom"_s, String(), u"Nom du serveur"_s, 80, String(), false, nullptr);
  EXPECT_EQ(Colonne->TitreCourt, u"Nom du serveur"_s);
  EXPECT_EQ(Colonne->TitreLong, u"Nom du serveur"_s);
  EXPECT_EQ(Colonne->KivStringList, FListe->GetListe());
  EXPECT_EQ(FListe->GetInfoColonneNom(u"Nom"_s), Colonne) << "inscrite dans la grille";

  auto* const SansTitre = new TColonneClient;
  // The name does not stand in for missing titles: both stay empty, and the width is given as 12
  // characters instead of pixels.
  SansTitre->CreateNbChr(FListe, {}, u"Vide"_s, String(), String(), String(), 12, false, nullptr);
  EXPECT_TRUE(SansTitre->TitreCourt.isEmpty() && SansTitre->TitreLong.isEmpty());
  EXPECT_EQ(SansTitre->NombreDefaultChar(), 12);
}

TEST_F(TEssaiColonneClient, ParUtilitaire) {
  const IRef<IUtilitaireAffichageColonneStr> Utilitaire(::Creer<TUtilitaireEssai>());
  // Each level answers on its own, for the users that need only part of the utility.
  IRef<IUtilitaireAffichageColonneMinimal> Minimal;
  IRef<IUtilitaireAffichageColonneBaseStr> Base;
  IRef<IUtilitaireAffichageColonneStrFille> Fille;
  // All three queries must succeed before the references are used, hence an assertion that ends
  // the test on failure.
  ASSERT_TRUE(Supports(Utilitaire, Minimal) && Supports(Utilitaire, Base) && Supports(Utilitaire, Fille));
  EXPECT_EQ(Minimal->GetTitreLong(u"Nom"_s), u"Nom du serveur"_s);
  EXPECT_EQ(Base->GetLargeur(u"Nom"_s), 120);
  EXPECT_FALSE(Fille->EstEditable(u"Nom"_s));
  const TPossede<TColonneClient> SansInterface(new TColonneClient);
  // With no objects and no interfaces only the name is known: the title stays empty and the grid
  // null, without an error.
  SansInterface->CreateIO(u"Nom"_s, {}, {});
  EXPECT_EQ(SansInterface->Nom, u"Nom"_s);
  EXPECT_TRUE(SansInterface->TitreLong.isEmpty());
  EXPECT_EQ(SansInterface->KivStringList, nullptr);

  const TPossede<TColonneClient> Colonne(new TColonneClient);
  // Each entry pairs a key with its instance: the class leads to the list, whose grid is taken,
  // and the IID leads to the utility, which supplies titles, widths and flags.
  Colonne->CreateIO(u"Nom"_s, {{&TZvSkinListe::Classe, FListe}},
                    {{IUtilitaireAffichageColonneStr::IID, IRef<IInterface>(Utilitaire.Get())}});
  EXPECT_EQ(Colonne->KivStringList, FListe->GetListe());
  EXPECT_EQ(Colonne->TitreCourt, u"Nom du serveur"_s);
  EXPECT_EQ(Colonne->Largeur, 120);
  EXPECT_EQ(Colonne->LargeurDefautDPI96(), 120);
  EXPECT_EQ(Colonne->HintCelluleTitre(), u"Le nom"_s);
  EXPECT_TRUE(Colonne->ToujoursVisible);
  EXPECT_FALSE(Colonne->Editable());
  EXPECT_EQ(Colonne->ChaineLargeurInitialeUC, u"WWWWWWWW"_s);

  const TPossede<TColonneClient> ParUtil(new TColonneClient);
  // Here the grid and the utility are passed directly, so the list of objects can be empty.
  ParUtil->CreateUtil(FListe->GetListe(), u"Nom"_s, Utilitaire, {});
  EXPECT_EQ(ParUtil->TitreLong, u"Nom du serveur"_s);
  EXPECT_EQ(ParUtil->ChaineLargeurInitialeUC, u"WWWWWWWW"_s);
  // Colonne still exists with the same name at this point, so a null result shows that CreateIO
  // did not register its column either.
  EXPECT_EQ(FListe->GetInfoColonneNom(u"Nom"_s), nullptr) << "pas inscrite par CreateUtil";
}

// A grid already set is kept; an entry that is no skinned list is refused.
TEST_F(TEssaiColonneClient, ObjetsRecuperes) {
  // A second list makes the two possible grids distinct, so the check can tell which one was kept.
  auto* const Autre = Creer<TZvSkinListe>();
  const TPossede<TColonneClient> Colonne(new TColonneClient);
  Colonne->CreateUtil(FListe->GetListe(), u"Nom"_s, IRef<IUtilitaireAffichageColonneStr>(::Creer<TUtilitaireEssai>()),
                      {{&TZvSkinListe::Classe, Autre}});
  EXPECT_EQ(Colonne->KivStringList, FListe->GetListe());
  const TPossede<TColonneClient> Refusee(new TColonneClient);
  // The key announces a TZvSkinListe but the instance is the test form; the cast is checked and
  // raises EInvalidCast instead of storing a wrong grid.
  EXPECT_LEVE(Refusee->RecupererObjets({{&TZvSkinListe::Classe, FFiche.Get()}}), EInvalidCast,
              u"Transtypage incorrect"_s);
}

}  // namespace
