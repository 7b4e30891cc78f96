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
    TypeListe l;
    l.AjouterTableau(A);
    return l;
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
    if (N < 0)
      LeverArgumentInvalide();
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
      T* p = const_cast<T*>(Elements.constData());
      p[Nombre] = AValeur;
      ++Nombre;
      MarquerSiDesordre(p);
    } else {
      AjouterAvecCopie(AValeur);
    }
  }

  void AjouterTableau(std::span<const T> A) {
    VerifierCoherence();
    if (A.empty())
      return;
    const Integer total = Integer(Nombre + A.size());
    if (Elements.size() < total)
      Elements.resize(Croissance(total));
    else
      RendreUnique();
    for (const T& v : A)
      Ajouter(v);
  }
  void AjouterTableau(std::initializer_list<T> A) { AjouterTableau(std::span<const T>(A)); }

  // Takes the other list's array (trimming its capacity), so appending a list to itself is safe.
  void AjouterListe(TypeListe& AListe) {
    const QList<T> t = AListe.GetTableau();
    AjouterTableau(std::span<const T>(t.constData(), t.size()));
  }

  // AIndex may be 0 .. Nombre (Nombre appends); a negative index names the item before which to insert.
  void Inserer(Integer AIndex, const T& AValeur) {
    VerifierCoherence();
    T copie = AValeur;  // AValeur may be an item about to move
    if (AIndex < 0)
      AIndex += Nombre;
    if (AIndex < 0 || AIndex > Nombre)
      LeverErreurEtendue();
    if (Elements.size() == Nombre)
      Elements.resize(Croissance(Nombre));
    else {
      RendreUnique();
      Elements[Nombre] = T{};
    }
    InsererPlaces(AIndex, 1);
    SetElement(AIndex, copie);
  }

  void SetElement(Integer AIndex, const T& AValeur) {
    VerifierCoherence();
    AIndex = ResoudreIndice(AIndex, Nombre);
    T* p = Elements.data();
    p[AIndex] = AValeur;
    if (!NonTrie)
      NonTrie = Classe().Avec([&](auto c) {
        return (AIndex > 0 && c(AValeur, p[AIndex - 1]) < 0) || (AIndex < Nombre - 1 && c(AValeur, p[AIndex + 1]) > 0);
      });
  }

  void Deplacer(Integer AIndexSource, Integer AIndexDestination) {
    if (AIndexSource == AIndexDestination)
      return;
    VerifierCoherence();
    const Integer src = ResoudreIndice(AIndexSource, Nombre);
    const Integer dst = ResoudreIndice(AIndexDestination, Nombre);
    T* p = Elements.data();
    if (src < dst)
      std::rotate(p + src, p + src + 1, p + dst + 1);
    else
      std::rotate(p + dst, p + src, p + src + 1);
    NonTrie = true;
  }

  // First index of an equal item (leftmost among equals when bisecting), else -(Nombre + 1).
  Integer IndexDe(const T& AValeur) const {
    VerifierCoherence();
    const T* p = Elements.constData();
    return Classe().Avec([&](auto c) -> Integer {
      if (NonTrie || Nombre < 8) {
        for (Integer i = 0; i < Nombre; ++i)
          if (c(AValeur, p[i]) == 0)
            return i;
        return ~Nombre;
      }
      Integer bas = 0, haut = Nombre - 1;
      bool trouve = false;
      while (bas <= haut) {
        const Integer milieu = bas + (haut - bas) / 2;
        const Integer r = c(p[milieu], AValeur);
        if (r < 0)
          bas = milieu + 1;
        else {
          haut = milieu - 1;
          trouve = trouve || r == 0;
        }
      }
      return trouve ? bas : ~Nombre;
    });
  }

  Integer DernierIndexDe(const T& AValeur) const {
    VerifierCoherence();
    const T* p = Elements.constData();
    return Classe().Avec([&](auto c) -> Integer {
      for (Integer i = Nombre - 1; i >= 0; --i)
        if (c(AValeur, p[i]) == 0)
          return i;
      return ~Nombre;
    });
  }

  bool Contient(const T& AValeur) const { return IndexDe(AValeur) >= 0; }

  T Extraire(Integer AIndex) {
    VerifierCoherence();
    AIndex = ResoudreIndice(AIndex, Nombre);
    RendreUnique();
    T v = std::move(Elements[AIndex]);
    SupprimerIndices(AIndex, 1);
    return v;
  }

  // Removes the first (or last) equal item; answers its index, or the negative not-found value.
  Integer Supprimer(const T& AValeur, bool ADepuisLaFin = false) {
    const Integer i = ADepuisLaFin ? DernierIndexDe(AValeur) : IndexDe(AValeur);
    if (i >= 0)
      Extraire(i);
    return i;
  }

  void SupprimerTableau(std::span<const T> A, bool ADepuisLaFin = false) {
    for (const T& v : A)
      Supprimer(v, ADepuisLaFin);
  }
  void SupprimerTableau(std::initializer_list<T> A, bool ADepuisLaFin = false) {
    SupprimerTableau(std::span<const T>(A), ADepuisLaFin);
  }

  // Unstable sort. An order by a foreign comparer is not the one IndexDe assumes, so NonTrie stays set.
  void Trier(const IComparer<T>& AComparateur = nullptr) {
    VerifierCoherence();
    if (Nombre <= 1 || !(NonTrie || AComparateur))
      return;
    if (Elements.size() == Nombre)
      RendreUnique();
    else
      Compacter();
    T* p = Elements.data();
    if (AComparateur)
      std::sort(p, p + Nombre, [&](const T& A, const T& B) { return AComparateur(A, B) < 0; });
    else
      Classe().Avec([&](auto c) { std::sort(p, p + Nombre, [&](const T& A, const T& B) { return c(A, B) < 0; }); });
    NonTrie = bool(AComparateur);
  }

private:
  // Kept out of line so that Ajouter stays small enough to inline.
  [[gnu::noinline]] void AjouterAvecCopie(const T& AValeur) {
    VerifierCoherence();
    if (Elements.size() == Nombre) {
      T copie = AValeur;  // AValeur may live in the array about to move
      Elements.resize(Croissance(Nombre));
      Elements.data()[Nombre] = std::move(copie);
    } else {
      Elements.data()[Nombre] = AValeur;  // data() detaches a shared array
    }
    ++Nombre;
    MarquerSiDesordre(Elements.constData());
  }

  // After an append: an item lower than its predecessor ends the known order.
  void MarquerSiDesordre(const T* p) {
    if (!NonTrie && Nombre >= 2 && Classe().Avec([&](auto c) { return c(p[Nombre - 1], p[Nombre - 2]) < 0; }))
      NonTrie = true;
  }

  // Opens ANombre reset slots at AIndex; the capacity must already be there.
  void InsererPlaces(Integer AIndex, Integer ANombre) {
    if (AIndex < 0 || AIndex > Nombre)
      LeverErreurEtendue();
    if (ANombre <= 0 || Elements.size() < Nombre + ANombre)
      LeverArgumentInvalide();
    T* p = Elements.data();
    std::move_backward(p + AIndex, p + Nombre, p + Nombre + ANombre);
    std::fill(p + AIndex, p + AIndex + ANombre, T{});
    Nombre += ANombre;
  }

  // Refuses a run past the end rather than stopping there.
  void SupprimerIndices(Integer AIndex, Integer ANombre) {
    if (AIndex < 0 || AIndex >= Nombre)
      LeverErreurEtendue();
    if (ANombre <= 0)
      LeverArgumentInvalide();
    if (ANombre > Nombre - AIndex)
      LeverErreurEtendue();
    T* p = Elements.data();
    std::move(p + AIndex + ANombre, p + Nombre, p + AIndex);
    std::fill(p + Nombre - ANombre, p + Nombre, T{});
    Nombre -= ANombre;
  }
};
