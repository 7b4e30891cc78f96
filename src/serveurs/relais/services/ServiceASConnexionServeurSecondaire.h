#pragma once
// The relay's connection to its data server: the address and port it uses, its state, and the connection
// and disconnection that the console asks for. The two reads need no login: the console shows the relay's
// state, and leads to the data-server choice, as soon as it is connected to the relay. They travel under the
// initial cipher, the only one a channel has before a login.

#include "noyau/types/Type_ConnexionServeur.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "securite/identifiants/IdentifiantsOffusquesDistants.h"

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
                           (TypeParametresConnexion, GetParametresConnexion, ,
                            CMessageSansSession | CMessageChiffrementInitial)  //
                           (TypeInfosEtatConnexionServeur, GetInfosEtatConnexionServeur, ,
                            CMessageSansSession | CMessageChiffrementInitial)        //
                           (void, InitialiserParametres, )                           //
                           (void, SetAdresseIpServeur, (const String&, AAdresseIp))  //
                           (void, SetPortTcpServeur, (Word, APortTcp))               //
                           (void, SeConnecterAuServeur,
                            (const TypeLoginOffusque&, ALogin)             //
                            (const TypeMotDePasseOffusque&, AMotDePasse))  //
                           (void, SeDeconnecterDuServeur, ));
