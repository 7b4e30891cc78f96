#include "html/ZvHtmlTableManager.h"

#include "plateforme/Possession.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class TEssaiTableHtml : public ::testing::Test {
protected:
  // The manager of the first table of the source.
  TTableManager& Table(const String& ALignes) {
    Document->AffecterHTML(u"<table>"_s + ALignes + u"</table>"_s);
    Document->PrepareDocument();
    auto* LTable = static_cast<THtmlBlock*>(Document->ChildNodes().front());
    LTable->FTM = std::make_unique<TTableManager>(LTable);
    return static_cast<TTableManager&>(*LTable->FTM);
  }
  // One word per row, "X" a cell and "." a placeholder.
  static String Grille(const TTableManager& ATable) {
    QStringList Lignes;
    for (const auto& Ligne : ATable.Cells) {
      String Texte;
      for (const TypeCellSizes& Place : Ligne)
        Texte += Place.Block != nullptr ? u'X' : u'.';
      Lignes << Texte;
    }
    return Lignes.join(u'/');
  }
  // The natural widths, row by row, of the places of the grid.
  static void Largeurs(TTableManager& ATable, const std::vector<std::vector<Integer>>& ALargeurs) {
    for (size_t Ligne = 0; Ligne < ALargeurs.size(); ++Ligne)
      for (size_t Colonne = 0; Colonne < ALargeurs[Ligne].size(); ++Colonne)
        ATable.Cells[Ligne][Colonne].OrigSize.cx = ATable.Cells[Ligne][Colonne].FinalSize.cx =
            ALargeurs[Ligne][Colonne];
  }
  static std::vector<Integer> Finales(const TTableManager& ATable, size_t ALigne) {
    std::vector<Integer> Resultat;
    for (const TypeCellSizes& Place : ATable.Cells[ALigne])
      Resultat.push_back(Place.FinalSize.cx);
    return Resultat;
  }

  TPossede<THtmlDocument> Document{new THtmlDocument};
};

}  // namespace

TEST_F(TEssaiTableHtml, GrilleEtSpans) {
  struct TCas {
    String Lignes;
    String Grille;
    Integer MaxCols;
  };
  const TCas Cas[] = {
      // A column span past the longest row is cut to it.
      {u"<tr><td colspan=\"5\">a</td><td>b</td><td>c</td></tr><tr><td>1</td><td>2</td><td>3</td><td>4</td></tr>"_s,
       u"X...XX/XXXX"_s, 6},
      // A row span past the last row is cut; the rows below take placeholders for its columns, and the
      // column left without cells goes.
      {u"<tr><td rowspan=\"5\" colspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr>"_s, u"XX/.X"_s, 3},
      // A column of placeholders only is removed, but still counted.
      {u"<tr><td colspan=\"2\">a</td><td>b</td></tr><tr><td colspan=\"2\">c</td><td>d</td></tr>"_s, u"XX/XX"_s, 3},
      // Rows without cells are not rows of the grid.
      {u"<tr></tr><tr><td>a</td></tr>"_s, u"X"_s, 1},
      {String(), String(), 0},
  };
  for (const TCas& LCas : Cas) {
    const TTableManager& LTable = Table(LCas.Lignes);
    EXPECT_EQ(Grille(LTable), LCas.Grille) << LCas.Lignes.toStdString();
    EXPECT_EQ(LTable.MaxCols, LCas.MaxCols) << LCas.Lignes.toStdString();
  }
  const TTableManager& Spans = Table(u"<tr><td rowspan=\"5\" colspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr>"_s);
  EXPECT_EQ(Spans.Cells[0][0].Block->FRowSpan, 2);
  EXPECT_EQ(Spans.Cells[0][0].Block->FColSpan, 0);
  const TTableManager& Retiree =
      Table(u"<tr><td colspan=\"2\">a</td><td>b</td></tr><tr><td colspan=\"2\">c</td><td>d</td></tr>"_s);
  EXPECT_EQ(Retiree.Cells[0][0].Block->FColSpan, 0);
  EXPECT_EQ(Retiree.NoSizeDefinedColCnt, 3);
}

TEST_F(TEssaiTableHtml, ContraintesDesColonnes) {
  const TTableManager& Echelle = Table(u"<tr><td style=\"width: 60%\">a</td><td style=\"width: 90%\">b</td></tr>"_s);
  EXPECT_EQ(Echelle.ColPerCentWidth, (std::vector<Integer>{40, 60}));
  EXPECT_EQ(Echelle.Cells[0][1].Block->FWidthPerCent, 60);
  EXPECT_EQ(Table(u"<tr><td style=\"width: 30%\"></td><td style=\"width: 30%\"></td>"
                  u"<td style=\"width: 30%\"></td><td style=\"width: 15%\"></td></tr>"_s)
                .ColPerCentWidth,
            (std::vector<Integer>{30, 28, 28, 14}));
  // A pixel width wins in its column, whose percentage still counted in the scaling.
  const TTableManager& Mixte = Table(u"<tr><td style=\"width: 20px\">a</td><td style=\"width: 60%\">b</td></tr>"
                                     u"<tr><td style=\"width: 50%\">c</td><td>d</td></tr>"_s);
  EXPECT_EQ(Mixte.ColFixedWidth, (std::vector<Integer>{20, 0}));
  EXPECT_EQ(Mixte.ColPerCentWidth, (std::vector<Integer>{0, 54}));
  EXPECT_EQ(Mixte.Cells[1][0].Block->FWidthPerCent, 46);
  EXPECT_EQ(std::tie(Mixte.SizePxColCnt, Mixte.SizePerCentColCnt, Mixte.NoSizeDefinedColCnt), std::tuple(1, 1, 0));
}

TEST_F(TEssaiTableHtml, LargeursDesColonnesAvecSpans) {
  TTableManager& LTable = Table(u"<tr><td colspan=\"2\">a</td></tr><tr><td>b</td><td>c</td></tr>"_s);
  Largeurs(LTable, {{100, 0}, {20, 30}});
  // The spanned columns widen in proportion to hold the cell less one spacing.
  EXPECT_EQ(LTable.ColumnWidths(false), 99);
  EXPECT_EQ(LTable.CacheColWidths, (std::vector<Integer>{39, 60}));
  EXPECT_EQ(LTable.CacheLefts, (std::vector<Integer>{0, 40}));
  EXPECT_EQ(LTable.Cells[1][1].OrigSize.cx, 60);

  // Collapsed, the spanning cell takes the columns instead.
  Largeurs(LTable, {{100, 0}, {20, 30}});
  LTable.Layout = TypeTableLayout::tlCollapsed;
  EXPECT_EQ(LTable.ColumnWidths(false), 50);
  EXPECT_EQ(LTable.Cells[0][0].OrigSize.cx, 51);

  Largeurs(LTable, {{0, 0}, {0, 0}});
  EXPECT_EQ(LTable.ColumnWidths(false), 0);
}

TEST_F(TEssaiTableHtml, RetrecissementEtElargissement) {
  TTableManager& Etroite = Table(u"<tr><td>a</td><td>b</td><td>c</td></tr>"_s);
  Largeurs(Etroite, {{10, 100, 200}});
  EXPECT_EQ(Etroite.ColumnWidths(false), 310);
  Etroite.ShrinkColumns(150, 310);
  EXPECT_EQ(Etroite.Layout, TypeTableLayout::tlCollapsed);
  EXPECT_EQ(Finales(Etroite, 0), (std::vector<Integer>{10, 46, 93}));

  TTableManager& Egales = Table(u"<tr><td>a</td><td>b</td></tr>"_s);
  Largeurs(Egales, {{50, 50}});
  Egales.ColumnWidths(false);
  Egales.ShrinkColumns(60, 100);
  EXPECT_EQ(Finales(Egales, 0), (std::vector<Integer>{30, 30}));

  // Declared at 100%, the extra width of 398 - 120 goes half to each column; an odd pixel to the first.
  for (const auto& [Disponible, Attendues] :
       {std::pair{398, std::vector<Integer>{189, 209}}, std::pair{399, std::vector<Integer>{190, 209}}}) {
    TTableManager& Large = Table(u"<tr><td>a</td><td>b</td></tr>"_s);
    Large.Table->FWidthPerCent = 100;
    Largeurs(Large, {{50, 70}});
    Large.ExpandColumns(Disponible, Large.ColumnWidths(false));
    EXPECT_EQ(Large.Layout, TypeTableLayout::tlExpanded);
    EXPECT_EQ(Finales(Large, 0), Attendues);
    EXPECT_EQ(Large.Table->DebugLine(false), u" Expanded"_s);
  }
  TTableManager& Libre = Table(u"<tr><td>a</td><td>b</td></tr>"_s);
  Largeurs(Libre, {{50, 70}});
  Libre.ExpandColumns(398, Libre.ColumnWidths(false));
  EXPECT_EQ(Libre.Table->TableLayout(), TypeTableLayout::tlFixed);
  EXPECT_EQ(Finales(Libre, 0), (std::vector<Integer>{50, 70}));

  // Percentage columns share what the others leave; one whose content is wider keeps it.
  TTableManager& Pourcents =
      Table(u"<tr><td>a</td><td style=\"width: 50%\">b</td><td style=\"width: 50%\">c</td></tr>"_s);
  Pourcents.Table->FWidth = 400;
  Largeurs(Pourcents, {{50, 30, 300}});
  Pourcents.ExpandColumns(400, Pourcents.ColumnWidths(false));
  EXPECT_EQ(Finales(Pourcents, 0), (std::vector<Integer>{50, 50, 300}));
}
