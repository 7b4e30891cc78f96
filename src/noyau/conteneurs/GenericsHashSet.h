#pragma once
// TypeHashSet<T>: the hash map's sibling holding values alone.

#include "noyau/conteneurs/GenericsHashMap.h"

template <typename T>
struct TypeHashSet {
  struct TItem {
    Integer HashCode = -1;
    T Value{};
  };

  QList<TItem> FItems;  // length 0 or a power of two
  Integer FCount = 0;
  Integer FGrowThreshold = 0;

  Integer Count() const { return FCount; }

  // True when added, False when an equal value was already there.
  bool Ajouter(const T& AValeur) {
    ::VerifierCoherence(FCount, FItems);
    if (FCount >= FGrowThreshold)
      AgrandirTable(FItems, FGrowThreshold);
    const Integer hash = CodeHachage(AValeur);
    Integer i;
    if (ChercherEmplacement(FItems, hash, AValeur, [](const TItem& AItem) -> const T& { return AItem.Value; }, i))
      return false;
    TItem& item = FItems[i];
    item.HashCode = hash;
    item.Value = AValeur;
    ++FCount;
    return true;
  }
};
