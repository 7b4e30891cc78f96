/*
 * Creates symmetric ciphers and decides which implementation serves them. The creation functions
 * build on one another: a text becomes UTF-8 bytes, the bytes a digest, the digest a key and a
 * vector, and all end in CreerChiffreur. That function reads the flag written by the self-test,
 * which therefore has to run first.
 */
#include "securite/chiffrement/FabriqueChiffreurs.h"

#include "plateforme/Exceptions.h"
#include "securite/chiffrement/ChiffreurSymetriqueCapi.h"
#include "securite/chiffrement/ChiffreurSymetriqueCng.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/Hachage.h"

#include <atomic>

namespace {

constexpr Integer TailleBlocAes = 16;
constexpr Integer TailleCleDerivee = 32;
constexpr Integer TailleCondensatDerive = 48;

// Written once by the self-test on the main thread, read by every later creation.
std::atomic<bool> GCngDefaillant{false};

// Fixed values of the self-test: a round trip, not a comparison with a known cipher text.
constexpr char CleTest[TailleBlocAes] = {'\x5B', '\x11', '\xE2', '\x7C', '\x93', '\x0D', '\x48', '\xA6',
                                         '\x3F', '\xD1', '\x6A', '\x84', '\x2E', '\xC7', '\x05', '\xB9'};
constexpr char TexteTest[] = "Essai de chiffrement AES";

template <class T, class... A>
IRef<IChiffreur> Nouveau(A&&... AArguments) {
  return IRef<IChiffreur>(Creer<T>(std::forward<A>(AArguments)...));
}

}  // namespace

IRef<IChiffreur> CreerChiffreur(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur,
                                Integer ATailleBloc, Integer ATailleNonce, Integer ATailleTag) {
  // The fallback's constructor receives no vector, nonce or tag, so a request with one of them
  // goes to the normal cipher even after a failed self-test.
  if (AVecteur.isEmpty() && ATailleNonce == 0 && ATailleTag == 0 && CngDefaillant())
    return Nouveau<TChiffreurSymetriqueCapi>(AAlgorithme, ACle, ATailleBloc);
  return Nouveau<TChiffreurSymetriqueCng>(AAlgorithme, ACle, AVecteur, ATailleBloc, ATailleNonce, ATailleTag);
}

IRef<IChiffreur> CreerChiffreurAesCbc(const TBytes& ACle, const TBytes& AVecteur) {
  return CreerChiffreur(PH_AES_CBC, ACle, AVecteur, TailleBlocAes);
}

IRef<IChiffreur> CreerChiffreurDepuisSecret(const TBytes& ASecret) {
  TBytes Condensat = HacherOctets(PH_SHA384, ASecret);
  const TOctetsEffaces EffacementCondensat(Condensat);
  // The two cuts below need exactly 48 bytes: 32 for the key and the remaining 16 for the vector,
  // one AES block.
  if (Condensat.size() != TailleCondensatDerive) throw Exception(Hachage_RS_TailleInattendue);
  TBytes Cle = Condensat.first(TailleCleDerivee);
  // The key is a separate copy of the digest's bytes and needs its own wiping, which also happens
  // if the creation raises.
  const TOctetsEffaces EffacementCle(Cle);
  return CreerChiffreurAesCbc(Cle, Condensat.sliced(TailleCleDerivee));
}

IRef<IChiffreur> CreerChiffreurDepuisTexte(const String& ATexte) {
  TBytes Secret = ATexte.toUtf8();
  const TOctetsEffaces Effacement(Secret);
  return CreerChiffreurDepuisSecret(Secret);
}

void TesterChiffrementCng() {
  const TBytes Cle(CleTest, sizeof CleTest);
  // Built directly instead of through CreerChiffreur, so that the normal implementation is tested
  // whatever the flag says.
  const IRef<IChiffreur> Chiffreur = Nouveau<TChiffreurSymetriqueCng>(PH_AES_CBC, Cle, TBytes(), TailleBlocAes);
  SetCngDefaillant(!PasseAutoTest(*Chiffreur));
}

bool PasseAutoTest(IChiffreur& AChiffreur) {
  // The terminating zero is left out, which gives 24 bytes, one and a half AES blocks.
  const TBytes Texte(TexteTest, sizeof TexteTest - 1);
  const TBytes Chiffre = AChiffreur.ChiffrerOctets(Texte);
  // The second verification checks that the vector is restored for every message.
  const bool Premier = AChiffreur.VerifierChiffre(Texte, Chiffre);
  // The call stands before Premier so that && cannot skip the second verification when the first
  // failed.
  return AChiffreur.VerifierChiffre(Texte, Chiffre) && Premier;
}

// Relaxed order is enough because the flag publishes no other data.
bool CngDefaillant() { return GCngDefaillant.load(std::memory_order_relaxed); }

void SetCngDefaillant(bool ADefaillant) { GCngDefaillant.store(ADefaillant); }
