/*
 * Drives a thread that owns the shared HTTP client configuration while callers work on their own
 * copies. A change goes to the thread together with the caller's copy, which is brought up to date
 * in the same call. The tests start the thread, wait for its initialisation, then look at the
 * copies after local changes, a settings file, new system proxy settings and a queued treatment.
 */
#include "http/configuration/ThreadConfigClientsHttp.h"

#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <future>

namespace {

class ThreadConfigClientsHttp : public TEssaiEnvironnementPrive {
protected:
  // Creates the folder and the thread object but does not start it, so that a test can first write
  // the settings file or remove the folder.
  void SetUp() override {
    QDir().mkpath(Dossier());
    FThread = std::make_unique<TThreadConfigClientsHttp>(Dossier(), u"Essai/1.0"_s);
  }
  // The wait matters: an initialisation error comes out of it, not out of Start().
  void Demarrer() {
    FThread->Start();
    FThread->AttendreFinInitialisation();
  }
  // Ends with a slash because a file name is appended to it directly.
  String Dossier() const { return Chemin(u"Commun"_s) + u"/"_s; }

  std::unique_ptr<TThreadConfigClientsHttp> FThread;
};

}  // namespace

TEST_F(ThreadConfigClientsHttp, CopiesEtChangements) {
  Demarrer();
  TypeConfigClientsHttp Copie, Ancienne;
  // A copy that was never filled counts as out of date, hence true.
  EXPECT_TRUE(FThread->VerifierChangementConfig(Copie, false));
  EXPECT_EQ(Copie.GetUserAgent(), u"Essai/1.0"_s);
  EXPECT_TRUE(Copie.GetTabExceptionsProxiesConnues().contains(u"<local>"_s));
  // Keeps the state from before the next change, to serve as the stale copy below.
  Ancienne = Copie;
  EXPECT_TRUE(FThread->SetProxyHttpNorvik(u"p:1"_s, Copie));
  // The same value again changes nothing, so the answer is false.
  EXPECT_FALSE(FThread->SetProxyHttpNorvik(u"p:1"_s, Copie));
  // A stale copy is refreshed and its change dropped.
  EXPECT_TRUE(FThread->SetProxyHttpNorvik(u"q:2"_s, Ancienne));
  // Holds p:1, set through the other copy, and not q:2. The true returned above therefore says
  // that the copy changed, not that the request was applied.
  EXPECT_EQ(Ancienne.GetProxyHttpNorvik(), u"p:1"_s);
  EXPECT_LEVE(FThread->AjouterProxyConnu(u"http://p/"_s, Copie), Exception,
              u"Un nom de serveur ne doit pas contenir le caractère \"/\""_s);
  // Credentials stay with the thread.
  FThread->SetInfoAuthProxy(u"p:1"_s, {WINHTTP_AUTH_SCHEME_BASIC, TypeLoginOffusque::Create(u"alice"_s),
                                       TypeMotDePasseOffusque::Create(u"secret"_s)});
  FThread->VerifierChangementConfig(Copie, false);
  EXPECT_TRUE(Copie.GetTabProxiesAvecInfoAuth().isEmpty());
  EXPECT_EQ(FThread->GetTabProxiesAvecInfoAuth(), QStringList{u"p:1"_s});
}

TEST_F(ThreadConfigClientsHttp, LectureDuFichier) {
  QFile Fichier(Dossier() + NomFichierConfigClientsHttp.toString());
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
  // Written before the thread starts, so it is there for the first load. The entry with slashes is
  // dropped in silence, whereas AjouterProxyConnu throws for such a name.
  Fichier.write("<ROOT VERSION=\"1\"><Version1><ProxiesConnus><Proxy>http://p/</Proxy><Proxy>q:2</Proxy>"
                "</ProxiesConnus><GenreConfigProxy>gcpWpad</GenreConfigProxy></Version1></ROOT>");
  Fichier.close();
  Demarrer();
  TypeConfigClientsHttp Copie;
  FThread->VerifierChangementConfig(Copie, false);
  EXPECT_EQ(Copie.GetGenreConfigProxy(), TypeGenreConfigProxyClientsHttp::gcpWpad);
  EXPECT_EQ(Copie.GetTabProxiesConnus(), QStringList{u"q:2"_s});
}

TEST_F(ThreadConfigClientsHttp, DossierAbsent) {
  // The thread object already exists here, so the missing folder only shows once the thread runs,
  // and its error is rethrown to the waiting caller.
  QDir(Dossier()).removeRecursively();
  FThread->Start();
  EXPECT_LEVE(FThread->AttendreFinInitialisation(), Exception, Contient(u"FindFirstChangeNotification"_s));
}

TEST_F(ThreadConfigClientsHttp, ConfigSysteme) {
  Demarrer();
  TypeConfigClientsHttp Copie;
  // Brings the copy up to date first, so that the next true can only come from the system settings
  // written in between.
  FThread->VerifierChangementConfig(Copie, false);
  TypeInfoProxyHttp::SetConfigProxyParDefaut({WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"sys:1"_s, u"<local>"_s});
  EXPECT_TRUE(FThread->VerifierChangementConfig(Copie, true));
  EXPECT_EQ(Copie.GetProxyHttpSysteme(), u"sys:1"_s);
  EXPECT_EQ(Copie.GetTabExceptionsProxiesSysteme(), QStringList{u"<local>"_s});
  // The own settings, once the machine holds them, are used as the system's; not before.
  EXPECT_TRUE(FThread->SetProxyHttpNorvik(u"p:2"_s, Copie));
  EXPECT_TRUE(FThread->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik, Copie));
  const TypeInfoProxyHttp Propres = Copie.ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik);
  EXPECT_EQ(Propres.ServeurProxy, u"http=p:2"_s);
  // The machine still holds sys:1, which differs from Propres, so the copy keeps its own kind of
  // configuration.
  FThread->AdopterConfigSysteme(Propres, Copie);
  EXPECT_EQ(Copie.GetGenreConfigProxy(), TypeGenreConfigProxyClientsHttp::gcpConfigNorvik);
  TypeInfoProxyHttp::SetConfigProxyParDefaut(Propres);
  // The machine now holds the same settings as Propres, so the kind switches to the system's and
  // http=p:2 is read back as the system HTTP proxy p:2.
  EXPECT_TRUE(FThread->AdopterConfigSysteme(Propres, Copie));
  EXPECT_EQ(Copie.GetGenreConfigProxy(), TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
  EXPECT_EQ(Copie.GetProxyHttpSysteme(), u"p:2"_s);
}

namespace {

// Adds a proxy to the configuration it is handed and, meanwhile, has another thread add one through the
// thread's change operations and waits for it: the treatment runs outside the thread's lock.
class TTraitementRappelEssai final : public TTraitementConfigClientsHttp {
public:
  explicit TTraitementRappelEssai(TThreadConfigClientsHttp* AThread)
      : TTraitementConfigClientsHttp(nullptr), FThread(AThread) {}

  // To be called once per object: a second get_future() on the same promise throws.
  std::future<bool> Fin() { return FFin.get_future(); }

  void Traiter(TypeConfigClientsHttp& AConfig) override {
    AConfig.AjouterProxyConnu(u"traitement:1"_s);
    // std::launch::async forces a real second thread. A deferred task would never report ready in
    // the timed wait below.
    std::future<void> Appel = std::async(std::launch::async, [this] {
      TypeConfigClientsHttp Copie;
      FThread->VerifierChangementConfig(Copie, false);
      FThread->AjouterProxyConnu(u"appel:2"_s, Copie);
    });
    // The bound only ends a hang.
    const bool AppelFini = Appel.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    SignalerAcheve();
    // Set before Appel is destroyed, because the future of std::async waits for its task there.
    // The test thus gets its answer even when the call is blocked.
    FFin.set_value(AppelFini);
  }

private:
  // Not owned; the fixture keeps the thread alive.
  TThreadConfigClientsHttp* FThread;
  std::promise<bool> FFin;
};

}  // namespace

TEST_F(ThreadConfigClientsHttp, TraitementQuiRappelleLeThread) {
  Demarrer();
  const IRef<TTraitementRappelEssai> Traitement(new TTraitementRappelEssai(FThread.get()));
  std::future<bool> Fin = Traitement->Fin();
  FThread->AjouterTraitement(Traitement);
  // Longer than the 60 seconds inside the treatment, so a blocked call is reported as false by the
  // next check and not as a timeout here.
  ASSERT_EQ(Fin.wait_for(std::chrono::seconds(120)), std::future_status::ready);
  EXPECT_TRUE(Fin.get()) << "le traitement tenait le verrou du thread";
  // The thread ends after the pass, once the copy is back.
  FThread->DemanderArret();
  FThread->WaitFor();
  // Neither the treatment's change nor the one made during its pass is lost; the copy is refreshed.
  TypeConfigClientsHttp Copie;
  FThread->VerifierChangementConfig(Copie, false);
  // Both names are present, and appel:2 comes first although traitement:1 was added earlier.
  EXPECT_EQ(Copie.GetTabProxiesConnus(), (QStringList{u"appel:2"_s, u"traitement:1"_s}));
}
