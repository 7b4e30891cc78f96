#pragma once
// The reports of a communication thread as actions: the proxy that the thread reports to turns each call
// into an action and pushes it; the owner thread runs the actions later on its own receiver.

#include "communication/transport/I_AbonneCommunication.h"
#include "noyau/modele/ObjetEmpilable.h"

#include <functional>

class TActionAbonneCommunication : public TObjetEmpilable {
  NORVIK_CLASSE(TActionAbonneCommunication, TObjetEmpilable);

  // Makes the report's call on AAbonne.
  virtual void Executer(IAbonneCommunication* AAbonne) = 0;
};

// Not counted: its owner keeps it alive as long as the thread that reports to it. Safe from any thread as
// long as its push is.
class TProxyAbonneCommunication final : public IAbonneCommunication {
public:
  using TEmpiler = std::function<void(TActionAbonneCommunication* AAction)>;
  explicit TProxyAbonneCommunication(TEmpiler AEmpiler) : FEmpiler(std::move(AEmpiler)) {}
  virtual ~TProxyAbonneCommunication() = default;

  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override;
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }

  void TraiterActivation() override;
  void TraiterDesactivation() override;
  void TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) override;
  void TraiterFermetureCanal(THandleCanal ACanal) override;
  void TraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange) override;
  // Takes the bytes over.
  void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) override;
  void TraiterErreur(THandleCanal ACanal, const String& AMessage, TypeGraviteErreurCommunication AGravite) override;
  void TraiterTrace(const String& ATrace) override;

private:
  TEmpiler FEmpiler;
};
