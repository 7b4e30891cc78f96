// The columns are their part's: these forward to it. The update block and the cell names stay the grid's.
#include "listes/listes/grille/NorvikListe.h"

#include "plateforme/ALaSortie.h"

#include <algorithm>

Integer TNorvikListe::AjouterInfoColonne(TAbstractInfoColonneBase* AColonne) {
  return FColonnesGrille.AjouterInfoColonne(AColonne);
}

void TNorvikListe::SupprimerInfosColonnes() { FColonnesGrille.SupprimerInfosColonnes(); }

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneGrille(Integer ACol) const {
  return FColonnesGrille.GetInfoColonneGrille(ACol);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonne(Integer ANumero) const {
  return FColonnesGrille.GetInfoColonne(ANumero);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneNom(const String& ANom) const {
  return FColonnesGrille.GetInfoColonneNom(ANom);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneVisibleNom(const String& ANom) const {
  return FColonnesGrille.GetInfoColonneVisibleNom(ANom);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneRang(Integer ARang) const {
  return FColonnesGrille.GetInfoColonneRang(ARang);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneVisible(Integer APosition) const {
  return FColonnesGrille.GetInfoColonneVisible(APosition);
}

String TNorvikListe::GetNomColonne(Integer ANumero) const { return FColonnesGrille.GetNomColonne(ANumero); }

Integer TNorvikListe::GetNumeroColonneRang(Integer APosition) const {
  return FColonnesGrille.GetNumeroColonneRang(APosition);
}

String TNorvikListe::GetNomColonneVisible(Integer APosition) const {
  return FColonnesGrille.GetNomColonneVisible(APosition);
}

bool TNorvikListe::EstColonneNumeroVisible(Integer ANumero) const {
  return FColonnesGrille.EstColonneNumeroVisible(ANumero);
}

Integer TNorvikListe::GetNumeroColonne(const String& ANom) const { return FColonnesGrille.GetNumeroColonne(ANom); }

Integer TNorvikListe::GetPositionColonne(const String& ANom) const { return FColonnesGrille.GetPositionColonne(ANom); }

Integer TNorvikListe::GetRangColonne(Integer ANumero) const { return FColonnesGrille.GetRangColonne(ANumero); }

Integer TNorvikListe::GetRangVisibleColonne(Integer ANumero) const {
  return FColonnesGrille.GetRangVisibleColonne(ANumero);
}

Integer TNorvikListe::GetNumeroColonneVisible(Integer APosition) const {
  return FColonnesGrille.GetNumeroColonneVisible(APosition);
}

QStringList TNorvikListe::GetNomsColonnesVisibles() const { return FColonnesGrille.GetNomsColonnesVisibles(); }

bool TNorvikListe::EstColonneVisible(const String& ANom) const { return FColonnesGrille.EstColonneVisible(ANom); }

void TNorvikListe::SetColonneVisible(const String& ANom, bool AVisible) {
  FColonnesGrille.SetColonneNumeroVisible(FColonnesGrille.GetNumeroColonne(ANom), AVisible);
}

void TNorvikListe::SetColonneNumeroVisible(Integer ANumero, bool AVisible) {
  FColonnesGrille.SetColonneNumeroVisible(ANumero, AVisible);
}

void TNorvikListe::DeplacerColonne(const String& ANom, Integer APosition) {
  FColonnesGrille.DeplacerColonneNumero(FColonnesGrille.GetNumeroColonne(ANom), APosition);
}

void TNorvikListe::DeplacerColonneNumero(Integer ANumero, Integer APosition) {
  FColonnesGrille.DeplacerColonneNumero(ANumero, APosition);
}

bool TNorvikListe::ChangerPositionColonneVisible(Integer ADe, Integer AA) {
  return FColonnesGrille.DeplacerColonneVisible(ADe, AA);
}

void TNorvikListe::ReordonnerColonnesVisibles() { FColonnesGrille.ReordonnerColonnesVisibles(); }

void TNorvikListe::RestaurerColonnes(const QList<Integer>& ANumeros, const QList<bool>& AVisibles) {
  FColonnesGrille.RestaurerColonnes(ANumeros, AVisibles);
}

void TNorvikListe::SetOrdreSaisieColonne(Integer ANumero, Integer APosition) {
  FColonnesGrille.SetOrdreSaisieColonne(ANumero, APosition);
}

Integer TNorvikListe::GetLargeurColonne(const String& ANom) const { return FColonnesGrille.GetLargeurColonne(ANom); }

void TNorvikListe::SetLargeurColonne(const String& ANom, Integer ALargeur) {
  FColonnesGrille.SetLargeurColonneNumero(FColonnesGrille.GetNumeroColonne(ANom), ALargeur);
}

Integer TNorvikListe::GetLargeurColonneNumero(Integer ANumero) const {
  return FColonnesGrille.GetLargeurColonneNumero(ANumero);
}

void TNorvikListe::SetLargeurColonneNumero(Integer ANumero, Integer ALargeur) {
  FColonnesGrille.SetLargeurColonneNumero(ANumero, ALargeur);
}

void TNorvikListe::AppliquerLargeursParDefaut() { FColonnesGrille.AppliquerLargeursParDefaut(); }

Integer TNorvikListe::BornerLargeurColonne(Integer ACol, Integer ALargeur) {
  return FColonnesGrille.BornerLargeurColonne(ACol, ALargeur);
}

Integer TNorvikListe::AjouterColonneAGroupe(const String& ANom, Integer AID, Integer ARow, const String& ATitre) {
  return FColonnesGrille.AjouterColonneAGroupe(ANom, AID, ARow, ATitre);
}

bool TNorvikListe::ChercherGroupeID(Integer AID, Integer ARow, TGroupeColonne& AGroupe) const {
  return FColonnesGrille.ChercherGroupeID(AID, ARow, AGroupe);
}

bool TNorvikListe::ChercherGroupeColonne(const String& ANom, Integer ARow, TGroupeColonne& AGroupe) const {
  return FColonnesGrille.ChercherGroupeColonne(ANom, ARow, AGroupe);
}

void TNorvikListe::SetTitreGroupe(Integer AID, const String& ATitre, Integer ARow) {
  FColonnesGrille.SetTitreGroupe(AID, ATitre, ARow);
}

void TNorvikListe::RemplacerGroupe(const TGroupeColonne& AGroupe) { FColonnesGrille.RemplacerGroupe(AGroupe); }

void TNorvikListe::MettreAJourColonnes() { FColonnesGrille.MettreAJourColonnes(); }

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
    MettreAJourColonnes();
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
