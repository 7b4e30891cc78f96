/*
 * Pins the format that carries messages over a channel, in both directions. On the way out a
 * message becomes an encrypted record, the records are joined into a batch, and the batch is put
 * behind a stream header; on the way in the reassembler yields the body and LireLot passes each
 * decrypted message to a callback. The expected bytes are built by local helpers that do not use
 * the writer under test, so writer and reader are each held to the same reference. The later tests
 * cover a missing key, malformed batches, delivery order and the inflation limit.
 */
#include "communication/protocole/LotEnregistrements.h"

#include "communication/protocole/ChargesMessages.h"
#include "communication/protocole/CompressionMessages.h"
#include "communication/protocole/EnteteFlux.h"
#include "noyau/ConstantesPartagees.h"
#include "OutilsTrames.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <vector>

using namespace essai_trames;

namespace {

// The GUIDs of the frames, and their bytes as the wire lays them out.
const TGUID Console = TGUID::De("{7ADC2E09-730C-4963-8A5E-92A1C1D75FB8}");
const TGUID Serveur = TGUID::De("{00112233-4455-6677-8899-AABBCCDDEEFF}");
const TGUID Service = TGUID::De("{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}");
// Each string spells the GUID of the same name, with its first three fields byte-swapped: 7ADC2E09
// becomes 092edc7a.
constexpr char OctetsConsole[] = "092edc7a0c7363498a5e92a1c1d75fb8";
constexpr char OctetsServeur[] = "33221100554477668899aabbccddeeff";
constexpr char OctetsService[] = "d4c3b2a1f6e51807293a4b5c6d7e8f90";
// The bytes expected for CanalPairGuid, written out so that a change to that constant fails the
// route declaration frame.
constexpr char OctetsCanalPair[] = "a5f110963146bf479be74295802e5f43";

// Takes the text in pieces so that the frames below can be written one field at a time.
TBytes Hexa(std::initializer_list<const char*> AParties) {
  TBytes Texte;
  for (const char* Partie : AParties)
    Texte += Partie;
  return TBytes::fromHex(Texte);
}

// The flags stay in clear ahead of the ciphertext, because the reader needs them to choose the
// cipher and to know whether to inflate.
TBytes Enregistrement(Cardinal AFlags, const TBytes& AChiffre) { return Le32(AFlags) + AChiffre; }

// Protocol code 17, the number of records, then each record behind its length. That length
// includes the record's 4 bytes of flags. An empty list gives just 8 bytes, 1100000000000000.
TBytes Lot(const QList<TBytes>& AEnregistrements) {
  TBytes Corps = Le32(17) + Le32(static_cast<Cardinal>(AEnregistrements.size()));
  for (const TBytes& Element : AEnregistrements)
    Corps += Le32(static_cast<Cardinal>(Element.size())) + Element;
  return Corps;
}

// The stream header takes 16 bytes: 8 fixed ones, then a 64-bit check word equal to the body
// length times the multiplier.
TBytes SurLeFil(const TBytes& ACorps) {
  return TBytes::fromHex("a0566f726d65736b") + Le64(static_cast<UInt64>(ACorps.size()) * MultiplicateurControleEntete) +
         ACorps;
}

// Every body of AFlux, through the reassembly, then every message of each body.
std::vector<TypeMessageCommunication> Lire(const TBytes& AFlux, const TypeChiffreursCanal& AChiffreurs) {
  std::vector<TypeMessageCommunication> Messages;
  // A new reassembler for each call, so no partial body carries over from one stream to the next.
  TReassembleurFlux Reassembleur;
  Reassembleur.Recevoir(AFlux.constData(), AFlux.size(), [&](TBytes&& ACorps) {
    LireLot(ACorps, AChiffreurs, {}, [&](TypeMessageCommunication&& AMessage) { Messages.push_back(AMessage); });
  });
  return Messages;
}

struct CasTrame {
  const char* Nom;
  TypeMessageCommunication Message;
  // The inner message before compression and encryption, which is where the layout can still be
  // read.
  TBytes ClairAttendu;
};

}  // namespace

// The reference frames of each kind of message, written by hand from the wire's tables: the writer must
// produce them byte for byte and the reader must give the message back.
TEST(LotEnregistrements, TramesDeReference) {
  const TypeChargeRequete Requete{Service, 3, TBytes::fromHex("0102"), TBytes::fromHex("a0a1a2a3")};
  // A payload of 4 + 16 + 4 = 24 bytes, hence the length 18000000 in the declaration frame.
  const TBytes RoutageVide = Hexa({"02000000", OctetsConsole, "00000000"});
  // An inner message is flags, source, target, exchange number, payload length, then payload: 44
  // bytes before the payload. In the first case the payload is 16 + 3 × 4 + 2 + 4 = 34 bytes,
  // written 22000000.
  const CasTrame Cas[] = {
      {"requête compressée, chiffreur initial",
       {0x504, Console, Serveur, 7, EcrireChargeRequete(Requete)},
       Hexa({"04050000", OctetsConsole, OctetsServeur, "07000000", "22000000", OctetsService, "03000000", "02000000",
             "04000000", "0102", "a0a1a2a3"})},
      {"réponse, chiffreur du canal",
       {CMessageReponse, Serveur, Console, 7, EcrireChargeReponse({false, TBytes::fromHex("0a0b0c")})},
       Hexa({"08000000", OctetsServeur, OctetsConsole, "07000000", "08000000", "00", "03000000", "0a0b0c"})},
      {"réponse d'exception",
       {CMessageReponse, Serveur, Console, 8, EcrireChargeReponse({true, "Erreur"})},
       Hexa({"08000000", OctetsServeur, OctetsConsole, "08000000", "0b000000", "01", "06000000", "457272657572"})},
      {"déclaration de routes",
       {CAutorisationsDeclaration, Console, CanalPairGuid, 0, RoutageVide},
       Hexa({"21050000", OctetsConsole, OctetsCanalPair, "00000000", "18000000", "02000000", OctetsConsole,
             "00000000"})},
      {"sonde de route",
       {CAutorisationsSonde, Console, Serveur, 0, {}},
       Hexa({"00410000", OctetsConsole, OctetsServeur, "00000000", "00000000"})},
  };
  const TypeChiffreursCanal Chiffreurs = ChiffreursEssai(true);
  for (const CasTrame& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    const Cardinal Flags = LCas.Message.Flags;
    // Compression comes before encryption, and the reader has to undo them in the opposite order.
    // The two flags are independent: one selects compression, the other the key.
    const TBytes Transforme = Flags & CMessageCompresse ? Comprimer(LCas.ClairAttendu) : LCas.ClairAttendu;
    const TBytes Chiffre = Flags & CMessageChiffrementInitial ? ChiffrerInitial(Transforme) : ChiffrerCanal(Transforme);
    const TBytes Attendu = SurLeFil(Lot({Enregistrement(Flags, Chiffre)}));

    // Compared as hexadecimal so that a failure prints readable bytes.
    EXPECT_EQ(EncapsulerCorps(EcrireLot({EcrireEnregistrement(LCas.Message, Chiffreurs)})).toHex(), Attendu.toHex());
    // The reader is given the reference frame, not the writer's output, so a mistake shared by
    // writer and reader cannot cancel out.
    const std::vector<TypeMessageCommunication> Lus = Lire(Attendu, Chiffreurs);
    ASSERT_EQ(Lus.size(), 1u);
    EXPECT_EQ(Lus[0].Flags, Flags);
    EXPECT_EQ(Lus[0].IdSource, LCas.Message.IdSource);
    EXPECT_EQ(Lus[0].IdCible, LCas.Message.IdCible);
    EXPECT_EQ(Lus[0].IdEchange, LCas.Message.IdEchange);
    EXPECT_EQ(Lus[0].Charge, LCas.Message.Charge);
  }
}

// The keep-alive of an idle channel: 24 bytes with the header, nothing handed over.
TEST(LotEnregistrements, LotVide) {
  const TBytes Attendu = SurLeFil(TBytes::fromHex("1100000000000000"));
  EXPECT_EQ(Attendu.size(), 24);
  EXPECT_EQ(EncapsulerCorps(EcrireLot({})), Attendu);
  // No secret is needed, since there is no record to decrypt.
  EXPECT_TRUE(Lire(Attendu, ChiffreursEssai(false)).empty());
}

// Routing messages travel under the initial cipher before any secret exists; the others need the secret.
TEST(LotEnregistrements, CleDuCanal) {
  const TypeChiffreursCanal SansSecret = ChiffreursEssai(false);
  const TypeMessageCommunication Declaration{CAutorisationsDeclaration, Console, CanalPairGuid, 0, "routes"};
  const TypeMessageCommunication Requete{CMessageRequete, Console, Serveur, 1, "appel"};
  // at(0) throws if no message came through, where an index would read past the end.
  const TBytes Lu =
      Lire(EncapsulerCorps(EcrireLot({EcrireEnregistrement(Declaration, SansSecret)})), SansSecret).at(0).Charge;
  EXPECT_EQ(Lu, "routes");
  EXPECT_LEVE(EcrireEnregistrement(Requete, SansSecret), ECommunication, u"Clé de chiffrement non définie."_s);

  // Written with the secret and read without it, so the failure comes from the reader this time.
  const TBytes AvecCle = EcrireLot({EcrireEnregistrement(Requete, ChiffreursEssai(true))});
  EXPECT_LEVE_ET(LireLot(AvecCle, SansSecret, {}, [](TypeMessageCommunication&&) {}), ECommunication,
                 [](const ECommunication& AErreur) {
                   EXPECT_EQ(AErreur.Message(), u"Clé de chiffrement non définie.");
                   EXPECT_EQ(AErreur.Gravite(), TypeGraviteErreurCommunication::gecIncompatibilite);
                 });
  // A notification sent before the key is skipped; the record after it still arrives.
  const TBytes Notification = Lot({Enregistrement(CMessageNotification | CMessageRequete, ChiffrerCanal("x")),
                                   EcrireEnregistrement(Declaration, SansSecret)});
  QList<Cardinal> Recus;
  // Like the request above, this record has no key to open it. The notification flag is what makes
  // the reader pass over it instead of raising an error.
  LireLot(Notification, SansSecret, {}, [&](TypeMessageCommunication&& AMessage) { Recus << AMessage.Flags; });
  EXPECT_EQ(Recus, QList<Cardinal>{Declaration.Flags});
  // An empty secret removes the key again.
  TypeChiffreursCanal Retire = ChiffreursEssai(true);
  Retire.DefinirSecretCanal({});
  EXPECT_LEVE(EcrireEnregistrement(Requete, Retire), ECommunication, u"Clé de chiffrement non définie."_s);
}

// Every breach of the batch, record and message tables closes the channel with the same message.
TEST(LotEnregistrements, LotsMalFormes) {
  // The valid model the bad records are derived from: 44 fixed bytes and a payload of 2, so 46 in
  // all.
  const TBytes Message = Hexa({"04010000", OctetsConsole, OctetsServeur, "01000000", "02000000", "abcd"});
  const TBytes Valide = Enregistrement(0x104, ChiffrerInitial(Message));
  // The payload length still says 2, but only one byte follows it.
  const TBytes CourtDUnOctet = Enregistrement(0x104, ChiffrerInitial(Message.chopped(1)));
  // The flags appear twice, in clear on the record and again inside the encrypted message. Here
  // they are 0x10C outside and 0x104 inside, and the reader must refuse the mismatch.
  const TBytes AutresFlags = Enregistrement(0x10C, ChiffrerInitial(Message));
  // 43 bytes is one less than the fixed fields need, so the payload length itself is cut.
  const TBytes TropCourt = Enregistrement(0x104, ChiffrerInitial(Message.first(43)));
  // The cases move inwards: protocol code, record count, record lengths, then the decrypted
  // content. The count of 2 is refused because only 4 bytes remain, room for a single length. The
  // 4-byte record has its flags but no ciphertext.
  const struct {
    const char* Nom;
    TBytes Corps;
  } Cas[] = {
      {"vide", {}},
      {"moins de 4 octets", TBytes::fromHex("1100")},
      {"autre code de protocole", TBytes::fromHex("0300000000000000")},
      {"sans nombre d'enregistrements", TBytes::fromHex("11000000")},
      {"nombre au-delà de la longueur", TBytes::fromHex("11000000") + Le32(2) + Le32(0)},
      {"nombre négatif", TBytes::fromHex("11000000") + Le32(0xFFFFFFFF)},
      {"un octet après le dernier enregistrement", Lot({Valide}) + '\0'},
      {"longueur négative", TBytes::fromHex("11000000") + Le32(1) + Le32(0xFFFFFFFF) + Valide},
      {"longueur au-delà du corps", TBytes::fromHex("11000000") + Le32(1) + Le32(Valide.size() + 1) + Valide},
      {"enregistrement de 4 octets", Lot({Le32(0x104)})},
      {"flags intérieurs différents", Lot({AutresFlags})},
      {"longueur de charge fausse", Lot({CourtDUnOctet})},
      {"message de moins de 44 octets", Lot({TropCourt})},
  };
  const TypeChiffreursCanal Chiffreurs = ChiffreursEssai(true);
  // A control: the unaltered record is accepted, so each refusal below that reuses it is due to
  // what was changed around it.
  ASSERT_EQ(Lire(SurLeFil(Lot({Valide})), Chiffreurs).size(), 1u);
  for (const auto& LCas : Cas) {
    int Transmis = 0;
    EXPECT_LEVE_ET(LireLot(LCas.Corps, Chiffreurs, {}, [&](TypeMessageCommunication&&) { ++Transmis; }), ECommunication,
                   [](const ECommunication& AErreur) {
                     EXPECT_EQ(AErreur.Message(), RS_FormatIncorrect.Chaine());
                     EXPECT_EQ(AErreur.Gravite(), TypeGraviteErreurCommunication::gecIncompatibilite);
                   })
        << LCas.Nom;
    // This also holds for the batch with one stray byte at the end, whose only record is valid:
    // nothing may be delivered before the whole framing has been checked.
    EXPECT_EQ(Transmis, 0) << LCas.Nom;
  }
}

// The batch is checked whole before the first record is read; the records are then handed over one by one.
TEST(LotEnregistrements, OrdreDesEnregistrements) {
  const TypeChiffreursCanal Chiffreurs = ChiffreursEssai(true);
  QList<TBytes> Enregistrements;
  // The exchange numbers 1 to 5 serve only to tell the records apart and show their order on
  // arrival.
  for (Cardinal I = 1; I <= 5; ++I)
    Enregistrements.append(EcrireEnregistrement({CMessageRequete, Console, Serveur, I, {}}, Chiffreurs));
  std::vector<Cardinal> Numeros;
  const auto Noter = [&](TypeMessageCommunication&& AMessage) { Numeros.push_back(AMessage.IdEchange); };

  LireLot(EcrireLot(Enregistrements), Chiffreurs, {}, Noter);
  EXPECT_EQ(Numeros, (std::vector<Cardinal>{1, 2, 3, 4, 5}));

  // The second length overruns the body: not even the first record is handed over.
  TBytes Deborde = EcrireLot(Enregistrements.first(2));
  // Removing the last byte leaves the second record one byte shorter than its stated length, while
  // the first stays intact.
  Deborde.chop(1);
  Numeros.clear();
  EXPECT_LEVE(LireLot(Deborde, Chiffreurs, {}, Noter), ECommunication, RS_FormatIncorrect.Chaine());
  EXPECT_TRUE(Numeros.empty());

  // The third record is refused: the first two are already handed over, the last two are lost.
  Enregistrements[2] = Le32(CMessageRequete) + TBytes(16, 'x');
  Numeros.clear();
  // The replaced record holds 16 bytes after its flags, one whole AES block, so the batch check
  // passes and the failure only appears at decryption. The exception is then the cipher's, not
  // ECommunication, and messages already given to the callback are not taken back.
  EXPECT_LEVE(LireLot(EcrireLot(Enregistrements), Chiffreurs, {}, Noter), EExceptionChiffrement,
              CommencePar(u"Échec"_s));
  EXPECT_EQ(Numeros, (std::vector<Cardinal>{1, 2}));
}

// A record that inflates beyond the limit is refused while it inflates; one that does not inflate raises
// zlib's error.
TEST(LotEnregistrements, Decompression) {
  const TypeChiffreursCanal Chiffreurs = ChiffreursEssai(true);
  // One mebibyte of a single letter shrinks to under 4096 bytes, so a limit on the received size
  // would not stop it: the inflated size needs its own.
  const TypeMessageCommunication Gros{CMessageRequete | CMessageCompresse, Console, Serveur, 1, TBytes(1 << 20, 'a')};
  const TBytes Corps = EcrireLot({EcrireEnregistrement(Gros, Chiffreurs)});
  EXPECT_LT(Corps.size(), 4096);
  TypeLimitesProtocole Limites;
  Limites.TailleMaxMessage = 1000;
  EXPECT_LEVE(LireLot(Corps, Chiffreurs, Limites, [](TypeMessageCommunication&&) {}), ECommunication,
              Format(RS_MessageDecompresseTropLong, {1000}));
  // The limit counts the message header as well as the payload. It is set here to the exact
  // inflated size, which must still be accepted: the bound is inclusive.
  Limites.TailleMaxMessage = TailleEnteteMessage + (1 << 20);
  int Transmis = 0;
  LireLot(Corps, Chiffreurs, Limites, [&](TypeMessageCommunication&& AMessage) {
    EXPECT_EQ(AMessage.Charge, Gros.Charge);
    ++Transmis;
  });
  EXPECT_EQ(Transmis, 1);

  // Encrypted with the right key, so decryption succeeds and the error can only come from
  // inflating the text.
  const TBytes Illisible = Lot({Enregistrement(0x504, ChiffrerInitial("pas du zlib"))});
  EXPECT_LEVE(LireLot(Illisible, Chiffreurs, {}, [](TypeMessageCommunication&&) {}), Exception,
              CommencePar(u"Erreur zlib (inflate, "_s));
  // The last 4 bytes of a zlib stream are its checksum. Without them all the data can still be
  // inflated, but the stream never reaches its end, and that must count as an error.
  const TBytes Tronque = Lot({Enregistrement(0x504, ChiffrerInitial(Comprimer(TBytes(100, 'a')).chopped(4)))});
  EXPECT_LEVE(LireLot(Tronque, Chiffreurs, {}, [](TypeMessageCommunication&&) {}), Exception,
              CommencePar(u"Erreur zlib (inflate, "_s));
}
