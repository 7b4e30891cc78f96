#include "securite/identifiants/ControlePasserelle.h"

#include "plateforme/Registre.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

class ControlePasserelle : public TEssaiEnvironnementPrive {
protected:
  static void DefinirSuffixe(const TBytes& AOffusque) {
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresPasserelle, true, true), 0);
    ASSERT_EQ(
        Cle.EcrireValeur(ValeurSuffixeControlePasserelle, TValeurRegistre{TypeValeurRegistre::REG_BINARY, AOffusque}),
        0);
  }
};

// The digest of both texts and the suffix, the suffix set in the machine's settings replacing the built-in
// one; a damaged setting raises rather than sending a value the gateway refuses.
TEST_F(ControlePasserelle, EmpreinteDesDeuxTextesEtDuSuffixe) {
  const String ParDefaut = ::ControlePasserelle(u"https://localhost/retour"_s, u"rappel"_s);
  EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{64}$"_s).match(ParDefaut).hasMatch()) << ParDefaut.toStdString();
  EXPECT_EQ(::ControlePasserelle(u"https://localhost/retour"_s, u"rappel"_s), ParDefaut);

  DefinirSuffixe(OffusquerChaine(u"suffixe-é"_s));
  const QByteArray Attendu =
      QCryptographicHash::hash(u"https://localhost/retour|rappelsuffixe-é"_s.toUtf8(), QCryptographicHash::Sha256)
          .toHex()
          .toUpper();
  EXPECT_EQ(::ControlePasserelle(u"https://localhost/retour"_s, u"rappel"_s), String::fromLatin1(Attendu));

  DefinirSuffixe(TBytes("abimé", 5));
  EXPECT_LEVE(::ControlePasserelle(u"a"_s, u"b"_s), Exception, u"Erreur de déssoffuscation."_s);
}

}  // namespace
