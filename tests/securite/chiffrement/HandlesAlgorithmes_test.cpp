/*
 * Checks the per-thread cache that turns BCrypt pseudo-handles into OpenSSL digests and ciphers.
 * The tests compare the pointers given for a repeated request, check digest and key lengths in
 * bytes, set one thread's cache and context against another's, and end with the requests that are
 * refused.
 */
#include "securite/chiffrement/HandlesAlgorithmes.h"

#include "securite/chiffrement/ExceptionChiffrement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <thread>

TEST(HandlesAlgorithmes, UnThreadResoutUneFoisChaqueAlgorithme) {
  TCacheHandlesBCrypt& Cache = TSingletonCacheHandlesBCrypt::Cache();
  const EVP_MD* Sha256 = Cache.Hachage(PH_SHA256);
  EXPECT_EQ(Cache.Hachage(PH_SHA256), Sha256);
  EXPECT_EQ(EVP_MD_get_size(Sha256), 32);
  EXPECT_EQ(EVP_MD_get_size(Cache.Hachage(PH_SHA384)), 48);
  EXPECT_EQ(EVP_CIPHER_get_key_length(Cache.Chiffrement(PH_AES_CBC, 32)), 32);
  EXPECT_EQ(EVP_CIPHER_get_key_length(Cache.Chiffrement(PH_3DES_CBC, 24)), 24);
  EXPECT_EQ(Cache.Chiffrement(PH_AES_CBC, 16), Cache.Chiffrement(PH_AES_CBC, 16));
}

TEST(HandlesAlgorithmes, ChaqueThreadASonCacheEtSonContexte) {
  TCacheHandlesBCrypt* AutreCache = nullptr;
  ossl_lib_ctx_st* AutreContexte = nullptr;
  // The join comes before the checks, so both pointers are set when they are read. They are
  // compared as addresses and not followed, since their thread has ended.
  std::thread([&] {
    AutreCache = &TSingletonCacheHandlesBCrypt::Cache();
    AutreContexte = TSingletonFournisseurCryptoMS::GetContexte();
  }).join();
  EXPECT_NE(AutreCache, &TSingletonCacheHandlesBCrypt::Cache());
  EXPECT_NE(AutreContexte, TSingletonFournisseurCryptoMS::GetContexte());
  EXPECT_EQ(TSingletonFournisseurCryptoMS::GetContexte(), TSingletonFournisseurCryptoMS::GetContexte());
}

TEST(HandlesAlgorithmes, ValeursNonGereesRefusees) {
  TCacheHandlesBCrypt& Cache = TSingletonCacheHandlesBCrypt::Cache();
  EXPECT_LEVE(Cache.Hachage(PH_AES_CBC), Exception,
              u"Le pseudo-handle cryptographique 1A1 n'est pas géré sur ce système"_s);
  EXPECT_THROW(Cache.Chiffrement(PH_CHACHA20_POLY1305, 32), Exception);
  // An unsuitable key length has its own exception type: AES has no 20-byte key.
  EXPECT_THROW(Cache.Chiffrement(PH_AES_CBC, 20), EExceptionChiffrement);
  EXPECT_THROW(Cache.Chiffrement(PH_3DES_CBC, 16), EExceptionChiffrement);
}
