#pragma once
// One HTTP request run on a thread of its own, with sessions of its own over the application's
// configuration thread; an idle-time service notices its end on the main thread and hands the outcome to
// the subclass's SurFinRequete. The thread touches only its own copies; the main thread reads them once the
// thread has ended.

#include "application/ServiceNorvikGestionThreadSecondaire.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/threads/AttenteBloquante.h"
#include "noyau/types/Type_EnteteReponse.h"

#include <QList>

#include <condition_variable>
#include <memory>
#include <mutex>

using TypeTabEntetesReponse = QList<TypeEnteteReponse>;

class TThreadRequeteHttp final : public TThreadTraitementLongBloquant {
public:
  // On the creating thread: asks ASessionsHttp for sessions of the thread's own. Created suspended.
  TThreadRequeteHttp(ISessionsClientsHttp* ASessionsHttp, const String& AUrl, const String& AMethode,
                     const String& AEntetes, const TBytes& ARequete, const QStringList& AEntetesReponsesSouhaitees,
                     Integer AnResolveTimeout, Integer AnConnectTimeout, Integer AnSendTimeout,
                     Integer AnReceiveTimeout);
  ~TThreadRequeteHttp() override;

  // Any thread: ends the thread's waits (the proxy's detection, the transfer) as at the application's stop;
  // the thread then ends with that error.
  void Interrompre();
  // Waits for the end until AEcheance (TickCountCourant); false when it comes first.
  bool AttendreFin(Int64 AEcheance);

  // After the end only.
  const TBytes& Reponse() const { return FReponse; }
  const String& TypeMimeReponse() const { return FTypeMimeReponse; }
  const String& SetCookieReponse() const { return FSetCookieReponse; }
  const String& StatutReponse() const { return FStatutReponse; }
  const String& StrStatutReponse() const { return FStrStatutReponse; }
  const TypeTabEntetesReponse& EntetesReponse() const { return FEntetesReponse; }

protected:
  void Execute() override;
  void DoTerminate() override;

private:
  IRef<ISessionsClientsHttp> FSessionsHttp;
  const IRef<TAttenteBloquante> FAttente;
  std::mutex FVerrouFin;
  std::condition_variable FFin;
  bool FFini = false;
  const String FUrl;
  const String FMethode;
  const String FEntetes;
  const TBytes FRequete;
  TBytes FReponse;
  String FTypeMimeReponse;
  String FSetCookieReponse;
  String FStatutReponse;
  String FStrStatutReponse;
  TypeTabEntetesReponse FEntetesReponse;
  const Integer FnResolveTimeout;
  const Integer FnConnectTimeout;
  const Integer FnSendTimeout;
  const Integer FnReceiveTimeout;
};

// Three characters beginning with "2".
bool EstStatutHttpSucces(const String& AStatut);

class TServiceRequeteHttpThreadSecondaire : public TServiceTraitementLongBloquantThreadSecondaire {
  NORVIK_CLASSE(TServiceRequeteHttpThreadSecondaire, TServiceTraitementLongBloquantThreadSecondaire);

protected:
  using TServiceTraitementLongBloquantThreadSecondaire::TServiceTraitementLongBloquantThreadSecondaire;

  void SurFinThread(TThreadTraitementLongBloquant& AThread) override;
  // The user's hook; AException (the failure, or nothing) is its own. Here it only drops it.
  virtual void SurFinRequete(const TBytes& AReponse, const String& ATypeMimeReponse,
                             const TypeTabEntetesReponse& AEntetesReponse, std::unique_ptr<Exception> AException);
  // A status that is not a success becomes an exception carrying its text, then SurFinRequete.
  void TraiterResultatRequete(const TBytes& AReponse, const String& AStatutReponse, const String& AStrStatutReponse,
                              const String& ATypeMimeReponse, const TypeTabEntetesReponse& AEntetesReponse,
                              std::unique_ptr<Exception>& AException);
};
