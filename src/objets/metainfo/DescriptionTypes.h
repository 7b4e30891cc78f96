/*
 * Turns compile-time tests on a C++ type into a run-time descriptor. TypeInfo<T>() strips const
 * and volatile, then keeps the result of Decrire<T>() in a local static. Decrire fills the common
 * part (name, C++ size, attributes, QVariant conversion), then one branch per family of types
 * fills the rest, mostly through a helper. Fields, elements and indices go back through TypeInfo,
 * so descriptors point to one another. Two layouts stand side by side: Taille and Offset are
 * measured in C++, while the nominal sizes, offsets and alignments are computed for Delphi's
 * layout.
 */
#pragma once
// TypeInfo<T>(): the descriptor of T, built on first request from its C++ type, its Boost.Describe
// description and its attribute traits (objets/AttributsRTTI.h), then kept for the life of the process.
// Nil for a type that has no description.
//
// Described types: bool (Boolean), char (AnsiChar), char16_t and QChar (Char), integers of 1 to 8 bytes,
// float (Single), double, TDateTime, QString (string), QByteArray (TBytes), TGUID, enumerations described
// by BOOST_DESCRIBE_ENUM, TypeSet<E>, TEnsembleNonType<N> (a set without member type), records described
// by BOOST_DESCRIBE_STRUCT, std::array<T, N> and T[N]... (fixed arrays, one dimension per extent),
// TTableauEnum<E, T> (array[E] of T) and QList<T> (dynamic arrays).
//
// A described enumeration must be dense from 0 and stored in Delphi's size (1 byte up to 256 values, 2 up to
// 65536), so that a value read through its descriptor is the value the C++ code holds.

#include "objets/metainfo/AttributsRTTI.h"
#include "objets/metainfo/InfoTypes.h"
#include "objets/metainfo/OptionsDynamiques.h"

#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <QList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

// Declarations are enough for the tests and specialisations below. A type must be complete where
// its own descriptor is requested, because Decrire takes its size.
class TDateTime;
struct TGUID;
template <class E>
class TypeSet;
template <int N>
struct TEnsembleNonType;
template <class E, class T>
struct TTableauEnum;

// Declared ahead because the helpers below call it for fields and elements, while its definition
// needs those helpers.
template <class T>
PTypeInfo TypeInfo();

namespace infotypes_detail {

// The C++ name of T without its namespaces, taken from the compiler's signature of this function.
template <class T>
consteval std::string_view NomCpp() {
  // The signature holds "T = " followed by the type, ended by ';' or ']' depending on the
  // compiler. From "T = espace::TPoint]" the steps keep "espace::TPoint", then "TPoint".
  std::string_view LNom = __PRETTY_FUNCTION__;
  LNom.remove_prefix(LNom.find("T = ") + 4);
  LNom = LNom.substr(0, LNom.find_first_of(";]"));
  // Only the part before '<' is searched for "::", so a::B<c::D> gives B<c::D> and not D>. Without
  // a '<' the whole name is searched.
  const std::size_t Chevron = LNom.find('<');
  const std::size_t LSeparateur = LNom.substr(0, Chevron).rfind("::");
  if (LSeparateur != std::string_view::npos) LNom.remove_prefix(LSeparateur + 2);
  return LNom;
}

// A string_view has no final zero, and descriptors hold plain char pointers. The array is one
// character longer and zero-filled, which ends the text; being static, it stays valid for the
// whole run.
template <class T>
struct NomStocke {
  static constexpr std::string_view Vue = NomCpp<T>();
  static constexpr std::array<char, Vue.size() + 1> Texte = [] {
    std::array<char, Vue.size() + 1> LTexte{};
    std::copy(Vue.begin(), Vue.end(), LTexte.begin());
    return LTexte;
  }();
};

// This trait and the four after it follow one pattern: false by default, true for one template,
// with the element or index type exposed where there is one. The concepts and Decrire choose their
// branches by them.
template <class T>
struct EstEnsemble : std::false_type {};
template <class E>
struct EstEnsemble<TypeSet<E>> : std::true_type {
  using Element = E;
};

template <class T>
struct EstEnsembleNonType : std::false_type {};
template <int N>
struct EstEnsembleNonType<TEnsembleNonType<N>> : std::true_type {};

template <class T>
struct EstTableauEnum : std::false_type {};
template <class E, class T>
struct EstTableauEnum<TTableauEnum<E, T>> : std::true_type {
  using Indice = E;
  using Element = T;
};

template <class T>
struct EstStdArray : std::false_type {};
template <class T, std::size_t N>
struct EstStdArray<std::array<T, N>> : std::true_type {
  using Element = T;
};

template <class T>
struct EstListe : std::false_type {};
template <class T>
struct EstListe<QList<T>> : std::true_type {
  using Element = T;
};

template <class T>
concept Caractere = std::is_same_v<T, char> || std::is_same_v<T, char16_t> || std::is_same_v<T, QChar>;
// Character types are excluded so that they are not described as numbers. signed char and unsigned
// char remain integers, and become ShortInt and Byte.
template <class T>
concept Entier = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                 !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, char8_t> &&
                 !std::is_same_v<T, wchar_t>;
template <class T>
concept EnumDecrite = std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value;
template <class T>
concept RecordDecrit = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;
// Must stay in step with the branches of Decrire: a type accepted here without a branch of its own
// there would fall into the last one and be treated as a described record.
template <class T>
concept Decrit = std::is_same_v<T, bool> || Caractere<T> || Entier<T> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, TDateTime> || std::is_same_v<T, QString> ||
    std::is_same_v<T, QByteArray> || std::is_same_v<T, TGUID> || EnumDecrite<T> || EstEnsemble<T>::value ||
    EstEnsembleNonType<T>::value || EstTableauEnum<T>::value || EstStdArray<T>::value || std::is_bounded_array_v<T> ||
    EstListe<T>::value || RecordDecrit<T>;

template <class T>
constexpr const char* NomDelphi() {
  if constexpr (std::is_same_v<T, bool>)
    return "Boolean";
  else if constexpr (std::is_same_v<T, char>)
    return "AnsiChar";
  else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, QChar>)
    return "Char";
  else if constexpr (Entier<T>) {
    // Indexed by size minus one: an unsigned type of 4 bytes reads entry 3, Cardinal. The empty
    // entries stand for sizes 3, 5, 6 and 7.
    constexpr const char* CSignes[] = {"ShortInt", "SmallInt", "", "Integer", "", "", "", "Int64"};
    constexpr const char* CNonSignes[] = {"Byte", "Word", "", "Cardinal", "", "", "", "UInt64"};
    return std::is_signed_v<T> ? CSignes[sizeof(T) - 1] : CNonSignes[sizeof(T) - 1];
  } else if constexpr (std::is_same_v<T, float>)
    return "Single";
  else if constexpr (std::is_same_v<T, double>)
    return "Double";
  else if constexpr (std::is_same_v<T, TDateTime>)
    return "TDateTime";
  else if constexpr (std::is_same_v<T, QString>)
    return "string";
  else if constexpr (std::is_same_v<T, QByteArray>)
    return "TBytes";
  else if constexpr (std::is_same_v<T, TGUID>)
    return "TGUID";
  else
    return NomStocke<T>::Texte.data();
}

// Sizes 4 and 8 share the default case, so an 8-byte integer is recognised by its kind tkInt64 and
// not by this value.
constexpr TOrdType TypeOrdinal(std::size_t ATaille, bool ASigne) {
  switch (ATaille) {
  case 1: return ASigne ? TOrdType::otSByte : TOrdType::otUByte;
  case 2: return ASigne ? TOrdType::otSWord : TOrdType::otUWord;
  default: return ASigne ? TOrdType::otSLong : TOrdType::otULong;
  }
}

// Usable at compile time and case-sensitive. The loop stops at the first difference or at the end
// of A, so "Abc" against "Ab" ends on 'c' against the final zero and gives false.
constexpr bool MemeNom(const char* A, const char* B) {
  while (*A != '\0' && *A == *B)
    ++A, ++B;
  return *A == *B;
}

// Rounds up to a multiple of the alignment, which must be positive: 5 on 4 gives (5 + 3) / 4 * 4 =
// 8, and 8 stays 8.
constexpr Integer Arrondir(Integer AValeur, Integer AAlignement) {
  return (AValeur + AAlignement - 1) / AAlignement * AAlignement;
}

// A record's fields are its bases' first, then its own: a record of more fields than one description
// takes declares its first fields in a base.
template <class T>
using MembresDe =
    boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>;

// Sizes of a type that has no descriptor: the C++ ones, aligned as Delphi at most on 8.
template <class T>
constexpr Integer AlignementParDefaut = static_cast<Integer>(alignof(T) < 8 ? alignof(T) : 8);

// Tables worked out at compile time for one described enumeration. An enumeration that breaks the
// rules stops the build here, before a descriptor could misread its values.
template <class E>
struct NomsEnumeration {
  using Liste = boost::describe::describe_enumerators<E>;
  static constexpr std::size_t Nombre = boost::mp11::mp_size<Liste>::value;
  static_assert(Nombre > 0, "une énumération décrite doit avoir au moins une valeur");

  struct Valeur {
    long long Ordinal;
    const char* Nom;
  };
  // The description may list values in another order than their ordinals; sorting lets the density
  // test and the name table use the position as the ordinal.
  static constexpr std::array<Valeur, Nombre> Triees = [] {
    std::array<Valeur, Nombre> LValeurs{};
    std::size_t I = 0;
    boost::mp11::mp_for_each<Liste>([&](auto D) { LValeurs[I++] = {static_cast<long long>(D.value), D.name}; });
    std::sort(LValeurs.begin(), LValeurs.end(), [](const Valeur& A, const Valeur& B) { return A.Ordinal < B.Ordinal; });
    return LValeurs;
  }();
  static constexpr bool Dense = [] {
    for (std::size_t I = 0; I < Nombre; ++I)
      if (Triees[I].Ordinal != static_cast<long long>(I)) return false;
    return true;
  }();
  static_assert(Dense, "une énumération décrite doit numéroter ses valeurs de 0 sans trou ni doublon");
  static constexpr std::size_t TailleDelphi = Nombre <= 256 ? 1 : Nombre <= 65536 ? 2 : 4;
  static_assert(sizeof(E) == TailleDelphi,
                "une énumération décrite doit être stockée dans la taille Delphi : enum class E : Byte jusqu'à "
                "256 valeurs, Word jusqu'à 65536");

  static constexpr std::array<const char*, Nombre> Noms = [] {
    std::array<const char*, Nombre> LNoms{};
    for (std::size_t I = 0; I < Nombre; ++I)
      LNoms[I] = Triees[I].Nom;
    return LNoms;
  }();
};

inline constexpr const char* CNomsBooleens[] = {"False", "True"};

// Lets a misspelt field name in the options stop the build, where OptionDuChamp would silently
// find nothing. A type without an option table passes.
template <class T>
consteval bool OptionsNommentDesChamps() {
  if constexpr (requires { AttributsOptions<T>::Champs; }) {
    for (const DeclOptionChamp& LOption : AttributsOptions<T>::Champs) {
      bool LTrouve = false;
      boost::mp11::mp_for_each<MembresDe<T>>([&](auto D) { LTrouve = LTrouve || MemeNom(D.name, LOption.Champ); });
      if (!LTrouve) return false;
    }
  }
  return true;
}

// Returns the address of the entry inside the option table, the first one if a name appears twice,
// or null when the field has no option.
template <class T>
const DeclOption* OptionDuChamp(const char* AChamp) {
  if constexpr (requires { AttributsOptions<T>::Champs; }) {
    for (const DeclOptionChamp& Option : AttributsOptions<T>::Champs)
      if (MemeNom(Option.Champ, AChamp)) return &Option.Option;
  }
  return nullptr;
}

// Each trait is tested where this template is instantiated, and one that is absent there is
// skipped without an error. This is why the header that specialises a trait must be included
// wherever the type's descriptor is requested.
template <class T>
TAttributsType AttributsDe() {
  TAttributsType Attributs;
  if constexpr (requires { DefaultComparer<T>::Classe; }) Attributs.DefaultComparer = DefaultComparer<T>::Classe;
  if constexpr (requires { DefaultSerializer<T>::Classe; }) Attributs.DefaultSerializer = DefaultSerializer<T>::Classe;
  if constexpr (requires { DefaultStringRepr<T>::Classe; }) Attributs.DefaultStringRepr = DefaultStringRepr<T>::Classe;
  if constexpr (requires { AttributsOptions<T>::Nom; }) Attributs.NomOptions = &AttributsOptions<T>::Nom;
  return Attributs;
}

// The C++ offset of a member of T or of one of its bases, measured on uninitialised storage: no object is
// built, none is read.
template <class T, class C, class M>
std::size_t OffsetDe(M C::*AMembre) {
  alignas(T) unsigned char Stockage[sizeof(T)];
  const T* Objet = reinterpret_cast<const T*>(Stockage);
  // C may be a base of T: the access converts to that base first, so the result already counts the
  // base's own position inside T.
  return static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&(Objet->*AMembre)) - Stockage);
}

// Measures each field's C++ offset and lays the fields out a second time by nominal sizes. For a
// Byte, an Integer and a Byte the nominal offsets are 0, 4 and 8; the end, 9, is rounded to the
// largest alignment, which gives 12.
template <class T>
void DecrireEnregistrement(TTypeInfo& AInfo) {
  static_assert(OptionsNommentDesChamps<T>(), "AttributsOptions nomme un champ que l'enregistrement n'a pas");
  using LMembres = MembresDe<T>;
  // Static, so that the field table outlives the call. It is filled once, since Decrire<T>() only
  // runs to initialise the static in TypeInfo<T>().
  static std::array<TChampType, boost::mp11::mp_size<LMembres>::value> LChamps;
  Integer LOffset = 0;
  Integer LAlignement = 1;
  std::size_t I = 0;
  boost::mp11::mp_for_each<LMembres>([&](auto D) {
    using M = std::remove_cvref_t<decltype(std::declval<T&>().*D.pointer)>;
    TChampType& Champ = LChamps[I++];
    Champ.Nom = D.name;
    Champ.Offset = OffsetDe<T>(D.pointer);
    Champ.Type = TypeInfo<M>();
    Champ.Option = OptionDuChamp<T>(D.name);
    // A field whose type has no descriptor is kept with a null Type, and its C++ size still moves
    // the following fields.
    const Integer Taille = Champ.Type ? Champ.Type->TailleNominale : static_cast<Integer>(sizeof(M));
    const Integer AlignementChamp = Champ.Type ? Champ.Type->AlignementNominal : AlignementParDefaut<M>;
    LOffset = Arrondir(LOffset, AlignementChamp);
    Champ.OffsetNominal = LOffset;
    LOffset += Taille;
    LAlignement = std::max(LAlignement, AlignementChamp);
  });
  AInfo.Kind = TTypeKind::tkRecord;
  AInfo.Champs = LChamps;
  AInfo.TailleNominale = Arrondir(LOffset, LAlignement);
  AInfo.AlignementNominal = LAlignement;
}

// ANombre counts the elements over all dimensions: an int[2][3] arrives as 6 elements and 2
// dimensions, 24 bytes in all. AIndice is null unless the array is indexed by an enumeration.
template <class Element>
void DecrireTableau(TTypeInfo& AInfo, Integer ANombre, Integer ADimensions, PTypeInfo AIndice) {
  AInfo.Kind = TTypeKind::tkArray;
  AInfo.TypeElement = TypeInfo<Element>();
  AInfo.TypeIndice = AIndice;
  AInfo.NombreElements = ANombre;
  AInfo.NombreDimensions = ADimensions;
  const Integer Taille = AInfo.TypeElement ? AInfo.TypeElement->TailleNominale : static_cast<Integer>(sizeof(Element));
  AInfo.TailleNominale = Taille * ANombre;
  AInfo.AlignementNominal = AInfo.TypeElement ? AInfo.TypeElement->AlignementNominal : AlignementParDefaut<Element>;
}

// T is the storage type and may differ from the described one: bool and char pass Byte, and
// enumerations pass their unsigned underlying type, so that their ordinals are read as unsigned.
template <class T>
void DecrireOrdinal(TTypeInfo& AInfo, TTypeKind AKind, Int64 AMin, Int64 AMax) {
  AInfo.Kind = AKind;
  AInfo.TypeOrdinal = TypeOrdinal(sizeof(T), std::is_signed_v<T>);
  AInfo.MinValue = AMin;
  AInfo.MaxValue = AMax;
  AInfo.TailleNominale = sizeof(T);
  AInfo.AlignementNominal = sizeof(T);
}

// Strings and dynamic arrays count as one 8-byte pointer in the nominal layout, whatever the size
// of the Qt object, which Taille keeps.
inline void DecrireReference(TTypeInfo& AInfo, TTypeKind AKind) {
  AInfo.Kind = AKind;
  AInfo.TailleNominale = 8;
  AInfo.AlignementNominal = 8;
}

template <class T>
void DecrireTableauDynamique(TTypeInfo& AInfo) {
  DecrireReference(AInfo, TTypeKind::tkDynArray);
  // The element type is deduced from operator[], so the same code serves QList and QByteArray.
  AInfo.TypeElement = TypeInfo<std::remove_cvref_t<decltype(std::declval<T&>()[0])>>();
  AInfo.LongueurDyn = [](const void* ATableau) { return static_cast<const T*>(ATableau)->size(); };
  // Detaches a shared array before giving out an address that may be written through.
  AInfo.ElementDyn = [](const void* ATableau, qsizetype AIndice) -> void* {
    // Casting const away selects the non-const operator[], the one that detaches. The index must
    // lie within the current length, and the address must not be kept across a resize.
    return &(*static_cast<T*>(const_cast<void*>(ATableau)))[AIndice];
  };
  AInfo.RedimensionnerDyn = [](void* ATableau, qsizetype ALongueur) { static_cast<T*>(ATableau)->resize(ALongueur); };
}

// Declared ahead because ListeDe calls it for each element while it calls ListeDe for arrays. An
// int[2][3] thus becomes a list of two lists of three values, although its descriptor counts 6
// elements.
template <class T>
QVariant EnVariant(const void* AValeur);

template <class Element>
QVariantList ListeDe(const Element* AElements, std::size_t ANombre) {
  QVariantList LListe;
  for (std::size_t I = 0; I < ANombre; ++I)
    LListe.append(EnVariant<Element>(&AElements[I]));
  return LListe;
}

// Fixed arrays go element by element: Qt would compare them with their elements' operator==, which a
// record need not have.
template <class T>
QVariant EnVariant(const void* AValeur) {
  const T& LValeur = *static_cast<const T*>(AValeur);
  if constexpr (EstTableauEnum<T>::value)
    return ListeDe(LValeur.Elements.data(), T::Nombre);
  else if constexpr (EstStdArray<T>::value)
    return ListeDe(LValeur.data(), LValeur.size());
  else if constexpr (std::is_bounded_array_v<T>)
    return ListeDe(LValeur, std::extent_v<T>);
  else
    return QVariant::fromValue(LValeur);
}

// The order of the branches matters: char is taken before the wider Caractere test and small
// integers before Entier, while the last branch accepts whatever is left.
template <class T>
TTypeInfo Decrire() {
  TTypeInfo Info;
  Info.Nom = NomDelphi<T>();
  Info.Taille = sizeof(T);
  Info.Attributs = AttributsDe<T>();
  Info.EnVariant = &EnVariant<T>;
  if constexpr (std::is_same_v<T, bool>) {
    // Boolean is described as an enumeration with ordinals 0 and 1, which index False and True in
    // the name table.
    DecrireOrdinal<Byte>(Info, TTypeKind::tkEnumeration, 0, 1);
    Info.NomsEnum = CNomsBooleens;
  } else if constexpr (std::is_same_v<T, char>) {
    DecrireOrdinal<Byte>(Info, TTypeKind::tkChar, 0, 255);
  } else if constexpr (Caractere<T>) {
    DecrireOrdinal<Word>(Info, TTypeKind::tkWChar, 0, 65535);
  } else if constexpr (Entier<T> && sizeof(T) <= 4) {
    DecrireOrdinal<T>(Info, TTypeKind::tkInteger, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  } else if constexpr (Entier<T>) {
    // As the RTL, an unsigned 64-bit type has the maximum -1: its minimum 0 tells it apart.
    DecrireOrdinal<T>(Info, TTypeKind::tkInt64, static_cast<Int64>(std::numeric_limits<T>::min()),
                      static_cast<Int64>(std::numeric_limits<T>::max()));
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, TDateTime>) {
    Info.Kind = TTypeKind::tkFloat;
    Info.TypeReel = std::is_same_v<T, float> ? TFloatType::ftSingle : TFloatType::ftDouble;
    Info.TailleNominale = sizeof(T);
    Info.AlignementNominal = sizeof(T);
  } else if constexpr (std::is_same_v<T, QString>) {
    DecrireReference(Info, TTypeKind::tkUString);
  } else if constexpr (std::is_same_v<T, QByteArray>) {
    DecrireTableauDynamique<T>(Info);
    // Replaces the AnsiChar element deduced from QByteArray's operator[], so that the elements are
    // read as the numbers 0 to 255.
    Info.TypeElement = TypeInfo<Byte>();
  } else if constexpr (std::is_same_v<T, TGUID>) {
    // Described as a record with fixed nominal size and alignment, without a field list.
    Info.Kind = TTypeKind::tkRecord;
    Info.TailleNominale = 16;
    Info.AlignementNominal = 4;
  } else if constexpr (EnumDecrite<T>) {
    using LNoms = NomsEnumeration<T>;
    // With no gaps from 0, the highest ordinal is the count minus one: three values give 0 to 2.
    DecrireOrdinal<std::make_unsigned_t<std::underlying_type_t<T>>>(Info, TTypeKind::tkEnumeration, 0,
                                                                    static_cast<Int64>(LNoms::Nombre) - 1);
    Info.NomsEnum = LNoms::Noms;
  } else if constexpr (EstEnsemble<T>::value || EstEnsembleNonType<T>::value) {
    Info.Kind = TTypeKind::tkSet;
    // A set without member type leaves TypeElement unset, so code that reads it must allow for
    // that.
    if constexpr (EstEnsemble<T>::value) Info.TypeElement = TypeInfo<typename EstEnsemble<T>::Element>();
    Info.TailleNominale = T::TailleStockee;
    // Only sets of 2 or 4 bytes are aligned on their size; one of 3 or 5 bytes is aligned on 1.
    Info.AlignementNominal = T::TailleStockee == 2 || T::TailleStockee == 4 ? T::TailleStockee : 1;
    // The two set templates give out their bytes differently, one by a method and the other by a
    // data member; this function hides the difference behind a single TBytes result.
    Info.OctetsEnsemble = [](const void* AEnsemble) {
      const T& LEnsemble = *static_cast<const T*>(AEnsemble);
      if constexpr (EstEnsemble<T>::value)
        return LEnsemble.Octets();
      else
        return TBytes(reinterpret_cast<const char*>(LEnsemble.Octets.data()), T::TailleStockee);
    };
    Info.AffecterOctetsEnsemble = [](void* AEnsemble, const TBytes& AOctets) {
      *static_cast<T*>(AEnsemble) = T::DepuisOctets(AOctets);
    };
  } else if constexpr (EstTableauEnum<T>::value) {
    DecrireTableau<typename EstTableauEnum<T>::Element>(Info, static_cast<Integer>(T::Nombre), 1,
                                                        TypeInfo<typename EstTableauEnum<T>::Indice>());
  } else if constexpr (EstStdArray<T>::value) {
    DecrireTableau<typename EstStdArray<T>::Element>(Info, static_cast<Integer>(std::tuple_size_v<T>), 1, nullptr);
  } else if constexpr (std::is_bounded_array_v<T>) {
    using LElement = std::remove_all_extents_t<T>;
    // Removing all extents gives the innermost element, and dividing the sizes gives the total
    // count: an int[2][3] gives 24 / 4 = 6, with rank 2.
    DecrireTableau<LElement>(Info, static_cast<Integer>(sizeof(T) / sizeof(LElement)),
                             static_cast<Integer>(std::rank_v<T>), nullptr);
  } else if constexpr (EstListe<T>::value) {
    DecrireTableauDynamique<T>(Info);
  } else {
    DecrireEnregistrement<T>(Info);
  }
  return Info;
}

}  // namespace infotypes_detail

template <class T>
PTypeInfo TypeInfo() {
  using U = std::remove_cv_t<T>;
  // TypeInfo<const T>() returns the very address of TypeInfo<T>(), which code comparing
  // descriptors by pointer depends on.
  if constexpr (!std::is_same_v<T, U>) {
    return TypeInfo<U>();
  } else if constexpr (infotypes_detail::Decrit<T>) {
    // Built at the first call; C++ makes other threads wait until this initialisation is complete.
    static const TTypeInfo Info = infotypes_detail::Decrire<T>();
    return &Info;
  } else {
    // A field or element of such a type gets a null descriptor, and the layout helpers then fall
    // back on its C++ size.
    return nullptr;
  }
}
