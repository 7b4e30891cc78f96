/*
 * Checks registry keys kept on disk: a hive is a directory, a key path becomes nested directories,
 * and the values of a key sit in a .valeurs.xml file there. TCleRegistre opens a key first, then
 * reads or writes values, and reports problems as errno numbers. The fixture redirects both hives
 * into a private environment, so the tests can create keys freely.
 */
#include "plateforme/Registre.h"

#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>

namespace {

class Registre : public TEssaiEnvironnementPrive {};

TValeurRegistre Valeur(TypeValeurRegistre AType, const QByteArray& ADonnees) { return {AType, ADonnees}; }

}  // namespace

TEST_F(Registre, LesRuchesSuiventLEnvironnement) {
  EXPECT_EQ(DossierRuche(TypeRucheRegistre::UtilisateurCourant), Environnement.Chemin(u"config/norvik/registre"_s));
  EXPECT_EQ(DossierRuche(TypeRucheRegistre::MachineLocale), Environnement.Chemin(u"machine"_s));
  // Without this variable the machine hive falls back to its fixed system path; the test just
  // compares the path and opens nothing there.
  qunsetenv("NORVIK_REGISTRE_MACHINE");
  EXPECT_EQ(DossierRuche(TypeRucheRegistre::MachineLocale), u"/var/lib/norvik/registre"_s);
}

TEST_F(Registre, LesValeursSurviventAuFichierQuelsQueSoientLeursOctets) {
  TCleRegistre Cle;
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"SOFTWARE\\Norvik\\Essai"_s, true, true), 0);
  const TValeurRegistre Valeurs[] = {
      TValeurRegistre::Chaine(u"C:\\chemin été 😀 <&>\n"_s),
      TValeurRegistre::Chaine({}),
      // Not representable as XML text: a control character, a lone surrogate, an odd length.
      TValeurRegistre::Chaine(u"a\u0001b"_s),
      TValeurRegistre::Chaine(QString(QChar(0xD800))),
      Valeur(TypeValeurRegistre::REG_SZ, QByteArray("abc", 3)),
      Valeur(TypeValeurRegistre::REG_DWORD, QByteArray("\x2A\0\0\0", 4)),
      Valeur(TypeValeurRegistre::REG_BINARY, QByteArray("\0\xFF\x10", 3)),
  };
  for (int I = 0; I < std::ssize(Valeurs); ++I)
    ASSERT_EQ(Cle.EcrireValeur(u"v%1"_s.arg(I), Valeurs[I]), 0);
  // The key is opened afresh for reading, so the comparison bears on what was stored and not on
  // the object that wrote it.
  TCleRegistre Relue;
  ASSERT_EQ(Relue.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"SOFTWARE\\Norvik\\Essai"_s, false, false), 0);
  for (int I = 0; I < std::ssize(Valeurs); ++I) {
    TValeurRegistre Lue;
    ASSERT_EQ(Relue.LireValeur(u"v%1"_s.arg(I), Lue), 0) << I;
    EXPECT_EQ(Lue.Type, Valeurs[I].Type) << I;
    EXPECT_EQ(Lue.Donnees, Valeurs[I].Donnees) << I;
  }
  QFile Fichier(Environnement.Chemin(u"config/norvik/registre/SOFTWARE/Norvik/Essai/.valeurs.xml"_s));
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
  const QString Xml = QString::fromUtf8(Fichier.readAll());
  // Text that XML can hold stays readable in the file: accents, emoji and the newline are kept as
  // they are, while <, & and > become entities.
  EXPECT_TRUE(Xml.contains(u"<valeur nom=\"v0\" type=\"REG_SZ\">C:\\chemin été 😀 &lt;&amp;&gt;\n</valeur>"_s))
      << Xml.toStdString();
}

TEST_F(Registre, ClesEtNomsDeValeursSansEgardALaCasse) {
  TCleRegistre Cle;
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, u"SOFTWARE\\Norvik"_s, true, true), 0);
  ASSERT_EQ(Cle.EcrireValeur(u"Nom"_s, TValeurRegistre::Chaine(u"un"_s)), 0);
  // This replaces "un" instead of adding a second value, because the two names differ by case
  // alone.
  ASSERT_EQ(Cle.EcrireValeur(u"NOM"_s, TValeurRegistre::Chaine(u"deux"_s)), 0);
  TCleRegistre Autre;
  // Creation is allowed here, so a case-sensitive lookup would silently make a second directory;
  // the listing at the end rules that out.
  ASSERT_EQ(Autre.Ouvrir(TypeRucheRegistre::MachineLocale, u"software\\NORVIK"_s, false, true), 0);
  TValeurRegistre Lue;
  ASSERT_EQ(Autre.LireValeur(u"nom"_s, Lue), 0);
  EXPECT_EQ(Lue.Donnees, TValeurRegistre::Chaine(u"deux"_s).Donnees);
  EXPECT_EQ(QDir(Environnement.Chemin(u"machine"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{u"SOFTWARE"_s});
}

TEST_F(Registre, Erreurs) {
  TCleRegistre Cle;
  EXPECT_EQ(Cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"Absente"_s, false, false), ENOENT);
  // Parent segments, empty segments, a slash inside a name and a trailing backslash are refused
  // even when creation is requested.
  for (const QString& Chemin : {u"a\\..\\b"_s, u"a\\\\b"_s, u"..\\sortie"_s, u"a/b"_s, u"a\\"_s})
    EXPECT_EQ(Cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, Chemin, true, true), EINVAL) << Chemin.toStdString();
  EXPECT_FALSE(QDir(Environnement.Chemin(u"sortie"_s)).exists());
  // No Ouvrir has succeeded on this object yet, hence a bad-handle error.
  EXPECT_EQ(Cle.EcrireValeur(u"v"_s, TValeurRegistre::Chaine(u"x"_s)), EBADF);

  // The third argument asks for write access and the fourth for creation: the key gets created,
  // yet writing through this handle gives EACCES.
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"Cle"_s, false, true), 0);
  EXPECT_EQ(Cle.EcrireValeur(u"v"_s, TValeurRegistre::Chaine(u"x"_s)), EACCES);
  TValeurRegistre Lue;
  EXPECT_EQ(Cle.LireValeur(u"v"_s, Lue), ENOENT);

  QFile Abime(Environnement.Chemin(u"config/norvik/registre/Cle/.valeurs.xml"_s));
  ASSERT_TRUE(Abime.open(QIODevice::WriteOnly));
  Abime.write("<cle><valeur");
  Abime.close();
  // The handle was opened before the file was damaged, so this result also shows that LireValeur
  // goes back to the file on a later call. Unreadable XML is told apart from a missing value,
  // which gives ENOENT.
  EXPECT_EQ(Cle.LireValeur(u"v"_s, Lue), EBADMSG);
}
