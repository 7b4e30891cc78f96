/*
 * Decides which text, if any, appears as the hint of a grid cell. GetHintCellule sends title rows
 * to HintTitre and data rows to HintCelluleDonnees; each fills AHint and returns whether there is
 * something to show. Plain text in a data cell needs a hint when it does not fit, which
 * TexteDepasse measures on the grid's drawing canvas, counting the images and shapes added up by
 * GetLargeurContenuCellule.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"

#include "html/ZvHTMLUtils.h"

#include <algorithm>

bool TZvCustomSkinListe::GetHintCellule(const TListCoord& ACell, String& AHint) {
  AHint.clear();
  if (ACell.X < 0 || ACell.Y < 0 || ACell.X >= FListe->ColCount() || ACell.Y >= FListe->RowCount()) return false;
  if (ACell.Y < FListe->FixedRows()) return !FListe->EstLigneCreation(ACell) && HintTitre(ACell, AHint);
  return HintCelluleDonnees(ACell, AHint);
}

bool TZvCustomSkinListe::HintTitre(const TListCoord& ACell, String& AHint) {
  // The resize hint comes first and ignores FShowHintTitre: it goes by the cursor the grid shows
  // at that moment.
  if (FListe->Options().Contient(TListOption::goColSizing) && FListe->cursor().shape() == CurseurQt(crSizeWE).shape()) {
    AHint = ZvSkinListe_RS_RedimensionnerColonne.Chaine();
    return true;
  }
  if (!FShowHintTitre) return false;
  if (OnHintTitre) AHint = OnHintTitre(this, ACell.X, ACell.Y);
  if (AHint.isEmpty())
    if (TAbstractInfoColonneBase* const Colonne = FListe->GetInfoColonneGrille(ACell.X))
      AHint = Colonne->HintCelluleTitre();
  return !AHint.isEmpty();
}

bool TZvCustomSkinListe::HintCelluleDonnees(const TListCoord& ACell, String& AHint) {
  const TAbstractInfoColonneBase* const Colonne = FListe->GetInfoColonneGrille(ACell.X);
  const String Nom = Colonne ? Colonne->Nom : String();
  // Data rows count from 1: with 1 fixed row, grid row 1 is data row 1.
  const Integer LigneDonnees = ACell.Y - FListe->FixedRows() + 1;
  TRect Zone = FListe->Geometrie().CellRect(ACell.X, ACell.Y, true);
  if (const TMetaInfosCell* const Meta = FListe->Geometrie().GetMetaInfosCell(ACell); Meta && Meta->FInitialized)
    Zone = Meta->FCellRect;
  TListKivDrawInfo Info;
  FListe->Geometrie().CalcDrawInfo(Info);
  Zone.Right = std::min(Zone.Right, Info.ListBoundaryX);
  const Integer Marge = FListe->GetEcart4();
  Integer Disponible = Zone.Width() - Marge;
  Integer LargeurSup = 0;
  String Texte;
  if (SurAccederHint) Texte = SurAccederHint(this, ACell.X + 1, LigneDonnees, Nom, LargeurSup);

  // A grouping row's cell comes with its grouping; any other from its column.
  TypeInfoCumul Cumul;
  TypeInfosCell Cellule;
  const bool EstCumul = FListe->GetInfosCellEtCumul(ACell.X, ACell.Y, Cumul, Cellule) && Cumul.Initialized &&
                        Cumul.FLevel > 0;
  const bool AvecCellule = EstCumul || FListe->GetInfosCellColonne(ACell.X, ACell.Y, Zone, Cellule);
  if (Texte.isEmpty() && AvecCellule) {
    if (EstCumul) {
      // A grouping row writes across the list from its cell on.
      Texte = Cellule.ToString(TypeInfoCellExport::iceDefault);
      if (Texte.isEmpty()) Texte = Cumul.Texte;
      Disponible = Width() - Zone.Left - Marge;
    } else if (Cellule.FDrawCell == TypeDrawCell::dwHtml) {
      // An HTML cell gets its hint without any fitting test; the width passed is at least 1 even
      // when no room is left.
      AHint = MarquerHtmlNorvik(Cellule.FTexte, std::max(Disponible, Integer(1)));
      return true;
    } else {
      // Replaces whatever width SurAccederHint set, since that handler gave no text.
      LargeurSup = GetLargeurContenuCellule(Cellule);
    }
  }
  bool Force = SurForcerHint && SurForcerHint(this, LigneDonnees, Nom);
  if (Texte.isEmpty() && AvecCellule) Texte = Cellule.ToString(TypeInfoCellExport::iceDefault);
  Texte = Texte.trimmed();
  if (Texte.isEmpty()) return false;
  // Measuring the contents can leave the bold font applied, so the normal one is set back before
  // the text is measured.
  FListe->AppliquerPoliceNormale();
  TCanvas& Mesure = FListe->GetCanvasDessin();
  if (EstHtmlNorvik(Texte)) {
    Integer Largeur = 0;
    RetirerMarqueHtmlNorvik(Texte, Largeur, 0);
    if (!Force && Largeur <= Disponible) return false;
    AHint = Texte;
    return true;
  }
  if (!Force && !TexteDepasse(Texte, Disponible, LargeurSup, Zone.Height())) return false;
  // The plain text becomes HTML here, so its special characters are escaped; the width is still
  // measured on the unescaped text.
  AHint = MarquerHtmlNorvik(Texte.toHtmlEscaped(), Mesure.TextWidth(Texte) + 2 * Marge);
  return true;
}

bool TZvCustomSkinListe::TexteDepasse(const String& ATexte, Integer ALargeur, Integer ALargeurSup, Integer AHauteur) {
  TCanvas& Mesure = FListe->GetCanvasDessin();
  if (ALargeur <= 0) return true;
  TRect Zone = Rect(0, 0, ALargeur, 0);
  Mesure.DrawText(ATexte, Zone, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // The floor of 1 keeps the divisions below from dividing by zero.
  const Integer HauteurLigne = std::max(Mesure.TextHeight(ATexte), Integer(1));
  const Integer LignesPossibles = std::max(AHauteur / HauteurLigne, Integer(1));
  // With 100 available, a text of 90 beside images of 20 needs 110 and overflows; so does a text
  // of 3 lines of 15 in a row 30 high, which holds 2.
  return Mesure.TextWidth(ATexte) + ALargeurSup > ALargeur || Zone.Height() / HauteurLigne > LignesPossibles;
}

Integer TZvCustomSkinListe::GetLargeurContenuCellule(const TypeInfosCell& AInfosCell) {
  Integer Largeur = 0;
  Integer Nombre = 0;
  auto Compter = [&](const TElementInfo& AElement) {
    switch (AElement.FKind) {
    // An empty element returns before ++Nombre, so it adds neither width nor spacing.
    case TElementInfoKind::pkEmpty: return;
    case TElementInfoKind::pkShapeEF: Largeur += FListe->GetHauteurUtileLigne(); break;
    case TElementInfoKind::pkShapeTxt:
      FListe->AppliquerPoliceGras();
      Largeur += FListe->GetCanvasDessin().TextWidth(AElement.FInfoShape.FText);
      break;
    case TElementInfoKind::pkDrawCtrl:
    case TElementInfoKind::pkPelm:
    case TElementInfoKind::pkPng: Largeur += FListe->GetTailleImageCellule(0); break;
    }
    ++Nombre;
  };
  Compter(AInfosCell.FSingleElementInfo);
  for (const auto* Elements :
       {&AInfosCell.FLeftElementInfos, &AInfosCell.FCenterElementInfos, &AInfosCell.FRightElementInfos})
    for (const TElementInfo& Element : *Elements)
      Compter(Element);
  if (Nombre == 0) return 0;
  // Two images of 16, with AuZoom(3) at 3 and GetEcart4() at 4, need 32 + 6 + 4 = 42.
  return Largeur + Nombre * FListe->AuZoom(3) + FListe->GetEcart4();
}
