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
      if (FIndexCourant == FLimIndex) return false;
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
    TMapping M;
    M.Init(AAvecLookupInverse);
    return M;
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
    Integer P;
    return ChercherCle(ACle, P);
  }

  // The key's value, or V{} when the key is absent.
  V GetValue(const K& ACle) const {
    Integer P;
    return ChercherCle(ACle, P) ? Assocs.at(IndexParCle.at(P)).Valeur : V{};
  }

  void SetValue(const K& ACle, const V& AValeur) {
    Integer P;
    if (ChercherCle(ACle, P))
      Remplacer(P, AValeur);
    else
      AjouterA(P, ACle, AValeur);
  }

  // Appends to the key's list (duplicates allowed), or gives the key a list of AValeur alone.
  template <typename E>
  requires requires(V L, E AE) { L.Ajouter(AE); }
  void AddTo(const K& ACle, const E& AValeur) {
    Integer P;
    if (ChercherCle(ACle, P)) {
      V Liste = Assocs.at(IndexParCle.at(P)).Valeur;
      Liste.Ajouter(AValeur);
      Remplacer(P, Liste);
    } else {
      V Liste;
      Liste.Ajouter(AValeur);
      AjouterA(P, ACle, Liste);
    }
  }

  // Keys in key order, or in value order when asked and kept; descending with AReverse.
  TIterateurMappingClef Keys(bool ATriParValeur = false, bool AReverse = false) const {
    return TIterateurMappingClef(*this, ATriParValeur, AReverse);
  }

private:
  bool ChercherCle(const K& ACle, Integer& APosition) const {
    Integer Bas = 0, Haut = NbAssocsIndexees - 1;
    while (Bas <= Haut) {
      const Integer Milieu = Bas + (Haut - Bas) / 2;
      const Integer C = Ordre::ComparerCles(ACle, Assocs.at(IndexParCle.at(Milieu)).Cle);
      if (C > 0)
        Bas = Milieu + 1;
      else if (C < 0)
        Haut = Milieu - 1;
      else {
        APosition = Milieu;
        return true;
      }
    }
    APosition = Bas;
    return false;
  }

  // Insertion position of (APremier, ASecond) in AIndex, ordered by AComparer1 then AComparer2.
  template <typename A, typename B, typename C1, typename C2>
  Integer PositionDansIndex(const QList<Integer>& AIndex, const A& APremier, const B& ASecond, C1 AComparer1,
                            C2 AComparer2) const {
    Integer Bas = 0, Haut = NbAssocsIndexees - 1;
    while (Bas <= Haut) {
      const Integer Milieu = Bas + (Haut - Bas) / 2;
      const TAssoc& Assoc = Assocs.at(AIndex.at(Milieu));
      Integer C = AComparer1(APremier, Assoc);
      if (C == 0) C = AComparer2(ASecond, Assoc);
      if (C > 0)
        Bas = Milieu + 1;
      else if (C < 0)
        Haut = Milieu - 1;
      else
        return Milieu;
    }
    return Bas;
  }

  Integer PositionParValeur(const V& AValeur, const K& ACle) const {
    return PositionDansIndex(
        IndexParValeur, AValeur, ACle,
        [](const V& AV, const TAssoc& A) { return Ordre::ComparerValeurs(AV, A.Valeur); },
        [](const K& AK, const TAssoc& A) { return Ordre::ComparerCles(AK, A.Cle); });
  }

  Integer PositionParCle(const K& ACle, const V& AValeur) const {
    return PositionDansIndex(
        IndexParCle, ACle, AValeur, [](const K& AK, const TAssoc& A) { return Ordre::ComparerCles(AK, A.Cle); },
        [](const V& AV, const TAssoc& A) { return Ordre::ComparerValeurs(AV, A.Valeur); });
  }

  static void InsererDansIndex(QList<Integer>& AIndex, Integer ANombre, Integer APosition, Integer ASlot) {
    if (AIndex.size() == ANombre) AIndex.resize(ANombre + 10);
    Integer* P = AIndex.data();
    std::move_backward(P + APosition, P + ANombre, P + ANombre + 1);
    P[APosition] = ASlot;
  }

  static void RetirerDeIndex(QList<Integer>& AIndex, Integer ANombre, Integer APosition) {
    Integer* P = AIndex.data();
    std::move(P + APosition + 1, P + ANombre, P + APosition);
  }

  void AjouterA(Integer APosition, const K& ACle, const V& AValeur) {
    if (Assocs.size() == NbAssocs) Assocs.resize(NbAssocs + 10);
    const Integer N = NbAssocs++;
    TAssoc& Assoc = Assocs[N];
    Assoc.Cle = ACle;
    Assoc.Valeur = AValeur;
    const Integer Q = AvecLookupInverse ? PositionParValeur(AValeur, ACle) : 0;
    InsererDansIndex(IndexParCle, NbAssocsIndexees, APosition, N);
    if (AvecLookupInverse) InsererDansIndex(IndexParValeur, NbAssocsIndexees, Q, N);
    ++NbAssocsIndexees;
  }

  void Remplacer(Integer APosition, const V& AValeur) {
    const Integer N = IndexParCle.at(APosition);
    if (AvecLookupInverse) {
      const K Cle = Assocs.at(N).Cle;
      const Integer Ancienne = PositionParValeur(Assocs.at(N).Valeur, Cle);
      RetirerDeIndex(IndexParCle, NbAssocsIndexees, APosition);
      RetirerDeIndex(IndexParValeur, NbAssocsIndexees, Ancienne);
      --NbAssocsIndexees;
      const Integer P = PositionParCle(Cle, AValeur);
      const Integer Q = PositionParValeur(AValeur, Cle);
      InsererDansIndex(IndexParCle, NbAssocsIndexees, P, N);
      InsererDansIndex(IndexParValeur, NbAssocsIndexees, Q, N);
      ++NbAssocsIndexees;
    }
    Assocs[N].Valeur = AValeur;
  }
};
