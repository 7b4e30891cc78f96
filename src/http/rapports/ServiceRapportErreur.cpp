/*
 * Turns the content of an error report into one HTTP POST: the address is chosen, the request
 * thread is started and the base service then follows it in idle time.
 */
#include "http/rapports/ServiceRapportErreur.h"

#include "objets/options/OptionsCommunProduits.h"

String UrlRapportErreur() {
  const TypeOptionsCPUrl& Test = OptionsCommunProduits().RapportErreurTest;
  return Test.urlactive ? Test.url : CUrlRapportErreur.toString();
}

TServiceRapportErreur::TServiceRapportErreur(ISessionsClientsHttp* ASessionsHttp)
    : TServiceRequeteHttpThreadSecondaire(true), FSessionsHttp(ASessionsHttp) {}

void TServiceRapportErreur::Envoyer(const TypeContenuRapportErreur& AContenu) {
  auto Thread = std::make_unique<TThreadRequeteHttp>(
      FSessionsHttp.Get(), UrlRapportErreur(), u"POST"_s, u"Content-Type: application/xml; charset=\"utf-8\""_s,
      ConstruireRapport(AContenu), QStringList(), CDelaiResolutionRapportErreur, CDelaiConnexionRapportErreur,
      CDelaiEnvoiRapportErreur, CDelaiReceptionRapportErreur);
  Thread->Start();
  // Ownership passes to the service here, so Start must come before the move empties the local
  // pointer.
  SetThread(std::move(Thread));
  InscrireServiceIdle();
}
