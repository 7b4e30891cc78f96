#pragma once
// Domains: sets of cycle numbers (the weeks of a timetable cycle, 1 to 208) in 256 bits. Cycle n is bit
// n mod 64 of word n div 64. Bit 0 of word 0 marks an extended domain, one that uses words 1 to 3; a domain
// without the mark lives in word 0 alone (cycles 1 to 63) and is stored in 8 bytes.

#include "noyau/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

#include <array>

using TypeQuatreUInt64 = std::array<UInt64, 4>;
using TypeNumCycle = Byte;  // 1..208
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

class TComparerDomaine final : public TClasseNonInstanciable {
public:
  // Words 3 down to 0 as unsigned numbers; the extended mark never changes the order.
  static Integer ComparerDomaines(const TypeDomaine& A, const TypeDomaine& B);
};

class TStringReprDomaine final : public TClasseNonInstanciable {
public:
  // ‘[1..3,5,208]’: runs of consecutive cycles, "[]" when empty.
  static QString ToStringRepr(const TypeDomaine& AContenu);
};
