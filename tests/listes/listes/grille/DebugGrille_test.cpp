#include "listes/listes/grille/DebugGrille.h"

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"
#include "listes/listes/grille/InfoColonne.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "plateforme/ALaSortie.h"
#include "support/Environnement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A column whose class name carries the prefix that the columns' table leaves out.
class TInfoColonneDebugEssai final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TInfoColonneDebugEssai, TAbstractInfoColonneBase);

public:
  explicit TInfoColonneDebugEssai(const String& ANom) { CreateNom(ANom, 40, String()); }
  Integer CalculerLargeurDefaultAuDPI() override { return 40; }
};

// A column of the grid with its title buttons.
class TColonneBoutonsTitre final : public TAbstractInfoColonne {
  NORVIK_CLASSE(TColonneBoutonsTitre, TAbstractInfoColonne);

public:
  TColonneBoutonsTitre() { CreateNom(u"boutons"_s, 40, String()); }
  Integer CalculerLargeurDefaultAuDPI() override { return 40; }
};

// An owner whose hint handler has a report.
class TProprietaireDebug final : public TProprietaireEssai {
public:
  bool AvecSurAccederHint() override { return true; }
  String RapportSurAccederHint() override { return u"<p>rapport</p>"_s; }
};

// Text cells; a glyph after the text of one article's cell, or of the fixed bottom rows' cells, makes them the
// most overdrawn.
class TColonneGlyphe final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneGlyphe, TAbstractInfoColonneBase);

public:
  TColonneGlyphe(Cardinal AArticle, bool APied) : FArticle(AArticle), FPied(APied) {}
  Integer CalculerLargeurDefaultAuDPI() override { return 80; }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    Remplir(AInfosCell, ANumero == FArticle);
    return true;
  }
  bool GetFixedInfosCell(Cardinal, TypeFixedCellKind, Integer, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    Remplir(AInfosCell, FPied);
    return true;
  }

private:
  static void Remplir(TypeInfosCell& AInfosCell, bool AGlyphe) {
    AInfosCell.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
    if (AGlyphe)
      AInfosCell.AddElementsToCell(
          {TElementInfo::CreatePelmFont(
              TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
              TVerticalAlignment::taVerticalCenter)},
          TAlignment::taLeftJustify);
  }

  Cardinal FArticle;
  bool FPied;
};

// The data rows of a table, each from after its "<tr ": the title row has no attribute.
QStringList LignesTable(const String& ATable) {
  QStringList Lignes = ATable.split(u"<tr "_s);
  Lignes.removeFirst();
  return Lignes;
}

}  // namespace

// The part over a bare grid 300 by 120 over three plain rows, and its own owner.
class TEssaiDebugGrille : public TEssaiPeinture {
protected:
  void SetUp() override {
    TEssaiPeinture::SetUp();
    FDebug.emplace(*FGrille, FProprietaireDebug, FProprietaireDebug);
  }
  void TearDown() override {
    FDebug.reset();
    TEssaiPeinture::TearDown();
  }
  TInfoColonneDebugEssai* AjouterInfo(const String& ANom) {
    auto* const Colonne = new TInfoColonneDebugEssai(ANom);
    FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
    return Colonne;
  }

  // Twenty rows (article n on grid row n) over one fixed bottom row, in AColonne alone; the top row is the first.
  void AfficherVingtLignes(TAbstractInfoColonneBase* AColonne) {
    for (Cardinal Ref = 4; Ref <= 20; ++Ref)
      FTable->Ajouter(LigneGrille{Ref * 10});
    FTable->ValiderModifications();
    FProprietaire.FixesBas = {20};
    FGrille->ColonnesGrille().AjouterInfoColonne(AColonne);
    Attacher();
    ASSERT_EQ(FGrille->TopRow(), 1);
  }

  TProprietaireDebug FProprietaireDebug;
  std::optional<TDebugGrille> FDebug;
};

// Ranks run on from the one given. The first FixedCols ranks take the fixed cells' colours, an always visible
// column is red there too; the class is named without its prefix; a hidden column has no rectangle. No column
// gives no table and leaves the rank.
TEST_F(TEssaiDebugGrille, TableDesColonnes) {
  TInfoColonneDebugEssai* const Toujours = AjouterInfo(u"a"_s);
  TInfoColonneDebugEssai* const Fixe = AjouterInfo(u"b"_s);
  TInfoColonneDebugEssai* const Normale = AjouterInfo(u"c"_s);
  TInfoColonneDebugEssai* const Cachee = AjouterInfo(u"d"_s);
  Toujours->ToujoursVisible = true;
  FGrille->ColonnesGrille().SetColonneVisible(u"d"_s, false);
  FGrille->SetFixedCols(2);
  const String FondFixe = CouleurVersHtml(FGrille->GetCouleurFond({TKivDrawState::gdFixed}));
  const String TexteFixe = CouleurVersHtml(AdapterCouleurListe({TKivDrawState::gdFixed}, clNone));
  const String Fond = CouleurVersHtml(FGrille->GetCouleurFond({}));

  Integer Rang = 0;
  const QStringList Premiere = LignesTable(FDebug->TableColonnesDebug({Fixe}, Rang));
  EXPECT_EQ(Rang, 1);
  ASSERT_EQ(Premiere.size(), 1);
  EXPECT_TRUE(Premiere[0].startsWith(
      Format(u"style=\"color: %s;background-color: %s;\"><td>1</td><td>DebugEssai</td><td>2</td><td>b</td>"_s,
             {TexteFixe, FondFixe})))
      << Premiere[0].toStdString();

  const QStringList Suite = LignesTable(FDebug->TableColonnesDebug({Toujours, Normale, Cachee}, Rang));
  EXPECT_EQ(Rang, 4);
  ASSERT_EQ(Suite.size(), 3);
  EXPECT_TRUE(Suite[0].startsWith(Format(u"style=\"color: red;background-color: %s;\"><td>2</td>"_s, {FondFixe})))
      << Suite[0].toStdString();
  EXPECT_TRUE(Suite[1].startsWith(Format(u"style=\"background-color: %s;\"><td>3</td>"_s, {Fond})))
      << Suite[1].toStdString();
  EXPECT_FALSE(Suite[1].contains(u"Null"_s));
  EXPECT_TRUE(Suite[2].startsWith(Format(u"style=\"background-color: %s;\"><td>4</td>"_s, {Fond})));
  EXPECT_TRUE(Suite[2].endsWith(u"<td>Null</td></tr></table>"_s)) << Suite[2].toStdString();

  EXPECT_TRUE(FDebug->TableColonnesDebug({}, Rang).isEmpty());
  EXPECT_EQ(Rang, 4);
}

// The popup, action and settings buttons of a column's title show as their glyphs, an absent one empty.
TEST_F(TEssaiDebugGrille, BoutonsDuTitreDesColonnes) {
  auto* const Colonne = new TColonneBoutonsTitre;
  FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
  Colonne->DeclarerBtnTitreParametre(String(), nullptr);
  Integer Rang = 0;
  const QStringList Lignes = LignesTable(FDebug->TableColonnesDebug({Colonne}, Rang));
  ASSERT_EQ(Lignes.size(), 1);
  EXPECT_TRUE(Lignes[0].contains(u"<td>False</td><td></td><td></td><td><pelmfont "_s)) << Lignes[0].toStdString();
}

// A group that painting drew is plain; one it did not draw is bold red, with the reason: a title drawn over it
// when the group has a rectangle, the group never applied otherwise.
TEST_F(TEssaiDebugGrille, TableDesGroupes) {
  for (const char16_t* Nom : {u"a", u"b", u"c"})
    AjouterInfo(String::fromUtf16(Nom));
  struct TCas {
    Integer ID;
    bool PeintureOk;
    TRect Rect;
    const char16_t* Attendu;
  };
  const TCas Cas[] = {
      {1, true, Rect(0, 0, 40, 20), u"<tr style=\"\"><td>1</td><td>g1</td><td>(0,0) (40,20)</td>"},
      {2, false, Rect(40, 0, 80, 20),
       u"<tr style=\"color: red; font-weight: bold;\"><td>2</td><td>g2</td><td>(40,0) (80,20)"
       u"<br/>DessinerCelluleTitre à éradiquer</td>"},
      {3, false, TRect(),
       u"<tr style=\"color: red; font-weight: bold;\"><td>3</td><td>g3</td>"
       u"<td>Groupe non appliqué<br/>peinture écrasée</td>"},
  };
  for (const TCas& LCas : Cas) {
    const String Nom = FGrille->ColonnesGrille().GetNomColonne(LCas.ID);
    FGrille->ColonnesGrille().AjouterColonneAGroupe(Nom, LCas.ID, 0, u"g%1"_s.arg(LCas.ID));
    TGroupeColonne Groupe;
    ASSERT_TRUE(FGrille->ColonnesGrille().ChercherGroupeID(LCas.ID, 0, Groupe));
    Groupe.PeintureOk = LCas.PeintureOk;
    Groupe.Rect = LCas.Rect;
    FGrille->ColonnesGrille().RemplacerGroupe(Groupe);
  }
  const String Table = FDebug->TableGroupesDebug();
  for (const TCas& LCas : Cas)
    EXPECT_TRUE(Table.contains(String::fromUtf16(LCas.Attendu))) << LCas.ID << " " << Table.toStdString();
  EXPECT_TRUE(Table.contains(u"<td>a<br /></td><td>0</td>"_s));
}

// The units to open follow the columns' creation, whatever their display order, each class once.
TEST_F(TEssaiDebugGrille, UnitesDansLOrdreDeCreation) {
  Ajouter(80);
  AjouterInfo(u"info"_s);
  Ajouter(80);
  FGrille->ColonnesGrille().DeplacerColonne(u"info"_s, 1);
  ASSERT_EQ(FGrille->ColonnesGrille().GetInfoColonneRang(0)->Nom, u"info"_s);
  const TDbgCommandList Liste = FDebug->GetCommandesDebug();
  QStringList Noms;
  for (const TDbgCommand& Commande : Liste.Commandes())
    Noms.append(Commande.Name);
  EXPECT_EQ(Noms, (QStringList{u"Activer espion structure peintures"_s, u"Désactiver espion structure peintures"_s,
                               u"ClampInView pire cellule"_s, u"Ouvrir unité infocolonne TColonnePeinte"_s,
                               u"Ouvrir unité infocolonne TInfoColonneDebugEssai"_s,
                               u"Exporter le rapport éradication SurAccederHint"_s}));
}

// The spy measures every cell, out of sight too: the cell that draws the most procedures, far below the
// window, is scrolled into view.
TEST_F(TEssaiDebugGrille, PireCelluleAmeneeEnVue) {
  AfficherVingtLignes(new TColonneGlyphe(18, false));
  ASSERT_TRUE(FGrille->Geometrie().CellRect(0, 18, true).IsEmpty());

  FGrille->SetLignesSelectionnees({2, 3});
  FDebug->MontrerPireCellule();
  EXPECT_TRUE(FGrille->DessinCellule().EspionPeinture());
  EXPECT_EQ(FGrille->DessinCellule().PireCellule(), (TListCoord{0, 18}));
  EXPECT_GT(FGrille->TopRow(), 1);
  EXPECT_FALSE(FGrille->Geometrie().CellRect(0, 18, true).IsEmpty());
  // Its row alone is selected.
  EXPECT_EQ(FGrille->GetLignesSelectionnees(), QList<Cardinal>{18});
}

// A fixed bottom row, numbered after the grid's rows, is always in sight: its cell scrolls nothing. Taken for
// a row after the last one, it would leave an empty band above the fixed rows.
TEST_F(TEssaiDebugGrille, PireCelluleEnPied) {
  AfficherVingtLignes(new TColonneGlyphe(0, true));

  FGrille->SetLignesSelectionnees({2});
  FDebug->MontrerPireCellule();
  EXPECT_EQ(FGrille->DessinCellule().PireCellule(), (TListCoord{0, FGrille->RowCount()}));
  EXPECT_EQ(FGrille->TopRow(), 1);
  EXPECT_EQ(FGrille->GetLignesSelectionnees(), QList<Cardinal>{2});
}

// In debug mode the report goes into a new file of the runtime folder that only this account reads, named
// after the grid's owner ("liste" without one), which the desktop's opener is given; outside it, nothing.
TEST_F(TEssaiDebugGrille, RapportEcritEnModeDebogage) {
  const TEnvironnementPrive Environnement;
  QFile Ouvreur(Environnement.Chemin(u"xdg-open"_s));
  ASSERT_TRUE(Ouvreur.open(QIODevice::WriteOnly));
  Ouvreur.write("#!/bin/sh\necho \"$*\" >> \"$JOURNAL\"\n");
  Ouvreur.close();
  Ouvreur.setPermissions(Ouvreur.permissions() | QFile::ExeOwner);
  const TVariableEnvironnement Chemin("PATH", Environnement.Dossier.path().toUtf8() + ':' + qgetenv("PATH"));
  const TVariableEnvironnement Journal("JOURNAL", Environnement.Chemin(u"journal"_s).toUtf8());
  const bool Avant = OptionsLibrairies().debug;
  const TALaSortie Remettre([Avant] { OptionsLibrairies().debug = Avant; });

  OptionsLibrairies().debug = false;
  EXPECT_TRUE(FDebug->ExporterRapportSurAccederHint().isEmpty());
  EXPECT_FALSE(QDir(DossierRuntime() + u"/rapports-listes"_s).exists());

  OptionsLibrairies().debug = true;
  const String Fichier = FDebug->ExporterRapportSurAccederHint();
  ASSERT_FALSE(Fichier.isEmpty());
  const QFileInfo Info(Fichier);
  EXPECT_EQ(Info.absolutePath(), QFileInfo(DossierRuntime() + u"/rapports-listes"_s).absoluteFilePath());
  EXPECT_TRUE(Info.fileName().startsWith(u"liste-"_s) && Info.fileName().endsWith(u".html"_s)) << Fichier.toStdString();
  EXPECT_EQ(Info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
  QFile Rapport(Fichier);
  ASSERT_TRUE(Rapport.open(QIODevice::ReadOnly));
  EXPECT_EQ(Rapport.readAll(), QByteArray("<p>rapport</p>"));
  QFile Ouvertures(Environnement.Chemin(u"journal"_s));
  ASSERT_TRUE(Ouvertures.open(QIODevice::ReadOnly));
  EXPECT_EQ(Ouvertures.readAll(), (Fichier + u"\n"_s).toUtf8());
  EXPECT_NE(FDebug->ExporterRapportSurAccederHint(), Fichier);
}
