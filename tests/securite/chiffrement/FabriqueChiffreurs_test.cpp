/*
 * Checks how ciphers are created: from a secret or a text, and by one of two implementations
 * depending on a flag that marks the usual one as failing. The flag is shared by the whole
 * process, so the test that sets it must clear it again before other tests create ciphers.
 */
#include "securite/chiffrement/FabriqueChiffreurs.h"

#include "securite/chiffrement/Chiffreur.h"
#include "securite/chiffrement/ChiffreurSymetriqueCng.h"
#include "securite/chiffrement/Hachage.h"

#include <gtest/gtest.h>

namespace {

TClass Classe(const IRef<IChiffreur>& AChiffreur) { return dynamic_cast<TObject*>(AChiffreur.Get())->ClassType(); }

// Decrypts its first message only, as a cipher that would not restore its vector.
class TChiffreurUneFois final : public TChiffreur {
  NORVIK_CLASSE(TChiffreurUneFois, TChiffreur);

  TBytes Chiffrer(const void* ABuffer, Integer ALongueur) override {
    return TBytes(static_cast<const char*>(ABuffer), ALongueur);
  }
  bool PeutDechiffrer() override { return true; }
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) override {
    AClair = TBytes(static_cast<const char*>(ABuffer), ALongueur);
    // The clear text is handed over on each call, but only the first call answers true, since the
    // counter is compared before it is incremented.
    return FAppels++ == 0;
  }

private:
  int FAppels = 0;
};

}  // namespace

TEST(FabriqueChiffreurs, DerivationDepuisUnSecret) {
  const TBytes Secret = "secret partagé";
  // A SHA-384 digest has 48 bytes: the first 32 serve as the AES-256 key and the remaining 16 as
  // the vector.
  const TBytes Condensat = HacherOctets(PH_SHA384, Secret);
  const IRef<IChiffreur> Attendu = CreerChiffreurAesCbc(Condensat.first(32), Condensat.sliced(32));
  const IRef<IChiffreur> Derive = CreerChiffreurDepuisSecret(Secret);
  EXPECT_EQ(Derive->ChiffrerOctets("message"), Attendu->ChiffrerOctets("message"));

  // Two ciphers from the same text read each other's messages; another text does not.
  const IRef<IChiffreur> A = CreerChiffreurDepuisTexte(u"mot de passe"_s);
  const IRef<IChiffreur> B = CreerChiffreurDepuisTexte(u"mot de passe"_s);
  EXPECT_EQ(B->Dechiffrer(A->ChiffrerOctets("bonjour")), QByteArray("bonjour"));
  EXPECT_NE(CreerChiffreurDepuisTexte(u"Mot de passe"_s)->ChiffrerOctets("bonjour"), A->ChiffrerOctets("bonjour"));
}

TEST(FabriqueChiffreurs, AutoTestEtChoixDeLImplementation) {
  TesterChiffrementCng();
  EXPECT_FALSE(CngDefaillant());
  EXPECT_FALSE(PasseAutoTest(*IRef<IChiffreur>(Creer<TChiffreurUneFois>())));

  const TBytes Cle(16, 'k');
  SetCngDefaillant(true);
  // A given vector keeps the usual implementation even when it is flagged, because the fallback
  // has no way to take one.
  EXPECT_EQ(Classe(CreerChiffreurAesCbc(Cle, TBytes(16, 'v'))), &TChiffreurSymetriqueCng::Classe);
  const IRef<IChiffreur> Secours = CreerChiffreurAesCbc(Cle, TBytes());
  // Cleared before the remaining checks; Secours keeps the implementation chosen when it was
  // created.
  SetCngDefaillant(false);
  EXPECT_EQ(Classe(Secours)->ClassName(), u"TChiffreurSymetriqueCapi"_s);
  EXPECT_EQ(Classe(CreerChiffreurAesCbc(Cle, TBytes())), &TChiffreurSymetriqueCng::Classe);
  // Without a vector both implementations start from zeros, so messages written by the fallback
  // stay readable afterwards.
  EXPECT_EQ(CreerChiffreurAesCbc(Cle, TBytes())->Dechiffrer(Secours->ChiffrerOctets("x")), QByteArray("x"));
}
