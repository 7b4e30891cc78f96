/*
 * Writes and reads the part common to the delegation records, then declares their concrete
 * classes. The order of the calls is the stream format, with no field names passed along, so
 * Serialiser and Deserialiser must change together.
 */
#include "securite/delegation/DelegationAuthentificationAS.h"

#include "objets/invocation/MethodesParametrees.h"

void TDelegationAuthentificationAS::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  EcrireParametre(AFormateur, FProtocole, 0);
  EcrireParametre(AFormateur, FModesDeLogin, 0);
  // Both directions take the length from their own Octets, so the two ends must agree on its size.
  AFormateur.EcrireTampon(FEspaces.Octets.data(), static_cast<Integer>(FEspaces.Octets.size()));
  AFormateur.EcrireBoolean(FPremierIndicateur);
  AFormateur.EcrireBoolean(FSecondIndicateur);
  // The count goes before the entries because the reader's loop depends on it.
  AFormateur.EcrireInteger(static_cast<Integer>(FParametres.size()));
  for (const TypeParametresASDelegation& Parametres : FParametres) {
    AFormateur.EcrireGUID(Parametres.IdParametres);
    AFormateur.EcrireString(Parametres.Nom);
    AFormateur.EcrireBoolean(Parametres.Actif);
    EcrireParametre(AFormateur, Parametres.ModesDeLogin, 0);
    AFormateur.EcrireTampon(Parametres.Espaces.Octets.data(), static_cast<Integer>(Parametres.Espaces.Octets.size()));
    AFormateur.EcrireBoolean(Parametres.EstEntityIdForce);
  }
}

void TDelegationAuthentificationAS::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  LireParametre(AFormateur, FProtocole, 0);
  LireParametre(AFormateur, FModesDeLogin, 0);
  AFormateur.LireTampon(FEspaces.Octets.data(), static_cast<Integer>(FEspaces.Octets.size()));
  FPremierIndicateur = AFormateur.LireBoolean();
  FSecondIndicateur = AFormateur.LireBoolean();
  // Entry by entry: a count that the stream cannot hold fails at its end, not in an allocation.
  FParametres.clear();
  // A count of 3 reads three entries; zero or a negative count leaves the list empty.
  for (Integer Nombre = AFormateur.LireInteger(); Nombre > 0; --Nombre) {
    // A fresh entry on each turn, so nothing carries over from the one before.
    TypeParametresASDelegation Parametres;
    Parametres.IdParametres = AFormateur.LireGUID();
    Parametres.Nom = AFormateur.LireString();
    Parametres.Actif = AFormateur.LireBoolean();
    LireParametre(AFormateur, Parametres.ModesDeLogin, 0);
    AFormateur.LireTampon(Parametres.Espaces.Octets.data(), static_cast<Integer>(Parametres.Espaces.Octets.size()));
    Parametres.EstEntityIdForce = AFormateur.LireBoolean();
    FParametres.append(Parametres);
  }
}

// The concrete classes are declared, not their common base; a new record class needs its own line
// here.
void DeclarerMetaInfosDelegationAuthentificationAS() {
  TDelegationCASAS::DeclarerMetaInfoClasse();
  TDelegationEduConnectAS::DeclarerMetaInfoClasse();
  TDelegationWsFedAS::DeclarerMetaInfoClasse();
  TDelegationSamlAS::DeclarerMetaInfoClasse();
  TDelegationOidcAS::DeclarerMetaInfoClasse();
}
