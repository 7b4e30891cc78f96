#pragma once
// TypeEnsemble<T>: unique values kept ascending in one shared, copy-on-write array, so that membership is a
// bisection and the set operations are linear merges.

#include "noyau/conteneurs/Bissection.h"
#include "noyau/conteneurs/GenericsCommun.h"

#include <algorithm>
#include <initializer_list>
#include <span>

template <typename T>
struct TypeEnsemble : TTableauPartage<TypeEnsemble<T>, T> {
  using Base = TTableauPartage<TypeEnsemble<T>, T>;
  using Base::Classe;
  using Base::Elements;
  using Base::Nombre;
  using Base::VerifierCoherence;

  // Below this many values AffecterTableau inserts one by one: moving managed values is what costs.
  static constexpr Integer SeuilInclusionUnitaire = std::is_trivially_copyable_v<T> ? 60 : 3000;

  static TypeEnsemble CreerDepuisTableau(std::span<const T> A) {
    TypeEnsemble e;
    e.AffecterTableau(A);
    return e;
  }
  static TypeEnsemble CreerDepuisTableau(std::initializer_list<T> A) { return CreerDepuisTableau(std::span<const T>(A)); }

  void Vider() { Nombre = 0; }
  void AffecterTableau(std::span<const T> A) {
    const Integer n = Integer(A.size());
    if (n < SeuilInclusionUnitaire) {
      Nombre = 0;
      Elements = QList<T>(n);
      for (const T& v : A)
        Inclure(v);
      return;
    }
    QList<T> w(A.begin(), A.end());
    T* pw = w.data();
    Classe().Avec([&](auto c) {
      std::sort(pw, pw + n, [&](const T& X, const T& Y) { return c(X, Y) < 0; });
      QList<T> r;  // allocated only once a duplicate shows up
      T* pr = nullptr;
      Integer garde = n;
      for (Integer i = 1; i < n; ++i) {
        if (pr) {
          if (c(pw[i], pr[garde - 1]) != 0)
            pr[garde++] = std::move(pw[i]);
        } else if (c(pw[i], pw[i - 1]) == 0) {
          r = QList<T>(n);
          pr = r.data();
          std::move(pw, pw + i, pr);
          garde = i;
        }
      }
      Elements = pr ? std::move(r) : std::move(w);
      Nombre = garde;
    });
  }
  void AffecterTableau(std::initializer_list<T> A) { AffecterTableau(std::span<const T>(A)); }

  // True when added; an equal value already there leaves the set unchanged. Ascending appends skip the search.
  bool Inclure(const T& AValeur) {
    VerifierCoherence();
    Integer i = Nombre;
    if (Nombre > 0 && !Classe().Avec([&](auto c) { return c(Elements.at(Nombre - 1), AValeur) < 0; }) &&
        Chercher(AValeur, i))
      return false;
    InsererA(i, AValeur);
    return true;
  }

  bool Exclure(const T& AValeur) {
    VerifierCoherence();
    Integer i;
    if (!Chercher(AValeur, i))
      return false;
    Extraire(i);
    return true;
  }

  bool Contient(const T& AValeur) const {
    VerifierCoherence();
    Integer i;
    return Nombre > 0 && Chercher(AValeur, i);
  }

  // Bisection over ADebut .. Nombre - 1: the equal value's position, or where AValeur would go.
  bool Chercher(const T& AValeur, Integer& AIndice, Integer ADebut = 0) const {
    const T* p = Elements.constData();
    return Classe().Avec(
        [&](auto c) { return Bissecter(ADebut, Nombre - 1, [&](Integer i) { return c(p[i], AValeur); }, AIndice); });
  }

  T Extraire(Integer AIndice) {
    VerifierCoherence();
    AIndice = ResoudreIndice(AIndice, Nombre);
    T* p = Elements.data();
    T v = std::move(p[AIndice]);
    std::move(p + AIndice + 1, p + Nombre, p + AIndice);
    p[Nombre - 1] = T{};
    --Nombre;
    return v;
  }

  static TypeEnsemble CreerUnion(const TypeEnsemble& A, const TypeEnsemble& B) { return Fusionner(A, B, true); }
  // Values present in exactly one of the two sets.
  static TypeEnsemble CreerDifferenceSymetrique(const TypeEnsemble& A, const TypeEnsemble& B) {
    return Fusionner(A, B, false);
  }

  // Values of A absent from B; each search in B starts where the previous one stopped.
  static TypeEnsemble CreerDifference(const TypeEnsemble& A, const TypeEnsemble& B) {
    A.VerifierCoherence();
    B.VerifierCoherence();
    TypeEnsemble r;
    r.Elements = QList<T>(A.Nombre);
    T* pr = r.Elements.data();
    Integer debut = 0;
    for (Integer i = 0; i < A.Nombre; ++i) {
      const T& v = A.Elements.at(i);
      if (!B.Chercher(v, debut, debut))
        pr[r.Nombre++] = v;
    }
    return r;
  }

  // Answers how many values were added.
  Integer InclureEnsemble(const TypeEnsemble& AAutre) {
    const Integer avant = Nombre;
    *this = CreerUnion(*this, AAutre);
    return Nombre - avant;
  }

  void InclureTableau(std::span<const T> A) { *this = CreerUnion(*this, CreerDepuisTableau(A)); }
  void InclureTableau(std::initializer_list<T> A) { InclureTableau(std::span<const T>(A)); }

  bool EstEgal(const TypeEnsemble& AAutre) const {
    VerifierCoherence();
    AAutre.VerifierCoherence();
    if (Nombre != AAutre.Nombre)
      return false;
    const T* a = Elements.constData();
    const T* b = AAutre.Elements.constData();
    return Classe().Avec([&](auto c) {
      for (Integer i = 0; i < Nombre; ++i)
        if (c(a[i], b[i]) != 0)
          return false;
      return true;
    });
  }
  bool EstDifferent(const TypeEnsemble& AAutre) const { return !EstEgal(AAutre); }

private:
  void InsererA(Integer AIndice, const T& AValeur) {
    if (AIndice < 0 || AIndice > Nombre)
      LeverErreurEtendue();
    T copie = AValeur;  // AValeur may be a value of this set about to move
    if (Elements.size() == Nombre)
      Elements.resize(Croissance(Nombre));
    T* p = Elements.data();
    std::move_backward(p + AIndice, p + Nombre, p + Nombre + 1);
    p[AIndice] = std::move(copie);
    ++Nombre;
  }

  // One linear merge; the result's capacity stays A.Nombre + B.Nombre.
  static TypeEnsemble Fusionner(const TypeEnsemble& A, const TypeEnsemble& B, bool AGarderCommuns) {
    A.VerifierCoherence();
    B.VerifierCoherence();
    TypeEnsemble r;
    r.Elements = QList<T>(A.Nombre + B.Nombre);
    T* pr = r.Elements.data();
    const T* pa = A.Elements.constData();
    const T* pb = B.Elements.constData();
    const Integer na = A.Nombre, nb = B.Nombre;
    Integer i = 0, j = 0, k = 0;
    Classe().Avec([&](auto c) {
      while (i < na && j < nb) {
        const Integer ordre = c(pa[i], pb[j]);
        if (ordre < 0)
          pr[k++] = pa[i++];
        else if (ordre > 0)
          pr[k++] = pb[j++];
        else {
          if (AGarderCommuns)
            pr[k++] = pa[i];
          ++i;
          ++j;
        }
      }
    });
    pr = std::copy(pa + i, pa + na, pr + k);
    std::copy(pb + j, pb + nb, pr);
    r.Nombre = k + (na - i) + (nb - j);
    return r;
  }
};
