/*
 * Writes SMTP settings and sender accounts through the registry strategies and reads them back, in
 * a private environment. The tests establish the order of sources: the program's own key first,
 * then a Thunderbird profile, then defaults. Some checks go behind the strategies, deleting or
 * probing single values in the key, or reading the stored file itself to look for secrets and
 * check its permissions. HOME is redirected for the whole fixture, so a real mail profile on the
 * machine cannot change the results.
 */
#include "courrier/parametres/StrategiesParametresSMTPRegistre.h"

#include "noyau/dates/ZvTickCount.h"
#include "plateforme/Registre.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace {

// A private registry and a home without any mail client.
class StrategiesParametresSMTPRegistre : public TEssaiEnvironnementPrive {
protected:
  // Every call creates a new strategy, so a value read back cannot come from a member of the
  // object that wrote it.
  IRef<IStrategieConfigSmtp> Config() { return IRef<IStrategieConfigSmtp>(Creer<TStrategieConfigSmtpRegistre>()); }
  IRef<IStrategieComptesExpediteur> Comptes() {
    return IRef<IStrategieComptesExpediteur>(Creer<TStrategieComptesExpediteurRegistre>());
  }
  // The values file of the program's key.
  QString FichierCle() const {
    // The file name starts with a dot, so without the Hidden flag the iterator would skip it. The
    // search goes through subdirectories and takes the first match; the result is empty if nothing
    // has been written.
    QDirIterator Parcours(Chemin(u"config"_s), {u".valeurs.xml"_s}, QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
    return Parcours.hasNext() ? Parcours.next() : QString();
  }
  void SupprimerValeur(const String& ANom) {
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, CleRegistreParametresSmtp, true, false), 0);
    ASSERT_EQ(Cle.SupprimerValeur(ANom), 0);
  }
  bool ValeurPresente(const String& ANom) {
    TCleRegistre Cle;
    TValeurRegistre Valeur;
    // A key that cannot be opened counts as an absent value, and the short circuit keeps
    // LireValeur away from it.
    return Cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, CleRegistreParametresSmtp, false, false) == 0 &&
           Cle.LireValeur(ANom, Valeur) == 0;
  }

  const TVariableEnvironnement Home{"HOME", Chemin(u"home"_s).toLocal8Bit()};
};

// Fills both the password and the OAuth secrets, with distinct texts that can be searched for in
// the stored file. Confirmes is deliberately not set by this function.
TypeConfigSmtp ConfigOAuth() {
  TypeConfigSmtp Resultat;
  Resultat.NomServeur = u"smtp.exemple.fr"_s;
  Resultat.PortTcpServeur = 465;
  Resultat.NomClient = u"poste.exemple.fr"_s;
  Resultat.AvecAuthentification = true;
  Resultat.Identifiant = TypeLoginOffusque::Create(u"moi@exemple.fr"_s);
  Resultat.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
  Resultat.MotDePasse = TypeMotDePasseOffusque::Create(u"motdepasse-secret"_s);
  TypeConfigOAuthSmtp& OAuth = Resultat.ConfigOAuth;
  OAuth.IdClient = TypeLoginOffusque::Create(u"client-id"_s);
  OAuth.SecretClient = TypeMotDePasseOffusque::Create(u"client-secret"_s);
  OAuth.PointTermAutorisation = u"https://auth.exemple.fr/autoriser"_s;
  OAuth.PointTermJeton = u"https://auth.exemple.fr/jeton"_s;
  OAuth.Etendue = u"smtp"_s;
  OAuth.AvecJetons = true;
  OAuth.JetonAcces = TypeMotDePasseOffusque::Create(u"jeton-acces"_s);
  OAuth.JetonActualisation = TypeMotDePasseOffusque::Create(u"jeton-actualisation"_s);
  // Relative to the current tick count, so the token lies in the future whenever the test runs.
  OAuth.ExpirationJetonAcces = TickCountCourant() + 3600000;
  Resultat.TimeOut = 30000;
  Resultat.CompleterValeursParDefaut();
  return Resultat;
}

TEST_F(StrategiesParametresSMTPRegistre, SansCleNiClientValeursParDefaut) {
  const TypeConfigSmtp Lue = Config()->LireConfigSmtp();
  EXPECT_EQ(Lue.PortTcpServeur, 587);
  EXPECT_EQ(Lue.TimeOut, 10000);
  EXPECT_FALSE(Lue.Confirmes);
  EXPECT_FALSE(Lue.NomClient.isEmpty());
  EXPECT_EQ(Lue.NomClient, Lue.NomClient.toLower());
  const TypeComptesExpediteur LComptes = Comptes()->LireComptesExpediteur();
  // Even with no source at all, the list holds one account, left unconfirmed.
  ASSERT_EQ(LComptes.InfoExpediteurs.size(), 1);
  EXPECT_TRUE(LComptes.EnvoyerSurLeServeur);
  EXPECT_FALSE(LComptes.InfoExpediteurs[0].Confirmes);
}

TEST_F(StrategiesParametresSMTPRegistre, EcritureRelectureSansSecretEnClair) {
  TypeConfigSmtp Ecrite = ConfigOAuth();
  Config()->EcrireConfigSmtp(Ecrite);
  TypeConfigSmtp Lue = Config()->LireConfigSmtp();
  // Ecrite was never marked as confirmed; settings read back complete from the key are.
  EXPECT_TRUE(Lue.Confirmes);
  EXPECT_TRUE(Lue.ConfigOAuth.AvecJetons);
  // The expiry may come back a few units off, so a gap of 5 is allowed. The exact value is then
  // copied over to keep that gap from deciding the Equals check.
  EXPECT_NEAR(double(Lue.ConfigOAuth.ExpirationJetonAcces), double(Ecrite.ConfigOAuth.ExpirationJetonAcces), 5);
  Lue.ConfigOAuth.ExpirationJetonAcces = Ecrite.ConfigOAuth.ExpirationJetonAcces;
  EXPECT_TRUE(Lue.Equals(Ecrite));

  const QString Fichier = FichierCle();
  ASSERT_FALSE(Fichier.isEmpty());
  QFile LFichier(Fichier);
  ASSERT_TRUE(LFichier.open(QIODevice::ReadOnly));
  const QByteArray Contenu = LFichier.readAll();
  for (const char* Secret : {"motdepasse-secret", "client-secret", "jeton-acces", "moi@exemple"})
    EXPECT_FALSE(Contenu.contains(Secret)) << Secret;
  struct stat Etat {};
  ASSERT_EQ(::stat(QFile::encodeName(Fichier).constData(), &Etat), 0);
  // No permission bit may remain for group or others: mode 0600 gives 0 under this mask, while
  // 0644 would give 0044 and fail.
  EXPECT_EQ(Etat.st_mode & (S_IRWXG | S_IRWXO), 0u);

  // Tokens cleared: their values go; implicit TLS without encryption reads back as no TLS.
  Ecrite.ConfigOAuth.AvecJetons = false;
  Ecrite.TLSImplicite = Ecrite.SansChiffrement = true;
  Config()->EcrireConfigSmtp(Ecrite);
  // Ecrite still holds the token texts and only its flag has changed, so the second write has to
  // delete what the first one stored.
  for (const String& Nom : {u"ExpirationJetonAcces"_s, u"JetonAcces"_s, u"JetonActualisation"_s})
    EXPECT_FALSE(ValeurPresente(Nom)) << Nom.toStdString();
  Lue = Config()->LireConfigSmtp();
  EXPECT_FALSE(Lue.ConfigOAuth.AvecJetons);
  EXPECT_FALSE(Lue.TLSImplicite);
  EXPECT_TRUE(Lue.SansChiffrement);
}

TEST_F(StrategiesParametresSMTPRegistre, ValeursManquantes) {
  TypeConfigSmtp Ecrite = ConfigOAuth();
  // With password authentication the missing password is what matters; the OAuth part no longer
  // decides completeness.
  Ecrite.GenreAuthentification = TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse;
  Config()->EcrireConfigSmtp(Ecrite);
  // Without its password the key reads back unconfirmed: the settings are incomplete.
  SupprimerValeur(u"MotDePasseChiffre"_s);
  // The stored timeout was 30000, so reading 10000 below shows that a missing optional value falls
  // back to its default while the rest of the key is kept.
  SupprimerValeur(u"TimeOut"_s);
  TypeConfigSmtp Lue = Config()->LireConfigSmtp();
  EXPECT_EQ(Lue.NomServeur, u"smtp.exemple.fr"_s);
  EXPECT_FALSE(Lue.Confirmes);
  EXPECT_TRUE(Lue.ParametresIncomplets());
  EXPECT_EQ(Lue.TimeOut, 10000);
  // Without a required value the key gives nothing.
  SupprimerValeur(u"PortIpServeur"_s);
  // The server name is still stored, yet it reads back empty, and the port is 587 rather than the
  // 465 written: the key is dropped as a whole, not mixed with defaults.
  Lue = Config()->LireConfigSmtp();
  EXPECT_TRUE(Lue.NomServeur.isEmpty());
  EXPECT_EQ(Lue.PortTcpServeur, 587);
}

TEST_F(StrategiesParametresSMTPRegistre, CompteEtImportThunderbird) {
  QDir().mkpath(Chemin(u"home/.thunderbird/p"_s));
  QFile Ini(Chemin(u"home/.thunderbird/profiles.ini"_s));
  ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
  Ini.write("[Profile0]\nName=p\nIsRelative=1\nPath=p\nDefault=1\n");
  // Closing flushes the text. The object lives until the end of the test, so without this the
  // strategies could find an empty file.
  Ini.close();
  QFile Prefs(Chemin(u"home/.thunderbird/p/prefs.js"_s));
  ASSERT_TRUE(Prefs.open(QIODevice::WriteOnly));
  // The identity names no server of its own, so the default server smtp1 has to supply the host
  // name.
  Prefs.write("user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
              "user_pref(\"mail.account.account1.identities\", \"id1\");\n"
              "user_pref(\"mail.identity.id1.useremail\", \"tb@exemple.fr\");\n"
              "user_pref(\"mail.smtp.defaultserver\", \"smtp1\");\n"
              "user_pref(\"mail.smtpserver.smtp1.hostname\", \"smtp.tb.fr\");\n");
  Prefs.close();
  // Nothing has been written to the registry yet, so both reads fall through to the Thunderbird
  // profile.
  EXPECT_EQ(Config()->LireConfigSmtp().NomServeur, u"smtp.tb.fr"_s);
  EXPECT_EQ(Comptes()->LireComptesExpediteur().CompteUtilise, u"tb@exemple.fr"_s);

  // The program's own key comes first.
  TypeComptesExpediteur Ecrits;
  TypeInfoExpediteurSmtp Info;
  Info.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
  Info.ConserverUneCopie = true;
  Info.AdresseDesCopies = u"copies@exemple.fr"_s;
  // The default is true, so reading false back proves that the value was stored.
  Info.UtiliserIdentiteConnecte = false;
  Ecrits.AjouterInfoExpediteur(Info);
  Comptes()->EcrireComptesExpediteur(Ecrits);
  const TypeComptesExpediteur Lus = Comptes()->LireComptesExpediteur();
  ASSERT_EQ(Lus.InfoExpediteurs.size(), 1);
  EXPECT_EQ(Lus.CompteUtilise, u"moi@exemple.fr"_s);
  EXPECT_TRUE(Lus.InfoExpediteurs[0].Confirmes && Lus.InfoExpediteurs[0].ConserverUneCopie);
  EXPECT_FALSE(Lus.InfoExpediteurs[0].UtiliserIdentiteConnecte);
  EXPECT_EQ(Lus.InfoExpediteurs[0].AdresseDesCopies, u"copies@exemple.fr"_s);
}

}  // namespace
