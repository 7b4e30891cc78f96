/*
 * Builds the statistics window of a list and its numeric page. The window asks the source for
 * IDataAccess; when the source does not offer it, the three tabs stay empty and no page is
 * created. A refresh goes from the window to the pages present, and the numeric page then rebuilds
 * its columns, gives their keys and a calculation callback to the row table, and adapts its height
 * to the rows obtained. Selecting minimum or maximum cells goes the other way: the positions kept
 * in the results are sent to the source. FDonnees and FCellules are bare pointers into the
 * statistics object, so FSource must stay held while they are used.
 */
#include "listes/listes/statistiques/FicheStatistiquesListe.h"

#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvRadioCheck.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "listes/listes/InstanciateursServicesListe.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/statistiques/FicheGenerationGraphiquePointHisto.h"
#include "listes/listes/statistiques/FicheGenerationStatistiquesListe.h"

#include "vcl/formes/Application.h"

#include "plateforme/Format.h"

#include <set>

namespace {

// Rows shown at most before the page scrolls.
constexpr Integer LignesVisiblesMax = 10;

}  // namespace

TFormFonctionsStats::TFormFonctionsStats(TComponent* AOwner, const IRef<IDataSourceListe>& ASource)
    : TComposantImplemente(AOwner, String(FicheStatistiquesListe_RS_Graphique)),
      FSource(ASource),
      FLignes(Creer<TXiLignesAffichage>()) {
  PanelTitre = new TZvCustomPanelTitre(this);
  PanelTitre->SetParent(this);
  PanelTitre->SetAlign(TAlign::alTop);
  CBSepLvl = new TZvCheckBox(this);
  CBSepLvl->SetCaption(String(FicheStatistiquesListe_RS_DetaillerParNiveau));
  CBSepLvl->OnClick = [this](TObject* ASender) { CBSepColClick(ASender); };
  PanelTitre->AjouterControle(CBSepLvl, 0, 5);
  PanelTitre->SetVisible(false);
  ListeFunc = new TZvSkinListe(this);
  ListeFunc->SetParent(this);
  ListeFunc->SetAlign(TAlign::alClient);
  ListeFunc->SetOptions(ListeFunc->GetOptions() + TListOptions{TListOption::goCellSelect, TListOption::goRangeSelect});
  ListeFunc->SetKivOptions(ListeFunc->GetKivOptions() + TKivOptions{TKivOption::AvecMultiSelec});
  ListeFunc->SurSelectionChangee = [this](TObject* ASender) { ListeFuncSurSelection(ASender); };
  // Acces ends with this statement and just the address is kept, so the object has to stay alive
  // through FSource. When the interface is missing, FDonnees stays nil and Calculer produces no
  // rows.
  if (const IRef<IDataAccess> Acces = Interroger<IDataAccess>(FSource)) FDonnees = &Acces->GetDonnees();
  ListeFunc->SetInterfaceur(FLignes->GetInterfaceur());
}

TFormFonctionsStats::~TFormFonctionsStats() {
  // The columns hold references to FLignes and FNombreColonnes, which are destroyed before the
  // base class part of the form. The list therefore has to let go of the table and of the columns
  // here, while both members still exist.
  ListeFunc->SetInterfaceur(nullptr);
  ListeFunc->SupprimerColonnes();
  FLignes->Vider();
}

void TFormFonctionsStats::CBSepColClick(TObject*) { Calculer(); }

void TFormFonctionsStats::AjouterColonne(TypeDrawCell AType, Integer AIndexOrigine, const String& ATitre) {
  // The constructor names the column with the count before the addition: "0" for the first, "1"
  // for the next. It also keeps a reference to FNombreColonnes, so a block header spans the
  // columns added later as well.
  auto* const Colonne = new TInfoColStat(AType, *FLignes, AIndexOrigine, FNombreColonnes);
  // An empty title leaves the kind's title that the constructor has set.
  if (!ATitre.isEmpty()) Colonne->TitreLong = ATitre;
  ListeFunc->AjouterColonne(Colonne);
  FNombreColonnes = ListeFunc->GetNombreInfosColonnes();
}

void TFormFonctionsStats::Calculer() {
  FNiveaux = FSource->GetLibellesNiveaux();
  ListeFunc->BeginUpdate();
  // EndUpdate runs when this guard is destroyed, so it also answers BeginUpdate on the early
  // return without rows and when GetColonne throws.
  const TALaSortie Fin([this] { ListeFunc->EndUpdate(); });
  TNorvikListe& Grille = *ListeFunc->GetListe();
  ListeFunc->SupprimerColonnes();
  // Groups refer to columns by name, and the names start again from "0" below, so an old group
  // would take in new columns.
  Grille.ColonnesGrille().ViderGroupesColonnes();
  FNombreColonnes = 0;
  // The column of function names has no key in Cles. A count above 1 further down therefore means
  // that at least one result column exists.
  AjouterColonne(TypeDrawCell::dwDefault, 0, String());

  std::vector<TCleColonneStat> Cles;
  QList<Integer> Niveaux;
  if (FDonnees != nullptr) {
    // The set removes duplicates and gives the levels in ascending order.
    std::set<Integer> NiveauxVus;
    for (const TLigneData& Ligne : FDonnees->Lignes())
      NiveauxVus.insert(Ligne.FLevel);
    Niveaux = QList<Integer>(NiveauxVus.begin(), NiveauxVus.end());
    for (Integer Genre = 0; Genre <= Integer(TypeDrawCell::dwSplittedCell); ++Genre) {
      const auto Type = TypeDrawCell(Genre);
      if (FDonnees->NombreParType(Type) == 0) continue;
      // Suppose numbers come from source columns 2 and 5 and are the first kind found. They give
      // columns "1" and "2", then "3" for the calculation over both (index -1), all in one group.
      // A kind found in a single column gets neither a group nor a grouped calculation, which
      // would repeat the same figures.
      std::set<Integer> Colonnes;
      for (const TLigneData& Ligne : FDonnees->Lignes())
        if (Ligne.FType == Type) Colonnes.insert(Ligne.FColonne);
      const String TitreGenre = TInfoColStat::TitreGenre(Type);
      for (const Integer Colonne : Colonnes) {
        AjouterColonne(Type, Colonne, FSource->GetColonne(Colonne)->TitreLong);
        Cles.emplace_back(Type, Colonne);
        // AjouterColonne has already raised the count, so the column just added is named by the
        // count minus one.
        if (Colonnes.size() > 1)
          Grille.ColonnesGrille().AjouterColonneAGroupe(String::number(FNombreColonnes - 1), Genre, 0, TitreGenre);
      }
      if (Colonnes.size() > 1) {
        AjouterColonne(Type, -1, String(LignesStatistiques_RS_CalculsGroupes));
        Cles.emplace_back(Type, -1);
        Grille.ColonnesGrille().AjouterColonneAGroupe(String::number(FNombreColonnes - 1), Genre, 0, TitreGenre);
      }
    }
  }

  // Must be read before Niveaux is replaced below, since a single -1 would always look like one
  // level.
  const bool PlusieursNiveaux = Niveaux.size() > 1;
  PanelTitre->SetVisible(PlusieursNiveaux);
  CBSepLvl->SetEnabled(PlusieursNiveaux);
  ListeFunc->SetAvecBouton(TypeBoutonInterne::bDeploiement, CBSepLvl->GetChecked());
  // Level -1 asks for one calculation over all levels and so gives at most one block.
  if (!CBSepLvl->GetChecked()) Niveaux = {-1};

  // Construire empties the table too, but it is not called without result columns, and the rows of
  // the previous computation must go in that case as well.
  FLignes->Vider();
  if (FNombreColonnes > 1 && FDonnees != nullptr) {
    const TXiStatsData& Donnees = *FDonnees;
    // The callback captures a local by reference. That holds because Construire uses it during the
    // call and does not store it.
    FLignes->Construire(Niveaux, std::vector<String>(FNiveaux.begin(), FNiveaux.end()), Cles,
                        [&Donnees](TypeDrawCell AType, Integer AIndex, Integer ALevel, TFuncResult& AResultat) {
                          return Donnees.CalculerFonctions(AType, AIndex, ALevel, AResultat);
                        });
  }

  const Integer NombreLignes = FLignes->GetNombreLignesTriees();
  ListeFunc->SetVisible(NombreLignes > 0);
  // Without rows the list stays hidden and the form keeps its height.
  if (NombreLignes == 0) return;
  const Integer HauteurDefaut = ListeFunc->GetDefaultRowHeight();
  // Column groups take a title row of their own above the column titles.
  const Integer LignesFixes = Grille.ColonnesGrille().AvecGroupesColonnes() ? 2 : 1;
  // The first block's header, hidden by a previous computation, gets its height back before the rows move.
  if (ListeFunc->GetFixedRows() < ListeFunc->GetRowCount())
    ListeFunc->SetHauteurLigne(ListeFunc->GetFixedRows(), HauteurDefaut);
  // The first block's header is the row just below the fixed ones: row 1 without groups, row 2
  // with them. That is why LignesFixes also serves as its index when its height is set.
  ListeFunc->SetFixedRows(LignesFixes);
  ListeFunc->SetNombreLignes(NombreLignes);
  ListeFunc->AjusterLargeursColonnes();
  ListeFunc->SetFixedCols(1);
  // One block over all levels needs no header.
  ListeFunc->SetHauteurLigne(LignesFixes, CBSepLvl->GetChecked() && PlusieursNiveaux ? HauteurDefaut : 0);
  // With a default height of 20 and lines of 1, the limit is (20 + 1) * 10 = 210: a total of 148
  // is kept, a total of 400 is cut to 210.
  const Integer Hauteur =
      std::min((HauteurDefaut + ListeFunc->GetListLineWidth()) * LignesVisiblesMax, ListeFunc->GetHauteurTotale());
  // The list fills the form's client area, so the form is changed by the difference the list
  // needs. A form of 300 with a list of 250 that should be 210 becomes 260.
  SetBounds(Left(), Top(), Width(), Height() + Hauteur - ListeFunc->Height());
}

void TFormFonctionsStats::ListeFuncSurSelection(TObject*) {
  TNorvikListe& Grille = *ListeFunc->GetListe();
  QList<TPoint> Positions;
  for (const TListCoord& Cellule : Grille.Selection().CellulesSelectionnees()) {
    Cardinal Numero = 0;
    if (!Grille.GetNumeroArticleLigne(Cellule.Y, Numero, false)) continue;
    const TLigneAffichage* const Ligne = FLignes->Article(Numero, TypeArticleAbsent::abNil);
    // A minimum or a maximum comes from a cell that can be shown; headers, sums, averages and
    // counts do not point to one.
    if (Ligne == nullptr || Ligne->FCumul ||
        (Ligne->FFuncType != Integer(TFuncType::ftMin) && Ligne->FFuncType != Integer(TFuncType::ftMax)))
      continue;
    const auto* const Colonne = dynamic_cast<const TInfoColStat*>(Grille.GetInfoColonneGrille(Cellule.X));
    const TResultatsBloc* const Resultats = FLignes->ResultatsBloc(*Ligne);
    if (Colonne == nullptr || Resultats == nullptr) continue;
    // The function number is also the index in the result. For a grouped column the key has index
    // -1, and the position is that of the extreme over all the columns of the kind.
    const auto Trouve = Resultats->find({Colonne->FType, Colonne->FIndexColOrigine});
    if (Trouve != Resultats->end()) Positions.append(Trouve->second[std::size_t(Ligne->FFuncType)].FCellPos);
  }
  // Sent even when empty: TGenStatsObjectListe then erases the temporary drawings of the previous
  // selection.
  FSource->SelectionnerCellules(Positions);
}

TFormSkinListeStats::TFormSkinListeStats(TComponent* AOwner, const IRef<IDataSourceListe>& ASource)
    : TComposantImplemente(AOwner, String(FicheStatistiquesListe_RS_Graphique)), FSource(ASource) {
  PanelTitre = new TZvCustomPanelTitre(this);
  PanelTitre->SetParent(this);
  PanelTitre->SetAlign(TAlign::alTop);
  PanelTitre->SetCaption(String(FicheStatistiquesListe_RS_SelectionnerCellules));
  PageCtrlStats = new TZvPageControl(this);
  PageCtrlStats->SetParent(this);
  PageCtrlStats->SetAlign(TAlign::alClient);
  TSFunc = CreerOnglet(FicheStatistiquesListe_RS_StatistiquesNumeriques);
  TSPie = CreerOnglet(FicheStatistiquesListe_RS_StatistiquesCamembert);
  TSHistoBase = CreerOnglet(FicheStatistiquesListe_RS_StatistiquePointHisto);
  PageCtrlStats->SetActivePage(TSHistoBase);
  const IRef<IDataAccess> Acces = Interroger<IDataAccess>(FSource);
  // The page pointers stay nil from here on, and Pages leaves them out, so the other methods need
  // no test of their own on the interface.
  if (!Acces) return;
  FCellules = &Acces->GetCellules();
  FFicheFonctions = new TFormFonctionsStats(this, FSource);
  PlacerPage(FFicheFonctions, TSFunc);
  // The local keeps the form type that PlacerPage needs, while the member keeps just the
  // IFicheStats side.
  auto* const Camembert = new TFormGenerationStatistiquesListe(this, FSource);
  FFicheCamembert = Camembert;
  PlacerPage(Camembert, TSPie);
  auto* const PointHisto = new TFormGenerationGraphiquePointHisto(this, FSource);
  FFichePointHisto = PointHisto;
  PlacerPage(PointHisto, TSHistoBase);
}

TTabSheet* TFormSkinListeStats::CreerOnglet(const TChaineRessource& ATitre) {
  auto* const Onglet = new TTabSheet(this);
  Onglet->SetPageControl(PageCtrlStats);
  Onglet->SetCaption(String(ATitre));
  return Onglet;
}

void TFormSkinListeStats::PlacerPage(TZvSkinForm* APage, TTabSheet* AOnglet) {
  APage->SetParent(AOnglet);
  APage->SetAlign(TAlign::alClient);
  APage->Show();
}

QList<IFicheStats*> TFormSkinListeStats::Pages() const {
  QList<IFicheStats*> Resultat;
  // The cast gives the braced list a single element type, without which it would not compile. A
  // nil form pointer stays nil through it.
  for (IFicheStats* Page : {static_cast<IFicheStats*>(FFicheFonctions), FFicheCamembert, FFichePointHisto})
    if (Page != nullptr) Resultat.append(Page);
  return Resultat;
}

void TFormSkinListeStats::Actualiser() {
  if (FCellules != nullptr) {
    // A position of (0, 0) counts as not set. Finding another one also proves that the list is not
    // empty, which last() requires; otherwise the title stays as it was.
    const auto Premiere = std::find_if(FCellules->cbegin(), FCellules->cend(), [](const TypeInfosCell& ACellule) {
      return ACellule.FCellPos.X != 0 || ACellule.FCellPos.Y != 0;
    });
    if (Premiere != FCellules->cend())
      PanelTitre->SetCaption(
          Format(String(FicheStatistiquesListe_RS_Plage), {FSource->GetReferenceCellule(Premiere->FCellPos),
                                                           FSource->GetReferenceCellule(FCellules->last().FCellPos)}));
  }
  // Removes the message that SignalerSelection put over the window before the pages are computed
  // again.
  if (!GetShowCaption().isEmpty()) SetShowCaption(String());
  for (IFicheStats* Page : Pages())
    Page->Actualiser();
}

void TFormSkinListeStats::Reinitialiser() {
  PanelTitre->SetCaption(String(FicheStatistiquesListe_RS_SelectionnerCellules));
  // The numeric page does nothing on this call and keeps its rows until the next Actualiser.
  for (IFicheStats* Page : Pages())
    Page->Reinitialiser();
}

void TFormSkinListeStats::SignalerSelection() { SetShowCaption(String(FicheStatistiquesListe_RS_EnCoursDeSelection)); }

bool TFormSkinListeStats::AvecResultats() {
  const QList<IFicheStats*> Liste = Pages();
  return std::any_of(Liste.begin(), Liste.end(), [](IFicheStats* APage) { return APage->AvecResultats(); });
}

void TFormSkinListeStats::Positionner() {
  TComposantImplemente::Positionner();
  // Must come before the tests below, because AvecResultats on the numeric page looks at the rows
  // computed last. The point and histogram page has priority, then the numeric one; the pie page
  // is chosen otherwise, whether or not it has results.
  Actualiser();
  if (FFichePointHisto != nullptr && FFichePointHisto->AvecResultats())
    PageCtrlStats->SetActivePage(TSHistoBase);
  else if (FFicheFonctions != nullptr && FFicheFonctions->AvecResultats())
    PageCtrlStats->SetActivePage(TSFunc);
  else
    PageCtrlStats->SetActivePage(TSPie);
}

IRef<IFicheStats> TInstanciateurStatistiquesListe::CreerFicheStatistiques(TControl* AControle,
                                                                          const IRef<IDataSourceListe>& ASource) {
  TComponent* Proprietaire = Application().GetMainForm();
  // The search starts at the control's parent and stops at the nearest form. A nil control, or one
  // with no form above it, leaves the main form as owner.
  for (TWinControl* Parent = AControle ? AControle->GetParent() : nullptr; Parent; Parent = Parent->GetParent())
    if (auto* const Fiche = dynamic_cast<TCustomForm*>(Parent)) {
      Proprietaire = Fiche;
      break;
    }
  return IRef<IFicheStats>(static_cast<IFicheStats*>(new TFormSkinListeStats(Proprietaire, ASource)));
}

IRef<IInstanciateurStatistiquesListe> TInstanciateursServicesListe::GetInstanciateurStatistiquesListe() {
  return IRef<IInstanciateurStatistiquesListe>(Creer<TInstanciateurStatistiquesListe>());
}
