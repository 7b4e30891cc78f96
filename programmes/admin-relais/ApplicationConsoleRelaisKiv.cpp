/*
 * Adds mail, support-mail and machine-administration services to the base console by publishing
 * them as extensions, which other code looks up by interface identifier. Start-up and shutdown
 * mirror each other around the base class's own steps, so what the base needs is there before it
 * starts and stays until it has finished. The Internet-settings store has its own pair of methods,
 * and a second pair plugs the SMTP sending method into that store and takes it out again.
 */
#include "ApplicationConsoleRelaisKiv.h"

#include "assistance/actions/FournisseursActionsAssistance.h"
#include "assistance/assistant/CourrierAssistanceUtile.h"
#include "assistance/assistant/LanceurCourrierAssistance.h"
#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/fenetres/GestionProfilsMessagerieServeur.h"
#include "messagerie/fenetres/ImplAncienEditeurParametresEmails.h"
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtpAsync.h"
#include "courrier/stockage/StockageParametresInternet.h"
#include "services/configadmin/AfficheurConfigAdminWindows.h"

void TApplicationConsoleRelaisKiv::Initialiser() {
  // Before the set of servers, whose proxies need the mail services' descriptions.
  DeclarerMetaInfosMessagerie();
  // The machine-administration window carries out every request, the start-up's folder rights among them.
  AjouterExtension(IAfficheurConfigAdminWindows::IID,
                   IRef<IAfficheurConfigAdminWindows>(Creer<TAfficheurConfigAdminWindows>()));
  // The launcher registered below is built from extensions fetched after this call, so it cannot
  // move above it.
  TApplicationAdminRelaisKiv::Initialiser();
  TGestionProfilsMessagerieServeur::Declarer();
  // The console offers the support-mail wizard without database: from the banners' assistance and from the
  // event journal's page.
  TFabriqueFournisseursAssistance::Declarer(
      [](const IRef<IInformationApplication>& AInformationApplication, const IRef<ISessionsClientsHttp>& ASessionsHttp,
         const IRef<IAttente>& AAttente, const IRef<IPieceJointeCourrierAssistance>& APieceJointe) {
        // The lambda captures nothing: it works only from the references handed to it on each
        // call, and the single attachment travels as a one-element list.
        TCourrierAssistanceUtile::Lancer(AInformationApplication, ASessionsHttp, AAttente, nullptr, nullptr,
                                         {APieceJointe}, TypeOptionBaseJointe::objSansBaseJointe);
      });
  AjouterExtension(ILanceurCourrierAssistance::IID,
                   IRef<ILanceurCourrierAssistance>(Creer<TLanceurCourrierAssistance>(
                       Extension<IInformationApplication>(false), Extension<ISessionsClientsHttp>(false),
                       Extension<IAttente>(false))));
}

// Undoes Initialiser in reverse order. The launcher goes first because it was given the sessions
// and the waiting service; the administration window goes last, so it can still be found while the
// base class shuts down.
void TApplicationConsoleRelaisKiv::Finaliser() {
  SupprimerExtension(ILanceurCourrierAssistance::IID);
  TFabriqueFournisseursAssistance::Retirer();
  TGestionProfilsMessagerieServeur::Retirer();
  TApplicationAdminRelaisKiv::Finaliser();
  SupprimerExtension(IAfficheurConfigAdminWindows::IID);
}

void TApplicationConsoleRelaisKiv::EnregistrerParametresInternet() {
  const IRef<ISessionsClientsHttp> Sessions = Extension<ISessionsClientsHttp>(false);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  const IRef<IAttente> Attente = Extension<IAttente>(false);
  // The console's mails never go through a server: it sends them itself.
  const IRef<IStockageParametresInternet> Stockage(Creer<TStockageParametresInternet>(
      TypeGenreStockageParametresInternet::gspFichierParametres, OptionStockageSansEnvoiParLeServeur, Information,
      Extension<IDossierSpecial>(false), Sessions, Attente, Extension<IListePersistanceParametresApplicatif>(false),
      nullptr));
  // No connected user's identity here: the sender is typed in the window.
  Stockage->SetEditeurParametresEMails(
      Creer<TAncienEditeurParametresEmails>(Sessions, Information, nullptr, Attente, 1, nullptr));
  // Published only once its editor is set, so whoever finds the store by its identifier gets it
  // complete.
  AjouterExtension(IStockageParametresInternet::IID, Stockage);
}

void TApplicationConsoleRelaisKiv::RetirerParametresInternet() { SupprimerExtension(IStockageParametresInternet::IID); }

// Requires EnregistrerParametresInternet to have run: the store is used here without a test for
// its absence.
void TApplicationConsoleRelaisKiv::BrancherEnvoiEMails() {
  Extension<IStockageParametresInternet>(false)->SetGestionnaireMethodeEnvoiEMail(
      CreerGestionnaireMethodeEnvoiSmtpAsync(Extension<IAttente>(false)));
}

// Unlike the plugging-in, this accepts that the store is already gone and then does nothing, so it
// may also run after RetirerParametresInternet.
void TApplicationConsoleRelaisKiv::DebrancherEnvoiEMails() {
  if (const IRef<IStockageParametresInternet> Stockage = Extension<IStockageParametresInternet>(true))
    Stockage->SetGestionnaireMethodeEnvoiEMail(nullptr);
}
