#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/InfoColonne.h"
#include "plateforme/ALaSortie.h"

#include <algorithm>

Integer TNorvikListe::AjouterInfoColonne(TAbstractInfoColonneBase* AColonne) {
  FColonnesParCreation.Ajouter(AColonne);
  if (auto* const Colonne = dynamic_cast<TAbstractInfoColonne*>(AColonne)) Colonne->KivStringList = this;
  AColonne->Numero = Integer(FColonnesParCreation.Nombre());
  if (!AColonne->LargeurLuePersistance()) AColonne->Largeur = AColonne->LargeurDefaultAuDPI();
  FColonnes.append(AColonne);
  if (AColonne->Autorisee) FColonnesVisibles.append(AColonne);
  FOrdreSaisie.append(AColonne->Numero);
  MettreAJourColonnes();
  return Integer(FColonnesParCreation.Nombre());
}

void TNorvikListe::SupprimerInfosColonnes() {
  FColonnes.clear();
  FColonnesVisibles.clear();
  FOrdreSaisie.clear();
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

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneVisibleNom(const String& ANom) const {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return FColonnesVisibles.contains(Colonne) ? Colonne : nullptr;
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneRang(Integer ARang) const {
  return ARang >= 0 && ARang < FColonnes.size() ? FColonnes[ARang] : nullptr;
}

TAbstractInfoColonneBase* TNorvikListe::GetInfoColonneVisible(Integer APosition) const {
  return GetInfoColonneGrille(APosition - 1);
}

String TNorvikListe::GetNomColonne(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne ? Colonne->Nom : String();
}

Integer TNorvikListe::GetNumeroColonneRang(Integer APosition) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneRang(APosition - 1);
  return Colonne ? Colonne->Numero : -1;
}

String TNorvikListe::GetNomColonneVisible(Integer APosition) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneVisible(APosition);
  return Colonne ? Colonne->Nom : String();
}

bool TNorvikListe::EstColonneNumeroVisible(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne && FColonnesVisibles.contains(Colonne);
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

namespace {

// Showing needs an allowed column; hiding one that is always visible does nothing. True when it changed.
bool ChangerVisibilite(QList<TAbstractInfoColonneBase*>& AVisibles, TAbstractInfoColonneBase* AColonne, bool AVisible) {
  if (AColonne == nullptr || AVisibles.contains(AColonne) == AVisible) return false;
  if (AVisible) {
    if (!AColonne->Autorisee) return false;
    AVisibles.append(AColonne);
  } else {
    if (AColonne->ToujoursVisible) return false;
    AVisibles.removeOne(AColonne);
  }
  return true;
}

}  // namespace

void TNorvikListe::SetColonneVisible(const String& ANom, bool AVisible) {
  SetColonneNumeroVisible(GetNumeroColonne(ANom), AVisible);
}

void TNorvikListe::SetColonneNumeroVisible(Integer ANumero, bool AVisible) {
  if (ChangerVisibilite(FColonnesVisibles, GetInfoColonne(ANumero), AVisible)) {
    if (AVisible) ReordonnerColonnesVisibles();
    MettreAJourColonnes();
  }
  if (!AVisible) FProprietaire.ColonnesChangees();
}

void TNorvikListe::DeplacerColonne(const String& ANom, Integer APosition) {
  DeplacerColonneNumero(GetNumeroColonne(ANom), APosition);
}

void TNorvikListe::DeplacerColonneNumero(Integer ANumero, Integer APosition) {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  if (APosition <= 0 || Colonne == nullptr) return;
  const qsizetype Cible = std::min(qsizetype(APosition - 1), FColonnes.size() - 1);
  const qsizetype Actuelle = FColonnes.indexOf(Colonne);
  if (Actuelle == Cible) return;
  FColonnes.move(Actuelle, Cible);
  ReordonnerColonnesVisibles();
  MettreAJourColonnes();
}

void TNorvikListe::RestaurerColonnes(const QList<Integer>& ANumeros, const QList<bool>& AVisibles) {
  if (ANumeros.size() != AVisibles.size()) return;
  FColonnes.clear();
  FColonnesVisibles.clear();
  for (qsizetype I = 0; I < ANumeros.size(); ++I) {
    TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumeros[I]);
    // A number read twice would show the column twice.
    if (Colonne == nullptr || FColonnes.contains(Colonne)) continue;
    FColonnes.append(Colonne);
    if (AVisibles[I]) FColonnesVisibles.append(Colonne);
  }
  SetColCount(Integer(FColonnesVisibles.size()));
}

void TNorvikListe::SetOrdreSaisieColonne(Integer ANumero, Integer APosition) {
  if (APosition >= 1 && APosition <= FOrdreSaisie.size()) FOrdreSaisie[APosition - 1] = ANumero;
}

void TNorvikListe::ReordonnerColonnesVisibles() {
  QList<TAbstractInfoColonneBase*> Visibles;
  for (TAbstractInfoColonneBase* Colonne : FColonnes)
    if (Colonne->Autorisee && FColonnesVisibles.contains(Colonne)) Visibles.append(Colonne);
  FColonnesVisibles = Visibles;
}

Integer TNorvikListe::GetLargeurColonne(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return Colonne ? Colonne->Largeur : GetLargeurColonneBrute(0);
}

void TNorvikListe::SetLargeurColonne(const String& ANom, Integer ALargeur) {
  SetLargeurColonneNumero(GetNumeroColonne(ANom), ALargeur);
}

Integer TNorvikListe::GetLargeurColonneNumero(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne ? Colonne->Largeur : GetLargeurColonneBrute(ANumero - 1);
}

void TNorvikListe::SetLargeurColonneNumero(Integer ANumero, Integer ALargeur) {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  if (Colonne == nullptr) return;
  Colonne->Largeur = ALargeur;
  const Integer Col = Integer(FColonnesVisibles.indexOf(Colonne));
  if (Col >= 0 && Col < FColCount) SetColWidths(Col, ALargeur);
}

void TNorvikListe::AppliquerLargeursParDefaut() {
  DebutMiseAJourGrille();
  const TALaSortie Fin([this] { FinMiseAJourGrille(); });
  for (qsizetype Col = 0; Col < FColonnesVisibles.size() && Col < FColCount; ++Col)
    SetColWidths(Integer(Col), FColonnesVisibles[Col]->LargeurDefaultAuDPI());
}

Integer TNorvikListe::BornerLargeurColonne(Integer ACol, Integer ALargeur) {
  const Integer C = FTailleCaractere.cx;
  const Integer Marge = GetEcart4();
  const Integer Ecart = GetEcart3();
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol);
  Integer Minimum = 3 * C;
  Integer Maximum = 100 * C;
  if (Colonne != nullptr) {
    if (Colonne->ChaineTypeCol.Initialized()) {
      // The model cell's text, measured in its own style.
      TCanvas* const CanvasColonne = Colonne->GetCanvasColonne();
      if (CanvasColonne == nullptr) AppliquerPoliceNormale();
      TCanvas& Canvas = CanvasColonne != nullptr ? *CanvasColonne : GetCanvasDessin();
      Canvas.Font().SetStyle(Colonne->ChaineTypeCol.FFontStyle);
      const Integer Texte = Canvas.TextWidth(Colonne->ChaineTypeCol.ToString(TypeInfoCellExport::iceDefault));
      Minimum = Texte;
      Maximum = 2 * Texte;
    } else {
      Minimum = Colonne->NombreMinChar * C;
      Maximum = Colonne->NombreMaxChar * C + 2 * Marge;
    }
    Minimum += 2 * Marge;
    Integer Decorations = 0;
    if (Colonne->Image() != nullptr)
      Decorations += Ecart + Colonne->Image()->Width();
    else if (Colonne->PelmFontTitre().FCodeChar != 0)
      Decorations += Ecart + C;
    if (Decorations > 0) {
      Minimum = std::max(Minimum, Ecart + Decorations);
      Maximum = std::max(Maximum, Ecart + Decorations);
    }
  }
  return std::clamp(ALargeur, Minimum, std::max(Minimum, Maximum));
}

void TNorvikListe::LimiterHautGauche(const TListKivDrawInfo& ADrawInfo) {
  const TListCoord Max = CalcHautGaucheMax({FColCount - 1, FRowCount - 1}, ADrawInfo);
  TListCoord HautGauche = FHautGauche;
  if (Max.X < HautGauche.X && Max.X >= FFixedCols) HautGauche.X = Max.X;
  if (Max.Y < HautGauche.Y && Max.Y >= FFixedRows) HautGauche.Y = Max.Y;
  DeplacerHautGauche(HautGauche.X, HautGauche.Y);
}

Integer TNorvikListe::AjouterColonneAGroupe(const String& ANom, Integer AID, Integer ARow, const String& ATitre) {
  for (TGroupeColonne& Groupe : FGroupes) {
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

void TNorvikListe::SetTitreGroupe(Integer AID, const String& ATitre, Integer ARow) {
  for (TGroupeColonne& Groupe : FGroupes)
    if (Groupe.ID == AID && Groupe.Row == ARow) {
      Groupe.Titre = ATitre;
      Invalidate();
      return;
    }
  TGroupeColonne Groupe;
  Groupe.ID = AID;
  Groupe.Row = ARow;
  Groupe.Titre = ATitre;
  Groupe.Index = Integer(FGroupes.size());
  FGroupes.append(Groupe);
  Invalidate();
}

void TNorvikListe::RemplacerGroupe(const TGroupeColonne& AGroupe) {
  if (AGroupe.Index >= 0 && AGroupe.Index < FGroupes.size()) FGroupes[AGroupe.Index] = AGroupe;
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
  if (FMiseAJour) return;
  FMiseAJour = true;
  FLargeursDifferees = FHauteursDifferees = FColonnesDifferees = false;
}

void TNorvikListe::FinMiseAJourGrille() {
  if (!FMiseAJour) return;
  FMiseAJour = false;
  const TALaSortie Oublier([this] { FLargeursDifferees = FHauteursDifferees = FColonnesDifferees = false; });
  if (FLargeursDifferees) ReporterLargeursColonnes();
  if (FHauteursDifferees) DoRowHeightsChanged();
  if (FColonnesDifferees) {
    MettreAJourColonnes();
    InitialiserHautGauche();
  }
  Invalidate();
}

void TNorvikListe::MettreAJourColonnes() {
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
    if (Colonne->Largeur == Largeur) continue;
    Colonne->Largeur = Largeur;
    FProprietaire.LargeurColonneChangee(Colonne->Numero);
  }
  FProprietaire.Disposer();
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
