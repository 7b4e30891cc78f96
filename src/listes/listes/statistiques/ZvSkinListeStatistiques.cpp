/*
 * Runs the spreadsheet mode of the list: row and column headers drawn around the grid, selection
 * through them, and statistics on the selected cells. ActiverTableurEtStatistiques switches the
 * mode on and opens the statistics window, and QuitterTableurEtStatistiques undoes both. A changed
 * selection goes through DoSelection, and the cells passed to MettreAJourStatistiques go to
 * FSourceStatistiques before the window is refreshed. FSelectionStatistiquesEnCours holds the
 * calculation back while a selection is still growing, so whoever raises it must see that it is
 * lowered before asking for the figures.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "fenetres/fenetres/I_ZvForm.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "listes/listes/composant/I_VisualisateurTableAffXi.h"
#include "listes/listes/statistiques/GenStatsObjectListe.h"
#include "vcl/controles/Screen.h"
#include "vcl/menus/Menus.h"

#include "plateforme/ALaSortie.h"

#include <QSet>

#include <algorithm>

// Returning early when the mode is already on protects the saved options: a second pass would save
// the spreadsheet's own options over those to be restored by DesactiverModeTableur.
void TZvCustomSkinListe::ActiverModeTableur() {
  if (FModeTableur) return;
  FSourceStatistiques = IRef<IDataSourceListe>(Creer<TGenStatsObjectListe>(*this));
  FModeTableur = true;
  {
    FListe->DebutMiseAJourGrille();
    // Closes the grid update at the end of this block, so the layout is adjusted only once the new
    // options are in place.
    const TALaSortie Fin([this] { FListe->FinMiseAJourGrille(); });
    FOptionsAvantTableur = FListe->Options();
    FKivOptionsAvantTableur = FListe->KivOptions();
    FListe->SetOptions(FOptionsAvantTableur + TListOptions{TListOption::goRangeSelect, TListOption::goCellSelect});
    // Of the former options, only those among these five that were already on survive; multiple
    // selection and selection of fixed columns are then added, and all others are off while the
    // mode lasts.
    TKivOptions Kiv = FKivOptionsAvantTableur * TKivOptions{TKivOption::AvecDragMulti, TKivOption::AvecCreation,
                                                            TKivOption::AvecSuppression, TKivOption::AvecModification,
                                                            TKivOption::AvecDragDrop};
    FListe->SetKivOptions(Kiv + TKivOptions{TKivOption::AvecMultiSelec, TKivOption::AvecSelectionFixedCol});
  }
  AjusterDisposition();
  if (OnPostResize) OnPostResize(this);
}

// Does nothing while the statistics window is still there, so the window has to be let go first,
// as QuitterTableurEtStatistiques does.
void TZvCustomSkinListe::DesactiverModeTableur() {
  if (!FModeTableur || GetFicheStatistiques()) return;
  FModeTableur = false;
  FSelectionStatistiquesEnCours = false;
  FSourceStatistiques = nullptr;
  EffacerMarquesColonnes();
  // During destruction only the object's own state is reset; the grid, the layout and the event
  // are left alone.
  if (FDestruction) return;
  FListe->SetOptions(FOptionsAvantTableur);
  FListe->SetKivOptions(FKivOptionsAvantTableur);
  AjusterDisposition();
  if (OnPostResize) OnPostResize(this);
}

// False when no services are registered or when they offer no factory for statistics, the same two
// conditions under which ActiverTableurEtStatistiques gives up.
bool TZvCustomSkinListe::PeutActiverTableurEtStatistiques() {
  const IRef<IInstanciateursServicesListe> Services = TSingletonInstanciateursServicesListe::Get();
  return Services && Services->GetInstanciateurStatistiquesListe();
}

void TZvCustomSkinListe::ActiverTableurEtStatistiques() {
  if (GetFicheStatistiques()) return;
  const IRef<IInstanciateursServicesListe> Services = TSingletonInstanciateursServicesListe::Get();
  const IRef<IInstanciateurStatistiquesListe> Fabrique = Services ? Services->GetInstanciateurStatistiquesListe()
                                                                  : nullptr;
  // Tested before the mode is switched on, so that without a factory the list stays as it was.
  if (!Fabrique) return;
  ActiverModeTableur();
  if (TMenuItem* const Item = FAscenseurV->ItemTableur()) Item->SetCaption(AscenseursListe_RS_QuitterTableur.Chaine());
  FFicheStatistiques = Fabrique->CreerFicheStatistiques(this, FSourceStatistiques);
  FGardeFicheStatistiques = dynamic_cast<QWidget*>(FFicheStatistiques.Get());
  if (!GetFicheStatistiques()) return;
  if (const IRef<IZvForm> Fiche = Interroger<IZvForm>(FFicheStatistiques)) {
    const TPoint Origine = ClientToScreen(TPoint{0, 0});
    // The window opens on the skin's top left corner and takes its width, but keeps its own
    // height.
    Fiche->SetBounds(Origine.X, Origine.Y, Width(), FGardeFicheStatistiques->height());
    Fiche->Show();
    // Closing the window by hand also leaves the spreadsheet mode. The handler holds this object,
    // which is why QuitterTableurEtStatistiques removes it before letting the window go.
    Fiche->SetOnClose([this](TObject*, TCloseAction&) { QuitterTableurEtStatistiques(); });
  }
}

void TZvCustomSkinListe::QuitterTableurEtStatistiques() {
  // The window is already gone: only the reference and the mode are left to clear.
  if (!GetFicheStatistiques()) {
    FFicheStatistiques = nullptr;
    DesactiverModeTableur();
    return;
  }
  // The members are emptied first, because DesactiverModeTableur gives up as long as
  // GetFicheStatistiques finds a window. The local reference keeps the window usable until the end
  // of the method.
  const IRef<IFicheStats> Fiche = std::exchange(FFicheStatistiques, nullptr);
  FGardeFicheStatistiques = nullptr;
  if (TMenuItem* const Item = FDestruction ? nullptr : FAscenseurV->ItemTableur())
    Item->SetCaption(AscenseursListe_RS_ActiverTableur.Chaine());
  if (const IRef<IZvForm> Fenetre = Interroger<IZvForm>(Fiche)) {
    // Removed before the window is hidden and released, so that its closing cannot call this
    // method again.
    Fenetre->SetOnClose(nullptr);
    // Freed once the messages under way are handled: its own close may be one of them.
    Fenetre->Hide();
    Fenetre->Release();
  }
  DesactiverModeTableur();
}

// Clears what a selection leaves on the columns: their statistics cells, the selected mark and the
// highlight. The grid is not touched during destruction.
void TZvCustomSkinListe::EffacerMarquesColonnes() {
  if (FDestruction) return;
  for (TAbstractInfoColonneBase* Colonne : FListe->ColonnesGrille().Colonnes()) {
    Colonne->FStatInfosCell.clear();
    Colonne->Selected = false;
    Colonne->Highlighted = false;
  }
}

// The column marks go even outside spreadsheet mode; the window and the source are emptied only
// within it.
void TZvCustomSkinListe::ReinitialiserStatistiques() {
  EffacerMarquesColonnes();
  if (!FModeTableur) return;
  if (IFicheStats* const Fiche = GetFicheStatistiques()) Fiche->Reinitialiser();
  if (FSourceStatistiques) FSourceStatistiques->Vider();
}

// Announces a selection that is still growing: the old figures are dropped, and in spreadsheet
// mode the raised flag makes DoSelection skip the calculation until MouseUp.
void TZvCustomSkinListe::SignalerSelectionStatistiques() {
  ReinitialiserStatistiques();
  FSelectionStatistiquesEnCours = FModeTableur;
  if (IFicheStats* const Fiche = FModeTableur ? GetFicheStatistiques() : nullptr) Fiche->SignalerSelection();
}

// The flag is lowered even when the mode is off. The source recalculates before the window is told
// to refresh, and the level of -1 takes the cells of every level.
void TZvCustomSkinListe::MettreAJourStatistiques(QList<TypeInfosCell>& ACellules) {
  FSelectionStatistiquesEnCours = false;
  if (!FModeTableur || !FSourceStatistiques) return;
  FSourceStatistiques->SetDonnees(-1, &ACellules);
  if (IFicheStats* const Fiche = GetFicheStatistiques()) Fiche->Actualiser();
}

// Serves the article viewer first, in both modes. After that the modes part: outside spreadsheet
// mode the selection event is raised, within it the statistics are updated instead.
void TZvCustomSkinListe::DoSelection() {
  if (IFicheVisuTableAff* const Visualisateur = GetVisuTableAff()) {
    // The viewer follows the first selected data row.
    Integer Row = -1;
    if (FListe->Options().Contient(TListOption::goCellSelect)) {
      if (!FListe->Selection().CellulesSelectionnees().isEmpty())
        Row = FListe->Selection().CellulesSelectionnees().first().Y;
    } else if (FListe->GetNombreLignesSelectionnees() > 0) {
      Row = Integer(FListe->GetLigneSelectionnee(1)) + FListe->FixedRows() - 1;
    }
    Cardinal Article = 0;
    // A Row of -1, when nothing is selected, or one among the fixed rows fails the first test, and
    // the viewer keeps its article.
    if (Row >= FListe->FixedRows() && FListe->GetNumeroArticleLigne(Row, Article, false))
      Visualisateur->SelectionnerArticle(Article);
  }
  if (!FModeTableur) {
    if (SurSelectionChangee) SurSelectionChangee(this);
    return;
  }
  // A selection being dragged is computed once, when the button is released.
  if (!FSelectionStatistiquesEnCours) FListe->Selection().MettreAJourStatistiquesSelection();
}

// Leaves room for the headers in spreadsheet mode: on the left the width of the row count plus two
// spaces, so the band widens with the number of digits, and above it 1.2 times the text height,
// cut to a whole pixel (16 gives 19). Otherwise a margin of one pixel remains.
TPoint TZvCustomSkinListe::GetOrigineGrille() {
  if (!FModeTableur) return TPoint{1, 1};
  TCanvas& Dessin = FListe->GetCanvasDessin();
  return TPoint{Dessin.TextWidth(u"  "_s + String::number(FListe->RowCount())),
                Integer(Dessin.TextHeight(u"0"_s) * 1.2)};
}

// The corner reaches down to the first data row, so it also covers the strip to the left of the
// title rows, not just the square where the two bands meet.
bool TZvCustomSkinListe::EstDansCoinTableur(Integer AX, Integer AY) {
  const TRect Premiere = FListe->Geometrie().CellRect(FListe->LeftCol(), FListe->FixedRows(), false);
  return AX < FListe->Left() && AY < FListe->Top() + Premiere.Top;
}

// Takes a point in the skin's coordinates. The band above the grid gives {column, 0}, the band on
// its left {0, row}, a point over the grid its own cell, and {-1, -1} means no header.
TListCoord TZvCustomSkinListe::EnteteTableurEn(Integer AX, Integer AY) {
  const Integer X = AX - FListe->Left();
  const Integer Y = AY - FListe->Top();
  if (X < 0 && Y < 0) return {-1, -1};
  // The titles' row and the first column give the column and the row across the bands.
  const TListCoord Colonne = FListe->Geometrie().MouseCoord(std::max(X, Integer(0)), 1);
  // The height is raised to at least the top of the first data row, so a point level with the
  // titles yields the first data row and not a title row.
  const TListCoord Ligne = FListe->Geometrie().MouseCoord(
      1, std::max(Y, FListe->Geometrie().CellRect(FListe->LeftCol(), FListe->FixedRows(), false).Top));
  if (Y < 0) return Colonne.X >= 0 ? TListCoord{Colonne.X, 0} : TListCoord{-1, -1};
  if (X < 0) return Ligne.Y >= FListe->FixedRows() ? TListCoord{0, Ligne.Y} : TListCoord{-1, -1};
  return FListe->Geometrie().MouseCoord(X, Y);
}

// Ctrl switches one column on or off and keeps the others, Shift extends the selection, and a
// plain click selects that column alone. The Ctrl path repaints and reports the change itself.
void TZvCustomSkinListe::CliquerEnteteColonne(Integer ACol, TShiftState AShift) {
  TNorvikListe& Grille = *FListe;
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    Grille.Selection().SelectionnerColonne(ACol, !Grille.GetInfoColonneGrille(ACol)->Selected);
    Grille.Invalidate();
    DoSelection();
    return;
  }
  const QList<TAbstractInfoColonneBase*>& Colonnes = Grille.ColonnesVisibles();
  const auto Marquee = std::find_if(Colonnes.begin(), Colonnes.end(),
                                    [](const TAbstractInfoColonneBase* AColonne) { return AColonne->Selected; });
  // Shift extends from the leftmost marked column, not from the last one clicked: with columns 2
  // and 5 marked, a click on 7 asks for 2 to 7. With no marked column it acts as a plain click.
  if (AShift.Contient(TShiftStateItem::ssShift) && Marquee != Colonnes.end())
    Grille.Selection().SelectionnerColonnes(Integer(Marquee - Colonnes.begin()), ACol);
  else
    Grille.Selection().SelectionnerColonneSeule(ACol);
}

void TZvCustomSkinListe::CliquerEnteteLigne(Integer ARow, TShiftState AShift) {
  TNorvikListe& Grille = *FListe;
  const Integer Derniere = Grille.ColCount() - 1;
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    // One report for the whole row.
    FSelectionStatistiquesEnCours = true;
    // The first cell decides for the whole row, and only cells in the same state are toggled, so
    // the row ends up uniform. With columns 0 and 2 selected and 1 not, Retirer is true: 0 and 2
    // are switched off, 1 is left, and nothing in the row remains selected.
    const bool Retirer = Grille.Selection().CelluleDansSelection({0, ARow});
    for (Integer Col = 0; Col <= Derniere; ++Col)
      if (Grille.Selection().CelluleDansSelection({Col, ARow}) == Retirer)
        Grille.Selection().SelectionnerSurClic({Col, ARow}, TShiftState{TShiftStateItem::ssCtrl});
    // Lowered before DoSelection, which would otherwise skip the calculation.
    FSelectionStatistiquesEnCours = false;
    DoSelection();
  } else if (AShift.Contient(TShiftStateItem::ssShift) && !Grille.Selection().CellulesSelectionnees().isEmpty()) {
    // The block runs from the row of the first selected cell to the clicked one, over all columns.
    Grille.Selection().SelectionnerBlocCellules({0, Grille.Selection().CellulesSelectionnees().first().Y},
                                                {Derniere, ARow});
  } else {
    Grille.Selection().SelectionnerBlocCellules({0, ARow}, {Derniere, ARow});
  }
}

void TZvCustomSkinListe::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  // Any press forgets the previous anchor; it is set again only when a header is hit, and without
  // it MouseMove starts no header drag.
  FAncreTableur = FChaudeTableur = {-1, -1};
  if (FModeTableur && AButton == TMouseButton::mbLeft) {
    const TCursor Curseur = Screen().GetCursor();
    // The cursor comes back when the enclosing block ends, so before the inherited handler runs,
    // whichever branch was taken.
    const TALaSortie Remettre([Curseur] {
      if (Screen().GetCursor() != Curseur) Screen().SetCursor(Curseur);
    });
    Screen().SetCursor(crHourGlass);
    // Tested first because the corner overlaps the left band beside the titles.
    if (EstDansCoinTableur(AX, AY)) {
      FListe->Selection().SelectionnerTout();
    } else if (const TListCoord Entete = EnteteTableurEn(AX, AY); AY < FListe->Top() && Entete.X >= 0) {
      FAncreTableur = FChaudeTableur = Entete;
      CliquerEnteteColonne(Entete.X, AShift);
    } else if (AX < FListe->Left() && Entete.Y > 0) {
      // A row header is told from a column header by Y alone: above 0 for a row, 0 for a column.
      // MouseMove relies on the same rule to know what is being dragged.
      FAncreTableur = FChaudeTableur = Entete;
      CliquerEnteteLigne(Entete.Y, AShift);
    }
    DonnerFocusSiPossible(FListe);
  }
  TZvCustomSkinPanel::MouseDown(AButton, AShift, AX, AY);
}

void TZvCustomSkinListe::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  const bool Gauche = AShift.Contient(TShiftStateItem::ssLeft);
  const TListCoord Entete = FModeTableur ? EnteteTableurEn(AX, AY) : TListCoord{-1, -1};
  // Moves within the header last reached go to the inherited handler, so the selection is rebuilt
  // only when the pointer arrives at another row, column or cell.
  if (!Gauche || FAncreTableur.X < 0 || Entete.X < 0 || Entete == FChaudeTableur) {
    TZvCustomSkinPanel::MouseMove(AShift, AX, AY);
    return;
  }
  // A drag over the headers: whole rows or whole columns from the anchor, reported once released.
  SignalerSelectionStatistiques();
  // The block is rebuilt from the anchor at each step, so dragging back shrinks it. The pointer
  // may leave the band: over the grid, the cell's row or column is used.
  if (FAncreTableur.Y > 0)
    FListe->Selection().SelectionnerBlocCellules({0, FAncreTableur.Y},
                                                 {FListe->ColCount() - 1, std::max(Entete.Y, Integer(0))});
  else
    FListe->Selection().SelectionnerColonnes(FAncreTableur.X, Entete.X);
  FChaudeTableur = Entete;
}

void TZvCustomSkinListe::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  // Calculates only if a selection was announced and is still waiting. The flag is lowered first,
  // so the figures are no longer held back when they are asked for.
  if (FModeTableur && AButton == TMouseButton::mbLeft && FSelectionStatistiquesEnCours) {
    FSelectionStatistiquesEnCours = false;
    FListe->Selection().MettreAJourStatistiquesSelection();
  }
  FAncreTableur = FChaudeTableur = {-1, -1};
  TZvCustomSkinPanel::MouseUp(AButton, AShift, AX, AY);
}

// Draws on the skin's canvas, outside the grid, while CellRect gives positions relative to the
// grid; hence Gauche and Haut are added to each of them.
void TZvCustomSkinListe::DessinerEntetesTableur() {
  if (!FModeTableur) return;
  TNorvikListe& Grille = *FListe;
  TCanvas& Dessin = Canvas();
  const Integer Bord = GetLargeurBord();
  const Integer Ligne = Grille.ListLineWidth();
  const Integer Gauche = Grille.Left();
  const Integer Haut = Grille.Top();
  const Integer Bas = Haut + Grille.Height();
  const Integer Droite = Gauche + Grille.Width();
  const TColor Fond = Grille.GetCouleurFond({TKivDrawState::gdFixed});
  const TColor Marque = Grille.GetCouleurFond({TKivDrawState::gdSelected});
  // The foot of the last fixed row plus one line, or just the line when there are no fixed rows.
  // It bounds the corner filled below.
  const Integer HautDonnees =
      Haut + (Grille.FixedRows() > 0 ? Grille.Geometrie().CellRect(0, Grille.FixedRows() - 1, false).Bottom : 0) +
      Ligne;
  Dessin.Pen().SetColor(Grille.Couleurs().LigneFixe);
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  Dessin.Brush().SetColor(Fond);
  Dessin.FillRect(Rect(Bord, 0, Gauche - Bord, HautDonnees - Ligne));

  // Reduces the selected cells to their rows and columns once, so that each header is then checked
  // by a lookup and not by going through the whole selection again.
  QSet<Integer> Lignes;
  QSet<Integer> Colonnes;
  for (const TListCoord& Cellule : Grille.Selection().CellulesSelectionnees()) {
    Lignes.insert(Cellule.Y);
    Colonnes.insert(Cellule.X);
  }
  auto Case = [&](const TRect& AZone, const String& ATexte) {
    Dessin.Brush().SetColor(Fond);
    Dessin.Rectangle(AZone);
    DessinerTexteCentre(Dessin, AZone, ATexte, TAlignment::taCenter, {}, clNone);
  };
  auto Barre = [&](const TRect& AZone) {
    Dessin.Brush().SetColor(Marque);
    Dessin.FillRect(AZone);
  };
  // Starts at the first scrolled row and stops at the first one below the grid's foot, so the cost
  // follows the visible rows and not the size of the list. The last box is cut at Bas.
  for (Integer Row = Grille.TopRow(); Row < Grille.RowCount(); ++Row) {
    const TRect Cellule = Grille.Geometrie().CellRect(Grille.LeftCol(), Row, false);
    const Integer Dessus = Haut + Cellule.Top;
    if (Dessus >= Bas) break;
    Case(Rect(Bord, Dessus, Gauche, std::min(Haut + Cellule.Bottom + Ligne, Bas)),
         Grille.ColonnesGrille().GetNumeroLigneAffiche(Row));
    // A strip two pixels wide on the edge next to the grid. It comes after Case, whose rectangle
    // would paint over it.
    if (Lignes.contains(Row)) Barre(Rect(Gauche - 2, Dessus, Gauche, std::min(Haut + Cellule.Bottom, Bas)));
  }
  // Returns false once a column is empty or begins beyond the right edge, which ends the loop over
  // the scrolled columns.
  auto EnteteColonne = [&](Integer ACol, bool AMarquable) {
    const TRect Cellule = Grille.Geometrie().CellRect(ACol, 0, false);
    const Integer GaucheCase = Gauche + Cellule.Left;
    if (Cellule.IsEmpty() || GaucheCase >= Droite) return false;
    const Integer DroiteCase = std::min(Gauche + Cellule.Right + Ligne, Droite);
    Case(Rect(GaucheCase, Bord, DroiteCase, Haut), TColonnesGrille::GetLettresColonne(ACol));
    if (AMarquable && Colonnes.contains(ACol)) Barre(Rect(GaucheCase, Haut - 2, DroiteCase - Ligne, Haut));
    return true;
  };
  // Fixed columns stay in place whatever the scrolling, so they are drawn apart from those
  // starting at LeftCol. They get no selection strip, and the returned value is not needed.
  for (Integer Col = 0; Col < Grille.FixedCols(); ++Col)
    EnteteColonne(Col, false);
  for (Integer Col = Grille.LeftCol(); Col < Grille.ColCount(); ++Col)
    if (!EnteteColonne(Col, true)) break;
}
