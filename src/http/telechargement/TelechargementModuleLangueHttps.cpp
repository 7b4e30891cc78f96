/*
 * Fetches a URL with a blocking GET on a worker thread: the scheme is checked first, the thread is
 * started and joined, then its error is raised again in the caller or its status and body are
 * read.
 */
#include "http/telechargement/TelechargementModuleLangueHttps.h"

#include "http/sessions/ServiceNorvikRequeteHttpThreadSecondaire.h"
#include "http/url/Type_UrlDecomposee.h"
#include "noyau/dates/ZvTickCount.h"
#include "plateforme/Format.h"

TTelechargementModuleLangueHttps::TTelechargementModuleLangueHttps(ISessionsClientsHttp* ASessionsHttp,
                                                                   Integer ADelaiConnexion, Integer ADelaiTransfert,
                                                                   Integer ADelaiTotal)
    : TImplemente(true),
      FSessionsHttp(ASessionsHttp),
      FDelaiConnexion(ADelaiConnexion),
      FDelaiTransfert(ADelaiTransfert),
      FDelaiTotal(ADelaiTotal),
      FEcheance(ADelaiTotal > 0 ? TickCountCourant() + ADelaiTotal : 0) {}

bool TTelechargementModuleLangueHttps::Telecharger(const String& AUrl, TBytes& ACorps) {
  if (!TypeUrlDecomposee::Create(AUrl).Https) throw Exception(TelechargementModuleLangue_RS_HttpsExige);
  TThreadRequeteHttp Thread(FSessionsHttp.Get(), AUrl, u"GET"_s, {}, {}, {}, 0, FDelaiConnexion, FDelaiTransfert,
                            FDelaiTransfert);
  Thread.Start();
  if (FEcheance != 0 && !Thread.AttendreFin(FEcheance)) {
    // Its waits end at once: the thread is joined without waiting for the peer.
    Thread.Interrompre();
    Thread.WaitFor();
    // Rounded up to whole seconds: a limit of 1500 ms is reported as 2 s, and one of 400 ms as 1
    // s, not 0.
    throw Exception(Format(TelechargementModuleLangue_RS_DelaiTotal_D, {(FDelaiTotal + 999) / 1000}));
  }
  // The join comes before any reading, so the error, status and body are taken once the worker has
  // ended.
  Thread.WaitFor();
  if (const std::unique_ptr<Exception> Erreur = Thread.PrendreExceptionFatale()) Erreur->Relancer();
  // Another status, such as 404, returns false without raising and leaves ACorps untouched.
  if (Thread.StatutReponse() != u"200"_s) return false;
  ACorps = Thread.Reponse();
  return true;
}
