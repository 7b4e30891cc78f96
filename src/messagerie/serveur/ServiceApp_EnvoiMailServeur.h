#pragma once
// The relay server's remote service of its own mail sending.

#include "courrier/parametres/ParametresInternet.h"
#include "objets/invocation/InterfaceInvocable.h"

#include <boost/describe/class.hpp>

BOOST_DESCRIBE_STRUCT(TypeInfosEnvoiMailServeur, (),
                      (EnvoiMailParApiPossible, EnvoiMailParApi, NomExpediteurServeur, AdresseExpediteurServeurApi,
                       AdresseExpediteurServeurSmtp, DomaineServeurSmtp, ListeDomainesAutorises,
                       DesactivationProtectionDomaineNonAutorise))

// GetJournal: the server's mail journal as XML text, each event naming the meta-information of its class;
// what the categories and the journal number select is the server's.
NORVIK_INTERFACE_INVOCABLE(IServiceEnvoiMailServeur, "{1A3FC9A3-616E-4055-87A2-37894093575A}",
                           (TypeInfosEnvoiMailServeur, GetInfosEnvoiMailServeur, )  //
                           (bool, PermetEnvoi, )                                    //
                           (String, GetJournal, (std::span<const String>, ACategories)(Integer, AIndiceJournal)));
