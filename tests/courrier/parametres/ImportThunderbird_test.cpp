/*
 * Checks how Thunderbird preferences become SMTP settings and a sender account. Two tests hand
 * text straight to Analyser and then read it back through Valeur, LireConfigSmtp and
 * LireExpediteur. The last test writes a small profile tree under a private HOME and calls
 * Charger, which has to pick the right prefs.js by itself. The same sample text serves the direct
 * route and the profile route.
 */
#include "courrier/parametres/ImportThunderbird.h"

#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// The links run from account2 to its first identity id3, and from id3 to smtp2, while the default
// server is smtp1. A reader that missed the identity's own link would return autre.exemple.fr. The
// last entry is indented and holds a bare boolean, so leading spaces and unquoted values are
// covered too.
const QByteArray Preferences = R"js(// Mozilla User Preferences
user_pref("mail.accountmanager.defaultaccount", "account2");
user_pref("mail.account.account2.identities", "id3,id4");
user_pref("mail.identity.id3.fullName", "L\u00e9a \"Martin\"");
user_pref("mail.identity.id3.useremail", "lea@exemple.fr");
user_pref("mail.identity.id3.reply_to", "reponse@exemple.fr");
user_pref("mail.identity.id3.smtpServer", "smtp2");
user_pref("mail.smtp.defaultserver", "smtp1");
user_pref("mail.smtpserver.smtp1.hostname", "autre.exemple.fr");
user_pref("mail.smtpserver.smtp2.hostname", "smtp.exemple.fr");
user_pref("mail.smtpserver.smtp2.port", 465);
user_pref("mail.smtpserver.smtp2.try_ssl", 3);
user_pref("mail.smtpserver.smtp2.authMethod", 3);
user_pref("mail.smtpserver.smtp2.username", "Lea");
user_pref("mail.smtpserver.smtp2.password", "ne-pas-lire");
  user_pref("mail.divers", true);
)js";

TEST(ImportThunderbird, AnalyseEtReglages) {
  TPreferencesThunderbird Import;
  Import.Analyser(Preferences);
  EXPECT_EQ(Import.Valeur(u"mail.divers"_s), u"true"_s);
  EXPECT_EQ(Import.Valeur(u"mail.smtpserver.smtp2.port"_s), u"465"_s);

  TypeConfigSmtp Config;
  ASSERT_TRUE(Import.LireConfigSmtp(Config));
  // The identity's own server, not the default one.
  EXPECT_EQ(Config.Adresse(), u"smtp.exemple.fr:465"_s);
  EXPECT_TRUE(Config.TLSImplicite && Config.AvecAuthentification);
  EXPECT_EQ(Config.Identifiant.EnClair(), u"Lea"_s);
  EXPECT_EQ(Config.Identifiant.ModeComparaison, TOptionsComparaison());
  // No password is taken, and the settings are not confirmed.
  EXPECT_EQ(Config.MotDePasse.EnClair(), String());
  EXPECT_FALSE(Config.Confirmes);

  TypeInfoExpediteurSmtp Info;
  ASSERT_TRUE(Import.LireExpediteur(Info));
  EXPECT_EQ(Info.NomEtAdresse.Nom, u"Léa _Martin_"_s);
  EXPECT_EQ(Info.NomEtAdresse.Adresse, u"lea@exemple.fr"_s);
  EXPECT_EQ(Info.AdresseReponse, u"reponse@exemple.fr"_s);
}

TEST(ImportThunderbird, SansCompteNiServeur) {
  TPreferencesThunderbird Import;
  Import.Analyser("user_pref(\"mail.smtp.defaultserver\", \"smtp1\");\nuser_pref(\"mail.smtpserver.smtp1.port\", 25);");
  TypeConfigSmtp Config;
  TypeInfoExpediteurSmtp Info;
  EXPECT_FALSE(Import.LireConfigSmtp(Config));
  EXPECT_FALSE(Import.LireExpediteur(Info));
  // The port 25 in the text must not reach Config when the read fails for want of a host name.
  EXPECT_EQ(Config.PortTcpServeur, 587);
}

class ImportThunderbirdProfil : public TEssaiEnvironnementPrive {
protected:
  void EcrireFichier(const QString& ANom, const QByteArray& AContenu) const {
    QDir().mkpath(QFileInfo(Chemin(ANom)).path());
    // The file is closed, and so flushed, when this local object goes out of scope, before the
    // test calls Charger.
    QFile Fichier(Chemin(ANom));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(AContenu);
  }

  const TVariableEnvironnement Home{"HOME", Chemin(u"home"_s).toLocal8Bit()};
};

TEST_F(ImportThunderbirdProfil, ProfilParDefaut) {
  TPreferencesThunderbird Import;
  EXPECT_FALSE(Import.Charger());
  // The default profile comes second and both have a prefs.js, so taking the first section would
  // find no id3 address.
  EcrireFichier(u"home/.thunderbird/profiles.ini"_s,
                "[Profile1]\nName=autre\nIsRelative=1\nPath=autre\n\n"
                "[Profile0]\nName=defaut\nIsRelative=1\nPath=abcd.default\nDefault=1\n");
  EcrireFichier(u"home/.thunderbird/autre/prefs.js"_s, "user_pref(\"mail.smtp.defaultserver\", \"x\");\n");
  EcrireFichier(u"home/.thunderbird/abcd.default/prefs.js"_s, Preferences);
  ASSERT_TRUE(Import.Charger());
  EXPECT_EQ(Import.Valeur(u"mail.identity.id3.useremail"_s), u"lea@exemple.fr"_s);
}

}  // namespace
