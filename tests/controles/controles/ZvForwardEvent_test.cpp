/*
 * Checks that handlers built by CreerNotifyEvent live as long as the component given as their
 * owner, by watching a captured value through a weak pointer.
 */
#include "controles/controles/ZvForwardEvent.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TProprietaire final : public TComponent {
  NORVIK_CLASSE(TProprietaire, TComponent);
  using TComponent::TComponent;
};

}  // namespace

TEST(ZvForwardEvent, ChaqueGestionnaireSaProcedureLibereeAvecLeProprietaire) {
  auto* const Proprietaire = new TProprietaire(nullptr);
  auto Capture = std::make_shared<Integer>(0);
  const std::weak_ptr<Integer> Temoin = Capture;
  std::vector<TObject*> Appels;
  const TNotifyEvent Premier = CreerNotifyEvent(Proprietaire, [Capture, &Appels](TObject* ASender) {
    ++*Capture;
    Appels.push_back(ASender);
  });
  const TNotifyEvent Second = CreerNotifyEvent(Proprietaire, [&Appels](TObject*) { Appels.push_back(nullptr); });
  // Dropping the local reference leaves the first handler's capture as the one holder, so Temoin
  // now follows that handler's life.
  Capture.reset();
  // Each handler adds a component of its own to the owner, hence two.
  EXPECT_EQ(Proprietaire->ComponentCount(), 2);
  Premier(Proprietaire);
  Second(Proprietaire);
  ASSERT_EQ(Appels.size(), 2u);
  EXPECT_EQ(Appels[0], Proprietaire);
  EXPECT_EQ(Appels[1], nullptr);
  EXPECT_EQ(*Temoin.lock(), 1);
  Proprietaire->Free();
  EXPECT_TRUE(Temoin.expired()) << "la procédure et ce qu'elle capture partent avec le propriétaire";
}
