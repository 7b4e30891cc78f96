/*
 * Checks how components own, notify and free one another, mostly by comparing a journal of strings
 * with the exact order expected. The test component writes to a vector it holds by reference, so a
 * test declares that vector before its components and frees them before it goes. The loading state
 * and a refused interface query are read directly from the component instead.
 */
#include "vcl/composants/Component.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the notifications it hears and its own destruction. A notification names the other component by
// its component name: it may come while that one is only a TComponent (inserted from its constructor,
// removed from its destructor), whose name is set after the insertion.
class TComposantEssai final : public TComponent {
  NORVIK_CLASSE(TComposantEssai, TComponent);

  TComposantEssai(TComponent* AOwner, std::vector<std::string>& AJournal, std::string ANom)
      : TComponent(AOwner), FJournal(AJournal), FNom(std::move(ANom)) {
    // Reads FNom, since ANom has been moved from.
    SetName(QString::fromStdString(FNom));
  }

protected:
  // Protected, so the tests create instances with new and release them through Free().
  ~TComposantEssai() override { FJournal.push_back("détruit " + FNom); }
  void Notification(TComponent* AComponent, TOperation AOperation) override {
    FJournal.push_back(FNom + (AOperation == TOperation::opInsert ? " insère " : " retire ") +
                       AComponent->GetName().toStdString());
  }

private:
  std::vector<std::string>& FJournal;
  std::string FNom;
};

}  // namespace

TEST(TComponent, LeProprietaireLibereSesComposantsDuDernierAuPremier) {
  std::vector<std::string> Journal;
  auto* const Proprietaire = new TComposantEssai(nullptr, Journal, "P");
  auto* const A = new TComposantEssai(Proprietaire, Journal, "A");
  new TComposantEssai(Proprietaire, Journal, "B");
  A->SetName(u"Premier"_s);
  EXPECT_EQ(Proprietaire->ComponentCount(), 2);
  EXPECT_EQ(Proprietaire->FindComponent(u"PREMIER"_s), A);
  EXPECT_EQ(Proprietaire->FindComponent(u""_s), nullptr);
  Proprietaire->Free();
  // P comes first because its destructor body runs before the base destructor, which frees B and
  // then A. By that time P's override of Notification no longer applies, so no "P retire" appears.
  EXPECT_EQ(Journal, (std::vector<std::string>{"P insère ", "P insère ", "détruit P", "détruit B", "détruit A"}));
}

TEST(TComponent, NotificationDeLiberation) {
  std::vector<std::string> Journal;
  auto* const A = new TComposantEssai(nullptr, Journal, "A");
  auto* const B = new TComposantEssai(nullptr, Journal, "B");
  auto* const C = new TComposantEssai(nullptr, Journal, "C");
  A->FreeNotification(B);
  A->FreeNotification(C);
  A->RemoveFreeNotification(C);
  B->Free();
  // A made the registration, and it is B's release that A hears about.
  EXPECT_EQ(Journal, (std::vector<std::string>{"détruit B", "A retire B"}));
  Journal.clear();
  A->Free();
  C->Free();
  // With its link to A undone, C hears nothing when A goes.
  EXPECT_EQ(Journal, (std::vector<std::string>{"détruit A", "détruit C"}));
}

TEST(TComponent, ChargementEtInterfaces) {
  std::vector<std::string> Journal;
  auto* const A = new TComposantEssai(nullptr, Journal, "A");
  A->BeginLoading();
  EXPECT_TRUE(A->ComponentState().Contient(TComponentStateItem::csLoading));
  A->Loaded();
  EXPECT_FALSE(A->ComponentState().Contient(TComponentStateItem::csLoading));
  // Starts non-null, so the null expected below proves that the failed query wrote to it.
  void* Objet = A;
  EXPECT_FALSE(A->GetInterface(IInterface::IID, &Objet));
  EXPECT_EQ(Objet, nullptr);
  A->Free();
}
