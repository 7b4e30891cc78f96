#pragma once
// The stable sort of a display table's rows by a comparison of their stored contents. A comparison reads two
// rows that lie anywhere in the collection's memory, so a plain sort waits on memory at nearly every step:
// this merge sort asks for each row a few steps before it compares it, which is what lets a display table
// sort by any comparison at the pace of a sort of keys held in an array.

#include "plateforme/Types.h"

#include <algorithm>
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
