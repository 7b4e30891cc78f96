/*
 * Drives libcurl's multi handle with epoll: libcurl's callbacks record which sockets to watch and
 * when it next wants to be called, and the socket events or the passed delay are then handed back
 * to it. The worker's loop and a driving caller take the same path: serve and harvest the ended
 * transfers under the lock, release it, then tell the receivers. FSockets is itself watched
 * through FEpoll, so adding or removing that one descriptor decides whether socket events wake the
 * worker.
 */
#include "http/client/MoteurCurl.h"

#include "http/client/ExceptionWinhttp.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace {

// One pass serves at most 16 sockets; the watch is level-triggered, so the others are still ready
// at the next wait.
constexpr int NombreMaxEvenements = 16;
// The longest sleep of the worker, so that a delay asked for later than its planned wake needs no waking.
constexpr std::chrono::milliseconds SommeilMax(1000);

// The static runs libcurl's global initialisation once for the process, even when several threads
// create engines together; a failure is remembered and raised for each later engine too.
void InitialiserCurl() {
  static const CURLcode Code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (Code != CURLE_OK)
    throw EExceptionWinhttp(static_cast<Cardinal>(Code), u"curl_global_init"_s,
                            QString::fromUtf8(curl_easy_strerror(Code)));
}

int RappelSocket(CURL*, curl_socket_t ASocket, int AQuoi, void* AMoteur, void* ADejaSurveille) {
  static_cast<TMoteurCurl*>(AMoteur)->SurveillerSocket(ASocket, AQuoi, ADejaSurveille);
  return 0;
}

int RappelDelai(CURLM*, long ADelai, void* AMoteur) {
  static_cast<TMoteurCurl*>(AMoteur)->ProgrammerDelai(ADelai);
  return 0;
}

void RappelVerrouillage(CURL*, curl_lock_data AQuoi, curl_lock_access, void* AMoteur) {
  static_cast<TMoteurCurl*>(AMoteur)->VerrouillerPartage(AQuoi);
}

void RappelDeverrouillage(CURL*, curl_lock_data AQuoi, void* AMoteur) {
  static_cast<TMoteurCurl*>(AMoteur)->DeverrouillerPartage(AQuoi);
}

}  // namespace

TMoteurCurl::TMoteurCurl() {
  InitialiserCurl();
  FEpoll = TDescripteurPossede(epoll_create1(EPOLL_CLOEXEC));
  FSockets = TDescripteurPossede(epoll_create1(EPOLL_CLOEXEC));
  FEvenement = TDescripteurPossede(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  FMulti.reset(curl_multi_init());
  FPartage.reset(curl_share_init());
  if (!FEpoll || !FSockets || !FEvenement || !FMulti || !FPartage) {
    const int Erreur = errno;
    throw EExceptionWinhttp(static_cast<Cardinal>(Erreur), u"curl_multi_init"_s, SysErrorMessage(Erreur));
  }
  epoll_event Evenement{};
  Evenement.events = EPOLLIN;
  Evenement.data.fd = FEvenement.Get();
  epoll_ctl(FEpoll.Get(), EPOLL_CTL_ADD, FEvenement.Get(), &Evenement);
  AjusterSurveillance();
  curl_multi_setopt(FMulti.get(), CURLMOPT_SOCKETFUNCTION, RappelSocket);
  curl_multi_setopt(FMulti.get(), CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(FMulti.get(), CURLMOPT_TIMERFUNCTION, RappelDelai);
  curl_multi_setopt(FMulti.get(), CURLMOPT_TIMERDATA, this);
  curl_share_setopt(FPartage.get(), CURLSHOPT_LOCKFUNC, RappelVerrouillage);
  curl_share_setopt(FPartage.get(), CURLSHOPT_UNLOCKFUNC, RappelDeverrouillage);
  curl_share_setopt(FPartage.get(), CURLSHOPT_USERDATA, this);
  curl_share_setopt(FPartage.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  // Started last, because the loop uses the descriptors and the multi handle as soon as it runs.
  FThread = std::thread([this] { Boucle(); });
}

TMoteurCurl::~TMoteurCurl() {
  {
    const std::lock_guard Verrou(FVerrou);
    FArret = true;
  }
  // The event counter stays set until it is read, so a stop posted between the loop's check of
  // FArret and its sleep still cuts that sleep short.
  Reveiller();
  FThread.join();
  // Before the descriptors: closing its cached connections calls back SurveillerSocket.
  FMulti.reset();
}

void TMoteurCurl::VerrouillerPartage(curl_lock_data AQuoi) { FVerrousPartage[AQuoi].lock(); }

void TMoteurCurl::DeverrouillerPartage(curl_lock_data AQuoi) { FVerrousPartage[AQuoi].unlock(); }

void TMoteurCurl::Reveiller() {
  const std::uint64_t Un = 1;
  // A counter already set wakes the worker just as well.
  [[maybe_unused]] const ssize_t Ecrit = write(FEvenement.Get(), &Un, sizeof(Un));
}

void TMoteurCurl::AjusterSurveillance() {
  const bool Voulue =
      std::any_of(FTransferts.begin(), FTransferts.end(), [this](CURL* AEasy) { return AEasy != FPilote; });
  // With transfer A driven and alone, Voulue is false and the sockets leave FEpoll; when B joins,
  // it turns true and they come back. Without a driver, a false Voulue changes nothing: the
  // sockets stay where they are until a transfer needs the worker or a thread drives.
  if (Voulue == FSocketsSurveillees || (!Voulue && FPilote == nullptr)) return;
  epoll_event Evenement{};
  Evenement.events = EPOLLIN;
  Evenement.data.fd = FSockets.Get();
  // Added while a socket is ready, it wakes the worker at once.
  epoll_ctl(FEpoll.Get(), Voulue ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, FSockets.Get(), &Evenement);
  FSocketsSurveillees = Voulue;
}

void TMoteurCurl::SurveillerSocket(int ASocket, int AQuoi, void* ADejaSurveille) {
  if (AQuoi == CURL_POLL_REMOVE) {
    epoll_ctl(FSockets.Get(), EPOLL_CTL_DEL, ASocket, nullptr);
    return;
  }
  epoll_event Evenement{};
  Evenement.events = ((AQuoi & CURL_POLL_IN) != 0 ? EPOLLIN : 0u) | ((AQuoi & CURL_POLL_OUT) != 0 ? EPOLLOUT : 0u);
  Evenement.data.fd = ASocket;
  // The pointer is null until curl_multi_assign ties one to the socket. The first call therefore
  // adds and the later ones modify, as epoll refuses both a second add and a change to an unknown
  // descriptor.
  if (ADejaSurveille == nullptr) {
    epoll_ctl(FSockets.Get(), EPOLL_CTL_ADD, ASocket, &Evenement);
    curl_multi_assign(FMulti.get(), ASocket, this);
  } else {
    epoll_ctl(FSockets.Get(), EPOLL_CTL_MOD, ASocket, &Evenement);
  }
}

// Only notes the time, since libcurl is still running when it calls this. A negative delay cancels
// the deadline; 0 makes it due at once, for the next Servir to act on.
void TMoteurCurl::ProgrammerDelai(long ADelai) {
  if (ADelai < 0)
    FEcheance.reset();
  else
    FEcheance = THorloge::now() + std::chrono::milliseconds(ADelai);
}

std::vector<TMoteurCurl::TFin> TMoteurCurl::Recolter() {
  std::vector<TFin> Fins;
  int Restants = 0;
  while (CURLMsg* Message = curl_multi_info_read(FMulti.get(), &Restants)) {
    if (Message->msg != CURLMSG_DONE) continue;
    // Copied out first: libcurl's message does not outlive curl_multi_remove_handle.
    TFin Fin{Message->easy_handle, nullptr, Message->data.result};
    curl_easy_getinfo(Fin.Easy, CURLINFO_PRIVATE, &Fin.Destinataire);
    curl_multi_remove_handle(FMulti.get(), Fin.Easy);
    std::erase(FTransferts, Fin.Easy);
    // Marked in the same locked section that drops it from FTransferts, so that Retirer cannot
    // find the transfer ended but its announcement still unknown.
    FFinsEnCours.push_back(Fin.Easy);
    Fins.push_back(Fin);
  }
  if (!Fins.empty()) AjusterSurveillance();
  return Fins;
}

void TMoteurCurl::Servir() {
  epoll_event Evenements[NombreMaxEvenements];
  // A timeout of 0: the lock is held here, so this must not sleep.
  const int Nombre = epoll_wait(FSockets.Get(), Evenements, NombreMaxEvenements, 0);
  int EnCours = 0;
  for (int I = 0; I < Nombre; ++I) {
    const int Drapeaux = ((Evenements[I].events & EPOLLIN) != 0 ? CURL_CSELECT_IN : 0) |
                         ((Evenements[I].events & EPOLLOUT) != 0 ? CURL_CSELECT_OUT : 0) |
                         ((Evenements[I].events & (EPOLLERR | EPOLLHUP)) != 0 ? CURL_CSELECT_ERR : 0);
    curl_multi_socket_action(FMulti.get(), Evenements[I].data.fd, Drapeaux, &EnCours);
  }
  if (FEcheance && *FEcheance <= THorloge::now()) {
    // Cleared before the call, because libcurl may set a new delay during it through
    // ProgrammerDelai, which a later reset would erase.
    FEcheance.reset();
    curl_multi_socket_action(FMulti.get(), CURL_SOCKET_TIMEOUT, 0, &EnCours);
  }
}

void TMoteurCurl::Annoncer(const std::vector<TFin>& AFins) {
  if (AFins.empty()) return;
  // The receiver runs without the lock, but must not call Retirer for a transfer of this batch: it
  // would wait for an entry that this same thread erases only after the receivers return.
  for (const TFin& Fin : AFins)
    Fin.Destinataire->TransfertTermine(Fin.Code);
  {
    const std::lock_guard Verrou(FVerrou);
    for (const TFin& Fin : AFins)
      FFinsEnCours.erase(std::find(FFinsEnCours.begin(), FFinsEnCours.end(), Fin.Easy));
  }
  FFinAnnoncee.notify_all();
}

bool TMoteurCurl::Ajouter(CURL* AEasy, IFinTransfertCurl* AFin, bool APiloter) {
  std::vector<TFin> Fins;
  bool AReveiller = false;
  bool Pilote = false;
  {
    const std::lock_guard Verrou(FVerrou);
    curl_easy_setopt(AEasy, CURLOPT_PRIVATE, AFin);
    curl_multi_add_handle(FMulti.get(), AEasy);
    FTransferts.push_back(AEasy);
    // The new handle is already counted, so a size of 1 means that no other transfer is running.
    Pilote = APiloter && FPilote == nullptr && FTransferts.size() == 1;
    if (Pilote) FPilote = AEasy;
    AjusterSurveillance();
    int EnCours = 0;
    // Makes libcurl start the transfer now. It may even fail at once, in which case AFin is told
    // before Ajouter returns.
    curl_multi_socket_action(FMulti.get(), CURL_SOCKET_TIMEOUT, 0, &EnCours);
    Fins = Recolter();
    // With the worker due to wake in 1000 ms, a delay of 200 ms wakes it now; one of 5000 ms does
    // not, as the worker plans its sleep again by then.
    AReveiller = FEcheance && *FEcheance < FReveilPrevu;
  }
  if (AReveiller) Reveiller();
  Annoncer(Fins);
  return Pilote;
}

void TMoteurCurl::Retirer(CURL* AEasy) {
  std::unique_lock Verrou(FVerrou);
  curl_multi_remove_handle(FMulti.get(), AEasy);
  std::erase(FTransferts, AEasy);
  AjusterSurveillance();
  // The receiver of an end being told lives until the end has been told.
  FFinAnnoncee.wait(Verrou,
                    [&] { return std::find(FFinsEnCours.begin(), FFinsEnCours.end(), AEasy) == FFinsEnCours.end(); });
}

void TMoteurCurl::Avancer() {
  std::vector<TFin> Fins;
  bool AReveiller = false;
  {
    const std::lock_guard Verrou(FVerrou);
    Servir();
    Fins = Recolter();
    // The driver serves sockets but does not sleep on the deadline, so a nearer one set while
    // serving has to reach the worker.
    AReveiller = FEcheance && *FEcheance < FReveilPrevu;
  }
  if (AReveiller) Reveiller();
  Annoncer(Fins);
}

void TMoteurCurl::RendreLaMain() {
  const std::lock_guard Verrou(FVerrou);
  // Cleared without checking who drives, so only the driving thread may call this. A transfer
  // still running goes back to the worker.
  FPilote = nullptr;
  AjusterSurveillance();
}

void TMoteurCurl::Boucle() {
  epoll_event Evenements[2];
  for (;;) {
    int Delai = 0;
    {
      const std::lock_guard Verrou(FVerrou);
      if (FArret) return;
      const THorloge::time_point Maintenant = THorloge::now();
      FReveilPrevu = std::min(Maintenant + SommeilMax, FEcheance.value_or(THorloge::time_point::max()));
      // Rounded up: with 0.4 ms left, rounding down would give waits of 0 and spin until the
      // deadline. A deadline already passed gives 0.
      const auto Reste = std::chrono::ceil<std::chrono::milliseconds>(FReveilPrevu - Maintenant);
      Delai = static_cast<int>(std::max<std::chrono::milliseconds::rep>(Reste.count(), 0));
    }
    const int Nombre = epoll_wait(FEpoll.Get(), Evenements, 2, Delai);
    for (int I = 0; I < Nombre; ++I)
      if (Evenements[I].data.fd == FEvenement.Get()) {
        // Reading resets the counter; left set, it would make every later epoll_wait return at
        // once.
        std::uint64_t Compte = 0;
        [[maybe_unused]] const ssize_t Lu = read(FEvenement.Get(), &Compte, sizeof(Compte));
      }
    std::vector<TFin> Fins;
    {
      const std::lock_guard Verrou(FVerrou);
      // The sockets' events are read again under the lock: a driving thread may have served them already.
      Servir();
      Fins = Recolter();
    }
    Annoncer(Fins);
  }
}
