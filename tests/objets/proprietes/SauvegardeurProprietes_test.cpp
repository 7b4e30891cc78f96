/*
 * Exercises the property store: typed values kept under dotted paths, where each part before a dot
 * names a nested store. Lier and its variants go both ways, putting a variable into the store with
 * sEcrire and filling it from the store with sLire. The tests also fix the error messages, the
 * rules of equality between values and the order of enumeration.
 */
#include "objets/proprietes/SauvegardeurProprietes.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;
using Sens = TProprietes::TypeSensLiaison;

TEST(Proprietes, CheminsImbriquesAjouterEtAffecter) {
  TProprietes Props;
  Props.Ajouter(u"a.b"_s, TypeValeurProp::DepuisInteger(1));
  Props.Ajouter(u"a.c"_s, TypeValeurProp::DepuisInteger(2));
  // Counts one level only: a.b and a.c share the nested store a, which is the single entry here.
  ASSERT_EQ(Props.NbProprietes(), 1);
  EXPECT_EQ(Props.GetAvecException(u"a"_s).EnProprietes()->NbProprietes(), 2);
  EXPECT_LEVE(Props.Ajouter(u"a.b"_s, TypeValeurProp::DepuisInteger(3)), EStringListError,
              u"La liste de chaînes n'autorise pas les doublons"_s);
  // The refused duplicate has not replaced the first value.
  EXPECT_EQ(Props.GetAvecException(u"a.b"_s).EnInteger(), 1);
  // Affecter replaces an existing value where Ajouter throws, and names are found whatever their
  // case.
  Props.Affecter(u"A.B"_s, TypeValeurProp::DepuisInteger(3));
  EXPECT_EQ(Props.GetAvecException(u"a.b"_s).EnInteger(), 3);
  EXPECT_TRUE(Props.ProprieteExiste(u"A"_s));
  // A trailing separator is accepted, unlike a leading or doubled one.
  EXPECT_TRUE(Props.ProprieteExiste(u"a.c."_s));
}

TEST(Proprietes, MessagesDeChemin) {
  TProprietes Props;
  Props.Ajouter(u"x"_s, TypeValeurProp::DepuisInteger(1));
  // x holds an Integer, type 0, so it cannot have children. The messages of Ajouter and
  // GetAvecException differ by their accents, and both spellings are expected exactly.
  EXPECT_LEVE(Props.Ajouter(u"x.y"_s, TypeValeurProp::DepuisInteger(2)), EExceptionProprietePathInvalide,
              u"Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)"_s);
  EXPECT_LEVE(Props.GetAvecException(u"x.y"_s), EExceptionProprietePathInvalide,
              u"Path invalide : sous-propriété de type 0 et non 6 (tvProprietes)"_s);
  // The same path that makes GetAvecException throw simply gives false here.
  EXPECT_FALSE(Props.ProprieteExiste(u"x.y"_s));
  EXPECT_LEVE(Props.GetAvecException(u".a"_s), EExceptionProprietePathInvalide,
              u"Séparateur \".\" mal placé dans \".a\""_s);
  // The message quotes what remains of the path once n and its dot are consumed, hence .m and not
  // n..m.
  EXPECT_LEVE(Props.Ajouter(u"n..m"_s, TypeValeurProp::DepuisInteger(2)), EExceptionProprietePathInvalide,
              u"Séparateur \".\" mal placé dans \".m\""_s);
  // The nested store made on the way stays.
  EXPECT_TRUE(Props.ProprieteExiste(u"n"_s));
  EXPECT_LEVE(Props.GetAvecException(u"z"_s), EExceptionProprieteInexistante, u"Propriété non trouvée : z"_s);
  String Nom;
  TypeValeurProp Valeur;
  // Two entries exist, n and x, so the valid indexes are 0 and 1.
  EXPECT_LEVE(Props.GetPropNumero(2, Nom, Valeur), EExceptionProprieteInexistante,
              u"Index propriété hors limites (2)"_s);
  // Entries are ordered by name: n, although added later, takes index 0 and x moves to 1.
  Props.GetPropNumero(1, Nom, Valeur);
  EXPECT_EQ(Nom, u"x"_s);
}

TEST(Proprietes, Lier) {
  TProprietes Props;
  Integer Entier = 5;
  Cardinal Card = 7;
  Int64 Grand = -9000000000LL;
  double Reel = 0.5;
  TDateTime Date(45000.5);
  String Texte = u"é"_s;
  bool Booleen = true;
  Props.Lier(u"e"_s, Entier, Sens::sEcrire);
  Props.Lier(u"c"_s, Card, Sens::sEcrire);
  Props.Lier(u"g"_s, Grand, Sens::sEcrire);
  Props.Lier(u"r"_s, Reel, Sens::sEcrire);
  Props.Lier(u"d"_s, Date, Sens::sEcrire);
  Props.Lier(u"t"_s, Texte, Sens::sEcrire);
  Props.Lier(u"b"_s, Booleen, Sens::sEcrire);
  // Writing under a name already present throws, as Ajouter does.
  EXPECT_THROW(Props.Lier(u"e"_s, Entier, Sens::sEcrire), EStringListError);
  // Cleared so that the values checked below can only have come from the store.
  Entier = 0, Card = 0, Grand = 0, Reel = 0, Date = TDateTime(), Texte.clear(), Booleen = false;
  Props.Lier(u"e"_s, Entier, Sens::sLire);
  Props.Lier(u"c"_s, Card, Sens::sLire);
  Props.Lier(u"g"_s, Grand, Sens::sLire);
  Props.Lier(u"r"_s, Reel, Sens::sLire);
  Props.Lier(u"d"_s, Date, Sens::sLire);
  Props.Lier(u"t"_s, Texte, Sens::sLire);
  Props.Lier(u"b"_s, Booleen, Sens::sLire);
  EXPECT_EQ(Entier, 5);
  EXPECT_EQ(Card, 7u);
  EXPECT_EQ(Grand, -9000000000LL);
  EXPECT_EQ(Reel, 0.5);
  EXPECT_EQ(Date, TDateTime(45000.5));
  EXPECT_EQ(Texte, u"é"_s);
  EXPECT_TRUE(Booleen);

  Integer Absent = 42;
  // Reading an absent name leaves the variable untouched, which lets a caller set its default
  // first.
  Props.Lier(u"absent"_s, Absent, Sens::sLire);
  EXPECT_EQ(Absent, 42);
  // Types must match exactly: the stored 7 would fit an Integer, but type 1, Cardinal, is refused
  // where 0 is expected.
  EXPECT_LEVE(Props.Lier(u"c"_s, Entier, Sens::sLire), EExceptionProprieteTypeMismatch,
              u"Type mismatch : 0 attendu 1 trouvé"_s);
}

enum class TypeCouleur : Byte { Rouge, Vert, Bleu };

TEST(Proprietes, EnumerationsEtEnsembles) {
  TProprietes Props;
  TypeCouleur Couleur = TypeCouleur::Bleu;
  Props.LierEnum(u"couleur"_s, Couleur, Sens::sEcrire);
  EXPECT_EQ(Props.GetAvecException(u"couleur"_s).EnInteger(), 2);
  // A Cardinal is accepted for an enumeration and only its low byte is used: 0x101 becomes 1,
  // Vert.
  Props.Affecter(u"couleur"_s, TypeValeurProp::DepuisCardinal(0x101));
  Props.LierEnum(u"couleur"_s, Couleur, Sens::sLire);
  EXPECT_EQ(Couleur, TypeCouleur::Vert);

  const Byte Ensemble[2] = {0x05, 0x80};
  Props.AjouterSet(u"s"_s, Ensemble, 2);
  // Filled with ones so that the bytes copied by GetSet are distinguishable from the initial
  // content.
  Byte Lu[2] = {0xFF, 0xFF};
  EXPECT_TRUE(Props.GetSet(u"s"_s, Lu, 2));
  EXPECT_EQ(Lu[0], 0x05);
  EXPECT_EQ(Lu[1], 0x80);
  // The byte after the two supplied reads as zero in the stored set.
  EXPECT_EQ(Props.GetAvecException(u"s"_s).EnSet()[2], 0);
  EXPECT_FALSE(Props.GetSet(u"absent"_s, Lu, 2));
  // A size of 33 bytes is refused with an exception, even when writing.
  EXPECT_THROW(Props.LierSet(u"s2"_s, Lu, 33, Sens::sEcrire), EArgumentOutOfRangeException);
}

TEST(Proprietes, EgaliteDesValeurs) {
  // Doubles compare with a tolerance: near 1, a gap of 1e-13 is equal and one of 1e-11 is not. It
  // also holds against zero, where a purely relative tolerance would fail.
  EXPECT_EQ(TypeValeurProp::DepuisDouble(1.0), TypeValeurProp::DepuisDouble(1.0 + 1e-13));
  EXPECT_NE(TypeValeurProp::DepuisDouble(1.0), TypeValeurProp::DepuisDouble(1.0 + 1e-11));
  EXPECT_EQ(TypeValeurProp::DepuisDouble(0.0), TypeValeurProp::DepuisDouble(5e-13));
  EXPECT_NE(TypeValeurProp::DepuisString(u"a"_s), TypeValeurProp::DepuisString(u"A"_s));
  // The type is part of the value, so an Integer 1 differs from a Cardinal 1.
  EXPECT_NE(TypeValeurProp::DepuisInteger(1), TypeValeurProp::DepuisCardinal(1));
  EXPECT_EQ(TypeValeurProp::DepuisBlob("ab"), TypeValeurProp::DepuisBlob("ab"));
  const auto Imbrique = std::make_shared<TProprietes>();
  EXPECT_EQ(TypeValeurProp::DepuisProprietes(Imbrique), TypeValeurProp::DepuisProprietes(Imbrique));
  // Nested stores are equal by identity, not by content: two distinct empty stores differ.
  EXPECT_NE(TypeValeurProp::DepuisProprietes(Imbrique),
            TypeValeurProp::DepuisProprietes(std::make_shared<TProprietes>()));
}

TEST(Proprietes, EnumerationEnProfondeurParOrdreDesNoms) {
  TProprietes Props;
  Props.Ajouter(u"b"_s, TypeValeurProp::DepuisInteger(1));
  Props.Ajouter(u"a.z"_s, TypeValeurProp::DepuisInteger(2));
  Props.Ajouter(u"a.y"_s, TypeValeurProp::DepuisInteger(3));
  Props.Ajouter(u"Vide"_s, TypeValeurProp::DepuisProprietes(std::make_shared<TProprietes>()));
  Props.Ajouter(u"c.d.e"_s, TypeValeurProp::DepuisInteger(4));
  QStringList Chemins;
  TEnumerateurProprietes Enumerateur = Props.GetEnumerator();
  // MoveNext comes before each Current. Nested stores are entered but not reported themselves, so
  // the empty Vide yields nothing, and names are sorted within each level: a.y precedes a.z
  // although it was added after it.
  while (Enumerateur.MoveNext())
    Chemins.append(Enumerateur.Current().PathProp);
  EXPECT_EQ(Chemins, (QStringList{u"a.y"_s, u"a.z"_s, u"b"_s, u"c.d.e"_s}));
  EXPECT_FALSE(TProprietes().GetEnumerator().MoveNext());
}

}  // namespace
