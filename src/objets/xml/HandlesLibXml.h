#pragma once
// Owning handles of libxml2 objects: std::unique_ptr with the library's own free function, one alias per
// type, named P and the library's type. release() hands the object over to code that frees it otherwise.
//
// For the sources of the libraries and for the tests, which link libxml2 themselves: no public header
// includes this one, so that the libraries' users do not depend on libxml2's headers.

#include "plateforme/Possession.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <memory>

// xmlFree is a variable of the library, not a function.
namespace LiberationLibXml {
inline void Memoire(xmlChar* ATexte) { xmlFree(ATexte); }
}  // namespace LiberationLibXml

using PxmlBuffer = std::unique_ptr<xmlBuffer, TLiberePar<xmlBufferFree>>;
// Text that the library allocated for the caller.
using PxmlChar = std::unique_ptr<xmlChar, TLiberePar<LiberationLibXml::Memoire>>;
using PxmlDoc = std::unique_ptr<xmlDoc, TLiberePar<xmlFreeDoc>>;
using PxmlParserCtxt = std::unique_ptr<xmlParserCtxt, TLiberePar<xmlFreeParserCtxt>>;
using PxmlXPathContext = std::unique_ptr<xmlXPathContext, TLiberePar<xmlXPathFreeContext>>;
using PxmlXPathObject = std::unique_ptr<xmlXPathObject, TLiberePar<xmlXPathFreeObject>>;
