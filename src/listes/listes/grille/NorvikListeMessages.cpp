/*
 * Answers the keyboard, focus, mouse, hint and context menu events of the grid. Focus changes
 * repaint it, and the mouse coming or going is reported to the owner. HintShow asks one source
 * after another, from the HTML under the cursor to the owner's text for the cell, and stops at the
 * first that answers. For the menu, contextMenuEvent turns Qt's event into a point, and
 * AfficherMenuContextuel decides whether the menu opens and where.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "html/ZvDrawHTML.h"
#include "listes/listes/grille/DebugGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/grille/SourisGrille.h"
#include "listes/listes/grille/SurvolGrille.h"
#include "objets/options/OptionsLibrairies.h"
#include "vcl/menus/Menus.h"

#include <QContextMenuEvent>

namespace {

// The hint comes back this soon over another cell.
constexpr Integer DelaiReaffichageHint = 400;
// Under the target of a link.
constexpr TColor CouleurFondLienHint = 13783572;

}  // namespace

bool TNorvikListe::WantSpecialKey(Word AKey, TShiftState) {
  // The arrows move in the grid; Tab, Enter and Esc keep their meaning in the form.
  return AKey == VK_LEFT || AKey == VK_RIGHT || AKey == VK_UP || AKey == VK_DOWN;
}

void TNorvikListe::focusInEvent(QFocusEvent* AEvenement) {
  TCustomControl::focusInEvent(AEvenement);
  Invalidate();
}

void TNorvikListe::focusOutEvent(QFocusEvent* AEvenement) {
  TCustomControl::focusOutEvent(AEvenement);
  Souris().RelacherDrawControl();
  Invalidate();
}

void TNorvikListe::MouseEnter() {
  TCustomControl::MouseEnter();
  FProprietaire.SurEntreeSouris();
}

void TNorvikListe::MouseLeave() {
  TCustomControl::MouseLeave();
  FProprietaire.SurSortieSouris();
}

bool TNorvikListe::HintShow(THintInfo& AHintInfo) {
  TCustomControl::HintShow(AHintInfo);
  const TPoint Point = AHintInfo.CursorPos;
  String Hint;
  // During a drag the hint is emptied, and the sources below are not asked.
  if (Glisser().DragControl()) {
    AHintInfo.HintStr.clear();
    AHintInfo.ReshowTimeout = 0;
    return true;
  }
  // The first title from the HTML content under the cursor up; a link shows its target.
  for (const THtmlContent* Contenu = Souris().ContenuHtmlAuPoint(Point); Contenu != nullptr && Hint.isEmpty();
       Contenu = Contenu->Parent()) {
    // For a link the target takes the place of its own title, but a title on an element inside the
    // link is met first and wins. The address is encoded before it is styled, so its special
    // characters show as text.
    if (THtmlDocument::TestInLineType(Contenu, {TypeHtmlInLine::hiA}) && !Contenu->FURL.trimmed().isEmpty())
      Hint =
          MarquerHtmlNorvik(TexteAvecStyleVersHtml(EncoderTexteHtml(Contenu->FURL.trimmed()), {TFontStyle::fsUnderline},
                                                   CouleursHtmlUnique(CouleurFondLienHint, TypeFontColorStyle::fcsBkg)),
                            0);
    else
      Hint = Contenu->Title();
  }
  const TypeCadran Cadran = Survol().GetCadranAuPoint(Point);
  if (TDrawControl* const Controle = Hint.isEmpty() ? Survol().TrouverDrawControl(Point.X, Point.Y, Cadran, 1, false)
                                                    : nullptr)
    Hint = Survol().GetHintRicheCellule(Controle->GetTexteHint(Point.X, Point.Y), {}, {});
  if (Hint.isEmpty()) Survol().GetTexteHintZone(Hint, Point);
  // HintMetaCellule ends the search by returning true, even if it leaves Hint empty. The owner is
  // not asked while a column is being sized or moved.
  if (Hint.isEmpty() && !Survol().HintMetaCellule(Point, Cadran, Hint) && !Geste().EnCours()) {
    const TListCoord Cellule = Geometrie().MouseCoord(Point.X, Point.Y);
    if (Cellule.X >= 0) {
      FProprietaire.SurHintCellule(Cellule, Hint);
      // The hint is tied to this cell, so that moving to another one asks for a new text.
      AHintInfo.CursorRect = CellRect(Cellule.X, Cellule.Y, true);
    }
  }
  if (DessinCellule().EspionPeinture()) {
    const QStringList Procedures = Debug().CollecterProceduresPeinture(Geometrie().MouseCoord(Point.X, Point.Y));
    if (!Procedures.isEmpty()) {
      Integer Largeur = 0;
      // The list is added inside the HTML, so an existing mark is taken off first and put back
      // around the whole with the same width. A plain hint is escaped before it becomes a
      // paragraph.
      String Debut = EstHtmlNorvik(Hint) ? RetirerMarqueHtmlNorvik(Hint, Largeur, 0) + u"<br/>"_s
                                         : Format(u"<p>%s</p>"_s, {Hint.toHtmlEscaped()});
      Debut += u"<b><u>Liste des proc peinture</b></u><ol>"_s;
      for (const String& Procedure : Procedures)
        Debut += Format(u"<li>%s</li>"_s, {Procedure.toHtmlEscaped()});
      Hint = MarquerHtmlNorvik(Debut + u"</ol>"_s, Largeur);
    }
  }
  // The debug table comes last, so it is added to whatever hint was found, even an empty one.
  if (OptionsLibrairies().debug) Hint = Debug().AjouterTableDebugHint(Hint, Point.X, Point.Y);
  AHintInfo.HintStr = Hint;
  AHintInfo.ReshowTimeout = Hint.isEmpty() ? 0 : DelaiReaffichageHint;
  return true;
}

// APoint is in screen coordinates, or {-1, -1} when the keyboard asks for the menu. The result is
// false when there is no menu, no selection to anchor it on, or a click on something not selected.
bool TNorvikListe::AfficherMenuContextuel(TPoint APoint, TPopupMenu* AMenu) {
  if (AMenu == nullptr) return false;
  const bool Clavier = APoint.X == -1 && APoint.Y == -1;
  // The keyboard's {-1, -1} is a marker and not a position, so it is not converted.
  const TPoint Client = Clavier ? APoint : ScreenToClient(APoint);
  if (Clavier || !ClientRect().Contains(Client)) {
    // Anchored on the first selected cell, at its bottom right.
    TListCoord Ancre{-1, -1};
    if (FOptions.Contient(TListOption::goCellSelect) && !FCellulesSelectionnees.isEmpty())
      Ancre = FCellulesSelectionnees.first();
    else if (FLignesSelectionnees.Nombre > 0)
      Ancre = {0, Integer(FLignesSelectionnees.GetElement(0)) + FFixedRows - 1};
    // With neither a cell nor a line selected, there is nothing to anchor the menu on.
    if (Ancre.X < 0) return false;
    const TRect Rect = CellRect(Ancre.X, Ancre.Y, false);
    APoint = ClientToScreen({Rect.Right, Rect.Bottom});
  } else {
    const TListCoord Cellule = Geometrie().MouseCoord(Client.X, Client.Y);
    // The fixed rows, titles included, do not open this menu.
    if (Cellule.X < 0 || Cellule.Y < FFixedRows) return false;
    const bool Selectionnee = FOptions.Contient(TListOption::goCellSelect)
                                  ? Selection().CelluleDansSelection(Geometrie().GetDebutSpan(Cellule))
                                  : Selection().EstLigneSelectionnee(Cardinal(Cellule.Y - FFixedRows + 1));
    if (!Selectionnee) return false;
  }
  bool Traite = false;
  // The owner can show something of its own by setting Traite. AMenu then stays closed, but the
  // result is still true.
  FProprietaire.SurContextPopup(APoint, Traite);
  if (!Traite) AMenu->Popup(APoint.X, APoint.Y);
  return true;
}

void TNorvikListe::contextMenuEvent(QContextMenuEvent* AEvenement) {
  if (FPopupMenu == nullptr) {
    TCustomControl::contextMenuEvent(AEvenement);
    return;
  }
  const TPoint Point = AEvenement->reason() == QContextMenuEvent::Keyboard
                           ? TPoint{-1, -1}
                           : TPoint{AEvenement->globalPos().x(), AEvenement->globalPos().y()};
  AfficherMenuContextuel(Point, FPopupMenu);
  // The event is accepted even if no menu was shown, so Qt does not pass it on to the parent
  // widget.
  AEvenement->accept();
}
