/*
 * Keeps the discovery settings in memory and mirrors them in one node of the parameter file. The
 * constructor starts from the defaults and lays over them what LireNoeud finds; each setter
 * changes one current value and has EcrireNoeud write the whole set. The defaults stay constant,
 * which lets them serve as the fallback for a damaged node.
 */
#include "serveurs/decouverte/ParametresRechercheUDP.h"

#include "communication/adresses/AdressesIp.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Nombres.h"
#include "serveurs/decouverte/AdresseMulticast.h"

namespace {

const String NoeudParametres = u"PARAMETRESCONNEXIONSCLIENT"_s;
const String NoeudPort = u"PORTUDPSERVEUR"_s;
const String NoeudGroupeV4 = u"ADRESSEGROUPEMULTICASTV4"_s;
const String NoeudGroupeV6 = u"ADRESSEGROUPEMULTICASTV6"_s;

// The group written under ANom when it is in its range; false, keeping AGroupe, otherwise.
bool LireGroupe(const IDOMNode& ANoeud, const String& ANom, bool (*AEstDansPlage)(const TBytes&), TBytes& AGroupe) {
  // An absent or empty element is no fault: the group keeps its default and no rewrite is asked
  // for.
  if (!TXMLUtils::ExisteNoeud(ANoeud, ANom + u"/text()"_s)) return true;
  TBytes Adresse;
  if (!TryChaineEnAdresseIp(TXMLUtils::ValeurTexte(ANoeud, ANom, String()), Adresse) || !AEstDansPlage(Adresse))
    return false;
  AGroupe = Adresse;
  return true;
}

}  // namespace

TParametresRechercheUDP::TParametresRechercheUDP(const IRef<IPersistanceParametresApplicatif>& APersistance,
                                                 const TypeParametresRechercheUDPClient& ADefauts)
    : TImplemente(true), FPersistance(APersistance), FCourants(ADefauts), FDefauts(ADefauts) {
  LireNoeud();
}

void TParametresRechercheUDP::LireNoeud() {
  IDOMNode Noeud;
  bool Modele = false;
  Integer Version = 0;
  // Without a node the defaults stand and nothing is written until a setter changes a value.
  if (!FPersistance->AtteindreNoeud(NoeudParametres, Noeud, Modele, Version)) return;
  bool Reecrire = false;
  try {
    const String Port = TXMLUtils::ValeurTexte(Noeud, NoeudPort, String());
    if (!Port.isEmpty()) FCourants.PortUDP = static_cast<Word>(StrToInt(Port));
    Reecrire = !LireGroupe(Noeud, NoeudGroupeV4, EstAdresseMulticastIPv4, FCourants.AdresseMulticastIPv4);
    // LireGroupe is called before the || so that the IPv6 group is read even when the IPv4 one was
    // bad.
    Reecrire = !LireGroupe(Noeud, NoeudGroupeV6, EstAdresseMulticastIPv6, FCourants.AdresseMulticastIPv6) || Reecrire;
  } catch (const Exception&) {
    // An exception gives up the whole set, since some values may already have been copied; a group
    // that is out of range costs only that group.
    FCourants = FDefauts;
    Reecrire = true;
  }
  if (Reecrire || Modele) EcrireNoeud();
}

void TParametresRechercheUDP::EcrireNoeud() {
  const IDOMNode Noeud = FPersistance->AjouterNoeud(NoeudParametres, 0, true);
  // A zero port or an empty group is left out of the node, and LireNoeud then keeps the default
  // for it.
  if (FCourants.PortUDP != 0) TXMLUtils::AjouterNoeudCard(Noeud, NoeudPort, FCourants.PortUDP);
  if (!FCourants.AdresseMulticastIPv4.isEmpty())
    TXMLUtils::AjouterNoeudTexte(Noeud, NoeudGroupeV4,
                                 AdresseIpEnChaine(FCourants.AdresseMulticastIPv4, TypeFormatIPv6::fiCompact));
  if (!FCourants.AdresseMulticastIPv6.isEmpty())
    TXMLUtils::AjouterNoeudTexte(Noeud, NoeudGroupeV6,
                                 AdresseIpEnChaine(FCourants.AdresseMulticastIPv6, TypeFormatIPv6::fiCompact));
  FPersistance->EcrireFichier();
}

void TParametresRechercheUDP::SetPortUDP(Word APort) {
  if (APort == FCourants.PortUDP) return;
  FCourants.PortUDP = APort;
  EcrireNoeud();
}

void TParametresRechercheUDP::SetAdresseMulticastIPv4(const TBytes& AAdresse) {
  // Compared as addresses; an equal one returns before the parameter file is touched.
  if (CompareAdressesIp(AAdresse, FCourants.AdresseMulticastIPv4) == 0) return;
  FCourants.AdresseMulticastIPv4 = AAdresse;
  EcrireNoeud();
}

void TParametresRechercheUDP::SetAdresseMulticastIPv6(const TBytes& AAdresse) {
  if (CompareAdressesIp(AAdresse, FCourants.AdresseMulticastIPv6) == 0) return;
  FCourants.AdresseMulticastIPv6 = AAdresse;
  EcrireNoeud();
}
