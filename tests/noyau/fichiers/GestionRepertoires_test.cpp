/*
 * These tests create folders and delete them, with or without their contents, on a real file tree
 * in a private environment. They build a tree with chosen modes, links or owners, call the
 * function, then look at both its result and what remains on disk. Deletion has to cope with
 * protected entries, must not reach through links, and carries on past an entry it cannot remove
 * while still returning false.
 */
#include "noyau/fichiers/GestionRepertoires.h"

#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the missing parent folders first. The mode is set after closing, so the umask does not
// alter it and a read-only file can still be created.
void CreerFichier(const QString& AChemin, mode_t AMode = 0644) {
  QDir().mkpath(AChemin.left(AChemin.lastIndexOf(u'/')));
  QFile Fichier(AChemin);
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly)) << AChemin.toStdString();
  Fichier.close();
  ASSERT_EQ(chmod(QFile::encodeName(AChemin).constData(), AMode), 0);
}

// exists() follows links and is false for a dangling one, so isSymLink() is needed to notice a
// link that was left behind.
bool Existe(const QString& AChemin) { return QFileInfo(AChemin).exists() || QFileInfo(AChemin).isSymLink(); }

class GestionRepertoires : public TEssaiEnvironnementPrive {};

}  // namespace

TEST_F(GestionRepertoires, ForcerRepertoireExistantExigeUnDossier) {
  EXPECT_TRUE(ForcerRepertoireExistant(Chemin(u"a/b/c/"_s)));
  EXPECT_TRUE(QFileInfo(Chemin(u"a/b/c"_s)).isDir());
  EXPECT_TRUE(ForcerRepertoireExistant(Chemin(u"a/b/c"_s)));
  CreerFichier(Chemin(u"fichier"_s));
  // A plain file at the path, a file used as a parent and an empty path are all refused.
  EXPECT_FALSE(ForcerRepertoireExistant(Chemin(u"fichier"_s)));
  EXPECT_FALSE(ForcerRepertoireExistant(Chemin(u"fichier/sous"_s)));
  EXPECT_FALSE(ForcerRepertoireExistant(QString()));
}

TEST_F(GestionRepertoires, SupprimeToutLeContenuMemeProtege) {
  CreerFichier(Chemin(u"d/lecture-seule"_s), 0444);
  CreerFichier(Chemin(u".cache/x"_s));
  CreerFichier(Chemin(u"d/.cache"_s));
  CreerFichier(Chemin(u"d/sous/fichier.txt"_s));
  CreerFichier(Chemin(u"d/protege/fichier"_s), 0400);
  // Set last, because an ordinary account could not create the file inside a 0500 folder. Deleting
  // an entry needs write permission on its folder, so the folder's mode is the obstacle here, more
  // than the file's 0400.
  ASSERT_EQ(chmod(QFile::encodeName(Chemin(u"d/protege"_s)).constData(), 0500), 0);
  EXPECT_TRUE(SupprimerRepertoire(Chemin(u"d"_s), true));
  EXPECT_FALSE(Existe(Chemin(u"d"_s)));
}

TEST_F(GestionRepertoires, SansContenuUnDossierPleinReste) {
  CreerFichier(Chemin(u"d/f"_s));
  EXPECT_FALSE(SupprimerRepertoire(Chemin(u"d"_s), false));
  EXPECT_TRUE(Existe(Chemin(u"d/f"_s)));
  EXPECT_FALSE(SupprimerRepertoire(Chemin(u"absent"_s), true));
}

TEST_F(GestionRepertoires, LesLiensSontSupprimesSansEtreSuivis) {
  CreerFichier(Chemin(u"dehors/precieux"_s), 0444);
  ASSERT_TRUE(QDir().mkpath(Chemin(u"d"_s)));
  ASSERT_TRUE(QFile::link(Chemin(u"dehors"_s), Chemin(u"d/lien-dossier"_s)));
  ASSERT_TRUE(QFile::link(Chemin(u"dehors/precieux"_s), Chemin(u"d/lien-fichier"_s)));
  ASSERT_TRUE(QFile::link(Chemin(u"rien"_s), Chemin(u"d/lien-casse"_s)));
  EXPECT_TRUE(SupprimerRepertoire(Chemin(u"d"_s), true));
  EXPECT_FALSE(Existe(Chemin(u"d"_s)));
  EXPECT_TRUE(Existe(Chemin(u"dehors/precieux"_s)));
  struct stat Etat {};
  // The mode is compared too: a chmod applied through lien-fichier would have changed the target's
  // 0444 even if the file survived.
  ASSERT_EQ(stat(QFile::encodeName(Chemin(u"dehors/precieux"_s)).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0444u);

  // A link given as the folder is not emptied through.
  ASSERT_TRUE(QFile::link(Chemin(u"dehors"_s), Chemin(u"lien"_s)));
  // The call returns false for the link itself, and the target's contents stay.
  EXPECT_FALSE(SupprimerRepertoire(Chemin(u"lien"_s), true));
  EXPECT_TRUE(Existe(Chemin(u"dehors/precieux"_s)));
}

TEST_F(GestionRepertoires, LeMasqueGardeSonSensWindows) {
  for (const QString& Nom : {u"a.txt"_s, u"b.log"_s, u"sans-point"_s, u".cache"_s})
    CreerFichier(Chemin(u"d/"_s + Nom));
  // A folder whose own name matches the mask goes with its contents, although the file x inside
  // does not match.
  CreerFichier(Chemin(u"d/sous.txt/x"_s));
  EXPECT_TRUE(SupprimerContenuRepertoire(Chemin(u"d"_s), u"*.txt"_s));
  EXPECT_EQ(QDir(Chemin(u"d"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{u".cache"_s, u"b.log"_s, u"sans-point"_s}));
  // As on Windows, *.* also takes names without a dot, so sans-point goes too. The folder d itself
  // stays, only emptied.
  EXPECT_TRUE(SupprimerContenuRepertoire(Chemin(u"d"_s), u"*.*"_s));
  EXPECT_TRUE(QDir(Chemin(u"d"_s)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(GestionRepertoires, UnFichierIndelebileRendFauxSansArreterLaSuite) {
  if (geteuid() != 0) GTEST_SKIP() << "il faut root pour donner les dossiers à un autre utilisateur (uid 65534)";
  // As the unprivileged account: "proprietaire" stays root's, so its file cannot be deleted.
  CreerFichier(Chemin(u"d/proprietaire/fichier"_s));
  CreerFichier(Chemin(u"d/zz/fichier"_s));
  CreerFichier(Chemin(u"d/aa/fichier"_s));
  // The empty name is the root of the private tree. d/proprietaire is left out on purpose, while
  // aa and zz sort on either side of it, so one of them comes after the failure in either name
  // order.
  for (const QString& Nom : {u""_s, u"d"_s, u"d/zz"_s, u"d/aa"_s, u"d/zz/fichier"_s, u"d/aa/fichier"_s})
    ASSERT_EQ(chown(QFile::encodeName(Chemin(Nom)).constData(), UtilisateurSansPrivilege, UtilisateurSansPrivilege), 0);
  const QString Dossier = Chemin(u"d"_s);
  // The lambda negates the result, so true here means that the deletion returned false.
  EXPECT_TRUE(ExecuterSansPrivileges([&] { return !SupprimerContenuRepertoire(Dossier, u"*.*"_s); }));
  EXPECT_TRUE(Existe(Chemin(u"d/proprietaire/fichier"_s)));
  EXPECT_FALSE(Existe(Chemin(u"d/zz"_s)));
  EXPECT_FALSE(Existe(Chemin(u"d/aa"_s)));
}
