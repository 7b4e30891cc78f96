/*
 * Joins a grid, its two scroll bars, the columns fixed at the right and the rows fixed at the
 * bottom into one panel. The grid calls back through TReponsesGrille, which passes the call to an
 * event handler, to the list's own methods, or to both. Layout requests go through
 * AjusterDisposition, which drops them during destruction and holds them between BeginUpdate and
 * EndUpdate, so that a block of changes ends in one layout. Questions about columns are translated
 * between visible positions, ranks and column numbers, then answered from the grid's column set.
 */
#include "listes/listes/composant/ZvSkinListe.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "listes/listes/composant/I_GenerationStatistiquesListe.h"
#include "listes/listes/composant/I_VisualisateurTableAffXi.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GlisserGrille.h"

#include "objets/options/OptionsLibrairies.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace {

// How long a copy's message stays.
constexpr Integer DureeMessageCopie = 2500;

}  // namespace

// Answers the grid on behalf of the list. A missing handler gives a fixed default, such as consent
// for a request or false for an optional service. The sender is not the same in every event: some
// handlers receive the list, others, such as those ending an edition, receive the inner grid, so
// changing one alters what existing handlers can cast it to.
class TZvCustomSkinListe::TReponsesGrille final : public TProprietaireGrille {
public:
  explicit TReponsesGrille(TZvCustomSkinListe& AListe) : FListe(AListe) {}

  bool SurRequeteCreation(const TListCoord& ACell) override { return Accorder(FListe.SurRequeteCreation, ACell); }
  bool SurRequeteModification(const TListCoord& ACell) override {
    return Accorder(FListe.SurRequeteModification, ACell);
  }
  bool SurRequeteSuppression(const TListCoord& ACell) override { return Accorder(FListe.SurRequeteSuppression, ACell); }
  bool SurRequeteDeplacement(const TListCoord& ACell) override { return Accorder(FListe.SurRequeteDeplacement, ACell); }
  void SurCreation() override {
    if (FListe.SurCreation) FListe.SurCreation(&FListe);
  }
  void SurModification() override { Signaler(FListe.SurModification); }
  void SurSauverPointeurs() override { Signaler(FListe.SurSauverPointeurs); }
  void SurAccederAuPremier(const TListCoord& ACell) override {
    if (FListe.SurAccederAuPremier) FListe.SurAccederAuPremier(&FListe, ACell);
  }
  void SurAvancer(const TListCoord& ACell) override {
    if (FListe.SurAvancer) FListe.SurAvancer(&FListe, ACell);
  }
  void SurRestaurerPointeurs() override { Signaler(FListe.SurRestaurerPointeurs); }
  void SurSuppression() override { Signaler(FListe.SurSuppression); }
  // Without a handler the width and the acceptance keep the values the grid passed in.
  void SurCalculerLargeurOptimale(Integer ACol, Integer& ALargeur, bool& AAccepter) override {
    if (FListe.OnCalcColWidth) FListe.OnCalcColWidth(FListe.FListe, ACol, ALargeur, AAccepter);
  }
  void SurAutoriserChangerTailleColonne(Integer ACol, bool& AAccepter) override {
    if (FListe.SurAutoriserChangerTailleColonne) FListe.SurAutoriserChangerTailleColonne(&FListe, ACol, AAccepter);
  }
  void AvantHautGaucheChange(const TListCoord& AAncien, const TListCoord& ANouveau) override {
    if (FListe.OnPreTopLeftChanged) FListe.OnPreTopLeftChanged(&FListe, AAncien, ANouveau);
  }
  // The parts and the bars are brought up to date before the event, so that a handler that reads
  // them finds the new top left cell already taken into account.
  void HautGaucheChange() override {
    FListe.AjusterDisposition();
    FListe.MettreAJourAscenseurs();
    Signaler(FListe.OnTopLeftChanged);
  }
  void AvantChangementNombreLignes() override { Signaler(FListe.SurAvantChangementNombreLignes); }
  void NombreLignesChange() override {
    FListe.MettreAJourBoutons();
    FListe.MettreAJourAscenseurs();
    // Emptied before the event, so that whatever a handler causes to be stored there is not lost
    // again.
    FListe.FLargeursOptimales.clear();
    Signaler(FListe.OnRowCountChanged);
  }
  void HauteursLignesChangees() override {
    FListe.AjusterDisposition();
    Signaler(FListe.OnRowHeightsChanged);
  }
  void LargeurColonneChangee(Integer ANumero) override {
    if (FListe.SurTailleColonneChangee) FListe.SurTailleColonneChangee(&FListe, ANumero);
  }
  void Disposer() override { FListe.AjusterDisposition(); }
  // Gives the right columns in the order they were added, each with its width, built afresh at
  // each call.
  QList<TypeColonneFixeDroite> ColonnesFixesDroite() override {
    QList<TypeColonneFixeDroite> Resultat;
    for (const auto& Colonne : FListe.FColonnesFixesDroite)
      Resultat.append({Colonne->InfoColonne(), Colonne->ColWidth()});
    return Resultat;
  }
  Integer PremiereColonneLignesFixesBas() override { return FListe.FEtendueLibelleBas; }
  QList<Integer> HauteursLignesFixesBas() override {
    QList<Integer> Resultat;
    for (const auto& Ligne : FListe.FLignesFixesBas)
      Resultat.append(Ligne->RowHeight());
    return Resultat;
  }
  Integer NombreTris() override { return FListe.FNombreTris; }
  Integer NumeroColonneTri(Integer AIndex) override {
    const TCurseurTri* const Curseur = FListe.GetCurseurTriExistant(AIndex);
    // Zero stands for a sort rank that has no cursor yet. The lookup goes through
    // GetCurseurTriExistant, so the question is answered from the cursors already there.
    return Curseur ? Curseur->NumeroColonne() : 0;
  }
  Integer NombreNiveaux() override { return FListe.FNombreNiveaux; }
  void RafraichirLibelles() override { FListe.AfficherInfos(); }
  void SurDeploiement(bool ADeployer) override { FListe.DoDeploiement(ADeployer); }
  // Spreadsheet and statistics mode.
  bool ModeTableur() override { return FListe.FModeTableur; }
  void SelectionChangee() override { FListe.DoSelection(); }
  void SurRequeteSelectionBloc() override { Signaler(FListe.SurRequeteSelectionBloc); }
  void SurDessinerCellule(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override {
    if (FListe.OnDrawCell) FListe.OnDrawCell(&FListe, ACol, ARow, ARect, AState);
  }
  void SurStatistiquesSelection(QList<TypeInfosCell>& ACellules) override { FListe.MettreAJourStatistiques(ACellules); }
  void SignalerSelectionStatistiques() override { FListe.SignalerSelectionStatistiques(); }
  // The headers lie outside the grid: only their bands are painted again.
  void DessinerEnTetesTableur() override {
    if (!FListe.FModeTableur) return;
    const TPoint Origine = FListe.GetOrigineGrille();
    // The region is the union of a left band and a top band. With the grid's origin at 40, 20 in a
    // list of 300 by 200, it covers 40 by 200 at the left and 300 by 20 at the top.
    FListe.update(QRegion(0, 0, Origine.X, FListe.Height()) + QRegion(0, 0, FListe.Width(), Origine.Y));
  }
  // The zoom buttons stand on the horizontal bar.
  bool PermetZoom() override { return FListe.FAscenseurH != nullptr; }
  void ActiverBoutonsZoom(bool AMoins, bool APlus) override {
    // The constructor creates the grid before this bar, so a call made in between finds no buttons
    // to switch.
    if (!FListe.FAscenseurH) return;
    FListe.FAscenseurH->BoutonZoomMoins()->SetEnabled(AMoins);
    FListe.FAscenseurH->BoutonZoomPlus()->SetEnabled(APlus);
  }
  bool SurHintCellule(const TListCoord& ACell, String& AHint) override { return FListe.GetHintCellule(ACell, AHint); }
  void SurClicTitre(const String& ANomColonne, const TPoint& APoint) override {
    FListe.TrierSurClicTitre(ANomColonne, APoint);
  }
  String SurHintImageExport(Integer ACol, Integer ALigne, const String& ANom) override {
    // The handler's signature requires this extra width, but an exported image has no use for it
    // here: only the text is returned.
    Integer LargeurSup = 0;
    return FListe.SurAccederHint ? FListe.SurAccederHint(&FListe, ACol, ALigne, ANom, LargeurSup) : String();
  }
  TypeCellSelectKind SurSelectKind(const TListCoord& ACell, bool ACellules) override {
    return FListe.GenreSelection(ACell, ACellules);
  }
  void ChoisirModeSelection(const TListCoord& ACell) override { FListe.AppliquerGenreSelection(ACell); }
  void SurSelectCustomRect(const TListCoord& ACell, TypeCellSelectKind AGenre, TypeSelectRectDrawing AEtape,
                           TRect& ARect) override {
    if (FListe.OnSelectCustomRect) FListe.OnSelectCustomRect(&FListe, ACell.X, ACell.Y, AGenre, AEtape, ARect);
  }
  bool SurAutoriserTri(Integer AX, Integer AY, const String& ANom) override {
    // Sorting is allowed unless a handler clears this flag.
    bool Accepte = true;
    if (FListe.SurAutoriserTri) FListe.SurAutoriserTri(&FListe, AX, AY, ANom, Accepte);
    return Accepte;
  }
  // The result tells whether a handler was called, not what it did with the click.
  bool SurBoutonCumul(Cardinal ANumero, TypeBoutonCumul ABouton, const TRect& ARect) override {
    if (!FListe.OnBoutonCumulClick) return false;
    FListe.OnBoutonCumulClick(&FListe, ANumero, ABouton, ARect);
    return true;
  }
  bool LigneMasqueeParRecherche(Integer ARow) override { return FListe.EstLigneMasqueeParRecherche(ARow); }
  bool RechercheAffichee() override { return FListe.EstRechercheAffichee(); }
  String TexteRecherche() override { return FListe.FChampRecherche ? FListe.FChampRecherche->GetText() : String(); }
  void SurKeyDown(Word& AKey, TShiftState AShift) override { FListe.TraiterToucheEnfoncee(AKey, AShift); }
  void SurKeyUp(Word AKey, TShiftState AShift) override { FListe.TraiterToucheRelachee(AKey, AShift); }
  bool SurRequeteSelection(const TListCoord& ACell) override { return Accorder(FListe.SurRequeteSelection, ACell); }
  // False means that no handler parsed the text, and ALigne is then left untouched.
  bool SurParseur(const String& ATexte, Integer& ALigne) override {
    if (!FListe.SurParseur) return false;
    ALigne = FListe.SurParseur(&FListe, ATexte);
    return true;
  }
  String SurDragTitle(const TListCoord& ACell) override {
    return FListe.OnDragTitle ? FListe.OnDragTitle(&FListe, ACell.X, ACell.Y) : String();
  }
  void SurAvantAppuiSouris(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override {
    FListe.DoBeforeMouseDown(AButton, AShift, AX, AY);
  }
  void SurRelachementSouris(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override {
    FListe.DoMouseUp(AButton, AShift, AX, AY);
  }
  bool SurDragCreate(TDragControlNorvik* ADrag) override { return FListe.DoDragCreate(ADrag); }
  void SurDragInfos(TDragControlNorvik* ADrag, TDragState AEtat, const TListCoord& AOrigine,
                    const TListCoord& ADestination) override {
    FListe.DoDragInfos(ADrag, AEtat, AOrigine, ADestination);
  }
  void SurDropInfos(TDragControlNorvik* ADrag, TDropTargetInfo ACible, const TListCoord& AOrigine,
                    const TListCoord& ADestination) override {
    FListe.DoDropInfos(ADrag, ACible, AOrigine, ADestination);
  }
  void AfficherMessageCopie(const String& AMessage) override {
    FListe.AfficherToastTemporaire(0, AMessage, 0, DureeMessageCopie);
  }
  void SurEditCustomRect(Integer ACol, Integer ARow, TRect& ARect) override {
    if (FListe.OnEditCustomRect) FListe.OnEditCustomRect(&FListe, ACol, ARow, ARect);
  }
  bool SurContinuerEdition(const TListCoord& ACell, TypeToucheDeValidation ATouche, TListCoord& APas) override {
    if (!FListe.SurContinuerEdition) return false;
    FListe.SurContinuerEdition(FListe.FListe, ACell, ATouche, APas);
    return true;
  }
  void SurTerminerEdition() override {
    if (FListe.SurTerminerEdition) FListe.SurTerminerEdition(FListe.FListe);
    FListe.MettreAJourBoutons();
  }
  bool SurTerminerCreation() override {
    // Without a handler the creation goes on. The handler runs before the buttons are updated, so
    // that they reflect what it changed.
    const bool Suite = !FListe.SurTerminerCreation || FListe.SurTerminerCreation(FListe.FListe);
    FListe.MettreAJourBoutons();
    return Suite;
  }
  void InvaliderListe() override { FListe.Invalidate(); }
  bool AvecSurAccederHint() override { return bool(FListe.SurAccederHint); }
  String RapportSurAccederHint() override { return FListe.RapportSurAccederHint(); }
  void AfficherSablier(double AMin, double AMax, double APosition) override {
    // A position at or below the minimum marks the start of the operation. With a range of 0 to
    // 100, a call at 0 opens it and a call at 50 just moves the display, so a run has to begin at
    // AMin.
    if (APosition <= AMin) FListe.DebuterOperationLongue();
    FListe.AfficherSablier(AMin, AMax, APosition);
  }
  void MasquerSablier() override { FListe.MasquerSablier(); }
  TypeIndexation SurIndexationLigne(Integer ACol, Integer ARow, String& ATexte) override {
    // The line is added to the index with the grid's own text unless the handler changes either
    // one.
    TypeIndexation Genre = TypeIndexation::idxAjouter;
    if (FListe.OnIndexationLigne) FListe.OnIndexationLigne(FListe.FListe, ACol, ARow, Genre, ATexte);
    return Genre;
  }
  void SurDrawControlClick(TDrawControl* AControle, Cardinal ANumero, TAbstractInfoColonneBase* AColonne,
                           TypeDrawCtrlKind AGenre) override {
    if (FListe.OnDrawControlClick) FListe.OnDrawControlClick(AControle, ANumero, AColonne, AGenre);
  }
  bool SurHintBoutonCumul(Cardinal ANumero, TypeBoutonCumul ABouton, String& AHint) override {
    if (!FListe.OnBoutonCumulHint) return false;
    AHint = FListe.OnBoutonCumulHint(ANumero, ABouton);
    return true;
  }
  // The base class decides first: when it refuses the move, the handler is not called, so a
  // handler can narrow what is allowed but not widen it.
  bool SurAutoriserDeplacementColonne(Integer ACol, Integer APosition) override {
    return TProprietaireGrille::SurAutoriserDeplacementColonne(ACol, APosition) &&
           (!FListe.SurAutoriserDeplacementColonne || FListe.SurAutoriserDeplacementColonne(&FListe, ACol, APosition));
  }
  void SurColonneDeplacee(Integer ADe, Integer AA) override {
    // The layout comes before the event, so that outside an update block the handler sees the
    // parts in their new places.
    FListe.AjusterDisposition();
    if (FListe.OnColumnMoved) FListe.OnColumnMoved(&FListe, ADe, AA);
  }
  void SurLigneDeplacee(Integer ADe, Integer AA) override {
    if (FListe.OnRowMoved) FListe.OnRowMoved(&FListe, ADe, AA);
  }
  void SurNoeudsHtmlSouris(bool ARelachement, const TListCoord& ACell, const std::vector<THtmlBlock*>& ABlocs,
                           const std::vector<THtmlInLine*>& AEnLigne) override {
    // One entry point serves both mouse events; the reference picks the handler without copying
    // it.
    const TListeHitTestEvent& Evenement = ARelachement ? FListe.OnHtmlNodeMouseUp : FListe.OnHtmlNodeMouseMove;
    if (Evenement)
      Evenement(FListe.FListe, ACell.X, ACell.Y, FListe.FListe->GetInfoColonneGrille(ACell.X), ABlocs, AEnLigne);
  }
  bool SurAvantNavigation(const TListCoord& ACell, THtmlContent* ALien) override {
    bool Continuer = true;
    if (FListe.OnHtmlBeforeBrowse) FListe.OnHtmlBeforeBrowse(FListe.FListe, ACell.X, ACell.Y, ALien, Continuer);
    return Continuer;
  }

private:
  // An event without a handler counts as consent, so a list that sets none of its request events
  // allows each of these operations.
  bool Accorder(const TRequeteEvent& AEvenement, const TListCoord& ACell) {
    return !AEvenement || AEvenement(&FListe, ACell);
  }
  void Signaler(const std::function<void(TObject*)>& AEvenement) {
    if (AEvenement) AEvenement(&FListe);
  }

  // The list owns this object through FReponses and frees the grid in its destructor's body,
  // before its members go, so the reference stays valid for the grid's last calls.
  TZvCustomSkinListe& FListe;
};

// The order matters: the answers exist before the grid, which is given a reference to them, and
// the horizontal bar exists before the two information labels, which it provides. The list then
// takes the grid's initial size as its own.
TZvCustomSkinListe::TZvCustomSkinListe(TComponent* AOwner)
    : TZvCustomSkinPanel(AOwner), FReponses(std::make_unique<TReponsesGrille>(*this)) {
  const Integer Ascenseur = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // The style's scroll bar thickness plus 2: an extent of 16 gives a strip of 18.
  FLargeurAscenseurV = Ascenseur + 2;
  FHauteurAscenseurH = Ascenseur + 2;
  FListe = new TNorvikListe(this, *FReponses);
  FListe->SetName(u"Liste"_s);
  FListe->SetParent(this);
  FListe->SetDefaultMinColWidth(16);
  FAscenseurV = new TZvAscenseurVListe(this, this);
  FAscenseurV->SetParent(this);
  FAscenseurH = new TZvAscenseurHListe(this, this);
  FAscenseurH->SetParent(this);
  FLibelleExtraction = std::make_unique<TInfosLibelle>(*this, FAscenseurH->LabelExtraction());
  FLibelleSelection = std::make_unique<TInfosLibelle>(*this, FAscenseurH->LabelSelection());
  SetColor(GetCouleurFondClair());
  SetShowHint(true);
  SetBounds(Left(), Top(), FListe->Width(), FListe->Height());
  SetTaille(1);
  FListe->ReinitialiserZoom(false);
  SetAccepterFichiers(true);
  SetAvecBouton(TypeBoutonInterne::bExport, true);
  // The developer's view of the display table, in debug mode only.
  if (OptionsLibrairies().debug) SetAvecBouton(TypeBoutonInterne::bVisuTableAff, true);
  FEnMiseAJour = false;
  FTriDesactive = false;
}

// Raising FDestruction first turns the later requests for layout, scroll bar updates and
// repainting into no-ops, so that closing the modes and windows does not arrange parts that are
// being taken down. The grid goes last because the steps before it may still use it.
TZvCustomSkinListe::~TZvCustomSkinListe() {
  FDestruction = true;
  QuitterTableurEtStatistiques();
  FermerVisuTableAff();
  // Their title buttons leave the grid with them.
  FColonnesFixesDroite.clear();
  // The grid reports to the list until its end.
  FListe->Free();
  FListe = nullptr;
}

// Blocks do not nest and are not counted. If an outer caller gets true and an inner one gets
// false, the inner one must not call EndUpdate, or it would close the outer block early. Whoever
// gets true owes the matching EndUpdate.
bool TZvCustomSkinListe::BeginUpdate() {
  if (FEnMiseAJour) return false;
  FDispositionDifferee = false;
  FDispositionAscenseursDifferee = false;
  // Raised before the grid is told, so that a layout it asks for on the way is already held back.
  FEnMiseAJour = true;
  FListe->DebutMiseAJourGrille();
  return true;
}

// Closes the block in the reverse order of BeginUpdate, then carries out what was put off. The
// bars settle their visibility before the layout, which can then work with the bars that will
// really be shown.
void TZvCustomSkinListe::EndUpdate() {
  // The grid's deferred work asks for a layout, which waits for the end of the block.
  FListe->FinMiseAJourGrille();
  FEnMiseAJour = false;
  // Reading and lowering the flag in one step keeps a request raised during the work below from
  // being erased after it.
  if (std::exchange(FDispositionAscenseursDifferee, false)) {
    FAscenseurV->MettreAJourVisibilite();
    FAscenseurH->MettreAJourVisibilite();
  }
  if (std::exchange(FDispositionDifferee, false)) AjusterDisposition();
  MettreAJourBoutons();
}

// The one gate to DisposerParties for the methods here. Inside an update block it just notes the
// request, so five calls there lead to a single layout in EndUpdate.
void TZvCustomSkinListe::AjusterDisposition() {
  if (FDestruction) return;
  if (FEnMiseAJour) {
    FDispositionDifferee = true;
    return;
  }
  DisposerParties();
}

void TZvCustomSkinListe::Invalidate() {
  // The grid is a control of its own and is asked separately; once destruction has begun neither
  // is repainted.
  if (FDestruction) return;
  TZvCustomSkinPanel::Invalidate();
  // Also asked while the panel is built, before the grid.
  if (FListe) FListe->Invalidate();
}

void TZvCustomSkinListe::Resize() {
  TZvCustomSkinPanel::Resize();
  AjusterDisposition();
}

void TZvCustomSkinListe::showEvent(QShowEvent* AEvenement) {
  TZvCustomSkinPanel::showEvent(AEvenement);
  AjusterDisposition();
}

void TZvCustomSkinListe::DoPostInitSkinData() {
  // The colours are in place before the base class finishes its own work. Without skin data the
  // current ones stay and the base class still runs.
  if (const TZvSkinData* const SkinData = GetZvSkinData()) AppliquerJeuCouleurs(SkinData->GetJeuCouleur());
  TZvCustomSkinPanel::DoPostInitSkinData();
}

// A negative count is taken as 0. Going from 2 rows to 4 keeps the first two and adds two; going
// to 1 destroys the last, so a pointer obtained from GetLigneFixeBas must not be kept across this
// call. The export menu is rebuilt in either case.
void TZvCustomSkinListe::SetNombreLignesFixesBas(Integer ANombre) {
  const std::size_t Nombre = std::size_t(std::max(ANombre, Integer(0)));
  while (FLignesFixesBas.size() < Nombre)
    FLignesFixesBas.push_back(std::make_unique<TypeFixedBottomRow>(*this));
  FLignesFixesBas.resize(Nombre);
  ConstruireMenuExport();
  AjusterDisposition();
}

TypeFixedBottomRow* TZvCustomSkinListe::GetLigneFixeBas(Integer AIndex) const {
  // Indexes start at 0 and one out of range gives null. The list keeps ownership of the row.
  return AIndex >= 0 && AIndex < GetNombreLignesFixesBas() ? FLignesFixesBas[std::size_t(AIndex)].get() : nullptr;
}

Integer TZvCustomSkinListe::GetHauteurLigneFixeBas(Integer AIndex) const {
  const TypeFixedBottomRow* const Ligne = GetLigneFixeBas(AIndex);
  return Ligne ? Ligne->RowHeight() : 0;
}

void TZvCustomSkinListe::SetEtendueLibelleBas(Integer ANombre) {
  // Kept as given, without a range check; the grid reads it back as the first column of the fixed
  // bottom rows.
  FEtendueLibelleBas = ANombre;
  AjusterDisposition();
}

// The returned reference survives later additions, because the set holds pointers and the object
// itself does not move. It ends with ViderColonnesFixesDroite, SupprimerColonnes or the list.
TypeFixedRightCol& TZvCustomSkinListe::AjouterColonneFixeDroite(TAbstractInfoColonneBase* AColonne) {
  FColonnesFixesDroite.push_back(std::make_unique<TypeFixedRightCol>(*this, AColonne));
  AjusterDisposition();
  return *FColonnesFixesDroite.back();
}

void TZvCustomSkinListe::ViderColonnesFixesDroite() {
  FColonnesFixesDroite.clear();
  AjusterDisposition();
}

void TZvCustomSkinListe::SetInterfaceur(const IRef<IInterfaceurListe>& ALien) {
  // Closed before the link changes, so that a search does not outlast the source it was opened on.
  // An empty link then detaches the grid.
  FermerRecherche(false);
  if (ALien)
    FListe->AttacherInterfaceur(ALien);
  else
    FListe->DetacherInterfaceur();
}

void TZvCustomSkinListe::SetNombreLignes(Integer ANombre, Integer ALigneHaut) {
  FListe->SetNombreLignes(ANombre, ALigneHaut);
  MettreAJourBoutons();
}

Integer TZvCustomSkinListe::AjouterColonne(TAbstractInfoColonneBase* AColonne) {
  return FListe->ColonnesGrille().AjouterInfoColonne(AColonne);
}

void TZvCustomSkinListe::SupprimerColonnes() {
  // The right columns go first, so that none is left pointing at column information that the next
  // line removes.
  FColonnesFixesDroite.clear();
  FListe->ColonnesGrille().SupprimerInfosColonnes();
}

String TZvCustomSkinListe::GetNomColonneVisible(Integer APosition) const {
  // Positions given by callers start at 1 and the grid's columns at 0, so position 1 reads grid
  // column 0.
  const TAbstractInfoColonneBase* const Colonne = FListe->GetInfoColonneGrille(APosition - 1);
  return Colonne ? Colonne->Nom : String();
}

// Searches two areas. Beyond the right edge of the scrolling part, the fixed right columns are
// compared by the rectangle they were last given; anywhere else, the geometry finds the column. A
// point that meets no column gives an empty name.
String TZvCustomSkinListe::GetNomColonneEnX(Integer AX) {
  TListKivDrawInfo Info;
  FListe->Geometrie().CalcDrawInfoXY(Info, FListe->Width(), FListe->Height(), 1);
  if (!FColonnesFixesDroite.empty() && AX > Info.ListBoundaryX) {
    // Both edges count as inside and the first match wins: with columns at 300 to 350 and 350 to
    // 400, an abscissa of 350 gives the first. A column without information or with an empty
    // rectangle is passed over.
    for (const auto& Colonne : FColonnesFixesDroite) {
      const TAbstractInfoColonneBase* const Info = Colonne->InfoColonne();
      if (Info && !Info->DisplayRect().IsEmpty() && AX >= Info->DisplayRect().Left && AX <= Info->DisplayRect().Right)
        return Info->Nom;
    }
    // A gap between right columns does not fall back on the ordinary columns, which do not reach
    // this far.
    return String();
  }
  const TAbstractInfoColonneBase* const Colonne = FListe->Geometrie().GetColonneA(AX);
  return Colonne ? Colonne->Nom : String();
}

String TZvCustomSkinListe::GetNomColonne(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = FListe->ColonnesGrille().GetInfoColonne(ANumero);
  return Colonne ? Colonne->Nom : String();
}

// Turns a visible position, counted from 1, into the number the column carries, or -1 when no
// column stands there.
Integer TZvCustomSkinListe::GetNumeroColonneVisible(Integer APosition) const {
  const TAbstractInfoColonneBase* const Colonne = FListe->GetInfoColonneGrille(APosition - 1);
  return Colonne ? Colonne->Numero : -1;
}

Integer TZvCustomSkinListe::GetNumeroColonneRang(Integer APosition) const {
  const QList<TAbstractInfoColonneBase*>& Colonnes = FListe->ColonnesGrille().Colonnes();
  // Ranks run over the whole column set and not through the grid's positions. With five columns,
  // rank 1 reads index 0 and rank 5 index 4, while 0 and 6 give -1.
  return APosition >= 1 && APosition <= Colonnes.size() ? Colonnes[APosition - 1]->Numero : -1;
}

Integer TZvCustomSkinListe::GetRangVisibleColonne(Integer ANumero) const {
  const Integer Rang = FListe->ColonnesGrille().GetRangVisibleColonne(ANumero);
  // The column set's results of 0 or less are brought to a single value for callers, -1.
  return Rang > 0 ? Rang : -1;
}

Integer TZvCustomSkinListe::GetRangColonne(Integer ANumero) const {
  const Integer Rang = FListe->ColonnesGrille().GetRangColonne(ANumero);
  return Rang > 0 ? Rang : -1;
}

Integer TZvCustomSkinListe::GetLargeurColonneNumero(Integer ANumero) const {
  if (const TAbstractInfoColonneBase* const Colonne = FListe->ColonnesGrille().GetInfoColonne(ANumero))
    return Colonne->Largeur;
  // An unknown number gets the raw width of grid column 0, not an error value, so the result does
  // not tell whether the column exists.
  return FListe->GetLargeurColonneBrute(0);
}

void TZvCustomSkinListe::SetLargeurColonneNumero(Integer ANumero, Integer ALargeur) {
  // The grid's setter works by name, hence the lookup; an unknown number changes nothing.
  if (const TAbstractInfoColonneBase* const Colonne = FListe->ColonnesGrille().GetInfoColonne(ANumero))
    FListe->SetLargeurColonne(Colonne->Nom, ALargeur);
}

void TZvCustomSkinListe::SetFixedCols(Integer ANombre) {
  FListe->SetFixedCols(ANombre);
  AjusterDisposition();
}

void TZvCustomSkinListe::SetFixedRows(Integer ANombre) {
  FListe->SetFixedRows(ANombre);
  MettreAJourBoutons();
}

void TZvCustomSkinListe::SetColCount(Integer ANombre) {
  FListe->SetColCount(ANombre);
  MettreAJourAscenseurs();
}

// Both bars receive the same drawing information, so they agree on one state of the grid. Their
// parameters are set before their positions, so that a position is placed in the new range. During
// a layout the call is dropped, which keeps the bars from being adjusted halfway through it.
void TZvCustomSkinListe::MettreAJourAscenseurs() {
  if (FDestruction || FDispositionEnCours) return;
  TListKivDrawInfo Info;
  FListe->Geometrie().CalcDrawInfo(Info);
  FAscenseurH->MettreAJourParametres(Info);
  FAscenseurV->MettreAJourParametres(Info);
  FAscenseurH->SynchroniserPosition();
  FAscenseurV->SynchroniserPosition();
}

void TZvCustomSkinListe::SetAvecZoom(bool AValeur) {
  FListe->SetZoomAutorise(AValeur);
  // The zoom buttons stand on this bar, so allowing zoom can change whether it has to be shown.
  FAscenseurH->MettreAJourVisibilite();
}

// The style is not stored: it is worked out from the visibility of the two inner bars, the same
// state that SetScrollBars writes.
TScrollStyle TZvCustomSkinListe::GetScrollBars() const {
  const bool V = FAscenseurV->ScrollBar()->GetVisible();
  const bool H = FAscenseurH->ScrollBar()->GetVisible();
  if (V && H) return TScrollStyle::ssBoth;
  if (V) return TScrollStyle::ssVertical;
  return H ? TScrollStyle::ssHorizontal : TScrollStyle::ssNone;
}

void TZvCustomSkinListe::SetScrollBars(TScrollStyle AStyle) {
  using enum TScrollStyle;
  // Both inner bars are switched before either part settles its own visibility, so that neither
  // decides on a half-changed style.
  FAscenseurV->ScrollBar()->SetVisible(AStyle == ssVertical || AStyle == ssBoth);
  FAscenseurH->ScrollBar()->SetVisible(AStyle == ssHorizontal || AStyle == ssBoth);
  FAscenseurV->MettreAJourVisibilite();
  FAscenseurH->MettreAJourVisibilite();
  AjusterDisposition();
}

void TZvCustomSkinListe::SetNombreTris(Integer ANombre) {
  // Out of range counts are brought to the nearest limit: 5 becomes 2 and -1 becomes 0.
  const Integer Nombre = std::clamp(ANombre, Integer(0), Integer(2));
  if (Nombre != FNombreTris) {
    FNombreTris = Nombre;
    // Called for its effect and not its result, so that each rank, counted from 1, has its cursor.
    // Lowering the count removes none here.
    for (Integer Index = 1; Index <= Nombre; ++Index)
      GetCurseurTri(Index);
  }
  ConstruireMenuTri();
}

void TZvCustomSkinListe::SetNombreNiveaux(Integer ANombre) {
  // Unlike the number of sorts, a count outside 0 to 9 is ignored, not brought to a limit.
  if (ANombre < 0 || ANombre > 9 || ANombre == FNombreNiveaux) return;
  FNombreNiveaux = ANombre;
  FAscenseurV->ConstruireBoutonsNiveaux();
  // Each change of count returns to the first level: 3 levels give 1, and no level gives 0.
  FNiveauCourant = std::min(Integer(1), ANombre);
}

bool TZvCustomSkinListe::GetAvecBoutonSansCumul() const {
  const TZvSkinListeBoutonImage* const Bouton = FAscenseurV->BoutonNiveau(TZvAscenseurVListe::IndexSansCumul);
  return Bouton && Bouton->GetVisible();
}

void TZvCustomSkinListe::SetNiveauCourant(Integer ANiveau) {
  if (ANiveau < 0 || ANiveau > FNombreNiveaux || ANiveau == FNiveauCourant) return;
  // Level 0 needs its own visible button as long as levels exist. With 3 levels, 1 to 3 are
  // accepted and 4 is refused above, while 0 passes only if that button is shown.
  if (ANiveau > 0 || GetAvecBoutonSansCumul() || FNombreNiveaux == 0) FNiveauCourant = ANiveau;
}

// The two labels are set by one call, so the short one is read back and passed on unchanged.
void TZvCustomSkinListe::SetLibelleCreationLong(const String& ALibelle) {
  FListe->DessinCellule().SetLibellesCreation(FListe->DessinCellule().LibelleCreationCourt(), ALibelle);
}

void TZvCustomSkinListe::SetLibelleCreationCourt(const String& ALibelle) {
  FListe->DessinCellule().SetLibellesCreation(ALibelle, FListe->DessinCellule().LibelleCreationLong());
}

TRect TZvCustomSkinListe::GetRectDepotFichier(const TPoint& APoint) {
  // The geometry expects grid coordinates: with the grid's left edge at 10, a point at 100 in the
  // list is looked up at 90.
  const TListCoord Cell = FListe->Geometrie().MouseCoord(APoint.X - FListe->Left(), APoint.Y - FListe->Top());
  const Integer DerniereFixe = FListe->FixedRows() - 1;
  // Of the fixed rows only the last takes a drop. With 2 fixed rows, row 0 is refused and rows
  // from 1 on are accepted; with none, the limit is -1 and refuses no row. An empty rectangle
  // means that nothing is to be marked.
  if (Cell.X < 0 || Cell.Y < 0 || Cell.Y < DerniereFixe) return TRect();
  TRect Resultat = FListe->Geometrie().CellRect(Cell.X, Cell.Y, true);
  // The creation row is one target as a whole, so its zone spans the list's full width and not a
  // single cell.
  if (FListe->EstLigneCreation(Cell)) {
    Resultat.Left = 0;
    Resultat.Right = Width();
  }
  return Resultat;
}

bool TZvCustomSkinListe::DoFileDragEnter(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) {
  // Forgets the zone of an earlier drag, so that the first move marks its zone even if it is the
  // same one.
  FRectDepotFichier = TRect();
  return TZvCustomSkinPanel::DoFileDragEnter(AShiftState, AMousePos, ACursor);
}

bool TZvCustomSkinListe::DoFileDragOver(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) {
  TRect Zone = GetRectDepotFichier(AMousePos);
  if (OnFileCustomDrag) {
    const TListCoord Cell = FListe->Geometrie().MouseCoord(AMousePos.X - FListe->Left(), AMousePos.Y - FListe->Top());
    // The handler comes after the default zone is computed, and what it leaves in Zone is what
    // gets marked.
    OnFileCustomDrag(this, AMousePos, Cell.X, Cell.Y, Zone);
  }
  // Moves within one zone arrive repeatedly; the grid is told only when the zone changes.
  if (Zone != FRectDepotFichier) {
    FRectDepotFichier = Zone;
    FListe->Glisser().MarquerRectDepot(Zone);
  }
  return TZvCustomSkinPanel::DoFileDragOver(AShiftState, AMousePos, ACursor);
}

bool TZvCustomSkinListe::DoFileDrop(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) {
  // The mark is removed before the base class deals with the drop, so that it does not stay on
  // screen meanwhile.
  FinDepot();
  return TZvCustomSkinPanel::DoFileDrop(AShiftState, AMousePos, ACursor);
}

bool TZvCustomSkinListe::DoFileDragLeave() {
  FinDepot();
  return TZvCustomSkinPanel::DoFileDragLeave();
}

void TZvCustomSkinListe::FinDepot() {
  // An empty zone means that nothing is marked, which makes a second call harmless.
  if (FRectDepotFichier.IsEmpty()) return;
  FRectDepotFichier = TRect();
  FListe->Glisser().MarquerRectDepot(TRect());
}

std::optional<TypeDicoDebug> TZvCustomSkinListe::GetInfosDebug(TypeEnsembleDebugGenerique AGenres) {
  // Starts from an empty dictionary when the base class has nothing to say, so that the list's own
  // information is still given.
  TypeDicoDebug Dico = TZvCustomSkinPanel::GetInfosDebug(AGenres).value_or(TypeDicoDebug());
  if (!FLignesFixesBas.empty())
    Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"<div>%1 FixedBottomRows</div>"_s.arg(FLignesFixesBas.size()));
  String Table = u"<table border=\"1\"><tr><th>Rang</th><th>Nom</th><th>Titre</th><th>Largeur</th><th>Rect</th></tr>"_s;
  Integer Rang = 0;
  for (const auto& Colonne : FColonnesFixesDroite) {
    const TAbstractInfoColonneBase* const Info = Colonne->InfoColonne();
    const TRect Zone = Info ? Info->DisplayRect() : TRect();
    // Each call to arg fills the lowest markers left: the rank takes the first, name and title
    // together the next two, the width the fourth and the rectangle the fifth. Names and titles
    // are escaped because the text is HTML.
    Table += u"<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>"_s.arg(++Rang)
                 .arg(Info ? Info->Nom.toHtmlEscaped() : String(), Info ? Info->TitreLong.toHtmlEscaped() : String())
                 .arg(Colonne->ColWidth())
                 .arg(u"(%1, %2, %3, %4)"_s.arg(Zone.Left).arg(Zone.Top).arg(Zone.Right).arg(Zone.Bottom));
  }
  Dico.AjouterTexte(TypeDebugGenerique::dgInfos, Table + u"</table>"_s);
  Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"NombreTris: %1"_s.arg(FNombreTris));
  return Dico;
}

bool TZvCustomSkinListe::DoDragCreate(TDragControlNorvik* ADrag) {
  // Without a handler the drag goes ahead with the control as the grid made it.
  return !OnDragCreate || OnDragCreate(FListe, FListe->Glisser().OrigineDrag(), ADrag);
}

void TZvCustomSkinListe::DoDragInfos(TDragControlNorvik* ADrag, TDragState AState, const TListCoord& AOrigine,
                                     const TListCoord& ADestination) {
  if (OnDragInfos) OnDragInfos(this, ADrag, AState, AOrigine, ADestination);
}

void TZvCustomSkinListe::DoDropInfos(TDragControlNorvik* ADrag, TDropTargetInfo ACible, const TListCoord& AOrigine,
                                     const TListCoord& ADestination) {
  // Without a handler the drop has changed nothing here, so the buttons need no update.
  if (!OnDropInfos) return;
  OnDropInfos(this, ADrag, ACible, AOrigine, ADestination);
  MettreAJourBoutons();
}
