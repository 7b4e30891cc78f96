#pragma once
// The columns of a grid: the table by creation, which owns them and numbers them from 1, the display order of
// all of them, the order of entry on the creation row, the column groups, and the widths and visibility they
// carry, the group titles' rectangles and the cells' spreadsheet names. The visible columns' table stays the grid's
// (its painting, copy and keyboard read it) and is kept here through the grid's friendship, as are the grid's
// deferred-work flags; the drawing information and a cell's rectangle in it, which the geometry computes, come
// through the grid's private operations; the rest is read through the grid's public operations. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/colonnes/TypeInfoColonne.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"

#include <QList>
#include <QStringList>

class TNorvikListe;

class TColonnesGrille final {
public:
  // AGrille and AProprietaire outlive the part, which belongs to the grid.
  TColonnesGrille(TNorvikListe& AGrille, TProprietaireGrilleDisposition& AProprietaire)
      : FGrille(AGrille), FProprietaire(AProprietaire) {}
  TColonnesGrille(const TColonnesGrille&) = delete;
  TColonnesGrille& operator=(const TColonnesGrille&) = delete;
  // Frees the columns left; the grid frees its own earlier, while it is whole.
  ~TColonnesGrille() { LibererColonnes(); }

  // Takes AColonne, given once, and answers its number.
  Integer AjouterInfoColonne(TAbstractInfoColonneBase* AColonne);
  void SupprimerInfosColonnes();
  // Frees every column without laying the grid out again: the grid goes.
  void LibererColonnes();
  Integer GetNombreInfosColonnes() const { return Integer(FParCreation.Nombre()); }
  const QList<TAbstractInfoColonneBase*>& ColonnesParCreation() const { return FParCreation.Colonnes(); }

  // Numbers count from 1 in the order of creation, positions from 1 in display order; -1 names none.
  TAbstractInfoColonneBase* GetInfoColonneGrille(Integer ACol) const;
  TAbstractInfoColonneBase* GetInfoColonne(Integer ANumero) const;
  TAbstractInfoColonneBase* GetInfoColonneNom(const String& ANom) const;
  TAbstractInfoColonneBase* GetInfoColonneVisibleNom(const String& ANom) const;
  // 0-based position in display order of all the columns.
  TAbstractInfoColonneBase* GetInfoColonneRang(Integer ARang) const;
  // 1-based position among the visible columns.
  TAbstractInfoColonneBase* GetInfoColonneVisible(Integer APosition) const;
  String GetNomColonne(Integer ANumero) const;
  Integer GetNumeroColonneRang(Integer APosition) const;
  String GetNomColonneVisible(Integer APosition) const;
  bool EstColonneNumeroVisible(Integer ANumero) const;
  Integer GetNumeroColonne(const String& ANom) const;
  Integer GetPositionColonne(const String& ANom) const;
  // 0 when the column is not in that table.
  Integer GetRangColonne(Integer ANumero) const;
  Integer GetRangVisibleColonne(Integer ANumero) const;
  Integer GetNumeroColonneVisible(Integer APosition) const;
  QStringList GetNomsColonnesVisibles() const;
  bool EstColonneVisible(const String& ANom) const;
  const QList<TAbstractInfoColonneBase*>& Colonnes() const { return FColonnes; }

  void SetColonneNumeroVisible(Integer ANumero, bool AVisible);
  // Showing needs an allowed column; hiding one that is always visible does nothing.
  void SetColonneVisible(const String& ANom, bool AVisible);
  void DeplacerColonneNumero(Integer ANumero, Integer APosition);
  void DeplacerColonne(const String& ANom, Integer APosition);
  // The visible column at ADe goes to AA (both from 0, different, in the table); its place among all the
  // columns follows. False when either is not in the display order.
  bool DeplacerColonneVisible(Integer ADe, Integer AA);
  void ReordonnerColonnesVisibles();
  // Both tables again from saved numbers and visibility flags of the same length.
  void RestaurerColonnes(const QList<Integer>& ANumeros, const QList<bool>& AVisibles);
  // The order in which entry on the creation row visits the columns.
  const QList<Integer>& OrdreSaisieColonnes() const { return FOrdreSaisie; }
  void SetOrdreSaisieColonne(Integer ANumero, Integer APosition);

  Integer GetLargeurColonne(const String& ANom) const;
  Integer GetLargeurColonneNumero(Integer ANumero) const;
  void SetLargeurColonneNumero(Integer ANumero, Integer ALargeur);
  void AppliquerLargeursParDefaut();
  // ALargeur kept between the column's bounds, in characters of the cell font plus the cell margins.
  Integer BornerLargeurColonne(Integer ACol, Integer ALargeur);
  // The grid's column count and widths from the visible columns; deferred by an update block.
  void MettreAJourColonnes();
  // The widths of the grid back into the visible columns, each change told to the owner.
  void ReporterLargeursColonnes();

  // Column groups: titles over adjacent columns, one group per (identifier, title row).
  Integer AjouterColonneAGroupe(const String& ANom, Integer AID, Integer ARow, const String& ATitre);
  bool ChercherGroupeID(Integer AID, Integer ARow, TGroupeColonne& AGroupe) const;
  bool ChercherGroupeColonne(const String& ANom, Integer ARow, TGroupeColonne& AGroupe) const;
  bool AvecGroupesColonnes() const { return !FGroupes.isEmpty(); }
  void ViderGroupesColonnes() { FGroupes.clear(); }
  void SetTitreGroupe(Integer AID, const String& ATitre, Integer ARow);
  void RemplacerGroupe(const TGroupeColonne& AGroupe);
  const QList<TGroupeColonne>& GroupesColonnes() const { return FGroupes; }
  // The rectangle of a column's title on title row ARow: over its whole group when it has one (the group's
  // identifier is answered), else stretched over the title rows without a group (0 is answered). ACol is one
  // more than the title's grid column.
  Integer CalculerRectTitreGroupe(const String& ANom, Integer ACol, TRect& ARect, Integer ARow, bool ATous,
                                  bool ADerniereVisible, TAbstractInfoColonneBase* AColonne);

  // Cell names as a spreadsheet shows them: "A" … "Z", "AA" … "ZZ" for the columns, data rows from 1.
  static String GetLettresColonne(Integer ACol);
  String GetNumeroLigneAffiche(Integer ARow) const;
  String GetNomCellule(const TListCoord& ACell) const;

private:
  TNorvikListe& FGrille;
  TProprietaireGrilleDisposition& FProprietaire;
  TTableInfoColonne FParCreation;
  QList<TAbstractInfoColonneBase*> FColonnes;
  QList<TGroupeColonne> FGroupes;
  QList<Integer> FOrdreSaisie;
};
