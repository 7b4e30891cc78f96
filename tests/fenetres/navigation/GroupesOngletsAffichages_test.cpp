/*
 * Checks the tree of work groups, tabs and displays: how activation spreads through it, how
 * updates are reported and how each object finds its parents, colours and image. The fixture
 * builds the tree afresh for each test and hangs handlers on every group and tab, which write one
 * journal entry per event and can refuse a change by name. Activation asks from the root down to
 * the target before anything changes, so the journal gives the exact order of questions,
 * departures and arrivals. Tests that look at a single activation clear the journal first.
 */
#include "fenetres/navigation/GroupesOngletsAffichages.h"

#include "support/ApplicationWidgets.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Two work groups of two tabs each; every handler writes down what it was told.
class TEssaiNavigation : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FGroupes = new TGroupesDeTravail(nullptr);
    // Gives G1 with G1A and G1B, and G2 with G2A and G2B. The four colours differ, so a test can
    // tell which one it gets.
    for (const char16_t* NomGroupe : {u"G1", u"G2"}) {
      auto* const Groupe =
          Creer<TGroupeDeTravail>(FGroupes, QString::fromUtf16(NomGroupe), TJeuxCouleurs{1, 2, 3, 4, u"Jeu"_s});
      Suivre(Groupe);
      for (const char16_t* NomOnglet : {u"A", u"B"})
        Suivre(Creer<TOnglet>(Groupe->GetCollectionFille(),
                              QString::fromUtf16(NomGroupe) + QString::fromUtf16(NomOnglet)));
    }
  }
  void TearDown() override { FGroupes->Free(); }
  // Journal marks: "?" for a question, "-" for an object left, "+" for an ancestor that becomes
  // current and "!" for the target itself. The name is captured by value, since the handlers
  // outlive this call.
  void Suivre(TObjetAffichage* AObjet) {
    const String Nom = AObjet->GetIdentifiant();
    AObjet->OnChanging = [this, Nom](TObject*, bool, bool& AAccepter) {
      FJournal << u"?"_s + Nom;
      AAccepter = !FRefus.contains(Nom);
    };
    AObjet->OnChange = [this, Nom](TObject*, bool, bool AEstCible) { FJournal << (AEstCible ? u"!"_s : u"+"_s) + Nom; };
    AObjet->OnQuitter = [this, Nom](TObject*, bool) { FJournal << u"-"_s + Nom; };
  }
  // The first two characters name the group, and the whole string is the identifier of the tab:
  // "G2A" is looked up inside G2. The group must exist, as it is used unchecked.
  TObjetAffichage* Objet(const String& AChemin) {
    TObjetAffichage* const Groupe = FGroupes->GetItemFromID(AChemin.left(2));
    return AChemin.size() == 2 ? Groupe : Groupe->GetCollectionFille()->GetItemFromID(AChemin);
  }

  TGroupesDeTravail* FGroupes;
  QStringList FJournal;
  QStringList FRefus;
};

TEST_F(TEssaiNavigation, ActiverUnOngletRendSonGroupeCourant) {
  ASSERT_TRUE(ActiverObjetAffichage(Objet(u"G1B"_s), true, true));
  FJournal.clear();
  ASSERT_TRUE(ActiverObjetAffichage(Objet(u"G2A"_s), true, true));
  // Both questions come first, from group to tab. The old branch is then left from its group down,
  // and the new one entered the same way.
  EXPECT_EQ(FJournal, (QStringList{u"?G2"_s, u"?G2A"_s, u"-G1"_s, u"-G1B"_s, u"+G2"_s, u"!G2A"_s}));
  EXPECT_EQ(FGroupes->GetGroupeDeTravailCourant(), Objet(u"G2"_s));
  EXPECT_TRUE(Objet(u"G2A"_s)->EstCourant());
  EXPECT_EQ(static_cast<TOnglets*>(Objet(u"G2"_s)->GetCollectionFille())->GetOngletCourant(), Objet(u"G2A"_s));
}

TEST_F(TEssaiNavigation, UnRefusALaRacineEmpecheTout) {
  FRefus << u"G2"_s;
  EXPECT_FALSE(ActiverObjetAffichage(Objet(u"G2A"_s), true, false));
  // G2A is not even asked once its group has refused, and no level of the tree has changed.
  EXPECT_EQ(FJournal, QStringList{u"?G2"_s});
  EXPECT_EQ(FGroupes->GetObjetAffichageCourant(), nullptr);
  EXPECT_EQ(Objet(u"G2"_s)->GetCollectionFille()->GetObjetAffichageCourant(), nullptr);
}

TEST_F(TEssaiNavigation, IdentifiantsSansEgardALaCasse) {
  EXPECT_EQ(FGroupes->GetItemFromID(u"g1"_s), Objet(u"G1"_s));
  // Differs from G1A by case alone, so the collection refuses it with -1 and does not take
  // ownership; the test must free it.
  TObjetAffichage* const Double = Creer<TOnglet>(nullptr, u"g1A"_s);
  EXPECT_EQ(Objet(u"G1"_s)->GetCollectionFille()->Ajouter(Double), -1);
  EXPECT_EQ(Double->GetCollection(), nullptr);
  Double->Free();
  EXPECT_EQ(FGroupes->Items(5), nullptr);
  EXPECT_EQ(Objet(u"G2B"_s)->Position(), 1);
  EXPECT_EQ(Objet(u"G2B"_s)->Parent(), Objet(u"G2"_s));
  // The tab sets no colours of its own: 3 is the third value given to its group.
  EXPECT_EQ(Objet(u"G2B"_s)->GetCouleurFonce(), 3u);
}

TEST_F(TEssaiNavigation, UpdateDUnOngletSansAccesRemplaceLOngletCourant) {
  ActiverObjetAffichage(Objet(u"G1A"_s), true, false);
  bool Acces = true;
  // Acces is captured by reference, so the same handler can answer differently at the second
  // update.
  Objet(u"G1A"_s)->OnUpdate = [&](TObject*, TObjetAffichage*, TypeAccesObjetAffichage& AAcces) {
    AAcces.Accessible = Acces;
  };
  TypeChangementsUpdateCollectionAffichage Changements;
  FGroupes->Update(nullptr, Changements);
  EXPECT_EQ(Changements, TypeChangementsUpdateCollectionAffichage{});
  // The counts are still 0 after an update that changes nothing. Once G1A is refused they are
  // worked out: four tabs less one give 3.
  EXPECT_EQ(FGroupes->GetAccessCount(), 0);
  Acces = false;
  FGroupes->Update(nullptr, Changements);
  EXPECT_EQ(Changements,
            TypeChangementsUpdateCollectionAffichage{TypeChangementUpdateCollectionAffichage::CUCA_Structure});
  EXPECT_EQ(FGroupes->GetAccessCount(), 3);
  EXPECT_EQ(FGroupes->GetCheckedCnt(), 3);
  // The current tab lost its access, so its neighbour takes its place.
  EXPECT_EQ(Objet(u"G1"_s)->GetCollectionFille()->GetObjetAffichageCourant(), Objet(u"G1B"_s));
}

TEST_F(TEssaiNavigation, UnLibelleChangeSeulRapporteLesLibelles) {
  // The label changes while the update is running and is still reported by it, without a change of
  // structure.
  Objet(u"G2B"_s)->OnUpdate = [](TObject*, TObjetAffichage* AObjet, TypeAccesObjetAffichage&) {
    AObjet->SetLibelle(u"Nouveau titre"_s);
  };
  TypeChangementsUpdateCollectionAffichage Changements;
  FGroupes->Update(nullptr, Changements);
  EXPECT_EQ(Changements,
            TypeChangementsUpdateCollectionAffichage{TypeChangementUpdateCollectionAffichage::CUCA_Libelles});
}

TEST_F(TEssaiNavigation, CocheEtAffichage) {
  TObjetAffichage* const Onglet = Objet(u"G1A"_s);
  Onglet->SetAffiche(true);
  EXPECT_TRUE(Onglet->GetNouvellementAffiche());
  EXPECT_TRUE(Objet(u"G1"_s)->GetAffiche());
  // G1A was the one tab shown in G1, so hiding it hides the group as well.
  Onglet->SetCoche(false);
  EXPECT_FALSE(Onglet->EstVisibleCoche());
  EXPECT_FALSE(Objet(u"G1"_s)->GetAffiche());
  // In this mode even an unticked object counts as visible.
  Onglet->SetModeParametrage(TypeTreeMode::tmShowAll);
  EXPECT_TRUE(Onglet->EstVisibleCoche());
  // The root now holds a tab where a group is expected, so the typed getter raises the cast error
  // instead of returning a wrong object.
  FGroupes->SetObjetAffichageCourant(Onglet);
  EXPECT_LEVE(FGroupes->GetGroupeDeTravailCourant(), EInvalidCast, u"Transtypage incorrect"_s);
}

TEST_F(TEssaiNavigation, ImageDUnAffichage) {
  auto* const Affichages = new TCollectionAffichage(Objet(u"G1A"_s));
  Objet(u"G1A"_s)->DefinirCollectionFille(Affichages);
  auto* const AvecPng = Creer<TAffichage>(Affichages, u"Png"_s);
  AvecPng->SetNomRessourcePng(u"Bande70"_s);
  const TBitmap* const Image = AvecPng->GetImage();
  ASSERT_NE(Image, nullptr);
  EXPECT_EQ(Image->Width(), 10);
  // The mask drops the alpha byte and leaves pure red.
  EXPECT_EQ(Image->Image().pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  // The second call returns the same bitmap: the image is built once and kept.
  EXPECT_EQ(AvecPng->GetImage(), Image);
  EXPECT_EQ(AvecPng->GetGroupeDeTravail(), Objet(u"G1"_s));
  auto* const AvecGlyphe = Creer<TAffichage>(Affichages, u"Glyphe"_s);
  AvecGlyphe->SetInfoChar(
      TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal));
  EXPECT_NE(AvecGlyphe->GetImage(), nullptr);
  // With neither a PNG resource nor a glyph there is no image, and the result is nullptr.
  EXPECT_EQ(Creer<TAffichage>(Affichages, u"Rien"_s)->GetImage(), nullptr);
}

}  // namespace
