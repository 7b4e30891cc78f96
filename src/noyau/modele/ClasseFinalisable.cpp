#include "noyau/modele/ClasseFinalisable.h"

#include <vector>

namespace {

using TListe = std::vector<TClasseFinalisable::TFinaliseur>;

// Never destroyed: a unit that registers during its static initialisation may run before this one, and a
// list destroyed at exit before the guard below runs it would be read after its end.
TListe& ListePrecoce() {
  static TListe* const LListe = new TListe;
  return *LListe;
}
TListe& ListeTardive() {
  static TListe* const LListe = new TListe;
  return *LListe;
}
thread_local constinit TListe* GListeThread = nullptr;

constexpr int KCroissancesMax = 100;

void Executer(TListe& AListe) {
  int Croissances = 0;
  while (!AListe.empty()) {
    const std::size_t Reste = AListe.size() - 1;
    const TClasseFinalisable::TFinaliseur Finaliseur = AListe.back();
    AListe.pop_back();
    try {
      Finaliseur();
    } catch (...) {
      // A failing finaliser must not keep the others from running.
    }
    if (AListe.size() > Reste && ++Croissances > KCroissancesMax) return;
  }
}

void ExecuterListeThread() {
  if (GListeThread) Executer(*GListeThread);
}

// Runs what is left of its thread's list when the thread ends.
struct TGardienThread {
  ~TGardienThread() {
    ExecuterListeThread();
    delete GListeThread;
    GListeThread = nullptr;
  }
};
thread_local TGardienThread GGardienThread;

// Built at the first registration, so destroyed after the static objects built later.
struct TGardienProcessus {
  ~TGardienProcessus() { TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationTardive); }
};

}  // namespace

void TClasseFinalisable::Recenser(TFinaliseur AFinaliseur, TypeGenreClasseFinalisable AGenre) {
  static TGardienProcessus GardienProcessus;
  switch (AGenre) {
  case TypeGenreClasseFinalisable::cfFinalisationPrecoce: ListePrecoce().push_back(AFinaliseur); break;
  case TypeGenreClasseFinalisable::cfFinalisationTardive: ListeTardive().push_back(AFinaliseur); break;
  case TypeGenreClasseFinalisable::cfFinalisationThread:
    (void)&GGardienThread;
    if (!GListeThread) GListeThread = new TListe;
    GListeThread->push_back(AFinaliseur);
    break;
  }
}

void TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable AGenre) {
  if (AGenre != TypeGenreClasseFinalisable::cfFinalisationThread) Executer(ListePrecoce());
  ExecuterListeThread();
  if (AGenre == TypeGenreClasseFinalisable::cfFinalisationTardive) Executer(ListeTardive());
}
