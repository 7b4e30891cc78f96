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
    if (FCount >= FGrowThreshold) AgrandirTable(FItems, FGrowThreshold);
    const Integer Hash = CodeHachage(AValeur);
    Integer I;
    if (ChercherEmplacement(
            FItems, Hash, AValeur, [](const TItem& AItem) -> const T& { return AItem.Value; }, I))
      return false;
    TItem& Item = FItems[I];
    Item.HashCode = Hash;
    Item.Value = AValeur;
    ++FCount;
    return true;
  }
};
