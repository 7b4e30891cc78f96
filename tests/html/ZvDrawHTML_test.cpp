/*
 * Checks the HTML document engine from parsing to painted pixels: document states, hit tests, box
 * dumps, size and memory bounds, images, tables, printing, redraws and events. A source set by
 * AffecterHTML is parsed by PrepareDocument or on the way through Draw, which also gives the nodes
 * their rectangles; the tests then read nodes by their index in Noeuds(), which is document order,
 * and pixels from the bitmap. Some state belongs to the whole process: the registered image cache
 * and the screen's pixels per inch are put back by the tests that change them, while the memory
 * limit and the Wine profile are set in the child process of an exit test.
 */
#include "html/ZvDrawHTML.h"

#include "html/DocumentHtmlEssai.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "graphisme/images/ZvPNGImage.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "plateforme/ALaSortie.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/resource.h>

namespace {

// An image cache for the tests. It serves FPng under the name held in FNom, a plain 3 by 4 bitmap
// under "Essai20", and nullptr for other names, which lets a test tell a picture from the cache
// from one found in the program's resources.
class TCacheImagesEssai final : public TImplemente<TObjetInterfacable, IGestionCacheImages> {
  NORVIK_CLASSE(TCacheImagesEssai, TObjetInterfacable);

  TCacheImagesEssai() : TImplemente(true), FImage(3, 4) {}
  // The names are compared with their case, unlike the resource names, so "essai20" does not match
  // here. The pointers returned lead to members of this object and are good only as long as it
  // lives: the tests call Document->Reset() before the cache is unregistered.
  TGraphic* GetImage(const String& ANom) override {
    if (ANom == FNom) return &FPng;
    return ANom == u"Essai20"_s ? &FImage : nullptr;
  }
  String GetImageHtml(const String&, const TRect&, const String&, const String&) override { return String(); }
  void DeclarerTraitement(const String&, const IRef<ITraitementImage>&) override {}
  String GetCle(const String& ANom) override { return ANom; }
  void PurgerImagesDaltonien() override {}

  // Its 3 by 4 size differs from the 20 pixel width of the resource with the same name, so the
  // width of the picture obtained shows which source served it.
  TBitmap FImage;
  TZvPngImage FPng;
  // To be set before the cache is registered and a document is drawn, as the lookup happens during
  // the layout.
  String FNom;
};

}  // namespace

TEST_F(TEssaiDocumentHtml, SourceEtEtats) {
  // With no source given yet there is nothing to parse: PrepareDocument returns false and the
  // document does not become ready.
  EXPECT_FALSE(Document->PrepareDocument());
  EXPECT_FALSE(Document->DocumentReady());
  Analyser(u"<!-- commentaire -->Texte<!DOCTYPE"_s);
  // The closed comment is gone from the source handed back, while the unfinished <!DOCTYPE, which
  // has no closing bracket, stays in it as it was written.
  EXPECT_EQ(Document->HTMLString(), u"Texte<!DOCTYPE"_s);
  EXPECT_TRUE(Document->DocumentReady());
  // The flat list is in document order and the nodes know their document.
  Analyser(u"<div><b>x</b></div><i>y</i>"_s);
  QStringList Ordre;
  for (const THtmlContent* Noeud : Document->Noeuds()) {
    Ordre << Noeud->TypeToString();
    EXPECT_EQ(Noeud->Document(), Document.Get());
  }
  EXPECT_EQ(Ordre.join(u' '), u"div b txt i txt"_s);
  EXPECT_EQ(Document->FState, TypeBlockState::closed);

  Document->SetCouleursAuto(false);
  // Writing CouleursAuto empties the document, source included. That is why the other tests set it
  // before they give the source: in the other order there would be nothing left to draw.
  EXPECT_FALSE(Document->DocumentReady());
  EXPECT_TRUE(Document->HTMLString().isEmpty());

  // The values are applied one after the other to the same document, so their order counts: 1.05
  // ends at 1.0, 1.5 is taken, then 0.2 and 9.0 are refused and leave the 1.5 in place, and 0.25
  // is taken as given.
  for (const auto& [Valeur, Attendu] : {std::pair{1.05, 1.0}, {1.5, 1.5}, {0.2, 1.5}, {9.0, 1.5}, {0.25, 0.25}}) {
    Document->SetZoomFactor(Valeur);
    EXPECT_EQ(Document->ZoomFactor, Attendu) << Valeur;
  }
}

TEST_F(TEssaiDocumentHtml, EnregistrementDuSource) {
  QTemporaryDir Dossier;
  Document->AffecterHTML(u"<p>été</p>"_s);
  const String Chemin = Dossier.filePath(u"doc.html"_s);
  Document->SaveToFile(Chemin);
  QFile Fichier(Chemin);
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
  // Reading the bytes back as UTF-8 proves the encoding of the file: the accented letters would
  // not survive another one.
  EXPECT_EQ(String::fromUtf8(Fichier.readAll()), u"<p>été</p>"_s);
  // The folder "absent" does not exist, so the file cannot be opened; the failure must come out as
  // an exception and not be silently dropped.
  EXPECT_LEVE(Document->SaveToFile(Dossier.filePath(u"absent/doc.html"_s)), Exception,
              CommencePar(u"Impossible d'écrire le fichier HTML "_s));
}

TEST_F(TEssaiDocumentHtml, TestsDePosition) {
  Analyser(u"<div><a href=\"x\">lien <input type=\"text\"></a></div><textarea>t</textarea>"_s);
  // Nothing is drawn in this test: the rectangles are written by hand on the parsed nodes. The
  // indexes follow the document order: 0 the div, 1 the link, 2 its text, 3 the input, 4 the
  // textarea. Changing the source shifts them.
  const auto& Noeuds = Document->Noeuds();
  THtmlContent* Div = Noeuds[0];
  THtmlContent* Lien = Noeuds[1];
  THtmlContent* Texte = Noeuds[2];
  THtmlContent* Input = Noeuds[3];
  THtmlContent* Zone = Noeuds[4];
  Document->FRects = {Rect(0, 0, 300, 200)};
  Div->FRects = {Rect(0, 0, 300, 50), Rect(0, 0, 300, 50)};
  Texte->FRects = {Rect(0, 0, 40, 20)};
  Input->FRects = {Rect(30, 0, 80, 20)};
  Zone->FRects = {Rect(0, 60, 100, 100)};
  // The text covers x from 0 to 40 and the input from 30 to 80, so x = 35 lies in both and the
  // input, which comes later, wins. At x = 100 only the div is left, and at (200, 150) no node is
  // hit, so the document itself answers.
  const std::pair<TPoint, THtmlContent*> Cas[] = {{TPoint{10, 10}, Texte},
                                                  {TPoint{35, 10}, Input},
                                                  {TPoint{100, 10}, Div},
                                                  {TPoint{50, 80}, Zone},
                                                  {TPoint{200, 150}, Document.Get()}};
  for (const auto& [Point, Attendu] : Cas) {
    THtmlContent* Trouve = nullptr;
    EXPECT_TRUE(Document->HitTest(Point.X, Point.Y, Trouve));
    EXPECT_EQ(Trouve, Attendu) << Point.X << ',' << Point.Y;
  }
  THtmlContent* Trouve = Div;
  // The point is beyond the document's 300 pixels. Trouve enters holding the div, to check that a
  // miss clears it and leaves no stale node to the caller.
  EXPECT_FALSE(Document->HitTest(400, 10, Trouve));
  EXPECT_EQ(Trouve, nullptr);

  // The link has no rectangle of its own: its zone is its children's.
  THtmlInLine* LienTrouve = nullptr;
  // x = 75 falls in the input only, which is enough to find the link that contains it.
  EXPECT_TRUE(Document->HitTestInline(75, 5, {TypeHtmlInLine::hiA}, LienTrouve));
  EXPECT_EQ(LienTrouve, Lien);
  THtmlBlock* Bloc = nullptr;
  // The tree holds no paragraph, so filtering on hbP fails at a point where the div itself is hit.
  EXPECT_FALSE(Document->HitTestBlock(10, 10, {TypeHtmlBlock::hbP}, Bloc));
  EXPECT_TRUE(Document->HitTestBlock(10, 10, {TypeHtmlBlock::hbDiv}, Bloc));
  EXPECT_EQ(Bloc, Div);

  std::vector<THtmlBlock*> Blocs;
  std::vector<THtmlInLine*> Inlines;
  // Unlike HitTest, which keeps one node, this gathers those under the point, containers before
  // their content: the overlapping text and input are both listed, and the document itself is not.
  Document->GetContentsAt(TPoint{35, 10}, Blocs, Inlines);
  EXPECT_EQ(Blocs, (std::vector<THtmlBlock*>{static_cast<THtmlBlock*>(Div)}));
  EXPECT_EQ(Inlines, (std::vector<THtmlInLine*>{static_cast<THtmlInLine*>(Lien), static_cast<THtmlInLine*>(Texte),
                                                static_cast<THtmlInLine*>(Input)}));
}

TEST_F(TEssaiBorduresHtml, BorduresDeDebogage) {
  Document->AffecterHTML(u"<table><tr><td>a</td></tr></table><p><b>x</b></p>"_s);
  Document->PrepareDocument();
  // The indexes are 0 the table, 1 its row, 2 the cell, 3 its text, 4 the paragraph, 5 the bold
  // node and 6 its text. Only the nodes whose border is probed get rectangles.
  const auto& Noeuds = Document->Noeuds();
  Noeuds[0]->FRects = {Rect(10, 10, 100, 50)};
  Noeuds[2]->FRects = {Rect(20, 20, 60, 40)};
  Noeuds[4]->FRects = {Rect(0, 60, 200, 95)};
  Noeuds[4]->FCalcRects = {Rect(2, 62, 198, 93)};
  Noeuds[6]->FRects = {Rect(30, 70, 60, 80)};
  // Only over a painted document.
  Document->ShowDebugBorders(Canvas(), true, true);
  EXPECT_EQ(Encre(), "");
  // Set by hand because no Draw took place; without it ShowDebugBorders returns with no ink on the
  // canvas, as just checked.
  Document->FLoaded = true;
  Document->ShowDebugBorders(Canvas(), true, false);
  // Each point probed lies on the left edge of one rectangle: x = 10 for the table, 20 for the
  // cell, 0 for the paragraph, 30 for the run; (2, 62) is the corner of the paragraph's
  // FCalcRects. The run stays white as long as the last argument is false.
  EXPECT_EQ(Pixel(10, 30), 0x008000u);
  EXPECT_EQ(Pixel(20, 30), 0x000080u);
  EXPECT_EQ(Pixel(0, 80), 0x00FFFFu);
  EXPECT_EQ(Pixel(2, 62), 0x00FF00u);
  EXPECT_EQ(Pixel(30, 75), 0xFFFFFFu);
  Document->ShowDebugBorders(Canvas(), false, true);
  EXPECT_EQ(Pixel(30, 75), 0x00FF00u);
}

// Lays out each case with Disposer and compares the dump with the text file that bears the case's
// name. The dumps hold pixel positions, so they depend on the font and the 96 pixels per inch set
// by the fixture as much as on the layout code.
TEST_F(TEssaiDispositionHtml, DocumentsTypes) {
  struct TCas {
    // Also the name of the expected file, without its extension: renaming a case means renaming
    // its file.
    const char* Nom;
    String Source;
    Integer Largeur;
    TypeDrawOptions Options;
  };
  const TCas Cas[] = {
      {"paragraphes", u"<p>Bonjour tout le monde</p><p>Deuxième paragraphe</p>"_s, 300, {}},
      {"compact", u"<p>Bonjour</p><p></p><p>suite</p>"_s, 300, {TypeDrawOption::doCompactMode}},
      {"titre", u"<h1>Titre</h1>Texte <h3>Sous-titre</h3>"_s, 300, {}},
      {"retours-ligne", u"Un texte assez long pour passer à la ligne dans un rectangle étroit<br>fin"_s, 150, {}},
      {"styles-en-ligne",
       u"<span style=\"color: red\">rouge</span> <b>gras</b> <i>italique</i> "
       u"<span style=\"font-size: 14pt\">grand</span> x<sub>2</sub> <a href=\"u\">lien</a>"_s,
       300,
       {}},
      {"alignements",
       u"<p style=\"text-align: right\">droite</p><p style=\"text-align: center\">centre</p>"
       u"<p style=\"text-align: justify\">un texte justifié sur plusieurs lignes dans un rectangle étroit</p>"_s,
       160,
       {}},
      {"fond-et-bordure",
       u"<div style=\"background-color: #FFFF00; border: 1px solid black; padding: 4px; margin: 2px\">dans une "
       u"boîte</div><span style=\"border: 1px solid red\">encadré</span>"_s,
       300,
       {}},
      {"citation", u"<blockquote>cité</blockquote>suite"_s, 300, {}},
      {"mesure", u"<p>Bonjour tout le monde</p>"_s, 300, {TypeDrawOption::doCalcSize}},
      {"images-et-regles",
       u"<img src=\"data:image/png;base64,"_s + ImageEssai() + u"\"> texte<hr style=\"margin-left: 20px\">"_s +
           u"<img style=\"width: 40px\" src=\"data:image/png;base64,"_s + ImageEssai() +
           u"\"><hr style=\"width: 50px\"><pelmfont pelmcode=\"X\"/>fin"_s,
       300,
       {}},
      {"tableaux",
       u"<table border=\"1\"><tr><th>Nom</th><th>Valeur</th></tr><tr><td>un</td><td>1</td></tr>"
       u"<tr><td colspan=\"2\" style=\"text-align: center\">fusion</td></tr></table>"
       u"<table style=\"width: 100%\"><tr><td rowspan=\"2\">haut</td><td style=\"width: 30%\">a</td></tr>"
       u"<tr><td>b</td></tr></table>suite"_s,
       300,
       {}},
      {"fieldset-et-legende",
       u"<fieldset><legend>Réglages</legend>contenu du cadre</fieldset><fieldset>sans légende</fieldset>"
       u"<table><caption>Légende du tableau</caption><tr><td>a</td></tr></table>"_s,
       300,
       {}},
      {"glyphe-et-image-ressource",
       u"avant <img resourceid=\"essai20\"> <pelmfont pelmcode=\""_s + QChar(C_icon_bug) + u"\"/> après"_s,
       300,
       {}},
      {"formulaires",
       u"<input type=\"text\" value=\"abc\"> <input type=\"checkbox\" checked> <input type=\"radio\"> "
       u"<input type=\"submit\" value=\"Envoyer\"><br><select><option>un</option><option>deux</option></select>"
       u"<textarea rows=\"2\" cols=\"10\">texte</textarea>fin"_s,
       300,
       {}},
      {"listes",
       u"<ul><li>un<ul><li>deux<ul><li>trois</li></ul></li></ul></li><li>quatre</li></ul>"
       u"<ol type=\"I\"><li>a</li><li>b<ol><li>c</li></ol></li><li>d</li></ol>"_s,
       300,
       {}},
  };
  // When this variable is set, whatever its value, the expected files are rewritten from the
  // current layouts and nothing is compared. The test then passes even on a wrong layout, so the
  // changes in the files have to be read before they are kept.
  const bool Rafraichir = qEnvironmentVariableIsSet("NORVIK_RAFRAICHIR_DISPOSITIONS");
  for (const TCas& LCas : Cas) {
    const String Obtenu = Disposer(LCas.Source, LCas.Largeur, LCas.Options);
    QFile Fichier(String::fromUtf8(DOSSIER_DISPOSITIONS_HTML) + u'/' + String::fromUtf8(LCas.Nom) + u".txt"_s);
    if (Rafraichir) {
      ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
      Fichier.write(Obtenu.toUtf8());
      continue;
    }
    // A missing file stops the whole test here, so a new case needs a refresh run first. A dump
    // that differs is only recorded, and the cases after it are still compared.
    ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly)) << LCas.Nom;
    EXPECT_EQ(Obtenu, String::fromUtf8(Fichier.readAll())) << LCas.Nom;
  }
}

TEST_F(TEssaiDispositionHtml, ValeursDemesurees) {
  // Huge widths and sizes are bounded: the layout's sums stay exact and the fonts drawable.
  Disposer(u"<table border=\"144444444444444444\" style=\"width: 99999999999px\"><tr><td "
           u"style=\"padding: 99999999px; font-size: 99999pt\">x</td></tr></table>"_s,
           300);
  const THtmlContent* Table = Document->ChildNodes().front();
  // The border and the width in the source are above 2,147,483,647, the largest 32-bit integer, so
  // this also checks that they end at the bound and do not wrap to a small or negative number.
  EXPECT_EQ(Table->FBorderPixels[TypeBorder::bTop], LongueurMaxHtml);
  EXPECT_EQ(Table->FWidth, LongueurMaxHtml);
  // Going down two levels from the table reaches its row, then the cell that declares the font
  // size.
  EXPECT_EQ(Document->EffectiveFontSize(Table->ChildNodes().front()->ChildNodes().front()), TaillePoliceMaxHtml);
}

TEST_F(TEssaiDispositionHtml, MotSansFin) {
  // One unbreakable word of a million characters fills its line, cut, and the text after it goes on the next.
  const String Dump = Disposer(u"<p>"_s + String(1000000, u'm') + u" fin</p>"_s, 300);
  EXPECT_TRUE(Dump.contains(u"coupé"_s));
  const auto* Run = static_cast<const THtmlInLine*>(Document->ChildNodes().front()->ChildNodes().front());
  // One rectangle per piece of the run: the cut word on the first line, then what follows it on
  // the second.
  ASSERT_EQ(Run->FRects.size(), 2u);
  EXPECT_GT(Run->FRects[1].Top, Run->FRects[0].Top);
  EXPECT_FALSE(BoiteEncreImage(FBitmap.Image(), Run->FRects[0]).IsEmpty());
}

TEST_F(TEssaiDispositionHtml, MotSansFinEnMemoireBornee) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "les sanitizers réservent leur mémoire d'ombre : une limite de la mémoire du processus ne "
                  "s'applique pas à eux";
#endif
  // Measured and painted in pieces, no further than a line goes, a word of 20 million characters needs a few
  // copies of its text and no more: one layout of it whole would take over a gigabyte.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The body runs in a child process, so neither the limit nor the exits touch the other tests.
  // The source, 40 MB in UTF-16, is built before VmData is read and is thus already counted; the
  // 500 MiB added on top leave room for about 13 more copies. Exit code 0 means the word was cut
  // as expected, 1 that it was not, 2 that the limit could not be set, 3 that an allocation was
  // refused.
  EXPECT_EXIT(
      {
        const String Source = u"<p>"_s + String(20000000, u'm') + u" fin</p>"_s;
        QFile Etat(u"/proc/self/status"_s);
        Etat.open(QIODevice::ReadOnly);
        rlim_t Donnees = 0;
        for (const QByteArray& Ligne : Etat.readAll().split('\n'))
          if (Ligne.startsWith("VmData:")) Donnees = Ligne.mid(7).trimmed().split(' ').front().toULongLong() * 1024;
        rlimit Limite{};
        Limite.rlim_cur = Donnees + 500 * 1024 * 1024;
        Limite.rlim_max = RLIM_INFINITY;
        if (Donnees == 0 || setrlimit(RLIMIT_DATA, &Limite) != 0) std::_Exit(2);
        // Qt goes on without the memory it could not have, and says so.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& AMessage) {
          // Leaving at once matters: a layout that carried on after a refused allocation could
          // still report a cut word and pass.
          if (AMessage.contains(u"allocate"_s)) std::_Exit(3);
        });
        const String Dump = Disposer(Source, 300);
        std::_Exit(Dump.contains(u"coupé"_s) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TEssaiDispositionHtml, ContenuQuiNeTientPas) {
  const String Source = u"<p>un</p><p>deux</p><p>trois</p><p>quatre</p>"_s;
  Document->AffecterHTML(Source);
  TypeDrawErrors Erreurs;
  // Forty pixels are too few for the four paragraphs. The document still counts as painted, and
  // the overflow is reported both in Erreurs and by FFullyVisible.
  const TRect Petit = Rect(0, 0, 200, 40);
  const TRect Utilise = Document->Draw(FBitmap.Canvas(), Petit, {}, Erreurs);
  EXPECT_TRUE(Erreurs.Contient(TypeDrawError::deNotFinished));
  EXPECT_FALSE(Document->FFullyVisible);
  EXPECT_TRUE(Document->FLoaded);
  // Measuring is not limited by the height given.
  const TRect Mesure = Document->Draw(FBitmap.Canvas(), Petit, {TypeDrawOption::doCalcSize}, Erreurs);
  // The same variable held deNotFinished after the first call, so this also shows that Draw clears
  // the errors of an earlier call.
  EXPECT_TRUE(Erreurs.EstVide());
  EXPECT_GT(Mesure.Bottom, Utilise.Bottom);
  // Measuring takes the painted state away, even from a document painted just before: another Draw
  // is needed before anything that requires a painted one.
  EXPECT_FALSE(Document->FLoaded);

  // An empty source paints the background and uses no height.
  Document->AffecterHTML(String());
  // The red brush is a trap: the pixel read below must be white, so Draw has to choose its own
  // background colour and not use the one left on the canvas.
  FBitmap.Canvas().Brush().SetColor(clRed);
  EXPECT_EQ(Document->Draw(FBitmap.Canvas(), Petit, {}, Erreurs), Rect(0, 0, 200, 0));
  EXPECT_EQ(FBitmap.Image().pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(TEssaiDispositionHtml, SansAnticrenelageQuandLeSystemeLInterdit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The Wine profile changes restrictions shared by the whole process, hence the child. The test
  // counts the pixels that are not white in the switch's first rectangle and exits with 0 only if
  // the profile did turn SansGDIPlus on and that count is zero. Reading the rectangle with at()
  // makes a switch without one fail as well.
  EXPECT_EXIT(
      {
        TypeProfilSysteme Wine;
        Wine.VersionWine = u"wine-8.0"_s;
        InitialiserRestrictionsApiWindows(Wine);
        Document->SetCouleursAuto(false);
        Disposer(u"<input type=\"toggleswitch\" value=\"puce\" checked>"_s, 300);
        const std::vector<TRect>& Rects = Document->Noeuds()[0]->FRects;
        Integer Encre = 0;
        for (Integer Y = Rects.at(0).Top; Y < Rects.at(0).Bottom; ++Y)
          for (Integer X = Rects.at(0).Left; X < Rects.at(0).Right; ++X)
            if ((FBitmap.Image().pixel(X, Y) & 0xFFFFFF) != 0xFFFFFFu) ++Encre;
        std::_Exit(RestrictionsApi().SansGDIPlus && Encre == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TEssaiDispositionHtml, FondPretJeuDeCouleursEtDuree) {
  Document->SetCouleursAuto(false);
  EXPECT_EQ(Document->JeuCouleur, JeuCouleursNeutre());
  struct TAppel {
    THtmlDocument* Document;
    TCanvas* Canvas;
    TRect Zone;
    QRgb Fond;
  };
  std::vector<TAppel> Appels;
  // The pixel is read during the call, not after the draw, so Fond tells what the background was
  // when the handler ran. That is how the order, fill first and call next, is checked.
  Document->OnBackgroundReady = [&](THtmlDocument* ASender, TCanvas& ACanvas, const TRect& AZone) {
    Appels.push_back({ASender, &ACanvas, AZone, FBitmap.Image().pixel(AZone.Left + 1, AZone.Top + 1) & 0xFFFFFF});
  };
  // Red tells the two cases apart: an erased background reads white in the handler, a kept one
  // still reads red.
  const auto Rougir = [this]() {
    FBitmap.Canvas().Brush().SetColor(clRed);
    FBitmap.Canvas().FillRect(Rect(0, 0, 400, 400));
  };
  // An empty source too: the background is filled first.
  Rougir();
  Disposer(String(), 200);
  ASSERT_EQ(Appels.size(), 1u);
  EXPECT_EQ(Appels[0].Document, Document.Get());
  EXPECT_EQ(Appels[0].Canvas, &FBitmap.Canvas());
  // The zone is the whole rectangle given to Draw, 200 wide and 400 high, although an empty source
  // uses no height.
  EXPECT_EQ(Appels[0].Zone, Rect(0, 0, 200, 400));
  EXPECT_EQ(Appels[0].Fond, 0xFFFFFFu);
  // Measuring paints nothing and calls nothing; a background kept is handed over as it is.
  Disposer(u"<p>texte</p>"_s, 200, {TypeDrawOption::doCalcSize});
  EXPECT_EQ(Appels.size(), 1u);
  Rougir();
  Disposer(u"<p>texte</p>"_s, 200, {TypeDrawOption::doDoNotEraseBkg});
  ASSERT_EQ(Appels.size(), 2u);
  EXPECT_EQ(Appels[1].Fond, 0xFF0000u);
  EXPECT_GT(Document->LastDrawingTime(), 0);
  Document->AffecterHTML(u"x"_s);
  // A new source resets the duration, so a value above zero belongs to a painting of the current
  // source.
  EXPECT_EQ(Document->LastDrawingTime(), 0);
  // The colour set belongs to the document's users: the layout ignores it.
  const String Avant = Disposer(u"<p>un <b>texte</b> en <span style=\"color: red\">rouge</span></p>"_s, 200);
  Document->JeuCouleur = GetJeuxCouleurs().at(2);
  EXPECT_EQ(Disposer(u"<p>un <b>texte</b> en <span style=\"color: red\">rouge</span></p>"_s, 200), Avant);
}

TEST_F(TEssaiDispositionHtml, ImagesEtGlyphesDuProgrammeSansBranchement) {
  Document->SetCouleursAuto(false);
  Disposer(u"<img resourceid=\"essai20\"><img resourceid=\"ESSAI20\"><img resourceid=\"absente\">"
           u"<span style=\"color: #FF0000\"><pelmfont pelmcode=\""_s +
               QChar(C_icon_bug) + u"\"/></span>"_s,
           300);
  // The indexes are 0 to 2 for the three images, 3 for the span and 4 for the glyph in it. No
  // image cache is registered at this stage, so the pictures come from the resources.
  const auto* Image = static_cast<const THtmlInLine*>(Document->Noeuds()[0]);
  ASSERT_NE(Image->Image(), nullptr);
  // One picture per resource, whatever the case of its name; a missing one leaves no picture.
  EXPECT_EQ(static_cast<const THtmlInLine*>(Document->Noeuds()[1])->Image(), Image->Image());
  EXPECT_EQ(static_cast<const THtmlInLine*>(Document->Noeuds()[2])->Image(), nullptr);
  const TRect Boite = Image->FRects.front();
  EXPECT_EQ(Boite.Width(), 20);
  // At 96 pixels per inch the picture is drawn at its own size, so the pixel in the middle of the
  // box must be the same one as in the picture.
  EXPECT_EQ(FBitmap.Image().pixel(Boite.Left + 10, Boite.Top + 10), Image->Image()->Image().pixel(10, 10));
  const TRect Carre = Document->Noeuds()[4]->FRects.front();
  Integer Rouges = 0;
  for (Integer Y = Carre.Top; Y < Carre.Bottom; ++Y)
    for (Integer X = Carre.Left; X < Carre.Right; ++X)
      if ((FBitmap.Image().pixel(X, Y) & 0xFFFFFF) == 0xFF0000u) ++Rouges;
  // Only pure red pixels are counted, which leaves out the smoothed edges. Finding more than ten
  // shows that the glyph was really drawn and took the span's colour.
  EXPECT_GT(Rouges, 10);

  // The registered image cache comes before the resources.
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID},
                                                      IRef<IGestionCacheImages>(Creer<TCacheImagesEssai>()));
  Disposer(u"<img resourceid=\"Essai20\">"_s, 300);
  EXPECT_EQ(static_cast<const THtmlInLine*>(Document->Noeuds()[0])->Image()->Width(), 3);
  Document->Reset();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}

// Without a size, a picture takes its own, scaled to the screen unless it is a PNG already enlarged when loaded.
TEST_F(TEssaiDispositionHtml, ImagesDuProgrammeALEchelleDeLEcran) {
  Screen().SetPixelsPerInchEssai(192);
  // Restores the screen even if a check leaves the test early. The value is global and would
  // otherwise change the sizes seen by later tests.
  const TALaSortie Retablir([] { Screen().SetPixelsPerInchEssai(96); });
  Document->SetCouleursAuto(false);
  Disposer(u"<img resourceid=\"essai20\">"_s, 300);
  // The screen is at twice 96 pixels per inch, so the 20 pixel picture takes 40; below, the
  // cache's plain bitmap goes from 3 to 6 in the same way.
  EXPECT_EQ(Document->Noeuds()[0]->FRects.front().Width(), 40);
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID},
                                                      IRef<IGestionCacheImages>(Creer<TCacheImagesEssai>()));
  // Declared after the other guard, so it runs first on the way out, and after the Reset that ends
  // the test.
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID); });
  Disposer(u"<img resourceid=\"Essai20\">"_s, 300);
  EXPECT_EQ(Document->Noeuds()[0]->FRects.front().Width(), 6);
  Document->Reset();
}

// An image's box: its declared sides, the other one in proportion, its own size without any; margins around it;
// stretched to a box other than its size; left out when it cannot fit the rectangle at all.
TEST_F(TEssaiDispositionHtml, TaillesEtMargesDesImages) {
  // Without margins the box starts at (3, 3), so a left margin of 5 and a top one of 4 move it to
  // (8, 7). A height of 20 doubles the 20 by 10 picture to 40 by 20. The last two exceed the 300
  // by 400 drawing rectangle: an empty box stands for an image that gets no rectangle.
  const struct {
    const char16_t* Style;
    TRect Boite;
  } Cas[] = {
      {u"", Bounds(3, 3, 20, 10)},
      {u"width: 30px; height: 7px", Bounds(3, 3, 30, 7)},
      {u"height: 20px", Bounds(3, 3, 40, 20)},
      {u"margin-left: 5px; margin-top: 4px; margin-right: 6px", Bounds(8, 7, 20, 10)},
      {u"width: 400px", TRect()},
      {u"height: 500px", TRect()},
  };
  Document->SetCouleursAuto(false);
  for (const auto& LCas : Cas) {
    const String Style = String::fromUtf16(LCas.Style);
    SCOPED_TRACE(Style.toStdString());
    FBitmap.Canvas().Brush().SetColor(clWhite);
    FBitmap.Canvas().FillRect(Rect(0, 0, 400, 400));
    Disposer(u"<img style=\""_s + Style + u"\" src=\"data:image/png;base64,"_s + ImageEssai() + u"\">b"_s, 300);
    const auto* Image = static_cast<const THtmlInLine*>(Document->Noeuds()[0]);
    ASSERT_NE(Image->Image(), nullptr);
    if (LCas.Boite.IsEmpty()) {
      EXPECT_TRUE(Image->FRects.empty());
      continue;
    }
    ASSERT_EQ(Image->FRects.size(), 1u);
    const TRect Boite = Image->FRects.front();
    EXPECT_EQ(Boite, LCas.Boite);
    // Right and Bottom are exclusive, hence the -1. Red in both opposite corners shows the picture
    // stretched over its whole box, and the pixel at Right, just outside, must not be red.
    for (const TPoint Coin : {Boite.TopLeft(), TPoint{Boite.Right - 1, Boite.Bottom - 1}})
      EXPECT_EQ(FBitmap.Image().pixel(Coin.X, Coin.Y), qRgb(255, 0, 0));
    EXPECT_NE(FBitmap.Image().pixel(Boite.Right, Boite.Top), qRgb(255, 0, 0));
    const auto* Suite = static_cast<const THtmlInLine*>(Document->Noeuds()[1]);
    ASSERT_FALSE(Suite->FRects.empty());
    // The text that follows starts where the image's box ends, plus the right margin of 6 in the
    // one case that declares it.
    EXPECT_EQ(Suite->FRects.front().Left, Boite.Right + (Style.contains(u"margin-right"_s) ? 6 : 0));
  }
  Document->Reset();
}

// With an even spacing of 2 or more, a cell's own border loses one pixel at the right and the bottom, so that
// neighbouring frames do not overlap, unless the cell spans rows.
TEST_F(TEssaiDispositionHtml, CadresDesCellulesDUnTableauABordureDeDeux) {
  Document->SetCouleursAuto(false);
  Disposer(u"<table border=\"2\"><tr><td rowspan=\"2\" style=\"border: 1px solid red\">a</td>"
           u"<td style=\"border: 1px solid red\">b</td></tr><tr><td>c</td></tr></table>"_s,
           300);
  // Finds a cell as the parent of the run with the given text. The typed null at the end is needed
  // because the returns of a lambda must all have the same type.
  const auto Cellule = [this](const String& ATexte) {
    for (THtmlContent* Noeud : Document->Noeuds())
      if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiText}) &&
          static_cast<THtmlInLine*>(Noeud)->ClearText() == ATexte)
        return Noeud->Parent();
    return static_cast<THtmlContent*>(nullptr);
  };
  THtmlContent* Fusionnee = Cellule(u"a"_s);
  THtmlContent* Simple = Cellule(u"b"_s);
  ASSERT_TRUE(Fusionnee != nullptr && Simple != nullptr);
  const TRect Boite = Simple->FRects.front();
  EXPECT_EQ(Simple->FDrawBorderRect, Rect(Boite.Left, Boite.Top, Boite.Right - 1, Boite.Bottom - 1));
  EXPECT_EQ(Fusionnee->FDrawBorderRect, Fusionnee->FRects.front());
  Document->Reset();
}

// A table measured in one place and painted lower, at the same width, keeps its layout: its caption is painted
// above its cells at the new place, not where it was measured.
TEST_F(TEssaiDispositionHtml, LegendePeinteLaOuEstLeTableau) {
  Document->SetCouleursAuto(false);
  Document->AffecterHTML(u"<table><caption>titre</caption><tr><td>cellule</td></tr></table>"_s);
  Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
  TypeDrawErrors Erreurs;
  // The two rectangles have the same size, 300 by 150, and differ only by their top, 0 then 200. A
  // caption left where it was measured would have a top below 200.
  Document->Draw(FBitmap.Canvas(), Rect(0, 0, 300, 150), {TypeDrawOption::doCalcSize}, Erreurs);
  Document->Draw(FBitmap.Canvas(), Rect(0, 200, 300, 350), {}, Erreurs);
  const auto Texte = [this](const String& ATexte) {
    for (THtmlContent* Noeud : Document->Noeuds())
      if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiText}) &&
          static_cast<THtmlInLine*>(Noeud)->ClearText() == ATexte)
        return Noeud->FRects.front();
    return TRect();
  };
  const TRect Titre = Texte(u"titre"_s);
  EXPECT_GE(Titre.Top, 200);
  EXPECT_LE(Titre.Bottom, Texte(u"cellule"_s).Top);
  Document->Reset();
}

TEST_F(TEssaiDispositionHtml, PngDuProgrammeImprimeSurLeFondDeLaPage) {
  // Half-transparent green on the left, transparent on the right.
  QImage Verte(20, 10, QImage::Format_ARGB32);
  Verte.fill(Qt::transparent);
  for (Integer Y = 0; Y < 10; ++Y)
    for (Integer X = 0; X < 10; ++X)
      Verte.setPixel(X, Y, qRgba(0, 255, 0, 128));
  // The plain pointer serves to fill the cache in; the IRef made at registration then takes charge
  // of it.
  auto* Cache = Creer<TCacheImagesEssai>();
  Cache->FPng.Assign(Verte);
  Cache->FNom = u"Verte"_s;
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID}, IRef<IGestionCacheImages>(Cache));
  Document->SetCouleursAuto(false);
  const String Source = u"<p style=\"background-color: #0000FF\"><img resourceid=\"Verte\"></p>"_s;
  struct TCas {
    TypeDrawOptions Options;
    // Colour expected in the left half. Green at an opacity of 128 out of 255 over blue gives 128
    // of green and leaves 127 of blue; over white it leaves 127 of red and of blue with full
    // green.
    QRgb Gauche;
  };
  // Printed, the half-transparent pixels blend with the page's white, not with the paragraph's blue.
  for (const auto& [Options, Gauche] :
       {TCas{{}, qRgb(0, 128, 127)}, TCas{{TypeDrawOption::doPrintMode}, qRgb(127, 255, 127)}}) {
    Disposer(Source, 300, Options);
    const TRect Boite = Document->Noeuds()[1]->FRects.front();
    ASSERT_EQ(Boite.Width(), 20);
    const QRgb Pixel = FBitmap.Image().pixel(Boite.Left + 2, Boite.Top + 2);
    // The differences of the three channels are added up and may reach 6, which absorbs the
    // rounding of the blend but not a confusion between the two backgrounds.
    EXPECT_LE(std::abs(qRed(Pixel) - qRed(Gauche)) + std::abs(qGreen(Pixel) - qGreen(Gauche)) +
                  std::abs(qBlue(Pixel) - qBlue(Gauche)),
              6)
        << Options.Contient(TypeDrawOption::doPrintMode) << ' ' << std::hex << Pixel;
    // Column 15 is in the fully transparent half: the paragraph's blue must show there in both
    // modes, so printing may not lay a white block under the whole picture.
    EXPECT_EQ(FBitmap.Image().pixel(Boite.Left + 15, Boite.Top + 2) & 0xFFFFFF, 0x0000FFu);
  }
  Document->Reset();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}

TEST_F(TEssaiDispositionHtml, NoeudRedessineSeul) {
  Document->SetCouleursAuto(false);
  Disposer(u"<p>un <b>deux</b> trois</p>"_s, 300);
  THtmlContent* Texte = Document->Noeuds()[2]->ChildNodes().front();
  // A copy, not a reference, since it is compared with the node's rectangles after the redraw.
  const std::vector<TRect> Avant = Texte->FRects;
  ASSERT_FALSE(Avant.empty());
  // The thresholds accept the smoothed pixels of red text, while black or grey text on white fails
  // them because its three channels stay close.
  const auto Rouges = [this](const TRect& ARect) {
    Integer Nombre = 0;
    for (Integer Y = ARect.Top; Y < ARect.Bottom; ++Y)
      for (Integer X = ARect.Left; X < ARect.Right; ++X)
        if (const QRgb P = FBitmap.Image().pixel(X, Y); qRed(P) > 150 && qGreen(P) < 80 && qBlue(P) < 80) ++Nombre;
    return Nombre;
  };
  EXPECT_EQ(Rouges(Avant.front()), 0);
  // Only the node changes, in place; the canvas is not kept after the draws. A run takes its container's
  // font.
  Document->Noeuds()[2]->SetColorFont(clRed);
  Document->ReDrawNode(Texte, FBitmap.Canvas());
  EXPECT_EQ(Texte->FRects, Avant);
  EXPECT_GT(Rouges(Avant.front()), 0);
  // The neighbouring run "un " must show no red: only the node asked for is painted again.
  EXPECT_EQ(Rouges(Document->Noeuds()[1]->FRects.front()), 0);
  EXPECT_EQ(Document->FCanvas, nullptr);
  // Not before a painting.
  Disposer(u"<p>un</p>"_s, 300, {TypeDrawOption::doCalcSize});
  Document->ReDrawNode(Document->Noeuds()[1], FBitmap.Canvas());
  EXPECT_EQ(Document->FCanvas, nullptr);
}

// Reset forgets the last painted run: after a painted multi-page run, a new source, or writing CouleursAuto,
// leaves the document unloaded, without page heights, at page 0.
TEST_F(TEssaiDispositionHtml, ResetOublieLeDessinEtLesPages) {
  String Source;
  for (Integer I = 0; I < 30; ++I)
    Source += u"<p>Ligne %1</p>"_s.arg(I);
  // Two ways of emptying a document, each tried after a fresh painting.
  const std::function<void()> Vidages[] = {[&] { Document->AffecterHTML(u"<p>autre</p>"_s); },
                                           [&] { Document->SetCouleursAuto(true); }};
  for (const auto& Vider : Vidages) {
    Document->AffecterHTML(Source);
    // Has to come after AffecterHTML, which clears the page heights. The thirty lines do not fit
    // the first page of 100 pixels, so the draw moves the page index from 0 to 1.
    Document->SetPagesHeights({100, 100, 100}, 0);
    TypeDrawErrors Erreurs;
    Document->Draw(FBitmap.Canvas(), Rect(0, 0, 200, 100), {TypeDrawOption::doMultiPages}, Erreurs);
    ASSERT_TRUE(Document->FLoaded);
    ASSERT_EQ(Document->PageIndex(), 1);
    Vider();
    EXPECT_FALSE(Document->FLoaded);
    EXPECT_TRUE(Document->PagesHeights().empty());
    EXPECT_EQ(Document->PageIndex(), 0);
  }
}

// With OnBackgroundReady assigned, the parse takes the document's own back colour away and the page colour fills
// the background; without a handler, the document's own colour fills it.
TEST_F(TEssaiDispositionHtml, FondPropreRetireAvecOnBackgroundReady) {
  Document->SetCouleursAuto(false);
  for (const bool Gestionnaire : {true, false}) {
    SCOPED_TRACE(Gestionnaire);
    Document->OnBackgroundReady = nullptr;
    if (Gestionnaire) Document->OnBackgroundReady = [](THtmlDocument*, TCanvas&, const TRect&) {};
    Document->AffecterHTML(u"<p>x</p>"_s);
    // Written between AffecterHTML and Draw on purpose: the source is parsed inside Draw, and it
    // is that parse which removes the colour when a handler is assigned.
    Document->FColors[TypeFontColorStyle::fcsBkg] = clYellow;
    TypeDrawErrors Erreurs;
    Document->Draw(FBitmap.Canvas(), Rect(0, 0, 200, 100), {}, Erreurs);
    EXPECT_EQ(Document->ColorBack(), Gestionnaire ? clNone : clYellow);
    // The point is near the bottom right corner of the 200 by 100 rectangle, away from the text,
    // so it shows the background alone.
    EXPECT_EQ(FBitmap.Image().pixel(190, 90) & 0xFFFFFF, Gestionnaire ? 0xFFFFFFu : 0xFFFF00u);
  }
}

// OnDestroy is called once, with the document, while its nodes are still listed.
TEST(DocumentHtml, OnDestroyAuDebutDeLaDestruction) {
  Integer Appels = 0;
  const THtmlDocument* Recu = nullptr;
  size_t Noeuds = 0;
  const THtmlDocument* Detruit = nullptr;
  {
    TPossede<THtmlDocument> Document(new THtmlDocument);
    // Kept only to compare addresses; it is not followed once the document is gone.
    Detruit = Document.Get();
    Document->AffecterHTML(u"<p>a</p>"_s);
    Document->PrepareDocument();
    // The lambda writes to variables declared outside the inner block, which therefore outlive the
    // document whose destruction calls it.
    Document->OnDestroy = [&](THtmlDocument* ASender) {
      ++Appels;
      Recu = ASender;
      Noeuds = ASender->Noeuds().size();
    };
  }
  EXPECT_EQ(Appels, 1);
  EXPECT_EQ(Recu, Detruit);
  // The paragraph and its text: the count read in the handler shows that the nodes had not been
  // freed yet.
  EXPECT_EQ(Noeuds, 2u);
}
