#include "securite/chiffrement/HandlesAlgorithmes.h"

#include "securite/chiffrement/ExceptionChiffrement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <thread>

TEST(HandlesAlgorithmes, UnThreadResoutUneFoisChaqueAlgorithme) {
  TCacheHandlesBCrypt& cache = TSingletonCacheHandlesBCrypt::Cache();
  const EVP_MD* sha256 = cache.Hachage(PH_SHA256);
  EXPECT_EQ(cache.Hachage(PH_SHA256), sha256);
  EXPECT_EQ(EVP_MD_get_size(sha256), 32);
  EXPECT_EQ(EVP_MD_get_size(cache.Hachage(PH_SHA384)), 48);
  EXPECT_EQ(EVP_CIPHER_get_key_length(cache.Chiffrement(PH_AES_CBC, 32)), 32);
  EXPECT_EQ(EVP_CIPHER_get_key_length(cache.Chiffrement(PH_3DES_CBC, 24)), 24);
  EXPECT_EQ(cache.Chiffrement(PH_AES_CBC, 16), cache.Chiffrement(PH_AES_CBC, 16));
}

TEST(HandlesAlgorithmes, ChaqueThreadASonCacheEtSonContexte) {
  TCacheHandlesBCrypt* autreCache = nullptr;
  ossl_lib_ctx_st* autreContexte = nullptr;
  std::thread([&] {
    autreCache = &TSingletonCacheHandlesBCrypt::Cache();
    autreContexte = TSingletonFournisseurCryptoMS::GetContexte();
  }).join();
  EXPECT_NE(autreCache, &TSingletonCacheHandlesBCrypt::Cache());
  EXPECT_NE(autreContexte, TSingletonFournisseurCryptoMS::GetContexte());
  EXPECT_EQ(TSingletonFournisseurCryptoMS::GetContexte(), TSingletonFournisseurCryptoMS::GetContexte());
}

TEST(HandlesAlgorithmes, ValeursNonGereesRefusees) {
  TCacheHandlesBCrypt& cache = TSingletonCacheHandlesBCrypt::Cache();
  EXPECT_LEVE(cache.Hachage(PH_AES_CBC), Exception,
              u"Le pseudo-handle cryptographique 1A1 n'est pas géré sur ce système"_s);
  EXPECT_THROW(cache.Chiffrement(PH_CHACHA20_POLY1305, 32), Exception);
  EXPECT_THROW(cache.Chiffrement(PH_AES_CBC, 20), EExceptionChiffrement);
  EXPECT_THROW(cache.Chiffrement(PH_3DES_CBC, 16), EExceptionChiffrement);
}
