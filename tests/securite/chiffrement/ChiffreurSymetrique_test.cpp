#include "securite/chiffrement/ChiffreurSymetriqueCapi.h"
#include "securite/chiffrement/ChiffreurSymetriqueCng.h"

#include "securite/chiffrement/ExceptionChiffrement.h"

#include <gtest/gtest.h>

namespace {

const TBytes Cle256 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const TBytes Vecteur = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");

IRef<IChiffreur> Cng(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur, Integer ABloc = 16) {
  return IRef<IChiffreur>(Creer<TChiffreurSymetriqueCng>(AAlgorithme, ACle, AVecteur, ABloc));
}

IRef<IChiffreur> Capi(TPseudoHandle AAlgorithme, const TBytes& ACle, Integer ABloc = 16) {
  return IRef<IChiffreur>(Creer<TChiffreurSymetriqueCapi>(AAlgorithme, ACle, ABloc));
}

} // namespace

// The published AES-256-CBC vector (NIST SP 800-38A F.2.5, first block) with PKCS#7 padding appended.
TEST(ChiffreurSymetrique, VecteurPublieAes256Cbc) {
  const TBytes cle = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const TBytes iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
  const TBytes clair = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a");
  const TBytes chiffre = Cng(PH_AES_CBC, cle, iv)->ChiffrerOctets(clair);
  EXPECT_EQ(chiffre.first(16).toHex(), QByteArray("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(chiffre.size(), 32);
}

TEST(ChiffreurSymetrique, TaillesDesMessages) {
  for (const IRef<IChiffreur>& chiffreur : {Cng(PH_AES_CBC, Cle256, Vecteur), Capi(PH_AES_CBC, Cle256)}) {
    const std::pair<int, int> cas[] = {{0, 16}, {15, 16}, {16, 32}, {17, 32}, {1000, 1008}};
    for (const auto& [clair, chiffre] : cas) {
      const TBytes message = chiffreur->ChiffrerOctets(TBytes(clair, 'a'));
      EXPECT_EQ(message.size(), chiffre) << clair;
      EXPECT_EQ(chiffreur->Dechiffrer(message), TBytes(clair, 'a'));
    }
  }
}

// Every message starts from the same vector: equal texts give equal messages, and messages decrypt in any
// order, twice over.
TEST(ChiffreurSymetrique, MemeVecteurPourChaqueMessage) {
  const IRef<IChiffreur> chiffreur = Cng(PH_AES_CBC, Cle256, Vecteur);
  const TBytes premier = chiffreur->ChiffrerOctets("message un");
  const TBytes second = chiffreur->ChiffrerOctets("message deux");
  EXPECT_EQ(chiffreur->ChiffrerOctets("message un"), premier);
  EXPECT_EQ(chiffreur->Dechiffrer(second), QByteArray("message deux"));
  EXPECT_EQ(chiffreur->Dechiffrer(premier), QByteArray("message un"));
  EXPECT_EQ(chiffreur->Dechiffrer(premier), QByteArray("message un"));
}

// The fallback always uses a zero vector; so does the normal cipher when given none.
TEST(ChiffreurSymetrique, SecoursEquivalentAuVecteurNul) {
  const TBytes message = Capi(PH_AES_CBC, Cle256)->ChiffrerOctets("texte");
  EXPECT_EQ(Cng(PH_AES_CBC, Cle256, TBytes())->ChiffrerOctets("texte"), message);
  EXPECT_EQ(Cng(PH_AES_CBC, Cle256, TBytes(16, '\0'))->Dechiffrer(message), QByteArray("texte"));
  const TBytes cle3Des(24, '\x42');
  EXPECT_EQ(Capi(PH_3DES_CBC, cle3Des, 8)->ChiffrerOctets("abc").size(), 8);
  EXPECT_EQ(Cng(PH_3DES_CBC, cle3Des, TBytes(), 8)->Dechiffrer(Capi(PH_3DES_CBC, cle3Des, 8)->ChiffrerOctets("abc")),
            QByteArray("abc"));
}

// A damaged message answers false or a different text, never an exception nor a read outside it.
TEST(ChiffreurSymetrique, MessagesEndommages) {
  const IRef<IChiffreur> chiffreur = Cng(PH_AES_CBC, Cle256, Vecteur);
  const TBytes clair = "un texte de plus d'un bloc";
  const TBytes message = chiffreur->ChiffrerOctets(clair);
  for (qsizetype i = 0; i < message.size(); ++i) {
    TBytes abime = message;
    abime[i] = static_cast<char>(abime[i] ^ 0x01);
    TBytes resultat;
    EXPECT_NO_THROW(EXPECT_FALSE(chiffreur->TryDechiffrerOctets(abime, resultat) && resultat == clair));
  }
  const TBytes cas[] = {TBytes(), message.first(15), message.first(31), message + 'x'};
  for (const TBytes& abime : cas) {
    TBytes resultat = "ancien";
    EXPECT_FALSE(chiffreur->TryDechiffrerOctets(abime, resultat)) << abime.size();
    EXPECT_TRUE(resultat.isEmpty());
  }
  TBytes resultat;
  EXPECT_FALSE(Cng(PH_AES_CBC, TBytes(32, 'k'), Vecteur)->TryDechiffrerOctets(message, resultat) && resultat == clair);
}

TEST(ChiffreurSymetrique, ClesEtVecteursRefuses) {
  EXPECT_THROW(Cng(PH_AES_CBC, Cle256, TBytes(8, 'v')), EExceptionChiffrement);
  EXPECT_THROW(Cng(PH_AES_CBC, TBytes(20, 'k'), Vecteur), EExceptionChiffrement);
  EXPECT_THROW(Capi(PH_AES_CBC, TBytes(20, 'k')), EExceptionChiffrement);
  EXPECT_THROW(Capi(PH_3DES_CBC, TBytes(16, 'k'), 8), EExceptionChiffrement);
  EXPECT_THROW(Capi(PH_SHA256, TBytes(16, 'k')), EExceptionChiffrement);
  EXPECT_THROW(Cng(PH_CHACHA20_POLY1305, Cle256, TBytes()), Exception);
}
