#pragma once
// Comparison steps: each writes -1/0/1 (or the stated value) into AResultat and returns true when the values
// differ, so a multi-key comparison is a chain `if (ComparerX(a1, b1, r)) return r; ...` that stops at the
// first key that decides.

#include "plateforme/Types.h"

#include <QList>
#include <cstddef>

bool ComparerEntiers(Integer A, Integer B, Integer& AResultat);
// The plain difference A - B, not normalised.
bool ComparerOctets(Byte A, Byte B, Integer& AResultat);
// Also for Booleans: false before true.
bool ComparerOctetsNormalises(Byte A, Byte B, Integer& AResultat);
bool ComparerMots(Word A, Word B, Integer& AResultat);
bool ComparerCardinaux(Cardinal A, Cardinal B, Integer& AResultat);
bool ComparerEntiers64(Int64 A, Int64 B, Integer& AResultat);
// 0 when equal, -1 when A < B, 1 otherwise: any comparison with a NaN gives 1.
bool ComparerReels(double A, double B, Integer& AResultat);
bool ComparerReelsOrdreTotal(double A, double B, Integer& AResultat);
// Locale-aware, with the user's locale read at each call.
bool ComparerChaines(const String& A, const String& B, Integer& AResultat);
bool ComparerChainesSansCasse(const String& A, const String& B, Integer& AResultat);
// Bytes compared unsigned up to the first difference.
bool ComparerMemoire(const void* A, const void* B, std::size_t ATaille, Integer& AResultat);
// Writes ComparaisonTableauxOctets (a length difference, not normalised).
bool ComparerTableauxOctets(const TBytes& A, const TBytes& B, Integer& AResultat);
// Element by element over the shorter length, then the shorter array first.
bool ComparerTableauxCardinaux(const QList<Cardinal>& A, const QList<Cardinal>& B, Integer& AResultat);

// 0 for the same array; else the length difference, and only for equal lengths the first differing byte.
Integer ComparaisonTableauxOctets(const TBytes& A, const TBytes& B);
// Ignoring case and accents: the order of lists sorted for display.
Integer ComparerChainesSansCasseNiAccents(const String& A, const String& B);

// Total order of doubles, so that markers stored as NaN payloads sort and compare consistently:
// negative NaNs (larger bits first), -inf, finite values (-0 == +0), +inf, positive NaNs (smaller bits first).
// CategorieReel gives the rank 0 to 4 of these five groups.
Integer CategorieReel(double AValeur);
Integer OrdreTotalReels(double A, double B);
bool MemeReel(double A, double B);
