/*
 * Turns inotify events into at most one change report per idle pass. The notification thread
 * compares the file's last-write time with the one it last saw and raises an atomic flag; Executer
 * takes that flag on the main thread and calls the handler, so several writes between two passes
 * give one report. An exception that ends the thread also comes out through Executer, which drops
 * the thread and later starts another. Stopping goes through an eventfd that the thread polls
 * beside inotify.
 */
#include "application/SurveillantModificationFichier.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ExceptionSysteme.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// On an ancestor, only an entry that appears or the loss of the ancestor itself can change which
// folder is the nearest.
constexpr uint32_t MasqueApparition = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// FILE_NOTIFY_CHANGE_SIZE alone gives IN_DELETE_SELF | IN_MOVE_SELF | IN_MODIFY. The first two are
// set whatever the flags, since losing the folder must end the watch on it.
uint32_t MasqueInotify(Cardinal AFlagNotifications) {
  uint32_t Masque = IN_DELETE_SELF | IN_MOVE_SELF;
  if (AFlagNotifications & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
    Masque |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
  if (AFlagNotifications & FILE_NOTIFY_CHANGE_ATTRIBUTES) Masque |= IN_ATTRIB;
  if (AFlagNotifications & FILE_NOTIFY_CHANGE_SIZE) Masque |= IN_MODIFY;
  // A file replaced by renaming another over it raises IN_MOVED_TO and no IN_MODIFY, so writes
  // alone would not be enough.
  if (AFlagNotifications & FILE_NOTIFY_CHANGE_LAST_WRITE)
    Masque |= IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE;
  return Masque;
}

// In nanoseconds; -2 for a file that does not exist.
Int64 LastWriteTime(const String& ANomFichier) {
  struct stat Info {};
  if (::stat(QFile::encodeName(ANomFichier).constData(), &Info) != 0) return -2;
  return Int64(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec;
}

// The folder itself when it exists, else its nearest existing ancestor.
String DossierExistant(String ADossier) {
  while (!QFileInfo::exists(ADossier)) {
    const String Parent = QFileInfo(ADossier).path();
    // The root is its own parent; without this test the loop would not end there.
    if (Parent == ADossier) break;
    ADossier = Parent;
  }
  return ADossier;
}

}  // namespace

TThreadNotificationsFichier::TThreadNotificationsFichier(const String& ANomFichier, Cardinal AFlagNotifications)
    : TZvThread(nullptr, false),
      FNomFichier(ANomFichier),
      FFlagNotifications(AFlagNotifications),
      FEventFinThreadPrincipal(::eventfd(0, EFD_CLOEXEC)) {
  if (!FEventFinThreadPrincipal) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"eventfd"_s);
  // The time seen when watching starts: only a later write is a change.
  FLastWriteTime = LastWriteTime(FNomFichier);
}

// Only waits, without signalling: a thread still polling must have been given Arreter first.
TThreadNotificationsFichier::~TThreadNotificationsFichier() { WaitFor(); }

void TThreadNotificationsFichier::Arreter() {
  const uint64_t Un = 1;
  // An eventfd takes an 8-byte value. The thread never reads it back, so the event stays signalled
  // and is seen even when the thread has not reached poll yet.
  [[maybe_unused]] const ssize_t Ecrit = ::write(FEventFinThreadPrincipal.Get(), &Un, sizeof Un);
  WaitFor();
}

void TThreadNotificationsFichier::Execute() {
  const TDescripteurPossede Inotify(::inotify_init1(IN_CLOEXEC));
  if (!Inotify) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"inotify_init1"_s);
  Surveiller(Inotify.Get());
}

// Watches the file's folder, or the nearest existing ancestor until the folder appears.
void TThreadNotificationsFichier::Surveiller(int AInotify) {
  const String Dossier = QFileInfo(FNomFichier).absolutePath();
  for (;;) {
    const String Surveille = DossierExistant(Dossier);
    const bool DossierPresent = Surveille == Dossier;
    const int Veille =
        ::inotify_add_watch(AInotify, QFile::encodeName(Surveille).constData(),
                            (DossierPresent ? MasqueInotify(FFlagNotifications) : MasqueApparition) | IN_ONLYDIR);
    if (Veille < 0) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"inotify_add_watch"_s);
    // A write made before the watch was in place (the thread starting late, the folder just created) has no
    // event of its own.
    if (DossierPresent) NoterSiModifie();
    bool Changer = false;
    while (!Changer) {
      pollfd Attentes[2] = {{FEventFinThreadPrincipal.Get(), POLLIN, 0}, {AInotify, POLLIN, 0}};
      if (::poll(Attentes, 2, -1) < 0) {
        if (errno == EINTR) continue;
        throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"poll"_s);
      }
      // The stop is tested before the inotify descriptor, so events still queued are left unread
      // once it is signalled.
      if (Attentes[0].revents) return;
      alignas(inotify_event) char Tampon[4096];
      const ssize_t Lu = ::read(AInotify, Tampon, sizeof Tampon);
      if (Lu < 0) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"read (inotify)"_s);
      // Any event of the watched folder may be the file's: its last-write time decides. An event of an
      // ancestor, or of a folder that went away, means: look again for the folder.
      Changer = !DossierPresent || !QFileInfo::exists(Dossier);
      if (!Changer) NoterSiModifie();
    }
    ::inotify_rm_watch(AInotify, Veille);
  }
}

// Any difference counts, not only a later time: deleting the file moves the time to -2 and is a
// change, creating it again is another, and so is restoring an older copy. After Start only the
// thread touches FLastWriteTime, so it needs no lock, unlike the flag shared with the main thread.
void TThreadNotificationsFichier::NoterSiModifie() {
  const Int64 Temps = LastWriteTime(FNomFichier);
  if (Temps == FLastWriteTime) return;
  FLastWriteTime = Temps;
  FFichierModifie = true;
  ReveillerControleur();
}

TSurveillantModificationFichier::TSurveillantModificationFichier(String AFichier,
                                                                 ITraitementSurModificationFichier* ATraitement,
                                                                 Cardinal AFlagNotifications)
    : TServiceNorvikNonReentrant(true),
      FFichier(std::move(AFichier)),
      FTraitement(ATraitement),
      FFlagNotifications(AFlagNotifications) {
  Demarrer();
}

TSurveillantModificationFichier::~TSurveillantModificationFichier() {
  if (FThread && !FThread->Finished()) FThread->Arreter();
}

bool TSurveillantModificationFichier::Executer() {
  if (!FTraitement) return true;
  if (FThread && FThread->Finished()) {
    if (const std::unique_ptr<Exception> Erreur = FThread->PrendreExceptionFatale()) {
      // Moved to a local so that the failed thread is freed even if the handler raises; the empty
      // FThread is also what begins the relaunch delay below.
      const std::unique_ptr<TThreadNotificationsFichier> Thread = std::move(FThread);
      FRelance = 0;
      FTraitement->SurErreurSurveillance(FFichier, *Erreur);
    }
  } else if (FThread && FThread->PrendreFichierModifie()) {
    FTraitement->SurModificationFichier(FFichier);
  }
  if (!FThread) {
    const Int64 LMaintenant = THorlogeApplication::Maintenant();
    // Zero means no relaunch is planned. A first pass at 10000 sets 70000 and starts nothing; the
    // first pass at or after 70000 starts the new thread.
    if (FRelance == 0) {
      FRelance = LMaintenant + DelaiRelanceSurveillanceMs;
    } else if (LMaintenant >= FRelance) {
      FRelance = 0;
      Demarrer();
    }
  }
  return true;
}

void TSurveillantModificationFichier::Demarrer() {
  FThread = std::make_unique<TThreadNotificationsFichier>(FFichier, FFlagNotifications);
  FThread->Start();
}
