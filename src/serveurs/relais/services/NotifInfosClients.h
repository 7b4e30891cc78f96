#pragma once
// The relay's notification of the clients whose information it asks for; the console neither implements
// it nor subscribes to it, but IServiceInfosServeur names it.

#include "objets/invocation/InterfaceInvocable.h"
#include "plateforme/Guid.h"

#include <boost/describe/class.hpp>

struct TypeSessionClient {
  TGUID IdSession;
  String NomPoste;
};
BOOST_DESCRIBE_STRUCT(TypeSessionClient, (), (IdSession, NomPoste))

using TypeSessionsClients = QList<TypeSessionClient>;

NORVIK_INTERFACE_INVOCABLE(INotifInfosClients, "{92081C60-C2B5-49D0-905F-819B45ED7DA6}",
                           (void, DemandeInfosClients, (const TypeSessionsClients&, AClientsSuspects)));
