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
    return FAppels++ == 0;
  }

private:
  int FAppels = 0;
};

} // namespace

TEST(FabriqueChiffreurs, DerivationDepuisUnSecret) {
  const TBytes secret = "secret partagé";
  const TBytes condensat = HacherOctets(PH_SHA384, secret);
  const IRef<IChiffreur> attendu = CreerChiffreurAesCbc(condensat.first(32), condensat.sliced(32));
  const IRef<IChiffreur> derive = CreerChiffreurDepuisSecret(secret);
  EXPECT_EQ(derive->ChiffrerOctets("message"), attendu->ChiffrerOctets("message"));

  // Two ciphers from the same text read each other's messages; another text does not.
  const IRef<IChiffreur> a = CreerChiffreurDepuisTexte(u"mot de passe"_s);
  const IRef<IChiffreur> b = CreerChiffreurDepuisTexte(u"mot de passe"_s);
  EXPECT_EQ(b->Dechiffrer(a->ChiffrerOctets("bonjour")), QByteArray("bonjour"));
  EXPECT_NE(CreerChiffreurDepuisTexte(u"Mot de passe"_s)->ChiffrerOctets("bonjour"), a->ChiffrerOctets("bonjour"));
}

TEST(FabriqueChiffreurs, AutoTestEtChoixDeLImplementation) {
  TesterChiffrementCng();
  EXPECT_FALSE(CngDefaillant());
  EXPECT_FALSE(PasseAutoTest(*IRef<IChiffreur>(Creer<TChiffreurUneFois>())));

  const TBytes cle(16, 'k');
  SetCngDefaillant(true);
  EXPECT_EQ(Classe(CreerChiffreurAesCbc(cle, TBytes(16, 'v'))), &TChiffreurSymetriqueCng::Classe);
  const IRef<IChiffreur> secours = CreerChiffreurAesCbc(cle, TBytes());
  SetCngDefaillant(false);
  EXPECT_EQ(Classe(secours)->ClassName(), u"TChiffreurSymetriqueCapi"_s);
  EXPECT_EQ(Classe(CreerChiffreurAesCbc(cle, TBytes())), &TChiffreurSymetriqueCng::Classe);
  EXPECT_EQ(CreerChiffreurAesCbc(cle, TBytes())->Dechiffrer(secours->ChiffrerOctets("x")), QByteArray("x"));
}
