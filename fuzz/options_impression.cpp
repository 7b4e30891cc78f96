// Any bytes as saved print options (a property store in XML) read back into the report's, a printable's and
// the PDF target's options: reading fails only with an exception of ours; options read hold only values
// their kinds declare; and options read, written and read again write the same store.
#include "impression/options/ImpressionOptions.h"

#include "objets/proprietes/SauvegardeurXML.h"
#include "objets/xml/XMLUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The store's XML, to compare two stores.
template <class T>
String TexteOptionsImpression(T& AOptions) {
  TProprietes Proprietes;
  AOptions.EcrireProps(Proprietes);
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"Options"_s);
  TSauvegardeurXML::EcrireXML(Proprietes, Document.documentElement());
  return Document.documentElement().xml();
}

// Read from the store, then written, read into new options and written again: the same text both times.
template <class T>
bool OptionsImpressionStables(TProprietes& AProprietes, T& AOptions) {
  try {
    AOptions.LireProps(AProprietes);
  } catch (const Exception&) {
    return true;
  }
  const String Ecrites = TexteOptionsImpression(AOptions);
  TProprietes Relues;
  AOptions.EcrireProps(Relues);
  T Autres;
  Autres.LireProps(Relues);
  return TexteOptionsImpression(Autres) == Ecrites;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  IDOMDocument Document;
  try {
    Document = IDOMDocument::DepuisOctets(TBytes(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
  } catch (const EDOMException&) {
    return 0;
  }
  TProprietes Proprietes;
  try {
    TSauvegardeurXML::LireXML(Proprietes, Document.documentElement());
  } catch (const Exception&) {
    // The entries read before the fault stay, and are read as any others.
  }
  TOptionsRapport Rapport;
  if (!OptionsImpressionStables(Proprietes, Rapport)) std::abort();
  if (Byte(Rapport.Orientation) > Byte(TPrinterOrientation::poLandscape)) std::abort();
  Rapport.GetZoomApercu(Rapport.Orientation);
  TOptionsImprimable Imprimable;
  if (!OptionsImpressionStables(Proprietes, Imprimable)) std::abort();
  if (Byte(Imprimable.GestionRenvois) > Byte(TypeGestionRenvoisImp::impRenvoisCumulesALaFin)) std::abort();
  TOptionsCiblePDF Pdf;
  if (!OptionsImpressionStables(Proprietes, Pdf)) std::abort();
  if (Byte(Pdf.RenduImage().GetFormatDocument()) > Byte(TypeFormatDocument::impPersonnalise) ||
      Byte(Pdf.RenduImage().GetUniteDocumentPersonnalise()) > Byte(TypeUniteImageImp::imgPixel))
    std::abort();
  return 0;
}
