#include "communication/protocole/ChiffreursCanal.h"

#include "communication/protocole/ProtocoleCommunication.h"
#include "noyau/ConstantesPartagees.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/identifiants/Effacement.h"
#include "securite/identifiants/OffuscationMemoire.h"

TypeChiffreursCanal TypeChiffreursCanal::Creer(const TBytes& ACleOffusquee) {
  TBytes Cle = DesoffusquerOctets(ACleOffusquee);
  const TOctetsEffaces Effacement(Cle);
  TypeChiffreursCanal Resultat;
  Resultat.Initial = CreerChiffreurAesCbc(Cle, TBytes());
  return Resultat;
}

TBytes TypeChiffreursCanal::CleInitialeParDefaut() {
  return TBytes(reinterpret_cast<const char*>(CleCanalInitialeOffusqueeParDefaut),
                sizeof CleCanalInitialeOffusqueeParDefaut);
}

void TypeChiffreursCanal::DefinirSecretCanal(const TBytes& ASecret) {
  Canal = ASecret.isEmpty() ? IRef<IChiffreur>() : CreerChiffreurDepuisSecret(ASecret);
}

IChiffreur& TypeChiffreursCanal::Pour(Cardinal AFlags) const {
  if (AFlags & FlagChiffreurInitial) return *Initial;
  if (!Canal) throw ECommunication(RS_CleNonDefinie, TypeGraviteErreurCommunication::gecIncompatibilite);
  return *Canal;
}
