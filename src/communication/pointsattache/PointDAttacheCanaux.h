#pragma once
// What every attach point shares: the lock mark, and the byte paths of its channels under handles that it
// numbers itself (a handle is never reused in the process, so a late event never reaches a newer channel).

#include "communication/transport/I_PointDAttacheCanauxCommunication.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <atomic>
#include <memory>
#include <unordered_map>

class TPointDAttacheCanaux : public TImplemente<TObjetInterfacable, IPointDAttacheCanauxCommunication> {
  NORVIK_CLASSE(TPointDAttacheCanaux, TObjetInterfacable);

  TPointDAttacheCanaux() : TImplemente(true) {}

  bool GetVerrouille() override { return FVerrouille; }
  void SetVerrouille(bool AVerrouille) override { FVerrouille = AVerrouille; }
  IVoieOctets* Voie(THandleCanal ACanal) override;
  // Closes and forgets the channel's byte path.
  Integer DeconnecterCanal(THandleCanal ACanal) override;
  void CompleterMessageErreur(String&, Integer) override {}
  bool ClientEnAttente() override { return false; }

protected:
  static THandleCanal NouveauHandle();
  std::size_t NombreVoies() const { return FVoies.size(); }
  void AjouterVoie(THandleCanal ACanal, std::shared_ptr<IVoieOctets> AVoie) { FVoies[ACanal] = std::move(AVoie); }
  // Closes every channel left (Finaliser).
  void DeconnecterTout();

private:
  std::atomic<bool> FVerrouille{false};
  std::unordered_map<THandleCanal, std::shared_ptr<IVoieOctets>> FVoies;
};
