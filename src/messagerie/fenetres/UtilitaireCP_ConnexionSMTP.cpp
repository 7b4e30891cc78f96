/*
 * Accepts settings that need no completing, otherwise alternates an error message and the settings
 * editor.
 */
#include "messagerie/fenetres/UtilitaireCP_ConnexionSMTP.h"

#include "courrier/stockage/DemandeParametresInternet.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "application/I_MessageSimple.h"

bool TUtilitaireMailSMTP::VerificationParamSMTP() {
  const IRef<IStockageParametresInternet> Stockage =
      TSingletonDictionnaireExtensions::Get<IStockageParametresInternet>();
  const TypeParametresSmtp Parametres = Stockage->GetParametresSmtp();
  if (Parametres.ComptesExpediteur.EnvoyerSurLeServeur || !Parametres.ParametresIncomplets()) return true;
  // Read again from the storage at each turn: Parametres is a copy taken before the editor ran and
  // would never show its changes.
  while (Stockage->GetParametresSmtp().ParametresIncomplets()) {
    AfficherErreur(UtilitaireCP_ConnexionSMTP_RS_ACompleter.Chaine(), {});
    if (!TDemandeParametresInternet::EditerParametres(Stockage.Get(), false, nullptr)) return false;
  }
  return true;
}
