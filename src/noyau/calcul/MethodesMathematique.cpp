/*
 * Rounds doubles to integers, clamping before the cast so that it stays in range, and computes
 * checksums through zlib. The checksum functions differ in how they take their bytes and in what
 * an empty input gives.
 */
#include "noyau/calcul/MethodesMathematique.h"

#include "plateforme/Exceptions.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr double PlusGrandEntier = 2147483647.0;

}  // namespace

Integer TMethodesMathematique::DoubleEnEntier(double AValeur, TRoundingMode AMode) {
  // A NaN would fail both comparisons below and reach the cast, whose result would be undefined.
  if (std::isnan(AValeur)) throw EInvalidOp(RS_ValeurNonNumerique);
  // -2147483648 is left out so that the result can always be negated.
  if (AValeur > PlusGrandEntier) return std::numeric_limits<Integer>::max();
  if (AValeur < -PlusGrandEntier) return -std::numeric_limits<Integer>::max();

  double Arrondi = 0;
  switch (AMode) {
  // 2.5 gives 3 and -2.5 gives -2.
  case TRoundingMode::rmNearest: Arrondi = std::floor(AValeur + 0.5 + Tolerance); break;
  case TRoundingMode::rmDown: Arrondi = std::floor(AValeur + Tolerance); break;
  case TRoundingMode::rmUp: Arrondi = std::ceil(AValeur - Tolerance); break;
  // The tolerance takes the sign of the value, so -2.9999999999999 gives -3 just as
  // 2.9999999999999 gives 3.
  case TRoundingMode::rmTruncate: Arrondi = std::trunc(AValeur + std::copysign(Tolerance, AValeur)); break;
  }
  return static_cast<Integer>(Arrondi);
}

Cardinal TMethodesMathematique::Crc32(const void* ABuffer, Cardinal ATaille, Cardinal ACrcInitial) {
  return static_cast<Cardinal>(::crc32(ACrcInitial, static_cast<const Bytef*>(ABuffer), ATaille));
}

Cardinal TMethodesMathematique::Crc32(const TBytes& ADonnees, Cardinal ACrcInitial) {
  return static_cast<Cardinal>(::crc32_z(ACrcInitial, reinterpret_cast<const Bytef*>(ADonnees.constData()),
                                         static_cast<z_size_t>(ADonnees.size())));
}

Cardinal TMethodesMathematique::Crc32_Old(const String& AChaine) {
  static_assert(std::endian::native == std::endian::little, "Crc32_Old lit les caractères UTF-16 en place");
  // Older versions passed no buffer for an empty string, which zlib answers with 0: the stored checksum
  // of "" is therefore 0xFFFFFFFF, not 0.
  const void* Octets = AChaine.isEmpty() ? nullptr : AChaine.utf16();
  // zlib inverts the checksum on entry and on exit: 0xFFFFFFFF makes its register start at 0, and
  // the ~ undoes the final inversion.
  return ~Crc32(Octets, static_cast<Cardinal>(AChaine.size()) * 2, 0xFFFFFFFFu);
}
