#pragma once
// TypeListe<T>: the program's list record. Copies share the item array until one of them writes; the
// unsorted mark lets searches bisect a list known to be in order without ever sorting it behind the caller.

#include "noyau/conteneurs/GenericsCommun.h"

#include <algorithm>
#include <initializer_list>
#include <span>

template <typename T>
struct TypeListe : TTableauPartage<TypeListe<T>, T> {
  using Base = TTableauPartage<TypeListe<T>, T>;
  using Base::Classe;
  using Base::Compacter;
  using Base::Elements;
  using Base::Nombre;
  using Base::RendreUnique;
  using Base::VerifierCoherence;

  // Nombre and NonTrie start usable here; VerifierCoherence still catches a count forced without storage.
  bool NonTrie = false;

  static TypeListe CreerDepuisTableau(std::span<const T> A) {
    TypeListe L;
    L.AjouterTableau(A);
    return L;
  }
  static TypeListe CreerDepuisTableau(std::initializer_list<T> A) { return CreerDepuisTableau(std::span<const T>(A)); }

  void Initialiser() {
    Nombre = 0;
    NonTrie = false;
  }
  void AffecterTableau(const QList<T>& A) {
    Elements = A;
    Elements.detach();
    Nombre = Integer(A.size());
    NonTrie = true;
  }

  void SetNombre(Integer N) {
    if (N < 0) LeverArgumentInvalide();
    VerifierCoherence();
    if (Elements.size() < N)
      Elements.resize(N);
    else
      RendreUnique();
    std::fill(Elements.begin() + std::min(N, Nombre), Elements.begin() + std::max(N, Nombre), T{});
    Nombre = N;
    NonTrie = N > 1;
  }

  void Ajouter(const T& AValeur) {
    // Room left in an unshared array: the only case worth inlining.
    if (Nombre >= 0 && Nombre < Elements.size() && Elements.isDetached()) [[likely]] {
      T* P = const_cast<T*>(Elements.constData());
      P[Nombre] = AValeur;
      ++Nombre;
      MarquerSiDesordre(P);
    } else {
      AjouterAvecCopie(AValeur);
    }
  }

  void AjouterTableau(std::span<const T> A) {
    VerifierCoherence();
    if (A.empty()) return;
    const Integer Total = Integer(Nombre + A.size());
    if (Elements.size() < Total)
      Elements.resize(Croissance(Total));
    else
      RendreUnique();
    for (const T& V : A)
      Ajouter(V);
  }
  void AjouterTableau(std::initializer_list<T> A) { AjouterTableau(std::span<const T>(A)); }

  // Takes the other list's array (trimming its capacity), so appending a list to itself is safe.
  void AjouterListe(TypeListe& AListe) {
    const QList<T> LT = AListe.GetTableau();
    AjouterTableau(std::span<const T>(LT.constData(), LT.size()));
  }

  // AIndex may be 0 .. Nombre (Nombre appends); a negative index names the item before which to insert.
  void Inserer(Integer AIndex, const T& AValeur) {
    VerifierCoherence();
    T Copie = AValeur;  // AValeur may be an item about to move
    if (AIndex < 0) AIndex += Nombre;
    if (AIndex < 0 || AIndex > Nombre) LeverErreurEtendue();
    if (Elements.size() == Nombre)
      Elements.resize(Croissance(Nombre));
    else {
      RendreUnique();
      Elements[Nombre] = T{};
    }
    InsererPlaces(AIndex, 1);
    SetElement(AIndex, Copie);
  }

  void SetElement(Integer AIndex, const T& AValeur) {
    VerifierCoherence();
    AIndex = ResoudreIndice(AIndex, Nombre);
    T* P = Elements.data();
    P[AIndex] = AValeur;
    if (!NonTrie)
      NonTrie = Classe().Avec([&](auto C) {
        return (AIndex > 0 && C(AValeur, P[AIndex - 1]) < 0) || (AIndex < Nombre - 1 && C(AValeur, P[AIndex + 1]) > 0);
      });
  }

  void Deplacer(Integer AIndexSource, Integer AIndexDestination) {
    if (AIndexSource == AIndexDestination) return;
    VerifierCoherence();
    const Integer Src = ResoudreIndice(AIndexSource, Nombre);
    const Integer Dst = ResoudreIndice(AIndexDestination, Nombre);
    T* P = Elements.data();
    if (Src < Dst)
      std::rotate(P + Src, P + Src + 1, P + Dst + 1);
    else
      std::rotate(P + Dst, P + Src, P + Src + 1);
    NonTrie = true;
  }

  // First index of an equal item (leftmost among equals when bisecting), else -(Nombre + 1).
  Integer IndexDe(const T& AValeur) const {
    VerifierCoherence();
    const T* P = Elements.constData();
    return Classe().Avec([&](auto C) -> Integer {
      if (NonTrie || Nombre < 8) {
        for (Integer I = 0; I < Nombre; ++I)
          if (C(AValeur, P[I]) == 0) return I;
        return ~Nombre;
      }
      Integer Bas = 0, Haut = Nombre - 1;
      bool Trouve = false;
      while (Bas <= Haut) {
        const Integer Milieu = Bas + (Haut - Bas) / 2;
        const Integer R = C(P[Milieu], AValeur);
        if (R < 0)
          Bas = Milieu + 1;
        else {
          Haut = Milieu - 1;
          Trouve = Trouve || R == 0;
        }
      }
      return Trouve ? Bas : ~Nombre;
    });
  }

  Integer DernierIndexDe(const T& AValeur) const {
    VerifierCoherence();
    const T* P = Elements.constData();
    return Classe().Avec([&](auto C) -> Integer {
      for (Integer I = Nombre - 1; I >= 0; --I)
        if (C(AValeur, P[I]) == 0) return I;
      return ~Nombre;
    });
  }

  bool Contient(const T& AValeur) const { return IndexDe(AValeur) >= 0; }

  T Extraire(Integer AIndex) {
    VerifierCoherence();
    AIndex = ResoudreIndice(AIndex, Nombre);
    RendreUnique();
    T V = std::move(Elements[AIndex]);
    SupprimerIndices(AIndex, 1);
    return V;
  }

  // Removes the first (or last) equal item; answers its index, or the negative not-found value.
  Integer Supprimer(const T& AValeur, bool ADepuisLaFin = false) {
    const Integer I = ADepuisLaFin ? DernierIndexDe(AValeur) : IndexDe(AValeur);
    if (I >= 0) Extraire(I);
    return I;
  }

  void SupprimerTableau(std::span<const T> A, bool ADepuisLaFin = false) {
    for (const T& V : A)
      Supprimer(V, ADepuisLaFin);
  }
  void SupprimerTableau(std::initializer_list<T> A, bool ADepuisLaFin = false) {
    SupprimerTableau(std::span<const T>(A), ADepuisLaFin);
  }

  // Unstable sort. An order by a foreign comparer is not the one IndexDe assumes, so NonTrie stays set.
  void Trier(const IComparer<T>& AComparateur = nullptr) {
    VerifierCoherence();
    if (Nombre <= 1 || !(NonTrie || AComparateur)) return;
    if (Elements.size() == Nombre)
      RendreUnique();
    else
      Compacter();
    T* P = Elements.data();
    if (AComparateur)
      std::sort(P, P + Nombre, [&](const T& A, const T& B) { return AComparateur(A, B) < 0; });
    else
      Classe().Avec([&](auto C) { std::sort(P, P + Nombre, [&](const T& A, const T& B) { return C(A, B) < 0; }); });
    NonTrie = bool(AComparateur);
  }

private:
  // Kept out of line so that Ajouter stays small enough to inline.
  [[gnu::noinline]] void AjouterAvecCopie(const T& AValeur) {
    VerifierCoherence();
    if (Elements.size() == Nombre) {
      T Copie = AValeur;  // AValeur may live in the array about to move
      Elements.resize(Croissance(Nombre));
      Elements.data()[Nombre] = std::move(Copie);
    } else {
      Elements.data()[Nombre] = AValeur;  // data() detaches a shared array
    }
    ++Nombre;
    MarquerSiDesordre(Elements.constData());
  }

  // After an append: an item lower than its predecessor ends the known order.
  void MarquerSiDesordre(const T* P) {
    if (!NonTrie && Nombre >= 2 && Classe().Avec([&](auto C) { return C(P[Nombre - 1], P[Nombre - 2]) < 0; }))
      NonTrie = true;
  }

  // Opens ANombre reset slots at AIndex; the capacity must already be there.
  void InsererPlaces(Integer AIndex, Integer ANombre) {
    if (AIndex < 0 || AIndex > Nombre) LeverErreurEtendue();
    if (ANombre <= 0 || Elements.size() < Nombre + ANombre) LeverArgumentInvalide();
    T* P = Elements.data();
    std::move_backward(P + AIndex, P + Nombre, P + Nombre + ANombre);
    std::fill(P + AIndex, P + AIndex + ANombre, T{});
    Nombre += ANombre;
  }

  // Refuses a run past the end rather than stopping there.
  void SupprimerIndices(Integer AIndex, Integer ANombre) {
    if (AIndex < 0 || AIndex >= Nombre) LeverErreurEtendue();
    if (ANombre <= 0) LeverArgumentInvalide();
    if (ANombre > Nombre - AIndex) LeverErreurEtendue();
    T* P = Elements.data();
    std::move(P + AIndex + ANombre, P + Nombre, P + AIndex);
    std::fill(P + Nombre - ANombre, P + Nombre, T{});
    Nombre -= ANombre;
  }
};
