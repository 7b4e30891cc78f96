#include "noyau/systeme/ProcessusExterne.h"

#include "support/Environnement.h"
#include "support/Leve.h"
#include "noyau/threads/AttenteBloquante.h"
#include "noyau/dates/ZvTickCount.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include <csignal>

namespace {

const QString Sh = u"/bin/sh"_s;

QString Lire(const QString& AChemin) {
  QFile fichier(AChemin);
  return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()).trimmed() : QString();
}

// True once the process has gone (reaped), within two seconds.
bool ProcessusDisparu(const QString& AFichierPid) {
  const pid_t pid = Lire(AFichierPid).toInt();
  if (pid <= 0) return false;
  for (int essai = 0; essai < 200; ++essai) {
    if (kill(pid, 0) != 0) return true;
    QThread::msleep(10);
  }
  return false;
}

IRef<IAttente> AvecOuSansService(bool AAvecService) {
  return AAvecService ? IRef<IAttente>(new TAttenteBloquante) : IRef<IAttente>();
}

}  // namespace

TEST(ProcessusExterne, CodeDeSortieAvantLeDelai) {
  for (const bool avecService : {false, true}) {
    const IRef<IAttente> attente = AvecOuSansService(avecService);
    Cardinal code = 99;
    EXPECT_TRUE(LancerProgrammeEtAttendre(Sh, {u"-c"_s, u"exit 3"_s}, {}, {}, true, true, code, attente.Get(), 5000));
    EXPECT_EQ(code, 3u) << avecService;
    // A time-out of 0 waits without limit.
    EXPECT_TRUE(LancerProgrammeEtAttendre(Sh, {u"-c"_s, u"sleep 0.2; exit 5"_s}, {}, u"open"_s, true, true, code,
                                          attente.Get(), 0));
    EXPECT_EQ(code, 5u) << avecService;
  }
}

TEST(ProcessusExterne, UnProgrammeTropLongEstTue) {
  const TEnvironnementPrive environnement;
  for (const bool avecService : {false, true}) {
    const IRef<IAttente> attente = AvecOuSansService(avecService);
    const QString fichierPid = environnement.Chemin(u"pid%1"_s.arg(avecService));
    Cardinal code = 0;
    const Int64 debut = TickCountCourant();
    EXPECT_FALSE(LancerProgrammeEtAttendre(Sh, {u"-c"_s, u"echo $$ > \"$0\"; exec sleep 30"_s, fichierPid}, {}, {},
                                           true, true, code, attente.Get(), 300));
    EXPECT_EQ(code, 1460u);
    EXPECT_LT(TickCountCourant() - debut, 5000);
    EXPECT_TRUE(ProcessusDisparu(fichierPid)) << avecService;
  }
}

TEST(ProcessusExterne, LesParametresArriventTelsQuelsSansShell) {
  const TEnvironnementPrive environnement;
  const QString fichier = environnement.Chemin(u"sortie"_s);
  const QString hostile = u"a b; touch \"$0\".pirate $(id) `id` | > *"_s;
  Cardinal code = 1;
  ASSERT_TRUE(LancerProgrammeEtAttendre(u"sh"_s, {u"-c"_s, u"printf %s \"$1\" > \"$0\""_s, fichier, hostile},
                                        environnement.Dossier.path(), {}, true, true, code, nullptr, 5000));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(Lire(fichier), hostile);
  EXPECT_FALSE(QFile::exists(fichier + u".pirate"_s));

  // Without the parameters flag, none is passed; the folder is the one asked for.
  ASSERT_TRUE(LancerProgrammeEtAttendre(u"pwd"_s, {u"-P"_s, u"x"_s}, environnement.Dossier.path(), {}, false, true,
                                        code, nullptr, 5000));
  EXPECT_EQ(code, 0u);
}

TEST(ProcessusExterne, EchecDeLancement) {
  Cardinal code = 7;
  EXPECT_FALSE(LancerProgrammeEtAttendre(u"/absent/programme"_s, {}, {}, {}, true, false, code, nullptr, 0));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(LancerProgramme(Sh, {}, {}, u"print"_s, false, false, nullptr));
  EXPECT_LEVE(LancerProgramme(u"/absent/programme"_s, {}, {}, {}, false, true, nullptr), Exception,
              u"Impossible de lancer /absent/programme (2 - %1)."_s.arg(SysErrorMessage(2)));
}

TEST(ProcessusExterne, LArretDeLApplicationTueLeProgramme) {
  const IRef<IHandle> handle = CreerHandle(INVALID_HANDLE_VALUE);
  ASSERT_TRUE(LancerProgramme(u"sleep"_s, {u"30"_s}, {}, {}, true, true, handle.Get()));
  const IRef<IConditionAttenteFinProcessus> condition(Creer<TConditionAttenteFinProcessus>(handle, 0));
  EXPECT_FALSE(condition->EstAtteinte(false, false));
  EXPECT_TRUE(condition->EstAtteinte(true, false));
  const TypeResultatFinProcessus resultat = condition->GetResultatFinProcessus();
  EXPECT_TRUE(resultat.ArretApplication);
  EXPECT_FALSE(resultat.DelaiDepasse);
  EXPECT_EQ(AttendreFinProcessus(handle->GetHandle(), 5000), TypeResultatAttente::Termine);
  Cardinal code = STILL_ACTIVE;
  ASSERT_TRUE(LireCodeSortieProcessus(handle->GetHandle(), code));
  EXPECT_EQ(code, 0u) << "le code donné à la terminaison";
  ASSERT_TRUE(LireCodeSortieProcessus(handle->GetHandle(), code)) << "le code se relit";
  EXPECT_EQ(code, 0u);
}

TEST(ProcessusExterne, SchemaUrlAutorise) {
  const std::pair<QString, bool> cas[] = {
      {u"https://www.exemple.fr/page?a=1"_s, true},
      {u" HTTP://exemple.fr "_s, true},
      {u"mailto:support@exemple.fr"_s, true},
      {u"file:///usr/bin/xterm"_s, false},
      {u"javascript:alert(1)"_s, false},
      {u"smb://serveur/partage"_s, false},
      {u"/usr/bin/xterm"_s, false},
      {u"--help"_s, false},
      {u"http://"_s, false},
      {u""_s, false},
  };
  for (const auto& [url, attendu] : cas) EXPECT_EQ(SchemaUrlAutorise(url), attendu) << url.toStdString();
}
