#include "vcl/controles/I_InfoDebug.h"

#include <gtest/gtest.h>

TEST(InfoDebug, TextesDUnGenreJointsParUnSautDeLigne) {
  TypeDicoDebug Dico;
  Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"un"_s);
  Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"deux"_s);
  EXPECT_EQ(Dico.Texte(TypeDebugGenerique::dgInfos), u"un<br>deux"_s);
  EXPECT_EQ(Dico.Textes().size(), 1u);
  EXPECT_TRUE(Dico.Texte(TypeDebugGenerique::dgErreur).isEmpty());
}

TEST(InfoDebug, FormesDesTextes) {
  EXPECT_EQ(RectEnTexteDebug(Rect(1, 2, 3, 4)), u"(1,2) (3,4)"_s);
  EXPECT_EQ(TexteErreurDebug(u"x"_s), u"<div style=\"color: red; font-weight: bold;\">x</div>"_s);
  const TypeEnsembleDebugGenerique Genres{TypeDebugGenerique::dgErreur, TypeDebugGenerique::dgRecommande,
                                          TypeDebugGenerique::dgInfos};
  EXPECT_EQ(Byte(Genres.Octets().at(0)), 19) << "le même octet que l'espion range dans ses options";
}
