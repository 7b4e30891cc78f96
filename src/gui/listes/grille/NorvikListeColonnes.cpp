/*
 * Manages the grid's columns: their order, visibility, widths, title groups and batched updates.
 * FColonnesParCreation resolves numbers and names, FColonnes holds the display order, and
 * FColonnesVisibles is the subset whose indexes are the grid's column indexes, so its order must
 * follow FColonnes. Changes of order, visibility or grouping end in MettreAJourColonnes, which
 * pushes the count and widths to the grid; widths changed in the grid come back through
 * ReporterLargeursColonnes. Between DebutMiseAJourGrille and FinMiseAJourGrille, follow-up work is
 * flagged and then done at the end.
 */
#include "gui/listes/grille/NorvikListe.h"

#include "plateforme/ALaSortie.h"

#include <algorithm>

Integer TNorvikListe::AjouterInfoColonne(TAbstractInfoColonneBase* AColonne) {
  FColonnesParCreation.Ajouter(AColonne);
  // The count after the insertion, so numbers start at 1 in creation order; moving a column later
  // does not change its number.
  AColonne->Numero = Integer(FColonnesParCreation.Nombre());
  // A width already read from the saved settings wins over the default one.
  if (!AColonne->LargeurLuePersistance()) AColonne->Largeur = AColonne->LargeurDefaultAuDPI();
  FColonnes.append(AColonne);
  if (AColonne->Autorisee) FColonnesVisibles.append(AColonne);
  MettreAJourColonnes();
  return Integer(FColonnesParCreation.Nombre());
}

void TNorvikListe::SupprimerInfosColonnes() {
  // Both display lists drop their pointers before the columns are freed, so neither holds a dead
  // column while Free runs.
  FColonnes.clear();
  FColonnesVisibles.clear();
  for (TAbstractInfoColonneBase* Colonne : FColonnesParCreation.Colonnes())
    Colonne->Free();
  FColonnesParCreation = TTableInfoColonne();
  SetColCount(0);
  InitialiserHautGauche();
  FGroupes.clear();
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneGrille(Integer ACol) const {
  return ACol >= 0 && ACol < FColonnesVisibles.size() ? FColonnesVisibles[ACol] : nullptr;
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonne(Integer ANumero) const {
  return FColonnesParCreation.GetColonneParNumero(ANumero);
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneNom(const String& ANom) const {
  return FColonnesParCreation.GetColonneParNom(ANom);
}

Integer TNorvikListe::GetNumeroColonne(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return Colonne ? Colonne->Numero : -1;
}

Integer TNorvikListe::GetPositionColonne(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return Colonne ? Integer(FColonnes.indexOf(Colonne)) + 1 : -1;
}

Integer TNorvikListe::GetRangColonne(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne ? Integer(FColonnes.indexOf(Colonne)) + 1 : -1;
}

Integer TNorvikListe::GetRangVisibleColonne(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  // A known but hidden column gives 0, since indexOf answers -1; an unknown number gives -1.
  return Colonne ? Integer(FColonnesVisibles.indexOf(Colonne)) + 1 : -1;
}

Integer TNorvikListe::GetNumeroColonneVisible(Integer APosition) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(APosition - 1);
  return Colonne ? Colonne->Numero : -1;
}

QStringList TNorvikListe::GetNomsColonnesVisibles() const {
  QStringList Noms;
  for (const TAbstractInfoColonneBase* Colonne : FColonnesVisibles)
    Noms.append(Colonne->Nom);
  return Noms;
}

bool TNorvikListe::EstColonneVisible(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return Colonne && FColonnesVisibles.contains(Colonne);
}

void TNorvikListe::SetColonneVisible(const String& ANom, bool AVisible) {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  if (Colonne == nullptr || FColonnesVisibles.contains(Colonne) == AVisible) return;
  if (AVisible) {
    if (!Colonne->Autorisee) return;
    FColonnesVisibles.append(Colonne);
    // The column was appended last; this puts it back at its place in the display order.
    ReordonnerColonnesVisibles();
  } else {
    // A column that must stay visible ignores the request silently, as an unauthorised one does
    // when asked to show.
    if (Colonne->ToujoursVisible) return;
    FColonnesVisibles.removeOne(Colonne);
  }
  MettreAJourColonnes();
}

void TNorvikListe::DeplacerColonne(const String& ANom, Integer APosition) {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  if (APosition <= 0 || Colonne == nullptr) return;
  // APosition counts from 1 and is capped: with 5 columns, position 9 becomes index 4, the last
  // one.
  const qsizetype Cible = std::min(qsizetype(APosition - 1), FColonnes.size() - 1);
  const qsizetype Actuelle = FColonnes.indexOf(Colonne);
  if (Actuelle == Cible) return;
  FColonnes.move(Actuelle, Cible);
  ReordonnerColonnesVisibles();
  MettreAJourColonnes();
}

// Rebuilds the visible list by walking FColonnes, which gives both the same order; a column that
// is no longer authorised drops out here.
void TNorvikListe::ReordonnerColonnesVisibles() {
  QList<TAbstractInfoColonneBase*> Visibles;
  for (TAbstractInfoColonneBase* Colonne : FColonnes)
    if (Colonne->Autorisee && FColonnesVisibles.contains(Colonne)) Visibles.append(Colonne);
  FColonnesVisibles = Visibles;
}

Integer TNorvikListe::GetLargeurColonne(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  // An unknown name gets the raw width of grid column 0.
  return Colonne ? Colonne->Largeur : GetLargeurColonneBrute(0);
}

void TNorvikListe::SetLargeurColonne(const String& ANom, Integer ALargeur) {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  if (Colonne == nullptr) return;
  Colonne->Largeur = ALargeur;
  const Integer Col = Integer(FColonnesVisibles.indexOf(Colonne));
  // A hidden column has index -1: only its stored width changes, and MettreAJourColonnes applies
  // it once the column is shown.
  if (Col >= 0 && Col < FColCount) SetColWidths(Col, ALargeur);
}

Integer TNorvikListe::BornerLargeurColonne(Integer ACol, Integer ALargeur) {
  const Integer C = FTailleCaractere.cx;
  const Integer Marge = GetEcart4();
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol);
  Integer Minimum = 3 * C;
  Integer Maximum = 100 * C;
  if (Colonne != nullptr) {
    // With characters 8 pixels wide, a margin of 4 and limits of 3 and 20 characters, the width is
    // kept between 32 and 168.
    Minimum = Colonne->NombreMinChar * C + 2 * Marge;
    Maximum = Colonne->NombreMaxChar * C + 2 * Marge;
  }
  // std::clamp needs ordered bounds, so a maximum below the minimum is raised to it and the
  // minimum wins.
  return std::clamp(ALargeur, Minimum, std::max(Minimum, Maximum));
}

void TNorvikListe::LimiterHautGauche(const TListKivDrawInfo& ADrawInfo) {
  const TListCoord Max = CalcHautGaucheMax({FColCount - 1, FRowCount - 1}, ADrawInfo);
  TListCoord HautGauche = FHautGauche;
  // Each axis is only ever pulled back, and not when the computed maximum falls among the fixed
  // columns or rows.
  if (Max.X < HautGauche.X && Max.X >= FFixedCols) HautGauche.X = Max.X;
  if (Max.Y < HautGauche.Y && Max.Y >= FFixedRows) HautGauche.Y = Max.Y;
  DeplacerHautGauche(HautGauche.X, HautGauche.Y);
}

Integer TNorvikListe::AjouterColonneAGroupe(const String& ANom, Integer AID, Integer ARow, const String& ATitre) {
  for (TGroupeColonne& Groupe : FGroupes) {
    // ID and row together identify a group, so one ID can exist on several rows. When the group is
    // found, ATitre is ignored and the first title stays.
    if (Groupe.ID != AID || Groupe.Row != ARow) continue;
    if (Groupe.NomsColonnes.Inclure(ANom)) MettreAJourColonnes();
    return Groupe.Index;
  }
  TGroupeColonne Groupe;
  Groupe.ID = AID;
  Groupe.Row = ARow;
  Groupe.Titre = ATitre;
  Groupe.NomsColonnes.Inclure(ANom);
  Groupe.Index = Integer(FGroupes.size());
  FGroupes.append(Groupe);
  MettreAJourColonnes();
  return Groupe.Index;
}

bool TNorvikListe::ChercherGroupeID(Integer AID, Integer ARow, TGroupeColonne& AGroupe) const {
  for (const TGroupeColonne& Groupe : FGroupes)
    if (Groupe.ID == AID && Groupe.Row == ARow) {
      AGroupe = Groupe;
      return true;
    }
  return false;
}

bool TNorvikListe::ChercherGroupeColonne(const String& ANom, Integer ARow, TGroupeColonne& AGroupe) const {
  for (const TGroupeColonne& Groupe : FGroupes)
    if (Groupe.Row == ARow && Groupe.NomsColonnes.Contient(ANom)) {
      AGroupe = Groupe;
      return true;
    }
  return false;
}

void TNorvikListe::DebutMiseAJourGrille() {
  // Blocks do not nest: a second start is ignored and the first end closes the block. A method
  // that may run inside a block must therefore close only the one it opened, as
  // MettreAJourColonnes does.
  if (FMiseAJour) return;
  FMiseAJour = true;
  FLargeursDifferees = FHauteursDifferees = FColonnesDifferees = false;
}

void TNorvikListe::FinMiseAJourGrille() {
  if (!FMiseAJour) return;
  // Cleared before the deferred work, because ReporterLargeursColonnes returns at once while an
  // update is open and MettreAJourColonnes would merely flag itself again.
  FMiseAJour = false;
  // Forgets the pending work on every way out, including an exception from the steps below.
  const TALaSortie Oublier([this] { FLargeursDifferees = FHauteursDifferees = FColonnesDifferees = false; });
  // Must precede MettreAJourColonnes, which pushes the stored widths to the grid and would
  // overwrite those not yet copied back.
  if (FLargeursDifferees) ReporterLargeursColonnes();
  if (FHauteursDifferees) DoRowHeightsChanged();
  if (FColonnesDifferees) {
    // No block is open now, so this call opens its own, whose start clears the flags; the inner
    // end thus does not come back here for the same request.
    MettreAJourColonnes();
    InitialiserHautGauche();
  }
  Invalidate();
}

void TNorvikListe::MettreAJourColonnes() {
  // Inside a caller's block this pass still runs, and the flag asks for another one when the block
  // ends.
  if (FMiseAJour) FColonnesDifferees = true;
  const bool Bloc = !FMiseAJour;
  if (Bloc) DebutMiseAJourGrille();
  const TALaSortie Fin([this, Bloc] {
    if (Bloc) FinMiseAJourGrille();
  });
  SetColCount(Integer(FColonnesVisibles.size()));
  for (qsizetype Col = 0; Col < FColonnesVisibles.size(); ++Col) {
    try {
      SetColWidths(Integer(Col), FColonnesVisibles[Col]->Largeur);
    } catch (const EInvalidListOperation&) {
      // One column out of bounds must not keep the others from their width.
    }
  }
}

void TNorvikListe::ReporterLargeursColonnes() {
  if (FMiseAJour) return;
  for (qsizetype Col = 0; Col < FColonnesVisibles.size() && Col < FColCount; ++Col) {
    TAbstractInfoColonneBase* const Colonne = FColonnesVisibles[Col];
    const Integer Largeur = GetLargeurColonneBrute(Integer(Col));
    // The owner is told only of widths that really changed.
    if (Colonne->Largeur == Largeur) continue;
    Colonne->Largeur = Largeur;
    FProprietaire.LargeurColonneChangee(Colonne->Numero);
  }
  FProprietaire.Disposer();
}

// Spreadsheet letters for an index from 0: 25 gives "Z", 26 gives "AA" (26 / 26 - 1 = 0, 26 % 26 =
// 0). Two letters reach "ZZ" at 701.
String TNorvikListe::GetLettresColonne(Integer ACol) {
  auto Lettre = [](Integer ARang) { return QChar(u'A' + ARang); };
  if (ACol < 26) return String(Lettre(ACol));
  return String(Lettre(ACol / 26 - 1)) + Lettre(ACol % 26);
}

String TNorvikListe::GetNomCellule(const TListCoord& ACell) const {
  // Rows are numbered from the first one after the fixed rows: with 2 fixed rows, column 1 and row
  // 2 give "B1".
  return GetLettresColonne(ACell.X) + String::number(ACell.Y - FFixedRows + 1);
}
