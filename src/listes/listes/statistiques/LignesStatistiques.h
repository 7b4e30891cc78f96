#pragma once
// The numeric statistics of selected cells as a list shows them: one block per grouping level (or one over
// all levels), each a header row and five rows, minimum, maximum, sum, average and count, whose columns are
// the source columns of each cell kind and, for a kind found in several columns, the calculation over all of
// them. The display table owns the results of its blocks; the columns read them. Main thread only.

#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/statistiques/StatistiquesListe.h"
#include "listes/listes/tables/XiTableAffListe.h"

#include <boost/describe/class.hpp>

#include <array>
#include <functional>
#include <map>
#include <vector>

inline constexpr TChaineRessource LignesStatistiques_RS_Fonctions{u"Fonctions", u"LignesStatistiques_RS_Fonctions"};
inline constexpr TChaineRessource LignesStatistiques_RS_Nombre{u"Nombre", u"LignesStatistiques_RS_Nombre"};
inline constexpr TChaineRessource LignesStatistiques_RS_Date{u"Date", u"LignesStatistiques_RS_Date"};
inline constexpr TChaineRessource LignesStatistiques_RS_Heures{u"Heures", u"LignesStatistiques_RS_Heures"};
inline constexpr TChaineRessource LignesStatistiques_RS_VolumeHoraire{u"Volume horaire",
                                                                      u"LignesStatistiques_RS_VolumeHoraire"};
inline constexpr TChaineRessource LignesStatistiques_RS_Valeur{u"Valeur", u"LignesStatistiques_RS_Valeur"};
inline constexpr TChaineRessource LignesStatistiques_RS_CalculsGroupes{u"Calculs groupés",
                                                                       u"LignesStatistiques_RS_CalculsGroupes"};
inline constexpr TChaineRessource LignesStatistiques_RS_Min{u"Min", u"LignesStatistiques_RS_Min"};
inline constexpr TChaineRessource LignesStatistiques_RS_Max{u"Max", u"LignesStatistiques_RS_Max"};
inline constexpr TChaineRessource LignesStatistiques_RS_Somme{u"Somme", u"LignesStatistiques_RS_Somme"};
inline constexpr TChaineRessource LignesStatistiques_RS_Moyenne{u"Moyenne", u"LignesStatistiques_RS_Moyenne"};
inline constexpr TChaineRessource LignesStatistiques_RS_Occurence{u"Occurence", u"LignesStatistiques_RS_Occurence"};

// A statistics column: the kind of its source cells and the source column, -1 for every column of the kind.
using TCleColonneStat = std::pair<TypeDrawCell, Integer>;
using TResultatsBloc = std::map<TCleColonneStat, TFuncResult>;
// The results of one column at one level (-1: every level); false when its cells give none.
using TCalculFonctions =
    std::function<bool(TypeDrawCell AKind, Integer AIndexOrigine, Integer ALevel, TFuncResult& AResultat)>;

// One row: a block's header (FCumul) or one of its function rows.
struct TLigneAffichage {
  Integer FChampTri = 0;
  bool FVisible = true;
  bool FEstDeploye = true;
  Cardinal FNumeroPere = 0;
  bool FCumul = false;
  Integer FFuncType = 0;
  Integer FRangAffiche = 0;
  String FLevelString;
  // The block's results in the table, shared by its six rows.
  Integer FBloc = -1;
};
BOOST_DESCRIBE_STRUCT(TLigneAffichage, (),
                      (FChampTri, FVisible, FEstDeploye, FNumeroPere, FCumul, FFuncType, FRangAffiche, FLevelString,
                       FBloc))

class TXiLignesAffichage final : public TXiTableAffListe<TLigneAffichage> {
  NORVIK_CLASSE(TXiLignesAffichage, TXiTableAffListe<TLigneAffichage>);

public:
  TXiLignesAffichage();

  // The blocks in ascending level order, the cells outside any level (0) last; ANiveaux names the blocks
  // by rank, and a block past its names has no title. A block whose columns give no result is left out.
  void Construire(QList<Integer> ALevels, const std::vector<String>& ANiveaux,
                  const std::vector<TCleColonneStat>& AColonnes, const TCalculFonctions& ACalculer);
  // A header and its five function rows.
  void AjouterBloc(Integer ARang, const String& ATitre, TResultatsBloc AResultats);
  // Nil for a row without results.
  const TResultatsBloc* ResultatsBloc(const TLigneAffichage& ALigne) const;
  void Vider() override;

  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override;
  Integer ComparerLignes(const TLigneAffichage& A, const TLigneAffichage& B) override;

protected:
  ~TXiLignesAffichage() override = default;

private:
  std::vector<TResultatsBloc> FBlocs;
};

// A column of the statistics list: the function names (kind dwDefault) or the results of one source column
// of a kind, or of all of them (index -1).
class TInfoColStat final : public TInfoColonne {
  NORVIK_CLASSE(TInfoColStat, TInfoColonne);

public:
  // Named by the list's column count at its creation; its long title is the kind's. ANombreColonnesListe
  // outlives the column.
  TInfoColStat(TypeDrawCell AType, TXiLignesAffichage& ALignes, Integer AIndexOrigine,
               const Integer& ANombreColonnesListe);
  static String TitreGenre(TypeDrawCell AType);
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) override;

  TypeDrawCell FType;
  Integer FIndexColOrigine;

protected:
  ~TInfoColStat() override = default;

private:
  TXiLignesAffichage& FLignes;
  // The list's column count, which a header spans.
  const Integer& FNombreColonnesListe;
};
