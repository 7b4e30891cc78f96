#pragma once
// The form in which obfuscated logins and passwords travel in remote calls: the obfuscated byte array, then
// the comparison mode as the peer's 16-bit comparison set (ignore case at bit 2, ignore non-spacing marks at
// bit 4). Parameters of type TypeLoginOffusque or TypeMotDePasseOffusque take that form through the
// conversions below; a record field that carries one is declared as TypeValeurOffusqueeDistante.

#include "objets/invocation/ChoixSerialisateur.h"
#include "plateforme/TypeSet.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

enum class TCompareOption : Byte {
  coLingIgnoreCase,
  coLingIgnoreDiacritic,
  coIgnoreCase,
  coIgnoreKanatype,
  coIgnoreNonSpace,
  coIgnoreSymbols,
  coIgnoreWidth,
  coLingCasing,
  coDigitAsNumbers,
  coStringSort
};
BOOST_DESCRIBE_ENUM(TCompareOption, coLingIgnoreCase, coLingIgnoreDiacritic, coIgnoreCase, coIgnoreKanatype,
                    coIgnoreNonSpace, coIgnoreSymbols, coIgnoreWidth, coLingCasing, coDigitAsNumbers, coStringSort)
using TCompareOptions = TypeSet<TCompareOption>;

// Only ignore-case and ignore-non-spacing have a meaning here; the other members are dropped when read.
TCompareOptions VersCompareOptions(TOptionsComparaison AMode);
TOptionsComparaison DepuisCompareOptions(TCompareOptions AMode);

struct TypeValeurOffusqueeDistante {
  TBytes ValeurOffusquee;
  TCompareOptions ModeComparaison;

  template <class TRecord>
  static TypeValeurOffusqueeDistante De(const TRecord& AValeur) {
    return {AValeur.ValeurOffusquee, VersCompareOptions(AValeur.ModeComparaison)};
  }
  template <class TRecord>
  TRecord Vers() const {
    TRecord Resultat;
    Resultat.ValeurOffusquee = ValeurOffusquee;
    Resultat.ModeComparaison = DepuisCompareOptions(ModeComparaison);
    return Resultat;
  }
};
BOOST_DESCRIBE_STRUCT(TypeValeurOffusqueeDistante, (), (ValeurOffusquee, ModeComparaison))

template <class TRecord>
struct TConversionValeurOffusquee {
  using Declare = TypeValeurOffusqueeDistante;
  using Stocke = TypeValeurOffusqueeDistante;
  static Stocke VersStocke(const TRecord& AValeur) { return TypeValeurOffusqueeDistante::De(AValeur); }
  static TRecord DepuisStocke(const Stocke& AValeur) { return AValeur.Vers<TRecord>(); }
};
template <>
struct TConversion<TypeLoginOffusque> : TConversionValeurOffusquee<TypeLoginOffusque> {};
template <>
struct TConversion<TypeMotDePasseOffusque> : TConversionValeurOffusquee<TypeMotDePasseOffusque> {};
