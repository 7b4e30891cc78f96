/*
 * Runs a thread's asynchronous operations to their end. An operation is entered in the table, its
 * asynchronous call gets the handler made by Completion, and the result comes back through
 * Completer, which takes the operation out of the table before handing it the code and the bytes
 * moved. Boucler runs events until that table is empty, so an operation whose end never arrives
 * keeps the loop waiting.
 */
#include "communication/transport/SequenceurOperationsOverlapped.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <chrono>

TSequenceurOperationsOverlapped::TSequenceurOperationsOverlapped()
    : FContexte(std::make_unique<boost::asio::io_context>(1)) {}

TSequenceurOperationsOverlapped::~TSequenceurOperationsOverlapped() = default;

std::function<void(Integer, std::size_t)> TSequenceurOperationsOverlapped::Completion(
    TParamOperationOverlapped* AParam) {
  return [this, AParam](Integer ACode, std::size_t ANombre) { Completer(AParam, ACode, ANombre); };
}

void TSequenceurOperationsOverlapped::SignalerParamOperation(TParamOperationOverlapped* AParam, Integer ACode) {
  boost::asio::post(*FContexte, [this, AParam, ACode] { Completer(AParam, ACode, 0); });
}

void TSequenceurOperationsOverlapped::SignalerCommandes() {
  boost::asio::post(*FContexte, [this] {
    if (FTraitementCommandes) FTraitementCommandes(0);
  });
}

void TSequenceurOperationsOverlapped::Boucler() {
  // The operations under way are asynchronous calls of the context: without this guard a context left
  // with nothing to run would return at once.
  const auto Travail = boost::asio::make_work_guard(*FContexte);
  // A stopped context runs nothing: run_one would return at once and the loop below would spin.
  if (FContexte->stopped()) FContexte->restart();
  while (AvecOperations()) {
    if (FAttenteMax <= 0)
      FContexte->run_one();
    else if (FContexte->run_one_for(std::chrono::milliseconds(FAttenteMax)) == 0 && FTraitementCommandes)
      FTraitementCommandes(CodeAttenteDepassee);
  }
}

void TSequenceurOperationsOverlapped::Completer(TParamOperationOverlapped* AParam, Integer ACode, std::size_t ANombre) {
  auto LEntree = FDicParamOperations.find(AParam);
  // The pointer serves only as a key here, so an end that comes after the operation was removed is
  // ignored.
  if (LEntree == FDicParamOperations.end()) return;
  // Ownership leaves the table before Terminer runs, so Terminer can enter further operations and
  // an exception still frees this one.
  const std::unique_ptr<TParamOperationOverlapped> Param = std::move(LEntree->second);
  FDicParamOperations.erase(LEntree);
  if (!Param->OperationAnnulee()) Param->Terminer(ACode, ANombre);
}
