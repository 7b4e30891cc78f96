/*
 * Checks the DOM wrapper from parsing to XPath selection. Documents are parsed from text, bytes, a
 * stream or a file, or built node by node, then examined through their nodes or their serialised
 * text. The refusals matter as much as the successes: document type declarations, malformed input,
 * misplaced nodes and invalid queries must each raise an exception. Nodes are handles that tests
 * keep and use after the tree has changed.
 */
#include "objets/xml/DomXml.h"

#include "plateforme/Flux.h"
#include "support/Leve.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DomXml, DoctypeRefuseQuelleQueSoitSaForme) {
  const String Refus = DomXml_RS_DoctypeRefuse;
  const QTemporaryDir Dossier;
  // A real, readable file, so that the external entity case is refused for its declaration and not
  // because the target is missing. It is closed so that its content is on disk before parsing.
  QFile Secret(Dossier.filePath(u"secret.txt"_s));
  ASSERT_TRUE(Secret.open(QIODevice::WriteOnly));
  Secret.write("confidentiel");
  Secret.close();
  // In the nested case, a holds 10 characters, b 80 and c 640, so the four references in the body
  // would expand to 2560. More levels would multiply this again, which is why the declaration
  // itself is refused.
  const String Cas[] = {
      u"<!DOCTYPE a><a/>"_s,
      // Exponential entity expansion.
      u"<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><l>&c;&c;&c;&c;</l>"_s,
      // External entity reading a local file.
      u"<!DOCTYPE a [<!ENTITY x SYSTEM \"file://"_s + Secret.fileName() + u"\">]><a>&x;</a>"_s,
      u"<!DOCTYPE a SYSTEM \"http://192.0.2.1/a.dtd\"><a/>"_s,
  };
  // The same message is required for every form, showing that the refusal does not depend on what
  // the declaration contains.
  for (const String& Texte : Cas)
    EXPECT_LEVE(IDOMDocument::DepuisTexte(Texte), EDOMParseError, Refus) << Texte.toStdString();
  // The byte route is checked too, with a UTF-8 byte order mark ahead of the declaration.
  EXPECT_THROW(IDOMDocument::DepuisOctets("\xEF\xBB\xBF<!DOCTYPE a><a/>"), EDOMParseError);
}

TEST(DomXml, DocumentMalFormeDonneLaLigneEtLaColonne) {
  // The mismatch is on the second line. Only the start of the message is compared, which leaves
  // the exact column open.
  EXPECT_LEVE(IDOMDocument::DepuisTexte(u"<a>\n<b></a>"_s), EDOMParseError,
              CommencePar(u"Document XML incorrect, ligne 2, colonne "_s));
  EXPECT_LEVE(IDOMDocument::DepuisTexte(u"<a>&inconnue;</a>"_s), EDOMParseError,
              CommencePar(u"Document XML incorrect, ligne 1"_s));
  // Empty text is an error, not an empty document.
  EXPECT_THROW(IDOMDocument::DepuisTexte(String()), EDOMParseError);
  EXPECT_THROW(IDOMDocument::DepuisOctets(TBytes("\xFF\xFE<\x00")), EDOMParseError);
}

TEST(DomXml, LectureSansBlancsAvecDeclarationCommeInstruction) {
  const IDOMDocument Document = IDOMDocument::DepuisTexte(
      u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\n  <a> x </a>\n  <b xml:space=\"preserve\"> </b>\n</r>"_s);
  const IDOMNodeList Haut = Document.childNodes();
  // The XML declaration appears as a node before the root, while the line break between them
  // yields none.
  ASSERT_EQ(Haut.size(), 2);
  EXPECT_EQ(Haut[0].nodeType(), TypeNoeudDom::PROCESSING_INSTRUCTION_NODE);
  EXPECT_EQ(Haut[0].nodeName(), u"xml"_s);
  EXPECT_EQ(Haut[0].nodeValue(), u"version=\"1.0\" encoding=\"ISO-8859-1\""_s);
  const IDOMNodeList Fils = Document.documentElement().childNodes();
  // Indentation between elements is dropped. Text that holds more than blanks keeps its
  // surrounding spaces, and a text made only of blanks survives under xml:space="preserve".
  ASSERT_EQ(Fils.size(), 2);
  EXPECT_EQ(Fils[0].firstChild().nodeValue(), u" x "_s);
  EXPECT_EQ(Fils[1].firstChild().nodeValue(), u" "_s);
  // Output puts a CRLF after the declaration and at the end, and does not restore the indentation.
  EXPECT_EQ(Document.xml(), u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                            "<r><a> x </a><b xml:space=\"preserve\"> </b></r>\r\n"_s);
}

TEST(DomXml, EncodagesDesOctetsEtDuTexte) {
  // The text is already decoded: its declaration does not apply.
  EXPECT_EQ(IDOMDocument::DepuisTexte(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>"_s)
                .documentElement()
                .firstChild()
                .nodeValue(),
            u"é"_s);
  // For bytes the declaration does apply: the single byte E9 is é in ISO-8859-1 and would be
  // invalid as UTF-8.
  EXPECT_EQ(IDOMDocument::DepuisOctets(TBytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>"))
                .documentElement()
                .firstChild()
                .nodeValue(),
            u"é"_s);
  // The byte order mark announces little-endian UTF-16. The text has 8 code units, so 16 bytes are
  // copied.
  const TBytes Utf16 = TBytes("\xFF\xFE", 2) + TBytes(reinterpret_cast<const char*>(u"<a>é</a>"), 2 * 8);
  EXPECT_EQ(IDOMDocument::DepuisOctets(Utf16).documentElement().firstChild().nodeValue(), u"é"_s);
  TBytesStream Flux(TBytes("xx<a/>"));
  // Parsing starts at the current position; from the beginning, the two leading letters would make
  // the document malformed.
  Flux.SetPosition(2);
  EXPECT_EQ(IDOMDocument::DepuisFlux(Flux).documentElement().nodeName(), u"a"_s);
  EXPECT_THROW(IDOMDocument::DepuisFichier(u"/nonexistant/x.xml"_s), EFOpenError);
}

TEST(DomXml, NoeudsRetiresEtTextesVoisinsRestentValides) {
  const IDOMDocument Document = IDOMDocument::Nouveau();
  const IDOMElement Racine = Document.createElement(u"r"_s);
  Document.appendChild(Racine);
  const IDOMNode Premier = Racine.appendChild(Document.createTextNode(u"a"_s));
  const IDOMNode Second = Racine.appendChild(Document.createTextNode(u"b"_s));
  // Neighbouring text nodes are not merged, so each handle keeps designating its own text.
  EXPECT_EQ(Racine.childNodes().size(), 2);
  Second.setNodeValue(u"c"_s);
  // A removed node is handed back and stays readable outside the tree.
  EXPECT_EQ(Racine.removeChild(Premier).nodeValue(), u"a"_s);
  Racine.setAttribute(u"x"_s, u"1 & <2>"_s);
  // The attribute node is taken before the removal, and must keep its value once detached from its
  // element.
  const IDOMNode Attribut = Racine.selectNode(u"@x"_s);
  Racine.removeAttribute(u"x"_s);
  EXPECT_EQ(Attribut.nodeValue(), u"1 & <2>"_s);
  EXPECT_EQ(Document.xml(), u"<r>c</r>\r\n"_s);
  // Attribute values are plain text, not markup: the five characters are stored as given and do
  // not turn into a lone ampersand.
  Racine.setAttribute(u"y"_s, u"&amp;"_s);
  EXPECT_EQ(Racine.getAttribute(u"y"_s), u"&amp;"_s);
}

TEST(DomXml, AjoutsRefuses) {
  const IDOMDocument Document = IDOMDocument::Nouveau();
  const IDOMElement Racine = Document.createElement(u"r"_s);
  Document.appendChild(Racine);
  const IDOMElement Fils = IDOMElement::Depuis(Racine.appendChild(Document.createElement(u"f"_s)));
  // A document accepts a single root element.
  EXPECT_THROW(Document.appendChild(Document.createElement(u"autre"_s)), EDOMException);
  // Placing an ancestor under its own descendant would make a cycle.
  EXPECT_THROW(Fils.appendChild(Racine), EDOMException);
  EXPECT_THROW(Document.appendChild(Document.createTextNode(u"t"_s)), EDOMException);
  // A node belongs to the document that created it and cannot be attached to another.
  EXPECT_THROW(Racine.appendChild(IDOMDocument::Nouveau().createElement(u"e"_s)), EDOMException);
  EXPECT_THROW(Document.createElement(u"1x"_s), EDOMException);
  EXPECT_THROW(Fils.removeChild(Racine), EDOMException);
  // An empty handle raises an exception when used, instead of returning an empty list.
  EXPECT_THROW(IDOMNode().childNodes(), EDOMException);
  EXPECT_FALSE(Document.ownerDocument());
  EXPECT_EQ(Fils.ownerDocument(), Document);
}

TEST(DomXml, XPathAvecEspacesDeNomsDeclares) {
  const IDOMDocument Document =
      IDOMDocument::DepuisTexte(u"<m:r xmlns:m=\"urn:essai\"><m:e n=\"1\"/><m:e n=\"2\"/><e n=\"3\"/></m:r>"_s);
  // The prefix q is not declared yet, and an unknown prefix is an error rather than an empty
  // selection.
  EXPECT_THROW(Document.selectNodes(u"//q:e"_s), EDOMException);
  // Prefixes are matched by namespace: q finds the elements written with m because both stand for
  // the same URI. Either kind of quote and repeated spaces are accepted.
  Document.SetSelectionNamespaces(u"xmlns:q='urn:essai'  xmlns:z=\"urn:autre\""_s);
  const IDOMNodeList Trouves = Document.selectNodes(u"//q:e/@n"_s);
  // Only the attributes 1 and 2 are found; the third element has no namespace, so q:e does not
  // match it.
  ASSERT_EQ(Trouves.size(), 2);
  EXPECT_EQ(Trouves[1].nodeValue(), u"2"_s);
  EXPECT_EQ(Trouves[1].nodeType(), TypeNoeudDom::ATTRIBUTE_NODE);
  EXPECT_EQ(Document.documentElement().namespaceURI(), u"urn:essai"_s);
  EXPECT_EQ(Document.documentElement().localName(), u"r"_s);
  EXPECT_EQ(Document.documentElement().nodeName(), u"m:r"_s);
  EXPECT_THROW(Document.SetSelectionNamespaces(u"q=urn"_s), EDOMException);
  // The expression is valid XPath but gives a number, which cannot be returned as a list of nodes.
  EXPECT_THROW(Document.selectNodes(u"count(//e)"_s), EDOMException);
  EXPECT_THROW(Document.selectNodes(u"//["_s), EDOMException);

  const IDOMElement Nouveau = Document.createElementNS(u"urn:essai"_s, u"m:n"_s);
  Document.documentElement().appendChild(Nouveau);
  // The new element is found through q, so the mapping set earlier survives the refused
  // declaration and the failed queries.
  EXPECT_EQ(Document.selectNodes(u"//q:n"_s).size(), 1);
}

}  // namespace
