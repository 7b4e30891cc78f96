#pragma once
// What the generic value records share: the comparer type, the default comparers, the class-level
// comparer replaceable once, the growth rule, index resolution, the forward iterator and the shared array.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

// A comparer answers < 0, 0 or > 0; an empty one stands for nil.
template <typename T>
using IComparer = std::function<Integer(const T&, const T&)>;

inline constexpr TChaineRessource RS_ErreurNonReaffectable{u"Réaffectation double non autorisée",
                                                           u"RS_ErreurNonReaffectable"};

// Error raisers kept out of line so that the templates stay small on their hot paths.
[[noreturn]] void LeverErreurInitialisation();
[[noreturn]] void LeverErreurEtendue();
[[noreturn]] void LeverArgumentInvalide();
[[noreturn]] void LeverErreurNonReaffectable();
[[noreturn]] void LeverMemoireInsuffisante();

// Linguistic comparison with the user's locale, case-sensitive.
Integer ComparerChainesLocale(const String& A, const String& B);
// The string records' comparer: the same string data answers 0 without asking the locale.
Integer ComparerChainesParReference(const String& A, const String& B);

template <typename T>
struct TComparerObjetsParRefs {
  static Integer Comparer(const T& A, const T& B) {
    if constexpr (std::is_pointer_v<T>) {
      const auto LA = reinterpret_cast<std::uintptr_t>(A);
      const auto LB = reinterpret_cast<std::uintptr_t>(B);
      return LA < LB ? -1 : (LB < LA ? 1 : 0);
    } else if constexpr (std::is_same_v<T, String>) {
      return ComparerChainesLocale(A, B);
    } else {
      return A < B ? -1 : (B < A ? 1 : 0);
    }
  }
  static IComparer<T> Default() { return &Comparer; }
};

// Class-level comparer of one record template for one item type.
template <typename T>
class TComparateurClasse {
public:
  void Definir(IComparer<T> AComparateur) {
    if (FRemplace) LeverErreurNonReaffectable();
    FRemplace = true;
    FComparateur = std::move(AComparateur);
  }
  IComparer<T> Comparateur() const { return FRemplace ? FComparateur : TComparerObjetsParRefs<T>::Default(); }
  bool EstParDefaut() const { return !FRemplace; }

  // Runs AAction with a callable comparer; the default one is inlined rather than called through
  // std::function, which keeps searches and merges close to a hand-written loop.
  template <typename F>
  decltype(auto) Avec(F&& AAction) const {
    if (FRemplace) return AAction([this](const T& A, const T& B) { return FComparateur(A, B); });
    return AAction([](const T& A, const T& B) { return TComparerObjetsParRefs<T>::Comparer(A, B); });
  }

private:
  IComparer<T> FComparateur;
  bool FRemplace = false;
};

// Growth of a full array: 8, 12, 18, 27, 40 ...
constexpr Integer Croissance(Integer ANombre) {
  if (ANombre < 8) return 8;
  const Int64 N = Int64(ANombre) + ANombre / 2;
  if (N > INT32_MAX) LeverMemoireInsuffisante();
  return Integer(N);
}

// A negative index counts from the end, once; anything still outside 0 .. ANombre - 1 is a range error.
inline Integer ResoudreIndice(Integer AIndice, Integer ANombre) {
  if (AIndice < 0) AIndice += ANombre;
  if (AIndice < 0 || AIndice >= ANombre) LeverErreurEtendue();
  return AIndice;
}

// Raised when a record holds a count without storage: it was used without being initialised.
template <typename T>
void VerifierCoherence(Integer ANombre, const QList<T>& AElements) {
  if (ANombre != 0 && AElements.isEmpty()) LeverErreurInitialisation();
}

// Forward iterator over a snapshot of a record's items: MoveNext does not advance, reading Current does.
template <typename T>
struct TIterateurFwd {
  QList<T> Elements;
  Integer Nombre = 0;
  Integer Position = 0;

  // Position < Nombre rather than ≠: a Current read twice in one step must not run past the end.
  bool MoveNext() const { return Position < Nombre; }
  T Current() {
    if (Position >= Nombre) LeverErreurEtendue();
    return Elements.at(Position++);
  }
};

// Adapts TIterateurFwd to a range-for: the test calls MoveNext, the dereference reads Current.
template <typename T>
class TCurseurFwd {
public:
  struct Fin {};
  explicit TCurseurFwd(TIterateurFwd<T> AIterateur) : FIterateur(std::move(AIterateur)) {}
  bool operator!=(Fin) const { return FIterateur.MoveNext(); }
  T operator*() { return FIterateur.Current(); }
  TCurseurFwd& operator++() { return *this; }

private:
  TIterateurFwd<T> FIterateur;
};

// The record both TypeListe and TypeEnsemble build on: items 0 .. Nombre - 1 of a copy-on-write array whose
// length is the capacity. TRecord keys the class-level comparer, so each record template has its own.
template <typename TRecord, typename T>
struct TTableauPartage {
  Integer Nombre = 0;
  QList<T> Elements;  // spare slots hold T{}

  static const TComparateurClasse<T>& Classe() { return ClasseModifiable(); }
  static IComparer<T> Comparateur() { return Classe().Comparateur(); }
  // Replaces the comparer of every record of this template and item type, once for the whole run.
  static void DefinirComparateur(IComparer<T> AComparateur) { ClasseModifiable().Definir(std::move(AComparateur)); }

  void VerifierCoherence() const { ::VerifierCoherence(Nombre, Elements); }
  void RendreUnique() { Elements.detach(); }

  void SetCapacite(Integer N) {
    if (N < 0) LeverArgumentInvalide();
    if (Elements.size() < N) Elements.resize(N);
  }

  void Compacter() {
    if (Nombre < Elements.size()) {
      Elements.resize(Nombre);
      Elements.squeeze();
    }
  }

  T GetElement(Integer AIndice) const {
    VerifierCoherence();
    return Elements.at(ResoudreIndice(AIndice, Nombre));
  }

  // The record's own array cut to Nombre, shared: the record copies it before its next write.
  QList<T> GetTableau() {
    VerifierCoherence();
    if (Elements.size() > Nombre) Compacter();
    return Elements;
  }

  QList<T> GetCopieTableau() const {
    VerifierCoherence();
    return QList<T>(Elements.constBegin(), Elements.constBegin() + Nombre);
  }

  TIterateurFwd<T> GetEnumerator() const {
    VerifierCoherence();
    return TIterateurFwd<T>{Elements, Nombre, 0};
  }
  TCurseurFwd<T> begin() const { return TCurseurFwd<T>(GetEnumerator()); }
  typename TCurseurFwd<T>::Fin end() const { return {}; }

private:
  static TComparateurClasse<T>& ClasseModifiable() {
    static TComparateurClasse<T> Etat = [] {
      TComparateurClasse<T> E;
      if constexpr (std::is_same_v<T, String>) E.Definir(&ComparerChainesParReference);
      return E;
    }();
    return Etat;
  }
};
