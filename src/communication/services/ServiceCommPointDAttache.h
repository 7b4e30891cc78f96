#pragma once
// A communication service over an attach point: it starts the communication thread, and the thread's
// reports come back as actions on a stack that the owner thread runs at its next idle pass. The thread
// touches only that stack (under its lock) and the owner's wake-up.

#include "communication/services/PileActionsAbonneCommunication.h"
#include "communication/services/ServiceCommunication.h"
#include "communication/transport/ThreadCommunication.h"

#include <memory>
#include <mutex>

class TServiceCommPointDAttache final : public TServiceCommunication {
  NORVIK_CLASSE(TServiceCommPointDAttache, TServiceCommunication);

  TServiceCommPointDAttache(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache,
                            const IRef<IAttente>& AAttente, bool AEncapsulerMessagesEnModeFlux);
  // Stops the communication first.
  ~TServiceCommPointDAttache() override;

  // Raises RS_ArretApplicationEnCours while the idle services stop.
  void Demarrer() override;
  void Arreter(bool AForcerFermeture) override;
  void EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) override;
  void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                              TypeGraviteErreurCommunication AGravite) override;

  IPointDAttacheCanauxCommunication* PointDAttache() const { return FPointDAttache.Get(); }
  // The limits of the threads started from now on; from the library options by default.
  void SetLimitesLecture(const TypeLimitesLecture& ALimites) { FLimites = ALimites; }

protected:
  void TraiterDesactivation() override;
  void TraiterActions() override;
  bool AvecTravailEnAttente() override;

private:
  // Communication thread.
  void EmpilerAction(TActionAbonneCommunication* AAction);

  IRef<IPointDAttacheCanauxCommunication> FPointDAttache;
  bool FEncapsulerMessagesEnModeFlux;
  TypeLimitesLecture FLimites;
  TProxyAbonneCommunication FProxyAbonne;
  std::unique_ptr<TThreadCommunication> FThread;
  TPileObjetsEmpilables FPileInterne;
  std::mutex FSectionCritique;
  TPileObjetsEmpilables FPileExterne;
  bool FAucuneActionEmpilee = true;
};

// The service over APointDAttache, without invokers yet (its connector gives them).
IRef<IServiceCommunication> CreerServiceCommPointDAttache(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache,
                                                          const IRef<IAttente>& AAttente,
                                                          bool AEncapsulerMessagesEnModeFlux);
