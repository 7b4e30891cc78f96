// 10,000 rows of six columns to a PDF through the report, against QTextDocument::print of the same table to
// a QPdfWriter of the same page and resolution. Each side runs in a fresh child process of this program, so
// that each peak resident memory is its own; the parent prints the time ratio and both peaks.

#include "impression/mecanisme/ImpressionCibleImage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr Integer NombreLignes = 10000;
constexpr Integer NombreColonnes = 6;

String Cellule(Integer ALigne, Integer AColonne) { return u"L%1 C%2"_s.arg(ALigne).arg(AColonne); }

// One row of six framed cells per block.
class TImprimableSixColonnes final : public TImprimable {
  NORVIK_CLASSE(TImprimableSixColonnes, TImprimable);

  // The report is reached through this constructor's reference; the zero gutters match the
  // cellspacing of 0 on the other side's table.
  explicit TImprimableSixColonnes(TRapport& ARapport) : TImprimable(ARapport) {
    Options().GouttieresBlocs = TGouttieres(0, 0);
  }

  // Draws row FLigne without advancing it, so a repeated call before Suivant draws the same row
  // again.
  bool Imprimer(TBlocImpression& ABloc, bool) override {
    TCanvas& Canvas = *ABloc.Canvas();
    TDessinImp::FixerPolice(Canvas.Font(), u"Arial"_s, 9);
    const TRect Ligne = ABloc.Rect();
    // Whole division: the remainder, at most 5 pixels, stays blank at the right. A width of 4700
    // gives cells of 783 and leaves 2. Each cell's right edge is the left edge of the next.
    const Integer Largeur = Ligne.Width() / NombreColonnes;
    for (Integer C = 0; C < NombreColonnes; ++C) {
      const TRect Case = Rect(Ligne.Left + C * Largeur, Ligne.Top, Ligne.Left + (C + 1) * Largeur, Ligne.Bottom);
      TDessinImp::EncadrerRect(Canvas, Case, {TypeTraitCellule::impTraitCadre});
      EcrireTexteDansMarges(Canvas, Case, Cellule(FLigne, C), TAlignment::taLeftJustify, TAlignment::taCenter, true,
                            u"."_s);
    }
    return true;
  }
  void Suivant() override { ++FLigne; }
  // FLigne is the row to draw next, from 0: the last one drawn is 9999, and the content ends once
  // Suivant brings it to 10000.
  bool ContenuTermine() override { return FLigne >= NombreLignes; }
  // Goes back to the first row; otherwise a further pass over the content would find it already
  // finished.
  void ViderDonnees() override { FLigne = 0; }
  // A block is as wide as the report's page and 0.6 cm high, about 142 pixels at 600 per inch.
  TSize GetTailleBloc(bool, bool, TypeOptionsBloc& AOptions) override {
    AOptions = {TypeOptionBloc::obALaLigne, TypeOptionBloc::obHauteurFixe};
    return {Rapport().GetTaillePage().cx, ConvertisseurUnitesCourant()->CentimetresEnPixelsY(0.6)};
  }

protected:
  // Protected, so the object cannot be a local variable nor be deleted by outside code:
  // ParLeRapport makes it with Creer.
  ~TImprimableSixColonnes() override = default;

private:
  Integer FLigne = 0;
};

void ParLeRapport(const QString& AFichier) {
  TRapport Rapport;
  auto* const Cible = Creer<TCibleRapportGenerationPDF>(Rapport);
  Rapport.ListeCibles().AjouterCible(Cible, TypeCibleRapport::impCiblePDF);
  Rapport.SetCibleRapport(Cible, TypeCibleRapport::impCiblePDF);
  Rapport.Options().Orientation = TPrinterOrientation::poPortrait;
  Cible->GetOptionsPDF().SetPDFModifiable(true);
  // Must exist before the preview is launched, since it supplies the rows.
  Creer<TImprimableSixColonnes>(Rapport);
  Rapport.LancerApercu();
  Cible->CreerExportPDF(true);
  Cible->ExportPDF()->Filename = AFichier;
  Cible->GenererPDFDocument(&Cible->Documents().DocumentUnique(), nullptr);
  Cible->LibererExportPDF();
  Rapport.LibererApercu();
}

// The caller's timer covers all of this: building the markup, parsing it, laying it out and
// writing the PDF.
void ParQTextDocument(const QString& AFichier) {
  String Html = u"<table border=\"1\" cellspacing=\"0\" width=\"100%\">"_s;
  for (Integer L = 0; L < NombreLignes; ++L) {
    Html += u"<tr>"_s;
    for (Integer C = 0; C < NombreColonnes; ++C)
      Html += u"<td>"_s + Cellule(L, C) + u"</td>"_s;
    Html += u"</tr>"_s;
  }
  Html += u"</table>"_s;
  QTextDocument Document;
  Document.setDefaultFont(QFont(u"Arial"_s, 9));
  Document.setHtml(Html);
  QPdfWriter Ecrivain(AFichier + u".pdf"_s);
  Ecrivain.setResolution(600);
  Ecrivain.setPageSize(QPageSize(QPageSize::A4));
  Ecrivain.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  Document.print(&Ecrivain);
}

// "<ms> <kB>" of one side, run in a fresh process.
QStringList Mesurer(const QString& AProgramme, const QString& ACote, const QString& AFichier) {
  QProcess Enfant;
  Enfant.start(AProgramme, {u"--enfant"_s, ACote, AFichier});
  // No time limit, as the default of 30 seconds could cut a slow side short.
  Enfant.waitForFinished(-1);
  // "1234 56789" gives two items; a child that printed nothing gives a single empty one, which
  // main rejects by the count.
  return QString::fromUtf8(Enfant.readAllStandardOutput()).trimmed().split(u' ');
}

}  // namespace

int main(int argc, char** argv) {
  // Both variables are set before QApplication, which picks its platform plugin when constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // No printer: the pages are at 600 pixels per inch, as the PDF writer of the other side.
  qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
  QApplication Application(argc, argv);
  const QStringList Arguments = Application.arguments();
  if (Arguments.size() == 4 && Arguments[1] == u"--enfant"_s) {
    // Started after QApplication, so the process's start-up is left out of the time, though the
    // peak memory includes it.
    QElapsedTimer Chrono;
    Chrono.start();
    if (Arguments[2] == u"rapport"_s)
      ParLeRapport(Arguments[3]);
    else
      ParQTextDocument(Arguments[3]);
    const qint64 Ms = Chrono.elapsed();
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    std::printf("%lld %ld\n", static_cast<long long>(Ms), Usage.ru_maxrss);
    return 0;
  }
  QTemporaryDir Dossier;
  const QStringList Rapport = Mesurer(Arguments[0], u"rapport"_s, Dossier.filePath(u"rapport"_s));
  const QStringList Qt = Mesurer(Arguments[0], u"qt"_s, Dossier.filePath(u"qt"_s));
  if (Rapport.size() != 2 || Qt.size() != 2) {
    std::printf("Mesure impossible\n");
    return 1;
  }
  // The divisor is at least 1 ms, so a time of 0 cannot divide by zero; 1500 ms against 1000 ms
  // prints 1.50.
  std::printf("%d lignes de %d colonnes en PDF : TRapport %s ms (pic %s Ko), QTextDocument::print %s ms (pic %s Ko), "
              "rapport/Qt = %.2f (objectif 1.5)\n",
              NombreLignes, NombreColonnes, qPrintable(Rapport[0]), qPrintable(Rapport[1]), qPrintable(Qt[0]),
              qPrintable(Qt[1]), Rapport[0].toDouble() / std::max(1.0, Qt[0].toDouble()));
  return 0;
}
