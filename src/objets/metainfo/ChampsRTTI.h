#pragma once
// Field descriptions of a record type, walked from its type information: each field (and, recursively, each
// field of a nested record and each element of a fixed array) with its dotted name, its C++ offset from the
// start of the outermost record, its nominal size, its type and the comparer, serialiser and string
// representation its type gets. Record comparers are built on them from field names: a leading "!" sorts
// descending, a trailing "^" compares a string field ignoring case and accents.
//
// Built on one thread and only read afterwards. A TComparateurChamps must not outlive its TInfosChamps.

#include "objets/metainfo/BaseComparer.h"
#include "objets/metainfo/BaseSerializer.h"
#include "objets/metainfo/InfoTypes.h"
#include "plateforme/Exceptions.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

NORVIK_DECLARER_EXCEPTION(EExceptionErreurCreationIndex, Exception);

enum class TypeModeFiltreChamps : Byte { mfRaw, mfStd };

// A field as a list shows it: its text, and its value for what sorts or draws by value.
struct TValueAffichable {
  String AsString;
  QVariant Value;
};

class TInfoChamp final {
public:
  TInfoChamp(TInfoChamp* AParent, const String& ANom, Integer AOffset, Integer ASize, PTypeInfo ATypeInfo);

  const String& NomChamp() const { return FNomChamp; }
  TInfoChamp* Parent() const { return FParent; }
  Integer Offset() const { return FOffset; }
  // -1 for a field without type information.
  Integer Size() const { return FSize; }
  PTypeInfo GetTypeInfo() const { return FTypeInfo; }
  TTypeKind TypeKind() const { return FTypeKind; }
  const IRef<IComparateurNonType>& Comparateur() const { return FComparateur; }
  void SetComparateur(const IRef<IComparateurNonType>& AComparateur) { FComparateur = AComparateur; }
  TSerialiseur_ Serialiseur() const { return FSerialiseur; }
  void SetSerialiseur(TSerialiseur_ ASerialiseur) { FSerialiseur = ASerialiseur; }
  TClassStringReprDecl StringRepr() const { return FStringRepr; }
  // For a fixed array, the labels of its positions.
  const QStringList& ValeursEnum() const { return FValeursEnum; }
  void SetValeursEnum(const QStringList& AValeurs) { FValeursEnum = AValeurs; }

  // "name @offset : tkKind".
  String ToString() const;
  // The field of the record at AData in a QVariant of the field's C++ type (a fixed array as the list of its
  // elements); invalid without type information.
  QVariant GetValue(const void* AData) const;
  // The field of the record at AData as text; never raises.
  String StrContenuChamp(const void* AData) const;
  // For an enumeration, whether the stored ordinal lies in the type's range; true for other kinds.
  bool CheckValue(const void* AData) const;
  // Read or write the field only when its type is exactly Boolean (Cardinal); otherwise false (0) and no write.
  bool GetBoolean(const void* APourContenu) const;
  void SetBoolean(void* APourContenu, bool ADeValeur) const;
  Cardinal GetCardinal(const void* APourContenu) const;
  void SetCardinal(void* APourContenu, Cardinal ADeValeur) const;
  // Whether an enclosing field has a string representation.
  bool Parent_Has_Repr() const;

private:
  const void* Adresse(const void* AData) const { return static_cast<const char*>(AData) + FOffset; }

  String FNomChamp;
  TInfoChamp* FParent;
  Integer FOffset;
  Integer FSize;
  PTypeInfo FTypeInfo;
  TTypeKind FTypeKind;
  IRef<IComparateurNonType> FComparateur;
  TSerialiseur_ FSerialiseur;
  TClassStringReprDecl FStringRepr;
  QStringList FValeursEnum;
};

class TInfosChamps final {
public:
  TInfosChamps() = default;
  TInfosChamps(const TInfosChamps&) = delete;
  TInfosChamps& operator=(const TInfosChamps&) = delete;

  // Takes ownership; EListError when a field of that name, ignoring case, is already there.
  TInfoChamp* Ajouter(std::unique_ptr<TInfoChamp> AChamp);

  // The description named ANomChamp ignoring case, or nil; nil also for a nil AInfosChamps.
  static TInfoChamp* GetInfoChamp(const TInfosChamps* AInfosChamps, const String& ANomChamp);
  TInfoChamp* GetInfoChamp(const String& ANomChamp) const { return GetInfoChamp(this, ANomChamp); }

  qsizetype Nombre() const { return static_cast<qsizetype>(FChamps.size()); }
  TInfoChamp* Champ(qsizetype AIndice) const { return FChamps.at(static_cast<std::size_t>(AIndice)).get(); }
  QStringList GetNomChamps() const;
  QStringList NomsChamps(TypeModeFiltreChamps AFiltre) const;
  QStringList StrContenuSimple(const void* AData, TypeModeFiltreChamps AFiltre) const;
  QList<TValueAffichable> GetValuesAffichables(const void* AData, TypeModeFiltreChamps AFiltre) const;
  QStringList ContenuInexistant(TypeModeFiltreChamps AFiltre) const;
  String ToString() const;

private:
  QList<TInfoChamp*> Filtrer(TypeModeFiltreChamps AFiltre) const;

  QHash<String, TInfoChamp*> FChampsParNom;
  std::vector<std::unique_ptr<TInfoChamp>> FChamps;
};

// The fields of the record type ATypeInfo: with ARecursif, nested records and fixed-array elements too;
// without, the top-level fields only (fixed arrays of several dimensions left out). Empty when ATypeInfo is
// not a record.
std::unique_ptr<TInfosChamps> CreerInfosChamps(PTypeInfo ATypeInfo, bool ARecursif);

class TComparateurChamps final {
public:
  // From field names ("!" descending, "^" ignoring case and accents for strings); raises
  // EExceptionErreurCreationIndex for an unknown field or a field without comparer.
  TComparateurChamps(const QStringList& AChamps, const TInfosChamps* AInfosChamps);
  // From descriptions, all ascending, each with its own comparer.
  explicit TComparateurChamps(const QList<TInfoChamp*>& ATableauChamps);

  Integer NbChamps() const { return static_cast<Integer>(FComparateurs.size()); }
  // Compares on the first ALevel fields, all of them when ALevel <= 0.
  Integer ComparerArticles(const void* ARecord1, const void* ARecord2, Integer ALevel = 0) const;
  QList<TInfoChamp*> GetChamps() const;
  // "[a, !b]".
  String ToString() const;

private:
  struct TypeComparateur {
    TInfoChamp* FField;
    Integer FOffset;
    IRef<IComparateurNonType> FComparateur;
    bool FInverse;
  };
  std::vector<TypeComparateur> FComparateurs;
};
