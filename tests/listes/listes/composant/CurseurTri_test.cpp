#include "listes/listes/composant/CurseurTri.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "controles/menus/ZvPopupMenu.h"

#include "SkinListeEssai.h"

#include <QTimer>

#include <gtest/gtest.h>

class TEssaiCurseursTri : public TEssaiListeSur<TZvSkinListe> {
protected:
  void SetUp() override {
    TEssaiListeSur::SetUp();
    Remplir({40, 40, 40, 40, 40});
    FListe->SurTrierColonnes = [this](TObject*, TypeTrisChanges ATris) { Changes.append(ATris); };
  }
  // Column and direction of the bound table's sort key.
  std::pair<Integer, ShortInt> TriTable(Integer ACle) {
    IInterfaceurListe* const Lien = FListe->GetInterfaceur();
    return {Lien->GetClesTri()[std::size_t(ACle - 1)], Lien->GetSensTri()[std::size_t(ACle - 1)]};
  }
  std::pair<Integer, ShortInt> Curseur(Integer AIndex) {
    const TCurseurTri* const LCurseur = FListe->GetCurseurTriExistant(AIndex);
    return {LCurseur->NumeroColonne(), LCurseur->SensTri()};
  }
  // A title click that opens the sort menu, closed at once; how many times it opened.
  Integer CliquerTitreAvecMenu(const String& ANom) {
    Integer Ouvertures = 0;
    FListe->GetMenuTri()->OnInitBeforePopup = [&](TObject*) { ++Ouvertures; };
    QTimer Fermeture;
    QObject::connect(&Fermeture, &QTimer::timeout, [] {
      if (QWidget* const Popup = QApplication::activePopupWidget()) Popup->close();
    });
    Fermeture.start(10);
    FListe->TrierSurClicTitre(ANom, TPoint{5, 5});
    return Ouvertures;
  }

  QList<TypeTrisChanges> Changes;
};

// One criterion with a display table: a click on the sorted title turns the direction, on another title
// sorts on it ascending.
TEST_F(TEssaiCurseursTri, ClicsSurLesTitres) {
  FListe->SurTrierColonnes = nullptr;
  FListe->SetNombreTris(1);
  FListe->SetNomColonneTri(1, u"c3"_s);
  EXPECT_EQ(FListe->GetNomColonneTri(1), u"c3"_s);
  EXPECT_EQ(TriTable(1), (std::pair<Integer, ShortInt>{3, 1}));
  FListe->TrierSurClicTitre(u"c3"_s, TPoint{5, 5});
  EXPECT_EQ(TriTable(1), (std::pair<Integer, ShortInt>{3, -1}));
  FListe->TrierSurClicTitre(u"c3"_s, TPoint{5, 5});
  EXPECT_EQ(TriTable(1), (std::pair<Integer, ShortInt>{3, 1}));
  FListe->TrierSurClicTitre(u"c5"_s, TPoint{5, 5});
  EXPECT_EQ(TriTable(1), (std::pair<Integer, ShortInt>{5, 1}));
  EXPECT_EQ(Curseur(1), (std::pair<Integer, ShortInt>{5, 1}));

  std::vector<String> Demandes;
  FListe->SurAutoriserTri = [&](TObject*, Integer AX, Integer, const String& ANom, bool& AAccepter) {
    Demandes.push_back(u"%1 %2"_s.arg(AX).arg(ANom));
    AAccepter = false;
  };
  FListe->TrierSurClicTitre(u"c2"_s, TPoint{7, 5});
  EXPECT_EQ(TriTable(1), (std::pair<Integer, ShortInt>{5, 1}));
  EXPECT_EQ(Demandes, std::vector<String>{u"7 c2"_s});
  // Out of range and unknown names change nothing.
  EXPECT_TRUE(FListe->GetNomColonneTri(3).isEmpty());
  FListe->SetNomColonneTri(1, u"inconnue"_s);
  FListe->GetCurseurTri(1)->SetNumeroColonne(9);
  EXPECT_EQ(Curseur(1), (std::pair<Integer, ShortInt>{5, 1}));
}

TEST_F(TEssaiCurseursTri, ColonneCacheeOuRefusee) {
  FListe->SetNombreTris(1);
  TCurseurTri& Tri = *FListe->GetCurseurTri(1);
  FListe->SetColonneVisible(u"c3"_s, false);
  Tri.SetNumeroColonne(3);
  EXPECT_EQ(Tri.NumeroColonne(), 2);
  // None before it: the nearest after.
  FListe->SetColonneVisible(u"c1"_s, false);
  Tri.SetNumeroColonne(4);
  Tri.SetNumeroColonne(1);
  EXPECT_EQ(Tri.NumeroColonne(), 2);
  // Every one refused: nothing changes.
  FListe->SurAutoriserTri = [](TObject*, Integer, Integer, const String&, bool& AAccepter) { AAccepter = false; };
  Tri.SetNumeroColonne(3);
  EXPECT_EQ(Tri.NumeroColonne(), 2);
}

TEST_F(TEssaiCurseursTri, DeuxCriteres) {
  FListe->SetNombreTris(5);
  ASSERT_EQ(FListe->GetNombreTris(), 2);
  FListe->SetNomColonneTri(1, u"c1"_s);
  FListe->SetNomColonneTri(2, u"c2"_s);
  // Cursor 1 never takes the column of cursor 2.
  FListe->GetCurseurTri(1)->SetNumeroColonne(2);
  EXPECT_EQ(Curseur(1).first, 1);
  FListe->GetCurseurTri(2)->SetNumeroColonne(1);
  EXPECT_EQ(Curseur(2).first, 2);

  TMenuItem* const Items = FListe->GetMenuTri()->Items();
  ASSERT_EQ(Items->Count(), 4);
  EXPECT_EQ(Items->Items(1)->GetCaption(), u"Tri 1 décroissant"_s);
  EXPECT_EQ(Items->Items(3)->GetTag(), -2);
  // A title click opens the menu and does not sort.
  Changes.clear();
  EXPECT_EQ(CliquerTitreAvecMenu(u"c2"_s), 1);
  EXPECT_TRUE(Changes.isEmpty());
  // Sort 1 ascending on the column of sort 2 exchanges the two columns.
  Items->Items(0)->Click();
  EXPECT_EQ(Curseur(1), (std::pair<Integer, ShortInt>{2, 1}));
  EXPECT_EQ(Curseur(2).first, 1);
  EXPECT_EQ(Changes, (QList<TypeTrisChanges>{{TypeTris::Tri1, TypeTris::Tri2}}));
  // The sort in force again: nothing.
  Items->Items(0)->Click();
  EXPECT_EQ(Changes.size(), 1);
  Items->Items(1)->Click();
  EXPECT_EQ(Curseur(1), (std::pair<Integer, ShortInt>{2, -1}));
  EXPECT_EQ(Changes.size(), 2);

  // Back to one criterion, both cursors stay; the first alone is used.
  FListe->SetNombreTris(1);
  EXPECT_NE(FListe->GetCurseurTriExistant(2), nullptr);
  FListe->SetTriDesactive(true);
  FListe->TrierSurClicTitre(u"c4"_s, TPoint{5, 5});
  EXPECT_EQ(Curseur(1).first, 4);
  EXPECT_EQ(Changes.size(), 2);
}
