/*
 * Wraps the start of the wizard behind ILanceurCourrierAssistance, so that a caller needs to
 * supply the attachments and nothing else. The services are given once, at construction, and
 * Lancer passes them on with each call.
 */
#pragma once
// The application's way to start the support-mail wizard without database: what the console registers for
// its event-journal page. Main thread.

#include "application/I_InformationApplication.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/I_Attente.h"
#include "objets/assistance/I_LanceurCourrierAssistance.h"

class TLanceurCourrierAssistance final : public TImplemente<TObjetInterfacable, ILanceurCourrierAssistance> {
  NORVIK_CLASSE(TLanceurCourrierAssistance, TObjetInterfacable);

  TLanceurCourrierAssistance(const IRef<IInformationApplication>& AInformationApplication,
                             const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente)
      : TImplemente(true),
        FInformationApplication(AInformationApplication),
        FSessionsHttp(ASessionsHttp),
        FAttente(AAttente) {}

  bool Lancer(const TypePiecesJointesCourrierAssistance& APiecesJointes) override;

protected:
  ~TLanceurCourrierAssistance() override = default;

private:
  // Counted references: the three services live at least as long as the launcher, whatever the
  // code that registered it does with its own references.
  IRef<IInformationApplication> FInformationApplication;
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IAttente> FAttente;
};
