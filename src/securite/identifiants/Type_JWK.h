#pragma once
// One JSON Web Key of an OpenID Connect provider, as the delegated-authentication settings keep it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"
#include "securite/certificats/Certificat.h"

#include <cstdint>

enum class TypeUseJwk : std::uint8_t { UJ_SIGNATURE, UJ_ENCRYPT };

struct TypeJwk {
  TypeUseJwk Utilisation = TypeUseJwk::UJ_SIGNATURE;
  String Kid;
  IRef<ICertificat> Certificat;
};
