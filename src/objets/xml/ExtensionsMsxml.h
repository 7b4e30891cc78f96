#pragma once
// The one document property of the DOM that the program sets beyond the DOM interfaces.

#include "objets/xml/DomXml.h"
#include "plateforme/Types.h"

class TExtensionsMsxml final {
public:
  TExtensionsMsxml() = delete;
  // Space-separated declarations xmlns:prefix="uri" that XPath selections on ADocument may then use.
  static void SetSelectionNamespaces(const IDOMDocument& ADocument, const String& AValeur);
};
