#include "communication/protocole/ChiffreursCanal.h"

#include "communication/protocole/ProtocoleCommunication.h"
#include "noyau/texte/Hexa.h"
#include "objets/options/OptionsLibrairies.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "OutilsTrames.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

using namespace essai_trames;

// The initial cipher is AES-256-CBC over the unmasked key with a zero vector; the channel cipher comes from
// the secret.
TEST(ChiffreursCanal, Chiffreurs) {
  const TypeChiffreursCanal Chiffreurs = ChiffreursEssai(true);
  EXPECT_EQ(Chiffreurs.Pour(CMessageChiffrementInitial | CMessageRequete).ChiffrerOctets("clair"),
            ChiffrerInitial("clair"));
  EXPECT_EQ(Chiffreurs.Pour(CMessageRequete).ChiffrerOctets("clair"), ChiffrerCanal("clair"));
  EXPECT_LEVE(ChiffreursEssai(false).Pour(CMessageRequete), ECommunication, u"Clé de chiffrement non définie."_s);

  // The setting's default, the key built into the program, gives a working cipher, other than the test one.
  TypeOptionsLibReseau Options;
  const TypeChiffreursCanal ParDefaut = TypeChiffreursCanal::DepuisOptions(Options);
  const TBytes Chiffre = ParDefaut.Initial->ChiffrerOctets("clair");
  EXPECT_EQ(ParDefaut.Initial->Dechiffrer(Chiffre), "clair");
  EXPECT_NE(Chiffre, ChiffrerInitial("clair"));
  EXPECT_THROW(TypeChiffreursCanal::Creer("abîmée"), Exception);

  // Another key in the setting is the one used.
  Options.CleCanalInitiale = TableauOctetsVersHexa(Offusquer(CleEssai), false);
  EXPECT_EQ(TypeChiffreursCanal::DepuisOptions(Options).Initial->ChiffrerOctets("clair"), ChiffrerInitial("clair"));
  for (const String& Incorrecte : {u"zz"_s, u"ABC"_s, String(), TableauOctetsVersHexa("abîmée", true)}) {
    Options.CleCanalInitiale = Incorrecte;
    EXPECT_LEVE(TypeChiffreursCanal::DepuisOptions(Options), Exception, String(RS_CleCanalInitialeIncorrecte))
        << qPrintable(Incorrecte);
  }
}
