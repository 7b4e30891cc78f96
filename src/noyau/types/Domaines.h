#pragma once
// Domains: sets of cycle numbers (the weeks of a timetable cycle, 1 to 208) in 256 bits. Cycle n is bit
// n mod 64 of word n div 64. Bit 0 of word 0 marks an extended domain, one that uses words 1 to 3; a domain
// without the mark lives in word 0 alone (cycles 1 to 63) and is stored in 8 bytes. Their declared
// comparer, serialiser and string representation are in objets/DeclarationsDomaine.h.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

#include <array>

using TypeQuatreUInt64 = std::array<UInt64, 4>;
using TypeNumCycle = Byte;    // 1..208
using TypeNumCycle62 = Byte;  // 1..62

inline constexpr TypeNumCycle NumCycleMax = 208;
inline constexpr UInt64 MarqueDomaineEtendu = 1;

struct TypeDomaine {
  TypeQuatreUInt64 Valeur{};

  bool Contient(Integer ACycle) const;
  // Setting a cycle of word 1 to 3 also sets the extended mark.
  void Inclure(TypeNumCycle ACycle);
  void Exclure(TypeNumCycle ACycle);
  bool EstEtendu() const { return (Valeur[0] & MarqueDomaineEtendu) != 0; }
};
BOOST_DESCRIBE_STRUCT(TypeDomaine, (), (Valeur))
