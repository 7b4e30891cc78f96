// The private folders of socket files and the check of a local peer's account.

#include "noyau/systeme/SocketsLocaux.h"

#include "support/DossierTemporaire.h"
#include "support/Environnement.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>

namespace {

class SocketsLocaux : public TEssaiDossierTemporaire {};

TEST_F(SocketsLocaux, DossierPriveCreeEnModeProprietaireSeulEtRefuseSIlNEstPasANous) {
  const QString Prive = Chemin(u"prive"_s);
  ASSERT_EQ(CreerDossierPrive(Prive), 0);
  struct stat Etat {};
  ASSERT_EQ(stat(QFile::encodeName(Prive).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0700u);
  // A second call accepts the folder already there, since it has the right owner.
  EXPECT_EQ(CreerDossierPrive(Prive), 0);

  QFile Fichier(Chemin(u"fichier"_s));
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
  EXPECT_EQ(CreerDossierPrive(Fichier.fileName()), EACCES);

  // The skip leaves the test at once, so the checks that need no privilege come before it.
  if (geteuid() != 0) GTEST_SKIP() << "changer le propriétaire d'un dossier demande root";
  const QString Autre = Chemin(u"autre"_s);
  ASSERT_EQ(mkdir(QFile::encodeName(Autre).constData(), 0700), 0);
  // The mode is already 0700, so the refusal can only come from the owner.
  ASSERT_EQ(chown(QFile::encodeName(Autre).constData(), UtilisateurSansPrivilege, UtilisateurSansPrivilege), 0);
  EXPECT_EQ(CreerDossierPrive(Autre), EACCES);
}

TEST_F(SocketsLocaux, ComptePairLuDuNoyauEtAutoriseSiCestLeNotreOuRoot) {
  int Paire[2];
  // This process creates both ends, so the peer's account must be its own effective one.
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, Paire), 0);
  uid_t Compte = 12345;
  EXPECT_TRUE(LireComptePair(Paire[0], Compte));
  EXPECT_EQ(Compte, geteuid());
  EXPECT_TRUE(EstComptePairAutorise(Compte));
  EXPECT_TRUE(EstComptePairAutorise(0));
  // When the tests run under that very account it is "ours" and allowed, so the refusal cannot be
  // checked.
  if (geteuid() != UtilisateurSansPrivilege) {
    EXPECT_FALSE(EstComptePairAutorise(UtilisateurSansPrivilege));
  }
  close(Paire[0]);
  close(Paire[1]);
}

}  // namespace
