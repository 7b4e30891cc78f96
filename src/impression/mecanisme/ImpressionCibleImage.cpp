/*
 * Sizes and creates pages that are recorded as metafiles instead of being sent to a printer, and
 * writes the recorded pages of a document as a PDF. The paper size comes from the rendering
 * options, the resolution from the printer found at construction or from a default. For a PDF, the
 * options are filled first, CreerExportPDF then builds the exporter from them, and
 * GenererPDFDocument draws the pages, which the report must still hold.
 */
#include "impression/mecanisme/ImpressionCibleImage.h"

#include "plateforme/ALaSortie.h"

#include <cmath>

namespace {

// Windows' MulDiv: 64-bit product, rounded to the nearest, halves away from zero.
Integer MulDiv(Integer ANombre, Integer ANumerateur, Integer ADenominateur) {
  // The denominator must not be zero. For example, 794 pixels at 96 per inch become 794 × 600 / 96
  // = 4962.5 at 600 per inch, rounded to 4963.
  return Integer(std::lround(double(Int64(ANombre) * ANumerateur) / ADenominateur));
}

}  // namespace

// The resolution is read once here, so choosing another printer later does not change the pages of
// an existing target.
TCibleRapportImage::TCibleRapportImage(TRapport& ARapport)
    : TCibleRapport(ARapport), FAvecImprimante(ARapport.GetPrinterHandle() != nullptr) {
  const QPaintDevice* const Imprimante = ARapport.GetPrinterHandle();
  FResolution = Imprimante ? TConvertisseurUnitesImp::GetResolution(*Imprimante)
                           : TConvertisseurUnitesImp::ResolutionParDefaut;
}

TSize TCibleRapportImage::GetResolution() { return FResolution; }

void TCibleRapportImage::GetTaillePhysique(TSize& ATaille) {
  ATaille = GetTaillePage();
  // Asking for the size also stores it in the report.
  Rapport().SetTaillePage(ATaille);
}

TSize TCibleRapportImage::GetTaillePage() {
  const TRenduImage& Rendu = GetOptionsImage().RenduImage();
  TSize Taille = Rendu.TailleDocumentPixel();
  // The turn depends on the report's current orientation, which must therefore be set before the
  // page is created, as NouvellePage does.
  if (Rendu.GetFormatDocument() != TypeFormatDocument::impPersonnalise &&
      Rapport().Options().Orientation == TPrinterOrientation::poLandscape)
    std::swap(Taille.cx, Taille.cy);
  const TSize Ecran = TConvertisseurUnitesImp::PixelsPerInchScreen();
  const TSize Resolution = GetResolution();
  return {MulDiv(Taille.cx, Resolution.cx, Ecran.cx), MulDiv(Taille.cy, Resolution.cy, Ecran.cy)};
}

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapportImage::CreerConvertisseur() {
  auto Resultat = std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcManuel);
  // The converter must use the same resolution as the pages, or lengths converted to pixels would
  // not match the metafile.
  Resultat->SetPixelsPerInchPrinter(GetResolution());
  return Resultat;
}

void TCibleRapportImage::CreerPage(std::unique_ptr<TMetafile>& AMetafile, std::unique_ptr<TMetafileCanvas>& ACanvas) {
  const TSize Taille = GetTaillePage();
  AMetafile = std::make_unique<TMetafile>();
  AMetafile->SetSize(Taille.cx, Taille.cy);
  ACanvas = std::make_unique<TMetafileCanvas>(*AMetafile);
  // The font needs the page's resolution for its size in points to give the right height in
  // pixels.
  ACanvas->Font().SetPixelsPerInch(GetResolution().cy);
}

void TCibleRapportImage::LireParametresPeripherique(bool& AFormatModifie) {
  AFormatModifie = false;
  AppliquerParametresPeripherique();
}

void TCibleRapportImage::AppliquerParametresPeripherique() {
  Rapport().SetTaillePapier(GetOptionsImage().RenduImage().TailleDocumentMM());
}

void TCibleRapportImage::SetOrientation(TPrinterOrientation AOrientation) {
  // The size is read again from the options at each call, so asking twice for landscape does not
  // turn the paper back.
  TSize Papier = GetOptionsImage().RenduImage().TailleDocumentMM();
  if (AOrientation == TPrinterOrientation::poLandscape) std::swap(Papier.cx, Papier.cy);
  Rapport().SetTaillePapier(Papier);
}

void TCibleRapportGenerationPDF::CreerExportPDF(bool AEnregistrerFichier) {
  const TOptionsCibleAvecProtectionPDF& O = GetOptionsPDF();
  FExportPDF = std::make_unique<TPDFNorvik>();
  FExportPDF->SetEnregistrerFichier(AEnregistrerFichier);
  FExportPDF->Imprimable = O.GetPDFImprimable() && O.GetAutorisePDFImprimable();
  FExportPDF->Modifiable = O.GetPDFModifiable() && O.GetAutorisePDFImprimable();
  if (!FExportPDF->Modifiable && O.GetPDFProtegeParMdp()) FExportPDF->UserPassword = O.GetPDFMotDePasse();
}

// CreerExportPDF must have been called before, since the exporter is used without a test.
bool TCibleRapportGenerationPDF::GenererPDFDocument(const TDocument* ADocument, QIODevice* AFlux) {
  if (!ADocument || ADocument->Pages().Nombre == 0) return false;
  TPDFNorvik& Export = *FExportPDF;
  // The extension is added to whatever name the exporter holds, so the name must be given without
  // it.
  if (Export.GetEnregistrerFichier()) Export.Filename += u".pdf"_s;
  AvantEcriturePDF();
  try {
    if (AFlux) Export.SetFluxSortie(AFlux);
    // An exception while pages are drawn abandons the PDF during unwinding, before the handler
    // below runs. An interruption raised by Progresser takes this path too.
    TALaSortie Abandon([&Export] { Export.Abandonner(); });
    Export.BeginDoc();
    const TOptionsCibleAvecProtectionPDF& O = GetOptionsPDF();
    const Integer Premiere = O.GetLimiteNumeroPremierePage();
    const Integer Derniere = O.GetLimiteNumeroDernierePage();
    const TSize Resolution = GetResolution();
    for (const TPage& Page : ADocument->Pages()) {
      // A last page of 0 means no upper limit: with 2 and 0, page 1 is skipped and the rest is
      // kept; with 2 and 4, page 5 is skipped as well.
      if (!O.GetUnDocumentParRessource() &&
          (Page.FNumeroPage < Premiere || (Derniere > 0 && Page.FNumeroPage > Derniere)))
        continue;
      Rapport().Options().Orientation = Page.FOrientation;
      const TMetafile* const Metafile = Rapport().GetPageApercu(Page.FNumeroPage);
      if (!Metafile) continue;
      // The PDF page is measured in points, 72 per inch, rounded down: 4963 pixels at 600 per inch
      // give 595.56, hence 595.
      const QSizeF Points(std::floor(Metafile->Width() * 72.0 / Resolution.cx),
                          std::floor(Metafile->Height() * 72.0 / Resolution.cy));
      Export.DessinerPage(*Metafile, Points, Resolution.cy);
      Rapport().Progresser(1);
    }
    Abandon.Annuler();
    Export.EndDoc();
  } catch (const Exception& E) {
    // The base class handles no failure, so the exception goes on unless a descendant deals with
    // it; the method then still returns true.
    if (!TraiterErreurPDF(E)) throw;
  }
  return true;
}

bool TCibleRapportGenerationPDF::Lancer() { throw EExceptionImpression(ImpressionCibleImage_RS_PasDeLancer); }
