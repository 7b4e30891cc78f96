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
  qunsetenv("NORVIK_REGISTRE_MACHINE");
  EXPECT_EQ(DossierRuche(TypeRucheRegistre::MachineLocale), u"/var/lib/norvik/registre"_s);
}

TEST_F(Registre, LesValeursSurviventAuFichierQuelsQueSoientLeursOctets) {
  TCleRegistre cle;
  ASSERT_EQ(cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"SOFTWARE\\Norvik\\Essai"_s, true, true), 0);
  const TValeurRegistre valeurs[] = {
      TValeurRegistre::Chaine(u"C:\\chemin été 😀 <&>\n"_s),
      TValeurRegistre::Chaine({}),
      // Not representable as XML text: a control character, a lone surrogate, an odd length.
      TValeurRegistre::Chaine(u"a\u0001b"_s),
      TValeurRegistre::Chaine(QString(QChar(0xD800))),
      Valeur(TypeValeurRegistre::REG_SZ, QByteArray("abc", 3)),
      Valeur(TypeValeurRegistre::REG_DWORD, QByteArray("\x2A\0\0\0", 4)),
      Valeur(TypeValeurRegistre::REG_BINARY, QByteArray("\0\xFF\x10", 3)),
  };
  for (int i = 0; i < std::ssize(valeurs); ++i)
    ASSERT_EQ(cle.EcrireValeur(u"v%1"_s.arg(i), valeurs[i]), 0);
  TCleRegistre relue;
  ASSERT_EQ(relue.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"SOFTWARE\\Norvik\\Essai"_s, false, false), 0);
  for (int i = 0; i < std::ssize(valeurs); ++i) {
    TValeurRegistre lue;
    ASSERT_EQ(relue.LireValeur(u"v%1"_s.arg(i), lue), 0) << i;
    EXPECT_EQ(lue.Type, valeurs[i].Type) << i;
    EXPECT_EQ(lue.Donnees, valeurs[i].Donnees) << i;
  }
  QFile fichier(Environnement.Chemin(u"config/norvik/registre/SOFTWARE/Norvik/Essai/.valeurs.xml"_s));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(fichier.readAll());
  EXPECT_TRUE(xml.contains(u"<valeur nom=\"v0\" type=\"REG_SZ\">C:\\chemin été 😀 &lt;&amp;&gt;\n</valeur>"_s)) << xml.toStdString();
}

TEST_F(Registre, ClesEtNomsDeValeursSansEgardALaCasse) {
  TCleRegistre cle;
  ASSERT_EQ(cle.Ouvrir(TypeRucheRegistre::MachineLocale, u"SOFTWARE\\Norvik"_s, true, true), 0);
  ASSERT_EQ(cle.EcrireValeur(u"Nom"_s, TValeurRegistre::Chaine(u"un"_s)), 0);
  ASSERT_EQ(cle.EcrireValeur(u"NOM"_s, TValeurRegistre::Chaine(u"deux"_s)), 0);
  TCleRegistre autre;
  ASSERT_EQ(autre.Ouvrir(TypeRucheRegistre::MachineLocale, u"software\\NORVIK"_s, false, true), 0);
  TValeurRegistre lue;
  ASSERT_EQ(autre.LireValeur(u"nom"_s, lue), 0);
  EXPECT_EQ(lue.Donnees, TValeurRegistre::Chaine(u"deux"_s).Donnees);
  EXPECT_EQ(QDir(Environnement.Chemin(u"machine"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{u"SOFTWARE"_s});
}

TEST_F(Registre, Erreurs) {
  TCleRegistre cle;
  EXPECT_EQ(cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"Absente"_s, false, false), ENOENT);
  for (const QString& chemin : {u"a\\..\\b"_s, u"a\\\\b"_s, u"..\\sortie"_s, u"a/b"_s, u"a\\"_s})
    EXPECT_EQ(cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, chemin, true, true), EINVAL) << chemin.toStdString();
  EXPECT_FALSE(QDir(Environnement.Chemin(u"sortie"_s)).exists());
  EXPECT_EQ(cle.EcrireValeur(u"v"_s, TValeurRegistre::Chaine(u"x"_s)), EBADF);

  ASSERT_EQ(cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"Cle"_s, false, true), 0);
  EXPECT_EQ(cle.EcrireValeur(u"v"_s, TValeurRegistre::Chaine(u"x"_s)), EACCES);
  TValeurRegistre lue;
  EXPECT_EQ(cle.LireValeur(u"v"_s, lue), ENOENT);

  QFile abime(Environnement.Chemin(u"config/norvik/registre/Cle/.valeurs.xml"_s));
  ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
  abime.write("<cle><valeur");
  abime.close();
  EXPECT_EQ(cle.LireValeur(u"v"_s, lue), EBADMSG);
}
