#pragma once
// Dynamic arrays are QList (QStringList for strings); open arrays are spans or brace lists.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

#include <QList>
#include <QStringList>

#include <initializer_list>
#include <span>

class TDynArray final : TClasseNonInstanciable {
public:
  static QList<Cardinal> DeCardinaux(std::span<const Cardinal> A);
  static QList<Cardinal> DeCardinaux(std::initializer_list<Cardinal> A);
  static QStringList DeChaines(std::span<const String> A);
  static QStringList DeChaines(std::initializer_list<String> A);

  // 0 for an empty list, the nil array. QList does not publish its count, only whether its block is shared:
  // 1 when the list owns its block alone, 2 when it shares it with any number of others. A caller that
  // copies before writing when the count exceeds 1 thus behaves as designed; QList would copy anyway.
  template <typename T>
  static Integer CompteurReferences(const QList<T>& A) {
    if (A.isEmpty()) {
      return 0;
    }
    return A.isDetached() ? 1 : 2;
  }

  // A copy whose strings have buffers of their own, shared with nothing.
  static QStringList CopierTableauChaines(const QStringList& AChaines);

  // The non-empty strings in order with ASeparateur between two of them; empty strings add no separator.
  static String Joindre(std::span<const String> AChaines, const String& ASeparateur);
};
