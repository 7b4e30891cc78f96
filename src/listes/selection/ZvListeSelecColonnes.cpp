// The selection list's columns: definitions, declared and current widths, spreading, the sizes the list
// wants, the layout and the sort keys.

#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/selection/ZvListeSelec.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "html/ZvDrawHTML.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "plateforme/ALaSortie.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// In pixels at 96 DPI: both uses, the column's creation and GetLargeurFixe, scale it with
// AdapterDPIEcran, so the two must stay in step for the preferred width to match the grid.
constexpr Integer LargeurColonneCoche = 18;
// The last column is not narrowed below this by the user's resizing of the others.
constexpr Integer LargeurMinDerniereColonne = 20;

}  // namespace

// Keeps the sign, which tells a fixed width (negative) from a proportional one (positive), and
// raises the size to the minimum: with the initial minimum of 10, 6 becomes 10 and -6 becomes -10.
// Zero stays zero, and AjusterLargeursColonnes then counts the column neither as fixed nor as
// proportional.
Integer TListeSelec::LargeurBornee(Integer ALargeur) const {
  if (ALargeur == 0 || std::abs(ALargeur) >= FLargeurMinColonne) return ALargeur;
  return ALargeur < 0 ? -FLargeurMinColonne : FLargeurMinColonne;
}

// Rebuilds the column model, then the grid's columns from it. AColonnes and ALargeurs run in
// parallel. A positive width is a share of the room, a negative one a fixed size, and the sign
// survives in both width tables so that later spreading can tell them apart.
void TListeSelec::InitialiserChoix(const QList<Integer>& AColonnes, const QList<Integer>& ALargeurs,
                                   const QList<Integer>& AColonnesMasquees, const QStringList& ANoms) {
  // A column without a matching width is dropped here, so the loop below can index ALargeurs
  // safely.
  FRangsColonnes = AColonnes.mid(0, ALargeurs.size());
  FRangsColonnesVisibles = FRangsColonnes;
  for (const Integer Masquee : AColonnesMasquees)
    FRangsColonnesVisibles.removeAll(Masquee);
  FNomInterneColonnes.clear();
  FLargeursInitialesColonnes.clear();
  FLargeursColonnes.clear();
  for (qsizetype I = 0; I < FRangsColonnes.size(); ++I) {
    const Integer Colonne = FRangsColonnes[I];
    const Integer Declaree = LargeurBornee(ALargeurs[I]);
    FLargeursInitialesColonnes.insert(Colonne, Declaree);
    // The size is scaled without its sign, and the sign is put back afterwards: a declared -60 is
    // stored as minus the scaled 60.
    FLargeursColonnes.insert(Colonne, Declaree < 0 ? -AdapterDPIEcran(-Declaree) : AdapterDPIEcran(Declaree));
    FNomInterneColonnes.insert(Colonne, ANoms.isEmpty() ? u"%1_%2"_s.arg(ClassName()).arg(Colonne) : ANoms.value(I));
  }
  bool PremiereChangee = false;
  // A first sort key whose column is no longer shown falls back on the first column of the model.
  // The second key is looked at only in that case; it takes the second column, or -1 when there is
  // just one.
  if (FColTri1 >= 0 && !FRangsColonnesVisibles.contains(FColTri1) && !FRangsColonnes.isEmpty()) {
    FColTri1 = FRangsColonnes.first();
    PremiereChangee = true;
    if (FColTri2 >= 0 && !FRangsColonnesVisibles.contains(FColTri2))
      FColTri2 = FRangsColonnes.size() > 1 ? FRangsColonnes[1] : -1;
  }
  FListeChoix->SupprimerColonnes();
  CreerColonnesGrille();
  AppliquerLignesTotal();
  // Before FAffichee is set, only the model and the grid's columns are prepared; sizing and
  // sorting are left for later.
  if (!FAffichee) return;
  if (AvecCheck())
    MettreEnPage(0);
  else
    SetWidth(GetLargeurPreferee());
  // Sorting refills the list from its content, so a content must be bound by the time a sort key
  // meets a list with FAffichee set.
  if (FColTri1 >= 0 || PremiereChangee) AppliquerChangementTri();
}

// Builds the grid's columns from the model, so the ranks, names, widths and editable columns must
// be set first. The update block is closed only if this call opened it, which lets the method run
// inside a caller's block.
void TListeSelec::CreerColonnesGrille() {
  const bool Bloc = FListeChoix->BeginUpdate();
  FListeChoix->SupprimerColonnes();
  // The check column comes first, with -1 as its content column. It shifts the data columns by one
  // in the grid, which is why grid and content columns are converted through ColonneContenu and
  // ColonneGrille.
  if (AvecCheck())
    FListeChoix->AjouterColonne(new TInfoColonneListeSelec(this, String::fromUtf16(NomColonneCoche), -1,
                                                           AdapterDPIEcran(LargeurColonneCoche), String(), true));
  // Hidden columns are created too and then hidden by name, hence the loop over all ranks and not
  // just the visible ones. The grid gets absolute widths, as the sign has a meaning only in the
  // model.
  for (const Integer Colonne : FRangsColonnes) {
    const String Nom = FNomInterneColonnes.value(Colonne);
    FListeChoix->AjouterColonne(new TInfoColonneListeSelec(this, Nom, Colonne,
                                                           std::abs(FLargeursColonnes.value(Colonne)), String(),
                                                           FColonnesEditables.contains(Colonne)));
    FListeChoix->SetLargeurColonne(Nom, std::abs(FLargeursColonnes.value(Colonne)));
    if (!FRangsColonnesVisibles.contains(Colonne) || FColonnesCachees.Contient(Colonne))
      FListeChoix->SetColonneVisible(Nom, false);
  }
  FListeChoix->SetFixedCols(AvecCheck() ? 1 : 0);
  if (Bloc) FListeChoix->EndUpdate();
  // The sort cursors designate columns by name, so they are set once the columns exist.
  if (FColTri1 >= 0) FListeChoix->SetNomColonneTri(1, FNomInterneColonnes.value(FColTri1));
  if (FColTri2 >= 0) FListeChoix->SetNomColonneTri(2, FNomInterneColonnes.value(FColTri2));
}

// Columns already in the grid are marked at once through their info; those of AColonnes are also
// remembered, and CreerColonnesGrille reads them when it builds the columns again.
void TListeSelec::DefinirColonnesEditables(const QList<Integer>& AColonnes, const QList<Integer>& AColonnesCreation) {
  FColonnesEditables = AColonnes;
  FColonnesCreation = AColonnesCreation;
  for (const Integer Colonne : AColonnes + AColonnesCreation)
    if (TAbstractInfoColonneBase* const Info = FListeChoix->GetInfoColonneNom(FNomInterneColonnes.value(Colonne)))
      Info->SetEditable(true);
}

// The creation row counts as a fixed row placed after the title rows: 2 title rows with a creation
// row give 3 fixed rows. RowTitre relies on this layout. The data row count is given to the grid
// again once the fixed rows have changed.
void TListeSelec::SetNombreLignesFixes(Integer ANombre) {
  FNombreLignesTitre = ANombre;
  FListeChoix->SetFixedRows(ANombre + (AvecLigneNouveau() ? 1 : 0));
  FListeChoix->SetNombreLignes(FNbLignes);
}

// Divides the height left for rows by the height of a default row plus its line: 205 pixels with
// rows of 19 + 1 give 10 rows, and the answer is at least 2. The result also becomes both the
// maximum and the minimum row count used by GetHauteurPreferee.
Integer TListeSelec::CalculerNbLignesAffichees() {
  Integer Hauteur = FListeChoix->Height() - FListeChoix->GetHauteurHorsLignes();
  const TScrollStyle Barres = FListeChoix->GetScrollBars();
  if (Barres == TScrollStyle::ssHorizontal || Barres == TScrollStyle::ssBoth)
    Hauteur -= FListeChoix->GetHauteurAscenseurH() - 1;
  const Integer Nombre =
      std::max(Hauteur / (FListeChoix->GetDefaultRowHeight() + FListeChoix->GetListLineWidth()), Integer(2));
  FNbLignesAfficheesMax = Nombre;
  FNbLignesMin = Nombre;
  return Nombre;
}

// The list grows at once if it is too low, but does not shrink here. Giving 0 makes
// GetHauteurPreferee compute the minimum again.
void TListeSelec::SetHauteurMin(Integer AHauteur) {
  FHauteurMin = AHauteur;
  if (Height() < AHauteur) SetHeight(AHauteur);
}

// The combo is fitted to its widest item plus 30 scaled pixels. Without items the fitted width is
// 0, which hides the bar and makes AjusterLargeurComboTri do nothing.
void TListeSelec::SetChoixRegroupement(const QStringList& AItems, Integer AChoix,
                                       std::function<void(TListeSelec*, Integer)> AOnChange) {
  FOnChangeRegroupement = std::move(AOnChange);
  FComboBoxTri->ClearItems();
  FComboBoxTri->SetItems(AItems);
  FComboBoxTri->SetItemIndex(AChoix);
  Integer Largeur = 0;
  for (const String& Item : AItems)
    Largeur = std::max(Largeur, GetLargeurTexte(Item));
  FLargeurComboAjustee = AItems.isEmpty() ? 0 : Largeur + AdapterDPIEcran(30);
  FComboBoxTri->SetWidth(Largeur + AdapterDPIEcran(30));
  // Taken before the combo is narrowed to the room available: the preferred width must rest on the
  // fitted width, or a narrow list would go on asking for a narrow width.
  FLargeurBarreTri = FComboBoxTri->Left() + FComboBoxTri->Width();
  FPanelTri->SetVisible(BarreTriVisible());
  AjusterLargeurComboTri();
}

void TListeSelec::AjusterLargeurComboTri() {
  if (FLargeurComboAjustee <= 0) return;
  // With a client width of 200, a combo starting at 90 and a fitted width of 150, the combo gets
  // 110. The outer bound keeps the width from going negative when the label takes all the room.
  FComboBoxTri->SetWidth(std::max(std::min(ClientWidth() - FComboBoxTri->Left(), FLargeurComboAjustee), Integer(0)));
}

void TListeSelec::SetLibelleRegroupement(const String& ACaption) {
  FLabelPar->SetCaption(ACaption);
  FComboBoxTri->SetLeft(FLabelPar->Left() + FLabelPar->Width() + AdapterDPIEcran(3));
  // Uses the fitted width where there is one, since the combo's current width may already have
  // been cut down to the list's.
  FLargeurBarreTri = FComboBoxTri->Left() + (FLargeurComboAjustee > 0 ? FLargeurComboAjustee : FComboBoxTri->Width());
  AjusterLargeurComboTri();
}

bool TListeSelec::BarreTriVisible() const { return !FComboBoxTri->GetItems().isEmpty(); }

Integer TListeSelec::HauteurBarreTri() const { return BarreTriVisible() ? FPanelTri->Height() : 0; }

Integer TListeSelec::GetLargeurTexte(const String& ATexte) { return FListeChoix->GetCanvasDessin().TextWidth(ATexte); }

// The width taken by everything but the data columns: separators, scroll bar or border, and the
// check column. Three visible columns with lines of 1 pixel, no scroll bar and no checks give 3 +
// 2 = 5. The result depends on whether the vertical scroll bar shows, so the row count must be up
// to date in the grid before this is called.
Integer TListeSelec::GetLargeurFixe() {
  const Integer Ligne = FListeChoix->GetListLineWidth();
  Integer Largeur = Integer(FRangsColonnesVisibles.size()) * Ligne;
  if (FListeChoix->EstAscenseurVVisible())
    Largeur += QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 3;
  else
    Largeur += 2;
  if (Option(TypeOptionListeSelec::cSelecSansSeparateurColonne)) --Largeur;
  if (AvecCheck()) Largeur += AdapterDPIEcran(LargeurColonneCoche) + Ligne;
  return Largeur;
}

Integer TListeSelec::GetLargeurPreferee() {
  Integer Largeur = GetLargeurFixe();
  for (const Integer Colonne : FRangsColonnesVisibles)
    if (!FColonnesCachees.Contient(Colonne)) Largeur += std::abs(FLargeursColonnes.value(Colonne));
  if (BarreTriVisible()) Largeur = std::max(Largeur, FLargeurBarreTri);
  return Largeur;
}

// Starts from the full height and takes away the rows beyond the displayed maximum, each at its
// real height: with 30 rows and a maximum of 25, data rows 25 to 29 are removed. With SansLimite
// every row counts.
Integer TListeSelec::GetHauteurPreferee() {
  const Integer Ligne = FListeChoix->GetListLineWidth();
  Integer Hauteur = FListeChoix->GetHauteurTotale() + HauteurBarreTri();
  if (FNbLignesAfficheesMax != SansLimite)
    for (Integer Donnee = FNbLignesAfficheesMax; Donnee < FNbLignes; ++Donnee)
      Hauteur -= FGrille->GetHauteurLigne(Donnee + FGrille->FixedRows()) + Ligne;
  // Zero means not computed yet. The result is then kept, so later calls reuse it until
  // SetHauteurMin replaces it.
  if (FHauteurMin == 0) {
    const TScrollStyle Barres = FListeChoix->GetScrollBars();
    FHauteurMin = HauteurBarreTri() + FListeChoix->GetHauteurHorsLignes() +
                  (FListeChoix->GetDefaultRowHeight() + Ligne) * FNbLignesMin;
    if (Barres == TScrollStyle::ssHorizontal || Barres == TScrollStyle::ssBoth)
      FHauteurMin += FListeChoix->GetHauteurAscenseurH();
  }
  return std::max(Hauteur, FHauteurMin);
}

// Brings the grid up to date, asks for a size, then spreads the columns over the width obtained.
// The order matters: row count and heights come before the preferred sizes, which are measured on
// them. FEnMiseEnPage keeps ListeChoixColonneRedimensionnee from taking these width changes for
// the user's; its former value is put back so that calls can nest.
void TListeSelec::MettreEnPage(Integer AHauteur) {
  const bool Precedent = std::exchange(FEnMiseEnPage, true);
  FPanelTri->SetVisible(BarreTriVisible());
  if (AvecLigneNouveau()) {
    FListeChoix->SetLibelleCreationCourt(FLibelleCreationCourt);
    FListeChoix->SetLibelleCreationLong(FLibelleCreationLong);
  }
  FListeChoix->SetNombreLignes(FNbLignes);
  if (FNbLignes > 0) AdapterHauteursLignes();
  // Without a check column, the checked rows are shown as the grid's highlighted rows.
  if (!AvecCheck()) HighlighterLignes(FCochees.GetCopieTableau());
  TListOptions OptionsGrille = FListeChoix->GetOptions();
  const bool SansLignes = Option(TypeOptionListeSelec::cSelecSansSeparateurColonne);
  for (const TListOption Ligne : {TListOption::goFixedVertLine, TListOption::goVertLine})
    SansLignes ? OptionsGrille.Exclude(Ligne) : OptionsGrille.Include(Ligne);
  FListeChoix->SetOptions(OptionsGrille);
  const Integer Largeur = std::min(FLargeurMax, GetLargeurPreferee());
  // The maximum is applied last and wins over the minimum: a preferred height of 300 with a
  // minimum of 120 and a maximum of 250 gives 250.
  const Integer Hauteur = std::min(std::max(AHauteur > 0 ? AHauteur : GetHauteurPreferee(), FHauteurMin), FHauteurMax);
  // With a host, the size is only a request. Otherwise a left-aligned list sets just its width,
  // and a client-aligned one leaves its size to its parent.
  if (FContainer) {
    FContainer->SurDemandeTaille(this, Largeur, Hauteur);
  } else if (GetAlign() == TAlign::alLeft) {
    SetWidth(Largeur);
  } else if (GetAlign() != TAlign::alClient) {
    SetBounds(Left(), Top(), Largeur, Hauteur);
  }
  // Reads Width() after the sizing above, because the width obtained may differ from the one asked
  // for.
  if (!Option(TypeOptionListeSelec::cSansAjusterLargeurAuto)) AjusterLargeursColonnes(Width(), false, 0);
  FEnMiseEnPage = Precedent;
  MontrerSelection();
}

// Fixed columns keep their size and the proportional ones share the rest. For a total of 305, a
// fixed part of 5 and declared widths 100, 50 and -60 at 96 DPI, the room is 300 - 60 = 240 and
// the shares are 160 and 80. ALargeurClient says that ALargeur already excludes the fixed part.
void TListeSelec::AjusterLargeursColonnes(Integer ALargeur, bool ALargeurClient, Integer ALargeurMin) {
  if (!FOptionsDefinies) return;
  const bool Manuelles = Option(TypeOptionListeSelec::cSelecAvecColonnesManuelles);
  double Proportionnelles = 0;
  Integer Fixes = 0;
  QList<Integer> Visibles;
  for (const Integer Colonne : FRangsColonnesVisibles) {
    if (FColonnesCachees.Contient(Colonne)) continue;
    Visibles.append(Colonne);
    const Integer Declaree = FLargeursInitialesColonnes.value(Colonne);
    // With manual columns, the current widths serve as weights in place of the declared ones, so
    // the proportions set by the user survive a new spreading. The declared sign still decides
    // which columns are fixed.
    const Integer Reference = Manuelles ? FLargeursColonnes.value(Colonne) : Declaree;
    if (Declaree > 0)
      Proportionnelles += Manuelles ? Reference : Declaree;
    else if (Declaree < 0)
      Fixes += Manuelles ? std::abs(Reference) : AdapterDPIEcran(-Declaree);
  }
  const Integer Fixe = GetLargeurFixe();
  Integer Place = ALargeurClient ? ALargeur : ALargeur - Fixe;
  // The room is at least what the fixed columns need, so what remains for the others is never
  // negative.
  Place = std::max({Place, ALargeurMin - Fixe, Fixes}) - Fixes;
  if (Proportionnelles <= 0) return;
  Integer Reste = Place;
  Integer Derniere = -1;
  Integer Somme = 0;
  for (const Integer Colonne : Visibles) {
    const Integer Declaree = FLargeursInitialesColonnes.value(Colonne);
    if (Declaree <= 0) continue;
    const double Reference = Manuelles ? FLargeursColonnes.value(Colonne) : Declaree;
    Integer Nouvelle = Integer(std::nearbyint(Place * Reference / Proportionnelles));
    // Too narrow a share leaves this column and the following ones as they are.
    if (Nouvelle < FLargeurMinColonne) return;
    // Shares are rounded one by one; capping each at what remains keeps their sum from exceeding
    // the room.
    Nouvelle = std::min(Nouvelle, Reste);
    Reste -= Nouvelle;
    Somme += Nouvelle;
    FLargeursColonnes.insert(Colonne, Nouvelle);
    FListeChoix->SetLargeurColonne(FNomInterneColonnes.value(Colonne), Nouvelle);
    Derniere = Colonne;
  }
  // Rounding can leave pixels over: 100 shared by three equal columns gives 33 each, and the last
  // one's stored width becomes 34.
  if (Derniere >= 0 && Somme != Place)
    FLargeursColonnes.insert(Derniere, FLargeursColonnes.value(Derniere) + Place - Somme);
}

void TListeSelec::AdapterHauteursLignes() {
  if (!FContenu) return;
  const bool Bloc = FListeChoix->BeginUpdate();
  const Integer Fixes = FGrille->FixedRows();
  // Simple mode: the content alone decides each height. It is also asked about the fixed rows,
  // with negative numbers (-2 and -1 for two of them), so it must accept these, but only data rows
  // take the answer.
  if (!Option(TypeOptionListeSelec::cSelecAdapterHauteurLignes) || !FAffichee) {
    for (Integer Row = 0; Row < FGrille->RowCount(); ++Row) {
      const Integer Hauteur = FContenu->GetHauteurLigne(this, Row - Fixes);
      if (Row >= Fixes && FGrille->GetHauteurLigneBrute(Row) != Hauteur) FListeChoix->SetHauteurLigne(Row, Hauteur);
    }
    if (Bloc) FListeChoix->EndUpdate();
    return;
  }
  // Heights are gathered first and applied at the end, because a merge over several rows needs the
  // heights of all its rows.
  QList<Integer> Hauteurs;
  QList<std::pair<Integer, Integer>> FusionsLignes;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne) {
    Integer Hauteur = FContenu->GetHauteurLigne(this, Ligne);
    for (const Integer Colonne : FRangsColonnesVisibles) {
      const Integer Col = ColonneGrille(Colonne);
      if (Col < 0) continue;
      auto Options = TypeOptionsAffichageCellule::Create(FGrille, Ligne, false);
      // A cell without options of its own, or one that asks for the default row height, has no say
      // in the height of its row.
      if (!FContenu->GetOptionsAffichage(this, Colonne, Ligne, Options) || Options.AppliquerHauteurLigneDefaut)
        continue;
      Integer Largeur = std::abs(FLargeursColonnes.value(Colonne));
      Integer Premiere = Col, Derniere = Col;
      if (ColonnesFusion(Col, Options, Premiere, Derniere)) {
        // The merge is measured once, from its first column, over the widths of its columns.
        if (Premiere != Col) continue;
        Largeur = 0;
        for (Integer C = Premiere; C <= Derniere; ++C)
          Largeur += std::abs(FLargeursColonnes.value(ColonneContenu(C)));
      }
      if (Options.RowsViewAFusionner.first < Options.RowsViewAFusionner.second)
        FusionsLignes.append(Options.RowsViewAFusionner);
      const String Texte = FContenu->GetTexte(this, Colonne, Ligne);
      if (!Texte.isEmpty())
        Hauteur = std::max(Hauteur, HauteurTexteCellule(Options, Texte, Largeur - Options.MargeDroite));
    }
    Hauteurs.append(Hauteur);
  }
  // Rows merged together take the tallest of them.
  for (const auto& [Premiere, Derniere] : FusionsLignes) {
    // Merges are cut to the existing data rows. Heights of 20, 45 and 30 merged together all
    // become 45. The same merge can be listed once per cell, which changes nothing since the
    // maximum is then already reached.
    const Integer Debut = std::max(Premiere, Integer(0));
    const Integer Fin = std::min(Derniere, Integer(Hauteurs.size()) - 1);
    Integer Plus = 0;
    for (Integer Ligne = Debut; Ligne <= Fin; ++Ligne)
      Plus = std::max(Plus, Hauteurs[Ligne]);
    for (Integer Ligne = Debut; Ligne <= Fin; ++Ligne)
      Hauteurs[Ligne] = Plus;
  }
  // Only heights that differ are written. Data row numbers become grid rows by adding the fixed
  // rows.
  for (Integer Ligne = 0; Ligne < Hauteurs.size(); ++Ligne)
    if (FGrille->GetHauteurLigneBrute(Ligne + Fixes) != Hauteurs[Ligne])
      FListeChoix->SetHauteurLigne(Ligne + Fixes, Hauteurs[Ligne]);
  if (Bloc) FListeChoix->EndUpdate();
}

// Plain text is measured by the grid's cell drawing, HTML by laying it out in a document made on
// first use and kept for later cells.
Integer TListeSelec::HauteurTexteCellule(const TypeOptionsAffichageCellule& AOptions, const String& ATexte,
                                         Integer ALargeur) {
  TDessinCellules& Dessin = FGrille->Dessin();
  if (!AOptions.FAfficherEnHtml) return Dessin.GetHauteurTexte(ALargeur, ATexte, AOptions.FontStyles);
  if (!FDocumentMesure) FDocumentMesure = TPossede<THtmlDocument>(new THtmlDocument());
  THtmlDocument& Document = *FDocumentMesure;
  // Laid out as the cell paints it: the grid's font, no margin, tight lines, inside the cell's margins.
  FGrille->AppliquerPoliceNormale();
  const TFont& Police = FGrille->GetCanvasDessin().Font();
  Document.AffecterHTML(ATexte);
  Document.FDocMargin = 0;
  Document.SetDefaultFont(Police.GetName(), Police.GetSize(), Police.GetStyle());
  Document.FLineSpacing = THtmlDocument::TypeLineSpacing::lsTiny;
  TypeDrawErrors Erreurs;
  // Only the size is computed. The rectangle is as wide as the cell without its two side margins,
  // at least 1 pixel, and its great height leaves the text free to wrap.
  const TRect Mesure = Document.Draw(
      FGrille->GetCanvasFenetre(), Rect(0, 0, std::max(ALargeur - 2 * FGrille->GetEcart4(), Integer(1)), 65535),
      {TypeDrawOption::doCalcSize, TypeDrawOption::doForceFontSize, TypeDrawOption::doCompactMode}, Erreurs);
  return std::max(FGrille->DefaultRowHeight(), Dessin.AjouterMargesHauteur(Mesure.Height()));
}

// The test on AColonne matters because ColonneContenu answers -1 for the check column: without it,
// asking for -1 would find that column.
Integer TListeSelec::ColonneGrille(Integer AColonne) const {
  for (Integer Col = 0; Col < FGrille->ColCount(); ++Col)
    if (ColonneContenu(Col) == AColonne && AColonne >= 0) return Col;
  return -1;
}

bool TListeSelec::ColonnesFusion(Integer ACol, const TypeOptionsAffichageCellule& AOptions, Integer& APremiere,
                                 Integer& ADerniere) const {
  QList<Integer> Cols;
  // A whole-row merge runs from the first to the last visible column in grid order, whatever ACol
  // is.
  if (AOptions.FusionLigneEntiere) {
    for (const Integer Colonne : FRangsColonnesVisibles)
      if (const Integer Col = ColonneGrille(Colonne); Col >= 0) Cols.append(Col);
    std::sort(Cols.begin(), Cols.end());
    if (Cols.isEmpty()) return false;
    APremiere = Cols.first();
    ADerniere = Cols.last();
    return true;
  }
  for (const Integer Colonne : AOptions.ColsContenuAFusionner)
    if (const Integer Col = ColonneGrille(Colonne); Col >= 0 && !Cols.contains(Col)) Cols.append(Col);
  // The search for runs needs sorted columns without duplicates. With grid columns 1, 2, 4 and 5
  // and ACol at 4, the run 1-2 is passed over and 4-5 is the answer. A run made of ACol alone sets
  // both bounds to it but answers false.
  std::sort(Cols.begin(), Cols.end());
  // Runs of adjacent grid columns; the one that holds ACol, when it holds more than ACol.
  for (qsizetype Debut = 0; Debut < Cols.size();) {
    qsizetype Fin = Debut;
    while (Fin + 1 < Cols.size() && Cols[Fin + 1] == Cols[Fin] + 1)
      ++Fin;
    if (Cols[Debut] <= ACol && ACol <= Cols[Fin]) {
      APremiere = Cols[Debut];
      ADerniere = Cols[Fin];
      return Fin > Debut;
    }
    Debut = Fin + 1;
  }
  return false;
}

// The two directions are handled apart: a column merge changes only the left and right edges and
// AColonne, a row merge only the top and bottom edges and ALigne. Without a merge the caller's
// values stay as they came in, so they must be set beforehand.
void TListeSelec::AppliquerFusion(Integer ACol, Integer ARow, const TypeOptionsAffichageCellule& AOptions, bool ALignes,
                                  TRect& AZone, Integer& AColonne, Integer& ALigne) {
  Integer Premiere = ACol, Derniere = ACol;
  if (ColonnesFusion(ACol, AOptions, Premiere, Derniere)) {
    const TRect Bloc = FGrille->Geometrie().GetRectBloc(Premiere, ARow, Derniere, ARow, false);
    AZone.Left = Bloc.Left;
    AZone.Right = Bloc.Right;
    AColonne = ColonneContenu(Premiere);
  }
  const auto [Haut, Bas] = AOptions.RowsViewAFusionner;
  // A row merge counts only when it lies wholly within the data rows. Its bounds are data rows:
  // rows 2 to 4 under one fixed row are grid rows 3 to 5.
  if (ALignes && Haut < Bas && Haut >= 0 && Bas < FNbLignes) {
    const Integer Fixes = FGrille->FixedRows();
    const TRect Bloc = FGrille->Geometrie().GetRectBloc(ACol, Haut + Fixes, ACol, Bas + Fixes, false);
    AZone.Top = Bloc.Top;
    AZone.Bottom = Bloc.Bottom;
    ALigne = Haut;
  }
}

void TListeSelec::ListeChoixColonneRedimensionnee() {
  // Reacts only while the user drags a column edge. The two flags discard width changes made by
  // the list itself, by this method or by MettreEnPage.
  if (!Option(TypeOptionListeSelec::cSelecAvecColonnesManuelles) || FRedimensionnementEnCours || FEnMiseEnPage ||
      FGrille->Geste().EtatGrille() != TGesteColonnesGrille::TypeEtatGrille::egColSizing)
    return;
  const bool Precedent = std::exchange(FRedimensionnementEnCours, true);
  const TALaSortie Retablir([this, Precedent] { FRedimensionnementEnCours = Precedent; });
  QList<Integer> Visibles;
  Integer Ancienne = 0;
  for (const Integer Colonne : FRangsColonnesVisibles) {
    if (FColonnesCachees.Contient(Colonne)) continue;
    Visibles.append(Colonne);
    Ancienne += std::abs(FLargeursColonnes.value(Colonne));
  }
  if (Visibles.isEmpty()) return;
  Integer Autres = 0;
  for (const Integer Colonne : Visibles) {
    const Integer Nouvelle = FListeChoix->GetLargeurColonne(FNomInterneColonnes.value(Colonne));
    // The grid knows only positive widths, so the sign is taken again from the declared width, or
    // a fixed column would become proportional.
    FLargeursColonnes.insert(Colonne, FLargeursInitialesColonnes.value(Colonne) < 0 ? -Nouvelle : Nouvelle);
    if (Colonne != Visibles.last()) Autres += Nouvelle;
  }
  // Without automatic spreading each column keeps the width read back, and the list's own size is
  // worked out again.
  if (Option(TypeOptionListeSelec::cSansAjusterLargeurAuto)) {
    MettreEnPage(0);
  } else {
    const Integer Derniere = Visibles.last();
    const String Nom = FNomInterneColonnes.value(Derniere);
    // The last column absorbs the change. With three columns of 100, widening the first to 150
    // leaves 300 - 250 = 50 for the last. Widening it to 190 would leave 10, so the last gets 20
    // and the layout is redone, as the columns now exceed their former total.
    const Integer Place = Ancienne - Autres;
    const Integer Plancher = std::min(LargeurMinDerniereColonne, std::abs(FLargeursColonnes.value(Derniere)));
    const Integer Largeur = Place < Plancher ? LargeurMinDerniereColonne : Place;
    FLargeursColonnes.insert(Derniere, FLargeursInitialesColonnes.value(Derniere) < 0 ? -Largeur : Largeur);
    FListeChoix->SetLargeurColonne(Nom, Largeur);
    if (Place < Plancher) MettreEnPage(0);
  }
  if (OnColonnesModifiees) OnColonnesModifiees(this);
}

// Skips the creation row, which is the last fixed row when present: with 3 fixed rows including
// it, title row -1 is grid row 1.
Integer TListeSelec::RowTitre(Integer ALigneTitre) const {
  return FGrille->FixedRows() - (AvecLigneNouveau() ? 1 : 0) + ALigneTitre;
}

// A negative count is taken as 0. The total columns are stored first because AppliquerLignesTotal
// derives the title's span from them.
void TListeSelec::SetLignesTotal(Integer ANombre, const QList<Integer>& AColonnesTotal) {
  FNombreLignesTotal = std::max(ANombre, Integer(0));
  FColonnesTotal.AffecterTableau(AColonnesTotal);
  AppliquerLignesTotal();
  if (FAffichee) MettreEnPage(0);
}

// InitialiserChoix calls this again after rebuilding the columns, since the span depends on grid
// positions.
void TListeSelec::AppliquerLignesTotal() {
  FListeChoix->SetNombreLignesFixesBas(FNombreLignesTotal);
  Integer Etendue = 0;
  for (const Integer Colonne : FRangsColonnesVisibles) {
    if (!FColonnesTotal.Contient(Colonne)) continue;
    // The title needs at least one data column before the first total column.
    const Integer Col = ColonneGrille(Colonne);
    if (Col < 0) continue;
    // The grid position equals the number of columns before it, check column included: a first
    // total column at position 3 gives a span of 3. With checks, position 1 has only the check
    // column before it, so the span stays 0.
    if (Col > (AvecCheck() ? 1 : 0)) Etendue = Col;
    break;
  }
  FListeChoix->SetEtendueLibelleBas(Etendue);
}

// A negative key means no sort on that level. Before FAffichee is set the keys are only stored.
void TListeSelec::SetColonnesTri(Integer AColTri1, Integer AColTri2) {
  FColTri1 = AColTri1;
  FColTri2 = AColTri2;
  if (FAffichee) AppliquerChangementTri();
}

// Needs a bound content. The sort must precede the refill, which reads the rows in the order the
// content then gives them.
void TListeSelec::AppliquerChangementTri() {
  FContenu->AppliquerTri(this, FColTri1, FColTri2);
  Actualiser(true);
}
