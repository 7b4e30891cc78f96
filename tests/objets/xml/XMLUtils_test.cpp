/*
 * Checks how XML documents are built, saved, formatted and read through TXMLUtils. Documents come
 * from a root name or from a text, get changed through their nodes, then leave as a file, a stream
 * or a string that the tests compare character by character. The readers return the caller's
 * default instead of raising when a value is missing or does not fit, while LireBooleenXml,
 * FormaterXML and saving to a missing folder raise.
 */
#include "objets/xml/XMLUtils.h"

#include "objets/xml/ExtensionsMsxml.h"
#include "plateforme/Flux.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(XMLUtils, DocumentAvecRacineSauveEnUtf8AvecMarque) {
  const QTemporaryDir Dossier;
  const String Fichier = Dossier.filePath(u"doc.xml"_s);
  TXMLUtils::SauverDocument(TXMLUtils::NouveauDocumentAvecRacine(u"ROOT"_s), Fichier);
  QFile Lu(Fichier);
  ASSERT_TRUE(Lu.open(QIODevice::ReadOnly));
  // The file form starts with the UTF-8 mark EF BB BF and ends right after the root, without the
  // closing CRLF that the stream and string forms have.
  EXPECT_EQ(Lu.readAll(), QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT/>"));
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files), QStringList{u"doc.xml"_s});
  EXPECT_THROW(TXMLUtils::SauverDocument(TXMLUtils::NouveauDocumentAvecRacine(u"R"_s), u"/nonexistant/d.xml"_s),
               EFCreateError);
}

// The option files, the journals and the machine's list of local servers are written through here, some in
// folders that other users share: a symbolic link in the file's place, to a file or to nothing, is replaced
// by the document, and what it led to is left as it was.
TEST(XMLUtils, LienSymboliqueRemplaceParLeDocument) {
  const QTemporaryDir Dossier;
  const String Fichier = Dossier.filePath(u"liste.xml"_s);
  const String Cible = Dossier.filePath(u"cible"_s);
  // The second pass leaves the link dangling: its target does not exist when the document is
  // saved.
  for (const bool CibleExiste : {true, false}) {
    SCOPED_TRACE(CibleExiste);
    // QFile::link fails when the link's name is taken, and the first pass leaves the saved
    // document under that name, so both paths are cleared beforehand.
    QFile::remove(Fichier);
    QFile::remove(Cible);
    if (CibleExiste) {
      QFile Autre(Cible);
      ASSERT_TRUE(Autre.open(QIODevice::WriteOnly));
      Autre.write("autre");
    }
    ASSERT_TRUE(QFile::link(Cible, Fichier));
    TXMLUtils::SauverDocument(TXMLUtils::NouveauDocumentAvecRacine(u"ROOT"_s), Fichier);
    EXPECT_FALSE(QFileInfo(Fichier).isSymLink());
    QFile Lu(Fichier);
    ASSERT_TRUE(Lu.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Lu.readAll().endsWith("<ROOT/>"));
    // Writing through a dangling link would create its target, so the target must exist after the
    // save exactly when it did before.
    EXPECT_EQ(QFileInfo::exists(Cible), CibleExiste);
    if (CibleExiste) {
      QFile LuCible(Cible);
      ASSERT_TRUE(LuCible.open(QIODevice::ReadOnly));
      EXPECT_EQ(LuCible.readAll(), QByteArray("autre"));
    }
  }
}

TEST(XMLUtils, SauverDansUnFluxSansMarque) {
  const IDOMDocument Document = IDOMDocument::DepuisTexte(u"<a><b>é</b></a>"_s);
  TBytesStream Flux;
  TXMLUtils::SauverDocument(Document, Flux, false);
  // The bytes start directly with the declaration, and é leaves as the two UTF-8 bytes C3 A9.
  EXPECT_EQ(Flux.Bytes(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a><b>\xC3\xA9</b></a>\r\n"));
}

TEST(XMLUtils, DeclarationForceeEnUtf8) {
  EXPECT_EQ(TXMLUtils::DocumentEnChaine(
                IDOMDocument::DepuisTexte(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"_s), false),
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>\r\n"_s);
  // An encoding already naming UTF-8 in any case is kept as written, and another one is replaced
  // inside its own quotes. When there is none, the attribute goes in after version and before
  // standalone, the order XML demands. It brings its own leading space, hence the two spaces after
  // "<?xml " with an empty declaration. A declaration that does not end is left alone, and
  // xml-stylesheet does not count as one, so a declaration goes in front of it.
  const struct {
    String Entree;
    String Attendu;
  } Cas[] = {
      {u"<a/>"_s, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>"_s},
      {u"<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"_s, u"<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"_s},
      {u"<?xml version='1.0' encoding='latin1'?><a/>"_s, u"<?xml version='1.0' encoding='UTF-8'?><a/>"_s},
      {u"<?xml version=\"1.0\" standalone=\"yes\"?><a/>"_s,
       u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>"_s},
      {u"<?xml ?><a/>"_s, u"<?xml  encoding=\"UTF-8\"?><a/>"_s},
      {u"<?xml version"_s, u"<?xml version"_s},
      {u"<?xml-stylesheet href=\"s.xsl\"?><a/>"_s,
       u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?xml-stylesheet href=\"s.xsl\"?><a/>"_s},
  };
  for (const auto& [Entree, Attendu] : Cas) {
    String Texte = Entree;
    // Works in place on the string it is given, hence the copy of the constant Entree.
    TXMLUtils::ForcerEncodageUTF8(Texte);
    EXPECT_EQ(Texte, Attendu);
  }
}

TEST(XMLUtils, FormaterXML) {
  // Nested elements get one tab per level and CRLF line ends, while an element holding just text
  // stays on one line.
  EXPECT_EQ(TXMLUtils::FormaterXML(u"<?xml version=\"1.0\"?><ROOT><A>x</A><B><C/></B></ROOT>"_s),
            u"<?xml version=\"1.0\"?>\r\n<ROOT>\r\n\t<A>x</A>\r\n\t<B>\r\n\t\t<C/>\r\n\t</B>\r\n</ROOT>"_s);
  EXPECT_EQ(TXMLUtils::FormaterXML(u"<a>  x  </a>"_s), u"<a>x</a>"_s);
  EXPECT_EQ(TXMLUtils::FormaterXML(u"<a><!-- c --><b/></a>"_s), u"<a>\r\n\t<!-- c -->\r\n\t<b/>\r\n</a>"_s);
  // CDATA sections, even side by side and holding ">", stay in the text untouched.
  EXPECT_EQ(TXMLUtils::FormaterXML(u"<a><![CDATA[1>0]]><![CDATA[ <b> ]]></a>"_s),
            u"<a><![CDATA[1>0]]><![CDATA[ <b> ]]></a>"_s);
  // Closing tags are counted, not matched by name: </b> closes <a> and brings the depth to 0, then
  // </c> is one too many.
  EXPECT_LEVE(TXMLUtils::FormaterXML(u"<a></b></c>"_s), Exception, u"Trop de balises fermantes"_s);
  EXPECT_LEVE(TXMLUtils::FormaterXML(u"<a><!-- x"_s), Exception, u"Commentaire non fermé"_s);
  EXPECT_LEVE(TXMLUtils::FormaterXML(u"<a"_s), Exception, u"Balise non fermée"_s);
  EXPECT_LEVE(TXMLUtils::FormaterXML(u"<a><![CDATA[x</a>"_s), Exception, u"Balise non fermée"_s);
  // Elements left open at the end of the text are accepted, unlike a tag, comment or CDATA section
  // that is cut short.
  EXPECT_NO_THROW(TXMLUtils::FormaterXML(u"<a><b>"_s));
}

// Comments and processing instructions may hold "<" and ">", and a name may end in "-": what is written
// formatted reads back as the same document.
TEST(XMLUtils, FormaterXMLSeRelit) {
  // Counted as tags, the </b></c> inside the instruction and the comment would take the depth
  // below zero. In <a->x</a-> the "->" belongs to a name followed by the end of a tag, not to the
  // end of a comment.
  for (const String& Texte : {u"<?x.ml a></b></c>?><r/>"_s, u"<r><?p a<b/> c?><c/></r>"_s,
                              u"<!-- a -> </b></c> --><r><!-- <d> --></r>"_s, u"<r><a->x</a-><b-/></r>"_s}) {
    SCOPED_TRACE(Texte.toStdString());
    const IDOMDocument Document = IDOMDocument::DepuisTexte(Texte);
    const IDOMDocument Relu = IDOMDocument::DepuisTexte(TXMLUtils::DocumentEnChaine(Document, true));
    // Both sides are compared unformatted, so the tabs and line ends added by formatting must not
    // survive the second parse as text.
    EXPECT_EQ(TXMLUtils::DocumentEnChaine(Relu, false), TXMLUtils::DocumentEnChaine(Document, false));
  }
}

TEST(XMLUtils, LectureDesValeurs) {
  const IDOMDocument Document = IDOMDocument::DepuisTexte(
      u"<r a=\"7\" v=\"TRUE\"><cdata><![CDATA[c]]></cdata><vide/><b>TRUE</b><n>yes</n><un>1</un>"
      "<m>-1</m><g>4294967296</g><max>4294967295</max><h>0x10</h><i>$FF</i><l>-9000000000</l></r>"_s);
  const IDOMNode Racine = Document.documentElement();
  // A CDATA section does not count as text here, so the default comes back, just as for an empty
  // or absent element.
  EXPECT_EQ(TXMLUtils::ValeurTexte(Racine, u"cdata"_s, u"def"_s), u"def"_s);
  EXPECT_EQ(TXMLUtils::ValeurTexte(Racine, u"vide"_s, u"def"_s), u"def"_s);
  EXPECT_EQ(TXMLUtils::ValeurTexte(Racine, u"absent"_s, u"def"_s), u"def"_s);
  EXPECT_EQ(TXMLUtils::ValeurTexte(Racine, u"@a"_s, u"def"_s), u"7"_s);
  EXPECT_EQ(TXMLUtils::ValeurTexte(IDOMNode(), String(), u"def"_s), u"def"_s);
  // An empty path reads the node itself instead of searching below it.
  EXPECT_EQ(TXMLUtils::ValeurTexte(Racine.selectNode(u"b"_s), String(), String()), u"TRUE"_s);

  // TRUE in capitals and 1 both count as true. A text that is present but unknown, such as "yes",
  // gives false even when the default is true; the default serves for an absent node.
  EXPECT_TRUE(TXMLUtils::ValeurBool(Racine, u"b"_s, false));
  EXPECT_FALSE(TXMLUtils::ValeurBool(Racine, u"n"_s, true));
  EXPECT_TRUE(TXMLUtils::ValeurBool(Racine, u"un"_s, false));
  EXPECT_TRUE(TXMLUtils::ValeurBool(Racine, u"absent"_s, true));
  EXPECT_TRUE(TXMLUtils::ValeurAttributBool(Racine, u"v"_s, false));
  EXPECT_TRUE(TXMLUtils::ValeurAttributBool(Racine, u"absent"_s, true));

  // -1 and 4294967296 (2^32) lie just outside the Cardinal range and give the default 5, while
  // 4294967295 is its last valid value.
  EXPECT_EQ(TXMLUtils::ValeurCardinal(Racine, u"m"_s, 5), 5u);
  EXPECT_EQ(TXMLUtils::ValeurCardinal(Racine, u"g"_s, 5), 5u);
  EXPECT_EQ(TXMLUtils::ValeurCardinal(Racine, u"max"_s, 5), 4294967295u);
  // Hexadecimal is read with either prefix: 0x10 gives 16 and, below, $FF gives 255.
  EXPECT_EQ(TXMLUtils::ValeurTexteCardinal(Racine.selectNode(u"h"_s), 5), 16u);
  EXPECT_EQ(TXMLUtils::ValeurInt(Racine, u"i"_s, 0), 255);
  EXPECT_EQ(TXMLUtils::ValeurInt(Racine, u"g"_s, 3), 3);
  EXPECT_EQ(TXMLUtils::ValeurInt(Racine, u"n"_s, 3), 3);
  EXPECT_EQ(TXMLUtils::ValeurTexteInt(Racine.selectNode(u"m"_s), 3), -1);
  EXPECT_EQ(TXMLUtils::ValeurAttributInt(Racine, u"a"_s, 0), 7);
  EXPECT_EQ(TXMLUtils::ValeurAttributInt(Racine, u"v"_s, 4), 4);
  EXPECT_EQ(TXMLUtils::ValeurInt64(Racine, u"l"_s, 0), -9000000000LL);
  EXPECT_EQ(TXMLUtils::ValeurAttribut(Racine, u"absent"_s), String());
  EXPECT_EQ(TXMLUtils::ValeurAttribut(IDOMNode(), u"a"_s), String());
  EXPECT_TRUE(TXMLUtils::ExisteNoeud(Racine, u"max"_s));
  EXPECT_FALSE(TXMLUtils::ExisteNoeud(Racine, u"q"_s));
  // The eleven are the child elements of r; its two attributes are not matched by "*".
  EXPECT_EQ(TXMLUtils::SelectionnerNoeuds(Racine, u"*"_s).size(), 11);
}

TEST(XMLUtils, BooleenXsdStrict) {
  // These four spellings are the ones xsd:boolean allows, and case matters: the "TRUE" that
  // ValeurBool takes as true raises here.
  EXPECT_TRUE(LireBooleenXml(u"true"_s));
  EXPECT_TRUE(LireBooleenXml(u"1"_s));
  EXPECT_FALSE(LireBooleenXml(u"false"_s));
  EXPECT_FALSE(LireBooleenXml(u"0"_s));
  EXPECT_LEVE(LireBooleenXml(u"TRUE"_s), EConvertError,
              u"TRUE n'est pas une valeur correcte pour un type xsd:boolean."_s);
}

TEST(XMLUtils, EcritureDesAttributsEtDuTexte) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"r"_s);
  const IDOMNode Racine = Document.documentElement();
  TXMLUtils::AffecterAttribut(Racine, u"a"_s, u"1"_s);
  TXMLUtils::AffecterAttributNS(Racine, u"urn:x"_s, u"use"_s, u"signing"_s);
  // An empty value removes the attribute, so "a" is missing from the XML expected below.
  TXMLUtils::AffecterAttribut(Racine, u"a"_s, String());
  TXMLUtils::AffecterTexte(Racine, u"t1"_s);
  // Replaces the text t1 instead of adding to it.
  TXMLUtils::AffecterTexte(Racine, u"t2"_s);
  TXMLUtils::AjouterNoeudTexte(Racine, u"vide"_s, String());
  TXMLUtils::AjouterNoeudBool(Racine, u"b"_s, false);
  TXMLUtils::AjouterNoeudCard(Racine, u"c"_s, 4294967295u);
  TXMLUtils::AjouterNoeudInt(Racine, u"i"_s, -5);
  TXMLUtils::AjouterNoeudInt64(Racine, u"l"_s, -9000000000LL);
  // A zero date is written as an empty element, not as 1899-12-30.
  TXMLUtils::AjouterNoeudDatetime(Racine, u"d0"_s, TDateTime(0), false);
  // With false the hour is written as given and marked Z, with milliseconds padded to three
  // digits: 10 becomes .010.
  TXMLUtils::AjouterNoeudDatetime(Racine, u"d"_s, EncodeDateTime(2024, 3, 5, 7, 8, 9, 10), false);
  TXMLUtils::SupprimerNoeud(TXMLUtils::AjouterNoeudFils(Racine, u"supprime"_s));
  EXPECT_EQ(TXMLUtils::DocumentEnChaine(Document, false),
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r use=\"signing\">t2<vide/><b>false</b>"
            "<c>4294967295</c><i>-5</i><l>-9000000000</l><d0/><d>2024-03-05T07:08:09.010Z</d></r>\r\n"_s);
  TXMLUtils::AffecterTexte(Racine, String());
  EXPECT_FALSE(TXMLUtils::ExisteNoeud(Racine, u"text()"_s));
  // The text node went with the previous call; emptying a node that has no text must not raise.
  TXMLUtils::AffecterTexte(Racine, String());
  // The document already has its root r, and XML allows a single root element.
  EXPECT_THROW(TXMLUtils::AjouterNoeudFils(Document, u"x"_s), EDOMException);
}

TEST(XMLUtils, DateLocaleAvecDecalage) {
  // The offsets expected below are those of Paris, so the zone is set before the first date is
  // written and lasts until the test ends.
  const TFuseauHoraire LParis("Europe/Paris");
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"r"_s);
  const IDOMNode Ete = TXMLUtils::AjouterNoeudDatetime(Document.documentElement(), u"e"_s,
                                                       EncodeDateTime(2024, 7, 1, 12, 0, 0, 0), true);
  const IDOMNode Hiver = TXMLUtils::AjouterNoeudDatetime(Document.documentElement(), u"h"_s,
                                                         EncodeDateTime(2024, 1, 1, 12, 0, 0, 0), true);
  // With true the hour stays 12:00 and the offset in force on that date follows it: +02:00 in
  // July, +01:00 in January.
  EXPECT_EQ(TXMLUtils::ValeurTexte(Ete, String(), String()), u"2024-07-01T12:00:00.000+02:00"_s);
  EXPECT_EQ(TXMLUtils::ValeurTexte(Hiver, String(), String()), u"2024-01-01T12:00:00.000+01:00"_s);
}

TEST(XMLUtils, EspacesDeNomsDeSelection) {
  const IDOMDocument Document = IDOMDocument::DepuisTexte(u"<r xmlns=\"urn:m\"><e>1</e></r>"_s);
  // In XPath a name without a prefix matches elements in no namespace, so the default namespace
  // urn:m needs a prefix of its own before r and e can be selected.
  TExtensionsMsxml::SetSelectionNamespaces(Document, u"xmlns:m=\"urn:m\""_s);
  EXPECT_EQ(TXMLUtils::ValeurInt(Document, u"/m:r/m:e"_s, 0), 1);
}

}  // namespace
