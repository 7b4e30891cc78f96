/*
 * Makes the relay known to the administration consoles of the same machine, by an entry in a list
 * file and by a call on their announcement pipe. The options fill a TReglagesLocal, whose empty
 * strings then steer everything: without Identifiant nothing is done, without ListeLocale no entry
 * is written, without Annonce the pipe's name is derived. PreparerServeurLocal comes before the
 * relay listens and AnnoncerServeurLocal after. For the announcement the relay acts as a client,
 * connecting to the consoles' pipe for the length of one call.
 */
#include "LocalRelaisEssai.h"

#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "application/InfosVersionExecutable.h"
#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/invocation/TimeoutInterlocuteur.h"
#include "communication/pointsattache/NomsTubes.h"
#include "communication/protocole/ProtocoleCommunication.h"
#include "plateforme/Exceptions.h"
#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"
#include "serveurs/locaux/SignalementServeursAdministrables.h"
#include "serveurs/servicesnt/ParametresServicesNTMultiServeurInfosXFCG.h"

#include <QFile>

#include <cstdio>

namespace {

inline constexpr TChaineRessource LocalRelaisEssai_RS_Identifiant_S{
    u"-Serveur attend l'identifiant du serveur entre accolades : \"%s\"", u"LocalRelaisEssai_RS_Identifiant_S"};

constexpr Int64 DelaiAnnonceMs = 5000;
// The relay announces itself as a local server would: a relay's client type.
constexpr Cardinal TypeClientServeurLocal = 32;

// Only the genre differs between callers: the console's for the list and the announcement pipe,
// the relay's for the service identifier. The other values stay common so that all these names
// derive from the same product and country.
IRef<IInformationApplication> Information(TypeGenreApplicationNorvik AGenre) {
  return IRef<IInformationApplication>(Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, AGenre,
                                                                      TypePaysDistribution::FRANCE,
                                                                      TypeOrigineEnvironnementDeploiement::OED_Aucune));
}

// Ends the wait as soon as an image interlocutor is there, or once the delay has run out. Both
// endings look alike to the waiting code, which must call Image again to tell them apart. It holds
// a plain reference to the interlocutor, which must outlive it.
class TConditionImage final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionImage, TObjetInterfacable);
  TConditionImage(TInterlocuteurServiceCommunication& AInterlocuteur)
      : TImplemente(true), FInterlocuteur(AInterlocuteur), FDelai(Creer<TConditionAttenteDelai>(DelaiAnnonceMs)) {}
  bool EstAtteinte(bool AArret, bool AInactif) override { return Image() || FDelai->EstAtteinte(AArret, AInactif); }
  // The first local interlocutor that is an image, or null while there is none.
  IRef<IInterlocuteur> Image() {
    for (const IRef<IInterlocuteur>& Local : FInterlocuteur.GetInterlocuteursLocaux())
      if (Local->EstImage()) return Local;
    return nullptr;
  }

private:
  TInterlocuteurServiceCommunication& FInterlocuteur;
  IRef<IConditionFinDAttente> FDelai;
};

void Ecrire(const char* ALigne) {
  std::puts(ALigne);
  // Flushed at once, because stdout is fully buffered when it is not a terminal and a program
  // reading it would otherwise get the line late.
  std::fflush(stdout);
}

// The machine-wide list that this relay's consoles read, in the common data folder of the machine.
String ListeLocaleConsoles() {
  // Described as the administration console, not as the relay, because the list's location and
  // genre code must be those of the console.
  const IRef<IInformationApplication> Console = Information(TypeGenreApplicationNorvik::GAN_AdminRelais);
  const IRef<IDossierSpecial> Dossiers(Creer<TDossierSpecial>(Console, nullptr, nullptr));
  return TPersistanceInfosServeursAdministres::Create(Dossiers.Get(), Console->GetCodeGenreApplication())->NomFichier();
}

// True when a console took the announcement.
bool Annoncer(const String& ATube, const IRef<IAttente>& AAttente) {
  // Declared before the connector is built on this name.
  DeclarerTubeMachine(ATube);
  const IRef<TInterlocuteurServiceCommunication> Client = Creer<TInterlocuteurServiceCommunication>(
      RolesSignalement,
      Creer<TConnecteurClientTubeNomme>(
          AAttente, ATube,
          Creer<TFabriqueInvocateursInterlocuteurs>(TypeClientServeurLocal, AAttente, Creer<TTimeoutInterlocuteur>()),
          CodeProtocoleLots, 0),
      nullptr, false);
  // Declared outside the try block, so it outlives the proxies loaded with it.
  TGestionnaireInvocateursMultiplesCS Gestion;
  bool Annonce = false;
  try {
    Client->ActiverConnecteur(true);
    const IRef<TConditionImage> Condition = Creer<TConditionImage>(*Client);
    AAttente->Attendre(Condition.Get(), 100);
    // Null when the delay of 5000 ms ran out first; Annonce then stays false without any error
    // being printed.
    if (const IRef<IInterlocuteur> Console = Condition->Image()) {
      Console->ChargerProxies(&Gestion);
      Console->GetListeProxies().GetService<IServiceSignalerServeurAdministrable>()->SignalerDemarrageServeur();
      // Set as soon as the call has returned: a failure while releasing the proxies is printed but
      // does not undo an announcement already made.
      Annonce = true;
      Console->LibererProxies(&Gestion);
    }
  } catch (const Exception& E) {
    // A failed announcement is not fatal: the message goes to stderr and the caller gets false.
    std::fprintf(stderr, "annonce : %s\n", E.what());
  }
  // Reached after success, timeout or a caught Exception alike, so the connection is closed in
  // each of these cases.
  Client->ActiverConnecteur(false);
  Client->Fermer();
  return Annonce;
}

}  // namespace

// AValeur is called only for the options that take a value, which --liste-consoles does not. That
// option and --liste-locale fill the same field, so the last one given wins.
bool LireOptionLocal(const String& AParametre, const std::function<String()>& AValeur, TReglagesLocal& AReglages) {
  if (AParametre == u"-Serveur"_s) {
    AReglages.Identifiant = AValeur();
    TGUID Guid;
    // The parsed Guid serves only as a check; the text is kept as typed and later goes into the
    // entry and the service identifier.
    if (!TGUID::Analyser(AReglages.Identifiant.utf16(), static_cast<std::size_t>(AReglages.Identifiant.size()), Guid))
      throw EConvertError(LocalRelaisEssai_RS_Identifiant_S, {AReglages.Identifiant});
  } else if (AParametre == u"--liste-locale"_s) {
    AReglages.ListeLocale = AValeur();
  } else if (AParametre == u"--liste-consoles"_s) {
    AReglages.ListeLocale = ListeLocaleConsoles();
  } else if (AParametre == u"--annonce"_s) {
    AReglages.Annonce = AValeur();
  } else {
    return false;
  }
  return true;
}

void PreparerServeurLocal(const TReglagesLocal& AReglages, const String& ATube) {
  if (!AReglages.Identifiant.isEmpty()) DeclarerTubeMachine(ATube);
}

void AnnoncerServeurLocal(const TReglagesLocal& AReglages, const String& ATube, const IRef<IAttente>& AAttente) {
  if (AReglages.Identifiant.isEmpty()) return;
  // On Linux this link leads to the running executable, however the program was started.
  const String Executable = QFile::symLinkTarget(u"/proc/self/exe"_s);
  if (!AReglages.ListeLocale.isEmpty()) {
    TypeInfosServeurAdministre Entree;
    Entree.NomTubeNomme = ATube;
    Entree.Nom = u"Relais d'essai"_s;
    Entree.Descriptif = u"Relais local d'essai"_s;
    // Computed from the relay's genre, the GUID and the executable's path, so relays with
    // different GUIDs can be told apart.
    Entree.IdentifiantServiceWindows = ParametresServiceRelaisKiv(*Information(TypeGenreApplicationNorvik::GAN_Relais),
                                                                  AReglages.Identifiant, Executable)
                                           ->GetIdentifiant();
    Entree.CheminCompletExe = Executable;
    Entree.Version = GetVersionExecutable();
    Entree.Plateforme = GetPlateformeExecutable();
    Entree.GUID = AReglages.Identifiant;
    // Saved before the announcement, so that a console reading the list when it is called already
    // finds the entry.
    TPersistanceInfosServeursAdministres(AReglages.ListeLocale).EnregistrerServeur(Entree);
  }
  const String Tube =
      AReglages.Annonce.isEmpty()
          ? NomTubeSignalement(NomBaseTubesSignalement(*Information(TypeGenreApplicationNorvik::GAN_AdminRelais)),
                               SousNomTubeDeclaration)
          : AReglages.Annonce;
  // Blocks while it waits for a console, and happens even when no list was given. "aucune console"
  // also covers an attempt that failed with an Exception.
  Ecrire(Annoncer(Tube, AAttente) ? "Annonce : faite" : "Annonce : aucune console");
}
