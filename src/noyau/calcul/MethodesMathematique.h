#pragma once
// Rounding of floating-point values to 32-bit integers under an explicit mode, and CRC-32 checksums.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

// Rounding direction of a conversion to an integer (the platform's own enumeration has no stand-in).
enum class TRoundingMode : std::uint8_t { rmNearest, rmDown, rmUp, rmTruncate };

inline constexpr TChaineRessource RS_ValeurNonNumerique{
    u"Conversion d'un réel en entier (DoubleEnEntier) : la valeur n'est pas un nombre", u"RS_ValeurNonNumerique"};

class TMethodesMathematique : public TClasseNonInstanciable {
public:
  // Tolerance of every rounding: a value within it of an integer counts as that integer.
  static constexpr double Tolerance = 1e-12;

  // AValeur rounded under AMode, values beyond ±2147483647 being clamped to ±2147483647. rmNearest sends
  // halves towards +∞. Raises EInvalidOp for a NaN.
  static Integer DoubleEnEntier(double AValeur, TRoundingMode AMode);

  // CRC-32 (ISO 3309, zlib's crc32) of ATaille bytes at ABuffer, continuing from ACrcInitial (0 starts a
  // new checksum). As in zlib, a null ABuffer gives 0 whatever the other arguments.
  static Cardinal Crc32(const void* ABuffer, Cardinal ATaille, Cardinal ACrcInitial);
  // Same over the whole array; an empty array gives ACrcInitial.
  static Cardinal Crc32(const TBytes& ADonnees, Cardinal ACrcInitial);
  // Checksum of the string's UTF-16 LE bytes, stored by older versions: NOT Crc32(bytes, 0xFFFFFFFF).
  static Cardinal Crc32_Old(const String& AChaine);
};
