#pragma once
// The stable sorts of a display table's rows. By a comparison of their stored contents: a comparison reads two
// rows that lie anywhere in the collection's memory, so a plain sort waits on memory at nearly every step; this
// merge sort asks for each row a few steps before it compares it. By a value of each row: the values are read
// once into an array and sorted there, numbers without a single comparison.

#include "plateforme/Types.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

struct TLigneATrier {
  const void* Contenu;
  Cardinal Numero;
};

// Rows that compare equal keep their order. AInferieur(A, B): A strictly before B.
template <class C>
void TrierLignesStable(std::vector<TLigneATrier>& ALignes, C&& AInferieur) {
  constexpr std::size_t Bloc = 32;
  constexpr std::size_t Avance = 24;
  const std::size_t N = ALignes.size();
  if (N < 2) return;
  for (std::size_t I = 0; I < std::min(N, Bloc); ++I)
    __builtin_prefetch(ALignes[I].Contenu);
  for (std::size_t Debut = 0; Debut < N; Debut += Bloc) {
    const std::size_t Fin = std::min(N, Debut + Bloc);
    // The next block is asked for while this one is sorted.
    for (std::size_t I = Fin; I < std::min(N, Fin + Bloc); ++I)
      __builtin_prefetch(ALignes[I].Contenu);
    for (std::size_t I = Debut + 1; I < Fin; ++I) {
      const TLigneATrier Ligne = ALignes[I];
      std::size_t J = I;
      for (; J > Debut && AInferieur(Ligne, ALignes[J - 1]); --J)
        ALignes[J] = ALignes[J - 1];
      ALignes[J] = Ligne;
    }
  }
  std::vector<TLigneATrier> Tampon(N);
  std::vector<TLigneATrier>* Source = &ALignes;
  std::vector<TLigneATrier>* Cible = &Tampon;
  for (std::size_t Largeur = Bloc; Largeur < N; Largeur *= 2) {
    const TLigneATrier* S = Source->data();
    TLigneATrier* D = Cible->data();
    for (std::size_t Debut = 0; Debut < N; Debut += 2 * Largeur) {
      const std::size_t Milieu = std::min(N, Debut + Largeur), Fin = std::min(N, Debut + 2 * Largeur);
      std::size_t I = Debut, J = Milieu, K = Debut;
      for (std::size_t P = 0; P < Avance; ++P) {
        if (I + P < Milieu) __builtin_prefetch(S[I + P].Contenu);
        if (J + P < Fin) __builtin_prefetch(S[J + P].Contenu);
      }
      while (I < Milieu && J < Fin) {
        if (AInferieur(S[J], S[I])) {
          D[K++] = S[J++];
          if (J + Avance < Fin) __builtin_prefetch(S[J + Avance].Contenu);
        } else {
          D[K++] = S[I++];
          if (I + Avance < Milieu) __builtin_prefetch(S[I + Avance].Contenu);
        }
      }
      K = std::size_t(std::copy(S + I, S + Milieu, D + K) - D);
      std::copy(S + J, S + Fin, D + K);
    }
    std::swap(Source, Cible);
  }
  if (Source != &ALignes) ALignes.swap(Tampon);
}

namespace tri_lignes_detail {

// The bits of a number in the order of its values: unsigned whole numbers as they are, signed ones with the
// sign bit flipped, floating-point ones with every bit flipped when negative and the sign bit set otherwise
// (-0 read as +0, which it equals).
template <class V>
auto BitsOrdonnes(V AValeur) {
  if constexpr (std::is_enum_v<V>) {
    return BitsOrdonnes(std::underlying_type_t<V>(AValeur));
  } else if constexpr (std::is_same_v<V, bool>) {
    return std::uint32_t(AValeur);
  } else if constexpr (std::is_floating_point_v<V>) {
    using U = std::conditional_t<sizeof(V) == 8, std::uint64_t, std::uint32_t>;
    constexpr U Signe = U(1) << (sizeof(U) * 8 - 1);
    const U Bits = std::bit_cast<U>(AValeur == V(0) ? V(0) : AValeur);
    return (Bits & Signe) != 0 ? U(~Bits) : U(Bits | Signe);
  } else {
    using U = std::conditional_t<(sizeof(V) > 4), std::uint64_t, std::uint32_t>;
    const U Bits = U(std::make_unsigned_t<V>(AValeur));
    if constexpr (std::is_signed_v<V>)
      return U(Bits ^ (U(1) << (sizeof(V) * 8 - 1)));
    else
      return Bits;
  }
}

template <class V>
concept Nombre = std::is_arithmetic_v<V> || std::is_enum_v<V>;

template <class U>
struct TCleEtPlace {
  U Cle;
  Cardinal Place;
};

// Stable radix sort of the keys less the smallest (AMin; AMax the largest), a digit at a time from the lowest, as
// many digits as the spread of the keys needs: eleven bits at a time in a large array, eight in a small one. The
// counters stay small (8 KB a digit): a table of 65,536 counters, new at every sort, cost more in first-touched
// pages than the pass it saves. Every digit is counted in one reading of the keys; the arrays are not cleared
// before they are written, since every place is written before it is read.
template <class U>
void TrierParChiffres(std::unique_ptr<TCleEtPlace<U>[]>& ACles, std::size_t N, U AMin, U AMax) {
  const U Ecart = U(AMax - AMin);
  if (N < 2 || Ecart == 0) return;
  const unsigned Bits = N > 16384 ? 11 : 8;
  const std::size_t Chiffres = std::size_t(std::bit_width(Ecart) + Bits - 1) / Bits;
  const std::size_t Taille = std::size_t(1) << Bits;
  const U Masque = U((U(1) << Bits) - 1);
  std::vector<Cardinal> Comptes(Chiffres * Taille, 0);
  for (std::size_t I = 0; I < N; ++I) {
    const U Cle = U(ACles[I].Cle - AMin);
    for (std::size_t C = 0; C < Chiffres; ++C)
      ++Comptes[C * Taille + std::size_t(Cle >> (C * Bits) & Masque)];
  }
  auto Tampon = std::make_unique_for_overwrite<TCleEtPlace<U>[]>(N);
  for (std::size_t C = 0; C < Chiffres; ++C) {
    Cardinal* const Places = Comptes.data() + C * Taille;
    Cardinal Debut = 0;
    for (std::size_t D = 0; D < Taille; ++D)
      Debut += std::exchange(Places[D], Debut);
    const unsigned Decalage = unsigned(C) * Bits;
    const TCleEtPlace<U>* const Source = ACles.get();
    TCleEtPlace<U>* const Cible = Tampon.get();
    for (std::size_t I = 0; I < N; ++I)
      Cible[Places[std::size_t(U(Source[I].Cle - AMin) >> Decalage & Masque)]++] = Source[I];
    ACles.swap(Tampon);
  }
}

}  // namespace tri_lignes_detail

// The rows ordered by a value read once from each row (ALire: the row's stored contents to the value), without
// comparing rows: numbers by a radix sort of their bits, other values (texts) by a stable sort of the values
// with their places. Equal values keep their order in either direction.
template <class L>
void TrierLignesParValeur(std::vector<TLigneATrier>& ALignes, L&& ALire, bool ADecroissant) {
  using V = std::remove_cvref_t<std::invoke_result_t<L&, const void*>>;
  const std::size_t N = ALignes.size();
  if (N < 2) return;
  std::vector<TLigneATrier> Resultat;
  Resultat.reserve(N);
  if constexpr (tri_lignes_detail::Nombre<V>) {
    using U = decltype(tri_lignes_detail::BitsOrdonnes(std::declval<V>()));
    // Descending: the bits reversed, so that the same ascending pass keeps equal values in order.
    const U Masque = ADecroissant ? U(~U(0)) : U(0);
    auto Cles = std::make_unique_for_overwrite<tri_lignes_detail::TCleEtPlace<U>[]>(N);
    U Min = std::numeric_limits<U>::max();
    U Max = 0;
    for (std::size_t I = 0; I < N; ++I) {
      const U Cle = U(tri_lignes_detail::BitsOrdonnes(V(ALire(ALignes[I].Contenu))) ^ Masque);
      Cles[I] = {Cle, Cardinal(I)};
      Min = std::min(Min, Cle);
      Max = std::max(Max, Cle);
    }
    tri_lignes_detail::TrierParChiffres(Cles, N, Min, Max);
    for (std::size_t I = 0; I < N; ++I)
      Resultat.push_back(ALignes[Cles[I].Place]);
  } else {
    std::vector<std::pair<V, Cardinal>> Valeurs;
    Valeurs.reserve(N);
    for (std::size_t I = 0; I < N; ++I)
      Valeurs.emplace_back(ALire(ALignes[I].Contenu), Cardinal(I));
    const auto Avant = [ADecroissant](const std::pair<V, Cardinal>& A, const std::pair<V, Cardinal>& B) {
      return ADecroissant ? B.first < A.first : A.first < B.first;
    };
    std::stable_sort(Valeurs.begin(), Valeurs.end(), Avant);
    for (std::size_t I = 0; I < N; ++I)
      Resultat.push_back(ALignes[Valeurs[I].second]);
  }
  ALignes.swap(Resultat);
}
