#pragma once
// The raw Asio echo that the benchmarks of the transport and of the calls measure themselves against.

#include "plateforme/Types.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The raw echo, with the connectors' hops: a client thread and a server thread, each with its own
// context, hand every body they read to the main thread, which echoes it back (server side) or counts it
// (client side); the main thread's writes go to the threads' contexts. Bodies are moved, never copied.
template <class Protocole>
class TEchoAsio {
public:
  TEchoAsio(typename Protocole::endpoint APoint, std::size_t ATaille)
      : FAccepteur(FContexteServeur, APoint), FTaille(ATaille), FServeur(FContexteServeur), FClient(FContexteClient) {
    FAccepteur.async_accept(FServeur.Socket, [this](const boost::system::error_code& AErreur) {
      if constexpr (std::is_same_v<Protocole, boost::asio::ip::tcp>)
        if (!AErreur) FServeur.Socket.set_option(boost::asio::ip::tcp::no_delay(true));
      if (!AErreur) Lire(FServeur, [this](std::vector<char>&& ACorps) { Ecrire(FServeur, std::move(ACorps)); });
    });
    FClient.Socket.connect(FAccepteur.local_endpoint());
    if constexpr (std::is_same_v<Protocole, boost::asio::ip::tcp>)
      FClient.Socket.set_option(boost::asio::ip::tcp::no_delay(true));
    Lire(FClient, [this](std::vector<char>&&) { ++FRecus; });
    FThreadServeur = std::thread([this] { FContexteServeur.run(); });
    FThreadClient = std::thread([this] { FContexteClient.run(); });
  }
  ~TEchoAsio() {
    FTravailServeur.reset();
    FTravailClient.reset();
    FContexteServeur.stop();
    FContexteClient.stop();
    FThreadServeur.join();
    FThreadClient.join();
  }
  void Echanger(Integer ANombre, const std::vector<char>& ACorps) {
    const Integer Attendu = FRecus + ANombre;
    for (Integer I = 0; I < ANombre; ++I)
      Ecrire(FClient, std::vector<char>(ACorps));
    while (FRecus < Attendu) {
      std::vector<std::function<void()>> Rapports;
      {
        std::unique_lock Verrou(FVerrou);
        FCondition.wait(Verrou, [this] { return !FRapports.empty(); });
        Rapports.swap(FRapports);
      }
      for (const auto& Rapport : Rapports)
        Rapport();
    }
  }

private:
  struct TCote {
    explicit TCote(boost::asio::io_context& AContexte) : Contexte(AContexte), Socket(AContexte) {}
    boost::asio::io_context& Contexte;
    typename Protocole::socket Socket;
    std::deque<std::vector<char>> Ecritures;
  };

  // From an io thread: the main thread runs ARapport.
  void Rapporter(std::function<void()> ARapport) {
    bool EtaitVide = false;
    {
      const std::lock_guard Verrou(FVerrou);
      EtaitVide = FRapports.empty();
      FRapports.push_back(std::move(ARapport));
    }
    if (EtaitVide) FCondition.notify_one();
  }
  // A broken connection ends the run with its reason instead of leaving the main thread waiting.
  void Rompre(const boost::system::error_code& AErreur) {
    Rapporter(
        [Raison = AErreur.message()] { throw std::runtime_error("Écho Asio : connexion rompue (" + Raison + ")"); });
  }
  template <class F>
  void Lire(TCote& ACote, F ATraiter) {
    auto Corps = std::make_shared<std::vector<char>>(FTaille);
    boost::asio::async_read(ACote.Socket, boost::asio::buffer(*Corps),
                            [this, &ACote, Corps, ATraiter](const boost::system::error_code& AErreur, std::size_t) {
                              if (AErreur) return Rompre(AErreur);
                              Rapporter([Corps, ATraiter]() mutable { ATraiter(std::move(*Corps)); });
                              Lire(ACote, ATraiter);
                            });
  }
  // From the main thread: the write joins its side's queue on that side's thread.
  void Ecrire(TCote& ACote, std::vector<char>&& ACorps) {
    boost::asio::post(ACote.Contexte, [this, &ACote, Corps = std::move(ACorps)]() mutable {
      ACote.Ecritures.push_back(std::move(Corps));
      if (ACote.Ecritures.size() == 1) DemarrerEcriture(ACote);
    });
  }
  void DemarrerEcriture(TCote& ACote) {
    boost::asio::async_write(ACote.Socket, boost::asio::buffer(ACote.Ecritures.front()),
                             [this, &ACote](const boost::system::error_code& AErreur, std::size_t) {
                               if (AErreur) return Rompre(AErreur);
                               ACote.Ecritures.pop_front();
                               if (!ACote.Ecritures.empty()) DemarrerEcriture(ACote);
                             });
  }

  boost::asio::io_context FContexteServeur;
  boost::asio::io_context FContexteClient;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> FTravailServeur{
      FContexteServeur.get_executor()};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> FTravailClient{
      FContexteClient.get_executor()};
  typename Protocole::acceptor FAccepteur;
  std::size_t FTaille;
  TCote FServeur;
  TCote FClient;
  std::mutex FVerrou;
  std::condition_variable FCondition;
  std::vector<std::function<void()>> FRapports;
  Integer FRecus = 0;
  std::thread FThreadServeur;
  std::thread FThreadClient;
};
