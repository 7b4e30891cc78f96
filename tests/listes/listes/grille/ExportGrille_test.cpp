#include "listes/listes/grille/ExportGrille.h"

#include "listes/listes/grille/GrilleEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Records the brackets an export puts around its walk over the rows, and answers the widths asked.
class TProprietaireExport final : public TProprietaireEssai {
public:
  void SurSauverPointeurs() override { Appels.append(u"sauver"_s); }
  void SurRestaurerPointeurs() override { Appels.append(u"restaurer"_s); }
  void MasquerSablier() override { Appels.append(u"sablier masqué"_s); }
  void SurCalculerLargeurOptimale(Integer, Integer& ALargeur, bool& AAccepter) override {
    ALargeur = Largeur;
    AAccepter = Accepter;
  }

  Integer Largeur = 0;
  bool Accepter = true;
};

}  // namespace

// The part over a bare grid of two text columns and four plain rows from a display table (articles 1 to 4 on
// grid rows 1 to 4, under one title row), and its own owner.
class TEssaiExportGrille : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    for (TColonnePeinte*& Colonne : FColonnes)
      Colonne = new TColonnePeinte(80, TColonnePeinte::TGenre::gTexte);
    AfficherLignesSimples(*FGrille, *FTable, 4, 400, {FColonnes[0], FColonnes[1]});
    FExport.emplace(*FGrille, FProprietaireExport, FProprietaireExport);
  }
  void TearDown() override {
    FExport.reset();
    TEssaiGrille::TearDown();
  }
  // The first column raises on the article given, and on none with 0.
  void LeverSurArticle(Cardinal AArticle) {
    FColonnes[0]->Cellule = [AArticle](Cardinal ANumero, TypeInfosCell& AInfosCell) {
      if (ANumero == AArticle) throw EInvalidOperation(u"colonne en échec"_s);
      AInfosCell.CreateStd(u"Ligne %1"_s.arg(ANumero), TAlignment::taLeftJustify, String());
      return true;
    };
  }

  TPossede<TTableGrille> FTable{Creer<TTableGrille>()};
  TColonnePeinte* FColonnes[2] = {};
  TProprietaireExport FProprietaireExport;
  std::optional<TExportGrille> FExport;
};

// A field is quoted only when a reader would split or trim it: the delimiter, a quote (doubled), a blank or a
// control character; a line of one empty field is written "" so that it is not read as no field at all.
TEST(ExportGrille, TexteDelimite) {
  struct TCas {
    QStringList Champs;
    QChar Delimiteur;
    String Attendu;
  };
  const TCas Cas[] = {
      {{u"a"_s, u"b"_s}, u'\t', u"a\tb"_s},
      {{u"Jean Dupont"_s}, u'\t', u"\"Jean Dupont\""_s},
      {{u"pouce \"6\""_s, u"x"_s}, u'\t', u"\"pouce \"\"6\"\"\"\tx"_s},
      {{u"a\tb"_s, u"c"_s}, u'\t', u"\"a\tb\"\tc"_s},
      {{u"a;b"_s, u"c"_s}, u';', u"\"a;b\";c"_s},
      {{u"a;b"_s}, u'\t', u"a;b"_s},
      {{u"ligne\nsuite"_s}, u'\t', u"\"ligne\nsuite\""_s},
      {{u"été"_s, u"1,5"_s}, u'\t', u"été\t1,5"_s},
      {{String()}, u'\t', u"\"\""_s},
      {{String(), String()}, u'\t', u"\t"_s},
      {{}, u'\t', String()},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Champs.join(u'|').toStdString());
    EXPECT_EQ(TExportGrille::TexteDelimite(LCas.Champs, LCas.Delimiteur), LCas.Attendu);
  }
}

// An undescribed cell gives no text; an HTML cell gives the text its column chose for exports, else what it reads.
TEST(ExportGrille, TexteDUneCellule) {
  String Texte = u"avant"_s;
  TypeInfosCell Vierge;
  EXPECT_FALSE(TExportGrille::GetTexteExportInfosCell(Vierge, Texte));
  EXPECT_TRUE(Texte.isEmpty());

  TypeInfosCell Html;
  Html.CreateHtmlStd(u"<b>A</b> &amp; B"_s);
  EXPECT_TRUE(TExportGrille::GetTexteExportInfosCell(Html, Texte));
  EXPECT_EQ(Texte, u"A & B"_s);
  Html.CustomExportCSV = u"pour l'export"_s;
  EXPECT_TRUE(TExportGrille::GetTexteExportInfosCell(Html, Texte));
  EXPECT_EQ(Texte, u"pour l'export"_s);
}

// The canvas is the part's own: closed, its operations answer nothing; open, texts go to it with their offset
// and extent; opening again replaces it, with its mode. The grid's own export canvas is never touched.
TEST_F(TEssaiExportGrille, CanvasDuneExportation) {
  TRect Texte{1, 1, 1, 1};
  EXPECT_FALSE(FExport->ExporterTexteCellule(Rect(10, 5, 90, 25), Texte, 4, u"Nom"_s, {}, clBlack));
  EXPECT_EQ(Texte, Rect(10, 5, 90, 25));
  EXPECT_EQ(FExport->GetLargeurExport(), 0);
  EXPECT_TRUE(FExport->GetTexteExport().isEmpty());
  EXPECT_EQ(&FExport->CanvasDessin(FGrille->Canvas()), &FGrille->Canvas());

  FExport->OuvrirCanvasExport(TModeExport::meCSV);
  ASSERT_NE(FExport->CanvasExport(), nullptr);
  EXPECT_EQ(&FExport->CanvasDessin(FGrille->Canvas()), FExport->CanvasExport());
  EXPECT_TRUE(FExport->EstExportCSV());
  EXPECT_FALSE(FExport->EstExportTaille());
  FExport->PreparerCelluleExport(Rect(10, 5, 90, 25));
  EXPECT_TRUE(FExport->ExporterTexteCellule(Rect(10, 5, 90, 25), Texte, 4, u"Nom"_s, {}, clBlack));
  EXPECT_EQ(FExport->GetTexteExport(), u"Nom"_s);
  EXPECT_FALSE(FGrille->Dessin().EstEnExport());

  // Measuring, the text covers its extent from its offset, and the cell's width grows to it.
  FExport->OuvrirCanvasExport(TModeExport::meCalcSize);
  EXPECT_TRUE(FExport->EstExportTaille());
  EXPECT_FALSE(FExport->EstExportCSV());
  EXPECT_TRUE(FExport->GetTexteExport().isEmpty());
  FExport->PreparerCelluleExport(Rect(10, 5, 90, 25));
  EXPECT_TRUE(FExport->ExporterTexteCellule(Rect(10, 5, 90, 25), Texte, 4, u"Nom"_s, {}, clBlack));
  EXPECT_EQ(Texte.Left, 14);
  EXPECT_EQ(Texte.Top, 5);
  EXPECT_GT(Texte.Width(), 0);
  EXPECT_EQ(FExport->GetLargeurExport(), 4 + Texte.Width());
  FExport->FermerCanvasExport();
  EXPECT_EQ(FExport->CanvasExport(), nullptr);
}

// The record the part prepares for a cell: the cell's column and size, fixed on a title row, and nothing of the
// cell it described before.
TEST_F(TEssaiExportGrille, EnregistrementPrepare) {
  TMetaInfosCell& Titre = FExport->PreparerMetaExport(1, 0);
  EXPECT_EQ(Titre.FInfoCol, FColonnes[1]);
  EXPECT_TRUE(Titre.FState.Contient(TKivDrawState::gdFixed));
  Titre.FResultatGetInfosCell = true;
  Titre.FNumeroArticle = 3;

  TMetaInfosCell& Donnee = FExport->PreparerMetaExport(0, 2);
  EXPECT_EQ(&Donnee, &Titre);
  EXPECT_EQ(Donnee.FInfoCol, FColonnes[0]);
  EXPECT_EQ(Donnee.FPositionCell, (TListCoord{0, 2}));
  EXPECT_EQ(Donnee.FCellRect, Rect(0, 0, FGrille->GetLargeurColonneBrute(0), FGrille->GetHauteurLigne(2)));
  EXPECT_TRUE(Donnee.FState.EstVide());
  EXPECT_FALSE(Donnee.FResultatGetInfosCell);
  EXPECT_EQ(Donnee.FNumeroArticle, 0u);
}

// The selected rows go after what the text already holds, each ended by CR LF, and each row's fields to the
// caller; the owner's pointers are saved once and given back, and the canvas is closed. A column that raises
// stops the export: the pointers come back all the same and the canvas is closed.
TEST_F(TEssaiExportGrille, LignesExporteesEtPointeursRendus) {
  FGrille->SelectionnerLigne(2);
  FGrille->SelectionnerLigne(4);
  String Texte = u"avant\r\n"_s;
  QList<std::pair<Integer, QStringList>> Champs;
  EXPECT_TRUE(FExport->ExporterLignes(u'\t', false, nullptr, -1, true, &Champs, &Texte).isEmpty());
  EXPECT_EQ(Texte, u"avant\r\n\"Ligne 2\"\t\"Ligne 2\"\r\n\"Ligne 4\"\t\"Ligne 4\"\r\n"_s);
  ASSERT_EQ(Champs.size(), 2);
  EXPECT_EQ(Champs[1].first, 4);
  EXPECT_EQ(Champs[1].second, (QStringList{u"Ligne 4"_s, u"Ligne 4"_s}));
  EXPECT_EQ(FProprietaireExport.Appels, (QStringList{u"sauver"_s, u"sablier masqué"_s, u"restaurer"_s}));
  EXPECT_EQ(FExport->CanvasExport(), nullptr);

  FProprietaireExport.Appels.clear();
  LeverSurArticle(4);
  EXPECT_LEVE(FExport->ExporterLignes(u'\t', false, nullptr, -1, true, nullptr, nullptr), EInvalidOperation,
              u"colonne en échec"_s);
  EXPECT_EQ(FProprietaireExport.Appels, (QStringList{u"sauver"_s, u"sablier masqué"_s, u"restaurer"_s}));
  EXPECT_EQ(FExport->CanvasExport(), nullptr);
}

// A copy by level that fails while it reads the levels leaves none behind: a later export by level takes
// every row rather than filtering them by the levels of rows read before the failure.
TEST_F(TEssaiExportGrille, NiveauxOubliesApresUnEchec) {
  LeverSurArticle(3);
  EXPECT_LEVE(FExport->CopierLignes(0, false), EInvalidOperation, u"colonne en échec"_s);
  LeverSurArticle(0);
  QList<std::pair<Integer, QStringList>> Champs;
  FExport->ExporterLignes(u'\t', false, nullptr, 1, false, &Champs, nullptr);
  EXPECT_EQ(Champs.size(), 4);
}

// The owner's width wins: as it is when it refuses the measure, within the column's bounds and with the cell
// margins when it accepts; a column outside the grid measures 0. Applied, the width stays within the grid.
TEST_F(TEssaiExportGrille, LargeurOptimaleDuProprietaire) {
  const Integer Bornee = FGrille->ColonnesGrille().BornerLargeurColonne(1, 100) + 2 * FGrille->GetEcart4();
  const Integer Maximum = FGrille->Width() - FGrille->DefaultRowHeight();
  struct TCas {
    Integer Col;
    Integer Largeur;
    bool Accepter;
    bool Appliquer;
    Integer Attendue;
  };
  for (const TCas& Cas :
       {TCas{1, 37, false, true, 37}, TCas{1, 100, true, false, Bornee}, TCas{1, 100, true, true, Bornee},
        TCas{1, 1000, true, true, Maximum}, TCas{2, 100, true, true, 0}, TCas{-1, 100, true, true, 0}}) {
    SCOPED_TRACE(testing::Message() << Cas.Col << " " << Cas.Largeur << " " << Cas.Appliquer);
    FGrille->SetColWidths(1, 80);
    FProprietaireExport.Largeur = Cas.Largeur;
    FProprietaireExport.Accepter = Cas.Accepter;
    EXPECT_EQ(FExport->CalculerLargeurOptimale(Cas.Col, Cas.Appliquer), Cas.Attendue);
    EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), Cas.Appliquer && Cas.Accepter && Cas.Col == 1 ? Cas.Attendue : 80);
  }
}

// A column that raises while its rows are measured: the owner's pointers come back and the canvas is closed.
TEST_F(TEssaiExportGrille, MesureInterrompue) {
  LeverSurArticle(2);
  EXPECT_LEVE(FExport->CalculerLargeurOptimale(0, false), EInvalidOperation, u"colonne en échec"_s);
  EXPECT_EQ(FProprietaireExport.Appels, (QStringList{u"sauver"_s, u"restaurer"_s}));
  EXPECT_EQ(FExport->CanvasExport(), nullptr);
}

// A record outside the grid's columns, or a level below -1, is a caller's bug.
TEST_F(TEssaiExportGrille, PreconditionsVerifiees) {
  EXPECT_DEATH(FExport->PreparerMetaExport(2, 1), "ACol");
  EXPECT_DEATH(FExport->PreparerMetaExport(-1, 1), "ACol");
  EXPECT_DEATH(FExport->CopierLignes(-2, false), "ANiveau");
}
