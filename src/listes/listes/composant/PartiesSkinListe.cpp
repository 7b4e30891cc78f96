/*
 * Computes the sizes of the fixed rows and columns around the grid and asks the list for a new
 * layout when a size, or the free text, changes. A size either follows the grid's default, read
 * again at each call, or is the part's own once one has been set. Echelonner rescales only the
 * part's own size and leaves the layout to its caller.
 */
#include "listes/listes/composant/PartiesSkinListe.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/InfoColonne.h"

#include <cmath>

TypeFixedBottomRow::TypeFixedBottomRow(TZvCustomSkinListe& ASkinListe) : FSkinListe(ASkinListe) {}

Integer TypeFixedBottomRow::RowHeight() const {
  const TNorvikListe& Liste = *FSkinListe.GetListe();
  if (FDefaultRowHeight) return Integer(std::lround(Liste.DefaultRowHeight() * Liste.FacteurZoom()));
  // A height of its own zooms by one of two factors: rows below the grid's tall-row threshold take
  // the ordinary one, rows at or above it the wide one.
  const double Facteur = FRowHeight < Liste.SeuilLigneHaute() ? Liste.FacteurZoom() : Liste.FacteurZoomLarge();
  return AdapterDPIEcran(Integer(std::lround(FRowHeight * Facteur)));
}

void TypeFixedBottomRow::SetRowHeight(Integer AHauteur) {
  FRowHeight = AHauteur;
  FDefaultRowHeight = false;
  FSkinListe.AjusterDisposition();
}

// For example, 20 with AM 144 and AD 96 becomes 30. A default height is skipped because the grid
// supplies it, and a zero AD changes nothing instead of dividing.
void TypeFixedBottomRow::Echelonner(Integer AM, Integer AD) {
  if (!FDefaultRowHeight && AD != 0) FRowHeight = Integer(std::lround(double(FRowHeight) * AM / AD));
}

TypeFixedRightCol::TypeFixedRightCol(TZvCustomSkinListe& ASkinListe, TAbstractInfoColonneBase* AInfoColonne)
    : FSkinListe(ASkinListe), FInfoColonne(AInfoColonne) {
  // The cast gives null for a nil column or one of another class, which is then kept without being
  // linked to the grid.
  if (auto* const Colonne = dynamic_cast<TAbstractInfoColonne*>(AInfoColonne))
    Colonne->KivStringList = ASkinListe.GetListe();
}

Integer TypeFixedRightCol::ColWidth() const {
  return FDefaultColWidth ? FSkinListe.GetListe()->DefaultColWidth() : FColWidth;
}

void TypeFixedRightCol::SetColWidth(Integer ALargeur) {
  FColWidth = ALargeur;
  FDefaultColWidth = false;
  FSkinListe.AjusterDisposition();
}

void TypeFixedRightCol::Echelonner(Integer AM, Integer AD) {
  if (!FDefaultColWidth && AD != 0) FColWidth = Integer(std::lround(double(FColWidth) * AM / AD));
}

void TInfosZoneLibre::SetCaption(const String& ACaption) {
  // Trimmed before the comparison, so a caption that differs only by outer blanks causes no new
  // layout.
  const String Texte = ACaption.trimmed();
  if (Texte == FCaption) return;
  FCaption = Texte;
  Redisposer();
}

void TInfosZoneLibre::SetVisible(bool AVisible) {
  if (AVisible == FVisible) return;
  FVisible = AVisible;
  Redisposer();
}

// Called after the field is written; a hidden list keeps the new value without being laid out.
void TInfosZoneLibre::Redisposer() {
  if (FSkinListe.isVisible()) FSkinListe.AjusterDisposition();
}
