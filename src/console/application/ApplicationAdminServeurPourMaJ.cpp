/*
 * Runs the console's self-update without a window. Initialiser builds the services,
 * CreerFenetrePrincipale opens one connection per administered server, and each connection later
 * comes back through RecevoirVersion. FConnexions holds the servers still to answer: it is filled
 * once, each answer removes its entry, and the answer that empties it decides between asking for
 * an update and ending the loop. FMeilleureVersion gathers the best version on the way.
 */
#include "console/application/ApplicationAdminServeurPourMaJ.h"

#include "console/application/GestionConnexionServeurAdministre.h"

#include "application/BoucleApplication.h"
#include "application/GestionTraitementDiffere.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "application/misesajour/I_ClientSvcMaj.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/traces/TraceSimple.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"
#include "serveurs/misesajour/ClientBasNiveauSvcMajNonGraphique.h"
#include "serveurs/misesajour/ClientSvcMajNonGraphiqueSecondaire.h"

#include <QDir>

#include <algorithm>

TApplicationAdminServeurPourMaJ::TApplicationAdminServeurPourMaJ(
    const IRef<IInformationApplication>& AInformationApplication, TypeGenreApplicationNorvik ACompatible)
    : TApplicationNorvikVcl(AInformationApplication, nullptr), FApplicationCompatible(ACompatible) {}

TApplicationAdminServeurPourMaJ::~TApplicationAdminServeurPourMaJ() = default;

// The parent goes first, because the extensions read just below are not registered here. After
// that each service is built from earlier ones: the update client needs the sessions and Config,
// the server list needs Parametres and the deferred service.
void TApplicationAdminServeurPourMaJ::Initialiser() {
  TApplicationNorvikVcl::Initialiser();
  DeclarerMetaInfosServeurs();
  const IRef<IDossierSpecial> Dossiers = Extension<IDossierSpecial>(false);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  const IRef<IListePersistanceParametresApplicatif> Fichiers = Extension<IListePersistanceParametresApplicatif>(false);
  FVersionActuelle = Information->GetVersion();
  const IRef<IPersistanceParametresApplicatif> Config = TPersistanceParametresApplicatif::CreateConfig(
      Information.Get(), Dossiers.Get(), TypeNiveauDossierSpecial::NDS_AppliVersionnee);
  const IRef<IPersistanceParametresApplicatif> Parametres =
      TPersistanceParametresApplicatif::CreateApplication(Information.Get(), Dossiers.Get());
  Fichiers->Ajouter(Config);
  Fichiers->Ajouter(Parametres);
  const String DossierTraces = QDir(Dossiers->GetDossierDonnees()).filePath(u"Journaux/TracesMaj"_s);
  QDir().mkpath(DossierTraces);
  FTrace = TPossede<TTraceSimple>(
      new TTraceSimple(NomTraceMaJ, QDir(DossierTraces).filePath(u"MisesAJour.traces"_s), true, 1, true));
  if (TLigneDeCommande::ParametrePresent(u"traces"_s)) FTrace->Activer(1);
  // This is the first possible trace line: Tracer drops any text as long as FTrace is empty.
  Tracer(Format(MaJ_RS_Lancement_SS.Chaine(), {Information->GetLibelleVersion(4, 0), Dossiers->GetDossierDonnees()}));
  const IRef<ISessionsClientsHttp> Sessions(Creer<TSessionsClientsHttp>(Information.Get(), Dossiers.Get(), false));
  AjouterExtension(ISessionsClientsHttp::IID, Sessions);
  DeclarerServicesClientSvcMaj();
  // The lambda is how the update client ends this run: it calls Terminer, which asks the main loop
  // to stop.
  const IRef<IClientBasNiveauSvcMaj> ClientBasNiveau(
      Creer<TClientBasNiveauSvcMajNonGraphique>(Information, Extension<IAttente>(false), Config, Sessions,
                                                TypeParamClientSvcMaj{}, nullptr, [this] { Terminer(); }));
  // One object is registered under two identifiers: CreerFenetrePrincipale starts it through
  // IClientSvcMaj, and DemanderMiseAJour offers it a version through IClientSvcMajSecondaire.
  AjouterExtensions({IClientSvcMaj::IID, IClientSvcMajSecondaire::IID},
                    IRef<IClientSvcMaj>(Creer<TClientSvcMajNonGraphiqueSecondaire>(ClientBasNiveau)));
  // The callback reports whether the main loop is over; as long as there is no loop it answers
  // false, so work queued early does not see a finished program.
  const IRef<IGestionTraitementDiffere> Differe(
      Creer<TGestionTraitementDiffere>([this] { return Boucle() && Boucle()->EstTerminee(); }));
  AjouterExtension(IGestionTraitementDiffere::IID, Differe);
  AjouterExtension(IListeServeursAdministresADistance::IID,
                   IRef<IListeServeursAdministresADistance>(
                       Creer<TListeServeursAdministresADistance>(Parametres, Differe, QList<Word>{})));
}

void TApplicationAdminServeurPourMaJ::Finaliser() {
  // Both of the update client's GUIDs go with it.
  SupprimerExtension(IClientSvcMaj::IID);
  SupprimerExtension(ISessionsClientsHttp::IID);
  // The list was given the deferred service at its creation, so it is removed before that service.
  SupprimerExtension(IListeServeursAdministresADistance::IID);
  SupprimerExtension(IGestionTraitementDiffere::IID);
  // The trace goes after the services; a late call to Tracer then finds FTrace empty and does
  // nothing.
  FTrace = {};
  TApplicationNorvikVcl::Finaliser();
}

void TApplicationAdminServeurPourMaJ::CreerFenetrePrincipale() {
  TApplicationNorvikVcl::CreerFenetrePrincipale();
  const IRef<IGestionTraitementDiffere> Differe = Extension<IGestionTraitementDiffere>(false);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  const IRef<IAttente> Attente = Extension<IAttente>(false);
  // The client is started before any connection, so that it is running when the last answer leads
  // to DemanderMiseAJour.
  Extension<IClientSvcMaj>(false)->Demarrer();
  for (const TypeServeurAdministreADistance& Serveur :
       Extension<IListeServeursAdministresADistance>(false)->GetServeurs()) {
    Tracer(
        Format(MaJ_RS_DemarrageConnexion_SS.Chaine(), {Serveur.AdresseServeur, String::number(Serveur.PortServeur)}));
    Tracer(MaJ_RS_LancementMiseAJour.Chaine());
    TPossede<TGestionConnexionServeurAdministre> Connexion(
        new TGestionConnexionServeurAdministre(Serveur, FApplicationCompatible, this, Differe, Information, Attente));
    // Only a connection that started is kept and waited for. One that failed is freed at the end
    // of this turn, so it must not count among the answers due.
    if (Connexion->Demarrer()) FConnexions.push_back(std::move(Connexion));
  }
  // With an empty list, or when no connection could start, RecevoirVersion would never be called
  // and nothing else here would end the loop.
  if (FConnexions.empty()) Terminer();
}

void TApplicationAdminServeurPourMaJ::LibererFenetrePrincipale() {
  if (const IRef<IClientSvcMaj> Client = Extension<IClientSvcMaj>(true)) Client->Arreter();
  // Queued reports carry raw pointers to the connections, so the queue is stopped before the
  // connections are freed.
  if (const IRef<IGestionTraitementDiffere> Differe = Extension<IGestionTraitementDiffere>(true)) Differe->Arreter();
  FConnexions.clear();
  TApplicationNorvikVcl::LibererFenetrePrincipale();
}

// For a console in 7.1.0 and three servers answering 7.1.3, empty and 7.1.5, the best version
// becomes 7.1.3, stays there, then becomes 7.1.5, which is asked for at the third answer. This
// counts on an empty version ranking below a real one.
void TApplicationAdminServeurPourMaJ::RecevoirVersion(TGestionConnexionServeurAdministre* AConnexion,
                                                      const TypeVersion& AVersion) {
  // AConnexion is only compared, never dereferenced: a report whose connection has already left
  // the list is dropped here.
  const auto Position = std::find_if(FConnexions.begin(), FConnexions.end(),
                                     [AConnexion](const auto& AEntree) { return AEntree.Get() == AConnexion; });
  if (Position == FConnexions.end()) return;
  Tracer(Format(MaJ_RS_ReceptionVersion_S.Chaine(), {AVersion.VersChaine()}));
  // Erasing frees the connection, so AConnexion must not be used from here on. AVersion stays
  // valid, since the queued callback holds its own copy.
  FConnexions.erase(Position);
  // A special version is taken only by a special console.
  if (AVersion > FMeilleureVersion && (FVersionActuelle.EstVersionSpeciale() || !AVersion.EstVersionSpeciale()))
    FMeilleureVersion = AVersion;
  if (!FConnexions.empty()) return;
  // The best version must be strictly newer: a server in the console's own version, or no usable
  // answer at all, ends the run.
  if (!(FMeilleureVersion > FVersionActuelle)) {
    Terminer();
    return;
  }
  Tracer(Format(MaJ_RS_MeilleureVersion_S.Chaine(), {FMeilleureVersion.VersChaine()}));
  try {
    // When the request is accepted the loop goes on, and the callback given to the client in
    // Initialiser can end it later.
    if (!DemanderMiseAJour(FMeilleureVersion)) Terminer();
  } catch (const Exception& E) {
    // An exception counts as a refusal, since no connection is left to end the loop. The end is
    // asked for before the trace, so that a failure while writing the message cannot prevent it.
    Terminer();
    Tracer(Format(MaJ_RS_Exception_S.Chaine(), {E.Message()}));
  }
}

bool TApplicationAdminServeurPourMaJ::DemanderMiseAJour(const TypeVersion& AVersion) {
  // Automatic, and compatible: the servers that gave it accept this console.
  return Extension<IClientSvcMajSecondaire>(false)->ProposerVersion(AVersion, true, true);
}

void TApplicationAdminServeurPourMaJ::Tracer(const String& ATexte) {
  if (FTrace) FTrace->Tracer(ATexte, 1);
}

// Only asks the loop to stop: control returns to the caller, which may still trace. Without a loop
// it does nothing.
void TApplicationAdminServeurPourMaJ::Terminer() {
  if (Boucle()) Boucle()->Terminer();
}
