#include "securite/chiffrement/ErreursOpenSsl.h"

#include "securite/chiffrement/ExceptionChiffrement.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

// A real failure of the library: the message names the function, the code and the library's text, and the
// queue is left empty for the next call.
TEST(ErreursOpenSsl, MessageNommeLaFonctionEtViderLaFile) {
  EXPECT_EQ(EVP_MD_fetch(nullptr, "ALGORITHME-INCONNU", nullptr), nullptr);
  try {
    LeverErreurOpenSsl(ErreursOpenSsl_RS_ChiffrementImpossible, "EVP_MD_fetch", true);
    FAIL();
  } catch (const EExceptionChiffrement& E) {
    EXPECT_TRUE(E.Message().startsWith(u"Chiffrement impossible (EVP_MD_fetch, 0x"_s)) << E.what();
    EXPECT_GT(E.Message().size(), QStringLiteral("Chiffrement impossible (EVP_MD_fetch, 0x12345678) : ").size());
  }
  EXPECT_EQ(ExtraireErreurOpenSsl().Code, 0u);
}

TEST(ErreursOpenSsl, AppelsReussisNeLevensRienEtEchecsLevensLaBonneClasse) {
  OublierErreursOpenSsl();
  EXPECT_NO_THROW(VerifierAppel(true, "f"));
  EXPECT_THROW(VerifierHachage(false, "f"), Exception);
  try {
    VerifierAppel(false, "fonction");
  } catch (const Exception& E) {
    EXPECT_EQ(E.NomClasse(), u"Exception"_s);
    EXPECT_EQ(E.Message(), u"Erreur interne (fonction, 0x00000000) : "_s);
  }
  EXPECT_THROW(VerifierChiffrement(false, "f"), EExceptionChiffrement);
  EXPECT_THROW(LeverEchecChiffrement(), EExceptionChiffrement);
}
