#pragma once
// A few rows of plain texts shown in the list component, one text per cell, in the order given, one row
// selected at a time: the accounts of the access-control editor, the certificates of a store. The list keeps
// the columns; this object keeps the rows and must outlive the list's use of them. Main thread only.

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/tables/XiTableAffListe.h"

#include "plateforme/Possession.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QStringList>

#include <utility>

struct TLigneTextes {
  // The row's index in the texts given.
  Cardinal Rang = 0;
  // Written by the table: the display order, and whether the row shows.
  Cardinal ValeurTri = 0;
  bool Visible = true;
};
BOOST_DESCRIBE_STRUCT(TLigneTextes, (), (Rang, ValeurTri, Visible))

// Rows in the order of their rank.
class TTableLignesTextes final : public TXiTableAffListe<TLigneTextes> {
  NORVIK_CLASSE(TTableLignesTextes, TXiTableAffListe<TLigneTextes>);

  TTableLignesTextes();
  bool CompareParCle(const TLigneTextes& A, const TLigneTextes& B, Integer, Integer& AResultat) override;
};

class TListeTextes {
public:
  // Columns of those titles and widths (pixels at 96 DPI) on AListe.
  TListeTextes(TZvCustomSkinListe& AListe, const QList<std::pair<String, Integer>>& AColonnes);
  ~TListeTextes();
  TListeTextes(const TListeTextes&) = delete;
  TListeTextes& operator=(const TListeTextes&) = delete;

  // Shows those rows; the selection goes to ASelection (-1: none).
  void SetLignes(const QList<QStringList>& ALignes, Integer ASelection = -1);
  const QList<QStringList>& GetLignes() const { return FLignes; }
  // The text of that article of the table in that column; empty when either is missing.
  String GetTexteArticle(Cardinal ANumero, Integer AColonne) const;
  // The row at that rank of the display (from 0), -1 beyond.
  Integer GetLigneAuRang(Integer ARang) const;
  // The selected row, -1 when none.
  Integer GetLigneSelectionnee() const;
  void Selectionner(Integer ALigne);
  TZvCustomSkinListe& GetListe() const { return FListe; }

private:
  TZvCustomSkinListe& FListe;
  TPossede<TTableLignesTextes> FTable;
  QList<QStringList> FLignes;
};
