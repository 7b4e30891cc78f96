/*
 * Checks the CAS settings: the record TypeParamAuthCas, its XML and binary forms, and the
 * comparisons that use it. A test changes its own variable of that type, and the change takes
 * effect once SetParamAuthCas is called with it. NouveauCas gives the constructor's defaults and
 * CasLu the result of reading an element over them; the two do not agree on every field.
 */
#include "securite/delegation/ParametresDelegationCas.h"

#include "OutilsDelegation.h"
#include "noyau/ConstantesPartagees.h"

#include <gtest/gtest.h>

namespace {

const TGUID IdA = TGUID::De("{11111111-2222-3333-4444-555555555555}");

IRef<IParametresDelegationAuthentificationCAS> NouveauCas() {
  return Creer<TParametresDelegationCas>(IdA, u"CAS académique"_s, TGUID{}, nullptr);
}

IRef<IParametresDelegationAuthentificationCAS> CasLu(const String& AEnfants) {
  const IRef<IParametresDelegationAuthentificationCAS> Parametres = NouveauCas();
  // The element has no Nom and holds just AEnfants, so what a test finds in the record comes from
  // those children or from defaults.
  Parametres->LireXML(
      ElementXml(u"<D Protocole=\"daCAS\" Id=\"{11111111-2222-3333-4444-555555555555}\">%1</D>"_s.arg(AEnfants)), 3);
  return Parametres;
}

TEST(ParametresDelegationCas, FormeXmlDUnNouvelObjet) {
  const String Texte = TexteXml(*NouveauCas());
  EXPECT_TRUE(Texte.contains(u"<LoginDirectToutLeTemps>true</LoginDirectToutLeTemps>"
                             "<LoginDirectPasDeReponse>false</LoginDirectPasDeReponse>"
                             "<ConfigStandard>true</ConfigStandard>"_s));
  const IDOMNodeList Erreurs =
      TXMLUtils::SelectionnerNoeuds(ElementXml(Texte), u"ErreursAEnvoyer/TypeErreurCAS/text()"_s);
  // ASSERT and not EXPECT, because the lines below index into the list. Positions 6 and 7 mark
  // where an AucunTrouve name is followed by a Plusieurs one, so a change of order shows there.
  ASSERT_EQ(Erreurs.size(), 13);
  EXPECT_EQ(Erreurs.first().nodeValue(), u"eCAS_AucunTrouve_IdCAS_sansSAML"_s);
  EXPECT_EQ(Erreurs[6].nodeValue(), u"eCAS_AucunTrouve_AccesRefuse"_s);
  EXPECT_EQ(Erreurs[7].nodeValue(), u"eCAS_Plusieurs_IdCAS"_s);
  EXPECT_EQ(Erreurs.last().nodeValue(), u"eCAS_Plusieurs_IdQuelmar"_s);
  // The first-connection rules follow the record.
  EXPECT_TRUE(Texte.contains(u"</ErreursAEnvoyer><ModePremiereConnexion>"_s));
}

TEST(ParametresDelegationCas, DefautsALaLecture) {
  const TypeParamAuthCas Param = CasLu(String())->GetParamAuthCas();
  // An absent element reads as false here although a new object writes true, so reading a text
  // without it changes the value. ConfigStandard reads as true when absent, and an absent error
  // list leaves the default set.
  EXPECT_FALSE(Param.DirectToutLeTemps);
  EXPECT_TRUE(Param.ConfigStandard);
  EXPECT_EQ(Param.ErreursAEnvoyer, CErreursAEnvoyerParDefaut);
}

TEST(ParametresDelegationCas, ErreursAEnvoyer) {
  struct Cas {
    const char16_t* Enfants;
    TypeListeErreursAuthentification Attendu;
  };
  const TypeListeErreursAuthentification Ticket{TypeErreurAuthentification::eCAS_TicketManquant};
  // A list that has entries replaces the default set: the ticket error remains alone. In the
  // second case the two spellings differ by case and name the same error, so the set holds it
  // once.
  const Cas LCas[] = {
      {u"<ErreursAEnvoyer><TypeErreurCAS>eCAS_TicketManquant</TypeErreurCAS></ErreursAEnvoyer>", Ticket},
      {u"<ErreursAEnvoyer><TypeErreurCAS>ecas_ticketmanquant</TypeErreurCAS>"
       "<TypeErreurCAS>eCAS_TicketManquant</TypeErreurCAS></ErreursAEnvoyer>",
       Ticket},
      // An empty list keeps the set as it was.
      {u"<ErreursAEnvoyer/>", CErreursAEnvoyerParDefaut},
  };
  for (const Cas& UnCas : LCas)
    EXPECT_EQ(CasLu(QString::fromUtf16(UnCas.Enfants))->GetParamAuthCas().ErreursAEnvoyer, UnCas.Attendu)
        << QString::fromUtf16(UnCas.Enfants).toStdString();
}

TEST(ParametresDelegationCas, MemeFournisseur) {
  const IRef<IParametresDelegationAuthentificationCAS> A = NouveauCas();
  const IRef<IParametresDelegationAuthentificationCAS> B = NouveauCas();
  TypeParamAuthCas Param;
  Param.UrlServeurCas = u"https://cas.exemple.fr/cas"_s;
  Param.UrlLoginCas = u"https://a/login"_s;
  A->SetParamAuthCas(Param);
  Param.UrlLoginCas = u"https://b/login"_s;
  B->SetParamAuthCas(Param);
  // The servers agree and the login addresses differ, which does not count with the record's
  // initial ConfigStandard. Once B has it false, the answer is no whichever side asks.
  EXPECT_TRUE(A->EstMemeFournisseur(B.Get()));
  Param.ConfigStandard = false;
  B->SetParamAuthCas(Param);
  EXPECT_FALSE(A->EstMemeFournisseur(B.Get()));
  EXPECT_FALSE(B->EstMemeFournisseur(A.Get()));
}

TEST(ParametresDelegationCas, EgaliteDesErreursParInclusion) {
  const IRef<IParametresDelegationAuthentificationCAS> A = NouveauCas();
  const IRef<IParametresDelegationAuthentificationCAS> B = NouveauCas();
  TypeParamAuthCas Param = B->GetParamAuthCas();
  Param.ErreursAEnvoyer.Include(TypeErreurAuthentification::eCAS_Conf_RNE);
  B->SetParamAuthCas(Param);
  // EstEgal asks whether the object's errors are contained in the other's, so it is not symmetric:
  // the default set is within the default set plus eCAS_Conf_RNE, not the reverse. Full equality
  // needs both calls, as in AllersRetours.
  EXPECT_TRUE(A->EstEgal(B.Get()));
  EXPECT_FALSE(B->EstEgal(A.Get()));
}

TEST(ParametresDelegationCas, AttributsQualifies) {
  const IRef<IParametresDelegationAuthentificationCAS> Parametres = NouveauCas();
  TypeParamAuthCas Param;
  Param.AttributLogin = u"uid"_s;
  Parametres->SetParamAuthCas(Param);
  // The login attribute counts once UtiliserAttributLogin is true; until then its qualified name
  // is empty even though uid is set.
  EXPECT_EQ(Parametres->GetAttributLoginQualifie(), String());
  Param.UtiliserAttributLogin = true;
  Parametres->SetParamAuthCas(Param);
  EXPECT_EQ(Parametres->GetAttributLoginQualifie(), QString::fromUtf16(EspaceNomsAttributsCas) + u"uid"_s);
  EXPECT_EQ(Parametres->GetAttributQualifie(TypeAttributUtilisateur::auNom),
            QString::fromUtf16(EspaceNomsAttributsCas) + u"nom"_s);
}

TEST(ParametresDelegationCas, AllersRetours) {
  const IRef<IParametresDelegationAuthentificationCAS> Parametres = NouveauCas();
  TypeParamAuthCas Param;
  Param.IDModeleConfig = 42;
  Param.ConfigStandard = false;
  // The & must be escaped in the XML and restored on reading for the two texts to agree.
  Param.UrlLoginCas = u"https://cas.exemple.fr/login?a=1&b=2"_s;
  Param.AdresseEMail = u"admin@exemple.fr"_s;
  Param.ErreursAEnvoyer = {TypeErreurAuthentification::eCAS_ErreurFormatDateNaissance};
  Parametres->SetParamAuthCas(Param);
  Parametres->GetReconnaissancePremiereConnexion()->SetIdentifiantIntegrateur(CIntegrateurKosmos);
  Parametres->SetActif(true);

  // The target is a new object without the values set above, so one that is written but not read
  // shows in the second text.
  VerifierAllerRetourXml(*Parametres, *NouveauCas());
  const IRef<IParametresDelegationAuthentificationCAS> Lu =
      VerifierAllerRetourBinaire<IParametresDelegationAuthentificationCAS>(Parametres.Get());
  ASSERT_TRUE(Lu);
  EXPECT_TRUE(Lu->EstEgal(Parametres.Get()));
  EXPECT_TRUE(Parametres->EstEgal(Lu.Get()));
  // The record travels as the text of a document "Cas".
  EXPECT_TRUE(EcrireObjetBinaire(Parametres.Get()).contains("<Cas><Version>1</Version>"));
}

TEST(ParametresDelegationCas, Version2LitActiverAuth) {
  const IRef<IParametresDelegationAuthentificationCAS> Parametres = NouveauCas();
  Parametres->LireXML(ElementXml(u"<D Protocole=\"daCAS\" Id=\"{11111111-2222-3333-4444-555555555555}\" Nom=\"N\">"
                                 "<ActiverAuth>1</ActiverAuth></D>"_s),
                      2);
  // Version 2 holds the state in a child element, ActiverAuth, with 1 for true, where version 3
  // has the attribute Actif.
  EXPECT_TRUE(Parametres->GetActif());
}

}  // namespace
