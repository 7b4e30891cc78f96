#pragma once
// The administration services of the stand-in relay, from a state held in memory: its communication
// settings, its connection to a simulated data server, its remote administration, the administration of the application (labels,
// stop), its developer options, and a test service that sends the consoles each notification they handle. The state is read from
// a JSON file (--etat, see etat-relais-essai.json); refusals are the serialisable exceptions a relay raises.

#include "SecuriteJournalRelaisEssai.h"
#include "ServicesPagesRelaisEssai.h"

#include "communication/interlocuteur/Interlocuteur.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "serveurs/relais/ServicesAdministrationRelais.h"

#include <functional>

inline constexpr TChaineRessource RelaisEssai_RS_EtatIllisible_SS{u"Fichier d'état \"%s\" illisible : %s",
                                                                  u"RelaisEssai_RS_EtatIllisible_SS"};
inline constexpr TChaineRessource RelaisEssai_RS_SansServeurDonnees{u"Aucun serveur de données n'est choisi.",
                                                                    u"RelaisEssai_RS_SansServeurDonnees"};

// The state shared by every way in of the relay.
struct TEtatAdministrationRelaisEssai {
  TypeParametresConfCommunication Communication;
  TypeEtatActivationCommunication Activation;
  TypeParametresConnexion ServeurDonnees;
  TypeInfosEtatConnexionServeur EtatServeurDonnees;
  String NomBase;
  // Heavy clients counted as connected: a change of publication is refused while there are any, unless
  // the console says not to check them.
  Integer ClientsConnectes = 0;
  String Nom;
  String Descriptif;
  TypeParametresAdministrationDistance AdministrationDistance;
  TypeBlocsIp BlocsIpAutorises;
  String MessageAdministrationDistance;
  TEtatSecuriteJournalRelaisEssai SecuriteJournal;
  // The developer options as the relay serves them, kept as the consoles send them; by default the relay's own.
  String OptionsDynamiques;
  // Asked by StopperApplication.
  std::function<void()> Arreter;
  // The pages' services, and the failures asked for every service.
  TEtatPagesRelaisEssai Pages;
};

// Raises EConvertError RelaisEssai_RS_EtatIllisible_SS for a file that cannot be read or is not such a state.
TEtatAdministrationRelaisEssai LireEtatAdministrationRelaisEssai(const String& AFichier);

// Sends the consoles each notification they handle, as the relay sends them.
NORVIK_INTERFACE_INVOCABLE(IServiceEssaiNotificationsAdministration, "{D5A913B7-B63F-47EB-86A7-B8FE9243A152}",
                           (void, EnvoyerMessage,
                            (const String&, AMessage)  //
                            (const String&, ATitre)    //
                            (bool, AFormatHTML))       //
                           (void, EnvoyerLibelles, (const String&, ANom)(const String&, ADescriptif)));

void DeclarerServicesAdministrationRelaisEssai();

// Serves the services on AServeur for ATypesDeClient; its notifications leave as client type ATypeClient.
void RecenserServicesAdministrationRelaisEssai(const IRef<TInterlocuteur>& AServeur,
                                               TEtatAdministrationRelaisEssai& AEtat, Cardinal ATypeClient,
                                               Cardinal ATypesDeClient);
