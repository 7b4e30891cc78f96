/*
 * Fetches a list of information items from a web service and turns its XML reply into records for
 * the window. DemanderInfosAssistance drives the rest: it finds the address, posts the document
 * built from the request record and hands the body of a 200 reply to the parser. The outcome
 * travels as an enum value, and the output list is emptied before anything can fail, so a failed
 * call leaves no stale item. The address is looked up again on each call, so a changed option or
 * registry value counts from the next request.
 */
#include "gui/assistance/InfosAssistanceProduit.h"

#include "html/ZvHTMLUtils.h"
#include "http/assistance/ServiceAccesSiteClient.h"
#include "http/client/ClientHttp.h"
#include "http/url/Type_UrlDecomposee.h"
#include "objets/options/OptionsCommunProduits.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "plateforme/Registre.h"

#include <QUrl>

#include <algorithm>

namespace {

// Falls back by code, not by name: the font's list is searched for the default code and the name
// paired with it is returned. The result is empty if the list lacks that code too.
String NomGlyphe(const String& ANom) {
  const std::vector<TypeGlyphePelmFont> Glyphes = ListeGlyphesPelmFont();
  const auto Connu = [&](const TypeGlyphePelmFont& AGlyphe) { return AGlyphe.Nom == ANom; };
  if (!ANom.isEmpty() && std::ranges::any_of(Glyphes, Connu)) return ANom;
  const auto ParDefaut = std::ranges::find_if(
      Glyphes, [](const TypeGlyphePelmFont& AGlyphe) { return AGlyphe.Code == GlypheInfoImportanteParDefaut; });
  return ParDefaut == Glyphes.end() ? String() : ParDefaut->Nom;
}

// The default is both preset in Resultat and passed as the fallback, so an absent or blank element
// needs no test here.
TColor Couleur(const IDOMNode& AItem, const String& ANom) {
  TColor Resultat = CouleurInfoImportanteParDefaut;
  TexteVersCouleur(TXMLUtils::ValeurTexte(AItem, ANom, {}).trimmed(), Resultat, CouleurInfoImportanteParDefaut);
  return Resultat;
}

}  // namespace

TBytes ConstruireDemandeInfosAssistance(const TypeDemandeInfosAssistance& ADemande) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"ROOT"_s);
  const IDOMElement Racine = Document.documentElement();
  TXMLUtils::AjouterNoeudTexte(Racine, u"NUMEROCLIENT"_s, ADemande.NumeroClient);
  TXMLUtils::AjouterNoeudTexte(Racine, u"PRODUIT"_s, ADemande.Produit);
  TXMLUtils::AjouterNoeudTexte(Racine, u"VERSION"_s, ADemande.Version);
  TXMLUtils::AjouterNoeudTexte(Racine, u"COMPOSANT"_s, ADemande.Composant);
  TXMLUtils::AjouterNoeudTexte(Racine, u"PROFIL"_s, ADemande.Profil);
  TXMLUtils::AjouterNoeudTexte(Racine, u"PAYSDISTRIBUTION"_s, ADemande.PaysDistribution);
  TXMLUtils::AjouterNoeudTexte(Racine, u"LANGUE"_s, ADemande.Langue);
  TXMLUtils::AjouterNoeudTexte(Racine, u"SERVEURCONNECTE"_s, ADemande.ServeurConnecte);
  TBytesStream Flux;
  TXMLUtils::SauverDocument(Document, Flux, false);
  return Flux.Bytes();
}

// True with an empty list is a valid result: the document was read but no item was kept. Of three
// items, one without a title and one with an http address, only the third comes out.
bool LireReponseInfosAssistance(const TBytes& AReponse, std::vector<TypeInfoImportante>& AInfos) {
  AInfos.clear();
  IDOMDocument Document;
  try {
    Document = IDOMDocument::DepuisOctets(AReponse);
  } catch (const EDOMException&) {
    return false;
  }
  // A document without a root is reported like one that does not parse.
  if (!Document.documentElement()) return false;
  // The leading // finds the items at any depth, so the name of the reply's root does not matter.
  for (const IDOMNode& Item : TXMLUtils::SelectionnerNoeuds(Document, u"//infosImportantes/infoImportante"_s)) {
    TypeInfoImportante Info;
    Info.Libelle = TXMLUtils::ValeurTexte(Item, u"titre"_s, {}).trimmed();
    Info.URL = TXMLUtils::ValeurTexte(Item, u"url"_s, {}).trimmed();
    // The address comes from outside: only a secure web page is ever offered.
    const QUrl Url(Info.URL, QUrl::StrictMode);
    if (Info.Libelle.isEmpty() || !Url.isValid() || Url.scheme() != u"https" || Url.host().isEmpty()) continue;
    Info.PelmFont = NomGlyphe(TXMLUtils::ValeurTexte(Item, u"pelmfont"_s, {}).trimmed());
    Info.FontColor = Couleur(Item, u"couleurTxt"_s);
    Info.PelmFColor = Couleur(Item, u"couleurPelmFont"_s);
    // IDTypeInfo is not read from the reply and keeps its initial 0.
    AInfos.push_back(std::move(Info));
  }
  return true;
}

// An active option wins outright: its address is returned as it stands, without the path added,
// and the registry is not consulted.
String UrlInfosAssistanceProduit() {
  const TypeOptionsCPApiDemandeAutorisation& Test = OptionsCommunProduits().ApiDemandeAutorisationAssitanceTest;
  if (Test.Active) return Test.UrlAPI;
  TCleRegistre Cle;
  TValeurRegistre Valeur;
  // The chain stops at the first step that fails, so the type and the data are examined only after
  // a successful read.
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresAccesSiteClient, false, false) != 0 ||
      Cle.LireValeur(ValeurHoteEspaceClient, Valeur) != 0 || Valeur.Type != TypeValeurRegistre::REG_SZ ||
      Valeur.Donnees.isEmpty())
    return {};
  // Registry text is UTF-16, two bytes per character, hence the halved size: 20 bytes give 10
  // characters.
  const String Hote(reinterpret_cast<const QChar*>(Valeur.Donnees.constData()), Valeur.Donnees.size() / 2);
  return u"https://"_s + Hote + CheminInfosAssistanceProduit;
}

TypeErreurAccesAssistance DemanderInfosAssistance(ISessionsClientsHttp& ASessionsHttp, IAttente* AAttente,
                                                  const TypeDemandeInfosAssistance& ADemande,
                                                  std::vector<TypeInfoImportante>& AInfos) {
  AInfos.clear();
  // Declared outside the block because the request that supplies the body is destroyed at its end.
  TBytes Reponse;
  try {
    const String Adresse = UrlInfosAssistanceProduit();
    if (Adresse.isEmpty()) return TypeErreurAccesAssistance::eaaServiceIndisponible;
    const TypeUrlDecomposee Url = TypeUrlDecomposee::Create(Adresse);
    const TPossede<TClientHttp> Client(
        new TClientHttp(ASessionsHttp.GetSessionClientsHttp(), Url.NomServeur, Url.PortTcp));
    // The request is given the client's pointer; declared after the client, it is destroyed before
    // it.
    const TPossede<TRequeteHttp> Requete(new TRequeteHttp(
        Client.Get(), AAttente, u"POST"_s, Url.ParamUrl + Url.ExtraInfo, Url.Https, false, u"HTTP/1.1"_s));
    Requete->AffecterTimeOuts(0, 60000, 30000, 30000);
    Requete->Executer(ConstruireDemandeInfosAssistance(ADemande), u"Content-Type: text/xml; charset=\"utf-8\""_s,
                      false);
    if (Requete->GetStatutReponse() != u"200") return TypeErreurAccesAssistance::eaaServiceIndisponible;
    Reponse = Requete->GetReponse();
  } catch (const Exception&) {
    return TypeErreurAccesAssistance::eaaServiceIndisponible;
  }
  return LireReponseInfosAssistance(Reponse, AInfos) ? TypeErreurAccesAssistance::eaaOK
                                                     : TypeErreurAccesAssistance::eaaXmlIllisible;
}
