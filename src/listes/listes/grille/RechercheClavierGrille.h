#pragma once
// The type-ahead search of a grid: the text typed in the grid, when it ends, the row the owner's parser or
// the sort column's cells choose for it, and the frame drawn around that column while it lasts. It owns the
// text, its end, the display mode and the cells of the sort column read at the first keystroke; the grid's
// private walk over a column's cells is reached through the grid's friendship, the rest through its public
// operations. Main thread only.

#include "listes/listes/grille/ProprietaireGrilleRecherche.h"
#include "listes/listes/parseur/ParseurListe.h"

#include <QList>

#include <array>
#include <memory>
#include <vector>

class TCanvas;
class TNorvikListe;

class TRechercheClavierGrille final {
public:
  // AGrille and AProprietaire outlive the part, which belongs to the grid.
  TRechercheClavierGrille(TNorvikListe& AGrille, TProprietaireGrilleRecherche& AProprietaire)
      : FGrille(AGrille), FProprietaire(AProprietaire) {}
  TRechercheClavierGrille(const TRechercheClavierGrille&) = delete;
  TRechercheClavierGrille& operator=(const TRechercheClavierGrille&) = delete;

  // A character typed in the grid without Ctrl nor Alt, Return aside: a printable one extends the search,
  // Backspace shortens it, Escape ends it. A key the search takes becomes null.
  void Frapper(QChar& AKey);
  // Ends the search; the frame goes with it.
  void ReinitialiserRecherche();
  // The rows changed: the cells kept are read again at the next keystroke.
  void ViderCacheRecherche();
  const String& TexteRecherche() const { return FTexteRecherche; }
  const TMatchParse& DerniereCorrespondance() const { return FCorrespondance; }
  // 0 nothing shown, 1 the sort column framed, 2 the owner's parser chose.
  Integer ModeAffichage() const { return FModeAffichage; }
  // The cells kept of column ColonneParseur, one per data row; -1 while none is kept.
  const QList<TypeCelluleParseur>& CellulesParseur() const { return FCellulesParseur; }
  Integer ColonneParseur() const { return FColonneParseur; }
  // The kind of most cells, empty texts and undescribed cells aside; dwDefault when none counts.
  static TypeDrawCell GetTypeDrawCellMajoritaire(const QList<TypeCelluleParseur>& ACellules);
  // The frame around the sort column and the text typed beside the row found, while the column is framed.
  void DessinerCadreRecherche(TCanvas& ACanvas);

private:
  // The text against the cells of the sort column: of the whole column, or of the rows of ADepart's level
  // under its parent when a row is selected. False when nothing matched.
  bool RechercherParColonne(Integer ADepart, bool AAvecSelection);
  void ChargerCellulesParseur(Integer ACol);
  // Room for ALongueur more characters of the cells' texts, in a block that never moves.
  char16_t* PlaceTexteParseur(qsizetype ALongueur);

  TNorvikListe& FGrille;
  TProprietaireGrilleRecherche& FProprietaire;
  String FTexteRecherche;
  Integer FModeAffichage = 0;
  // The search ends at this time of THorlogeApplication, even if its timer has not come yet.
  Int64 FFinRecherche = 0;
  TMatchParse FCorrespondance;
  // Per data row of the sort column, only what the parser reads; built at the first keystroke. Their texts
  // view FBlocsTextesParseur, filled in order up to FBlocTexte and FPositionTexte; both keep their memory when
  // emptied, for the next search.
  QList<TypeCelluleParseur> FCellulesParseur;
  std::vector<std::unique_ptr<char16_t[]>> FBlocsTextesParseur;
  std::size_t FBlocTexte = 0;
  qsizetype FPositionTexte = 0;
  // Counted while the cells are read, for the searches of the whole column: the cells of each kind, as
  // GetTypeDrawCellMajoritaire counts them, and the lowest and highest level.
  std::array<Integer, 256> FGenresParseur{};
  Integer FNiveauMinParseur = 0;
  Integer FNiveauMaxParseur = 0;
  Integer FColonneParseur = -1;
};
