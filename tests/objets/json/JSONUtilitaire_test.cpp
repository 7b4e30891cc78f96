/*
 * These tests cover a set of static helpers over Boost.JSON objects, and a reference-counted
 * holder for such an object. The helpers parse and write text, store values under dotted paths and
 * read them back with a type check, reporting failure by a null pointer or by false rather than by
 * an exception. The holder behaves differently in one case: JSON that is valid but not an object
 * makes it throw.
 */
#include "objets/json/JSONUtilitaire.h"

#include "plateforme/Exceptions.h"

#include <boost/json.hpp>
#include <cmath>
#include <gtest/gtest.h>

namespace json = boost::json;

namespace {

// Throws when the text is not valid JSON or its root is not an object, so a mistake in a test's
// literal shows at once.
json::object Objet(const char* ATexte) { return json::parse(ATexte).as_object(); }

TEST(JSONUtilitaire, ParseEtToStr) {
  // Valid JSON, but the root must be an object. The caller gets the same null as for text that
  // breaks off.
  EXPECT_EQ(TJSONUtilitaire::Parse(u"[1,2]"_s), nullptr);
  EXPECT_EQ(TJSONUtilitaire::Parse(u"{"_s), nullptr);
  EXPECT_EQ(TJSONUtilitaire::Parse(String(40, u'[') + String(40, u']')), nullptr);
  // The two large numbers are the ends of the 64-bit ranges, 2^64-1 and -2^63. Passing through a
  // double would round the first, so the round trip shows that they stay integers. The keys also
  // keep their order, z before a.
  const auto Lu =
      TJSONUtilitaire::Parse(u"{\"z\":1,\"a\":18446744073709551615,\"m\":-9223372036854775808,\"t\":\"é\"}"_s);
  ASSERT_NE(Lu, nullptr);
  EXPECT_EQ(TJSONUtilitaire::ToStr(Lu.get()),
            u"{\"z\":1,\"a\":18446744073709551615,\"m\":-9223372036854775808,\"t\":\"é\"}"_s);
  // ToStr is overloaded for objects and values, so a bare nullptr would be ambiguous.
  EXPECT_EQ(TJSONUtilitaire::ToStr(static_cast<const json::object*>(nullptr)), String());
  const json::value Nombre(2.5);
  // Boost.JSON writes doubles in scientific notation, hence the exponent.
  EXPECT_EQ(TJSONUtilitaire::ToStr(&Nombre), u"2.5E0"_s);
}

TEST(JSONUtilitaire, NombresHorsDesReelsNiLusNiEcrits) {
  // A double ends near 1.8E308, so 1E400 has no finite value. The whole text is refused, however
  // deep the number sits; through the holder the same refusal gives an empty object instead of
  // null.
  EXPECT_EQ(TJSONUtilitaire::Parse(u"{\"x\":[1E400]}"_s), nullptr);
  EXPECT_TRUE(TRefJsonObject::CreerDepuisChaine(u"{\"x\":-1E400}"_s)->GetJsonObject().empty());
  json::object Objet;
  // Infinity can be stored in memory but JSON has no way to write it. One such value, even nested,
  // makes the whole output empty, as text and as bytes.
  TJSONUtilitaire::AddPair(&Objet, u"a.b"_s, json::value(HUGE_VAL));
  EXPECT_EQ(TJSONUtilitaire::ToStr(&Objet), String());
  EXPECT_EQ(TRefJsonObject::EnOctets(TRefJsonObject::Creer(&Objet, false)), TBytes());
}

TEST(JSONUtilitaire, AddPairParChemin) {
  json::object Racine = Objet(R"({"x":3,"y":1})");
  // The path is trimmed, then followed. The number 3 under "x" cannot hold a child, so an object
  // replaces it. The pointer returned is the object that directly holds the new pair, here "x" and
  // not the root.
  json::object* Recu = TJSONUtilitaire::AddPair(&Racine, u"  x.y "_s, json::value(4));
  ASSERT_NE(Recu, nullptr);
  EXPECT_EQ(Recu, &Racine.at("x").as_object());
  // "x" was first and is now last: replacing a value removes the pair and adds it at the end. The
  // same happens to "y" just below.
  EXPECT_EQ(TJSONUtilitaire::ToStr(&Racine), u"{\"y\":1,\"x\":{\"y\":4}}"_s);
  TJSONUtilitaire::AddPair(&Racine, u"y"_s, json::value("n"));
  EXPECT_EQ(TJSONUtilitaire::ToStr(&Racine), u"{\"x\":{\"y\":4},\"y\":\"n\"}"_s);
  EXPECT_EQ(TJSONUtilitaire::AddPair(&Racine, u"  "_s, json::value(1)), nullptr);
  EXPECT_EQ(TJSONUtilitaire::AddPair(nullptr, u"a"_s, json::value(1)), nullptr);

  // Both \r\n and a lone \r are stored as \n. GetString does the reverse when it reads.
  TJSONUtilitaire::SetString(&Racine, u"s"_s, u"a\r\nb\rc"_s);
  EXPECT_EQ(Racine.at("s").as_string(), "a\nb\nc");
  const json::array Tableau{1, 2};
  EXPECT_EQ(TJSONUtilitaire::AjouterTableau(&Racine, u"t"_s, nullptr), &Racine);
  TJSONUtilitaire::AjouterTableau(&Racine, u"t"_s, &Tableau);
  const json::array* Lu = nullptr;
  EXPECT_TRUE(TJSONUtilitaire::GetTableau(&Racine, u"t"_s, Lu));
  EXPECT_EQ(*Lu, Tableau);
  EXPECT_FALSE(TJSONUtilitaire::GetTableau(&Racine, u"s"_s, Lu));
}

TEST(JSONUtilitaire, CreerObjet) {
  // A first argument of -1 leaves G out and a string that was not set leaves L out, while P is
  // written even when it is 0.
  const json::object SeulP = TJSONUtilitaire::CreerObjet(-1, String(), 5);
  EXPECT_EQ(TJSONUtilitaire::ToStr(&SeulP), u"{\"P\":5}"_s);
  const json::object Tout = TJSONUtilitaire::CreerObjet(2, u"l"_s, 0);
  EXPECT_EQ(TJSONUtilitaire::ToStr(&Tout), u"{\"G\":2,\"L\":\"l\",\"P\":0}"_s);
}

TEST(JSONUtilitaire, GettersTypes) {
  const json::object Racine = Objet(
      R"({"n":-1,"g":3000000000,"i":-2147483648,"d":3.0,"s":"a\nb","o":{"p":{"q":7}},"big":18446744073709551615})");
  // The variables start at 9 so that the zeros checked below can only come from the failed calls:
  // a failure resets the output, it does not leave the old value.
  Integer Entier = 9;
  Cardinal Card = 9;
  EXPECT_FALSE(TJSONUtilitaire::GetCardinal(&Racine, u"n"_s, Card));
  EXPECT_EQ(Card, 0u);
  // 3000000000 is above 2^31-1 but below 2^32, so it fails as Integer and passes as Cardinal.
  EXPECT_FALSE(TJSONUtilitaire::GetInteger(&Racine, u"g"_s, Entier));
  EXPECT_EQ(Entier, 0);
  EXPECT_TRUE(TJSONUtilitaire::GetInteger(&Racine, u"i"_s, Entier));
  // Written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(Entier, -2147483647 - 1);
  EXPECT_TRUE(TJSONUtilitaire::GetCardinal(&Racine, u"g"_s, Card));
  EXPECT_EQ(Card, 3000000000u);
  EXPECT_FALSE(TJSONUtilitaire::GetCardinal(&Racine, u"big"_s, Card));
  // 3.0 is held as a double, and a double is refused even when it is whole. Text is refused as
  // well.
  EXPECT_FALSE(TJSONUtilitaire::GetInteger(&Racine, u"d"_s, Entier));
  EXPECT_FALSE(TJSONUtilitaire::GetInteger(&Racine, u"s"_s, Entier));
  EXPECT_TRUE(TJSONUtilitaire::GetInteger(&Racine, u"o.p.q"_s, Entier));
  EXPECT_EQ(Entier, 7);
  // "n" is a number, so the path cannot go further; this is a plain false, as for a null object.
  EXPECT_FALSE(TJSONUtilitaire::GetInteger(&Racine, u"n.p"_s, Entier));
  EXPECT_FALSE(TJSONUtilitaire::GetInteger(nullptr, u"n"_s, Entier));
  const json::object* Trouve = nullptr;
  EXPECT_TRUE(TJSONUtilitaire::GetObjet(&Racine, u"o.p"_s, Trouve));
  EXPECT_FALSE(TJSONUtilitaire::GetObjet(&Racine, u"o.p.q"_s, Trouve));

  String Texte;
  // A number is not turned into text, and the line feed below comes back as it was stored, without
  // the conversion that GetString makes.
  EXPECT_FALSE(TJSONUtilitaire::GetStringNative(&Racine, u"n"_s, Texte));
  EXPECT_TRUE(TJSONUtilitaire::GetStringNative(&Racine, u"s"_s, Texte));
  EXPECT_EQ(Texte, u"a\nb"_s);
}

TEST(JSONUtilitaire, GetStringLongueurEtSautsDeLigne) {
  json::object Racine;
  TJSONUtilitaire::AddPair(&Racine, u"long"_s, json::value(std::string(12000, 'x')));
  TJSONUtilitaire::AddPair(&Racine, u"ab"_s, json::value("a\nb"));
  TJSONUtilitaire::AddPair(&Racine, u"cr"_s, json::value("abc\r\ndef"));
  // A limit of -1 means 10000 characters, 0 means no limit, and another negative gives an empty
  // text, still with success. A line break counts as one character: with 5, "abc", the break and
  // "d" are kept, and the break then becomes \r\n, which makes six characters.
  const struct {
    const char16_t* Nom;
    Integer TailleMax;
    String Attendu;
  } Cas[] = {
      {u"long", -1, String(10000, u'x')},
      {u"long", 0, String(12000, u'x')},
      {u"ab", 0, u"a\r\nb"_s},
      {u"cr", 5, u"abc\r\nd"_s},
      {u"cr", -5, String()},
  };
  for (const auto& [Nom, TailleMax, Attendu] : Cas) {
    String Texte;
    EXPECT_TRUE(TJSONUtilitaire::GetString(&Racine, String::fromUtf16(Nom), Texte, TailleMax));
    EXPECT_EQ(Texte, Attendu);
  }
}

TEST(JSONUtilitaire, VariablesTypees) {
  // A typed variable is an object with its type number in "_T" and its value in "V". The entries
  // vary this: an unknown type, no value, an object as value, an object of another shape and a
  // bare number.
  const json::object Racine = Objet(R"({"v":{"_T":23,"V":"brut"},"n":{"_T":1,"V":42},"h":{"_T":280,"V":1.5},
      "faux":{"_T":28,"V":1},"sansV":{"_T":1},"o":{"_T":1,"V":{}},"autre":{"x":1},"num":5})");
  TypeHttpVariable Type;
  EXPECT_FALSE(TJSONUtilitaire::GetTypeVariable(&Racine.at("faux").as_object(), Type));
  EXPECT_TRUE(TJSONUtilitaire::GetTypeVariable(&Racine.at("h").as_object(), Type));
  EXPECT_EQ(Type, TypeHttpVariable::TypeHttpElement);
  String Texte;
  EXPECT_TRUE(TJSONUtilitaire::GetVariable(&Racine, u"n"_s, TypeHttpVariable::TypeHttpCardinal, Texte));
  EXPECT_EQ(Texte, u"42"_s);
  // The type asked for must be the one stored; no conversion is tried from one type to another.
  EXPECT_FALSE(TJSONUtilitaire::GetVariable(&Racine, u"n"_s, TypeHttpVariable::TypeHttpString, Texte));
  EXPECT_FALSE(TJSONUtilitaire::GetVariable(&Racine, u"sansV"_s, TypeHttpVariable::TypeHttpCardinal, Texte));
  EXPECT_FALSE(TJSONUtilitaire::GetVariable(&Racine, u"o"_s, TypeHttpVariable::TypeHttpCardinal, Texte));
  const json::value* Valeur = nullptr;
  // The same variable that failed as text just above. This overload, chosen by its last argument,
  // hands out the value itself, so an object is acceptable.
  EXPECT_TRUE(TJSONUtilitaire::GetVariable(&Racine, u"o"_s, TypeHttpVariable::TypeHttpCardinal, Valeur));
  EXPECT_TRUE(Valeur->is_object());
  EXPECT_TRUE(
      TJSONUtilitaire::GetVariable(&Racine.at("n").as_object(), String(), TypeHttpVariable::TypeHttpCardinal, Valeur));
  EXPECT_EQ(TJSONUtilitaire::GetValueVariable(nullptr), nullptr);

  EXPECT_TRUE(TJSONUtilitaire::GetStringBrute(&Racine, u"v"_s, Texte));
  EXPECT_EQ(Texte, u"brut"_s);
  // An object that is not a variable counts as found, with an empty text, whereas a bare number is
  // not found.
  EXPECT_TRUE(TJSONUtilitaire::GetStringBrute(&Racine, u"autre"_s, Texte));
  EXPECT_EQ(Texte, String());
  EXPECT_FALSE(TJSONUtilitaire::GetStringBrute(&Racine, u"num"_s, Texte));
}

TEST(RefJsonObject, OctetsEtInterface) {
  // Three different answers to bad input: no bytes give a null reference, bytes that cannot be
  // parsed give a holder with an empty object, and valid JSON with another root throws.
  EXPECT_FALSE(TRefJsonObject::CreerDepuisOctets(TBytes()));
  const IRef<IRefJsonObject> Vide = TRefJsonObject::CreerDepuisOctets("{\"a\":");
  ASSERT_TRUE(Vide);
  EXPECT_TRUE(Vide->GetJsonObject().empty());
  EXPECT_THROW(TRefJsonObject::CreerDepuisChaine(u"[1]"_s), EInvalidCast);
  const IRef<IRefJsonObject> Lu = TRefJsonObject::CreerDepuisChaine(u"{\"é\":1}"_s);
  EXPECT_EQ(TRefJsonObject::EnOctets(Lu), TBytes("{\"\xC3\xA9\":1}"));
  EXPECT_EQ(TRefJsonObject::EnOctets(nullptr), TBytes());
  IRef<IRefJsonObject> Trouve;
  EXPECT_TRUE(Supports(Lu.Get(), Trouve));
  EXPECT_EQ(Trouve, Lu);

  json::object Emprunte = Objet(R"({"b":2})");
  {
    // With false the holder borrows the object. When the block ends the holder goes away, but
    // Emprunte lives on and shows the pair added through it.
    const IRef<IRefJsonObject> Ref = TRefJsonObject::Creer(&Emprunte, false);
    Ref->GetJsonObject()["c"] = 3;
  }
  EXPECT_EQ(Emprunte.size(), 2u);
}

}  // namespace
