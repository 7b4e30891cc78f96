#include "noyau/conteneurs/AllocateurParBloc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TAllocateurParBloc, BlocsCroissants) {
  TAllocateurParBloc a(12, 1);
  EXPECT_EQ(a.TailleBloc(), 16);
  EXPECT_EQ(a.DernierBloc(), nullptr);
  std::vector<Integer> blocs;  // size of the newest block after each call
  std::vector<const TypeBlocMemoire*> adresses;
  for (int i = 0; i < 8; ++i) {
    a.Allouer();
    blocs.push_back(a.DernierBloc()->NbElems);
    adresses.push_back(a.DernierBloc());
  }
  EXPECT_EQ(blocs, (std::vector<Integer>{1, 2, 2, 4, 4, 4, 4, 7}));
  EXPECT_NE(adresses[0], adresses[1]);
  EXPECT_NE(adresses[2], adresses[3]);
  EXPECT_EQ(a.NbElemsAlloues(), 8);

  a.Clear();
  EXPECT_EQ(a.NbElemsAlloues(), 0);
  a.Allouer();
  EXPECT_EQ(a.DernierBloc()->NbElems, 1);
  EXPECT_EQ(a.DernierBloc()->BlocPrecedent, nullptr);
}

TEST(TAllocateurParBloc, Recyclage) {
  TAllocateurParBloc a(8, 4);
  void* x = a.Allouer();
  void* y = a.Allouer();
  a.Liberer(x);
  EXPECT_EQ(a.NbElemsAlloues(), 1);
  EXPECT_EQ(a.Allouer(), x);
  a.Liberer(y);
  a.Liberer(x);
  EXPECT_EQ(a.Allouer(), x);  // last released, first reused
  EXPECT_EQ(a.Allouer(), y);
}

TEST(TAllocNodes, ZeroAlloc) {
  TAllocNodes a(24, 2);
  auto* p = static_cast<unsigned char*>(a.ZeroAlloc());
  std::fill(p, p + 24, 0xAB);
  a.Liberer(p);
  auto* q = static_cast<unsigned char*>(a.ZeroAlloc());
  ASSERT_EQ(q, p);
  EXPECT_TRUE(std::all_of(q, q + 24, [](unsigned char c) { return c == 0; }));
}

struct Compteur {
  static inline int Vivants = 0;
  QString Texte;
  Integer Valeur;
  Compteur() { ++Vivants; }
  ~Compteur() { --Vivants; }
};

TEST(TAllocateurRawObjects, ClearFinaliseLesObjetsVivants) {
  const QString partage = QString::number(123456789);  // heap data, so its sharing shows
  {
    TAllocateurRawObjects a(TClasseObjets::De<Compteur>(), 2, false);
    EXPECT_EQ(a.TailleBloc() % 8, 0);
    EXPECT_GE(a.TailleBloc(), Integer(sizeof(Compteur) + sizeof(void*)));
    std::vector<Compteur*> objets;
    for (int i = 0; i < 7; ++i) {
      auto* o = static_cast<Compteur*>(a.AllouerObjet());
      EXPECT_EQ(o->Valeur, 0);
      o->Texte = partage;
      objets.push_back(o);
    }
    a.DetruireObjet(objets[3]);
    EXPECT_EQ(Compteur::Vivants, 6);
    EXPECT_EQ(a.NbElemsAlloues(), 6);
    a.Clear();
    EXPECT_EQ(Compteur::Vivants, 0);
    EXPECT_TRUE(partage.isDetached());
    EXPECT_EQ(a.NbElemsAlloues(), 0);
    a.AllouerObjet();
  }
  EXPECT_EQ(Compteur::Vivants, 0);  // the destructor clears too
}

TEST(TAllocateurRawObjects, SansChampGereNiDestructeur) {
  struct Simple {
    Integer A, B;
  };
  TAllocateurRawObjects a(TClasseObjets::De<Simple>(), 4, false);
  EXPECT_EQ(a.TailleBloc(), 8);  // no owner word
  void* o = a.AllouerObjet();
  a.DetruireObjet(o);
  EXPECT_EQ(a.AllouerObjet(), o);
}

}  // namespace
