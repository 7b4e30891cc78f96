/*
 * Builds a grid of five columns over a three-row table and checks what the grid reports for its
 * cells: the article behind a row, the columns a cell spans, the grouping record and the debug
 * hint. The test columns supply the cell records, the table supplies the grouping of each row, and
 * the grid's geometry combines both into spans. The fixture validates the rows before it sizes and
 * attaches the grid, and the tests rely on that layout: title row 0, then references 10, 20 and 30
 * on rows 1 to 3.
 */
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DebugGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"

#include "html/ZvHTMLUtils.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

// Each column gives its cells a span of its own; the row's reference is the text.
class TColonneSpan final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneSpan, TAbstractInfoColonneBase);

public:
  TColonneSpan(Integer ASpan, bool ANonEditable) : FSpan(ASpan), FNonEditable(ANonEditable) {}
  Integer CalculerLargeurDefaultAuDPI() override { return 40; }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(String::number(ANumero), TAlignment::taLeftJustify, String());
    AInfosCell.ColSpan = FSpan;
    // The state is passed by reference, so the flag added here reaches the caller and ends up as
    // NonEditable in the cell record.
    if (FNonEditable) AState.Include(TKivDrawState::gdNotEditable);
    return true;
  }
  bool CompleterInfosCumul(Cardinal, TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(u"cumul"_s, TAlignment::taLeftJustify, String());
    // A span of 5 is wider than the columns left, so a grouping row is cut at the grid's edge.
    // Reference 30 has level 1 under a maximum of 2 and takes 5; a row whose level equals its
    // maximum keeps the column's own span.
    AInfosCell.ColSpan = AInfosCumul.FLevel < AInfosCumul.FLevelMax ? 5 : FSpan;
    return true;
  }

private:
  Integer FSpan;
  bool FNonEditable;
};

}  // namespace

class TEssaiCellules : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    FGrille->SetBounds(0, 0, 400, 200);
    // Columns 0 (fixed) to 4: spans 3, 0, 2, 0, 4.
    for (const auto& [Span, NonEditable] : {std::pair{3, false}, {0, true}, {2, false}, {0, false}, {4, false}})
      FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneSpan(Span, NonEditable));
    FGrille->SetFixedCols(1);
    // Only reference 30 gets level 1, which makes row 3 the grouping row; rows 1 and 2 stay at
    // level 0.
    for (Cardinal Ref : {10u, 20u, 30u})
      FTable->Ajouter(LigneGrille{Ref, Ref == 30 ? 1 : 0});
    FTable->ValiderModifications();
    FGrille->SetNombreLignes(FTable->GetNombreLignesTriees(), 0);
    FGrille->AttacherInterfaceur(FTable->GetInterfaceur());
  }

  // TearDown frees the grid while this table still exists; the table goes later, with the fixture.
  TPossede<TTableGrille> FTable{Creer<TTableGrille>()};
};

TEST_F(TEssaiCellules, ArticlesDesLignes) {
  // Starting from 99 shows that a failed lookup resets the number to 0 instead of leaving it
  // untouched.
  Cardinal Numero = 99;
  EXPECT_FALSE(FGrille->GetNumeroArticleLigne(0, Numero, false));
  EXPECT_EQ(Numero, 0u);
  EXPECT_TRUE(FGrille->GetNumeroArticleLigne(2, Numero, true));
  EXPECT_EQ(FTable->Article(Numero, TypeArticleAbsent::abException)->Ref, 20u);
  EXPECT_FALSE(FGrille->GetNumeroArticleLigne(4, Numero, false));
  TypeInfosCell Cellule;
  // Column 1 is the one built as not editable, so its flag must come through in the record along
  // with the cell's position.
  EXPECT_TRUE(FGrille->GetInfosCellColonne(1, 2, Rect(0, 0, 10, 10), Cellule));
  EXPECT_TRUE(Cellule.NonEditable);
  EXPECT_EQ(Cellule.FCellPos, (TPoint{1, 2}));
  EXPECT_FALSE(FGrille->GetInfosCellColonne(1, 0, TRect(), Cellule));
}

TEST_F(TEssaiCellules, SpansCoupesAuxBords) {
  struct Cas {
    TListCoord Cellule;
    bool Trouve;
    Integer Premiere, Derniere;
    bool Tronque;
  };
  // Column 3 has span 0 and is covered by column 2, whose span of 2 gives 2 to 3. Column 4 asks
  // for 4 columns but is the last, and column 0 asks for 3 but stops at the fixed edge, so both
  // are truncated to themselves. Column 1 also has span 0, yet nothing reaches it across that
  // edge, so no span is found.
  const Cas Table[] = {
      {{3, 1}, true, 2, 3, false},
      {{2, 1}, true, 2, 3, false},
      {{4, 1}, true, 4, 4, true},
      {{0, 1}, true, 0, 0, true},
      {{1, 1}, false, 1, 1, false},
      // The grouping row spans from its first scrolling column to the grid's edge.
      {{4, 3}, true, 1, 4, true},
  };
  for (const Cas& LCas : Table) {
    TypeSpanCellule Span;
    EXPECT_EQ(FGrille->Geometrie().GetSpanCellule(LCas.Cellule, Span, true), LCas.Trouve)
        << LCas.Cellule.X << "," << LCas.Cellule.Y;
    EXPECT_EQ(Span.PremiereColonne, LCas.Premiere) << LCas.Cellule.X << "," << LCas.Cellule.Y;
    EXPECT_EQ(Span.DerniereColonne, LCas.Derniere) << LCas.Cellule.X << "," << LCas.Cellule.Y;
    EXPECT_EQ(Span.Tronque, LCas.Tronque) << LCas.Cellule.X << "," << LCas.Cellule.Y;
  }
  EXPECT_EQ(FGrille->Geometrie().GetDebutSpan({3, 2}), (TListCoord{2, 2}));
  EXPECT_EQ(FGrille->Geometrie().GetDebutSpan({1, 2}), (TListCoord{1, 2}));
  TypeSpanCellule Span;
  // With false, the covering cell to the left is not looked for: column 3 counts as a single
  // column, although with true it belongs to the span of column 2.
  FGrille->Geometrie().GetSpanCellule({3, 1}, Span, false);
  EXPECT_EQ(Span.ColSpan, 1);
  FGrille->Geometrie().GetSpanCellule({2, 1}, Span, false);
  EXPECT_EQ(Span.Gauche, FGrille->Geometrie().CellRect(2, 1, false).Left);
  EXPECT_EQ(Span.Droite, FGrille->Geometrie().CellRect(3, 1, false).Right);
  FGrille->DetacherInterfaceur();
  EXPECT_FALSE(FGrille->Geometrie().GetSpanCellule({3, 1}, Span, true));
}

TEST_F(TEssaiCellules, CumulsEtEtats) {
  TypeInfoCumul Cumul;
  EXPECT_TRUE(FGrille->GetInfoCumulLigne(3, Cumul));
  EXPECT_EQ(Cumul.FLevel, 1);
  EXPECT_FALSE(FGrille->GetInfoCumulLigne(0, Cumul));
  TypeInfosCell Cellule;
  EXPECT_TRUE(FGrille->GetInfosCellEtCumul(2, 3, Cumul, Cellule));
  EXPECT_EQ(Cellule.FTexte, u"cumul"_s);
  // A row-wide cumul keeps its indentation by level, after the first column in the fixed-column mode; a
  // cumul drawn cell by cell takes the column of its level.
  struct Cas {
    TypeDessinCumul Dessin;
    bool ColonnesFixes;
    Integer Colonne;
  };
  for (const Cas& LCas : {Cas{TypeDessinCumul::dcLigne, false, -1}, Cas{TypeDessinCumul::dcLigneCustom, false, -1},
                          Cas{TypeDessinCumul::dcLigne, true, 1}, Cas{TypeDessinCumul::dcCellule, false, 1}}) {
    // The table reads Dessin when it builds the grouping record, so a change here shows in the
    // next query. Its own custom column stays at -1, so a 1 in the result is set on the grid's
    // side.
    FTable->Dessin = LCas.Dessin;
    FProprietaire.ColonnesFixes = LCas.ColonnesFixes;
    ASSERT_TRUE(FGrille->GetInfosCellEtCumul(2, 3, Cumul, Cellule));
    EXPECT_EQ(Cumul.CustomColIndex, LCas.Colonne) << Integer(LCas.Dessin) << " " << LCas.ColonnesFixes;
  }
  EXPECT_FALSE(FGrille->GetInfosCellEtCumul(9, 3, Cumul, Cellule));
  Cellule.Alterne = true;
  Cellule.NonEditable = true;
  // The alternate state passed in is the one returned for an alternating cell, with the
  // not-editable state added to it.
  EXPECT_EQ(TDessinCelluleGrille::EtatsCellule(Cellule, TKivDrawState::gdAlternate2),
            (TListKivDrawState{TKivDrawState::gdAlternate2, TKivDrawState::gdNotEditable}));
}

// The table's end detaches the grid, which then reads no row.
TEST_F(TEssaiCellules, TableLibereeDetacheLaGrille) {
  // Assigning an empty owner destroys the table while the grid is still attached to it. Row 1,
  // which held reference 10, must then give no article.
  FTable = TPossede<TTableGrille>();
  EXPECT_EQ(FGrille->Interfaceur(), nullptr);
  Cardinal Numero = 0;
  EXPECT_FALSE(FGrille->GetNumeroArticleLigne(1, Numero, false));
}

// The debug tables name the column, the row's rank and what the cell record holds.
TEST_F(TEssaiCellules, TablesDeDebogage) {
  // With two title rows the data starts at grid row 2, which is why the hint shows Row 2 with rank
  // 1.
  FGrille->SetFixedRows(2);
  FGrille->SetNombreLignes(FTable->GetNombreLignesTriees(), 0);
  const TRect Cellule = FGrille->Geometrie().CellRect(2, 2, true);
  // The hint finds its cell from a pixel, so the layout is computed for the current size first;
  // the offset of 2 puts the point inside the cell, off its border.
  FGrille->Geometrie().CalculerDisposition(FGrille->Width(), FGrille->Height());
  const String Hint = FGrille->Debug().AjouterTableDebugHint(String(), Cellule.Left + 2, Cellule.Top + 2);
  EXPECT_TRUE(EstHtmlNorvik(Hint));
  Integer Largeur = 0;
  const String Texte = RetirerMarqueHtmlNorvik(Hint, Largeur, 0);
  EXPECT_TRUE(Texte.startsWith(u"<i>Pas de hint sur place suffisante</i>"_s));
  EXPECT_TRUE(Texte.contains(u"<td>Rang</td><td>1</td>"_s));
  EXPECT_TRUE(Texte.contains(u"<td>Coord</td><td>Col 2, Row 2</td>"_s));
  EXPECT_TRUE(Texte.contains(u"<td>TypeInfoCell</td><td>dwTexte</td>"_s));
  EXPECT_FALSE(Texte.contains(u"DessinerCellule"_s));
  // The five columns of 40 end well before x 399, so no cell is hit: the given text is kept and
  // the table after it is empty.
  const String Ailleurs = FGrille->Debug().AjouterTableDebugHint(u"aide"_s, 399, 5);
  EXPECT_TRUE(Ailleurs.endsWith(
      u"aide<table style=\"border: 1px black solid; font-family: courier new; margin-top: 12px;\"></table>"_s));
}
