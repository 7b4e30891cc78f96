// Any bytes as an XML document: reading either succeeds or raises a DOM exception. A document read must
// survive the indented text, read back, and the property-store reader on its root.
#include "objets/proprietes/SauvegardeurXML.h"
#include "objets/xml/XMLUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  IDOMDocument Document;
  try {
    Document = IDOMDocument::DepuisOctets(TBytes(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
  } catch (const EDOMParseError&) {
    return 0;
  }
  const IDOMDocument Relu = IDOMDocument::DepuisTexte(TXMLUtils::DocumentEnChaine(Document, false));
  if (Relu.documentElement().nodeName() != Document.documentElement().nodeName()) std::abort();
  try {
    TXMLUtils::DocumentEnChaine(Document, true);
  } catch (const Exception&) {
    // Indentation refuses some texts that are valid XML (a ">" inside a processing instruction).
  }
  TProprietes Props;
  try {
    TSauvegardeurXML::LireXML(Props, Document.documentElement());
  } catch (const Exception&) {
    // Damaged stores raise the store's, conversion or duplicate-name errors.
  }
  return 0;
}
