#include "http/client/MoteurCurl.h"

#include "http/client/HandlesCurl.h"
#include "plateforme/Verification.h"

namespace {

// The longest sleep of the worker without a command or a socket event, in milliseconds.
constexpr int AttenteMaxBoucle = 1000;

void InitialiserCurl() {
  static const CURLcode Code = curl_global_init(CURL_GLOBAL_DEFAULT);
  NORVIK_VERIFIER(Code == CURLE_OK);
}

}  // namespace

TMoteurCurl::TMoteurCurl() {
  InitialiserCurl();
  FMulti = curl_multi_init();
  NORVIK_VERIFIER(FMulti != nullptr);
  FThread = std::thread([this] { Boucle(); });
}

TMoteurCurl::~TMoteurCurl() {
  {
    const std::lock_guard Verrou(FVerrou);
    FArret = true;
  }
  curl_multi_wakeup(FMulti);
  FThread.join();
  curl_multi_cleanup(FMulti);
}

void TMoteurCurl::Ajouter(void* AEasy, IFinTransfertCurl* AFin) {
  curl_easy_setopt(AEasy, CURLOPT_PRIVATE, AFin);
  {
    const std::lock_guard Verrou(FVerrou);
    FAAjouter.push_back(AEasy);
  }
  curl_multi_wakeup(FMulti);
}

void TMoteurCurl::Retirer(void* AEasy) {
  std::unique_lock Verrou(FVerrou);
  FARetirer.push_back(AEasy);
  const std::uint64_t Ticket = ++FDemandes;
  curl_multi_wakeup(FMulti);
  FCommandesTraitees.wait(Verrou, [&] { return FTraitees >= Ticket; });
}

bool TMoteurCurl::TraiterCommandes() {
  for (void* Easy : FAAjouter)
    curl_multi_add_handle(FMulti, Easy);
  FAAjouter.clear();
  for (void* Easy : FARetirer)
    curl_multi_remove_handle(FMulti, Easy);
  FARetirer.clear();
  if (FTraitees != FDemandes) {
    FTraitees = FDemandes;
    FCommandesTraitees.notify_all();
  }
  return FArret;
}

void TMoteurCurl::Boucle() {
  for (;;) {
    {
      const std::lock_guard Verrou(FVerrou);
      if (TraiterCommandes()) return;
    }
    int EnCours = 0;
    curl_multi_perform(FMulti, &EnCours);
    int Restants = 0;
    while (CURLMsg* Message = curl_multi_info_read(FMulti, &Restants)) {
      if (Message->msg != CURLMSG_DONE) continue;
      CURL* Easy = Message->easy_handle;
      const CURLcode Code = Message->data.result;
      IFinTransfertCurl* Fin = nullptr;
      curl_easy_getinfo(Easy, CURLINFO_PRIVATE, &Fin);
      curl_multi_remove_handle(FMulti, Easy);
      Fin->TransfertTermine(Code);
    }
    curl_multi_poll(FMulti, nullptr, 0, AttenteMaxBoucle, nullptr);
  }
}
