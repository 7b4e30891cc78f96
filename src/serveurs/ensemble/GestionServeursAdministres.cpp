/*
 * Keeps the set of servers that the console administers and brings each one to a connection.
 * Charger fills it from one of three sources: the single server of the command line, the active
 * remote list, or the machine's local list. Afterwards it follows the remote list's notifications
 * or the local servers' announcements. Servers come in through Ajouter, which also starts their
 * connector, and leave through Retirer or, at the end, Vider. A remote connector asks
 * PreparerConnexion before it connects, which resolves the name without blocking. Code that waits
 * or notifies may change the set, so servers are looked up again by identifier afterwards.
 */
#include "serveurs/ensemble/GestionServeursAdministres.h"

#include "communication/pointsattache/NomsTubes.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/modele/ZvFactoryGUID.h"
#include "noyau/threads/ZvPatience.h"
#include "plateforme/Format.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"
#include "serveurs/servicesnt/DemandesServiceWindows.h"

#include <QFileInfo>
#include <QSet>

#include <netdb.h>

#include <cstring>
#include <optional>

namespace {

// Passes the remote list's notifications to the set. The reference is weak, so a subscriber still
// held by the list neither keeps the set alive nor calls it once it has gone. An addition is asked
// for as deferred, while a change of labels and a removal are applied within the notification.
class TAbonneListeServeursAdministresADistance final
    : public TImplemente<TObjetInterfacable, IAbonneListeServeursAdministresADistance> {
  NORVIK_CLASSE(TAbonneListeServeursAdministresADistance, TObjetInterfacable);

  explicit TAbonneListeServeursAdministresADistance(TRefFaible<TGestionServeursAdministres> AGestion)
      : TImplemente(true), FGestion(std::move(AGestion)) {}

  void SurAjoutServeurAdministreADistance(const String& AIdentifiant) override {
    if (TGestionServeursAdministres* const Gestion = FGestion.Get())
      Gestion->AjouterServeurListeADistance(AIdentifiant, true);
  }
  void SurModificationServeurAdministreADistance(const String& AIdentifiant) override {
    if (TGestionServeursAdministres* const Gestion = FGestion.Get())
      Gestion->ModifierServeurListeADistance(AIdentifiant);
  }
  void SurSuppressionServeurAdministreADistance(const String& AIdentifiant) override {
    if (TGestionServeursAdministres* const Gestion = FGestion.Get())
      Gestion->SupprimerServeurListeADistance(AIdentifiant);
  }

private:
  const TRefFaible<TGestionServeursAdministres> FGestion;
};

// Adds the remote list's entry outside the list's notification; dropped when the set has gone.
class TTraitementDiffereAjoutServeurADistance final : public TTraitementDiffere {
  NORVIK_CLASSE(TTraitementDiffereAjoutServeurADistance, TTraitementDiffere);

  TTraitementDiffereAjoutServeurADistance(TRefFaible<TGestionServeursAdministres> AGestion, const String& AIdentifiant)
      : FGestion(std::move(AGestion)), FIdentifiant(AIdentifiant) {}

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    return FGestion ? TTraitementDiffere::GetEtat(ATerminee) : TypeEtatTraitementDiffere::etdAbandonner;
  }
  bool Executer() override {
    // The reference is tested again at the moment of use, whatever GetEtat answered before. The
    // false makes the addition happen now; true would queue another treatment like this one.
    if (TGestionServeursAdministres* const Gestion = FGestion.Get())
      Gestion->AjouterServeurListeADistance(FIdentifiant, false);
    return true;
  }

private:
  const TRefFaible<TGestionServeursAdministres> FGestion;
  const String FIdentifiant;
};

// May return nil, when the window level has registered no dialogues: each caller tests the result
// before using it.
IRef<IDialoguesServeur> Dialogues() { return TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true); }

// A question without the windows' dialogues answers no.
bool Confirmer(const String& AQuestion) {
  const IRef<IDialoguesServeur> Dialogue = Dialogues();
  return Dialogue && Dialogue->PoserQuestion(AQuestion, String());
}

// The first IPv4 address of AAdresse, else its first; on failure, an all-zero address and the resolution's
// message.
TAdresseSocket ResoudreAdresseServeurADistance(const String& AAdresse, Word APort, String& AErreur) {
  // Cleared first because the caller tells success from failure by this text alone.
  AErreur.clear();
  try {
    return GetPremiereAdresseIPv4(
        ResoudreNomDns(AAdresse, String::number(APort), AI_PASSIVE, AF_UNSPEC, SOCK_STREAM, 0));
  } catch (const Exception& E) {
    AErreur = E.Message();
    return TAdresseSocket{};
  }
}

// AAdresse when it is an IP address as such; nothing for a name.
std::optional<TAdresseSocket> AdresseNumeriqueServeur(const String& AAdresse, Word APort) {
  try {
    return GetPremiereAdresseIPv4(
        ResoudreNomDns(AAdresse, String::number(APort), AI_PASSIVE | AI_NUMERICHOST, AF_UNSPEC, SOCK_STREAM, 0));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The folder of a path, up to and including its last separator.
String Dossier(const String& AChemin) { return AChemin.left(AChemin.lastIndexOf(u'/') + 1); }

// The common folder of two folders, compared without case, cut back to its last separator.
qsizetype LongueurDossierCommun(const String& A, const String& B) {
  // For "/opt/app/v1/" and "/opt/app/v2/" the first 10 characters agree, up to the "v"; the last
  // separator among them is at index 8, so the result is 9, the length of "/opt/app/". Without a
  // common separator lastIndexOf gives -1 and the result is 0.
  qsizetype Commun = 0;
  while (Commun < A.size() && Commun < B.size() && A[Commun].toCaseFolded() == B[Commun].toCaseFolded())
    ++Commun;
  return A.left(Commun).lastIndexOf(u'/') + 1;
}

}  // namespace

TGestionServeursAdministres::TGestionServeursAdministres(
    const IRef<IInstanciateurGestionServeurAdministre>& AInstanciateur, const String& ABaseTubes,
    Integer ANombreMaximumServeurs, const TypeTextesGestionServeurs& ATextes,
    const TypeInfosAdministrationADistance& AAdministrationADistance,
    const IRef<IListeServeursAdministresADistance>& AListeDistante,
    const IRef<IGestionTraitementDiffere>& ATraitementDiffere, const IRef<IInformationApplication>& AInformation,
    const IRef<IAttente>& AAttente, const IRef<IDossierSpecial>& ADossiers, const IRef<IGestionServicesNT>& AServices)
    : TImplemente(true),
      FInformation(AInformation),
      FAttente(AAttente),
      FDossiers(ADossiers),
      FInstanciateur(AInstanciateur),
      FListeDistante(AListeDistante),
      FTraitementDiffere(ATraitementDiffere),
      FServices(AServices),
      FAdministrationADistance(AAdministrationADistance),
      FNombreMaximumServeurs(ANombreMaximumServeurs),
      FTextes(ATextes),
      FAbonnes(CreerInvocateurMultiple<IAbonneGestionServeursAdministres>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)) {
  // The local list and the listening for announcements exist only when neither remote mode is in
  // use at construction. Otherwise both stay nil, which is why the methods that use FListeLocale
  // test it first.
  if (!FAdministrationADistance.Active_MonoServeur && !ListeDistanteActive()) {
    FListeLocale =
        TPersistanceInfosServeursAdministres::Create(FDossiers.Get(), FInformation->GetCodeGenreApplication());
    FSignalement = Creer<TGestionSignalementServeursAdministrables>(
        [Gestion = FCible.Ref()] {
          // Runs at an announcement, possibly when the set is ending, hence the weak reference.
          // The false has the subscribers told of the servers that come, go or are seen again.
          if (TGestionServeursAdministres* const LGestion = Gestion.Get()) LGestion->ChargerServeursLocaux(false);
        },
        FTraitementDiffere, ABaseTubes, FAttente);
  }
  if (FListeDistante) {
    FAbonneListeDistante = Creer<TAbonneListeServeursAdministresADistance>(FCible.Ref());
    FListeDistante->GetAbonnes().Abonner(FAbonneListeDistante);
  }
}

TGestionServeursAdministres::~TGestionServeursAdministres() {
  // Cut before anything is released, so that a notification, an announcement or a deferred
  // addition arriving during Vider finds no set to act on.
  FCible.Couper();
  Vider();
}

bool TGestionServeursAdministres::ListeDistanteActive() const { return FListeDistante && FListeDistante->GetActive(); }

std::vector<TGestionServeurAdministreSignale*> TGestionServeursAdministres::GetServeurs() {
  // The pointers are borrowed: the set keeps ownership, and one of them is valid only as long as
  // its server stays in the set.
  std::vector<TGestionServeurAdministreSignale*> Serveurs;
  Serveurs.reserve(FServeurs.size());
  for (const TEntree& Entree : FServeurs)
    Serveurs.push_back(Entree.Serveur.Get());
  return Serveurs;
}

TGestionServeurAdministreSignale* TGestionServeursAdministres::GetServeur(const String& AIdentifiant) {
  for (const TEntree& Entree : FServeurs)
    if (Entree.Identifiant == AIdentifiant) return Entree.Serveur.Get();
  return nullptr;
}

void TGestionServeursAdministres::Ajouter(const String& AIdentifiant,
                                          TPossede<TGestionServeurAdministreSignale> AServeur, bool ANotifier,
                                          const String& ATube) {
  // The pointer is taken before the move empties AServeur. The entry is stored before the
  // notification and the connector's start, because subscribers and PreparerConnexion both look
  // the server up in the set. AIdentifiant must not be in use already: GetServeur and Retirer stop
  // at the first match.
  TGestionServeurAdministreSignale* const Serveur = AServeur.Get();
  FServeurs.push_back({AIdentifiant, std::move(AServeur), ATube});
  if (ANotifier) FAbonnes.Diffuseur()->SurAjoutServeur(Serveur);
  Serveur->ActiverConnecteur();
}

void TGestionServeursAdministres::Retirer(const String& AIdentifiant, bool ANotifier) {
  const auto Position = std::find_if(FServeurs.begin(), FServeurs.end(),
                                     [&](const TEntree& AEntree) { return AEntree.Identifiant == AIdentifiant; });
  if (Position == FServeurs.end()) return;
  // Subscribers are told while the server is still alive and still in the set, so they can query
  // it a last time.
  if (ANotifier) FAbonnes.Diffuseur()->SurSuppressionServeur(Position->Serveur.Get());
  // A subscriber may have changed the set meanwhile: the entry is looked for again.
  const auto Encore = std::find_if(FServeurs.begin(), FServeurs.end(),
                                   [&](const TEntree& AEntree) { return AEntree.Identifiant == AIdentifiant; });
  if (Encore == FServeurs.end()) return;
  // Moved out before the erase, so the server is destroyed at the end of the method, when the set
  // no longer lists it. Code run by its destruction thus does not meet a half-removed entry.
  TPossede<TGestionServeurAdministreSignale> Serveur = std::move(Encore->Serveur);
  FServeurs.erase(Encore);
}

// False comes back only when the address of the command line's server cannot be resolved. The
// other two sources answer true even if no server could be loaded.
bool TGestionServeursAdministres::Charger(TPossede<TEntiteAdministrable> AEntite) {
  FEntiteListeDistante = std::move(AEntite);
  if (FAdministrationADistance.Active_MonoServeur)
    return AjouterServeurADistance(FAdministrationADistance.AdresseServeur, FAdministrationADistance.PortServeur,
                                   IdentifiantServeurLigneDeCommande, String(), String(), true);
  if (ListeDistanteActive()) {
    // The refused entries are shown together in one box, one message per line, before the readable
    // ones are added.
    const QStringList Refusees = FListeDistante->GetEntreesRefusees();
    if (!Refusees.isEmpty())
      if (const IRef<IDialoguesServeur> Dialogue = Dialogues()) Dialogue->AfficherErreur(Refusees.join(u"\r\n"_s));
    for (const TypeServeurAdministreADistance& Serveur : FListeDistante->GetServeurs())
      AjouterServeurADistance(Serveur.AdresseServeur, Serveur.PortServeur, Serveur.Identifiant, Serveur.Nom,
                              Serveur.Description, false);
  } else {
    // The true keeps the first load silent: subscribers are not notified of each local server,
    // unlike the remote ones, which Ajouter always announces.
    ChargerServeursLocaux(true);
  }
  return true;
}

// What a remote server's connection attempts know of its name.
struct TGestionServeursAdministres::TEtatResolution {
  String Hote;
  Word Port = 0;
  // The last address resolved, given to the connector.
  TAdresseSocket Adresse{};
  // A request is out. Until SurResolution clears it, further connection attempts send no second
  // one.
  bool EnCours = false;
  // Resolved for the next attempt.
  bool Prete = false;
};

bool TGestionServeursAdministres::AjouterServeurADistance(const String& AAdresse, Word APort,
                                                          const String& AIdentifiant, const String& ANom,
                                                          const String& ADescription, bool AAfficherErreurs) {
  // Shared because the preparation callback owns it while the resolver's answer merely observes
  // it. When the server goes, its callback goes, and the state with it.
  const auto Etat = std::make_shared<TEtatResolution>();
  Etat->Hote = AAdresse;
  Etat->Port = APort;
  // The command line's one server is resolved before the window shows: the console ends when it cannot be.
  if (AAfficherErreurs) {
    String Erreur;
    Etat->Adresse = ResoudreAdresseServeurADistance(AAdresse, APort, Erreur);
    if (!Erreur.isEmpty()) {
      if (const IRef<IDialoguesServeur> Dialogue = Dialogues()) Dialogue->AfficherErreur(Erreur);
      return false;
    }
    // The first attempt can use the address just found and need not resolve the name a second
    // time.
    Etat->Prete = true;
  }
  // Without a prior resolution the connector is built on an all-zero address. It must not connect
  // with it: PreparerConnexion answers false until a real address has been applied.
  TPossede<TGestionServeurAdministreSignale> Serveur =
      FInstanciateur->CreerGestionServeur(Creer<TFabriqueConnecteursClientsSockets>(Etat->Adresse), String());
  // Set before Ajouter, which starts the connector; otherwise the first attempt would go out
  // without asking for the address.
  Serveur->SetPreparationConnexion([this, AIdentifiant, Etat] { return PreparerConnexion(AIdentifiant, Etat); });
  Serveur->SetAdresse(AAdresse);
  Serveur->SetIdentifiantUnique(AIdentifiant);
  Serveur->ChangerLibelles(ANom, ADescription);
  Ajouter(AIdentifiant, std::move(Serveur), true);
  return true;
}

// True lets the attempt go on, false puts it off. For a name, the first attempt sends the request
// and gets false; SurResolution stores the address, sets Prete and starts the connector again;
// that second attempt gets true. A later one, after a lost connection, finds Prete false and asks
// for the name afresh, so a server that has changed address is found again.
bool TGestionServeursAdministres::PreparerConnexion(const String& AIdentifiant,
                                                    const std::shared_ptr<TEtatResolution>& AEtat) {
  // Read and reset in one step: one answer serves one attempt.
  if (std::exchange(AEtat->Prete, false)) return true;
  if (AEtat->EnCours) return false;
  // An address written as such needs no resolver: it is taken at once.
  if (const std::optional<TAdresseSocket> Numerique = AdresseNumeriqueServeur(AEtat->Hote, AEtat->Port)) {
    if (TGestionServeurAdministreSignale* const Serveur = GetServeur(AIdentifiant))
      AppliquerAdresse(*Serveur, *AEtat, *Numerique);
    return true;
  }
  // Set before the request goes: set afterwards, it would overwrite the reset made by an answer
  // that came within the call, and the name would not be asked for again.
  AEtat->EnCours = true;
  if (!FResolution) FResolution = std::make_unique<TResolutionNomsServeurs>(FAttente);
  // The server may go before the answer: its state then goes with it.
  FResolution->Resoudre(AEtat->Hote, AEtat->Port,
                        [this, AIdentifiant, Faible = std::weak_ptr<TEtatResolution>(AEtat)](
                            const TAdresseSocket& AAdresse, const String& AErreur) {
                          if (const std::shared_ptr<TEtatResolution> Etat = Faible.lock())
                            SurResolution(AIdentifiant, *Etat, AAdresse, AErreur);
                        });
  return false;
}

void TGestionServeursAdministres::SurResolution(const String& AIdentifiant, TEtatResolution& AEtat,
                                                const TAdresseSocket& AAdresse, const String& AErreur) {
  // Reset before any return, a failure included; left set, it would make PreparerConnexion put off
  // each later attempt to this server.
  AEtat.EnCours = false;
  TGestionServeurAdministreSignale* const Serveur = GetServeur(AIdentifiant);
  if (!Serveur) return;
  // The reason stays the last connection error until the next attempt: the name is asked again then.
  if (!AErreur.isEmpty()) {
    Serveur->SurErreur(AErreur);
    return;
  }
  AppliquerAdresse(*Serveur, AEtat, AAdresse);
  // Must precede ActiverConnecteur, whose attempt comes back to PreparerConnexion: with Prete
  // still false it would resolve the name again, and so on without end.
  AEtat.Prete = true;
  Serveur->ActiverConnecteur();
}

void TGestionServeursAdministres::AppliquerAdresse(TGestionServeurAdministreSignale& AServeur, TEtatResolution& AEtat,
                                                   const TAdresseSocket& AAdresse) {
  // With an unchanged address the connector is kept. The whole structure is compared, port
  // included; a difference in unused bytes merely costs a new configuration.
  if (std::memcmp(&AAdresse, &AEtat.Adresse, sizeof AAdresse) == 0) return;
  AEtat.Adresse = AAdresse;
  const IRef<IFabriqueConnecteursServicesCommunication> Fabrique(Creer<TFabriqueConnecteursClientsSockets>(AAdresse));
  AServeur.ConfigurerConnecteur(*Fabrique);
}

// Brings the set in line with the machine's list. A known server of the console's version is
// refreshed, a known one of another version is removed, and an unknown one is added if its version
// is the console's and its pipe is free. Servers in the set that the list no longer names are left
// alone; they go through SupprimerServeur.
void TGestionServeursAdministres::ChargerServeursLocaux(bool AChargementInitial) {
  if (!FListeLocale) return;
  const TypeVersion Version = FInformation->GetVersion();
  // One server listens on a pipe: another entry naming a pipe already taken is left out.
  QSet<String> Tubes;
  // Starts from the pipes already in use in the set. Remote servers have no pipe name and are
  // passed over.
  for (const TEntree& Entree : FServeurs)
    if (!Entree.Tube.isEmpty()) Tubes.insert(Entree.Tube);
  TypeInfosServeurs Liste;
  // A list that does not read is the machine's fault, not the console's: the user hears why, and the console
  // goes on with the servers it has.
  try {
    Liste = FListeLocale->GetInfosServeursAdministres();
  } catch (const Exception& E) {
    if (const IRef<IDialoguesServeur> Dialogue = Dialogues()) Dialogue->AfficherErreur(E.Message());
    return;
  }
  for (const TypeInfosServeurAdministre& Infos : Liste.InfosServeursSignales) {
    const bool MemeVersion = Infos.Version == Version;
    if (TGestionServeurAdministreSignale* const Serveur = GetServeur(Infos.IdentifiantServiceWindows)) {
      if (!MemeVersion) {
        Retirer(Infos.IdentifiantServiceWindows, !AChargementInitial);
        continue;
      }
      Serveur->ChangerLibelles(Infos.Nom, Infos.Descriptif);
      Serveur->SetCheminCompletExe(Infos.CheminCompletExe);
      Serveur->DefinirInformationServeur(Infos.Version, Infos.Plateforme, Infos.PaysDistribution);
      if (!AChargementInitial)
        Serveur->GetInvocateurAbonnes().Diffuseur()->SurSignalement(IRef<IGestionServeurAdministre>(Serveur));
      // Being listed again is a reason to try a server whose channel is down; a connected one is
      // not disturbed.
      if (!Serveur->EstCanalConnecte()) Serveur->ActiverConnecteur();
    } else if (MemeVersion && !Tubes.contains(Infos.NomTubeNomme)) {
      // Noted at once, so that a later entry of this same list naming the same pipe is left out as
      // well.
      Tubes.insert(Infos.NomTubeNomme);
      // The local servers listen on machine pipes, which every user of the machine reaches.
      DeclarerTubeMachine(Infos.NomTubeNomme);
      TPossede<TGestionServeurAdministreSignale> Nouveau = FInstanciateur->CreerGestionServeur(
          Creer<TFabriqueConnecteursClientsTubesNommes>(Infos.NomTubeNomme), Infos.GUID);
      // Identifier, labels, path and version are all set before Ajouter, because from there on
      // subscribers can see the server and its connector runs.
      Nouveau->SetIdentifiantUnique(Infos.IdentifiantServiceWindows);
      Nouveau->ChangerLibelles(Infos.Nom, Infos.Descriptif);
      Nouveau->SetNomServiceWindows(Infos.IdentifiantServiceWindows);
      Nouveau->SetCheminCompletExe(Infos.CheminCompletExe);
      Nouveau->DefinirInformationServeur(Infos.Version, Infos.Plateforme, Infos.PaysDistribution);
      Ajouter(Infos.IdentifiantServiceWindows, std::move(Nouveau), !AChargementInitial, Infos.NomTubeNomme);
    }
  }
}

void TGestionServeursAdministres::AjouterServeurListeADistance(const String& AIdentifiant, bool ADiffere) {
  if (ADiffere) {
    // Queued with the identifier alone. The entry is read from the list when the treatment runs,
    // so labels changed in between are taken into account.
    FTraitementDiffere->AjouterTraitement(Creer<TTraitementDiffereAjoutServeurADistance>(FCible.Ref(), AIdentifiant),
                                          true);
    return;
  }
  const TypeServeurAdministreADistance Serveur = FListeDistante->GetServeur(AIdentifiant);
  AjouterServeurADistance(Serveur.AdresseServeur, Serveur.PortServeur, AIdentifiant, Serveur.Nom, Serveur.Description,
                          false);
}

void TGestionServeursAdministres::ModifierServeurListeADistance(const String& AIdentifiant) {
  TGestionServeurAdministreSignale* const Serveur = GetServeur(AIdentifiant);
  // Not in the set when its deferred addition has yet to run; that addition will read the new
  // labels itself. The address needs no handling here, since the list turns its change into a
  // removal and an addition.
  if (!Serveur) return;
  const TypeServeurAdministreADistance Entree = FListeDistante->GetServeur(AIdentifiant);
  Serveur->ChangerLibelles(Entree.Nom, Entree.Description);
}

void TGestionServeursAdministres::SupprimerServeurListeADistance(const String& AIdentifiant) {
  Retirer(AIdentifiant, true);
}

void TGestionServeursAdministres::SupprimerServeur(TGestionServeurAdministreSignale* AServeur, bool AConfirmer) {
  if (!AServeur) return;
  // The question and the helper's request wait in loops where the server may leave the set: it is known by its
  // identifier from here on.
  const String Identifiant = AServeur->GetIdentifiantUnique();
  if (ListeDistanteActive())
    SupprimerServeurADistance(Identifiant, AConfirmer);
  else
    SupprimerServeurLocal(Identifiant, AServeur->GetNomServiceWindows(), AConfirmer);
}

void TGestionServeursAdministres::SupprimerServeurADistance(const String& AIdentifiant, bool AConfirmer) {
  // With AConfirmer and no dialogues registered, Confirmer answers no and nothing is removed.
  if (AConfirmer && !Confirmer(GestionServeurs_RS_ConfirmerSuppressionDistance.Chaine())) return;
  // The server leaves the set through the list's notification; an entry already gone changes nothing.
  FListeDistante->SupprimerServeur(AIdentifiant);
}

void TGestionServeursAdministres::SupprimerServeurLocal(const String& AIdentifiant, const String& ANomService,
                                                        bool AConfirmer) {
  // Decides both the wording of the question and whether a service must be removed. Without a
  // service manager or a service name the server counts as not installed.
  const bool Installe = FServices && !ANomService.isEmpty() && FServices->ServiceNTEstInstalle(ANomService);
  if (AConfirmer && !Confirmer(Installe ? FTextes.MessageConfirmationSuppressionServeurAvecSWin
                                        : FTextes.MessageConfirmationSuppressionServeurSansSWin))
    return;
  // Removed meanwhile, by another request for the same server.
  if (!GetServeur(AIdentifiant)) return;
  if (Installe) {
    // An exception here is not caught: it leaves before the machine's list and the set have been
    // touched.
    DemanderSuppressionServiceWindows(ANomService, true, false);
  }
  // Its service gone, the server leaves the bar whatever becomes of its entry in the machine's list.
  String Erreur;
  try {
    // A separate object on the same file, made with the delay reserved for this removal;
    // FListeLocale keeps its own.
    if (FListeLocale)
      TPersistanceInfosServeursAdministres(FListeLocale->NomFichier(), DelaiVerrouSuppressionServeurLocal)
          .SupprimerServeur(ANomService);
  } catch (const Exception& E) {
    Erreur = E.Message();
  }
  // Done before the message, so the server has already left the set while the error box is open.
  Retirer(AIdentifiant, true);
  if (const IRef<IDialoguesServeur> Dialogue = Dialogues(); Dialogue && !Erreur.isEmpty())
    Dialogue->AfficherErreur(Format(GestionServeurs_RS_ListeLocaleNonModifiee_S, {Erreur}));
}

bool TGestionServeursAdministres::PeutAjouterServeur() {
  // A maximum of 0 forbids additions altogether. With a maximum of 3, a set of 2 servers accepts
  // one more and a set of 3 does not. Servers from remote sources are not added this way.
  if (FAdministrationADistance.Active_MonoServeur || ListeDistanteActive() || FNombreMaximumServeurs == 0) return false;
  return Integer(FServeurs.size()) < FNombreMaximumServeurs;
}

// Looks for a server executable of exactly the console's version, preferring the one whose folder
// is nearest to the console's. For a console in "/opt/app/v2/", a candidate in the same folder
// scores 12 and one in "/opt/old/" scores 5, so the first wins. Empty when none fits.
String TGestionServeursAdministres::GetExecutableServeurCompatible() {
  QStringList Candidats;
  for (const TEntree& Entree : FServeurs)
    Candidats << Entree.Serveur->GetCheminCompletExe();
  if (FListeLocale)
    for (const TypeInfosExecutable& Executable : FListeLocale->GetInfosServeursAdministres().InfosExecutables)
      Candidats << Executable.CheminCompletExe;
  const String DossierConsole = Dossier(CheminExecutableCourant());
  String Meilleur;
  // Below any real score, so that a candidate sharing no folder at all, with score 0, can still be
  // chosen.
  qsizetype LongueurMeilleure = -1;
  for (const String& Candidat : Candidats) {
    if (Candidat.isEmpty() || !QFileInfo(Candidat).isFile()) continue;
    // Every executable of this system is built for the platform of the running one.
    if (GetPlateformeExecutable() != FInformation->GetPlateforme()) continue;
    try {
      // The version is read from the file itself, after the cheaper tests. A file whose version
      // cannot be read is skipped and does not end the search.
      if (!(TypeVersion::DepuisFichier(Candidat) == FInformation->GetVersion())) continue;
    } catch (const Exception&) {
      continue;
    }
    const qsizetype Longueur = LongueurDossierCommun(Dossier(Candidat), DossierConsole);
    // Strictly greater: on a tie the first candidate stays, and the servers of the set come before
    // the executables of the machine's list.
    if (Longueur > LongueurMeilleure) {
      Meilleur = Candidat;
      LongueurMeilleure = Longueur;
    }
  }
  return Meilleur;
}

TGestionServeurAdministreSignale* TGestionServeursAdministres::GetServeurDemarre(const String& AGuid) {
  // Compares the server's own GUID, not the identifier under which the set files it, and requires
  // a connection: a server that is listed but not yet reachable does not count as started.
  for (const TEntree& Entree : FServeurs)
    if (Entree.Serveur->GetIdentifiant() == AGuid && Entree.Serveur->GetEtat().Connecte) return Entree.Serveur.Get();
  return nullptr;
}

void TGestionServeursAdministres::LancerServeurLocal(const String& AGuid) {
  // An empty text means that no confirmation is asked.
  if (!FTextes.MessageConfirmationAjoutServeur.isEmpty() && !Confirmer(FTextes.MessageConfirmationAjoutServeur)) return;
  const String Executable = GetExecutableServeurCompatible();
  if (Executable.isEmpty()) {
    if (const IRef<IDialoguesServeur> Dialogue = Dialogues())
      Dialogue->AfficherInformation(GestionServeurs_RS_ExecutableIntrouvable.Chaine(), String());
    return;
  }
  IRef<IProgression> Patience;
  // Without a factory no wait window shows, and the start goes on just the same.
  if (const IRef<IFabriqueProgression> Fabrique = TSingletonDictionnaireExtensions::Get<IFabriqueProgression>(true))
    Patience =
        Fabrique->CreerProgression({TZvPatienceOption::ZVPOInfinie}, GestionServeurs_RS_DemarrageApplication.Chaine());
  // This GUID is the link between the process started here and the server that announces itself
  // later: GetServeurDemarre looks for it.
  const String Guid = AGuid.isEmpty() ? TZvFactoryGUID::CreateGUID() : AGuid;
  // The new server enters the set through its own announcement, never through this object.
  TPossede<TGestionServeurAdministreSignale> Temporaire =
      FInstanciateur->CreerGestionServeur(Creer<TFabriqueConnecteursClientsTubesNommes>(String()), Guid);
  // This object serves just to start the executable. It is not put in FServeurs and goes when the
  // method returns.
  Temporaire->SetCheminCompletExe(Executable);
  if (FServices) Temporaire->LancerServeur(1, false, true);
  // The wait is bounded and cut into short steps, with the set examined after each. Past the limit
  // the method returns without a message; a slower server can still enter the set later through
  // its announcement.
  const Int64 Fin = THorlogeApplication::Maintenant() + DelaiDemarrageServeurLocal;
  while (THorlogeApplication::Maintenant() < Fin) {
    const IRef<IConditionFinDAttente> Pas(
        Creer<TConditionAttenteDelai>(PasAttenteDemarrageServeurLocal, &THorlogeApplication::Maintenant));
    // Its end is a time alone, which nothing else may wake the wait for.
    FAttente->Attendre(Pas.Get(), PasAttenteDemarrageServeurLocal);
    // The set may have changed during the wait: it is read afresh.
    if (TGestionServeurAdministreSignale* const Serveur = GetServeurDemarre(Guid)) {
      // Released here and not at the end of the method, so that the wait window is let go before
      // the labels are edited.
      Patience = nullptr;
      Serveur->ModifierLibelles();
      return;
    }
  }
}

TypeEtatServeurAdministre TGestionServeursAdministres::GetEtatServeur(const String& AIdentifiant) {
  TGestionServeurAdministreSignale* const Serveur = GetServeur(AIdentifiant);
  // An unknown identifier gives a default state instead of an error, so callers can ask about a
  // server that has just left.
  return Serveur ? Serveur->GetEtat() : TypeEtatServeurAdministre{};
}

void TGestionServeursAdministres::Vider() {
  FEntiteListeDistante = nullptr;
  // The answers still to come are dropped with it.
  FResolution = nullptr;
  // The servers go without a notification to the set's subscribers, unlike in Retirer.
  FServeurs.clear();
  // The remote list can outlive the set, so the subscription must be withdrawn explicitly.
  if (FListeDistante && FAbonneListeDistante) FListeDistante->GetAbonnes().Desabonner(FAbonneListeDistante);
  FAbonneListeDistante = nullptr;
  FSignalement = nullptr;
}

void DeclarerMetaInfosGestionServeursAdministres() {
  DeclarerServicesSignalement();
  // To be called before the first set is constructed: its constructor creates the multiple invoker
  // for this interface and, unlike the remote list, does not declare the service itself.
  DeclarerServiceInvocable<IAbonneGestionServeursAdministres>();
}
