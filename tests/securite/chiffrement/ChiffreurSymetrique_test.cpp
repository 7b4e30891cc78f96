#include "securite/chiffrement/ChiffreurSymetriqueCapi.h"
#include "securite/chiffrement/ChiffreurSymetriqueCng.h"

#include "noyau/dates/ZvTickCount.h"
#include "securite/chiffrement/ExceptionChiffrement.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

const TBytes Cle256 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const TBytes Vecteur = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");

IRef<IChiffreur> Cng(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur, Integer ABloc = 16) {
  return IRef<IChiffreur>(Creer<TChiffreurSymetriqueCng>(AAlgorithme, ACle, AVecteur, ABloc));
}

// AES-256-GCM with a 12-byte nonce and a 16-byte tag.
IRef<IChiffreur> Gcm(Integer ANonce = 12, Integer ATag = 16, Integer ABloc = 0,
                     TPseudoHandle AAlgorithme = PH_AES_GCM) {
  return IRef<IChiffreur>(Creer<TChiffreurSymetriqueCng>(AAlgorithme, Cle256, TBytes(), ABloc, ANonce, ATag));
}

IRef<IChiffreur> Capi(TPseudoHandle AAlgorithme, const TBytes& ACle, Integer ABloc = 16) {
  return IRef<IChiffreur>(Creer<TChiffreurSymetriqueCapi>(AAlgorithme, ACle, ABloc));
}

}  // namespace

// The published AES-256-CBC vector (NIST SP 800-38A F.2.5, first block) with PKCS#7 padding appended.
TEST(ChiffreurSymetrique, VecteurPublieAes256Cbc) {
  const TBytes Cle = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const TBytes Iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
  const TBytes Clair = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a");
  const TBytes Chiffre = Cng(PH_AES_CBC, Cle, Iv)->ChiffrerOctets(Clair);
  EXPECT_EQ(Chiffre.first(16).toHex(), QByteArray("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(Chiffre.size(), 32);
}

TEST(ChiffreurSymetrique, TaillesDesMessages) {
  for (const IRef<IChiffreur>& Chiffreur : {Cng(PH_AES_CBC, Cle256, Vecteur), Capi(PH_AES_CBC, Cle256)}) {
    const std::pair<int, int> Cas[] = {{0, 16}, {15, 16}, {16, 32}, {17, 32}, {1000, 1008}};
    for (const auto& [clair, chiffre] : Cas) {
      const TBytes Message = Chiffreur->ChiffrerOctets(TBytes(clair, 'a'));
      EXPECT_EQ(Message.size(), chiffre) << clair;
      EXPECT_EQ(Chiffreur->Dechiffrer(Message), TBytes(clair, 'a'));
    }
  }
}

// Every message starts from the same vector: equal texts give equal messages, and messages decrypt in any
// order, twice over.
TEST(ChiffreurSymetrique, MemeVecteurPourChaqueMessage) {
  const IRef<IChiffreur> Chiffreur = Cng(PH_AES_CBC, Cle256, Vecteur);
  const TBytes Premier = Chiffreur->ChiffrerOctets("message un");
  const TBytes Second = Chiffreur->ChiffrerOctets("message deux");
  EXPECT_EQ(Chiffreur->ChiffrerOctets("message un"), Premier);
  EXPECT_EQ(Chiffreur->Dechiffrer(Second), QByteArray("message deux"));
  EXPECT_EQ(Chiffreur->Dechiffrer(Premier), QByteArray("message un"));
  EXPECT_EQ(Chiffreur->Dechiffrer(Premier), QByteArray("message un"));
}

// The fallback always uses a zero vector; so does the normal cipher when given none.
TEST(ChiffreurSymetrique, SecoursEquivalentAuVecteurNul) {
  const TBytes Message = Capi(PH_AES_CBC, Cle256)->ChiffrerOctets("texte");
  EXPECT_EQ(Cng(PH_AES_CBC, Cle256, TBytes())->ChiffrerOctets("texte"), Message);
  EXPECT_EQ(Cng(PH_AES_CBC, Cle256, TBytes(16, '\0'))->Dechiffrer(Message), QByteArray("texte"));
  const TBytes Cle3Des(24, '\x42');
  EXPECT_EQ(Capi(PH_3DES_CBC, Cle3Des, 8)->ChiffrerOctets("abc").size(), 8);
  EXPECT_EQ(Cng(PH_3DES_CBC, Cle3Des, TBytes(), 8)->Dechiffrer(Capi(PH_3DES_CBC, Cle3Des, 8)->ChiffrerOctets("abc")),
            QByteArray("abc"));
}

// A damaged message answers false or a different text, never an exception nor a read outside it.
TEST(ChiffreurSymetrique, MessagesEndommages) {
  const IRef<IChiffreur> Chiffreur = Cng(PH_AES_CBC, Cle256, Vecteur);
  const TBytes Clair = "un texte de plus d'un bloc";
  const TBytes Message = Chiffreur->ChiffrerOctets(Clair);
  for (qsizetype I = 0; I < Message.size(); ++I) {
    TBytes Abime = Message;
    Abime[I] = static_cast<char>(Abime[I] ^ 0x01);
    TBytes Resultat;
    EXPECT_NO_THROW(EXPECT_FALSE(Chiffreur->TryDechiffrerOctets(Abime, Resultat) && Resultat == Clair));
  }
  const TBytes Cas[] = {TBytes(), Message.first(15), Message.first(31), Message + 'x'};
  for (const TBytes& Abime : Cas) {
    TBytes Resultat = "ancien";
    EXPECT_FALSE(Chiffreur->TryDechiffrerOctets(Abime, Resultat)) << Abime.size();
    EXPECT_TRUE(Resultat.isEmpty());
  }
  TBytes Resultat;
  EXPECT_FALSE(Cng(PH_AES_CBC, TBytes(32, 'k'), Vecteur)->TryDechiffrerOctets(Message, Resultat) && Resultat == Clair);
}

// The caller's array serves again: no allocation per message, nothing of the former message left in it,
// and neither a copy sharing it nor the message read from it are disturbed.
TEST(ChiffreurSymetrique, LeTableauDeLAppelantEstReutiliseSansTrace) {
  const IRef<IChiffreur> Chiffreur = Cng(PH_AES_CBC, Cle256, Vecteur);
  const TBytes Long(1000, 'L');
  const TBytes Court = "court";
  TBytes Clair;
  ASSERT_TRUE(Chiffreur->TryDechiffrerOctets(Chiffreur->ChiffrerOctets(Long), Clair));
  EXPECT_EQ(Clair, Long);
  const char* const Tampon = Clair.constData();
  ASSERT_TRUE(Chiffreur->TryDechiffrerOctets(Chiffreur->ChiffrerOctets(Court), Clair));
  EXPECT_EQ(Clair, Court);
  EXPECT_EQ(Clair.constData(), Tampon);
  // The bytes of the long message beyond the short one are wiped, up to its former end.
  EXPECT_EQ(QByteArray(Tampon + Court.size(), Long.size() - Court.size()),
            QByteArray(Long.size() - Court.size(), '\0'));

  const TBytes Partage = Clair;
  ASSERT_TRUE(Chiffreur->TryDechiffrerOctets(Chiffreur->ChiffrerOctets(Long), Clair));
  EXPECT_EQ(Clair, Long);
  EXPECT_EQ(Partage, Court);

  TBytes Meme = Chiffreur->ChiffrerOctets(Long);
  ASSERT_TRUE(Chiffreur->TryDechiffrerOctets(Meme, Meme));
  EXPECT_EQ(Meme, Long);
  EXPECT_FALSE(Chiffreur->TryDechiffrerOctets(TBytes(16, 'x'), Clair));
  EXPECT_TRUE(Clair.isEmpty());
}

TEST(ChiffreurSymetrique, ClesEtVecteursRefuses) {
  EXPECT_THROW(Cng(PH_AES_CBC, Cle256, TBytes(8, 'v')), EExceptionChiffrement);
  EXPECT_THROW(Cng(PH_AES_CBC, TBytes(20, 'k'), Vecteur), EExceptionChiffrement);
  EXPECT_THROW(Capi(PH_AES_CBC, TBytes(20, 'k')), EExceptionChiffrement);
  EXPECT_THROW(Capi(PH_3DES_CBC, TBytes(16, 'k'), 8), EExceptionChiffrement);
  EXPECT_THROW(Capi(PH_SHA256, TBytes(16, 'k')), EExceptionChiffrement);
  EXPECT_THROW(Cng(PH_CHACHA20_POLY1305, Cle256, TBytes()), Exception);
}

// A message is the nonce (the UTC milliseconds since 1601, then random bytes), the cipher text as long as the
// clear text, and the tag; two messages of one text differ by their nonces.
TEST(ChiffreurSymetrique, ModeAuthentifieAllerRetour) {
  const IRef<IChiffreur> Chiffreur = Gcm();
  for (const qsizetype Longueur : {0, 1, 15, 16, 17, 1 << 20}) {
    const TBytes Clair(Longueur, 'c');
    const Int64 Avant = MaintenantEnMillisecondesUtc();
    const TBytes Message = Chiffreur->ChiffrerOctets(Clair);
    const Int64 Apres = MaintenantEnMillisecondesUtc();
    ASSERT_EQ(Message.size(), 12 + Longueur + 16) << Longueur;
    const Int64 Horodatage = qFromLittleEndian<qint64>(Message.constData());
    EXPECT_TRUE(Avant <= Horodatage && Horodatage <= Apres) << Longueur;
    EXPECT_EQ(Chiffreur->Dechiffrer(Message), Clair) << Longueur;
    EXPECT_NE(Chiffreur->ChiffrerOctets(Clair).sliced(8), Message.sliced(8)) << Longueur;
  }
  EXPECT_EQ(Gcm(8, 12)->ChiffrerOctets("abc").size(), 8 + 3 + 12);
}

// One changed byte anywhere, a message cut short, another key: false and no clear text, never an exception.
TEST(ChiffreurSymetrique, ModeAuthentifieMessagesAlteres) {
  const IRef<IChiffreur> Chiffreur = Gcm();
  const TBytes Clair = "un texte authentifié";
  const TBytes Message = Chiffreur->ChiffrerOctets(Clair);
  const qsizetype Tag = Message.size() - 16;
  const struct {
    const char* Partie;
    qsizetype Position;
  } Cas[] = {{"horodatage", 0}, {"nonce", 11}, {"chiffré", 12}, {"chiffré", Tag - 1}, {"tag", Tag}, {"tag", Tag + 15}};
  for (const auto& LCas : Cas) {
    TBytes Abime = Message;
    Abime[LCas.Position] = static_cast<char>(Abime[LCas.Position] ^ 0x01);
    TBytes Resultat = "ancien";
    EXPECT_NO_THROW(EXPECT_FALSE(Chiffreur->TryDechiffrerOctets(Abime, Resultat)) << LCas.Partie);
    EXPECT_TRUE(Resultat.isEmpty()) << LCas.Partie;
  }
  for (const TBytes& Court : {TBytes(), Message.first(27), Message.first(12)}) {
    TBytes Resultat = "ancien";
    EXPECT_FALSE(Chiffreur->TryDechiffrerOctets(Court, Resultat)) << Court.size();
    EXPECT_TRUE(Resultat.isEmpty());
  }
  TBytes Resultat;
  EXPECT_FALSE(IRef<IChiffreur>(Creer<TChiffreurSymetriqueCng>(PH_AES_GCM, TBytes(32, 'k'), TBytes(), 0, 12, 16))
                   ->TryDechiffrerOctets(Message, Resultat));
  EXPECT_THROW(Chiffreur->Dechiffrer(Message.first(Message.size() - 1)), EExceptionChiffrement);
  EXPECT_EQ(Chiffreur->Dechiffrer(Chiffreur->ChiffrerOctets(TBytes())), TBytes());
}

TEST(ChiffreurSymetrique, ModeAuthentifieTaillesRefusees) {
  EXPECT_NO_THROW(Gcm(8, 12));
  const struct {
    Integer Nonce;
    Integer Tag;
    Integer Bloc;
    TPseudoHandle Algorithme;
  } Cas[] = {{7, 16, 0, PH_AES_GCM},  {0, 16, 0, PH_AES_GCM},   {12, 0, 0, PH_AES_GCM},  {12, 11, 0, PH_AES_GCM},
             {12, 17, 0, PH_AES_GCM}, {12, 16, 16, PH_AES_GCM}, {12, 16, 0, PH_AES_CBC}, {0, 0, 0, PH_AES_GCM}};
  for (const auto& LCas : Cas)
    EXPECT_THROW(Gcm(LCas.Nonce, LCas.Tag, LCas.Bloc, LCas.Algorithme), EExceptionChiffrement)
        << LCas.Nonce << ' ' << LCas.Tag << ' ' << LCas.Bloc << ' ' << LCas.Algorithme;
}
