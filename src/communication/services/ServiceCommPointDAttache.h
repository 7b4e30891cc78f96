#pragma once
// A communication service over an attach point: it starts the communication thread, and the thread's
// reports come back as closures on a queue that the owner thread drains at its next idle pass. The thread
// touches only that queue and the owner's wake-up.

#include "communication/services/ServiceCommunication.h"
#include "communication/transport/ThreadCommunication.h"
#include "noyau/threads/FileClosures.h"

#include <memory>

class TServiceCommPointDAttache final : public TServiceCommunication {
  NORVIK_CLASSE(TServiceCommPointDAttache, TServiceCommunication);

  TServiceCommPointDAttache(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache,
                            const IRef<IAttente>& AAttente, bool AEncapsulerMessagesEnModeFlux);
  // Forces the channels closed and joins the thread, without waiting for its last reports, which are
  // dropped: an owner that wants them stops the service first (SetActif(false)).
  ~TServiceCommPointDAttache() override;

  // Raises RS_ArretApplicationEnCours while the idle services stop.
  void Demarrer() override;
  void Arreter(bool AForcerFermeture) override;
  void EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) override;
  void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                              TypeGraviteErreurCommunication AGravite) override;
  void SignalerCleCanal(THandleCanal ACanal) override;

  IPointDAttacheCanauxCommunication* PointDAttache() const { return FPointDAttache.Get(); }
  // The limits of the threads started from now on; from the library options by default.
  void SetLimitesLecture(const TypeLimitesLecture& ALimites) { FLimites = ALimites; }

protected:
  void TraiterDesactivation() override;
  void TraiterActions() override;
  bool AvecTravailEnAttente() override;

private:
  class TProxyAbonne;

  IRef<IPointDAttacheCanauxCommunication> FPointDAttache;
  bool FEncapsulerMessagesEnModeFlux;
  TypeLimitesLecture FLimites;
  TFileClosures FRapports;
  std::unique_ptr<TProxyAbonne> FProxyAbonne;
  std::unique_ptr<TThreadCommunication> FThread;
};

// The service over APointDAttache, without invokers yet (its connector gives them).
IRef<IServiceCommunication> CreerServiceCommPointDAttache(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache,
                                                          const IRef<IAttente>& AAttente,
                                                          bool AEncapsulerMessagesEnModeFlux);
