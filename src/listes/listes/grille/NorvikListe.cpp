/*
 * Holds the grid's model: counts, size tables, the top-left and current cells, options, zoom and
 * the link to the display table. Count changes meet in ChangerTaille, which resizes the tables,
 * may send the top-left cell back to the first scrolling one and asks the owner for a new layout
 * through Disposer. Width and height changes made in an update block are left marked for its end.
 * Requests to create, edit, delete or drag pass the option and zone tests here before the owner is
 * asked. Zoom and row heights come from measured character sizes, from which the pixel lengths are
 * derived.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/PolicesGui.h"
#include "plateforme/ALaSortie.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// The margin of a cell, counted on both sides of a text.
constexpr Integer Ecart4 = 4;

}  // namespace

const TListOptions TNorvikListe::OptionsParDefaut{TListOption::goFixedVertLine, TListOption::goFixedHorzLine,
                                                  TListOption::goVertLine, TListOption::goHorzLine,
                                                  TListOption::goThumbTracking};

// Works directly on the fields, so the size copies taken first are what an exception restores,
// whether a table adjustment or one of the owner's notifications raised it. A fixed count larger
// than the new total is lowered to it.
void TNorvikListe::ChangerTaille(Integer ACols, Integer ARows) {
  const Integer AncienCols = FColCount;
  const Integer AncienRows = FRowCount;
  const Integer AncienFixedCols = FFixedCols;
  const Integer AncienFixedRows = FFixedRows;
  const bool LignesChangent = ARows != FRowCount;
  // The tables as they were: a failed change gives back the sizes it took away.
  const TTableTailles AnciennesLargeurs = FLargeurs;
  const TTableTailles AnciennesHauteurs = FHauteurs;
  auto Retablir = [&] {
    FColCount = AncienCols;
    FRowCount = AncienRows;
    FFixedCols = AncienFixedCols;
    FFixedRows = AncienFixedRows;
    FLargeurs = AnciennesLargeurs;
    FHauteurs = AnciennesHauteurs;
  };
  try {
    FColCount = ACols;
    FRowCount = ARows;
    FFixedCols = std::min(FFixedCols, ACols);
    // The owner is told with the new row count already in place, but before the fixed rows and the
    // height table follow it.
    if (LignesChangent) DoAvantChangementNombreLignes();
    FFixedRows = std::min(FFixedRows, ARows);
    // A table exists once a column or row has been sized on its own; without one the default size
    // serves for the whole grid and there is nothing to adjust.
    if (FLargeurs.Existe()) FLargeurs.Ajuster(ACols, FDefaultColWidth);
    if (FHauteurs.Existe()) FHauteurs.Ajuster(ARows, FDefaultRowHeight);
    // A lowered fixed count, or a top-left cell left beyond the grid, would hide columns or rows.
    if (FFixedCols != AncienFixedCols || FFixedRows != AncienFixedRows || FHautGauche.X >= std::max(ACols, 1) ||
        FHautGauche.Y >= std::max(ARows, 1))
      InitialiserHautGauche();
    Invalidate();
    FProprietaire.Disposer();
    if (LignesChangent) DoRowCountChanged();
  } catch (...) {
    Retablir();
    throw;
  }
  Invalidate();
}

// Leaves at least one scrolling column unless the grid is emptied: with 3 fixed columns, a count
// of 3 lowers the fixed ones to 2. Zero clears the fixed columns too, and a negative count becomes
// 1.
void TNorvikListe::SetColCount(Integer ANombre) {
  if (ANombre == FColCount) return;
  // ChangerTaille notes the fixed count after it was lowered here, so this guard gives back the
  // earlier one if the change raises; Annuler drops the guard on success.
  TALaSortie Retablir([this, Ancien = FFixedCols] { FFixedCols = Ancien; });
  if (ANombre == 0) FFixedCols = 0;
  if (ANombre < 0) ANombre = 1;
  if (FFixedCols >= ANombre) FFixedCols = std::max(ANombre - 1, Integer(0));
  ChangerTaille(ANombre, FRowCount);
  Retablir.Annuler();
}

// Keeps at least one row. Unlike columns, the fixed rows may fill the grid: with 2 fixed rows, a
// count of 0 becomes 1 row, itself fixed.
void TNorvikListe::SetRowCount(Integer ANombre) {
  if (ANombre == FRowCount) return;
  TALaSortie Retablir([this, Ancien = FFixedRows] { FFixedRows = Ancien; });
  ANombre = std::max(ANombre, Integer(1));
  FFixedRows = std::min(FFixedRows, ANombre);
  ChangerTaille(FColCount, ANombre);
  Retablir.Annuler();
}

void TNorvikListe::SetFixedCols(Integer ANombre) {
  if (ANombre == FFixedCols) return;
  // Set before the grid grows, because ChangerTaille takes the smaller of this field and the new
  // count.
  FFixedCols = ANombre;
  if (FColCount < ANombre) ChangerTaille(ANombre, FRowCount);
  InitialiserHautGauche();
  FProprietaire.Disposer();
}

void TNorvikListe::SetFixedRows(Integer ANombre) {
  if (ANombre == FFixedRows) return;
  FFixedRows = ANombre;
  if (FRowCount < ANombre) ChangerTaille(FColCount, ANombre);
  InitialiserHautGauche();
  FProprietaire.Disposer();
}

void TNorvikListe::SetNombreLignes(Integer ANombre, Integer ALigneHaut) {
  ChangerTaille(FColCount, ANombre + FFixedRows);
  // Done after the resize, once the row exists. With 2 fixed rows, 100 data rows make 102 grid
  // rows, and data row 10 becomes top row 11.
  if (ALigneHaut > 0) SetTopRow(ALigneHaut + FFixedRows - 1);
}

void TNorvikListe::SetOptions(const TListOptions& AOptions) {
  if (AOptions == FOptions) return;
  // One selection at a time: rows in row mode, cells in cell mode.
  if (AOptions.Contient(TListOption::goCellSelect) != FOptions.Contient(TListOption::goCellSelect)) {
    FLignesSelectionnees.Vider();
    FCellulesSelectionnees.clear();
  }
  FOptions = AOptions;
  FProprietaire.Disposer();
}

void TNorvikListe::SetKivOptions(TKivOptions AOptions) {
  if (AOptions == FKivOptions) return;
  // Having no selection wins over multiple selection when both are asked.
  if (AOptions.Contient(TKivOption::SansSelection)) AOptions.Exclude(TKivOption::AvecMultiSelec);
  // The creation row is the last fixed row, so turning creation on in a grid without fixed rows
  // adds one.
  if (AOptions.Contient(TKivOption::AvecCreation) && !FKivOptions.Contient(TKivOption::AvecCreation) && FFixedRows == 0)
    SetFixedRows(1);
  FKivOptions = AOptions;
}

void TNorvikListe::SetListLineWidth(Integer ALargeur) {
  if (ALargeur == FListLineWidth) return;
  FListLineWidth = ALargeur;
  FProprietaire.Disposer();
}

void TNorvikListe::SetCouleurCadreCreation(TColor ACouleur) {
  if (ACouleur == FCouleurCadreCreation) return;
  FCouleurCadreCreation = ACouleur;
  FProprietaire.Disposer();
}

// A column beyond the count, or a grid without a width table, answers the default width.
Integer TNorvikListe::GetLargeurColonneBrute(Integer ACol) const {
  return FLargeurs.Existe() && ACol < FColCount ? FLargeurs.Taille(ACol) : FDefaultColWidth;
}

Integer TNorvikListe::GetHauteurLigneBrute(Integer ARow) const {
  return FHauteurs.Existe() && ARow < FRowCount ? FHauteurs.Taille(ARow) : FDefaultRowHeight;
}

// Compares the title rows with the standard height at the screen's DPI, leaving out the creation
// row: with 3 fixed rows and creation on, rows 0 and 1 are tested. Without a height table no title
// has a height of its own, so the answer is true.
bool TNorvikListe::TitresHauteurStandard() {
  if (!FProprietaire.HauteurTitresAutomatique()) return false;
  if (!FHauteurs.Existe()) return true;
  const Integer NombreTitres = FFixedRows - (FKivOptions.Contient(TKivOption::AvecCreation) ? 1 : 0);
  const Integer Standard = AdapterDPIEcran(GetHauteurTaille());
  for (Integer Ligne = 0; Ligne < NombreTitres; ++Ligne)
    if (GetHauteurLigneBrute(Ligne) != Standard) return false;
  return true;
}

void TNorvikListe::SetColWidths(Integer ACol, Integer ALargeur) {
  if (!FLargeurs.Existe()) FLargeurs.Ajuster(FColCount, FDefaultColWidth);
  if (ACol < 0 || ACol >= FColCount) throw EInvalidListOperation(NorvikListe_RS_IndiceHorsLimites);
  // A width below the minimum is raised to it: 0 gives 5 with the initial minimum. Row heights
  // have no such floor, so a row may be given height 0.
  FLargeurs.SetTaille(ACol, std::max(ALargeur, FDefaultMinColWidth));
  LargeursChangees();
}

void TNorvikListe::SetRowHeights(Integer ARow, Integer AHauteur) {
  if (!FHauteurs.Existe()) FHauteurs.Ajuster(FRowCount, FDefaultRowHeight);
  if (ARow < 0 || ARow >= FRowCount) throw EInvalidListOperation(NorvikListe_RS_IndiceHorsLimites);
  FHauteurs.SetTaille(ARow, AHauteur);
  HauteursChangees();
}

void TNorvikListe::SetDefaultColWidth(Integer ALargeur) {
  // Dropping the table returns the columns sized one by one to the new default.
  FLargeurs.Vider();
  FDefaultColWidth = std::max(ALargeur, FDefaultMinColWidth);
  LargeursChangees();
}

void TNorvikListe::SetDefaultRowHeight(Integer AHauteur) {
  FHauteurs.Vider();
  FDefaultRowHeight = AHauteur;
  HauteursChangees();
}

void TNorvikListe::HauteursChangees() {
  if (FMiseAJour) {
    // Inside an update block the change is only marked, so that many row changes cost one
    // notification and one layout.
    FHauteursDifferees = true;
    return;
  }
  DoRowHeightsChanged();
  FProprietaire.Disposer();
}

void TNorvikListe::SetHauteursTitres(Integer ATitre, Integer AGroupe) {
  FHauteurTitre = ATitre;
  FHauteurGroupe = AGroupe;
  FProprietaire.Disposer();
}

void TNorvikListe::SetNiveauTaille(Byte ANiveau) { FNiveauTaille = std::min(ANiveau, Byte(2)); }

Integer TNorvikListe::GetHauteurNiveauTaille() const { return 18 + 4 * FNiveauTaille; }

// Caps the row height at 22: levels 0, 1 and 2 give 18, 22 and 22, though GetHauteurNiveauTaille
// answers 26 for the last.
Integer TNorvikListe::GetHauteurTaille() const { return std::min(Integer(22), GetHauteurNiveauTaille()); }

Integer TNorvikListe::GetHauteurUtileLigne() { return AuZoom(GetHauteurTaille() - 2); }

// Scaled to the screen but not to the zoom; the smallest size level has no margin.
Integer TNorvikListe::GetMargeImage(Integer AGenre) const {
  return AdapterDPIEcran(FNiveauTaille == 0 ? 0 : AGenre + 1);
}

// The image's side is the useful height less a margin above and below. At level 1, 96 DPI and no
// zoom, AGenre 1 gives 20 - 2 * 2 = 16.
Integer TNorvikListe::GetTailleImageCellule(Integer AGenre) {
  return GetHauteurUtileLigne() - 2 * GetMargeImage(AGenre);
}

// A square set down by the margin from APoint; its left edge stays at APoint.X.
TRect TNorvikListe::GetRectImageCellule(const TPoint& APoint, Integer AGenre) {
  const Integer Cote = GetTailleImageCellule(AGenre);
  const Integer Haut = APoint.Y + GetMargeImage(AGenre);
  return Rect(APoint.X, Haut, APoint.X + Cote, Haut + Cote);
}

void TNorvikListe::SetCelluleCourante(Integer ACol, Integer ARow) {
  if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return;
  FCelluleCourante = {ACol, ARow};
}

void TNorvikListe::SetLeftCol(Integer ACol) {
  if (ACol != FHautGauche.X) DeplacerHautGauche(ACol, FHautGauche.Y);
}

void TNorvikListe::SetTopRow(Integer ARow) {
  if (ARow != FHautGauche.Y) DeplacerHautGauche(FHautGauche.X, ARow);
}

// Stores the cell as given, so keeping it within the grid is up to the caller. The new corner is
// in place when HautGaucheDeplace receives the old one.
void TNorvikListe::DeplacerHautGauche(Integer ACol, Integer ARow) {
  if (FHautGauche == TListCoord{ACol, ARow}) return;
  const TListCoord Ancien = FHautGauche;
  FHautGauche = {ACol, ARow};
  HautGaucheDeplace(Ancien);
}

void TNorvikListe::InitialiserHautGauche() {
  if (FDestruction) return;
  // The type-ahead search ends even when the corner is already in place.
  ReinitialiserRecherche();
  const TListCoord Debut{FFixedCols, FFixedRows};
  if (FHautGauche == Debut) return;
  FHautGauche = Debut;
  // Ignored when the first scrolling cell does not exist: with 1 row, itself fixed, row 1 is
  // outside the grid and the current cell stays.
  SetCelluleCourante(Debut.X, Debut.Y);
  DoTopLeftChanged();
}

// Accepts the last fixed row alone, row 1 when 2 are fixed, and not while the search is shown. The
// owner is asked last, after the cheap tests.
bool TNorvikListe::RequeteCreation(const TListCoord& ACell) {
  if (!FKivOptions.Contient(TKivOption::AvecCreation) || FFixedRows != ACell.Y + 1) return false;
  return !FProprietaire.RechercheAffichee() && FProprietaire.SurRequeteCreation(ACell);
}

bool TNorvikListe::RequeteModification(const TListCoord& ACell) {
  return FKivOptions.Contient(TKivOption::AvecModification) && FProprietaire.SurRequeteModification(ACell);
}

bool TNorvikListe::RequeteSuppression(const TListCoord& ACell) {
  if (!FKivOptions.Contient(TKivOption::AvecSuppression) || ACell.Y < FFixedRows) return false;
  // A fixed column can start a deletion only when the options let fixed columns be selected;
  // RequeteDeplacement has no such exception.
  if (!FKivOptions.Contient(TKivOption::AvecSelectionFixedCol) && ACell.X < FFixedCols) return false;
  return FProprietaire.SurRequeteSuppression(ACell);
}

bool TNorvikListe::RequeteDeplacement(const TListCoord& ACell) {
  if (!FKivOptions.Contient(TKivOption::AvecDragDrop) || ACell.Y < FFixedRows || ACell.X < FFixedCols) return false;
  return FProprietaire.SurRequeteDeplacement(ACell);
}

bool TNorvikListe::EstLigneCreation(const TListCoord& ACell) const {
  return FKivOptions.Contient(TKivOption::AvecCreation) && ACell.Y == FFixedRows - 1;
}

bool TNorvikListe::EstEditable() {
  return FKivOptions.Contient(TKivOption::AvecCreation) || FKivOptions.Contient(TKivOption::AvecModification);
}

void TNorvikListe::DoCreation() { FProprietaire.SurCreation(); }

void TNorvikListe::DoModification() {
  FModificationEnCours = true;
  // Lowers the flag and repaints however the owner's handler ends, an exception included.
  const TALaSortie Fin([this] {
    FModificationEnCours = false;
    Invalidate();
  });
  FProprietaire.SurModification();
}

void TNorvikListe::DoSuppression() {
  {
    // The same flag covers a deletion. The inner block lowers it before the focus returns to the
    // grid.
    FModificationEnCours = true;
    const TALaSortie Fin([this] {
      FModificationEnCours = false;
      Invalidate();
    });
    FProprietaire.SurSuppression();
  }
  DonnerFocusSiPossible(this);
}

// Detaches the former table first, so that its callbacks no longer hold this grid. A null link
// stops there; otherwise the selection manager is handed over last, once the callbacks are in
// place.
void TNorvikListe::AttacherInterfaceur(const IRef<IInterfaceurListe>& ALien) {
  DetacherInterfaceur();
  FInterfaceur = ALien;
  if (!FInterfaceur) return;
  FInterfaceur->SetSurChangement([this](std::span<const Cardinal>, Integer, TypeChangementListe) {
    ViderCacheRecherche();
    FProprietaire.Rafraichir();
    Invalidate();
  });
  // The table is going: its callbacks go with it, only the link is dropped.
  FInterfaceur->SetSurDestruction([this](TCustomXi*) { OublierInterfaceur(); });
  FInterfaceur->SetSelectionManager(CreerGestionSelection());
}

void TNorvikListe::DetacherInterfaceur() {
  if (!FInterfaceur) return;
  // The callbacks are cut before the manager is given back, so that nothing the table does then
  // comes back into the grid through them.
  FInterfaceur->SetSurDestruction(nullptr);
  FInterfaceur->SetSurChangement(nullptr);
  // Told first: the table may free the manager when it gives it back.
  OublierGestionSelection();
  FInterfaceur->SetSelectionManager({});
  OublierInterfaceur();
}

// The common end of a detachment and of the table's destruction. It sets nothing on the table,
// which may be going.
void TNorvikListe::OublierInterfaceur() {
  OublierGestionSelection();
  FInterfaceur = IRef<IInterfaceurListe>();
  Invalidate();
}

bool TNorvikListe::PeutZoomer() { return FZoomAutorise && FProprietaire.PermetZoom(); }

void TNorvikListe::Zoomer(Integer ADelta) {
  if (!PeutZoomer()) {
    DrawControls().FermerListeDeroulante();
    return;
  }
  if (FNiveauZoom == 1) FProprietaire.ActiverBoutonsZoom(false, true);
  // Level 5 with a delta of 3 stops at 6, which leaves zooming out enabled and zooming in
  // disabled. At a limit the level does not change and the font is not measured again.
  const Integer Niveau = std::clamp(FNiveauZoom + ADelta, Integer(1), NiveauZoomMax);
  FProprietaire.ActiverBoutonsZoom(Niveau > 1, Niveau < NiveauZoomMax);
  if (Niveau == FNiveauZoom) return;
  FNiveauZoom = Niveau;
  MesurerCaractere();
  FProprietaire.Disposer();
  Invalidate();
  DrawControls().FermerListeDeroulante();
}

void TNorvikListe::ReinitialiserZoom(bool AInvalider) {
  FProprietaire.ActiverBoutonsZoom(false, true);
  // The level starts at 0, so the first call goes on and measures the font; later calls at level 1
  // stop here.
  if (FNiveauZoom == 1) return;
  FNiveauZoom = 1;
  MesurerCaractere();
  // Two text lines, each with the cell margin: a character 15 pixels high gives 2 * (4 + 15) = 38.
  // Zoomer leaves this threshold as it is.
  FSeuilLigneHaute = 2 * (Ecart4 + FTailleCaractere.cy);
  if (AInvalider) Invalidate();
}

Integer TNorvikListe::GetTaillePoliceZoom() const {
  return GetTaillePoliceSelonNiveau(GetNiveauTaillePolice(), TypeFontName::fontDefault) + FNiveauZoom - 1;
}

// Measures the digit 0 in the base font and in the zoomed one. The height ratio gives the zoom
// factor, and the wide factor multiplies it by the width ratio: from 8 x 16 to 10 x 20, they are
// 1.25 and 1.25 * 10 / 8 = 1.5625. At level 1 both are 1.
void TNorvikListe::MesurerCaractere() {
  auto Mesure = [](Integer ATaille) {
    QFont Police(QString::fromUtf16(NomPoliceGui));
    Police.setPointSize(ATaille);
    const QFontMetrics Metriques(Police);
    return TSize{Metriques.horizontalAdvance(u'0'), Metriques.height()};
  };
  const TSize Base = Mesure(GetTaillePoliceSelonNiveau(GetNiveauTaillePolice(), TypeFontName::fontDefault));
  FTailleCaractere = Mesure(GetTaillePoliceZoom());
  FFacteurZoom = double(FTailleCaractere.cy) / Base.cy;
  FFacteurZoomLarge = FFacteurZoom * FTailleCaractere.cx / Base.cx;
}

// Rounds to the nearest pixel, halves away from zero: 22 at a factor of 1.25 is 27.5 and gives 28.
Integer TNorvikListe::Zoome(Integer ALongueur) const { return Integer(std::lround(ALongueur * FFacteurZoom)); }

Integer TNorvikListe::AuZoom(Integer ALongueur) const { return Zoome(AdapterDPIEcran(ALongueur)); }

void TNorvikListe::ChangeScale(Integer AM, Integer AD) {
  if (AM == AD || AD == 0) return;
  TCustomControl::ChangeScale(AM, AD);
  // The block gathers the size changes below into one layout, and the guard closes it even after
  // an exception.
  DebutMiseAJourGrille();
  const TALaSortie Fin([this] { FinMiseAJourGrille(); });
  // Multiplies in 64 bits to avoid overflow, then truncates: 22 from 96 to 120 DPI is 27.5 and
  // gives 27.
  auto Echelle = [AM, AD](Integer AValeur) { return Integer(qint64(AValeur) * AM / AD); };
  // Where the user may size the rows, heights and zoom are left alone. Otherwise the zoom returns
  // to level 1, without a repaint, before the heights are scaled.
  if (!FOptions.Contient(TListOption::goRowSizing)) {
    ReinitialiserZoom(false);
    FHauteurs.Echelonner(AM, AD);
    FDefaultRowHeight = Echelle(FDefaultRowHeight);
    FHauteurTitre = Echelle(FHauteurTitre);
    FHauteurGroupe = Echelle(FHauteurGroupe);
    // Marked by hand, since the table and the default were changed without going through
    // HauteursChangees.
    FHauteursDifferees = true;
  }
  // With columns the user may size, a width read from persistence is kept and the others take
  // their column's default at the current DPI. Without that option the whole table is scaled.
  if (FOptions.Contient(TListOption::goColSizing)) {
    for (qsizetype Col = 0; Col < FColonnesVisibles.size(); ++Col)
      if (!FColonnesVisibles[Col]->LargeurLuePersistance())
        SetColWidths(Integer(Col), FColonnesVisibles[Col]->LargeurDefaultAuDPI());
  } else {
    FLargeurs.Echelonner(AM, AD);
    FDefaultColWidth = Echelle(FDefaultColWidth);
    FLargeursDifferees = true;
  }
}
