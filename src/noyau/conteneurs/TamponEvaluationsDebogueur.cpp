/*
 * Numbers texts and gives them back by number. The map, the next number and the mutex sit in one
 * static state, and each method that uses it holds the lock to its end. Adding and reading go
 * through Textes, which creates the map on first use and throws once Finaliser has freed it.
 */
#include "noyau/conteneurs/TamponEvaluationsDebogueur.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct TEtatTampon {
  std::mutex Verrou;
  std::unique_ptr<std::map<Integer, String>> Textes;
  // 0 before the store exists; stays above 0 once it was destroyed.
  Integer Prochain = 0;
};

TEtatTampon& Etat() {
  static TEtatTampon Etat;
  return Etat;
}

// Runs under the lock.
std::map<Integer, String>& Textes(TEtatTampon& AEtat) {
  if (!AEtat.Textes) {
    // Prochain leaves 0 when the map is created and is not reset with it, so a null map beside a
    // nonzero number means destruction.
    if (AEtat.Prochain != 0) throw Exception(RS_TamponEvaluationsDetruit);
    AEtat.Textes = std::make_unique<std::map<Integer, String>>();
    AEtat.Prochain = 1;
  }
  return *AEtat.Textes;
}

// The store exists from the start of the program and goes at its end.
struct TFinalisationTampon {
  // Asking for 0 suffices, since GetEvaluation creates the map before it tests the index. The
  // static state is thus built before this object is complete, so its mutex still exists in the
  // destructor below.
  TFinalisationTampon() { TTamponEvaluationsDebogueur::TailleEvaluation(0); }
  ~TFinalisationTampon() { TTamponEvaluationsDebogueur::Finaliser(); }
};
const TFinalisationTampon finalisation;

}  // namespace

Integer TTamponEvaluationsDebogueur::AjouterEvaluation(const String& AEvaluation) {
  TEtatTampon& LEtat = Etat();
  const std::lock_guard Verrou(LEtat.Verrou);
  auto& LTextes = Textes(LEtat);
  if (AEvaluation.isEmpty()) return 0;
  const Integer Numero = LEtat.Prochain++;
  LTextes.emplace(Numero, AEvaluation);
  return Numero;
}

String TTamponEvaluationsDebogueur::GetEvaluation(Integer AIndice) {
  TEtatTampon& LEtat = Etat();
  const std::lock_guard Verrou(LEtat.Verrou);
  auto& LTextes = Textes(LEtat);
  if (AIndice == 0) return {};
  const auto Trouve = LTextes.find(AIndice);
  if (Trouve == LTextes.end()) throw EListError(SGenericItemNotFound);
  String Copie = Trouve->second;
  // The caller gets a buffer of its own, made while the lock is held.
  Copie.detach();
  return Copie;
}

Integer TTamponEvaluationsDebogueur::TailleEvaluation(Integer AIndice) {
  const String Texte = GetEvaluation(AIndice);
  // For "l'eau" this gives 5 + 1 = 6.
  return Integer(Texte.size() + Texte.count(u'\''));
}

void TTamponEvaluationsDebogueur::Finaliser() {
  TEtatTampon& LEtat = Etat();
  const std::lock_guard Verrou(LEtat.Verrou);
  LEtat.Textes.reset();
}
