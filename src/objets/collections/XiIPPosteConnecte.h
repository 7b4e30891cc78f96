#pragma once
// The connected stations of the client/server security page, with the four sort orders of its list.

#include "objets/collections/Xi.h"

#include <boost/describe/class.hpp>

struct TypeIPPosteConnecte {
  TBytes IP;
  String IdentifiantMachine;
  bool EnBlackListe = false;
  Cardinal NombreSuspension = 0;
  Cardinal PointBlackList = 0;
  Int64 TickcountDernierEvenement = 0;
};
BOOST_DESCRIBE_STRUCT(TypeIPPosteConnecte, (),
                      (IP, IdentifiantMachine, EnBlackListe, NombreSuspension, PointBlackList,
                       TickcountDernierEvenement))

class TXiIPPosteConnecte final : public TXi<TypeIPPosteConnecte> {
  NORVIK_CLASSE(TXiIPPosteConnecte, TXi<TypeIPPosteConnecte>);
  TXiIPPosteConnecte();

  // 1 by last event, 2 by address, 3 by blacklisting, 4 by suspensions; nil otherwise.
  TIndexComparaison<TypeIPPosteConnecte>* IndexDeTri(Byte ATri) const;

private:
  TIndexComparaison<TypeIPPosteConnecte>* FParAdresse;
  TIndexComparaison<TypeIPPosteConnecte>* FParDernierEvenement;
  TIndexComparaison<TypeIPPosteConnecte>* FParBlackListe;
  TIndexComparaison<TypeIPPosteConnecte>* FParSuspensions;
};
