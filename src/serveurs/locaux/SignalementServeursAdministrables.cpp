/*
 * Tells the consoles of a machine that a server has started, so that they reload their local list.
 * Each manager first tries to serve two named pipes, one receiving announcements and one relaying
 * them; if that fails, it connects to the relay pipe as a listener. An announcement reaches the
 * serving console, which reloads and then notifies its listeners, which reload in turn. When a
 * listener loses its connection it tries to serve again, so the role passes on. FRole records the
 * current state, and role changes go through the deferred queue.
 */
#include "serveurs/locaux/SignalementServeursAdministrables.h"

#include "application/I_InformationApplication.h"
#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/connecteurs/ConnecteurServeurTubesNommes.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/invocation/TimeoutInterlocuteur.h"
#include "communication/pointsattache/NomsTubes.h"
#include "communication/protocole/ProtocoleCommunication.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "plateforme/Format.h"

namespace {

// Every kind of client may reach these services: the machine pipe's peer check has chosen who connects.
constexpr Cardinal TypesClientsSignalement = 0x7FFFFFFF;

using TGestion = TGestionSignalementServeursAdministrables;

// The service of the announcement pipe.
class TServiceSignalerServeurAdministrable final
    : public TImplemente<TObjetInterfacable, IServiceSignalerServeurAdministrable> {
  NORVIK_CLASSE(TServiceSignalerServeurAdministrable, TObjetInterfacable);
  // The manager closes the pipe, and so this service, before it goes.
  explicit TServiceSignalerServeurAdministrable(TGestion* AGestion) : TImplemente(true), FGestion(AGestion) {}
  void SignalerDemarrageServeur() override { FGestion->AnnonceRecue(); }

private:
  // A plain pointer: the manager holds the pipe that holds this service, so a counted reference
  // back would keep both alive for good.
  TGestion* FGestion;
};

// The relayed announcements, in the listening role.
class TRecepteurSignalement final : public TImplemente<TObjetInterfacable, INotifieurSignalementServeurAdministrable> {
  NORVIK_CLASSE(TRecepteurSignalement, TObjetInterfacable);
  explicit TRecepteurSignalement(TGestion* AGestion) : TImplemente(true), FGestion(AGestion) {}
  // Reloads through the manager at once, where the announcement service defers its work.
  void SignalerDemarrageServeur() override { FGestion->NotificationRecue(); }

private:
  TGestion* FGestion;
};

// Turns the listening connection's events into two calls on the manager, connected and lost; the
// other events are ignored.
class TAbonneInterlocuteurRoleClient final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TAbonneInterlocuteurRoleClient, TObjetInterfacable);
  explicit TAbonneInterlocuteurRoleClient(TGestion* AGestion) : TImplemente(true), FGestion(AGestion) {}

  void SurConnexion(IRef<IInterlocuteur> AInterlocuteur) override { FGestion->SurConnexionEcoute(AInterlocuteur); }
  void SurDeconnexion(IRef<IInterlocuteur>) override { FGestion->SurPerteEcoute(); }
  void SurErreur(IRef<IInterlocuteur> AInterlocuteur, const String&, TypeGenresErreurInterlocuteur) override {
    // An error without an interlocutor counts as a loss. One that names its interlocutor is
    // ignored here, since the disconnection or the connector's stop reports the loss.
    if (!AInterlocuteur) FGestion->SurPerteEcoute();
  }
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*&) override {}
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  void SurSuppressionIdentifiantImage(const TGUID&) override {}
  void SurTrace(const String&) override {}
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  // A connection the serving console dropped before it was set up is reported only as an error on it,
  // then the connector stops: nothing listens any more.
  void SurDesactivationConnecteur() override { FGestion->SurPerteEcoute(); }

private:
  TGestion* FGestion;
};

// Each call makes a new factory with its own timeout object, so the connectors share only the wait
// object.
IRef<IFabriqueInvocateursInterlocuteurs> Fabrique(const IRef<IAttente>& AAttente) {
  return IRef<IFabriqueInvocateursInterlocuteurs>(
      Creer<TFabriqueInvocateursInterlocuteurs>(RolesSignalement, AAttente, Creer<TTimeoutInterlocuteur>()));
}

// The connector stops first, so that no traffic arrives while the proxies are emptied. A null
// reference is accepted and the caller's is reset, so this can be called twice or on a set-up that
// failed halfway.
void Fermer(IRef<TInterlocuteurServiceCommunication>& AInterlocuteur) {
  if (!AInterlocuteur) return;
  AInterlocuteur->ActiverConnecteur(false);
  AInterlocuteur->GetGestionnaireInvocateursMultiples().ViderListeProxies();
  AInterlocuteur->Fermer();
  AInterlocuteur = nullptr;
}

}  // namespace

String NomBaseTubesSignalement(IInformationApplication& AInformation) {
  // Three numbers are asked for because the format reads indexes 0 to 2: 12, 0 and 3 end the name
  // in "12.0.3". Consoles that differ in one of them use other pipes and do not hear each other.
  const QList<Cardinal> Numeros = AInformation.GetVersion().GetNumeros(3, true);
  return Format(u"\\\\.\\pipe\\Norvik\\%s\\%s\\%s\\%d.%d.%d"_s,
                {AInformation.GetCodeProduit(), AInformation.GetCodeGenreApplication().toUpper(),
                 GetCodePaysDistribution(AInformation.GetPaysDistribution()), Numeros[0], Numeros[1], Numeros[2]});
}

String NomTubeSignalement(const String& ABase, const String& ASousNom) { return ABase + u'\\' + ASousNom; }

void DeclarerServicesSignalement() {
  DeclarerServiceInvocable<IServiceSignalerServeurAdministrable>();
  DeclarerServiceInvocable<INotifieurSignalementServeurAdministrable>();
}

TGestionSignalementServeursAdministrables::TGestionSignalementServeursAdministrables(
    std::function<void()> AChargerServeursLocaux, const IRef<IGestionTraitementDiffere>& ATraitementDiffere,
    const String& ABase, const IRef<IAttente>& AAttente)
    : TObjetInterfacable(true),
      FChargerServeursLocaux(std::move(AChargerServeursLocaux)),
      FTraitementDiffere(ATraitementDiffere),
      FAttente(AAttente),
      FNomDeclaration(NomTubeSignalement(ABase, SousNomTubeDeclaration)),
      FNomDiffusion(NomTubeSignalement(ABase, SousNomTubeDiffusion)) {
  DeclarerTubeMachine(FNomDeclaration);
  DeclarerTubeMachine(FNomDiffusion);
  // Serving is tried first in every instance; listening is only the fallback. The set-up is
  // queued, not run inside the constructor.
  Planifier(true);
}

// Both are called whatever the role, as each skips what is not open. A queued callback holds a
// reference, so none can still be waiting here.
TGestionSignalementServeursAdministrables::~TGestionSignalementServeursAdministrables() {
  FermerServeur();
  FermerEcoute();
}

void TGestionSignalementServeursAdministrables::Planifier(bool AServeur) {
  // The reference captured by the callback keeps the manager alive until the callback has run.
  const IRef<TGestion> Garde(this);
  FTraitementDiffere->AjouterCallback(
      [Garde, AServeur] {
        if (AServeur)
          Garde->MettreEnPlaceServeur();
        else
          Garde->MettreEnPlaceEcoute();
      },
      false);
}

void TGestionSignalementServeursAdministrables::MettreEnPlaceServeur() {
  try {
    FServeurDeclaration = Creer<TInterlocuteurServiceCommunication>(
        RolesSignalement,
        Creer<TConnecteurServeurTubesNommes>(FAttente, FNomDeclaration, Fabrique(FAttente), CodeProtocoleLots, 0),
        nullptr, false);
    // The service is attached before the connector is activated, so that the first client to
    // connect finds it.
    const auto Proxy = CreerProxyGenerique<IServiceSignalerServeurAdministrable>(TypesClientsSignalement, false);
    Proxy->SetService(IRef<IInterface>(Creer<TServiceSignalerServeurAdministrable>(this)->CommeInterface()));
    FServeurDeclaration->GetListeProxies().AjouterProxy(Proxy);
    FServeurDeclaration->ActiverConnecteur(true);

    FServeurDiffusion = Creer<TInterlocuteurServiceCommunication>(
        RolesSignalement,
        Creer<TConnecteurServeurTubesNommes>(FAttente, FNomDiffusion, Fabrique(FAttente), CodeProtocoleLots, 0),
        nullptr, false);
    // This pipe offers no service of its own: the proxy carries notifications out to the connected
    // listeners, through the Diffuseur call in AnnonceRecue.
    DeclarerProxyNotification(
        FServeurDiffusion->GetGestionnaireInvocateursMultiples(),
        CreerInvocateurNotification(IRef<IInterlocuteur>(FServeurDiffusion), RolesSignalement),
        CreerProxyGenerique<INotifieurSignalementServeurAdministrable>(TypesClientsSignalement, true));
    FServeurDiffusion->ActiverConnecteur(true);
    // Set only once both pipes are active. If the second one fails, the handler closes the first
    // too, so a console never serves just one.
    FRole = TypeRoleSignalement::rsServeur;
  } catch (const Exception&) {
    // Another console serves the pipes: this one listens to it.
    FermerServeur();
    Planifier(false);
  }
}

void TGestionSignalementServeursAdministrables::MettreEnPlaceEcoute() {
  try {
    FClientDiffusion = Creer<TInterlocuteurServiceCommunication>(
        RolesSignalement,
        Creer<TConnecteurClientTubeNomme>(FAttente, FNomDiffusion, Fabrique(FAttente), CodeProtocoleLots, 0), nullptr,
        false);
    FAbonneClient = Creer<TAbonneInterlocuteurRoleClient>(this);
    // The subscriptions come before the activation, so that a connection, a loss or a notification
    // arriving at once is not missed.
    FClientDiffusion->GetInvocateurAbonnes().Abonner(FAbonneClient);
    FRecepteur = Creer<TRecepteurSignalement>(this);
    FClientDiffusion->GetGestionnaireInvocateursMultiples()
        .GetInvocateur<INotifieurSignalementServeurAdministrable>()
        .Abonner(FRecepteur);
    // Set before the activation, because SurPerteEcoute ignores a loss reported in any other role.
    FRole = TypeRoleSignalement::rsEcoute;
    FClientDiffusion->ActiverConnecteur(true);
  } catch (const Exception&) {
    FermerEcoute();
    // Must follow FermerEcoute, which may reset the role to rsAucun. This branch plans no further
    // attempt.
    FRole = TypeRoleSignalement::rsInactif;
  }
}

void TGestionSignalementServeursAdministrables::FermerServeur() {
  Fermer(FServeurDeclaration);
  Fermer(FServeurDiffusion);
  if (FRole == TypeRoleSignalement::rsServeur) FRole = TypeRoleSignalement::rsAucun;
}

void TGestionSignalementServeursAdministrables::FermerEcoute() {
  if (FClientDiffusion) {
    // Undoes SurConnexionEcoute and the subscriptions while the client still exists. Unsubscribing
    // before Fermer keeps the deliberate stop of the connector from being reported as a loss.
    if (FPairEcoute) FPairEcoute->LibererProxies(&FClientDiffusion->GetGestionnaireInvocateursMultiples());
    FClientDiffusion->GetGestionnaireInvocateursMultiples()
        .GetInvocateur<INotifieurSignalementServeurAdministrable>()
        .Desabonner(FRecepteur);
    FClientDiffusion->GetInvocateurAbonnes().Desabonner(FAbonneClient);
  }
  Fermer(FClientDiffusion);
  FPairEcoute = nullptr;
  FAbonneClient = nullptr;
  FRecepteur = nullptr;
  if (FRole == TypeRoleSignalement::rsEcoute) FRole = TypeRoleSignalement::rsAucun;
}

void TGestionSignalementServeursAdministrables::AnnonceRecue() {
  const IRef<TGestion> Garde(this);
  FTraitementDiffere->AjouterCallback(
      [Garde] {
        Garde->FChargerServeursLocaux();
        // Tested when the callback runs, not when the announcement arrives, since the pipe may
        // have been closed in between. The reload comes first, so if it throws, nothing is
        // relayed.
        if (Garde->FServeurDiffusion)
          Garde->FServeurDiffusion->GetGestionnaireInvocateursMultiples()
              .GetInvocateur<INotifieurSignalementServeurAdministrable>()
              .Diffuseur()
              ->SignalerDemarrageServeur();
      },
      true);
}

void TGestionSignalementServeursAdministrables::NotificationRecue() { FChargerServeursLocaux(); }

void TGestionSignalementServeursAdministrables::SurConnexionEcoute(const IRef<IInterlocuteur>& APair) {
  // Keeps the first peer only, and ignores a connection reported after the client was closed. The
  // proxies loaded here are the ones FermerEcoute releases.
  if (!FClientDiffusion || FPairEcoute) return;
  FPairEcoute = APair;
  APair->ChargerProxies(&FClientDiffusion->GetGestionnaireInvocateursMultiples());
}

void TGestionSignalementServeursAdministrables::SurPerteEcoute() {
  // One loss can be reported several times, for instance by the disconnection and then by the
  // connector's stop. The first report changes the role at once, so the later ones return here and
  // a single restart is queued.
  if (FRole != TypeRoleSignalement::rsEcoute) return;
  // Not inside the interlocutor's own report: closing it is deferred with the serving set-up.
  const IRef<TGestion> Garde(this);
  FRole = TypeRoleSignalement::rsAucun;
  FTraitementDiffere->AjouterCallback(
      [Garde] {
        // The old client is closed before the attempt to serve. If A served B and C and then
        // quits, B may take the pipes; C's attempt then fails and MettreEnPlaceServeur sends it
        // back to listening, now to B.
        Garde->FermerEcoute();
        Garde->MettreEnPlaceServeur();
      },
      false);
}
