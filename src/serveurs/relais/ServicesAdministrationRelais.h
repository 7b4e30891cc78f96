#pragma once
// The remote services of a relay that the console's managers call: its communication settings, its
// connection to its data server and its remote administration (the administration of the application itself is the core library's
// IServiceAdministrationApplicatifServeur). The relay serves them; the console only calls them.

#include "communication/adresses/AdressesIp.h"
#include "noyau/types/Type_ConnexionServeur.h"
#include "objets/InterfacesInvocablesNoyau.h"
#include "objets/administration/ServiceASConfCommunication.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "securite/identifiants/IdentifiantsOffusquesDistants.h"
#include "serveurs/erreurs/ErreursMiseEnService.h"

#include <boost/describe/class.hpp>

struct TypeInfosEtatConnexionServeur {
  bool Actif = false;
  bool Connecte = false;
  bool ReconnexionAutomatique = false;
  String NomBaseOuverte;
  bool BaseChargee = false;
  String IdentifiantBaseChargee;
};
BOOST_DESCRIBE_STRUCT(TypeInfosEtatConnexionServeur, (),
                      (Actif, Connecte, ReconnexionAutomatique, NomBaseOuverte, BaseChargee, IdentifiantBaseChargee))

NORVIK_INTERFACE_INVOCABLE(IServiceASConnexionServeurSecondaire, "{497BE0B5-AA1F-464C-B49F-CBF9EF9B8997}",
                           (TypeParametresConnexion, GetParametresConnexion, )              //
                           (TypeInfosEtatConnexionServeur, GetInfosEtatConnexionServeur, )  //
                           (void, InitialiserParametres, )                                  //
                           (void, SetAdresseIpServeur, (const String&, AAdresseIp))         //
                           (void, SetPortTcpServeur, (Word, APortTcp))                      //
                           (void, SeConnecterAuServeur,
                            (const TypeLoginOffusque&, ALogin)             //
                            (const TypeMotDePasseOffusque&, AMotDePasse))  //
                           (void, SeDeconnecterDuServeur, ));

struct TypeParametresAdministrationDistance {
  bool Activer = false;
  Word PortTCP = 0;
};
BOOST_DESCRIBE_STRUCT(TypeParametresAdministrationDistance, (), (Activer, PortTCP))

// The console only reads the settings; the remote-administration page sets them.
NORVIK_INTERFACE_INVOCABLE(IServiceASAdministrationDistance, "{4CEA81F9-F8FC-43DB-8CB4-2288F56B4762}",
                           (void, InitialiserParametres, )  //
                           (void, GetParametresAdministration,
                            (TSortie<TypeParametresAdministrationDistance>, AAdministrationDistance)  //
                            (TSortie<TypeBlocsIp>, ABlocsIpAutorisees)                                //
                            (TSortie<String>, AMessage))                                              //
                           (void, SetParametresAdministration, (bool, AActiver)(Word, APortTCP))      //
                           (void, AffecterBlocsIpAutorisees, (const TypeBlocsIp&, ABlocsIpAutorisees)));

// Declares the data-server connection and remote-administration services, so that a relay can serve it and a console call it.
void DeclarerServicesAdministrationRelais();
