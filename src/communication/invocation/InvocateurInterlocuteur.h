#pragma once
// The invokers that send a proxy's calls through an interlocutor. The service invoker calls a destination
// interlocutor's services and, for a synchronous call, waits for the response through the wait service; the
// callback invoker calls back a caller through a callback it passed as a parameter, under the request
// number of that parameter, and never waits; the notification invoker sends one-way calls to every image the
// interlocutor knows. The factory of a connection builds the first two.

#include "communication/interfaces/I_Interlocuteur.h"
#include "communication/invocation/GestionAttenteMaxInterlocuteur.h"
#include "noyau/threads/I_Attente.h"
#include "objets/invocation/I_InvocateurService.h"
#include "plateforme/RefFaible.h"

class TInvocateurInterlocuteur : public TImplemente<TObjetInterfacable, IInvocateurService> {
  NORVIK_CLASSE(TInvocateurInterlocuteur, TObjetInterfacable);

  Cardinal GetTypeDeClient() override { return FTypeDeClient; }
  bool EstInvocateurNotification() override { return FEstNotification; }
  IRef<IContexteSerialisation> GetContexteSerialisation() override {
    return FInterlocuteur->GetContexteSerialisation();
  }

protected:
  TInvocateurInterlocuteur(const IRef<IInterlocuteur>& AInterlocuteur, Cardinal ATypeDeClient, bool AEstNotification)
      : TImplemente(true),
        FInterlocuteur(AInterlocuteur),
        FTypeDeClient(ATypeDeClient),
        FEstNotification(AEstNotification) {}
  ~TInvocateurInterlocuteur() override = default;

  IRef<IInterlocuteur> FInterlocuteur;

private:
  Cardinal FTypeDeClient;
  bool FEstNotification;
};

class TInvocateurServiceInterlocuteur final : public TInvocateurInterlocuteur {
  NORVIK_CLASSE(TInvocateurServiceInterlocuteur, TInvocateurInterlocuteur);

  // With a wait-limit manager, the end of the wait is tested at least every 500 ms.
  TInvocateurServiceInterlocuteur(const IRef<IInterlocuteur>& AInterlocuteur, Cardinal ATypeDeClient,
                                  const TGUID& ADestination, const IRef<IAttente>& AAttente,
                                  const IRef<IGestionAttenteMaxInterlocuteur>& AGestionAttenteMax)
      : TInvocateurInterlocuteur(AInterlocuteur, ATypeDeClient, false),
        FDestination(ADestination),
        FAttente(AAttente),
        FGestionAttenteMax(AGestionAttenteMax) {}

  // A synchronous call's subscriber leaves the response manager with the call, whatever ends it.
  TBytes Invoquer(const TGUID& AGuidService, Integer AIndiceMethode, TBytes& AParametres, Integer AAutorisations,
                  bool AAsynchrone) override;

private:
  TGUID FDestination;
  IRef<IAttente> FAttente;
  IRef<IGestionAttenteMaxInterlocuteur> FGestionAttenteMax;
};

class TAbonneInterlocuteurPourCallback;

class TInvocateurCallbackInterlocuteur final : public TInvocateurInterlocuteur {
  NORVIK_CLASSE(TInvocateurCallbackInterlocuteur, TInvocateurInterlocuteur);

  // Watches, at the head of the interlocutor's subscribers, for the disappearance of ADestination.
  TInvocateurCallbackInterlocuteur(const IRef<IInterlocuteur>& AInterlocuteur, Cardinal ATypeDeClient,
                                   const TGUID& ADestination, Integer ANumero, Integer AAutorisations);

  // Nothing once the caller has gone; never waits.
  TBytes Invoquer(const TGUID& AGuidService, Integer AIndiceMethode, TBytes& AParametres, Integer AAutorisations,
                  bool AAsynchrone) override;

  bool EstOrphelin() const { return FOrphelin; }
  void RendreOrphelin(const TGUID& AIdentifiant) { FOrphelin = FOrphelin || AIdentifiant == FDestination; }

protected:
  // Tells the caller, unless it has gone, that the callback is released (method number -1).
  ~TInvocateurCallbackInterlocuteur() override;

private:
  TGUID FDestination;
  Integer FNumero;
  Integer FAutorisations;
  bool FOrphelin = false;
  TCibleRefsFaibles<TInvocateurCallbackInterlocuteur> FCible{this};
  IRef<IAbonneInterlocuteur> FAbonneInterlocuteur;
};

class TInvocateurNotificationInterlocuteur final : public TInvocateurInterlocuteur {
  NORVIK_CLASSE(TInvocateurNotificationInterlocuteur, TInvocateurInterlocuteur);

  TInvocateurNotificationInterlocuteur(const IRef<IInterlocuteur>& AInterlocuteur, Cardinal ATypeDeClient)
      : TInvocateurInterlocuteur(AInterlocuteur, ATypeDeClient, true) {}

  // One-way to every image identifier that the interlocutor allows; a single target (CMessageCibleUnique) is forgotten
  // afterwards, also on failure.
  TBytes Invoquer(const TGUID& AGuidService, Integer AIndiceMethode, TBytes& AParametres, Integer AAutorisations,
                  bool AAsynchrone) override;
};

class TFabriqueInvocateursInterlocuteurs final
    : public TImplemente<TObjetInterfacable, IFabriqueInvocateursInterlocuteurs> {
  NORVIK_CLASSE(TFabriqueInvocateursInterlocuteurs, TObjetInterfacable);

  // AGestionAttenteMax may be nil.
  TFabriqueInvocateursInterlocuteurs(Cardinal ATypeDeClient, const IRef<IAttente>& AAttente,
                                     const IRef<IGestionAttenteMaxInterlocuteur>& AGestionAttenteMax)
      : TImplemente(true), FTypeDeClient(ATypeDeClient), FAttente(AAttente), FGestionAttenteMax(AGestionAttenteMax) {}

  IRef<IInvocateurService> CreerInvocateur(const IRef<IInterlocuteur>& AInterlocuteur, const TGUID& ADestination,
                                           Integer ANumero, Integer AAutorisations) override;

private:
  Cardinal FTypeDeClient;
  IRef<IAttente> FAttente;
  IRef<IGestionAttenteMaxInterlocuteur> FGestionAttenteMax;
};

IRef<IInvocateurService> CreerInvocateurNotification(const IRef<IInterlocuteur>& AInterlocuteur,
                                                     Cardinal ATypeDeClient);
