#pragma once
// What the statistics windows of a list reach: the list through IDataSourceListe, the results of the last
// computation through IDataAccess, and each page of the window through IFicheStats. The objects that
// IDataAccess gives belong to the statistics object, live as long as it does and change with each
// computation. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "noyau/conteneurs/GenericsEnsemble.h"
#include "plateforme/Interface.h"

#include <QList>
#include <QStringList>

#include <map>

class TAbstractInfoColonneBase;
class TXiStatsData;

// One group of the selected cells, by caption.
struct TGroupedValues {
  String FCaption;
  // The sum of the values of its number and value-and-text cells, plus 1 for each of its other cells.
  double FValue = 0;
  TColor FColor = 0;
  // The kind of the first cell that made the group.
  TypeDrawCell FType = TypeDrawCell::dwDefault;
};

// For each group caption, the positions of its cells in the list of cells.
using TCellulesParLibelle = std::map<String, TypeEnsemble<Integer>>;

struct IDataAccess : IInterface {
  static constexpr TGUID IID = TGUID::De("{3A2BB027-14CC-46B1-BC3B-3711F0AA1AEE}");

  // The default texts of the cells that are not blank.
  virtual QStringList GetTextes() = 0;
  virtual const TXiStatsData& GetDonnees() = 0;
  // In decreasing order of value.
  virtual const QList<TGroupedValues>& GetValeursGroupees() = 0;
  // The cells under study, in the order the list gave them.
  virtual QList<TypeInfosCell>& GetCellules() = 0;
  virtual const TCellulesParLibelle& GetCellulesParLibelle() = 0;
  virtual void OperationVide() = 0;

protected:
  ~IDataAccess() = default;
};

struct IDataSourceListe : IInterface {
  static constexpr TGUID IID = TGUID::De("{24D2F7A6-5561-45EC-B997-638061354ECD}");

  // False when the column is not one of the list's; otherwise its statistics cells are gathered once, with
  // the kind most of them have.
  virtual bool ChargerCellulesColonne(TAbstractInfoColonneBase* AColonne) = 0;
  // The list's columns, and the names of the columns of its first and second sort cursors (empty for none).
  virtual QList<TAbstractInfoColonneBase*> GetColonnes(String& ANomColonneTri1, String& ANomColonneTri2) = 0;
  // Column letters and data-row number, as a spreadsheet names the cell.
  virtual String GetReferenceCellule(const TPoint& APosition) = 0;
  // Raises EArgumentOutOfRangeException outside the list's columns.
  virtual TAbstractInfoColonneBase* GetColonne(Integer ARang) = 0;
  // Nine names, entry i naming level i + 1.
  virtual QStringList GetLibellesNiveaux() = 0;
  // Either may be nil. Marks AColonneSecondaire, selects AColonne whole unless it is already, repaints.
  virtual void MettreEnEvidenceColonnes(TAbstractInfoColonneBase* AColonne,
                                        TAbstractInfoColonneBase* AColonneSecondaire) = 0;
  // Shows these cells in the list, the first one brought into view.
  virtual void SelectionnerCellules(const QList<TPoint>& APositions) = 0;
  // The cells under study at a level (-1: every level), copied, and the results computed again; nil only
  // stores the level.
  virtual void SetDonnees(Integer ANiveau, const QList<TypeInfosCell>* ACellules) = 0;
  // Forgets the cells and their groups; the other results stay until the next computation.
  virtual void Vider() = 0;

protected:
  ~IDataSourceListe() = default;
};

// A page of the statistics window, or the window itself.
struct IFicheStats : IInterface {
  static constexpr TGUID IID = TGUID::De("{D9B48DDB-5A05-4AEC-B21E-E0C05AB43D6F}");

  // The statistics were computed again: show them.
  virtual void Actualiser() = 0;
  // The selection was cleared.
  virtual void Reinitialiser() = 0;
  // The user is still selecting.
  virtual void SignalerSelection() = 0;
  virtual bool AvecResultats() = 0;

protected:
  ~IFicheStats() = default;
};
