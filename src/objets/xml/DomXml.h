#pragma once
// The XML DOM of the program, over libxml2: documents, nodes, XPath 1.0 selection with namespace prefixes
// declared on the document, and the document's text.
//
// A node is a handle, copied freely, that keeps its document alive; a default handle is nil. Nodes taken
// out of the tree (removeChild, attributes removed) stay valid until the document dies. Lists of nodes are
// snapshots. Every failed DOM operation raises EDOMException. A document and its nodes belong to one
// thread at a time.
//
// Documents read from outside text go through DepuisTexte, DepuisOctets, DepuisFlux or DepuisFichier:
// network access, DTD loading and entity substitution are off, and a document with a document type
// declaration is refused (EDOMParseError). Whitespace-only text nodes are dropped on reading (unless
// under xml:space="preserve"), and the XML declaration, when present, becomes a processing instruction
// "xml" first in the document, as the document's text writes it back.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

#include <QList>
#include <memory>

struct _xmlNode;
class TStream;
class TDocumentLibXml;

NORVIK_DECLARER_EXCEPTION(EDOMException, Exception);
NORVIK_DECLARER_EXCEPTION(EDOMParseError, EDOMException);

inline constexpr TChaineRessource DomXml_RS_NoeudNil{u"Opération XML « %s » sur un nœud absent", u"DomXml_RS_NoeudNil"};
inline constexpr TChaineRessource DomXml_RS_NomIncorrect{u"Nom XML incorrect : « %s »", u"DomXml_RS_NomIncorrect"};
inline constexpr TChaineRessource DomXml_RS_AutreDocument{
    u"Le nœud « %s » appartient à un autre document XML et ne peut pas être ajouté ici", u"DomXml_RS_AutreDocument"};
inline constexpr TChaineRessource DomXml_RS_AjoutImpossible{u"Un nœud « %s » ne peut pas recevoir le nœud « %s »",
                                                            u"DomXml_RS_AjoutImpossible"};
inline constexpr TChaineRessource DomXml_RS_AjoutSousLuiMeme{
    u"Le nœud « %s » ne peut pas être ajouté sous lui-même ni sous l'un de ses descendants",
    u"DomXml_RS_AjoutSousLuiMeme"};
inline constexpr TChaineRessource DomXml_RS_RacineDouble{
    u"Le document XML a déjà un élément racine : « %s » ne peut pas être ajouté", u"DomXml_RS_RacineDouble"};
inline constexpr TChaineRessource DomXml_RS_PasEnfant{u"Le nœud « %s » n'est pas un enfant du nœud « %s »",
                                                      u"DomXml_RS_PasEnfant"};
inline constexpr TChaineRessource DomXml_RS_SansDocument{
    u"Le nœud « %s » n'appartient à aucun document : impossible d'y créer un nœud", u"DomXml_RS_SansDocument"};
inline constexpr TChaineRessource DomXml_RS_XPathIncorrect{u"Expression XPath incorrecte : « %s »",
                                                           u"DomXml_RS_XPathIncorrect"};
inline constexpr TChaineRessource DomXml_RS_EspacesNomsIncorrects{
    u"Déclaration d'espaces de noms incorrecte pour XPath : « %s »", u"DomXml_RS_EspacesNomsIncorrects"};
inline constexpr TChaineRessource DomXml_RS_DoctypeRefuse{
    u"Document XML refusé : il contient une déclaration de type de document (DOCTYPE)", u"DomXml_RS_DoctypeRefuse"};
inline constexpr TChaineRessource DomXml_RS_DocumentIncorrect_DDS{u"Document XML incorrect, ligne %d, colonne %d : %s",
                                                                  u"DomXml_RS_DocumentIncorrect_DDS"};
inline constexpr TChaineRessource DomXml_RS_DocumentVide{u"Document XML incorrect : aucun élément racine",
                                                         u"DomXml_RS_DocumentVide"};

// The DOM's node types, with their DOM numbers.
enum class TypeNoeudDom : Byte {
  ELEMENT_NODE = 1,
  ATTRIBUTE_NODE = 2,
  TEXT_NODE = 3,
  CDATA_SECTION_NODE = 4,
  ENTITY_REFERENCE_NODE = 5,
  ENTITY_NODE = 6,
  PROCESSING_INSTRUCTION_NODE = 7,
  COMMENT_NODE = 8,
  DOCUMENT_NODE = 9,
  DOCUMENT_TYPE_NODE = 10,
  DOCUMENT_FRAGMENT_NODE = 11,
  NOTATION_NODE = 12,
};

class IDOMNode;
class IDOMElement;
class IDOMDocument;
using IDOMNodeList = QList<IDOMNode>;

class IDOMNode {
public:
  IDOMNode() = default;

  explicit operator bool() const { return FNoeud != nullptr; }
  // The same node.
  friend bool operator==(const IDOMNode& A, const IDOMNode& B) { return A.FNoeud == B.FNoeud; }

  TypeNoeudDom nodeType() const;
  // Qualified name for elements and attributes, the target for processing instructions, "#text",
  // "#cdata-section", "#comment", "#document" for the others.
  String nodeName() const;
  // Elements and attributes only; empty for the other kinds.
  String localName() const;
  String namespaceURI() const;
  // Text, CDATA, comments, processing instructions and attributes; empty for elements and documents.
  String nodeValue() const;
  // No effect on elements and documents.
  void setNodeValue(const String& AValeur) const;

  IDOMNode parentNode() const;
  IDOMNodeList childNodes() const;
  IDOMNode firstChild() const;
  IDOMNode nextSibling() const;
  // Nil for a document.
  IDOMDocument ownerDocument() const;

  // Moves ANouveau (of the same document) to the end of this node's children; returns it.
  IDOMNode appendChild(const IDOMNode& ANouveau) const;
  // Takes AAncien out of this node's children; returns it.
  IDOMNode removeChild(const IDOMNode& AAncien) const;

  // XPath 1.0 from this node, with the prefixes declared by IDOMDocument::SetSelectionNamespaces.
  IDOMNode selectNode(const String& AXPath) const;
  IDOMNodeList selectNodes(const String& AXPath) const;

  // The node's XML text, without indentation.
  String xml() const;

protected:
  IDOMNode(std::shared_ptr<TDocumentLibXml> ADocument, _xmlNode* ANoeud);
  _xmlNode* Verifier(const char16_t* AOperation) const;

  std::shared_ptr<TDocumentLibXml> FDocument;
  _xmlNode* FNoeud = nullptr;

  friend class TDocumentLibXml;
  friend class IDOMElement;
  friend class IDOMDocument;
};

class IDOMElement final : public IDOMNode {
public:
  IDOMElement() = default;
  // The element behind ANoeud, nil when ANoeud is not an element (the interface query).
  static IDOMElement Depuis(const IDOMNode& ANoeud);

  bool hasAttribute(const String& ANom) const;
  // By qualified name; empty when absent.
  String getAttribute(const String& ANom) const;
  // Replaces the value of an attribute of that qualified name, else adds the attribute last.
  void setAttribute(const String& ANom, const String& AValeur) const;
  void removeAttribute(const String& ANom) const;
  // Attribute nodes in document order.
  IDOMNodeList attributes() const;

private:
  using IDOMNode::IDOMNode;
  friend class IDOMDocument;
  friend class TDocumentLibXml;
};

class IDOMDocument final : public IDOMNode {
public:
  IDOMDocument() = default;

  // An empty document: no declaration, no root.
  static IDOMDocument Nouveau();
  // Outside text: see the header's comment. Raise EDOMParseError with the line and column of the fault.
  static IDOMDocument DepuisTexte(const String& ATexte);
  // Bytes in the encoding their mark or declaration names, UTF-8 by default.
  static IDOMDocument DepuisOctets(const TBytes& AOctets);
  // The stream from its current position to its end.
  static IDOMDocument DepuisFlux(TStream& AFlux);
  // EFOpenError when the file cannot be read.
  static IDOMDocument DepuisFichier(const String& ANomFichier);

  IDOMElement documentElement() const;
  // Nodes of this document, not yet in its tree.
  IDOMElement createElement(const String& ANom) const;
  IDOMElement createElementNS(const String& AEspaceNoms, const String& ANomQualifie) const;
  IDOMNode createTextNode(const String& ATexte) const;
  IDOMNode createComment(const String& ATexte) const;
  IDOMNode createCDATASection(const String& ATexte) const;
  // The target "xml" makes the XML declaration.
  IDOMNode createProcessingInstruction(const String& ACible, const String& ADonnees) const;

  // Space-separated declarations xmlns:prefix="uri" (or 'uri') that XPath selections may use; replaces
  // the former ones.
  void SetSelectionNamespaces(const String& AValeur) const;

private:
  using IDOMNode::IDOMNode;
  friend class IDOMNode;
  friend class TDocumentLibXml;
};
