/*
 * Registers the mail library's invocable service interfaces and its send results. The
 * communication library's declarations run first, then the three interfaces, and last the two
 * result declarations, each through its own routine.
 */
#include "messagerie/DeclarationsMetaInfos.h"

#include "courrier/envoi/I_CallbackEMail.h"
#include "courrier/envoi/ImplResultatEnvoiCourriersHtml.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "messagerie/serveur/ResultatEnvoiMailServeur.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"
#include "communication/DeclarationsMetaInfos.h"

void DeclarerMetaInfosMessagerie() {
  DeclarerMetaInfosCommunication();
  DeclarerServiceInvocable<ICallbackEMail>();
  DeclarerServiceInvocable<IServiceEnvoiMailServeur>();
  DeclarerServiceInvocable<IServiceProfilsMessagerie>();
  TResultatEnvoiCourriersHtml::DeclarerMetaInfoClasse();
  DeclarerMetaInfosResultatEnvoiMailServeur();
}
