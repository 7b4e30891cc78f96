/*
 * Describes the grid's columns for a chooser and handles the button that asks for it. Each
 * description merges what the grid knows of a column with the name lists passed by the caller, and
 * the whole is sorted at the end. A click goes to the assigned event handler if there is one;
 * otherwise the names of the fixed columns are collected and passed to PersonnaliserColonnes.
 */
#include "gui/listes/composant/ZvSkinListe.h"

std::vector<TypeDescriptifColonne> TZvCustomSkinListe::GetDescriptifsColonnes(
    const QStringList& AFixes, const QStringList& ACachees, const QStringList& AAvecPalette,
    const QStringList& ACumulables, bool& ATitresCourts, Integer& ANombreVisibles) const {
  std::vector<TypeDescriptifColonne> Descriptifs;
  ATitresCourts = false;
  ANombreVisibles = 0;
  const QList<TAbstractInfoColonneBase*>& Colonnes = FListe->Colonnes();
  for (qsizetype I = 0; I < Colonnes.size(); ++I) {
    TAbstractInfoColonneBase* const Colonne = Colonnes[I];
    // The titles of the groups over the column, from the top row, before its own.
    String Chemin;
    // A column "Prix" under the groups "Vente" (row 0) and "Net" (row 1) gets the long label
    // "Vente / Net / Prix"; a row without a group, or with an untitled one, adds nothing.
    for (Integer Row = 0; Row < FListe->FixedRows(); ++Row) {
      TGroupeColonne Groupe;
      if (FListe->ChercherGroupeColonne(Colonne->Nom, Row, Groupe) && !Groupe.Titre.isEmpty())
        Chemin += Groupe.Titre + u" / "_s;
    }
    TypeDescriptifColonne Descriptif;
    Descriptif.Nom = Colonne->Nom;
    Descriptif.LibelleCourt = Colonne->TitreCourt;
    Descriptif.LibelleLong = Chemin + Colonne->TitreLong;
    Descriptif.Hint = Colonne->HintCelluleTitre();
    Descriptif.Visible = FListe->EstColonneVisible(Colonne->Nom);
    Descriptif.Fixe = I < FListe->FixedCols() || AFixes.contains(Colonne->Nom);
    // Being fixed is enough to count as always visible, whatever the column's own flag says.
    Descriptif.ToujoursVisible = Descriptif.Fixe || Colonne->ToujoursVisible;
    // The position before the sort below, from 0.
    Descriptif.Rang = Integer(I);
    Descriptif.Cachee = ACachees.contains(Colonne->Nom);
    Descriptif.Cumulable = ACumulables.contains(Colonne->Nom);
    Descriptif.AvecImgPaletteCouleur = AAvecPalette.contains(Colonne->Nom);
    Descriptif.FixedRight = Colonne->FCadran == TypeCadran::cRight;
    Descriptif.Image = Colonne->Image();
    Descriptif.InfoPelmFont = Colonne->PelmFontTitre();
    if (Descriptif.Visible) ++ANombreVisibles;
    // A single column with a short title sets the flag for the whole list.
    ATitresCourts = ATitresCourts || !Colonne->TitreCourt.isEmpty();
    Descriptifs.push_back(std::move(Descriptif));
  }
  TUtilitaireDescriptifColonne::Trier(Descriptifs);
  return Descriptifs;
}

bool TZvCustomSkinListe::PersonnaliserColonnes(const QStringList&, const QStringList&, const QStringList&,
                                               const QStringList&, Integer&, Integer, Integer, bool) {
  FListe->ReinitialiserZoom(true);
  if (OnActionPersoColonne) OnActionPersoColonne(this, TActionPersoColonne::pcAvantModale);
  // The registry's chooser factory offers no window yet: the columns stay as they are.
  return false;
}

void TZvCustomSkinListe::DoBoutonCleClick() {
  QuitterTableurEtStatistiques();
  if (OnBoutonCleClick) {
    OnBoutonCleClick(this);
    return;
  }
  QStringList Fixes;
  // Positions start at 1, hence the inclusive bound: with two fixed columns, the names at
  // positions 1 and 2 are collected.
  for (Integer Position = 1; Position <= FListe->FixedCols(); ++Position)
    Fixes.append(FListe->GetNomColonneVisible(Position));
  Integer Valeur = 0;
  PersonnaliserColonnes(Fixes, {}, {}, {}, Valeur, 0, 0, true);
}

bool TZvCustomSkinListe::VisualiserTableAff() {
  // The registry's viewer factory offers no window yet.
  return false;
}
