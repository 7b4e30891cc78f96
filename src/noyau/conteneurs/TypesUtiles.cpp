/*
 * Builds number and string lists from spans or brace lists, joins strings and copies string lists
 * deeply.
 */
#include "noyau/conteneurs/TypesUtiles.h"

QList<Cardinal> TDynArray::DeCardinaux(std::span<const Cardinal> A) { return QList<Cardinal>(A.begin(), A.end()); }

QList<Cardinal> TDynArray::DeCardinaux(std::initializer_list<Cardinal> A) { return QList<Cardinal>(A); }

QStringList TDynArray::DeChaines(std::span<const String> A) { return QStringList(A.begin(), A.end()); }

QStringList TDynArray::DeChaines(std::initializer_list<String> A) { return QStringList(A); }

String TDynArray::Joindre(std::span<const String> AChaines, const String& ASeparateur) {
  String Resultat;
  for (const String& S : AChaines) {
    if (S.isEmpty()) {
      continue;
    }
    // Testing the result, not the position, avoids a leading separator: "", "a", "b" joined with
    // ";" give "a;b".
    if (!Resultat.isEmpty()) {
      Resultat += ASeparateur;
    }
    Resultat += S;
  }
  return Resultat;
}

QStringList TDynArray::CopierTableauChaines(const QStringList& AChaines) {
  QStringList Resultat;
  Resultat.reserve(AChaines.size());
  // Building each string from pointer and length copies its characters; appending S itself would
  // share its buffer.
  for (const String& S : AChaines)
    Resultat.append(String(S.constData(), S.size()));
  return Resultat;
}
