/*
 * Shows the Internet settings window modally on behalf of the editor interface. The constructor
 * keeps the services that the window needs, and each call to Editer builds a new window from them,
 * loads the caller's settings and copies them back only on acceptance.
 */
#include "messagerie/fenetres/ImplAncienEditeurParametresEmails.h"

#include "messagerie/fenetres/FicheParametresInternet.h"
#include "plateforme/Possession.h"
#include "vcl/formes/Application.h"

TAncienEditeurParametresEmails::TAncienEditeurParametresEmails(
    const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IInformationApplication>& AInformationApplication,
    const IRef<IIdentiteUtilisateurConnecte>& AIdentite, const IRef<IAttente>& AAttente, Byte AAnciennesVersionsTLS,
    const IRef<IFournisseurServicesMessagerieServeur>& AFournisseur)
    : TImplemente(true),
      FSessionsHttp(ASessionsHttp),
      FInformationApplication(AInformationApplication),
      FIdentite(AIdentite),
      FAttente(AAttente),
      FAnciennesVersionsTLS(AAnciennesVersionsTLS),
      FFournisseur(AFournisseur) {}

bool TAncienEditeurParametresEmails::Editer(TypeParametresSmtp& AParametres,
                                            IGestionnaireMethodeEnvoiEMail* AGestionnaire, Byte AOptions,
                                            TCustomTraceur* ATraceur, IInterface*) {
  // The holder frees the window on both return paths. Without a provider, the window receives null
  // for both server services. Each option bit is masked out of AOptions and turned into a boolean.
  const TPossede<TFicheParametresInternet> Fiche(new TFicheParametresInternet(
      Application().GetMainForm(), FSessionsHttp, FFournisseur ? FFournisseur->GetServiceEnvoiMailServeur() : nullptr,
      FFournisseur ? FFournisseur->GetServiceProfilsMessagerie() : nullptr, FInformationApplication, FIdentite,
      FAttente, (AOptions & OptionEditeurMasquerIdentiteConnectee) != 0, ATraceur,
      (AOptions & OptionEditeurMasquerCopie) != 0, FAnciennesVersionsTLS != 0));
  Fiche->SetGestionnaireMethodeEnvoiEMail(AGestionnaire);
  Fiche->Charger(AParametres);
  // Any result other than mrOk leaves AParametres untouched, so a caller can rely on its old
  // values after false.
  if (Fiche->ShowModal() != mrOk) return false;
  AParametres = Fiche->Lire();
  return true;
}
