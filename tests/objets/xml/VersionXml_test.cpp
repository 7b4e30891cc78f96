#include "objets/xml/VersionXml.h"

#include "objets/xml/XMLUtils.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionXml, EcritureRemplaceEtRelecture) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"r"_s);
  const IDOMNode Racine = Document.documentElement();
  EXPECT_EQ(LireVersionXml(Racine), TypeVersion());
  EcrireVersionXml(TypeVersion::Create({9}), Racine);
  const IDOMElement Element = EcrireVersionXml(TypeVersion::Create({6, 1, 0, 15}), Racine);
  EXPECT_EQ(Element.nodeName(), u"TypeVersion"_s);
  EXPECT_EQ(Racine.xml(), u"<r><TypeVersion><Numero>6</Numero><Numero>1</Numero><Numero>0</Numero>"
                          "<Numero>15</Numero></TypeVersion></r>"_s);
  EXPECT_EQ(LireVersionXml(Racine), TypeVersion::Create({6, 1, 0, 15}));
  EcrireVersionXml(TypeVersion(), Racine);
  EXPECT_EQ(Racine.xml(), u"<r><TypeVersion/></r>"_s);
}

TEST(VersionXml, NumeroHorsDesEntiersSignes) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"r"_s);
  EcrireVersionXml(TypeVersion::Create({3000000000u}), Document.documentElement());
  EXPECT_LEVE(LireVersionXml(Document.documentElement()), EConvertError,
              u"'3000000000' n'est pas une valeur entière correcte"_s);
}

}  // namespace
