#include "listes/listes/composant/AscenseursListe.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "controles/menus/ZvPopupMenu.h"
#include "objets/options/OptionsLibrairies.h"

#include "SkinListeEssai.h"
#include "support/BoucleQtTest.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

class TEssaiAscenseurs : public TEssaiListeSur<TZvSkinListe> {
protected:
  // Scrolls the horizontal bar from the first scrolling column AColonne; the position shown comes back.
  Integer DefilerH(TScrollCode ACode, Integer AColonne, Integer APosition = 0) {
    FListe->GetListe()->SetLeftCol(AColonne);
    FListe->GetAscenseurH()->Defiler(nullptr, ACode, APosition);
    return APosition;
  }
  // The bar's children from the top, by name.
  QStringList BoutonsV() {
    TZvAscenseurVListe* const Barre = FListe->GetAscenseurV();
    std::vector<TControl*> Visibles;
    for (Integer I = 0; I < Barre->ControlCount(); ++I)
      if (Barre->Controls(I)->GetVisible()) Visibles.push_back(Barre->Controls(I));
    std::sort(Visibles.begin(), Visibles.end(), [](TControl* A, TControl* B) { return A->Top() < B->Top(); });
    QStringList Noms;
    for (TControl* Controle : Visibles)
      Noms.append(Controle->GetName());
    return Noms;
  }
};

TEST_F(TEssaiAscenseurs, PartiesEtVisibilite) {
  TZvAscenseurVListe* const V = FListe->GetAscenseurV();
  TZvAscenseurHListe* const H = FListe->GetAscenseurH();
  EXPECT_EQ(V->GetName(), u"AscenseurV"_s);
  EXPECT_EQ(H->GetName(), u"AscenseurH"_s);
  EXPECT_EQ(V->ScrollBar()->GetName(), u"ScrollV"_s);
  EXPECT_EQ(H->ScrollBar()->GetName(), u"ScrollH"_s);
  EXPECT_EQ(H->LabelExtraction()->GetName(), u"Extraction"_s);
  EXPECT_EQ(H->LabelSelection()->GetName(), u"Selection"_s);
  EXPECT_EQ(V->Width(), FListe->GetLargeurAscenseurV());
  EXPECT_EQ(H->Height(), FListe->GetHauteurAscenseurH());
  // Only the CSV button is there at first, above the scroll bar.
  EXPECT_TRUE(FListe->GetAvecBouton(TypeBoutonInterne::bExport));
  EXPECT_FALSE(FListe->GetAvecBouton(TypeBoutonInterne::bRecherche));
  EXPECT_EQ(BoutonsV(), (QStringList{u"_bExport"_s, u"ScrollV"_s}));
  EXPECT_EQ(FListe->GetScrollBars(), TScrollStyle::ssBoth);

  // The arrows go together; the buttons keep their order whatever the order they were asked in.
  FListe->SetAvecBouton(TypeBoutonInterne::bFlecheHaut, true);
  FListe->SetAvecBouton(TypeBoutonInterne::bPlus, true);
  FListe->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  EXPECT_TRUE(FListe->GetAvecBouton(TypeBoutonInterne::bFlecheBas));
  EXPECT_EQ(BoutonsV(), (QStringList{u"_bRecherche"_s, u"_bPlus"_s, u"_bExport"_s, u"_bFlecheHaut"_s, u"_bFlecheBas"_s,
                                     u"ScrollV"_s}));
  const Integer Cote = V->Width() - 2;
  TZvSkinListeBoutonImage* const Plus = FListe->GetBoutonInterne(TypeBoutonInterne::bPlus);
  EXPECT_EQ(Plus->BoundsRect(), Rect(1, 1 + Cote + 1, 1 + Cote, 1 + 2 * Cote + 1));
  EXPECT_EQ(FListe->GetBoutonInterne(TypeBoutonInterne::bRecherche)->FHintRelache,
            BoutonsSkinListe_RS_Recherche.Chaine());

  // The vertical bar goes when nothing of it shows; the horizontal one when neither label nor its scroll bar
  // shows.
  FListe->SetScrollBars(TScrollStyle::ssVertical);
  EXPECT_EQ(FListe->GetScrollBars(), TScrollStyle::ssVertical);
  EXPECT_TRUE(FListe->EstAscenseurHVisible());
  FListe->GetLibelleExtraction().SetVisible(false);
  FListe->GetLibelleSelection().SetVisible(false);
  EXPECT_FALSE(FListe->EstAscenseurHVisible());
  for (TypeBoutonInterne Bouton : {TypeBoutonInterne::bFlecheHaut, TypeBoutonInterne::bPlus,
                                   TypeBoutonInterne::bRecherche, TypeBoutonInterne::bExport})
    FListe->SetAvecBouton(Bouton, false);
  EXPECT_TRUE(FListe->EstAscenseurVVisible());
  FListe->SetScrollBars(TScrollStyle::ssNone);
  EXPECT_FALSE(FListe->EstAscenseurVVisible());
  EXPECT_EQ(FListe->GetScrollBars(), TScrollStyle::ssNone);
  // Without bars the grid takes the whole frame.
  EXPECT_EQ(BoundsGrille(), Rect(1, 1, 299, 199));
}

// Hidden columns take no room: the line steps skip them both ways.
// A built-in button that its owner frees is forgotten by the bar, which makes a new one when asked.
TEST_F(TEssaiAscenseurs, BoutonLibereParLeProprietaire) {
  TZvAscenseurVListe* const V = FListe->GetAscenseurV();
  V->GetBoutonInterne(TypeBoutonInterne::bCle)->Free();
  EXPECT_FALSE(V->ExisteBoutonInterne(TypeBoutonInterne::bCle));
  TZvSkinListeBoutonImage* const Nouveau = V->GetBoutonInterne(TypeBoutonInterne::bCle);
  ASSERT_NE(Nouveau, nullptr);
  EXPECT_TRUE(V->ExisteBoutonInterne(TypeBoutonInterne::bCle));
  EXPECT_EQ(Nouveau->GetName(), u"_bCle"_s);
}

TEST_F(TEssaiAscenseurs, DefilementParColonnes) {
  FListe->SetDefaultMinColWidth(0);
  Remplir({100, 0, 0, 100, 100, 100});
  EXPECT_EQ(DefilerH(TScrollCode::scLineDown, 0), 101);
  EXPECT_EQ(FListe->GetLeftCol(), 1);
  EXPECT_EQ(DefilerH(TScrollCode::scLineDown, 1), 202);
  EXPECT_EQ(FListe->GetLeftCol(), 4);
  EXPECT_EQ(DefilerH(TScrollCode::scLineUp, 4), 101);
  EXPECT_EQ(FListe->GetLeftCol(), 3);
  EXPECT_EQ(DefilerH(TScrollCode::scLineUp, 3), 0);
  EXPECT_EQ(FListe->GetLeftCol(), 0);
  EXPECT_EQ(DefilerH(TScrollCode::scTop, 4), 0);
  EXPECT_EQ(FListe->GetLeftCol(), 0);
  // The total counts a line after every column, width 0 included.
  EXPECT_EQ(FListe->GetAscenseurH()->GetTailleTotaleAvecEcart(1), 400 + 5);
}

TEST_F(TEssaiAscenseurs, CurseurAuBoutEtAuMilieu) {
  Remplir({100, 100, 100, 100, 100});
  TZvScrollBar* const Barre = FListe->GetAscenseurH()->ScrollBar();
  ASSERT_TRUE(Barre->GetEnabled());
  EXPECT_EQ(Barre->GetMax(), 504);
  // At the very end the last columns stand against the right edge.
  DefilerH(TScrollCode::scTrack, 0, Barre->GetMax());
  EXPECT_EQ(FListe->GetLeftCol(), 3);
  const TListKivDrawInfo& Info = FListe->GetListe()->Geometrie().StructPaint().FDrawInfo;
  EXPECT_EQ(Info.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete), 4);
  // In the middle, the first pixel of the column under the thumb.
  EXPECT_EQ(DefilerH(TScrollCode::scTrack, 0, 150), 101);
  EXPECT_EQ(FListe->GetLeftCol(), 1);
  // The end of the scroll puts the thumb on the column shown.
  Barre->SetPosition(150);
  FListe->GetAscenseurH()->SynchroniserPosition();
  EXPECT_EQ(Barre->GetPosition(), 101);
}

// An arrow click, a page click and a wheel notch on the list's bar each end their scroll once, 250 ms after the
// step; by then the thumb stands on the first pixel of the column shown.
TEST_F(TEssaiAscenseurs, FinDeDefilementParLaBarre) {
  Remplir({100, 100, 100, 100, 100, 100, 100});
  FFiche->Show();
  TZvScrollBar* const Barre = FListe->GetAscenseurH()->ScrollBar();
  ASSERT_TRUE(Barre->GetEnabled());
  std::string Journal;
  FListe->SurDebutDefilement = [&](TObject*) { Journal += 'D'; };
  FListe->SurFinDefilement = [&](TObject*) { Journal += 'F'; };
  const Integer Milieu = Barre->Height() / 2;
  struct Cas {
    const char* Nom;
    std::function<void()> Agir;
  };
  const Cas Table[] = {
      {"flèche",
       [&] {
         CliquerEn(Barre, {Barre->Width() - 3, Milieu});
       }},
      {"page",
       [&] {
         CliquerEn(Barre, {Barre->RectCurseur().Right + 2, Milieu});
       }},
      {"molette",
       [&] {
         TournerMolette(Barre, {Barre->Width() / 2, Milieu}, -1);
       }},
  };
  for (const Cas& LCas : Table) {
    Journal.clear();
    const Integer Avant = FListe->GetLeftCol();
    LCas.Agir();
    EXPECT_EQ(Journal, "D") << LCas.Nom;
    ASSERT_TRUE(TraiterEvenementsJusqua([&] { return Journal.find('F') != std::string::npos; }))
        << LCas.Nom << " : le défilement ne finit pas";
    EXPECT_EQ(Journal, "DF") << LCas.Nom;
    EXPECT_GT(FListe->GetLeftCol(), Avant) << LCas.Nom;
    EXPECT_EQ(Barre->GetPosition(), FListe->GetLeftCol() * 101) << LCas.Nom;
  }
}

TEST_F(TEssaiAscenseurs, ColonnesQuiTiennentToutes) {
  Remplir({50, 50});
  EXPECT_FALSE(FListe->GetAscenseurH()->ScrollBar()->GetEnabled());
  for (TScrollCode Code : {TScrollCode::scLineDown, TScrollCode::scPageDown, TScrollCode::scBottom}) {
    DefilerH(Code, 0);
    EXPECT_EQ(FListe->GetLeftCol(), 0) << int(Code);
  }
}

TEST_F(TEssaiAscenseurs, HauteurTotaleEtPage) {
  Remplir({50});
  const Integer H = FListe->GetHauteurLigne(1);
  FListe->SetHauteurLigne(2, 0);
  // Rows of height 0 take no line either; the last row none.
  EXPECT_EQ(FListe->GetAscenseurV()->GetTailleTotaleAvecEcart(1), H + 1 + H);
  TZvAscenseurListe* const Barre = FListe->GetAscenseurV();
  Barre->SetMaxEtPage(500, 100);
  EXPECT_TRUE(Barre->ScrollBar()->GetEnabled());
  EXPECT_EQ(Barre->ScrollBar()->GetPageSize(), 100);
  Barre->SetMaxEtPage(50, 100);
  EXPECT_FALSE(Barre->ScrollBar()->GetEnabled());
  EXPECT_EQ(Barre->ScrollBar()->GetMax(), 500);
}

TEST_F(TEssaiAscenseurs, BoutonsDeNiveaux) {
  FListe->SetNombreNiveaux(3);
  FListe->SetAvecBoutonSansCumul(true);
  ASSERT_TRUE(FListe->GetAvecBoutonSansCumul());
  EXPECT_EQ(BoutonsV(),
            (QStringList{u"_SansCumul"_s, u"_1Cumul"_s, u"_2Cumul"_s, u"_3Cumul"_s, u"_bExport"_s, u"ScrollV"_s}));
  TZvAscenseurVListe* const V = FListe->GetAscenseurV();
  EXPECT_EQ(V->BoutonNiveau(0)->GetInfoChar().FPelmString, LibelleBoutonNiveau(3));
  EXPECT_EQ(V->BoutonNiveau(0)->GetHint(), u"Réduire / Déployer le 3ème niveau"_s);
  EXPECT_EQ(V->BoutonNiveau(2)->GetHint(), u"Réduire / Déployer le 1er niveau"_s);
  EXPECT_EQ(HintNiveauCumul(10), u"Réduire / Déployer le 10ème niveau"_s);
  EXPECT_TRUE(HintNiveauCumul(11).isEmpty());

  Integer Clics = 0;
  FListe->OnBoutonNiveauClick = [&](TObject* ASender) { Clics += ASender == FListe; };
  V->BoutonNiveau(1)->Click();
  EXPECT_EQ(FListe->GetNiveauCourant(), 2);
  V->BoutonNiveau(TZvAscenseurVListe::IndexSansCumul)->Click();
  EXPECT_EQ(FListe->GetNiveauCourant(), 0);
  EXPECT_EQ(Clics, 2);

  // Every change of the levels drops the no-level button.
  FListe->SetNombreNiveaux(2);
  EXPECT_FALSE(FListe->GetAvecBoutonSansCumul());
  EXPECT_EQ(V->BoutonNiveau(2), nullptr);
  FListe->SetNombreNiveaux(0);
  FListe->SetAvecBoutonSansCumul(true);
  EXPECT_FALSE(FListe->GetAvecBoutonSansCumul());
}

TEST_F(TEssaiAscenseurs, MenuExport) {
  Remplir({50, 50});
  TZvAscenseurVListe* const V = FListe->GetAscenseurV();
  TZvSkinListeBoutonImage* const Export = FListe->GetBoutonInterne(TypeBoutonInterne::bExport);
  ASSERT_NE(Export->GetMenuDeroulant(), nullptr);
  TMenuItem* const Items = Export->GetMenuDeroulant()->Items();
  // The spreadsheet item is a developer's tool, out of debug mode.
  ASSERT_EQ(Items->Count(), 2);
  EXPECT_EQ(Items->Items(0)->GetCaption(), BoutonsSkinListe_RS_Copier.Chaine());
  EXPECT_EQ(Items->Items(1)->GetCaption(), BoutonsSkinListe_RS_CopierSelection.Chaine());
  EXPECT_EQ(V->ItemTableur(), nullptr);
  EXPECT_EQ(Export->FHintRelache, BoutonsSkinListe_RS_Copier.Chaine());
  V->PreparerMenuExport(Export);
  EXPECT_EQ(V->ItemCopier()->Count(), 0);
  EXPECT_FALSE(V->ItemCopierSelection()->GetEnabled());

  // A handler of its own takes the copy; the menu stays as it is.
  Integer Copies = 0;
  FListe->OnBoutonCSVClick = [&](TObject* ASender) { Copies += ASender == FListe; };
  V->ItemCopierSelection()->SetEnabled(true);
  V->PreparerMenuExport(Export);
  EXPECT_TRUE(V->ItemCopierSelection()->GetEnabled());
  V->ItemCopier()->Click();
  EXPECT_EQ(Copies, 1);
}

TEST_F(TEssaiAscenseurs, RechercheDesactiveEtRestaure) {
  Remplir({50});
  FListe->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  FListe->SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
  FListe->SetAvecBouton(TypeBoutonInterne::bCrayon, true);
  FListe->SetNombreNiveaux(2);
  TZvSkinListeBoutonImage* const Deploiement = FListe->GetBoutonInterne(TypeBoutonInterne::bDeploiement);
  Deploiement->SetEnfonceSansClic(true);
  TZvSkinListeBoutonImage* const Ajoute = FListe->AjouterBoutonPersonnalise(true, -1);
  Ajoute->SetEnabled(false);
  TZvAscenseurVListe* const V = FListe->GetAscenseurV();
  V->DesactiverBoutons();
  EXPECT_FALSE(FListe->GetBoutonInterne(TypeBoutonInterne::bRecherche)->GetEnabled());
  EXPECT_FALSE(Deploiement->GetEnabled());
  EXPECT_FALSE(V->BoutonNiveau(0)->GetEnabled());
  EXPECT_TRUE(FListe->GetBoutonInterne(TypeBoutonInterne::bCrayon)->GetEnabled());
  EXPECT_TRUE(FListe->GetBoutonInterne(TypeBoutonInterne::bExport)->GetEnabled());
  // Made while the panel is open: left alone.
  TZvSkinListeBoutonImage* const Stat = FListe->GetBoutonInterne(TypeBoutonInterne::bStat);
  Deploiement->SetEnfonceSansClic(false);
  V->RestaurerBoutons();
  EXPECT_TRUE(FListe->GetBoutonInterne(TypeBoutonInterne::bRecherche)->GetEnabled());
  EXPECT_TRUE(Deploiement->GetEnabled());
  EXPECT_TRUE(Deploiement->EstEnfonce());
  EXPECT_FALSE(Ajoute->GetEnabled());
  EXPECT_TRUE(Stat->GetEnabled());
  EXPECT_FALSE(V->BoutonsDesactives());
  V->RestaurerBoutons();
}

// A narrow bar drops the zoom buttons first, then lets the labels give way.
TEST_F(TEssaiAscenseurs, BarreHorizontaleEtroite) {
  Remplir({100, 100, 100, 100});
  TZvAscenseurHListe* const H = FListe->GetAscenseurH();
  FListe->AfficherInfos();
  EXPECT_EQ(FListe->GetLibelleExtraction().Caption(), u"3"_s);
  EXPECT_EQ(FListe->GetLibelleSelection().Caption(), u"0"_s);
  EXPECT_TRUE(H->BoutonZoomPlus()->GetVisible());
  EXPECT_EQ(H->BoutonZoomMoins()->Left(), H->LabelExtraction()->Left() + H->LabelExtraction()->Width() + 1);
  EXPECT_EQ(H->ScrollBar()->Left() + H->ScrollBar()->Width(), H->Width());
  FListe->SetWidth(120);
  EXPECT_FALSE(H->BoutonZoomPlus()->GetVisible());
  EXPECT_LT(H->LabelExtraction()->Left() + H->LabelExtraction()->Width(), H->Width());
  FListe->SetWidth(300);
  EXPECT_TRUE(H->BoutonZoomMoins()->GetVisible());
  FListe->SetAvecZoom(false);
  EXPECT_FALSE(H->BoutonZoomMoins()->GetVisible());
  // The zoom buttons zoom the grid.
  FListe->SetAvecZoom(true);
  H->BoutonZoomPlus()->Click();
  EXPECT_EQ(FListe->GetListe()->NiveauZoom(), 2);
}

TEST_F(TEssaiAscenseurs, LibellesPersonnalises) {
  Remplir({50});
  TInfosLibelle& Extraction = FListe->GetLibelleExtraction();
  Extraction.SetAutosize(false);
  EXPECT_TRUE(Extraction.Autosize());
  Extraction.SetAutomatique(false);
  Extraction.SetCaption(u"lignes"_s);
  Extraction.SetCustomColor(clNavy);
  EXPECT_EQ(Extraction.Caption(), u"lignes"_s);
  EXPECT_EQ(Extraction.Label()->GetColor(), clNavy);
  EXPECT_EQ(Extraction.Label()->Font().GetColor(), clWhite);
  Extraction.SetHint(u"aide"_s);
  EXPECT_TRUE(Extraction.Label()->GetShowHint());
  Integer Infos = 0;
  FListe->SurAfficherInfos = [&](TObject*) { ++Infos; };
  Extraction.SetFontColor(clYellow);
  EXPECT_EQ(Extraction.Label()->Font().GetColor(), clYellow);
  EXPECT_EQ(Infos, 1);
}
