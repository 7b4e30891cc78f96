/*
 * Checks the XML error report, from gathering its content to the octets produced. Two tests pass a
 * fixed content to ConstruireRapport and parse the result, which shows the order of the elements,
 * the masking of secrets, the replacement of special characters and the date's offset. The last
 * one starts from an application object, lets ContenuRapportErreur fill the content, then builds
 * the report from it.
 */
#include "application/RapportErreur.h"

#include "application/ImplInformationApplication.h"
#include "objets/xml/DomXml.h"
#include "objets/xml/XMLUtils.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

namespace {

// Several values are chosen to be altered on the way: the message holds a password, the comment an
// apostrophe and angle brackets, the open forms an ampersand. The 40 milliseconds check that the
// date is padded to ".040".
TypeContenuRapportErreur Contenu() {
  TypeContenuRapportErreur LContenu;
  LContenu.CodeProduit = u"KIV"_s;
  LContenu.CodeGenreApplication = u"ADMINRELAIS"_s;
  LContenu.CodePaysDistribution = u"FR"_s;
  LContenu.Version = TypeVersion::Create({4, 2, 17});
  LContenu.AdresseErreur = u"admin+1A2B"_s;
  LContenu.IdMachine = u"poste.ecole.local"_s;
  LContenu.Os = u"Debian 12"_s;
  LContenu.NomClasse = u"EAccessViolation"_s;
  LContenu.Message = u"Connexion refusée : password=Secret-5"_s;
  LContenu.Commentaire = u"J'ai cliqué sur <Envoyer> : été"_s;
  LContenu.SeparateurDecimal = u',';
  LContenu.Date = EncodeDateTime(2026, 1, 15, 10, 20, 30, 40);
  LContenu.FichesOuvertes = u"A & B"_s;
  LContenu.Admin = true;
  return LContenu;
}

TEST(RapportErreur, DocumentComplet) {
  // The zone has to be in place before the report is built, because the date is written with the
  // local offset, +01:00 for Paris in January.
  const TFuseauHoraire Fuseau("Europe/Paris");
  const TBytes Octets = ConstruireRapport(Contenu());
  EXPECT_TRUE(Octets.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << Octets.left(60).constData();
  // The search covers all the octets, so the password may not survive in any other element either.
  EXPECT_FALSE(Octets.contains("Secret-5"));
  // The ampersand is escaped twice, once in the value and once by the XML writing. A single parse
  // therefore still gives an escaped ampersand, as checked further down.
  EXPECT_TRUE(Octets.contains("<FichesOuvertes>A &amp;amp; B</FichesOuvertes>"));
  const IDOMDocument Document = IDOMDocument::DepuisOctets(Octets);
  const IDOMElement Racine = Document.documentElement();
  EXPECT_EQ(Racine.nodeName(), u"RapportErreur"_s);
  EXPECT_EQ(Racine.getAttribute(u"version"_s), u"1.0"_s);
  QStringList Enfants;
  for (const IDOMNode& Enfant : Racine.childNodes())
    Enfants << Enfant.nodeName();
  // Comparing lists makes the order count, and elements for which Contenu() sets nothing, such as
  // "Moniteurs" and "TQui", must be present too.
  EXPECT_EQ(Enfants, (QStringList{u"IdentificationErreur"_s, u"IdentificationClient"_s, u"ClassName"_s,
                                  u"CauseTechnique"_s, u"Commentaire"_s, u"FormatDecimal"_s, u"DateMachine"_s,
                                  u"AffichageCourant"_s, u"FichesOuvertes"_s, u"Moniteurs"_s, u"TQui"_s,
                                  u"ModeConnexion"_s, u"Debug"_s, u"DisqueDistant"_s, u"Admin"_s}));
  const auto Valeur = [&](const QString& AChemin) { return TXMLUtils::ValeurTexte(Racine, AChemin, {}); };
  EXPECT_EQ(Valeur(u"IdentificationErreur/Produit/@NomProduit"_s), u"KIV"_s);
  EXPECT_EQ(Valeur(u"IdentificationErreur/Produit/@PaysDistrib"_s), u"FR"_s);
  EXPECT_EQ(Valeur(u"IdentificationErreur/Produit/@Plateforme"_s), u"64bit"_s);
  // Positions count from 1, so the third number of 4.2.17 is 17.
  EXPECT_EQ(Valeur(u"IdentificationErreur/Produit/TypeVersion/Numero[3]"_s), u"17"_s);
  EXPECT_EQ(Valeur(u"IdentificationErreur/Produit/AdresseErreur"_s), u"admin+1A2B"_s);
  EXPECT_EQ(Valeur(u"IdentificationClient/IdMachine"_s), u"poste.ecole.local"_s);
  EXPECT_EQ(Valeur(u"CauseTechnique"_s), u"Connexion refusée : password=********"_s);
  // The apostrophe and each angle bracket become one space, which leaves two spaces on either side
  // of "Envoyer"; accented letters stay.
  EXPECT_EQ(Valeur(u"Commentaire"_s), u"J ai cliqué sur  Envoyer  : été"_s);
  EXPECT_EQ(Valeur(u"FormatDecimal"_s), u","_s);
  EXPECT_EQ(Valeur(u"DateMachine"_s), u"2026-01-15T10:20:30.040+01:00"_s);
  EXPECT_EQ(Valeur(u"FichesOuvertes"_s), u"A &amp; B"_s);
  EXPECT_EQ(Valeur(u"Debug"_s), u"False"_s);
  EXPECT_EQ(Valeur(u"Admin"_s), u"True"_s);
}

TEST(RapportErreur, DateEnUtc) {
  const TFuseauHoraire Fuseau("UTC");
  const IDOMDocument Document = IDOMDocument::DepuisOctets(ConstruireRapport(Contenu()));
  // In UTC the offset is written "Z", not "+00:00".
  EXPECT_EQ(TXMLUtils::ValeurTexte(Document.documentElement(), u"DateMachine"_s, {}), u"2026-01-15T10:20:30.040Z"_s);
}

TEST(RapportErreur, ContenuDeLApplication) {
  const IRef<IInformationApplication> Information(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({4, 2}),
      TypePlateforme::win32, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  const TypeContenuRapportErreur LContenu =
      ContenuRapportErreur(Information.Get(), u"Exception"_s, u"m"_s, u"x+1"_s, TDateTime(46000.5), u"c"_s);
  EXPECT_EQ(LContenu.CodePaysDistribution, u"FR"_s);
  EXPECT_EQ(LContenu.Version, TypeVersion::Create({4, 2}));
  // The identifier depends on the machine running the test, so only its presence can be checked.
  EXPECT_FALSE(LContenu.IdMachine.isEmpty());
  const IDOMDocument Document = IDOMDocument::DepuisOctets(ConstruireRapport(LContenu));
  // The platform comes from the information object, built with win32 here.
  EXPECT_EQ(TXMLUtils::ValeurTexte(Document.documentElement(), u"IdentificationErreur/Produit/@Plateforme"_s, {}),
            u"32bit"_s);
}

}  // namespace
