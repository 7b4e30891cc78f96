/*
 * Drives the service backend that keeps its units in a folder, with real processes, from creation
 * through start and stop to deletion. Requests go either through ExecuterGestionServiceWindows or
 * straight to the backend's interface, and the pid file ties the state it reports to a process
 * that the tests can signal. The fixture's helpers all use the service name "essai" and the same
 * "unites" folder, so they must stay in step. A service has to be created before it can be
 * started.
 */
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"

#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <QDeadlineTimer>
#include <QFile>

#include <csignal>

namespace {

class TDossierUnitesEssai : public TEssaiDossierTemporaire {
protected:
  // The delay is how long a stop waits before it kills the process: ample by default, shortened by
  // the test that wants the kill.
  IRef<IGestionServicesNT> Gestion(Int64 ADelaiArretMs = 10000) {
    return IRef<IGestionServicesNT>(Creer<TGestionServicesNTDossierUnites>(Chemin(u"unites"_s), ADelaiArretMs));
  }

  static TypeParamGestionServiceWindows Demande(TypeGenreActionServiceWindows AAction, const String& AExecutable,
                                                const QStringList& AArguments) {
    TypeParamGestionServiceWindows Resultat;
    Resultat.Definition = {u"essai"_s, u"Service d'essai"_s, String(), AExecutable, AArguments};
    Resultat.Action = AAction;
    return Resultat;
  }

  // Gives 0 when the file is missing or holds no number. Callers check for a positive value before
  // using it, because kill with pid 0 addresses the caller's whole process group.
  qint64 Pid() const {
    QFile Fichier(Chemin(u"unites/essai.pid"_s));
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll().toLongLong() : 0;
  }
};

}  // namespace

TEST_F(TDossierUnitesEssai, CycleDeVieDUnService) {
  using enum TypeGenreActionServiceWindows;
  const IRef<IGestionServicesNT> LGestion = Gestion();
  // Asking about an unknown service gives an answer, false or SERVICE_ETAT_INCONNU, whereas
  // starting one throws. The start attempted after the failed creation also shows that the
  // creation left nothing installed.
  EXPECT_FALSE(LGestion->ServiceNTEstInstalle(u"essai"_s));
  EXPECT_EQ(LGestion->EtatDuServiceNT(u"essai"_s), SERVICE_ETAT_INCONNU);
  EXPECT_LEVE(ExecuterGestionServiceWindows(*LGestion, Demande(GASW_Creation, String(), {})), EGestionServicesNT,
              u"Chemin de l'exécutable du service Windows non renseigné"_s);
  EXPECT_LEVE(LGestion->Demarrer(u"essai"_s), EGestionServicesNT, u"Le service « essai » n'est pas installé"_s);

  ExecuterGestionServiceWindows(*LGestion, Demande(GASW_CreationDemarrage, u"/bin/sh"_s, {u"-c"_s, u"sleep 30"_s}));
  EXPECT_EQ(LGestion->EtatDuServiceNT(u"essai"_s), SERVICE_RUNNING);
  const qint64 Processus = Pid();
  ASSERT_GT(Processus, 0);
  // Signal 0 delivers nothing and only tests that the process exists.
  EXPECT_EQ(::kill(static_cast<pid_t>(Processus), 0), 0);
  ExecuterGestionServiceWindows(*LGestion, Demande(GASW_Demarrage, String(), {}));
  EXPECT_EQ(Pid(), Processus) << "un service qui tourne n'est pas relancé";
  EXPECT_LEVE(ExecuterGestionServiceWindows(*LGestion, Demande(GASW_Creation, u"/bin/sleep"_s, {})), EGestionServicesNT,
              u"Le service « essai » est déjà installé"_s);

  ExecuterGestionServiceWindows(*LGestion, Demande(GASW_Arret, String(), {}));
  EXPECT_EQ(LGestion->EtatDuServiceNT(u"essai"_s), SERVICE_STOPPED);
  // A zombie would still answer signal 0, so this requires the process to have been reaped as well
  // as ended.
  EXPECT_NE(::kill(static_cast<pid_t>(Processus), 0), 0);
  ExecuterGestionServiceWindows(*LGestion, Demande(GASW_Suppression, String(), {}));
  EXPECT_FALSE(LGestion->ServiceNTEstInstalle(u"essai"_s));
}

// A service that ignores SIGTERM is killed once the wait is over; a service that died is seen stopped.
TEST_F(TDossierUnitesEssai, ArretForceEtServiceMort) {
  const IRef<IGestionServicesNT> LGestion = Gestion(200);
  // An ignored signal stays ignored in the programs the shell starts, so sleep does not react to
  // SIGTERM either. Its 30 seconds far exceed the 200 ms wait, so the service cannot end by itself
  // in time to pass the test.
  LGestion->Creer({u"essai"_s, String(), String(), u"/bin/sh"_s, {u"-c"_s, u"trap '' TERM; sleep 30"_s}});
  LGestion->Demarrer(u"essai"_s);
  const qint64 Processus = Pid();
  ASSERT_GT(Processus, 0);
  LGestion->Arreter(u"essai"_s);
  EXPECT_EQ(LGestion->EtatDuServiceNT(u"essai"_s), SERVICE_STOPPED);

  // The same unit must start again after a forced stop. The pid is then read anew, since this is
  // another process, and killed without telling the backend.
  LGestion->Demarrer(u"essai"_s);
  ::kill(static_cast<pid_t>(Pid()), SIGKILL);
  // The death is noticed some time after the signal, hence the polling; if the limit passes first,
  // the check after the loop fails.
  const QDeadlineTimer Echeance(30000);
  while (LGestion->EtatDuServiceNT(u"essai"_s) == SERVICE_RUNNING && !Echeance.hasExpired())
    ::usleep(10000);
  EXPECT_EQ(LGestion->EtatDuServiceNT(u"essai"_s), SERVICE_STOPPED);
}

TEST_F(TDossierUnitesEssai, NomsRefuses) {
  const IRef<IGestionServicesNT> LGestion = Gestion();
  // An empty name, one that climbs out of the folder and one that starts with a dot. Even the
  // plain question whether the service is installed must throw, not answer false.
  for (const String& Nom : {String(), u"../essai"_s, u".cache"_s})
    EXPECT_LEVE(LGestion->ServiceNTEstInstalle(Nom), EGestionServicesNT,
                u"Nom de service incorrect : « "_s + Nom + u" »"_s);
}
