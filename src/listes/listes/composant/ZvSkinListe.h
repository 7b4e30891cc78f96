#pragma once
// The list component that forms place: a skinned panel that owns one grid and lays it out with its fixed
// bottom rows, its fixed right columns and a free-text zone under it. It answers the grid's requests and turns
// its reports into events, each optional with its default. Inside an update block (not nested) layout
// requests only mark the work, which EndUpdate does once. Main thread only.
//
// The grid stands between the vertical bar on its right, with the built-in buttons, and the horizontal bar
// under it, with the count labels and the zoom buttons; both scroll it by whole columns and rows.

#include "controles/controles/Type_DescriptifColonne.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "listes/listes/composant/AscenseursListe.h"
#include "listes/listes/composant/CurseurTri.h"
#include "listes/listes/composant/I_PersistanceColonnesZvSkinListe.h"
#include "listes/listes/composant/PartiesSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/recherche/ListeSmartSearch.h"
#include "plateforme/DateHeure.h"

#include <QPointer>
#include <QSet>

#include <boost/describe/enum.hpp>

#include <memory>
#include <vector>

inline constexpr TChaineRessource ZvSkinListe_RS_RedimensionnerColonne{
    u"Double-cliquer pour redimensionner automatiquement la colonne", u"ZvSkinListe_RS_RedimensionnerColonne"};

inline constexpr TChaineRessource ZvSkinListe_RS_ListeCopiee{u"La liste a été copiée dans le presse-papiers",
                                                             u"ZvSkinListe_RS_ListeCopiee"};
inline constexpr TChaineRessource ZvSkinListe_RS_TriCroissant{u"Tri %d croissant", u"ZvSkinListe_RS_TriCroissant"};
inline constexpr TChaineRessource ZvSkinListe_RS_TriDecroissant{u"Tri %d décroissant",
                                                                u"ZvSkinListe_RS_TriDecroissant"};
inline constexpr TChaineRessource ZvSkinListe_RS_Tri{u"Tri %d", u"ZvSkinListe_RS_Tri"};
inline constexpr TChaineRessource ZvSkinListe_RS_RechercherDansLignes{
    u"Rechercher dans les lignes affichées (Ctrl + F)", u"ZvSkinListe_RS_RechercherDansLignes"};
inline constexpr TChaineRessource ZvSkinListe_RS_PersonnalisationListe{u"Personnalisation de la liste",
                                                                       u"ZvSkinListe_RS_PersonnalisationListe"};

using THintTitreEvent = std::function<String(TObject* Sender, Integer ACol, Integer ARow)>;
using TNotifyEventTag = std::function<void(TObject* Sender, Int64 ATag)>;
using TFlechesEvent = std::function<void(TObject* Sender, bool& ABasEnabled, bool& AHautEnabled)>;
// The sort criteria 1 and 2.
enum class TypeTris : Byte { Tri1 = 1, Tri2 = 2 };
BOOST_DESCRIBE_ENUM(TypeTris, Tri1, Tri2)
using TypeTrisChanges = TypeSet<TypeTris>;
using TTrisChangesEvent = std::function<void(TObject* Sender, TypeTrisChanges ATrisChanges)>;
using TTriAutoriseEvent =
    std::function<void(TObject* Sender, Integer AX, Integer AY, const String& AColName, bool& AAccept)>;
// A link of an HTML cell is about to be opened; AContinuer false keeps it closed.
using TListeBeforeBrowse =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, THtmlContent* ALien, bool& AContinuer)>;
// The mouse over the HTML content of a cell: the blocks and inlines under it.
using TListeHitTestEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, TAbstractInfoColonneBase* AInfoCol,
                       const std::vector<THtmlBlock*>& AHtmlBlocks, const std::vector<THtmlInLine*>& AHtmlInlines)>;
// Whether a drag of rows from AOrigin may start.
using TDragCreateEvent =
    std::function<bool(TControl* Sender, const TListCoord& AOrigin, TDragControlNorvik* ACustomDragCtrl)>;
using TDragInfosEvent = std::function<void(TObject* Sender, TDragControlNorvik* ADragInfos, TDragState AState,
                                           const TListCoord& AOrigin, const TListCoord& ADestination)>;
using TDropInfosEvent = std::function<void(TObject* Sender, TDragControlNorvik* ADragInfos, TDropTargetInfo ATargetInfo,
                                           const TListCoord& AOrigin, const TListCoord& ADestination)>;
using TOnSelectKind = std::function<void(TObject* ASender, Integer ACol, Integer ARow, TypeCellSelectKind& AKind)>;
using TOnSelectCustomRect = std::function<void(TObject* ASender, Integer ACol, Integer ARow, TypeCellSelectKind AKind,
                                               TypeSelectRectDrawing AStage, TRect& ACustomRect)>;

using TKivContinuerEditionProc = std::function<void(TObject* Sender, const TListCoord& Cellule,
                                                    TypeToucheDeValidation ToucheFinale, TListCoord& OffsetSuivant)>;
using TKivTerminerCreationProc = std::function<bool(TObject* Sender)>;
using TOnEditCustomRect = std::function<void(TObject* ASender, Integer ACol, Integer ARow, TRect& ACustomRect)>;
using TDrawControlClick = std::function<void(TDrawControl* ACtrl, Cardinal ANumero, TAbstractInfoColonneBase* AInfoCol,
                                             TypeDrawCtrlKind AZone)>;

using TOnIndexationLigne =
    std::function<void(TObject* ASender, Integer ACol, Integer ARow, TypeIndexation& ATypeIndexation, String& AText)>;
enum class TActionPersoColonne : Byte { pcParDefaut, pcAvantModale, pcApresModale };
using TPersoColonneEvt = std::function<bool(TObject* Sender, TActionPersoColonne AAction)>;

enum class TScrollStyle : Byte { ssNone, ssHorizontal, ssVertical, ssBoth };

// Gives a list's rows as one delimited text, for lists that export several lists at once.
struct IGestionExportCSVMultiListes : IInterface {
  static constexpr TGUID IID = TGUID::De("{319927A3-9A49-45B0-83EF-A3C4A8AD8A54}");

  virtual String GetTexteCSV(QChar ASeparateur) = 0;

protected:
  ~IGestionExportCSVMultiListes() = default;
};
using TFileListeCustomDrag =
    std::function<void(TObject* ASender, const TPoint& APos, Integer ACol, Integer ARow, TRect& ADragRect)>;

class THourglass;
class TImageList;
struct IDataSourceListe;
struct IFicheStats;
struct TypeColonneChoisie;
struct IFicheVisuTableAff;

class TZvCustomSkinListe : public TZvCustomSkinPanel {
  NORVIK_CLASSE(TZvCustomSkinListe, TZvCustomSkinPanel);

public:
  explicit TZvCustomSkinListe(TComponent* AOwner);

  TNorvikListe* GetListe() const { return FListe; }

  // False, doing nothing, when a block is open already; the first EndUpdate closes it.
  virtual bool BeginUpdate();
  virtual void EndUpdate();
  bool EnMiseAJour() const { return FEnMiseAJour; }

  // Places the grid; inside an update block only marks the work.
  void AjusterDisposition();
  Integer CalculerHauteurZoneLibre(Integer ALargeur);
  // Given by the last layout; 0 when the zone is hidden or empty.
  Integer GetHauteurZoneLibre() const { return FHauteurZoneLibre; }
  TInfosZoneLibre& GetZoneLibre() { return FZoneLibre; }

  // The rows under the data rows, created or dropped from the end.
  void SetNombreLignesFixesBas(Integer ANombre);
  Integer GetNombreLignesFixesBas() const { return Integer(FLignesFixesBas.size()); }
  // Nil beyond the rows.
  TypeFixedBottomRow* GetLigneFixeBas(Integer AIndex) const;
  // 0 beyond the rows.
  Integer GetHauteurLigneFixeBas(Integer AIndex) const;
  // The first cell of every bottom row spans that many leading grid columns (0: none).
  void SetEtendueLibelleBas(Integer ANombre);
  Integer GetEtendueLibelleBas() const { return FEtendueLibelleBas; }
  // A column right of the data columns, outside the scrolled area; the list owns AColonne.
  TypeFixedRightCol& AjouterColonneFixeDroite(TAbstractInfoColonneBase* AColonne);
  Integer GetNombreColonnesFixesDroite() const { return Integer(FColonnesFixesDroite.size()); }
  void ViderColonnesFixesDroite();

  // Sizes for the forms that size themselves on their list, in pixels.
  Integer GetLargeurBord() const { return 1; }
  Integer GetLargeurAscenseurV() const { return FLargeurAscenseurV; }
  Integer GetHauteurAscenseurH() const { return FHauteurAscenseurH; }
  bool EstAscenseurVVisible() const { return FAscenseurV && FAscenseurV->GetVisible(); }
  bool EstAscenseurHVisible() const { return FAscenseurH && FAscenseurH->GetVisible(); }
  TZvAscenseurVListe* GetAscenseurV() const { return FAscenseurV; }
  TZvAscenseurHListe* GetAscenseurH() const { return FAscenseurH; }
  // The bars lay themselves out again at the end of the update block.
  void DiffererDispositionAscenseurs() { FDispositionAscenseursDifferee = true; }
  // Which bars show their scroll bar.
  TScrollStyle GetScrollBars() const;
  void SetScrollBars(TScrollStyle AStyle);
  Integer GetLargeurHorsColonnes() const;
  Integer GetLargeurTotale() const;
  Integer GetLargeurRemplissageColonne(Integer ACol) const;
  // 0 for an unknown name.
  Integer GetLargeurRemplissageColonneNom(const String& ANom) const;
  Integer GetHauteurHorsLignes() const;
  Integer GetHauteurTotale();
  Integer GetHauteurMinimale();
  Integer GetHauteurPourNombreLignes(Integer ANombre) const;
  // Every column measured on all its rows, the widths kept until the row or column count changes.
  Integer GetLargeurOptimale();
  // The columns share the list's width in proportion to their optimal widths, within their bounds.
  void AjusterLargeursColonnes();
  // 0, 1 or 2: rows of 18, 22 or 26 pixels at 96 DPI.
  void SetTaille(Byte ANiveau);

  // The hint of a grid cell: a title's, or a data cell's text when it does not fit. False: no hint.
  bool GetHintCellule(const TListCoord& ACell, String& AHint);
  // The hint that the list computes itself, SurAccederHint set aside; empty when it raises.
  String GetHintAutomatique(const TListCoord& ACell);
  // For the developers: each visible column's SurAccederHint compared with the automatic hint, as HTML; empty
  // without a handler.
  String RapportSurAccederHint();
  // The width that a cell's pictures and controls take beside its text.
  Integer GetLargeurContenuCellule(const TypeInfosCell& AInfosCell);

  // The cell that a file dropped at APoint (client coordinates) would go to, in the grid's coordinates; the
  // creation row's spans the list. Empty over the titles and outside the cells.
  TRect GetRectDepotFichier(const TPoint& APoint);
  // Where the drop would go now; empty outside a drag.
  const TRect& GetRectDepotCourant() const { return FRectDepotFichier; }

  // The display table of the rows; nil detaches the grid.
  void SetInterfaceur(const IRef<IInterfaceurListe>& ALien);
  IInterfaceurListe* GetInterfaceur() const { return FListe->Interfaceur(); }
  // ANombre data rows; a positive ALigneHaut (a data row) becomes the top row.
  void SetNombreLignes(Integer ANombre, Integer ALigneHaut = 0);
  Integer GetTopRow() const { return FListe->TopRow(); }
  Integer GetLeftCol() const { return FListe->LeftCol(); }
  void SetTopRow(Integer ARow) { FListe->SetTopRow(ARow); }
  Integer GetHauteurLigne(Integer ARow) { return FListe->GetHauteurLigne(ARow); }
  // EInvalidListOperation beyond the grid.
  void SetHauteurLigne(Integer ARow, Integer AHauteur) { FListe->SetRowHeights(ARow, AHauteur); }
  Integer GetLargeurColonneGrille(Integer ACol) const { return FListe->GetLargeurColonneBrute(ACol); }
  void SetLargeurColonneGrille(Integer ACol, Integer ALargeur) { FListe->SetColWidths(ACol, ALargeur); }

  // Columns: numbers by creation from 1, positions from 1 in display order; -1 or empty names none.
  Integer AjouterColonne(TAbstractInfoColonneBase* AColonne);
  // The fixed right columns too.
  void SupprimerColonnes();
  void MettreAJourColonnes() { FListe->ColonnesGrille().MettreAJourColonnes(); }
  Integer GetNombreInfosColonnes() const { return FListe->ColonnesGrille().GetNombreInfosColonnes(); }
  TAbstractInfoColonneBase* GetInfoColonne(Integer ANumero) const {
    return FListe->ColonnesGrille().GetInfoColonne(ANumero);
  }
  TAbstractInfoColonneBase* GetInfoColonneNom(const String& ANom) const { return FListe->GetInfoColonneNom(ANom); }
  String GetNomColonneVisible(Integer APosition) const;
  Integer GetNumeroColonne(const String& ANom) const { return FListe->ColonnesGrille().GetNumeroColonne(ANom); }
  // Under x in the grid's coordinates: a fixed right column right of where they begin, else a visible one.
  String GetNomColonneEnX(Integer AX);
  bool EstColonneVisible(const String& ANom) const { return FListe->EstColonneVisible(ANom); }
  void SetColonneVisible(const String& ANom, bool AVisible) {
    FListe->ColonnesGrille().SetColonneVisible(ANom, AVisible);
  }
  void DeplacerColonne(const String& ANom, Integer APosition) {
    FListe->ColonnesGrille().DeplacerColonne(ANom, APosition);
  }
  Integer GetLargeurColonne(const String& ANom) const { return FListe->GetLargeurColonne(ANom); }
  void SetLargeurColonne(const String& ANom, Integer ALargeur) { FListe->SetLargeurColonne(ANom, ALargeur); }
  String GetNomColonne(Integer ANumero) const;
  Integer GetNumeroColonneVisible(Integer APosition) const;
  Integer GetNumeroColonneRang(Integer APosition) const;
  Integer GetPositionColonne(const String& ANom) const { return FListe->ColonnesGrille().GetPositionColonne(ANom); }
  Integer GetRangVisibleColonne(Integer ANumero) const;
  Integer GetRangColonne(Integer ANumero) const;
  bool EstColonneNumeroVisible(Integer ANumero) const { return GetRangVisibleColonne(ANumero) > 0; }
  // Kept in the column information; the read falls back to the grid column's width.
  Integer GetLargeurColonneNumero(Integer ANumero) const;
  void SetLargeurColonneNumero(Integer ANumero, Integer ALargeur);

  void SetAvecFusionCellules(bool AValeur) { FListe->SetAvecFusionCellules(AValeur); }
  // The zoom buttons follow.
  void SetAvecZoom(bool AValeur);
  TRect CellRect(Integer ACol, Integer ARow) { return FListe->Geometrie().CellRect(ACol, ARow, true); }
  void CalcDrawInfo(TListKivDrawInfo& ADrawInfo) { FListe->Geometrie().CalcDrawInfo(ADrawInfo); }
  TListCoord MouseCoord(Integer AX, Integer AY) { return FListe->Geometrie().MouseCoord(AX, AY); }
  TCanvas& GetCanvasDessin() { return FListe->GetCanvasDessin(); }
  TColor GetCouleurSelection() const { return FListe->GetCouleurSelection(); }
  TColor GetCouleurFond(TListKivDrawState AState) const { return FListe->GetCouleurFond(AState); }
  // The grid takes its colours from the set.
  void AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu) { FListe->AppliquerJeuCouleurs(AJeu); }
  // The columns' state from the object, for the flags given; true when it knows one of the columns. A column
  // it does not know keeps its settings; without one known, the order, the value and the levels stay.
  bool ChargerColonnes(IPersistanceColonnes* APersistance, Integer AFlags);
  void SauverColonnes(IPersistanceColonnes* APersistance, Integer AFlags);
  // Saved and loaded with the column settings; 0 from creation.
  Integer GetValeurPersistee() const { return FValeurPersistee; }
  void SetValeurPersistee(Integer AValeur) { FValeurPersistee = AValeur; }

  // The published properties; most are the grid's.
  Integer GetFixedCols() const { return FListe->FixedCols(); }
  void SetFixedCols(Integer ANombre);
  Integer GetFixedRows() const { return FListe->FixedRows(); }
  // The buttons follow.
  void SetFixedRows(Integer ANombre);
  Integer GetColCount() const { return FListe->ColCount(); }
  // The horizontal bar follows.
  void SetColCount(Integer ANombre);
  // Both bars from a fresh drawing record of the grid.
  void MettreAJourAscenseurs();
  Integer GetRowCount() const { return FListe->RowCount(); }
  void SetRowCount(Integer ANombre) { FListe->SetRowCount(ANombre); }
  Integer GetDefaultMinColWidth() const { return FListe->DefaultMinColWidth(); }
  void SetDefaultMinColWidth(Integer ALargeur) { FListe->SetDefaultMinColWidth(ALargeur); }
  Integer GetDefaultColWidth() const { return FListe->DefaultColWidth(); }
  void SetDefaultColWidth(Integer ALargeur) { FListe->SetDefaultColWidth(ALargeur); }
  Integer GetDefaultRowHeight() const { return FListe->DefaultRowHeight(); }
  void SetDefaultRowHeight(Integer AHauteur) { FListe->SetDefaultRowHeight(AHauteur); }
  bool GetEditable() const { return FListe->Editable(); }
  void SetEditable(bool AValeur) { FListe->SetEditable(AValeur); }
  TKivOptions GetKivOptions() const { return FListe->KivOptions(); }
  void SetKivOptions(TKivOptions AOptions) { FListe->SetKivOptions(AOptions); }
  TListOptions GetOptions() const { return FListe->Options(); }
  void SetOptions(const TListOptions& AOptions) { FListe->SetOptions(AOptions); }
  Integer GetListLineWidth() const { return FListe->ListLineWidth(); }
  void SetListLineWidth(Integer ALargeur) { FListe->SetListLineWidth(ALargeur); }
  // Kept between 0 and 2.
  Integer GetNombreTris() const { return FNombreTris; }
  void SetNombreTris(Integer ANombre);
  bool GetShowHintTitre() const { return FShowHintTitre; }
  void SetShowHintTitre(bool AValeur) { FShowHintTitre = AValeur; }
  // 0 to 9; other or unchanged values are ignored. A change rebuilds the level buttons without the no-level
  // one and sets the current level to min(1, levels).
  Integer GetNombreNiveaux() const { return FNombreNiveaux; }
  void SetNombreNiveaux(Integer ANombre);
  // 0 on a list with levels only with the no-level button.
  Integer GetNiveauCourant() const { return FNiveauCourant; }
  void SetNiveauCourant(Integer ANiveau);
  // The no-level button exists and shows.
  bool GetAvecBoutonSansCumul() const;
  void SetAvecBoutonSansCumul(bool AValeur) { FAscenseurV->AfficherBoutonSansCumul(AValeur); }

  // The built-in buttons: created on first use, shown by these properties; the arrows go together.
  bool GetAvecBouton(TypeBoutonInterne ABouton) const;
  void SetAvecBouton(TypeBoutonInterne ABouton, bool AValeur);
  TZvSkinListeBoutonImage* GetBoutonInterne(TypeBoutonInterne ABouton) {
    return FAscenseurV->GetBoutonInterne(ABouton);
  }
  // A button on the vertical (AVertical) or horizontal bar, among its added buttons at APosition (at the end
  // for a negative one or one beyond them).
  TZvSkinListeBoutonImage* AjouterBoutonPersonnalise(bool AVertical, Integer APosition);
  void ConstruireMenuExport() { FAscenseurV->RemplirMenuExport(); }
  // The buttons' states from the rows, the selection and the display table.
  virtual void MettreAJourBoutons();
  // The two count labels from the rows and the selection, then SurAfficherInfos.
  void AfficherInfos();
  TInfosLibelle& GetLibelleExtraction() { return *FLibelleExtraction; }
  TInfosLibelle& GetLibelleSelection() { return *FLibelleSelection; }
  virtual void DoBoutonFlecheClick(Int64 ATag);
  // With a handler, the handler's states and true.
  virtual bool DoUpdateEtatBoutonsFleches(bool& ABas, bool& AHaut);
  virtual void DoDeploiement(bool ADeployer);
  // The grid's mouse reports, in its coordinates: before it handles a press (the pressed cell's select kind is
  // applied, then OnBeforeMouseDown fires), and after a release.
  virtual void DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);
  virtual void DoMouseUp(TMouseButton, TShiftState, Integer, Integer) {}
  // Drags of rows, the grid's own or another control's over it: whether the drag starts (the grid's origin is
  // set), the look of a drop at the destination, the drop. They fire the events below.
  virtual bool DoDragCreate(TDragControlNorvik* ADrag);
  virtual void DoDragInfos(TDragControlNorvik* ADrag, TDragState AState, const TListCoord& AOrigine,
                           const TListCoord& ADestination);
  virtual void DoDropInfos(TDragControlNorvik* ADrag, TDropTargetInfo ACible, const TListCoord& AOrigine,
                           const TListCoord& ADestination);
  Integer GetNombreLignesSelectionnees() const { return FListe->Selection().LignesSelectionnees().Nombre; }
  Integer GetNombreCellulesSelectionnees() const { return Integer(FListe->Selection().CellulesSelectionnees().size()); }

  // Sorts: cursor 1 or 2, created on first use; nil for another index.
  TCurseurTri* GetCurseurTri(Integer AIndex);
  // Nil while not created.
  TCurseurTri* GetCurseurTriExistant(Integer AIndex) const;
  // Empty for another index or a missing cursor.
  String GetNomColonneTri(Integer AIndex) const;
  void SetNomColonneTri(Integer AIndex, const String& ANom);
  // The cursor takes the column and the direction; with a display table the rows are sorted again, the
  // selection kept by article.
  void AppliquerTri(TCurseurTri& ACurseur, Integer AColonne, ShortInt ASens);
  // Each cursor looks for its column again, after the columns changed.
  void ReappliquerCurseursTri();
  // A click without drag on a title: sort on the column (one criterion) or open the sort menu (two).
  void TrierSurClicTitre(const String& ANomColonne, const TPoint& APoint);
  void ConstruireMenuTri();
  TZvPopupMenu* GetMenuTri() const { return FMenuTri; }
  // The choice of a sort menu item: index in the tag, negative for descending.
  void SurClicMenuTri(TObject* ASender);
  bool GetTriDesactive() const { return FTriDesactive; }
  void SetTriDesactive(bool AValeur) { FTriDesactive = AValeur; }
  // Restored sorts do not sort the bound table.
  void SetEvenementsTriRetenus(bool AValeur) { FEvenementsTriRetenus = AValeur; }
  // The column of that number is one of the fixed right columns.
  bool EstColonneFixeDroite(Integer ANumero) const;

  // The column chooser of the component-service registry, modal; AFixes names columns that stay, AValeur is the
  // number of grouping levels, in and out, AOption1 the most the chooser offers. The chooser takes no further
  // option: AOption2 is accepted for the callers' sake. False without a registered chooser or when the user
  // cancels.
  bool PersonnaliserColonnes(const QStringList& AFixes, const QStringList& ACachees, const QStringList& AAvecPalette,
                             const QStringList& ACumulables, Integer& AValeur, Integer AOption1, Integer AOption2,
                             bool AAvecDefaut);
  // One descriptor per column in display order, sorted for the chooser; ATitresCourts tells whether a column has
  // a short title, ANombreVisibles counts the visible ones.
  std::vector<TypeDescriptifColonne> GetDescriptifsColonnes(const QStringList& AFixes, const QStringList& ACachees,
                                                            const QStringList& AAvecPalette,
                                                            const QStringList& ACumulables, bool& ATitresCourts,
                                                            Integer& ANombreVisibles) const;
  // The key button: leaves the spreadsheet mode, then its handler or the chooser with the fixed columns.
  void DoBoutonCleClick();
  // The viewer of the bound display table, from the component-service registry, shown again when it is open;
  // it selects in the list the article chosen in it. False without a registry's viewer or when it could not
  // open.
  bool VisualiserTableAff();
  void FermerVisuTableAff();
  // Nil once the viewer is gone, whoever freed it.
  IFicheVisuTableAff* GetVisuTableAff() const { return FGardeVisuTableAff ? FVisuTableAff.Get() : nullptr; }

  // Commands. ANiveau -1 copies every level.
  void CopierListe(Integer ANiveau);
  void CopierSelection(bool ASelection);
  IGestionExportCSVMultiListes* GetGestionExportCSVMultiListes() const { return FGestionExportCSV.Get(); }
  void SetGestionExportCSVMultiListes(const IRef<IGestionExportCSVMultiListes>& AGestion);
  // The search panel over the displayed rows: its field filters them, each result keeping the rows of its
  // groups. Not opened on a list without data rows.
  void AfficherRecherche();
  bool PreparerRecherche();
  bool EstRechercheAffichee() const;
  // ARestaurer selects again, when nothing is selected, what was selected before the search.
  void FermerRecherche(bool ARestaurer);
  // The entries again from the rows, the text searched again.
  void RafraichirRecherche();
  void PositionnerRecherche();
  TListeSmartSearch* GetChampRecherche() const { return FChampRecherche; }
  bool EstLigneMasqueeParRecherche(Integer ARow) const { return FLignesMasquees.contains(ARow); }
  // Long operations of the grid: their start, then their progress; the hourglass shows over the grid once
  // half a second has passed, until MasquerSablier.
  void DebuterOperationLongue();
  void AfficherSablier(double AMin, double AMax, double APosition);
  void MasquerSablier();
  THourglass* GetSablier() const { return FSablier; }
  // The component's keys, reported by the grid: before its own navigation, and after its key-up handling.
  void TraiterToucheEnfoncee(Word& AKey, TShiftState AShift);
  void TraiterToucheRelachee(Word AKey, TShiftState AShift);
  const String& GetLibelleCreationLong() const { return FListe->DessinCellule().LibelleCreationLong(); }
  void SetLibelleCreationLong(const String& ALibelle);
  const String& GetLibelleCreationCourt() const { return FListe->DessinCellule().LibelleCreationCourt(); }
  void SetLibelleCreationCourt(const String& ALibelle);

  void Invalidate() override;
  void ChangeScale(Integer AM, Integer AD) override;
  // The panel's, then the bottom rows, the fixed right columns and the sorts.
  std::optional<TypeDicoDebug> GetInfosDebug(TypeEnsembleDebugGenerique AGenres) override;

  // Spreadsheet and statistics mode (ZvSkinListeStatistiques.cpp): cells, columns and rows selected by their
  // headers, their statistics in a window that the component-service registry makes.
  bool GetModeTableur() const { return FModeTableur; }
  // Nothing without the registry's factory or while the window is open.
  // Whether the statistics window's maker is registered, without which the mode cannot be entered.
  static bool PeutActiverTableurEtStatistiques();
  void ActiverTableurEtStatistiques();
  // Also run when the window closes.
  void QuitterTableurEtStatistiques();
  void ActiverModeTableur();
  // Nothing while the window is open.
  void DesactiverModeTableur();
  void EffacerMarquesColonnes();
  void ReinitialiserStatistiques();
  void SignalerSelectionStatistiques();
  // The selected cells of a finished selection, handed to the statistics and shown by the window.
  void MettreAJourStatistiques(QList<TypeInfosCell>& ACellules);
  // After a change of the selection: the statistics in the mode, else SurSelectionChangee.
  void DoSelection();
  IDataSourceListe* GetSourceStatistiques() const { return FSourceStatistiques.Get(); }
  // Nil once the window is gone, whoever freed it.
  IFicheStats* GetFicheStatistiques() const { return FGardeFicheStatistiques ? FFicheStatistiques.Get() : nullptr; }
  // In the mode, where the grid begins: right of the row headers, under the column headers; else (1, 1).
  TPoint GetOrigineGrille();
  // Left of the grid and above its first scrolling data row.
  bool EstDansCoinTableur(Integer AX, Integer AY);
  // The corner, the row numbers and the column letters around the grid, selected rows and columns marked.
  void DessinerEntetesTableur();

  // The grid's reports.
  TKeyDownEvent OnKeyDown;
  TSizeEvent SurTailleColonneChangee;
  TOnCalcColWidth OnCalcColWidth;
  TTopLeftEvent OnPreTopLeftChanged;
  TNotifyEvent OnTopLeftChanged;
  TCountEvent OnRowCountChanged;
  TCountEvent SurAvantChangementNombreLignes;
  TNotifyEvent OnRowHeightsChanged;
  TCreationEvent SurCreation;
  TNotifyEvent SurModification;
  TNotifyEvent SurSuppression;
  TRequeteEvent SurRequeteSuppression;
  TRequeteEvent SurRequeteDeplacement;
  TRequeteEvent SurRequeteModification;
  TRequeteEvent SurRequeteCreation;
  // A walk over the data rows (painting, copy, optimal widths, statistics) starts, reaches its first row, moves on
  // to the next and ends: a form that feeds the list without a display table follows it with its own data.
  TNotifyEvent SurSauverPointeurs;
  TRequeteEvent SurAccederAuPremier;
  TRequeteEvent SurAvancer;
  TNotifyEvent SurRestaurerPointeurs;
  // After the grid drew a cell.
  TKivDrawCellEvent OnDrawCell;
  TAutoriserSizeEvent SurAutoriserChangerTailleColonne;
  // Whether the user may move grid column ACol to APosition (-1 while the place is not known yet), once the
  // grid's own rules allow it.
  TAutoriserMoveEvent SurAutoriserDeplacementColonne;
  // Cell hints.
  THintTitreEvent OnHintTitre;
  TSurAccederHintEvent SurAccederHint;
  TSurForcerHintEvent SurForcerHint;
  // May change the drop rectangle of a file drag.
  TFileListeCustomDrag OnFileCustomDrag;
  // The bars' buttons; a handler replaces the default command.
  TNotifyEvent OnBoutonCleClick;
  TNotifyEvent OnBoutonCrayonClick;
  TNotifyEvent OnBoutonPoubelleClick;
  TNotifyEvent OnBoutonPlusClick;
  TNotifyEvent OnBoutonCSVClick;
  TNotifyEvent OnBoutonImportClick;
  TNotifyEvent OnBoutonDeploiementClick;
  TNotifyEvent OnBoutonStatClick;
  TNotifyEvent OnBoutonNiveauClick;
  TNotifyEvent OnBoutonFamillesClick;
  TNotifyEventTag OnBoutonFlecheClick;
  TFlechesEvent SurUpdateEtatBoutonsFleches;
  // A scroll bar starts or ends a run of scrolls; the sender is the bar.
  TNotifyEvent SurDebutDefilement;
  TNotifyEvent SurFinDefilement;
  TNotifyEvent SurAfficherInfos;
  TDeploiementEvent SurDeploiement;
  TTriAutoriseEvent SurAutoriserTri;
  TTrisChangesEvent SurTrierColonnes;
  // After every change of the selection that the user or the code makes, outside the spreadsheet mode.
  TNotifyEvent SurSelectionChangee;
  // A click on a cumul button.
  TProcBoutonClick OnBoutonCumulClick;
  // What a cell's hover or selection takes, and the rectangle of its highlight.
  TOnSelectKind OnSelectKind;
  // Before the grid handles a press, in its coordinates.
  TMouseEvent OnBeforeMouseDown;
  TOnSelectCustomRect OnSelectCustomRect;
  // Whether a grid cell may be selected, after the grid's own rules.
  TRequeteEvent SurRequeteSelection;
  // A Shift range or a block of cells was selected, outside the spreadsheet mode.
  TNotifyEvent SurRequeteSelectionBloc;
  // Typing in the grid: the 1-based data row to select, negative for none; unset lets the grid search.
  TParseurEvent SurParseur;
  // The text shown while rows are dragged; empty: the cell's own.
  TChaineEvent OnDragTitle;
  // A drag of rows starts (true when unset); during a drag over the grid; a drop (the buttons are refreshed
  // after it).
  TDragCreateEvent OnDragCreate;
  TDragInfosEvent OnDragInfos;
  TDropInfosEvent OnDropInfos;
  // In-place editing; the sender is the grid. Unset, the next cell follows the final key and a creation goes
  // on with another pass.
  TOnEditCustomRect OnEditCustomRect;
  TKivContinuerEditionProc SurContinuerEdition;
  TNotifyEvent SurTerminerEdition;
  TKivTerminerCreationProc SurTerminerCreation;
  TDrawControlClick OnDrawControlClick;
  TFuncBoutonHint OnBoutonCumulHint;
  TMovedEvent OnColumnMoved;
  TMovedEvent OnRowMoved;
  // The sender is the grid; unset, the link opens.
  TListeBeforeBrowse OnHtmlBeforeBrowse;
  TListeHitTestEvent OnHtmlNodeMouseUp;
  TListeHitTestEvent OnHtmlNodeMouseMove;
  // A copy asks the text of each cell; the sender is the grid.
  TOnIndexationLigne OnIndexationLigne;
  TPersoColonneEvt OnActionPersoColonne;

protected:
  ~TZvCustomSkinListe() override;

  // The layout itself, once the update block allows it.
  virtual void DisposerParties();
  void Paint() override;
  void Resize() override;
  // A list shown for the first time, or again, is laid out for its size.
  void showEvent(QShowEvent* AEvenement) override;
  void DoPostInitSkinData() override;
  bool DoFileDragEnter(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) override;
  bool DoFileDrop(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) override;
  bool DoFileDragOver(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) override;
  bool DoFileDragLeave() override;
  // Clicks and drags over the headers of the spreadsheet mode.
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

private:
  // The owner of the grid: it answers the grid's requests and reports through the list's events.
  class TReponsesGrille;

  // What a press or a key on the cell selects: OnSelectKind's answer, a cell in cell mode and a row otherwise.
  TypeCellSelectKind GenreSelection(const TListCoord& ACell, bool ACellules);
  // A cell kind switches the grid to cell mode, a row kind to row mode; the other kinds change nothing.
  void AppliquerGenreSelection(const TListCoord& ACell);
  void DessinerZoneLibre();
  void DessinerCadre();
  // Where the grid's text hint of a data cell is forced; AHint takes the hint.
  bool HintCelluleDonnees(const TListCoord& ACell, String& AHint);
  bool HintTitre(const TListCoord& ACell, String& AHint);
  // Whether the plain or marked text AHint needs a hint in a cell of that width and height.
  bool TexteDepasse(const String& ATexte, Integer ALargeur, Integer ALargeurSup, Integer AHauteur);
  // Drops the drop feedback and forgets its rectangle.
  void FinDepot();

  // The sort menu's pictures: an arrow up or down, outlined in black, of the given colour.
  QImage CreerImageTri(bool ACroissant, TColor ACouleur) const;
  TCurseurTri* AutreCurseur(const TCurseurTri& ACurseur) const;
  void CopierTexte(const String& ATexte);
  void ChargerTris(IPersistanceColonnes* APersistance);

  // The chooser's columns in their order, shown or hidden: hidden ones first become visible until the fixed
  // columns are; a column moved tells OnColumnMoved. Names the list does not know are left out.
  void AppliquerChoixColonnes(QList<TypeColonneChoisie> AColonnes);

  void FiltrerRecherche(const String& ATexte, const TSearchResults& AResultats);
  void ChoisirResultatRecherche();

  std::unique_ptr<TReponsesGrille> FReponses;
  TNorvikListe* FListe = nullptr;  // owned as a component
  // Owned as components.
  TZvAscenseurVListe* FAscenseurV = nullptr;
  TZvAscenseurHListe* FAscenseurH = nullptr;
  std::unique_ptr<TInfosLibelle> FLibelleExtraction;
  std::unique_ptr<TInfosLibelle> FLibelleSelection;
  bool FDispositionAscenseursDifferee = false;
  std::array<std::unique_ptr<TCurseurTri>, 2> FCurseursTri;
  TZvPopupMenu* FMenuTri = nullptr;  // owned as a component
  TImageList* FImagesTri = nullptr;  // owned by the menu
  Integer FColonneMenuTri = 0;
  bool FTriDesactive = true;
  bool FEvenementsTriRetenus = false;
  IRef<IGestionExportCSVMultiListes> FGestionExportCSV;
  THourglass* FSablier = nullptr;  // owned as a component
  TDateTime FDebutOperation;
  Integer FLargeurAscenseurV = 0;
  Integer FHauteurAscenseurH = 0;
  Integer FHauteurZoneLibre = 0;
  bool FEnMiseAJour = true;
  bool FDispositionDifferee = false;
  bool FDispositionEnCours = false;
  bool FDestruction = false;
  std::vector<std::unique_ptr<TypeFixedBottomRow>> FLignesFixesBas;
  std::vector<std::unique_ptr<TypeFixedRightCol>> FColonnesFixesDroite;
  Integer FEtendueLibelleBas = 0;
  TInfosZoneLibre FZoneLibre{*this};
  Integer FNiveauCourant = 0;
  Integer FNombreNiveaux = 0;
  bool FDessinerCadre = true;
  Integer FNombreTris = 0;
  Integer FValeurPersistee = 0;
  bool FShowHintTitre = false;
  QList<Integer> FLargeursOptimales;
  TRect FRectDepotFichier;
  // The search panel and its field, owned as components once opened.
  TZvCustomSkinPanel* FPanneauRecherche = nullptr;
  TListeSmartSearch* FChampRecherche = nullptr;
  std::vector<TPossede<TLigneRecherche>> FLignesRecherche;
  // Grid rows hidden by the search, and the data rows selected when it opened.
  QSet<Integer> FLignesMasquees;
  QList<Cardinal> FSelectionAvantRecherche;
  // Spreadsheet and statistics mode.
  bool FModeTableur = false;
  bool FSelectionStatistiquesEnCours = false;
  IRef<IDataSourceListe> FSourceStatistiques;
  IRef<IFicheStats> FFicheStatistiques;
  QPointer<QWidget> FGardeFicheStatistiques;
  IRef<IFicheVisuTableAff> FVisuTableAff;
  QPointer<QWidget> FGardeVisuTableAff;
  TListOptions FOptionsAvantTableur;
  TKivOptions FKivOptionsAvantTableur;
  // The header cell pressed and the one under the mouse: (column, 0) or (0, row); (-1, -1) for none.
  TListCoord FAncreTableur{-1, -1};
  TListCoord FChaudeTableur{-1, -1};
  // The header cell under a point of the list, (-1, -1) when none.
  TListCoord EnteteTableurEn(Integer AX, Integer AY);
  void CliquerEnteteColonne(Integer ACol, TShiftState AShift);
  void CliquerEnteteLigne(Integer ARow, TShiftState AShift);
};

// The list that forms declare.
class TZvSkinListe final : public TZvCustomSkinListe {
  NORVIK_CLASSE(TZvSkinListe, TZvCustomSkinListe);
  using TZvCustomSkinListe::TZvCustomSkinListe;

protected:
  ~TZvSkinListe() override = default;
};
