/*
 * Runs a poll loop around one configuration object guarded by FSectionCritique. Callers' changes
 * enter through the public operations and the loop writes them to the parameter file, while
 * changes to the file or to the machine's proxy settings come back into the same object. Revisions
 * tie this together: a caller's copy is current when its revision equals the configuration's, and
 * the file needs writing when FRevisionDerniereEcriture differs from it. An eventfd wakes the loop
 * for changes, queued treatments and the stop request, and an inotify descriptor for the watched
 * folder. Parsing and treatments work on a copy outside the lock.
 */
#include "http/configuration/ThreadConfigClientsHttp.h"

#include "application/PersistanceParametresApplicatif.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/fichiers/DroitsDossierPartage.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/ExceptionSysteme.h"

#include <QFile>

#include <optional>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

// The loop wakes at least this often to follow the machine's settings.
constexpr int DelaiAttenteBoucleMs = 10000;

// Brings an outside change of the file into the live configuration. The file has to be loaded
// first, because Relire takes its values from the persistence's node tree; the controller is woken
// last, when the new values are in place.
class TTraitementModifExterneConfigClientsHttp final
    : public TImplemente<TObjetInterfacable, ITraitementModifExternePersistanceApplicatif> {
  NORVIK_CLASSE(TTraitementModifExterneConfigClientsHttp, TObjetInterfacable);

  explicit TTraitementModifExterneConfigClientsHttp(TThreadConfigClientsHttp* AThread)
      : TImplemente(true), FThread(AThread) {}

  void SurModificationExterne(IPersistanceParametresApplicatif* APersistance, bool) override {
    APersistance->LireFichier();
    FThread->Relire();
    FThread->ReveillerControleur();
  }

private:
  // Not owned: the thread creates this object in Execute and releases its persistence there before
  // it ends.
  TThreadConfigClientsHttp* FThread;
};

// Sets FConfig without the lock, as the thread is still suspended. The wake-up given to FTravaux
// writes to FEvenement, which is opened only in the body, so nothing may be posted before the
// constructor has returned.
TThreadConfigClientsHttp::TThreadConfigClientsHttp(const String& ANomDossierFichierConfig, const String& AUserAgent)
    : TZvThread(nullptr, true), FNomDossierASurveiller(ANomDossierFichierConfig), FTravaux([this] { Reveiller(); }) {
  // Non-blocking, so that TraiterEvenement can read the counter without hanging when nothing was
  // signalled; close-on-exec keeps the descriptor out of programs the process starts.
  FEvenement = TDescripteurPossede(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!FEvenement) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"CreateEvent"_s);
  const TypeRestrictionsApiWindows& Restrictions = RestrictionsApi();
  // The user agent and the two system TLS values are set at each start because the file does not
  // carry them.
  FConfig.SetUserAgent(AUserAgent);
  FConfig.SetUtiliserVersionsTLSDuSysteme(Restrictions.UtiliserVersionsTLSDuSysteme);
  FConfig.SetSansSupportTls1_3(Restrictions.WinhttpSansSupportTls1_3);
  // These two defaults serve while the file has no Version1 node; otherwise LireXml sets both
  // lists from the file. Being in the known exceptions does not make a host bypass the proxy:
  // ProxyPourServeur is given the system or the Norvik exceptions.
  FConfig.SetTabExceptionsProxiesConnues({u"127.0.0.1"_s, u"localhost"_s, u"<local>"_s});
  FConfig.SetTabUrlTest({u"https://www.debian.org/"_s, u"https://www.wikipedia.org/"_s});
}

// The thread uses this object's members, so it must have ended before they are destroyed. Queued
// treatments are finished first, which can make the destruction last as long as they do.
TThreadConfigClientsHttp::~TThreadConfigClientsHttp() {
  DemanderArret();
  WaitFor();
}

// Adds no separator, hence the final slash required of the folder: without it, "/a/b" would name a
// file beside the folder instead of one inside it.
String TThreadConfigClientsHttp::NomFichier() const {
  return FNomDossierASurveiller + NomFichierConfigClientsHttp.toString();
}

// Adds 1 to the eventfd counter, so several signals sent before the loop reads it merge into one
// wake-up. EAGAIN means that the counter is full and thus already readable: the loop will wake
// anyway, and this is no error.
void TThreadConfigClientsHttp::SignalerEvenement() {
  const uint64_t Un = 1;
  if (::write(FEvenement.Get(), &Un, sizeof(Un)) < 0 && errno != EAGAIN)
    throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"SetEvent"_s);
}

// The same signal without an exception, for the queue's wake-up and for the steps run under the
// lock, which a throw would cut short.
void TThreadConfigClientsHttp::Reveiller() noexcept {
  const uint64_t Un = 1;
  static_cast<void>(::write(FEvenement.Get(), &Un, sizeof(Un)));
}

// The closure runs in FTravaux.Traiter on the configuration thread, so FTraitementsEnCours is
// touched by that thread alone and needs no lock.
void TThreadConfigClientsHttp::AjouterTraitement(const IRef<ITraitementConfigClientsHttp>& ATraitement) {
  // A treatment's count is atomic: the reference may cross to the thread.
  FTravaux.Poster([this, ATraitement] { FTraitementsEnCours.append(ATraitement); });
}

// The flag is set before the signal. The other way round, the loop could wake, find no stop
// request and go back to waiting with no further signal to come.
void TThreadConfigClientsHttp::DemanderArret() {
  FArretDemande = true;
  SignalerEvenement();
}

// Equal revisions are taken to mean equal content, so each change of the configuration has to
// raise its revision. With the source at 12 and the copy at 10, the copy becomes 12 and the result
// is true; a second call finds 12 twice and returns false.
bool TThreadConfigClientsHttp::RafraichirCopie(const TypeConfigClientsHttp& ASource, TypeConfigClientsHttp& ACopie) {
  if (ACopie.GetRevision() == ASource.GetRevision()) return false;
  ACopie = ASource.Dupliquer();
  return true;
}

// The machine's settings are read and the copy refreshed under one hold of the lock, so the copy
// includes what was just read.
bool TThreadConfigClientsHttp::VerifierChangementConfig(TypeConfigClientsHttp& AConfig, bool AVerifierConfigSysteme) {
  const std::lock_guard Verrou(FSectionCritique);
  if (AVerifierConfigSysteme) VerifierConfigSysteme();
  return RafraichirCopie(FConfig, AConfig);
}

// AChangement may run twice, now on the configuration and later on the working copy. It must
// therefore hold its arguments by value and act only on the object it is given.
void TThreadConfigClientsHttp::Changer(const TChangement& AChangement) {
  AChangement(FConfig);
  if (FCopieSortie) FChangementsPendantCopie.push_back(AChangement);
}

// With the caller's copy at 7 and the configuration at 9, the copy becomes 9, AModification is not
// run and the result is true. With both at 9, a change that takes the configuration to 10 gives
// true, and one that sets a value already in place leaves 9 and gives false.
template <class F>
bool TThreadConfigClientsHttp::ModifierAvec(TypeConfigClientsHttp& AConfig, F AModification) {
  bool Resultat;
  {
    const std::lock_guard Verrou(FSectionCritique);
    if (AConfig.GetRevision() != FConfig.GetRevision()) {
      RafraichirCopie(FConfig, AConfig);
      Resultat = true;
    } else {
      AModification();
      Resultat = RafraichirCopie(FConfig, AConfig);
    }
  }
  // Sent after the lock is released, so that the woken thread does not run straight into it. A
  // signal without a change costs one pass: TraiterEvenement compares revisions before it writes.
  SignalerEvenement();
  return Resultat;
}

bool TThreadConfigClientsHttp::Modifier(TypeConfigClientsHttp& AConfig, TChangement AChangement) {
  // Capturing by reference is enough here, since ModifierAvec runs this lambda before it returns.
  // AChangement itself is copied by Changer when a working copy is out and may then run after this
  // call has ended.
  return ModifierAvec(AConfig, [&] { Changer(AChangement); });
}

void TThreadConfigClientsHttp::VerifierNomServeur(const String& ANom) {
  if (ANom.contains(u'/')) throw Exception(ConfigClientsHttp_RS_ServeurAvecBarre);
}

bool TThreadConfigClientsHttp::SetAnciennesVersionsTLS(bool AAnciennesVersionsTLS, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig,
                  [=](TypeConfigClientsHttp& ACible) { ACible.SetAnciennesVersionsTLS(AAnciennesVersionsTLS); });
}

bool TThreadConfigClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre,
                                                   TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.SetGenreConfigProxy(AGenre); });
}

// The configuration's setter also enters the proxy in the list of known proxies, so one call can
// raise the revision more than once.
bool TThreadConfigClientsHttp::SetProxyHttpNorvik(const String& AProxy, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.SetProxyHttpNorvik(AProxy); });
}

bool TThreadConfigClientsHttp::SetProxyHttpsNorvik(const String& AProxy, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.SetProxyHttpsNorvik(AProxy); });
}

bool TThreadConfigClientsHttp::SetTabExceptionsProxiesNorvik(const QStringList& ATabExceptions,
                                                             TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig,
                  [=](TypeConfigClientsHttp& ACible) { ACible.SetTabExceptionsProxiesNorvik(ATabExceptions); });
}

bool TThreadConfigClientsHttp::SetUrlConfigProxies(const String& AUrl, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.SetUrlConfigProxies(AUrl); });
}

bool TThreadConfigClientsHttp::AjouterProxyConnu(const String& AProxy, TypeConfigClientsHttp& AConfig) {
  VerifierNomServeur(AProxy);
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.AjouterProxyConnu(AProxy); });
}

// Removal and addition form one change, applied under one hold of the lock and replayed together.
// Removing AAvant also empties the Norvik proxy fields that name it and drops its credentials; a
// proxy that the system settings use stays in the list.
bool TThreadConfigClientsHttp::RenommerProxyConnu(const String& AAvant, const String& AApres,
                                                  TypeConfigClientsHttp& AConfig) {
  VerifierNomServeur(AApres);
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) {
    // Removal comes first because the list ignores case: when "proxy1" becomes "PROXY1", adding
    // first would find an equal entry and insert nothing, and the removal would then leave
    // neither.
    ACible.SupprimerProxyConnu(AAvant);
    ACible.AjouterProxyConnu(AApres);
  });
}

bool TThreadConfigClientsHttp::SupprimerTabProxiesConnus(const QStringList& ATabProxies,
                                                         TypeConfigClientsHttp& AConfig) {
  // The whole list makes one change, so a stale copy drops all the removals and never just some of
  // them.
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) {
    for (const String& Proxy : ATabProxies)
      ACible.SupprimerProxyConnu(Proxy);
  });
}

bool TThreadConfigClientsHttp::AjouterExceptionProxiesConnue(const String& AException, TypeConfigClientsHttp& AConfig) {
  VerifierNomServeur(AException);
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.AjouterExceptionProxiesConnue(AException); });
}

// Removing AAvant also takes it out of Norvik's own exceptions. An exception of the system
// settings is left in place.
bool TThreadConfigClientsHttp::RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres,
                                                              TypeConfigClientsHttp& AConfig) {
  VerifierNomServeur(AApres);
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) {
    ACible.SupprimerExceptionProxiesConnue(AAvant);
    ACible.AjouterExceptionProxiesConnue(AApres);
  });
}

bool TThreadConfigClientsHttp::SupprimerTabExceptionsProxiesConnues(const QStringList& ATabExceptions,
                                                                    TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) {
    for (const String& Exception : ATabExceptions)
      ACible.SupprimerExceptionProxiesConnue(Exception);
  });
}

// VerifierNomServeur is not called here, since an address normally contains slashes.
bool TThreadConfigClientsHttp::AjouterUrlConfigProxiesConnue(const String& AUrl, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.AjouterUrlConfigProxiesConnue(AUrl); });
}

// When AAvant is the configuration address in use, its removal empties that setting too.
bool TThreadConfigClientsHttp::RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres,
                                                              TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) {
    ACible.SupprimerUrlConfigProxiesConnue(AAvant);
    ACible.AjouterUrlConfigProxiesConnue(AApres);
  });
}

bool TThreadConfigClientsHttp::SupprimerTabUrlConfigProxiesConnues(const QStringList& ATabUrl,
                                                                   TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) {
    for (const String& Url : ATabUrl)
      ACible.SupprimerUrlConfigProxiesConnue(Url);
  });
}

bool TThreadConfigClientsHttp::AjouterUrlTest(const String& AUrl, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.AjouterUrlTest(AUrl); });
}

bool TThreadConfigClientsHttp::RenommerUrlTest(const String& AAvant, const String& AApres,
                                               TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) {
    ACible.SupprimerUrlTest(AAvant);
    ACible.AjouterUrlTest(AApres);
  });
}

bool TThreadConfigClientsHttp::SupprimerTabUrlTest(const QStringList& ATabUrl, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) {
    for (const String& Url : ATabUrl)
      ACible.SupprimerUrlTest(Url);
  });
}

// Whatever changed meanwhile: the caller's copy is refreshed in any case.
bool TThreadConfigClientsHttp::AdopterConfigSysteme(const TypeInfoProxyHttp& ACopie, TypeConfigClientsHttp& AConfig) {
  using enum TypeGenreConfigProxyClientsHttp;
  bool Resultat;
  {
    const std::lock_guard Verrou(FSectionCritique);
    // Read under the same hold of the lock as the comparison below, so ACopie is compared with
    // what the configuration now contains. If the machine's settings have moved on, the genre
    // stays as it was and the caller finds the new settings in its refreshed copy.
    VerifierConfigSysteme();
    if (FInfoProxyParDefautSysteme == ACopie)
      Changer([](TypeConfigClientsHttp& ACible) { ACible.SetGenreConfigProxy(gcpConfigSysteme); });
    Resultat = RafraichirCopie(FConfig, AConfig);
  }
  SignalerEvenement();
  return Resultat;
}

bool TThreadConfigClientsHttp::AppliquerPropositionModifConfig(
    const TypePropositionModifConfigClientsHttp& AProposition, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [=](TypeConfigClientsHttp& ACible) { ACible.AppliquerPropositionModif(AProposition); });
}

// Looks in the configuration itself, as the callers' copies carry no credentials. The lookup can
// store another scheme, so revisions are compared before and after it. It does not go through
// Changer because a replay would then write to the caller's output arguments after the call has
// ended.
bool TThreadConfigClientsHttp::TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                                                   Cardinal& ASchemaRetenu, TypeInfoAuthHttp& AInfoAuth) {
  bool Resultat, Change;
  {
    const std::lock_guard Verrou(FSectionCritique);
    const Integer Revision = FConfig.GetRevision();
    // Kept before the lookup overwrites AInfoAuth: the entry the caller came with influences the
    // result, so a replay has to start from the same one.
    const TypeInfoAuthHttp InfoAuthDonnee = AInfoAuth;
    Resultat = FConfig.TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, ASchemaRetenu, AInfoAuth);
    // A lookup that changed nothing leaves nothing to replay.
    if (FCopieSortie && Revision != FConfig.GetRevision())
      FChangementsPendantCopie.push_back([=](TypeConfigClientsHttp& ACible) {
        // The replay only repeats the effect on the stored entry. Its outputs are dropped, since
        // the caller already has its answer.
        Cardinal SchemaRetenu;
        TypeInfoAuthHttp InfoAuth = InfoAuthDonnee;
        ACible.TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, SchemaRetenu, InfoAuth);
      });
    Change = Revision != FConfig.GetRevision();
  }
  if (Change) SignalerEvenement();
  return Resultat;
}

// Takes no caller's copy, so nothing is dropped as stale and the last call wins. The revision
// rises even for identical credentials, which causes a write of the file and a refresh of older
// copies.
void TThreadConfigClientsHttp::SetInfoAuthProxy(const String& AProxy, const TypeInfoAuthHttp& AInfoAuth) {
  {
    const std::lock_guard Verrou(FSectionCritique);
    Changer([=](TypeConfigClientsHttp& ACible) { ACible.SetInfoAuthProxy(AProxy, AInfoAuth); });
  }
  SignalerEvenement();
}

QStringList TThreadConfigClientsHttp::GetTabProxiesAvecInfoAuth() {
  const std::lock_guard Verrou(FSectionCritique);
  QStringList Copie;
  // Built again from the characters, so that the result shares no buffer with the configuration's
  // strings.
  for (const String& Proxy : FConfig.GetTabProxiesAvecInfoAuth())
    Copie.append(String(Proxy.constData(), Proxy.size()));
  return Copie;
}

// Proxies without credentials leave the revision alone, and a list made up of such names wakes
// nobody.
void TThreadConfigClientsHttp::SupprimerInfoAuthDeProxies(const QStringList& ATabProxies) {
  bool Change;
  {
    const std::lock_guard Verrou(FSectionCritique);
    const Integer Revision = FConfig.GetRevision();
    Changer([=](TypeConfigClientsHttp& ACible) {
      for (const String& Proxy : ATabProxies)
        ACible.SupprimerInfoAuthDeProxy(Proxy);
    });
    Change = Revision != FConfig.GetRevision();
  }
  if (Change) SignalerEvenement();
}

// Under the lock.
void TThreadConfigClientsHttp::VerifierConfigSysteme() {
  const TypeInfoProxyHttp InfoProxy = TypeInfoProxyHttp::GetConfigProxyParDefaut();
  // Settings identical to the last ones seen cost neither a revision nor a write.
  if (InfoProxy == FInfoProxyParDefautSysteme) return;
  FInfoProxyParDefautSysteme = InfoProxy;
  // Goes through Changer so that a working copy that is out receives the new settings too.
  Changer([InfoProxy](TypeConfigClientsHttp& ACible) { ACible.AffecterInfoProxySysteme(InfoProxy); });
  Reveiller();
}

// Under the lock.
void TThreadConfigClientsHttp::SupprimerServeursAvecBarre() {
  // Names that the system settings use survive this pass, because the removal methods refuse to
  // touch them.
  const Integer Revision = FConfig.GetRevision();
  Changer([](TypeConfigClientsHttp& ACible) {
    for (const String& Proxy : ACible.GetTabProxiesConnus())
      if (Proxy.contains(u'/')) ACible.SupprimerProxyConnu(Proxy);
    for (const String& Exception : ACible.GetTabExceptionsProxiesConnues())
      if (Exception.contains(u'/')) ACible.SupprimerExceptionProxiesConnue(Exception);
  });
  if (Revision != FConfig.GetRevision()) Reveiller();
}

// Calls must not nest: there is one flag and one list of pending changes, so one working copy at a
// time.
bool TThreadConfigClientsHttp::TravaillerSurCopie(const TChangement& ATravail) {
  TypeConfigClientsHttp Copie;
  {
    const std::lock_guard Verrou(FSectionCritique);
    // A plain copy rather than Dupliquer, because this object replaces the configuration
    // afterwards and must still have the credentials. The flag is set under the same hold of the
    // lock, so no change falls between the copy and the start of recording.
    Copie = FConfig;
    FCopieSortie = true;
  }
  const Integer RevisionCopie = Copie.GetRevision();
  const auto Reprendre = [&] {
    const std::lock_guard Verrou(FSectionCritique);
    FCopieSortie = false;
    // Emptied while taken, so the next working copy starts with no pending change.
    const std::vector<TChangement> Changements = std::exchange(FChangementsPendantCopie, {});
    // Left unchanged, the copy has nothing that the configuration lacks.
    if (Copie.GetRevision() == RevisionCopie) return false;
    // Replayed in the order in which they were made, so that the last change to a value wins here
    // too.
    for (const TChangement& Changement : Changements)
      Changement(Copie);
    // Above every revision handed out meanwhile, so that each copy of them is refreshed.
    while (Copie.GetRevision() <= FConfig.GetRevision())
      Copie.IncRevision();
    // Its revision is now above the configuration's. A copy taken at 20 and brought to 21 by
    // ATravail, while other changes took the configuration to 24, is raised to 25 if the replay
    // finds their values already in place.
    FConfig = std::move(Copie);
    return !Changements.empty();
  };
  {
    // During an exception this guard puts the copy back. After a normal run it is disarmed, so
    // that Reprendre runs once, in the return below, which needs its result.
    TALaSortie SiEchec(Reprendre);
    ATravail(Copie);
    SiEchec.Annuler();
  }
  return Reprendre();
}

void TThreadConfigClientsHttp::Relire() {
  // A file without a Version1 node leaves the copy unchanged, and the values set by the
  // constructor remain.
  const bool Rejoue =
      TravaillerSurCopie([this](TypeConfigClientsHttp& ACopie) { ACopie.LireXml(FPersistance->GetNodeRoot()); });
  const std::lock_guard Verrou(FSectionCritique);
  VerifierConfigSysteme();
  // The changes replayed on what was read are not in the file yet.
  if (Rejoue)
    Reveiller();
  else
    FRevisionDerniereEcriture = FConfig.GetRevision();
  // Done after the written revision is recorded: a removal then leaves the configuration ahead of
  // the file, which gets rewritten without the refused names.
  SupprimerServeursAvecBarre();
}

bool TThreadConfigClientsHttp::TraiterEvenement() {
  uint64_t Compte;
  // Reading resets the counter, and it comes before the work so that a signal sent during this
  // pass causes another one.
  static_cast<void>(::read(FEvenement.Get(), &Compte, sizeof(Compte)));
  // Read once, so that the closing below and the returned value rest on the same answer. A stop
  // requested during this pass is seen by the next one, which its own signal brings about.
  const bool ArretDemande = FArretDemande;
  FTravaux.Traiter();
  if (ArretDemande && FTraitementsEnCours.isEmpty()) {
    // Closed before the last look: a treatment either runs before the end or is refused.
    FTravaux.Fermer();
    FTravaux.Traiter();
  }
  if (!FTraitementsEnCours.isEmpty())
    TravaillerSurCopie([this](TypeConfigClientsHttp& ACopie) {
      // Walks a copy of the list, because finished treatments are removed from the original inside
      // the loop.
      const QList<IRef<ITraitementConfigClientsHttp>> Traitements = FTraitementsEnCours;
      for (const IRef<ITraitementConfigClientsHttp>& Traitement : Traitements) {
        Traitement->Traiter(ACopie);
        // Asked after Traiter, so a treatment that finishes in this pass has already put its
        // results in the working copy.
        if (Traitement->EstAcheve()) FTraitementsEnCours.removeOne(Traitement);
      }
    });
  // The snapshot and its revision are taken under the lock, but the file is written outside it, so
  // callers do not wait for the disk. A change made during the write has another revision and is
  // written at the next pass.
  std::optional<TypeConfigClientsHttp> AEcrire;
  {
    const std::lock_guard Verrou(FSectionCritique);
    if (FConfig.GetRevision() != FRevisionDerniereEcriture) {
      AEcrire = FConfig;
      FRevisionDerniereEcriture = FConfig.GetRevision();
    }
  }
  if (AEcrire) {
    AEcrire->EcrireXml(FPersistance->GetNodeRoot());
    if (FPersistance->EcrireFichier()) ProtegerFichierSecret(NomFichier());
    ReveillerControleur();
  }
  // Treatments taken from the queue at the last look keep the loop running until they are done.
  return ArretDemande && FTraitementsEnCours.isEmpty();
}

void TThreadConfigClientsHttp::Execute() {
  // Runs on each way out, exceptions included: the queue refuses further treatments and the
  // persistence is released on the thread that used it.
  const TALaSortie Liberer([this] {
    FTravaux.Fermer();
    FPersistance = nullptr;
  });
  FPersistance = TPersistanceParametresApplicatif::Create(NomFichier(), VersionFichierConfigClientsHttp.toString());
  FPersistance->SetTraitementModifExterne(Creer<TTraitementModifExterneConfigClientsHttp>(this));
  if (QFile::exists(NomFichier())) ProtegerFichierSecret(NomFichier());
  // Done before the end of the initialisation is signalled, so the creator finds the file's
  // settings in place.
  Relire();
  Int64 ProchaineVerification = TickCountCourant() + DelaiVerificationConfigSystemeMs;
  // The folder is watched before the creator goes on, so that a folder that cannot be watched fails the
  // creation rather than the thread later.
  const TDescripteurPossede Inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  if (!Inotify) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"FindFirstChangeNotification"_s);
  // The folder is watched rather than the file: a file replaced by a rename shows up here as
  // IN_MOVED_TO, while a watch on the file would stay with the replaced one.
  if (::inotify_add_watch(
          Inotify.Get(), QFile::encodeName(FNomDossierASurveiller).constData(),
          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY | IN_ONLYDIR) < 0)
    throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"FindFirstChangeNotification"_s);
  SignalerFinInitialisation();
  // A change made between the first reading and the start of the watch raised no event, hence one
  // check without waiting for any.
  FPersistance->VerifierModifExterne();

  for (;;) {
    pollfd Attentes[2] = {{FEvenement.Get(), POLLIN, 0}, {Inotify.Get(), POLLIN, 0}};
    const int Resultat = ::poll(Attentes, 2, DelaiAttenteBoucleMs);
    // A wait cut short by a signal counts as a timeout: Resultat stays negative and neither
    // descriptor is looked at.
    if (Resultat < 0 && errno != EINTR)
      throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"WaitForMultipleObjects"_s);
    if (Resultat > 0 && (Attentes[1].revents & POLLIN)) {
      alignas(inotify_event) char Tampon[4096];
      // Empties the descriptor before one single check, since the events' content is not used.
      // Being non-blocking, the read fails when nothing is left and ends the loop.
      while (::read(Inotify.Get(), Tampon, sizeof(Tampon)) > 0) {
      }
      FPersistance->VerifierModifExterne();
    }
    {
      const std::lock_guard Verrou(FSectionCritique);
      // With a wake-up at least every 10 s and a check due after 50 s, an idle thread reads the
      // settings about 50 to 60 s after the previous time.
      if (TickCountCourant() >= ProchaineVerification) {
        ProchaineVerification = TickCountCourant() + DelaiVerificationConfigSystemeMs;
        VerifierConfigSysteme();
      }
    }
    if (Resultat > 0 && (Attentes[0].revents & POLLIN) && TraiterEvenement()) break;
  }
}
