#pragma once
// Read access to the exclusive mode of a server and of its clients, as the server side offers it. The console
// neither implements nor calls it.

#include "serveurs/declarations/Type_GestionModeExclusif.h"

#include "application/sessions/TypesSessionsUtilisateurs.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/DateHeure.h"

#include <QList>

// The server's record of a lock still held; the console never reads one.
struct TypeInfosAncienVerrou;
using TypeTableauInfosAnciensVerrous = QList<TypeInfosAncienVerrou>;

struct IConsultationEtatModeExclusif : IInterface {
  static constexpr TGUID IID = TGUID::De("{19A0488E-871A-4A51-95C1-8135CB9E4BCD}");

  virtual bool GetModeExclusifServeur() = 0;
  virtual bool GetModeExclusifClients(const TypeIdSession& AIdSession) = 0;
  virtual bool GetModeExclusifClient() = 0;
  virtual bool GetVerrouModeExclusifServeur() = 0;
  virtual bool GetVerrouModeExclusifClients(const TypeIdSession& AIdSession) = 0;
  virtual bool GetVerrouModeExclusifClient() = 0;
  virtual TypeActionExclusive GetActionModeExclusif() = 0;
  virtual bool GetModificationsValidees() = 0;
  virtual TGUID GetIdInterlocuteurDemandeur() = 0;
  virtual Cardinal GetIdentUtilisateurDemandeur() = 0;
  virtual void ViderAbonnes() = 0;
  virtual TypeTableauInfosAnciensVerrous GetAnciensVerrousEnCours(TDateTime ADateLimite) = 0;
  virtual bool DeverrouillerNotificationsApplicatif() = 0;

protected:
  ~IConsultationEtatModeExclusif() = default;
};
