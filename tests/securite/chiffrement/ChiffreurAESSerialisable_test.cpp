#include "securite/chiffrement/ChiffreurAESSerialisable.h"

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
  TBytesStream flux;
  {
    // The inner block destroys the formatter before the bytes are taken, so whatever it still does
    // to the stream on destruction is over by then.
    const TPossede formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &flux, false));
    AEcrire(*formateur);
  }
  return flux.Bytes();
}

// Nothing checks that ALire consumed the whole array, so bytes left unread at the end go unnoticed
// here.
void Lu(const TBytes& AOctets, const std::function<void(IFormatter&)>& ALire) {
  TBytesStream flux(AOctets);
  const TPossede formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &flux, false));
  ALire(*formateur);
}

// The content as the server writes it.
TBytes Contenu(const TBytes& ACleOffusquee, const TBytes& AVecteurOffusque) {
  return Ecrit([&](IFormatter& F) {
    F.EcrireOctets(ACleOffusquee);
    F.EcrireOctets(AVecteurOffusque);
  });
}

// LireObjet needs the class name to know what to create, whereas content handed straight to
// Deserialiser goes without it.
TBytes Objet(const TBytes& AContenu) {
  return Ecrit([](IFormatter& F) { F.EcrireString(u"TCHIFFREURAESSERIALISABLE"_s); }) + AContenu;
}

IRef<IChiffreur> LireChiffreur(const TBytes& AOctets) {
  IRef<IChiffreur> chiffreur;
  Lu(AOctets, [&](IFormatter& F) { chiffreur = Interroger<IChiffreur>(F.LireObjet(&TFSTout::Classe)); });
  return chiffreur;
}

TEST(ChiffreurAESSerialisable, DispositionBinaire) {
  const TBytes cleOffusquee = Offusquer(Cle);
  const TBytes vecteurOffusque = Offusquer(Vecteur);
  // Worked lengths, least significant byte first: 0x19 is the 25 characters of the name, 0x34 is
  // 52 = 4 + 32 + 16 for the key, and 0x24 is 36 = 4 + 16 + 16 for the vector.
  const TBytes envoi = Objet(Contenu(cleOffusquee, vecteurOffusque));
  // Name, then each obfuscated array as a 32-bit length and its bytes: a 4-byte salt, then the key (32) or
  // the vector (16) padded with a whole block.
  EXPECT_EQ(envoi, TBytes::fromHex("19000000") + "TCHIFFREURAESSERIALISABLE" + TBytes::fromHex("34000000") +
                       cleOffusquee + TBytes::fromHex("24000000") + vecteurOffusque);

  // Written back as held, not obfuscated again with a new salt.
  const IRef<IChiffreur> lu = LireChiffreur(envoi);
  ASSERT_TRUE(lu);
  EXPECT_EQ(Ecrit([&](IFormatter& F) { F.EcrireObjet(lu, &TFSTout::Classe); }), envoi);
}

TEST(ChiffreurAESSerialisable, LeChiffreurLuDechiffreCeQueLOriginalAChiffre) {
  const IRef<IChiffreur> original = CreerChiffreurAesCbc(Cle, Vecteur);
  const IRef<IChiffreur> lu = LireChiffreur(Objet(Contenu(Offusquer(Cle), Offusquer(Vecteur))));
  ASSERT_TRUE(lu);
  EXPECT_TRUE(lu->PeutDechiffrer());
  EXPECT_EQ(lu->Dechiffrer(original->ChiffrerOctets("message du serveur")), TBytes("message du serveur"));
  // CBC output depends on the vector as well as the key, so equal messages show that both were
  // restored.
  EXPECT_EQ(lu->ChiffrerOctets("réponse"), original->ChiffrerOctets("réponse"));

  // And once more through a second trip.
  const IRef<IChiffreur> relu = LireChiffreur(Ecrit([&](IFormatter& F) { F.EcrireObjet(lu, &TFSTout::Classe); }));
  ASSERT_TRUE(relu);
  const TBytes chiffre = lu->ChiffrerOctets("bis");
  EXPECT_TRUE(relu->VerifierChiffre("bis", chiffre));
  EXPECT_EQ(relu->DechiffrerTampon(chiffre.constData(), static_cast<Integer>(chiffre.size())), TBytes("bis"));
}

TEST(ChiffreurAESSerialisable, UneCleOuUnVecteurEndommageEstRefuse) {
  TBytes cleTronquee = Offusquer(Cle);
  // 51 bytes remain of 52; without the 4-byte salt that makes 47, no longer a whole number of
  // 16-byte blocks.
  cleTronquee.chop(1);
  TBytes vecteurAltere = Offusquer(Vecteur);
  // XOR with a nonzero value guarantees a different byte, and the length stays valid, so only the
  // content can give the damage away.
  vecteurAltere[vecteurAltere.size() - 1] = static_cast<char>(vecteurAltere.back() ^ 0x55);
  const struct {
    const char* Cas;
    TBytes Contenu;
    QString Message;
  } cas[] = {
      {"clé tronquée", Contenu(cleTronquee, Offusquer(Vecteur)), u"Erreur de déssoffuscation."_s},
      {"vecteur altéré", Contenu(Offusquer(Cle), vecteurAltere), u"Erreur de déssoffuscation."_s},
      {"clé de 20 octets", Contenu(Offusquer(TBytes(20, 'k')), Offusquer(Vecteur)),
       u"Échec de l'opération de chiffrement"_s},
  };
  for (const auto& c : cas) {
    EXPECT_LEVE(LireChiffreur(Objet(c.Contenu)), Exception, c.Message) << c.Cas;

    // A failed read leaves no cipher behind, even where an earlier one was read.
    const IRef<IChiffreur> chiffreur(Creer<TChiffreurAESSerialisable>());
    // Both names refer to one object: the class reference gives access to Deserialiser, the
    // interface to the cipher operations.
    auto& objet = dynamic_cast<TChiffreurAESSerialisable&>(*chiffreur);
    Lu(Contenu(Offusquer(Cle), Offusquer(Vecteur)), [&](IFormatter& F) { objet.Deserialiser(F, &TFSTout::Classe); });
    EXPECT_NO_THROW(chiffreur->ChiffrerOctets("x")) << c.Cas;
    EXPECT_LEVE(Lu(c.Contenu, [&](IFormatter& F) { objet.Deserialiser(F, &TFSTout::Classe); }), Exception, c.Message)
        << c.Cas;
    // The good read before the failed one must not leave its key in use: the object answers as if
    // it had never been read.
    EXPECT_LEVE(chiffreur->ChiffrerOctets("x"), Exception, ChiffreurAESSerialisable_RS_NonLu.Chaine()) << c.Cas;
  }
}

// Even the PeutDechiffrer query raises, instead of answering false, while no key has been read.
TEST(ChiffreurAESSerialisable, InutilisableAvantDAvoirEteLu) {
  const IRef<IChiffreur> chiffreur(Creer<TChiffreurAESSerialisable>());
  EXPECT_LEVE(chiffreur->PeutDechiffrer(), Exception, ChiffreurAESSerialisable_RS_NonLu.Chaine());
  EXPECT_LEVE(chiffreur->Dechiffrer("x"), Exception, ChiffreurAESSerialisable_RS_NonLu.Chaine());
}

} // namespace
