#include "http/proxy/Type_DemandeAuthProxy.h"

#include <gtest/gtest.h>

TEST(Type_DemandeAuthProxy, Fusionner) {
  TypeTabDemandesAuthProxy Destination;
  FusionnerDemandesAuthProxy(Destination, {TypeDemandeAuthProxy::Create(u"Proxy:8080"_s, 1)});
  ASSERT_EQ(Destination.size(), 1);
  // Other capitals name the same proxy; two new requests for one proxy in one call are both kept.
  FusionnerDemandesAuthProxy(
      Destination, {TypeDemandeAuthProxy::Create(u"proxy:8080"_s, 8), TypeDemandeAuthProxy::Create(u"autre:3128"_s, 1),
                    TypeDemandeAuthProxy::Create(u"autre:3128"_s, 8)});
  const TypeTabDemandesAuthProxy Attendu{{u"Proxy:8080"_s, 1}, {u"autre:3128"_s, 1}, {u"autre:3128"_s, 8}};
  EXPECT_EQ(Destination, Attendu);
}
