/*
 * Runs reports through image-based targets without a printer and examines what comes out. The PDF
 * tests preview a table, export its first document and read the file back for its page count,
 * size, encryption and words. The archive test records the batches that a report hands over and
 * checks that they respect a size limit and that the sources are restored first. The last test
 * checks that debug drawing leaves the canvas settings as it found them.
 */
#include "impression/mecanisme/ImpressionCibleImage.h"

#include "impression/dessin/TraceDebug.h"
#include "support/ApplicationWidgets.h"
#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "support/ImprimablesEssai.h"
#include "support/Leve.h"
#include "support/PdfEssai.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using enum TPrinterOrientation;

QStringList Lignes(Integer ANombre) {
  QStringList Resultat;
  for (Integer I = 1; I <= ANombre; ++I)
    Resultat << u"Ligne %1"_s.arg(I);
  return Resultat;
}

// Without printer: pages at 600 pixels per inch.
class CibleImage : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    ApplicationWidgets();
    // The target is registered under its kind and then selected; the fixture keeps a plain pointer
    // and never frees it.
    FCible = Creer<TCibleRapportGenerationPDF>(FRapport);
    FRapport.ListeCibles().AjouterCible(FCible, TypeCibleRapport::impCiblePDF);
    FRapport.SetCibleRapport(FCible, TypeCibleRapport::impCiblePDF);
    FRapport.Options().Orientation = poPortrait;
  }

  // The PDF of the first document of a preview of ALignes rows.
  QString Pdf(const QString& ANom, Integer ALignes) {
    // The table stays in the report after the call, so a second call in the same test lays out
    // both tables and still exports document 0.
    Creer<TImprimableTableau>(FRapport, Lignes(ALignes));
    FRapport.LancerApercu();
    FCible->CreerExportPDF(true);
    FCible->ExportPDF()->Filename = Chemin(ANom);
    // The pages come from the preview, so it must stay open until the PDF is written; the export
    // object is released before it.
    EXPECT_TRUE(FCible->GenererPDFDocument(FCible->Documents().GetValeur(0), nullptr));
    FCible->LibererExportPDF();
    FRapport.LibererApercu();
    // The generation adds the extension itself. The path matches the file only when the name
    // needed no correction.
    return Chemin(ANom + u".pdf"_s);
  }

  // Declared before the report, so the variable is set before the report is built and until after
  // it is destroyed.
  const TVariableEnvironnement FCups{"CUPS_SERVER", "/nonexistent/cups.sock"};
  TRapport FRapport;
  TCibleRapportGenerationPDF* FCible = nullptr;
};

TEST_F(CibleImage, TailleDesPagesALaResolutionDeLaCible) {
  EXPECT_FALSE(FCible->AvecImprimante());
  EXPECT_EQ(FCible->GetResolution(), (TSize{600, 600}));
  EXPECT_EQ(FCible->GetTaillePage(), (TSize{4963, 7019}));
  FRapport.Options().Orientation = poLandscape;
  EXPECT_EQ(FCible->GetTaillePage(), (TSize{7019, 4963}));
  TRenduImage& Rendu = FCible->GetOptionsImage().RenduImage();
  Rendu.SetFormatDocument(TypeFormatDocument::impPersonnalise);
  Rendu.SetTailleDocumentPersonnaliseX(96);
  Rendu.SetTailleDocumentPersonnaliseY(48);
  // Custom sizes count 96 units per inch: 96 × 600 / 96 = 600 and 48 × 600 / 96 = 300.
  EXPECT_EQ(FCible->GetTaillePage(), (TSize{600, 300}));
  Rendu.SetFormatDocument(TypeFormatDocument::impA4);
  FCible->SetOrientation(poLandscape);
  // In tenths of a millimetre: a lying A4 sheet is 297 mm by 210 mm.
  EXPECT_EQ(FRapport.GetTaillePapier(), (TSize{2970, 2100}));
  EXPECT_LEVE(FCible->Lancer(), EExceptionImpression, u"TCibleRapportGenerationPDF ne gère pas Lancer"_s);
}

TEST_F(CibleImage, PdfProtegeAvecSesMotsEtSaTaille) {
  const QString Fichier = Pdf(u"Tableau : essai"_s, 80);
  // The name is made valid for a file.
  EXPECT_TRUE(QFile::exists(Chemin(u"Tableau  essai.pdf"_s)));
  const QMap<QString, QString> Infos = InfosPdf(Chemin(u"Tableau  essai.pdf"_s));
  ASSERT_FALSE(Infos.contains(u"Erreur"_s)) << Infos.value(u"Erreur"_s).toStdString();
  EXPECT_EQ(Infos.value(u"Pages"_s), u"3"_s);
  EXPECT_TRUE(Infos.value(u"Page size"_s).startsWith(u"595 x 842 pts"_s)) << Infos.value(u"Page size"_s).toStdString();
  EXPECT_EQ(Infos.value(u"Producer"_s), u"Norvik"_s);
  EXPECT_EQ(Infos.value(u"Author"_s), u"Norvik"_s);
  // The default options encrypt the file but let it open without a password: printing is allowed,
  // copying and changing are refused.
  EXPECT_EQ(Infos.value(u"Encrypted"_s), u"yes (print:yes copy:no change:no addNotes:no algorithm:AES-256)"_s);
  // The rows are words of the PDF, on 12 points of height.
  const std::vector<TMotPdf> Mots = MotsPdf(Chemin(u"Tableau  essai.pdf"_s));
  // Only the number is searched, because the words of "Ligne 80" are separate in the PDF. As the
  // last row, it must be on the last page.
  const auto Ligne80 = std::find_if(Mots.begin(), Mots.end(), [](const TMotPdf& M) { return M.Texte == u"80"_s; });
  ASSERT_NE(Ligne80, Mots.end());
  EXPECT_EQ(Ligne80->Page, 3);
  const double Hauteur = Ligne80->YMax - Ligne80->YMin;
  EXPECT_GT(Hauteur, 10.0);
  EXPECT_LT(Hauteur, 16.0);
  // 1 cm of margin and the text margin: the first row starts about 1.1 cm from the left edge.
  const auto Ligne1 = std::find_if(Mots.begin(), Mots.end(), [](const TMotPdf& M) { return M.Texte == u"Ligne"_s; });
  ASSERT_NE(Ligne1, Mots.end());
  // In points: 1 cm is about 28.3 and 1.1 cm about 31.2, both within the accepted 27.5 to 31.5.
  EXPECT_NEAR(Ligne1->XMin, 29.5, 2.0);
}

TEST_F(CibleImage, PlageDePagesMotDePasseEtPdfModifiable) {
  TOptionsCibleAvecProtectionPDF& O = FCible->GetOptionsPDF();
  // Both limits are included, so pages 2 and 3 give a PDF of two pages.
  O.SetLimiteNumeroPremierePage(2);
  O.SetLimiteNumeroDernierePage(3);
  O.SetPDFProtegeParMdp(true);
  O.SetPDFMotDePasse(u"secret"_s);
  O.SetPDFImprimable(false);
  const QString Protege = Pdf(u"protege"_s, 120);
  // A PDF that cannot be opened is reported under the key "Erreur" and not by a failed call.
  EXPECT_TRUE(InfosPdf(Protege).value(u"Erreur"_s).contains(u"Incorrect password"_s));
  const QMap<QString, QString> Infos = InfosPdf(Protege, u"secret"_s);
  EXPECT_EQ(Infos.value(u"Pages"_s), u"2"_s);
  EXPECT_TRUE(Infos.value(u"Encrypted"_s).startsWith(u"yes (print:no"_s));
  const std::vector<TMotPdf> Mots = MotsPdf(Protege, u"secret"_s);
  // Row 1 is on the first page, which the range leaves out.
  EXPECT_TRUE(std::none_of(Mots.begin(), Mots.end(), [](const TMotPdf& M) { return M.Texte == u"1"_s; }));
  // Modifiable: neither encryption nor password, whatever the protection asked.
  O.SetPDFModifiable(true);
  const QMap<QString, QString> Libre = InfosPdf(Pdf(u"libre"_s, 1));
  EXPECT_EQ(Libre.value(u"Encrypted"_s), u"no"_s);
  EXPECT_EQ(Libre.value(u"Producer"_s), u"Norvik"_s);
}

// Archives each batch it receives, noting the report's sources at that time.
class TRapportArchive final : public TRapport {
public:
  std::vector<Integer> Lots;
  std::vector<qsizetype> Tailles;
  std::vector<const TSourceImprimable*> SourcesALArchivage;
  bool EstImpressionArchivee() override { return true; }
  // Plain pointers, used only to compare identity and order.
  std::vector<const TSourceImprimable*> Sources() const {
    std::vector<const TSourceImprimable*> Resultat;
    for (const TPossede<TSourceImprimable>& Source : SourcesImprimable())
      Resultat.push_back(Source.Get());
    return Resultat;
  }

protected:
  void ArchiverDocuments(const std::vector<std::pair<QByteArray, const TDocument*>>& ALot) override {
    // Noted before anything else, to show that the sources are already restored when the archiving
    // starts.
    SourcesALArchivage = Sources();
    Lots.push_back(Integer(ALot.size()));
    for (const auto& [Pdf, Document] : ALot) {
      Tailles.push_back(Pdf.size());
      // Each PDF must have as many pages as the document it is paired with.
      EXPECT_EQ(InfosPdfMemoire(Pdf).value(u"Pages"_s), QString::number(Document->Pages().Nombre));
    }
  }
};

// Lays the pages out and keeps them for the archive, without output of its own.
class TCibleArchive final : public TCibleRapportImage {
  NORVIK_CLASSE(TCibleArchive, TCibleRapportImage);

  using TCibleRapportImage::TCibleRapportImage;
  // Returning true lets the run count as a success, so that the archiving follows.
  bool Lancer() override { return true; }

protected:
  ~TCibleArchive() override = default;
};

TEST(Archives, LotsLimitesEnTaille) {
  ApplicationWidgets();
  const TVariableEnvironnement Cups("CUPS_SERVER", "/nonexistent/cups.sock");
  TRapportArchive Rapport;
  auto* const Cible = Creer<TCibleArchive>(Rapport);
  Rapport.ListeCibles().AjouterCible(Cible, TypeCibleRapport::impCibleImprimante);
  Rapport.SetCibleRapport(Cible, TypeCibleRapport::impCibleImprimante);
  Creer<TImprimableLettre>(Rapport, 2);
  for (const String& Nom : {u"Durand"_s, u"Martin"_s, u"Petit"_s}) {
    TypeDestinataireMaileva A;
    A.Nom = Nom;
    Rapport.AjouterSourceImprimable(Creer<TSourceLettre>(A));
  }
  ASSERT_TRUE(Rapport.Lancer());
  // Under the default limit the three letters fit in one batch.
  EXPECT_EQ(Rapport.Lots, std::vector<Integer>{3});
  // The archives are made once the sources are back.
  EXPECT_EQ(Rapport.SourcesALArchivage.size(), 3u);
  EXPECT_EQ(Rapport.SourcesALArchivage, Rapport.Sources());
  // A batch closes once its documents pass the limit: the first two letters, then the last one. The
  // sources were put back after the first run.
  ASSERT_EQ(Rapport.Tailles.size(), 3u);
  // With sizes of 1000 each, the limit would be 1500: one letter stays below it, the second brings
  // the batch to 2000 and closes it, and the third goes alone.
  Rapport.SetLimiteLotArchives(Rapport.Tailles[0] + Rapport.Tailles[1] / 2);
  Rapport.Lots.clear();
  ASSERT_TRUE(Rapport.Lancer());
  EXPECT_EQ(Rapport.Lots, (std::vector<Integer>{2, 1}));
}

TEST(TraceDebug, TexteVideNeDessineRien) {
  ApplicationWidgets();
  TBitmap Image(100, 50);
  Image.Canvas().FillRect(Rect(0, 0, 100, 50));
  Image.Canvas().Font().SetHeight(-9);
  // An empty text must leave the font height as it was; the zone below, which does draw, must put
  // back both the font and the pen.
  TTraceDebug::TraceTexte(Image.Canvas(), Rect(0, 0, 100, 50), clRed, String());
  EXPECT_EQ(Image.Canvas().Font().GetHeight(), -9);
  TTraceDebug::TraceZone(Image.Canvas(), Rect(10, 10, 90, 40), clRed, u"Zone"_s);
  EXPECT_EQ(Image.Canvas().Font().GetHeight(), -9);
  EXPECT_EQ(Image.Canvas().Pen().GetStyle(), TPenStyle::psSolid);
  // The mask removes the alpha byte, leaving pure red at the top left corner of the frame.
  EXPECT_EQ(Image.Image().pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
