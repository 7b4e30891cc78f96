#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/grille/PeintureGrille.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"

#include <gtest/gtest.h>

namespace {

TInfoColonne* Colonne(const String& ANom, const String& ATitre, Integer ALargeur) {
  auto* const Resultat = new TInfoColonne;
  Resultat->CreateTitre(ANom, ATitre, ATitre, ALargeur, String(), false, nullptr);
  return Resultat;
}

bool AParmiLesControles(TNorvikListe& AGrille, TDrawControl* AControle) {
  for (Integer Numero = 0; Numero < 3; ++Numero)
    for (TDrawControl* Controle : AGrille.DrawControls().Liste(Numero))
      if (Controle == AControle) return true;
  return false;
}

}  // namespace

// Each column draws its own title over the title rows, a group's title spans its columns, and an untitled
// column draws nothing.
TEST_F(TEssaiPeinture, TitresDesColonnesEtDesGroupes) {
  FGrille->SetBounds(0, 0, 400, 120);
  for (const auto& [Nom, Titre] : {std::pair{u"nom"_s, u"Nom"_s}, std::pair{u"ville"_s, u"Ville"_s},
                                   std::pair{u"age"_s, u"Âge"_s}, std::pair{u"vide"_s, String()}})
    FGrille->ColonnesGrille().AjouterInfoColonne(Colonne(Nom, Titre, 80));
  Attacher();
  FGrille->SetFixedRows(2);
  FGrille->ColonnesGrille().AjouterColonneAGroupe(u"nom"_s, 1, 0, u"Identité complète"_s);
  FGrille->ColonnesGrille().AjouterColonneAGroupe(u"ville"_s, 1, 0, u"Identité complète"_s);
  FGrille->Peinture().DessinerListe();
  // The columns inked inside a rectangle, its top left pixel being the background.
  const auto Encre = [this](const TRect& ARect) {
    const TRect Dedans = Rect(ARect.Left + 2, ARect.Top + 2, ARect.Right - 2, ARect.Bottom - 2);
    const unsigned Fond = Pixel(Dedans.Left, Dedans.Top);
    return EtendueSi(Dedans, [Fond](unsigned APixel) { return APixel != Fond; });
  };

  // The group's title crosses the line between its two columns.
  const TRect Groupe = FGrille->Geometrie().CellRect(0, 0, true);
  const auto [Debut, Fin] =
      Encre(Rect(Groupe.Left, Groupe.Top, FGrille->Geometrie().CellRect(1, 0, true).Right, Groupe.Bottom));
  EXPECT_LT(Debut, Groupe.Right);
  EXPECT_GT(Fin, Groupe.Right);
  TGroupeColonne Peint;
  ASSERT_TRUE(FGrille->ColonnesGrille().ChercherGroupeID(1, 0, Peint));
  EXPECT_TRUE(Peint.PeintureOk);
  for (Integer Col : {0, 1, 2})
    EXPECT_GE(Encre(FGrille->Geometrie().CellRect(Col, 1, true)).first, 0) << Col;
  EXPECT_EQ(Encre(FGrille->Geometrie().CellRect(3, 1, true)).first, -1);
}

// The default width: a count of "0" characters in the grid's regular font with its margins, a persisted width
// kept, a sample cell's text, or the width given at 96 DPI scaled to the grid's.
TEST_F(TEssaiGrille, LargeurParDefautAuDPIDeLaGrille) {
  const Integer DPI = FGrille->GetPixelsPerInch();
  FGrille->AppliquerPoliceNormale();
  TFont Police;
  Police.Assign(FGrille->GetCanvasDessin().Font());
  Police.SetStyle({});
  const auto Mesure = [&](const String& ATexte) {
    return GetTailleTexteDPI(Police, ATexte, DPI).cx + 2 * AdapterDPI(4, DPI);
  };

  auto* const Chiffres = new TInfoColonne;
  Chiffres->CreateNbChr(u"chiffres"_s, u"C"_s, u"C"_s, String(), 10, false, nullptr);
  FGrille->ColonnesGrille().AjouterInfoColonne(Chiffres);
  EXPECT_EQ(Chiffres->Largeur, Mesure(u"0000000000"_s));
  Chiffres->Largeur = 33;
  Chiffres->SetLargeurLuePersistance(true);
  Chiffres->SetNombreDefaultChar(4);
  EXPECT_EQ(Chiffres->Largeur, 33);

  auto* const Modele = Colonne(u"modele"_s, u"M"_s, 0);
  Modele->ChaineTypeCol.CreateStd(u"Strasbourg"_s, TAlignment::taLeftJustify, String());
  FGrille->ColonnesGrille().AjouterInfoColonne(Modele);
  EXPECT_EQ(Modele->Largeur, Mesure(u"Strasbourg"_s));

  auto* const Fixe = Colonne(u"fixe"_s, u"F"_s, 50);
  FGrille->ColonnesGrille().AjouterInfoColonne(Fixe);
  EXPECT_EQ(Fixe->Largeur, AdapterDPI(50, DPI));
  EXPECT_EQ(FGrille->GetCanvasDessin().Font().GetStyle(), TFontStyles());
}

// A column made fixed leaves the grid's visible columns and is no longer allowed.
TEST_F(TEssaiGrille, ColonneFixeRetireeDesVisibles) {
  auto* const Nom = Colonne(u"nom"_s, u"Nom"_s, 60);
  auto* const Ville = Colonne(u"ville"_s, u"Ville"_s, 60);
  FGrille->ColonnesGrille().AjouterInfoColonne(Nom);
  FGrille->ColonnesGrille().AjouterInfoColonne(Ville);
  Ville->SetFixed(true);
  EXPECT_FALSE(Ville->Autorisee);
  EXPECT_FALSE(Ville->ToujoursVisible);
  EXPECT_EQ(FGrille->GetInfoColonneGrille(0), Nom);
  EXPECT_EQ(FGrille->GetInfoColonneGrille(1), nullptr);
}

// Repeated and first cells of grouped rows drawn cell by cell.
TEST_F(TEssaiGrille, CellulesDesLignesGroupees) {
  auto* const Nom = Colonne(u"nom"_s, u"Nom"_s, 60);
  FGrille->ColonnesGrille().AjouterInfoColonne(Nom);
  struct Cas {
    TypeDessinCumul Dessin;
    Integer Niveau, Col, ColonnePerso;
    bool Premiere, Repetee;
  };
  const Cas Table[] = {
      {TypeDessinCumul::dcCellule, 1, 0, -1, true, false}, {TypeDessinCumul::dcCellule, 2, 1, -1, true, false},
      {TypeDessinCumul::dcCellule, 2, 0, -1, false, true}, {TypeDessinCumul::dcCustom, 3, 1, -1, false, true},
      {TypeDessinCumul::dcCellule, 1, 2, 3, false, true},  {TypeDessinCumul::dcCellule, 1, 3, 3, false, false},
      {TypeDessinCumul::dcLigne, 2, 0, -1, false, false},  {TypeDessinCumul::dcCellule, 3, 2, -1, false, false},
  };
  for (const Cas& LCas : Table) {
    TypeInfoCumul Cumul;
    Cumul.CreateLevel(true, LCas.Niveau, 3, LCas.Dessin);
    Cumul.CustomColIndex = LCas.ColonnePerso;
    SCOPED_TRACE(testing::Message() << LCas.Niveau << " col " << LCas.Col << " perso " << LCas.ColonnePerso);
    EXPECT_EQ(Nom->EstPremiereCelluleDeNiveau(1, LCas.Col, Cumul), LCas.Premiere);
    EXPECT_EQ(Nom->EstCelluleRepetee(1, LCas.Col, Cumul), LCas.Repetee);
  }
}

// A settings button at least as wide as the title stays hidden; the title buttons leave the grid with their
// column.
TEST_F(TEssaiPeinture, BoutonsDuTitre) {
  auto* const Etroite = Colonne(u"etroite"_s, u"É"_s, 12);
  auto* const Large = Colonne(u"large"_s, u"Large"_s, 120);
  FGrille->ColonnesGrille().AjouterInfoColonne(Etroite);
  FGrille->ColonnesGrille().AjouterInfoColonne(Large);
  Attacher();
  FGrille->SetFixedRows(1);
  for (TInfoColonne* Titre : {Etroite, Large})
    Titre->DeclarerBtnTitreParametre(String(), {});
  FGrille->Peinture().DessinerListe();
  EXPECT_FALSE(Etroite->BtnTitleParametre()->GetVisible());
  ASSERT_TRUE(Large->BtnTitleParametre()->GetVisible());
  const TRect Cellule = FGrille->Geometrie().CellRect(1, 0, true);
  EXPECT_LE(Large->BtnTitleParametre()->GetRectangle().Right, Cellule.Right - FGrille->GetEcart3());

  TDrawControl* const Bouton = Large->BtnTitleParametre();
  EXPECT_TRUE(AParmiLesControles(*FGrille, Bouton));
  FGrille->ColonnesGrille().SupprimerInfosColonnes();
  EXPECT_FALSE(AParmiLesControles(*FGrille, Bouton));
}
