/*
 * Checks the EduConnect delegation parameters: first the pilot flag and the declared service URLs
 * as they go to XML and back, then the CAS part that sends users to the EduConnect hub. One helper
 * creates the objects, and only the deployment environment varies. The second test changes state
 * shared by the whole program, the delegation factory and the common options, so it undoes both
 * through scope guards.
 */
#include "securite/delegation/ParametresDelegationEduConnect.h"

#include "OutilsDelegation.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/ALaSortie.h"

#include <gtest/gtest.h>

namespace {

const TGUID IdA = TGUID::De("{11111111-2222-3333-4444-555555555555}");
const TGUID IdB = TGUID::De("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

IRef<IParametresDelegationAuthentificationEduConnect> EduConnect(TypeEnvironnementDeploiement AEnvironnement) {
  // IdB must differ from IdA: it is expected back as the CAS part's identifier source, which an
  // equal value would not prove.
  return Creer<TParametresDelegationEduConnect>(IdA, u"EduConnect"_s, IdB, nullptr, AEnvironnement);
}

TEST(ParametresDelegationEduConnect, PiloteEtUrlsDeclarees) {
  const IRef<IParametresDelegationAuthentificationEduConnect> Parametres =
      EduConnect(TypeEnvironnementDeploiement::ED_Production);
  // This test registers no CAS instantiator and gets no CAS part; PartieCasVersLeHub registers one
  // first and does get it.
  EXPECT_FALSE(Parametres->GetParametresCas());
  EXPECT_FALSE(TexteXml(*Parametres).contains(u"Pilote"_s));
  Parametres->AjouterUrlServiceDeclaree(u"https://a"_s);
  Parametres->AjouterUrlServiceDeclaree(u"https://b"_s);
  Parametres->SetPilote(true);
  const String Texte = TexteXml(*Parametres, false);
  // Order is part of the expected form: the flag, then one element per URL in the order of the
  // calls, as the last children.
  EXPECT_TRUE(Texte.endsWith(u"<Pilote>true</Pilote><UrlServiceDeclaree>https://a</UrlServiceDeclaree>"
                             "<UrlServiceDeclaree>https://b</UrlServiceDeclaree></Delegation>"_s));
  VerifierAllerRetourXml(*Parametres, *EduConnect(TypeEnvironnementDeploiement::ED_Production));
  const IRef<IParametresDelegationAuthentificationEduConnect> Lu =
      EduConnect(TypeEnvironnementDeploiement::ED_Production);
  // With neither element present, the flag must read as false and the list as empty.
  Lu->LireXML(ElementXml(u"<D Protocole=\"daEduConnect\" Id=\"{11111111-2222-3333-4444-555555555555}\"/>"_s), 3);
  EXPECT_FALSE(Lu->GetPilote());
  EXPECT_TRUE(Lu->GetUrlsServiceDeclarees().isEmpty());
}

TEST(ParametresDelegationEduConnect, PartieCasVersLeHub) {
  TFabriqueDelegationAuthentification::AjouterInstanciateurParametres(
      TypeDelegationAuthentification::daCAS,
      Creer<TInstanciateurParametresDelegation>(&TParametresDelegationCas::Classe, &TParametresDelegationCas::CreerVide,
                                                &TParametresDelegationCas::CreerParametres));
  // The guard also runs when a failed ASSERT leaves the test early.
  const TALaSortie Nettoyer([] { TFabriqueDelegationAuthentification::Finaliser(); });
  const IRef<IParametresDelegationAuthentificationEduConnect> Parametres =
      EduConnect(TypeEnvironnementDeploiement::ED_PreProduction);
  ASSERT_TRUE(Parametres->GetParametresCas());
  EXPECT_EQ(Parametres->GetParametresCas()->GetParamAuthCas().UrlServeurCas,
            QString::fromUtf16(CUrlHubEduConnectPreProduction));
  EXPECT_TRUE(Parametres->GetParametresCas()->GetParamAuthCas().LoginDirect);
  EXPECT_EQ(Parametres->GetParametresCas()->GetIdSourceIdentifiant(), IdB);

  // The environment travels; the reader rebuilds the hub's address, or its options' test hub.
  TypeOptionsCPHubDelegation& Hub = OptionsCommunProduits().HubDelegationAuthentification;
  const TypeOptionsCPHubDelegation Avant = Hub;
  const TALaSortie Restaurer([&] { Hub = Avant; });
  // Changed only after Parametres took the preproduction address, so the address expected at the
  // end must come from the options at reading time.
  Hub.urlTestsActives = true;
  Hub.urlTestHub = u"https://hub-essai/EduConnect/cas"_s;
  const IRef<IParametresDelegationAuthentificationEduConnect> Lu =
      VerifierAllerRetourBinaire<IParametresDelegationAuthentificationEduConnect>(Parametres.Get());
  ASSERT_TRUE(Lu);
  EXPECT_EQ(static_cast<TParametresDelegationEduConnect*>(Lu.Get())->GetEnvironnement(),
            TypeEnvironnementDeploiement::ED_PreProduction);
  EXPECT_EQ(Lu->GetParametresCas()->GetParamAuthCas().UrlServeurCas, u"https://hub-essai/EduConnect/cas"_s);
}

}  // namespace
