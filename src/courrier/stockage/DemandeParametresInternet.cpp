/*
 * Makes sure that usable mail settings exist before a run, by asking the user when they do not.
 * GetParametresEmailAvecDemande checks the registered store and refreshes its tokens, opens the
 * editor through EditerParametres if either step fails, then has the store build the sending
 * objects.
 */
#include "courrier/stockage/DemandeParametresInternet.h"

#include "courrier/oauth/ServiceActualisationJetonsOAuthSmtp.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "application/I_MessageSimple.h"

bool TDemandeParametresInternet::EditerParametres(IStockageParametresInternet* AStockageParametresInternet,
                                                  bool AMasquerCopieSauvegardeMail, TCustomTraceur* ATraceur) {
  const IRef<IEditeurParametresEMails> Editeur = AStockageParametresInternet->GetEditeurParametresEMails();
  // No editor: the settings cannot be asked for, as when the user gives them up.
  if (!Editeur) return false;
  TypeParametresSmtp Parametres = AStockageParametresInternet->GetParametresSmtp();
  const IRef<IInterface> Complement = AStockageParametresInternet->GetComplementEditeur();
  const IRef<IGestionnaireMethodeEnvoiEMail> Gestionnaire =
      AStockageParametresInternet->GetGestionnaireMethodeEnvoiEMail();
  Byte Options = AMasquerCopieSauvegardeMail ? OptionEditeurMasquerCopie : 0;
  if (AStockageParametresInternet->GetOptions() & OptionStockageMasquerIdentiteConnectee)
    Options |= OptionEditeurMasquerIdentiteConnectee;
  // The editor works on the local Parametres, so a refusal leaves the store as it was; only a
  // confirmed edit reaches SetParametresSmtp.
  if (!Editeur->Editer(Parametres, Gestionnaire.Get(), Options, ATraceur, Complement.Get())) return false;
  AStockageParametresInternet->SetParametresSmtp(Parametres);
  return true;
}

TypeParametresEmail TDemandeParametresInternet::GetParametresEmailAvecDemande() {
  const IRef<IStockageParametresInternet> Stockage =
      TSingletonDictionnaireExtensions::Get<IStockageParametresInternet>();
  String Message;
  // Completeness comes first, so no token refresh is tried on incomplete settings. The refresh
  // waits for its outcome, and only an impossible one leads to the editor.
  if (Stockage->GetParametresSmtp().ParametresIncomplets()) {
    Message = ParametresInternet_RS_ParametresIncomplets.Chaine();
  } else if (Stockage->MettreAJourJetonsOAuth(true) ==
             static_cast<Byte>(TypeEtatJetonsOAuth::ejoActualisationImpossible)) {
    Message = DemandeParametresInternet_RS_EchecActualisation.Chaine();
    AfficherErreur(Message, {});
  }
  // Message doubles as the flag that an edit is needed; when empty, the editor is not opened.
  if (!Message.isEmpty() && !EditerParametres(Stockage.Get(), false, nullptr)) throw EAbort(Message);
  // The edited settings are not checked again here: GetParametresEmail itself raises if they are
  // still incomplete or their tokens are due.
  return Stockage->GetParametresEmail();
}
