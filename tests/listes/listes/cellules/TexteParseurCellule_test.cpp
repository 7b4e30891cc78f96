/*
 * Builds cell records of different kinds, asks each for TexteParseur and compares the answer with
 * a literal, with a second call and with ToString on an untouched copy. Because the record keeps
 * the text it computed, the order of calls matters: a field changed after the first call shows
 * only once a Create method has run again.
 */
#include "listes/listes/cellules/TypesListeNorvik.h"

#include <gtest/gtest.h>

namespace {

TypeInfosCell CelluleTexteParseur(const String& ATexte) {
  TypeInfosCell Cellule;
  Cellule.CreateStd(ATexte, TAlignment::taLeftJustify, String());
  return Cellule;
}

}  // namespace

// The parser's text of a cell: lower case without diacritics, trimmed, the elements left out whatever their
// place, "xxx" for a hidden cell; the same text as ToString gives for the parser, kept in the record until a
// constructor starts it afresh.
TEST(TexteParseurCellule, TexteSelonGenre) {
  TypeInfosCell Entoure = CelluleTexteParseur(u" Milieu "_s);
  Entoure.AddElementsToCell({TElementInfo::CreatePng(u"IMG"_s, u"gauche"_s, TVerticalAlignment::taVerticalCenter)},
                            TAlignment::taLeftJustify);
  Entoure.AddElementsToCell({TElementInfo::CreatePng(u"IMG2"_s, u"droite"_s, TVerticalAlignment::taVerticalCenter)},
                            TAlignment::taRightJustify);
  TypeInfosCell Cachee = CelluleTexteParseur(u"Secret"_s);
  Cachee.FXXX = true;
  TypeInfosCell Courriel;
  Courriel.CreateMail(u" Zoé@Exemple.fr "_s);
  TypeInfosCell Lien;
  Lien.CreateLink(u"Lien Ça"_s, {});
  TypeInfosCell Tel;
  Tel.CreateTel(u"33"_s, u"01 02"_s, String());
  TypeInfosCell Unite;
  Unite.CreateValTexte(2.5, u"Kg"_s, String(), 1, TypeAffichageZero::azDefaut);
  TypeInfosCell Indefinie;
  // Only the text is filled and no Create method runs, so the record has no kind and its parser
  // text stays empty.
  Indefinie.FTexte = u"Sans genre"_s;
  struct TCas {
    const char* Nom;
    TypeInfosCell Cellule;
    const char16_t* Attendu;
  };
  const TCas Cas[] = {
      {"texte entouré de blancs", CelluleTexteParseur(u"  Élève Noël  "_s), u"eleve noel"},
      {"blancs seuls", CelluleTexteParseur(u"   "_s), u""},
      {"vide", CelluleTexteParseur(String()), u""},
      {"éléments", Entoure, u"milieu"},
      {"caché", Cachee, u"xxx"},
      {"courriel", Courriel, u"zoe@exemple.fr"},
      {"lien", Lien, u"lien ca"},
      {"téléphone", Tel, u"(+ 33) 01 02"},
      {"valeur et unité", Unite, u"2,5 kg"},
      {"sans genre", Indefinie, u""},
  };
  // Each case is copied, so the text is computed and kept in the loop's own record while the table
  // stays const.
  for (TCas C : Cas) {
    SCOPED_TRACE(C.Nom);
    // Copied before the first call to TexteParseur, so that ToString works from the fields and not
    // from a text already kept.
    TypeInfosCell Copie = C.Cellule;
    const String& Texte = C.Cellule.TexteParseur();
    EXPECT_EQ(Texte, String::fromUtf16(C.Attendu));
    // Compares addresses: the second call must return the same stored string, not an equal one
    // built again.
    EXPECT_EQ(&C.Cellule.TexteParseur(), &Texte);
    EXPECT_EQ(Copie.ToString(TypeInfoCellExport::iceParseur), Texte);
  }
  TypeInfosCell Cellule = CelluleTexteParseur(u"Avant"_s);
  EXPECT_EQ(Cellule.TexteParseur(), u"avant"_s);
  Cellule.FTexte = u"Changé"_s;
  EXPECT_EQ(Cellule.TexteParseur(), u"avant"_s) << "gardé";
  Cellule.CreateMail(u"Après"_s);
  EXPECT_EQ(Cellule.TexteParseur(), u"apres"_s);
}
