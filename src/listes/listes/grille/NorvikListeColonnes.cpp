// The columns are their part's: these forward to it. The update block and the cell names stay the grid's.
#include "listes/listes/grille/NorvikListe.h"

#include "plateforme/ALaSortie.h"

#include <algorithm>

Integer TNorvikListe::AjouterInfoColonne(TAbstractInfoColonneBase* AColonne) {
  return FColonnesGrille.AjouterInfoColonne(AColonne);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneGrille(Integer ACol) const {
  return FColonnesGrille.GetInfoColonneGrille(ACol);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonne(Integer ANumero) const {
  return FColonnesGrille.GetInfoColonne(ANumero);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneNom(const String& ANom) const {
  return FColonnesGrille.GetInfoColonneNom(ANom);
}

QStringList TNorvikListe::GetNomsColonnesVisibles() const { return FColonnesGrille.GetNomsColonnesVisibles(); }

bool TNorvikListe::EstColonneVisible(const String& ANom) const { return FColonnesGrille.EstColonneVisible(ANom); }

void TNorvikListe::SetColonneVisible(const String& ANom, bool AVisible) {
  FColonnesGrille.SetColonneNumeroVisible(FColonnesGrille.GetNumeroColonne(ANom), AVisible);
}

void TNorvikListe::DeplacerColonne(const String& ANom, Integer APosition) {
  FColonnesGrille.DeplacerColonneNumero(FColonnesGrille.GetNumeroColonne(ANom), APosition);
}

bool TNorvikListe::ChangerPositionColonneVisible(Integer ADe, Integer AA) {
  return FColonnesGrille.DeplacerColonneVisible(ADe, AA);
}

Integer TNorvikListe::GetLargeurColonne(const String& ANom) const { return FColonnesGrille.GetLargeurColonne(ANom); }

void TNorvikListe::SetLargeurColonne(const String& ANom, Integer ALargeur) {
  FColonnesGrille.SetLargeurColonneNumero(FColonnesGrille.GetNumeroColonne(ANom), ALargeur);
}

Integer TNorvikListe::AjouterColonneAGroupe(const String& ANom, Integer AID, Integer ARow, const String& ATitre) {
  return FColonnesGrille.AjouterColonneAGroupe(ANom, AID, ARow, ATitre);
}

void TNorvikListe::DebutMiseAJourGrille() {
  if (FMiseAJour) return;
  FMiseAJour = true;
  FLargeursDifferees = FHauteursDifferees = FColonnesDifferees = false;
}

void TNorvikListe::FinMiseAJourGrille() {
  if (!FMiseAJour) return;
  FMiseAJour = false;
  const TALaSortie Oublier([this] { FLargeursDifferees = FHauteursDifferees = FColonnesDifferees = false; });
  if (FLargeursDifferees) FColonnesGrille.ReporterLargeursColonnes();
  if (FHauteursDifferees) DoRowHeightsChanged();
  if (FColonnesDifferees) {
    FColonnesGrille.MettreAJourColonnes();
    InitialiserHautGauche();
  }
  Invalidate();
}

String TNorvikListe::GetLettresColonne(Integer ACol) {
  auto Lettre = [](Integer ARang) { return QChar(u'A' + ARang); };
  // Two letters at most: "ZZ" is the last name.
  ACol = std::clamp(ACol, Integer(0), Integer(26 * 27 - 1));
  if (ACol < 26) return String(Lettre(ACol));
  return String(Lettre(ACol / 26 - 1)) + Lettre(ACol % 26);
}

String TNorvikListe::GetNumeroLigneAffiche(Integer ARow) const { return String::number(ARow - FFixedRows + 1); }

String TNorvikListe::GetNomCellule(const TListCoord& ACell) const {
  return GetLettresColonne(ACell.X) + GetNumeroLigneAffiche(ACell.Y);
}
