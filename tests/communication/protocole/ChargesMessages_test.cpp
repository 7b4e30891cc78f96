/*
 * Pins the byte layout of the request, response, intermediary and signal payloads. Each writer is
 * compared with bytes spelled out in hexadecimal, each reader is given those same bytes, then
 * damaged ones. Lengths are 32-bit little-endian, and a reader must use up its payload exactly: a
 * missing byte and an extra one are both refused.
 */
#include "communication/protocole/ChargesMessages.h"

#include "objets/serialisation/ExceptionSerialisable.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

const TGUID Guid = TGUID::De("{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}");
// The first three fields of the GUID are little-endian and the last eight bytes keep their order:
// A1B2C3D4 is written d4c3b2a1, E5F6 is written f6e5.
constexpr char OctetsGuid[] = "d4c3b2a1f6e51807293a4b5c6d7e8f90";

TBytes Hexa(const TBytes& ATexte) { return TBytes::fromHex(ATexte); }

}  // namespace

TEST(ChargesMessages, Requete) {
  // GUID, method number, both lengths, then both contents: 16 + 4 + 4 + 4 + 3 + 1 = 32 bytes. The
  // two lengths come together, ahead of the first content.
  const TBytes Attendu = Hexa(TBytes(OctetsGuid) + "05000000"
                                                   "03000000"
                                                   "01000000"
                                                   "aabbcc"
                                                   "dd");
  EXPECT_EQ(EcrireChargeRequete({Guid, 5, Hexa("aabbcc"), Hexa("dd")}), Attendu);
  const TypeChargeRequete Lue = LireChargeRequete(Attendu);
  EXPECT_EQ(Lue.IdService, Guid);
  EXPECT_EQ(Lue.NumeroMethode, 5u);
  EXPECT_EQ(Lue.Parametres, Hexa("aabbcc"));
  EXPECT_EQ(Lue.DonneesAnnexes, Hexa("dd"));
  EXPECT_EQ(LireChargeRequete(EcrireChargeRequete({Guid, 3, {}, {}})).Parametres, TBytes());

  // 27 bytes is one short of the 28 that precede the contents. In the last case the lengths are -1
  // and 5 when read as signed: their sum is 4, exactly the bytes that follow, so checking the sum
  // alone would let it through.
  for (const TBytes& Mauvaise : {Attendu.chopped(1), Attendu + 'x', Attendu.first(27),
                                 Hexa(TBytes(OctetsGuid) + "05000000"
                                                           "ffffffff"
                                                           "05000000"
                                                           "aabbcc"
                                                           "dd")})
    EXPECT_LEVE(LireChargeRequete(Mauvaise), EExceptionSerialisable, u"La requête a un format incorrect."_s)
        << Mauvaise.toHex().constData();
}

TEST(ChargesMessages, Reponse) {
  EXPECT_EQ(EcrireChargeReponse({false, "ok"}), Hexa("00"
                                                     "02000000"
                                                     "6f6b"));
  EXPECT_EQ(EcrireChargeReponse({true, "ko"}), Hexa("01"
                                                    "02000000"
                                                    "6b6f"));
  // Any kind other than 0 is an exception.
  for (const char Genre : {'\1', '\2', '\xFF'}) {
    // '\xFF' is negative where char is signed, so the reader has to test for non-zero, not for
    // greater than zero.
    const TypeChargeReponse Lue = LireChargeReponse(TBytes(1, Genre) + Hexa("01000000"
                                                                            "aa"));
    EXPECT_TRUE(Lue.EstException);
    EXPECT_EQ(Lue.Contenu, Hexa("aa"));
  }
  // Five bytes, a kind and a zero length, are the shortest valid response.
  EXPECT_FALSE(LireChargeReponse(Hexa("00"
                                      "00000000"))
                   .EstException);
  // In turn: no kind, a length cut to three bytes, a content shorter than its length, a byte left
  // over, and a length of -1 if read as signed.
  for (const char* Mauvaise : {"", "00000000",
                               "00"
                               "02000000"
                               "aa",
                               "00"
                               "00000000"
                               "aa",
                               "00"
                               "ffffffff"})
    EXPECT_LEVE(LireChargeReponse(Hexa(Mauvaise)), EExceptionSerialisable, u"La réponse a un format incorrect."_s)
        << Mauvaise;
}

TEST(ChargesMessages, OctetsEtSignalIntermediaire) {
  const TBytes Octets = Hexa(TBytes(OctetsGuid) + "02000000"
                                                  "beef");
  EXPECT_EQ(EcrireChargeOctetsIntermediaire({Guid, Hexa("beef")}), Octets);
  const TypeChargeOctetsIntermediaire Lus = LireChargeOctetsIntermediaire(Octets);
  EXPECT_EQ(Lus.IdVoisin, Guid);
  EXPECT_EQ(Lus.Octets, Hexa("beef"));
  EXPECT_EQ(EcrireChargeSignal(Guid), Hexa(OctetsGuid));
  EXPECT_EQ(LireChargeSignal(Hexa(OctetsGuid)), Guid);

  // The intermediary and signal readers report errors with the response's message.
  const QString Message = u"La réponse a un format incorrect."_s;
  EXPECT_LEVE(LireChargeOctetsIntermediaire(Octets.chopped(1)), EExceptionSerialisable, Message);
  // 19 bytes stop inside the length field, which covers bytes 16 to 19.
  EXPECT_LEVE(LireChargeOctetsIntermediaire(Octets.first(19)), EExceptionSerialisable, Message);
  // A signal is exactly the 16 bytes of a GUID, so these 22 bytes are refused even though they
  // start with a valid one.
  EXPECT_LEVE(LireChargeSignal(Octets), EExceptionSerialisable, Message);
  EXPECT_LEVE(LireChargeSignal(Hexa(OctetsGuid).chopped(1)), EExceptionSerialisable, Message);
}
