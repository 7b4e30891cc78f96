#pragma once
// Targets whose pages do not go to a printer: pictures sized from the rendering format of the options (A5,
// A4, A3 or a custom size) at the printer's resolution, or 600 pixels per inch without printer; and the PDF
// generation target, which writes the pages of one document as a PDF, for the report's archives and as the
// base of the PDF and postal-mail targets.

#include "impression/mecanisme/ImpressionMecanisme.h"
#include "impression/mecanisme/PDFNorvik.h"

inline constexpr TChaineRessource ImpressionCibleImage_RS_PasDeLancer{u"TCibleRapportGenerationPDF ne gère pas Lancer",
                                                                      u"ImpressionCibleImage_RS_PasDeLancer"};

class TCibleRapportImage : public TCibleRapport {
  NORVIK_CLASSE(TCibleRapportImage, TCibleRapport);

  // With a printer at creation, the pages take its resolution.
  explicit TCibleRapportImage(TRapport& ARapport);

  bool AvecImprimante() const { return FAvecImprimante; }
  TOptionsCibleImage& GetOptionsImage() { return static_cast<TOptionsCibleImage&>(Options()); }
  // Pixels per inch of the pages.
  virtual TSize GetResolution();

  void GetTaillePhysique(TSize& ATaille) override;
  // The rendering format at the pages' resolution; turned in landscape, except a custom size.
  TSize GetTaillePage() override;
  std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() override;
  void CreerPage(std::unique_ptr<TMetafile>& AMetafile, std::unique_ptr<TMetafileCanvas>& ACanvas) override;
  void LireParametresPeripherique(bool& AFormatModifie) override;
  void AppliquerParametresPeripherique() override;
  void SetOrientation(TPrinterOrientation AOrientation) override;
  bool Lancer() override { return false; }

protected:
  ~TCibleRapportImage() override = default;
  std::unique_ptr<TOptionsCible> CreerOptions() override { return std::make_unique<TOptionsCibleImage>(); }

private:
  TSize FResolution;
  bool FAvecImprimante;
};

class TCibleRapportGenerationPDF : public TCibleRapportImage {
  NORVIK_CLASSE(TCibleRapportGenerationPDF, TCibleRapportImage);

  using TCibleRapportImage::TCibleRapportImage;

  // The PDF settings of the documents: the target's own options here.
  virtual TOptionsCibleAvecProtectionPDF& GetOptionsPDF() {
    return static_cast<TOptionsCibleAvecProtectionPDF&>(Options());
  }
  TPDFNorvik* ExportPDF() const { return FExportPDF.get(); }
  // A new exporter with the protection of the options, writing to memory.
  virtual void CreerExportPDF(bool AEnregistrerFichier);
  void LibererExportPDF() { FExportPDF.reset(); }
  // The document's pages, within the page range unless there is one document per resource, into AFlux or
  // the exporter's file. False for a document without pages. A failure goes to TraiterErreurPDF; the
  // document is not written then.
  bool GenererPDFDocument(const TDocument* ADocument, QIODevice* AFlux);

  // Only serves to make PDF files on demand: raises EExceptionImpression.
  bool Lancer() override;

protected:
  ~TCibleRapportGenerationPDF() override = default;
  std::unique_ptr<TOptionsCible> CreerOptions() override { return std::make_unique<TOptionsCiblePDF>(); }
  // Just before a PDF file is written.
  virtual void AvantEcriturePDF() {}
  // True when the failure was dealt with: it is then swallowed.
  virtual bool TraiterErreurPDF(const Exception&) { return false; }

private:
  std::unique_ptr<TPDFNorvik> FExportPDF;
};
