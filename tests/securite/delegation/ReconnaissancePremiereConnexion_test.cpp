/*
 * Checks the settings that decide what happens at a user's first connection: the mode, the
 * attribute names, the filters that tie values to profiles, and the integrator. The tests rely on
 * what a new object holds by default, then compare, write and read it. Defaults at creation and
 * defaults at reading are not the same, and FormeXml shows both.
 */
#include "securite/delegation/ReconnaissancePremiereConnexion.h"

#include "OutilsDelegation.h"

#include <gtest/gtest.h>

namespace {

IRef<IReconnaissancePremiereConnexion> Nouvelle() { return Creer<TReconnaissancePremiereConnexion>(); }

// EcrireXML adds its elements under the node it is given, so a root named R is created to hold
// them.
String TexteXml(IReconnaissancePremiereConnexion& AReconnaissance) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"R"_s);
  AReconnaissance.EcrireXML(Document.documentElement());
  return Document.documentElement().xml();
}

TEST(ReconnaissancePremiereConnexion, Egalite) {
  const IRef<IReconnaissancePremiereConnexion> A = Nouvelle();
  const IRef<IReconnaissancePremiereConnexion> B = Nouvelle();
  EXPECT_TRUE(A->EstEgal(B.Get()));
  B->SetModePremiereConnexion(TypeModePremiereConnexion::mpcDoubleAuth);
  EXPECT_FALSE(A->EstEgal(B.Get()));

  const IRef<IReconnaissancePremiereConnexion> C = Nouvelle();
  TypeNomsAttributs Noms = C->GetNomsAttributs();
  Noms[TypeAttributUtilisateur::auPrenom] = u"givenName"_s;
  C->SetNomsAttributs(Noms);
  EXPECT_FALSE(A->EstEgal(C.Get()));

  // Filters compare as sets.
  const IRef<IReconnaissancePremiereConnexion> D = Nouvelle();
  TypeFiltresCategories Filtres = D->GetFiltresCategories();
  // These are the default values in another order, so equality holds; adding National_9 below
  // breaks it.
  Filtres[TypeProfilUtilisateur::puPersonnelsAdministratifs].Valeurs = {u"National_6"_s, u"National_4"_s,
                                                                        u"National_5"_s};
  D->SetFiltresCategories(Filtres);
  EXPECT_TRUE(A->EstEgal(D.Get()));
  Filtres[TypeProfilUtilisateur::puPersonnelsAdministratifs].Valeurs << u"National_9"_s;
  D->SetFiltresCategories(Filtres);
  EXPECT_FALSE(A->EstEgal(D.Get()));
}

TEST(ReconnaissancePremiereConnexion, NomVidePrendSonDefaut) {
  const IRef<IReconnaissancePremiereConnexion> Reconnaissance = Nouvelle();
  // Starts with no name filled in, unlike the one taken from an object in Egalite. Only the login
  // is set: it stays uid, while the empty last name becomes nom again.
  TypeNomsAttributs Noms;
  Noms[TypeAttributUtilisateur::auLogin] = u"uid"_s;
  Reconnaissance->SetNomsAttributs(Noms);
  EXPECT_EQ(Reconnaissance->GetNomsAttributs()[TypeAttributUtilisateur::auLogin], u"uid"_s);
  EXPECT_EQ(Reconnaissance->GetNomsAttributs()[TypeAttributUtilisateur::auNom], u"nom"_s);
  EXPECT_EQ(Reconnaissance->GetNomsAttributs()[TypeAttributUtilisateur::auIdProduit], u"idQuelmar"_s);
}

TEST(ReconnaissancePremiereConnexion, ProfilsParValeur) {
  // The filters turned round, from value to profiles. By default seven values are known, three of
  // them leading to the administrative staff.
  const QHash<String, TypeProfilsUtilisateur> Profils = Nouvelle()->GetProfilsParValeur();
  EXPECT_EQ(Profils.size(), 7);
  for (const String& Valeur : {u"National_4"_s, u"National_5"_s, u"National_6"_s})
    EXPECT_EQ(Profils.value(Valeur), TypeProfilsUtilisateur{TypeProfilUtilisateur::puPersonnelsAdministratifs});
  EXPECT_EQ(Profils.value(u"National_3"_s), TypeProfilsUtilisateur{TypeProfilUtilisateur::puProfesseurs});
}

TEST(ReconnaissancePremiereConnexion, FormeXml) {
  const IRef<IReconnaissancePremiereConnexion> Reconnaissance = Nouvelle();
  Reconnaissance->SetIdentifiantIntegrateur(CIntegrateurKosmos);
  const String Texte = TexteXml(*Reconnaissance);
  // A new object refuses access, and that mode is written out explicitly.
  EXPECT_TRUE(Texte.startsWith(u"<R><ModePremiereConnexion>RefuserAcces</ModePremiereConnexion>"
                               "<NomAttributLogin>login</NomAttributLogin>"_s));
  // A profile without filters still gets an empty element here, whereas the WS-Federation form
  // leaves it out.
  EXPECT_TRUE(Texte.contains(u"<FiltresInconnu/><FiltresProfesseurs><Valeur>National_3</Valeur>"
                             "</FiltresProfesseurs>"_s));
  EXPECT_TRUE(Texte.contains(u"<FiltresPersonnelsTechinques/><IdentifiantIntegrateur>Kosmos"_s));

  const IRef<IReconnaissancePremiereConnexion> Lue = Nouvelle();
  Lue->LireXML(ElementXml(Texte));
  EXPECT_TRUE(Lue->EstEgal(Reconnaissance.Get()));
  EXPECT_EQ(Lue->GetIdentifiantIntegrateur(), CIntegrateurKosmos);

  // Missing elements: searched by identity, default names, empty filters; "kosmos" is no integrator.
  Lue->LireXML(ElementXml(u"<R><IdentifiantIntegrateur>kosmos</IdentifiantIntegrateur></R>"_s));
  EXPECT_EQ(Lue->GetModePremiereConnexion(), TypeModePremiereConnexion::mpcChercherParIdentite);
  EXPECT_EQ(Lue->GetIdentifiantIntegrateur(), CIntegrateurAucun);
  EXPECT_EQ(Lue->GetNomsAttributs()[TypeAttributUtilisateur::auCodePostal], u"codePostal"_s);
  // The default filters do not come back either: with no filter elements, no value leads to a
  // profile.
  EXPECT_TRUE(Lue->GetProfilsParValeur().isEmpty());
}

TEST(ReconnaissancePremiereConnexion, AllerRetourBinaire) {
  const IRef<IReconnaissancePremiereConnexion> Reconnaissance = Nouvelle();
  Reconnaissance->SetModePremiereConnexion(TypeModePremiereConnexion::mpcChercherParIdProduit);
  Reconnaissance->SetIdentifiantIntegrateur(CIntegrateurKosmos);
  TBytesStream Flux;
  {
    // The block ends the formatter's life before the bytes are taken from Flux, so nothing it
    // might still hold is missed.
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    TFSTout::Classe.Serialiser(Reconnaissance.Get(), *Formateur);
  }
  // A new object refuses access, so it differs from the source until the stream is read.
  const IRef<IReconnaissancePremiereConnexion> Lue = Nouvelle();
  TBytesStream Lecture(Flux.Bytes());
  // Reading must use the same encoding as writing, over a second stream that starts at the first
  // byte.
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Lecture, false));
  TFSTout::Classe.Deserialiser(Lue.Get(), *Formateur);
  EXPECT_TRUE(Lue->EstEgal(Reconnaissance.Get()));
}

}  // namespace
