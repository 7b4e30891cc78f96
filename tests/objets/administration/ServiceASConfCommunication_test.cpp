/*
 * Checks what the invocation layer relies on to carry a small record and an exception. The record
 * must be three packed bytes, and the service description must give the same layout field by
 * field. The exception must come back from its bytes with its own class and data.
 */
#include "objets/administration/ServiceASConfCommunication.h"

#include "objets/invocation/ExceptionDeconnexionClient.h"
#include "objets/invocation/SerialisateurParametreCompose.h"
#include "objets/invocation/DeclarationsMetaInfosInvocation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ContexteDepublication, TroisOctetsDansLOrdreDesChamps) {
  const TypeContexteDepublication Contexte =
      TypeContexteDepublication::Create(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true, true);
  // Copying three bytes covers the whole record only if there is no padding; a wider field stops
  // the build here.
  static_assert(sizeof(TypeContexteDepublication) == 3);
  Byte Octets[3];
  std::memcpy(Octets, &Contexte, 3);
  EXPECT_EQ(Octets[0], 3);
  EXPECT_EQ(Octets[1], 1);
  EXPECT_EQ(Octets[2], 1);

  TypeContexteDepublication Copie = Contexte;
  Copie.VerifierClients = false;
  EXPECT_EQ(Copie.Motif, Contexte.Motif);
  EXPECT_TRUE(Copie.VerifierModeExclusif);
}

TEST(ServiceASConfCommunication, LaDescriptionPorteLeContexteChampParChamp) {
  // Both declarations come before the lookup by IID, which reads the description they register.
  DeclarerMetaInfosInvocation();
  DeclarerServiceInvocable<IServiceASConfCommunication>();
  const IRef<IInfoServiceInvocable> Description = ServiceInvocable(IServiceASConfCommunication::IID).Description;
  EXPECT_EQ(Description->GetNombreMethodes(), 10);
  // Methods are found by position; the name check just below catches a shift in their order.
  const TInfoMethodeServiceInvocable* const SetPortTCP = Description->GetMethode(7);
  EXPECT_EQ(SetPortTCP->Nom, u"SetPortTCP"_s);
  ASSERT_EQ(SetPortTCP->GetNombreParametres(), 2);
  // The cast gives null for any other kind of serialiser, hence the ASSERT before Record is used.
  auto* const Record = dynamic_cast<TSerialisateurParametreRecord*>(SetPortTCP->GetParametre(1)->Serialisateur());
  ASSERT_NE(Record, nullptr);
  EXPECT_EQ(Record->Taille(), 3);
  EXPECT_EQ(Record->Alignement(), 1);
  const TListeInfoParametres& Champs = Record->GetSousParametres();
  ASSERT_EQ(Champs.Nombre(), 3);
  const QStringList Noms{u"Motif"_s, u"VerifierModeExclusif"_s, u"VerifierClients"_s};
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(Champs[I]->Nom, Noms[I]);
    // With one byte per field and an alignment of 1, the offset equals the index: 0, 1, 2.
    EXPECT_EQ(Champs[I]->Offset, I);
    EXPECT_EQ(Champs[I]->Serialisateur()->Taille(), 1);
  }
}

TEST(ExceptionDeconnexionClient, RelueAvecSaClasseSonModeEtSonTitre) {
  DeclarerMetaInfosInvocation();
  // A mode this program has no reason for is kept as it came.
  const auto Mode = static_cast<TypeModeDeconnexionApplicatif>(12);
  const std::unique_ptr<Exception> Relue = OctetsEnException(
      ExceptionEnOctets(EExceptionDeconnexionClient(Mode, u"Titre"_s, u"Déconnecté"_s), nullptr), nullptr);
  // The exception comes back typed as its base class, so only this cast proves that the derived
  // class was rebuilt.
  const auto* const Deconnexion = dynamic_cast<const EExceptionDeconnexionClient*>(Relue.get());
  ASSERT_NE(Deconnexion, nullptr);
  EXPECT_EQ(Deconnexion->Message(), u"Déconnecté"_s);
  EXPECT_EQ(Deconnexion->ModeDeconnexion(), Mode);
  EXPECT_EQ(Deconnexion->Titre(), u"Titre"_s);
}

}  // namespace
