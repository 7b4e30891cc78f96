// The PDF of one document of a run, and the archive of a run in batches (operations of TRapport).

#include "impression/mecanisme/ImpressionCibleImage.h"

#include <QBuffer>

// Copies the settings it needs from the current target to a temporary PDF target, then has that
// target draw the document's pages, still held by this report, into a byte array. A document
// without pages gives an empty array.
QByteArray TRapport::GenererStreamPDFDocument(const TDocument& ADocument, bool APourArchivage) {
  QByteArray Resultat;
  QBuffer Flux(&Resultat);
  Flux.open(QIODevice::WriteOnly);
  const TPossede<TCibleRapportGenerationPDF> Generation(Creer<TCibleRapportGenerationPDF>(*this));
  TOptionsCibleAvecProtectionPDF& O = Generation->GetOptionsPDF();
  const TOptionsCible& Courantes = FCibleCourante->Options();
  Generation->SetAvecMargesMaileva(FCibleCourante->AvecMargesMaileva());
  O.SetUnDocumentParRessource(Courantes.GetUnDocumentParRessource());
  // GenererPDFDocument tests the page range only when documents are not split per resource, so the
  // limits matter only in this case.
  if (!O.GetUnDocumentParRessource()) {
    O.SetLimiteNumeroPremierePage(Courantes.GetLimiteNumeroPremierePage());
    O.SetLimiteNumeroDernierePage(Courantes.GetLimiteNumeroDernierePage());
  }
  const auto* const Protection = dynamic_cast<const TOptionsCibleAvecProtectionPDF*>(&Courantes);
  if (APourArchivage) {
    O.SetPDFImprimable(true);
    O.SetPDFModifiable(false);
    O.SetPDFProtegeParMdp(false);
    O.SetInclurePolices(false);
  } else if (FTypeCibleCourante == TypeCibleRapport::impCiblePDF && Protection) {
    O.SetPDFImprimable(Protection->GetPDFImprimable());
    O.SetPDFModifiable(Protection->GetPDFModifiable());
    O.SetPDFProtegeParMdp(Protection->GetPDFProtegeParMdp());
    O.SetInclurePolices(Protection->GetInclurePolices());
    O.SetPDFMotDePasse(Protection->GetPDFMotDePasse());
    O.RenduImage().Assign(Protection->RenduImage());
  }
  // The options must be complete before this call, because the exporter takes its protection from
  // them when it is created.
  Generation->CreerExportPDF(false);
  Generation->GenererPDFDocument(&ADocument, &Flux);
  return Resultat;
}

void TRapport::GenererArchives() {
  std::vector<std::pair<QByteArray, const TDocument*>> Lot;
  TListeDocuments& Documents = FCibleCourante->Documents();
  if (FProgression) FProgression->SetValeurMax(Documents.Count());
  if (Documents.Count() == 0 && FTypeCibleCourante != TypeCibleRapport::impCibleICAL &&
      FTypeCibleCourante != TypeCibleRapport::impCiblePublication) {
    GenererPages();
    ValiderGenerationPage();
  }
  Int64 Total = 0;
  for (Integer I = 0; I < Documents.Count(); ++I) {
    QByteArray Pdf = GenererStreamPDFDocument(*Documents.GetValeur(I), true);
    Total += Pdf.size();
    // The batch keeps pointers to the documents, so the list must not change before the batch is
    // archived.
    Lot.emplace_back(std::move(Pdf), Documents.GetValeur(I));
    Progresser(1);
    // A batch goes out once its size passes the limit, so the PDF that passes it is still part of
    // it. With a limit of 10 and PDFs of 4, 5 and 3, the totals are 4, 9 and 12, and all three go
    // together. The last document flushes what is left.
    if (Total > FLimiteLotArchives || I == Documents.Count() - 1) {
      ArchiverDocuments(Lot);
      Lot.clear();
      Total = 0;
    }
  }
  // Deferred sending waits until the last batch has been archived.
  IRef<ICibleAvecEnvoiDiffere> EnvoiDiffere;
  if ((FCibleCourante->AvecMargesMaileva() || FTypeCibleCourante == TypeCibleRapport::impCibleSignatureElectronique) &&
      Supports(FCibleCourante->CommeInterface(), EnvoiDiffere))
    EnvoiDiffere->EnvoyerDiffere(FProgression.Get());
}
