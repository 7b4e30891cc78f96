/*
 * Checks a block allocator and the classes built on it: one that zeroes its elements and one that
 * constructs and destroys objects in them. Released elements are reused before fresh ones, and
 * blocks grow as more are needed. Object counts and string sharing reveal whether clearing, or the
 * allocator's own destruction, finalises what is still alive.
 */
#include "noyau/conteneurs/AllocateurParBloc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TAllocateurParBloc, BlocsCroissants) {
  TAllocateurParBloc A(12, 1);
  // Element sizes are rounded up, here from 12 to 16, while 8 stays 8.
  EXPECT_EQ(A.TailleBloc(), 16);
  EXPECT_EQ(A.DernierBloc(), nullptr);
  std::vector<Integer> Blocs;  // size of the newest block after each call
  std::vector<const TypeBlocMemoire*> Adresses;
  for (int I = 0; I < 8; ++I) {
    A.Allouer();
    Blocs.push_back(A.DernierBloc()->NbElems);
    Adresses.push_back(A.DernierBloc());
  }
  // Blocks hold 1, 2, 4 and then 7 elements. The first three are full after seven calls, so the
  // eighth opens a new one.
  EXPECT_EQ(Blocs, (std::vector<Integer>{1, 2, 2, 4, 4, 4, 4, 7}));
  EXPECT_NE(Adresses[0], Adresses[1]);
  EXPECT_NE(Adresses[2], Adresses[3]);
  EXPECT_EQ(A.NbElemsAlloues(), 8);

  A.Clear();
  EXPECT_EQ(A.NbElemsAlloues(), 0);
  A.Allouer();
  EXPECT_EQ(A.DernierBloc()->NbElems, 1);
  EXPECT_EQ(A.DernierBloc()->BlocPrecedent, nullptr);
}

TEST(TAllocateurParBloc, Recyclage) {
  TAllocateurParBloc A(8, 4);
  void* X = A.Allouer();
  void* Y = A.Allouer();
  A.Liberer(X);
  EXPECT_EQ(A.NbElemsAlloues(), 1);
  EXPECT_EQ(A.Allouer(), X);
  A.Liberer(Y);
  A.Liberer(X);
  EXPECT_EQ(A.Allouer(), X);  // last released, first reused
  EXPECT_EQ(A.Allouer(), Y);
}

TEST(TAllocNodes, ZeroAlloc) {
  TAllocNodes A(24, 2);
  auto* P = static_cast<unsigned char*>(A.ZeroAlloc());
  // Dirties the memory so that the second ZeroAlloc, which gets the same address, must clear it
  // again.
  std::fill(P, P + 24, 0xAB);
  A.Liberer(P);
  auto* Q = static_cast<unsigned char*>(A.ZeroAlloc());
  ASSERT_EQ(Q, P);
  EXPECT_TRUE(std::all_of(Q, Q + 24, [](unsigned char c) { return c == 0; }));
}

struct Compteur {
  static inline int Vivants = 0;
  QString Texte;
  Integer Valeur;
  Compteur() { ++Vivants; }
  ~Compteur() { --Vivants; }
};

TEST(TAllocateurRawObjects, ClearFinaliseLesObjetsVivants) {
  const QString Partage = QString::number(123456789);  // heap data, so its sharing shows
  {
    TAllocateurRawObjects A(TClasseObjets::De<Compteur>(), 2, false);
    EXPECT_EQ(A.TailleBloc() % 8, 0);
    EXPECT_GE(A.TailleBloc(), Integer(sizeof(Compteur) + sizeof(void*)));
    std::vector<Compteur*> Objets;
    for (int I = 0; I < 7; ++I) {
      auto* O = static_cast<Compteur*>(A.AllouerObjet());
      // The constructor leaves Valeur alone, so this zero has to come from the allocator.
      EXPECT_EQ(O->Valeur, 0);
      O->Texte = Partage;
      Objets.push_back(O);
    }
    // Destroyed by hand before Clear, which must then skip it; a second destruction would take the
    // count below zero.
    A.DetruireObjet(Objets[3]);
    EXPECT_EQ(Compteur::Vivants, 6);
    EXPECT_EQ(A.NbElemsAlloues(), 6);
    A.Clear();
    EXPECT_EQ(Compteur::Vivants, 0);
    // True only once every copy held by the objects has been released, so their strings were
    // finalised and not merely forgotten.
    EXPECT_TRUE(Partage.isDetached());
    EXPECT_EQ(A.NbElemsAlloues(), 0);
    A.AllouerObjet();
  }
  EXPECT_EQ(Compteur::Vivants, 0);  // the destructor clears too
}

TEST(TAllocateurRawObjects, SansChampGereNiDestructeur) {
  struct Simple {
    Integer A, B;
  };
  TAllocateurRawObjects A(TClasseObjets::De<Simple>(), 4, false);
  EXPECT_EQ(A.TailleBloc(), 8);  // no owner word
  void* O = A.AllouerObjet();
  A.DetruireObjet(O);
  EXPECT_EQ(A.AllouerObjet(), O);
}

}  // namespace
