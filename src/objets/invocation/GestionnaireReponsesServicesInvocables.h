#pragma once
// The response manager of an interlocutor: every waiting call, and every callback passed to a peer, has a
// subscriber registered under a request number; responses, exceptions and ends reach it by that number. The
// synchronous subscriber is the waiting call's end condition. One thread, no lock.

#include "noyau/interfaces/I_GestionnaireReponsesServicesInvocables.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/I_Attente.h"
#include "objets/serialisation/ExceptionSerialisable.h"

#include <QList>

#include <map>

inline constexpr TChaineRessource RS_AttenteInterrompue{u"L'attente a été interrompue avant d'obtenir une réponse.",
                                                        u"RS_AttenteInterrompue"};

// The response of a waiting call that its wait-limit manager interrupted (the user, or a time-out).
class EInterruptionAttenteReponse final : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(EInterruptionAttenteReponse, EExceptionSerialisable);

  EInterruptionAttenteReponse() = default;
  explicit EInterruptionAttenteReponse(const QString& AMessage) : EExceptionSerialisable(AMessage) {}
};

class TGestionnaireReponsesServicesInvocables final
    : public TImplemente<TObjetInterfacable, IGestionnaireReponsesServicesInvocables> {
  NORVIK_CLASSE(TGestionnaireReponsesServicesInvocables, TObjetInterfacable);

  TGestionnaireReponsesServicesInvocables() : TImplemente(true) {}

  // From 1 to 2147483647, then 1 again; a number still registered after the counter wrapped is skipped.
  Integer Abonner(const IRef<IAbonneReponseServiceInvocable>& AAbonne) override;
  void OublierNumerosRecents() override { FNumerosRecents.clear(); }
  void EchouerNumerosRecents(const String& AMessage) override;
  // Unknown numbers are ignored. A result (-1) ends its subscriber; a callback's call leaves it registered.
  void DistribuerReponse(Integer ANumero, Integer AIndiceMethode, const IRef<IContexteSerialisation>& AContexte,
                         const TBytes& AOctets, Integer AAutorisations) override;
  void DistribuerException(Integer ANumero, std::unique_ptr<Exception> AException) override;
  void Terminer(Integer ANumero, bool AInterrompu, const String& AMessage) override;
  bool EstVide() override { return FAbonnes.empty(); }

  // For tests of the wrap: the last number given.
  void SetCompteur(Integer ACompteur) { FCompteur = ACompteur; }

private:
  // Removed before it is told, so that what it does then finds the manager consistent.
  IRef<IAbonneReponseServiceInvocable> Retirer(Integer ANumero);

  std::map<Integer, IRef<IAbonneReponseServiceInvocable>> FAbonnes;
  Integer FCompteur = 0;
  QList<Integer> FNumerosRecents;
};

struct IAbonneReponseSynchrone : IAbonneReponseServiceInvocable {
  static constexpr TGUID IID = TGUID::De("{E70A93A7-9B7B-4A71-AF94-C2C4B8CD403D}");

  // Waits through AAttente, testing the end at least every ADelaiMaxAvantVerif ms (0: when woken only);
  // the result bytes, or the exception received, or EAbort when the application stopped the wait.
  virtual TBytes Attendre(IAttente* AAttente, Int64 ADelaiMaxAvantVerif) = 0;

protected:
  ~IAbonneReponseSynchrone() = default;
};

// Ends once its exchange is over; an interruptible one also when the application stops.
class TAbonneReponseServiceInvocableSynchrone final
    : public TImplemente<TObjetInterfacable, IAbonneReponseSynchrone, IConditionFinDAttente> {
  NORVIK_CLASSE(TAbonneReponseServiceInvocableSynchrone, TObjetInterfacable);

  explicit TAbonneReponseServiceInvocableSynchrone(bool AInterruptible)
      : TImplemente(true), FInterruptible(AInterruptible) {}

  void SurReponse(Integer AIndiceMethode, const IRef<IContexteSerialisation>& AContexte, const TBytes& AOctets,
                  Integer AAutorisations) override;
  void SurException(std::unique_ptr<Exception> AException) override { FExceptionRecue = std::move(AException); }
  // Interrupted without an exception received: an Exception with AMessage.
  void SurFin(bool AInterrompu, const String& AMessage) override;
  // A call that must not be interruptible keeps waiting for its response while the application stops.
  bool EstAtteinte(bool AArret, bool AInactif) override;
  TBytes Attendre(IAttente* AAttente, Int64 ADelaiMaxAvantVerif) override;

private:
  bool FInterruptible;
  bool FInterrompu = false;
  bool FFini = false;
  TBytes FResultat;
  std::unique_ptr<Exception> FExceptionRecue;
};
