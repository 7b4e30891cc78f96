#pragma once
// Wait limits of exchanges: a service invoker given a wait-limit manager records each synchronous exchange
// with it while the call waits. The manager can interrupt every recorded exchange at once: each caller then
// gets an EInterruptionAttenteReponse with the manager's message as the response of its request. While
// exchanges are recorded, an idle-time application service asks the descendant whether to interrupt
// (VerifierEchanges). After an interruption, new exchanges are refused until the interrupted ones have ended.
// Main thread only.

#include "application/ServicesApplication.h"
#include "communication/interfaces/I_Interlocuteur.h"

#include <QList>

inline constexpr TChaineRessource RS_InterruptionEnCours{u"Interruption en cours.", u"RS_InterruptionEnCours"};

struct IInfoEchangeInterlocuteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{85FAB7CA-ED79-4759-985B-59426397EF25}");

  virtual IRef<IInterlocuteur> GetInterlocuteur() = 0;
  virtual Integer GetNumero() = 0;
  // Sends the interruption through the exchange's interlocutor.
  virtual void Interrompre(const String& AMessage) = 0;

protected:
  ~IInfoEchangeInterlocuteur() = default;
};

struct IGestionAttenteMaxInterlocuteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{DFD399CA-7377-465C-8673-28CF04BC40F2}");

  // Raises RS_InterruptionEnCours during an interruption, recording nothing.
  virtual void DebuterEchange(const IRef<IInterlocuteur>& AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible,
                              Integer ANumero, Integer AAutorisations) = 0;
  // The first exchange of that interlocutor and number; nothing when none.
  virtual void TerminerEchange(IInterlocuteur* AInterlocuteur, Integer ANumero) = 0;

protected:
  ~IGestionAttenteMaxInterlocuteur() = default;
};

class TInfoEchangeInterlocuteur final : public TImplemente<TObjetInterfacable, IInfoEchangeInterlocuteur> {
  NORVIK_CLASSE(TInfoEchangeInterlocuteur, TObjetInterfacable);

  TInfoEchangeInterlocuteur(const IRef<IInterlocuteur>& AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible,
                            Integer ANumero, Integer AAutorisations)
      : TImplemente(true),
        FInterlocuteur(AInterlocuteur),
        FIdSource(AIdSource),
        FIdCible(AIdCible),
        FNumero(ANumero),
        FAutorisations(AAutorisations) {}

  IRef<IInterlocuteur> GetInterlocuteur() override { return FInterlocuteur; }
  Integer GetNumero() override { return FNumero; }
  void Interrompre(const String& AMessage) override {
    FInterlocuteur->InterrompreEchange(FIdSource, FIdCible, FNumero, FAutorisations, AMessage);
  }

private:
  IRef<IInterlocuteur> FInterlocuteur;
  TGUID FIdSource;
  TGUID FIdCible;
  Integer FNumero;
  Integer FAutorisations;
};

class TGestionAttenteMaxInterlocuteur;

// Runs its manager's check at idle time while exchanges are recorded.
class TServiceAttenteMaxInterlocuteur final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceAttenteMaxInterlocuteur, TServiceNorvikNonReentrant);

  explicit TServiceAttenteMaxInterlocuteur(TGestionAttenteMaxInterlocuteur& AGestion)
      : TServiceNorvikNonReentrant(true), FGestion(AGestion) {}
  bool Executer() override;

private:
  TGestionAttenteMaxInterlocuteur& FGestion;
};

class TGestionAttenteMaxInterlocuteur : public TImplemente<TObjetInterfacable, IGestionAttenteMaxInterlocuteur> {
  NORVIK_CLASSE(TGestionAttenteMaxInterlocuteur, TObjetInterfacable);

  void DebuterEchange(const IRef<IInterlocuteur>& AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible,
                      Integer ANumero, Integer AAutorisations) override;
  void TerminerEchange(IInterlocuteur* AInterlocuteur, Integer ANumero) override;

  // At idle time while exchanges are recorded.
  virtual void VerifierEchanges() = 0;

  Integer NombreEchanges() const { return static_cast<Integer>(FEchanges.size()); }
  bool EstActif() const { return FService->EstActif(); }

protected:
  // Registers the service, inactive, for idle time.
  TGestionAttenteMaxInterlocuteur();
  ~TGestionAttenteMaxInterlocuteur() override;

  // The first exchange started: the service becomes active.
  virtual void Activer();
  // The last exchange ended: the interruption is over and the service inactive.
  virtual void Desactiver();
  // Interrupts every recorded exchange, once until they have all ended. An interruption that cannot be sent
  // stops the others and propagates.
  void InterrompreEchanges(const String& AMessage);

private:
  QList<IRef<IInfoEchangeInterlocuteur>> FEchanges;
  IRef<TServiceAttenteMaxInterlocuteur> FService;
  bool FInterruptionEnCours = false;
};
