#include "http/telechargement/TelechargementModuleLangueHttps.h"

#include "http/sessions/ServiceNorvikRequeteHttpThreadSecondaire.h"
#include "http/url/Type_UrlDecomposee.h"

bool TTelechargementModuleLangueHttps::Telecharger(const String& AUrl, TBytes& ACorps) {
  if (!TypeUrlDecomposee::Create(AUrl).Https) throw Exception(TelechargementModuleLangue_RS_HttpsExige);
  TThreadRequeteHttp Thread(FSessionsHttp.Get(), AUrl, u"GET"_s, {}, {}, {}, 0, FDelaiConnexion, FDelaiTransfert,
                            FDelaiTransfert);
  Thread.Start();
  Thread.WaitFor();
  if (const std::unique_ptr<Exception> Erreur = Thread.PrendreExceptionFatale()) Erreur->Relancer();
  if (Thread.StatutReponse() != u"200"_s) return false;
  ACorps = Thread.Reponse();
  return true;
}
