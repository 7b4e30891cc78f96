#pragma once
// The statistics of a set of list cells, computed at once each time the list hands over its selected cells:
// the numeric cells as rows, from which minimum, maximum, sum, average and count are computed per kind,
// column and level; the cells grouped by caption (intervals for many distinct numbers, years, months or days
// for dates, hours, minutes or seconds for times), largest group first; and the positions of each group's
// cells. The list side derives the statistics object for what needs the list itself. Main thread only.

#include "listes/listes/composant/I_GenerationStatistiquesListe.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <array>
#include <vector>

// The five results of the statistics of a set of cells.
enum class TFuncType : Byte { ftMin, ftMax, ftSum, ftAvg, ftCnt };
// The cell holding the minimum, the one holding the maximum, the sum, the average and the count.
using TFuncResult = std::array<TypeInfosCell, 5>;

// The colours given to the groups in turn.
inline constexpr std::array<TColor, 10> CouleursStatistiques = {0xC0DCC0, 0xFF6666, 0x66FFFF, 0x9966FF, 0x33CC99,
                                                                0xFF9966, 0x66CCFF, 0xFFCC66, 0x6699FF, 0xFFFF66};

bool EstGenreNumerique(TypeDrawCell AType);
bool EstGenreHeure(TypeDrawCell AType);
bool EstGenreTexte(TypeDrawCell AType);

// One numeric cell under study.
struct TLigneData {
  Integer FColonne = 0;
  Integer FLevel = 0;
  TypeDrawCell FType = TypeDrawCell::dwDefault;
  // The cell with the look of a statistics cell.
  TypeInfosCell FValue;
};

// The numeric cells, in the order they were added, with their number per kind.
class TXiStatsData final {
public:
  void Ajouter(const TypeInfosCell& ACellule);
  // Every counter to 0, every row gone.
  void Reinitialiser();
  const std::vector<TLigneData>& Lignes() const { return FLignes; }
  Integer NombreParType(TypeDrawCell AType) const { return FNombreParType[std::size_t(AType)]; }
  // The five functions over the rows of kind AType, of column AColonne (-1: every column) and of level
  // ANiveau (below 0: every level); NaN values are left out. False when no cell counted or AType is not
  // numeric: the results are then number cells of value 0.
  bool CalculerFonctions(TypeDrawCell AType, Integer AColonne, Integer ANiveau, TFuncResult& AResultat) const;

private:
  std::vector<TLigneData> FLignes;
  std::array<Integer, 25> FNombreParType{};
};

// Freed with its last interface reference. The first seven operations of IDataSourceListe are the list
// side's.
class TGenStatsObject : public TImplemente<TObjetInterfacable, IDataAccess, IDataSourceListe> {
  NORVIK_CLASSE(TGenStatsObject, TObjetInterfacable);

  TGenStatsObject() : TImplemente(true) {}

  QStringList GetTextes() override { return FTextes; }
  const TXiStatsData& GetDonnees() override { return FDonnees; }
  const QList<TGroupedValues>& GetValeursGroupees() override { return FValeursGroupees; }
  QList<TypeInfosCell>& GetCellules() override { return FCellules; }
  const TCellulesParLibelle& GetCellulesParLibelle() override { return FCellulesParLibelle; }
  void OperationVide() override {}

  void SetDonnees(Integer ANiveau, const QList<TypeInfosCell>* ACellules) override;
  void Vider() override;

protected:
  ~TGenStatsObject() override = default;

private:
  enum class TGroupementDate : Byte { gdJour, gdMois, gdAnnee };
  enum class TGroupementHeure : Byte { ghSeconde, ghMinute, ghHeure };

  void Calculer();
  bool EstDuNiveau(const TypeInfosCell& ACellule) const { return FNiveau < 0 || ACellule.Level == FNiveau; }
  String Libelle(TypeInfosCell& ACellule, double ALargeur, TGroupementDate ADates, TGroupementHeure AHeures,
                 bool ATextesParInitiale) const;

  QList<TypeInfosCell> FCellules;
  TCellulesParLibelle FCellulesParLibelle;
  QStringList FTextes;
  TXiStatsData FDonnees;
  QList<TGroupedValues> FValeursGroupees;
  Integer FNiveau = -1;
};
