// What a selection list shows from its content: total rows, HTML cells and their links, row heights that
// follow the texts, merged cells, pictures with hints, title glyphs, the hover filters and the end of an
// in-place entry.

#include "listes/listes/grille/DebugGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SourisGrille.h"
#include "listes/listes/grille/SurvolGrille.h"
#include "listes/selection/ZvListeSelec.h"

#include "html/ZvDrawHTML.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "plateforme/Possession.h"
#include "vcl/graphiques/Images.h"

#include "support/ApplicationWidgets.h"
#include "support/BulleEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

namespace {

using enum TypeOptionListeSelec;

// Three columns (0, 1, 2) of texts "c<colonne>l<ligne>" unless the test gives its own; every question the
// list asks is answered from the test's fields and written down.
class TContenuAffichageEssai final : public TContenuSelec {
  NORVIK_CLASSE(TContenuAffichageEssai, TContenuSelec);

public:
  TContenuAffichageEssai() : TContenuSelec(false) {}

  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }
  bool Remplir(TListeSelec*, QList<Integer>&, QList<Integer>&, Integer& ANombre, bool) override {
    ANombre = NombreLignes;
    return false;
  }
  String GetTexte(TListeSelec*, Integer AColonne, Integer ALigne) override {
    Textes.append({AColonne, ALigne});
    return TextesDonnes.value({AColonne, ALigne}, u"c%1l%2"_s.arg(AColonne).arg(ALigne));
  }
  bool GetOptionsAffichage(TListeSelec*, Integer AColonne, Integer ALigne,
                           TypeOptionsAffichageCellule& AOptions) override {
    if (Html.contains(AColonne)) AOptions.AfficherHtml(true);
    if (ALigne == LigneFusionnee) AOptions.ColsContenuAFusionner = ColonnesFusionnees;
    if (ALigne == LigneEntiere) AOptions.FusionLigneEntiere = true;
    AOptions.AppliquerHauteurLigneDefaut = HauteurParDefaut.contains(ALigne);
    return true;
  }
  // The document shows in row 0 only.
  THtmlDocument* GetDocumentHtml(TListeSelec*, Integer AColonne, Integer ALigne) override {
    ++DemandesDocument;
    return Html.contains(AColonne) && ALigne == 0 ? Document : nullptr;
  }
  TGraphic* GetImage(TListeSelec*, Integer AColonne, Integer ALigne,
                     TypeOptionsAffichageImageCellule& AOptions) override {
    if (AColonne != ColonneImage || ALigne != 0) return nullptr;
    AOptions.Hint = u"Serveur arrêté"_s;
    return Image;
  }
  void ApresDessinCellule(TListeSelec*, Integer AColonne, Integer ALigne, const TypeOptionsAffichageCellule&, TCanvas&,
                          const TRect& ARect) override {
    Dessins.insert({AColonne, ALigne}, ARect);
  }
  String GetTexteLigneTotal(TListeSelec*, Integer AColonne, Integer ALigneTotal,
                            TypeOptionsAffichageCellule& AOptions) override {
    AOptions.AlternerCouleurs = TotauxAlternes;
    if (AColonne < 0 && TitreTotal) AOptions.InitTotal(TypeTotalStyle::tsDarkTotal);
    return AColonne < 0 ? u"Total %1"_s.arg(ALigneTotal) : u"t%1l%2"_s.arg(AColonne).arg(ALigneTotal);
  }
  TGraphic* GetImageLigneTotal(TListeSelec*, Integer AColonne, Integer,
                               TypeOptionsAffichageImageCellule& AOptions) override {
    if (AColonne >= 0) return nullptr;
    AOptions.HAlign = TAlignment::taLeftJustify;
    AOptions.Hint = u"Total provisoire"_s;
    return ImageTotal;
  }
  String GetHint(TListeSelec* AListe, Integer AColonne, Integer ALigne, bool& AForcer) override {
    const String Texte = TContenuSelec::GetHint(AListe, AColonne, ALigne, AForcer);
    AForcer = HintsForces.contains({AColonne, ALigne});
    return HintsForces.value({AColonne, ALigne}, Texte);
  }
  String GetHintTitre(TListeSelec*, Integer AColonne, TypeLigneTitre ALigneTitre) override {
    return u"titre %1 %2"_s.arg(AColonne).arg(ALigneTitre);
  }
  String GetHintLigneTotal(TListeSelec*, Integer AColonne, Integer ALigneTotal) override {
    return u"bulle %1 %2"_s.arg(AColonne).arg(ALigneTotal);
  }
  void SurDoubleClicLigneTotal(TListeSelec*, Integer AColonne, Integer ALigneTotal) override {
    Journal.append(u"double clic total %1 %2"_s.arg(AColonne).arg(ALigneTotal));
  }
  void SurHtmlBeforeBrowse(TListeSelec*, Integer AColonne, Integer ALigne, THtmlContent* ALien,
                           bool& AContinuer) override {
    Journal.append(u"lien %1 %2 %3"_s.arg(AColonne).arg(ALigne).arg(ALien->FURL));
    AContinuer = false;
  }
  void SurHtmlNodeMouseUp(TListeSelec*, Integer AColonne, Integer ALigne, THtmlContent*, TMouseButton,
                          TShiftState) override {
    Journal.append(u"noeud %1 %2"_s.arg(AColonne).arg(ALigne));
  }
  TypeInfoChar GetInfoCharTitre(TListeSelec*, Integer AColonne, TypeLigneTitre) override {
    return AColonne == ColonneGlyphe
               ? TypeInfoChar::CreateBasic(0xE001, clGreen, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal)
               : TypeInfoChar();
  }
  Integer GetNbLignes(TListeSelec* AListe) override {
    return NombreApresDeploiement >= 0 ? NombreApresDeploiement : TContenuSelec::GetNbLignes(AListe);
  }
  void SurDeploiement(TListeSelec* AListe, Cardinal ANumero, bool ADeploye) override {
    Journal.append(u"deploiement %1"_s.arg(ADeploye));
    TContenuSelec::SurDeploiement(AListe, ANumero, ADeploye);
  }
  void GetGenreSelectionCellule(TListeSelec*, Integer AColonne, Integer ALigne, TypeCellSelectKind& AGenre) override {
    Journal.append(u"genre %1 %2"_s.arg(AColonne).arg(ALigne));
    AGenre = TypeCellSelectKind::ctkCol;
  }
  bool AutoriserCalculLargeur(Integer AColonne) override { return AColonne != 2; }
  void SurFinDefilement(TListeSelec*) override { Journal.append(u"fin defilement"_s); }
  bool GetOptionsAffichageTitre(TListeSelec*, TypeLigneTitre ALigneTitre, Integer AColonne,
                                TypeOptionsAffichageTitre& AOptions) override {
    if (ALigneTitre == -2 && ColonnesTitreFusionnees.contains(AColonne)) {
      AOptions.FCelluleFusionnee = true;
      AOptions.FColsContenuFusion = ColonnesTitreFusionnees;
      AOptions.FTopRowFusion = -2;
      AOptions.FBottomRowFusion = -2;
    }
    return true;
  }
  void DessinerTitrePersonnalise(TListeSelec*, TypeLigneTitre ALigneTitre, Integer AColonne, TCanvas&,
                                 const TRect& ARect) override {
    Titres.insert({AColonne, ALigneTitre}, ARect);
  }
  bool AppliquerEdition(TListeSelec*, TypeModeEditionSelec, Integer AColonne, Integer& ALigne) override {
    Journal.append(u"edition %1 %2"_s.arg(AColonne).arg(ALigne));
    if (ALigne >= 0) ALigne = LignesRendues.isEmpty() ? LigneRendue : LignesRendues.takeFirst();
    return true;
  }

  Integer NombreLignes = 3;
  Integer NombreApresDeploiement = -1;
  QHash<std::pair<Integer, Integer>, String> TextesDonnes;
  // Shown whether the text fits or not.
  QHash<std::pair<Integer, Integer>, String> HintsForces;
  QList<Integer> Html;
  THtmlDocument* Document = nullptr;
  TGraphic* Image = nullptr;
  TGraphic* ImageTotal = nullptr;
  Integer ColonneImage = -2;
  Integer ColonneGlyphe = -2;
  Integer LigneFusionnee = -2;
  QList<Integer> ColonnesFusionnees;
  Integer LigneEntiere = -2;
  QList<Integer> HauteurParDefaut;
  Integer LigneRendue = 0;
  // Handed back by the next entries before LigneRendue.
  QList<Integer> LignesRendues;
  bool TotauxAlternes = false;
  bool TitreTotal = false;
  Integer DemandesDocument = 0;
  QList<std::pair<Integer, Integer>> Textes;
  QHash<std::pair<Integer, Integer>, TRect> Dessins;
  QList<Integer> ColonnesTitreFusionnees;
  QHash<std::pair<Integer, Integer>, TRect> Titres;
  QStringList Journal;

protected:
  ~TContenuAffichageEssai() override = default;
};

class TEssaiAffichageListeSelec : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 500, 300);
    FListe = new TListeSelec(FFiche.Get(), nullptr);
    FListe->SetParent(FFiche.Get());
    FListe->SetAlign(TAlign::alClient);
    FListe->InitialiserChoix({0, 1, 2}, {100, 100, 100}, {}, {});
  }
  void TearDown() override { FListe->DetacherContenu(); }
  void Lier(TypeOptionsListeSelec AOptions) { ASSERT_TRUE(FListe->SetContenu(FContenu.Get(), AOptions)); }
  TNorvikListe* Grille() const { return FListe->GetGrille(); }
  Integer Row(Integer ALigne) const { return ALigne + Grille()->FixedRows(); }
  TPoint Centre(Integer ACol, Integer ARow) const {
    const TRect R = Grille()->Geometrie().CellRect(ACol, ARow, false);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }

  TPossede<TContenuAffichageEssai> FContenu{Creer<TContenuAffichageEssai>()};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
};

// Two total rows under the data, their title over the columns before the first total column: painted, copied,
// hinted and double-clicked through the content.
TEST_F(TEssaiAffichageListeSelec, LignesDeTotal) {
  Lier({});
  FListe->SetLignesTotal(2, {2});
  EXPECT_EQ(FListe->GetListeChoix()->GetNombreLignesFixesBas(), 2);
  EXPECT_EQ(FListe->GetListeChoix()->GetEtendueLibelleBas(), 2);

  const QStringList Lignes = Grille()->Export().ExporterLignes(u';', false, nullptr, -1, false);
  ASSERT_GE(Lignes.size(), 2);
  EXPECT_TRUE(Lignes.at(Lignes.size() - 2).contains(u"Total 0"_s)) << Lignes.join(u'|').toStdString();
  EXPECT_TRUE(Lignes.at(Lignes.size() - 2).contains(u"t2l0"_s)) << Lignes.join(u'|').toStdString();
  EXPECT_TRUE(Lignes.last().contains(u"t2l1"_s)) << Lignes.join(u'|').toStdString();

  TAbstractInfoColonneBase* const Colonne = Grille()->GetInfoColonneGrille(2);
  EXPECT_EQ(Colonne->HintFixedBottomRow(1), u"bulle 2 1"_s);
  Colonne->DoubleClickFixedBottomRow(2, 1);
  EXPECT_EQ(FContenu->Journal, QStringList{u"double clic total 2 1"_s});

  // Without a total column before which to put it, the title takes no column of its own.
  FListe->SetLignesTotal(1, {0});
  EXPECT_EQ(FListe->GetListeChoix()->GetEtendueLibelleBas(), 0);
  FListe->SetLignesTotal(0, {});
  EXPECT_EQ(FListe->GetListeChoix()->GetNombreLignesFixesBas(), 0);
}

// Total rows alternate as the grid's rows do; their title is a total cell when the content makes it one.
TEST_F(TEssaiAffichageListeSelec, TitreEtAlternanceDesLignesDeTotal) {
  FContenu->TotauxAlternes = true;
  FContenu->TitreTotal = true;
  FFiche->Show();
  Lier({});
  FListe->SetLignesTotal(2, {2});
  // The background of a bottom row's cell at a grid column, on its left edge before any text.
  const auto Fond = [&](Integer ACol, Integer ARang) {
    const QImage Peinte = Grille()->grab().toImage();
    TMetaInfosCell* Meta = nullptr;
    Grille()->Geometrie().GetMetaInfosCellAt(
        {Grille()->Geometrie().GetColonneMatrice(ACol), Grille()->Geometrie().GetLigneMatriceBas(ARang)}, Meta);
    return Meta ? Peinte.pixel(Meta->FCellRect.Left + 3, Meta->FCellRect.Top + 2) & 0xFFFFFF : 0u;
  };
  EXPECT_NE(Fond(2, 0), Fond(2, 1));
  EXPECT_EQ(Fond(0, 0), Fond(2, 0));
  EXPECT_EQ(Fond(0, 1), Fond(2, 1));
}

// The title of a total row shows the content's picture beside its text, with the picture's hint over it, and
// copies its text; a total kind does not hide the picture.
TEST_F(TEssaiAffichageListeSelec, ImageDuTitreDesLignesDeTotal) {
  QImage Magenta(16, 16, QImage::Format_ARGB32);
  Magenta.fill(QColor(255, 0, 255));
  TBitmap Image;
  Image.Assign(Magenta);
  FContenu->ImageTotal = &Image;
  FContenu->TitreTotal = true;
  FFiche->Show();
  Lier({});
  FListe->SetLignesTotal(1, {2});
  QApplication::processEvents();
  const QImage Peinte = Grille()->grab().toImage();
  TMetaInfosCell* Meta = nullptr;
  Grille()->Geometrie().GetMetaInfosCellAt(
      {Grille()->Geometrie().GetColonneMatrice(0), Grille()->Geometrie().GetLigneMatriceBas(0)}, Meta);
  ASSERT_NE(Meta, nullptr);
  const TRect Titre = Meta->FCellRect;
  Integer PixelsImage = 0;
  String Hint;
  for (Integer X = Titre.Left; X < Titre.Right; ++X)
    for (Integer Y = Titre.Top; Y < Titre.Bottom; ++Y)
      if ((Peinte.pixel(X, Y) & 0xFFFFFF) == 0xFF00FF) {
        ++PixelsImage;
        if (Hint.isEmpty()) Grille()->Survol().GetTexteHintZone(Hint, {X, Y});
      }
  EXPECT_EQ(PixelsImage, 16 * 16) << "l'image du titre n'est pas peinte";
  EXPECT_EQ(Hint, u"Total provisoire"_s);
  const QStringList Lignes = Grille()->Export().ExporterLignes(u';', false, nullptr, -1, false);
  ASSERT_FALSE(Lignes.isEmpty());
  EXPECT_TRUE(Lignes.last().contains(u"Total 0"_s)) << Lignes.join(u'|').toStdString();
}

// A cell's hint is the content's: a text too long for its cell, or a hint the content forces over a text that
// fits; a title's hint is the content's title hint.
TEST_F(TEssaiAffichageListeSelec, BullesDuContenu) {
  FContenu->TextesDonnes = {{{1, 0}, u"un texte bien trop long pour tenir dans sa colonne"_s}};
  FContenu->HintsForces = {{{2, 1}, u"relais arrêté"_s}};
  FListe->SetNombreLignesFixes(1);
  FFiche->Show();
  Lier({});
  QApplication::processEvents();
  Grille()->Peinture().DessinerListe();
  const auto BulleEn = [&](Integer ACol, Integer ARow) {
    THintInfo Infos;
    Infos.CursorPos = Centre(ACol, ARow);
    PreparerBulle(*Grille(), Infos);
    return Infos.HintStr;
  };
  struct Cas {
    Integer Col;
    Integer Row;
    String Attendue;  // empty: no hint
  };
  const Cas Table[] = {{1, Row(0), u"un texte bien trop long"_s},
                       {1, Row(1), String()},
                       {2, Row(1), u"relais arrêté"_s},
                       {2, Row(-1), u"titre 2 -1"_s}};
  for (const Cas& C : Table) {
    const String Bulle = BulleEn(C.Col, C.Row);
    if (C.Attendue.isEmpty())
      EXPECT_TRUE(Bulle.isEmpty()) << C.Col << " " << C.Row << " " << Bulle.toStdString();
    else
      EXPECT_TRUE(Bulle.contains(C.Attendue)) << C.Col << " " << C.Row << " " << Bulle.toStdString();
  }
}

// A content's document is what an HTML cell paints; its link goes to the content, which keeps it closed, and
// the release on it reaches the content too. Without the option no document is asked for.
TEST_F(TEssaiAffichageListeSelec, CellulesHtmlEtLiens) {
  TPossede<THtmlDocument> Document(new THtmlDocument());
  Document->AffecterHTML(u"<a href=\"https://exemple.fr/relais\">relais un</a>"_s);
  FContenu->Document = Document.Get();
  FContenu->Html = {1};
  FFiche->Show();
  Lier({});
  Grille()->Peinture().DessinerListe();
  EXPECT_EQ(FContenu->DemandesDocument, 0);
  EXPECT_TRUE(Grille()->Dessin().DocumentsAffiches().empty());

  Lier({cSelecAvecDocumentHtml});
  QApplication::processEvents();
  Grille()->Peinture().DessinerListe();
  const std::vector<THtmlDocument*> Affiches = Grille()->Dessin().DocumentsAffiches();
  ASSERT_EQ(Affiches.size(), 1u);
  EXPECT_EQ(Affiches.front(), Document.Get());

  const TRect Cellule = Grille()->Geometrie().CellRect(1, Row(0), false);
  QPoint SurLien(-1, -1);
  for (Integer X = Cellule.Left; X < Cellule.Right && SurLien.x() < 0; ++X)
    if (Grille()->Souris().LienHtmlAuPoint({X, (Cellule.Top + Cellule.Bottom) / 2}) != nullptr)
      SurLien = QPoint(X + 2, (Cellule.Top + Cellule.Bottom) / 2);
  ASSERT_GE(SurLien.x(), 0) << "aucun lien peint dans la cellule";
  CliquerEn(Grille(), SurLien);
  EXPECT_EQ(FContenu->Journal, (QStringList{u"lien 1 0 https://exemple.fr/relais"_s, u"noeud 1 0"_s}));
}

// Rows take the height their texts need at their column's width, HTML measured as HTML; a row whose options
// keep the default height stays at it.
TEST_F(TEssaiAffichageListeSelec, HauteursSelonLesTextes) {
  const String Long = u"un texte bien trop long pour tenir sur une seule ligne d'une colonne aussi étroite"_s;
  FContenu->TextesDonnes = {{{1, 1}, Long}, {{1, 2}, Long}, {{2, 0}, u"un<br>deux<br>trois<br>quatre"_s}};
  FContenu->Html = {2};
  FContenu->HauteurParDefaut = {2};
  FFiche->Show();
  Lier({cSelecAdapterHauteurLignes});
  const Integer Defaut = FListe->GetListeChoix()->GetDefaultRowHeight();
  EXPECT_GT(Grille()->GetHauteurLigneBrute(Row(0)), 2 * Defaut) << "quatre lignes HTML";
  EXPECT_GT(Grille()->GetHauteurLigneBrute(Row(1)), Defaut);
  EXPECT_EQ(Grille()->GetHauteurLigneBrute(Row(2)), Defaut);

  Lier({});
  EXPECT_EQ(Grille()->GetHauteurLigneBrute(Row(1)), Defaut) << "sans l'option, la hauteur du contenu";
}

// A run of merged columns paints, from each of its cells, its first column's content over the whole run; a
// whole-row merge spans every shown column.
TEST_F(TEssaiAffichageListeSelec, CellulesFusionnees) {
  FContenu->LigneFusionnee = 0;
  FContenu->ColonnesFusionnees = {1, 2};
  FContenu->LigneEntiere = 1;
  FFiche->Show();
  Lier({});
  QApplication::processEvents();
  FContenu->Textes.clear();
  FContenu->Dessins.clear();
  Grille()->Peinture().DessinerListe();

  const TRect Run = Grille()->Geometrie().GetRectBloc(1, Row(0), 2, Row(0), false);
  EXPECT_EQ(FContenu->Dessins.value({1, 0}), Run);
  EXPECT_FALSE(FContenu->Textes.contains({2, 0})) << "la deuxième colonne de la fusion n'est pas demandée";
  EXPECT_EQ(FContenu->Dessins.value({0, 0}), Grille()->Geometrie().CellRect(0, Row(0), false)) << "hors fusion";

  const TRect Entiere = Grille()->Geometrie().GetRectBloc(0, Row(1), 2, Row(1), false);
  EXPECT_EQ(FContenu->Dessins.value({0, 1}), Entiere);
  EXPECT_FALSE(FContenu->Textes.contains({1, 1}));
}

// A merged title covers its columns on its title row only; title rows count from the one next to the data,
// or to the creation row.
TEST_F(TEssaiAffichageListeSelec, TitresFusionnes) {
  FContenu->ColonnesTitreFusionnees = {1, 2};
  FListe->SetNombreLignesFixes(2);
  FFiche->Show();
  Lier({});
  QApplication::processEvents();
  Grille()->Peinture().DessinerListe();
  const TRect Fusion = Grille()->Geometrie().GetRectBloc(1, 0, 2, 0, false);
  EXPECT_EQ(FContenu->Titres.value({1, -2}), Fusion);
  EXPECT_EQ(FContenu->Titres.value({2, -2}), Fusion);
  EXPECT_EQ(FContenu->Titres.value({1, -1}), Grille()->Geometrie().CellRect(1, 1, false));

  FContenu->Titres.clear();
  FListe->SetNombreLignesFixes(1);
  Lier({cSelecAvecLigneNouveau});
  Grille()->Peinture().DessinerListe();
  EXPECT_TRUE(FContenu->Titres.contains({0, -1}));
  EXPECT_FALSE(FContenu->Titres.contains({0, -2}));
}

// The user drags a column edge: the last column keeps what the others leave of the former total, but never
// falls under 20 pixels; a column of fixed width cannot be resized.
TEST_F(TEssaiAffichageListeSelec, RedimensionnementParLUtilisateur) {
  FListe->InitialiserChoix({0, 1, 2}, {100, -60, 100}, {}, {});
  FListe->SetNombreLignesFixes(1);
  Integer Modifications = 0;
  FListe->OnColonnesModifiees = [&](TListeSelec*) { ++Modifications; };
  FFiche->Show();
  Lier({cSelecAvecColonnesManuelles});
  QApplication::processEvents();
  bool Autorise = true;
  FListe->GetListeChoix()->SurAutoriserChangerTailleColonne(FListe->GetListeChoix(), 1, Autorise);
  EXPECT_FALSE(Autorise) << "largeur fixe";
  const Integer Total = FListe->GetLargeurColonne(0) + std::abs(FListe->GetLargeurColonne(1)) +
                        FListe->GetLargeurColonne(2);

  // From the right edge of the first column's title, by ADelta pixels.
  const auto Glisser = [&](Integer ADelta) {
    const TRect Titre = Grille()->Geometrie().CellRect(0, 0, false);
    const QPoint Bord(Titre.Right, (Titre.Top + Titre.Bottom) / 2);
    EnvoyerSouris(Grille(), QEvent::MouseMove, Bord, Qt::NoButton);
    EnvoyerSouris(Grille(), QEvent::MouseButtonPress, Bord);
    EnvoyerSouris(Grille(), QEvent::MouseMove, Bord + QPoint(ADelta, 0));
    EnvoyerSouris(Grille(), QEvent::MouseButtonRelease, Bord + QPoint(ADelta, 0));
  };
  Glisser(-30);
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(FListe->GetLargeurColonne(0) + std::abs(FListe->GetLargeurColonne(1)) + FListe->GetLargeurColonne(2),
            Total);
  EXPECT_EQ(FListe->GetLargeurColonne(1), -60);

  Glisser(230);
  EXPECT_EQ(Modifications, 2);
  EXPECT_EQ(FListe->GetLargeurColonne(2), 20);
  EXPECT_EQ(FListe->GetListeChoix()->GetLargeurColonne(FListe->GetNomInterneColonne(2)), 20);
}

// A picture cell carries its hint zone over the picture; a title glyph is painted as a glyph title.
TEST_F(TEssaiAffichageListeSelec, ImagesEtGlyphes) {
  TBitmap Image(16, 16);
  FContenu->Image = &Image;
  FContenu->ColonneImage = 0;
  FContenu->ColonneGlyphe = 1;
  FListe->SetNombreLignesFixes(1);
  FFiche->Show();
  Lier({});
  QApplication::processEvents();
  Grille()->DessinCellule().SetEspionPeinture(true);
  Grille()->Peinture().DessinerListe();
  // The picture stands beside the text: its zone is somewhere along the cell.
  const TRect Cellule = Grille()->Geometrie().CellRect(0, Row(0), false);
  String Hint;
  for (Integer X = Cellule.Left; X < Cellule.Right && Hint.isEmpty(); ++X)
    Grille()->Survol().GetTexteHintZone(Hint, {X, (Cellule.Top + Cellule.Bottom) / 2});
  EXPECT_EQ(Hint, u"Serveur arrêté"_s);
  String Aucun;
  EXPECT_FALSE(Grille()->Survol().GetTexteHintZone(Aucun, Centre(1, Row(0))))
      << "une cellule sans image n'a pas de zone";
  EXPECT_TRUE(Grille()->Debug().CollecterProceduresPeinture({1, 0}).contains(u"DrawPelmFontTitle"_s))
      << Grille()->Debug().CollecterProceduresPeinture({1, 0}).join(u' ').toStdString();
  EXPECT_FALSE(Grille()->Debug().CollecterProceduresPeinture({2, 0}).contains(u"DrawPelmFontTitle"_s));
}

// The filters hear where the mouse is and may change the cursor; leaving the grid is reported.
TEST_F(TEssaiAffichageListeSelec, FiltresDeSurvol) {
  QStringList Survols;
  Integer Sorties = 0;
  FListe->FiltreSurvolCellule = [&](TListeSelec*, Integer ALigne, Integer AColonne, bool AHors, TCursor& ACurseur) {
    Survols.append(u"%1 %2 %3"_s.arg(ALigne).arg(AColonne).arg(AHors));
    if (!AHors) ACurseur = crHandPoint;
  };
  FListe->FiltreQuitteListe = [&](TListeSelec*) { ++Sorties; };
  FListe->SetNombreLignesFixes(1);
  FFiche->Show();
  Lier({cSelecAvecCheck});
  QApplication::processEvents();
  const TPoint Donnee = Centre(2, Row(1));
  EnvoyerSouris(Grille(), QEvent::MouseMove, QPoint(Donnee.X, Donnee.Y), Qt::NoButton);
  EXPECT_EQ(Grille()->GetCursor(), crHandPoint);
  const TPoint Coche = Centre(0, Row(1));
  EnvoyerSouris(Grille(), QEvent::MouseMove, QPoint(Coche.X, Coche.Y), Qt::NoButton);
  const TPoint Titre = Centre(2, 0);
  EnvoyerSouris(Grille(), QEvent::MouseMove, QPoint(Titre.X, Titre.Y), Qt::NoButton);
  EXPECT_EQ(Survols, (QStringList{u"1 1 0"_s, u"1 -1 1"_s, u"-1 1 1"_s}));
  QEvent Sortie(QEvent::Leave);
  QApplication::sendEvent(Grille(), &Sortie);
  EXPECT_EQ(Sorties, 1);
}

// What the grid reports goes to the content: a collapse (and the row count it leaves), the selection kind of a
// cell from data row 1 on, the columns whose width may be computed, the end of a scroll.
TEST_F(TEssaiAffichageListeSelec, RapportsDeLaGrille) {
  FFiche->Show();
  Lier({cSelecSelectionCellule});
  FContenu->NombreApresDeploiement = 5;
  FListe->GetListeChoix()->DoDeploiement(false);
  EXPECT_EQ(FListe->GetNbLignes(), 5);
  EXPECT_EQ(Grille()->RowCount(), Grille()->FixedRows() + 5);

  TZvSkinListe* const Liste = FListe->GetListeChoix();
  TypeCellSelectKind Genre = TypeCellSelectKind::ctkCell;
  Liste->OnSelectKind(Liste, 1, Row(0), Genre);
  EXPECT_EQ(Genre, TypeCellSelectKind::ctkCell) << "la première ligne garde le genre de la grille";
  Liste->OnSelectKind(Liste, 1, Row(2), Genre);
  EXPECT_EQ(Genre, TypeCellSelectKind::ctkCol);

  EXPECT_GT(Grille()->Export().CalculerLargeurOptimale(1, false), 0);
  EXPECT_EQ(Grille()->Export().CalculerLargeurOptimale(2, false), 0);
  Liste->SurFinDefilement(Liste->GetAscenseurV());
  EXPECT_EQ(FContenu->Journal, (QStringList{u"deploiement 0"_s, u"genre 1 2"_s, u"fin defilement"_s}));
}

// The end of an in-place entry: on the creation row, entry goes on along the creation columns and, with
// cSelecItererCreation, past the last one; on a data row, while the content hands back the next row.
TEST_F(TEssaiAffichageListeSelec, FinDeSaisieEnPlace) {
  struct Cas {
    TypeOptionsListeSelec Options;
    Integer Colonne;
    bool Continue;
  };
  const Cas LCas[] = {
      {{cSelecAvecLigneNouveau}, 1, true},
      {{cSelecAvecLigneNouveau}, 2, false},
      {{cSelecAvecLigneNouveau, cSelecItererCreation}, 2, true},
  };
  FListe->DefinirColonnesEditables({1, 2}, {1, 2});
  for (const Cas& C : LCas) {
    Lier(C.Options);
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    bool Continuer = false;
    Grille()->GetInfoColonneGrille(C.Colonne)->AppliquerProcedureEdition(C.Colonne, Grille()->FixedRows() - 1, Touche,
                                                                         Continuer);
    EXPECT_EQ(Continuer, C.Continue) << C.Colonne << " " << C.Options.Contient(cSelecItererCreation);
    EXPECT_EQ(Touche, TypeToucheDeValidation::tvRetour);
  }

  Lier({cSelecEditableDoubleClic});
  for (const auto& [Rendue, Continue] : {std::pair{1, true}, std::pair{2, false}}) {
    FContenu->LigneRendue = Rendue;
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    bool Continuer = false;
    Grille()->GetInfoColonneGrille(1)->AppliquerProcedureEdition(1, Row(0), Touche, Continuer);
    EXPECT_EQ(Continuer, Continue) << Rendue;
  }
  EXPECT_TRUE(FContenu->Journal.contains(u"edition 1 0"_s)) << FContenu->Journal.join(u'|').toStdString();
}

// On a data row the modification runs again on the row handed back while it lies above the last run's row or
// more than one row below it, within the list; entry goes on when the last run hands back the next row.
TEST_F(TEssaiAffichageListeSelec, SaisieRelanceeSurLaLigneRendue) {
  struct Cas {
    const char* Nom;
    Integer Depart;
    QList<Integer> Rendues;
    QStringList Editions;
    bool Continue;
  };
  const Cas LCas[] = {
      {"ligne suivante", 1, {2}, {u"edition 1 1"_s}, true},
      {"ligne au-dessus", 2, {0, 1}, {u"edition 1 2"_s, u"edition 1 0"_s}, true},
      {"plus bas", 0, {3, 3}, {u"edition 1 0"_s, u"edition 1 3"_s}, false},
      {"même ligne", 2, {2}, {u"edition 1 2"_s}, false},
      {"hors de la liste", 1, {9}, {u"edition 1 1"_s}, false},
  };
  FContenu->NombreLignes = 5;
  FListe->DefinirColonnesEditables({1, 2}, {});
  Lier({cSelecEditableDoubleClic});
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Nom);
    FContenu->Journal.clear();
    FContenu->LignesRendues = C.Rendues;
    FContenu->LigneRendue = C.Rendues.last();
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    bool Continuer = false;
    Grille()->GetInfoColonneGrille(1)->AppliquerProcedureEdition(1, Row(C.Depart), Touche, Continuer);
    EXPECT_EQ(FContenu->Journal.filter(u"edition"_s), C.Editions);
    EXPECT_EQ(Continuer, C.Continue);
  }
}

}  // namespace
