#include "listes/listes/grille/RechercheClavierGrille.h"

#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>

// The part over the grid of eight rows (Alpha, Abricot, Banane, Bleu, Cerise, Citron, Datte, Figue) and its
// own owner, which sorts on column 1 and has no parser of its own unless a test gives it one.
class TEssaiRechercheClavierGrille : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FProprietaireRecherche.ColonneTri = 1;
    FRecherche.emplace(*FGrille, FProprietaireRecherche);
  }
  void TearDown() override {
    FRecherche.reset();
    TEssaiSaisieGrille::TearDown();
  }
  // The key as the part leaves it.
  QChar Frapper(char16_t ACaractere) {
    QChar Touche(ACaractere);
    FRecherche->Frapper(Touche);
    return Touche;
  }
  QStringList TextesGardes() const {
    QStringList Resultat;
    for (const TypeCelluleParseur& Cellule : FRecherche->CellulesParseur())
      Resultat.append(Cellule.Texte);
    return Resultat;
  }

  TProprietaireSaisie FProprietaireRecherche;
  std::optional<TRechercheClavierGrille> FRecherche;
};

// The sort column is read at the first keystroke, one cell per data row cut to what the search compares, and
// kept: the next keystrokes search what was read, until the owner sorts on another column.
TEST_F(TEssaiRechercheClavierGrille, ColonneTrieeLueUneFoisEtGardee) {
  Textes[3] = u"abcdefghijklmnopqrstuvwxyz"_s;
  EXPECT_EQ(FRecherche->ColonneParseur(), -1);
  Frapper(u'c');
  EXPECT_EQ(FRecherche->ColonneParseur(), 1);
  EXPECT_EQ(TextesGardes(), (QStringList{u"alpha"_s, u"abricot"_s, u"abcdefghijklmnopqrst"_s, u"bleu"_s, u"cerise"_s,
                                         u"citron"_s, u"datte"_s, u"figue"_s}));
  EXPECT_EQ(FRecherche->CellulesParseur().at(4).Ligne, 5);
  EXPECT_EQ(FRecherche->ModeAffichage(), 1);
  EXPECT_EQ(Lignes(), QList<Cardinal>{5});

  Textes[6] = u"Zèbre"_s;
  Frapper(u'i');
  EXPECT_EQ(FRecherche->TexteRecherche(), u"ci"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{6}) << "le cache garde « Citron »";

  FProprietaireRecherche.ColonneTri = 2;
  Maintenant += 3000;
  Frapper(u'z');
  EXPECT_EQ(FRecherche->TexteRecherche(), u"z"_s);
  EXPECT_EQ(FRecherche->ColonneParseur(), 2);
  EXPECT_EQ(TextesGardes().value(5), u"zebre"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{6});
}

// The owner's parser comes first: a row it gives is taken without reading the column; without a row, or
// without a parser, the sort column chooses. Ending the search forgets the match but keeps what was read.
TEST_F(TEssaiRechercheClavierGrille, ParseurDuProprietaireDAbord) {
  struct TCas {
    Integer LigneParseur;
    Integer Mode;
    Integer Correspondance;
    bool ColonneLue;
  };
  for (const TCas& Cas : {TCas{-2, 1, 5, true}, TCas{-1, 1, 5, true}, TCas{4, 2, 4, false}}) {
    SCOPED_TRACE(Cas.LigneParseur);
    FRecherche.emplace(*FGrille, FProprietaireRecherche);
    FProprietaireRecherche.LigneParseur = Cas.LigneParseur;
    Frapper(u'c');
    EXPECT_EQ(FRecherche->ModeAffichage(), Cas.Mode);
    EXPECT_EQ(FRecherche->DerniereCorrespondance().Index, Cas.Correspondance);
    EXPECT_EQ(Lignes(), QList<Cardinal>{Cardinal(Cas.Correspondance)});
    EXPECT_EQ(FRecherche->ColonneParseur(), Cas.ColonneLue ? 1 : -1);

    FRecherche->ReinitialiserRecherche();
    EXPECT_TRUE(FRecherche->TexteRecherche().isEmpty());
    EXPECT_EQ(FRecherche->ModeAffichage(), 0);
    EXPECT_LT(FRecherche->DerniereCorrespondance().Index, 0);
    EXPECT_EQ(FRecherche->CellulesParseur().isEmpty(), !Cas.ColonneLue);
  }
}

// Nothing is drawn before a search; during one, the sort column is framed in the selection colour and the
// text typed is shown beside the row found, here the last one, not beside the first.
TEST_F(TEssaiRechercheClavierGrille, CadreAutourDeLaColonneTriee) {
  QImage Image(FGrille->Width(), FGrille->Height(), QImage::Format_RGB32);
  auto Dessiner = [this, &Image] {
    Image.fill(Qt::black);
    TCanvasQt Canvas;
    Canvas.SetPeripherique(&Image);
    FRecherche->DessinerCadreRecherche(Canvas);
    Canvas.Terminer();
  };
  Dessiner();
  QImage Noire(Image.size(), QImage::Format_RGB32);
  Noire.fill(Qt::black);
  EXPECT_EQ(Image, Noire);

  Frapper(u'f');
  ASSERT_EQ(Lignes(), QList<Cardinal>{8});
  Dessiner();
  const unsigned Selection = Rgb(FGrille->GetCouleurSelection());
  const TRect Haut = FGrille->Geometrie().CellRect(1, FGrille->TopRow(), false);
  const TRect Trouvee = FGrille->Geometrie().CellRect(1, 8, false);
  const Integer Milieu = (Trouvee.Top + Trouvee.Bottom) / 2;
  EXPECT_EQ(Image.pixel(Haut.Left, Milieu) & 0xFFFFFF, Selection);
  EXPECT_EQ(Image.pixel((Haut.Left + Haut.Right) / 2, Milieu) & 0xFFFFFF, 0u) << "le cadre ne remplit pas";
  EXPECT_EQ(Image.pixel(Haut.Right + 2, Milieu) & 0xFFFFFF, Selection);
  EXPECT_EQ(Image.pixel(Haut.Right + 2, (Haut.Top + Haut.Bottom) / 2) & 0xFFFFFF, 0u);
}

using TEssaiRechercheClavierGrilleDeathTest = TEssaiRechercheClavierGrille;

// A null key and Return are the grid's to handle, never the search's.
TEST_F(TEssaiRechercheClavierGrilleDeathTest, ToucheNulleOuRetour) {
  EXPECT_DEATH(Frapper(u'\0'), "AKey");
  EXPECT_DEATH(Frapper(u'\r'), "AKey");
}
