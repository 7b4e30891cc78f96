/*
 * Checks how debug texts are gathered by kind, merged and wrapped in HTML, and how debug commands
 * are listed. Texts enter a TypeDicoDebug under a kind, are read back joined, and pass from one
 * dictionary to another through Fusionner, which empties its source. TDbgCommandList keeps
 * commands in the order they were added.
 */
#include "vcl/controles/I_InfoDebug.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(InfoDebug, TextesDUnGenreJointsParUnSautDeLigne) {
  TypeDicoDebug Dico;
  Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"un"_s);
  Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"deux"_s);
  EXPECT_EQ(Dico.Texte(TypeDebugGenerique::dgInfos), u"un<br>deux"_s);
  EXPECT_EQ(Dico.Textes().size(), 1u);
  // A kind that received nothing reads as an empty text, not as an error.
  EXPECT_TRUE(Dico.Texte(TypeDebugGenerique::dgErreur).isEmpty());
}

TEST(InfoDebug, FormesDesTextes) {
  EXPECT_EQ(RectEnTexteDebug(Rect(1, 2, 3, 4)), u"(1,2) (3,4)"_s);
  EXPECT_EQ(TexteErreurDebug(u"x"_s), u"<div style=\"color: red; font-weight: bold;\">x</div>"_s);
  const TypeEnsembleDebugGenerique Genres{TypeDebugGenerique::dgErreur, TypeDebugGenerique::dgRecommande,
                                          TypeDebugGenerique::dgInfos};
  // 19 is 1 + 2 + 16: the three kinds occupy bits 0, 1 and 4 of the first octet, so reordering the
  // enumeration would change the stored value.
  EXPECT_EQ(Byte(Genres.Octets().at(0)), 19) << "le même octet que l'espion range dans ses options";
}

// Texts of a kind present in both join under this dictionary's own; the other one is left empty.
TEST(InfoDebug, Fusion) {
  TypeDicoDebug Dico;
  Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"panneau"_s);
  TypeDicoDebug Vide;
  Dico.Fusionner(Vide);
  EXPECT_EQ(Dico.Textes().size(), 1u);
  TypeDicoDebug Grille;
  Grille.AjouterTexte(TypeDebugGenerique::dgErreur, u"erreur"_s);
  Grille.AjouterTexte(TypeDebugGenerique::dgInfos, u"grille"_s);
  Dico.Fusionner(Grille);
  EXPECT_TRUE(Grille.Textes().empty());
  EXPECT_EQ(Dico.Texte(TypeDebugGenerique::dgInfos), u"panneau<br>grille"_s);
  EXPECT_EQ(Dico.Texte(TypeDebugGenerique::dgErreur), u"erreur"_s);
}

TEST(InfoDebug, CommandesDansLOrdreDAjout) {
  TDbgCommandList Liste;
  QStringList Executees;
  Liste.AjouterCommande(
      u"Vider"_s, [&](const TDbgCommand& ACommande) { Executees << ACommande.Name; }, 7);
  Liste.AjouterCommandeClasse(u"Source"_s, u"TZvSkinPanel"_s);
  ASSERT_EQ(Liste.Commandes().size(), 2u);
  const TDbgCommand& Vider = Liste.Commandes()[0];
  EXPECT_EQ(Vider.Tag, 7);
  EXPECT_TRUE(Vider.ClassName.isEmpty());
  // The handler receives the command as its argument, which is how the lambda learns the name it
  // records.
  Vider.Execute(Vider);
  EXPECT_EQ(Executees, QStringList({u"Vider"_s}));
  const TDbgCommand& Source = Liste.Commandes()[1];
  EXPECT_EQ(Source.Name, u"Source"_s);
  EXPECT_EQ(Source.ClassName, u"TZvSkinPanel"_s);
  // A command added by class name has no handler, so a caller must test Execute before calling it.
  EXPECT_FALSE(Source.Execute);
  EXPECT_FALSE(Source.Event);
  EXPECT_EQ(Source.Tag, 0);
  EXPECT_EQ(Source.Data, nullptr);
  EXPECT_EQ(QString::fromUtf16(LibellesDebugGenerique[TypeDebugGenerique::dgSurAccederHint]), u"SurAccederHint"_s);
}
