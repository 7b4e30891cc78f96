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
    TypeEnsemble E;
    E.AffecterTableau(A);
    return E;
  }
  static TypeEnsemble CreerDepuisTableau(std::initializer_list<T> A) {
    return CreerDepuisTableau(std::span<const T>(A));
  }

  void Vider() { Nombre = 0; }
  void AffecterTableau(std::span<const T> A) {
    const Integer N = Integer(A.size());
    if (N < SeuilInclusionUnitaire) {
      Nombre = 0;
      Elements = QList<T>(N);
      for (const T& V : A)
        Inclure(V);
      return;
    }
    QList<T> W(A.begin(), A.end());
    T* Pw = W.data();
    Classe().Avec([&](auto C) {
      std::sort(Pw, Pw + N, [&](const T& X, const T& Y) { return C(X, Y) < 0; });
      QList<T> R;  // allocated only once a duplicate shows up
      T* Pr = nullptr;
      Integer Garde = N;
      for (Integer I = 1; I < N; ++I) {
        if (Pr) {
          if (C(Pw[I], Pr[Garde - 1]) != 0) Pr[Garde++] = std::move(Pw[I]);
        } else if (C(Pw[I], Pw[I - 1]) == 0) {
          R = QList<T>(N);
          Pr = R.data();
          std::move(Pw, Pw + I, Pr);
          Garde = I;
        }
      }
      Elements = Pr ? std::move(R) : std::move(W);
      Nombre = Garde;
    });
  }
  void AffecterTableau(std::initializer_list<T> A) { AffecterTableau(std::span<const T>(A)); }

  // True when added; an equal value already there leaves the set unchanged. Ascending appends skip the search.
  bool Inclure(const T& AValeur) {
    VerifierCoherence();
    Integer I = Nombre;
    if (Nombre > 0 && !Classe().Avec([&](auto C) { return C(Elements.at(Nombre - 1), AValeur) < 0; }) &&
        Chercher(AValeur, I))
      return false;
    InsererA(I, AValeur);
    return true;
  }

  bool Exclure(const T& AValeur) {
    VerifierCoherence();
    Integer I;
    if (!Chercher(AValeur, I)) return false;
    Extraire(I);
    return true;
  }

  bool Contient(const T& AValeur) const {
    VerifierCoherence();
    Integer I;
    return Nombre > 0 && Chercher(AValeur, I);
  }

  // Bisection over ADebut .. Nombre - 1: the equal value's position, or where AValeur would go.
  bool Chercher(const T& AValeur, Integer& AIndice, Integer ADebut = 0) const {
    const T* P = Elements.constData();
    return Classe().Avec([&](auto C) {
      return Bissecter(
          ADebut, Nombre - 1, [&](Integer I) { return C(P[I], AValeur); }, AIndice);
    });
  }

  T Extraire(Integer AIndice) {
    VerifierCoherence();
    AIndice = ResoudreIndice(AIndice, Nombre);
    T* P = Elements.data();
    T V = std::move(P[AIndice]);
    std::move(P + AIndice + 1, P + Nombre, P + AIndice);
    P[Nombre - 1] = T{};
    --Nombre;
    return V;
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
    TypeEnsemble R;
    R.Elements = QList<T>(A.Nombre);
    T* Pr = R.Elements.data();
    Integer Debut = 0;
    for (Integer I = 0; I < A.Nombre; ++I) {
      const T& V = A.Elements.at(I);
      if (!B.Chercher(V, Debut, Debut)) Pr[R.Nombre++] = V;
    }
    return R;
  }

  // Answers how many values were added.
  Integer InclureEnsemble(const TypeEnsemble& AAutre) {
    const Integer Avant = Nombre;
    *this = CreerUnion(*this, AAutre);
    return Nombre - Avant;
  }

  void InclureTableau(std::span<const T> A) { *this = CreerUnion(*this, CreerDepuisTableau(A)); }
  void InclureTableau(std::initializer_list<T> A) { InclureTableau(std::span<const T>(A)); }

  bool EstEgal(const TypeEnsemble& AAutre) const {
    VerifierCoherence();
    AAutre.VerifierCoherence();
    if (Nombre != AAutre.Nombre) return false;
    const T* A = Elements.constData();
    const T* B = AAutre.Elements.constData();
    return Classe().Avec([&](auto C) {
      for (Integer I = 0; I < Nombre; ++I)
        if (C(A[I], B[I]) != 0) return false;
      return true;
    });
  }
  bool EstDifferent(const TypeEnsemble& AAutre) const { return !EstEgal(AAutre); }

private:
  void InsererA(Integer AIndice, const T& AValeur) {
    if (AIndice < 0 || AIndice > Nombre) LeverErreurEtendue();
    T Copie = AValeur;  // AValeur may be a value of this set about to move
    if (Elements.size() == Nombre) Elements.resize(Croissance(Nombre));
    T* P = Elements.data();
    std::move_backward(P + AIndice, P + Nombre, P + Nombre + 1);
    P[AIndice] = std::move(Copie);
    ++Nombre;
  }

  // The merge of numbers in their natural order, the default one, without a branch on the order: random
  // values would mispredict it every other time. The smaller value is written at each step and kept or not.
  template <bool AGarderCommuns>
  static void FusionnerSansBranche(const T* APa, Integer ANa, const T* APb, Integer ANb, T* APr, Integer& AI,
                                   Integer& AJ, Integer& AK) {
    Integer I = AI, J = AJ, K = AK;
    while (I < ANa && J < ANb) {
      const T X = APa[I];
      const T Y = APb[J];
      const bool Inferieur = X < Y;
      const bool Superieur = Y < X;
      APr[K] = Superieur ? Y : X;
      K += AGarderCommuns ? 1 : Integer(Inferieur || Superieur);
      I += Integer(!Superieur);
      J += Integer(!Inferieur);
    }
    AI = I;
    AJ = J;
    AK = K;
  }

  // One linear merge; the result's capacity stays A.Nombre + B.Nombre.
  static TypeEnsemble Fusionner(const TypeEnsemble& A, const TypeEnsemble& B, bool AGarderCommuns) {
    A.VerifierCoherence();
    B.VerifierCoherence();
    TypeEnsemble R;
    R.Elements = QList<T>(A.Nombre + B.Nombre);
    T* Pr = R.Elements.data();
    const T* Pa = A.Elements.constData();
    const T* Pb = B.Elements.constData();
    const Integer Na = A.Nombre, Nb = B.Nombre;
    Integer I = 0, J = 0, K = 0;
    if constexpr (std::is_arithmetic_v<T>) {
      if (Classe().EstParDefaut()) {
        if (AGarderCommuns)
          FusionnerSansBranche<true>(Pa, Na, Pb, Nb, Pr, I, J, K);
        else
          FusionnerSansBranche<false>(Pa, Na, Pb, Nb, Pr, I, J, K);
      }
    }
    Classe().Avec([&](auto C) {
      while (I < Na && J < Nb) {
        const Integer Ordre = C(Pa[I], Pb[J]);
        if (Ordre < 0)
          Pr[K++] = Pa[I++];
        else if (Ordre > 0)
          Pr[K++] = Pb[J++];
        else {
          if (AGarderCommuns) Pr[K++] = Pa[I];
          ++I;
          ++J;
        }
      }
    });
    Pr = std::copy(Pa + I, Pa + Na, Pr + K);
    std::copy(Pb + J, Pb + Nb, Pr);
    R.Nombre = K + (Na - I) + (Nb - J);
    return R;
  }
};
