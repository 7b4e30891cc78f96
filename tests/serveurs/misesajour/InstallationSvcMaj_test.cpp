// Only an executable of the installation tree, that nobody but root or this account may change, is launched.

#include "serveurs/misesajour/InstallationSvcMaj.h"

#include "plateforme/Exceptions.h"
#include "support/Environnement.h"
#include "support/RegistreEssai.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// Builds a small installation tree in a private environment, beside a folder outside it, and
// checks which paths VerifierExecutableInstalle accepts. SetUp writes the tree's root into the
// machine configuration, which the check is measured against, so it must run before any call. The
// tests then compare the path returned for an accepted executable, or the message that Refus takes
// from the exception for a refused one.
class InstallationSvcMaj : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(Chemin(u"opt/norvik/7"_s)));
    ASSERT_TRUE(QDir().mkpath(Chemin(u"ailleurs"_s)));
    // The modes are set explicitly because those of mkpath depend on the umask: under 002 a folder
    // would come out as 0775, which the check refuses.
    for (const QString& Dossier : {u"opt"_s, u"opt/norvik"_s, u"opt/norvik/7"_s})
      ::chmod(QFile::encodeName(Chemin(Dossier)).constData(), 0755);
    for (const QString& Fichier : {u"opt/norvik/7/admin-relais"_s, u"ailleurs/admin-relais"_s}) {
      QFile(Chemin(Fichier)).open(QIODevice::WriteOnly);
      ::chmod(QFile::encodeName(Chemin(Fichier)).constData(), 0755);
    }
    // The root is opt/norvik, not opt, which leaves one folder above it for the last step of
    // ArbreModifiableParDAutres.
    EcrireConfigurationMachine(CleServiceMaj, ValeurInstallationServiceMaj, Chemin(u"opt/norvik"_s));
  }
  // An accepted path gives an empty string, so a wrongly accepted one fails the comparison with
  // the expected message.
  String Refus(const String& AChemin) {
    try {
      VerifierExecutableInstalle(AChemin);
    } catch (const Exception& E) {
      return E.Message();
    }
    return String();
  }
};

}  // namespace

TEST_F(InstallationSvcMaj, ExecutablesRefuses) {
  const String Executable = Chemin(u"opt/norvik/7/admin-relais"_s);
  EXPECT_EQ(VerifierExecutableInstalle(Executable), Executable);
  // Two links in opposite directions: "lien" in the tree leads out and is refused, the one in
  // "ailleurs" leads in and is accepted.
  QFile::link(Chemin(u"ailleurs/admin-relais"_s), Chemin(u"opt/norvik/7/lien"_s));
  QFile::link(Executable, Chemin(u"ailleurs/lien"_s));
  const String HorsArbre = u"L'exécutable « %1 » n'est pas dans l'arborescence d'installation."_s;
  const struct {
    String Chemin;
    String Message;
  } Cas[]{
      {Chemin(u"ailleurs/admin-relais"_s), HorsArbre.arg(Chemin(u"ailleurs/admin-relais"_s))},
      {Chemin(u"opt/norvik/7/lien"_s), HorsArbre.arg(Chemin(u"opt/norvik/7/lien"_s))},
      {Chemin(u"opt/norvik/7/absent"_s), HorsArbre.arg(Chemin(u"opt/norvik/7/absent"_s))},
      {Chemin(u"opt/norvik/7"_s), HorsArbre.arg(Chemin(u"opt/norvik/7"_s))},
      {Chemin(u"opt/norvik/7/../../../ailleurs/admin-relais"_s),
       HorsArbre.arg(Chemin(u"opt/norvik/7/../../../ailleurs/admin-relais"_s))},
      {String(), HorsArbre.arg(String())},
  };
  for (const auto& [LChemin, Message] : Cas)
    EXPECT_EQ(Refus(LChemin), Message) << LChemin.toStdString();
  // A link from outside into the tree is its target.
  EXPECT_EQ(VerifierExecutableInstalle(Chemin(u"ailleurs/lien"_s)), Executable);
}

// The file and every folder up to the tree's root must be closed to others.
TEST_F(InstallationSvcMaj, ArbreModifiableParDAutres) {
  const String Executable = Chemin(u"opt/norvik/7/admin-relais"_s);
  for (const QString& Element : {u"opt/norvik/7/admin-relais"_s, u"opt/norvik/7"_s, u"opt/norvik"_s}) {
    // The mode is put back to 0755 at the end of each pass, so a single element is group-writable
    // at a time and the message must name that one, not the executable.
    SCOPED_TRACE(Element.toStdString());
    const QByteArray Nom = QFile::encodeName(Chemin(Element));
    ::chmod(Nom.constData(), 0775);
    EXPECT_EQ(Refus(Executable),
              u"« %1 » appartient à un autre compte ou peut être modifié par d'autres."_s.arg(Chemin(Element)));
    ::chmod(Nom.constData(), 0755);
  }
  // Above the tree's root, nothing is asked.
  ::chmod(QFile::encodeName(Chemin(u"opt"_s)).constData(), 0777);
  EXPECT_EQ(VerifierExecutableInstalle(Executable), Executable);
}
