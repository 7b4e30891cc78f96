#include "communication/protocole/TrameCompatibilite.h"

#include "communication/protocole/ChargesMessages.h"
#include "objets/serialisation/ExceptionSerialisable.h"
#include "OutilsTrames.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

using namespace essai_trames;

namespace {

// Protocol code, flags, number, cipher-text length, kind; the filler and the marker follow.
TBytes Trame(Cardinal AFlags, Cardinal ANumero, Byte AGenre, const TBytes& AChiffre,
             const char* ARemplissage = "000000") {
  return Le32(3) + Le32(AFlags) + Le32(ANumero) + Le32(static_cast<Cardinal>(AChiffre.size())) +
         TBytes(1, static_cast<char>(AGenre)) + TBytes::fromHex(ARemplissage) +
         TBytes::fromHex("092edc7a0c7363498a5e92a1c1d75fb8") + AChiffre;
}

TypeMessageCommunication Lire(const TBytes& ACorps) {
  return LireTrameCompatibilite(ACorps, ChiffreursEssai(false), {});
}

}  // namespace

TEST(TrameCompatibilite, TramesDeReference) {
  const TypeChiffreursCanal Chiffreurs = ChiffreursEssai(false);
  // A request: the fixed GUID before its payload.
  const TBytes ChargeRequete = TBytes::fromHex("0102030405");
  const TBytes Requete =
      Trame(0x104, 9, 0, ChiffrerInitial(TBytes::fromHex("eaca7617feeae141b08c067413c03608") + ChargeRequete));
  EXPECT_EQ(EcrireTrameCompatibilite({0x104, {}, {}, 9, ChargeRequete}, Chiffreurs).toHex(), Requete.toHex());
  const TypeMessageCommunication RequeteLue = Lire(Requete);
  EXPECT_EQ(RequeteLue.Flags, 0x104u);
  EXPECT_EQ(RequeteLue.IdEchange, 9u);
  EXPECT_EQ(RequeteLue.Charge, ChargeRequete);

  // A response of 9 bytes travels as its length, its kind, three filler bytes and its content: 12 bytes.
  const TBytes ChargeReponse = EcrireChargeReponse({false, TBytes::fromHex("c0c1c2c3")});
  ASSERT_EQ(ChargeReponse.size(), 9);
  const TBytes Reponse = Trame(0x508, 9, 1, ChiffrerInitial(Comprimer(TBytes::fromHex("0400000000000000c0c1c2c3"))));
  EXPECT_EQ(EcrireTrameCompatibilite({0x508, {}, {}, 9, ChargeReponse}, Chiffreurs).toHex(), Reponse.toHex());
  const TypeMessageCommunication ReponseLue = Lire(Reponse);
  EXPECT_EQ(ReponseLue.Flags, 0x508u);
  EXPECT_EQ(ReponseLue.Charge, ChargeReponse);

  // Filler and marker are not checked; the kind and the flags are taken as they come.
  TBytes Libre = Trame(0x400, 9, 7, ChiffrerInitial(Comprimer(TBytes::fromHex("0400000001ffffffc0c1c2c3"))), "ffffff");
  Libre.replace(20, 16, TBytes(16, 'z'));
  const TypeMessageCommunication LibreLue = Lire(Libre);
  EXPECT_EQ(LibreLue.Flags, 0x508u);
  EXPECT_EQ(LireChargeReponse(LibreLue.Charge).EstException, true);
}

TEST(TrameCompatibilite, Ecriture) {
  const TypeChiffreursCanal SansSecret = ChiffreursEssai(false);
  // Declarations are answered locally and withdrawals dropped: nothing is written.
  EXPECT_TRUE(EcrireTrameCompatibilite({CAutorisationsDeclaration, {}, {}, 0, "routes"}, SansSecret).isEmpty());
  EXPECT_TRUE(EcrireTrameCompatibilite({CAutorisationsRetrait, {}, {}, 0, "routes"}, SansSecret).isEmpty());
  EXPECT_LEVE(EcrireTrameCompatibilite({CAutorisationsSonde, {}, {}, 0, {}}, SansSecret), ECommunication,
              RS_FormatIncorrect.Chaine());
  EXPECT_LEVE(EcrireTrameCompatibilite({0x108, {}, {}, 1, TBytes(4, '\0')}, SansSecret), ECommunication,
              RS_FormatIncorrect.Chaine());
  EXPECT_LEVE(EcrireTrameCompatibilite({CMessageRequete, {}, {}, 1, "x"}, SansSecret), ECommunication,
              RS_CleNonDefinie.Chaine());
  // With the channel cipher the frame is written, but the other end reads every frame with the initial one.
  const TBytes SousCle = EcrireTrameCompatibilite({CMessageRequete, {}, {}, 1, "x"}, ChiffreursEssai(true));
  EXPECT_EQ(SousCle.sliced(36), ChiffrerCanal(TBytes::fromHex("eaca7617feeae141b08c067413c03608") + "x"));
}

TEST(TrameCompatibilite, TramesMalFormees) {
  const TBytes Valide = Trame(0x104, 1, 0, ChiffrerInitial(TBytes(16, 'g')));
  ASSERT_TRUE(Lire(Valide).Charge.isEmpty());
  TBytes AutreCode = Valide;
  AutreCode[0] = 17;
  TBytes LongueurNegative = Valide;
  LongueurNegative.replace(12, 4, Le32(0xFFFFFFF0));
  const struct {
    const char* Nom;
    TBytes Corps;
  } Cas[] = {
      {"moins de 36 octets", Valide.first(35)},
      {"autre code", AutreCode},
      {"octet de trop", Valide + 'x'},
      {"octet manquant", Valide.chopped(1)},
      {"longueur négative", LongueurNegative},
      {"requête de moins de 16 octets", Trame(0x104, 1, 0, ChiffrerInitial(TBytes(15, 'g')))},
      {"réponse de moins de 5 octets", Trame(0x108, 1, 1, ChiffrerInitial(TBytes(4, 'r')))},
  };
  for (const auto& LCas : Cas)
    EXPECT_LEVE(Lire(LCas.Corps), ECommunication, RS_FormatIncorrect.Chaine()) << LCas.Nom;
  // 5 to 7 plain bytes shrink below a response payload, which its reader refuses.
  const TypeMessageCommunication Courte = Lire(Trame(0x108, 1, 1, ChiffrerInitial(TBytes(7, 'r'))));
  EXPECT_EQ(Courte.Charge.size(), 4);
  EXPECT_LEVE(LireChargeReponse(Courte.Charge), EExceptionSerialisable, RS_ReponseFormatIncorrect.Chaine());
}
