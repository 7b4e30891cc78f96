// The administration helper run directly as root with a test configuration: the backend of units in a
// temporary folder, an installation tree and a data root of its own.
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "plateforme/ProcessusEnfant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Demander fills all three fields from a finished run. The output and error texts are trimmed, so
// the tests compare whole messages without the final newline.
struct TReponse {
  int Code = -1;
  QString Sortie;
  QString Erreurs;
};

class TAideAdminEssai : public TEssaiDossierTemporaire {
protected:
  // The tree built here gives each refusal its own bait: a sound program, one that others may
  // write, a link that leaves the installation and a link that leaves the data root. The units
  // folder is not made here.
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "l'assistant d'administration ne s'essaie qu'en root";
    QDir().mkpath(Chemin(u"installation"_s));
    QDir().mkpath(Chemin(u"donnees"_s));
    // A real shell copied under the installation root, so that a created service can run "-c
    // 'sleep 30'" from a path the helper accepts.
    ASSERT_TRUE(QFile::copy(u"/bin/sh"_s, Chemin(u"installation/relais"_s)));
    ::chmod(QFile::encodeName(Chemin(u"installation/relais"_s)).constData(), 0755);
    // Same content and same folder as relais; the mode 0777 alone sets it apart, so its refusal
    // can only come from the permissions.
    ASSERT_TRUE(QFile::copy(u"/bin/sh"_s, Chemin(u"installation/modifiable"_s)));
    ::chmod(QFile::encodeName(Chemin(u"installation/modifiable"_s)).constData(), 0777);
    // Its path lies inside the installation tree but its target does not, so a check on the text
    // of the path alone would let it through.
    QFile::link(u"/bin/sh"_s, Chemin(u"installation/lien"_s));
    // Following this link would make donnees/lien/evasion appear as "evasion" in the system's
    // temporary folder, which is where Refus looks for it.
    QFile::link(QDir::tempPath(), Chemin(u"donnees/lien"_s));
    // A group other than root, where the machine has one, makes the change of group visible; with
    // the fallback, gid 0 is also what a folder made by root would usually get.
    FGroupe = ::getgrnam("nogroup") ? u"nogroup"_s : u"root"_s;
    // The file is closed, and its content flushed, when this local object is destroyed at the end
    // of SetUp, before a test starts the helper.
    QFile Config(Chemin(u"config.json"_s));
    ASSERT_TRUE(Config.open(QIODevice::WriteOnly));
    // The four-argument form of arg replaces every marker in one pass, so a path that happened to
    // contain "%2" would not be substituted again.
    Config.write(
        u"{\"Installation\": \"%1\", \"Unites\": \"%2\", \"Systemd\": false, \"Donnees\": \"%3\", "
        u"\"Groupe\": \"%4\"}"_s.arg(Chemin(u"installation"_s), Chemin(u"unites"_s), Chemin(u"donnees"_s), FGroupe)
            .toUtf8());
  }

  // Takes raw bytes rather than a request structure, so that the tests can also send text that the
  // encoder would not produce. It adds no --config by itself: the caller gives every option.
  TReponse Demander(const QByteArray& ADemande, const QStringList& AOptions = {},
                    const QStringList& AEnvironnement = {}) {
    QFile Fichier(Chemin(u"demande"_s));
    EXPECT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(ADemande);
    // Closed before the child starts, since the shell opens the same file for reading.
    Fichier.close();
    TProcessusEnfant Aide;
    TProcessusEnfant::TOptions Options;
    // Splits at the first "=" only: "PKEXEC_UID=1000" gives the name PKEXEC_UID and the value
    // 1000, and a value may itself contain "=".
    for (const QString& Variable : AEnvironnement)
      Options.Environnement.insert(Variable.section(u'=', 0, 0), Variable.section(u'=', 1));
    // The shell is there to redirect the request file to standard input. After the shift, "$@"
    // begins with the helper's path, and exec replaces the shell, so the status read below is the
    // helper's own.
    EXPECT_TRUE(Aide.Demarrer(u"/bin/sh"_s,
                              QStringList{u"-c"_s, u"f=$1; shift; exec \"$@\" < \"$f\""_s, u"sh"_s, Fichier.fileName(),
                                          QStringLiteral(AIDE_ADMIN)} +
                                  AOptions,
                              Options));
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(Aide.AttendreFin(30000));
    return {Aide.CodeSortie(), QString::fromUtf8(Aide.LireSortie()).trimmed(),
            QString::fromUtf8(Aide.LireErreurs()).trimmed()};
  }

  TReponse Demander(const TypeParamConfigAdminWindows& ADemande) {
    return Demander(EncoderParamConfigAdminWindows(ADemande).toUtf8(), {u"--config"_s, Chemin(u"config.json"_s)});
  }

  // Builds a service request and leaves the rest at its defaults. The sleep of 30 seconds keeps a
  // started service alive while the test looks at it. Actions on an existing service are sent with
  // an empty executable.
  TypeParamConfigAdminWindows Service(TypeGenreActionServiceWindows AAction, const QString& AExecutable,
                                      const QString& ANom = u"RelaisKIV20260Service1F"_s) {
    TypeParamConfigAdminWindows Resultat;
    Resultat.ServiceWindows.Action = AAction;
    Resultat.ServiceWindows.Definition = {ANom, u"Relais"_s, u"Essai"_s, AExecutable, {u"-c"_s, u"sleep 30"_s}};
    return Resultat;
  }

  // Counts the unit descriptions and not the .pid files beside them. A units folder that does not
  // exist gives an empty list, which is what the refusals expect.
  QStringList Unites() const { return QDir(Chemin(u"unites"_s)).entryList({u"*.json"_s}); }

  QString FGroupe;
};

}  // namespace

// A service created and started through the helper runs the program of the installation tree; its
// deletion stops it; a folder is opened to the application's group.
TEST_F(TAideAdminEssai, DemandesExecutees) {
  using enum TypeGenreActionServiceWindows;
  TReponse Reponse = Demander(Service(GASW_CreationDemarrage, Chemin(u"installation/relais"_s)));
  EXPECT_EQ(Reponse.Code, 0) << Reponse.Erreurs.toStdString();
  EXPECT_EQ(Reponse.Sortie, u"Demande exécutée."_s);
  EXPECT_EQ(Unites(), QStringList{u"RelaisKIV20260Service1F.json"_s});
  // The unit file proves the creation; the pid file is the sign of the start.
  EXPECT_TRUE(QFileInfo::exists(Chemin(u"unites/RelaisKIV20260Service1F.pid"_s)));

  // Sent while the service still runs, with no stop request before it and no executable.
  Reponse = Demander(Service(GASW_Suppression, String()));
  EXPECT_EQ(Reponse.Code, 0) << Reponse.Erreurs.toStdString();
  EXPECT_TRUE(Unites().isEmpty());

  TypeParamConfigAdminWindows Dossier;
  // Neither Commun nor Sous exists yet, so the helper has to make the parent as well as the folder
  // asked for.
  Dossier.DossierConfig = Chemin(u"donnees/Commun/Sous"_s);
  // This flag is why the output is expected to be empty below, where the first request printed its
  // success message.
  Dossier.SansMessageReussite = true;
  Reponse = Demander(Dossier);
  EXPECT_EQ(Reponse.Code, 0) << Reponse.Erreurs.toStdString();
  EXPECT_EQ(Reponse.Sortie, QString());
  struct stat Etat {};
  ASSERT_EQ(::stat(QFile::encodeName(Dossier.DossierConfig).constData(), &Etat), 0);
  // The mask 07777 keeps the special bits: 02770 is full access for owner and group, none for
  // others, plus the setgid bit, by which new entries inherit the folder's group.
  EXPECT_EQ(Etat.st_mode & 07777, 02770u);
  EXPECT_EQ(Etat.st_uid, 0u);
  EXPECT_EQ(Etat.st_gid, ::getgrnam(FGroupe.toUtf8().constData())->gr_gid);
}

// Every refusal: a French message, a status other than 0, nothing changed.
TEST_F(TAideAdminEssai, Refus) {
  using enum TypeGenreActionServiceWindows;
  const auto Dossier = [](const QString& AChemin) {
    TypeParamConfigAdminWindows Resultat;
    Resultat.DossierConfig = AChemin;
    return Resultat;
  };
  // Works on its own copy of the request and returns it, so a table entry can alter a single field
  // within one expression.
  const auto Avec = [](TypeParamConfigAdminWindows ADemande, auto AModifier) {
    AModifier(ADemande);
    return ADemande;
  };
  const QString Relais = Chemin(u"installation/relais"_s);
  struct Cas {
    const char* Nom;
    QByteArray Demande;
    int Code;
    QString Message;
  };
  const auto Texte = [](const TypeParamConfigAdminWindows& ADemande) {
    return EncoderParamConfigAdminWindows(ADemande).toUtf8();
  };
  // Status 2 is for a request that cannot be decoded, status 1 for one that was read and then
  // refused or failed. The unknown action is put in after encoding; GASW_Autre has the length of
  // GASW_Arret, so the rest of the text keeps its place. In the case of another's unit the name is
  // well formed, but no such unit is installed.
  const Cas LCas[] = {
      {"illisible", "n'importe quoi;", 2, u"Demande illisible : Paramètre incorrect"_s},
      {"tronquée", "CAW3;0", 2, u"Demande illisible : Chaîne de caractères tronquée"_s},
      {"action inconnue", Texte(Service(GASW_Arret, String())).replace("GASW_Arret", "GASW_Autre"), 1,
       u"Refusé : action inconnue"_s},
      {"nom d'un autre", Texte(Service(GASW_Arret, String(), u"ssh"_s)), 1,
       u"Refusé : « ssh » n'est pas un service du produit"_s},
      {"nom en chemin", Texte(Service(GASW_Creation, Relais, u"../RelaisKIV20260Service1F"_s)), 1,
       u"Refusé : « ../RelaisKIV20260Service1F » n'est pas un service du produit"_s},
      {"unité d'un autre", Texte(Service(GASW_Demarrage, String())), 1,
       u"Refusé : le service « RelaisKIV20260Service1F » n'est pas un service installé par le produit"_s},
      {"exécutable hors de l'installation", Texte(Service(GASW_Creation, u"/bin/sh"_s)), 1,
       u"Refusé : l'exécutable « /bin/sh » n'est pas dans l'arborescence d'installation"_s},
      {"lien hors de l'installation", Texte(Service(GASW_Creation, Chemin(u"installation/lien"_s))), 1,
       u"Refusé : l'exécutable « "_s + Chemin(u"installation/lien"_s) +
           u" » n'est pas dans l'arborescence d'installation"_s},
      {"exécutable modifiable", Texte(Service(GASW_CreationDemarrage, Chemin(u"installation/modifiable"_s))), 1,
       u"Refusé : « "_s + Chemin(u"installation/modifiable"_s) +
           u" » appartient à un autre que root ou peut être modifié par d'autres"_s},
      {"caractère de contrôle",
       Texte(Avec(Service(GASW_Creation, Relais), [](auto& A) { A.ServiceWindows.Definition.Titre = u"a\nb"_s; })), 1,
       u"Échec : Le service « RelaisKIV20260Service1F » ne peut pas porter le texte « Norvik - a\nb » : caractère "
       u"de contrôle"_s},
      {"dossier hors des données", Texte(Dossier(u"/etc/norvik"_s)), 1,
       u"Refusé : le dossier « /etc/norvik » n'est pas sous le dossier des données"_s},
      {"dossier qui remonte", Texte(Dossier(Chemin(u"donnees/../evasion"_s))), 1,
       u"Refusé : le dossier « "_s + Chemin(u"donnees/../evasion"_s) + u" » n'est pas sous le dossier des données"_s},
      {"dossier par un lien", Texte(Dossier(Chemin(u"donnees/lien/evasion"_s))), 1,
       u"Refusé : le dossier « "_s + Chemin(u"donnees/lien/evasion"_s) + u" » passe par le lien symbolique « "_s +
           Chemin(u"donnees/lien"_s) + u" »"_s},
      {"dossier relatif", Texte(Dossier(u"donnees/x"_s)), 1,
       u"Refusé : le dossier « donnees/x » n'est pas sous le dossier des données"_s},
  };
  // SetUp runs once for the whole table, so the cases share one folder; checking it after each
  // case ties a leftover to the request that caused it.
  for (const Cas& LCasCourant : LCas) {
    SCOPED_TRACE(LCasCourant.Nom);
    const TReponse Reponse = Demander(LCasCourant.Demande, {u"--config"_s, Chemin(u"config.json"_s)});
    EXPECT_EQ(Reponse.Code, LCasCourant.Code);
    EXPECT_EQ(Reponse.Erreurs, LCasCourant.Message);
    EXPECT_TRUE(Unites().isEmpty());
    // Where donnees/../evasion would land: its text begins with the data root, but it resolves to
    // a sibling of that root.
    EXPECT_FALSE(QFileInfo::exists(Chemin(u"evasion"_s)));
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(u"evasion"_s)));
  }
}

// The test configuration is root's own: not for a caller that pkexec raised; nor other parameters.
TEST_F(TAideAdminEssai, Appelant) {
  // A default request asks for nothing, so the statuses below depend on the options and the
  // environment alone.
  const QByteArray Vide = EncoderParamConfigAdminWindows({}).toUtf8();
  // pkexec sets PKEXEC_UID to the caller's uid for the program it runs; setting it by hand
  // imitates such a call while the helper still runs as root.
  TReponse Reponse = Demander(Vide, {u"--config"_s, Chemin(u"config.json"_s)}, {u"PKEXEC_UID=1000"_s});
  EXPECT_EQ(Reponse.Code, 3);
  EXPECT_EQ(Reponse.Erreurs, u"L'option --config n'est acceptée que de root lui-même, pas au travers de pkexec."_s);
  Reponse = Demander(Vide, {u"--autre"_s});
  EXPECT_EQ(Reponse.Code, 2);
  EXPECT_EQ(Reponse.Erreurs, u"Usage : aide_admin [--config FICHIER] < demande"_s);
  // Same request and same configuration without the variable: the success shows that PKEXEC_UID,
  // and not the file, caused the first refusal.
  Reponse = Demander(Vide, {u"--config"_s, Chemin(u"config.json"_s)});
  EXPECT_EQ(Reponse.Code, 0);
}

// A link that a member of the group puts in place of the folder, or of one of its parents, is never followed,
// even towards a folder of the data root: the folder it names keeps its owner and mode, nothing is made in it.
TEST_F(TAideAdminEssai, DossierRemplaceParUnLien) {
  // Mode 0700 differs from the 02770 that the helper gives to a folder it opens, so a followed
  // link would show in the checks below.
  QDir().mkpath(Chemin(u"donnees/cible"_s));
  ::chmod(QFile::encodeName(Chemin(u"donnees/cible"_s)).constData(), 0700);
  // Both links stay inside the data root, so a check that only compares the resolved path with
  // that root would accept them. Here the link is the last component of the path, in the next one
  // a parent.
  ASSERT_TRUE(QFile::link(Chemin(u"donnees/cible"_s), Chemin(u"donnees/Commun"_s)));
  ASSERT_TRUE(QFile::link(Chemin(u"donnees/cible"_s), Chemin(u"donnees/parent"_s)));
  // Lien is the component that the message must name: the whole path in the first case, the parent
  // without "Sous" in the second.
  const struct {
    const char* Nom;
    QString Dossier;
    QString Lien;
  } Cas[] = {
      {"le dossier", Chemin(u"donnees/Commun"_s), Chemin(u"donnees/Commun"_s)},
      {"un parent", Chemin(u"donnees/parent/Sous"_s), Chemin(u"donnees/parent"_s)},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    TypeParamConfigAdminWindows Demande;
    Demande.DossierConfig = LCas.Dossier;
    const TReponse Reponse = Demander(Demande);
    EXPECT_EQ(Reponse.Code, 1);
    EXPECT_EQ(Reponse.Erreurs, u"Refusé : le dossier « "_s + LCas.Dossier + u" » passe par le lien symbolique « "_s +
                                   LCas.Lien + u" »"_s);
    struct stat Etat {};
    // Reads the target by its own path, not through a link, so the result is the state of the real
    // folder.
    ASSERT_EQ(::stat(QFile::encodeName(Chemin(u"donnees/cible"_s)).constData(), &Etat), 0);
    EXPECT_EQ(Etat.st_mode & 07777, 0700u);
    EXPECT_EQ(Etat.st_gid, 0u);
    EXPECT_TRUE(QDir(Chemin(u"donnees/cible"_s)).isEmpty());
  }
}

// The proxy settings that the request carries become the machine's default, in the hive of the configuration;
// settings that are not those of a copy are refused as the request is read, and the machine keeps its own.
TEST_F(TAideAdminEssai, ParametresDeProxyDuSysteme) {
  // Opening for writing truncates the configuration of SetUp: in this test it holds nothing but
  // the Machine entry.
  QFile Config(Chemin(u"config.json"_s));
  ASSERT_TRUE(Config.open(QIODevice::WriteOnly));
  Config.write(u"{\"Machine\": \"%1\"}"_s.arg(Chemin(u"machine"_s)).toUtf8());
  // Closed by hand, because the object is still alive when the helper reads the file.
  Config.close();
  // The same path as in the configuration, so that the settings read back in this process come
  // from where the helper wrote them.
  const TVariableEnvironnement Machine("NORVIK_REGISTRE_MACHINE", QFile::encodeName(Chemin(u"machine"_s)));
  TypeParamConfigAdminWindows Demande;
  Demande.ChangerConfigHttpSysteme = true;
  Demande.ConfigProxySysteme = {WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"http=p:3128;https=q:3129"_s, u"<local>"_s};
  const TReponse Fait = Demander(Demande);
  EXPECT_EQ(Fait.Code, 0) << Fait.Erreurs.toStdString();
  EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(), Demande.ConfigProxySysteme);

  // The valid request is altered after encoding, so only the bypass list is wrong: "<local>"
  // becomes "a/b", which the message then quotes.
  QByteArray Texte = EncoderParamConfigAdminWindows(Demande).toUtf8();
  Texte.replace("<local>", "a/b");
  const TReponse Refus = Demander(Texte, {u"--config"_s, Chemin(u"config.json"_s)});
  EXPECT_EQ(Refus.Code, 2);
  EXPECT_EQ(
      Refus.Erreurs,
      u"Demande illisible : Paramètres de proxy refusés : « a/b » n'est pas un serveur en accès direct correct"_s);
  // Compared with the settings stored by the first request rather than with empty ones, so both an
  // overwrite and an erasure would fail here.
  EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(), Demande.ConfigProxySysteme);
}
