#pragma once
// The owner-drawn grid of every list: ColCount columns by RowCount rows, the first FixedCols and FixedRows
// fixed, the rest scrolling under a top-left cell. Each column is a column information that says what its
// cells hold; each data row is an article of a display table reached through its link. The grid keeps no
// cell data. Data rows count from 1: data row n is grid row n + FixedRows - 1.
//
// This unit holds the model (counts, size tables, top-left and current cell, zoom, the requests to the
// owner) and the control's own surface. Its parts are classes of their own that it holds behind one pointer, in a
// structure defined where they are built (NorvikListeParties.cpp), and hands out, each through an accessor named
// for it (Geometrie(), ColonnesGrille(), Selection() …), where a caller that includes the part's header reaches
// their behaviour; this header includes none of them. The face forwards only what the libraries above this one
// call and what a part calls upward: the parts call one another directly, lowest first (columns, geometry, cell
// drawing, export, selection, gestures, editing, hover, painting, mouse, drag, keyboard moves, type-ahead search,
// debug), so that none comes back to another. The parts: the geometry (TGeometrieGrille:
// the drawing information of one state, the layout with its matrix of painted cells, the spans of merged cells,
// cell rectangles, the cell under a point, sizing zones, scrolling into
// view), the columns (TColonnesGrille: their tables, visibility, order, widths and groups), the hover
// (TSurvolGrille: what lies under the mouse, the feedback drawn for it, the hints), the selection
// (TSelectionGrille: the selected rows, cells and columns, the anchor, the display table's manager, the deployment
// of grouping rows that the selection follows), the type-ahead search
// (TRechercheClavierGrille: the text typed, the row it finds, the frame drawn while it lasts), the sizing and
// moving gestures (TGesteColonnesGrille: the left button's state, a border or a title dragged, its feedback, its
// end), the paint passes
// (TPeintureGrille: one frame into the kept picture, its stages, the animated rectangles) and the copy and
// export (TExportGrille: the rows' texts for the clipboard and exports, the export canvas, the optimal widths),
// the drawing of one cell (TDessinCelluleGrille: titles, details, grouping rows, records, elements, error cell;
// the cumuls' geometry, the cell states, the paint spy and the creation row's captions),
// the mouse (TSourisGrille: the press, clicks on cells, titles and drawn controls, the cursor, links under the
// mouse), the drag of rows (TGlisserGrille: its start, its course over the grid, the drop marker, its end), the
// in-place editing (TEditionGrille: the cell edited and its entry rectangle, the editing loop, the creation
// row's entry, the list's transient message) and the keyboard's moves (TNavigationClavierGrille: the cell a key
// leads to, its selection and scroll, the wheel's scroll). The developer's tools are a part too (TDebugGrille:
// the debug hint tables, the structure spy's texts and commands, the painting procedures of a cell, the
// hint handler's report).
// Main thread only.

#include "html/ZvHTMLUtils.h"
#include "listes/listes/colonnes/TypeInfoColonne.h"
#include "listes/listes/controles/GestionnaireDrawControls.h"
#include "listes/listes/glisser/DragControlNorvik.h"
#include "listes/listes/grille/MetaInfosCell.h"
#include "listes/listes/grille/ProprietaireGrille.h"
#include "listes/listes/grille/TablesTailles.h"
#include "listes/listes/grille/TypesPeinture.h"
#include "listes/listes/parseur/ParseurListe.h"
#include "listes/listes/peinture/DessinCellules.h"
#include "listes/listes/tables/I_InterfaceurListe.h"
#include "plateforme/RefFaible.h"
#include "vcl/controles/Controls.h"
#include "vcl/controles/I_InfoDebug.h"
#include "vcl/graphiques/CanvasQt.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

inline constexpr TChaineRessource NorvikListe_RS_IndiceHorsLimites{u"Indice de grille hors limites",
                                                                   u"NorvikListe_RS_IndiceHorsLimites"};
inline constexpr TChaineRessource NorvikListe_RS_Erreur{u"Erreur", u"NorvikListe_RS_Erreur"};
inline constexpr TChaineRessource NorvikListe_RS_ErreurPeinture{u"La liste n'a pas pu être dessinée : %s",
                                                                u"NorvikListe_RS_ErreurPeinture"};
inline constexpr TChaineRessource NorvikListe_RS_SelectionCopiee{u"La sélection a été copiée dans le presse-papiers",
                                                                 u"NorvikListe_RS_SelectionCopiee"};
inline constexpr TChaineRessource NorvikListe_RS_LignesCopiees{u"Les lignes ont été copiées dans le presse-papiers",
                                                               u"NorvikListe_RS_LignesCopiees"};
inline constexpr TChaineRessource NorvikListe_RS_ListeCopiee{u"La liste a été copiée dans le presse-papiers",
                                                             u"NorvikListe_RS_ListeCopiee"};
inline constexpr TChaineRessource NorvikListe_RS_VoirSourceHtml{u"Voir le source HTML de la cellule",
                                                                u"NorvikListe_RS_VoirSourceHtml"};

class TCanvasExportCSV;
class TColonnesGrille;
class TDebugGrille;
class TDessinCelluleGrille;
class TEditionGrille;
class TExportGrille;
class TGeometrieGrille;
class TGesteColonnesGrille;
class TGlisserGrille;
class TGraphic;
class TNavigationClavierGrille;
class TPeintureGrille;
class TPopupMenu;
class TRechercheClavierGrille;
class TSelectionGrille;
class TSourisGrille;
class TSurvolGrille;

// The grid answers its painting procedures, the controls of its cells and the structure spy.
class TNorvikListe : public TComposantImplemente<TCustomControl, IInfoDebug, ICommandesDebug, ISaisieCustomEdition>,
                     public TSupportDessinCellules,
                     public TSupportDrawControls,
                     public TControleGlissable {
  NORVIK_CLASSE(TNorvikListe, TCustomControl);

public:
  using TMetaInfosCell = ::TMetaInfosCell;
  using TLigneMetaInfosCells = ::TLigneMetaInfosCells;

  using TypeStructPaint = ::TypeStructPaint;

  using TypeDrawHint = ::TypeDrawHint;

  using TSurEtapePeinture = ::TSurEtapePeinture;

  // Timers of the grid: hover removal, animated rectangles.
  static constexpr Cardinal TimerSurvol = 1;
  static constexpr Cardinal TimerRectanglesAnimes = 2;
  // Scrolls towards the mouse while rows are dragged near the edges.
  static constexpr Cardinal TimerDefilementDrag = 3;
  // Ends the type-ahead search after a pause.
  static constexpr Cardinal TimerRecherche = 4;

  // The opacity of the fills drawn over the frame, of 255.
  static constexpr Byte OpaciteSurvol = 30;
  // Set at 4111: lines everywhere and thumb tracking.
  static const TListOptions OptionsParDefaut;
  static constexpr Integer NiveauZoomMax = 6;

  // AProprietaire answers the requests and receives the reports; it outlives the grid.
  TNorvikListe(TComponent* AOwner, TProprietaireGrille& AProprietaire);

  // The parts, handed out as a Qt view hands out its selection model and its header: a behaviour of one part is
  // reached through it.
  TGeometrieGrille& Geometrie();
  const TGeometrieGrille& Geometrie() const;
  TColonnesGrille& ColonnesGrille();
  const TColonnesGrille& ColonnesGrille() const;
  TSelectionGrille& Selection();
  const TSelectionGrille& Selection() const;
  TSurvolGrille& Survol();
  const TSurvolGrille& Survol() const;
  TPeintureGrille& Peinture();
  const TPeintureGrille& Peinture() const;
  TDessinCelluleGrille& DessinCellule();
  const TDessinCelluleGrille& DessinCellule() const;
  TExportGrille& Export();
  const TExportGrille& Export() const;
  TSourisGrille& Souris();
  const TSourisGrille& Souris() const;
  TGesteColonnesGrille& Geste();
  const TGesteColonnesGrille& Geste() const;
  TGlisserGrille& Glisser();
  const TGlisserGrille& Glisser() const;
  TEditionGrille& Edition();
  const TEditionGrille& Edition() const;
  TNavigationClavierGrille& Navigation();
  const TNavigationClavierGrille& Navigation() const;
  // Left or Right went through a group row since the last key or press.
  bool RepliParClavier() const;
  TRechercheClavierGrille& Recherche();
  const TRechercheClavierGrille& Recherche() const;
  TDebugGrille& Debug();
  const TDebugGrille& Debug() const;

  Integer ColCount() const { return FColCount; }
  Integer RowCount() const { return FRowCount; }
  Integer FixedCols() const { return FFixedCols; }
  Integer FixedRows() const override { return FFixedRows; }
  void SetColCount(Integer ANombre);
  void SetRowCount(Integer ANombre);
  void SetFixedCols(Integer ANombre);
  void SetFixedRows(Integer ANombre);
  // Both counts at once; on an error the old counts and tables come back and the error goes on.
  void ChangerTaille(Integer ACols, Integer ARows);
  // ANombre data rows; a positive ALigneHaut (a data row) becomes the top row.
  void SetNombreLignes(Integer ANombre, Integer ALigneHaut);

  TListOptions Options() const override { return FOptions; }
  void SetOptions(const TListOptions& AOptions);
  TKivOptions KivOptions() const { return FKivOptions; }
  void SetKivOptions(TKivOptions AOptions);
  Integer ListLineWidth() const { return FListLineWidth; }
  void SetListLineWidth(Integer ALargeur);
  // The frame of the creation row's caption under the mouse.
  TColor CouleurCadreCreation() const { return FCouleurCadreCreation; }
  void SetCouleurCadreCreation(TColor ACouleur);
  bool Editable() const { return FEditable; }
  void SetEditable(bool AValeur) { FEditable = AValeur; }

  Integer DefaultColWidth() const { return FDefaultColWidth; }
  Integer DefaultRowHeight() const override { return FDefaultRowHeight; }
  Integer DefaultMinColWidth() const { return FDefaultMinColWidth; }
  void SetDefaultColWidth(Integer ALargeur);
  void SetDefaultRowHeight(Integer AHauteur);
  void SetDefaultMinColWidth(Integer ALargeur);
  const TTableTailles& TableLargeurs() const { return FLargeurs; }
  const TTableTailles& TableHauteurs() const { return FHauteurs; }
  Integer GetLargeurColonneBrute(Integer ACol) const;
  Integer GetHauteurLigneBrute(Integer ARow) const;
  // The height used everywhere: standard title heights, rows hidden by the search at 0, zoomed.
  Integer GetHauteurLigne(Integer ARow);
  // EInvalidListOperation for a column or row beyond the count.
  void SetColWidths(Integer ACol, Integer ALargeur);
  void SetRowHeights(Integer ARow, Integer AHauteur);
  Integer HauteurTitre() const { return FHauteurTitre; }
  Integer HauteurGroupe() const { return FHauteurGroupe; }
  void SetHauteursTitres(Integer ATitre, Integer AGroupe);
  // 0, 1 or 2: rows of 18, 22 or 26 pixels at 96 DPI.
  void SetNiveauTaille(Byte ANiveau);
  Integer GetHauteurNiveauTaille() const;
  Integer GetHauteurUtileLigne() override;
  Integer GetTailleImageCellule(Integer AGenre) override;

  TListCoord CelluleCourante() const { return FCelluleCourante; }
  // Ignored outside the grid.
  void SetCelluleCourante(Integer ACol, Integer ARow);
  TListCoord HautGauche() const { return FHautGauche; }
  Integer LeftCol() const { return FHautGauche.X; }
  Integer TopRow() const { return FHautGauche.Y; }
  void SetLeftCol(Integer ACol);
  void SetTopRow(Integer ARow);
  void DeplacerHautGauche(Integer ACol, Integer ARow);
  void InitialiserHautGauche();

  // The requests to the owner; each is refused when the options forbid it.
  bool RequeteCreation(const TListCoord& ACell);
  bool RequeteModification(const TListCoord& ACell);
  bool RequeteSuppression(const TListCoord& ACell);
  bool RequeteDeplacement(const TListCoord& ACell);
  bool EstLigneCreation(const TListCoord& ACell) const;
  virtual bool EstEditable();
  // Asks the form to create a row.
  virtual void DoCreation();
  virtual void DoModification();
  bool ModificationEnCours() const { return FModificationEnCours; }

  // The link to the display table of the rows; nil detaches. The table's end detaches the grid.
  void AttacherInterfaceur(const IRef<IInterfaceurListe>& ALien);
  void DetacherInterfaceur();
  IInterfaceurListe* Interfaceur() const { return FInterfaceur.Get(); }
  // The article shown on grid row ARow; ADeploye asks for a ready display table too.
  bool GetNumeroArticleLigne(Integer ARow, Cardinal& AArticle, bool ADeploye);

  // Cell records: the grid asks the display table for the row and the column for the cell.
  bool GetInfoCumulLigne(Integer ARow, TypeInfoCumul& AInfosCumul);
  bool GetInfosCellEtCumul(Integer ACol, Integer ARow, TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell,
                           Cardinal ANumero = 0);
  bool CompleterCellule(Integer ACol, Cardinal ANumero, TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell);
  // The record of a detail cell; a column that raises lets the error go on. ANumero, when not 0, is the row's
  // article, already known to the caller.
  bool GetInfosCellColonne(Integer ACol, Integer ARow, const TRect& ARect, TypeInfosCell& AInfosCell,
                           Cardinal ANumero = 0);
  void SetAvecFusionCellules(bool AValeur);
  void SetAvecColonneCoche(bool AValeur);
  bool EnDestruction() const { return FDestruction; }
  // The owner's fixed-first-column mode.
  bool ModeColonnesFixes() const { return FProprietaire.ModeColonnesFixes(); }
  Integer GetLargeurColonneCoche() override;

  // Zoom: levels 1 to 6, each adding a point to the cell font.
  Integer NiveauZoom() const { return FNiveauZoom; }
  double FacteurZoom() const override { return FFacteurZoom; }
  double FacteurZoomLarge() const { return FFacteurZoomLarge; }
  Integer SeuilLigneHaute() const { return FSeuilLigneHaute; }
  void SetZoomAutorise(bool AValeur) { FZoomAutorise = AValeur; }
  bool PeutZoomer();
  virtual void Zoomer(Integer ADelta);
  void ReinitialiserZoom(bool AInvalider);
  Integer GetTaillePoliceZoom() const;
  // A length at 96 DPI for this grid: the screen first, then the zoom, rounded.
  Integer AuZoom(Integer ALongueur) const override;
  TSize TailleCaractere() const override { return FTailleCaractere; }

  // Columns, which their part keeps (ColonnesGrille.h). Numbers count from 1 in the order of creation, positions
  // from 1 in display order; -1 names none.
  TAbstractInfoColonneBase* GetInfoColonneGrille(Integer ACol) const;
  TAbstractInfoColonneBase* GetInfoColonneNom(const String& ANom) const;
  bool EstColonneVisible(const String& ANom) const;
  const QList<TAbstractInfoColonneBase*>& ColonnesVisibles() const { return FColonnesVisibles; }
  Integer GetLargeurColonne(const String& ANom) const;
  void SetLargeurColonne(const String& ANom, Integer ALargeur);

  // Between the two, layout requests only mark the work; the end does it once.
  void DebutMiseAJourGrille();
  void FinMiseAJourGrille();
  bool MiseAJourEnCours() const { return FMiseAJour; }

  // Painting. The frame is drawn into a picture kept between paints; a paint with nothing changed only
  // copies it.
  const QImage& Image() const { return FImage; }
  // The export canvas while the grid exports, measures or describes cells; the frame's otherwise.
  TCanvas& GetCanvasDessin() override;
  // The painting procedures of this grid, which the columns and the selection lists call too; they tell whether
  // the grid exports.
  TDessinCellules& Dessin() { return FDessin; }
  void AppliquerPoliceNormale() override;
  void AppliquerPoliceGras() override;
  Integer GetEcart2() const { return AuZoom(2); }
  Integer GetEcart3() const { return AuZoom(3); }
  Integer GetEcart4() const override { return AuZoom(4); }
  const TCouleursGrille& Couleurs() const override { return FCouleurs; }
  void AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu);
  // Every draw state but gdDeactivate takes AFond, until the colour set is applied again.
  void UniformiserFondsEtats(TColor AFond);
  // The accent colour while the focus is in the grid, its list or a control inside them, else a dark grey.
  TColor GetCouleurSelection() const;
  TColor GetCouleurFond(TListKivDrawState AState) const override;
  TColor GetCouleurAccent() const { return FCouleurs.Accent; }

  TCanvas& GetCanvasFenetre() override { return Canvas(); }

  // Hover feedback, which its part keeps (SurvolGrille.h): drawn over the kept frame at each presentation until
  // the frame is shown again. The flags say what is drawn.
  static constexpr Byte SurvolControles = 1;
  static constexpr Byte SurvolColonne = 2;
  static constexpr Byte SurvolSurbrillance = 4;
  static constexpr Byte SurvolCadreCtrl = 8;
  static constexpr Byte SurvolFlecheTri = 16;
  static constexpr Byte SurvolCumul = 32;

  // The controls drawn in the cells, in three lists by zone.
  TGestionnaireDrawControls& DrawControls() { return *FDrawControls; }
  TCanvas* CanvasImage() override { return &FCanvasImage; }

  // The selected rows, which the selection part keeps (SelectionGrille.h), as the libraries above this one ask
  // them of the grid.
  bool SelectionnerLigne(Cardinal ALigne);
  Integer GetNombreLignesSelectionnees() const { return FLignesSelectionnees.Nombre; }
  // The APosition-th smallest selected row, from 1; 0 beyond.
  Cardinal GetLigneSelectionnee(Integer APosition) const;
  QList<Cardinal> GetLignesSelectionnees() const { return FLignesSelectionnees.GetCopieTableau(); }
  void SetLignesSelectionnees(const QList<Cardinal>& ALignes);
  void ViderLignesSelectionnees();
  void RendreLignesSelectionneesVisibles();
  QList<Cardinal> GetArticlesSelectionnes();

  // The context menu. The point is (-1, -1) from the keyboard; false when no menu was shown.
  bool AfficherMenuContextuel(TPoint APoint, TPopupMenu* AMenu);
  // The menu of a right click or of the menu key; not owned.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* AMenu) { FPopupMenu = AMenu; }

  void Invalidate() override;

protected:
  ~TNorvikListe() override;

  // Keyboard, mouse and hints, as the base control declares them; callers go through it.
  void KeyDown(Word& AKey, TShiftState AShift) override;
  void KeyUp(Word& AKey, TShiftState AShift) override;
  void KeyPress(QChar& AKey) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  bool HintShow(THintInfo& AHintInfo) override;

  void ChangeScale(Integer AM, Integer AD) override;
  void DblClick() override;
  // Rows of another control dropped here.
  void DragDrop(TObject* ASource, Integer AX, Integer AY) override;
  void DoStartDrag(TDragObject*& ADragObject) override;
  void DoEndDrag(TObject* ATarget, Integer AX, Integer AY) override;
  void Click() override;
  // Rows dragged over the grid, its own or another control's (then only with AvecDragDrop on both grids).
  void DragOver(TObject* ASource, Integer AX, Integer AY, TDragState AState, bool& AAccept) override;

  bool WantSpecialKey(Word AKey, TShiftState AShift) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void focusInEvent(QFocusEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  void contextMenuEvent(QContextMenuEvent* AEvenement) override;
  // A child window inserted while a cell's drop-down is open, or one left among the children, stops the hover
  // feedback.
  void childEvent(QChildEvent* AEvenement) override;

  void Paint() override;
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;
  void TimerTick(Cardinal AId) override;

  virtual void DoTopLeftChanged() { FProprietaire.HautGaucheChange(); }
  virtual void DoPreTopLeftChanged(const TListCoord& AAncien, const TListCoord& ANouveau) {
    FProprietaire.AvantHautGaucheChange(AAncien, ANouveau);
  }
  virtual void DoAvantChangementNombreLignes() { FProprietaire.AvantChangementNombreLignes(); }
  virtual void DoRowCountChanged() { FProprietaire.NombreLignesChange(); }
  virtual void DoRowHeightsChanged() { FProprietaire.HauteursLignesChangees(); }

  // The selection that painting shows: data rows in row mode, grid cells in cell mode. Kept by the selection
  // part, which reads them for the others; the parts below it (cell drawing, copy) and the face read them directly.
  TypeEnsemble<Cardinal> FLignesSelectionnees;
  QList<TListCoord> FCellulesSelectionnees;
  friend class TSelectionGrille;

private:
  // Reached by the parts and through the interfaces the grid answers; callers use the parts' accessors.
  void CalcDrawInfo(TListKivDrawInfo& ADrawInfo);
  TRect CellRect(Integer ACol, Integer ARow, bool AVisibleSeulement);
  // FixedCols and FixedRows; with the columns asked, the tables of the columns and of the column groups.
  std::optional<TypeDicoDebug> GetInfosDebug(TypeEnsembleDebugGenerique AGenres) override;
  // The paint spy on and off, the most overdrawn cell brought into view, the units of the columns' classes and
  // of the display table.
  TDbgCommandList GetCommandesDebug() override;
  // Ends the type-ahead search, which its part keeps (RechercheClavierGrille.h).
  void ReinitialiserRecherche();
  // The rows' texts kept for the type-ahead search are read again at the next keystroke: the rows changed.
  void ViderCacheRecherche();
  // The entry's rectangle: the tracked one inset, else that of the cell under ARectPropose's centre.
  void AjusterRect(TRect& ARect, const TRect& ARectPropose) override;
  // The entry's font size in points.
  Integer GetValeur() override { return GetTaillePoliceZoom(); }

  // The parts reach what only they use.
  friend class TGeometrieGrille;
  friend class TSurvolGrille;
  friend class TNavigationClavierGrille;
  friend class TDebugGrille;

  bool TitresHauteurStandard();
  Integer GetHauteurTaille() const;
  Integer GetMargeImage(Integer AGenre) const;
  TColor GetCouleurTexteInverse() const { return FCouleurs.TexteTitre; }
  TRect GetRectImageCellule(const TPoint& APoint, Integer AGenre);
  virtual void DoSuppression();
  // As painting uses it: the cell is not reset first and a refusal leaves it as it was.
  bool CompleterCelluleColonne(TAbstractInfoColonneBase* AColonne, Cardinal ANumero, TypeInfoCumul& AInfosCumul,
                               TypeInfosCell& AInfosCell);
  // The alternation of the row being painted, which the painting part keeps; the cell drawing part asks.
  TKivDrawState AlternancePeinture() const;
  bool AvecFusionCellules() const { return FAvecFusionCellules; }
  // The first column holds check boxes; FixedCols is then at least 1.
  bool AvecColonneCoche() const override { return FAvecColonneCoche; }
  TCanvasExportCSV* CanvasExport() const override;
  // The paint spy's trace, which the cell drawing part keeps.
  void DebutTraceDessin(const char16_t* ANom) override;
  void FinTraceDessin() override;
  static bool LigneAvecCelluleSelectionnee(const QList<TListCoord>& ACellules, Integer ARow);
  // While exporting, hands the text to the export canvas with the cell's style and answers true; ARectTexte
  // takes what the text covers.
  bool ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                            TFontStyles AStyle, TColor ACouleur) override;
  TColor CouleurSelectionPeinture() const override;
  // The words of the search panel, highlighted by the painting procedures.
  const QStringList& MotsRecherche() const override;
  bool PeintSurSonImage() const override;
  Integer NombreNiveauxParDefaut() const override { return FProprietaire.NombreNiveaux(); }
  TWinControl* HoteDrawControls() override { return this; }
  TCanvas* CanvasFenetre() override { return &Canvas(); }
  bool PeutAgirDrawControl(TDrawControl* AControle) override;
  bool PeutMontrerDrawControl(TDrawControl* AControle) override;
  void ApresChangementDrawControl(TDrawControl* AControle) override;
  void PreparerCanvasDrawControl(TDrawControl* AControle, TCanvas& ACanvas) override;
  void RepeindreGrille() override { Invalidate(); }
  void AfficherMessageTemporaire(const String& AMessage, Cardinal ADureeMs) override;
  void HautGaucheDeplace(const TListCoord& AAncien);
  void OublierInterfaceur();
  // Painted by the paint part; the copy fills a cell that way too.
  void RemplirCellule(TMetaInfosCell& AMeta, TLigneMetaInfosCells& ALigne);
  // AGarderPremiere keeps a first-of-level mark that the column gave.
  bool CompleterCumul(TAbstractInfoColonneBase* AColonne, Integer ACol, Cardinal ANumero, TypeInfoCumul& AInfosCumul,
                      TypeInfosCell& AInfosCell, bool AGarderPremiere);
  void LargeursChangees();
  void HauteursChangees();
  void MesurerCaractere();
  Integer Zoome(Integer ALongueur) const;

  TProprietaireGrille& FProprietaire;
  Integer FColCount = 5;
  Integer FRowCount = 5;
  Integer FFixedCols = 1;
  Integer FFixedRows = 1;
  Integer FDefaultColWidth = 64;
  Integer FDefaultRowHeight;
  Integer FDefaultMinColWidth = 5;
  Integer FListLineWidth = 1;
  TColor FCouleurCadreCreation = clGray;
  TListOptions FOptions = OptionsParDefaut;
  TKivOptions FKivOptions{TKivOption::AvecMultiSelec};
  bool FEditable = true;
  TTableTailles FLargeurs;
  TTableTailles FHauteurs;
  TListCoord FCelluleCourante;
  TListCoord FHautGauche{1, 1};
  Byte FNiveauTaille = 1;
  Integer FHauteurTitre;
  Integer FHauteurGroupe;
  Integer FNiveauZoom = 0;
  double FFacteurZoom = 1.0;
  double FFacteurZoomLarge = 1.0;
  Integer FSeuilLigneHaute = 0;
  bool FZoomAutorise = true;
  TSize FTailleCaractere;
  bool FModificationEnCours = false;
  bool FDestruction = false;
  bool FMiseAJour = false;
  // Work that an update block defers to its end.
  bool FLargeursDifferees = false;
  bool FHauteursDifferees = false;
  bool FColonnesDifferees = false;
  IRef<IInterfaceurListe> FInterfaceur;
  // Kept by the column part, read directly by painting, copy and the keyboard.
  QList<TAbstractInfoColonneBase*> FColonnesVisibles;
  friend class TColonnesGrille;
  // The column part's group titles reach a cell's rectangle in given drawing information through it.
  TRect GetRectCelluleInfos(Integer ACol, Integer ARow, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement);
  // Laid out by the geometry part, which answers its matrix and spans; filled and drawn into by the paint part.
  TypeStructPaint FStructPaint;
  QImage FImage;
  TCanvasQt FCanvasImage;
  friend class TPeintureGrille;
  TCouleursGrille FCouleurs;
  bool FAvecFusionCellules = false;
  bool FAvecColonneCoche = false;
  // The cell drawing part reads the painting's structure and asks what only the parts call.
  friend class TDessinCelluleGrille;
  TDessinCellules FDessin{*this};
  TPossede<TGestionnaireDrawControls> FDrawControls;
  // Columns being asked for a cell, by painting or otherwise: the controls they place are not shown.
  Integer FLecturesCellule = 0;

  // Selection, keyboard and mouse.
  IRef<ISelectionManagerListe> CreerGestionSelection();
  void OublierGestionSelection();
  void SignalerSelection() {
    Invalidate();
    FProprietaire.SelectionChangee();
  }
  // GetInfosCellColonne into a record already blank; placed when the column describes it.
  bool LireCelluleColonne(Integer ACol, Integer ARow, const TRect& ARect, TypeInfosCell& AInfosCell, Cardinal ANumero);
  // Every grid row of column ACol as a record for AUsage, titles empty, into AVisiter.
  void ParcourirCellulesColonne(Integer ACol, TypeInfoCellExport AUsage,
                                const std::function<void(TypeInfosCell&)>& AVisiter);
  // Called by the search part, which reads the sort column that way, and by the export part.
  friend class TRechercheClavierGrille;
  friend class TExportGrille;
  // The kept frame, then over it the type-ahead frame, the animated rectangles, the hover feedback and where a
  // dragged border or a moved row or column goes, during a paint.
  void PeindreFenetre();
  // The hover part's frame around a cell, which the paint part draws.
  void DessinerCadreCellule(TCanvas& ACanvas, const TRect& ARect);
  // Whether the mouse is still where the button was pressed, as the mouse part tells it; the gesture part asks.
  bool AppuiSurPlace(Integer AX, Integer AY) const;
  // The hover part's presentation of the kept frame; the editing part asks.
  void PresenterBitmap();

  // Set by the mouse part, read by the drag part; the gesture part takes it back with the pending action at the
  // release.
  TPoint FPointAppui{-1, -1};
  friend class TGesteColonnesGrille;
  friend class TSourisGrille;
  friend class TGlisserGrille;
  // What the press prepared: 0 nothing, 4 creation, 8 drag for deletion, 16 editing, 64 drag and drop. Set by
  // the editing part too, which releases the gesture part before an entry.
  Byte FActionEnAttente = 0;
  friend class TEditionGrille;
  TPopupMenu* FPopupMenu = nullptr;
  // The parts, built over the whole face and defined where they are built (NorvikListeParties.cpp). Last: they go
  // before anything else of the grid, the selection part first, so that the display table's managers are cut
  // first.
  struct TParties;
  std::unique_ptr<TParties> FParties;
};
