/*
 * Checks weak references issued by a target object that is a field of its owner. Get returns the
 * owner's address while it lives, and null once the owner is destroyed or Couper has been called.
 */
#include "plateforme/RefFaible.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TProprietaire {
  TCibleRefsFaibles<TProprietaire> FCible{this};
};

TEST(TRefFaible, DesigneSonProprietaireTantQuIlVit) {
  // The optional lets the owner be destroyed mid-test while the references stay in scope.
  std::optional<TProprietaire> Proprietaire(std::in_place);
  const TRefFaible<TProprietaire> Ref = Proprietaire->FCible.Ref();
  const TRefFaible<TProprietaire> Copie = Ref;
  EXPECT_EQ(Ref.Get(), &*Proprietaire);
  EXPECT_TRUE(Copie);
  Proprietaire.reset();
  EXPECT_EQ(Ref.Get(), nullptr);
  EXPECT_FALSE(Copie);
}

TEST(TRefFaible, CouperAvantLaFinVautPourLesRefsFutures) {
  TProprietaire Proprietaire;
  const TRefFaible<TProprietaire> Avant = Proprietaire.FCible.Ref();
  Proprietaire.FCible.Couper();
  EXPECT_FALSE(Avant);
  EXPECT_FALSE(Proprietaire.FCible.Ref());
}

TEST(TRefFaible, VideNeDesigneRien) {
  const TRefFaible<TProprietaire> Vide;
  EXPECT_EQ(Vide.Get(), nullptr);
}

}  // namespace
