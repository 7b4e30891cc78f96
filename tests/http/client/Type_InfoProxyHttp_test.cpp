/*
 * Checks that the machine-wide default proxy settings survive a write and a read through the
 * registry, that unwritten settings read as no proxy, and that a damaged stored value makes the
 * read throw.
 */
#include "http/client/Type_InfoProxyHttp.h"

#include "http/client/ExceptionWinhttp.h"
#include "plateforme/Registre.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <QFile>

class Type_InfoProxyHttp : public TEssaiEnvironnementPrive {};

TEST_F(Type_InfoProxyHttp, ConfigParDefautDansLeRegistreMachine) {
  // Never written: no proxy.
  EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(), (TypeInfoProxyHttp{WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}}));
  // The read above depends on nothing being stored yet, so this write has to come after it.
  const TypeInfoProxyHttp Config{WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"http=p:8080;https=q:3128"_s, u"<local>;*.test"_s};
  TypeInfoProxyHttp::SetConfigProxyParDefaut(Config);
  EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(), Config);
  // Case counts in the comparison.
  EXPECT_FALSE(Config == (TypeInfoProxyHttp{WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"HTTP=p:8080;https=q:3128"_s,
                                            u"<local>;*.test"_s}));
}

TEST_F(Type_InfoProxyHttp, ValeurEndommagee) {
  TCleRegistre Cle;
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleConfigProxyParDefaut.toString(), true, true), 0);
  // Stored as text. The read must then fail, not fall back to the no-proxy result of an absent
  // value.
  ASSERT_EQ(Cle.EcrireValeur(ValeurGenreConfigProxy.toString(), TValeurRegistre::Chaine(u"3"_s)), 0);
  EXPECT_LEVE(TypeInfoProxyHttp::GetConfigProxyParDefaut(), EExceptionWinhttp,
              CommencePar(u"Échec de la requête http (WinHttpGetDefaultProxyConfiguration - 0x"_s));
}
