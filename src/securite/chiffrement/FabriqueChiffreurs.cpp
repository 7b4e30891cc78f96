#include "securite/chiffrement/FabriqueChiffreurs.h"

#include "plateforme/Exceptions.h"
#include "securite/chiffrement/ChiffreurSymetriqueCapi.h"
#include "securite/chiffrement/ChiffreurSymetriqueCng.h"
#include "securite/identifiants/Effacement.h"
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

template <class T, class... A> IRef<IChiffreur> Nouveau(A&&... AArguments) {
  return IRef<IChiffreur>(Creer<T>(std::forward<A>(AArguments)...));
}

} // namespace

IRef<IChiffreur> CreerChiffreur(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur,
                                Integer ATailleBloc) {
  if (AVecteur.isEmpty() && CngDefaillant())
    return Nouveau<TChiffreurSymetriqueCapi>(AAlgorithme, ACle, ATailleBloc);
  return Nouveau<TChiffreurSymetriqueCng>(AAlgorithme, ACle, AVecteur, ATailleBloc);
}

IRef<IChiffreur> CreerChiffreurAesCbc(const TBytes& ACle, const TBytes& AVecteur) {
  return CreerChiffreur(PH_AES_CBC, ACle, AVecteur, TailleBlocAes);
}

IRef<IChiffreur> CreerChiffreurDepuisSecret(const TBytes& ASecret) {
  TBytes condensat = HacherOctets(PH_SHA384, ASecret);
  const TOctetsEffaces effacementCondensat(condensat);
  if (condensat.size() != TailleCondensatDerive)
    throw Exception(Hachage_RS_TailleInattendue);
  TBytes cle = condensat.first(TailleCleDerivee);
  const TOctetsEffaces effacementCle(cle);
  return CreerChiffreurAesCbc(cle, condensat.sliced(TailleCleDerivee));
}

IRef<IChiffreur> CreerChiffreurDepuisTexte(const String& ATexte) {
  TBytes secret = ATexte.toUtf8();
  const TOctetsEffaces effacement(secret);
  return CreerChiffreurDepuisSecret(secret);
}

void TesterChiffrementCng() {
  const TBytes cle(CleTest, sizeof CleTest);
  const IRef<IChiffreur> chiffreur = Nouveau<TChiffreurSymetriqueCng>(PH_AES_CBC, cle, TBytes(), TailleBlocAes);
  SetCngDefaillant(!PasseAutoTest(*chiffreur));
}

bool PasseAutoTest(IChiffreur& AChiffreur) {
  const TBytes texte(TexteTest, sizeof TexteTest - 1);
  const TBytes chiffre = AChiffreur.ChiffrerOctets(texte);
  // The second verification checks that the vector is restored for every message.
  const bool premier = AChiffreur.VerifierChiffre(texte, chiffre);
  return AChiffreur.VerifierChiffre(texte, chiffre) && premier;
}

bool CngDefaillant() { return GCngDefaillant.load(std::memory_order_relaxed); }

void SetCngDefaillant(bool ADefaillant) { GCngDefaillant.store(ADefaillant); }
