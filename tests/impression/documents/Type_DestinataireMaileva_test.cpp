/*
 * Checks the XML written for a postal recipient: the order of the elements, their tags and the
 * text form of the values. Xml saves a recipient under a new root and returns the document as
 * text, in which the tests look for the expected fragments.
 */
#include "impression/documents/Type_DestinataireMaileva.h"

#include "objets/xml/XMLUtils.h"

#include <gtest/gtest.h>

namespace {

String Xml(const TypeDestinataireMaileva& ADestinataire) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"Dest"_s);
  // The recipient fills the element it is given, so the root has to exist first.
  ADestinataire.SaveToXMLNode(Document.documentElement());
  return TXMLUtils::DocumentEnChaine(Document, false);
}

TEST(DestinataireMaileva, EnregistrementInitialiseSansPays) {
  TypeDestinataireMaileva Destinataire;
  Destinataire.Nom = u"Durand"_s;
  // Clears the name set just above, hence the empty Nom expected below. Empty fields still give an
  // empty element, except the country, which has none at all between Ville and Coul.
  Destinataire.Initialiser();
  const String Texte = Xml(Destinataire);
  EXPECT_TRUE(Texte.contains(
      u"<Dest><Civ/><Nom/><Prenom/><Civ2/><Nom2/><Prenom2/><NomEntite/><AdrLigne1/><AdrLigne2/><AdrLigne3/>"
      u"<AdrLigne4/><CP/><Ville/><Coul>false</Coul><Reduc>false</Reduc><FPaysage>false</FPaysage><RV>true</RV>"
      u"<PND>false</PND><Affranchissement>1</Affranchissement><AjusterAffranchissement>true</AjusterAffranchissement>"
      u"<AjoutPageGarde>false</AjoutPageGarde><NPages>0</NPages><Email/>"
      u"<Destinataire2AAfficherEnPremier>false</Destinataire2AAfficherEnPremier></Dest>"_s))
      << Texte.toStdString();
}

TEST(DestinataireMaileva, PaysEtChampsRemplis) {
  TypeDestinataireMaileva Destinataire;
  Destinataire.Nom = u"Durand & fils"_s;
  Destinataire.CodePostal = u"75001"_s;
  Destinataire.Pays = u"FRANCE"_s;
  // The postage is written as its number, 4 for this value.
  Destinataire.Affranchissement = TypeAffranchissementMailevaNorvik::AMZV_STD_LETTRE_PRIORITAIRE;
  Destinataire.NombrePages = 3;
  const String Texte = Xml(Destinataire);
  EXPECT_TRUE(Texte.contains(u"<Nom>Durand &amp; fils</Nom>"_s)) << Texte.toStdString();
  // Once filled, the country takes its place between the town and the colour flag.
  EXPECT_TRUE(Texte.contains(u"<CP>75001</CP><Ville/><Pays>FRANCE</Pays><Coul>"_s)) << Texte.toStdString();
  EXPECT_TRUE(Texte.contains(u"<Affranchissement>4</Affranchissement>"_s));
  EXPECT_TRUE(Texte.contains(u"<NPages>3</NPages>"_s));
}

}  // namespace
