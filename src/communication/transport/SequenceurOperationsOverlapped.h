#pragma once
// The loop of a communication thread: one io_context, the table of the operations under way, and the
// command handler through which other threads reach the thread. The loop returns once no operation is
// under way. Everything but SignalerCommandes runs on the loop's thread.

#include "plateforme/Types.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace boost::asio {
class io_context;
}

// The code of the command handler's call when the longest wait passed without any event.
inline constexpr Integer CodeAttenteDepassee = 258;

// One operation under way; freed when it ends.
class TParamOperationOverlapped {
public:
  TParamOperationOverlapped() = default;
  TParamOperationOverlapped(const TParamOperationOverlapped&) = delete;
  TParamOperationOverlapped& operator=(const TParamOperationOverlapped&) = delete;
  virtual ~TParamOperationOverlapped() = default;

  // A cancelled operation's end is dropped.
  bool OperationAnnulee() const { return FOperationAnnulee; }
  void Annuler() { FOperationAnnulee = true; }

  // The end of the operation: its code (0 or errno) and the bytes moved.
  virtual void Terminer(Integer ACode, std::size_t ANombre) = 0;

private:
  bool FOperationAnnulee = false;
};

class TSequenceurOperationsOverlapped {
public:
  TSequenceurOperationsOverlapped();
  TSequenceurOperationsOverlapped(const TSequenceurOperationsOverlapped&) = delete;
  TSequenceurOperationsOverlapped& operator=(const TSequenceurOperationsOverlapped&) = delete;
  // Frees the operations left; their handlers are not called.
  virtual ~TSequenceurOperationsOverlapped();

  boost::asio::io_context& Contexte() const { return *FContexte; }

  // Enters an operation in the table, which owns it until it ends.
  template <class P>
  P* AjouterParamOperation(std::unique_ptr<P> AParam) {
    P* const Param = AParam.get();
    FDicParamOperations.emplace(Param, std::move(AParam));
    return Param;
  }
  bool AvecOperations() const { return !FDicParamOperations.empty(); }
  template <class F>
  void PourChaqueOperation(F&& AAction) const {
    for (const auto& [Param, LPossede] : FDicParamOperations)
      AAction(*Param);
  }
  // The handler to give to an asynchronous call: it completes AParam.
  std::function<void(Integer, std::size_t)> Completion(TParamOperationOverlapped* AParam);
  // Completes AParam later, on the loop, with the code of an operation that could not start.
  void SignalerParamOperation(TParamOperationOverlapped* AParam, Integer ACode);

  // Called with 0 when commands were signalled, with CodeAttenteDepassee on a time-out tick.
  void SetTraitementCommandes(std::function<void(Integer ACode)> ATraitement) {
    FTraitementCommandes = std::move(ATraitement);
  }
  // Any thread: the command handler will run on the loop.
  void SignalerCommandes();
  // Longest wait without event, in ms; 0 or less waits without limit.
  void SetAttenteMax(Int64 AAttenteMax) { FAttenteMax = AAttenteMax; }
  Int64 AttenteMax() const { return FAttenteMax; }

  // Runs the events until no operation is under way. An exception of a handler leaves the loop, its
  // operation freed.
  void Boucler();

private:
  void Completer(TParamOperationOverlapped* AParam, Integer ACode, std::size_t ANombre);

  std::unique_ptr<boost::asio::io_context> FContexte;
  std::function<void(Integer ACode)> FTraitementCommandes;
  Int64 FAttenteMax = 0;
  std::unordered_map<TParamOperationOverlapped*, std::unique_ptr<TParamOperationOverlapped>> FDicParamOperations;
};
