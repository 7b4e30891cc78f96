/*
 * Defines a sample record whose member initialisers are its default values, then describes it
 * twice: Boost.Describe lists the enumerators and fields, and the AttributsOptions tables give a
 * description to those that are options. The tables name fields as text, so renaming a field means
 * changing its table entry as well as its describe list.
 */
#pragma once
// The sample record of the test option wrapper: one option of each kind the wrappers handle, sets without
// type information included. TestOptionsParametrables() starts equal to the constant defaults.

#include "objets/metainfo/AttributsRTTI.h"
#include "objets/metainfo/OptionsDynamiques.h"
#include "plateforme/DateHeure.h"
#include "plateforme/EnsembleNonType.h"
#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

// Ordinals run from 0 (Un) to 6 (Sept). The one-byte base type matters, because the wrappers
// handle an enumeration through a Byte.
enum class TypeEnumPourTest : Byte { Un, Deux, Trois, Quatre, Cinq, Six, Sept };
BOOST_DESCRIBE_ENUM(TypeEnumPourTest, Un, Deux, Trois, Quatre, Cinq, Six, Sept)
using TypeSetOfPourTest = TypeSet<TypeEnumPourTest>;

// The weeks 1 to 208 of a cycle, declared as a set of 27 bytes without type information.
using TypeNumsCyclesNonType = TEnsembleNonType<27>;

struct TypeMesOptionsTest {
  String MaChaine = u"Yep"_s;
  TypeEnumPourTest MonEnum = TypeEnumPourTest::Deux;
  TypeNumsCyclesNonType MesSemaines = [] {
    TypeNumsCyclesNonType Semaines;
    // The default takes weeks 1 to 52, a quarter of the 208 in the cycle; member 0 stays out
    // because weeks count from 1.
    for (int Semaine = 1; Semaine <= 52; ++Semaine)
      Semaines.Inclure(Semaine);
    return Semaines;
  }();
  Cardinal UnCardinal = 1500;
  // Larger than any 32-bit integer, so it comes through intact only where all 64 bits are kept.
  Int64 UnInt64 = 99999999999;
  double UnDouble = 3.141592653589793;
};
BOOST_DESCRIBE_STRUCT(TypeMesOptionsTest, (), (MaChaine, MonEnum, MesSemaines, UnCardinal, UnInt64, UnDouble))

struct TypeTesOptionsTest {
  TypeSetOfPourTest TonSetOfType{TypeEnumPourTest::Un, TypeEnumPourTest::Quatre};
  // Members 8 and 9 lie past the first eight, so at one bit per member the default reaches into a
  // second byte.
  TEnsembleNonType<4> TonSetOfNonType{1, 2, 3, 8, 9};
  TDateTime UneDate = EncodeDate(2001, 11, 5);
};
BOOST_DESCRIBE_STRUCT(TypeTesOptionsTest, (), (TonSetOfType, TonSetOfNonType, UneDate))

struct TypeTestOptionsParametrables {
  bool NotreBool = false;
  Integer NotreInt = 3;
  TypeMesOptionsTest MesOptions;
  TypeTesOptionsTest TesOptions;
};
BOOST_DESCRIBE_STRUCT(TypeTestOptionsParametrables, (), (NotreBool, NotreInt, MesOptions, TesOptions))

template <>
struct AttributsOptions<TypeMesOptionsTest> {
  static constexpr DeclOptionChamp Champs[] = {{"MaChaine", u"chaine pour test"}, {"MonEnum", u"enum pour test"},
                                               {"MesSemaines", u"des semaines"},  {"UnCardinal", u"un cardinal"},
                                               {"UnInt64", u"un Int64"},          {"UnDouble", u"un Double"}};
};
template <>
struct AttributsOptions<TypeTesOptionsTest> {
  static constexpr DeclOptionChamp Champs[] = {
      {"TonSetOfType", u"set of typé"}, {"TonSetOfNonType", u"set of non typé"}, {"UneDate", u"une date"}};
};
template <>
struct AttributsOptions<TypeTestOptionsParametrables> {
  // MesOptions and TesOptions have no entry: they are nested records, and their options are listed
  // in the tables of their own types.
  static constexpr DeclOptionChamp Champs[] = {{"NotreBool", u"ce que fait ce booleen"},
                                               {"NotreInt", u"une valeur entière"}};
};

const TypeTestOptionsParametrables& TestOptionsParametrablesParDefaut();
// The process-wide record; main thread.
TypeTestOptionsParametrables& TestOptionsParametrables();
