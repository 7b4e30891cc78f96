/*
 * Moves elements, held as Cardinal values, between an origin set and an ordered destination list,
 * each side shown in its own grid. Buttons, double clicks and drags end in the same transfer
 * methods, which take candidates from the rows, put them to the request handlers, move the
 * accepted ones, then rebuild the selections and fire the events. Selections are row numbers, not
 * elements, so they must be rebuilt whenever elements shift. FEnTransfert is set during these
 * operations so that selection events raised meanwhile are ignored.
 */
#include "listes/listes/composites/ZvSkinTransfert.h"

#include "controles/controles/ZvStdCtrls.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/glisser/DragControlNorvik.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/SelectionGrille.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

// Vertical gap in pixels, counted after each button, the last one included.
constexpr Integer EcartBoutons = 2;

}  // namespace

TZvSkinTransfert::TZvSkinTransfert(TComponent* AOwner) : TComposantImplemente(AOwner) {
  SetBounds(Left(), Top(), 314, 174);
  SetBevelOuter(TBevelCut::bvNone);
  FPanneauBoutons = new TZvCustomSkinPanel(this);
  FPanneauBoutons->SetParent(this);
  FListeOrigine = CreerListe(u"SkinListeOrigine"_s, TAlign::alLeft);
  FListeDestination = CreerListe(u"SkinListeDestination"_s, TAlign::alRight);
  // The destination grid asks for the state of its arrows through this handler, so the answer
  // follows the selection at that moment.
  FListeDestination->SurUpdateEtatBoutonsFleches = [this](TObject*, bool& ABas, bool& AHaut) {
    GetEtatFleches(ABas, AHaut);
  };
  // The button's tag is used directly as the signed row offset of the move.
  FListeDestination->OnBoutonFlecheClick = [this](TObject*, Int64 ATag) {
    DeplacerSelectionDestination(Integer(ATag));
  };
  FBoutonVersDestination = CreerBouton(u">>"_s, &TZvSkinTransfert::TransfererSelectionVersDestination);
  FBoutonVersOrigine = CreerBouton(u"<<"_s, &TZvSkinTransfert::TransfererSelectionVersOrigine);
  FBoutonTous = CreerBouton(ZvSkinTransfert_RS_Tous.Chaine(), &TZvSkinTransfert::TransfererToutVersDestination);
  FBoutonAucun = CreerBouton(ZvSkinTransfert_RS_Aucun.Chaine(), &TZvSkinTransfert::TransfererToutVersOrigine);
  // Comes last because it reads both lists and sets the state of the four buttons created above.
  MettreAJourBoutons();
}

// Builds one side with its handlers. The handlers compare Liste with FListeDestination when they
// run, not here: that field receives its value only once this method has returned.
TZvCustomSkinListe* TZvSkinTransfert::CreerListe(const String& ANom, TAlign AAlign) {
  auto* const Liste = new TZvSkinListe(this);
  Liste->SetName(ANom);
  Liste->SetParent(this);
  Liste->SetAlign(AAlign);
  Liste->SetKivOptions(TKivOptions{TKivOption::AvecMultiSelec, TKivOption::AvecDragMulti, TKivOption::AvecDragDrop});
  Liste->SupprimerColonnes();
  Liste->SetFixedCols(0);
  // The single title row makes data rows start at 1. ElementsSelectionnes, SelectionnerElements
  // and SupprimerElement convert with a plain 1 rather than GetFixedRows, so another value here
  // would shift their results.
  Liste->SetFixedRows(1);
  Liste->SetShowHint(true);
  Liste->SetAvecBouton(TypeBoutonInterne::bExport, false);
  Liste->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  Liste->SetScrollBars(TScrollStyle::ssVertical);
  Liste->SetTaille(0);
  Liste->SurForcerHint = [](TObject*, Integer, const String&) { return true; };
  Liste->SurSelectionChangee = [this, Liste](TObject*) { SelectionChangee(Liste == FListeDestination); };
  // A double click sends that list's selected rows to the other side.
  Liste->GetListe()->OnDblClick = [this, Liste](TObject*) {
    if (Liste == FListeDestination)
      TransfererSelectionVersOrigine();
    else
      TransfererSelectionVersDestination();
  };
  // Handlers receive the row counted from the first data row: grid row 3 is passed as 2. Without a
  // handler the title is empty.
  Liste->OnDragTitle = [this, Liste](TObject*, Integer ACol, Integer ARow) {
    const TChaineEvent& Evenement = Liste == FListeDestination ? SurInfoDragDestination : SurInfoDragOrigine;
    return Evenement ? Evenement(this, ACol, ARow - Liste->GetFixedRows()) : String();
  };
  Liste->OnDragInfos = [this, Liste](TObject*, TDragControlNorvik* ADrag, TDragState AEtat, const TListCoord& AOrigine,
                                     const TListCoord& ACible) {
    InfosDrag(Liste == FListeDestination, *ADrag, AEtat, AOrigine, ACible);
  };
  Liste->OnDropInfos = [this, Liste](TObject*, TDragControlNorvik* ADrag, TDropTargetInfo ACible,
                                     const TListCoord& AOrigine, const TListCoord& ADestinationDrag) {
    DepotDrag(Liste == FListeDestination, *ADrag, ACible, AOrigine, ADestinationDrag);
  };
  // Over the title row Position is -1, and below the last element it reaches the size of the side;
  // both give an empty hint.
  Liste->SurAccederHint = [this, Liste](TObject*, Integer, Integer ARow, const String&, Integer&) {
    const Integer Position = ARow - Liste->GetFixedRows();
    const QList<Cardinal> Cote = Elements(Liste == FListeDestination);
    return Position >= 0 && Position < Cote.size() ? GetLibelle(Cote.at(Position)) : String();
  };
  return Liste;
}

// Keeps the user's selection on one side at a time by clearing the other list.
void TZvSkinTransfert::SelectionChangee(bool ADestination) {
  if (FEnTransfert) return;
  {
    // Clearing the other list may raise its own selection event, which would come back here and
    // clear the list just selected. The block ends the guard before the handlers below run, so a
    // selection they change is processed normally.
    const QScopedValueRollback Garde(FEnTransfert, true);
    ViderSelection(!ADestination);
  }
  MettreAJourBoutons();
  FListeDestination->MettreAJourBoutons();
  const TNotifyEvent& Evenement = ADestination ? SurSelectionDestination : SurSelectionOrigine;
  if (Evenement) Evenement(this);
  (ADestination ? FListeOrigine : FListeDestination)->Invalidate();
}

// Compares with the inner grid, since that is the control the drag carries, not the list around
// it.
bool TZvSkinTransfert::DragVient(const TDragControlNorvik& ADrag, bool ADestination) const {
  return ADrag.Control() == (ADestination ? FListeDestination : FListeOrigine)->GetListe();
}

// Decides what a drag over one list would do and sets its look, hint and acceptance. A drag from
// the other list is a transfer of the selection; a drag inside the destination is a change of
// rank; a drag inside the origin is left untouched.
void TZvSkinTransfert::InfosDrag(bool ADestination, TDragControlNorvik& ADrag, TDragState AEtat,
                                 const TListCoord& AOrigine, const TListCoord& ACible) {
  if (DragVient(ADrag, !ADestination)) {
    // From the other list: accepted exactly when its button would move the selection.
    const bool Accepte = ADestination ? UnAccepte(ElementsSelectionnes(false), TypeRequete::SelecVersDest)
                                      : UnAccepte(ElementsSelectionnes(true), TypeRequete::SelecVersOrig);
    ADrag.SetLookDragAction(TDragAction::dlaDeplacement);
    ADrag.SetAcceptDrag(Accepte);
    if (ADestination)
      ADrag.Hint =
          (Accepte ? ZvSkinTransfert_RS_AjouterSelection : ZvSkinTransfert_RS_ImpossibleAjouterSelection).Chaine();
    else
      ADrag.Hint =
          (Accepte ? ZvSkinTransfert_RS_RetirerSelection : ZvSkinTransfert_RS_ImpossibleRetirerSelection).Chaine();
    return;
  }
  if (!ADestination || !DragVient(ADrag, true) || AEtat == TDragState::dsDragLeave) return;
  // Within the destination: a change of rank, first of the row at all, then to that place.
  const Integer Fixes = FListeDestination->GetFixedRows();
  const Integer De = AOrigine.Y - Fixes;
  const Integer Vers = ACible.Y - Fixes;
  ADrag.SetLookDragAction(TDragAction::dlaChangerPosition);
  // Refused until the checks below have passed, so that each early return leaves the drop refused,
  // for instance over the title row, where Vers is -1.
  ADrag.SetAcceptDrag(false);
  if (De < 0 || Vers < 0 || De >= FDestination.Nombre || Vers >= FDestination.Nombre) return;
  // Passing the same position twice asks whether the row may move at all, which gives a different
  // hint from a refused target.
  if (OnAcceptMove && !OnAcceptMove(this, De, De)) {
    ADrag.Hint = ZvSkinTransfert_RS_LigneFixe.Chaine();
    return;
  }
  if (OnAcceptMove && !OnAcceptMove(this, De, Vers)) {
    ADrag.Hint = (FListeDestination->GetNombreLignesSelectionnees() == 1 ? ZvSkinTransfert_RS_DepotMonoRefuse
                                                                         : ZvSkinTransfert_RS_DepotMultiRefuse)
                     .Chaine();
    return;
  }
  ADrag.SetAcceptDrag(true);
  ADrag.HintParDefaut();
  // The line shows where the row will land: going up from 4 to 1 it takes the place above row 1,
  // going down from 1 to 4 it ends below row 4.
  ADrag.OverlayLine = Vers < De ? TDragControlNorvik::TDropLinePosition::dlpTop
                                : TDragControlNorvik::TDropLinePosition::dlpBottom;
}

// Carries out the drop by calling the same methods as the buttons, which read the current
// selection again rather than the dragged row.
void TZvSkinTransfert::DepotDrag(bool ADestination, const TDragControlNorvik& ADrag, TDropTargetInfo ACible,
                                 const TListCoord& AOrigine, const TListCoord& ADestinationDrag) {
  if (ACible == TDropTargetInfo::dtiReceiveDrop && DragVient(ADrag, !ADestination)) {
    if (ADestination)
      TransfererSelectionVersDestination();
    else
      TransfererSelectionVersOrigine();
  } else if (ACible == TDropTargetInfo::dtiExchangePos && ADestination && DragVient(ADrag, true) &&
             ADestinationDrag.Y >= FListeDestination->GetFixedRows() && ADestinationDrag.Y != AOrigine.Y) {
    // Both values are grid rows, so the title row cancels out. The whole selection shifts by the
    // offset of the dragged row: with rows 2 and 3 selected, dragging 3 to 5 gives 2 and sends
    // them to 4 and 5.
    DeplacerSelectionDestination(ADestinationDrag.Y - AOrigine.Y);
  }
}

TZvButton* TZvSkinTransfert::CreerBouton(const String& ACaption, void (TZvSkinTransfert::*ATransfert)()) {
  auto* const Bouton = new TZvButton(FPanneauBoutons);
  Bouton->SetParent(FPanneauBoutons);
  Bouton->SetCaption(ACaption);
  Bouton->SetAutoSize(true);
  Bouton->OnClick = [this, ATransfert](TObject*) { (this->*ATransfert)(); };
  return Bouton;
}

String TZvSkinTransfert::GetLibelle(Cardinal AElement) const {
  const auto Trouve = FLibelles.find(AElement);
  return Trouve == FLibelles.end() ? String() : Trouve->second;
}

// Returns a copy, so a caller can go through it while the transfer changes the side itself.
QList<Cardinal> TZvSkinTransfert::Elements(bool ADestination) const {
  return ADestination ? FDestination.GetCopieTableau() : FOrigine.GetCopieTableau();
}

QList<Cardinal> TZvSkinTransfert::ElementsSelectionnes(bool ADestination) const {
  const QList<Cardinal> Cote = Elements(ADestination);
  const TZvCustomSkinListe* const Liste = ADestination ? FListeDestination : FListeOrigine;
  QList<Cardinal> Resultat;
  // Rows without an element behind them are skipped. The test for 1 comes first because Ligne - 1
  // would not be a valid index for the title row.
  for (const Cardinal Ligne : Liste->GetListe()->GetLignesSelectionnees())
    if (Ligne >= 1 && Ligne <= Cardinal(Cote.size())) Resultat.append(Cote.at(Ligne - 1));
  return Resultat;
}

// Returns grid row numbers starting at 1, not elements, unlike ElementsSelectionnes.
TypeEnsemble<Cardinal> TZvSkinTransfert::GetSelectionDestination() {
  return FListeDestination->GetListe()->Selection().LignesSelectionnees();
}

// Adds to the existing selection without clearing it, and passes over elements absent from that
// side. The grid must already have its new row count, which Passer takes care of.
void TZvSkinTransfert::SelectionnerElements(bool ADestination, const TypeEnsemble<Cardinal>& AElements) {
  const QList<Cardinal> Cote = Elements(ADestination);
  TNorvikListe* const Grille = (ADestination ? FListeDestination : FListeOrigine)->GetListe();
  for (qsizetype I = 0; I < Cote.size(); ++I)
    if (AElements.Contient(Cote.at(I))) Grille->SelectionnerLigne(Cardinal(I + 1));
}

void TZvSkinTransfert::ViderSelection(bool ADestination) {
  (ADestination ? FListeDestination : FListeOrigine)->GetListe()->ViderLignesSelectionnees();
}

// Sorts the candidates into accepted and refused, then asks once whether the transfer goes ahead.
// With 5 candidates of which 2 are refused, SurRequeteTransfert receives 5 and 3. A missing
// handler means consent. Both sets are filled even when the result is false.
bool TZvSkinTransfert::Soumettre(std::span<const Cardinal> ACandidats, TypeRequete ARequete,
                                 TypeEnsemble<Cardinal>& AAcceptes, TypeEnsemble<Cardinal>& ARefuses) {
  for (const Cardinal Element : ACandidats)
    if (!SurRequetePassage || SurRequetePassage(this, Element, ARequete))
      AAcceptes.Inclure(Element);
    else
      ARefuses.Inclure(Element);
  return !SurRequeteTransfert || SurRequeteTransfert(this, Cardinal(ACandidats.size()), Cardinal(AAcceptes.Nombre));
}

// Moves the accepted elements without asking further. Arrivals in the destination are appended, so
// its existing order is kept. The row counts are updated before returning because the callers
// select rows next.
QList<Cardinal> TZvSkinTransfert::Passer(const TypeEnsemble<Cardinal>& AAcceptes, bool AVersDestination) {
  const QList<Cardinal> Passes = AAcceptes.GetCopieTableau();
  for (const Cardinal Element : Passes)
    if (AVersDestination) {
      FOrigine.Exclure(Element);
      FDestination.Ajouter(Element);
    } else {
      FDestination.Supprimer(Element);
      FOrigine.Inclure(Element);
    }
  MettreAJourNombresLignes();
  return Passes;
}

// Shared by the selection and the whole-list transfers; the callers set FEnTransfert. Refused
// elements stay selected in the origin and accepted ones become selected in the destination.
void TZvSkinTransfert::TransfererVersDestination(const QList<Cardinal>& ACandidats, TypeRequete ARequete) {
  TypeEnsemble<Cardinal> Acceptes, Refuses;
  if (Soumettre(ACandidats, ARequete, Acceptes, Refuses)) {
    // For a selection transfer, only the arrivals are to be selected afterwards; a whole-list
    // transfer keeps the destination rows already selected, which do not move since arrivals go to
    // the end.
    if (ARequete == TypeRequete::SelecVersDest) ViderSelection(true);
    const QList<Cardinal> Passes = Passer(Acceptes, true);
    if (SurPassageVersDestination) SurPassageVersDestination(this, Passes);
    // The origin's rows have moved up after the departures, so the old row numbers now designate
    // other elements. They are cleared before the refused elements are selected at their new rows.
    ViderSelection(false);
    SelectionnerElements(false, Refuses);
  }
  // Also reached when the transfer was turned down; the accepted elements are then still in the
  // origin, and selecting them in the destination finds only those already there.
  SignalerChangement();
  SelectionnerElements(true, Acceptes);
  Actualiser();
}

void TZvSkinTransfert::TransfererSelectionVersDestination() {
  const QScopedValueRollback Garde(FEnTransfert, true);
  TransfererVersDestination(ElementsSelectionnes(false), TypeRequete::SelecVersDest);
}

void TZvSkinTransfert::TransfererToutVersDestination() {
  const QScopedValueRollback Garde(FEnTransfert, true);
  // An empty origin ends here, with no request and no event.
  if (FOrigine.Nombre == 0) return;
  if (ToutSelectionnerSurToutTransferer) FListeOrigine->GetListe()->Selection().SelectionnerTout();
  TransfererVersDestination(Elements(false), TypeRequete::ToutVersDest);
}

void TZvSkinTransfert::TransfererSelectionVersOrigine() {
  const QScopedValueRollback Garde(FEnTransfert, true);
  // Read before the selections are cleared below, since the candidates come from the selected
  // rows.
  const QList<Cardinal> Candidats = ElementsSelectionnes(true);
  TypeEnsemble<Cardinal> Acceptes, Refuses;
  if (Soumettre(Candidats, TypeRequete::SelecVersOrig, Acceptes, Refuses)) {
    ViderSelection(false);
    ViderSelection(true);
    const QList<Cardinal> Passes = Passer(Acceptes, false);
    if (SurPassageVersOrigine) SurPassageVersOrigine(this, Passes);
    SelectionnerElements(true, Refuses);
  }
  SignalerChangement();
  Actualiser();
  SelectionnerElements(false, Acceptes);
  // Actualiser has already set the buttons, but before the accepted elements were selected in the
  // origin; they are set again for the new selection.
  MettreAJourBoutons();
}

void TZvSkinTransfert::TransfererToutVersOrigine() {
  const QScopedValueRollback Garde(FEnTransfert, true);
  // The same condition disables the button in MettreAJourBoutons; it is repeated here for calls
  // that do not come from the button.
  if (FListeDestination->EstRechercheAffichee()) return;
  if (ToutSelectionnerSurToutTransferer) FListeDestination->GetListe()->Selection().SelectionnerTout();
  const QList<Cardinal> Candidats = Elements(true);
  TypeEnsemble<Cardinal> Acceptes, Refuses;
  if (Soumettre(Candidats, TypeRequete::ToutVersOrig, Acceptes, Refuses)) {
    const QList<Cardinal> Passes = Passer(Acceptes, false);
    // Selected before the event, so that SurPassageVersOrigine finds the arrivals already
    // selected.
    SelectionnerElements(false, Acceptes);
    if (SurPassageVersOrigine) SurPassageVersOrigine(this, Passes);
    ViderSelection(true);
    SelectionnerElements(true, Refuses);
  }
  Actualiser();
  SignalerChangement();
}

// Shifts the selected rows by ADecalage, negative for up. The order in FDestination is not changed
// here: OnMoveItem is called for each row and does the move, for which DeplacerDestination is
// available.
void TZvSkinTransfert::DeplacerSelectionDestination(Integer ADecalage) {
  const QScopedValueRollback Garde(FEnTransfert, true);
  QList<Cardinal> Lignes = FListeDestination->GetListe()->GetLignesSelectionnees();
  const Integer Nombre = FDestination.Nombre;
  // One row leaving the list cancels the whole move. With 5 rows and rows 2 and 4 selected, an
  // offset of 1 gives 3 and 5 and is done; an offset of 2 gives 4 and 6 and does nothing.
  const bool HorsListe = std::any_of(Lignes.begin(), Lignes.end(), [&](Cardinal ALigne) {
    const Integer Cible = Integer(ALigne) + ADecalage;
    return Integer(ALigne) < 1 || Integer(ALigne) > Nombre || Cible < 1 || Cible > Nombre;
  });
  if (Lignes.isEmpty() || ADecalage == 0 || HorsListe) return;
  ViderSelection(true);
  // Nearest to the way first, so that each row moves into a place already left.
  std::sort(Lignes.begin(), Lignes.end());
  // With A B C D, rows 2 and 3 going down by 1, row 3 goes first: C takes D's place, then B takes
  // the next one, giving A D B C. In ascending order B would land on row 3 and be moved a second
  // time.
  if (ADecalage > 0) std::reverse(Lignes.begin(), Lignes.end());
  // Both elements are read again on each pass, so they reflect the order left by the previous call
  // of the handler.
  for (const Cardinal Ligne : Lignes)
    if (OnMoveItem)
      OnMoveItem(this, FDestination.GetElement(Integer(Ligne) - 1),
                 FDestination.GetElement(Integer(Ligne) - 1 + ADecalage));
  for (const Cardinal Ligne : Lignes)
    FListeDestination->GetListe()->SelectionnerLigne(Cardinal(Integer(Ligne) + ADecalage));
  Actualiser();
  SignalerChangement();
}

// Changes the order alone: selection, buttons and events are left to the caller, as
// DeplacerSelectionDestination does after its OnMoveItem calls.
void TZvSkinTransfert::DeplacerDestination(Integer APosition, Integer ANouvellePosition) {
  FDestination.Deplacer(APosition, ANouvellePosition);
}

void TZvSkinTransfert::TrierDestination(const IComparer<Cardinal>& AComparateur) { FDestination.Trier(AComparateur); }

// Empties both sides with their selections and columns. The grids' row counts are not updated
// here; Actualiser does that.
void TZvSkinTransfert::Vider() {
  FOrigine.Vider();
  FDestination.Initialiser();
  ViderSelection(false);
  ViderSelection(true);
  SupprimerColonnes();
}

// Returns false when the element is already on the requested side; the other side is not checked.
// Passing false for AActualiser lets a caller add many elements and refresh once at the end.
bool TZvSkinTransfert::AjouterElement(Cardinal AElement, bool AVersDestination, bool AActualiser) {
  bool Ajoute;
  if (AVersDestination) {
    Ajoute = !FDestination.Contient(AElement);
    if (Ajoute) FDestination.Ajouter(AElement);
  } else
    Ajoute = FOrigine.Inclure(AElement);
  if (Ajoute && AActualiser) Actualiser();
  return Ajoute;
}

// Looks in the destination first, then in the origin, and does nothing for an unknown element.
// OnListeChange is not fired.
void TZvSkinTransfert::SupprimerElement(Cardinal AElement) {
  const bool Destination = FDestination.Contient(AElement);
  Integer Position = -1;
  if (Destination)
    Position = FDestination.IndexDe(AElement);
  else if (!FOrigine.Chercher(AElement, Position))
    return;
  // The rows after it move up one: their selection with them.
  TNorvikListe* const Grille = (Destination ? FListeDestination : FListeOrigine)->GetListe();
  // Position counts from 0 and rows from 1. Removing row 4 while rows 2, 4 and 5 are selected
  // drops 4 and turns 5 into 4, leaving 2 and 4.
  const Cardinal Ligne = Cardinal(Position + 1);
  TypeEnsemble<Cardinal> Selection;
  for (const Cardinal Selectionnee : Grille->GetLignesSelectionnees())
    if (Selectionnee != Ligne) Selection.Inclure(Selectionnee > Ligne ? Selectionnee - 1 : Selectionnee);
  if (Destination)
    FDestination.Extraire(Position);
  else
    FOrigine.Exclure(AElement);
  MettreAJourNombresLignes();
  // Applied after the removal and the new row count, because the numbers in Selection describe the
  // shortened list.
  Grille->Selection().AffecterLignesSelectionnees(Selection);
}

// The arrow button depends on the handler, since it is the handler that reorders the elements.
// Assigning OnMoveItem directly would leave the button as it was.
void TZvSkinTransfert::SetOnMoveItem(TTriEvent AEvenement) {
  OnMoveItem = std::move(AEvenement);
  FListeDestination->SetAvecBouton(TypeBoutonInterne::bFlecheHaut, bool(OnMoveItem));
}

void TZvSkinTransfert::SetLibellesBoutonsTout(const String& ATous, const String& AAucun) {
  FBoutonTous->SetCaption(ATous);
  FBoutonAucun->SetCaption(AAucun);
  // New captions can change the width of the widest button, which sets the width of the middle
  // panel and so of both lists.
  DoPostResize();
}

// An object that is not a column description is silently ignored.
void TZvSkinTransfert::AjouterColonne(bool ADestination, TObject* AColonne) {
  if (auto* const Colonne = dynamic_cast<TAbstractInfoColonneBase*>(AColonne))
    (ADestination ? FListeDestination : FListeOrigine)->AjouterColonne(Colonne);
}

void TZvSkinTransfert::SupprimerColonnes() {
  for (TZvCustomSkinListe* const Liste : {FListeOrigine, FListeDestination}) {
    Liste->SupprimerColonnes();
    Liste->GetListe()->ColonnesGrille().ViderGroupesColonnes();
  }
}

// Puts the columns of each list under one group titled with the long title of its first column. A
// list with fewer than two columns has nothing to group.
void TZvSkinTransfert::GrouperTitresColonnes() {
  for (TZvCustomSkinListe* const Liste : {FListeDestination, FListeOrigine}) {
    const Integer Nombre = Liste->GetNombreInfosColonnes();
    if (Nombre < 2) continue;
    TNorvikListe* const Grille = Liste->GetListe();
    const String Titre = Grille->ColonnesGrille().GetInfoColonneRang(0)->TitreLong;
    for (Integer Rang = 0; Rang < Nombre; ++Rang)
      Grille->ColonnesGrille().AjouterColonneAGroupe(Grille->ColonnesGrille().GetInfoColonneRang(Rang)->Nom, 1, 0,
                                                     Titre);
  }
}

// True as soon as one element may pass; an empty list gives false with or without a handler.
// SurRequetePassage is thus also called for button states and drags, with no transfer following.
bool TZvSkinTransfert::UnAccepte(const QList<Cardinal>& AElements, TypeRequete ARequete) {
  if (!SurRequetePassage) return !AElements.isEmpty();
  return std::any_of(AElements.begin(), AElements.end(),
                     [&](Cardinal AElement) { return SurRequetePassage(this, AElement, ARequete); });
}

void TZvSkinTransfert::MettreAJourBoutons() {
  FBoutonVersDestination->SetEnabled(UnAccepte(ElementsSelectionnes(false), TypeRequete::SelecVersDest));
  FBoutonVersOrigine->SetEnabled(UnAccepte(ElementsSelectionnes(true), TypeRequete::SelecVersOrig));
  FBoutonTous->SetEnabled(UnAccepte(Elements(false), TypeRequete::ToutVersDest));
  FBoutonAucun->SetEnabled(!FListeDestination->EstRechercheAffichee() &&
                           UnAccepte(Elements(true), TypeRequete::ToutVersOrig));
}

// An arrow needs room for the whole selection: with 5 rows and rows 2 and 5 selected, up is
// possible and down is not. The authorising handlers are asked only when there is room.
void TZvSkinTransfert::GetEtatFleches(bool& ABas, bool& AHaut) {
  const QList<Cardinal> Lignes = FListeDestination->GetListe()->GetLignesSelectionnees();
  AHaut = !Lignes.isEmpty() && *std::min_element(Lignes.begin(), Lignes.end()) >= 2 &&
          (!SurAutoriserBoutonHaut || SurAutoriserBoutonHaut(this));
  ABas = !Lignes.isEmpty() && Integer(*std::max_element(Lignes.begin(), Lignes.end())) < FDestination.Nombre &&
         (!SurAutoriserBoutonBas || SurAutoriserBoutonBas(this));
}

void TZvSkinTransfert::MettreAJourNombresLignes() {
  FListeOrigine->SetNombreLignes(FOrigine.Nombre);
  FListeDestination->SetNombreLignes(FDestination.Nombre);
}

// The counts are set first so that the handler finds both grids in step with the elements.
void TZvSkinTransfert::SignalerChangement() {
  MettreAJourNombresLignes();
  if (OnListeChange) OnListeChange(this);
}

void TZvSkinTransfert::Actualiser() {
  MettreAJourBoutons();
  MettreAJourNombresLignes();
  FListeDestination->MettreAJourBoutons();
  AjusterLargeursColonnes(FListeOrigine);
  AjusterLargeursColonnes(FListeDestination);
}

// Shares the list's free width equally between its columns, unless SurAjusterColonnes takes over.
void TZvSkinTransfert::AjusterLargeursColonnes(TZvCustomSkinListe* AListe) {
  if (SurAjusterColonnes) {
    // Callers pass the origin and then the destination, so answering only for the destination
    // calls the handler once per refresh, for both lists.
    if (AListe == FListeDestination) SurAjusterColonnes(this);
    return;
  }
  const Integer Nombre = AListe->GetNombreInfosColonnes();
  if (Nombre == 0) return;
  AListe->SetScrollBars(TScrollStyle::ssVertical);
  const Integer Largeur = std::max(0, AListe->Width() - AListe->GetLargeurHorsColonnes());
  // The last column takes the remainder: 200 pixels over 3 columns give 66, 66 and 68.
  for (Integer Numero = 1; Numero <= Nombre; ++Numero)
    AListe->SetLargeurColonneNumero(Numero, Largeur / Nombre + (Numero == Nombre ? Largeur % Nombre : 0));
}

// Places the buttons in a middle strip as wide as the widest one, with the lists sharing the rest.
void TZvSkinTransfert::DoPostResize() {
  TZvCustomSkinPanel::DoPostResize();
  TZvButton* const Boutons[] = {FBoutonVersDestination, FBoutonVersOrigine, FBoutonTous, FBoutonAucun};
  Integer A = 0;
  Integer S = 0;
  for (TZvButton* const Bouton : Boutons) {
    A = std::max(A, Bouton->Width());
    S += Bouton->Height() + EcartBoutons;
  }
  const Integer H = (ClientWidth() - A) / 2;
  FListeOrigine->SetBounds(0, 0, H, ClientHeight());
  FPanneauBoutons->SetBounds(H, 0, A, ClientHeight());
  // The odd pixel goes to the destination: a width of 314 with buttons of 51 leaves 263, so the
  // lists get 131 and 132 and no gap remains.
  FListeDestination->SetBounds(H + A, 0, H + (ClientWidth() - A) % 2, ClientHeight());
  Integer Y = (ClientHeight() - S) / 2;
  for (TZvButton* const Bouton : Boutons) {
    Bouton->SetBounds(0, Y, A, Bouton->Height());
    Y += Bouton->Height() + EcartBoutons;
  }
  // Column widths derive from the list widths, so they are computed after the lists are placed.
  AjusterLargeursColonnes(FListeOrigine);
  AjusterLargeursColonnes(FListeDestination);
}
