/*
 * Asks one remote server for its version and reports it once to the application. Demarrer resolves
 * the address, builds the connector and the interlocutor, subscribes to its events, arms a timer
 * and only then connects. A connection, an error or the time-out all end in Signaler, which lets
 * the first one through and queues the call to RecevoirVersion. That call frees this object, so it
 * must not run from inside one of the object's own notifications.
 */
#include "console/application/GestionConnexionServeurAdministre.h"

#include "console/application/ApplicationAdminServeurPourMaJ.h"

#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "communication/adresses/AdressesSocket.h"
#include "communication/connecteurs/ConnecteurClientSocket.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/invocation/TimeoutInterlocuteur.h"
#include "communication/protocole/ProtocoleCommunication.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

#include <QTimer>

namespace {

constexpr Integer DelaiReponseMs = 5000;
// The invokers' options of the update's connections.
constexpr Cardinal OptionsInvocateursMaJ = 128;

// Passes the connection's first report on.
class TAbonneInterlocuteurClient final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TAbonneInterlocuteurClient, TObjetInterfacable);

  // AConnexion unsubscribes it before it goes.
  explicit TAbonneInterlocuteurClient(TGestionConnexionServeurAdministre* AConnexion)
      : TImplemente(true), FConnexion(AConnexion) {}

  // A peer without the administration role gives no report here; unless an error comes first, the
  // timer ends the wait with an empty version.
  void SurConnexion(IRef<IInterlocuteur> AInterlocuteur) override {
    if (!(AInterlocuteur->GetRoles() & RoleAdministrationApplicatif)) return;
    FConnexion->NotifierConnexion(LireIdentiteApplication(AInterlocuteur->GetInfoProtection()));
  }
  void SurDeconnexion(IRef<IInterlocuteur>) override {}
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*&) override {}
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  void SurSuppressionIdentifiantImage(const TGUID&) override {}
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String&, TypeGenresErreurInterlocuteur) override {
    FConnexion->NotifierErreur();
  }
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

private:
  TGestionConnexionServeurAdministre* FConnexion;
};

}  // namespace

// FInfoAppServeurCompatible is a model of the expected server: the console's own product, version,
// platform and country, with the kind replaced by ACompatible. NotifierConnexion compares the
// received identity with it.
TGestionConnexionServeurAdministre::TGestionConnexionServeurAdministre(
    const TypeServeurAdministreADistance& AServeur, TypeGenreApplicationNorvik ACompatible,
    TApplicationAdminServeurPourMaJ* AApplication, const IRef<IGestionTraitementDiffere>& ADiffere,
    const IRef<IInformationApplication>& AInformation, const IRef<IAttente>& AAttente)
    : FServeurAdministreADistance(AServeur),
      FApplicationAdminServeurPourMaJ(AApplication),
      FGestionTraitementDiffere(ADiffere),
      FInformationApplication(AInformation),
      FInfoAppServeurCompatible(Creer<TInformationApplication>(
          AInformation->GetCodeProduit(), AInformation->GetProduit(), ACompatible, AInformation->GetVersion(),
          AInformation->GetPlateforme(), AInformation->GetPaysDistribution(),
          TypeOrigineEnvironnementDeploiement::OED_Aucune)),
      FAttente(AAttente) {}

// The timer goes first so that it cannot fire during destruction, and the subscriber goes before
// Fermer, so that closing cannot notify an object being destroyed. Both references may be empty:
// the interlocutor when Demarrer failed early, the subscriber when Signaler has already removed
// it.
TGestionConnexionServeurAdministre::~TGestionConnexionServeurAdministre() {
  FDelai.reset();
  if (!FInterlocuteurLocal) return;
  if (FAbonneInterlocuteur) FInterlocuteurLocal->GetInvocateurAbonnes().Desabonner(FAbonneInterlocuteur);
  FInterlocuteurLocal->Fermer();
}

// Any library exception on the way gives false; what was already built stays in the fields and is
// released by the destructor.
bool TGestionConnexionServeurAdministre::Demarrer() {
  try {
    const TAdresseSocket Adresse = GetPremiereAdresseIPv4(
        ResoudreNomDns(FServeurAdministreADistance.AdresseServeur,
                       String::number(FServeurAdministreADistance.PortServeur), 0, AF_UNSPEC, SOCK_STREAM, 0));
    const auto Fabrique =
        Creer<TFabriqueInvocateursInterlocuteurs>(OptionsInvocateursMaJ, FAttente, Creer<TTimeoutInterlocuteur>());
    const IRef<IConnecteurSockets> Socket =
        Creer<TConnecteurClientSocket>(FAttente, Adresse, Fabrique, CodeProtocoleLots);
    FConnecteur = IRef<IConnecteurServiceCommunication>(Socket);
    FInterlocuteurLocal = Creer<TInterlocuteurServiceCommunication>(
        RolesConsoleAdministration, FConnecteur, CreerIdentiteApplication(*FInformationApplication), false);
    FAbonneInterlocuteur = Creer<TAbonneInterlocuteurClient>(this);
    FInterlocuteurLocal->GetInvocateurAbonnes().Abonner(FAbonneInterlocuteur);
    FDelai = std::make_unique<QTimer>();
    FDelai->setSingleShot(true);
    QObject::connect(FDelai.get(), &QTimer::timeout, [this] { NotifierErreur(); });
    // The delay starts after name resolution, so it covers only the connection and the server's
    // answer.
    FDelai->start(DelaiReponseMs);
    // Activation comes last: the subscriber and the timer are already in place for an event raised
    // during this very call.
    FInterlocuteurLocal->ActiverConnecteur(true);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TGestionConnexionServeurAdministre::NotifierConnexion(const IRef<IInformationApplication>& AInfoApp) {
  const bool Compatible = AInfoApp && EstMemeApplication(AInfoApp.Get(), FInfoAppServeurCompatible.Get(), 2);
  Signaler(Compatible ? AInfoApp->GetVersion() : TypeVersion());
}

void TGestionConnexionServeurAdministre::NotifierErreur() { Signaler(TypeVersion()); }

void TGestionConnexionServeurAdministre::Signaler(const TypeVersion& AVersion) {
  // The first caller finds false and leaves true. If the server connects after 300 ms and an error
  // follows, the error returns here and the version already queued stands.
  if (std::exchange(FSignale, true)) return;
  if (FDelai) FDelai->stop();
  // The list of connections changes outside the interlocutor's notification.
  FGestionTraitementDiffere->AjouterCallback([Application = FApplicationAdminServeurPourMaJ, Connexion = this,
                                              AVersion] { Application->RecevoirVersion(Connexion, AVersion); },
                                             true);
  // The exchange empties the field, so the destructor does not unsubscribe a second time. The
  // reference it returns keeps the subscriber alive during the call, which matters because the
  // subscriber's own method may be running.
  if (FInterlocuteurLocal && FAbonneInterlocuteur)
    FInterlocuteurLocal->GetInvocateurAbonnes().Desabonner(std::exchange(FAbonneInterlocuteur, nullptr));
}
