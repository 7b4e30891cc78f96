#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "plateforme/ProcessusEnfant.h"
#include "vcl/systeme/Clipboard.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// A column that writes its title and takes its cells from a table of texts by article.
class TColonneCopie final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneCopie, TAbstractInfoColonneBase);

public:
  // AHtml: the texts are HTML cells.
  TColonneCopie(TNorvikListe* AGrille, const String& ATitre, QMap<Cardinal, String> ATextes, bool AHtml = false)
      : FGrille(AGrille), FTitre(ATitre), FTextes(std::move(ATextes)), FHtml(AHtml) {
    CreateTitre(ATitre, ATitre, ATitre, 80, String(), false, nullptr);
  }
  Integer CalculerLargeurDefaultAuDPI() override { return 80; }
  void DessinerCelluleTitre(Integer, Integer, TRect& ARect, TListKivDrawState) override {
    FGrille->GetCanvasDessin().TextOut(ARect.Left, ARect.Top, FTitre);
  }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    if (FHtml)
      AInfosCell.CreateHtmlStd(FTextes.value(ANumero));
    else
      AInfosCell.CreateStd(FTextes.value(ANumero), TAlignment::taLeftJustify, String());
    return true;
  }
  // A grouping row gives its text as a record.
  bool CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell) override {
    if (AInfosCumul.FLevel < AInfosCumul.FLevelMax)
      AInfosCell.CreateStd(FTextes.value(ANumero), TAlignment::taLeftJustify, String());
    return true;
  }
  bool GetFixedInfosCell(Cardinal ANumero, TypeFixedCellKind AGenre, Integer, TListKivDrawState&,
                         TypeInfosCell& AInfosCell) override {
    if (AGenre != TypeFixedCellKind::fckFixedRightCol) return false;
    AInfosCell.CreateStd(u"total %1"_s.arg(ANumero), TAlignment::taLeftJustify, String());
    return true;
  }

private:
  TNorvikListe* FGrille;
  String FTitre;
  QMap<Cardinal, String> FTextes;
  bool FHtml;
};

// The check column of a list with checks: ticked on every row, grouping rows included.
class TColonneCocheCopie final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneCocheCopie, TAbstractInfoColonneBase);

public:
  Integer CalculerLargeurDefaultAuDPI() override { return 20; }
  bool GetInfosCell(Cardinal, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateCoche(TypeCocheSelec::csCocheVerteAvecCadre, false);
    return true;
  }
  bool CompleterInfosCumul(Cardinal, TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell) override {
    if (AInfosCumul.FLevel < AInfosCumul.FLevelMax)
      AInfosCell.CreateCoche(TypeCocheSelec::csCocheVerteAvecCadre, false);
    return true;
  }
};

// What Python's csv module reads back from a text separated by TABs.
QList<QStringList> LireCsv(const String& ATexte) {
  TProcessusEnfant Python;
  TProcessusEnfant::TOptions Options;
  Options.Entree = ATexte.toUtf8();
  if (!Python.Demarrer(u"python3"_s,
                       {u"-c"_s, u"import csv, io, json, sys\n"
                                 "flux = io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8', newline='')\n"
                                 "print(json.dumps(list(csv.reader(flux, delimiter='\\t'))))"_s},
                       Options)) {
    ADD_FAILURE() << Python.Erreur().toStdString();
    return {};
  }
  // Python may take long to start on a busy machine: the bound only ends a hang.
  if (!Python.AttendreFin(60000)) {
    ADD_FAILURE() << "python3 n'a pas fini";
    return {};
  }
  EXPECT_EQ(Python.CodeSortie(), 0) << Python.LireErreurs().toStdString();
  QList<QStringList> Lignes;
  for (const QJsonValue Ligne : QJsonDocument::fromJson(Python.LireSortie()).array()) {
    QStringList Champs;
    for (const QJsonValue Champ : Ligne.toArray())
      Champs.append(Champ.toString());
    Lignes.append(Champs);
  }
  return Lignes;
}

}  // namespace

class TEssaiCopie : public TEssaiSaisieGrille {
protected:
  // Two columns Nom and Prénom over the articles 1 to 8, no fixed column.
  void Colonnes(const QMap<Cardinal, String>& ANoms, const QMap<Cardinal, String>& APrenoms,
                const String& ATitre2 = u"Prénom"_s) {
    FGrille->ColonnesGrille().SupprimerInfosColonnes();
    FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneCopie(FGrille, u"Nom"_s, ANoms));
    FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneCopie(FGrille, ATitre2, APrenoms));
    FGrille->SetFixedCols(0);
    FGrille->SetNombreLignes(8, 0);
  }
  // The text put on the clipboard.
  String Copier(Integer ANiveau = -1, bool ASelection = false) {
    Clipboard().SetAsText(u"avant"_s);
    FGrille->Export().CopierLignes(ANiveau, ASelection);
    return Clipboard().GetAsText();
  }
};

TEST_F(TEssaiCopie, ListeEntiere) {
  Colonnes({{1, u"Dupont"_s}, {2, u"Durand"_s}}, {{1, u"Jean"_s}, {2, u"Paul"_s}});
  FGrille->SetNombreLignes(2, 0);
  EXPECT_EQ(Copier(), u"Nom\tPrénom\r\nDupont\tJean\r\nDurand\tPaul\r\n"_s);
  EXPECT_EQ(FProprietaire.Messages, QStringList{u"La liste a été copiée dans le presse-papiers"_s});
}

// A list long enough for the text to take its room once the first lines are written loses and repeats nothing.
TEST_F(TEssaiCopie, ListeLongue) {
  QMap<Cardinal, String> Noms;
  String Attendu = u"Nom\tPrénom\r\n"_s;
  FTable->Vider();
  for (Cardinal Article = 1; Article <= 300; ++Article) {
    FTable->Ajouter(LigneGrille{Article});
    // Lines of uneven length, longer further down than the first ones tell.
    Noms.insert(Article, String(qsizetype(Article / 10 + 1), u'x'));
    Attendu += Noms.value(Article) + u"\t\r\n"_s;
  }
  FTable->ValiderModifications();
  Colonnes(Noms, {});
  FGrille->SetNombreLignes(300, 0);
  EXPECT_EQ(Copier(), Attendu);
}

// Blanks, quotes, TABs and line breaks are quoted; empty cells stay empty fields; csv reads back every text.
TEST_F(TEssaiCopie, TextesCites) {
  const QMap<Cardinal, String> Noms{{1, u"Il a dit \"oui\""_s}, {2, u"a\tb"_s}, {3, u"ligne 1\nligne 2"_s}, {4, {}}};
  const QMap<Cardinal, String> Dates{{1, u"01/02/2003"_s}, {4, u"x"_s}};
  Colonnes(Noms, Dates, u"Date de naissance"_s);
  FGrille->SetNombreLignes(4, 0);
  const QList<QStringList> Lignes = LireCsv(Copier());
  ASSERT_EQ(Lignes.size(), 5);
  EXPECT_EQ(Lignes.at(0), (QStringList{u"Nom"_s, u"Date de naissance"_s}));
  for (Cardinal Article = 1; Article <= 4; ++Article)
    EXPECT_EQ(Lignes.at(Article), (QStringList{Noms.value(Article), Dates.value(Article)})) << Article;
  EXPECT_TRUE(Clipboard().GetAsText().contains(u"\t\"Date de naissance\"\r\n"_s));
  EXPECT_TRUE(Clipboard().GetAsText().contains(u"\"Il a dit \"\"oui\"\"\""_s));
  EXPECT_EQ(TExportGrille::TexteDelimite({String()}, u'\t'), u"\"\""_s);
}

// A selection copies its rows alone; with nothing selected, the whole list.
TEST_F(TEssaiCopie, Selection) {
  Colonnes({{1, u"a"_s}, {2, u"b"_s}, {3, u"c"_s}, {4, u"d"_s}}, {});
  FGrille->SetNombreLignes(4, 0);
  FGrille->SetLignesSelectionnees({2, 4});
  EXPECT_EQ(Copier(-1, true), u"b\t\r\nd\t\r\n"_s);
  FGrille->SetLignesSelectionnees({});
  EXPECT_EQ(Copier(-1, true).count(u"\r\n"_s), 5);
  EXPECT_EQ(FProprietaire.Messages, (QStringList{u"La sélection a été copiée dans le presse-papiers"_s,
                                                 u"La liste a été copiée dans le presse-papiers"_s}));
}

// Cell mode: the bounding box of the selected cells, rows without one left out.
TEST_F(TEssaiCopie, SelectionDeCellules) {
  FGrille->SetFixedCols(0);
  AjouterOption(TListOption::goCellSelect);
  FGrille->Selection().SelectionnerSurClic({1, 3}, {});
  FGrille->Selection().SelectionnerSurClic({2, 5}, TShiftState{TShiftStateItem::ssCtrl});
  EXPECT_EQ(LireCsv(Copier(-1, true)), (QList<QStringList>{{u"Banane"_s, {}}, {{}, u"Cerise"_s}}));
}

// The fixed right columns end each line after a TAB, quoted by the line's rule; hidden rows are left out.
TEST_F(TEssaiCopie, ColonnesFixesDroiteEtLignesMasquees) {
  Colonnes({{1, u"a"_s}, {2, u"b"_s}, {3, u"c"_s}}, {});
  FGrille->SetNombreLignes(3, 0);
  TPossede<TColonneCopie> Droite(new TColonneCopie(FGrille, u"Total"_s, {}));
  FProprietaire.FixesDroite = {{Droite.Get(), 60, 0}};
  FGrille->SetRowHeights(2, 0);
  EXPECT_EQ(FGrille->Export().ExporterLignes(u' ', false, nullptr, -1, false),
            (QStringList{u"Nom Prénom\tTotal"_s, u"a \t\"total 1\""_s, u"c \t\"total 3\""_s}));
  EXPECT_EQ(Copier(), u"Nom\tPrénom\tTotal\r\na\t\t\"total 1\"\r\nc\t\t\"total 3\"\r\n"_s);
}

// Fixed right columns under a group give its title once, then empty fields; an untitled group gives what the
// title cell of its first column draws.
TEST_F(TEssaiCopie, ColonnesFixesDroiteGroupees) {
  Colonnes({{1, u"a"_s}}, {});
  FGrille->SetNombreLignes(1, 0);
  TPossede<TColonneCopie> Total(new TColonneCopie(FGrille, u"Total"_s, {}));
  TPossede<TColonneCopie> Reste(new TColonneCopie(FGrille, u"Reste"_s, {}));
  TPossede<TColonneCopie> Seule(new TColonneCopie(FGrille, u"Seule"_s, {}));
  FProprietaire.FixesDroite = {{Total.Get(), 60, 0}, {Reste.Get(), 60, 0}, {Seule.Get(), 60, 0}};
  FGrille->ColonnesGrille().AjouterColonneAGroupe(u"Total"_s, 7, 0, u"Montants"_s);
  FGrille->ColonnesGrille().AjouterColonneAGroupe(u"Reste"_s, 7, 0, u"Montants"_s);
  struct TCas {
    String Titre;
    String Ligne;
  };
  for (const TCas& Cas :
       {TCas{u"Montants"_s, u"Nom\tPrénom\tMontants\t\tSeule"_s}, TCas{String(), u"Nom\tPrénom\tTotal\t\tSeule"_s}}) {
    SCOPED_TRACE(Cas.Titre.toStdString());
    FGrille->ColonnesGrille().SetTitreGroupe(7, Cas.Titre, 0);
    EXPECT_EQ(Copier().section(u"\r\n"_s, 0, 0), Cas.Ligne);
  }
}

// Only the rows of the level asked; an empty list copies nothing.
TEST_F(TEssaiCopie, NiveauEtListeVide) {
  Colonnes({{1, u"groupe"_s}, {2, u"x"_s}, {3, u"y"_s}}, {});
  FTable->Vider();
  FTable->Ajouter(LigneGrille{1, 1});
  FTable->Ajouter(LigneGrille{2});
  FTable->Ajouter(LigneGrille{3});
  FTable->ValiderModifications();
  FGrille->SetNombreLignes(3, 0);
  EXPECT_EQ(Copier(1), u"Nom\tPrénom\r\ngroupe\r\n"_s) << "les titres, puis la ligne de cumul seule";
  EXPECT_EQ(FProprietaire.Messages.last(), u"Les lignes ont été copiées dans le presse-papiers"_s);
  FGrille->SetNombreLignes(0, 0);
  FProprietaire.Messages.clear();
  Clipboard().SetAsText(u"avant"_s);
  FGrille->Export().CopierLignes(-1, false);
  EXPECT_EQ(Clipboard().GetAsText(), u"avant"_s);
  EXPECT_TRUE(FProprietaire.Messages.isEmpty());
}

// In a list with a check column, a grouping row gives its check, then its text, which ends the line.
TEST_F(TEssaiCopie, LigneDeCumulAvecColonneCoche) {
  FGrille->ColonnesGrille().SupprimerInfosColonnes();
  FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneCocheCopie);
  FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneCopie(FGrille, u"Nom"_s, {{1, u"groupe"_s}, {2, u"x"_s}}));
  FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneCopie(FGrille, u"Prénom"_s, {{2, u"y"_s}}));
  FGrille->SetFixedCols(0);
  FGrille->SetAvecColonneCoche(true);
  FTable->Vider();
  FTable->Ajouter(LigneGrille{1, 1});
  FTable->Ajouter(LigneGrille{2});
  FTable->ValiderModifications();
  FGrille->SetNombreLignes(2, 0);
  EXPECT_EQ(Copier(), u"\tNom\tPrénom\r\n[X]\tgroupe\r\n[X]\tx\ty\r\n"_s);
}

// An HTML cell is copied and searched as it reads, its markup and entities gone.
TEST_F(TEssaiCopie, CelluleHtmlCommeElleSeLit) {
  FGrille->ColonnesGrille().SupprimerInfosColonnes();
  FGrille->ColonnesGrille().AjouterInfoColonne(
      new TColonneCopie(FGrille, u"Nom"_s, {{1, u"<b>Dupont</b> &amp; <i>fils</i>"_s}, {2, u"Durand"_s}}, true));
  FGrille->SetFixedCols(0);
  FGrille->SetNombreLignes(2, 0);
  EXPECT_EQ(Copier(), u"Nom\r\n\"Dupont & fils\"\r\nDurand\r\n"_s);
  const QList<std::pair<Integer, String>> Textes = FGrille->Export().GetTextesLignes();
  ASSERT_EQ(Textes.size(), 2);
  EXPECT_EQ(Textes.first().second, u"Dupont & fils"_s);
}
