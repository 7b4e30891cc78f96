#include "http/client/MoteurCurl.h"

#include "http/client/ExceptionWinhttp.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr int NombreMaxEvenements = 16;
// The longest sleep of the worker, so that a delay asked for later than its planned wake needs no waking.
constexpr std::chrono::milliseconds SommeilMax(1000);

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

}  // namespace

TMoteurCurl::TMoteurCurl() {
  InitialiserCurl();
  FEpoll = epoll_create1(EPOLL_CLOEXEC);
  FEvenement = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  FMulti.reset(curl_multi_init());
  if (FEpoll < 0 || FEvenement < 0 || !FMulti) {
    const int Erreur = errno;
    if (FEpoll >= 0) close(FEpoll);
    if (FEvenement >= 0) close(FEvenement);
    throw EExceptionWinhttp(static_cast<Cardinal>(Erreur), u"curl_multi_init"_s, SysErrorMessage(Erreur));
  }
  epoll_event Evenement{};
  Evenement.events = EPOLLIN;
  Evenement.data.fd = FEvenement;
  epoll_ctl(FEpoll, EPOLL_CTL_ADD, FEvenement, &Evenement);
  curl_multi_setopt(FMulti.get(), CURLMOPT_SOCKETFUNCTION, RappelSocket);
  curl_multi_setopt(FMulti.get(), CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(FMulti.get(), CURLMOPT_TIMERFUNCTION, RappelDelai);
  curl_multi_setopt(FMulti.get(), CURLMOPT_TIMERDATA, this);
  FThread = std::thread([this] { Boucle(); });
}

TMoteurCurl::~TMoteurCurl() {
  {
    const std::lock_guard Verrou(FVerrou);
    FArret = true;
  }
  Reveiller();
  FThread.join();
  // Before the descriptors: closing its cached connections calls back SurveillerSocket.
  FMulti.reset();
  close(FEvenement);
  close(FEpoll);
}

void TMoteurCurl::Reveiller() {
  const std::uint64_t Un = 1;
  // A counter already set wakes the worker just as well.
  [[maybe_unused]] const ssize_t Ecrit = write(FEvenement, &Un, sizeof(Un));
}

void TMoteurCurl::SurveillerSocket(int ASocket, int AQuoi, void* ADejaSurveille) {
  if (AQuoi == CURL_POLL_REMOVE) {
    epoll_ctl(FEpoll, EPOLL_CTL_DEL, ASocket, nullptr);
    return;
  }
  epoll_event Evenement{};
  Evenement.events = ((AQuoi & CURL_POLL_IN) != 0 ? EPOLLIN : 0u) | ((AQuoi & CURL_POLL_OUT) != 0 ? EPOLLOUT : 0u);
  Evenement.data.fd = ASocket;
  if (ADejaSurveille == nullptr) {
    epoll_ctl(FEpoll, EPOLL_CTL_ADD, ASocket, &Evenement);
    curl_multi_assign(FMulti.get(), ASocket, this);
  } else {
    epoll_ctl(FEpoll, EPOLL_CTL_MOD, ASocket, &Evenement);
  }
}

void TMoteurCurl::ProgrammerDelai(long ADelai) {
  if (ADelai < 0)
    FEcheance.reset();
  else
    FEcheance = THorloge::now() + std::chrono::milliseconds(ADelai);
}

void TMoteurCurl::Recolter() {
  int Restants = 0;
  while (CURLMsg* Message = curl_multi_info_read(FMulti.get(), &Restants)) {
    if (Message->msg != CURLMSG_DONE) continue;
    CURL* Easy = Message->easy_handle;
    const CURLcode Code = Message->data.result;
    IFinTransfertCurl* Fin = nullptr;
    curl_easy_getinfo(Easy, CURLINFO_PRIVATE, &Fin);
    curl_multi_remove_handle(FMulti.get(), Easy);
    Fin->TransfertTermine(Code);
  }
}

void TMoteurCurl::Ajouter(CURL* AEasy, IFinTransfertCurl* AFin) {
  {
    const std::lock_guard Verrou(FVerrou);
    curl_easy_setopt(AEasy, CURLOPT_PRIVATE, AFin);
    curl_multi_add_handle(FMulti.get(), AEasy);
    int EnCours = 0;
    curl_multi_socket_action(FMulti.get(), CURL_SOCKET_TIMEOUT, 0, &EnCours);
    Recolter();
    if (!FEcheance || *FEcheance >= FReveilPrevu) return;
  }
  Reveiller();
}

void TMoteurCurl::Retirer(CURL* AEasy) {
  const std::lock_guard Verrou(FVerrou);
  curl_multi_remove_handle(FMulti.get(), AEasy);
}

void TMoteurCurl::Boucle() {
  epoll_event Evenements[NombreMaxEvenements];
  for (;;) {
    int Delai = 0;
    {
      const std::lock_guard Verrou(FVerrou);
      if (FArret) return;
      const THorloge::time_point Maintenant = THorloge::now();
      FReveilPrevu = std::min(Maintenant + SommeilMax, FEcheance.value_or(THorloge::time_point::max()));
      const auto Reste = std::chrono::ceil<std::chrono::milliseconds>(FReveilPrevu - Maintenant);
      Delai = static_cast<int>(std::max<std::chrono::milliseconds::rep>(Reste.count(), 0));
    }
    const int Nombre = epoll_wait(FEpoll, Evenements, NombreMaxEvenements, Delai);
    const std::lock_guard Verrou(FVerrou);
    int EnCours = 0;
    for (int I = 0; I < Nombre; ++I) {
      if (Evenements[I].data.fd == FEvenement) {
        std::uint64_t Compte = 0;
        [[maybe_unused]] const ssize_t Lu = read(FEvenement, &Compte, sizeof(Compte));
        continue;
      }
      const int Drapeaux = ((Evenements[I].events & EPOLLIN) != 0 ? CURL_CSELECT_IN : 0) |
                           ((Evenements[I].events & EPOLLOUT) != 0 ? CURL_CSELECT_OUT : 0) |
                           ((Evenements[I].events & (EPOLLERR | EPOLLHUP)) != 0 ? CURL_CSELECT_ERR : 0);
      curl_multi_socket_action(FMulti.get(), Evenements[I].data.fd, Drapeaux, &EnCours);
    }
    if (FEcheance && *FEcheance <= THorloge::now()) {
      FEcheance.reset();
      curl_multi_socket_action(FMulti.get(), CURL_SOCKET_TIMEOUT, 0, &EnCours);
    }
    Recolter();
  }
}
