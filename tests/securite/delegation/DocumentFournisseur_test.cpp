#include "securite/delegation/DocumentFournisseur.h"

#include "OutilsDelegation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const TGUID IdDocument = TGUID::De("{6A1F3C20-8D45-4B7E-9C21-3E5F7A9B0D12}");

// The manager answers from a copy of its subscribers: a document that an earlier answer destroys is still
// in that copy, and its subscriber must then reach nothing.
TEST(TDocumentFournisseur, UnDocumentDetruitPendantUneReponseNEstPlusAtteint) {
  const IRef<TGestionnaireEssai> Gestionnaire = Creer<TGestionnaireEssai>();
  std::unique_ptr<TDocumentFournisseur> Second;
  int ReponsesSecond = 0;
  const TDocumentFournisseur Premier(
      Gestionnaire, nullptr, u"premier", [] { return IdDocument; }, [&](bool) { Second.reset(); });
  Second = std::make_unique<TDocumentFournisseur>(
      Gestionnaire, nullptr, u"second", [] { return IdDocument; }, [&](bool) { ++ReponsesSecond; });
  ASSERT_EQ(Gestionnaire->Abonnes.size(), 2);

  Gestionnaire->Repondre(IdDocument, true);
  EXPECT_FALSE(Second);
  EXPECT_EQ(ReponsesSecond, 0);
  EXPECT_EQ(Gestionnaire->Abonnes.size(), 1) << "le document détruit se désabonne";
}

}  // namespace
