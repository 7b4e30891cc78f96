#pragma once
// The selection list: a frame around a skinned list (ListeChoix) and a group-by bar, through which windows
// let the user pick, check, edit, create, delete or reorder items. It holds no data: rows, texts, checks and
// every decision come from its content (TContenuSelec), asked when needed. The list keeps only the user's
// deviation from the content's initial checks (FCochees, FDecochees) and its column model. A host
// (IContainerListeSelec) hears of selection changes, validations, edits and the size the list wants; without
// one the list sizes itself. The content is never freed by the list. Main thread only.
//
// ZvListeSelec.cpp: binding, check model, refill and validation; ZvListeSelecInteraction.cpp: mouse, keys,
// edits, deletion, moves, search; ZvListeSelecColonnes.cpp: columns, widths, sizes and layout;
// ZvListeSelecControles.cpp: the buttons of the cells, the lazy in-cell controls and the end-of-scroll timer.

#include "fenetres/fenetres/ZvFrame.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/tables/Type_ListeSelec.h"
#include "noyau/conteneurs/GenericsEnsemble.h"
#include "plateforme/Possession.h"

#include <QHash>
#include <QList>

#include <functional>
#include <limits>

class TContenuSelec;
class TControleParesseuxBase;
class TDrawButton;
class THtmlDocument;
class TNorvikListe;
class TTimer;
class TZvComboBox;
class TZvCustomSkinPanel;
class TZvLabel;

inline constexpr TChaineRessource ZvListeSelec_RS_LabelPar{u"Regrouper par :", u"ZvListeSelec_RS_LabelPar"};
inline constexpr TChaineRessource ZvListeSelec_RS_Nouveau{u"Nouveau", u"ZvListeSelec_RS_Nouveau"};
inline constexpr TChaineRessource Type_ListeSelec_RS_Selection{u"Sélection", u"Type_ListeSelec_RS_Selection"};

enum class TypeOptionListeSelec : Byte {
  cSelecAvecMultiSelection,
  cSelecAvecCheck,
  cSelecAvecLigneNouveau,
  cSelecCentrer,
  cSelecSansSeparateurColonne,
  cSelecSansParseur,
  cSelecEditableDoubleClic,
  cSelecEditableCrayon,
  cSelecEditionPure,
  cSelecSupprPoubelle,
  cSelecSupprAvecInfoFantome,
  cSelecSupprSansInfoFantome,
  cSelecDropAvecInfoFantome,
  cSelecSansColorierSelection,
  cSelecSelectionCellule,
  cSelecToujoursValidable,
  cSelecSelectionVideNonValidable,
  cSelecItererCreation,
  cSansAjusterLargeurAuto,
  cSelecLectureSeule,
  cSelecSansScrollBars,
  cSelecAvecBoutonsFleches,
  cSelecSansBoutonRecherche,
  cSelecAvecColonnesManuelles,
  cSelecAdapterHauteurLignes,
  cSelecSansCocheGenerale,
  cSelecAvecDocumentHtml,
  cSelecParseurSurColonneDeTri
};
BOOST_DESCRIBE_ENUM(TypeOptionListeSelec, cSelecAvecMultiSelection, cSelecAvecCheck, cSelecAvecLigneNouveau,
                    cSelecCentrer, cSelecSansSeparateurColonne, cSelecSansParseur, cSelecEditableDoubleClic,
                    cSelecEditableCrayon, cSelecEditionPure, cSelecSupprPoubelle, cSelecSupprAvecInfoFantome,
                    cSelecSupprSansInfoFantome, cSelecDropAvecInfoFantome, cSelecSansColorierSelection,
                    cSelecSelectionCellule, cSelecToujoursValidable, cSelecSelectionVideNonValidable,
                    cSelecItererCreation, cSansAjusterLargeurAuto, cSelecLectureSeule, cSelecSansScrollBars,
                    cSelecAvecBoutonsFleches, cSelecSansBoutonRecherche, cSelecAvecColonnesManuelles,
                    cSelecAdapterHauteurLignes, cSelecSansCocheGenerale, cSelecAvecDocumentHtml,
                    cSelecParseurSurColonneDeTri)
using TypeOptionsListeSelec = TypeSet<TypeOptionListeSelec>;

// The mouse moved over the list: the data row and content column under it, AHors off a data cell (title rows,
// the check column, outside the cells); the filter may change the cursor.
using TypeFiltreSurvolCellule =
    std::function<void(TListeSelec* AListe, Integer ALigne, Integer AColonne, bool AHors, TCursor& ACurseur)>;
using TypeFiltreQuitteListe = std::function<void(TListeSelec* AListe)>;

class TListeSelec : public TComposantImplemente<TZvSkinFrame, IListeSelec> {
  NORVIK_CLASSE(TListeSelec, TZvSkinFrame);

public:
  // The name of the check column.
  static constexpr char16_t NomColonneCoche[] = u"Check";
  static constexpr Integer SansLimite = std::numeric_limits<Integer>::max();

  // The common construction; AContainer may be nil.
  TListeSelec(TComponent* AOwner, IContainerListeSelec* AContainer);
  // The selection window's: rows of 18 pixels at 96 DPI.
  static TListeSelec* CreerPourFenetre(TComponent* AOwner, IContainerListeSelec* AContainer);
  // A page's: every row counts in the preferred height, the CSV export button and its menu, a vertical bar.
  static TListeSelec* CreerPourPage(TZvCustomSkinPanel* AOwner, IContainerListeSelec* AContainer);

  TZvSkinListe* GetListeChoix() const { return FListeChoix; }
  TNorvikListe* GetGrille() const { return FGrille; }
  TContenuSelec* GetContenu() const { return FContenu; }
  TZvComboBox* GetComboBoxTri() const { return FComboBoxTri; }

  // Binding.
  void SetOptions(TypeOptionsListeSelec AOptions);
  TypeOptionsListeSelec GetOptions() const { return FOptions; }
  bool SelectionParGrille() const { return FSelectionParGrille; }
  // True when the content filled the list and the options were applied.
  bool SetContenu(TContenuSelec* AContenu, TypeOptionsListeSelec AOptions);
  // One column of ALargeur pixels, rows and checks given; the content's Remplir is not asked.
  void InitialiserSimple(TContenuSelec* AContenu, Integer ANbLignes, const QList<Integer>& ACochees,
                         TypeOptionsListeSelec AOptions, Integer ALargeur);
  // Answers the previous content, which the caller frees when it must.
  TContenuSelec* DetacherContenu();
  virtual void AppliquerOptions();
  // True when the content refilled.
  bool Actualiser(bool AGarderSelection);
  void Valider();
  bool EstValidable() override;
  Integer GetNbLignes() const { return FNbLignes; }

  // The check model and the rows acted upon.
  QList<Integer> GetIndicesLignesCochees() override;
  void SetLignesCochees(const QList<Integer>& ALignes) override;
  QList<Integer> GetLignesSelectionnees() override;
  bool AuMoinsUneLigneCochee() override;
  QList<Integer> GetLignesSelectionnables() override;
  TypeEnsemble<Integer> GetEnsembleCoches() override { return FCochees; }
  TypeEnsemble<Integer> GetEnsembleDecoches() override { return FDecochees; }
  QList<TypeCoordListeSelec> GetCellulesSelectionnees() override { return FCellulesSelectionnees; }
  void SelectionnerLignes(const QList<Integer>& ALignes) override;
  TListeSelec* GetListeSelec() override { return this; }
  // For ALigne < 0, the content's general state.
  TypeEtatCoche GetEtatCoche(Integer ALigne);
  bool EstLigneCochee(Integer ALigne);
  // Checked by the user, or with checks not unchecked and initially other than unchecked: what the selection
  // caption counts.
  bool EstLigneCompteeCochee(Integer ALigne) const;
  virtual Integer GetNbChoix();
  QList<Integer> GetLignesAvecCoche();
  QList<Integer> GetLignesCochesEditables();
  QList<Integer> GetLignesCocheesNonEditables();
  QList<Integer> GetLignesDEtatCocheInitial(TypeEtatCoche AEtat);
  QList<Integer> GetLignesDEtatsCoches(TypeEtatsCoche AEtats);
  QList<Integer> FiltrerLignesAffichees(const QList<Integer>& ALignes);
  bool EstLigneCreation(Integer ALigne) const;
  void SetTableauxCoches(const QList<Integer>& ACochees, const QList<Integer>& ADecochees);
  void SetTableauxCochesEtNotifier(const QList<Integer>& ACochees, const QList<Integer>& ADecochees);
  // AMode 2 does not refresh the row.
  void SetEtatCoche(Integer ALigne, TypeEtatCoche AEtat, Integer AMode, bool AExclusif);
  // Answers AjusterCoches's answer.
  bool NotifierChangementCoches(bool AAjout, bool ACoche);

  // Interaction (ZvListeSelecInteraction.cpp); the handlers of ListeChoix's events.
  void ListeChoixMouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);
  void ListeChoixMouseMove(Integer AX, Integer AY);
  void ListeChoixMouseLeave();
  // With cSelecAvecDocumentHtml, the node of an HTML cell under the release goes to the content.
  void ListeChoixMouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);
  void ListeChoixHtmlBeforeBrowse(Integer ACol, Integer ARow, THtmlContent* ALien, bool& AContinuer);
  // The grid expanded or collapsed group rows: the content hears of it and gives the row count again.
  void ListeChoixSurDeploiement(bool ADeploye);
  void ListeChoixDblClick();
  void ListeChoixKeyDown(Word& AKey, TShiftState AShift);
  bool ListeChoixSurRequeteSelection(const TListCoord& ACell);
  // The grid's own deletion: refused read-only, else the content allows it for the rows acted upon.
  bool ListeChoixSurRequeteSuppression();
  // The content's hint of a cell of the column named ANomCol (the check column included) and data row ALigne.
  String HintCellule(const String& ANomCol, Integer ALigne, bool& AForcer);
  void ListeChoixSurSelection();
  // A row, -1 for none: 0-based with checks, the grid's 1-based data row without.
  Integer ListeChoixSurParseur(const String& ATexte);
  String ListeChoixDragTitle(const TListCoord& ACell);
  bool ListeChoixDragCreate(TDragControlNorvik* ADrag);
  void ListeChoixDragInfos(TDragControlNorvik* ADrag, const TListCoord& AOrigine, const TListCoord& ADestination);
  void ListeChoixOnDropInfos(TDragControlNorvik* ADrag, TDropTargetInfo ACible, const TListCoord& AOrigine,
                             const TListCoord& ADestination);
  // A grid coordinate in the content's terms; (-1, -1), nowhere in the grid, is after the last row.
  TypeCoordListeSelec CoordContenu(const TListCoord& ACell) const;
  void ListeChoixSurUpdateEtatBoutonsFleches(bool& ABas, bool& AHaut);
  void ListeChoixSurAutoriserTri(Integer AX, Integer AY, const String& ANomColonne, bool& AAccepter);
  // The user moved a sort cursor: the keys follow it, the content sorts and the list refills.
  void ListeChoixSurTrierColonnes(TypeTrisChanges AChangements);
  // The bottom bar's captions: the content's providers, else with checks the count of checked rows.
  void ListeChoixSurAfficherInfos();
  void BoutonFlecheClick(Int64 ATag);
  void BoutonCrayonClick();
  void SupprimerSelection();
  void MettreAJourBoutons();
  // AMode 0 for a click, 1 from SetLignesCochees.
  void BasculerCoche(Integer ALigne, Integer AMode);
  bool ModifierCellule(Integer& ALigne, Integer AColonne, bool AFinNotif);
  bool CreerLigne(Integer AColonne, bool AFinNotif);
  bool EditerLigne(Integer& ALigne);
  bool EstCelluleEditable(Integer AColonne, Integer ALigne);
  const QList<Integer>& GetColonnesCreation() const { return FColonnesCreation; }
  // After the grid's in-place entry of a cell: the row heights, the double-click validation, the checks.
  void ApresEditionEnPlace(bool AContinuer);
  // With cell selection: the selected cells, the list's and the grid's, are forgotten.
  void OublierCellulesSelectionnees();
  // The content column of a grid column; -1 for the check column and outside the data columns.
  Integer ColonneContenu(Integer ACol) const;
  // The data row of a grid row: 0 for the first data row, -1 for the creation row or the last title row.
  Integer LigneDonnees(Integer ARow) const;

  // Columns, widths and layout (ZvListeSelecColonnes.cpp).
  void InitialiserChoix(const QList<Integer>& AColonnes, const QList<Integer>& ALargeurs,
                        const QList<Integer>& AColonnesMasquees, const QStringList& ANoms);
  void DefinirColonnesEditables(const QList<Integer>& AColonnes, const QList<Integer>& AColonnesCreation);
  void SetNombreLignesFixes(Integer ANombre);
  void SetNbLignesAfficheesMax(Integer ANombre) { FNbLignesAfficheesMax = ANombre; }
  Integer CalculerNbLignesAffichees();
  void SetHauteurMin(Integer AHauteur);
  Integer GetHauteurMin() const { return FHauteurMin; }
  void SetHauteurMax(Integer AHauteur) { FHauteurMax = AHauteur; }
  void SetLargeurMax(Integer ALargeur) { FLargeurMax = ALargeur; }
  // Onto APanel at (ALeft, ATop), with the panel's anchors.
  void Placer(TZvCustomSkinPanel* APanel, Integer ALeft, Integer ATop);
  void SetAvecBoutonExportCSV(bool AValeur);
  // The short and long captions of the creation row, handed to the grid when it shows.
  void SetLibellesCreation(const String& ACourt, const String& ALong) {
    FLibelleCreationCourt = ACourt;
    FLibelleCreationLong = ALong;
  }
  void SetChoixRegroupement(const QStringList& AItems, Integer AChoix,
                            std::function<void(TListeSelec*, Integer)> AOnChange);
  void SetLibelleRegroupement(const String& ACaption);
  Integer GetLargeurTexte(const String& ATexte);
  Integer GetLargeurFixe();
  Integer GetLargeurPreferee();
  Integer GetHauteurPreferee();
  void MettreEnPage(Integer AHauteur);
  void AjusterLargeursColonnes(Integer ALargeur, bool ALargeurClient, Integer ALargeurMin);
  // With cSelecAvecColonnesManuelles, after the user resized a column: the widths are read back, the last
  // shown column keeps the former total width, never below 20 pixels.
  void ListeChoixColonneRedimensionnee();
  // Declared widths at 96 DPI (bounded, signed) and current ones in pixels, by content column.
  Integer GetLargeurInitialeColonne(Integer AColonne) const { return FLargeursInitialesColonnes.value(AColonne); }
  Integer GetLargeurColonne(Integer AColonne) const { return FLargeursColonnes.value(AColonne); }
  const QList<Integer>& GetRangsColonnesVisibles() const { return FRangsColonnesVisibles; }
  QString GetNomInterneColonne(Integer AColonne) const { return FNomInterneColonnes.value(AColonne); }
  // ANombre total rows under the data rows; their title spans the shown columns before the first of
  // AColonnesTotal.
  void SetLignesTotal(Integer ANombre, const QList<Integer>& AColonnesTotal);
  Integer GetNombreLignesTotal() const { return FNombreLignesTotal; }
  void SetColonnesTri(Integer AColTri1, Integer AColTri2);
  Integer GetColTri1() const { return FColTri1; }
  // The sort-change routine: the content sorts, the list refills keeping the selection.
  void AppliquerChangementTri();

  // In-cell controls (ZvListeSelecControles.cpp). A lazy control made while a cell was painted joins the
  // list, which releases it when the user scrolls, the list is resized or refilled; ANumero is the control's
  // own, handed back to it.
  void AnnoncerControleParesseux(TControleParesseuxBase* AControle, Integer ANumero);
  bool DefilementEnCours() const { return FDefilementEnCours; }
  qsizetype NombreControlesParesseux() const { return FControlesParesseux.size(); }
  // The button of that kind for the cell of content column AColonne and data or title row ALigne, made on
  // first use; its hint and click follow ABouton.
  TDrawButton* ControleBoutonCellule(const TypeBoutonCellule& ABouton, Integer AColonne, Integer ALigne);

  // Columns moved by the user and grouping columns (ZvListeSelecDeplacements.cpp). The order and visibility of
  // the columns read back from the grid.
  void RelireColonnes();
  // Whether the user may move grid column ADe to APosition (-1: not known yet).
  bool ListeChoixSurAutoriserDeplacementColonne(Integer ADe, Integer APosition);
  // After the user moved a column: the columns read back, the grouping columns told, the widths spread, the
  // sort cursors put back.
  void ListeChoixColonneDeplacee();
  // The leading shown columns that group the rows, within the grouping record's bounds.
  Integer GetNombreCumuls() const;
  void SetNombreCumuls(Integer ANombre);
  // The content columns that group the rows, in their order.
  QList<Integer> GetColonnesCumulees() const;

  // Hooks of the list's users.
  std::function<void(TListeSelec*, Integer, Integer, TPoint)> OnClicDroit;
  std::function<void(TListeSelec*)> OnColonnesModifiees;
  TypeFiltreSurvolCellule FiltreSurvolCellule;
  TypeFiltreQuitteListe FiltreQuitteListe;

  // The grouping record: the content columns that may group the rows, whether none may, how many may at most
  // (0: as many as there are), and the hook told the grouping columns in their order after a column move.
  QList<Integer> ColonnesCumulables;
  bool AutoriserSansCumul = true;
  Integer NombreCumulMax = 0;
  std::function<void(TListeSelec*, const QList<Integer>&)> OnChangeCumuls;

  // Search settings (typing).
  bool FRechercheOrdonnee = true;
  Integer FLigneDebutRecherche = 0;
  Integer FColonneRecherche = -1;
  bool FValiderParDoubleClic = true;

protected:
  ~TListeSelec() override;

  void ApresRedimensionnement() override;
  void SurChangementAffichage() override;

private:
  friend class TInfoColonneListeSelec;

  void CreerColonnesGrille();
  // The grid's column moves and grouping levels, as the options and the grouping record say.
  void ConnecterDeplacementColonnes();
  void RafraichirApresCoche(Integer ALigne, bool ACoche);
  // The content's initial check of every row that has one.
  void LireEtatsInitiaux();
  void DecocherIncompatibles(Integer ALigne);
  void ResynchroniserSelection();
  void NotifierEdition(bool AEnCours);
  void NotifierEditionEffectuee(Integer AGenre, Integer ARang);
  void EchangerAppartenance(Integer ALigne, Integer ANouvelle);
  void ConnecterContenu();
  void AdapterHauteursLignes();
  // The height the cell's text needs at that width.
  Integer HauteurTexteCellule(const TypeOptionsAffichageCellule& AOptions, const String& ATexte, Integer ALargeur);
  // The grid column of a shown content column; -1 otherwise.
  Integer ColonneGrille(Integer AColonne) const;
  // The grid columns a cell's merge covers; false when its options merge nothing over ACol.
  bool ColonnesFusion(Integer ACol, const TypeOptionsAffichageCellule& AOptions, Integer& APremiere,
                      Integer& ADerniere) const;
  // A merged cell (grid column and row) takes the merge's rectangle, content column and, with ALignes, its rows
  // and first row.
  void AppliquerFusion(Integer ACol, Integer ARow, const TypeOptionsAffichageCellule& AOptions, bool ALignes,
                       TRect& AZone, Integer& AColonne, Integer& ALigne);
  // The grid's total rows and the span of their title.
  void AppliquerLignesTotal();
  // The grid row of a title row (-1 next to the data or the creation row).
  Integer RowTitre(Integer ALigneTitre) const;
  void ComboBoxTriChange();
  Integer LargeurBornee(Integer ALargeur) const;
  bool AvecCheck() const { return FOptions.Contient(TypeOptionListeSelec::cSelecAvecCheck); }
  // The scroll and size events of the grid, and the end-of-scroll timer.
  void BrancherDefilement();
  // Before the grid goes: its events no longer reach the frame, and every lazy control is let go.
  void ArreterDefilement();
  // A scroll starts, or goes on: AIntervalle ms of calm end it.
  void AvantDefilement(Cardinal AIntervalle);
  void FinDefilement();
  // A resize, a change of row heights or a refill: the in-cell controls go, when there are any.
  void LibererSiControles();
  // While the list shows: the lazy controls that let go, and the buttons of the cells that no longer show or
  // whose row went; then, with ANotifierContenu, the content hears of it (not as a scroll starts).
  void LibererControlesParesseux(bool ANotifierContenu);
  bool Option(TypeOptionListeSelec AOption) const { return FOptions.Contient(AOption); }
  QList<Integer> LignesHighlight() const;
  Integer PremiereLigneHighlight() const;
  void HighlighterLignes(const QList<Integer>& ALignes);
  // When no highlighted row is on screen, the first one becomes the top row.
  void MontrerSelection();
  bool AvecLigneNouveau() const { return Option(TypeOptionListeSelec::cSelecAvecLigneNouveau); }
  Integer LigneTitre(Integer ARow) const;
  // -1 for a name that is no content column.
  Integer ColonneDeNom(const String& ANom) const;
  bool BarreTriVisible() const;
  // The group-by combo takes the room left beside its label, at most its fitted width.
  void AjusterLargeurComboTri();
  Integer HauteurBarreTri() const;

  TZvSkinListe* FListeChoix = nullptr;  // owned as a component
  TZvCustomSkinPanel* FPanelTri = nullptr;
  TZvLabel* FLabelPar = nullptr;
  TZvComboBox* FComboBoxTri = nullptr;
  TContenuSelec* FContenu = nullptr;  // not owned
  bool FEnMiseEnPage = false;
  TNorvikListe* FGrille = nullptr;
  IRef<IContainerListeSelec> FContainer;
  Integer FNbLignes = 0;
  // The grouping levels given to the grid when columns may group.
  Integer FNombreNiveaux = 2;
  TypeEnsemble<Integer> FCochees;
  TypeEnsemble<Integer> FDecochees;
  QList<TypeCoordListeSelec> FCellulesSelectionnees;
  Integer FHauteurMin = 0;
  Integer FLargeurBarreTri = 0;
  // The group-by combo's width fitted to its items; 0 while it has none.
  Integer FLargeurComboAjustee = 0;
  Integer FLargeurMax = SansLimite;
  Integer FHauteurMax = SansLimite;
  TypeOptionsListeSelec FOptions;
  bool FOptionsDefinies = false;
  bool FSelectionParGrille = false;
  // The list highlights rows itself: the grid's report of it is no user selection.
  bool FHighlightEnCours = false;
  QList<Integer> FColonnesEditables;
  QList<Integer> FColonnesCreation;
  Integer FColTri1 = -1;
  Integer FColTri2 = -1;
  Integer FNbLignesMin = 2;
  String FLibelleCreationCourt;
  String FLibelleCreationLong;
  Integer FLargeurMinColonne = 10;
  QHash<Integer, TypeEtatCoche> FEtatsInitiaux;
  bool FAffichee = false;
  Int64 FTickClicCoche = 0;
  bool FPremierClicSurListeVierge = false;
  Integer FColonneCourante = -1;
  Integer FLigneCourante = -1;
  Integer FLigneAncre = -1;
  String FMessageSuppression;
  TypeEtatValidation FEtatCreation = TypeEtatValidation::cValidationDebut;
  std::function<void(TListeSelec*, Integer)> FOnChangeRegroupement;
  std::function<String()> FLibelleExtraction;
  std::function<String()> FLibelleSelection;
  TPossede<THtmlDocument> FDocumentMesure;
  bool FRedimensionnementEnCours = false;
  TypeEnsemble<Integer> FColonnesTotal;
  Integer FNombreLignesTotal = 0;
  bool FDefilementEnCours = false;
  TTimer* FTimerDefilement = nullptr;  // owned as a component
  QList<TControleParesseuxBase*> FControlesParesseux;
  // The buttons of the cells, with their row, by button name, content column and row; the grid owns them.
  QHash<String, std::pair<TDrawButton*, Integer>> FBoutonsCellules;

  // The column model.
  QHash<Integer, String> FNomInterneColonnes;
  Integer FNombreLignesTitre = 0;
  Integer FNbLignesAfficheesMax = 25;
  QHash<Integer, Integer> FLargeursInitialesColonnes;
  QHash<Integer, Integer> FLargeursColonnes;
  QList<Integer> FRangsColonnes;
  QList<Integer> FRangsColonnesVisibles;
  TypeEnsemble<Integer> FColonnesCachees;
  TypeEnsemble<Integer> FColonnesTriNonAutorise;
};
