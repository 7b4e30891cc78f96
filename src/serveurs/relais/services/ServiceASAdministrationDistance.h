#pragma once
// The relay's remote administration: whether consoles of other machines may administer it, on which TCP
// port, from which IP blocks, and the relay's message about it (empty when all is well).

#include "communication/adresses/AdressesIp.h"
#include "objets/invocation/InterfaceInvocable.h"

#include <boost/describe/class.hpp>

struct TypeParametresAdministrationDistance {
  bool Activer = false;
  Word PortTCP = 0;
};
BOOST_DESCRIBE_STRUCT(TypeParametresAdministrationDistance, (), (Activer, PortTCP))

NORVIK_INTERFACE_INVOCABLE(IServiceASAdministrationDistance, "{4CEA81F9-F8FC-43DB-8CB4-2288F56B4762}",
                           (void, InitialiserParametres, )  //
                           (void, GetParametresAdministration,
                            (TSortie<TypeParametresAdministrationDistance>, AAdministrationDistance)  //
                            (TSortie<TypeBlocsIp>, ABlocsIpAutorisees)                                //
                            (TSortie<String>, AMessage))                                              //
                           (void, SetParametresAdministration, (bool, AActiver)(Word, APortTCP))      //
                           (void, AffecterBlocsIpAutorisees, (const TypeBlocsIp&, ABlocsIpAutorisees)));
