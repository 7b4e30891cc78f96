#include "serveurs/servicesnt/AppelAideAdmin.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"
#include "noyau/threads/ZvThread.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/ProcessusEnfant.h"

#include <QFileInfo>

#include <atomic>
#include <csignal>

#include <unistd.h>

namespace {

// pkcheck's statuses: 0 allowed, 2 allowed once the user authenticates.
constexpr int PkcheckAutorise = 0;
constexpr int PkcheckDefi = 2;
// How often an interruption is looked for while the helper runs, in milliseconds.
constexpr int PasInterruptionAideAdmin = 200;

// Runs the helper on the request. AInterruption, when given, is watched: once set, the child is asked to stop.
TReponseAideAdmin ExecuterAideAdmin(const QStringList& ACommande, const String& ADemande,
                                    const std::atomic<bool>* AInterruption) {
  TProcessusEnfant Aide;
  TProcessusEnfant::TOptions Options;
  Options.Entree = ADemande.toUtf8();
  if (ACommande.isEmpty() || !Aide.Demarrer(ACommande.first(), ACommande.mid(1), Options)) return {-1, Aide.Erreur()};
  bool Signale = false;
  while (!Aide.AttendreFin(AInterruption ? PasInterruptionAideAdmin : -1))
    if (!Signale && AInterruption->load()) {
      Aide.Signaler(SIGTERM);
      Signale = true;
    }
  const String Erreurs = QString::fromUtf8(Aide.LireErreurs()).trimmed();
  const String Sortie = QString::fromUtf8(Aide.LireSortie()).trimmed();
  // Stopped by the signal, the child said nothing of it.
  if (Signale && !Aide.FinNormale()) return {-1, AppelAideAdmin_RS_Interrompue.Chaine()};
  return {Aide.CodeSortie(), Erreurs.isEmpty() ? Sortie : Erreurs};
}

// The helper's run away from the waiting thread, whose wait service its end wakes.
class TThreadAideAdmin final : public TZvThread {
public:
  TThreadAideAdmin(const IRef<IReveilThread>& AReveil, const QStringList& ACommande, const String& ADemande)
      : TZvThread(AReveil, false), FCommande(ACommande), FDemande(ADemande) {}
  // The thread reads the members: it is joined before they go.
  ~TThreadAideAdmin() override {
    Interrompre();
    WaitFor();
  }

  // Any thread.
  void Interrompre() { FInterruption = true; }
  // Once the thread has finished.
  const TReponseAideAdmin& Reponse() const { return FReponse; }

protected:
  void Execute() override { FReponse = ExecuterAideAdmin(FCommande, FDemande, &FInterruption); }
  void DoTerminate() override {
    TZvThread::DoTerminate();
    ReveillerControleur();
  }

private:
  const QStringList FCommande;
  const String FDemande;
  std::atomic<bool> FInterruption{false};
  TReponseAideAdmin FReponse;
};

}  // namespace

bool AdministrateurMachine() {
  if (::geteuid() == 0) return true;
  TProcessusEnfant Verification;
  if (!Verification.Demarrer(u"pkcheck"_s,
                             {u"--action-id"_s, u"fr.norvik.aide-admin"_s, u"--process"_s, String::number(::getpid())}))
    return false;
  Verification.AttendreFin(10000);
  const int Code = Verification.CodeSortie();
  return Code == PkcheckAutorise || Code == PkcheckDefi;
}

TAppelAideAdmin::TAppelAideAdmin()
    : TAppelAideAdmin(QStringList{u"pkexec"_s, QStringLiteral(NORVIK_AIDE_ADMIN_CHEMIN)}) {}

TAppelAideAdmin::TAppelAideAdmin(QStringList ACommande) : FCommande(std::move(ACommande)) {}

bool TAppelAideAdmin::Disponible() const {
  if (FCommande.isEmpty()) return false;
  for (const String& Element : FCommande) {
    if (Element.startsWith(u'-')) break;
    const String Chemin = Element.contains(u'/') ? Element : QStandardPaths::findExecutable(Element);
    const QFileInfo Infos(Chemin);
    if (Chemin.isEmpty() || !Infos.isFile() || !Infos.isExecutable()) return false;
  }
  return true;
}

TReponseAideAdmin TAppelAideAdmin::Executer(const String& ADemande) const {
  IRef<IAttente> Attente;
  if (!TSingletonDictionnaireExtensions::TryGet(Attente)) return ExecuterAideAdmin(FCommande, ADemande, nullptr);
  const IRef<IProgression> Patience =
      FFabrique ? FFabrique->CreerProgression({TZvPatienceOption::ZVPOAvecInterruption, TZvPatienceOption::ZVPOInfinie},
                                              AppelAideAdmin_RS_EnCours.Chaine())
                : nullptr;
  // The loop goes on during the wait: nothing else may be started from the windows meanwhile, which the wait
  // window sees to when there is one.
  void* const Fenetres = Patience ? nullptr : Attente->DesactiverFenetres();
  const TALaSortie Reactivation([&] {
    if (Patience)
      Patience->Masquer();
    else
      Attente->ReactiverFenetres(Fenetres);
  });
  TThreadAideAdmin Thread(IRef<IReveilThread>(Attente.Get()), FCommande, ADemande);
  Thread.Start();
  if (Patience) Patience->Afficher();
  const IRef<IConditionFinDAttente> Fin(Creer<TConditionFonction>([&Thread, &Patience] {
    if (Patience && Patience->Interrompu()) Thread.Interrompre();
    return Thread.Finished();
  }));
  Attente->Attendre(Fin.Get(), PasInterruptionAideAdmin);
  // The wait also ends when the application stops: the helper is then asked to stop, and its end awaited.
  if (!Thread.Finished()) Thread.Interrompre();
  Thread.WaitFor();
  return Thread.Reponse();
}
