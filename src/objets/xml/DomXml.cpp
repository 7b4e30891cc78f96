/*
 * Puts a DOM interface over libxml2 trees. Each handle pairs a raw node with a shared reference to
 * its TDocumentLibXml, so the tree lives as long as one handle does. A node is either linked in
 * the tree or owned through the orphan set; creating and removing put it in the set, appendChild
 * takes it out. Nodes taken out are kept until the document dies, because other handles may still
 * point to them. Parsing refuses any DOCTYPE, then drops blank text and puts the declaration back
 * as a node. Selections share one XPath context per document, so evaluating changes state common
 * to all its handles.
 */
#include "objets/xml/DomXml.h"

#include "objets/xml/HandlesLibXml.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/MessagesRtl.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QFile>
#include <QRegularExpression>
#include <climits>
#include <mutex>
#include <unordered_set>

namespace {

// The pointer lives no longer than the byte array. With a temporary, as in X(ANom.toUtf8()), it is
// good until the end of the full expression and must not be stored.
const xmlChar* X(const QByteArray& AUtf8) { return reinterpret_cast<const xmlChar*>(AUtf8.constData()); }

String DeXml(const xmlChar* ATexte) {
  return ATexte ? QString::fromUtf8(reinterpret_cast<const char*>(ATexte)) : String();
}

// Strings that libxml2 allocates for the caller.
String DeXmlLibere(xmlChar* ATexte) {
  // Texte frees the string on return, once DeXml has made its copy.
  const PxmlChar Texte(ATexte);
  return DeXml(ATexte);
}

void InitialiserLibXml() {
  static std::once_flag Fait;
  // Several threads may arrive here at once; call_once makes the others wait until the parser
  // library is ready.
  std::call_once(Fait, [] { xmlInitParser(); });
}

bool EstAttribut(const xmlNode* ANoeud) { return ANoeud->type == XML_ATTRIBUTE_NODE; }

String NomQualifie(const xmlNode* ANoeud) {
  const String Nom = DeXml(ANoeud->name);
  if (ANoeud->ns && ANoeud->ns->prefix) return DeXml(ANoeud->ns->prefix) + u':' + Nom;
  return Nom;
}

void VerifierNom(const String& ANom) {
  // xmlValidateQName returns 0 for a valid name, and its second argument 0 refuses surrounding
  // blanks. "a" and "p:a" pass; "1a" and "p:" throw.
  if (ANom.isEmpty() || xmlValidateQName(X(ANom.toUtf8()), 0) != 0) throw EDOMException(DomXml_RS_NomIncorrect, {ANom});
}

xmlAttr* ChercherAttribut(const xmlNode* AElement, const String& ANom) {
  // Attributes are compared by the name as written, prefix included, not by namespace URI.
  // Declarations such as xmlns:p are not in this list, since libxml2 keeps them apart.
  for (xmlAttr* Attribut = AElement->properties; Attribut; Attribut = Attribut->next)
    if (NomQualifie(reinterpret_cast<const xmlNode*>(Attribut)) == ANom) return Attribut;
  return nullptr;
}

// Replaces the text of an attribute without reading entity references in the value.
void RemplacerValeurAttribut(xmlAttr* AAttribut, const String& AValeur) {
  xmlFreeNodeList(AAttribut->children);
  // Cleared before anything can throw, so that the attribute does not keep pointers to freed
  // nodes. An empty value stops here: an attribute without children reads back as an empty string.
  AAttribut->children = AAttribut->last = nullptr;
  if (AValeur.isEmpty()) return;
  // The text node holds the characters as given: the value "&lt;" stays four characters long and
  // is saved as "&amp;lt;".
  xmlNode* Texte = xmlNewDocText(AAttribut->doc, X(AValeur.toUtf8()));
  if (!Texte) throw EOutOfMemory(SOutOfMemory);
  Texte->parent = reinterpret_cast<xmlNode*>(AAttribut);
  AAttribut->children = AAttribut->last = Texte;
}

String TexteNoeud(xmlNode* ANoeud) {
  xmlSaveCtxt* Contexte = nullptr;
  const PxmlBuffer Tampon(xmlBufferCreate());
  if (Tampon) Contexte = xmlSaveToBuffer(Tampon.get(), "UTF-8", 0);
  // One test covers both failures, since the context also stays null when the buffer could not be
  // made.
  if (!Contexte) throw EOutOfMemory(SOutOfMemory);
  xmlSaveTree(Contexte, ANoeud);
  // Closing flushes the pending output into the buffer, so it must come before the content is
  // read.
  xmlSaveClose(Contexte);
  return DeXml(xmlBufferContent(Tampon.get()));
}

}  // namespace

// Owns the libxml2 document and the nodes taken out of its tree, freed before the document whose
// dictionary their names may live in.
class TDocumentLibXml final {
public:
  explicit TDocumentLibXml(xmlDoc* ADocument) : FDocument(ADocument) {}
  TDocumentLibXml(const TDocumentLibXml&) = delete;
  TDocumentLibXml& operator=(const TDocumentLibXml&) = delete;
  ~TDocumentLibXml() {
    // The context refers to the document and its nodes, so it goes first.
    FContexteXPath.reset();
    for (xmlNode* Orphelin : FOrphelins)
      xmlFreeNode(Orphelin);
    xmlFreeDoc(FDocument);
  }

  xmlDoc* Document() const { return FDocument; }
  xmlNode* NoeudDocument() const { return reinterpret_cast<xmlNode*>(FDocument); }

  // A node created here or taken out of the tree: owned until it is linked again.
  xmlNode* Adopter(xmlNode* ANoeud) {
    // Takes the result of a libxml2 creation function directly: null means that the allocation
    // failed.
    if (!ANoeud) throw EOutOfMemory(SOutOfMemory);
    FOrphelins.insert(ANoeud);
    return ANoeud;
  }
  void Detacher(xmlNode* ANoeud) {
    // A node with a parent is linked, perhaps inside an orphan subtree whose top owns it; one
    // without a parent is itself in the orphan set. Afterwards nothing owns the node, so the
    // caller must link it at once.
    if (ANoeud->parent)
      xmlUnlinkNode(ANoeud);
    else
      FOrphelins.erase(ANoeud);
  }
  // xmlAddChild merges adjacent text nodes and frees one of them, which would leave handles dangling:
  // nodes are linked by hand.
  static void Lier(xmlNode* APere, xmlNode* AFils) {
    // Appends as last child. AFils must already be detached, since its former neighbours are not
    // updated here.
    AFils->parent = APere;
    AFils->next = nullptr;
    AFils->prev = APere->last;
    if (APere->last)
      APere->last->next = AFils;
    else
      APere->children = AFils;
    APere->last = AFils;
  }

  // A handle on a document just made or read: whitespace-only text dropped, the declaration put first.
  static IDOMDocument Envelopper(xmlDoc* ADocument, const String& ADeclaration);

  void SetEspacesDeNoms(QList<std::pair<QByteArray, QByteArray>> AEspaces) {
    FEspacesDeNoms = std::move(AEspaces);
    // The context is not rebuilt; the next selection sees the flag and registers the new prefixes.
    FEspacesEnregistres = false;
  }

  // The document keeps one XPath context: making one registers every XPath function, which costs more than
  // a short selection. Set here on ANoeud, as a new one would be.
  xmlXPathContext* ContexteXPath(xmlNode* ANoeud) {
    if (!FContexteXPath) {
      FContexteXPath.reset(xmlXPathNewContext(FDocument));
      if (!FContexteXPath) throw EOutOfMemory(SOutOfMemory);
      // Keeps libxml2 from printing XPath errors; selectNodes recognises a failure by its result.
      FContexteXPath->error = &IgnorerErreurXPath;
      FEspacesEnregistres = false;
    }
    if (!FEspacesEnregistres) {
      // Prefixes from an earlier list are removed first, so that those no longer declared stop
      // resolving.
      xmlXPathRegisteredNsCleanup(FContexteXPath.get());
      for (const auto& [Prefixe, Uri] : FEspacesDeNoms)
        xmlXPathRegisterNs(FContexteXPath.get(), reinterpret_cast<const xmlChar*>(Prefixe.constData()),
                           reinterpret_cast<const xmlChar*>(Uri.constData()));
      FEspacesEnregistres = true;
    }
    // These fields are set on each call because the context is shared: a relative path must start
    // from ANoeud, not from where the last selection started.
    FContexteXPath->doc = FDocument;
    FContexteXPath->node = ANoeud;
    FContexteXPath->contextSize = -1;
    FContexteXPath->proximityPosition = -1;
    return FContexteXPath.get();
  }

private:
  static void IgnorerErreurXPath(void*, xmlError*) {}

  xmlDoc* FDocument;
  // Tops of the subtrees outside the tree. A linked node must not be here, or the destructor would
  // free it twice.
  std::unordered_set<xmlNode*> FOrphelins;
  QList<std::pair<QByteArray, QByteArray>> FEspacesDeNoms;
  // Freed before the document it points into.
  PxmlXPathContext FContexteXPath;
  bool FEspacesEnregistres = false;
};

namespace {

void SupprimerBlancs(xmlNode* APere) {
  xmlNode* Fils = APere->children;
  while (Fils) {
    // Read before the child may be freed.
    xmlNode* Suivant = Fils->next;
    // CDATA sections are kept, as their type differs. xmlNodeGetSpacePreserve returns 1 when
    // xml:space="preserve" applies, including from an ancestor. Otherwise "<a> <b/> </a>" keeps
    // just b, while the text of "<a>x </a>" stays whole because it is not blank.
    if (Fils->type == XML_TEXT_NODE && xmlIsBlankNode(Fils) && xmlNodeGetSpacePreserve(APere) != 1) {
      xmlUnlinkNode(Fils);
      xmlFreeNode(Fils);
    } else if (Fils->type == XML_ELEMENT_NODE) {
      SupprimerBlancs(Fils);
    }
    Fils = Suivant;
  }
}

// The data of the XML declaration that ADebut starts with; empty when there is none.
String DonneesDeclaration(const String& ADebut) {
  // The sixth character must be a blank or a control character, so that "<?xml-stylesheet" is not
  // taken for a declaration; the size test comes first because ADebut[5] must exist.
  if (!ADebut.startsWith(u"<?xml"_s) || ADebut.size() < 6 || ADebut[5] > u' ') return {};
  const qsizetype Fin = ADebut.indexOf(u"?>"_s, 5);
  // For <?xml version="1.0"?> the end is found at 19, and the 14 characters from 5 give
  // version="1.0" after trimming. Without an end mark there is no declaration.
  return Fin < 0 ? String() : ADebut.mid(5, Fin - 5).trimmed();
}

void RefuserDoctype(void* AContexte, const xmlChar*, const xmlChar*, const xmlChar*) {
  // Stopping sets the error code XML_ERR_USER_STOP, by which AnalyserSansDtd tells a DOCTYPE from
  // malformed XML.
  xmlStopParser(static_cast<xmlParserCtxt*>(AContexte));
}

xmlDoc* AnalyserSansDtd(const QByteArray& AOctets, const char* AEncodage, int AOptions) {
  InitialiserLibXml();
  // The size is passed to libxml2 as an int, so a larger one must be refused before the cast.
  if (AOctets.size() > INT_MAX)
    throw EDOMParseError(DomXml_RS_DocumentIncorrect_DDS, {0, 0, u"document de plus de 2 Go"_s});
  const PxmlParserCtxt Contexte(xmlNewParserCtxt());
  if (!Contexte || !Contexte->sax) throw EOutOfMemory(SOutOfMemory);
  // A DOCTYPE stops the parser before its internal subset is read: no entity is ever declared.
  Contexte->sax->internalSubset = &RefuserDoctype;
  // No network access, and nothing printed; errors stay in the context, from which the exception
  // is built.
  const int Options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | AOptions;
  PxmlDoc Document(
      xmlCtxtReadMemory(Contexte.get(), AOctets.constData(), int(AOctets.size()), nullptr, AEncodage, Options));
  // A stopped parser may still hand back the partial document.
  const bool Arrete = Contexte->errNo == XML_ERR_USER_STOP;
  // Release hands the document to the caller. On the paths below Document still owns it and frees
  // it during the throw.
  if (Document && !Arrete && !Document->intSubset && !Document->extSubset) return Document.release();
  // Tested before the last error is read, since a stopped parser would otherwise be reported as a
  // plain syntax error.
  if (Document || Arrete) throw EDOMParseError(DomXml_RS_DoctypeRefuse);
  const xmlError* Erreur = xmlCtxtGetLastError(Contexte.get());
  if (!Erreur) throw EDOMParseError(DomXml_RS_DocumentVide);
  // For parser errors int2 holds the column.
  throw EDOMParseError(DomXml_RS_DocumentIncorrect_DDS,
                       {Erreur->line, Erreur->int2, QString::fromUtf8(Erreur->message).trimmed()});
}

}  // namespace

// ---- IDOMNode

IDOMNode::IDOMNode(std::shared_ptr<TDocumentLibXml> ADocument, _xmlNode* ANoeud)
    : FDocument(ANoeud ? std::move(ADocument) : nullptr), FNoeud(ANoeud) {}

_xmlNode* IDOMNode::Verifier(const char16_t* AOperation) const {
  // Each operation that needs a node passes through here, so using a nil handle raises an
  // exception that names the operation.
  if (!FNoeud) throw EDOMException(DomXml_RS_NoeudNil, {AOperation});
  return FNoeud;
}

TypeNoeudDom IDOMNode::nodeType() const {
  const xmlElementType Type = Verifier(u"nodeType")->type;
  switch (Type) {
  case XML_HTML_DOCUMENT_NODE:
  case XML_DOCUMENT_NODE: return TypeNoeudDom::DOCUMENT_NODE;
  case XML_DOCUMENT_FRAG_NODE: return TypeNoeudDom::DOCUMENT_FRAGMENT_NODE;
  case XML_DTD_NODE:
  case XML_DOCUMENT_TYPE_NODE: return TypeNoeudDom::DOCUMENT_TYPE_NODE;
  // The remaining types are cast by number, so TypeNoeudDom must give them the same values as
  // libxml2.
  default: return static_cast<TypeNoeudDom>(Type);
  }
}

String IDOMNode::nodeName() const {
  xmlNode* Noeud = Verifier(u"nodeName");
  switch (Noeud->type) {
  case XML_ELEMENT_NODE:
  case XML_ATTRIBUTE_NODE: return NomQualifie(Noeud);
  case XML_TEXT_NODE: return u"#text"_s;
  case XML_CDATA_SECTION_NODE: return u"#cdata-section"_s;
  case XML_COMMENT_NODE: return u"#comment"_s;
  case XML_DOCUMENT_NODE: return u"#document"_s;
  // For a processing instruction this is its target.
  default: return DeXml(Noeud->name);
  }
}

String IDOMNode::localName() const {
  xmlNode* Noeud = Verifier(u"localName");
  return Noeud->type == XML_ELEMENT_NODE || EstAttribut(Noeud) ? DeXml(Noeud->name) : String();
}

String IDOMNode::namespaceURI() const {
  xmlNode* Noeud = Verifier(u"namespaceURI");
  if ((Noeud->type == XML_ELEMENT_NODE || EstAttribut(Noeud)) && Noeud->ns) return DeXml(Noeud->ns->href);
  return {};
}

String IDOMNode::nodeValue() const {
  xmlNode* Noeud = Verifier(u"nodeValue");
  switch (Noeud->type) {
  case XML_TEXT_NODE:
  case XML_CDATA_SECTION_NODE:
  case XML_COMMENT_NODE:
  case XML_PI_NODE: return DeXml(Noeud->content);
  // An attribute's value may be spread over several child nodes; xmlNodeGetContent joins them in a
  // new string that must be freed. An element gives an empty value, not its text.
  case XML_ATTRIBUTE_NODE: return DeXmlLibere(xmlNodeGetContent(Noeud));
  default: return {};
  }
}

void IDOMNode::setNodeValue(const String& AValeur) const {
  xmlNode* Noeud = Verifier(u"setNodeValue");
  switch (Noeud->type) {
  case XML_TEXT_NODE:
  case XML_CDATA_SECTION_NODE:
  case XML_COMMENT_NODE:
  case XML_PI_NODE: xmlNodeSetContent(Noeud, X(AValeur.toUtf8())); break;
  case XML_ATTRIBUTE_NODE: RemplacerValeurAttribut(reinterpret_cast<xmlAttr*>(Noeud), AValeur); break;
  // Elements, documents and other types are left unchanged, without an error.
  default: break;
  }
}

IDOMNode IDOMNode::parentNode() const {
  xmlNode* Noeud = Verifier(u"parentNode");
  // libxml2 links an attribute to its element and to the next attribute. The navigation methods
  // hide this and answer nil, as the DOM does not count attributes among the children.
  return EstAttribut(Noeud) ? IDOMNode() : IDOMNode(FDocument, Noeud->parent);
}

IDOMNodeList IDOMNode::childNodes() const {
  xmlNode* Noeud = Verifier(u"childNodes");
  // A list made now: children added or removed later do not change it.
  IDOMNodeList Resultat;
  if (EstAttribut(Noeud)) return Resultat;
  for (xmlNode* Fils = Noeud->children; Fils; Fils = Fils->next)
    Resultat.append(IDOMNode(FDocument, Fils));
  return Resultat;
}

IDOMNode IDOMNode::firstChild() const {
  xmlNode* Noeud = Verifier(u"firstChild");
  return EstAttribut(Noeud) ? IDOMNode() : IDOMNode(FDocument, Noeud->children);
}

IDOMNode IDOMNode::nextSibling() const {
  xmlNode* Noeud = Verifier(u"nextSibling");
  return EstAttribut(Noeud) ? IDOMNode() : IDOMNode(FDocument, Noeud->next);
}

IDOMDocument IDOMNode::ownerDocument() const {
  // A document has no owner document, so the answer is a nil handle.
  if (Verifier(u"ownerDocument")->type == XML_DOCUMENT_NODE) return {};
  return IDOMDocument(FDocument, FDocument->NoeudDocument());
}

IDOMNode IDOMNode::appendChild(const IDOMNode& ANouveau) const {
  xmlNode* Pere = Verifier(u"appendChild");
  xmlNode* Fils = ANouveau.Verifier(u"appendChild");
  // A node is owned by the document that made it. Linked elsewhere, it could outlive the
  // dictionary holding its name.
  if (ANouveau.FDocument != FDocument) throw EDOMException(DomXml_RS_AutreDocument, {ANouveau.nodeName()});
  const xmlElementType TypeFils = Fils->type;
  // Elements, comments and processing instructions may go under an element or the document; text,
  // CDATA and entity references need an element. Attributes are refused, as setAttribute handles
  // them.
  const bool FilsPossible =
      TypeFils == XML_ELEMENT_NODE || TypeFils == XML_COMMENT_NODE || TypeFils == XML_PI_NODE ||
      ((TypeFils == XML_TEXT_NODE || TypeFils == XML_CDATA_SECTION_NODE || TypeFils == XML_ENTITY_REF_NODE) &&
       Pere->type == XML_ELEMENT_NODE);
  if (!FilsPossible || (Pere->type != XML_ELEMENT_NODE && Pere->type != XML_DOCUMENT_NODE))
    throw EDOMException(DomXml_RS_AjoutImpossible, {nodeName(), ANouveau.nodeName()});
  // The walk begins with Pere itself, so adding a node to itself is refused as well as adding it
  // below one of its descendants; either would close the tree into a loop.
  for (xmlNode* Ancetre = Pere; Ancetre; Ancetre = Ancetre->parent)
    if (Ancetre == Fils) throw EDOMException(DomXml_RS_AjoutSousLuiMeme, {ANouveau.nodeName()});
  if (Pere->type == XML_DOCUMENT_NODE && TypeFils == XML_ELEMENT_NODE) {
    xmlNode* Racine = xmlDocGetRootElement(FDocument->Document());
    // The present root may be appended again, which moves it to the end; a second root is refused.
    if (Racine && Racine != Fils) throw EDOMException(DomXml_RS_RacineDouble, {ANouveau.nodeName()});
  }
  // All the checks come before this line, so a refused call leaves the tree as it was.
  FDocument->Detacher(Fils);
  TDocumentLibXml::Lier(Pere, Fils);
  return ANouveau;
}

IDOMNode IDOMNode::removeChild(const IDOMNode& AAncien) const {
  xmlNode* Pere = Verifier(u"removeChild");
  xmlNode* Fils = AAncien.Verifier(u"removeChild");
  // An attribute's parent pointer is its element, so it needs its own test; removeAttribute is the
  // way to take one out.
  if (Fils->parent != Pere || EstAttribut(Fils))
    throw EDOMException(DomXml_RS_PasEnfant, {AAncien.nodeName(), nodeName()});
  xmlUnlinkNode(Fils);
  // The node stays usable through AAncien and other handles, and can be appended again.
  FDocument->Adopter(Fils);
  return AAncien;
}

IDOMNodeList IDOMNode::selectNodes(const String& AXPath) const {
  xmlNode* Noeud = Verifier(u"selectNodes");
  InitialiserLibXml();
  const PxmlXPathObject Objet(xmlXPathEvalExpression(X(AXPath.toUtf8()), FDocument->ContexteXPath(Noeud)));
  // An expression must yield nodes: count(b) is valid XPath but gives a number, and is refused
  // like a syntax error.
  if (!Objet || Objet->type != XPATH_NODESET) throw EDOMException(DomXml_RS_XPathIncorrect, {AXPath});
  IDOMNodeList Resultat;
  // A null set means that nothing matched, which gives an empty list rather than an error.
  if (!Objet->nodesetval) return Resultat;
  for (int I = 0; I < Objet->nodesetval->nodeNr; ++I) {
    xmlNode* Trouve = Objet->nodesetval->nodeTab[I];
    // Namespace nodes of XPath are not nodes of the tree.
    if (Trouve->type != XML_NAMESPACE_DECL) Resultat.append(IDOMNode(FDocument, Trouve));
  }
  return Resultat;
}

IDOMNode IDOMNode::selectNode(const String& AXPath) const {
  // Evaluates the whole selection even though just its first node is kept.
  const IDOMNodeList Noeuds = selectNodes(AXPath);
  return Noeuds.isEmpty() ? IDOMNode() : Noeuds.first();
}

String IDOMNode::xml() const {
  xmlNode* Noeud = Verifier(u"xml");
  if (Noeud->type != XML_DOCUMENT_NODE) return TexteNoeud(Noeud);
  String Resultat;
  // The declaration appears only if it is a child node, as Envelopper makes it. With it and an
  // empty root a, the text is the declaration, CRLF, <a/>, CRLF.
  for (xmlNode* Fils = Noeud->children; Fils; Fils = Fils->next)
    Resultat += TexteNoeud(Fils) + u"\r\n"_s;
  return Resultat;
}

// ---- IDOMElement

IDOMElement IDOMElement::Depuis(const IDOMNode& ANoeud) {
  // Gives a nil element rather than an exception for a nil handle or another type of node.
  if (!ANoeud || ANoeud.FNoeud->type != XML_ELEMENT_NODE) return {};
  return IDOMElement(ANoeud.FDocument, ANoeud.FNoeud);
}

bool IDOMElement::hasAttribute(const String& ANom) const {
  return ChercherAttribut(Verifier(u"hasAttribute"), ANom) != nullptr;
}

String IDOMElement::getAttribute(const String& ANom) const {
  xmlAttr* Attribut = ChercherAttribut(Verifier(u"getAttribute"), ANom);
  // An absent attribute and an empty one both give an empty string; hasAttribute tells them apart.
  return Attribut ? DeXmlLibere(xmlNodeGetContent(reinterpret_cast<xmlNode*>(Attribut))) : String();
}

void IDOMElement::setAttribute(const String& ANom, const String& AValeur) const {
  xmlNode* Element = Verifier(u"setAttribute");
  if (xmlAttr* Attribut = ChercherAttribut(Element, ANom)) {
    RemplacerValeurAttribut(Attribut, AValeur);
    return;
  }
  // Checked just for a new attribute: a name found on the element is already in use there.
  VerifierNom(ANom);
  // Created without a value, then filled like an existing one, so that both paths keep "&" as a
  // plain character.
  xmlAttr* Attribut = xmlNewProp(Element, X(ANom.toUtf8()), nullptr);
  if (!Attribut) throw EOutOfMemory(SOutOfMemory);
  RemplacerValeurAttribut(Attribut, AValeur);
}

void IDOMElement::removeAttribute(const String& ANom) const {
  xmlAttr* Attribut = ChercherAttribut(Verifier(u"removeAttribute"), ANom);
  if (!Attribut) return;
  xmlNode* Noeud = reinterpret_cast<xmlNode*>(Attribut);
  xmlUnlinkNode(Noeud);
  // Handles on the attribute stay usable, as the document keeps it until it is itself freed.
  FDocument->Adopter(Noeud);
}

IDOMNodeList IDOMElement::attributes() const {
  IDOMNodeList Resultat;
  // Namespace declarations are not listed, since libxml2 does not store them among the properties.
  for (xmlAttr* Attribut = Verifier(u"attributes")->properties; Attribut; Attribut = Attribut->next)
    Resultat.append(IDOMNode(FDocument, reinterpret_cast<xmlNode*>(Attribut)));
  return Resultat;
}

// ---- IDOMDocument

IDOMDocument TDocumentLibXml::Envelopper(xmlDoc* ADocument, const String& ADeclaration) {
  if (!ADocument) throw EOutOfMemory(SOutOfMemory);
  IDOMDocument Document(std::make_shared<TDocumentLibXml>(ADocument), reinterpret_cast<xmlNode*>(ADocument));
  SupprimerBlancs(Document.FNoeud);
  if (!ADeclaration.isEmpty()) {
    // libxml2 does not keep the declaration as a node, so it is made again as a processing
    // instruction named "xml", which puts it in childNodes and xml().
    xmlNode* Declaration = Document.createProcessingInstruction(u"xml"_s, ADeclaration).FNoeud;
    Document.FDocument->Detacher(Declaration);
    // Lier can only append, hence the other call when the document has children. No merging can
    // occur, as the new node is not text.
    if (xmlNode* Premier = Document.FNoeud->children)
      xmlAddPrevSibling(Premier, Declaration);
    else
      TDocumentLibXml::Lier(Document.FNoeud, Declaration);
  }
  return Document;
}

IDOMDocument IDOMDocument::Nouveau() {
  InitialiserLibXml();
  // With no declaration given, the new document has no children and its xml() is empty.
  return TDocumentLibXml::Envelopper(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), {});
}

// The declaration is kept as written: a text declaring ISO-8859-1 is parsed as UTF-8 but still
// shows ISO-8859-1 in its first node.
IDOMDocument IDOMDocument::DepuisTexte(const String& ATexte) {
  // The text is handed over in UTF-8 whatever its declaration says.
  return TDocumentLibXml::Envelopper(AnalyserSansDtd(ATexte.toUtf8(), "UTF-8", XML_PARSE_IGNORE_ENC),
                                     DonneesDeclaration(ATexte));
}

IDOMDocument IDOMDocument::DepuisOctets(const TBytes& AOctets) {
  // The declaration is ASCII; a byte-order mark says how to read it.
  const TBytes Debut = AOctets.left(512);
  TEncoding* Encodage = nullptr;
  // Without a mark, Latin-1 turns each byte into one character, so this step cannot fail whatever
  // the real encoding. It serves just to find the declaration; the parser gets all the bytes and
  // determines the encoding itself.
  const String TexteDebut = TEncoding::GetBufferEncoding(Debut, Encodage, nullptr) > 0 ? LireTexteSelonBom(Debut)
                                                                                       : QString::fromLatin1(Debut);
  return TDocumentLibXml::Envelopper(AnalyserSansDtd(AOctets, nullptr, 0), DonneesDeclaration(TexteDebut));
}

IDOMDocument IDOMDocument::DepuisFlux(TStream& AFlux) {
  // Reads from the current position to the end, so whatever was consumed before is not part of the
  // document.
  return DepuisOctets(AFlux.ReadBytes(AFlux.GetSize() - AFlux.GetPosition()));
}

IDOMDocument IDOMDocument::DepuisFichier(const String& ANomFichier) {
  QFile Fichier(ANomFichier);
  if (!Fichier.open(QIODevice::ReadOnly)) throw EFOpenError(SFOpenErrorEx, {ANomFichier, Fichier.errorString()});
  return DepuisOctets(Fichier.readAll());
}

IDOMElement IDOMDocument::documentElement() const {
  // Unlike the creation methods, this accepts a nil document and answers a nil element.
  return IDOMElement(FDocument, xmlDocGetRootElement(FDocument ? FDocument->Document() : nullptr));
}

IDOMElement IDOMDocument::createElement(const String& ANom) const {
  Verifier(u"createElement");
  VerifierNom(ANom);
  // The element is outside the tree until appendChild; if never appended, it is freed with the
  // document.
  return IDOMElement(FDocument,
                     FDocument->Adopter(xmlNewDocNode(FDocument->Document(), nullptr, X(ANom.toUtf8()), nullptr)));
}

IDOMElement IDOMDocument::createElementNS(const String& AEspaceNoms, const String& ANomQualifie) const {
  Verifier(u"createElementNS");
  VerifierNom(ANomQualifie);
  // "p:a" gives 1, so prefix "p" and local name "a"; without a colon, -1 + 1 = 0 makes the local
  // name the whole string.
  const qsizetype DeuxPoints = ANomQualifie.indexOf(u':');
  const String Prefixe = DeuxPoints < 0 ? String() : ANomQualifie.left(DeuxPoints);
  if (AEspaceNoms.isEmpty() && !Prefixe.isEmpty()) throw EDOMException(DomXml_RS_NomIncorrect, {ANomQualifie});
  // Adopted before the namespace is made, so a failure below does not leak the element.
  xmlNode* Element = FDocument->Adopter(
      xmlNewDocNode(FDocument->Document(), nullptr, X(ANomQualifie.mid(DeuxPoints + 1).toUtf8()), nullptr));
  if (!AEspaceNoms.isEmpty()) {
    const QByteArray PrefixeUtf8 = Prefixe.toUtf8();
    // The namespace is declared on the element itself; without a prefix it becomes the default
    // one.
    xmlNs* Espace = xmlNewNs(Element, X(AEspaceNoms.toUtf8()), Prefixe.isEmpty() ? nullptr : X(PrefixeUtf8));
    if (!Espace) throw EDOMException(DomXml_RS_NomIncorrect, {ANomQualifie});
    xmlSetNs(Element, Espace);
  }
  return IDOMElement(FDocument, Element);
}

IDOMNode IDOMDocument::createTextNode(const String& ATexte) const {
  Verifier(u"createTextNode");
  return IDOMNode(FDocument, FDocument->Adopter(xmlNewDocText(FDocument->Document(), X(ATexte.toUtf8()))));
}

IDOMNode IDOMDocument::createComment(const String& ATexte) const {
  Verifier(u"createComment");
  return IDOMNode(FDocument, FDocument->Adopter(xmlNewDocComment(FDocument->Document(), X(ATexte.toUtf8()))));
}

IDOMNode IDOMDocument::createCDATASection(const String& ATexte) const {
  Verifier(u"createCDATASection");
  const QByteArray Utf8 = ATexte.toUtf8();
  // The length is counted in UTF-8 bytes, not characters: "é" counts for 2.
  return IDOMNode(FDocument, FDocument->Adopter(xmlNewCDataBlock(FDocument->Document(), X(Utf8), int(Utf8.size()))));
}

IDOMNode IDOMDocument::createProcessingInstruction(const String& ACible, const String& ADonnees) const {
  Verifier(u"createProcessingInstruction");
  // The colon is tested separately because xmlValidateName accepts it in a name.
  if (ACible.isEmpty() || ACible.contains(u':') || xmlValidateName(X(ACible.toUtf8()), 0) != 0)
    throw EDOMException(DomXml_RS_NomIncorrect, {ACible});
  return IDOMNode(FDocument,
                  FDocument->Adopter(xmlNewDocPI(FDocument->Document(), X(ACible.toUtf8()), X(ADonnees.toUtf8()))));
}

void IDOMDocument::SetSelectionNamespaces(const String& AValeur) const {
  Verifier(u"SetSelectionNamespaces");
  // Takes xmlns:p="uri" with either kind of quote; group 2 or group 3 holds the URI accordingly. A
  // default xmlns without a prefix does not match.
  static const QRegularExpression Declaration(uR"re(\s*xmlns:([^\s=:]+)\s*=\s*(?:"([^"]*)"|'([^']*)')\s*)re"_s);
  QList<std::pair<QByteArray, QByteArray>> Espaces;
  qsizetype Position = 0;
  while (Position < AValeur.size()) {
    // Anchored at Position, so stray text between two declarations is an error instead of being
    // skipped. In xmlns:a="u" xmlns:b='v' the first match takes the blank too, 12 characters, and
    // the second starts at 12.
    const QRegularExpressionMatch Trouve = Declaration.match(AValeur, Position, QRegularExpression::NormalMatch,
                                                             QRegularExpression::AnchorAtOffsetMatchOption);
    if (!Trouve.hasMatch() || Trouve.capturedLength() == 0)
      throw EDOMException(DomXml_RS_EspacesNomsIncorrects, {AValeur});
    const String Uri = Trouve.hasCaptured(2) ? Trouve.captured(2) : Trouve.captured(3);
    Espaces.append({Trouve.captured(1).toUtf8(), Uri.toUtf8()});
    Position += Trouve.capturedLength();
  }
  // Reached only when the whole string was read, so a bad value keeps the former prefixes. An
  // empty string removes them all.
  FDocument->SetEspacesDeNoms(std::move(Espaces));
}
