/*
 * Builds and selects the ciphers of a channel. Both factories unmask the initial key and pass it
 * to SurCle; DefinirSecretCanal later installs or removes the channel cipher, and Pour picks one
 * from the flags of a message.
 */
#include "communication/protocole/ChiffreursCanal.h"

#include "communication/protocole/ProtocoleCommunication.h"
#include "noyau/texte/Hexa.h"
#include "objets/options/OptionsLibrairies.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/identifiants/OffuscationMemoire.h"

namespace {

// ACle is wiped once the cipher holds it.
TypeChiffreursCanal SurCle(TBytes& ACle) {
  const TOctetsEffaces Effacement(ACle);
  TypeChiffreursCanal Resultat;
  Resultat.Initial = CreerChiffreurAesCbc(ACle, TBytes());
  return Resultat;
}

}  // namespace

TypeChiffreursCanal TypeChiffreursCanal::Creer(const TBytes& ACleOffusquee) {
  TBytes Cle = DesoffusquerOctets(ACleOffusquee);
  return SurCle(Cle);
}

TypeChiffreursCanal TypeChiffreursCanal::DepuisOptions(const TypeOptionsLibReseau& AOptions) {
  TBytes Offusquee;
  TBytes Cle;
  // Text that is not hexadecimal and bytes that do not unmask give the same error, which names the
  // setting.
  if (!TryHexaVersTableauOctets(AOptions.CleCanalInitiale, Offusquee) || !TryDesoffusquer(Offusquee, Cle))
    throw Exception(RS_CleCanalInitialeIncorrecte);
  return SurCle(Cle);
}

void TypeChiffreursCanal::DefinirSecretCanal(const TBytes& ASecret) {
  Canal = ASecret.isEmpty() ? IRef<IChiffreur>() : CreerChiffreurDepuisSecret(ASecret);
}

IChiffreur& TypeChiffreursCanal::Pour(Cardinal AFlags) const {
  // The flag wins even once a channel cipher is installed. Initial is dereferenced unchecked, so
  // the object must come from one of the factories.
  if (AFlags & CMessageChiffrementInitial) return *Initial;
  if (!Canal) throw ECommunication(RS_CleNonDefinie, TypeGraviteErreurCommunication::gecIncompatibilite);
  return *Canal;
}
