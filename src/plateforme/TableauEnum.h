/*
 * Works out an array's bounds from an enumeration at compile time: Etendue finds the lowest and
 * highest described values, and TTableauEnum sizes its storage on that span and subtracts the
 * lowest value from each index.
 */
#pragma once
// Delphi's array[TEnum] of T: one element per value of an enumeration described by BOOST_DESCRIBE_ENUM,
// indexed by the enumeration. The elements are stored in ordinal order from the enumeration's lowest value.

#include <boost/describe/enumerators.hpp>

#include <array>
#include <cstddef>
#include <limits>
#include <type_traits>

namespace tableauenum_detail {

template <class L>
struct Etendue;

template <template <class...> class L, class... D>
struct Etendue<L<D...>> {
  static_assert(sizeof...(D) > 0, "un tableau indexé demande une énumération d'au moins une valeur");
  static constexpr long long Min = [] {
    // Starts at the largest number so that the first value compared can only lower it or equal it.
    long long LMin = std::numeric_limits<long long>::max();
    ((LMin = static_cast<long long>(D::value) < LMin ? static_cast<long long>(D::value) : LMin), ...);
    return LMin;
  }();
  static constexpr long long Max = [] {
    long long LMax = Min;
    ((LMax = static_cast<long long>(D::value) > LMax ? static_cast<long long>(D::value) : LMax), ...);
    return LMax;
  }();
};

}  // namespace tableauenum_detail

template <class E, class T>
struct TTableauEnum {
  static_assert(std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value,
                "l'indice d'un TTableauEnum doit être une énumération décrite par BOOST_DESCRIBE_ENUM");
  using Etendue = tableauenum_detail::Etendue<boost::describe::describe_enumerators<E>>;
  static constexpr long long Min = Etendue::Min;
  // Gaps in the enumeration take elements too: values 2, 3 and 6 give Min 2 and Nombre 5.
  static constexpr std::size_t Nombre = static_cast<std::size_t>(Etendue::Max - Etendue::Min + 1);

  // The braces value-initialise the elements, so numbers start at zero and pointers at nil.
  std::array<T, Nombre> Elements{};

  constexpr T& operator[](E AIndice) { return Elements[Position(AIndice)]; }
  constexpr const T& operator[](E AIndice) const { return Elements[Position(AIndice)]; }
  friend constexpr bool operator==(const TTableauEnum&, const TTableauEnum&) = default;

private:
  // With Min at -1, the value 1 goes to position 2. AIndice must lie between the lowest and
  // highest described values.
  static constexpr std::size_t Position(E AIndice) {
    return static_cast<std::size_t>(static_cast<long long>(AIndice) - Min);
  }
};
