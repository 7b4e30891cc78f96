/*
 * Runs real processes and fake desktop openers to check launching, waiting, killing and opening.
 * The first tests start small shell commands and look at the exit code, the delay and the files
 * they leave. The OuvreursFactices tests put scripts ahead in PATH and read back the journal those
 * scripts append to, which shows which opener was called, with what and in which order. Waiting is
 * tried with and without an IAttente service, since a null one is accepted.
 */
#include "noyau/systeme/ProcessusExterne.h"

#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "support/Leve.h"
#include "noyau/threads/AttenteBloquante.h"
#include "noyau/dates/ZvTickCount.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>

namespace {

const QString Sh = u"/bin/sh"_s;

QString Lire(const QString& AChemin) {
  QFile Fichier(AChemin);
  return Fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(Fichier.readAll()).trimmed() : QString();
}

// True once the process has gone (reaped), within thirty seconds; true as well when it had not written its
// number yet, killed before it could on a busy machine.
bool ProcessusDisparu(const QString& AFichierPid) {
  const pid_t Pid = Lire(AFichierPid).toInt();
  // A missing or empty file gives 0 here. It must not reach kill, where 0 means the caller's whole
  // process group and would look like a process still alive.
  if (Pid <= 0) return true;
  const QDeadlineTimer Echeance(30000);
  // Signal 0 sends nothing and only tests existence. A dead child that has not been reaped still
  // exists, so this also checks that the launcher collected it.
  while (kill(Pid, 0) == 0) {
    if (Echeance.hasExpired()) return false;
    QThread::msleep(10);
  }
  return true;
}

IRef<IAttente> AvecOuSansService(bool AAvecService) {
  return AAvecService ? IRef<IAttente>(new TAttenteBloquante) : IRef<IAttente>();
}

}  // namespace

TEST(ProcessusExterne, CodeDeSortieAvantLeDelai) {
  for (const bool AvecService : {false, true}) {
    const IRef<IAttente> Attente = AvecOuSansService(AvecService);
    // A value no command here returns, so the 3 must come from the call.
    Cardinal Code = 99;
    EXPECT_TRUE(LancerProgrammeEtAttendre(Sh, {u"-c"_s, u"exit 3"_s}, {}, {}, true, true, Code, Attente.Get(), 30000));
    EXPECT_EQ(Code, 3u) << AvecService;
    // A time-out of 0 waits without limit.
    EXPECT_TRUE(LancerProgrammeEtAttendre(Sh, {u"-c"_s, u"sleep 0.2; exit 5"_s}, {}, u"open"_s, true, true, Code,
                                          Attente.Get(), 0));
    EXPECT_EQ(Code, 5u) << AvecService;
  }
}

TEST(ProcessusExterne, UnProgrammeTropLongEstTue) {
  const TEnvironnementPrive Environnement;
  for (const bool AvecService : {false, true}) {
    const IRef<IAttente> Attente = AvecOuSansService(AvecService);
    // Each pass has its own file, so the second cannot read the number left by the first. The
    // shell receives the path as $0 and writes its own number there; exec then keeps that number
    // for the sleep, which makes it the process to watch.
    const QString FichierPid = Environnement.Chemin(u"pid%1"_s.arg(AvecService));
    Cardinal Code = 0;
    const Int64 Debut = TickCountCourant();
    // The sleep outlasts the thirty seconds of ProcessusDisparu: gone within them, it was killed.
    EXPECT_FALSE(LancerProgrammeEtAttendre(Sh, {u"-c"_s, u"echo $$ > \"$0\"; exec sleep 600"_s, FichierPid}, {}, {},
                                           true, true, Code, Attente.Get(), 300));
    // Running out of time sets this code in place of an exit status, along with the false result.
    EXPECT_EQ(Code, 1460u);
    EXPECT_GE(TickCountCourant() - Debut, 300);
    EXPECT_TRUE(ProcessusDisparu(FichierPid)) << AvecService;
  }
}

TEST(ProcessusExterne, LesParametresArriventTelsQuelsSansShell) {
  const TEnvironnementPrive Environnement;
  const QString Fichier = Environnement.Chemin(u"sortie"_s);
  // Quotes, a semicolon, substitutions, a pipe and a glob: a shell reading this text as code would
  // split or expand it. As the plain argument $1 it must come back from printf unchanged, and no
  // ".pirate" file may appear.
  const QString Hostile = u"a b; touch \"$0\".pirate $(id) `id` | > *"_s;
  Cardinal Code = 1;
  ASSERT_TRUE(LancerProgrammeEtAttendre(u"sh"_s, {u"-c"_s, u"printf %s \"$1\" > \"$0\""_s, Fichier, Hostile},
                                        Environnement.Dossier.path(), {}, true, true, Code, nullptr, 30000));
  EXPECT_EQ(Code, 0u);
  EXPECT_EQ(Lire(Fichier), Hostile);
  EXPECT_FALSE(QFile::exists(Fichier + u".pirate"_s));

  // Without the parameters flag, none is passed; the folder is the one asked for.
  ASSERT_TRUE(LancerProgrammeEtAttendre(u"pwd"_s, {u"-P"_s, u"x"_s}, Environnement.Dossier.path(), {}, false, true,
                                        Code, nullptr, 30000));
  EXPECT_EQ(Code, 0u);
}

TEST(ProcessusExterne, EchecDeLancement) {
  // The 7 shows that a failed launch resets the code to 0.
  Cardinal Code = 7;
  EXPECT_FALSE(LancerProgrammeEtAttendre(u"/absent/programme"_s, {}, {}, {}, true, false, Code, nullptr, 0));
  EXPECT_EQ(Code, 0u);
  EXPECT_FALSE(LancerProgramme(Sh, {}, {}, u"print"_s, false, false, nullptr));
  // The sixth argument chooses how failure is told: false gives a false result, as above, and true
  // raises with the system error, here 2 for a missing file.
  EXPECT_LEVE(LancerProgramme(u"/absent/programme"_s, {}, {}, {}, false, true, nullptr), Exception,
              u"Impossible de lancer /absent/programme (2 - %1)."_s.arg(SysErrorMessage(2)));
}

TEST(ProcessusExterne, LArretDeLApplicationTueLeProgramme) {
  // Starts out invalid; LancerProgramme puts the process handle in it, and the wait condition then
  // shares it.
  const IRef<IHandle> Handle = CreerHandle(INVALID_HANDLE_VALUE);
  ASSERT_TRUE(LancerProgramme(u"sleep"_s, {u"30"_s}, {}, {}, true, true, Handle.Get()));
  // The delay of 0 sets no limit, so within this test the application's stop is what ends the
  // wait.
  const IRef<IConditionAttenteFinProcessus> Condition(Creer<TConditionAttenteFinProcessus>(Handle, 0));
  EXPECT_FALSE(Condition->EstAtteinte(false, false));
  // The first argument announces that the application is stopping. This call kills the program as
  // well as answering, and the result records that reason apart from a time-out.
  EXPECT_TRUE(Condition->EstAtteinte(true, false));
  const TypeResultatFinProcessus Resultat = Condition->GetResultatFinProcessus();
  EXPECT_TRUE(Resultat.ArretApplication);
  EXPECT_FALSE(Resultat.DelaiDepasse);
  EXPECT_EQ(AttendreFinProcessus(Handle->GetHandle(), 30000), TypeResultatAttente::Termine);
  // Starts as "still running", so the 0 checked below has to come from the read.
  Cardinal Code = STILL_ACTIVE;
  ASSERT_TRUE(LireCodeSortieProcessus(Handle->GetHandle(), Code));
  EXPECT_EQ(Code, 0u) << "le code donné à la terminaison";
  ASSERT_TRUE(LireCodeSortieProcessus(Handle->GetHandle(), Code)) << "le code se relit";
  EXPECT_EQ(Code, 0u);
}

// Fake openers first in PATH: xdg-open and dbus-send write their arguments to a journal, and xdg-open
// refuses the targets that match $REFUS, as it does for a target it cannot open.
class OuvreursFactices : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    Installer(u"xdg-open"_s, "case \"$1\" in $REFUS) exit 2;; esac");
    Installer(u"dbus-send"_s, "exit ${CODE_GESTIONNAIRE:-0}");
  }
  QStringList Journal() const {
    // Splitting an empty text would give one empty line, hence the separate case for an absent or
    // empty journal.
    const QString Texte = Lire(Chemin(u"journal"_s));
    return Texte.isEmpty() ? QStringList() : Texte.split(u'\n');
  }
  // The folder is opened without waiting for the opener: its line comes when it has run.
  QStringList JournalDe(qsizetype ALignes) const {
    // On expiry the lines present are returned, so callers check the size before indexing.
    const QDeadlineTimer Echeance(30000);
    while (Journal().size() < ALignes && !Echeance.hasExpired())
      QThread::msleep(10);
    return Journal();
  }
  void Vider() { QFile::remove(Chemin(u"journal"_s)); }

  // The folder goes in front of the existing PATH, so the fakes hide any real opener while the
  // scripts still find the system's tools. Dossier() can be used here because the base class is
  // built before these members.
  TVariableEnvironnement FChemin{"PATH", Dossier().toUtf8() + ':' + qgetenv("PATH")};
  TVariableEnvironnement FJournal{"JOURNAL", Chemin(u"journal"_s).toUtf8()};
  TVariableEnvironnement FRefus{"REFUS", "http://*"};

private:
  void Installer(const QString& ANom, const QByteArray& AFin) {
    QFile Script(Chemin(ANom));
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    Script.write("#!/bin/sh\necho \"${0##*/} $*\" >> \"$JOURNAL\"\n" + AFin + "\n");
    Script.close();
    // Without the execute right, the scripts could not be run from PATH.
    Script.setPermissions(Script.permissions() | QFile::ExeOwner);
  }
};

TEST_F(OuvreursFactices, OuvrirUrlEssaieLeTexteTelQuelPuisEnHttp) {
  const TVariableEnvironnement Refus("REFUS", "exemple.fr");
  OuvrirUrl(u"  exemple.fr  "_s);
  EXPECT_EQ(Journal(), (QStringList{u"xdg-open exemple.fr"_s, u"xdg-open http://exemple.fr"_s}));
  Vider();
  OuvrirUrl(u"https://exemple.fr/a"_s);
  EXPECT_EQ(Journal(), QStringList{u"xdg-open https://exemple.fr/a"_s});
  Vider();
  OuvrirUrl(u" \t "_s);
  EXPECT_TRUE(Journal().isEmpty());
}

TEST_F(OuvreursFactices, OuvrirAvecShellRendLeVerdictDeLOuvreur) {
  EXPECT_TRUE(OuvrirAvecShell(u"document.pdf"_s, {}, {}, {}));
  EXPECT_FALSE(OuvrirAvecShell(u"http://refusee"_s, {}, {}, {}));
  // The print verb is turned down before any opener starts, so it leaves no line in the journal
  // checked below.
  EXPECT_FALSE(OuvrirAvecShell(u"document.pdf"_s, u"print"_s, {}, {}));
  // A name that xdg-open would take for an option is given as a path.
  EXPECT_TRUE(OuvrirAvecShell(u"-h"_s, u"open"_s, {}, {}));
  EXPECT_EQ(Journal(), (QStringList{u"xdg-open document.pdf"_s, u"xdg-open http://refusee"_s, u"xdg-open ./-h"_s}));
}

TEST_F(OuvreursFactices, OuvrirDansExplorateurSelectionneLeFichierQuandLeBureauLeSait) {
  const QString Fichier = Chemin(u"sous dossier/a, b.txt"_s);
  // The comma must be encoded as %2C as well as the space, because dbus-send separates array
  // elements with commas and would cut the name in two.
  const QString Uri = u"file://"_s + Dossier() + u"/sous%20dossier/a%2C%20b.txt"_s;
  OuvrirDansExplorateur(Fichier);
  EXPECT_EQ(Journal(), QStringList{u"dbus-send --session --print-reply --dest=org.freedesktop.FileManager1 "
                                   u"/org/freedesktop/FileManager1 org.freedesktop.FileManager1.ShowItems "
                                   u"array:string:"_s +
                                   Uri + u" string:"_s});
  Vider();
  {
    // Makes the fake dbus-send fail until the end of the block. The journal then holds two lines:
    // the failed request, then xdg-open on the containing folder.
    const TVariableEnvironnement SansGestionnaire("CODE_GESTIONNAIRE", "1");
    OuvrirDansExplorateur(Fichier);
  }
  ASSERT_EQ(JournalDe(2).size(), 2);
  EXPECT_EQ(Journal().at(1), u"xdg-open "_s + Chemin(u"sous dossier/"_s));
  Vider();
  // A path ending in a slash is a folder with nothing to select, so it goes straight to xdg-open
  // without dbus-send.
  OuvrirDansExplorateur(Dossier() + u'/');
  EXPECT_EQ(JournalDe(1), QStringList{u"xdg-open "_s + Dossier() + u'/'});
}

TEST(ProcessusExterne, SchemaUrlAutorise) {
  const std::pair<QString, bool> Cas[] = {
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
  for (const auto& [Url, Attendu] : Cas)
    EXPECT_EQ(SchemaUrlAutorise(Url), Attendu) << Url.toStdString();
}
