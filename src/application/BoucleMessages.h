#pragma once
// The main thread's message loop as the program needs it of the GUI framework: run until the application
// terminates, handle one message, and ask an end-of-wait condition before blocking. Over Qt the idle point
// is the event dispatcher's aboutToBlock, which every loop of the main thread passes (ours, QDialog::exec,
// QEventLoop::exec): there the idle handler runs and, in a loop of ours, the innermost loop's condition is
// asked with (false, true) whether the loop may block. The loop blocks only when the idle handler reports
// done and the condition answers false; otherwise it wakes its own dispatcher so that the next pass comes
// at once. In a foreign loop (a modal dialog) only the idle handler runs, as with a plain HandleMessage.
//
// One object per run of the application, created and used on the thread of the QCoreApplication; only
// ReveillerThreadPrincipal may be called from other threads.

#include "plateforme/Types.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class Exception;

// Asked with (the application is terminating, the loop is about to block); true: the wait is over, or
// (before blocking) the loop must not block.
using TConditionBoucle = std::function<bool(bool ATerminee, bool AAvantBlocage)>;

class TBoucleMessages final {
public:
  // ATermine arrives true; the handler sets it to false while idle work remains.
  using TSurInactivite = std::function<void(bool& ATermine)>;
  using TGestionnaireException = std::function<void(const Exception&)>;

  // Raises when there is no QCoreApplication or when called off its thread.
  TBoucleMessages();
  ~TBoucleMessages();
  TBoucleMessages(const TBoucleMessages&) = delete;
  TBoucleMessages& operator=(const TBoucleMessages&) = delete;

  void SetSurInactivite(TSurInactivite AGestionnaire) { FSurInactivite = std::move(AGestionnaire); }
  // Receives the Exception descendants raised by the idle handler and, in Executer, by a message; without
  // one they are dropped silently, as EAbort would be.
  void SetGestionnaireException(TGestionnaireException AGestionnaire) {
    FGestionnaireException = std::move(AGestionnaire);
  }

  // Handles messages with ACondition until Terminer.
  void Executer(const TConditionBoucle& ACondition);
  // Handles what is waiting, or runs the idle step and blocks when it allows it. An exception raised by
  // ACondition (or a non-Exception one by the idle handler) comes out here.
  void TraiterMessage(const TConditionBoucle& ACondition);
  // For good: the loops come back, the conditions are asked as terminating, and nothing blocks any more.
  void Terminer();
  bool EstTerminee() const { return FTerminee; }
  // Number of idle points passed, for measures.
  UInt64 NombrePassesInactivite() const { return FPasses; }

  // Any thread: wakes the main thread's loop when one exists; nothing otherwise.
  static void ReveillerThreadPrincipal();

private:
  struct TCadre {
    const TConditionBoucle* Condition;
    int NiveauBoucle;
  };
  struct TLiaison;

  void PointInactivite();
  const TCadre* CadreCourant() const;
  void Reveiller();

  TSurInactivite FSurInactivite;
  TGestionnaireException FGestionnaireException;
  std::vector<const TCadre*> FCadres;
  std::exception_ptr FErreur;
  std::unique_ptr<TLiaison> FLiaison;
  UInt64 FPasses = 0;
  bool FTerminee = false;
};
