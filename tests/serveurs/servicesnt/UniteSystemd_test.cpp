/*
 * Checks the text of the systemd units that describe the product's services. The same definitions
 * are written and read back, compared line by line with the expected text, then handed to
 * systemd's own verifier; their titles and arguments hold the characters that unit files treat
 * specially. The last test alters one valid definition a field at a time, to see that each bad
 * value is refused with its own message.
 */
#include "serveurs/servicesnt/UniteSystemd.h"

#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

TypeDefinitionServiceNT Definition(const QStringList& AArguments, const String& ACompte = String(),
                                   const QStringList& ADependances = {}) {
  // The title holds a percent sign, quotes and a final backslash, and the description a semicolon,
  // a variable and a specifier, so every test that uses a definition also covers the escaping of
  // its texts.
  return {u"RelaisKIV20260ServiceAB12"_s,
          u"Norvik - Relais KIV 20260 50% \"essai\" \\"_s,
          u"Service du Relais KIV ; $HOME %n"_s,
          u"/bin/sh"_s,
          AArguments,
          ACompte,
          ADependances};
}

const QList<TypeDefinitionServiceNT> Definitions{
    Definition({u"-c"_s, u"exit 0"_s, u"-svc"_s}),
    Definition({u"-Serveur"_s, u"{a\"b}"_s, u"50%"_s, u"$USER"_s, u"${X}"_s, u"a\\b"_s, u";"_s, String(), u"-svc"_s},
               u"relais"_s),
    Definition({u"-svc"_s}, String(), {u"dbus"_s, u"systemd-journald.service"_s}),
};

}  // namespace

// The unit gives back what it was written from: quotes, backslashes, variables, specifiers and a lone
// semicolon stay words of the command.
TEST(UniteSystemd, RelectureDeLaDefinition) {
  for (const TypeDefinitionServiceNT& Ecrite : Definitions) {
    TypeDefinitionServiceNT Lue;
    ASSERT_TRUE(LireUniteSystemd(Ecrite.Nom, TexteUniteSystemd(Ecrite), Lue));
    EXPECT_EQ(Lue.Titre, Ecrite.Titre);
    EXPECT_EQ(Lue.Description, Ecrite.Description);
    EXPECT_EQ(Lue.CheminExecutable, Ecrite.CheminExecutable);
    EXPECT_EQ(Lue.Arguments, Ecrite.Arguments);
    // An empty account is written as User=norvik, so it comes back as that name and not as an
    // empty string.
    EXPECT_EQ(Lue.Compte, Ecrite.Compte.isEmpty() ? u"norvik"_s : Ecrite.Compte);
    // Dependencies come back without their .service suffix. Only the third definition has two; for
    // the others mid(0, 0) gives the empty list expected.
    EXPECT_EQ(Lue.Dependances, (QStringList{u"dbus"_s, u"systemd-journald"_s}).mid(0, Ecrite.Dependances.size()));
  }
  TypeDefinitionServiceNT Lue;
  // A well-formed service section is not enough: a unit that is not the product's must be refused.
  EXPECT_FALSE(LireUniteSystemd(u"autre"_s, "[Service]\nExecStart=/bin/true\n", Lue)) << "unité d'un autre";
}

TEST(UniteSystemd, Texte) {
  const String Texte = QString::fromUtf8(TexteUniteSystemd(Definitions[2]));
  // The percent sign is doubled so that systemd does not read a specifier. The space after the
  // final backslash matters: a backslash right before the line's end would join the next line to
  // the description.
  for (const String& Ligne : {u"Description=Norvik - Relais KIV 20260 50%% \"essai\" \\ \n"_s, u"Type=notify\n"_s,
                              u"User=norvik\n"_s, u"Requires=dbus.service systemd-journald.service\n"_s,
                              u"After=dbus.service systemd-journald.service\n"_s, u"ExecStart=\"/bin/sh\" \"-svc\"\n"_s,
                              u"RestartPreventExitStatus=100 101 102\n"_s, u"WantedBy=multi-user.target\n"_s})
    EXPECT_TRUE(Texte.contains(Ligne)) << Ligne.toStdString() << "\n" << Texte.toStdString();
}

// systemd itself reads every unit written without a word to say.
TEST(UniteSystemd, VerifieeParSystemd) {
  const String Analyse = QStandardPaths::findExecutable(u"systemd-analyze"_s);
  if (Analyse.isEmpty()) GTEST_SKIP() << "systemd-analyze absent";
  QTemporaryDir Dossier;
  for (const TypeDefinitionServiceNT& LDefinition : Definitions) {
    QFile Unite(Dossier.filePath(LDefinition.Nom + u".service"_s));
    ASSERT_TRUE(Unite.open(QIODevice::WriteOnly));
    Unite.write(TexteUniteSystemd(LDefinition));
    // Closing flushes the text to disk before the other process reads it. The definitions share
    // one name, so each round overwrites the file of the round before.
    Unite.close();
    QProcess Verification;
    // Warnings go to the error channel, so it is merged: the empty output expected below then
    // covers them too.
    Verification.setProcessChannelMode(QProcess::MergedChannels);
    Verification.start(Analyse, {u"verify"_s, u"--man=no"_s, Unite.fileName()});
    ASSERT_TRUE(Verification.waitForFinished(60000));
    EXPECT_EQ(Verification.exitCode(), 0);
    EXPECT_EQ(Verification.readAll(), QByteArray()) << TexteUniteSystemd(LDefinition).toStdString();
  }
}

TEST(UniteSystemd, Refus) {
  struct Cas {
    TypeDefinitionServiceNT Definition;
    String Message;
  };
  const TypeDefinitionServiceNT Base = Definition({u"-svc"_s});
  // Copies the valid definition and changes it through the function given, so each case has a
  // single cause of refusal.
  auto Avec = [&](auto AModifier) {
    TypeDefinitionServiceNT Resultat = Base;
    AModifier(Resultat);
    return Resultat;
  };
  const Cas LCas[] = {
      {Avec([](auto& A) { A.Nom = u"../etc/passwd"_s; }), u"Nom de service incorrect : « ../etc/passwd »"_s},
      {Avec([](auto& A) { A.Nom = u".cache"_s; }), u"Nom de service incorrect : « .cache »"_s},
      {Avec([](auto& A) { A.Dependances = {u"a b"_s}; }), u"Nom de service incorrect : « a b »"_s},
      {Avec([](auto& A) { A.Titre = u"Titre\n[Service]"_s; }),
       u"Le service « RelaisKIV20260ServiceAB12 » ne peut pas porter le texte « Titre\n[Service] » : caractère de "
       u"contrôle"_s},
      {Avec([](auto& A) { A.Arguments = {u"a\rb"_s}; }),
       u"Le service « RelaisKIV20260ServiceAB12 » ne peut pas porter le texte « a\rb » : caractère de contrôle"_s},
      {Avec([](auto& A) { A.CheminExecutable = u"bin/sh"_s; }),
       u"Le service « RelaisKIV20260ServiceAB12 » doit nommer son exécutable par un chemin absolu"_s},
      {Avec([](auto& A) { A.Compte = u"root"_s; }),
       u"Le service « RelaisKIV20260ServiceAB12 » ne peut pas tourner sous le compte root"_s},
  };
  for (const Cas& LCasCourant : LCas)
    EXPECT_LEVE(TexteUniteSystemd(LCasCourant.Definition), EGestionServicesNT, LCasCourant.Message);
}
