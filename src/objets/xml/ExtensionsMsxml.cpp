/*
 * Hands the document's XPath prefix declarations straight on to the DOM.
 */
#include "objets/xml/ExtensionsMsxml.h"

void TExtensionsMsxml::SetSelectionNamespaces(const IDOMDocument& ADocument, const String& AValeur) {
  ADocument.SetSelectionNamespaces(AValeur);
}
