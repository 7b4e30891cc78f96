/*
 * Keeps a grid's columns in several lists that must agree: the owning table in creation order, the
 * display order, the grid's own visible list and the entry order. Changes go into the lists first,
 * and most then call MettreAJourColonnes, which pushes count and widths to the grid, while
 * ReporterLargeursColonnes brings the grid's widths back. Lookups by number or name go through the
 * owning table, then search the display or visible list for the place. Column groups are found by
 * identifier and title row, and feed the computation of title rectangles.
 */
#include "listes/listes/grille/ColonnesGrille.h"

#include "controles/controlesdessines/ZvDrawButton.h"

#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/grille/NorvikListe.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <algorithm>

// Ownership passes to FParCreation; the other lists borrow the pointer. The number is the count
// after the addition, so the first column gets 1, and it serves as the key for GetInfoColonne and
// the entry order.
Integer TColonnesGrille::AjouterInfoColonne(TAbstractInfoColonneBase* AColonne) {
  NORVIK_VERIFIER(AColonne != nullptr);
  // A column added twice would be freed twice.
  NORVIK_VERIFIER(!FParCreation.Colonnes().contains(AColonne));
  FParCreation.Ajouter(AColonne);
  if (auto* const Colonne = dynamic_cast<TAbstractInfoColonne*>(AColonne)) Colonne->KivStringList = &FGrille;
  AColonne->Numero = Integer(FParCreation.Nombre());
  // A width read back from storage wins over the default one.
  if (!AColonne->LargeurLuePersistance()) AColonne->Largeur = AColonne->LargeurDefaultAuDPI();
  FColonnes.append(AColonne);
  // A column that is not allowed still gets a number, a display place and an entry slot, but stays
  // out of the visible list.
  if (AColonne->Autorisee) FGrille.FColonnesVisibles.append(AColonne);
  FOrdreSaisie.append(AColonne->Numero);
  MettreAJourColonnes();
  return Integer(FParCreation.Nombre());
}

// Columns go first, then the grid is emptied to match. The groups are cleared here and not in
// LibererColonnes, because they hold names and no column pointers.
void TColonnesGrille::SupprimerInfosColonnes() {
  LibererColonnes();
  FGrille.SetColCount(0);
  FGrille.InitialiserHautGauche();
  FGroupes.clear();
}

void TColonnesGrille::LibererColonnes() {
  // The borrowing lists are emptied before the columns are freed, so none of them holds a dangling
  // pointer while Free runs.
  FColonnes.clear();
  FGrille.FColonnesVisibles.clear();
  FOrdreSaisie.clear();
  for (TAbstractInfoColonneBase* Colonne : FParCreation.Colonnes())
    Colonne->Free();
  // A fresh table restarts the numbering at 1 and leaves a second call, such as the destructor's,
  // nothing to free.
  FParCreation = TTableInfoColonne();
}

// ACol counts from 0 in the visible list. Out of range answers null, which the group walks in
// CalculerRectTitreGroupe rely on at the edges.
TAbstractInfoColonneBase* TColonnesGrille::GetInfoColonneGrille(Integer ACol) const {
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.FColonnesVisibles;
  return ACol >= 0 && ACol < Visibles.size() ? Visibles[ACol] : nullptr;
}

TAbstractInfoColonneBase* TColonnesGrille::GetInfoColonne(Integer ANumero) const {
  return FParCreation.GetColonneParNumero(ANumero);
}

TAbstractInfoColonneBase* TColonnesGrille::GetInfoColonneNom(const String& ANom) const {
  return FParCreation.GetColonneParNom(ANom);
}

TAbstractInfoColonneBase* TColonnesGrille::GetInfoColonneVisibleNom(const String& ANom) const {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return FGrille.FColonnesVisibles.contains(Colonne) ? Colonne : nullptr;
}

TAbstractInfoColonneBase* TColonnesGrille::GetInfoColonneRang(Integer ARang) const {
  return ARang >= 0 && ARang < FColonnes.size() ? FColonnes[ARang] : nullptr;
}

// Position 1 is grid column 0; position 0 becomes -1 and so answers null.
TAbstractInfoColonneBase* TColonnesGrille::GetInfoColonneVisible(Integer APosition) const {
  return GetInfoColonneGrille(APosition - 1);
}

String TColonnesGrille::GetNomColonne(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne ? Colonne->Nom : String();
}

Integer TColonnesGrille::GetNumeroColonneRang(Integer APosition) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneRang(APosition - 1);
  return Colonne ? Colonne->Numero : -1;
}

String TColonnesGrille::GetNomColonneVisible(Integer APosition) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneVisible(APosition);
  return Colonne ? Colonne->Nom : String();
}

bool TColonnesGrille::EstColonneNumeroVisible(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne && FGrille.FColonnesVisibles.contains(Colonne);
}

Integer TColonnesGrille::GetNumeroColonne(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return Colonne ? Colonne->Numero : -1;
}

// An unknown name answers -1, while a known column missing from the display order answers 0, since
// indexOf gives -1 and 1 is added. RestaurerColonnes can leave a column in that state.
Integer TColonnesGrille::GetPositionColonne(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return Colonne ? Integer(FColonnes.indexOf(Colonne)) + 1 : -1;
}

Integer TColonnesGrille::GetRangColonne(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne ? Integer(FColonnes.indexOf(Colonne)) + 1 : -1;
}

Integer TColonnesGrille::GetRangVisibleColonne(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne ? Integer(FGrille.FColonnesVisibles.indexOf(Colonne)) + 1 : -1;
}

Integer TColonnesGrille::GetNumeroColonneVisible(Integer APosition) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(APosition - 1);
  return Colonne ? Colonne->Numero : -1;
}

QStringList TColonnesGrille::GetNomsColonnesVisibles() const {
  QStringList Noms;
  for (const TAbstractInfoColonneBase* Colonne : FGrille.FColonnesVisibles)
    Noms.append(Colonne->Nom);
  return Noms;
}

bool TColonnesGrille::EstColonneVisible(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return Colonne && FGrille.FColonnesVisibles.contains(Colonne);
}

namespace {

// Showing needs an allowed column; hiding one that is always visible does nothing. True when it changed.
bool ChangerVisibiliteColonneGrille(QList<TAbstractInfoColonneBase*>& AVisibles, TAbstractInfoColonneBase* AColonne,
                                    bool AVisible) {
  // A null column, or one already in the wanted state, counts as no change, so the caller skips
  // the layout work.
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

// A shown column is appended at the end of the visible list, so the reorder must follow to bring
// it to its display place. Hiding leaves the others in order and needs none.
void TColonnesGrille::SetColonneNumeroVisible(Integer ANumero, bool AVisible) {
  if (ChangerVisibiliteColonneGrille(FGrille.FColonnesVisibles, GetInfoColonne(ANumero), AVisible)) {
    if (AVisible) ReordonnerColonnesVisibles();
    MettreAJourColonnes();
  }
  // The owner hears of a hide request even when the column was already hidden or had to stay
  // visible.
  if (!AVisible) FProprietaire.ColonnesChangees();
}

void TColonnesGrille::SetColonneVisible(const String& ANom, bool AVisible) {
  SetColonneNumeroVisible(GetNumeroColonne(ANom), AVisible);
}

void TColonnesGrille::DeplacerColonne(const String& ANom, Integer APosition) {
  DeplacerColonneNumero(GetNumeroColonne(ANom), APosition);
}

// APosition counts from 1 and is cut to the last place: with 5 columns, position 9 means index 4.
// Hidden columns count too, as the move is made in the full display order and the visible list is
// rebuilt from it.
void TColonnesGrille::DeplacerColonneNumero(Integer ANumero, Integer APosition) {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  if (APosition <= 0 || Colonne == nullptr) return;
  const qsizetype Cible = std::min(qsizetype(APosition - 1), FColonnes.size() - 1);
  const qsizetype Actuelle = FColonnes.indexOf(Colonne);
  if (Actuelle == Cible) return;
  FColonnes.move(Actuelle, Cible);
  ReordonnerColonnesVisibles();
  MettreAJourColonnes();
}

// Only the two lists change here; the grid's count and widths are left to the caller.
bool TColonnesGrille::DeplacerColonneVisible(Integer ADe, Integer AA) {
  QList<TAbstractInfoColonneBase*>& Visibles = FGrille.FColonnesVisibles;
  if (ADe < 0 || AA < 0 || ADe >= Visibles.size() || AA >= Visibles.size() || ADe == AA) return false;
  // Both places are looked up before any move, because moving the visible list changes which
  // columns stand at ADe and AA. With A, b, C, D where b is hidden, moving visible 0 to 2 takes A
  // from 0 to 3 and gives b, C, D, A.
  const qsizetype Source = FColonnes.indexOf(Visibles[ADe]);
  const qsizetype Cible = FColonnes.indexOf(Visibles[AA]);
  if (Source < 0 || Cible < 0) return false;
  Visibles.move(ADe, AA);
  FColonnes.move(Source, Cible);
  return true;
}

// Lists of different lengths leave everything untouched. Unknown numbers are skipped, and a column
// that ANumeros omits ends up in neither list, though the creation table still owns it.
void TColonnesGrille::RestaurerColonnes(const QList<Integer>& ANumeros, const QList<bool>& AVisibles) {
  if (ANumeros.size() != AVisibles.size()) return;
  QList<TAbstractInfoColonneBase*>& Visibles = FGrille.FColonnesVisibles;
  FColonnes.clear();
  Visibles.clear();
  for (qsizetype I = 0; I < ANumeros.size(); ++I) {
    TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumeros[I]);
    // A number read twice would show the column twice.
    if (Colonne == nullptr || FColonnes.contains(Colonne)) continue;
    FColonnes.append(Colonne);
    if (AVisibles[I]) Visibles.append(Colonne);
  }
  // Only the count reaches the grid here; the widths follow with MettreAJourColonnes.
  FGrille.SetColCount(Integer(Visibles.size()));
}

// The slot is overwritten and its former number is not moved elsewhere, so a full reorder takes
// one call for each position.
void TColonnesGrille::SetOrdreSaisieColonne(Integer ANumero, Integer APosition) {
  if (APosition >= 1 && APosition <= FOrdreSaisie.size()) FOrdreSaisie[APosition - 1] = ANumero;
}

// Filters the display order down to the columns that are visible and allowed, which also drops a
// visible column that has lost its permission. The grid itself is not told, so callers follow with
// MettreAJourColonnes.
void TColonnesGrille::ReordonnerColonnesVisibles() {
  QList<TAbstractInfoColonneBase*>& Visibles = FGrille.FColonnesVisibles;
  QList<TAbstractInfoColonneBase*> Ordonnees;
  for (TAbstractInfoColonneBase* Colonne : FColonnes)
    if (Colonne->Autorisee && Visibles.contains(Colonne)) Ordonnees.append(Colonne);
  Visibles = Ordonnees;
}

// An unknown name falls back on the raw width of the first grid column.
Integer TColonnesGrille::GetLargeurColonne(const String& ANom) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonneNom(ANom);
  return Colonne ? Colonne->Largeur : FGrille.GetLargeurColonneBrute(0);
}

Integer TColonnesGrille::GetLargeurColonneNumero(Integer ANumero) const {
  const TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  return Colonne ? Colonne->Largeur : FGrille.GetLargeurColonneBrute(ANumero - 1);
}

void TColonnesGrille::SetLargeurColonneNumero(Integer ANumero, Integer ALargeur) {
  TAbstractInfoColonneBase* const Colonne = GetInfoColonne(ANumero);
  if (Colonne == nullptr) return;
  Colonne->Largeur = ALargeur;
  // The width is stored even for a hidden column, so it applies once the column is shown. The grid
  // is touched only where the column has a place within its current count.
  const Integer Col = Integer(FGrille.FColonnesVisibles.indexOf(Colonne));
  if (Col >= 0 && Col < FGrille.ColCount()) FGrille.SetColWidths(Col, ALargeur);
}

// Sets the grid's widths only; each column's Largeur keeps its value until
// ReporterLargeursColonnes copies the new one back.
void TColonnesGrille::AppliquerLargeursParDefaut() {
  FGrille.DebutMiseAJourGrille();
  const TALaSortie Fin([this] { FGrille.FinMiseAJourGrille(); });
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.FColonnesVisibles;
  for (qsizetype Col = 0; Col < Visibles.size() && Col < FGrille.ColCount(); ++Col)
    FGrille.SetColWidths(Integer(Col), Visibles[Col]->LargeurDefaultAuDPI());
}

// Without a column the bounds are 3 to 100 characters. With a character of 8 pixels, a margin of 4
// and a column of 5 to 20 characters, they are 48 and 168 pixels before title decorations count.
Integer TColonnesGrille::BornerLargeurColonne(Integer ACol, Integer ALargeur) {
  const Integer C = FGrille.TailleCaractere().cx;
  const Integer Marge = FGrille.GetEcart4();
  const Integer Ecart = FGrille.GetEcart3();
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol);
  Integer Minimum = 3 * C;
  Integer Maximum = 100 * C;
  if (Colonne != nullptr) {
    if (Colonne->ChaineTypeCol.Initialized()) {
      // The model cell's text, measured in its own style.
      TCanvas* const CanvasColonne = Colonne->GetCanvasColonne();
      // The grid's shared canvas may still carry another font, such as the bold one set for group
      // titles, so the normal font comes back before measuring.
      if (CanvasColonne == nullptr) FGrille.AppliquerPoliceNormale();
      TCanvas& Canvas = CanvasColonne != nullptr ? *CanvasColonne : FGrille.GetCanvasDessin();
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
    // Each title button adds a gap and its width, and an image or else a glyph adds its own. With
    // a gap of 3, a 16-pixel button and an 8-pixel glyph, the decorations take 30 and neither
    // bound may be under 33.
    if (const auto* const Titre = dynamic_cast<const TAbstractInfoColonne*>(Colonne))
      for (TDrawButton* Bouton : {Titre->BtnTitlePopupMenu(), Titre->BtnTitleParametre(), Titre->BtnTitleAction()})
        if (Bouton != nullptr) Decorations += Ecart + Bouton->GetLargeur();
    if (Colonne->Image() != nullptr)
      Decorations += Ecart + Colonne->Image()->Width();
    else if (Colonne->PelmFontTitre().FCodeChar != 0)
      Decorations += Ecart + C;
    if (Decorations > 0) {
      Minimum = std::max(Minimum, Ecart + Decorations);
      Maximum = std::max(Maximum, Ecart + Decorations);
    }
  }
  // std::clamp requires a lower bound no greater than the upper one. A very short model text can
  // break that: 5 pixels with margins of 4 give a minimum of 13 and a maximum of 10, so the
  // minimum then serves for both.
  return std::clamp(ALargeur, Minimum, std::max(Minimum, Maximum));
}

void TColonnesGrille::MettreAJourColonnes() {
  if (FGrille.MiseAJourEnCours()) FGrille.FColonnesDifferees = true;
  // Read before the block is opened, so that the closing step ends only a block started here and
  // never one opened by a caller.
  const bool Bloc = !FGrille.MiseAJourEnCours();
  if (Bloc) FGrille.DebutMiseAJourGrille();
  const TALaSortie Fin([this, Bloc] {
    if (Bloc) FGrille.FinMiseAJourGrille();
  });
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.FColonnesVisibles;
  // The count comes before the widths, since each width is set on a column index that must already
  // exist.
  FGrille.SetColCount(Integer(Visibles.size()));
  for (qsizetype Col = 0; Col < Visibles.size(); ++Col) {
    try {
      FGrille.SetColWidths(Integer(Col), Visibles[Col]->Largeur);
    } catch (const EInvalidListOperation&) {
      // One column out of bounds must not keep the others from their width.
    }
  }
}

void TColonnesGrille::ReporterLargeursColonnes() {
  // Inside an update block the grid may hold widths not yet replaced by the columns' own; copying
  // them back would lose the values still to be applied.
  if (FGrille.MiseAJourEnCours()) return;
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.FColonnesVisibles;
  for (qsizetype Col = 0; Col < Visibles.size() && Col < FGrille.ColCount(); ++Col) {
    TAbstractInfoColonneBase* const Colonne = Visibles[Col];
    const Integer Largeur = FGrille.GetLargeurColonneBrute(Integer(Col));
    if (Colonne->Largeur == Largeur) continue;
    Colonne->Largeur = Largeur;
    FProprietaire.LargeurColonneChangee(Colonne->Numero);
  }
  // The owner lays out again even when no width changed.
  FProprietaire.Disposer();
}

// A group that already exists for this identifier and row keeps its title, and ATitre is ignored.
// The answered index stays good until the groups are cleared, as groups are only appended or
// replaced in place.
Integer TColonnesGrille::AjouterColonneAGroupe(const String& ANom, Integer AID, Integer ARow, const String& ATitre) {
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

void TColonnesGrille::SetTitreGroupe(Integer AID, const String& ATitre, Integer ARow) {
  for (TGroupeColonne& Groupe : FGroupes)
    if (Groupe.ID == AID && Groupe.Row == ARow) {
      Groupe.Titre = ATitre;
      FGrille.Invalidate();
      return;
    }
  // A title may come before any column: the group starts without names, and AjouterColonneAGroupe
  // later finds it and fills it.
  TGroupeColonne Groupe;
  Groupe.ID = AID;
  Groupe.Row = ARow;
  Groupe.Titre = ATitre;
  Groupe.Index = Integer(FGroupes.size());
  FGroupes.append(Groupe);
  FGrille.Invalidate();
}

// Overwrites the whole entry, so AGroupe should start from a recent copy, with its Index
// unchanged.
void TColonnesGrille::RemplacerGroupe(const TGroupeColonne& AGroupe) {
  if (AGroupe.Index >= 0 && AGroupe.Index < FGroupes.size()) FGroupes[AGroupe.Index] = AGroupe;
}

// Answers a copy, so changes to it take effect only through RemplacerGroupe. AGroupe is left as it
// was when nothing matches.
bool TColonnesGrille::ChercherGroupeID(Integer AID, Integer ARow, TGroupeColonne& AGroupe) const {
  for (const TGroupeColonne& Groupe : FGroupes)
    if (Groupe.ID == AID && Groupe.Row == ARow) {
      AGroupe = Groupe;
      return true;
    }
  return false;
}

bool TColonnesGrille::ChercherGroupeColonne(const String& ANom, Integer ARow, TGroupeColonne& AGroupe) const {
  for (const TGroupeColonne& Groupe : FGroupes)
    if (Groupe.Row == ARow && Groupe.NomsColonnes.Contient(ANom)) {
      AGroupe = Groupe;
      return true;
    }
  return false;
}

// ARect comes in as the column's own title rectangle and is widened over neighbours, then trimmed
// to the view. Without any group it is returned unchanged.
Integer TColonnesGrille::CalculerRectTitreGroupe(const String& ANom, Integer ACol, TRect& ARect, Integer ARow,
                                                 bool ATous, bool ADerniereVisible,
                                                 TAbstractInfoColonneBase* AColonne) {
  if (!AvecGroupesColonnes()) return 0;
  const Integer T = ACol - 1;
  TListKivDrawInfo Info;
  FGrille.CalcDrawInfo(Info);
  // This line width is added for each column crossed, and EffectiveVertLineWidth for each row
  // crossed.
  const Integer Ligne = Info.EffectiveHorzLineWidth;
  const Integer Marge = FGrille.GetEcart4();
  // The creation row is one of the fixed rows but holds no title: 3 fixed rows with it leave title
  // rows 0 and 1.
  const Integer NombreTitres = FGrille.FixedRows() - (FGrille.KivOptions().Contient(TKivOption::AvecCreation) ? 1 : 0);
  TGroupeColonne Groupe;
  if (!ChercherGroupeColonne(ANom, ARow, Groupe)) {
    // Without a group on this row, the title stretches over the title rows where the column has none.
    QList<Integer> AvecGroupe;
    for (Integer Row = 0; Row < NombreTitres; ++Row)
      if (ChercherGroupeColonne(ANom, Row, Groupe)) AvecGroupe.append(Row);
    // No stretching when a group lies below this row, or when one lies above and ATous is false.
    if ((!ATous && !AvecGroupe.isEmpty()) ||
        std::any_of(AvecGroupe.cbegin(), AvecGroupe.cend(), [ARow](Integer ARang) { return ARang >= ARow; }))
      return 0;
    const Integer EV = Info.EffectiveVertLineWidth;
    // The free rows start under the last group. With 3 title rows and a group on row 0, rows 1 and
    // 2 both yield the same rectangle covering the two.
    const Integer Haut = AvecGroupe.isEmpty() ? 0 : AvecGroupe.last() + 1;
    for (Integer Row = ARow - 1; Row >= Haut; --Row)
      ARect.Top -= FGrille.GetHauteurLigne(Row) + EV;
    for (Integer Row = ARow + 1; Row < NombreTitres; ++Row)
      ARect.Bottom += FGrille.GetHauteurLigne(Row) + EV;
    return 0;
  }

  auto DansGroupe = [&Groupe](const TAbstractInfoColonneBase* AAutre) {
    return AAutre != nullptr && Groupe.NomsColonnes.Contient(AAutre->Nom);
  };
  const bool FixeDroite = AColonne != nullptr && AColonne->Fixed();
  const bool DansFixes = T < FGrille.FixedCols();
  const Integer DerniereVisible = Info.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
  const Integer Derniere = DansFixes ? FGrille.FixedCols() - 1
                                     : (ADerniereVisible ? DerniereVisible : FGrille.ColCount() - 1);
  const QList<TypeColonneFixeDroite> Droite = FProprietaire.ColonnesFixesDroite();
  qsizetype RangDroite = -1;
  if (!FixeDroite) {
    // Only an unbroken run of group members is covered: if A, B and D belong and C does not, the
    // title of A spans A and B. A list breaker on the left ends the run without being covered.
    for (Integer Col = std::min(T - 1, Derniere); Col >= 0; --Col) {
      const TAbstractInfoColonneBase* const Autre = GetInfoColonneGrille(Col);
      if (!DansGroupe(Autre) || Autre->IsListBreaker()) break;
      ARect.Left -= FGrille.GetLargeurColonneBrute(Col) + Ligne;
    }
    // Columns before LeftCol are scrolled out of view, so the walk to the right skips them.
    for (Integer Col = std::max(T + 1, DansFixes ? 1 : FGrille.LeftCol()); Col <= Derniere; ++Col) {
      const TAbstractInfoColonneBase* const Autre = GetInfoColonneGrille(Col);
      if (!DansGroupe(Autre)) break;
      if (Autre->IsListBreaker()) {
        ARect.Right -= 2 * Marge;
        break;
      }
      ARect.Right += FGrille.GetLargeurColonneBrute(Col) + Ligne;
    }
  } else {
    for (qsizetype Rang = 0; Rang < Droite.size(); ++Rang)
      if (Droite[Rang].Colonne == AColonne) RangDroite = Rang;
    // Lower ranks lie further left, so the rectangle grows only on that side. A column not found
    // keeps rank -1 and the loop does not run.
    for (qsizetype Rang = RangDroite - 1; Rang >= 0; --Rang) {
      const TAbstractInfoColonneBase* const Autre = Droite[Rang].Colonne;
      if (!DansGroupe(Autre)) break;
      if (Autre->IsListBreaker()) {
        ARect.Right -= 2 * Marge;
        break;
      }
      ARect.Left -= Droite[Rang].Largeur;
    }
  }

  // The group title, wrapped when the row holds two lines, and its buttons.
  FGrille.AppliquerPoliceGras();
  TCanvas& Canvas = FGrille.GetCanvasDessin();
  Integer LargeurTitre = Canvas.TextWidth(Groupe.Titre);
  // Wrapping needs room for two lines with margins: with a 16-pixel character height and a margin
  // of 4, more than 40 pixels. DT_CALCRECT only measures, and the narrower wrapped width replaces
  // the single-line one.
  if (ARect.Height() > 2 * (FGrille.TailleCaractere().cy + Marge)) {
    TRect Mesure = Rect(0, 0, std::max(ARect.Width() - 2 * Marge, Integer(0)), ARect.Height());
    Canvas.DrawText(Groupe.Titre, Mesure, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    LargeurTitre = Mesure.Width();
  }
  for (const TDrawButton* Bouton : {Groupe.BtnParametres, Groupe.BtnAction, Groupe.BtnPopup})
    if (Bouton != nullptr) LargeurTitre += FGrille.GetTailleImageCellule(0) + FGrille.GetEcart3();

  Integer Arret = 0;
  if (FixeDroite) {
    Arret = Info.ListBoundaryX;
  } else if (FGrille.FixedCols() > 0) {
    const bool FinDefilante = !DansFixes;
    Arret = FinDefilante ? Info.FixedBoundaryX : ARect.Left;
    // The walk to the left may have gone under the fixed columns; the title of scrolling columns
    // must start after them.
    if (FinDefilante) ARect.Left = std::max(ARect.Left, Arret);
  }
  // The title stays in view.
  const Integer Debut = ARect.Left + (ARect.Width() - LargeurTitre) / 2;
  // Debut is where the centred title would begin. From -300 with a width of 400 and a title of 100
  // it is -150, so the left edge moves to Arret.
  if (Debut < 0) ARect.Left = Arret;
  // The opposite case: in a grid 500 wide, a rectangle from 300 to 800 would start a 100-pixel
  // title at 500, past the limit of 400, so the right edge is pulled back into view.
  if (Debut > FGrille.Width() - LargeurTitre) {
    if (FixeDroite) {
      const Integer DroiteColonne = RangDroite >= 0 ? Droite[RangDroite].Colonne->DisplayRect().Right
                                                    : Info.CoinFixeDroitX;
      ARect.Right = std::min(FGrille.Width(), std::max(Info.CoinFixeDroitX, DroiteColonne));
    } else {
      ARect.Right = std::min(FGrille.Width(), FGrille.GetRectCelluleInfos(Derniere, ARow, Info, false).Right);
    }
  }
  // Groupe is a copy, so the rectangle must be written back for later readers of the group.
  Groupe.Rect = ARect;
  RemplacerGroupe(Groupe);
  return Groupe.ID;
}

String TColonnesGrille::GetLettresColonne(Integer ACol) {
  auto Lettre = [](Integer ARang) { return QChar(u'A' + ARang); };
  // Two letters at most: "ZZ" is the last name.
  ACol = std::clamp(ACol, Integer(0), Integer(26 * 27 - 1));
  if (ACol < 26) return String(Lettre(ACol));
  return String(Lettre(ACol / 26 - 1)) + Lettre(ACol % 26);
}

String TColonnesGrille::GetNumeroLigneAffiche(Integer ARow) const {
  // With 2 fixed rows, grid row 2 is shown as 1.
  return String::number(ARow - FGrille.FixedRows() + 1);
}

String TColonnesGrille::GetNomCellule(const TListCoord& ACell) const {
  return GetLettresColonne(ACell.X) + GetNumeroLigneAffiche(ACell.Y);
}
