/*
 * Supplies the out-of-line raisers, each throwing its own exception type, and the string comparers
 * of the generic containers; ComparerChainesParReference tries identity before the locale
 * comparison.
 */
#include "noyau/conteneurs/GenericsCommun.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Locale.h"
#include "plateforme/MessagesRtl.h"

void LeverErreurInitialisation() { throw EListError(SGenericMissingInit); }
void LeverErreurEtendue() { throw ERangeError(SRangeError); }
void LeverArgumentInvalide() { throw EArgumentException(SArgumentInvalid); }
void LeverErreurNonReaffectable() { throw ENotSupportedException(RS_ErreurNonReaffectable); }
void LeverMemoireInsuffisante() { throw EOutOfMemory(SOutOfMemory); }

Integer ComparerChainesLocale(const String& A, const String& B) { return AnsiCompareStr(A, B); }

Integer ComparerChainesParReference(const String& A, const String& B) {
  // The pointer alone does not prove equality, so the length must match too.
  if (A.constData() == B.constData() && A.size() == B.size()) return 0;
  return ComparerChainesLocale(A, B);
}
