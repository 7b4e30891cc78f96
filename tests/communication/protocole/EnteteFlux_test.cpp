#include "communication/protocole/EnteteFlux.h"

#include "noyau/ConstantesPartagees.h"
#include "objets/options/OptionsLibrairies.h"
#include "OutilsTrames.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace essai_trames;

namespace {

TBytes Entete(Byte AVersion, UInt64 AControle) {
  return TBytes(1, static_cast<char>(AVersion)) + "Vormesk" + Le64(AControle);
}

TBytes Entete(Integer ALongueur) { return Entete(0xA0, static_cast<UInt64>(ALongueur) * MultiplicateurControleEntete); }

// The reads of one channel and what they delivered.
struct TCanal {
  TReassembleurFlux Reassembleur;
  std::vector<TBytes> Corps;

  explicit TCanal(const TypeLimitesProtocole& ALimites = {}) : Reassembleur(ALimites) {}
  void Recevoir(const TBytes& AOctets) {
    Reassembleur.Recevoir(AOctets.constData(), AOctets.size(), [this](TBytes&& ACorps) { Corps.push_back(ACorps); });
  }
};

}  // namespace

TEST(EnteteFlux, Encapsulation) {
  const TBytes Corps = "0123456789";
  EXPECT_EQ(EncapsulerCorps(Corps),
            TBytes::fromHex("a0566f726d65736b") + Le64(10 * MultiplicateurControleEntete) + Corps);
  TCanal Canal;
  Canal.Recevoir(EncapsulerCorps(Corps));
  ASSERT_EQ(Canal.Corps.size(), 1u);
  EXPECT_EQ(Canal.Corps[0], Corps);
}

TEST(EnteteFlux, Reassemblage) {
  const TBytes Premier = TBytes(40000, 'p');
  const TBytes Second = "second";
  const TBytes Flux = EncapsulerCorps(Premier) + EncapsulerCorps(Second);

  // Split over reads: delivered once, whole; the next read asks for what is missing, in whole reads.
  TCanal Morcele;
  Morcele.Recevoir(Flux.first(20016));
  EXPECT_TRUE(Morcele.Corps.empty());
  EXPECT_EQ(Morcele.Reassembleur.TailleLectureSuivante(), 32768);  // 20000 bytes missing
  Morcele.Recevoir(Flux.sliced(20016, 19999));
  EXPECT_EQ(Morcele.Reassembleur.TailleLectureSuivante(), 16384);  // 1 byte missing
  Morcele.Recevoir(Flux.sliced(40015, 10));
  ASSERT_EQ(Morcele.Corps.size(), 1u);
  EXPECT_EQ(Morcele.Corps[0], Premier);
  EXPECT_EQ(Morcele.Reassembleur.TailleLectureSuivante(), 16384);
  Morcele.Recevoir(Flux.sliced(40025));
  ASSERT_EQ(Morcele.Corps.size(), 2u);
  EXPECT_EQ(Morcele.Corps[1], Second);

  // Two bodies in one read, in order; and byte by byte.
  TCanal DUnCoup;
  DUnCoup.Recevoir(Flux);
  EXPECT_EQ(DUnCoup.Corps, (std::vector<TBytes>{Premier, Second}));
  TCanal OctetParOctet;
  for (const char Octet : Flux)
    OctetParOctet.Recevoir(TBytes(1, Octet));
  EXPECT_EQ(OctetParOctet.Corps, (std::vector<TBytes>{Premier, Second}));
}

// The rest of a long body is read in place: lent to the read, given back with the count read, delivered
// once whole; a body with less than a standard read missing is not lent.
TEST(EnteteFlux, LectureDirecteDansLeCorps) {
  TBytes Premier(40000, Qt::Uninitialized);
  for (qsizetype I = 0; I < Premier.size(); ++I)
    Premier[I] = static_cast<char>(I % 251);
  const TBytes Flux = EncapsulerCorps(Premier) + EncapsulerCorps("suite");
  TCanal Canal;
  Canal.Recevoir(Flux.first(TailleEnteteFlux + 100));
  qsizetype Lu = TailleEnteteFlux + 100;
  for (const qsizetype Morceau : {20000, 19900}) {
    ASSERT_TRUE(Canal.Reassembleur.LectureDirectePossible());
    qsizetype Position = -1;
    TBytes Corps = Canal.Reassembleur.PreterCorps(Position);
    ASSERT_EQ(Corps.size(), Premier.size());
    EXPECT_EQ(Position, Lu - TailleEnteteFlux);
    std::memcpy(Corps.data() + Position, Flux.constData() + Lu, static_cast<std::size_t>(Morceau));
    Lu += Morceau;
    Canal.Reassembleur.RendreCorps(std::move(Corps), Morceau,
                                   [&](TBytes&& ACorps) { Canal.Corps.push_back(std::move(ACorps)); });
  }
  ASSERT_EQ(Canal.Corps.size(), 1u);
  EXPECT_EQ(Canal.Corps[0], Premier);
  EXPECT_FALSE(Canal.Reassembleur.CorpsEnCours());
  EXPECT_EQ(Canal.Reassembleur.TailleLectureSuivante(), TReassembleurFlux::TailleLectureStandard);
  Canal.Recevoir(Flux.sliced(Lu, 20));
  EXPECT_FALSE(Canal.Reassembleur.LectureDirectePossible());  // 1 byte of "suite" missing
  Canal.Recevoir(Flux.sliced(Lu + 20));
  EXPECT_EQ(Canal.Corps.back(), "suite");
}

// A good header is read only once more than 16 bytes are held: even an empty body waits for a 17th byte,
// which starts the next header.
TEST(EnteteFlux, SeizeOctetsRetenus) {
  TCanal Vide;
  Vide.Recevoir(Entete(0));
  EXPECT_TRUE(Vide.Corps.empty());
  Vide.Recevoir(EncapsulerCorps("x"));
  EXPECT_EQ(Vide.Corps, (std::vector<TBytes>{TBytes(), "x"}));
}

// Each header check, with its message and gravity, as soon as the 16 bytes of the header are held, without
// waiting for a byte of the body; the version is checked before the check word.
TEST(EnteteFlux, EntetesRefuses) {
  using G = TypeGraviteErreurCommunication;
  const struct {
    const char* Nom;
    TBytes Octets;
    QString Message;
    G Gravite;
  } Cas[] = {
      {"requête HTTP", "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n",
       u"Tentative de connexion à une application inconnue (474554202f20485454502f312e310d0a)."_s,
       G::gecIncompatibilite},
      {"version 0x9F", Entete(0x9F, 3), u"Tentative de connexion à une version qui n'est plus prise en charge (159)."_s,
       G::gecProtocoleCommunicationNorvikObsolete},
      {"version 0xA1", Entete(0xA1, 10 * MultiplicateurControleEntete),
       u"Tentative de connexion à une version plus récente (161)."_s,
       G::gecProtocoleCommunicationNorvikNonEncoreSupporte},
      {"mot de contrôle", Entete(0xA0, 10 * MultiplicateurControleEntete + 1), u"En-tête de message incorrect."_s,
       G::gecIncompatibilite},
      {"longueur 2^31", Entete(0xA0, 0x80000000ULL * MultiplicateurControleEntete), u"En-tête de message incorrect."_s,
       G::gecIncompatibilite},
      {"longueur 2^32 - 1", Entete(0xA0, 0xFFFFFFFFULL * MultiplicateurControleEntete),
       u"En-tête de message incorrect."_s, G::gecIncompatibilite},
      {"longueur au-delà de 32 bits", Entete(0xA0, 0x100000005ULL * MultiplicateurControleEntete),
       u"En-tête de message incorrect."_s, G::gecIncompatibilite},
      {"64 Mio + 1", Entete(64 * 1024 * 1024 + 1),
       Format(RS_CorpsTropLong, {64 * 1024 * 1024 + 1, TypeLimitesProtocole().TailleMaxCorps}), G::gecIncompatibilite},
      {"message trop long", Entete(0x7FFFFFFF),
       Format(RS_CorpsTropLong, {0x7FFFFFFF, TypeLimitesProtocole().TailleMaxCorps}), G::gecIncompatibilite},
  };
  for (const auto& LCas : Cas) {
    TCanal Canal;
    EXPECT_LEVE_ET(Canal.Recevoir(LCas.Octets.first(TailleEnteteFlux)), ECommunication,
                   [&](const ECommunication& AErreur) {
                     EXPECT_EQ(AErreur.Message(), LCas.Message);
                     EXPECT_EQ(AErreur.Gravite(), LCas.Gravite);
                   })
        << LCas.Nom;
  }
}

// The body limit is a setting: up to it a body is taken, beyond it the header closes the channel before
// its body is waited for.
TEST(EnteteFlux, LimiteReglable) {
  TypeLimitesProtocole Limites;
  Limites.TailleMaxCorps = 100;
  TCanal Canal(Limites);
  Canal.Recevoir(EncapsulerCorps(TBytes(100, 'a')));
  EXPECT_EQ(Canal.Corps.size(), 1u);
  EXPECT_LEVE(Canal.Recevoir(Entete(101) + 'a'), ECommunication,
              u"Message de 101 octets refusé : la taille maximale d'un message reçu est de 100 octets."_s);
}

// The limits come from the settings, in MB; the defaults are the settings' defaults.
TEST(EnteteFlux, LimitesDesReglages) {
  const TypeLimitesProtocole ParDefaut = TypeLimitesProtocole::DepuisOptions(OptionsLibrairiesParDefaut().reseau);
  EXPECT_EQ(ParDefaut.TailleMaxCorps, TypeLimitesProtocole().TailleMaxCorps);
  EXPECT_EQ(ParDefaut.TailleMaxMessage, TypeLimitesProtocole().TailleMaxMessage);
  TypeOptionsLibReseau Reglages;
  Reglages.TailleMaxMessageRecu = 2;
  Reglages.TailleMaxMessageDecompresse = 5000;
  const TypeLimitesProtocole Limites = TypeLimitesProtocole::DepuisOptions(Reglages);
  EXPECT_EQ(Limites.TailleMaxCorps, 2 << 20);
  EXPECT_EQ(Limites.TailleMaxMessage, 0x7FFFFFFF);
}
