/*
 * Keeps, compares, copies and transfers the settings of a login through a CAS server. Copying, XML
 * and serialisation first let the common base class do its part, then handle the configuration
 * record FParam and the first-connection rules FReconnaissance. XML storage hands both the
 * settings' own node, while the formatter gets the record as XML text followed by the rules, in an
 * order that writing and reading must share. The rules are used without a nil test, so an object
 * must be held from construction on.
 */
#include "securite/delegation/ParametresDelegationCas.h"

#include "noyau/ConstantesPartagees.h"
#include "objets/xml/XMLUtils.h"

// The rules object is created here, even for empty settings, because LireXML and Deserialiser fill
// the one already held instead of making their own.
TParametresDelegationCas::TParametresDelegationCas(const TGUID& AId, const String& ANom,
                                                   const TGUID& AIdSourceIdentifiant,
                                                   const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur)
    : TParametresDelegationProtocole(AAccesseur), FReconnaissance(::Creer<TReconnaissancePremiereConnexion>()) {
  SetProtocole(TypeDelegationAuthentification::daCAS);
  TParametresDelegationAuthentification::Initialiser(AId, ANom, AIdSourceIdentifiant);
}

TParametresDelegationAuthentification* TParametresDelegationCas::CreerVide() {
  return ::Creer<TParametresDelegationCas>(TGUID{}, String(), TGUID{}, nullptr);
}

IRef<IParametresDelegationAuthentification> TParametresDelegationCas::CreerParametres(
    const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) {
  return ::Creer<TParametresDelegationCas>(AId, ANom.isEmpty() ? u"CAS"_s : ANom, AIdSourceIdentifiant, nullptr)
      ->CommeParametres();
}

// An empty result means that no login attribute is in use, whatever name AttributLogin still
// holds.
String TParametresDelegationCas::GetAttributLoginQualifie() {
  if (!FParam.UtiliserAttributLogin) return String();
  return QString::fromUtf16(EspaceNomsAttributsCas) + FParam.AttributLogin;
}

// The namespace and the name are joined with nothing between them, so any separator has to be part
// of EspaceNomsAttributsCas.
String TParametresDelegationCas::GetAttributQualifie(TypeAttributUtilisateur AAttribut) {
  return QString::fromUtf16(EspaceNomsAttributsCas) + FReconnaissance->GetNomsAttributs()[AAttribut];
}

bool TParametresDelegationCas::EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) {
  if (!TParametresDelegationAuthentification::EstMemeFournisseur(AAutre)) return false;
  const IRef<IParametresDelegationAuthentificationCAS> Autre =
      Interroger<IParametresDelegationAuthentificationCAS>(AAutre);
  if (!Autre) return false;
  const TypeParamAuthCas ParamAutre = Autre->GetParamAuthCas();
  // The configuration mode decides which addresses count. Two standard configurations match on
  // UrlServeurCas alone, even if their login or validation addresses differ; a standard one never
  // matches a custom one.
  if (FParam.ConfigStandard) return ParamAutre.ConfigStandard && ParamAutre.UrlServeurCas == FParam.UrlServeurCas;
  return !ParamAutre.ConfigStandard && ParamAutre.UrlLoginCas == FParam.UrlLoginCas &&
         ParamAutre.UrlValidationCas == FParam.UrlValidationCas;
}

bool TParametresDelegationCas::EstEgal(IParametresDelegationAuthentification* AAutre) {
  VerifierMemeProtocole(AAutre);
  const IRef<IParametresDelegationAuthentificationCAS> Autre =
      Interroger<IParametresDelegationAuthentificationCAS>(AAutre);
  // The rules are compared by content through their own EstEgal, so two distinct objects can still
  // be equal.
  if (!Autre || !FReconnaissance->EstEgal(Autre->GetReconnaissancePremiereConnexion().Get())) return false;
  const TypeParamAuthCas P = Autre->GetParamAuthCas();
  // The record is compared field by field: a field added to TypeParamAuthCas has to be added here
  // too, or a change to it goes unnoticed.
  if (P.IDModeleConfig != FParam.IDModeleConfig || P.ModelePersonnalisee != FParam.ModelePersonnalisee ||
      P.LoginDirect != FParam.LoginDirect || P.AccesInviteSansCAS != FParam.AccesInviteSansCAS ||
      P.DirectToutLeTemps != FParam.DirectToutLeTemps || P.DirectPasDeReponse != FParam.DirectPasDeReponse ||
      P.ConfigStandard != FParam.ConfigStandard || P.UrlServeurCas != FParam.UrlServeurCas ||
      P.UrlLoginCas != FParam.UrlLoginCas || P.UrlValidationCas != FParam.UrlValidationCas ||
      P.UtiliserAttributLogin != FParam.UtiliserAttributLogin || P.AttributLogin != FParam.AttributLogin ||
      P.ActiverEMail != FParam.ActiverEMail || P.AdresseEMail != FParam.AdresseEMail)
    return false;
  // The difference keeps the error kinds mailed here and not by AAutre. With {a, b} here and {a}
  // there, {b} remains and the answer is false; with {a} here and {a, b} there, nothing remains
  // and it is true. Swapping the two sides can therefore change the result.
  return (FParam.ErreursAEnvoyer - P.ErreursAEnvoyer).EstVide();
}

void TParametresDelegationCas::CopierDepuis(IParametresDelegationAuthentification* ASource) {
  TParametresDelegationAuthentification::CopierDepuis(ASource);
  const IRef<IParametresDelegationAuthentificationCAS> Source =
      Interroger<IParametresDelegationAuthentificationCAS>(ASource);
  // A source without the CAS interface gives only its common part; the record and the rules here
  // stay as they were.
  if (!Source) return;
  FParam = Source->GetParamAuthCas();
  FReconnaissance = Source->GetReconnaissancePremiereConnexion();
}

void TParametresDelegationCas::EcrireXML(const IDOMNode& ANoeud, bool AComplet) {
  TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
  // The short form stops at the common part, so the CAS addresses and the rules are found only in
  // a complete document.
  if (!AComplet) return;
  FParam.EcrireXML(ANoeud);
  FReconnaissance->EcrireXML(ANoeud);
}

bool TParametresDelegationCas::LireXML(const IDOMNode& ANoeud, Integer AVersion) {
  const bool Resultat = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
  FParam.LireXML(ANoeud);
  FReconnaissance->LireXML(ANoeud);
  // In version 2 the active state comes from ActiverAuth, and a missing node means inactive. This
  // has to follow the base class's reading, so that this value is the one that remains.
  if (AVersion == 2) SetActif(TXMLUtils::ValeurBool(ANoeud, u"ActiverAuth"_s, false));
  return Resultat;
}

void TParametresDelegationCas::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"Cas"_s);
  FParam.EcrireXML(Document.documentElement());
  // The record travels as a single string, so its fields can change without moving what follows it
  // in the stream.
  AFormateur.EcrireString(TXMLUtils::DocumentEnChaine(Document, false));
  TFSTout::Classe.Serialiser(FReconnaissance.Get(), AFormateur);
}

// Reads in exactly the order Serialiser writes: common part, record text, rules. Any step added to
// one must be added at the same place in the other, or the later reads take the wrong data.
void TParametresDelegationCas::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
  FParam.LireXML(IDOMDocument::DepuisTexte(AFormateur.LireString()).documentElement());
  TFSTout::Classe.Deserialiser(FReconnaissance.Get(), AFormateur);
}

void DeclarerMetaInfosParametresDelegationCas() { TParametresDelegationCas::DeclarerMetaInfoClasse(); }
