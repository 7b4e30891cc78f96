/*
 * Checks that objects are written to and rebuilt from an XML element whose metainfo attribute
 * names their class. Two local classes serve as subjects, one that implements the XML interface
 * and one that does not. Their static live counts let the failure test compare totals before and
 * after, so an object created and then refused cannot go unnoticed.
 */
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
    // A missing element gives the empty default instead of failing, which lets the failure cases
    // below omit the text.
    Texte = TXMLUtils::ValeurTexte(ANoeud, u"texte"_s, String());
    // The number is read as text and converted here, so that a bad value such as "sept" raises an
    // error after the object has already been created.
    Numero = StrToInt(TXMLUtils::ValeurTexte(ANoeud, u"numero"_s, String()));
  }

  static inline int Vivants = 0;
  String Texte;
  Integer Numero = 0;

protected:
  // Protected, so outside code cannot delete an instance directly; it goes through Liberer or its
  // references.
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
  TEvenementXml* const Evenement = Creer<TEvenementXml>(true);
  // Holds a reference for the whole test, as the object frees itself automatically and the raw
  // pointer above would not keep it alive.
  const IRef<IInterface> Garde = Evenement->CommeInterface();
  Evenement->Texte = u"mise à jour <1.2>"_s;
  Evenement->Numero = -7;
  const IDOMElement LNoeud = TXMLUtils::NouveauDocumentAvecRacine(u"evenement"_s).documentElement();
  TFSSerialisationXml::SerialiserDansXml(LNoeud, Garde);
  // The class name is written in upper case as the metainfo attribute, and the angle brackets of
  // the text are escaped.
  EXPECT_EQ(
      LNoeud.xml(),
      u"<evenement metainfo=\"TEVENEMENTXML\"><texte>mise à jour &lt;1.2&gt;</texte><numero>-7</numero></evenement>"_s);

  const IRef<IInterface> Lu = TFSSerialisationXml::DeserialiserDepuisXml(LNoeud);
  auto* const Relu = dynamic_cast<TEvenementXml*>(Lu.Get());
  ASSERT_NE(Relu, nullptr);
  // A distinct instance proves that the content came from the XML and not from the object first
  // written.
  EXPECT_NE(Relu, Evenement);
  EXPECT_EQ(Relu->Texte, Evenement->Texte);
  EXPECT_EQ(Relu->Numero, -7);
  // The re-created object does not free itself when references go, so the test has to release it
  // explicitly.
  EXPECT_FALSE(Relu->GetLibererAutomatiquement());
  Relu->Liberer();
}

TEST(TFSSerialisationXml, NilLaisseLElementIntactEtSansMetainfoSeLitNil) {
  // The existing attribute and child make any change to the element visible after a null object is
  // written.
  const IDOMElement LNoeud = Element("<e a=\"1\"><f/></e>");
  TFSSerialisationXml::SerialiserDansXml(LNoeud, nullptr);
  EXPECT_EQ(LNoeud.xml(), u"<e a=\"1\"><f/></e>"_s);
  EXPECT_EQ(TFSSerialisationXml::DeserialiserDepuisXml(LNoeud), nullptr);
  // An empty metainfo counts as an absent one and reads as null.
  EXPECT_EQ(TFSSerialisationXml::DeserialiserDepuisXml(Element("<e metainfo=\"\"/>")), nullptr);
}

TEST(TFSSerialisationXml, UnObjetSansLesInterfacesEstRefuseSansToucherLElement) {
  const IDOMElement LNoeud = Element("<e/>");
  EXPECT_LEVE(TFSSerialisationXml::SerialiserDansXml(LNoeud, Creer<TSansXml>(true)->CommeInterface()), EIntfCastError,
              u"L'objet de l'élément XML <e> ne supporte pas l'interface IFSSerialisableXml"_s);
  // The interface is checked before anything is written, so a refusal leaves no half-filled
  // element.
  EXPECT_FALSE(LNoeud.hasAttribute(u"metainfo"_s));
}

TEST(TFSSerialisationXml, UneLectureImpossibleEstSignaleeEtNeLaisseAucunObjet) {
  // Both classes must be known to the factory, or their cases would stop at the unknown-name error
  // and never create an object.
  TEvenementXml::DeclarerMetaInfoClasse();
  TSansXml::DeclarerMetaInfoClasse();
  // The counts are static and shared by the tests of this program, so the starting values are
  // noted rather than assumed to be zero.
  const int Evenements = TEvenementXml::Vivants;
  const int SansXml = TSansXml::Vivants;
  // The cases fail progressively later: name unknown, name known but nothing to instantiate,
  // object created without the interface, object created but its content unreadable. Only the last
  // two can leave an object behind.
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
    // Catches the base class because the expected type varies by row; the exact class is then
    // compared by name.
    EXPECT_LEVE_ET(TFSSerialisationXml::DeserialiserDepuisXml(Element(C.Xml)), Exception,
                   [&](const Exception& AException) {
                     EXPECT_EQ(AException.NomClasse(), QString::fromLatin1(C.Classe));
                     EXPECT_EQ(AException.Message(), QString::fromUtf16(C.Message));
                   });
  }
  EXPECT_EQ(TEvenementXml::Vivants, Evenements);
  EXPECT_EQ(TSansXml::Vivants, SansXml);
}

}  // namespace
