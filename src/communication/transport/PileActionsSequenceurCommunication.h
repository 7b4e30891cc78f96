#pragma once
// The commands that the owner thread sends to a communication thread, and the proxy that makes them: each
// call copies its arguments into a command and pushes it; the thread runs the commands in push order.

#include "communication/transport/I_AbonneCommunication.h"
#include "noyau/modele/ObjetEmpilable.h"

#include <functional>

inline constexpr TChaineRessource RS_CommunicationInterrompue{u"La communication a dû être interrompue.",
                                                              u"RS_CommunicationInterrompue"};

class TSequenceurCommunication;

class TActionSequenceurCommunication : public TObjetEmpilable {
  NORVIK_CLASSE(TActionSequenceurCommunication, TObjetEmpilable);

  virtual void Executer(TSequenceurCommunication& ASequenceur) = 0;
  // A command that never ran: says so to the subscriber when the owner waits for its outcome.
  virtual void Annuler(IAbonneCommunication*) {}
};

class TActionDemanderEnvoiDonnees final : public TActionSequenceurCommunication {
  NORVIK_CLASSE(TActionDemanderEnvoiDonnees, TActionSequenceurCommunication);

  TActionDemanderEnvoiDonnees(THandleCanal ACanal, TBytes ADonnees, Integer AIdEchange)
      : FCanal(ACanal), FDonnees(std::move(ADonnees)), FIdEchange(AIdEchange) {}
  void Executer(TSequenceurCommunication& ASequenceur) override;
  void Annuler(IAbonneCommunication* AAbonne) override;

private:
  THandleCanal FCanal;
  TBytes FDonnees;
  Integer FIdEchange;
};

class TActionDemanderFermetureCanal final : public TActionSequenceurCommunication {
  NORVIK_CLASSE(TActionDemanderFermetureCanal, TActionSequenceurCommunication);

  TActionDemanderFermetureCanal(THandleCanal ACanal, const String& ARaison, TypeGraviteErreurCommunication AGravite)
      : FCanal(ACanal), FRaison(ARaison), FGravite(AGravite) {}
  void Executer(TSequenceurCommunication& ASequenceur) override;

private:
  THandleCanal FCanal;
  String FRaison;
  TypeGraviteErreurCommunication FGravite;
};

class TActionDemanderArret final : public TActionSequenceurCommunication {
  NORVIK_CLASSE(TActionDemanderArret, TActionSequenceurCommunication);

  explicit TActionDemanderArret(bool AForcerFermeture) : FForcerFermeture(AForcerFermeture) {}
  void Executer(TSequenceurCommunication& ASequenceur) override;

private:
  bool FForcerFermeture;
};

// The owner thread's handle on the sequencer; safe from any thread.
class TProxySequenceurCommunication final {
public:
  using TEmpiler = std::function<void(TActionSequenceurCommunication* AAction)>;
  explicit TProxySequenceurCommunication(TEmpiler AEmpiler) : FEmpiler(std::move(AEmpiler)) {}

  void DemanderEnvoiDonnees(THandleCanal ACanal, const TBytes& ADonnees, Integer AIdEchange) {
    FEmpiler(new TActionDemanderEnvoiDonnees(ACanal, ADonnees, AIdEchange));
  }
  void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison, TypeGraviteErreurCommunication AGravite) {
    FEmpiler(new TActionDemanderFermetureCanal(ACanal, ARaison, AGravite));
  }
  void DemanderArret(bool AForcerFermeture) { FEmpiler(new TActionDemanderArret(AForcerFermeture)); }

private:
  TEmpiler FEmpiler;
};
