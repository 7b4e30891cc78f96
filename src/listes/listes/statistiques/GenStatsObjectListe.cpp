/*
 * Reads the grid for the statistics pages and shows their answers back in it. A column's cells are
 * gathered once and stored on the column with their dominant kind, so later requests find them
 * there. Two numberings are in use and must not be mixed: positions among the visible columns for
 * reading cells and selecting a column, and ranks in the full column list for GetColonne. Framing
 * cells changes the grid's picture and not its selection, and depends on a strict order: erase,
 * scroll, draw, close the painter, present.
 */
#include "listes/listes/statistiques/GenStatsObjectListe.h"

#include "listes/listes/colonnes/TypeInfoColonne.h"
#include "listes/listes/composant/AscenseursListe.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/composant/ZvSkinListeBoutonImage.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/grille/SurvolGrille.h"

#include "vcl/graphiques/CanvasQt.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <array>

namespace {

// The two %d receive the requested rank, then the number of columns.
inline constexpr TChaineRessource GenStatsObjectListe_RS_ColonneHorsListe{
    u"Il n'y a pas de colonne %d dans la liste : elle en a %d.", u"GenStatsObjectListe_RS_ColonneHorsListe"};

// GetLibellesNiveaux returns exactly this many names, with level N at index N - 1.
constexpr Integer NombreNiveauxMax = 9;

}  // namespace

TypeDrawCell TGenStatsObjectListe::GenreDominant(const QList<TypeInfosCell>& ACellules) {
  // Indexed by the value of the kind, so any kind counted here must stay below 25.
  std::array<Integer, 25> Nombres{};
  for (const TypeInfosCell& Cellule : ACellules) {
    if (Cellule.FDrawCell == TypeDrawCell::dwDefault) continue;
    if (Cellule.FDrawCell == TypeDrawCell::dwTexte && Cellule.FTexte.isEmpty()) continue;
    ++Nombres[std::size_t(Cellule.FDrawCell)];
  }
  // The comparison is strict, so the first of equal counts is kept: with 0, 3 and 3 for values 0
  // to 2, value 1 wins. When nothing was counted the result is value 0.
  std::size_t Meilleur = 0;
  for (std::size_t Genre = 1; Genre < Nombres.size(); ++Genre)
    if (Nombres[Genre] > Nombres[Meilleur]) Meilleur = Genre;
  return TypeDrawCell(Meilleur);
}

bool TGenStatsObjectListe::ChargerCellulesColonne(TAbstractInfoColonneBase* AColonne) {
  TNorvikListe& Grille = *FListe.GetListe();
  // A hidden column is not found and gives -1, so it is refused like a nil one.
  const Integer Colonne = Integer(Grille.ColonnesVisibles().indexOf(AColonne));
  if (AColonne == nullptr || Colonne < 0) return false;
  // Cells already gathered are returned as they are; a change in the grid is not seen until
  // FStatInfosCell is emptied. A column without data rows stays empty and is read again at each
  // call.
  if (!AColonne->FStatInfosCell.isEmpty()) return true;
  QList<TypeInfosCell> Cellules;
  // Starting at FixedRows keeps the title rows out of the statistics.
  for (Integer Ligne = Grille.FixedRows(); Ligne < Grille.RowCount(); ++Ligne) {
    Cellules.append(TypeInfosCell());
    Grille.Export().GetInfosCellExport(Cellules.last(), {Colonne, Ligne}, TypeInfoCellExport::iceStat);
    // Set after the export call, so that the position is the grid's whatever that call wrote
    // there.
    Cellules.last().FCellPos = TPoint{Colonne, Ligne};
  }
  // Has to be computed before the next line moves the cells away.
  AColonne->FStatTypeCell = GenreDominant(Cellules);
  AColonne->FStatInfosCell = std::move(Cellules);
  return true;
}

QList<TAbstractInfoColonneBase*> TGenStatsObjectListe::GetColonnes(String& ANomColonneTri1, String& ANomColonneTri2) {
  ANomColonneTri1 = FListe.GetNomColonneTri(1);
  ANomColonneTri2 = FListe.GetNomColonneTri(2);
  return FListe.GetListe()->ColonnesGrille().Colonnes();
}

String TGenStatsObjectListe::GetReferenceCellule(const TPoint& APosition) {
  return FListe.GetListe()->ColonnesGrille().GetNomCellule({APosition.X, APosition.Y});
}

TAbstractInfoColonneBase* TGenStatsObjectListe::GetColonne(Integer ARang) {
  const QList<TAbstractInfoColonneBase*>& Colonnes = FListe.GetListe()->ColonnesGrille().Colonnes();
  // The rank applies to the full list, not to the visible columns. With five columns, 0 to 4 are
  // accepted, while -1 and 5 throw.
  if (ARang < 0 || ARang >= Colonnes.size())
    throw EArgumentOutOfRangeException(
        Format(String(GenStatsObjectListe_RS_ColonneHorsListe), {ARang, Integer(Colonnes.size())}));
  return Colonnes[ARang];
}

QStringList TGenStatsObjectListe::GetLibellesNiveaux() {
  QStringList Resultat;
  // The default names come first, so a level without a button still has one and the list keeps its
  // full length.
  for (Integer Niveau = 1; Niveau <= NombreNiveauxMax; ++Niveau)
    Resultat.append(Format(String(GenStatsObjectListe_RS_Niveau), {Niveau}));
  TZvAscenseurVListe* const Ascenseur = FListe.GetAscenseurV();
  if (Ascenseur == nullptr) return Resultat;
  for (std::size_t Index = 0; Index < TZvAscenseurVListe::IndexSansCumul; ++Index) {
    const TZvSkinListeBoutonImage* const Bouton = Ascenseur->BoutonNiveau(Index);
    if (Bouton == nullptr) continue;
    // The tag counts down from the number of levels: with 4 levels, tag 3 is level 1 and tag 0 is
    // level 4. Tag 4 would give 0, which the range test drops.
    const Integer Niveau = FListe.GetNombreNiveaux() - Integer(Bouton->GetTag());
    if (Niveau >= 1 && Niveau <= NombreNiveauxMax) Resultat[Niveau - 1] = Bouton->GetHint();
  }
  return Resultat;
}

void TGenStatsObjectListe::MettreEnEvidenceColonnes(TAbstractInfoColonneBase* AColonne,
                                                    TAbstractInfoColonneBase* AColonneSecondaire) {
  TNorvikListe& Grille = *FListe.GetListe();
  // All marks are cleared first, so that just the secondary column ends up highlighted. The main
  // column is shown by selection instead.
  for (TAbstractInfoColonneBase* Colonne : Grille.ColonnesGrille().Colonnes())
    Colonne->Highlighted = false;
  if (AColonneSecondaire != nullptr) AColonneSecondaire->Highlighted = true;
  // A column already selected keeps the current selection, which may include others. A hidden one
  // has no position and is not selected.
  if (AColonne != nullptr && !AColonne->Selected) {
    const Integer Position = Integer(Grille.ColonnesVisibles().indexOf(AColonne));
    if (Position >= 0) Grille.Selection().SelectionnerColonneSeule(Position);
  }
  Grille.Invalidate();
}

void TGenStatsObjectListe::SelectionnerCellules(const QList<TPoint>& APositions) {
  TNorvikListe& Grille = *FListe.GetListe();
  Grille.Survol().EffacerDessinsTemporaires();
  if (APositions.isEmpty()) return;
  // Scrolling has to precede CellRect, since the rectangles depend on what is in view. Only the
  // first cell is brought in; others whose rectangle is empty are skipped.
  Grille.Geometrie().ClampInView({APositions.first().X, APositions.first().Y});
  auto& Image = static_cast<TCanvasQt&>(*Grille.CanvasImage());
  for (const TPoint& Position : APositions) {
    const TRect Zone = Grille.Geometrie().CellRect(Position.X, Position.Y, true);
    if (!Zone.IsEmpty()) Grille.Peinture().DessinerCadreCellule(Image, Zone);
  }
  // The frame is read by the presentation: no painter may stay open on it.
  Image.Terminer();
  Grille.Survol().PresenterBitmap();
}
