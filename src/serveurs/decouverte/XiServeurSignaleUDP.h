#pragma once
// The servers that answered the UDP search, one row per source address and TCP port, each kept until its
// expiry time. Main thread.

#include "noyau/types/Type_CommIp.h"
#include "noyau/types/Type_ProduitNorvik.h"
#include "objets/collections/Xi.h"

#include <boost/describe/class.hpp>

struct TypeAffichageServeurUDP {
  // The host name that the server gives.
  String Hote;
  // Where the answer came from, without port: the address to connect to.
  String StrAdresseIp;
  Word PortTCP = 0;
  TypeProduitNorvik GenreProduit = TypeProduitNorvik::PZV_NONASSIGNE;
  String NomBase;
  String StrVersion;
  TypeCompatibiliteApplications VersionCompatible = TypeCompatibiliteApplications::CA_ApplicationsIncompatibles;
  // THorlogeApplication time after which the row goes.
  Int64 TickcountMax = 0;
};
BOOST_DESCRIBE_STRUCT(TypeAffichageServeurUDP, (),
                      (Hote, StrAdresseIp, PortTCP, GenreProduit, NomBase, StrVersion, VersionCompatible, TickcountMax))

// A server of that compatibility may be chosen.
bool EstServeurUDPSelectionnable(TypeCompatibiliteApplications ACompatibilite);

class TXiServeurSignaleUDP final : public TXi<TypeAffichageServeurUDP> {
  NORVIK_CLASSE(TXiServeurSignaleUDP, TXi<TypeAffichageServeurUDP>);
  TXiServeurSignaleUDP();

  // Replaces the row of the same address and port, or adds it; its number.
  Cardinal Signaler(const TypeAffichageServeurUDP& AServeur);
  // Removes the rows whose expiry time is before AMaintenant; true when one went.
  bool SupprimerExpires(Int64 AMaintenant);
  // 0 when no row has that address and port.
  Cardinal Chercher(const String& AAdresse, Word APort);

  // The display order: host descending without case, then address and port ascending. Positions from 0.
  Integer NombreAffiche() { return FParAffichage->GetNombre(); }
  const TypeAffichageServeurUDP* AfficheEn(Integer APosition) const;
  // -1 when the row is gone.
  Integer PositionAffichee(Cardinal ANumero) { return FParAffichage->PositionDeNumero(ANumero) - 1; }

private:
  TIndexComparaison<TypeAffichageServeurUDP>* FParCle;
  TIndexComparaison<TypeAffichageServeurUDP>* FParAffichage;
};
