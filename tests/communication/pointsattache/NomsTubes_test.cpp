/*
 * Checks how a pipe name becomes a socket path, how the folder of that socket is prepared, and
 * which account a client accepts at the other end. A name declared as a machine pipe takes its
 * folder from a registry value, any other name uses the account's own folder, so the tests write
 * the value and declare the name before asking for paths. The declarations are kept outside the
 * calls that consult them, and a later one for the same pipe replaces the earlier.
 */
#include "communication/pointsattache/NomsTubes.h"

#include "plateforme/Registre.h"
#include "support/Environnement.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

class TNomsTubesEssai : public TEssaiEnvironnementPrive {
protected:
  void DefinirDossierMachine(const String& ADossier) {
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleTubesMachine, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(ValeurDossierTubesMachine, TValeurRegistre::Chaine(ADossier)), 0);
  }
};

}  // namespace

TEST_F(TNomsTubesEssai, TubesDuCompteEtTubesDeLaMachine) {
  // Must run before the registry value is written: it checks the folder used when there is none.
  EXPECT_EQ(DossierTubesMachine(), u"/run/norvik/tubes"_s);
  const String Machine = Chemin(u"tubes-machine"_s);
  DefinirDossierMachine(Machine);
  const String Prive = u"\\\\.\\pipe\\Norvik\\essai\\prive"_s;
  const String Partage = u"\\\\.\\pipe\\Norvik\\essai\\Machine"_s;
  DeclarerTubeMachine(Partage);
  EXPECT_TRUE(EstTubeMachine(u"\\\\.\\PIPE\\norvik\\essai\\machine"_s)) << "les noms de tubes ignorent la casse";
  EXPECT_FALSE(EstTubeMachine(Prive));
  EXPECT_TRUE(CheminSocketTube(Prive).startsWith(DossierTubes() + u'/'));
  EXPECT_TRUE(CheminSocketTube(Partage).startsWith(Machine + u'/'));
  EXPECT_EQ(PreparerDossierTube(Prive), 0);
  EXPECT_TRUE(QDir(DossierTubes()).exists());
}

// The machine pipe folder is the installer's: it is never made here, and one that anyone may write is refused.
TEST_F(TNomsTubesEssai, DossierDeLaMachineVerifie) {
  const String Machine = Chemin(u"tubes-machine"_s);
  DefinirDossierMachine(Machine);
  const String Tube = u"\\\\.\\pipe\\Norvik\\essai\\verifie"_s;
  DeclarerTubeMachine(Tube);
  EXPECT_EQ(PreparerDossierTube(Tube), ENOENT);
  ASSERT_TRUE(QDir().mkpath(Machine));
  // The mode is set explicitly because the one given by mkpath depends on the umask. 02770 lets
  // owner and group write; 0777 below adds the others, and that turns 0 into EACCES.
  ASSERT_EQ(::chmod(QFile::encodeName(Machine).constData(), 02770), 0);
  EXPECT_EQ(PreparerDossierTube(Tube), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(Machine).constData(), 0777), 0);
  EXPECT_EQ(PreparerDossierTube(Tube), EACCES);
  // The link's target is never created. Only a non-zero result is required, not a particular
  // errno.
  ASSERT_TRUE(QFile::link(Chemin(u"ailleurs"_s), Chemin(u"lien"_s)));
  DefinirDossierMachine(Chemin(u"lien"_s));
  EXPECT_NE(PreparerDossierTube(Tube), 0);
}

// A client of a pipe whose server's account was declared accepts only that account or root; servers and
// other pipes are not concerned. Checked without root's rights, in a child process.
TEST_F(TNomsTubesEssai, CompteDuServeurDeclare) {
  // Everything is folded into one bool, since a failed expectation inside a child process would
  // not reach the parent's test result.
  EXPECT_TRUE(ExecuterSansPrivileges([] {
    int Paire[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, Paire) != 0) return false;
    // Both ends of the pair belong to this process, so the account at the far end is the current
    // effective one.
    const passwd* const Compte = getpwuid(geteuid());
    if (Compte == nullptr) return false;
    const String Tube = u"\\\\.\\pipe\\Norvik\\essai\\serveur-declare"_s;
    const String Autre = u"\\\\.\\pipe\\Norvik\\essai\\autre"_s;
    String Description;
    const auto Accepte = [&](const String& ARole, const String& ATube) {
      return DecrireCanalTube(Paire[0], ARole, ATube, 1, Description);
    };
    const bool SansDeclaration = Accepte(u"client"_s, Tube);
    // Declared in upper case and queried as written, so the lookup has to ignore case.
    DeclarerCompteServeurTube(Tube.toUpper(), QString::fromLocal8Bit(Compte->pw_name));
    const bool CompteDeclare = Accepte(u"client"_s, Tube);
    // An account that does not exist must cause a refusal, not lift the restriction: the client
    // call that has just passed now fails.
    DeclarerCompteServeurTube(Tube, u"compte-inexistant-essai"_s);
    return SansDeclaration && CompteDeclare && !Accepte(u"client"_s, Tube) && Accepte(u"server"_s, Tube) &&
           Accepte(u"client"_s, Autre);
  }));
}
