#pragma once
// The selection of a grid: the selected rows (data rows, 1 = grid row FixedRows) in row mode, the selected cells
// in cell mode (goCellSelect), the anchor of a range of rows, the columns selected whole, the selection manager
// handed to the display table and the copy of the selection that the table remembers by keys, and the deployment
// of a tree table's grouping rows, which the selection follows. The two selection tables stay the grid's (the
// parts below this one read them) and are kept and read here through the grid's friendship, as is its report of
// a changed selection; the rest is read through the grid's public operations. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrilleModele.h"
#include "listes/listes/grille/ProprietaireGrilleRecherche.h"
#include "listes/listes/grille/ProprietaireGrilleSelection.h"
#include "listes/listes/tables/I_InterfaceurListe.h"
#include "plateforme/RefFaible.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

class TNorvikListe;

class TSelectionGrille final {
public:
  // The owners outlive the part, which belongs to the grid.
  TSelectionGrille(TNorvikListe& AGrille, TProprietaireGrilleSelection& AProprietaire,
                   TProprietaireGrilleDisposition& ADisposition, TProprietaireGrilleModele& AModele,
                   TProprietaireGrilleRecherche& ARecherche)
      : FGrille(AGrille),
        FProprietaire(AProprietaire),
        FDisposition(ADisposition),
        FModele(AModele),
        FRecherche(ARecherche) {}
  TSelectionGrille(const TSelectionGrille&) = delete;
  TSelectionGrille& operator=(const TSelectionGrille&) = delete;

  // The display table's manager for the table now attached; the managers of earlier attachments are cut.
  IRef<ISelectionManagerListe> CreerGestionSelection();
  // Cuts the managers given: they answer nothing from now on.
  void OublierGestionSelection() { FCibleGestionSelection.reset(); }
  // The display table's side: the selected rows as its articles, set without repaint nor report.
  void AffecterArticlesSelectionnes(const QList<Cardinal>& ANumeros);
  QList<Cardinal> GetArticlesSelectionnes();

  // Selection. Rows are data rows (1 = grid row FixedRows) in row mode; cells are grid cells in cell mode
  // (goCellSelect), kept in the order of their selection. AFixes asks the fixed columns' rule too.
  const TypeEnsemble<Cardinal>& LignesSelectionnees() const;
  const QList<TListCoord>& CellulesSelectionnees() const;
  bool EstLigneSelectionnee(Cardinal ALigne) const;
  bool CelluleDansSelection(const TListCoord& ACell) const;
  bool EstCelluleSelectionnable(const TListCoord& ACell, bool AFixes);
  // The same without asking the owner for a row without grouping.
  bool EstCelluleSelectionnableSansRequete(const TListCoord& ACell, bool AFixes);
  static bool LigneAvecCelluleSelectionnee(const QList<TListCoord>& ACellules, Integer ARow);
  // False, changing nothing, on a fixed row, or a fixed column without AvecSelectionFixedCol.
  bool SelectionnerSurClic(TListCoord ACell, TShiftState AShift);
  void SelectionnerLigneSeule(const TListCoord& ACell);
  void SelectionnerCellule(TListCoord ACell);
  // From the anchor row to ACell's row; the range replaces the selection.
  void EtendreSelectionLignes(const TListCoord& ACell);
  void SelectionnerBlocCellules(TListCoord ADe, TListCoord AA);
  // Rows of height 0 are left out.
  void AffecterLignesSelectionnees(const TypeEnsemble<Cardinal>& ALignes);
  bool SelectionnerLigne(Cardinal ALigne);
  bool DeselectionnerLigne(Cardinal ALigne);
  Cardinal GetLigneSelectionnee(Integer APosition) const;
  void SetLignesSelectionnees(const QList<Cardinal>& ALignes);
  void ViderLignesSelectionnees();
  void DeselectionnerTout();
  void SelectionnerTout();
  void DeselectionnerColonnes();
  // APosition among the visible columns, from 0.
  void SelectionnerColonne(Integer APosition, bool ASelectionner);
  void SelectionnerColonneSeule(Integer APosition);
  void SelectionnerColonnes(Integer ADe, Integer AA);
  void RendreLignesSelectionneesVisibles();
  void RendreCellulesSelectionneesVisibles();
  // The data row a range of rows starts from; 0 before the first.
  Integer LigneAncre() const { return FLigneAncre; }
  // The records of the selected cells for a use: in selection order for the statistics and the parser, in
  // row order (whole rows in row mode) for display and copy.
  QList<TypeInfosCell> GetInfosCellsSelection(TypeInfoCellExport AUsage);
  void MettreAJourStatistiquesSelection();
  // When rows are selected and the owner accepts, deletes them.
  void SupprimerSelection();
  void SelectionnerEtCliquer(Integer ACol, Integer ARow);

  // Grouping rows of a tree table: one cumul, all of them, or the tree down to a level (all of it for the
  // number of levels). Nothing while the search panel is shown; the selection follows the articles.
  // DeployerCumul is false when the cumul is so already or cannot change.
  bool DeployerCumul(const TypeInfoCumul& ACumul, bool ADeployer, Cardinal AArticle);
  void DeployerTout(bool ADeployer);
  void DeployerNiveau(Integer ANiveau);

private:
  // Tells the display table that remembers the selection by keys of the whole set.
  void MemoriserSelectionTable();
  void BasculerLigne(const TListCoord& ACell);
  bool AvecArborescence();
  // The selection as article numbers by grid row, kept between the start and the end of a deployment.
  void MemoriserSelection();
  void RestaurerSelection(const QList<Cardinal>& ANumeros);
  // ADeployerTable changes the display table; when it did, the row count and the selection follow and the owner
  // is told.
  bool Deployer(bool ADeployer, const std::function<bool(QList<Cardinal>&)>& ADeployerTable);

  TNorvikListe& FGrille;
  TProprietaireGrilleSelection& FProprietaire;
  TProprietaireGrilleDisposition& FDisposition;
  TProprietaireGrilleModele& FModele;
  TProprietaireGrilleRecherche& FRecherche;
  Integer FLigneAncre = 0;
  // The grid as the selection manager held by the display table sees it, one per attachment.
  std::optional<TCibleRefsFaibles<TNorvikListe>> FCibleGestionSelection;
  // The selection by grid row during a deployment.
  QHash<Integer, Cardinal> FNumerosSelection;
};
