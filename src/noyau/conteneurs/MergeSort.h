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
    if (ADebut > AFin)
      LeverErreurPlageTri(u"fromIndex > toIndex");
    if (ADebut < 0)
      LeverErreurPlageTri(u"fromIndex < 0");
    if (AFin > Int64(AValeurs.size()))
      LeverErreurPlageTri(u"toIndex > arrayLen");
    const Integer n = AFin - ADebut;
    if (n < 2)
      return;
    T* a = AValeurs.data();
    if (n < MinMerge) {
      const Integer run = LongueurRunCroissant(a, ADebut, AFin, AComparaison);
      TriInsertion(a, ADebut, AFin, ADebut + run, AComparaison);
      return;
    }
    Etat<std::remove_reference_t<TComparaison>> etat(a, AComparaison);
    etat.Trier(ADebut, AFin);
  }

private:
  static constexpr Integer MinMerge = 32;
  static constexpr Integer MinGallop = 7;
  static constexpr Integer TailleTamponLocal = 256;
  static constexpr Integer TaillePileRuns = 85;  // ample for 2^31 items even with the relaxed run invariant

  // Extends [ADebut, ADejaTrie[ to [ADebut, AFin[ by insertion with bisection; equal items keep their order.
  template <typename C>
  static void TriInsertion(T* a, Integer ADebut, Integer AFin, Integer ADejaTrie, C& c) {
    if (ADejaTrie == ADebut)
      ++ADejaTrie;
    for (; ADejaTrie < AFin; ++ADejaTrie) {
      T pivot = std::move(a[ADejaTrie]);
      Integer gauche = ADebut, droite = ADejaTrie;
      while (gauche < droite) {
        const Integer milieu = gauche + (droite - gauche) / 2;
        if (c(pivot, a[milieu]) < 0)
          droite = milieu;
        else
          gauche = milieu + 1;
      }
      std::move_backward(a + gauche, a + ADejaTrie, a + ADejaTrie + 1);
      a[gauche] = std::move(pivot);
    }
  }

  // Length of the run starting at ADebut; a strictly descending run is reversed in place.
  template <typename C>
  static Integer LongueurRunCroissant(T* a, Integer ADebut, Integer AFin, C& c) {
    Integer fin = ADebut + 1;
    if (fin == AFin)
      return 1;
    if (c(a[fin++], a[ADebut]) < 0) {
      while (fin < AFin && c(a[fin], a[fin - 1]) < 0)
        ++fin;
      std::reverse(a + ADebut, a + fin);
    } else {
      while (fin < AFin && c(a[fin], a[fin - 1]) >= 0)
        ++fin;
    }
    return fin - ADebut;
  }

  static Integer LongueurRunMinimale(Integer n) {
    Integer r = 0;
    while (n >= MinMerge) {
      r |= n & 1;
      n >>= 1;
    }
    return n + r;
  }

  // Position in b[base .. base + len[ where key goes before any equal item.
  template <typename C>
  static Integer GalopGauche(const T& key, const T* b, Integer base, Integer len, Integer hint, C& c) {
    Integer dernier = 0, ofs = 1;
    if (c(key, b[base + hint]) > 0) {
      const Integer maxOfs = len - hint;
      while (ofs < maxOfs && c(key, b[base + hint + ofs]) > 0) {
        dernier = ofs;
        ofs = ofs > (INT32_MAX - 1) / 2 ? maxOfs : (ofs << 1) + 1;
      }
      ofs = std::min(ofs, maxOfs);
      dernier += hint;
      ofs += hint;
    } else {
      const Integer maxOfs = hint + 1;
      while (ofs < maxOfs && c(key, b[base + hint - ofs]) <= 0) {
        dernier = ofs;
        ofs = ofs > (INT32_MAX - 1) / 2 ? maxOfs : (ofs << 1) + 1;
      }
      ofs = std::min(ofs, maxOfs);
      const Integer tmp = dernier;
      dernier = hint - ofs;
      ofs = hint - tmp;
    }
    ++dernier;
    while (dernier < ofs) {
      const Integer m = dernier + (ofs - dernier) / 2;
      if (c(key, b[base + m]) > 0)
        dernier = m + 1;
      else
        ofs = m;
    }
    return ofs;
  }

  // Position in b[base .. base + len[ where key goes after every equal item.
  template <typename C>
  static Integer GalopDroit(const T& key, const T* b, Integer base, Integer len, Integer hint, C& c) {
    Integer dernier = 0, ofs = 1;
    if (c(key, b[base + hint]) < 0) {
      const Integer maxOfs = hint + 1;
      while (ofs < maxOfs && c(key, b[base + hint - ofs]) < 0) {
        dernier = ofs;
        ofs = ofs > (INT32_MAX - 1) / 2 ? maxOfs : (ofs << 1) + 1;
      }
      ofs = std::min(ofs, maxOfs);
      const Integer tmp = dernier;
      dernier = hint - ofs;
      ofs = hint - tmp;
    } else {
      const Integer maxOfs = len - hint;
      while (ofs < maxOfs && c(key, b[base + hint + ofs]) >= 0) {
        dernier = ofs;
        ofs = ofs > (INT32_MAX - 1) / 2 ? maxOfs : (ofs << 1) + 1;
      }
      ofs = std::min(ofs, maxOfs);
      dernier += hint;
      ofs += hint;
    }
    ++dernier;
    while (dernier < ofs) {
      const Integer m = dernier + (ofs - dernier) / 2;
      if (c(key, b[base + m]) < 0)
        ofs = m;
      else
        dernier = m + 1;
    }
    return ofs;
  }

  template <typename C>
  class Etat {
  public:
    Etat(T* a, C& c) : a(a), c(c) {}

    void Trier(Integer ADebut, Integer AFin) {
      Integer reste = AFin - ADebut;
      const Integer minRun = LongueurRunMinimale(reste);
      Integer debut = ADebut;
      do {
        Integer run = LongueurRunCroissant(a, debut, AFin, c);
        if (run < minRun) {
          const Integer force = std::min(reste, minRun);
          TriInsertion(a, debut, debut + force, debut + run, c);
          run = force;
        }
        EmpilerRun(debut, run);
        FusionnerSelonInvariant();
        debut += run;
        reste -= run;
      } while (reste != 0);
      FusionnerTout();
    }

  private:
    T* a;
    C& c;
    Integer minGallop = MinGallop;
    std::array<T, TailleTamponLocal> tamponLocal{};
    std::unique_ptr<T[]> tamponTas;
    T* tmp = tamponLocal.data();
    Integer tailleTmp = TailleTamponLocal;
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
        Integer n = nbRuns - 2;
        if (n > 0 && longueurRun[n - 1] <= longueurRun[n] + longueurRun[n + 1]) {
          if (longueurRun[n - 1] < longueurRun[n + 1])
            --n;
          FusionnerA(n);
        } else if (longueurRun[n] <= longueurRun[n + 1]) {
          FusionnerA(n);
        } else {
          break;
        }
      }
    }

    void FusionnerTout() {
      while (nbRuns > 1) {
        Integer n = nbRuns - 2;
        if (n > 0 && longueurRun[n - 1] < longueurRun[n + 1])
          --n;
        FusionnerA(n);
      }
    }

    // Merges runs i and i + 1.
    void FusionnerA(Integer i) {
      Integer base1 = baseRun[i], len1 = longueurRun[i];
      const Integer base2 = baseRun[i + 1];
      Integer len2 = longueurRun[i + 1];
      longueurRun[i] = len1 + len2;
      if (i == nbRuns - 3) {
        baseRun[i + 1] = baseRun[i + 2];
        longueurRun[i + 1] = longueurRun[i + 2];
      }
      --nbRuns;
      const Integer k = GalopDroit(a[base2], a, base1, len1, 0, c);
      base1 += k;
      len1 -= k;
      if (len1 == 0)
        return;
      len2 = GalopGauche(a[base1 + len1 - 1], a, base2, len2, len2 - 1, c);
      if (len2 == 0)
        return;
      if (len1 <= len2)
        FusionBasse(base1, len1, base2, len2);
      else
        FusionHaute(base1, len1, base2, len2);
    }

    T* Tampon(Integer ANombre) {
      if (tailleTmp < ANombre) {
        Integer taille = ANombre;
        taille |= taille >> 1;
        taille |= taille >> 2;
        taille |= taille >> 4;
        taille |= taille >> 8;
        taille |= taille >> 16;
        taille = taille == INT32_MAX ? ANombre : taille + 1;
        tamponTas = std::make_unique<T[]>(taille);
        tmp = tamponTas.get();
        tailleTmp = taille;
      }
      return tmp;
    }

    // The left run is the shorter: it goes to the buffer and the merge fills from the low end.
    void FusionBasse(Integer base1, Integer len1, Integer base2, Integer len2) {
      T* t = Tampon(len1);
      std::move(a + base1, a + base1 + len1, t);
      Integer c1 = 0, c2 = base2, dest = base1;
      a[dest++] = std::move(a[c2++]);
      if (--len2 == 0) {
        std::move(t + c1, t + c1 + len1, a + dest);
        return;
      }
      if (len1 == 1) {
        std::move(a + c2, a + c2 + len2, a + dest);
        a[dest + len2] = std::move(t[c1]);
        return;
      }
      Integer mg = minGallop;
      for (;;) {
        Integer compte1 = 0, compte2 = 0;
        do {
          if (c(a[c2], t[c1]) < 0) {
            a[dest++] = std::move(a[c2++]);
            ++compte2;
            compte1 = 0;
            if (--len2 == 0)
              goto fin;
          } else {
            a[dest++] = std::move(t[c1++]);
            ++compte1;
            compte2 = 0;
            if (--len1 == 1)
              goto fin;
          }
        } while ((compte1 | compte2) < mg);
        do {
          compte1 = GalopDroit(a[c2], t, c1, len1, 0, c);
          if (compte1 != 0) {
            std::move(t + c1, t + c1 + compte1, a + dest);
            dest += compte1;
            c1 += compte1;
            len1 -= compte1;
            if (len1 <= 1)
              goto fin;
          }
          a[dest++] = std::move(a[c2++]);
          if (--len2 == 0)
            goto fin;
          compte2 = GalopGauche(t[c1], a, c2, len2, 0, c);
          if (compte2 != 0) {
            std::move(a + c2, a + c2 + compte2, a + dest);
            dest += compte2;
            c2 += compte2;
            len2 -= compte2;
            if (len2 == 0)
              goto fin;
          }
          a[dest++] = std::move(t[c1++]);
          if (--len1 == 1)
            goto fin;
          --mg;
        } while (compte1 >= MinGallop || compte2 >= MinGallop);
        mg = std::max(mg, 0) + 2;
      }
    fin:
      minGallop = std::max(mg, 1);
      if (len1 == 1) {
        std::move(a + c2, a + c2 + len2, a + dest);
        a[dest + len2] = std::move(t[c1]);
      } else if (len1 == 0) {
        LeverComparaisonIncoherente();
      } else {
        std::move(t + c1, t + c1 + len1, a + dest);
      }
    }

    // The right run is the shorter: it goes to the buffer and the merge fills from the high end.
    void FusionHaute(Integer base1, Integer len1, Integer base2, Integer len2) {
      T* t = Tampon(len2);
      std::move(a + base2, a + base2 + len2, t);
      Integer c1 = base1 + len1 - 1, c2 = len2 - 1, dest = base2 + len2 - 1;
      a[dest--] = std::move(a[c1--]);
      if (--len1 == 0) {
        std::move(t, t + len2, a + dest - (len2 - 1));
        return;
      }
      if (len2 == 1) {
        dest -= len1;
        c1 -= len1;
        std::move_backward(a + c1 + 1, a + c1 + 1 + len1, a + dest + 1 + len1);
        a[dest] = std::move(t[c2]);
        return;
      }
      Integer mg = minGallop;
      for (;;) {
        Integer compte1 = 0, compte2 = 0;
        do {
          if (c(t[c2], a[c1]) < 0) {
            a[dest--] = std::move(a[c1--]);
            ++compte1;
            compte2 = 0;
            if (--len1 == 0)
              goto fin;
          } else {
            a[dest--] = std::move(t[c2--]);
            ++compte2;
            compte1 = 0;
            if (--len2 == 1)
              goto fin;
          }
        } while ((compte1 | compte2) < mg);
        do {
          compte1 = len1 - GalopDroit(t[c2], a, base1, len1, len1 - 1, c);
          if (compte1 != 0) {
            dest -= compte1;
            c1 -= compte1;
            len1 -= compte1;
            std::move_backward(a + c1 + 1, a + c1 + 1 + compte1, a + dest + 1 + compte1);
            if (len1 == 0)
              goto fin;
          }
          a[dest--] = std::move(t[c2--]);
          if (--len2 == 1)
            goto fin;
          compte2 = len2 - GalopGauche(a[c1], t, 0, len2, len2 - 1, c);
          if (compte2 != 0) {
            dest -= compte2;
            c2 -= compte2;
            len2 -= compte2;
            std::move(t + c2 + 1, t + c2 + 1 + compte2, a + dest + 1);
            if (len2 <= 1)
              goto fin;
          }
          a[dest--] = std::move(a[c1--]);
          if (--len1 == 0)
            goto fin;
          --mg;
        } while (compte1 >= MinGallop || compte2 >= MinGallop);
        mg = std::max(mg, 0) + 2;
      }
    fin:
      minGallop = std::max(mg, 1);
      if (len2 == 1) {
        dest -= len1;
        c1 -= len1;
        std::move_backward(a + c1 + 1, a + c1 + 1 + len1, a + dest + 1 + len1);
        a[dest] = std::move(t[c2]);
      } else if (len2 == 0) {
        LeverComparaisonIncoherente();
      } else {
        std::move(t, t + len2, a + dest - (len2 - 1));
      }
    }
  };
};
