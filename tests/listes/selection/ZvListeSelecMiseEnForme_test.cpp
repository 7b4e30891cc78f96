// What a cell's look does to its text in a selection list: an indentation by group levels, a right offset of
// the text, and the text colour that a selected row keeps when the content asks for it. Read on the painted
// grid.

#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/selection/ZvListeSelec.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ContenuSelec.h"
#include "plateforme/Possession.h"
#include "vcl/graphiques/Graphics.h"

#include "support/ApplicationWidgets.h"
#include "support/SourisEssai.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One column, the same text on every row; each row's look comes from the test.
class TContenuMiseEnFormeEssai final : public TContenuSelec {
  NORVIK_CLASSE(TContenuMiseEnFormeEssai, TContenuSelec);

public:
  TContenuMiseEnFormeEssai() : TContenuSelec(false) {}

  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }
  bool Remplir(TListeSelec*, QList<Integer>&, QList<Integer>&, Integer& ANombre, bool) override {
    ANombre = Integer(Looks.size());
    return false;
  }
  String GetTexte(TListeSelec*, Integer, Integer) override { return u"Relais"_s; }
  bool GetOptionsAffichage(TListeSelec*, Integer, Integer ALigne, TypeOptionsAffichageCellule& AOptions) override {
    Looks.value(ALigne)(AOptions);
    return true;
  }

  QList<std::function<void(TypeOptionsAffichageCellule&)>> Looks;

protected:
  ~TContenuMiseEnFormeEssai() override = default;
};

constexpr TColor RougeTexte = CouleurHtml(0xFF0000);

class TEssaiMiseEnFormeListeSelec : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 300, 260);
    FListe = new TListeSelec(FFiche.Get(), nullptr);
    FListe->SetParent(FFiche.Get());
    FListe->SetAlign(TAlign::alClient);
    FListe->InitialiserChoix({0}, {200}, {}, {});
  }
  void TearDown() override { FListe->DetacherContenu(); }
  void Montrer() {
    FFiche->Show();
    ASSERT_TRUE(FListe->SetContenu(FContenu.Get(), {}));
    QApplication::processEvents();
  }
  TNorvikListe* Grille() const { return FListe->GetGrille(); }
  TRect Cellule(Integer ALigne) const {
    return Grille()->Geometrie().CellRect(0, ALigne + Grille()->FixedRows(), false);
  }
  QImage Peindre() const {
    Grille()->Peinture().DessinerListe();
    return Grille()->Image();
  }
  // The left-most and right-most columns of a row's cell where the text left its ink; -1 without any.
  static std::pair<Integer, Integer> Encre(const QImage& AImage, const TRect& ACellule) {
    const QRgb Fond = AImage.pixel(ACellule.Right - 2, ACellule.Top + 1);
    Integer Gauche = -1, Droite = -1;
    for (Integer X = ACellule.Left; X < ACellule.Right - 1; ++X)
      for (Integer Y = ACellule.Top + 1; Y < ACellule.Bottom - 1; ++Y)
        if (AImage.pixel(X, Y) != Fond) {
          if (Gauche < 0) Gauche = X;
          Droite = X;
          break;
        }
    return {Gauche, Droite};
  }
  // Pixels where the text's red shows (its anti-aliased edges included).
  static Integer PixelsRouges(const QImage& AImage, const TRect& ACellule) {
    Integer Nombre = 0;
    for (Integer X = ACellule.Left; X < ACellule.Right; ++X)
      for (Integer Y = ACellule.Top; Y < ACellule.Bottom; ++Y)
        if (const QColor C = AImage.pixelColor(X, Y); C.red() > 150 && C.green() < 110 && C.blue() < 110) ++Nombre;
    return Nombre;
  }

  TPossede<TContenuMiseEnFormeEssai> FContenu{Creer<TContenuMiseEnFormeEssai>()};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
};

// The text starts after as much room as a group row of that level leaves before its own: each level adds two
// characters; no indentation leaves it where it was.
TEST_F(TEssaiMiseEnFormeListeSelec, IndentationParNiveaux) {
  for (const Integer Niveau : {0, 1, 2, 3})
    FContenu->Looks.append([Niveau](TypeOptionsAffichageCellule& AOptions) { AOptions.Indentation = Niveau; });
  Montrer();
  const QImage Image = Peindre();
  QList<Integer> Debuts;
  for (Integer Ligne = 0; Ligne < 4; ++Ligne)
    Debuts.append(Encre(Image, Cellule(Ligne)).first);
  ASSERT_GE(Debuts.first(), 0) << "aucun texte peint";
  EXPECT_GT(Debuts[1], Debuts[0]);
  const Integer Pas = 2 * Grille()->TailleCaractere().cx;
  EXPECT_EQ(Debuts[2] - Debuts[1], Pas);
  EXPECT_EQ(Debuts[3] - Debuts[2], Pas);
}

// A right-aligned text ends that many pixels earlier; -1 (none) and 0 leave it at the edge.
TEST_F(TEssaiMiseEnFormeListeSelec, DecalageDroiteDuTexte) {
  const QList<Integer> Decalages{-1, 0, 20, 45};
  for (const Integer Decalage : Decalages)
    FContenu->Looks.append([Decalage](TypeOptionsAffichageCellule& AOptions) {
      AOptions.HAlign = TAlignment::taRightJustify;
      AOptions.DecalageDroiteTexte = Decalage;
    });
  Montrer();
  const QImage Image = Peindre();
  const Integer Bord = Encre(Image, Cellule(0)).second;
  ASSERT_GE(Bord, 0) << "aucun texte peint";
  for (qsizetype Ligne = 1; Ligne < Decalages.size(); ++Ligne)
    EXPECT_EQ(Bord - Encre(Image, Cellule(Integer(Ligne))).second, std::max(Decalages[Ligne], Integer(0)))
        << Decalages[Ligne];
}

// Clicked, a row paints over the selection's background: its red text stays red when the content asks for it,
// and turns to the selection's text colour otherwise.
TEST_F(TEssaiMiseEnFormeListeSelec, CouleurDuTexteGardeeSurLaSelection) {
  for (const bool Garder : {true, false})
    FContenu->Looks.append([Garder](TypeOptionsAffichageCellule& AOptions) {
      AOptions.FontColor = RougeTexte;
      AOptions.FontColorMemeSurSelection = Garder;
    });
  Montrer();
  const QImage Avant = Peindre();
  EXPECT_GT(PixelsRouges(Avant, Cellule(0)), 0);
  EXPECT_GT(PixelsRouges(Avant, Cellule(1)), 0);

  for (const Integer Ligne : {0, 1}) {
    const TRect R = Cellule(Ligne);
    CliquerEn(Grille(), QPoint(R.Right - 5, (R.Top + R.Bottom) / 2));
    ASSERT_EQ(FListe->GetLignesSelectionnees(), QList<Integer>{Ligne});
    const QImage Image = Peindre();
    const QColor Fond = Image.pixelColor(R.Right - 3, (R.Top + R.Bottom) / 2);
    EXPECT_EQ(Fond, CouleurVersQColor(Grille()->GetCouleurFond({TKivDrawState::gdSelected})))
        << "le fond de la sélection, ligne " << Ligne;
    if (Ligne == 0)
      EXPECT_GT(PixelsRouges(Image, R), 0);
    else
      EXPECT_EQ(PixelsRouges(Image, R), 0);
  }
}

}  // namespace
