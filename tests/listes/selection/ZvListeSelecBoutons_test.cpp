// The buttons that a selection list's content puts in its cells and titles: where they stand and what room
// they leave the text, what a click on them tells, their hint, and their end with their rows.

#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/selection/ZvListeSelec.h"

#include "controles/controlesdessines/ZvDrawButton.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "plateforme/Possession.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

namespace {

// Rows "l<ligne>" in columns 0 and 1; column 1 carries a button named "outil" in each row, whose click is
// written down with the row it was given for, and the title of column 1 may carry buttons too.
class TContenuBoutonsEssai final : public TContenuSelec {
  NORVIK_CLASSE(TContenuBoutonsEssai, TContenuSelec);

public:
  TContenuBoutonsEssai() : TContenuSelec(false) {}

  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }
  bool Remplir(TListeSelec*, QList<Integer>&, QList<Integer>&, Integer& ANombre, bool) override {
    ANombre = NombreLignes;
    return false;
  }
  String GetTexte(TListeSelec*, Integer, Integer ALigne) override { return u"l%1"_s.arg(ALigne); }
  bool GetOptionsAffichage(TListeSelec*, Integer AColonne, Integer ALigne,
                           TypeOptionsAffichageCellule& AOptions) override {
    if (AColonne != 1) return true;
    TypeBoutonCellule Bouton = Modele;
    Bouton.Nom = u"outil"_s;
    Bouton.OnClick = [this, ALigne](TObject*) { Clics.append(ALigne); };
    AOptions.FBoutonsCellule.append(Bouton);
    return true;
  }
  void ApresDessinCellule(TListeSelec*, Integer AColonne, Integer ALigne, const TypeOptionsAffichageCellule&, TCanvas&,
                          const TRect& ARect) override {
    Zones.insert({AColonne, ALigne}, ARect);
  }
  bool GetOptionsAffichageTitre(TListeSelec*, TypeLigneTitre, Integer AColonne,
                                TypeOptionsAffichageTitre& AOptions) override {
    if (AColonne == 1) AOptions.FBoutonsCellule = BoutonsTitre;
    return true;
  }
  String GetTitre(TListeSelec*, Integer AColonne, TypeLigneTitre) override { return u"Titre %1"_s.arg(AColonne); }

  Integer NombreLignes = 4;
  TypeBoutonCellule Modele;
  QList<TypeBoutonCellule> BoutonsTitre;
  QList<Integer> Clics;
  QHash<std::pair<Integer, Integer>, TRect> Zones;

protected:
  ~TContenuBoutonsEssai() override = default;
};

class TEssaiBoutonsListeSelec : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 400, 300);
    FListe = new TListeSelec(FFiche.Get(), nullptr);
    FListe->SetParent(FFiche.Get());
    FListe->SetAlign(TAlign::alClient);
    FListe->InitialiserChoix({0, 1}, {100, 200}, {}, {});
    FContenu->Modele.PelmFont = 0xE001;
    FContenu->Modele.Hint = u"Outil de la ligne"_s;
  }
  void TearDown() override { FListe->DetacherContenu(); }
  void Afficher(Integer ALignesTitre = 0) {
    FListe->SetNombreLignesFixes(ALignesTitre);
    FFiche->Show();
    ASSERT_TRUE(FListe->SetContenu(FContenu.Get(), {}));
    QApplication::processEvents();
    Grille()->Peinture().DessinerListe();
  }
  TNorvikListe* Grille() const { return FListe->GetGrille(); }
  Integer Row(Integer ALigne) const { return ALigne + Grille()->FixedRows(); }
  // The cell buttons of the grid, by the row whose click they tell.
  QList<TDrawButton*> BoutonsOutil() const {
    QList<TDrawButton*> Resultat;
    for (TDrawControl* const Controle : Grille()->DrawControls().Liste(0))
      if (auto* const Bouton = dynamic_cast<TDrawButton*>(Controle); Bouton && Bouton->GetCle().startsWith(u"outil "))
        Resultat.append(Bouton);
    return Resultat;
  }
  TDrawButton* BoutonVisibleDans(const TRect& ACellule) const {
    for (TDrawButton* const Bouton : BoutonsOutil())
      if (Bouton->GetVisible() && ACellule.Contains(Bouton->GetRectangle().TopLeft())) return Bouton;
    return nullptr;
  }
  static QPoint Centre(const TRect& ARect) { return {(ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2}; }

  TPossede<TContenuBoutonsEssai> FContenu{Creer<TContenuBoutonsEssai>()};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
};

// Each position puts the button at one side or in the middle of the cell, and the text keeps the room on the
// side the position names.
TEST_F(TEssaiBoutonsListeSelec, PlaceDuBoutonEtDuTexte) {
  using enum TPicTextPosition;
  for (const TPicTextPosition Position :
       {ptpLeftPicCenterTxt, ptpRightPicCenterTxt, ptpCenterPicLeftTxt, ptpCenterPicRightTxt}) {
    SCOPED_TRACE(Integer(Position));
    FContenu->Modele.Pos = Position;
    FContenu->Zones.clear();
    Afficher();
    const TRect Cellule = Grille()->Geometrie().CellRect(1, Row(2), false);
    TDrawButton* const Bouton = BoutonVisibleDans(Cellule);
    ASSERT_NE(Bouton, nullptr);
    const TRect Place = Bouton->GetRectangle();
    const TRect Texte = FContenu->Zones.value({1, 2});
    EXPECT_EQ(Place.Top - Cellule.Top, Cellule.Bottom - Place.Bottom) << "centré en hauteur";
    switch (Position) {
    case ptpLeftPicCenterTxt:
      EXPECT_EQ(Place.Left, Cellule.Left + 2);
      EXPECT_EQ(Texte.Left, Place.Right);
      EXPECT_EQ(Texte.Right, Cellule.Right);
      break;
    case ptpRightPicCenterTxt:
      EXPECT_EQ(Place.Right, Cellule.Right - 2);
      EXPECT_EQ(Texte.Right, Place.Left);
      EXPECT_EQ(Texte.Left, Cellule.Left);
      break;
    case ptpCenterPicLeftTxt:
      EXPECT_NEAR(Place.Left - Cellule.Left, Cellule.Right - Place.Right, 1);
      EXPECT_EQ(Texte.Right, Place.Left);
      break;
    case ptpCenterPicRightTxt:
      EXPECT_NEAR(Place.Left - Cellule.Left, Cellule.Right - Place.Right, 1);
      EXPECT_EQ(Texte.Left, Place.Right);
      break;
    }
    FListe->DetacherContenu();
  }
}

// A click on the button of a row tells that row's handler, and only that one; a click beside the button tells
// nothing. A later hint replaces the first on the same control.
TEST_F(TEssaiBoutonsListeSelec, ClicEtBulle) {
  FContenu->Modele.Pos = TPicTextPosition::ptpRightPicCenterTxt;
  Afficher();
  EXPECT_EQ(BoutonsOutil().size(), FContenu->NombreLignes) << "un bouton par ligne montrée";
  const TRect Cellule = Grille()->Geometrie().CellRect(1, Row(1), false);
  TDrawButton* const Bouton = BoutonVisibleDans(Cellule);
  ASSERT_NE(Bouton, nullptr);
  EXPECT_EQ(Bouton->GetHint(), u"Outil de la ligne"_s);
  CliquerEn(Grille(), Centre(Bouton->GetRectangle()));
  CliquerEn(Grille(), {Cellule.Left + 3, Centre(Cellule).y()});
  EXPECT_EQ(FContenu->Clics, QList<Integer>{1});

  FContenu->Modele.Hint = u"Autre outil"_s;
  Grille()->Peinture().DessinerListe();
  EXPECT_EQ(BoutonVisibleDans(Cellule), Bouton);
  EXPECT_EQ(Bouton->GetHint(), u"Autre outil"_s);
}

// Without glyph, the button is a text button captioned with its name.
TEST_F(TEssaiBoutonsListeSelec, BoutonTexte) {
  FContenu->Modele.PelmFont = 0;
  Afficher();
  TDrawButton* const Bouton = BoutonVisibleDans(Grille()->Geometrie().CellRect(1, Row(0), false));
  ASSERT_NE(Bouton, nullptr);
  EXPECT_EQ(Bouton->GetLibelle(), u"outil"_s);
}

// The buttons of rows that went are freed when the list is filled again; those of rows still shown stay.
TEST_F(TEssaiBoutonsListeSelec, BoutonsDesLignesParties) {
  Afficher();
  TDrawButton* const Premier = BoutonVisibleDans(Grille()->Geometrie().CellRect(1, Row(0), false));
  ASSERT_NE(Premier, nullptr);
  FContenu->NombreLignes = 1;
  FListe->Actualiser(true);
  Grille()->Peinture().DessinerListe();
  EXPECT_EQ(BoutonsOutil(), QList<TDrawButton*>{Premier});
}

// Only the rows painted get their button; a copy of every row writes the texts and makes no control for the
// rows it reads beyond them.
TEST_F(TEssaiBoutonsListeSelec, BoutonsDesSeulesLignesPeintes) {
  FContenu->NombreLignes = 40;
  Afficher();
  const qsizetype Peints = BoutonsOutil().size();
  EXPECT_GT(Peints, 0);
  EXPECT_LT(Peints, 40);
  const QStringList Lignes = Grille()->Export().ExporterLignes(u';', false, nullptr, -1, false);
  ASSERT_EQ(Lignes.size(), 40);
  EXPECT_EQ(Lignes.last(), u"l39;l39"_s);
  EXPECT_EQ(BoutonsOutil().size(), Peints);
}

// The settings and action kinds in a title become the column's title buttons, at the right edge and beside
// the title; the other kind is a control of the title cell. Each click tells its own handler.
TEST_F(TEssaiBoutonsListeSelec, BoutonsDeTitre) {
  QStringList Clics;
  TypeBoutonCellule Parametres;
  Parametres.GenreBouton = TypeGenreBoutonCellule::GB_Parametre;
  Parametres.Hint = u"Régler la colonne"_s;
  Parametres.OnClick = [&](TObject*) { Clics.append(u"paramètres"_s); };
  TypeBoutonCellule Outil;
  Outil.Nom = u"outil"_s;
  Outil.PelmFont = 0xE002;
  Outil.Pos = TPicTextPosition::ptpLeftPicCenterTxt;
  Outil.OnClick = [&](TObject*) { Clics.append(u"outil"_s); };
  FContenu->BoutonsTitre = {Parametres, Outil};
  FContenu->Modele.PelmFont = 0;
  Afficher(1);

  const TRect Titre = Grille()->Geometrie().CellRect(1, 0, false);
  auto* const Colonne = static_cast<TAbstractInfoColonne*>(Grille()->GetInfoColonneGrille(1));
  TDrawButton* const Reglage = Colonne->BtnTitleParametre();
  ASSERT_NE(Reglage, nullptr);
  EXPECT_TRUE(Reglage->GetVisible());
  EXPECT_EQ(Reglage->GetHint(), u"Régler la colonne"_s);
  EXPECT_EQ(Reglage->GetRectangle().Right, Titre.Right - Grille()->GetEcart3());
  TDrawButton* const Bouton = BoutonVisibleDans(Titre);
  ASSERT_NE(Bouton, nullptr);
  EXPECT_EQ(Bouton->GetRectangle().Left, Titre.Left + 2);

  CliquerEn(Grille(), Centre(Reglage->GetRectangle()));
  CliquerEn(Grille(), Centre(Bouton->GetRectangle()));
  EXPECT_EQ(Clics, (QStringList{u"paramètres"_s, u"outil"_s}));
}

}  // namespace
