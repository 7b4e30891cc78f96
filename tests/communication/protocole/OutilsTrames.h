#pragma once
// Reference frames are built here from the wire's tables with zlib and OpenSSL called directly, never
// through the writer under test.

#include "communication/protocole/ChiffreursCanal.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <QtEndian>

namespace essai_trames {

// A key for the tests: the built-in one is not pinned.
inline const TBytes CleEssai = TBytes::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
inline const TBytes SecretEssai = "secret de canal";

inline TBytes Le32(Cardinal AValeur) {
  TBytes Resultat(4, '\0');
  qToLittleEndian<Cardinal>(AValeur, Resultat.data());
  return Resultat;
}

inline TBytes Le64(UInt64 AValeur) {
  TBytes Resultat(8, '\0');
  qToLittleEndian<UInt64>(AValeur, Resultat.data());
  return Resultat;
}

inline TBytes Aes256Cbc(const TBytes& ACle, const TBytes& AVecteur, const TBytes& AClair) {
  EVP_CIPHER_CTX* Contexte = EVP_CIPHER_CTX_new();
  TBytes Resultat(AClair.size() + 16, '\0');
  int Ecrit = 0;
  int Final = 0;
  EVP_EncryptInit_ex2(Contexte, EVP_aes_256_cbc(), reinterpret_cast<const unsigned char*>(ACle.constData()),
                      reinterpret_cast<const unsigned char*>(AVecteur.constData()), nullptr);
  EVP_EncryptUpdate(Contexte, reinterpret_cast<unsigned char*>(Resultat.data()), &Ecrit,
                    reinterpret_cast<const unsigned char*>(AClair.constData()), static_cast<int>(AClair.size()));
  EVP_EncryptFinal_ex(Contexte, reinterpret_cast<unsigned char*>(Resultat.data()) + Ecrit, &Final);
  EVP_CIPHER_CTX_free(Contexte);
  Resultat.truncate(Ecrit + Final);
  return Resultat;
}

// The initial cipher of the tests: the test key, a zero vector.
inline TBytes ChiffrerInitial(const TBytes& AClair) { return Aes256Cbc(CleEssai, TBytes(16, '\0'), AClair); }

// The channel cipher of SecretEssai: key and vector from its SHA-384.
inline TBytes ChiffrerCanal(const TBytes& AClair) {
  unsigned char Condensat[48];
  unsigned int Taille = 0;
  EVP_Digest(SecretEssai.constData(), static_cast<std::size_t>(SecretEssai.size()), Condensat, &Taille, EVP_sha384(),
             nullptr);
  const TBytes Octets(reinterpret_cast<const char*>(Condensat), 48);
  return Aes256Cbc(Octets.first(32), Octets.sliced(32), AClair);
}

inline TBytes Comprimer(const TBytes& AClair) {
  uLongf Taille = compressBound(static_cast<uLong>(AClair.size()));
  TBytes Resultat(static_cast<qsizetype>(Taille), '\0');
  compress2(reinterpret_cast<Bytef*>(Resultat.data()), &Taille, reinterpret_cast<const Bytef*>(AClair.constData()),
            static_cast<uLong>(AClair.size()), Z_DEFAULT_COMPRESSION);
  Resultat.truncate(static_cast<qsizetype>(Taille));
  return Resultat;
}

inline TypeChiffreursCanal ChiffreursEssai(bool AAvecSecret) {
  TypeChiffreursCanal Chiffreurs = TypeChiffreursCanal::Creer(Offusquer(CleEssai));
  if (AAvecSecret) Chiffreurs.DefinirSecretCanal(SecretEssai);
  return Chiffreurs;
}

}  // namespace essai_trames
