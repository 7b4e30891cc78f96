#pragma once
// Untyped comparers: compare two values of one type given by address, the type known only by its type
// information. TBaseComparer holds the comparison functions of the basic types, each reading exactly the
// width of its type; TInfosGlobalesComparateurs gives the comparer of a type (its DefaultComparer, else one
// chosen by kind and size) or nil.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/metainfo/InfoTypes.h"
#include "objets/metainfo/SingletonInfos.h"

struct IComparateurNonType : IInterface {
  static constexpr TGUID IID = TGUID::De("{1EB112D2-0307-4DA0-83A4-08D86B787C8E}");

  // Negative, 0 or positive; A and B hold values of the same type.
  virtual Integer Comparer(const void* A, const void* B) = 0;

protected:
  ~IComparateurNonType() = default;
};

using TypeFoncComparaisonNonType = Integer (*)(const void* A, const void* B);

class TComparateurNonTypeFoncComparaison final : public TImplemente<TObjetInterfacable, IComparateurNonType> {
  NORVIK_CLASSE(TComparateurNonTypeFoncComparaison, TObjetInterfacable);

  explicit TComparateurNonTypeFoncComparaison(TypeFoncComparaisonNonType AFonction)
      : TImplemente(true), FFonction(AFonction) {}
  Integer Comparer(const void* A, const void* B) override { return FFonction(A, B); }

private:
  TypeFoncComparaisonNonType FFonction;
};

// Sets of any stored size, byte by byte.
class TComparateurEnsemble final : public TImplemente<TObjetInterfacable, IComparateurNonType> {
  NORVIK_CLASSE(TComparateurEnsemble, TObjetInterfacable);

  explicit TComparateurEnsemble(Integer ASize) : TImplemente(true), FSize(ASize) {}
  Integer Comparer(const void* A, const void* B) override;

private:
  Integer FSize;
};

// Each function returns -1, 0 or 1.
class TBaseComparer {
public:
  static Integer ComparerAnsiChar(const void* A, const void* B);
  static Integer ComparerBoolean(const void* A, const void* B);
  static Integer ComparerByte(const void* A, const void* B);
  static Integer ComparerShortInt(const void* A, const void* B);
  static Integer ComparerChar(const void* A, const void* B);
  static Integer ComparerWord(const void* A, const void* B);
  static Integer ComparerSmallInt(const void* A, const void* B);
  static Integer ComparerCardinal(const void* A, const void* B);
  static Integer ComparerInteger(const void* A, const void* B);
  static Integer ComparerInt64(const void* A, const void* B);
  // Object references by unsigned address.
  static Integer ComparerTObject(const void* A, const void* B);
  // Plain comparison: a NaN is equal to anything.
  static Integer ComparerDate(const void* A, const void* B);
  // Total order: negative NaNs, -inf, finite (-0 = +0), +inf, positive NaNs.
  static Integer ComparerDouble(const void* A, const void* B);
  static Integer ComparerSingle(const void* A, const void* B);
  // Ignoring case, in the user's language.
  static Integer ComparerTexte(const void* A, const void* B);
  static Integer ComparerTGUID(const void* A, const void* B);
  // The shorter array first, then byte by byte.
  static Integer ComparerBlob(const void* A, const void* B);
  static Integer ComparerEnsembleDeuxOctets(const void* A, const void* B);
  static Integer ComparerEnsembleQuatreOctets(const void* A, const void* B);
  static Integer ComparerEnsembleCinqOctets(const void* A, const void* B);
  static Integer ComparerEnsembleSixOctets(const void* A, const void* B);
  static Integer ComparerEnsembleSeptOctets(const void* A, const void* B);
  static Integer ComparerEnsembleHuitOctets(const void* A, const void* B);
  static Integer ComparerEnsembleNeufOctets(const void* A, const void* B);

  // Unsigned bytes, the first difference decides.
  static Integer ComparerOctets(const void* A, const void* B, Integer ATaille);

protected:
  constexpr TBaseComparer() = default;
  ~TBaseComparer() = default;
};

// A type declares its comparer with a constant of a class derived from TComparerDecl and the trait
// DefaultComparer<T> (objets/AttributsRTTI.h) pointing at it.
class TComparerDecl : public TBaseComparer {
public:
  virtual IRef<IComparateurNonType> GetComparateur() const = 0;

protected:
  constexpr TComparerDecl() = default;
  ~TComparerDecl() = default;
};

IRef<IComparateurNonType> ComparateurDeFonction(TypeFoncComparaisonNonType AFonction);

class TInfosGlobalesComparateurs final
    : public TSingletonInfosGlobales<TInfosGlobalesComparateurs, IRef<IComparateurNonType>> {
public:
  // First rule that applies: the DefaultComparer attribute; then by kind and size (signed and unsigned
  // integers each by their own width); nil for the kinds without a library comparer.
  static IRef<IComparateurNonType> CreerInfo(PTypeInfo ATypeInfo, Integer ATaille);
  static void PreEnregistrer(TTable& ATable);
};
