/*
 * Sorts a range in place by finding stretches already in order and merging them. Fewer than 32
 * items need one such run and an insertion sort; longer ranges go through Etat, which holds the
 * merge buffer, the gallop threshold and a stack of pending runs for one call. Trier pushes runs
 * from left to right, merges neighbours when their lengths break the stack's balance, then merges
 * what is left. Equal items keep their order because every tie is settled in favour of the left
 * run.
 */
#pragma once
// TMergeSort<T>: the stable sort (TimSort) of the indexed collections, where equal keys keep their order.
// Merges of up to 256 items use a buffer in the sort's own frame; a comparison found inconsistent during a
// merge raises rather than leaving the range half sorted without a word.

#include "plateforme/Types.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>

[[noreturn]] void LeverErreurPlageTri(const char16_t* AMessage);
[[noreturn]] void LeverComparaisonIncoherente();

template <typename T>
class TMergeSort {
public:
  // Sorts AValeurs[ADebut .. AFin[ stably, ascending under AComparaison (negative, zero or positive).
  template <typename TComparaison>
  static void Sort(std::span<T> AValeurs, TComparaison&& AComparaison, Integer ADebut, Integer AFin) {
    if (ADebut > AFin) LeverErreurPlageTri(u"fromIndex > toIndex");
    if (ADebut < 0) LeverErreurPlageTri(u"fromIndex < 0");
    if (AFin > Int64(AValeurs.size())) LeverErreurPlageTri(u"toIndex > arrayLen");
    const Integer N = AFin - ADebut;
    if (N < 2) return;
    T* A = AValeurs.data();
    if (N < MinMerge) {
      const Integer Run = LongueurRunCroissant(A, ADebut, AFin, AComparaison);
      TriInsertion(A, ADebut, AFin, ADebut + Run, AComparaison);
      return;
    }
    Etat<std::remove_reference_t<TComparaison>> LEtat(A, AComparaison);
    LEtat.Trier(ADebut, AFin);
  }

private:
  static constexpr Integer MinMerge = 32;
  static constexpr Integer MinGallop = 7;
  static constexpr Integer TailleTamponLocal = 256;
  static constexpr Integer TaillePileRuns = 85;  // ample for 2^31 items even with the relaxed run invariant

  // Extends [ADebut, ADejaTrie[ to [ADebut, AFin[ by insertion with bisection; equal items keep their order.
  template <typename C>
  static void TriInsertion(T* A, Integer ADebut, Integer AFin, Integer ADejaTrie, C& AC) {
    if (ADejaTrie == ADebut) ++ADejaTrie;
    for (; ADejaTrie < AFin; ++ADejaTrie) {
      T Pivot = std::move(A[ADejaTrie]);
      Integer Gauche = ADebut, Droite = ADejaTrie;
      while (Gauche < Droite) {
        const Integer Milieu = Gauche + (Droite - Gauche) / 2;
        // A tie moves right, which places the pivot after its equals: 5 going into {3, 5, 7} meets
        // the 5 at index 1, then the 7, and lands at index 2.
        if (AC(Pivot, A[Milieu]) < 0)
          Droite = Milieu;
        else
          Gauche = Milieu + 1;
      }
      std::move_backward(A + Gauche, A + ADejaTrie, A + ADejaTrie + 1);
      A[Gauche] = std::move(Pivot);
    }
  }

  // Length of the run starting at ADebut; a strictly descending run is reversed in place.
  template <typename C>
  static Integer LongueurRunCroissant(T* A, Integer ADebut, Integer AFin, C& AC) {
    Integer Fin = ADebut + 1;
    if (Fin == AFin) return 1;
    // Only strict descents count, since reversing equal items would swap them: {5, 3, 3} gives a
    // run of two, turned into {3, 5}.
    if (AC(A[Fin++], A[ADebut]) < 0) {
      while (Fin < AFin && AC(A[Fin], A[Fin - 1]) < 0)
        ++Fin;
      std::reverse(A + ADebut, A + Fin);
    } else {
      while (Fin < AFin && AC(A[Fin], A[Fin - 1]) >= 0)
        ++Fin;
    }
    return Fin - ADebut;
  }

  // Halves N until it is below 32 and adds 1 if any bit shifted out was set, so that the number of
  // runs is a power of two or just under. 100 gives 25, hence 4 runs; 65 gives 16 + 1 = 17, again
  // 4 runs. From 32 items up the result lies in 16 .. 32.
  static Integer LongueurRunMinimale(Integer N) {
    Integer R = 0;
    while (N >= MinMerge) {
      R |= N & 1;
      N >>= 1;
    }
    return N + R;
  }

  // Position in B[ABase .. ABase + ALen[ where AKey goes before any equal item.
  template <typename C>
  static Integer GalopGauche(const T& AKey, const T* B, Integer ABase, Integer ALen, Integer AHint, C& AC) {
    // AHint must lie in 0 .. ALen - 1. Offsets from it grow as 1, 3, 7, 15 until the key is
    // bracketed, then bisection finishes. For key 8 in 1 .. 10 with hint 0, indexes 1, 3 and 7 are
    // probed and the answer is 7.
    Integer Dernier = 0, Ofs = 1;
    if (AC(AKey, B[ABase + AHint]) > 0) {
      const Integer MaxOfs = ALen - AHint;
      while (Ofs < MaxOfs && AC(AKey, B[ABase + AHint + Ofs]) > 0) {
        Dernier = Ofs;
        Ofs = Ofs > (INT32_MAX - 1) / 2 ? MaxOfs : (Ofs << 1) + 1;
      }
      Ofs = std::min(Ofs, MaxOfs);
      Dernier += AHint;
      Ofs += AHint;
    } else {
      const Integer MaxOfs = AHint + 1;
      while (Ofs < MaxOfs && AC(AKey, B[ABase + AHint - Ofs]) <= 0) {
        Dernier = Ofs;
        Ofs = Ofs > (INT32_MAX - 1) / 2 ? MaxOfs : (Ofs << 1) + 1;
      }
      Ofs = std::min(Ofs, MaxOfs);
      // Leftward offsets become positions, so the two bounds change places: with hint 10, offsets
      // 3 and 7 become the bracket 3 .. 7.
      const Integer Tmp = Dernier;
      Dernier = AHint - Ofs;
      Ofs = AHint - Tmp;
    }
    // Dernier is known to be below the key, or is -1 when the search ran off the left end; the
    // answer lies just above it.
    ++Dernier;
    while (Dernier < Ofs) {
      const Integer M = Dernier + (Ofs - Dernier) / 2;
      if (AC(AKey, B[ABase + M]) > 0)
        Dernier = M + 1;
      else
        Ofs = M;
    }
    return Ofs;
  }

  // Position in B[ABase .. ABase + ALen[ where AKey goes after every equal item.
  template <typename C>
  static Integer GalopDroit(const T& AKey, const T* B, Integer ABase, Integer ALen, Integer AHint, C& AC) {
    // The same search with ties going the other way: key 8 in 1 .. 10 gives 8, not 7.
    Integer Dernier = 0, Ofs = 1;
    if (AC(AKey, B[ABase + AHint]) < 0) {
      const Integer MaxOfs = AHint + 1;
      while (Ofs < MaxOfs && AC(AKey, B[ABase + AHint - Ofs]) < 0) {
        Dernier = Ofs;
        Ofs = Ofs > (INT32_MAX - 1) / 2 ? MaxOfs : (Ofs << 1) + 1;
      }
      Ofs = std::min(Ofs, MaxOfs);
      const Integer Tmp = Dernier;
      Dernier = AHint - Ofs;
      Ofs = AHint - Tmp;
    } else {
      const Integer MaxOfs = ALen - AHint;
      while (Ofs < MaxOfs && AC(AKey, B[ABase + AHint + Ofs]) >= 0) {
        Dernier = Ofs;
        Ofs = Ofs > (INT32_MAX - 1) / 2 ? MaxOfs : (Ofs << 1) + 1;
      }
      Ofs = std::min(Ofs, MaxOfs);
      Dernier += AHint;
      Ofs += AHint;
    }
    ++Dernier;
    while (Dernier < Ofs) {
      const Integer M = Dernier + (Ofs - Dernier) / 2;
      if (AC(AKey, B[ABase + M]) < 0)
        Ofs = M;
      else
        Dernier = M + 1;
    }
    return Ofs;
  }

  // The state of one sort. It refers to the caller's array and comparison without owning them, so
  // it must not outlive them.
  template <typename C>
  class Etat {
  public:
    Etat(T* A, C& AC) : a(A), c(AC) {}

    void Trier(Integer ADebut, Integer AFin) {
      Integer Reste = AFin - ADebut;
      const Integer MinRun = LongueurRunMinimale(Reste);
      Integer Debut = ADebut;
      do {
        Integer Run = LongueurRunCroissant(a, Debut, AFin, c);
        if (Run < MinRun) {
          // The last run may have fewer than MinRun items left to take.
          const Integer Force = std::min(Reste, MinRun);
          TriInsertion(a, Debut, Debut + Force, Debut + Run, c);
          Run = Force;
        }
        EmpilerRun(Debut, Run);
        FusionnerSelonInvariant();
        Debut += Run;
        Reste -= Run;
      } while (Reste != 0);
      FusionnerTout();
    }

  private:
    T* a;
    C& c;
    // Carried from one merge to the next: it falls while galloping pays and rises when it does
    // not.
    Integer minGallop = MinGallop;
    // Its 256 items are value-initialised, so T needs a default constructor.
    std::array<T, TailleTamponLocal> tamponLocal{};
    std::unique_ptr<T[]> tamponTas;
    // Points into this object until a larger buffer is allocated, so an Etat must stay where it
    // was built.
    T* tmp = tamponLocal.data();
    Integer tailleTmp = TailleTamponLocal;
    // Pending runs are adjacent: each one starts where the one below it ends.
    std::array<Integer, TaillePileRuns> baseRun{};
    std::array<Integer, TaillePileRuns> longueurRun{};
    Integer nbRuns = 0;

    void EmpilerRun(Integer ABase, Integer ALongueur) {
      baseRun[nbRuns] = ABase;
      longueurRun[nbRuns] = ALongueur;
      ++nbRuns;
    }

    // Looks at the three topmost runs X, Y, Z (Z on top).
    void FusionnerSelonInvariant() {
      while (nbRuns > 1) {
        Integer N = nbRuns - 2;
        // Keeps X > Y + Z and Y > Z at the top of the stack, merging Y with the shorter of its
        // neighbours. Lengths 30, 20, 15 break the first rule: Y and Z make 35, which then merges
        // with 30 into 65.
        if (N > 0 && longueurRun[N - 1] <= longueurRun[N] + longueurRun[N + 1]) {
          if (longueurRun[N - 1] < longueurRun[N + 1]) --N;
          FusionnerA(N);
        } else if (longueurRun[N] <= longueurRun[N + 1]) {
          FusionnerA(N);
        } else {
          break;
        }
      }
    }

    void FusionnerTout() {
      while (nbRuns > 1) {
        Integer N = nbRuns - 2;
        if (N > 0 && longueurRun[N - 1] < longueurRun[N + 1]) --N;
        FusionnerA(N);
      }
    }

    // Merges runs i and i + 1.
    void FusionnerA(Integer I) {
      Integer Base1 = baseRun[I], Len1 = longueurRun[I];
      const Integer Base2 = baseRun[I + 1];
      Integer Len2 = longueurRun[I + 1];
      longueurRun[I] = Len1 + Len2;
      // When X and Y merge, Z slides down into the freed entry.
      if (I == nbRuns - 3) {
        baseRun[I + 1] = baseRun[I + 2];
        longueurRun[I + 1] = longueurRun[I + 2];
      }
      --nbRuns;
      // Trims what is already in place at both ends: {1, 2, 5, 9} with {4, 6, 10} leaves only {5,
      // 9} and {4, 6} to merge. Both merges below rely on this.
      const Integer K = GalopDroit(a[Base2], a, Base1, Len1, 0, c);
      Base1 += K;
      Len1 -= K;
      if (Len1 == 0) return;
      Len2 = GalopGauche(a[Base1 + Len1 - 1], a, Base2, Len2, Len2 - 1, c);
      if (Len2 == 0) return;
      if (Len1 <= Len2)
        FusionBasse(Base1, Len1, Base2, Len2);
      else
        FusionHaute(Base1, Len1, Base2, Len2);
    }

    T* Tampon(Integer ANombre) {
      if (tailleTmp < ANombre) {
        // Rounds up to a power of two above the request, so 300 gives 512; near INT32_MAX, where
        // adding 1 would overflow, the exact size is used. Old contents are not kept, so call this
        // before filling the buffer.
        Integer Taille = ANombre;
        Taille |= Taille >> 1;
        Taille |= Taille >> 2;
        Taille |= Taille >> 4;
        Taille |= Taille >> 8;
        Taille |= Taille >> 16;
        Taille = Taille == INT32_MAX ? ANombre : Taille + 1;
        tamponTas = std::make_unique<T[]>(Taille);
        tmp = tamponTas.get();
        tailleTmp = Taille;
      }
      return tmp;
    }

    // The left run is the shorter: it goes to the buffer and the merge fills from the low end.
    void FusionBasse(Integer ABase1, Integer ALen1, Integer ABase2, Integer ALen2) {
      T* LT = Tampon(ALen1);
      std::move(a + ABase1, a + ABase1 + ALen1, LT);
      Integer C1 = 0, C2 = ABase2, Dest = ABase1;
      // After the trimming, the right run's first item is lower than everything in the left run.
      a[Dest++] = std::move(a[C2++]);
      if (--ALen2 == 0) {
        std::move(LT + C1, LT + C1 + ALen1, a + Dest);
        return;
      }
      if (ALen1 == 1) {
        std::move(a + C2, a + C2 + ALen2, a + Dest);
        a[Dest + ALen2] = std::move(LT[C1]);
        return;
      }
      Integer Mg = minGallop;
      for (;;) {
        Integer Compte1 = 0, Compte2 = 0;
        // One count is zero after each step, so their OR is the length of the current streak.
        do {
          if (c(a[C2], LT[C1]) < 0) {
            a[Dest++] = std::move(a[C2++]);
            ++Compte2;
            Compte1 = 0;
            if (--ALen2 == 0) goto fin;
          } else {
            a[Dest++] = std::move(LT[C1++]);
            ++Compte1;
            Compte2 = 0;
            if (--ALen1 == 1) goto fin;
          }
        } while ((Compte1 | Compte2) < Mg);
        // One side keeps winning, so whole blocks are located by galloping and moved at once, as
        // long as either block reaches MinGallop.
        do {
          Compte1 = GalopDroit(a[C2], LT, C1, ALen1, 0, c);
          if (Compte1 != 0) {
            std::move(LT + C1, LT + C1 + Compte1, a + Dest);
            Dest += Compte1;
            C1 += Compte1;
            ALen1 -= Compte1;
            if (ALen1 <= 1) goto fin;
          }
          a[Dest++] = std::move(a[C2++]);
          if (--ALen2 == 0) goto fin;
          Compte2 = GalopGauche(LT[C1], a, C2, ALen2, 0, c);
          if (Compte2 != 0) {
            std::move(a + C2, a + C2 + Compte2, a + Dest);
            Dest += Compte2;
            C2 += Compte2;
            ALen2 -= Compte2;
            if (ALen2 == 0) goto fin;
          }
          a[Dest++] = std::move(LT[C1++]);
          if (--ALen1 == 1) goto fin;
          --Mg;
        } while (Compte1 >= MinGallop || Compte2 >= MinGallop);
        // Leaving gallop mode is penalised: from 7, a single fruitless round lowers Mg to 6 and
        // then sets it to 8.
        Mg = std::max(Mg, 0) + 2;
      }
    fin:
      minGallop = std::max(Mg, 1);
      // The last left item is higher than the whole right run, so it goes at the end. With {5, 9}
      // and {4, 6}, 4 and 5 are placed first, then 6 is moved down and 9 closes the range.
      if (ALen1 == 1) {
        std::move(a + C2, a + C2 + ALen2, a + Dest);
        a[Dest + ALen2] = std::move(LT[C1]);
      } else if (ALen1 == 0) {
        // A consistent order cannot use up the left run first, as its last item is the highest.
        LeverComparaisonIncoherente();
      } else {
        std::move(LT + C1, LT + C1 + ALen1, a + Dest);
      }
    }

    // The right run is the shorter: it goes to the buffer and the merge fills from the high end.
    void FusionHaute(Integer ABase1, Integer ALen1, Integer ABase2, Integer ALen2) {
      T* LT = Tampon(ALen2);
      std::move(a + ABase2, a + ABase2 + ALen2, LT);
      Integer C1 = ABase1 + ALen1 - 1, C2 = ALen2 - 1, Dest = ABase2 + ALen2 - 1;
      a[Dest--] = std::move(a[C1--]);
      if (--ALen1 == 0) {
        std::move(LT, LT + ALen2, a + Dest - (ALen2 - 1));
        return;
      }
      if (ALen2 == 1) {
        // The one buffered item is lower than what remains of the left run, which shifts up one
        // place to let it in front. The ranges overlap to the right, hence move_backward.
        Dest -= ALen1;
        C1 -= ALen1;
        std::move_backward(a + C1 + 1, a + C1 + 1 + ALen1, a + Dest + 1 + ALen1);
        a[Dest] = std::move(LT[C2]);
        return;
      }
      Integer Mg = minGallop;
      for (;;) {
        Integer Compte1 = 0, Compte2 = 0;
        do {
          // On a tie the right run's item is placed first, because filling goes downwards.
          if (c(LT[C2], a[C1]) < 0) {
            a[Dest--] = std::move(a[C1--]);
            ++Compte1;
            Compte2 = 0;
            if (--ALen1 == 0) goto fin;
          } else {
            a[Dest--] = std::move(LT[C2--]);
            ++Compte2;
            Compte1 = 0;
            if (--ALen2 == 1) goto fin;
          }
        } while ((Compte1 | Compte2) < Mg);
        do {
          // Counts the left items strictly higher than the buffered one; they move up as a block.
          Compte1 = ALen1 - GalopDroit(LT[C2], a, ABase1, ALen1, ALen1 - 1, c);
          if (Compte1 != 0) {
            Dest -= Compte1;
            C1 -= Compte1;
            ALen1 -= Compte1;
            std::move_backward(a + C1 + 1, a + C1 + 1 + Compte1, a + Dest + 1 + Compte1);
            if (ALen1 == 0) goto fin;
          }
          a[Dest--] = std::move(LT[C2--]);
          if (--ALen2 == 1) goto fin;
          // Counts the buffered items not lower than the left one, so equals from the right run
          // stay behind it.
          Compte2 = ALen2 - GalopGauche(a[C1], LT, 0, ALen2, ALen2 - 1, c);
          if (Compte2 != 0) {
            Dest -= Compte2;
            C2 -= Compte2;
            ALen2 -= Compte2;
            std::move(LT + C2 + 1, LT + C2 + 1 + Compte2, a + Dest + 1);
            if (ALen2 <= 1) goto fin;
          }
          a[Dest--] = std::move(a[C1--]);
          if (--ALen1 == 0) goto fin;
          --Mg;
        } while (Compte1 >= MinGallop || Compte2 >= MinGallop);
        Mg = std::max(Mg, 0) + 2;
      }
    fin:
      minGallop = std::max(Mg, 1);
      if (ALen2 == 1) {
        Dest -= ALen1;
        C1 -= ALen1;
        std::move_backward(a + C1 + 1, a + C1 + 1 + ALen1, a + Dest + 1 + ALen1);
        a[Dest] = std::move(LT[C2]);
      } else if (ALen2 == 0) {
        // Only contradictory answers get here: the right run's first item is the lowest and should
        // have been left over.
        LeverComparaisonIncoherente();
      } else {
        std::move(LT, LT + ALen2, a + Dest - (ALen2 - 1));
      }
    }
  };
};
