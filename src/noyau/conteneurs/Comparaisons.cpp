/*
 * Reduces pairs of values to an ordering result plus a flag telling whether they differ. Most
 * scalar steps share ComparerOrdonnes, strings go to TServiceLocale, and byte arrays go through
 * ComparaisonTableauxOctets. The total order of doubles first ranks both values with
 * CategorieReel, then orders them inside their common group. No state is kept between calls.
 */
#include "noyau/conteneurs/Comparaisons.h"

#include "plateforme/Locale.h"

#include <bit>
#include <cstring>

namespace {

// Uses only the < operator, since a subtraction could overflow for distant integers.
template <typename T>
bool ComparerOrdonnes(T A, T B, Integer& AResultat) {
  AResultat = (A < B) ? -1 : (B < A) ? 1 : 0;
  return AResultat != 0;
}

// memcmp promises only the sign of its result, so this brings it to -1, 0 or 1.
Integer Signe(Integer AValeur) { return (AValeur > 0) - (AValeur < 0); }

}  // namespace

bool ComparerEntiers(Integer A, Integer B, Integer& AResultat) { return ComparerOrdonnes(A, B, AResultat); }

bool ComparerOctets(Byte A, Byte B, Integer& AResultat) {
  AResultat = Integer(A) - Integer(B);
  return AResultat != 0;
}

bool ComparerOctetsNormalises(Byte A, Byte B, Integer& AResultat) { return ComparerOrdonnes(A, B, AResultat); }
bool ComparerMots(Word A, Word B, Integer& AResultat) { return ComparerOrdonnes(A, B, AResultat); }
bool ComparerCardinaux(Cardinal A, Cardinal B, Integer& AResultat) { return ComparerOrdonnes(A, B, AResultat); }
bool ComparerEntiers64(Int64 A, Int64 B, Integer& AResultat) { return ComparerOrdonnes(A, B, AResultat); }

bool ComparerReels(double A, double B, Integer& AResultat) {
  AResultat = (A == B) ? 0 : (A < B) ? -1 : 1;
  return AResultat != 0;
}

bool ComparerReelsOrdreTotal(double A, double B, Integer& AResultat) {
  AResultat = OrdreTotalReels(A, B);
  return AResultat != 0;
}

bool ComparerChaines(const String& A, const String& B, Integer& AResultat) {
  AResultat = TServiceLocale::Comparer(A, B);
  return AResultat != 0;
}

bool ComparerChainesSansCasse(const String& A, const String& B, Integer& AResultat) {
  AResultat = TServiceLocale::Comparer(A, B, TOptionComparaison::IgnorerCasse);
  return AResultat != 0;
}

bool ComparerMemoire(const void* A, const void* B, std::size_t ATaille, Integer& AResultat) {
  // A zero size answers equal without calling memcmp, as an empty array may come with a null
  // pointer.
  AResultat = ATaille == 0 ? 0 : Signe(std::memcmp(A, B, ATaille));
  return AResultat != 0;
}

bool ComparerTableauxOctets(const TBytes& A, const TBytes& B, Integer& AResultat) {
  AResultat = ComparaisonTableauxOctets(A, B);
  return AResultat != 0;
}

bool ComparerTableauxCardinaux(const QList<Cardinal>& A, const QList<Cardinal>& B, Integer& AResultat) {
  const qsizetype Commun = std::min(A.size(), B.size());
  for (qsizetype I = 0; I < Commun; ++I)
    if (ComparerCardinaux(A[I], B[I], AResultat)) return true;
  // Reached when the common part is equal: [1, 2] against [1, 2, 0] compares 2 with 3 and gives
  // -1.
  return ComparerEntiers64(A.size(), B.size(), AResultat);
}

Integer ComparaisonTableauxOctets(const TBytes& A, const TBytes& B) {
  if (A.constData() == B.constData() && A.size() == B.size()) return 0;
  // Length outranks content: the two bytes FF FF come before the three bytes 00 00 00, with result
  // -1.
  if (A.size() != B.size()) return Integer(A.size() - B.size());
  Integer R;
  ComparerMemoire(A.constData(), B.constData(), std::size_t(A.size()), R);
  return R;
}

Integer ComparerChainesSansCasseNiAccents(const String& A, const String& B) {
  return TServiceLocale::Comparer(A, B, TOptionComparaison::IgnorerCasse | TOptionComparaison::IgnorerAccents);
}

Integer CategorieReel(double AValeur) {
  constexpr UInt64 InfiniNegatif = 0xFFF0000000000000ULL;
  constexpr UInt64 InfiniPositif = 0x7FF0000000000000ULL;
  const UInt64 Bits = std::bit_cast<UInt64>(AValeur);
  // Read as unsigned, patterns with the sign bit set are the largest, so those above negative
  // infinity are the negative NaNs.
  if (Bits > InfiniNegatif) return 0;
  if (Bits == InfiniNegatif) return 1;
  if (Bits == InfiniPositif) return 3;
  // The upper bound leaves out negative finite values, whose patterns start at 0x8000000000000000
  // (-0); they fall through to group 2 with the positive ones.
  if (Bits > InfiniPositif && Bits < 0x8000000000000000ULL) return 4;
  return 2;
}

Integer OrdreTotalReels(double A, double B) {
  const UInt64 BitsA = std::bit_cast<UInt64>(A);
  const UInt64 BitsB = std::bit_cast<UInt64>(B);
  if (BitsA == BitsB) return 0;
  Integer R;
  const Integer Categorie = CategorieReel(A);
  if (ComparerEntiers(Categorie, CategorieReel(B), R)) return R;
  switch (Categorie) {
  // The operands are swapped so that larger bits come first.
  case 0: ComparerOrdonnes(BitsB, BitsA, R); return R;
  // Numeric comparison makes -0 and +0 equal although their bits differ.
  case 2: ComparerOrdonnes(A, B, R); return R;
  case 4: ComparerOrdonnes(BitsA, BitsB, R); return R;
  // Groups 1 and 3 hold a single pattern each, so two members have already matched on their bits
  // above.
  default: return 0;
  }
}

// Unlike ==, this finds a NaN equal to another with the same bits.
bool MemeReel(double A, double B) { return OrdreTotalReels(A, B) == 0; }
