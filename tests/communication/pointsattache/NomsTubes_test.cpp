#include "communication/pointsattache/NomsTubes.h"

#include "plateforme/Registre.h"
#include "support/Environnement.h"

#include <QDir>
#include <QFile>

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
  ASSERT_EQ(::chmod(QFile::encodeName(Machine).constData(), 02770), 0);
  EXPECT_EQ(PreparerDossierTube(Tube), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(Machine).constData(), 0777), 0);
  EXPECT_EQ(PreparerDossierTube(Tube), EACCES);
  ASSERT_TRUE(QFile::link(Chemin(u"ailleurs"_s), Chemin(u"lien"_s)));
  DefinirDossierMachine(Chemin(u"lien"_s));
  EXPECT_NE(PreparerDossierTube(Tube), 0);
}
