#pragma once
// The SMTP sending method of the console: the client runs on its own thread while the calling thread waits
// through the wait service (a nested message loop on the main thread) and serves the client's reports
// between messages. One run at a time; each run has its own thread.

#include "courrier/envoi/ConstructeurMethodeEnvoiEMail.h"
#include "courrier/envoi/I_GestionnaireMethodeEnvoiEMail.h"
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtp.h"
#include "courrier/smtp/ThreadClientSmtp.h"
#include "noyau/threads/I_Attente.h"

#include <memory>

class TMethodeSmtpAsync final : public TMethodeSmtp {
  NORVIK_CLASSE(TMethodeSmtpAsync, TMethodeSmtp);

  TMethodeSmtpAsync(const TypeParametresSmtp& AParametres, const IRef<IAttente>& AAttente);

  // Reaches the running dialogue, if any: the mails not sent yet are dropped, QUIT still goes.
  void DemanderInterruption(const String& ARaison) override;

protected:
  ~TMethodeSmtpAsync() override;

  void EnvoyerCourriers(const IRef<ICallBackClientSmtp>& ACallBack) override;

private:
  IRef<IAttente> FAttente;
  std::unique_ptr<TThreadClientSmtp> FThread;
};

class TConstructeurMethodeSmtpAsync final : public TConstructeurMethodeEnvoiEMail {
  NORVIK_CLASSE(TConstructeurMethodeSmtpAsync, TConstructeurMethodeEnvoiEMail);

  explicit TConstructeurMethodeSmtpAsync(const IRef<IAttente>& AAttente) : FAttente(AAttente) {}

  // Any settings.
  bool PeutConstruire(const TypeParametresSmtp&) override { return true; }
  IRef<IMethodeEnvoiEMail> Construire(const TypeParametresSmtp& AParametres) override;

protected:
  ~TConstructeurMethodeSmtpAsync() override = default;

private:
  IRef<IAttente> FAttente;
};

// The sending-method manager of the console and of the OAuth window's test mail: the standard converter, the
// case-by-case protection (the user confirms recipients outside the maker's domains) and every run over SMTP
// on its own thread, waited for through AAttente.
IRef<IGestionnaireMethodeEnvoiEMail> CreerGestionnaireMethodeEnvoiSmtpAsync(const IRef<IAttente>& AAttente);
