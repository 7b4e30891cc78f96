/*
 * Turns a TypeParamAuthCas record into child elements of a node and fills a record back from them.
 * The two methods must agree on the element names, which are literals here and not always the
 * field names. Reading gives each absent scalar element a default, so a partial document still
 * loads. The set of error kinds follows its own path with three outcomes: the default set, the set
 * left as it was, or a set rebuilt from the names found.
 */
#include "securite/delegation/ParamAuthCas.h"

#include "objets/xml/XMLUtils.h"
#include "securite/delegation/ParametresDelegationAuthentification.h"

void TypeParamAuthCas::EcrireXML(const IDOMNode& ANoeud) const {
  // LireXML does not read this number back.
  TXMLUtils::AjouterNoeudInt(ANoeud, u"Version"_s, 1);
  TXMLUtils::AjouterNoeudCard(ANoeud, u"IDModeleConfig"_s, IDModeleConfig);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"ModelePersonnalisee"_s, ModelePersonnalisee);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirect"_s, LoginDirect);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"AccesInviteSansCAS"_s, AccesInviteSansCAS);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirectToutLeTemps"_s, DirectToutLeTemps);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirectPasDeReponse"_s, DirectPasDeReponse);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"ConfigStandard"_s, ConfigStandard);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"UrlServeurCas"_s, UrlServeurCas);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"UrlLoginCas"_s, UrlLoginCas);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"UrlValidationCas"_s, UrlValidationCas);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"UtiliserAttributLogin"_s, UtiliserAttributLogin);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"AttributLogin"_s, AttributLogin);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"ActiverEMail"_s, ActiverEMail);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"AdresseEMail"_s, AdresseEMail);
  // Added even for an empty set, because LireXML takes a missing element as a request for the
  // default kinds.
  const IDOMNode Erreurs = TXMLUtils::AjouterNoeudFils(ANoeud, u"ErreursAEnvoyer"_s);
  // Kinds are stored by enumerator name, so renumbering them keeps documents readable, whereas
  // renaming one makes its old entries go unrecognised.
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<TypeErreurAuthentification>>([&](auto D) {
    if (ErreursAEnvoyer.Contient(D.value))
      TXMLUtils::AjouterNoeudTexte(Erreurs, u"TypeErreurCAS"_s, QString::fromLatin1(D.name));
  });
}

void TypeParamAuthCas::LireXML(const IDOMNode& ANoeud) {
  IDModeleConfig = TXMLUtils::ValeurCardinal(ANoeud, u"IDModeleConfig"_s, 0);
  ModelePersonnalisee = TXMLUtils::ValeurBool(ANoeud, u"ModelePersonnalisee"_s, false);
  LoginDirect = TXMLUtils::ValeurBool(ANoeud, u"LoginDirect"_s, false);
  AccesInviteSansCAS = TXMLUtils::ValeurBool(ANoeud, u"AccesInviteSansCAS"_s, false);
  // False when absent, though a newly constructed record holds true.
  DirectToutLeTemps = TXMLUtils::ValeurBool(ANoeud, u"LoginDirectToutLeTemps"_s, false);
  DirectPasDeReponse = TXMLUtils::ValeurBool(ANoeud, u"LoginDirectPasDeReponse"_s, false);
  ConfigStandard = TXMLUtils::ValeurBool(ANoeud, u"ConfigStandard"_s, true);
  UrlServeurCas = TXMLUtils::ValeurTexte(ANoeud, u"UrlServeurCas"_s, String());
  UrlLoginCas = TXMLUtils::ValeurTexte(ANoeud, u"UrlLoginCas"_s, String());
  UrlValidationCas = TXMLUtils::ValeurTexte(ANoeud, u"UrlValidationCas"_s, String());
  UtiliserAttributLogin = TXMLUtils::ValeurBool(ANoeud, u"UtiliserAttributLogin"_s, false);
  AttributLogin = TXMLUtils::ValeurTexte(ANoeud, u"AttributLogin"_s, String());
  ActiverEMail = TXMLUtils::ValeurBool(ANoeud, u"ActiverEMail"_s, false);
  AdresseEMail = TXMLUtils::ValeurTexte(ANoeud, u"AdresseEMail"_s, String());
  if (!TXMLUtils::ExisteNoeud(ANoeud, u"ErreursAEnvoyer"_s)) {
    ErreursAEnvoyer = CErreursAEnvoyerParDefaut;
    return;
  }
  const IDOMNodeList Textes = TXMLUtils::SelectionnerNoeuds(ANoeud, u"ErreursAEnvoyer/TypeErreurCAS/text()"_s);
  if (Textes.isEmpty()) return;
  // Emptied only once at least one text is there; the loop then adds to it. With the single text
  // eCAS_Plusieurs_IdCAS the set ends with that one kind, whatever it held before.
  ErreursAEnvoyer = {};
  for (const IDOMNode& Texte : Textes) {
    const String Nom = Texte.nodeValue();
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<TypeErreurAuthentification>>([&](auto D) {
      // The comparison is exact and a name that matches no enumerator adds nothing, so texts that
      // are all unknown leave the set empty.
      if (Nom == QLatin1String(D.name)) ErreursAEnvoyer.Include(D.value);
    });
  }
}
