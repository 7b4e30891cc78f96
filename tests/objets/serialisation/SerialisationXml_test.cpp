#include "objets/serialisation/SerialisationXml.h"

#include "objets/serialisation/FormatSerialisation.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Nombres.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// An event of the journal: its text and number as child elements. Reading fails on a number that is
// not one. Re-created without automatic freeing, as the factory asks; the count of live objects shows a leak.
class TEvenementXml : public TImplemente<TObjetSerialisable, IFSSerialisableXml> {
  NORVIK_CLASSE_SERIALISABLE(TEvenementXml, TObjetSerialisable);

  explicit TEvenementXml(bool ALibererAutomatiquement) : TImplemente(ALibererAutomatiquement) { ++Vivants; }

  void EcrireDansXml(const IDOMElement& ANoeud) override {
    TXMLUtils::AjouterNoeudTexte(ANoeud, u"texte"_s, Texte);
    TXMLUtils::AjouterNoeudInt(ANoeud, u"numero"_s, Numero);
  }
  void LireDepuisXml(const IDOMElement& ANoeud) override {
    Texte = TXMLUtils::ValeurTexte(ANoeud, u"texte"_s, String());
    Numero = StrToInt(TXMLUtils::ValeurTexte(ANoeud, u"numero"_s, String()));
  }

  static inline int Vivants = 0;
  String Texte;
  Integer Numero = 0;

protected:
  ~TEvenementXml() override { --Vivants; }
};

// Serialisable, but not in XML.
class TSansXml final : public TObjetSerialisable {
  NORVIK_CLASSE_SERIALISABLE(TSansXml, TObjetSerialisable);

  explicit TSansXml(bool ALibererAutomatiquement) : TObjetSerialisable(ALibererAutomatiquement) { ++Vivants; }
  static inline int Vivants = 0;

protected:
  ~TSansXml() override { --Vivants; }
};

IDOMElement Element(const char* AXml) { return IDOMDocument::DepuisTexte(QString::fromUtf8(AXml)).documentElement(); }

TEST(TFSSerialisationXml, UnObjetSeRelitDeMemeClasseEtDeMemeContenu) {
  TEvenementXml* const LEvenement = Creer<TEvenementXml>(true);
  const IRef<IInterface> LGarde = LEvenement->CommeInterface();
  LEvenement->Texte = u"mise à jour <1.2>"_s;
  LEvenement->Numero = -7;
  const IDOMElement LNoeud = TXMLUtils::NouveauDocumentAvecRacine(u"evenement"_s).documentElement();
  TFSSerialisationXml::SerialiserDansXml(LNoeud, LGarde);
  EXPECT_EQ(
      LNoeud.xml(),
      u"<evenement metainfo=\"TEVENEMENTXML\"><texte>mise à jour &lt;1.2&gt;</texte><numero>-7</numero></evenement>"_s);

  const IRef<IInterface> LLu = TFSSerialisationXml::DeserialiserDepuisXml(LNoeud);
  auto* const LRelu = dynamic_cast<TEvenementXml*>(LLu.Get());
  ASSERT_NE(LRelu, nullptr);
  EXPECT_NE(LRelu, LEvenement);
  EXPECT_EQ(LRelu->Texte, LEvenement->Texte);
  EXPECT_EQ(LRelu->Numero, -7);
  EXPECT_FALSE(LRelu->GetLibererAutomatiquement());
  LRelu->Liberer();
}

TEST(TFSSerialisationXml, NilLaisseLElementIntactEtSansMetainfoSeLitNil) {
  const IDOMElement LNoeud = Element("<e a=\"1\"><f/></e>");
  TFSSerialisationXml::SerialiserDansXml(LNoeud, nullptr);
  EXPECT_EQ(LNoeud.xml(), u"<e a=\"1\"><f/></e>"_s);
  EXPECT_EQ(TFSSerialisationXml::DeserialiserDepuisXml(LNoeud), nullptr);
  EXPECT_EQ(TFSSerialisationXml::DeserialiserDepuisXml(Element("<e metainfo=\"\"/>")), nullptr);
}

TEST(TFSSerialisationXml, UnObjetSansLesInterfacesEstRefuseSansToucherLElement) {
  const IDOMElement LNoeud = Element("<e/>");
  EXPECT_LEVE(TFSSerialisationXml::SerialiserDansXml(LNoeud, Creer<TSansXml>(true)->CommeInterface()), EIntfCastError,
              u"L'objet de l'élément XML <e> ne supporte pas l'interface IFSSerialisableXml"_s);
  EXPECT_FALSE(LNoeud.hasAttribute(u"metainfo"_s));
}

TEST(TFSSerialisationXml, UneLectureImpossibleEstSignaleeEtNeLaisseAucunObjet) {
  TEvenementXml::DeclarerMetaInfoClasse();
  TSansXml::DeclarerMetaInfoClasse();
  const int LEvenements = TEvenementXml::Vivants;
  const int LSansXml = TSansXml::Vivants;
  const struct {
    const char* Xml;
    const char* Classe;
    const char16_t* Message;
  } LCas[] = {
      {"<e metainfo=\"TINCONNUE\"/>", "Exception", u"Meta info inconnue TINCONNUE"},
      {"<e metainfo=\"IFSTout\"/>", "EIntfCastError", u"Pas d'instanciateur pour les méta-informations de nom IFSTout"},
      {"<e metainfo=\"TSANSXML\"/>", "EIntfCastError",
       u"L'objet de l'élément XML <e> ne supporte pas l'interface IFSSerialisableXml"},
      {"<e metainfo=\"TEVENEMENTXML\"><numero>sept</numero></e>", "EConvertError",
       u"'sept' n'est pas une valeur entière correcte"},
  };
  for (const auto& C : LCas) {
    SCOPED_TRACE(C.Xml);
    EXPECT_LEVE_ET(TFSSerialisationXml::DeserialiserDepuisXml(Element(C.Xml)), Exception,
                   [&](const Exception& AException) {
                     EXPECT_EQ(AException.NomClasse(), QString::fromLatin1(C.Classe));
                     EXPECT_EQ(AException.Message(), QString::fromUtf16(C.Message));
                   });
  }
  EXPECT_EQ(TEvenementXml::Vivants, LEvenements);
  EXPECT_EQ(TSansXml::Vivants, LSansXml);
}

}  // namespace
