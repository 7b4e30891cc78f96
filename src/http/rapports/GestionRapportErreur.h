#pragma once
// The error-report manager: it gathers what a report says of the error, the product, the machine and the
// display (through its providers), and hands the report to a sending service of its own. What it shows of
// an unhandled exception, and how the user asks for the report, belongs to its graphical form. A failure
// while gathering or starting the sending is swallowed: the user is never told. Main thread only.

#include "application/I_InformationApplication.h"
#include "http/rapports/I_GestionRapportErreur.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "plateforme/DateHeure.h"

// Declares the providers' interface, which the manager's multicast invoker needs; start-up, main thread.
void DeclarerMetaInfosGestionRapportErreur();

class TGestionRapportErreur : public TImplemente<TObjetInterfacable, IGestionRapportErreur> {
  NORVIK_CLASSE(TGestionRapportErreur, TObjetInterfacable);

  // Freed with its last reference. DeclarerMetaInfosGestionRapportErreur must have run.
  TGestionRapportErreur(IInformationApplication* AInformation, ISessionsClientsHttp* ASessionsHttp);

  void AjouterFournisseur(const IRef<IFournisseurInformationsRapportErreur>& AFournisseur) override;
  void RetirerFournisseur(const IRef<IFournisseurInformationsRapportErreur>& AFournisseur) override;

  // Gathers the report of an exception of class ANomClasse caught at ADate (local time), with the user's
  // comment, and starts its sending. AAdresseErreur: where it was raised, as DescriptionAdresseException
  // gives it inside the handler. Never raises.
  void EnvoyerRapport(const String& ANomClasse, const String& AMessage, const String& AAdresseErreur, TDateTime ADate,
                      const String& ACommentaire, TObject* AFicheEnvoi);

protected:
  ~TGestionRapportErreur() override = default;

private:
  IRef<IInformationApplication> FInformation;
  IRef<ISessionsClientsHttp> FSessionsHttp;
  TInvocateurMultiple<IFournisseurInformationsRapportErreur> FFournisseurs;
};
