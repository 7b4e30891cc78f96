#pragma once
// Finalisation of class-method singletons, in an order of our own rather than that of static destructors.
// A singleton creates its state on first use and registers its class in one list; running a list calls the
// finalisers last-registered first. The application's destructor runs the early list; a thread runs its own
// list when it ends (or earlier, by FinaliserTout with cfFinalisationThread); the late list runs at process
// exit, after the static objects built after the first registration are destroyed. No lock: the early and
// late lists are filled at first uses, the thread lists are private to their threads.

#include "noyau/modele/ClasseNonInstanciable.h"

#include <cstdint>

enum class TypeGenreClasseFinalisable : std::uint8_t {
  cfFinalisationPrecoce,
  cfFinalisationTardive,
  cfFinalisationThread
};

class TClasseFinalisable : public TClasseNonInstanciable {
public:
  using TFinaliseur = void (*)();

  // cfFinalisationPrecoce: the early list, then the calling thread's; cfFinalisationTardive: those two, then
  // the late list; cfFinalisationThread: the calling thread's list only. An exception from a finaliser is
  // swallowed; a run stops after more than 100 registrations made during it.
  static void FinaliserTout(TypeGenreClasseFinalisable AGenre);

protected:
  // Registers class C, whose `static void Finaliser()` frees its state and forgets it.
  template <class C>
  static void RecenserFinalisation(TypeGenreClasseFinalisable AGenre) {
    Recenser(&C::Finaliser, AGenre);
  }

private:
  static void Recenser(TFinaliseur AFinaliseur, TypeGenreClasseFinalisable AGenre);
};
