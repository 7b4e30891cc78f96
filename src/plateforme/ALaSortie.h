#pragma once
// An action run when a scope ends, however it ends: the clean-up of what is not an owned pointer (a state
// to restore, a count to bring back, a file to remove), in place of a try/finally. Guards run in the
// reverse order of their declaration, as destructors do.
//
//   ++FProfondeur;
//   const TALaSortie LRemonter([this] { --FProfondeur; });
//
// Annuler keeps the action from running: a clean-up wanted on failure only is dismissed once the work
// has succeeded.
//
//   TALaSortie LSupprimer([&] { QFile::remove(LChemin); });
//   Read(AIndex, LFichier);
//   LSupprimer.Annuler();
//
// An exception raised by the action leaves the scope when the scope ends normally. While another exception
// propagates, the action's own is dropped: the first failure is the one reported (C++ cannot carry two;
// Delphi's finally reports the second).

#include <concepts>
#include <exception>
#include <type_traits>
#include <utility>

template <std::invocable F>
class [[nodiscard]] TALaSortie {
public:
  explicit TALaSortie(F AAction) noexcept(std::is_nothrow_move_constructible_v<F>) : FAction(std::move(AAction)) {}
  TALaSortie(const TALaSortie&) = delete;
  TALaSortie& operator=(const TALaSortie&) = delete;

  ~TALaSortie() noexcept(false) {
    if (!FActive) return;
    if (std::uncaught_exceptions() == 0) {
      FAction();
      return;
    }
    try {
      FAction();
    } catch (...) {
      // The exception in flight is the one reported.
    }
  }

  void Annuler() noexcept { FActive = false; }

private:
  F FAction;
  bool FActive = true;
};
