#pragma once
// Any article collection shown as a display table: each article becomes one row whose cells are its field
// values, converted once into typed values so that sorting never reads text again; the article number is
// the first cell. Rows can be sorted by a cell, grouped under group rows by one or several fields, and
// filtered. Later changes of the source are not followed. Main thread only.

#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "listes/listes/tables/XiTableAffListe.h"

#include <boost/describe/class.hpp>

#include <functional>

class TInfoChamp;

inline constexpr TChaineRessource ZvXiTableOverview_RS_Serialisation{u"Sérialisation table...",
                                                                     u"ZvXiTableOverview_RS_Serialisation"};
inline constexpr TChaineRessource ZvXiTableOverview_RS_Decoupage{u"Découpage des données...",
                                                                 u"ZvXiTableOverview_RS_Decoupage"};

enum class TypeAffichable : Byte {
  sDate,
  sTime,
  sDuree,
  sColor,
  sFloat,
  sInt,
  sInt64,
  sUInt,
  sUInt64,
  sPointer,
  sString,
  sDynArray,
  sOther
};

// The kind of a field from its declared type; sUInt without description.
TypeAffichable TypeAffichableDe(const TInfoChamp* AChamp);

// One cell: its text and its typed value.
struct TChampInfo {
  String Champ;
  String Vue;
  bool RefInvalide = false;
  TypeAffichable TypeAff = TypeAffichable::sOther;
  double Value = 0;
  Integer IntValue = 0;
  Cardinal UIntValue = 0;
  Int64 Int64Value = 0;
  UInt64 UInt64Value = 0;
};

// Negative, zero or positive, by the kind of A.
Integer ComparerChampsInfo(const TChampInfo& A, const TChampInfo& B);
// The cell of a typed value; false for the kinds it does not format.
bool FormaterCellule(const TChampInfo& AChamp, TypeInfosCell& AInfosCell);

struct TypeLigneTable {
  Integer FChampTri = 0;
  bool FVisible = false;
  // For a group row: the field it groups by.
  const TInfoChamp* FGroupByChamp = nullptr;
  Cardinal FNumeroPere = 0;
  bool FEstDeploye = false;
  bool FFiltre = false;
  TChampInfo FTitle;
  Integer FCntFils = 0;
  bool FEstUnPere = false;
  Cardinal FNumeroDistant = 0;
  bool FReference = false;
  QList<TChampInfo> Champs;

  // "#ErrField" beyond the cells.
  String GetStrChamp(Integer ACol) const;
  bool GetRefInvalide(Integer ACol) const;
};
// The fields that the display table binds by name.
BOOST_DESCRIBE_STRUCT(TypeLigneTable, (), (FChampTri, FVisible, FNumeroPere, FEstDeploye, FNumeroDistant))

// Message, position, maximum.
using TOnProgressProc = std::function<void(const String& AMessage, Integer APosition, Integer AMaximum)>;

class TTableXiData : public TXiTableAffListe<TypeLigneTable> {
  NORVIK_CLASSE(TTableXiData, TXiTableAffListe<TypeLigneTable>);

public:
  explicit TTableXiData(TOnProgressProc AProgression);

  // Every article of ATable as a row; a failure midway keeps the rows made.
  virtual IRef<IInterfaceurListe> ChargerTable(TCustomXi* ATable);
  TCustomXi* GetTable() const { return FTable; }
  // Filtered rows are hidden.
  bool EstAffichable(const TypeLigneTable& ALigne) override { return !ALigne.FFiltre; }

protected:
  ~TTableXiData() override = default;

  TOnProgressProc FProgression;
  TCustomXi* FTable = nullptr;

private:
  void Progresser(const String& AMessage, Integer APosition, Integer AMaximum);
};

class TAffichageTableXi : public TTableXiData {
  NORVIK_CLASSE(TAffichageTableXi, TTableXiData);

public:
  explicit TAffichageTableXi(TOnProgressProc AProgression) : TTableXiData(std::move(AProgression)) {}

  IRef<IInterfaceurListe> ChargerTable(TCustomXi* ATable) override;
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override;
  Integer ComparerLignes(const TypeLigneTable& A, const TypeLigneTable& B) override;
  // Groups the rows by the field (cell ANumCellule) under group rows, or ungroups them when it groups already.
  void Grouper(const TInfoChamp* AChamp, Integer ANumCellule);
  // Group rows are never filtered.
  void FiltrerLigne(Cardinal ANumero, bool AFiltre);
  void AnnulerFiltre();
  const QList<const TInfoChamp*>& GetGroupBys() const { return FGroupBys; }
  Integer GetColTri() const { return FColTri; }
  void SetColTri(Integer ACol) { FColTri = ACol; }

protected:
  ~TAffichageTableXi() override = default;

private:
  // The rows of AFils (no group rows) under new group rows of parent APere, one per distinct text.
  void GrouperLignes(const QList<Cardinal>& AFils, Cardinal APere, const TInfoChamp* AChamp, Integer ANumCellule);

  Integer FColTri = 0;
  QList<const TInfoChamp*> FGroupBys;
};

// The column of one field of the rows ("Numero" without field).
class TInfoColXi : public TZvInfoColonneClientGraphique {
  NORVIK_CLASSE(TInfoColXi, TZvInfoColonneClientGraphique);

public:
  TInfoColXi() = default;

  // AIndex ≥ 0 shows the column at that place; the list owns the column.
  void CreateCol(TZvSkinListe* AListe, TAffichageTableXi* AAffichageXi, Integer AIndex, const String& ALong,
                 const TInfoChamp* AChamp, TCustomXi* ATable, const TInfoChamp* AParent);
  void SetIndexChamp(Integer AIndex) { FIndexChamp = AIndex; }
  Integer GetIndexChamp() const { return FIndexChamp; }
  const TInfoChamp* GetChamp() const { return FChamp; }
  TypeAffichable GetTypeAff() const { return FTypeAff; }

  bool GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) override;
  bool CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul, TypeInfosCell& ASpecialiserCell) override;

protected:
  ~TInfoColXi() override = default;

  const TInfoChamp* FChamp = nullptr;
  TCustomXi* FTable = nullptr;
  const TInfoChamp* FParent = nullptr;
  TypeAffichable FTypeAff = TypeAffichable::sUInt;
  Integer FIndexChamp = 0;
  TAffichageTableXi* FAffichageXi = nullptr;
};
