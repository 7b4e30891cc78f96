/*
 * Locates the default profile folder, loads the preferences of its prefs.js into a table of texts
 * and answers mail settings from it. Charger finds the folder and passes the file's bytes to
 * Analyser, which fills FValeurs; LireConfigSmtp and LireExpediteur then look names up, going from
 * the default account to its first identity and on to a server. The table must be filled first:
 * while it is empty, both readers return false and leave their argument untouched.
 */
#include "courrier/parametres/ImportThunderbird.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

namespace {

// prefs.js is small; a larger file is not Thunderbird's.
constexpr qint64 TailleMaxPreferences = 16 * 1024 * 1024;
// Thunderbird's "no authentication" method.
const String AuthentificationAucune = u"1"_s;
// Thunderbird's "SSL/TLS" socket type.
const String SocketTlsImplicite = u"3"_s;

// The profile folder that profiles.ini names as the default: the installation's, else the profile marked
// "Default=1", else the only profile.
String DossierProfil(const String& ADossierThunderbird) {
  const String Ini = QDir(ADossierThunderbird).filePath(u"profiles.ini"_s);
  if (!QFile::exists(Ini)) return String();
  QSettings Profils(Ini, QSettings::IniFormat);
  String Chemin;
  bool Relatif = true;
  const QStringList Groupes = Profils.childGroups();
  for (const String& Groupe : Groupes) {
    // In an Install group, Default holds the profile's path itself; in a Profile group it is only
    // a flag.
    if (Groupe.startsWith(u"Install"_s) && !Profils.value(Groupe + u"/Default"_s).toString().isEmpty()) {
      Chemin = Profils.value(Groupe + u"/Default"_s).toString();
      break;
    }
  }
  if (Chemin.isEmpty()) {
    QStringList Candidats;
    for (const String& Groupe : Groupes) {
      if (!Groupe.startsWith(u"Profile"_s)) continue;
      // A marked group goes to the front and the others to the back: with Profile0 unmarked and
      // Profile1 marked, first() is Profile1. With no mark, the first group listed is taken.
      if (Profils.value(Groupe + u"/Default"_s).toString() == u"1"_s)
        Candidats.prepend(Groupe);
      else
        Candidats.append(Groupe);
    }
    if (Candidats.isEmpty()) return String();
    Chemin = Profils.value(Candidats.first() + u"/Path"_s).toString();
    Relatif = Profils.value(Candidats.first() + u"/IsRelative"_s, u"1"_s).toString() == u"1"_s;
  }
  if (Chemin.isEmpty()) return String();
  // filePath returns an absolute argument unchanged, so an absolute path from an Install group
  // survives although Relatif is still true.
  return Relatif || QDir::isRelativePath(Chemin) ? QDir(ADossierThunderbird).filePath(Chemin) : Chemin;
}

// A JavaScript string literal's content, its escapes undone.
String SansEchappements(const String& ATexte) {
  String Resultat;
  Resultat.reserve(ATexte.size());
  for (qsizetype I = 0; I < ATexte.size(); ++I) {
    QChar C = ATexte[I];
    if (C == u'\\' && I + 1 < ATexte.size()) {
      // The escaped character is consumed here; a quote or a backslash matches no branch below and
      // so stands for itself.
      C = ATexte[++I];
      bool Ok = false;
      const ushort Code = C == u'u' ? ATexte.mid(I + 1, 4).toUShort(&Ok, 16) : 0;
      if (Ok && ATexte.mid(I + 1, 4).size() == 4) {
        C = QChar(Code);
        I += 4;
      } else if (C == u'n') {
        C = u'\n';
      } else if (C == u't') {
        C = u'\t';
      } else if (C == u'r') {
        C = u'\r';
      }
    }
    Resultat += C;
  }
  return Resultat;
}

}  // namespace

bool TPreferencesThunderbird::Charger() {
  const String Profil = DossierProfil(QDir::home().filePath(u".thunderbird"_s));
  if (Profil.isEmpty()) return false;
  QFile Fichier(QDir(Profil).filePath(u"prefs.js"_s));
  // The size is tested before readAll, so an oversized file is not loaded into memory.
  if (!Fichier.open(QIODevice::ReadOnly) || Fichier.size() > TailleMaxPreferences) return false;
  Analyser(Fichier.readAll());
  return true;
}

void TPreferencesThunderbird::Analyser(const QByteArray& ATexte) {
  // Group 1 is the name, group 2 the raw value, group 3 the inside of a quoted value. The
  // multiline option lets ^ match at each line start, so a line beginning with "//" is passed
  // over.
  static const QRegularExpression Ligne(
      uR"re(^\s*user_pref\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*("((?:[^"\\]|\\.)*)"|-?\d+|true|false)\s*\)\s*;)re"_s,
      QRegularExpression::MultilineOption);
  const String Texte = String::fromUtf8(ATexte);
  QRegularExpressionMatchIterator Correspondances = Ligne.globalMatch(Texte);
  while (Correspondances.hasNext()) {
    const QRegularExpressionMatch Correspondance = Correspondances.next();
    const String Brut = Correspondance.captured(2);
    // A repeated name keeps its last value, because insert replaces.
    FValeurs.insert(SansEchappements(Correspondance.captured(1)),
                    Brut.startsWith(u'"') ? SansEchappements(Correspondance.captured(3)) : Brut);
  }
}

String TPreferencesThunderbird::Identite() const {
  const String Compte = Valeur(u"mail.accountmanager.defaultaccount"_s);
  if (Compte.isEmpty()) return String();
  return Valeur(u"mail.account."_s + Compte + u".identities"_s).section(u',', 0, 0).trimmed();
}

bool TPreferencesThunderbird::LireConfigSmtp(TypeConfigSmtp& AConfig) const {
  const String LIdentite = Identite();
  String Serveur = LIdentite.isEmpty() ? String() : Valeur(u"mail.identity."_s + LIdentite + u".smtpServer"_s);
  if (Serveur.isEmpty()) Serveur = Valeur(u"mail.smtp.defaultserver"_s);
  if (Serveur.isEmpty()) return false;
  const String Prefixe = u"mail.smtpserver."_s + Serveur + u'.';
  const String Hote = Valeur(Prefixe + u"hostname"_s);
  if (Hote.isEmpty()) return false;
  AConfig.NomServeur = Hote;
  bool Ok = false;
  const uint Port = Valeur(Prefixe + u"port"_s).toUInt(&Ok);
  // A missing, unreadable or out-of-range port keeps the one already in AConfig, 587 in a fresh
  // structure.
  if (Ok && Port > 0 && Port <= 0xFFFF) AConfig.PortTcpServeur = Word(Port);
  AConfig.TLSImplicite = Valeur(Prefixe + u"try_ssl"_s) == SocketTlsImplicite;
  const String Utilisateur = Valeur(Prefixe + u"username"_s);
  AConfig.AvecAuthentification = !Utilisateur.isEmpty() && Valeur(Prefixe + u"authMethod"_s) != AuthentificationAucune;
  AConfig.Identifiant.SetValeur(AConfig.AvecAuthentification ? Utilisateur : String());
  AConfig.Identifiant.ModeComparaison = {};
  // An earlier password must not stay paired with the imported login. With password authentication
  // the settings therefore remain incomplete until one is entered.
  AConfig.MotDePasse.SetValeur(String());
  AConfig.CompleterValeursParDefaut();
  return true;
}

bool TPreferencesThunderbird::LireExpediteur(TypeInfoExpediteurSmtp& AInfo) const {
  const String LIdentite = Identite();
  if (LIdentite.isEmpty()) return false;
  const String Prefixe = u"mail.identity."_s + LIdentite + u'.';
  const String Adresse = Valeur(Prefixe + u"useremail"_s);
  if (Adresse.isEmpty()) return false;
  AInfo.NomEtAdresse = TypeNomEtAdresseEMail(Valeur(Prefixe + u"fullName"_s), Adresse);
  // Without a reply_to preference, this clears any earlier reply address.
  AInfo.AdresseReponse = Valeur(Prefixe + u"reply_to"_s);
  return true;
}
