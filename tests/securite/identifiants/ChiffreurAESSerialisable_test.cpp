#include "securite/identifiants/ChiffreurAESSerialisable.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const TBytes Cle = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const TBytes Vecteur = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");

TBytes Ecrit(const std::function<void(IFormatter&)>& AEcrire) {
  TBytesStream Flux;
  {
    // The inner block destroys the formatter before the stream's bytes are taken, so the result is
    // read only once writing is over.
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    AEcrire(*Formateur);
  }
  return Flux.Bytes();
}

void Lu(const TBytes& AOctets, const std::function<void(IFormatter&)>& ALire) {
  TBytesStream Flux(AOctets);
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
  ALire(*Formateur);
}

// The content as the server writes it.
TBytes Contenu(const TBytes& ACleOffusquee, const TBytes& AVecteurOffusque) {
  return Ecrit([&](IFormatter& F) {
    F.EcrireOctets(ACleOffusquee);
    F.EcrireOctets(AVecteurOffusque);
  });
}

// Puts the class name before the content, as LireObjet expects in order to know which object to
// create.
TBytes Objet(const TBytes& AContenu) {
  return Ecrit([](IFormatter& F) { F.EcrireString(u"TCHIFFREURAESSERIALISABLE"_s); }) + AContenu;
}

// Goes through the polymorphic read, then asks the object for its cipher interface; callers test
// the reference before using it.
IRef<IChiffreur> LireChiffreur(const TBytes& AOctets) {
  IRef<IChiffreur> Chiffreur;
  Lu(AOctets, [&](IFormatter& F) { Chiffreur = Interroger<IChiffreur>(F.LireObjet(&TFSTout::Classe)); });
  return Chiffreur;
}

TEST(ChiffreurAESSerialisable, DispositionBinaire) {
  const TBytes CleOffusquee = Offusquer(Cle);
  const TBytes VecteurOffusque = Offusquer(Vecteur);
  // Lengths are little-endian: 0x19 is the 25 characters of the name, 0x34 is 52 bytes (4 + 32 +
  // 16) for the key and 0x24 is 36 bytes (4 + 16 + 16) for the vector.
  const TBytes Envoi = Objet(Contenu(CleOffusquee, VecteurOffusque));
  // Name, then each obfuscated array as a 32-bit length and its bytes: a 4-byte salt, then the key (32) or
  // the vector (16) padded with a whole block.
  EXPECT_EQ(Envoi, TBytes::fromHex("19000000") + "TCHIFFREURAESSERIALISABLE" + TBytes::fromHex("34000000") +
                       CleOffusquee + TBytes::fromHex("24000000") + VecteurOffusque);

  // Written back as held, not obfuscated again with a new salt.
  const IRef<IChiffreur> Lu = LireChiffreur(Envoi);
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Ecrit([&](IFormatter& F) { F.EcrireObjet(Lu, &TFSTout::Classe); }), Envoi);
}

TEST(ChiffreurAESSerialisable, LeChiffreurLuDechiffreCeQueLOriginalAChiffre) {
  const IRef<IChiffreur> Original = CreerChiffreurAesCbc(Cle, Vecteur);
  const IRef<IChiffreur> Lu = LireChiffreur(Objet(Contenu(Offusquer(Cle), Offusquer(Vecteur))));
  ASSERT_TRUE(Lu);
  EXPECT_TRUE(Lu->PeutDechiffrer());
  EXPECT_EQ(Lu->Dechiffrer(Original->ChiffrerOctets("message du serveur")), TBytes("message du serveur"));
  // With the key and vector fixed, equal clear texts give equal ciphertexts, so the two ciphers
  // can be compared directly.
  EXPECT_EQ(Lu->ChiffrerOctets("réponse"), Original->ChiffrerOctets("réponse"));

  // And once more through a second trip.
  const IRef<IChiffreur> Relu = LireChiffreur(Ecrit([&](IFormatter& F) { F.EcrireObjet(Lu, &TFSTout::Classe); }));
  ASSERT_TRUE(Relu);
  const TBytes Chiffre = Lu->ChiffrerOctets("bis");
  EXPECT_TRUE(Relu->VerifierChiffre("bis", Chiffre));
  EXPECT_EQ(Relu->DechiffrerTampon(Chiffre.constData(), static_cast<Integer>(Chiffre.size())), TBytes("bis"));
}

TEST(ChiffreurAESSerialisable, UneCleOuUnVecteurEndommageEstRefuse) {
  TBytes CleTronquee = Offusquer(Cle);
  // Leaves 47 masked bytes after the salt, which is no longer a whole number of 16-byte blocks.
  CleTronquee.chop(1);
  TBytes VecteurAltere = Offusquer(Vecteur);
  // The last clear byte is the pad count, 16 here. Masking is an XOR, so flipping with 0x55 turns
  // 0x10 into 0x45, or 69, which is more than a block can hold.
  VecteurAltere[VecteurAltere.size() - 1] = static_cast<char>(VecteurAltere.back() ^ 0x55);
  // The first two cases fail while unmasking. The 20-byte key unmasks correctly but is not an AES
  // key length (16, 24 or 32), so it fails later, with the encryption message.
  const struct {
    const char* Cas;
    TBytes Contenu;
    QString Message;
  } Cas[] = {
      {"clé tronquée", Contenu(CleTronquee, Offusquer(Vecteur)), u"Erreur de déssoffuscation."_s},
      {"vecteur altéré", Contenu(Offusquer(Cle), VecteurAltere), u"Erreur de déssoffuscation."_s},
      {"clé de 20 octets", Contenu(Offusquer(TBytes(20, 'k')), Offusquer(Vecteur)),
       u"Échec de l'opération de chiffrement"_s},
  };
  for (const auto& C : Cas) {
    EXPECT_LEVE(LireChiffreur(Objet(C.Contenu)), Exception, C.Message) << C.Cas;

    // A failed read leaves no cipher behind, even where an earlier one was read.
    const IRef<IChiffreur> Chiffreur(Creer<TChiffreurAESSerialisable>());
    // From here on the local name hides the helper function Objet, so the call that needs the
    // helper has to stay above.
    auto& Objet = dynamic_cast<TChiffreurAESSerialisable&>(*Chiffreur);
    Lu(Contenu(Offusquer(Cle), Offusquer(Vecteur)), [&](IFormatter& F) { Objet.Deserialiser(F, &TFSTout::Classe); });
    EXPECT_NO_THROW(Chiffreur->ChiffrerOctets("x")) << C.Cas;
    EXPECT_LEVE(Lu(C.Contenu, [&](IFormatter& F) { Objet.Deserialiser(F, &TFSTout::Classe); }), Exception, C.Message)
        << C.Cas;
    // The same message as for an object that was not read: the key loaded by the earlier
    // successful read must not remain usable.
    EXPECT_LEVE(Chiffreur->ChiffrerOctets("x"), Exception, ChiffreurAESSerialisable_RS_NonLu.Chaine()) << C.Cas;
  }
}

TEST(ChiffreurAESSerialisable, InutilisableAvantDAvoirEteLu) {
  const IRef<IChiffreur> Chiffreur(Creer<TChiffreurAESSerialisable>());
  EXPECT_LEVE(Chiffreur->PeutDechiffrer(), Exception, ChiffreurAESSerialisable_RS_NonLu.Chaine());
  EXPECT_LEVE(Chiffreur->Dechiffrer("x"), Exception, ChiffreurAESSerialisable_RS_NonLu.Chaine());
}

}  // namespace
