/*
 * Describes a login through the EduConnect hub as a set of CAS settings whose server address is
 * computed instead of entered. UrlHub turns the environment into an address and AppliquerUrlHub
 * stores it in the CAS part, at construction and again after deserialisation, the two places where
 * FEnvironnement is set. The CAS part may be nil, so it is tested before each use. XML carries the
 * pilot flag and the declared service addresses, whereas the serialised form carries the
 * environment.
 */
#include "securite/delegation/ParametresDelegationEduConnect.h"

#include "objets/invocation/MethodesParametrees.h"
#include "objets/options/OptionsCommunProduits.h"
#include "objets/xml/XMLUtils.h"

TParametresDelegationEduConnect::TParametresDelegationEduConnect(const TGUID& AId, const String& ANom,
                                                                 const TGUID& AIdSourceIdentifiant,
                                                                 const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                                                                 TypeEnvironnementDeploiement AEnvironnement)
    : TParametresDelegationProtocole(AAccesseur), FEnvironnement(AEnvironnement) {
  SetProtocole(TypeDelegationAuthentification::daEduConnect);
  TParametresDelegationAuthentification::Initialiser(AId, ANom, AIdSourceIdentifiant);
  // The CAS part receives the same Id, name and identifier source as these settings. It must exist
  // before AppliquerUrlHub, which does nothing without it.
  FParametresCas =
      Interroger<IParametresDelegationAuthentificationCAS>(TFabriqueDelegationAuthentification::InstancierParametres(
          TypeDelegationAuthentification::daCAS, AId, ANom, AIdSourceIdentifiant));
  AppliquerUrlHub();
}

// Production is only a starting value here: Deserialiser replaces it with the environment received
// and computes the address again.
TParametresDelegationAuthentification* TParametresDelegationEduConnect::CreerVide() {
  return ::Creer<TParametresDelegationEduConnect>(TGUID{}, String(), TGUID{}, nullptr,
                                                  TypeEnvironnementDeploiement::ED_Production);
}

IRef<IParametresDelegationAuthentification> TParametresDelegationEduConnect::CreerParametres(
    const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) {
  return ::Creer<TParametresDelegationEduConnect>(AId, ANom, AIdSourceIdentifiant, nullptr,
                                                  TypeEnvironnementDeploiement::ED_Production)
      ->CommeParametres();
}

String TParametresDelegationEduConnect::UrlHub(TypeEnvironnementDeploiement AEnvironnement) {
  const TypeOptionsCPHubDelegation& Hub = OptionsCommunProduits().HubDelegationAuthentification;
  // The test switch is examined before the environment, so it overrides all of them: with it on,
  // even ED_Production gets urlTestHub.
  if (Hub.urlTestsActives) return Hub.urlTestHub;
  switch (AEnvironnement) {
  case TypeEnvironnementDeploiement::ED_PreProduction: return QString::fromUtf16(CUrlHubEduConnectPreProduction);
  case TypeEnvironnementDeploiement::ED_Developpement: return QString::fromUtf16(CUrlHubEduConnectDeveloppement);
  // Production leaves the switch for the final return, which also serves any value outside the
  // three cases, so the function has an address for every input.
  case TypeEnvironnementDeploiement::ED_Production: break;
  }
  return QString::fromUtf16(CUrlHubEduConnectProduction);
}

void TParametresDelegationEduConnect::AppliquerUrlHub() {
  if (!FParametresCas) return;
  // GetParamAuthCas returns a copy, so the changed record has to be handed back with
  // SetParamAuthCas. Starting from the current record keeps its other fields.
  TypeParamAuthCas Param = FParametresCas->GetParamAuthCas();
  Param.UrlServeurCas = UrlHub(FEnvironnement);
  // Direct login is forced each time the address is applied, which makes EstLoginDirect of the CAS
  // part return true.
  Param.LoginDirect = true;
  FParametresCas->SetParamAuthCas(Param);
}

void TParametresDelegationEduConnect::Initialiser(const TGUID& AId, const String& ANom,
                                                  const TGUID& AIdSourceIdentifiant) {
  TParametresDelegationAuthentification::Initialiser(AId, ANom, AIdSourceIdentifiant);
  if (FParametresCas) FParametresCas->SetIdSourceIdentifiant(AIdSourceIdentifiant);
}

void TParametresDelegationEduConnect::EcrireXML(const IDOMNode& ANoeud, bool AComplet) {
  TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
  // The flag is written only when set, and LireXML takes a missing node as false. Unlike the CAS
  // settings, this part is written whatever AComplet says.
  if (FPilote) TXMLUtils::AjouterNoeudBool(ANoeud, u"Pilote"_s, true);
  for (const String& Url : FUrlsServiceDeclarees)
    TXMLUtils::AjouterNoeudTexte(ANoeud, u"UrlServiceDeclaree"_s, Url);
}

bool TParametresDelegationEduConnect::LireXML(const IDOMNode& ANoeud, Integer AVersion) {
  const bool Resultat = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
  FPilote = TXMLUtils::ValeurBool(ANoeud, u"Pilote"_s, false);
  // The list is emptied first because the loop appends: reading a node with two addresses into
  // settings that already hold one leaves two, not three.
  FUrlsServiceDeclarees.clear();
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(ANoeud, u"UrlServiceDeclaree"_s))
    FUrlsServiceDeclarees << TXMLUtils::ValeurTexte(Noeud, String(), String());
  return Resultat;
}

void TParametresDelegationEduConnect::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
  // The environment follows the common part, and Deserialiser must read it at the same place.
  EcrireParametre(AFormateur, FEnvironnement, 0);
}

void TParametresDelegationEduConnect::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
  LireParametre(AFormateur, FEnvironnement, 0);
  // The source just read by the base class is passed to the CAS part, which was built with the one
  // given at construction.
  if (FParametresCas) FParametresCas->SetIdSourceIdentifiant(GetIdSourceIdentifiant());
  // Has to come after the environment is read. Settings made by CreerVide hold the production
  // address; if ED_PreProduction arrives, this call replaces it with the pre-production one,
  // unless the test hub is switched on.
  AppliquerUrlHub();
}

void DeclarerMetaInfosParametresDelegationEduConnect() { TParametresDelegationEduConnect::DeclarerMetaInfoClasse(); }
