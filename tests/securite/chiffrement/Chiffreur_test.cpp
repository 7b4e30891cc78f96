/*
 * Exercises the operations that TChiffreur builds on three overridable primitives: encrypting,
 * telling whether decryption is possible, and trying to decrypt. A toy cipher supplies the
 * primitives with results that can be worked out by hand, so a failure here points to the base
 * class and not to cryptography. The tests cover success, invalid or mismatched messages, and a
 * cipher that declares it cannot decrypt.
 */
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

  // For example "abc" becomes "#cba", always one byte longer than the text.
  TBytes Chiffrer(const void* ABuffer, Integer ALongueur) override {
    TBytes Octets(static_cast<const char*>(ABuffer), ALongueur);
    std::reverse(Octets.begin(), Octets.end());
    return '#' + Octets;
  }
  bool PeutDechiffrer() override { return FPeutDechiffrer; }
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) override {
    const TBytes Message(static_cast<const char*>(ABuffer), ALongueur);
    // Refused before AClair is touched, so the caller's former content stays in it on this path.
    if (!Message.startsWith('#')) return false;
    AClair = Message.sliced(1);
    std::reverse(AClair.begin(), AClair.end());
    return true;
  }

private:
  bool FPeutDechiffrer;
};

IRef<IChiffreur> Essai(bool APeutDechiffrer = true) {
  return IRef<IChiffreur>(Creer<TChiffreurEssai>(APeutDechiffrer));
}

}  // namespace

TEST(TChiffreur, OperationsDeriveesDesPrimitives) {
  const IRef<IChiffreur> Chiffreur = Essai();
  EXPECT_EQ(Chiffreur->ChiffrerOctets("abc"), QByteArray("#cba"));
  TBytes Clair = "ancien";
  EXPECT_TRUE(Chiffreur->TryDechiffrerOctets("#cba", Clair));
  EXPECT_EQ(Clair, QByteArray("abc"));
  EXPECT_EQ(Chiffreur->Dechiffrer("#cba"), QByteArray("abc"));
  // The length counts the leading '#', so 4 bytes give 3 of clear text.
  EXPECT_EQ(Chiffreur->DechiffrerTampon("#cba", 4), QByteArray("abc"));
  EXPECT_TRUE(Chiffreur->VerifierChiffre("abc", "#cba"));
  EXPECT_TRUE(Chiffreur->VerifierChiffreOuErreur("abc", "#cba"));
}

TEST(TChiffreur, EchecsDeDechiffrementEtDeVerification) {
  const IRef<IChiffreur> Chiffreur = Essai();
  TBytes Clair;
  EXPECT_FALSE(Chiffreur->TryDechiffrerOctets("cba", Clair));
  EXPECT_THROW(Chiffreur->Dechiffrer("cba"), EExceptionChiffrement);
  EXPECT_THROW(Chiffreur->DechiffrerTampon("cba", 3), EExceptionChiffrement);
  // One byte more, one byte different, or an invalid message.
  EXPECT_FALSE(Chiffreur->VerifierChiffre("abcd", "#cba"));
  // Same length as the real text "abc", so only a comparison of the content can tell them apart.
  EXPECT_FALSE(Chiffreur->VerifierChiffre("abd", "#cba"));
  EXPECT_FALSE(Chiffreur->VerifierChiffre("abc", "cba"));
  EXPECT_LEVE(Chiffreur->VerifierChiffreOuErreur("abcd", "#cba"), EExceptionChiffrement,
              u"Échec de l'opération de chiffrement"_s);
}

TEST(TChiffreur, ChiffreurSansDechiffrement) {
  const IRef<IChiffreur> Chiffreur = Essai(false);
  // The unary plus turns each lambda into a plain function pointer; without it the two have
  // different types and the braced list does not compile.
  for (auto Appel : {+[](IChiffreur& C) { C.Dechiffrer("#a"); }, +[](IChiffreur& C) { C.DechiffrerTampon("#a", 2); }}) {
    // "#a" is a valid message for the toy cipher, so the exception can only come from
    // PeutDechiffrer answering false.
    EXPECT_LEVE_EXACTE(Appel(*Chiffreur), Exception, u"Ce chiffreur ne permet pas le déchiffrement."_s);
  }
}
