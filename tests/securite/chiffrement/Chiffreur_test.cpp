#include "securite/chiffrement/Chiffreur.h"

#include "securite/chiffrement/ExceptionChiffrement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Enciphers by reversing the bytes; a message is valid when it starts with '#'. Can be told that it cannot
// decrypt.
class TChiffreurEssai final : public TChiffreur {
  NORVIK_CLASSE(TChiffreurEssai, TChiffreur);

  explicit TChiffreurEssai(bool APeutDechiffrer) : FPeutDechiffrer(APeutDechiffrer) {}

  TBytes Chiffrer(const void* ABuffer, Integer ALongueur) override {
    TBytes octets(static_cast<const char*>(ABuffer), ALongueur);
    std::reverse(octets.begin(), octets.end());
    return '#' + octets;
  }
  bool PeutDechiffrer() override { return FPeutDechiffrer; }
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) override {
    const TBytes message(static_cast<const char*>(ABuffer), ALongueur);
    if (!message.startsWith('#'))
      return false;
    AClair = message.sliced(1);
    std::reverse(AClair.begin(), AClair.end());
    return true;
  }

private:
  bool FPeutDechiffrer;
};

IRef<IChiffreur> Essai(bool APeutDechiffrer = true) {
  return IRef<IChiffreur>(Creer<TChiffreurEssai>(APeutDechiffrer));
}

} // namespace

TEST(TChiffreur, OperationsDeriveesDesPrimitives) {
  const IRef<IChiffreur> chiffreur = Essai();
  EXPECT_EQ(chiffreur->ChiffrerOctets("abc"), QByteArray("#cba"));
  TBytes clair = "ancien";
  EXPECT_TRUE(chiffreur->TryDechiffrerOctets("#cba", clair));
  EXPECT_EQ(clair, QByteArray("abc"));
  EXPECT_EQ(chiffreur->Dechiffrer("#cba"), QByteArray("abc"));
  EXPECT_EQ(chiffreur->DechiffrerTampon("#cba", 4), QByteArray("abc"));
  EXPECT_TRUE(chiffreur->VerifierChiffre("abc", "#cba"));
  EXPECT_TRUE(chiffreur->VerifierChiffreOuErreur("abc", "#cba"));
}

TEST(TChiffreur, EchecsDeDechiffrementEtDeVerification) {
  const IRef<IChiffreur> chiffreur = Essai();
  TBytes clair;
  EXPECT_FALSE(chiffreur->TryDechiffrerOctets("cba", clair));
  EXPECT_THROW(chiffreur->Dechiffrer("cba"), EExceptionChiffrement);
  EXPECT_THROW(chiffreur->DechiffrerTampon("cba", 3), EExceptionChiffrement);
  // One byte more, one byte different, or an invalid message.
  EXPECT_FALSE(chiffreur->VerifierChiffre("abcd", "#cba"));
  EXPECT_FALSE(chiffreur->VerifierChiffre("abd", "#cba"));
  EXPECT_FALSE(chiffreur->VerifierChiffre("abc", "cba"));
  EXPECT_LEVE(chiffreur->VerifierChiffreOuErreur("abcd", "#cba"), EExceptionChiffrement,
              u"Échec de l'opération de chiffrement"_s);
}

TEST(TChiffreur, ChiffreurSansDechiffrement) {
  const IRef<IChiffreur> chiffreur = Essai(false);
  for (auto appel : {+[](IChiffreur& c) { c.Dechiffrer("#a"); }, +[](IChiffreur& c) { c.DechiffrerTampon("#a", 2); }}) {
    EXPECT_LEVE_EXACTE(appel(*chiffreur), Exception, u"Ce chiffreur ne permet pas le déchiffrement."_s);
  }
}
