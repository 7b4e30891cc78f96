/*
 * Checks the binary form of routing information in both directions: what is written must read back
 * equal, and bytes that do not hold together must be refused with the format error. Both tests
 * start from the same sample. The second writes it once, then damages copies at computed offsets,
 * so it depends on the exact order and size of the fields and has to follow every change of the
 * format.
 */
#include "communication/routage/InfosRoutage.h"

#include "support/Leve.h"

#include <QtEndian>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

TypeInfoInterlocuteursConnectesPortableEtDeclarant Exemple() {
  TypeInfoInterlocuteurConnectePortable Connecte;
  Connecte.Identifiant = CreateGUID();
  Connecte.IdCible = CreateGUID();
  Connecte.IdInterlocuteurOrig = CreateGUID();
  Connecte.IdInterlocuteurDeclarant = CreateGUID();
  Connecte.Roles = 1024;
  Connecte.InfoProtection = TRefJsonObject::CreerDepuisChaine(u"{\"type\":\"endpoint\"}"_s);
  Connecte.IdIsolation = CreateGUID();
  // The two steps are opposites: the first has an identifier and no description, the second a
  // description and a null identifier, so both shapes go through the round trip.
  Connecte.InfoItineraire = {{nullptr, true, CreateGUID(), nullptr},
                             {TRefJsonObject::CreerDepuisChaine(u"{\"canal\":1}"_s), false, TGUID(), nullptr}};
  return {CreateGUID(), {Connecte, TypeInfoInterlocuteurConnectePortable()}};
}

TEST(InfosRoutage, RelitCeQuiAEteEcrit) {
  const TypeInfoInterlocuteursConnectesPortableEtDeclarant Ecrit = Exemple();
  const TypeInfoInterlocuteursConnectesPortableEtDeclarant Lu = LireInfosRoutage(EcrireInfosRoutage(Ecrit));
  EXPECT_EQ(Lu.IdInterlocuteurDeclarant, Ecrit.IdInterlocuteurDeclarant);
  ASSERT_EQ(Lu.InfoConnectes.size(), 2);
  const TypeInfoInterlocuteurConnectePortable& A = Lu.InfoConnectes[0];
  const TypeInfoInterlocuteurConnectePortable& B = Ecrit.InfoConnectes[0];
  EXPECT_EQ(A.Identifiant, B.Identifiant);
  EXPECT_EQ(A.IdCible, B.IdCible);
  EXPECT_EQ(A.IdInterlocuteurOrig, B.IdInterlocuteurOrig);
  EXPECT_EQ(A.IdInterlocuteurDeclarant, B.IdInterlocuteurDeclarant);
  EXPECT_EQ(A.Roles, 1024u);
  EXPECT_EQ(A.InfoProtection->GetJsonObject().at("type").as_string(), "endpoint");
  EXPECT_EQ(A.IdIsolation, B.IdIsolation);
  ASSERT_EQ(A.InfoItineraire.size(), 2);
  EXPECT_TRUE(A.InfoItineraire[0].EstInterlocuteur);
  EXPECT_EQ(A.InfoItineraire[0].IDInterlocuteur, B.InfoItineraire[0].IDInterlocuteur);
  EXPECT_FALSE(A.InfoItineraire[0].InfoProtection_);
  EXPECT_FALSE(A.InfoItineraire[1].EstInterlocuteur);
  EXPECT_EQ(A.InfoItineraire[1].InfoProtection_->GetJsonObject().at("canal").as_int64(), 1);
  // No description travels as nothing.
  EXPECT_FALSE(Lu.InfoConnectes[1].InfoProtection);
}

TEST(InfosRoutage, UnContenuIncoherentEstRefuse) {
  const TypeInfoInterlocuteursConnectesPortableEtDeclarant LExemple = Exemple();
  const TBytes Correct = EcrireInfosRoutage(LExemple);
  const qsizetype TailleDescription = TRefJsonObject::EnOctets(LExemple.InfoConnectes[0].InfoProtection).size();
  // Works on a copy, so each case differs from the correct bytes in one place only. The value
  // overwrites four bytes, lowest byte first.
  const auto Modifie = [&](qsizetype APosition, Integer AValeur) {
    TBytes Octets = Correct;
    qToLittleEndian<Integer>(AValeur, Octets.data() + APosition);
    return Octets;
  };
  // Version, declarant, count; then the first entry: four GUIDs, roles, description, isolation, steps.
  constexpr qsizetype PositionNombre = 4 + 16;
  // Before the first entry come 20 bytes and the count of 4. Then 64 bytes of GUIDs, 4 of roles, 4
  // for the description's length, the description itself and 16 of isolation put the step count at
  // 112 plus the description's size.
  const qsizetype PositionEtapes = PositionNombre + 4 + 4 * 16 + 4 + 4 + TailleDescription + 16;
  const struct {
    const char* Cas;
    TBytes Octets;
  } Cas[] = {
      {"version 1", Modifie(0, 1)},
      {"plus d'entrées que d'octets", Modifie(PositionNombre, 1000000)},
      {"nombre d'entrées négatif", Modifie(PositionNombre, -1)},
      {"nombre d'étapes impossible", Modifie(PositionEtapes, 0x7FFFFFFF)},
      {"tronqué", Correct.left(Correct.size() - 3)},
      {"vide", TBytes()},
  };
  for (const auto& [LCas, Octets] : Cas) {
    SCOPED_TRACE(LCas);
    EXPECT_LEVE(LireInfosRoutage(Octets), Exception, u"Les informations de routage ont un format incorrect"_s);
  }
}

}  // namespace
