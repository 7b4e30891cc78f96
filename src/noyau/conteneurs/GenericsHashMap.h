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
  const Integer Capacite = Integer(AItems.size());
  if (Capacite == 0) return false;
  const TItem* P = AItems.constData();
  Integer I = AHash & (Capacite - 1);
  while (P[I].HashCode != -1) {
    if (P[I].HashCode == AHash && TEgaliteParDefaut<K>::Egal(ACleDe(P[I]), ACle)) {
      AIndice = I;
      return true;
    }
    I = (I + 1) & (Capacite - 1);
  }
  AIndice = I;
  return false;
}

// Doubles AItems (4 when empty) and places every occupied slot again, keeping its stored hash code.
template <typename TItem>
void AgrandirTable(QList<TItem>& AItems, Integer& ASeuilCroissance) {
  const Int64 Capacite = AItems.isEmpty() ? 4 : Int64(AItems.size()) * 2;
  if (Capacite > INT32_MAX) LeverMemoireInsuffisante();
  QList<TItem> Nouveaux(Capacite);
  TItem* P = Nouveaux.data();
  for (Integer I = 0; I < Capacite; ++I)
    P[I].HashCode = -1;
  for (const TItem& Item : std::as_const(AItems)) {
    if (Item.HashCode == -1) continue;
    Integer I = Item.HashCode & Integer(Capacite - 1);
    while (P[I].HashCode != -1)
      I = (I + 1) & Integer(Capacite - 1);
    P[I] = Item;
  }
  AItems = std::move(Nouveaux);
  ASeuilCroissance = Integer(Capacite / 2 + Capacite / 4);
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
    Integer I;
    if (Chercher(AKey, I)) {
      AValue = FItems.at(I).Value;
      return true;
    }
    AValue = V{};
    return false;
  }

  bool ContainsKey(const K& AKey) const {
    Integer I;
    return Chercher(AKey, I);
  }

  // The stored value, or V{} (nil for references) when the key is absent.
  V operator[](const K& AKey) const {
    V LV;
    TryGetValue(AKey, LV);
    return LV;
  }

  void AddOrSetValue(const K& AKey, const V& AValue) {
    const Integer Hash = CodeHachage(AKey);
    Integer I;
    if (ChercherCode(AKey, Hash, I)) {
      FItems[I].Value = AValue;
      return;
    }
    if (FCount >= FGrowThreshold) {
      AgrandirTable(FItems, FGrowThreshold);
      ChercherCode(AKey, Hash, I);
    }
    TItem& Item = FItems[I];
    Item.HashCode = Hash;
    Item.Key = AKey;
    Item.Value = AValue;
    ++FCount;
  }

private:
  bool Chercher(const K& AKey, Integer& AIndice) const { return ChercherCode(AKey, CodeHachage(AKey), AIndice); }
  bool ChercherCode(const K& AKey, Integer AHash, Integer& AIndice) const {
    ::VerifierCoherence(FCount, FItems);
    return ChercherEmplacement(
        FItems, AHash, AKey, [](const TItem& AItem) -> const K& { return AItem.Key; }, AIndice);
  }
};
