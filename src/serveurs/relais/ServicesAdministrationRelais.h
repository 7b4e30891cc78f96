#pragma once
// The remote services of a relay that the console's managers call: its communication settings and its
// connection to its data server (the administration of the application itself is the core library's
// IServiceAdministrationApplicatifServeur). The relay serves them; the console only calls them.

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

// Declares the data-server connection service, so that a relay can serve it and a console call it.
void DeclarerServicesAdministrationRelais();
