#include "securite/identifiants/ChiffreurAESSerialisable.h"

#include "plateforme/Exceptions.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/identifiants/OffuscationMemoire.h"

TChiffreurAESSerialisable::~TChiffreurAESSerialisable() {
  EffacerOctets(FCleOffusquee);
  EffacerOctets(FVecteurOffusque);
}

IChiffreur& TChiffreurAESSerialisable::Chiffreur() {
  if (!FChiffreur) throw Exception(ChiffreurAESSerialisable_RS_NonLu);
  return *FChiffreur;
}

TBytes TChiffreurAESSerialisable::Chiffrer(const void* ABuffer, Integer ALongueur) {
  return Chiffreur().Chiffrer(ABuffer, ALongueur);
}

TBytes TChiffreurAESSerialisable::ChiffrerOctets(const TBytes& AOctets) { return Chiffreur().ChiffrerOctets(AOctets); }

bool TChiffreurAESSerialisable::PeutDechiffrer() { return Chiffreur().PeutDechiffrer(); }

bool TChiffreurAESSerialisable::TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) {
  return Chiffreur().TryDechiffrer(ABuffer, ALongueur, AClair);
}

bool TChiffreurAESSerialisable::TryDechiffrerOctets(const TBytes& AChiffre, TBytes& AClair) {
  return Chiffreur().TryDechiffrerOctets(AChiffre, AClair);
}

TBytes TChiffreurAESSerialisable::DechiffrerTampon(const void* ABuffer, Integer ALongueur) {
  return Chiffreur().DechiffrerTampon(ABuffer, ALongueur);
}

TBytes TChiffreurAESSerialisable::Dechiffrer(const TBytes& AChiffre) { return Chiffreur().Dechiffrer(AChiffre); }

bool TChiffreurAESSerialisable::VerifierChiffre(const TBytes& AClair, const TBytes& AChiffre) {
  return Chiffreur().VerifierChiffre(AClair, AChiffre);
}

bool TChiffreurAESSerialisable::VerifierChiffreOuErreur(const TBytes& AClair, const TBytes& AChiffre) {
  return Chiffreur().VerifierChiffreOuErreur(AClair, AChiffre);
}

void TChiffreurAESSerialisable::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireOctets(FCleOffusquee);
  AFormateur.EcrireOctets(FVecteurOffusque);
}

void TChiffreurAESSerialisable::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  // Dropped before anything is read, so that a failure during a second reading cannot leave the
  // former key in use.
  FChiffreur = nullptr;
  // Key, then vector: the order in which Serialiser writes them.
  FCleOffusquee = AFormateur.LireOctets();
  FVecteurOffusque = AFormateur.LireOctets();
  TBytes Cle = DesoffusquerOctets(FCleOffusquee);
  // Each guard directly follows the clear value it covers, so the key is wiped even if recovering
  // the vector raises. Both outlive the creation of the cipher, which needs the clear values.
  const TOctetsEffaces EffacementCle(Cle);
  TBytes Vecteur = DesoffusquerOctets(FVecteurOffusque);
  const TOctetsEffaces EffacementVecteur(Vecteur);
  FChiffreur = CreerChiffreurAesCbc(Cle, Vecteur);
}

void DeclarerMetaInfosChiffreurAESSerialisable() { TChiffreurAESSerialisable::DeclarerMetaInfoClasse(); }
