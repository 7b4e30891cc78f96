#include "ApplicationConsoleRelaisKiv.h"

#include "assistance/actions/FournisseursActionsAssistance.h"
#include "assistance/assistant/CourrierAssistanceUtile.h"
#include "assistance/assistant/LanceurCourrierAssistance.h"
#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/fenetres/GestionProfilsMessagerieServeur.h"
#include "services/configadmin/AfficheurConfigAdminWindows.h"

void TApplicationConsoleRelaisKiv::Initialiser() {
  // Before the set of servers, whose proxies need the mail services' descriptions.
  DeclarerMetaInfosMessagerie();
  TApplicationAdminRelaisKiv::Initialiser();
  TGestionProfilsMessagerieServeur::Declarer();
  // The console offers the support-mail wizard without database: from the banners' assistance and from the
  // event journal's page.
  TFabriqueFournisseursAssistance::Declarer(
      [](const IRef<IInformationApplication>& AInformationApplication, const IRef<ISessionsClientsHttp>& ASessionsHttp,
         const IRef<IAttente>& AAttente, const IRef<IPieceJointeCourrierAssistance>& APieceJointe) {
        TCourrierAssistanceUtile::Lancer(AInformationApplication, ASessionsHttp, AAttente, nullptr, nullptr,
                                         {APieceJointe}, TypeOptionBaseJointe::objSansBaseJointe);
      });
  AjouterExtension(ILanceurCourrierAssistance::IID,
                   IRef<ILanceurCourrierAssistance>(Creer<TLanceurCourrierAssistance>(
                       Extension<IInformationApplication>(false), Extension<ISessionsClientsHttp>(false),
                       Extension<IAttente>(false))));
  // The configuration menu opens the machine administration.
  AjouterExtension(IAfficheurConfigAdminWindows::IID,
                   IRef<IAfficheurConfigAdminWindows>(Creer<TAfficheurConfigAdminWindows>()));
}

void TApplicationConsoleRelaisKiv::Finaliser() {
  SupprimerExtension(IAfficheurConfigAdminWindows::IID);
  SupprimerExtension(ILanceurCourrierAssistance::IID);
  TFabriqueFournisseursAssistance::Retirer();
  TGestionProfilsMessagerieServeur::Retirer();
  TApplicationAdminRelaisKiv::Finaliser();
}
