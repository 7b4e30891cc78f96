#pragma once
// How careful a server is to be when a change takes it out of service (its TCP port, IPv6, its listening
// address) or puts it back: the reason given to the clients it drops, and the checks it makes first.

#include "noyau/types/Type_ModeDeconnexionApplicatif.h"

#include <boost/describe/class.hpp>

struct TypeContexteDepublication {
  TypeModeDeconnexionApplicatif Motif = TypeModeDeconnexionApplicatif::MDA_Aucun;
  // The server checks its exclusive mode before going out of service.
  bool VerifierModeExclusif = false;
  // The server refuses while clients are connected.
  bool VerifierClients = false;

  static TypeContexteDepublication Create(TypeModeDeconnexionApplicatif AMotif, bool AVerifierModeExclusif,
                                          bool AVerifierClients) {
    return {AMotif, AVerifierModeExclusif, AVerifierClients};
  }
};
BOOST_DESCRIBE_STRUCT(TypeContexteDepublication, (), (Motif, VerifierModeExclusif, VerifierClients))

struct TypeContextePublication {
  // The server checks the location of its database before going into service.
  bool VerifierEmplacementBase = false;

  static TypeContextePublication Create(bool AVerifierEmplacementBase) { return {AVerifierEmplacementBase}; }
};
BOOST_DESCRIBE_STRUCT(TypeContextePublication, (), (VerifierEmplacementBase))
