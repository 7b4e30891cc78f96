#pragma once
// The statistics object of a skinned list in its spreadsheet mode: the list side of the statistics, which
// gathers a column's cells, names cells and levels, marks columns and shows cells in the list. Freed with
// its last interface reference; the list outlives it. Main thread only.

#include "listes/listes/statistiques/StatistiquesListe.h"

class TZvCustomSkinListe;

inline constexpr TChaineRessource GenStatsObjectListe_RS_Niveau{u"Niveau %d", u"GenStatsObjectListe_RS_Niveau"};

class TGenStatsObjectListe final : public TGenStatsObject {
  NORVIK_CLASSE(TGenStatsObjectListe, TGenStatsObject);

  explicit TGenStatsObjectListe(TZvCustomSkinListe& AListe) : FListe(AListe) {}

  bool ChargerCellulesColonne(TAbstractInfoColonneBase* AColonne) override;
  QList<TAbstractInfoColonneBase*> GetColonnes(String& ANomColonneTri1, String& ANomColonneTri2) override;
  String GetReferenceCellule(const TPoint& APosition) override;
  TAbstractInfoColonneBase* GetColonne(Integer ARang) override;
  QStringList GetLibellesNiveaux() override;
  void MettreEnEvidenceColonnes(TAbstractInfoColonneBase* AColonne,
                                TAbstractInfoColonneBase* AColonneSecondaire) override;
  // Frames the cells on the grid's picture, the first one brought into view; the selection stays as it is,
  // so that the statistics are not computed again.
  void SelectionnerCellules(const QList<TPoint>& APositions) override;

  // The kind most of the cells have, blank texts and undescribed cells left out; the lowest on a tie.
  static TypeDrawCell GenreDominant(const QList<TypeInfosCell>& ACellules);

protected:
  ~TGenStatsObjectListe() override = default;

private:
  TZvCustomSkinListe& FListe;
};
