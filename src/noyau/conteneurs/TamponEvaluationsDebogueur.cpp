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
  static TEtatTampon etat;
  return etat;
}

// Runs under the lock.
std::map<Integer, String>& Textes(TEtatTampon& AEtat) {
  if (!AEtat.Textes) {
    if (AEtat.Prochain != 0)
      throw Exception(RS_TamponEvaluationsDetruit);
    AEtat.Textes = std::make_unique<std::map<Integer, String>>();
    AEtat.Prochain = 1;
  }
  return *AEtat.Textes;
}

// The store exists from the start of the program and goes at its end.
struct TFinalisationTampon {
  TFinalisationTampon() { TTamponEvaluationsDebogueur::TailleEvaluation(0); }
  ~TFinalisationTampon() { TTamponEvaluationsDebogueur::Finaliser(); }
};
const TFinalisationTampon finalisation;

}  // namespace

Integer TTamponEvaluationsDebogueur::AjouterEvaluation(const String& AEvaluation) {
  TEtatTampon& etat = Etat();
  const std::lock_guard verrou(etat.Verrou);
  auto& textes = Textes(etat);
  if (AEvaluation.isEmpty())
    return 0;
  const Integer numero = etat.Prochain++;
  textes.emplace(numero, AEvaluation);
  return numero;
}

String TTamponEvaluationsDebogueur::GetEvaluation(Integer AIndice) {
  TEtatTampon& etat = Etat();
  const std::lock_guard verrou(etat.Verrou);
  auto& textes = Textes(etat);
  if (AIndice == 0)
    return {};
  const auto trouve = textes.find(AIndice);
  if (trouve == textes.end())
    throw EListError(SGenericItemNotFound);
  String copie = trouve->second;
  copie.detach();
  return copie;
}

Integer TTamponEvaluationsDebogueur::TailleEvaluation(Integer AIndice) {
  const String texte = GetEvaluation(AIndice);
  return Integer(texte.size() + texte.count(u'\''));
}

void TTamponEvaluationsDebogueur::Finaliser() {
  TEtatTampon& etat = Etat();
  const std::lock_guard verrou(etat.Verrou);
  etat.Textes.reset();
}
