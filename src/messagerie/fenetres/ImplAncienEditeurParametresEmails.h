#pragma once
// The settings editor that the console gives to the Internet-settings store: it shows the Internet settings
// window. Main thread only.

#include "application/I_InformationApplication.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "courrier/envoi/I_EditeurParametresEMails.h"
#include "messagerie/fenetres/I_FournisseurServicesMessagerieServeur.h"
#include "messagerie/fenetres/I_IdentiteUtilisateurConnecte.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/I_Attente.h"

class TAncienEditeurParametresEmails final : public TImplemente<TObjetInterfacable, IEditeurParametresEMails> {
  NORVIK_CLASSE(TAncienEditeurParametresEmails, TObjetInterfacable);

  // Freed with its last reference. AIdentite and AFournisseur may be nil; AAnciennesVersionsTLS, when not 0,
  // offers the old TLS versions in the SMTP settings.
  TAncienEditeurParametresEmails(const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                 const IRef<IInformationApplication>& AInformationApplication,
                                 const IRef<IIdentiteUtilisateurConnecte>& AIdentite, const IRef<IAttente>& AAttente,
                                 Byte AAnciennesVersionsTLS,
                                 const IRef<IFournisseurServicesMessagerieServeur>& AFournisseur);

  // Modal over the application's main window; AOptions' bits hide the connected user's identity and the copy
  // option. AComplement is not used.
  bool Editer(TypeParametresSmtp& AParametres, IGestionnaireMethodeEnvoiEMail* AGestionnaire, Byte AOptions,
              TCustomTraceur* ATraceur, IInterface* AComplement) override;
  bool EstDisponible() override { return true; }

protected:
  ~TAncienEditeurParametresEmails() override = default;

private:
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IInformationApplication> FInformationApplication;
  IRef<IIdentiteUtilisateurConnecte> FIdentite;
  IRef<IAttente> FAttente;
  Byte FAnciennesVersionsTLS;
  IRef<IFournisseurServicesMessagerieServeur> FFournisseur;
};
