// What the column does with the grid's column part: it leaves the visible columns when fixed, and draws the title
// of its column group. Apart from the column's other sources, so that the column part, which gives the column its
// grid, does not come back to them.
#include "listes/listes/grille/InfoColonne.h"

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"

void TAbstractInfoColonne::AffecterFixed(bool AValeur) {
  TAbstractInfoColonneBase::AffecterFixed(AValeur);
  if (!AValeur) return;
  if (KivStringList != nullptr) KivStringList->ColonnesGrille().SetColonneNumeroVisible(Numero, false);
  Autorisee = false;
}

void TAbstractInfoColonne::DessinerCelluleTitre(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState) {
  if (KivStringList == nullptr) return;
  TNorvikListe& Grille = *KivStringList;
  if (Grille.ColonnesGrille().AvecGroupesColonnes()) {
    const Integer ID = Grille.ColonnesGrille().CalculerRectTitreGroupe(Nom, ACol + 1, ARect, ARow, true, false, this);
    TGroupeColonne Groupe;
    if (ID != 0 && Grille.ColonnesGrille().ChercherGroupeID(ID, ARow, Groupe)) {
      Groupe.PeintureOk = true;
      Grille.ColonnesGrille().RemplacerGroupe(Groupe);
      DessinerTitreColonne(ARect, Groupe.Titre, Groupe.Titre, Groupe.BtnPopup, Groupe.BtnAction, Groupe.BtnParametres,
                           true, TCtrlColors::CreateMulti(0, 0, 0, 0), TFontStyles(), false);
      return;
    }
  }
  DessinerTitreColonne(ARect, TitreLong, TitreCourt, FBtnTitlePopupMenu, FBtnTitleAction, FBtnTitleParametre, false,
                       ParametresCouleursTitre, StylePolice, TitrePersonnalise);
}
