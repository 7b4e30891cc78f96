/*
 * Carries a request from its parameters to the subclass's hook. The constructor copies the
 * parameters and obtains separate sessions, Execute sends the request and stores the answer in
 * fields, and SurFinThread passes those fields on with the thread's exception, if there is one.
 * FFini, guarded by a mutex, serves callers that wait with a deadline.
 */
#include "http/sessions/ServiceNorvikRequeteHttpThreadSecondaire.h"

#include "http/client/ClientHttp.h"
#include "http/url/Type_UrlDecomposee.h"
#include "noyau/dates/ZvTickCount.h"
#include "plateforme/Possession.h"

#include <algorithm>
#include <chrono>

TThreadRequeteHttp::TThreadRequeteHttp(ISessionsClientsHttp* ASessionsHttp, const String& AUrl, const String& AMethode,
                                       const String& AEntetes, const TBytes& ARequete,
                                       const QStringList& AEntetesReponsesSouhaitees, Integer AnResolveTimeout,
                                       Integer AnConnectTimeout, Integer AnSendTimeout, Integer AnReceiveTimeout)
    : FSessionsHttp(ASessionsHttp->CreerSessionsPourThread()),
      FAttente(new TAttenteBloquante),
      FUrl(AUrl),
      FMethode(AMethode),
      FEntetes(AEntetes),
      FRequete(ARequete),
      FnResolveTimeout(AnResolveTimeout),
      FnConnectTimeout(AnConnectTimeout),
      FnSendTimeout(AnSendTimeout),
      FnReceiveTimeout(AnReceiveTimeout) {
  // One entry per wished header, in the order asked and with an empty value; Execute later fills
  // the values in place.
  for (const String& Nom : AEntetesReponsesSouhaitees)
    FEntetesReponse.append({Nom, {}});
}

// Execute and DoTerminate use this object's fields, so the thread must have ended before they are
// destroyed.
TThreadRequeteHttp::~TThreadRequeteHttp() { WaitFor(); }

void TThreadRequeteHttp::Interrompre() { FAttente->DemanderArret(); }

bool TThreadRequeteHttp::AttendreFin(Int64 AEcheance) {
  std::unique_lock Garde(FVerrouFin);
  // A deadline already past still tests FFini once: with AEcheance 5000 and a current count of
  // 5200, max(-200, 0) gives a wait of 0 ms. The predicate also covers spurious wake-ups and an
  // end that came before the call.
  return FFin.wait_for(Garde, std::chrono::milliseconds(std::max<Int64>(AEcheance - TickCountCourant(), 0)),
                       [this] { return FFini; });
}

void TThreadRequeteHttp::DoTerminate() {
  {
    // FFini changes under the mutex that the waiter holds while testing it, so the notification
    // cannot slip in between its test and its sleep. The inner block releases the mutex before the
    // base class runs.
    const std::lock_guard Garde(FVerrouFin);
    FFini = true;
    FFin.notify_all();
  }
  TThreadTraitementLongBloquant::DoTerminate();
}

void TThreadRequeteHttp::Execute() {
  IAttente* const Attente = FAttente.Get();
  TypeUrlDecomposee Url;
  Url.SetUrlComplete(FUrl);
  const TPossede<TClientHttp> Client(
      new TClientHttp(FSessionsHttp->GetSessionClientsHttp(), Url.NomServeur, Url.PortTcp));
  const TPossede<TRequeteHttp> Requete(
      new TRequeteHttp(Client.Get(), Attente, FMethode, Url.ParamUrl + Url.ExtraInfo, Url.Https, false, u"HTTP/1.1"_s));
  Requete->AffecterTimeOuts(FnResolveTimeout, FnConnectTimeout, FnSendTimeout, FnReceiveTimeout);
  String Entetes = FEntetes;
  // Credentials contained in the address become one more header; the separator is added only after
  // existing headers, so the list never starts with an empty line.
  if (!Url.Identifiant.isEmpty()) {
    if (!Entetes.isEmpty()) Entetes += u"\r\n"_s;
    Entetes += Url.AuthentificationBasique();
  }
  // If this throws, the copies below are skipped and the answer fields stay empty.
  Requete->Executer(FRequete, Entetes, true);
  FReponse = Requete->GetReponse();
  FTypeMimeReponse = Requete->GetTypeMimeReponse();
  FSetCookieReponse = Requete->GetSetCookie();
  FStatutReponse = Requete->GetStatutReponse();
  FStrStatutReponse = Requete->GetStrStatutReponse();
  for (TypeEnteteReponse& Entete : FEntetesReponse)
    Entete.Valeur = Requete->GetEnteteHttpParNom(Entete.Nom);
}

// The length is tested first, so an empty status never reaches at(0). "204" passes, "304" does
// not.
bool EstStatutHttpSucces(const String& AStatut) { return AStatut.size() == 3 && AStatut.at(0) == u'2'; }

void TServiceRequeteHttpThreadSecondaire::SurFinThread(TThreadTraitementLongBloquant& AThread) {
  auto& Thread = static_cast<TThreadRequeteHttp&>(AThread);
  std::unique_ptr<Exception> Erreur = Thread.PrendreExceptionFatale();
  TraiterResultatRequete(Thread.Reponse(), Thread.StatutReponse(), Thread.StrStatutReponse(), Thread.TypeMimeReponse(),
                         Thread.EntetesReponse(), Erreur);
}

void TServiceRequeteHttpThreadSecondaire::SurFinRequete(const TBytes&, const String&, const TypeTabEntetesReponse&,
                                                        std::unique_ptr<Exception>) {}

void TServiceRequeteHttpThreadSecondaire::TraiterResultatRequete(const TBytes& AReponse, const String& AStatutReponse,
                                                                 const String& AStrStatutReponse,
                                                                 const String& ATypeMimeReponse,
                                                                 const TypeTabEntetesReponse& AEntetesReponse,
                                                                 std::unique_ptr<Exception>& AException) {
  // An exception from the thread takes precedence over the status, which may be empty after a
  // failure and would replace the real cause. The body is handed on even with an error.
  if (!AException && !EstStatutHttpSucces(AStatutReponse)) AException = std::make_unique<Exception>(AStrStatutReponse);
  SurFinRequete(AReponse, ATypeMimeReponse, AEntetesReponse, std::move(AException));
}
