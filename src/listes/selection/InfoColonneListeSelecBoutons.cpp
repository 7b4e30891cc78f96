/*
 * Places the buttons of data and title cells and reduces the zone left for their text. Some kinds
 * are declared as the column's title buttons, while the others are controls obtained from the list
 * and positioned one by one.
 */
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "listes/selection/ZvListeSelec.h"

void TInfoColonneListeSelec::DisposerBoutons(const QList<TypeBoutonCellule>& ABoutons, Integer ALigne, TRect& AZone) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  const Integer Marge = AdapterDPIEcran(2);
  // Each control is placed in what the previous ones left, so the order of the list shows on
  // screen.
  for (const TypeBoutonCellule& Bouton : ABoutons) {
    switch (Bouton.GenreBouton) {
    case TypeGenreBoutonCellule::GB_Action:
      DeclarerBtnTitreAction(Bouton.InfoChar, Bouton.Hint, Bouton.OnClick, Bouton.Nom);
      continue;
    case TypeGenreBoutonCellule::GB_Parametre: DeclarerBtnTitreParametre(Bouton.Hint, Bouton.OnClick); continue;
    case TypeGenreBoutonCellule::GB_Popup:
      DeclarerBtnTitrePopup(Bouton.PopupMenu, Bouton.Hint, Bouton.OnClick);
      continue;
    case TypeGenreBoutonCellule::GB_Autre: break;
    }
    // While the grid exports, no control is made or moved: only what the cell shows is written.
    if (Grille->Dessin().EstEnExport()) continue;
    TDrawButton* const Controle = FListeSelec->ControleBoutonCellule(Bouton, FColContenu, ALigne);
    const Integer Largeur = Controle->GetLargeur();
    // A control that would fill the zone or exceed it is skipped, and the zone stays as it was.
    if (Largeur >= AZone.Width()) continue;
    // Centred by default: in a zone from 0 to 100, a width of 20 gives 40. Text on the left then
    // keeps 0 to 40, text on the right 60 to 100.
    Integer X = AZone.Left + (AZone.Width() - Largeur) / 2;
    switch (Bouton.Pos) {
    case TPicTextPosition::ptpLeftPicCenterTxt:
      X = AZone.Left + Marge;
      AZone.Left = X + Largeur;
      break;
    case TPicTextPosition::ptpRightPicCenterTxt:
      X = AZone.Right - Largeur - Marge;
      AZone.Right = X;
      break;
    case TPicTextPosition::ptpCenterPicLeftTxt: AZone.Right = X; break;
    case TPicTextPosition::ptpCenterPicRightTxt: AZone.Left = X + Largeur; break;
    }
    Controle->SetVisible(true);
    Controle->SetPosition({X, AZone.Top + (AZone.Height() - Controle->GetHauteur()) / 2});
  }
}

TRect TInfoColonneListeSelec::DisposerBoutonsTitreColonne(const TRect& ARect) {
  TRect Zone = ARect;
  // Without a declared button the rectangle is returned unchanged.
  if (BtnTitleAction() != nullptr || BtnTitleParametre() != nullptr || BtnTitlePopupMenu() != nullptr)
    DisposerBoutonsTitre(ARect, Zone, BtnTitlePopupMenu(), BtnTitleAction(), BtnTitleParametre());
  return Zone;
}
