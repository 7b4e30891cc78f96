/*
 * Loads and saves a list's column settings through a store held in memory, then checks ranks,
 * visibility, widths, sorts, the stored value and the grouping levels. The tests fill the store's
 * records by hand and call ChargerColonnes with flags that choose which settings are read.
 * SauverColonnes works the other way: it writes into an empty store, which a second list then
 * loads. The store answers a read with a flag saying whether the setting was there, so an absent
 * setting can be told from a zero one.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"

#include "noyau/modele/ObjetInterfacable.h"

#include "SkinListeEssai.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// The settings of each column by name, as a save left them; what is absent reads false.
class TPersistanceEssai final : public TImplemente<TObjetInterfacable, IPersistanceColonnes> {
  NORVIK_CLASSE(TPersistanceEssai, TObjetInterfacable);

  struct TypeColonne {
    std::optional<Integer> Rang;
    std::optional<Integer> Largeur;
    std::optional<bool> Visible;
    std::optional<bool> Autorisee;
    // Place among the sorts, counted from 1; empty for a column that is not sorted.
    std::optional<Integer> Tri;
    // 0 means that no direction was stored: EcrireTri writes it when AAvecSens is false, and
    // LireTri turns it back into AAvecSens = false.
    ShortInt Sens = 0;
  };

  TPersistanceEssai() : TImplemente(true) {}

  void DebuterSauvegarde(Integer, Integer AFlags) override { Flags = AFlags; }
  bool ColonneConnue(const String& ANom) override { return Colonnes.contains(ANom); }
  bool LireLargeur(const String& ANom, Integer& ALargeur, Integer) override {
    // QMap::value returns a default record for an unknown name and inserts nothing, so reading a
    // column does not make ColonneConnue true for it.
    return Lire(Colonnes.value(ANom).Largeur, ALargeur);
  }
  bool LireLargeurMM(const String&, Integer&) override { return false; }
  bool LireAutorisee(const String& ANom, bool& AAutorisee) override {
    return Lire(Colonnes.value(ANom).Autorisee, AAutorisee);
  }
  bool LireColonneEditable(const String&, bool&) override { return false; }
  bool LireRang(const String& ANom, Integer& ARang) override { return Lire(Colonnes.value(ANom).Rang, ARang); }
  bool LireVisible(const String& ANom, bool& AVisible) override { return Lire(Colonnes.value(ANom).Visible, AVisible); }
  bool LireTri(const String& ANom, Integer& AIndex, bool& AAvecSens, ShortInt& ASens) override {
    const TypeColonne Colonne = Colonnes.value(ANom);
    if (!Colonne.Tri) return false;
    AIndex = *Colonne.Tri;
    AAvecSens = Colonne.Sens != 0;
    ASens = Colonne.Sens;
    return true;
  }
  bool LireValeur(Integer& AValeur) override { return Lire(Valeur, AValeur); }
  bool LireNiveaux(Integer& ANombre, Integer& ACourant) override {
    if (!Niveaux) return false;
    ANombre = Niveaux->first;
    ACourant = Niveaux->second;
    return true;
  }
  // Here operator[] creates a missing record, so the first setting written makes the column known.
  void EcrireRang(const String& ANom, Integer ARang) override { Colonnes[ANom].Rang = ARang; }
  void EcrireLargeur(const String& ANom, Integer ALargeur) override { Colonnes[ANom].Largeur = ALargeur; }
  void EcrireLargeurMM(const String&, Integer) override {}
  void EcrireVisible(const String& ANom, bool AVisible) override { Colonnes[ANom].Visible = AVisible; }
  void EcrireAutorisee(const String& ANom, bool AAutorisee) override { Colonnes[ANom].Autorisee = AAutorisee; }
  void EcrireColonneEditable(const String&, bool) override {}
  void EcrireValeur(Integer AValeur) override { Valeur = AValeur; }
  void EcrireNiveaux(Integer ANombre, Integer ACourant) override { Niveaux = {ANombre, ACourant}; }
  void EcrireTri(const String& ANom, bool AEstTri, Integer AIndex, bool AAvecSens, ShortInt ASens) override {
    TypeColonne& Colonne = Colonnes[ANom];
    // A column written as unsorted loses its former index, so a stale sort cannot come back at the
    // next load.
    Colonne.Tri = AEstTri ? std::optional<Integer>(AIndex) : std::nullopt;
    Colonne.Sens = AAvecSens ? ASens : 0;
  }

  QMap<String, TypeColonne> Colonnes;
  std::optional<Integer> Valeur;
  std::optional<std::pair<Integer, Integer>> Niveaux;
  Integer Flags = 0;

private:
  template <class T>
  static bool Lire(const std::optional<T>& ASource, T& AValeur) {
    // AValeur is left untouched when nothing is stored, so a caller's default survives.
    if (ASource) AValeur = *ASource;
    return ASource.has_value();
  }
};

}  // namespace

class TEssaiPersistanceColonnes : public TEssaiListeSur<TZvSkinListe> {
protected:
  void SetUp() override {
    TEssaiListeSur::SetUp();
    Remplir({40, 50, 60, 70});
  }
  QStringList Visibles() const { return FListe->GetListe()->ColonnesGrille().GetNomsColonnesVisibles(); }

  IRef<TPersistanceEssai> FPersistance{::Creer<TPersistanceEssai>()};
};

// Equal ranks go by column number; an unknown column keeps its place after the known ones.
TEST_F(TEssaiPersistanceColonnes, RangsEtVisibilite) {
  // c2 and c3 share rank 1, c1 has 2 and c4 has no record: the order becomes c2, c3, c1, c4. With
  // c2 hidden, c3, c1 and c4 remain visible.
  for (const auto& [Nom, Rang, Visible] :
       {std::tuple{u"c3"_s, 1, true}, std::tuple{u"c2"_s, 1, false}, std::tuple{u"c1"_s, 2, true}}) {
    FPersistance->Colonnes[Nom].Rang = Rang;
    FPersistance->Colonnes[Nom].Visible = Visible;
  }
  // Stored but not asked for: the flags below leave out PersistanceValeur, so the list's value
  // stays 0.
  FPersistance->Valeur = 7;
  ASSERT_TRUE(FListe->ChargerColonnes(FPersistance.Get(), PersistanceRangs | PersistanceVisibilite));
  EXPECT_EQ(Visibles(), (QStringList{u"c3"_s, u"c1"_s, u"c4"_s}));
  EXPECT_EQ(FListe->GetPositionColonne(u"c2"_s), 1);
  EXPECT_EQ(FListe->GetValeurPersistee(), 0);
  EXPECT_FALSE(FListe->EnMiseAJour());

  // Nothing known: the order, the value and the levels stay.
  FListe->SetNombreNiveaux(2);
  const IRef<TPersistanceEssai> Vide = ::Creer<TPersistanceEssai>();
  Vide->Valeur = 3;
  // Flags 255 ask for the value too, yet with no known column the load returns false and the 3 is
  // not taken.
  EXPECT_FALSE(FListe->ChargerColonnes(Vide.Get(), 255));
  EXPECT_EQ(Visibles(), (QStringList{u"c3"_s, u"c1"_s, u"c4"_s}));
  EXPECT_EQ(FListe->GetValeurPersistee(), 0);
  EXPECT_EQ(FListe->GetNombreNiveaux(), 2);
  // A known column without flag 128 resets the levels; with it they are read.
  EXPECT_TRUE(FListe->ChargerColonnes(FPersistance.Get(), PersistanceValeur));
  EXPECT_EQ(FListe->GetValeurPersistee(), 7);
  EXPECT_EQ(FListe->GetNombreNiveaux(), 0);
  FPersistance->Niveaux = {{3, 2}};
  EXPECT_TRUE(FListe->ChargerColonnes(FPersistance.Get(), PersistanceNiveaux));
  EXPECT_EQ(FListe->GetNombreNiveaux(), 3);
  EXPECT_EQ(FListe->GetNiveauCourant(), 2);
  // Asked for but absent, the levels fall from 3 to 0 instead of staying.
  FPersistance->Niveaux.reset();
  EXPECT_TRUE(FListe->ChargerColonnes(FPersistance.Get(), PersistanceNiveaux));
  EXPECT_EQ(FListe->GetNombreNiveaux(), 0);
}

TEST_F(TEssaiPersistanceColonnes, LargeursSeulementRedimensionnables) {
  FPersistance->Colonnes[u"c2"_s].Largeur = 123;
  // Without goColSizing the stored 123 is ignored and c2 keeps its 50; the same load takes effect
  // once the option is set.
  FListe->ChargerColonnes(FPersistance.Get(), PersistanceLargeurs);
  EXPECT_EQ(FListe->GetLargeurColonne(u"c2"_s), 50);
  FListe->SetOptions(FListe->GetOptions() + TListOptions{TListOption::goColSizing});
  FListe->ChargerColonnes(FPersistance.Get(), PersistanceLargeurs);
  EXPECT_EQ(FListe->GetLargeurColonne(u"c2"_s), 123);
  EXPECT_EQ(FListe->GetLargeurColonneGrille(1), 123);
  EXPECT_EQ(FListe->GetLargeurColonne(u"c1"_s), 40);
}

// One sort read while the list has two: the second cursor keeps its column, or takes the second visible one.
TEST_F(TEssaiPersistanceColonnes, Tris) {
  FListe->SetNombreTris(2);
  FListe->SetNomColonneTri(2, u"c4"_s);
  // Hidden beforehand to show that loading a sort makes its column visible again, although
  // PersistanceVisibilite is not asked for.
  FListe->SetColonneVisible(u"c3"_s, false);
  FPersistance->Colonnes[u"c3"_s].Tri = 1;
  FPersistance->Colonnes[u"c3"_s].Sens = -1;
  Integer Rapports = 0;
  FListe->SurTrierColonnes = [&](TObject*, TypeTrisChanges) { ++Rapports; };
  ASSERT_TRUE(FListe->ChargerColonnes(FPersistance.Get(), PersistanceTris));
  EXPECT_EQ(FListe->GetNombreTris(), 2);
  EXPECT_EQ(FListe->GetNomColonneTri(1), u"c3"_s);
  EXPECT_EQ(FListe->GetCurseurTri(1)->SensTri(), -1);
  EXPECT_EQ(FListe->GetNomColonneTri(2), u"c4"_s);
  EXPECT_TRUE(FListe->EstColonneVisible(u"c3"_s));
  // Sorts restored by a load are not reported through SurTrierColonnes.
  EXPECT_EQ(Rapports, 0);
  // The array counts from 0: entry 0 belongs to sort 1.
  EXPECT_EQ(FListe->GetInterfaceur()->GetSensTri()[0], -1);

  // Saved then loaded into another list: the same sorts, order, visibility.
  FListe->DeplacerColonne(u"c4"_s, 1);
  FListe->SetColonneVisible(u"c2"_s, false);
  FListe->SetValeurPersistee(5);
  const IRef<TPersistanceEssai> Sauvegarde = ::Creer<TPersistanceEssai>();
  FListe->SauverColonnes(Sauvegarde.Get(), 255);
  EXPECT_EQ(Sauvegarde->Flags, 255);
  EXPECT_EQ(Sauvegarde->Colonnes[u"c4"_s].Rang, 1);
  EXPECT_EQ(Sauvegarde->Colonnes[u"c1"_s].Tri, std::nullopt);
  auto* const Copie = Creer<TZvSkinListe>();
  // Settings are found by name, so the copy needs the same names; its widths are all 40 and are
  // not compared.
  for (Integer Numero = 1; Numero <= 4; ++Numero)
    Copie->AjouterColonne(new TColonneTexte(u"c%1"_s.arg(Numero), 40));
  ASSERT_TRUE(Copie->ChargerColonnes(Sauvegarde.Get(), 255));
  EXPECT_EQ(Copie->GetListe()->ColonnesGrille().GetNomsColonnesVisibles(), Visibles());
  EXPECT_EQ(Copie->GetNomColonneTri(1), u"c3"_s);
  EXPECT_EQ(Copie->GetNomColonneTri(2), u"c4"_s);
  EXPECT_EQ(Copie->GetValeurPersistee(), 5);
}
