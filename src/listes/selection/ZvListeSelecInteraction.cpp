// How a selection list reacts to the user: clicks on checks and cells, Shift ranges, double clicks, keys,
// the pencil, bin and arrow buttons, in-place edits, the creation row, deletion, moves and typing to search.
// Each handler asks the content before and after acting.

#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/grille/SourisGrille.h"
#include "listes/selection/ZvListeSelec.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "noyau/conteneurs/Comparaisons.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/options/OptionsLibrairies.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>
#include <QThread>

#include <limits>

namespace {

// Stands for "no particular row" in the notices sent after a move or a deletion. It differs from
// -1, which CreerLigne sends for a new row.
constexpr Integer RangSansLigne = std::numeric_limits<Integer>::min();
// F2, which edits the rows acted upon.
constexpr Word ToucheEdition = VK_F1 + 1;

}  // namespace

// Turns a grid position into a content column. A grid column without content information gives -1,
// which the click and hint code takes as the check column.
Integer TListeSelec::ColonneContenu(Integer ACol) const {
  const auto* const Info = dynamic_cast<const TInfoColonneListeSelec*>(FGrille->GetInfoColonneGrille(ACol));
  return Info ? Info->GetColContenu() : -1;
}

// Data rows count from 0 under the fixed rows: with two fixed rows, grid rows 0, 1 and 2 give -2,
// -1 and 0.
Integer TListeSelec::LigneDonnees(Integer ARow) const { return ARow - FGrille->FixedRows(); }

// Title rows count up to -1 for the lowest one. When a creation row is shown, the extra 1 leaves
// it out of the count: with two fixed rows, grid row 0 gives 0 - 2 + 1 = -1.
Integer TListeSelec::LigneTitre(Integer ARow) const {
  return ARow - FGrille->FixedRows() + (AvecLigneNouveau() ? 1 : 0);
}

// FContenu must be set before this is called. A cell needs an enabled list that is not read-only,
// one of the two editing options, a column in FColonnesEditables and no objection from the
// content.
bool TListeSelec::EstCelluleEditable(Integer AColonne, Integer ALigne) {
  using enum TypeOptionListeSelec;
  if (!GetEnabled() || Option(cSelecLectureSeule)) return false;
  return !FContenu->EstCelluleNonEditable(this, AColonne, ALigne) &&
         (Option(cSelecEditableDoubleClic) || Option(cSelecEditableCrayon)) && FColonnesEditables.contains(AColonne);
}

// Handles a press in stages, and each may end it: a right click outside the titles goes to
// OnClicDroit alone; otherwise the content hears of the click first, then come double click, Shift
// range and single toggle. The last three concern only a list with checks.
void TListeSelec::ListeChoixMouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  using enum TypeOptionListeSelec;
  if (!FContenu) return;
  const TListCoord Cellule = FGrille->Geometrie().MouseCoord(AX, AY);
  if (Cellule.X < 0 || Cellule.Y < 0) return;
  const Integer Ligne = LigneDonnees(Cellule.Y);
  const Integer Colonne = ColonneContenu(Cellule.X);
  const bool EstTitre = Cellule.Y < FGrille->FixedRows() && !EstLigneCreation(Ligne);
  TPoint Point{AX, AY};
  if (AButton == TMouseButton::mbRight && !EstTitre && OnClicDroit) {
    OnClicDroit(this, Ligne, Colonne, Point);
    return;
  }
  const bool AvecShift = AShift.Contient(TShiftStateItem::ssShift);
  const bool AncreExistante = FLigneAncre >= 0;
  // A plain click moves the anchor and a Shift click leaves it, so several Shift clicks stretch
  // from the same row. A Shift click on a data row without an anchor sets one, but AncreExistante
  // was read before, so that click still counts as a plain one. A plain click on a title stores a
  // negative row, which means no anchor.
  if (!AvecShift || (!AncreExistante && !EstTitre)) FLigneAncre = Ligne;
  if (EstTitre)
    FContenu->SurClicTitre(this, LigneTitre(Cellule.Y), Colonne, Point);
  else
    FContenu->SurClicCellule(this, Ligne, Colonne, AShift, Point);
  if (!AvecCheck()) {
    // ListeChoixSurRequeteSelection returns before AutoriserSelection under this option, so the
    // content gets that call from here.
    if (Option(cSelecSansColorierSelection) && !EstTitre && !EstLigneCreation(Ligne)) {
      bool Accepter = true;
      FContenu->AutoriserSelection(this, Ligne, Colonne, Accepter);
    }
    return;
  }
  if (EstLigneCreation(Ligne) || (EstTitre && AvecShift)) return;
  // A click in the check column can toggle the check. A click on another cell does so only if the
  // cell has no other use: it is not edited by double click, and the pencil, bin, ghost drop and
  // arrow options are all off.
  const bool BasculeSurCellule = Colonne == -1 ||
                                 (!(Option(cSelecEditableDoubleClic) && EstCelluleEditable(Colonne, Ligne)) &&
                                  !Option(cSelecEditableCrayon) && !Option(cSelecSupprPoubelle) &&
                                  !Option(cSelecDropAvecInfoFantome) && !Option(cSelecAvecBoutonsFleches));
  // The first press of the pair has already been handled as a single click, so the second one
  // edits or validates and returns without toggling again. Validation needs a recent toggle, made
  // while the list had no changes, within the system's double-click interval.
  if (AShift.Contient(TShiftStateItem::ssDouble) && !EstTitre) {
    if (Option(cSelecEditableDoubleClic) && !BasculeSurCellule) {
      Integer LigneEditee = Ligne;
      ModifierCellule(LigneEditee, Colonne, true);
    } else if (FTickClicCoche != 0 && FPremierClicSurListeVierge && FContenu->ValidationParDoubleClic(this) &&
               THorlogeApplication::Maintenant() - FTickClicCoche <=
                   QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
               EstValidable()) {
      Valider();
    }
    FTickClicCoche = 0;
    return;
  }
  if (!BasculeSurCellule) return;
  // For a row that the content reports this way, only the check column toggles the check.
  if (!EstTitre && FContenu->CocheIsolee(this, Ligne) && Colonne != -1) return;
  if (AvecShift && !EstTitre && AncreExistante) {
    using enum TypeEtatCoche;
    // The anchor's state decides for the range. With a checked anchor on row 3 and a Shift click
    // on row 6, rows 4, 5 and 6 are to be checked; with an unchecked anchor they are to be
    // unchecked. A mixed anchor counts as checked and joins the range itself, since its own state
    // has to change too.
    TypeEtatCoche Etat = GetEtatCoche(FLigneAncre);
    const bool AncreMixte = Etat == cEtatMixte || Etat == cEtatPseudoMixte;
    QList<Integer> Lignes;
    for (Integer L = std::min(FLigneAncre, Ligne); L <= std::max(FLigneAncre, Ligne); ++L)
      if (L != FLigneAncre || AncreMixte) Lignes.append(L);
    if (Etat != cEtatDecoche) Etat = cEtatCoche;
    FContenu->AppliquerEtatPlage(this, Etat, Lignes);
    NotifierChangementCoches(true, true);
    FPremierClicSurListeVierge = false;
    return;
  }
  // Kept from before the content is called, to be compared with the state after a refusal.
  const TypeEtatCoche EtatAvant = EstTitre ? TypeEtatCoche::cEtatDecoche : GetEtatCoche(Ligne);
  bool Accepter = FContenu->EstSelectionnable(this, Ligne, Colonne);
  FContenu->AutoriserSelection(this, Ligne, Colonne, Accepter);
  if (Accepter) {
    // Only the lowest title row of the check column acts as the general check. The request starts
    // from the rows checked now, and nothing is applied unless the content agrees.
    if (EstTitre && Colonne == -1 && LigneTitre(Cellule.Y) == -1) {
      QList<Integer> Lignes = GetIndicesLignesCochees();
      if (!Option(cSelecSansCocheGenerale) && FContenu->SurClicCocheGenerale(this, GetEtatCoche(-1), Lignes))
        SetLignesCochees(Lignes);
    } else if (!EstTitre) {
      // Both marks have to be set before BasculerCoche, which fills the sets that the second one
      // tests. The return then keeps them for a possible double click; the other ways to the end
      // of the method clear them.
      FTickClicCoche = THorlogeApplication::Maintenant();
      FPremierClicSurListeVierge = FCochees.Nombre == 0 && FDecochees.Nombre == 0 && !Option(cSelecEditionPure);
      BasculerCoche(Ligne, 0);
      return;
    }
  } else if (!EstTitre && EtatAvant == TypeEtatCoche::cEtatDecoche) {
    // The click was refused, yet the content may have changed the row while it was asked. A row
    // that went from unchecked to a pseudo state still makes its incompatible rows lose their
    // checks.
    const TypeEtatCoche Etat = GetEtatCoche(Ligne);
    if (Etat == TypeEtatCoche::cEtatPseudoCoche || Etat == TypeEtatCoche::cEtatPseudoMixte)
      DecocherIncompatibles(Ligne);
  }
  FTickClicCoche = 0;
  FPremierClicSurListeVierge = false;
}

// FCochees and FDecochees hold only differences from the initial state. An initially checked row
// enters FDecochees on the first click and leaves it on the second, which restores the start. An
// initially mixed row takes three clicks: into FCochees, over to FDecochees, then out of both and
// mixed again.
void TListeSelec::BasculerCoche(Integer ALigne, Integer AMode) {
  using enum TypeEtatCoche;
  // Mode 1 leaves incompatible rows alone, and only mode 0 refreshes the display at the end.
  const bool Exclusif = AMode != 1 && AvecCheck();
  if (!FContenu->EstCocheModifiable(ALigne)) return;
  // The sets change only for the rows in this list, so ALigne must be in it to be toggled.
  const QList<Integer> Liees = FContenu->GetLignesLiees(ALigne);
  const TypeEtatCoche Initial = FContenu->GetEtatCocheInitial(this, ALigne);
  auto Cocher = [&] {
    for (const Integer Liee : Liees) {
      FCochees.Inclure(Liee);
      if (Exclusif) DecocherIncompatibles(Liee);
    }
  };
  // Starts from the initial state and is replaced if one of the sets overrides it. The entry is
  // removed at once, so the switch adds one only where the new state differs from the initial one.
  TypeEtatCoche Precedent = Initial;
  if (FCochees.Contient(ALigne)) {
    for (const Integer Liee : Liees)
      FCochees.Exclure(Liee);
    Precedent = cEtatCoche;
  } else if (FDecochees.Contient(ALigne)) {
    for (const Integer Liee : Liees)
      FDecochees.Exclure(Liee);
    if (Exclusif) DecocherIncompatibles(ALigne);
    Precedent = cEtatDecoche;
  }
  switch (Precedent) {
  case cEtatDecoche:
    if (Initial == cEtatDecoche) Cocher();
    break;
  case cEtatCoche:
    if (Initial != cEtatDecoche)
      for (const Integer Liee : Liees)
        FDecochees.Inclure(Liee);
    break;
  case cEtatMixte:
    if (Initial != cEtatCoche) Cocher();
    break;
  // The pseudo states leave both sets as they are.
  case cEtatPseudoCoche:
  case cEtatPseudoMixte: break;
  }
  if (AMode == 0)
    for (const Integer Liee : Liees)
      RafraichirApresCoche(Liee, Precedent == cEtatDecoche || Precedent == cEtatMixte);
}

void TListeSelec::ListeChoixDblClick() {
  if (!FContenu) return;
  // A check toggle or a cell edit has already used this click, so it must not validate as well.
  if (FTickClicCoche != 0) {
    FTickClicCoche = 0;
    return;
  }
  // The event brings no coordinates, so the cell is found from the present mouse position.
  const QPoint Point = FGrille->mapFromGlobal(QCursor::pos());
  const TListCoord Cellule = FGrille->Geometrie().MouseCoord(Point.x(), Point.y());
  const Integer Ligne = LigneDonnees(Cellule.Y);
  const Qt::KeyboardModifiers Touches = QGuiApplication::queryKeyboardModifiers();
  if (Cellule.Y < 0 || Ligne < 0 || !FCochees.Contient(Ligne) || FDecochees.Contient(Ligne) || AvecCheck() ||
      !FValiderParDoubleClic || (Touches & (Qt::ShiftModifier | Qt::ControlModifier)) || !EstValidable())
    return;
  // FColonneCourante is a position among the shown columns, not a content column, hence the
  // lookup; a position out of range gives -1.
  const qsizetype Position = FColonneCourante;
  const Integer Colonne = Position >= 0 && Position < FRangsColonnesVisibles.size() ? FRangsColonnesVisibles[Position]
                                                                                    : -1;
  // Where a double click edits the cell, editing comes before validation.
  if (!Option(TypeOptionListeSelec::cSelecEditableDoubleClic) || !EstCelluleEditable(Colonne, Ligne)) Valider();
}

void TListeSelec::ListeChoixKeyDown(Word& AKey, TShiftState AShift) {
  using enum TypeOptionListeSelec;
  if (!FContenu) return;
  if (AKey == VK_DELETE && Option(cSelecSupprSansInfoFantome) && !Option(cSelecLectureSeule)) SupprimerSelection();
  if (AKey == ToucheEdition && Option(cSelecEditableCrayon)) BoutonCrayonClick();
  // The content receives the key after the list has acted on it, so a deletion or an edit is
  // already over by then.
  FContenu->SurToucheEnfoncee(this, AKey, AShift);
}

bool TListeSelec::ListeChoixSurRequeteSelection(const TListCoord& ACell) {
  if (!FContenu || Option(TypeOptionListeSelec::cSelecSansColorierSelection)) return true;
  // The current cell is recorded before the content is asked, so it changes even when the
  // selection is then refused.
  FLigneCourante = LigneDonnees(ACell.Y);
  // The check column is taken off, so with checks grid column 3 becomes position 2.
  FColonneCourante = ACell.X - (AvecCheck() ? 1 : 0);
  const Integer Colonne = ColonneContenu(ACell.X);
  if (Colonne < 0) return true;
  bool Accepter = FContenu->EstSelectionnable(this, FLigneCourante, Colonne);
  // While Shift extends a multiple selection, AutoriserSelection is not called and the answer of
  // EstSelectionnable stands alone.
  const bool ShiftMulti = Option(TypeOptionListeSelec::cSelecAvecMultiSelection) && !AvecCheck() &&
                          (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
  if (!ShiftMulti) FContenu->AutoriserSelection(this, FLigneCourante, Colonne, Accepter);
  return Accepter;
}

// Rebuilds FCochees from the grid's highlight and tells the content. With FSelectionParGrille the
// checks are separate from the highlight, so the sets stay untouched and only the buttons and the
// container are brought up to date.
void TListeSelec::ListeChoixSurSelection() {
  if (!FContenu || FHighlightEnCours) return;
  FContenu->AvantSelection(this);
  if (Option(TypeOptionListeSelec::cSelecSansColorierSelection)) {
    FGrille->ViderLignesSelectionnees();
    return;
  }
  if (FSelectionParGrille) {
    MettreAJourBoutons();
    if (FContainer) FContainer->SurChangementSelection(this);
    return;
  }
  FCellulesSelectionnees.clear();
  const bool ModeCellules = FGrille->Options().Contient(TListOption::goCellSelect);
  if (ModeCellules)
    for (const TListCoord& Cellule : FGrille->Selection().CellulesSelectionnees())
      FCellulesSelectionnees.append(TypeCoordListeSelec::Create(ColonneContenu(Cellule.X), LigneDonnees(Cellule.Y)));
  // A copy from before the sets are emptied, needed to tell whether the selection grew.
  const TypeEnsemble<Integer> Avant = FCochees;
  FCochees.Vider();
  FDecochees.Vider();
  // In cell mode, selected cells stand in FCellulesSelectionnees and no row is put in FCochees.
  if (!(ModeCellules && !FCellulesSelectionnees.isEmpty())) {
    for (const Integer Ligne : LignesHighlight()) {
      // A highlighted row that the content finds incompatible with the current one loses its
      // highlight instead of entering the set.
      if (AvecCheck() && FLigneCourante >= 0 && !FContenu->SontCompatibles(this, Ligne, FLigneCourante))
        FGrille->Selection().DeselectionnerLigne(Cardinal(Ligne + 1));
      else
        FCochees.Inclure(Ligne);
    }
  }
  // From {2} to {2, 3} counts as grown, and from {2, 3, 4} to {2, 3} does not. A single row is
  // judged by whether it was there before: {2, 3} to {3} counts, {2} to {5} does not.
  const bool Agrandie = FCochees.Nombre == 1 ? Avant.Contient(FCochees.GetElement(0)) : FCochees.Nombre >= Avant.Nombre;
  if (!NotifierChangementCoches(Agrandie, false)) return;
  // The content changed the rows under a click that may still become a double click: the refill waits the
  // developers' set delay.
  QThread::msleep(OptionsLibrairies().GuiNorvik.DelaiEditabiliteDoubleClicMultilignes);
  Actualiser(true);
}

// Finds the row for typed text. The content's Parser answers first, and -2 from it asks for the
// search made here; other negative answers go back unchanged.
Integer TListeSelec::ListeChoixSurParseur(const String& ATexte) {
  if (!FContenu || Option(TypeOptionListeSelec::cSelecSansParseur) || FNbLignes == 0 || ATexte.isEmpty()) return -1;
  Integer Ligne = FContenu->Parser(this, ATexte);
  if (Ligne == -2) {
    Integer Colonne = FColonneRecherche;
    // Without a set search column, the first sort column serves, then the first shown column, then
    // column 0.
    if (Colonne < 0) Colonne = FColTri1 >= 0 ? FColTri1 : FRangsColonnesVisibles.value(0, 0);
    Ligne = -1;
    Integer DerniereAcceptable = -1;
    // The search runs from the start row to the end and does not wrap round. Rows that the content
    // excludes are never a result, not even as the fallback.
    for (Integer L = std::max(FLigneDebutRecherche, Integer(0)); L < FNbLignes && Ligne < 0; ++L) {
      if (!FContenu->EstLigneCherchable(this, L)) continue;
      DerniereAcceptable = L;
      const String Texte = FContenu->GetTexteRecherche(this, Colonne, L);
      Integer Comparaison = 0;
      // An ordered search stops at the first text not below the typed one: among "Alpha", "Delta"
      // and "Golf", "D" finds row 1, and "Z" passes them all and falls back on the last searchable
      // row, 2. An unordered search compares only as many characters as were typed, so "go"
      // matches "Golf" and "Z" finds nothing.
      if (FRechercheOrdonnee) {
        ComparerChainesSansCasse(Texte, ATexte, Comparaison);
        if (Comparaison >= 0) Ligne = L;
      } else {
        ComparerChainesSansCasse(Texte.left(ATexte.size()), ATexte, Comparaison);
        if (Comparaison == 0) Ligne = L;
      }
    }
    if (Ligne < 0 && FRechercheOrdonnee) Ligne = DerniereAcceptable;
  }
  if (Ligne < 0) return Ligne;
  // Without checks the result is the data row plus one. With checks the content is told of the
  // row, and the data row itself is returned.
  if (!AvecCheck()) return Ligne + 1;
  FContenu->SurLigneTrouvee(this, Ligne);
  return Ligne;
}

String TListeSelec::ListeChoixDragTitle(const TListCoord& ACell) {
  String Titre = FContenu ? FContenu->GetTitreDrag(
                                this, TypeCoordListeSelec::Create(ColonneContenu(ACell.X), LigneDonnees(ACell.Y)))
                          : String();
  // The message left by the latest deletion request serves when the content gives no title, and a
  // general text when that is empty too.
  if (Titre.isEmpty()) Titre = FMessageSuppression;
  if (Titre.isEmpty()) Titre = Type_ListeSelec_RS_Selection.Chaine();
  return Titre;
}

TypeCoordListeSelec TListeSelec::CoordContenu(const TListCoord& ACell) const {
  // The pair (-1, -1) stands for the place after the last row: with 11 grid rows, one of them
  // fixed, it becomes column 0, row 10, while the last data row is 9.
  if (ACell.X == -1 && ACell.Y == -1) return TypeCoordListeSelec::Create(0, FGrille->RowCount() - FGrille->FixedRows());
  return TypeCoordListeSelec::Create(ColonneContenu(ACell.X), LigneDonnees(ACell.Y));
}

bool TListeSelec::ListeChoixDragCreate(TDragControlNorvik* ADrag) {
  using enum TypeOptionListeSelec;
  if (!FContenu) return false;
  // A move inside the list opens the edition here without asking the content; the position
  // exchange in ListeChoixOnDropInfos closes it.
  if (Option(cSelecDropAvecInfoFantome) && Option(cSelecAvecBoutonsFleches)) {
    NotifierEdition(true);
    return true;
  }
  return FContenu->AutoriserDebutDrag(this, ADrag, CoordContenu(FGrille->Glisser().OrigineDrag()));
}

void TListeSelec::ListeChoixDragInfos(TDragControlNorvik* ADrag, const TListCoord& AOrigine,
                                      const TListCoord& ADestination) {
  using enum TypeOptionListeSelec;
  if (!FContenu) return;
  const TypeCoordListeSelec Origine = CoordContenu(AOrigine);
  const TypeCoordListeSelec Destination = CoordContenu(ADestination);
  ADrag->SetAcceptDrag(FContenu->AutoriserDeplacement(this, Origine, Destination, true));
  if (Option(cSelecDropAvecInfoFantome) && Option(cSelecAvecBoutonsFleches)) {
    ADrag->SetLookDragAction(TDragAction::dlaChangerPosition);
    // The line shows where the row will land: dragged from row 5 to row 2 it is drawn above row 2,
    // dragged to row 7 it is drawn below row 7.
    ADrag->OverlayLine = ADestination.Y < AOrigine.Y ? TDragControlNorvik::TDropLinePosition::dlpTop
                                                     : TDragControlNorvik::TDropLinePosition::dlpBottom;
  }
  FContenu->SurDragInfos(this, ADrag, Origine, Destination);
}

void TListeSelec::ListeChoixOnDropInfos(TDragControlNorvik* ADrag, TDropTargetInfo ACible, const TListCoord& AOrigine,
                                        const TListCoord& ADestination) {
  if (!FContenu) return;
  const TypeCoordListeSelec Origine = CoordContenu(AOrigine);
  const TypeCoordListeSelec Destination = CoordContenu(ADestination);
  // Permission is asked again at the drop, not taken over from the drag.
  if (ACible == TDropTargetInfo::dtiExchangePos && FContenu->AutoriserDeplacement(this, Origine, Destination, true)) {
    // As the arrows: the moved row keeps its check and its highlight at its new place.
    const Integer Nouvelle = FContenu->Deplacer(this, Origine, Destination);
    if (Nouvelle >= 0) {
      EchangerAppartenance(Origine.Rang, Nouvelle);
      HighlighterLignes({Nouvelle});
    }
    NotifierEdition(false);
    Actualiser(true);
    NotifierEditionEffectuee(3, RangSansLigne);
  }
  // Reached after an exchange too; Origine and Destination then still hold the coordinates from
  // before the move.
  FContenu->SurDrop(this, ADrag, ACible, Origine, Destination);
}

// Both arrows start disabled, and only a single highlighted row can enable them. The neighbours
// come from the content, with -1 for none, and each direction also needs its permission. While the
// search is shown, both stay off.
void TListeSelec::ListeChoixSurUpdateEtatBoutonsFleches(bool& ABas, bool& AHaut) {
  ABas = false;
  AHaut = false;
  const QList<Integer> Lignes = LignesHighlight();
  if (FRangsColonnesVisibles.isEmpty() || !FContenu || !Option(TypeOptionListeSelec::cSelecAvecBoutonsFleches) ||
      Lignes.size() != 1)
    return;
  const Integer Ligne = Lignes.first();
  const Integer C0 = FRangsColonnesVisibles.first();
  Integer Dessus = -1, Dessous = -1;
  FContenu->GetLignesVoisines(this, Ligne, Dessus, Dessous);
  const bool Recherche = FListeChoix->EstRechercheAffichee();
  const auto Origine = TypeCoordListeSelec::Create(C0, Ligne);
  ABas = !Recherche && Ligne < FNbLignes - 1 && Dessous != -1 &&
         FContenu->AutoriserDeplacement(this, Origine, TypeCoordListeSelec::Create(C0, Dessous), true);
  AHaut = !Recherche && Ligne > 0 && Dessus != -1 &&
          FContenu->AutoriserDeplacement(this, Origine, TypeCoordListeSelec::Create(C0, Dessus), true);
}

// Swaps the membership of two rows in each set. With row 3 checked and row 4 not, a move from 3 to
// 4 turns {3} into {4}; if both or neither are present, nothing needs to change.
void TListeSelec::EchangerAppartenance(Integer ALigne, Integer ANouvelle) {
  for (TypeEnsemble<Integer>* const Ensemble : {&FCochees, &FDecochees}) {
    const bool A = Ensemble->Contient(ALigne), B = Ensemble->Contient(ANouvelle);
    if (A == B) continue;
    Ensemble->Exclure(A ? ALigne : ANouvelle);
    Ensemble->Inclure(A ? ANouvelle : ALigne);
  }
}

void TListeSelec::BoutonFlecheClick(Int64 ATag) {
  if (FRangsColonnesVisibles.isEmpty() || !FContenu) return;
  const Integer C0 = FRangsColonnesVisibles.first();
  const Integer Ligne = PremiereLigneHighlight();
  if (Ligne < 0) return;
  Integer Dessus = -1, Dessous = -1;
  FContenu->GetLignesVoisines(this, Ligne, Dessus, Dessous);
  // A tag of 0 or less means up, a positive one down.
  const Integer Cible = ATag <= 0 ? Dessus : Dessous;
  const Integer Nouvelle =
      FContenu->Deplacer(this, TypeCoordListeSelec::Create(C0, Ligne), TypeCoordListeSelec::Create(C0, Cible));
  if (Nouvelle >= 0) {
    // The sets follow the row before Actualiser refills the list; otherwise the check would stay
    // at the old number and show on the other row.
    EchangerAppartenance(Ligne, Nouvelle);
    HighlighterLignes({Nouvelle});
  }
  Actualiser(true);
  NotifierEditionEffectuee(3, RangSansLigne);
}

void TListeSelec::BoutonCrayonClick() {
  if (!FContenu || FGrille->ModificationEnCours()) return;
  // Read once, before the refills in the loop, so the edits do not depend on what the selection
  // becomes meanwhile.
  QList<Integer> Lignes = GetLignesSelectionnees();
  qsizetype Index = 0;
  while (Index < Lignes.size()) {
    const Integer Avant = Lignes[Index];
    Integer Ligne = Avant;
    if (!EditerLigne(Ligne) || !GetVisible()) return;
    Actualiser(true);
    // EditerLigne can hand back another row, which is then edited in turn: a single row 4 that
    // comes back as 5 puts 5 in its place, and the loop ends once the number stays the same.
    // Several rows that keep their numbers are simply taken one after the other.
    if (Lignes.size() == 1 || (AvecCheck() && Ligne != Avant)) {
      if (Ligne == Avant) return;
      Lignes[Index] = Ligne;
    } else {
      ++Index;
    }
  }
}

// Edits one row column by column between two EditionLigne calls, one to open and one that carries
// the outcome. A refusal at the opening returns before NotifierEdition(true), so there is nothing
// to close.
bool TListeSelec::EditerLigne(Integer& ALigne) {
  if (!FContenu->EditionLigne(this, TypeEtatValidation::cValidationDebut, ALigne)) return false;
  NotifierEdition(true);
  // Stays at abort if no column turns out to be editable, so a row where nothing was edited does
  // not end as validated.
  TypeEtatValidation Etat = TypeEtatValidation::cValidationAbort;
  for (const Integer Colonne : FColonnesEditables) {
    if (!FRangsColonnesVisibles.contains(Colonne)) continue;
    // The creation row skips the checks on existing cells. For other rows, column -1 asks the
    // content about the row as a whole before each cell.
    const bool Editable = EstLigneCreation(ALigne) ||
                          (!Option(TypeOptionListeSelec::cSelecLectureSeule) &&
                           !FContenu->EstCelluleNonEditable(this, -1, ALigne) && EstCelluleEditable(Colonne, ALigne));
    if (!Editable) continue;
    if (!FContenu->AppliquerEdition(this, TypeModeEditionSelec::cEditSelecLigne, Colonne, ALigne)) {
      // One refused column turns the whole row into an abort, even after columns that were
      // accepted.
      Etat = TypeEtatValidation::cValidationAbort;
      break;
    }
    Etat = TypeEtatValidation::cValidationOk;
    NotifierEditionEffectuee(1, ALigne);
    FListeChoix->Invalidate();
  }
  const bool Resultat = FContenu->EditionLigne(this, Etat, ALigne);
  if (Resultat && Etat == TypeEtatValidation::cValidationOk) NotifierEditionEffectuee(1, ALigne);
  NotifierEdition(false);
  return Resultat;
}

bool TListeSelec::ModifierCellule(Integer& ALigne, Integer AColonne, bool AFinNotif) {
  if (EstLigneCreation(ALigne) || !FColonnesEditables.contains(AColonne)) return false;
  NotifierEdition(true);
  // While this is non-zero, ListeChoixDblClick takes the click as used and does not validate.
  FTickClicCoche = THorlogeApplication::Maintenant();
  bool Resultat = false;
  try {
    const Integer Ancienne = ALigne;
    Resultat = FContenu->AppliquerEdition(this, TypeModeEditionSelec::cEditSelecCellule, AColonne, ALigne);
    if (Resultat) {
      NotifierEditionEffectuee(1, Ancienne);
      // The edit may move the row. From row 3 to row 5, the selection becomes row 5 alone; from 3
      // to 4, or upwards, the sets stay as they were.
      if (ALigne > Ancienne + 1) {
        FCochees.AffecterTableau({ALigne});
        FDecochees.Vider();
      }
      if (GetVisible()) Actualiser(true);
    }
  } catch (const Exception& AErreur) {
    // An exception that the content does not handle goes on to the caller; a handled one counts as
    // a failed edit.
    if (!FContenu->GererException(0, AErreur)) throw;
    Resultat = false;
  }
  // With AFinNotif false the edition stays open, and the caller has to close it.
  if (AFinNotif) NotifierEdition(false);
  return Resultat;
}

// Fills a new record over several calls, with FEtatCreation carrying the progress between them.
// With creation columns 1 and 2, an accepted column 1 leaves the state waiting and returns true;
// column 2, the last, validates, refills the list and resets the state for the next record.
bool TListeSelec::CreerLigne(Integer AColonne, bool AFinNotif) {
  using enum TypeEtatValidation;
  if (FGrille->ModificationEnCours()) return false;
  if (AvecCheck() && !FSelectionParGrille && !LignesHighlight().isEmpty()) ResynchroniserSelection();
  NotifierEdition(true);
  // A waiting record is continued; after any other state a new one begins.
  if (FEtatCreation != cValidationEnAttente) FEtatCreation = cValidationDebut;
  FContenu->AvantEditionLigne(this, FEtatCreation);
  if (FColonnesCreation.contains(AColonne)) {
    try {
      // The record has no row yet, hence -1.
      Integer Ligne = -1;
      const bool Applique = FContenu->AppliquerEdition(this, TypeModeEditionSelec::cEditSelecNouveau, AColonne, Ligne);
      FEtatCreation = !Applique ? cValidationAbort
                                : (AColonne == FColonnesCreation.last() ? cValidationOk : cValidationEnAttente);
      FContenu->AvantEditionLigne(this, FEtatCreation);
      if (FEtatCreation == cValidationOk) {
        Actualiser(true);
        NotifierEditionEffectuee(0, -1);
        FEtatCreation = cValidationDebut;
        if (AFinNotif) NotifierEdition(false);
        return true;
      }
    } catch (const Exception& AErreur) {
      // A failed column ends the creation: it is no success, and the next entry starts a new record.
      FEtatCreation = cValidationAbort;
      if (!FContenu->GererException(2, AErreur)) throw;
    }
  } else {
    // A column that is not meant for creation abandons the record, and the content is told of the
    // abort.
    FEtatCreation = cValidationAbort;
    FContenu->AvantEditionLigne(this, cValidationAbort);
  }
  if (AFinNotif) NotifierEdition(false);
  return FEtatCreation != cValidationAbort;
}

void TListeSelec::SupprimerSelection() {
  if (!FContenu) return;
  const QList<Integer> Lignes = GetLignesSelectionnees();
  FMessageSuppression.clear();
  try {
    // A refusal is reported to the user's side through the content, while an empty selection that
    // is allowed ends without a word. Confirmation is asked only after permission.
    if (!FContenu->AutoriserSuppression(this, Lignes, FMessageSuppression)) {
      FContenu->SignalerSuppressionImpossible(this, Lignes);
    } else if (!Lignes.isEmpty() && FContenu->ConfirmerSuppression(this, Lignes)) {
      FContenu->Supprimer(this, Lignes);
      NotifierEditionEffectuee(2, RangSansLigne);
      // The highlight still refers to row numbers from before the deletion, so it is cleared and
      // the selection brought back in step before the refill.
      if (AvecCheck() && FSelectionParGrille && !LignesHighlight().isEmpty()) {
        FGrille->ViderLignesSelectionnees();
        ResynchroniserSelection();
      }
      Actualiser(true);
    }
  } catch (const Exception& AErreur) {
    // Closed before the content sees the exception, so that a rethrow does not leave the edition
    // open.
    NotifierEdition(false);
    if (!FContenu->GererException(3, AErreur)) throw;
    return;
  }
  NotifierEdition(false);
}

void TListeSelec::MettreAJourBoutons() {
  using enum TypeOptionListeSelec;
  if (!FContenu) return;
  const QList<Integer> Lignes = GetLignesSelectionnees();
  if (Option(cSelecSupprPoubelle))
    if (auto* const Bouton = FListeChoix->GetBoutonInterne(TypeBoutonInterne::bPoubelle))
      Bouton->SetEnabled(!Lignes.isEmpty());
  if (Option(cSelecEditableCrayon)) {
    // One editable shown cell in one selected row is enough to enable the pencil.
    bool Editable = false;
    for (const Integer Ligne : Lignes)
      for (const Integer Colonne : FRangsColonnesVisibles)
        Editable = Editable || EstCelluleEditable(Colonne, Ligne);
    if (auto* const Bouton = FListeChoix->GetBoutonInterne(TypeBoutonInterne::bCrayon)) Bouton->SetEnabled(Editable);
  }
  AjusterLargeurComboTri();
}

void TListeSelec::ListeChoixSurAfficherInfos() {
  using enum TypeEtatCoche;
  if (!FContenu) return;
  TInfosLibelle& Extraction = FListeChoix->GetLibelleExtraction();
  TInfosLibelle& Selection = FListeChoix->GetLibelleSelection();
  // A visible caption that is still automatic is taken over once: the provider is kept in the
  // member and the automatic mode switched off, so later calls only run the provider again.
  if (Extraction.Visible() && Extraction.Automatique()) {
    FLibelleExtraction = FContenu->FournisseurLibelleExtraction;
    if (FLibelleExtraction) Extraction.SetAutomatique(false);
  }
  if (Selection.Visible() && Selection.Automatique()) {
    FLibelleSelection = FContenu->FournisseurLibelleSelection;
    // Without a provider from the content, a list with checks shows its own count, made afresh
    // over all rows at each display.
    if (!FLibelleSelection && AvecCheck())
      FLibelleSelection = [this] {
        Integer Nombre = 0;
        for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
          if (EstLigneCompteeCochee(Ligne)) ++Nombre;
        return String::number(Nombre);
      };
    if (FLibelleSelection) Selection.SetAutomatique(false);
  }
  if (FLibelleExtraction) Extraction.SetCaption(FLibelleExtraction());
  if (FLibelleSelection) Selection.SetCaption(FLibelleSelection());
  if (AvecCheck())
    Selection.SetFontColor(GetLignesDEtatsCoches({cEtatCoche, cEtatMixte, cEtatPseudoCoche, cEtatPseudoMixte}).isEmpty()
                               ? TColor(clGray)
                               : GetCouleurAccentuation());
}

bool TListeSelec::ListeChoixSurRequeteSuppression() {
  if (!FContenu || Option(TypeOptionListeSelec::cSelecLectureSeule)) return false;
  // The text that the content may put here is also the fallback title in ListeChoixDragTitle.
  FMessageSuppression.clear();
  return FContenu->AutoriserSuppression(this, GetLignesSelectionnees(), FMessageSuppression);
}

String TListeSelec::HintCellule(const String& ANomCol, Integer ALigne, bool& AForcer) {
  AForcer = false;
  if (!FContenu) return String();
  // The check column has no content column of its own, so the content is asked with -1.
  if (ANomCol == String::fromUtf16(NomColonneCoche)) return FContenu->GetHint(this, -1, ALigne, AForcer);
  const Integer Colonne = ColonneDeNom(ANomCol);
  if (Colonne < 0) return String();
  // An HTML cell keeps the grid's hint, which shows its document.
  auto Options = TypeOptionsAffichageCellule::Create(FGrille, ALigne, false);
  if (FContenu->GetOptionsAffichage(this, Colonne, ALigne, Options) && Options.FAfficherEnHtml) return String();
  return FContenu->GetHint(this, Colonne, ALigne, AForcer);
}

// Searches the map by value, since it is keyed by column; an unknown name gives -1.
Integer TListeSelec::ColonneDeNom(const String& ANom) const {
  for (auto Nom = FNomInterneColonnes.cbegin(); Nom != FNomInterneColonnes.cend(); ++Nom)
    if (Nom.value() == ANom) return Nom.key();
  return -1;
}

void TListeSelec::ListeChoixSurAutoriserTri(Integer AX, Integer AY, const String& ANomColonne, bool& AAccepter) {
  const Integer Colonne = ColonneDeNom(ANomColonne);
  if (!FContenu || Colonne < 0 || FColonnesTriNonAutorise.Contient(Colonne)) {
    AAccepter = false;
    return;
  }
  AAccepter = FContenu->AutoriserTri(this, Colonne, TPoint{AX, AY});
}

void TListeSelec::ListeChoixSurTrierColonnes(TypeTrisChanges AChangements) {
  if (!FContenu) return;
  for (const auto& [Tri, Cle] : {std::pair{TypeTris::Tri1, &FColTri1}, std::pair{TypeTris::Tri2, &FColTri2}}) {
    if (!AChangements.Contient(Tri)) continue;
    const Integer Index = Tri == TypeTris::Tri1 ? 1 : 2;
    Integer Colonne = ColonneDeNom(FListeChoix->GetNomColonneTri(Index));
    // A sort on a forbidden column is replaced in the list component as well, so that it and the
    // member agree.
    if (Colonne >= 0 && FColonnesTriNonAutorise.Contient(Colonne)) {
      // Back on the first shown column.
      Colonne = FRangsColonnesVisibles.value(0, -1);
      FListeChoix->SetNomColonneTri(Index, FNomInterneColonnes.value(Colonne));
    } else if (Colonne < 0 && !FListeChoix->GetNomColonneTri(Index).isEmpty()) {
      // A name that matches no column restores the previous key. An empty name is accepted as it
      // is and leaves -1, no sort.
      Colonne = *Cle;
      FListeChoix->SetNomColonneTri(Index, FNomInterneColonnes.value(Colonne));
    }
    *Cle = Colonne;
  }
  // Applied once, after both keys are settled.
  AppliquerChangementTri();
}

void TListeSelec::ListeChoixMouseMove(Integer AX, Integer AY) {
  if (!FiltreSurvolCellule) return;
  const TListCoord Cellule = FGrille->Geometrie().MouseCoord(AX, AY);
  const bool HorsGrille = Cellule.X < 0 || Cellule.Y < 0;
  const Integer Ligne = HorsGrille ? -1 : LigneDonnees(Cellule.Y);
  const Integer Colonne = HorsGrille ? -1 : ColonneContenu(Cellule.X);
  const bool Titre = !HorsGrille && Cellule.Y < FGrille->FixedRows() && !EstLigneCreation(Ligne);
  // The filter starts from the present cursor, and the grid is touched only if the filter chose
  // another one.
  TCursor Curseur = FGrille->GetCursor();
  FiltreSurvolCellule(this, Ligne, Colonne, HorsGrille || Titre || Colonne < 0, Curseur);
  if (Curseur != FGrille->GetCursor()) FGrille->SetCursor(Curseur);
}

void TListeSelec::ListeChoixMouseLeave() {
  if (FiltreQuitteListe) FiltreQuitteListe(this);
}

void TListeSelec::ListeChoixMouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (!FContenu || !Option(TypeOptionListeSelec::cSelecAvecDocumentHtml)) return;
  const TListCoord Cellule = FGrille->Geometrie().MouseCoord(AX, AY);
  // Fixed rows are left out, so the content hears only of nodes in data rows.
  if (Cellule.X < 0 || Cellule.Y < FGrille->FixedRows()) return;
  const Integer Colonne = ColonneContenu(Cellule.X);
  if (Colonne < 0) return;
  if (THtmlContent* const Noeud = FGrille->Souris().ContenuHtmlAuPoint({AX, AY}))
    FContenu->SurHtmlNodeMouseUp(this, Colonne, LigneDonnees(Cellule.Y), Noeud, AButton, AShift);
}

void TListeSelec::ListeChoixHtmlBeforeBrowse(Integer ACol, Integer ARow, THtmlContent* ALien, bool& AContinuer) {
  const Integer Colonne = ColonneContenu(ACol);
  if (FContenu && Colonne >= 0) FContenu->SurHtmlBeforeBrowse(this, Colonne, LigneDonnees(ARow), ALien, AContinuer);
}

void TListeSelec::ListeChoixSurDeploiement(bool ADeploye) {
  if (!FContenu) return;
  // Read before the content folds or unfolds, because the new layout may move the view.
  const Integer Haut = FGrille->TopRow();
  // The grid does not say which group changed: all of them did.
  FContenu->SurDeploiement(this, 0, ADeploye);
  // The count is read after SurDeploiement, and the initial states, heights and layout that follow
  // depend on it.
  FNbLignes = FContenu->GetNbLignes(this);
  // The initial checks are kept by row, and the rows moved.
  if (AvecCheck()) LireEtatsInitiaux();
  AdapterHauteursLignes();
  MettreEnPage(0);
  // The old top row is restored only if it still exists: with 40 at the top and 20 rows left after
  // folding, the view stays where the layout put it.
  if (Haut < FGrille->RowCount()) FGrille->SetTopRow(Haut);
}

void TListeSelec::ApresEditionEnPlace(bool AContinuer) {
  AdapterHauteursLignes();
  // On a grid open to modification, a double click does not validate while editing goes on to
  // another cell; it may again once editing ends, unless selection is not coloured.
  if (FGrille->KivOptions().Contient(TKivOption::AvecModification))
    FValiderParDoubleClic = !AContinuer && !Option(TypeOptionListeSelec::cSelecSansColorierSelection);
  NotifierChangementCoches(true, false);
}

void TListeSelec::OublierCellulesSelectionnees() {
  // The list's own record and the grid's selection are dropped together, so neither keeps cells
  // that the other has forgotten.
  FCellulesSelectionnees.clear();
  FGrille->Selection().DeselectionnerTout();
}
