#include "courrier/smtp/ImplMethodeEnvoiEMailSmtpAsync.h"

#include "courrier/envoi/ImplConvertisseurEMail.h"
#include "courrier/envoi/ImplGestionnaireMethodeEnvoiEMail.h"
#include "courrier/envoi/ImplProtectionEnvoiCasParCas.h"
#include "plateforme/ALaSortie.h"

namespace {

// Serves the reports of the client's thread on the waiting thread; met once the thread has ended and its
// last reports are served. When the application stops, the dialogue is interrupted and the wait goes on
// until it has ended.
class TConditionAttenteThreadClientSmtp final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionAttenteThreadClientSmtp, TObjetInterfacable);

  explicit TConditionAttenteThreadClientSmtp(TThreadClientSmtp& AThread) : TImplemente(true), FThread(AThread) {}

  bool EstAtteinte(bool AArret, bool) override {
    if (!FTermine) {
      // Read first: the reports of a thread that has just ended are all served in this same pass.
      FTermine = FThread.Finished();
      FThread.ServirRapports();
      if (AArret && !FTermine && !FInterrompu) {
        FInterrompu = true;
        FThread.DemanderInterruption(RS_ArretApplication.Chaine());
      }
    }
    return FTermine;
  }

protected:
  ~TConditionAttenteThreadClientSmtp() override = default;

private:
  TThreadClientSmtp& FThread;
  bool FTermine = false;
  bool FInterrompu = false;
};

}  // namespace

TMethodeSmtpAsync::TMethodeSmtpAsync(const TypeParametresSmtp& AParametres, const IRef<IAttente>& AAttente)
    : TMethodeSmtp(AParametres), FAttente(AAttente) {}

TMethodeSmtpAsync::~TMethodeSmtpAsync() = default;

void TMethodeSmtpAsync::DemanderInterruption(const String& ARaison) {
  if (FThread) FThread->DemanderInterruption(ARaison);
}

void TMethodeSmtpAsync::EnvoyerCourriers(const IRef<ICallBackClientSmtp>& ACallBack) {
  const TypeConfigSmtp Config = Parametres().ConfigSmtp.Dupliquer();
  FThread = std::make_unique<TThreadClientSmtp>(FAttente, Config, ACallBack);
  // A wait that raises leaves a dialogue asked to end, which the thread's destruction then waits for.
  const TALaSortie Oublier([this] {
    FThread->DemanderInterruption(RS_ArretApplication.Chaine());
    FThread.reset();
  });
  FThread->Approvisionner();
  FThread->Start();
  const IRef<IConditionFinDAttente> Condition = Creer<TConditionAttenteThreadClientSmtp>(*FThread);
  FAttente->Attendre(Condition.Get(), 0);
  FThread->WaitFor();
}

IRef<IMethodeEnvoiEMail> TConstructeurMethodeSmtpAsync::Construire(const TypeParametresSmtp& AParametres) {
  return Creer<TMethodeSmtpAsync>(AParametres, FAttente);
}

IRef<IGestionnaireMethodeEnvoiEMail> CreerGestionnaireMethodeEnvoiSmtpAsync(const IRef<IAttente>& AAttente) {
  const IRef<IGestionnaireMethodeEnvoiEMail> Gestionnaire(Creer<TGestionnaireMethodeEnvoiEMail>(
      Creer<TInstanciateurConvertisseurStandard>(), Creer<TInstanciateurProtectionEnvoiCasParCas>()));
  Gestionnaire->AjouterConstructeur(Creer<TConstructeurMethodeSmtpAsync>(AAttente));
  return Gestionnaire;
}
