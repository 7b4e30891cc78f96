/*
 * Checks that a TypeVersion written under a node comes back equal when read from the same node,
 * and that number texts outside the unsigned 32-bit range are refused. EcrireVersionXml and
 * LireVersionXml both take the parent node, not the TypeVersion element, so the tests pass the
 * root r to both.
 */
#include "objets/xml/VersionXml.h"

#include "objets/xml/XMLUtils.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionXml, EcritureRemplaceEtRelecture) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"r"_s);
  const IDOMNode Racine = Document.documentElement();
  EXPECT_EQ(LireVersionXml(Racine), TypeVersion());
  // Leaves no trace in the XML checked below: the next write takes the place of this TypeVersion
  // element instead of adding a second one beside it.
  EcrireVersionXml(TypeVersion::Create({9}), Racine);
  const IDOMElement Element = EcrireVersionXml(TypeVersion::Create({6, 1, 0, 15}), Racine);
  EXPECT_EQ(Element.nodeName(), u"TypeVersion"_s);
  EXPECT_EQ(Racine.xml(), u"<r><TypeVersion><Numero>6</Numero><Numero>1</Numero><Numero>0</Numero>"
                          "<Numero>15</Numero></TypeVersion></r>"_s);
  EXPECT_EQ(LireVersionXml(Racine), TypeVersion::Create({6, 1, 0, 15}));
  EcrireVersionXml(TypeVersion(), Racine);
  EXPECT_EQ(Racine.xml(), u"<r><TypeVersion/></r>"_s);
}

// Every number the byte form holds comes back from the XML form too; nothing else is read.
TEST(VersionXml, LesNumerosSontNonSignesCommeDansLaFormeOctets) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"r"_s);
  const IDOMNode Racine = Document.documentElement();
  const TypeVersion Grande = TypeVersion::Create({3000000000u, 4294967295u, 0});
  EcrireVersionXml(Grande, Racine);
  EXPECT_EQ(LireVersionXml(Racine), Grande);
  EXPECT_EQ(LireVersionXml(Racine), TypeVersion::CreerDepuisOctets(Grande.VersOctets()));

  for (const QString& Texte : {u"-1"_s, u"4294967296"_s, u"1.5"_s, u""_s}) {
    const IDOMElement Element = EcrireVersionXml(TypeVersion::Create({1}), Racine);
    // The first firstChild is the Numero element, the second its text node, so a bad text gets in
    // without passing through the writer.
    Element.firstChild().firstChild().setNodeValue(Texte);
    EXPECT_LEVE(LireVersionXml(Racine), EConvertError, u"'%1' n'est pas une valeur entière correcte"_s.arg(Texte))
        << Texte.toStdString();
  }
}

}  // namespace
