/*
 * Overwrites secrets with OPENSSL_cleanse, whose writes the compiler does not optimise away,
 * before emptying the container.
 */
#include "securite/chiffrement/Effacement.h"

#include <openssl/crypto.h>

void EffacerOctets(TBytes& AOctets) {
  if (AOctets.isEmpty()) return;
  // On shared bytes data() would detach, and only the new copy would be wiped.
  if (!AOctets.isDetached()) {
    AOctets.clear();
    return;
  }
  OPENSSL_cleanse(AOctets.data(), static_cast<std::size_t>(AOctets.size()));
  AOctets.clear();
}

void EffacerChaine(String& AChaine) {
  if (AChaine.isEmpty()) return;
  if (!AChaine.isDetached()) {
    AChaine.clear();
    return;
  }
  OPENSSL_cleanse(AChaine.data(), static_cast<std::size_t>(AChaine.size()) * sizeof(QChar));
  AChaine.clear();
}
