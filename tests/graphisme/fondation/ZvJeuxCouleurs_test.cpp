/*
 * Checks that the colour sets come in a fixed order and that a colour is described by its set and
 * shade.
 */
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include <gtest/gtest.h>

TEST(ZvJeuxCouleurs, DixSeptJeuxDansLOrdre) {
  const std::vector<TJeuxCouleurs> Jeux = GetJeuxCouleurs();
  ASSERT_EQ(Jeux.size(), 17u);
  EXPECT_EQ(Jeux[0].Nom, u"GRIS"_s);
  EXPECT_EQ(Jeux[1].Nom, u"NEUTRE"_s);
  EXPECT_EQ(Jeux[10].Nom, u"Bleu océan"_s);
  EXPECT_EQ(Jeux[16].Sombre, CouleurHtml(0x7A5C0D));
  // A TColor has blue in its high byte: red 0x91 and blue 0x42 swap places.
  EXPECT_EQ(CouleurHtml(0x911C42), 0x421C91);
}

TEST(ZvJeuxCouleurs, DecrireCouleur) {
  EXPECT_EQ(DecrireCouleur(CouleurHtml(0x911C42)), u"$00421C91 [JCFramboise] Sombre"_s);
  EXPECT_EQ(DecrireCouleur(CouleurHtml(0x6B6E77)), u"$00776E6B [JCNEUTRE] Fonce"_s);
  EXPECT_EQ(DecrireCouleur(CouleurHtml(0xF6F6F6)), u"$00F6F6F6 [JCNeutre] Legere"_s);
  EXPECT_EQ(DecrireCouleur(clRed), u"clRed "_s);
}
