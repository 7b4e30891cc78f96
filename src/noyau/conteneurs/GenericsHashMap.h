#pragma once
// THashMap<K,V>: an open-addressing hash table in a record with value semantics. Slots are probed
// linearly; the table grows by doubling at three quarters full and never shrinks.

#include "noyau/conteneurs/GenericsCommun.h"

#include <QHash>

// The default equality comparer of K: hash code and equality.
template <typename K>
struct TEgaliteParDefaut {
  static Integer Hachage(const K& A) { return Integer(std::uint32_t(qHash(A, 0))); }
  static bool Egal(const K& A, const K& B) { return A == B; }
};

// The stored hash code: the comparer's hash plus one, on 31 bits, so that it is never -1 (an empty slot).
template <typename K>
Integer CodeHachage(const K& ACle) {
  return Integer((std::uint32_t(TEgaliteParDefaut<K>::Hachage(ACle)) + 1u) & 0x7FFFFFFFu);
}

// Probes AItems from the slot of AHash: the slot of an equal key (True), or the empty slot where it would go.
// With no slot at all, AIndice is -1.
template <typename TItem, typename K, typename FCle>
bool ChercherEmplacement(const QList<TItem>& AItems, Integer AHash, const K& ACle, FCle ACleDe, Integer& AIndice) {
  AIndice = -1;
  const Integer capacite = Integer(AItems.size());
  if (capacite == 0)
    return false;
  const TItem* p = AItems.constData();
  Integer i = AHash & (capacite - 1);
  while (p[i].HashCode != -1) {
    if (p[i].HashCode == AHash && TEgaliteParDefaut<K>::Egal(ACleDe(p[i]), ACle)) {
      AIndice = i;
      return true;
    }
    i = (i + 1) & (capacite - 1);
  }
  AIndice = i;
  return false;
}

// Doubles AItems (4 when empty) and places every occupied slot again, keeping its stored hash code.
template <typename TItem>
void AgrandirTable(QList<TItem>& AItems, Integer& ASeuilCroissance) {
  const Int64 capacite = AItems.isEmpty() ? 4 : Int64(AItems.size()) * 2;
  if (capacite > INT32_MAX)
    LeverMemoireInsuffisante();
  QList<TItem> nouveaux(capacite);
  TItem* p = nouveaux.data();
  for (Integer i = 0; i < capacite; ++i)
    p[i].HashCode = -1;
  for (const TItem& item : std::as_const(AItems)) {
    if (item.HashCode == -1)
      continue;
    Integer i = item.HashCode & Integer(capacite - 1);
    while (p[i].HashCode != -1)
      i = (i + 1) & Integer(capacite - 1);
    p[i] = item;
  }
  AItems = std::move(nouveaux);
  ASeuilCroissance = Integer(capacite / 2 + capacite / 4);
}

template <typename K, typename V>
struct THashMap {
  struct TItem {
    Integer HashCode = -1;
    K Key{};
    V Value{};
  };

  QList<TItem> FItems;  // length 0 or a power of two
  Integer FCount = 0;
  Integer FGrowThreshold = 0;

  Integer Count() const { return FCount; }

  bool TryGetValue(const K& AKey, V& AValue) const {
    Integer i;
    if (Chercher(AKey, i)) {
      AValue = FItems.at(i).Value;
      return true;
    }
    AValue = V{};
    return false;
  }

  bool ContainsKey(const K& AKey) const {
    Integer i;
    return Chercher(AKey, i);
  }

  // The stored value, or V{} (nil for references) when the key is absent.
  V operator[](const K& AKey) const {
    V v;
    TryGetValue(AKey, v);
    return v;
  }

  void AddOrSetValue(const K& AKey, const V& AValue) {
    const Integer hash = CodeHachage(AKey);
    Integer i;
    if (ChercherCode(AKey, hash, i)) {
      FItems[i].Value = AValue;
      return;
    }
    if (FCount >= FGrowThreshold) {
      AgrandirTable(FItems, FGrowThreshold);
      ChercherCode(AKey, hash, i);
    }
    TItem& item = FItems[i];
    item.HashCode = hash;
    item.Key = AKey;
    item.Value = AValue;
    ++FCount;
  }

private:
  bool Chercher(const K& AKey, Integer& AIndice) const { return ChercherCode(AKey, CodeHachage(AKey), AIndice); }
  bool ChercherCode(const K& AKey, Integer AHash, Integer& AIndice) const {
    ::VerifierCoherence(FCount, FItems);
    return ChercherEmplacement(FItems, AHash, AKey, [](const TItem& AItem) -> const K& { return AItem.Key; },
                               AIndice);
  }
};
