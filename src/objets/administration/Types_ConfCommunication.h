#pragma once
// The communication settings of an administered server as its remote service gives them.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeParametresConfCommunication {
  bool IPv6 = false;
  String NomMachineAvecDomaine;
  Word PortTCP = 0;
  // 4 or 16 bytes, or empty.
  TBytes AdresseEcoute;
  // Empty while the TCP listener is active.
  String ErreurActivationTCP;
  bool ActiverUDP = false;
  Word PortUDP = 0;
  TBytes AdresseGroupeMulticast;
  String ErreurActivationUDP;
  // Unused here; keeps the record's layout, which the server's description gives.
  Integer Inutilise = 0;
};
BOOST_DESCRIBE_STRUCT(TypeParametresConfCommunication, (),
                      (IPv6, NomMachineAvecDomaine, PortTCP, AdresseEcoute, ErreurActivationTCP, ActiverUDP, PortUDP,
                       AdresseGroupeMulticast, ErreurActivationUDP, Inutilise))

struct TypeEtatActivationCommunication {
  bool ActifTcp = false;
};
BOOST_DESCRIBE_STRUCT(TypeEtatActivationCommunication, (), (ActifTcp))
