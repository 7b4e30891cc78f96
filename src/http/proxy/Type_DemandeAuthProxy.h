#pragma once
// The proxies that asked for credentials during a detection or a test, with the scheme retained for each.

#include "plateforme/Types.h"

#include <QList>

struct TypeDemandeAuthProxy {
  String Proxy;
  // An authentication scheme bit (ClientHttp.h).
  Cardinal SchemaRetenu = 0;

  static TypeDemandeAuthProxy Create(const String& AProxy, Cardinal ASchemaRetenu) { return {AProxy, ASchemaRetenu}; }
  friend bool operator==(const TypeDemandeAuthProxy&, const TypeDemandeAuthProxy&) = default;
};

using TypeTabDemandesAuthProxy = QList<TypeDemandeAuthProxy>;

// An empty destination takes the additions; otherwise each addition whose proxy (whatever the case) is none
// of those the destination held before is appended, in order.
void FusionnerDemandesAuthProxy(TypeTabDemandesAuthProxy& ADestination, const TypeTabDemandesAuthProxy& AAjouts);
