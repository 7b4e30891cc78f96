/*
 * Lets a list be searched in place: a text field laid over its top right corner hides the rows
 * that don't match. AfficherRecherche has PreparerRecherche load the row texts into the field,
 * with one TLigneRecherche per entry to carry the row number. Each finished search reaches
 * FiltrerRecherche, which rebuilds FLignesMasquees, the set of hidden rows. FermerRecherche
 * empties that set and can put back the selection saved beforehand, while RafraichirRecherche
 * reloads the entries and runs the same text again.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "objets/collections/IndexXi.h"

#include <algorithm>

namespace {

// The field's margins in its panel: left, top, right, bottom.
constexpr Integer MargeRecherche = 1;

}  // namespace

// The panel is created by the first search, so the pointer is null until then.
bool TZvCustomSkinListe::EstRechercheAffichee() const { return FPanneauRecherche && FPanneauRecherche->GetVisible(); }

// Returns false when the list has nothing but fixed rows or yields no texts, and AfficherRecherche
// then shows nothing. The panel is built once, but texts, sizes and the saved selection are taken
// again on each run.
bool TZvCustomSkinListe::PreparerRecherche() {
  if (FListe->RowCount() == 0 || FListe->RowCount() == FListe->FixedRows()) return false;
  IInterfaceurListe* const Lien = FListe->Interfaceur();
  // The tree is opened out before the texts are read, so that rows under closed nodes can be found
  // too.
  if (Lien && Lien->GetAvecArborescence()) FListe->Selection().DeployerTout(true);
  FLignesMasquees.clear();
  const QList<std::pair<Integer, String>> Lignes = FListe->Export().GetTextesLignes();
  if (Lignes.isEmpty()) return false;
  if (!FPanneauRecherche) {
    FPanneauRecherche = new TZvSkinPanel(this);
    FPanneauRecherche->SetParent(this);
    FPanneauRecherche->SetVisible(false);
    FPanneauRecherche->SetColor(GetCouleurTrait());
    FChampRecherche = new TListeSmartSearch(FPanneauRecherche);
    FChampRecherche->SetParent(FPanneauRecherche);
    FChampRecherche->Margins() = {MargeRecherche, MargeRecherche, 0, MargeRecherche};
    FChampRecherche->SetAlignWithMargins(true);
    FChampRecherche->SetAlign(TAlign::alClient);
    FChampRecherche->SetTexteComplementaire(ZvSkinListe_RS_RechercherDansLignes.Chaine());
    FChampRecherche->OnItemSelected = [this](TObject*) { ChoisirResultatRecherche(); };
    FChampRecherche->OnFermer = [this](TObject*) { FermerRecherche(true); };
    // Leaving the field closes the search when no text is typed and the list doesn't have the
    // focus; a typed filter stays in place.
    FChampRecherche->OnSortie = [this](TObject*) {
      if (FChampRecherche->GetText().isEmpty() && !FListe->hasFocus()) FermerRecherche(true);
    };
  }
  TFont Police = FChampRecherche->Font();
  Police.SetSize(FListe->GetTaillePoliceZoom());
  FChampRecherche->SetFont(Police);
  const Integer HauteurChamp = FChampRecherche->Height();
  const Integer Bord = FChampRecherche->Width() - FChampRecherche->GetZoneTexte().Width();
  const Integer LargeurInvite =
      QFontMetrics(FChampRecherche->font()).horizontalAdvance(ZvSkinListe_RS_RechercherDansLignes.Chaine());
  // With a list 400 wide, a field 20 high, a prompt of 150 and a border of 30, this gives min(380,
  // 240) = 240.
  FPanneauRecherche->SetWidth(std::min(Width() - HauteurChamp, LargeurInvite + Bord + 3 * HauteurChamp));
  // One result allowed per row, so that the limit can't leave out a matching row, which would then
  // stay hidden.
  FChampRecherche->MaxResults = FListe->RowCount();
  PositionnerRecherche();
  FSelectionAvantRecherche = FListe->GetLignesSelectionnees();
  const IRef<IAccesSmartSearch> Acces = FChampRecherche->Acces();
  Acces->DebutMiseAJourElements();
  // The field is emptied before FLignesRecherche, because its entries were given raw pointers to
  // the objects held there.
  Acces->ViderElements();
  FLignesRecherche.clear();
  const bool AvecCreation = FListe->KivOptions().Contient(TKivOption::AvecCreation);
  for (const auto& [Ligne, Texte] : Lignes) {
    if (AvecCreation && FListe->EstLigneCreation({0, Ligne})) continue;
    FLignesRecherche.emplace_back(new TLigneRecherche(Ligne));
    Acces->AjouterElement(Texte, FLignesRecherche.back().Get());
  }
  Acces->FinMiseAJourElements();
  // Set on each run because FermerRecherche removes it.
  FChampRecherche->OnSearchDone = [this](TZvSmartSearch*, const String& ATexte, const TSearchResults& AResultats) {
    FiltrerRecherche(ATexte, AResultats);
  };
  return true;
}

void TZvCustomSkinListe::AfficherRecherche() {
  if (!PreparerRecherche()) return;
  FPanneauRecherche->SetVisible(true);
  FPanneauRecherche->raise();
  // The call inside PreparerRecherche returned at once if the panel was still hidden, so the
  // position is set here.
  PositionnerRecherche();
  FAscenseurV->DesactiverBoutons();
  FListe->Invalidate();
  DonnerFocusSiPossible(FChampRecherche);
}

void TZvCustomSkinListe::PositionnerRecherche() {
  if (!EstRechercheAffichee()) return;
  const Integer Droite = FAscenseurV->Left() + FAscenseurV->Width();
  const Integer Largeur = FPanneauRecherche->Width();
  FPanneauRecherche->SetBounds(std::max(Droite - Largeur, Integer(0)), 0, Largeur,
                               FChampRecherche->Height() + 2 * MargeRecherche);
}

// Hides all the rows first, then takes the matches out of the set. An empty text leaves the set
// empty, so the whole list shows.
void TZvCustomSkinListe::FiltrerRecherche(const String& ATexte, const TSearchResults& AResultats) {
  FLignesMasquees.clear();
  if (FListe->GetNombreLignesSelectionnees() > 0 || !FListe->Selection().CellulesSelectionnees().isEmpty())
    FListe->Selection().DeselectionnerTout();
  if (!ATexte.isEmpty()) {
    for (Integer Row = 0; Row < FListe->RowCount(); ++Row)
      FLignesMasquees.insert(Row);
    IInterfaceurListe* const Lien = FListe->Interfaceur();
    TIndexComparaison_* const Index = Lien ? Lien->GetIndexComparaison() : nullptr;
    for (const TResultInfo& Resultat : AResultats) {
      const auto* const Entree = dynamic_cast<const TLigneRecherche*>(Resultat.FObject);
      if (!Entree) continue;
      FLignesMasquees.remove(Entree->Ligne);
      // The rows of its groups show with it.
      Cardinal Article = 0;
      if (!Index || !FListe->GetNumeroArticleLigne(Entree->Ligne, Article, false)) continue;
      // Climbs from parent to parent until number 0. Positions count from 1 without the fixed
      // rows: position 3 is row 3 with one fixed row and row 4 with two.
      for (Cardinal Pere = Lien->GetNumeroPere(Article); Pere != 0; Pere = Lien->GetNumeroPere(Pere))
        if (const Integer Position = Index->PositionDeNumero(Pere); Position > 0)
          FLignesMasquees.remove(Position + FListe->FixedRows() - 1);
    }
  }
  MettreAJourAscenseurs();
  AjusterDisposition();
  FListe->Invalidate();
}

void TZvCustomSkinListe::ChoisirResultatRecherche() {
  const auto* const Entree = dynamic_cast<const TLigneRecherche*>(FChampRecherche->ObjetSelectionne());
  if (!Entree) return;
  FListe->SetTopRow(Entree->Ligne);
  // The top row may stay above it when the rows hidden by the search leave nothing below.
  FListe->SetCelluleCourante(1, Entree->Ligne);
}

void TZvCustomSkinListe::FermerRecherche(bool ARestaurer) {
  if (!EstRechercheAffichee()) return;
  // Hidden before the rest, so that a nested call returns at the test above.
  FPanneauRecherche->SetVisible(false);
  FChampRecherche->OnSearchDone = nullptr;
  FLignesMasquees.clear();
  if (ARestaurer) {
    // The earlier selection comes back only if nothing was selected during the search; otherwise
    // the new selection is kept.
    if (FListe->GetNombreLignesSelectionnees() == 0 && FListe->Selection().CellulesSelectionnees().isEmpty()) {
      FListe->SetLignesSelectionnees(FSelectionAvantRecherche);
      FListe->RendreLignesSelectionneesVisibles();
    } else {
      FListe->RendreLignesSelectionneesVisibles();
    }
  }
  FAscenseurV->RestaurerBoutons();
  DonnerFocusSiPossible(FListe);
  MettreAJourBoutons();
  MettreAJourAscenseurs();
  AjusterDisposition();
  FListe->Invalidate();
}

void TZvCustomSkinListe::RafraichirRecherche() {
  if (!EstRechercheAffichee()) return;
  const String Texte = FChampRecherche->GetText();
  const Integer Curseur = FChampRecherche->GetSelStart();
  const bool Bloc = BeginUpdate();
  FLignesMasquees.clear();
  PreparerRecherche();
  // The text goes back without a search, so that a single one runs below, over the reloaded
  // entries.
  FChampRecherche->SetTexteSansRecherche(Texte);
  FChampRecherche->SetSelStart(Curseur);
  FChampRecherche->Acces()->RelancerRecherche();
  if (Bloc) EndUpdate();
}
