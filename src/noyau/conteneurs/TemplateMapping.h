#pragma once
// TMapping<K, V, Ordre>: associations in insertion slots with an index sorted by key and, on request, one
// sorted by value, so that lookups are bisections and iteration runs in either order, either way.
// Ordre gives ComparerCles and ComparerValeurs (negative, zero or positive). The arrays are copy-on-write
// and grow by 10 slots.

#include "plateforme/Types.h"

#include <QList>

#include <utility>

template <typename K, typename V, typename Ordre>
struct TMapping {
  struct TAssoc {
    K Cle{};
    V Valeur{};
  };

  QList<TAssoc> Assocs;           // slots 0 .. NbAssocs - 1 have been used
  QList<Integer> IndexParCle;     // slots sorted by key, then value
  QList<Integer> IndexParValeur;  // slots sorted by value, then key; kept only with AvecLookupInverse
  Integer NbAssocs = 0;
  Integer NbAssocsIndexees = 0;
  bool AvecLookupInverse = false;

  // Iterates the keys over the arrays as they were when it was made; for a range-for.
  class TIterateurMappingClef {
  public:
    TIterateurMappingClef(const TMapping& AMapping, bool ATriParValeur, bool AReverse)
        : FIndex(ATriParValeur && AMapping.AvecLookupInverse ? AMapping.IndexParValeur : AMapping.IndexParCle),
          FLimIndex(AReverse ? 0 : AMapping.Count() - 1),
          FIndexCourant(AReverse ? AMapping.Count() : -1),
          FReverse(AReverse),
          FAssocs(AMapping.Assocs) {}

    bool MoveNext() {
      if (FIndexCourant == FLimIndex)
        return false;
      FIndexCourant += FReverse ? -1 : 1;
      return true;
    }
    K Current() const { return FAssocs.at(FIndex.at(FIndexCourant)).Cle; }

    struct Fin {};
    class Curseur {
    public:
      explicit Curseur(TIterateurMappingClef& AIterateur) : FIterateur(AIterateur) {}
      bool operator!=(Fin) { return FIterateur.MoveNext(); }
      K operator*() const { return FIterateur.Current(); }
      Curseur& operator++() { return *this; }

    private:
      TIterateurMappingClef& FIterateur;
    };
    Curseur begin() { return Curseur(*this); }
    Fin end() const { return {}; }

  private:
    QList<Integer> FIndex;
    Integer FLimIndex;
    Integer FIndexCourant;
    bool FReverse;
    QList<TAssoc> FAssocs;
  };

  static TMapping Create(bool AAvecLookupInverse) {
    TMapping m;
    m.Init(AAvecLookupInverse);
    return m;
  }

  void Init(bool AAvecLookupInverse) {
    AvecLookupInverse = AAvecLookupInverse;
    Clear();
  }

  // The arrays stay allocated; old values stay referenced until their slots are reused.
  void Clear() {
    NbAssocs = 0;
    NbAssocsIndexees = 0;
  }

  Integer Count() const { return NbAssocsIndexees; }

  bool HasKey(const K& ACle) const {
    Integer p;
    return ChercherCle(ACle, p);
  }

  // The key's value, or V{} when the key is absent.
  V GetValue(const K& ACle) const {
    Integer p;
    return ChercherCle(ACle, p) ? Assocs.at(IndexParCle.at(p)).Valeur : V{};
  }

  void SetValue(const K& ACle, const V& AValeur) {
    Integer p;
    if (ChercherCle(ACle, p))
      Remplacer(p, AValeur);
    else
      AjouterA(p, ACle, AValeur);
  }

  // Appends to the key's list (duplicates allowed), or gives the key a list of AValeur alone.
  template <typename E>
    requires requires(V l, E e) { l.Ajouter(e); }
  void AddTo(const K& ACle, const E& AValeur) {
    Integer p;
    if (ChercherCle(ACle, p)) {
      V liste = Assocs.at(IndexParCle.at(p)).Valeur;
      liste.Ajouter(AValeur);
      Remplacer(p, liste);
    } else {
      V liste;
      liste.Ajouter(AValeur);
      AjouterA(p, ACle, liste);
    }
  }

  // Keys in key order, or in value order when asked and kept; descending with AReverse.
  TIterateurMappingClef Keys(bool ATriParValeur = false, bool AReverse = false) const {
    return TIterateurMappingClef(*this, ATriParValeur, AReverse);
  }

private:
  bool ChercherCle(const K& ACle, Integer& APosition) const {
    Integer bas = 0, haut = NbAssocsIndexees - 1;
    while (bas <= haut) {
      const Integer milieu = bas + (haut - bas) / 2;
      const Integer c = Ordre::ComparerCles(ACle, Assocs.at(IndexParCle.at(milieu)).Cle);
      if (c > 0)
        bas = milieu + 1;
      else if (c < 0)
        haut = milieu - 1;
      else {
        APosition = milieu;
        return true;
      }
    }
    APosition = bas;
    return false;
  }

  // Insertion position of (APremier, ASecond) in AIndex, ordered by AComparer1 then AComparer2.
  template <typename A, typename B, typename C1, typename C2>
  Integer PositionDansIndex(const QList<Integer>& AIndex, const A& APremier, const B& ASecond, C1 AComparer1,
                            C2 AComparer2) const {
    Integer bas = 0, haut = NbAssocsIndexees - 1;
    while (bas <= haut) {
      const Integer milieu = bas + (haut - bas) / 2;
      const TAssoc& assoc = Assocs.at(AIndex.at(milieu));
      Integer c = AComparer1(APremier, assoc);
      if (c == 0)
        c = AComparer2(ASecond, assoc);
      if (c > 0)
        bas = milieu + 1;
      else if (c < 0)
        haut = milieu - 1;
      else
        return milieu;
    }
    return bas;
  }

  Integer PositionParValeur(const V& AValeur, const K& ACle) const {
    return PositionDansIndex(
        IndexParValeur, AValeur, ACle, [](const V& v, const TAssoc& a) { return Ordre::ComparerValeurs(v, a.Valeur); },
        [](const K& k, const TAssoc& a) { return Ordre::ComparerCles(k, a.Cle); });
  }

  Integer PositionParCle(const K& ACle, const V& AValeur) const {
    return PositionDansIndex(
        IndexParCle, ACle, AValeur, [](const K& k, const TAssoc& a) { return Ordre::ComparerCles(k, a.Cle); },
        [](const V& v, const TAssoc& a) { return Ordre::ComparerValeurs(v, a.Valeur); });
  }

  static void InsererDansIndex(QList<Integer>& AIndex, Integer ANombre, Integer APosition, Integer ASlot) {
    if (AIndex.size() == ANombre)
      AIndex.resize(ANombre + 10);
    Integer* p = AIndex.data();
    std::move_backward(p + APosition, p + ANombre, p + ANombre + 1);
    p[APosition] = ASlot;
  }

  static void RetirerDeIndex(QList<Integer>& AIndex, Integer ANombre, Integer APosition) {
    Integer* p = AIndex.data();
    std::move(p + APosition + 1, p + ANombre, p + APosition);
  }

  void AjouterA(Integer APosition, const K& ACle, const V& AValeur) {
    if (Assocs.size() == NbAssocs)
      Assocs.resize(NbAssocs + 10);
    const Integer n = NbAssocs++;
    TAssoc& assoc = Assocs[n];
    assoc.Cle = ACle;
    assoc.Valeur = AValeur;
    const Integer q = AvecLookupInverse ? PositionParValeur(AValeur, ACle) : 0;
    InsererDansIndex(IndexParCle, NbAssocsIndexees, APosition, n);
    if (AvecLookupInverse)
      InsererDansIndex(IndexParValeur, NbAssocsIndexees, q, n);
    ++NbAssocsIndexees;
  }

  void Remplacer(Integer APosition, const V& AValeur) {
    const Integer n = IndexParCle.at(APosition);
    if (AvecLookupInverse) {
      const K cle = Assocs.at(n).Cle;
      const Integer ancienne = PositionParValeur(Assocs.at(n).Valeur, cle);
      RetirerDeIndex(IndexParCle, NbAssocsIndexees, APosition);
      RetirerDeIndex(IndexParValeur, NbAssocsIndexees, ancienne);
      --NbAssocsIndexees;
      const Integer p = PositionParCle(cle, AValeur);
      const Integer q = PositionParValeur(AValeur, cle);
      InsererDansIndex(IndexParCle, NbAssocsIndexees, p, n);
      InsererDansIndex(IndexParValeur, NbAssocsIndexees, q, n);
      ++NbAssocsIndexees;
    }
    Assocs[n].Valeur = AValeur;
  }
};
