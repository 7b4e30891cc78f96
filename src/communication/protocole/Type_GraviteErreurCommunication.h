#pragma once
// How bad a communication error is; the interlocutor turns it into the error kind its subscribers see.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeGraviteErreurCommunication : Byte {
  gecPonctuelle,
  gecFatale,
  // The peer does not speak this protocol, or sent what it forbids.
  gecIncompatibilite,
  gecProtocoleCommunicationNorvikObsolete,
  gecProtocoleCommunicationNorvikNonEncoreSupporte
};
BOOST_DESCRIBE_ENUM(TypeGraviteErreurCommunication, gecPonctuelle, gecFatale, gecIncompatibilite,
                    gecProtocoleCommunicationNorvikObsolete, gecProtocoleCommunicationNorvikNonEncoreSupporte)
