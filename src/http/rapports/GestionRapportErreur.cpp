/*
 * Assembles an error report and starts its sending. Subscribed providers fill one shared set of
 * values by key, EnvoyerRapport copies the known keys into the report's content, and a new service
 * sends it.
 */
#include "http/rapports/GestionRapportErreur.h"

#include "http/rapports/ServiceRapportErreur.h"
#include "plateforme/Possession.h"

void DeclarerMetaInfosGestionRapportErreur() {
  // The lookup makes a repeated call harmless: the interface is declared only when it is not
  // found.
  if (!TrouverServiceInvocable(IFournisseurInformationsRapportErreur::IID))
    DeclarerServiceInvocable<IFournisseurInformationsRapportErreur>();
}

TGestionRapportErreur::TGestionRapportErreur(IInformationApplication* AInformation, ISessionsClientsHttp* ASessionsHttp)
    : TImplemente(true),
      FInformation(AInformation),
      FSessionsHttp(ASessionsHttp),
      FFournisseurs(CreerInvocateurMultiple<IFournisseurInformationsRapportErreur>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)) {}

void TGestionRapportErreur::AjouterFournisseur(const IRef<IFournisseurInformationsRapportErreur>& AFournisseur) {
  FFournisseurs.Abonner(AFournisseur);
}

void TGestionRapportErreur::RetirerFournisseur(const IRef<IFournisseurInformationsRapportErreur>& AFournisseur) {
  FFournisseurs.Desabonner(AFournisseur);
}

void TGestionRapportErreur::EnvoyerRapport(const String& ANomClasse, const String& AMessage,
                                           const String& AAdresseErreur, TDateTime ADate, const String& ACommentaire,
                                           TObject* AFicheEnvoi) {
  // The try also covers the gathering, so an exception that leaves the providers' call costs the
  // report and does not reach the caller.
  try {
    const TPossede Informations(new TInformationsRapportErreur());
    // Must come before the reads of Valeurs below, which see only what the providers have put
    // there.
    FFournisseurs.Diffuseur()->AjouterInformations(Informations.Get(), AFicheEnvoi);
    TypeContenuRapportErreur Contenu =
        ContenuRapportErreur(FInformation.Get(), ANomClasse, AMessage, AAdresseErreur, ADate, ACommentaire);
    // A key that no provider filled reads as an empty string, so the report still goes without
    // that detail.
    Contenu.AffichageCourant = Informations->Valeurs.value(String::fromUtf16(CleAffichageCourant));
    Contenu.FichesOuvertes = Informations->Valeurs.value(String::fromUtf16(CleFichesOuvertes));
    Contenu.Moniteurs = Informations->Valeurs.value(String::fromUtf16(CleMoniteurs));
    TServiceRapportErreur* const Service = Creer<TServiceRapportErreur>(FSessionsHttp.Get());
    // Taken before Envoyer so that the service is held throughout the call; once this reference
    // goes, the idle services keep it until its request ends.
    const IRef<IServiceNorvik> Reference(Service);
    Service->Envoyer(Contenu);
  } catch (const Exception&) {
    // The report is lost; the user is not told.
  }
}
