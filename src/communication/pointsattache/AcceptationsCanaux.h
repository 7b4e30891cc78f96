#pragma once
// The accepts that a listening attach point keeps pending, each under the handle of the channel it will
// give. A pending channel closed by the sequencer is abandoned: a client accepted for it is closed at once,
// and once every pending accept is abandoned the listener stops waiting, so that each one ends.

#include "communication/pointsattache/VoiesSockets.h"

#include <functional>
#include <memory>
#include <unordered_map>

template <class Accepteur, class Voie>
class TAcceptationsCanaux final {
public:
  using TAjouter = std::function<void(THandleCanal ACanal, std::shared_ptr<IVoieOctets> AVoie)>;

  std::unique_ptr<Accepteur>& Ecoute() { return FAccepteur; }
  std::size_t NombreEnAttente() const { return FAbandons.size(); }

  void Accepter(THandleCanal ACanal, std::function<void(Integer)> AFin, TAjouter AAjouter) {
    FAbandons[ACanal] = false;
    FAccepteur->async_accept([this, ACanal, AFin = std::move(AFin), AAjouter = std::move(AAjouter)](
                                 const boost::system::error_code& AErreur, typename Voie::TSocketAccepte ASocket) {
      const bool Abandon = FAbandons[ACanal];
      FAbandons.erase(ACanal);
      if (AErreur || Abandon) {
        boost::system::error_code Ignore;
        ASocket.close(Ignore);
        AFin(AErreur ? CodeErreurAsio(AErreur) : ECANCELED);
        return;
      }
      AAjouter(ACanal, std::make_shared<Voie>(std::move(ASocket)));
      AFin(0);
    });
  }

  // False when the handle is not a pending accept.
  bool Abandonner(THandleCanal ACanal) {
    const auto LAbandon = FAbandons.find(ACanal);
    if (LAbandon == FAbandons.end()) return false;
    LAbandon->second = true;
    bool TousAbandonnes = true;
    for (const auto& [Canal, LAbandonne] : FAbandons)
      TousAbandonnes &= LAbandonne;
    boost::system::error_code Ignore;
    if (TousAbandonnes && FAccepteur) FAccepteur->cancel(Ignore);
    return true;
  }

  void Fermer() {
    boost::system::error_code Ignore;
    if (FAccepteur) FAccepteur->close(Ignore);
    FAccepteur.reset();
  }

private:
  std::unique_ptr<Accepteur> FAccepteur;
  std::unordered_map<THandleCanal, bool> FAbandons;
};
