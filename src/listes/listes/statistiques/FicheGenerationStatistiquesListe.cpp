/*
 * Builds a page that splits a list's cells into groups, draws the groups as a pie and breaks a
 * clicked slice down into a counted list of texts. The cells, the positions of each group's cells
 * and the grouped values belong to the data object behind FSource; the page holds pointers to them
 * and reads them afresh at each display. Actualiser and the source combo box choose the source
 * column, then AfficherRepartition fills the pie from the grouped values. A click goes from the
 * slice to its group's positions, from there to the cells and their texts, and ends in
 * FTableValeurs, which feeds ValueList through two small column classes. The group positions index
 * the cell list, so they mean something only for the cells they were computed from.
 */
#include "listes/listes/statistiques/FicheGenerationStatistiquesListe.h"

#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/fenetres/ZvSplitter.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "controles/graphes/ZvPieGraph.h"
#include "listes/listes/colonnes/TypeInfoColonne.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/statistiques/FicheGenerationGraphiquePointHisto.h"
#include "listes/listes/tables/XiTableAffListe.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"

#include <algorithm>
#include <map>

// The rows of the value list in the order they were given.
class TXiValeursListe final : public TXiTableAffListe<TLigneValeur> {
  NORVIK_CLASSE(TXiValeursListe, TXiTableAffListe<TLigneValeur>);

public:
  // FOrdre and FVisible are given as texts, so renaming these members of TLigneValeur means
  // changing the texts here as well.
  TXiValeursListe() { DeclarerChampsTechniques(String(), String(), String(), String(), u"FOrdre"_s, u"FVisible"_s); }
  // FOrdre is unsigned, so the two values are compared and not subtracted: 1 - 2 would wrap to a
  // huge positive number. PieGraphValueClick numbers its rows from 1 upwards, so two rows of one
  // fill do not tie.
  bool CompareParCle(const TLigneValeur& A, const TLigneValeur& B, Integer, Integer& AResultat) override {
    AResultat = A.FOrdre < B.FOrdre ? -1 : (A.FOrdre > B.FOrdre ? 1 : 0);
    return true;
  }

protected:
  ~TXiValeursListe() override = default;
};

namespace {

// The text or the count of a row of the value list.
class TColonneValeur final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneValeur, TAbstractInfoColonneBase);

public:
  TColonneValeur(const TXiValeursListe& ATable, bool ACompte, Integer ALargeur) : FTable(ATable), FCompte(ACompte) {
    const String Titre =
        String(ACompte ? FicheGenerationStatistiquesListe_RS_Occurence : FicheGenerationStatistiquesListe_RS_Libelle);
    CreateTitre(ACompte ? u"Occurence"_s : u"Libelle"_s, Titre, Titre, ALargeur, String(), false, nullptr);
  }
  // Reads the row afresh from the table at each call, so a refilled table needs no change to the
  // columns. A number without a row gives false and leaves AInfosCell untouched.
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    const TLigneValeur* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abNil);
    if (Ligne == nullptr) return false;
    AInfosCell.CreateStd(FCompte ? String::number(Ligne->FOccurences) : Ligne->FLibelle,
                         FCompte ? TAlignment::taRightJustify : TAlignment::taLeftJustify, String());
    return true;
  }

protected:
  ~TColonneValeur() override = default;

private:
  // A reference, not ownership: the table must exist for as long as the list can ask this column
  // for a cell. The form's destructor removes the columns for this reason.
  const TXiValeursListe& FTable;
  bool FCompte;
};

}  // namespace

TFormGenerationStatistiquesListe::TFormGenerationStatistiquesListe(TComponent* AOwner,
                                                                   const IRef<IDataSourceListe>& ASource)
    : TComposantImplemente(AOwner, String(FicheGenerationStatistiquesListe_RS_Graphique)),
      FSource(ASource),
      FTableValeurs(Creer<TXiValeursListe>()) {
  PreparerPageStatistiques(*this);
  PanelRight = new TZvSkinPanel(this);
  PanelRight->SetParent(this);
  PanelRight->SetAlign(TAlign::alRight);
  PanelRight->SetWidth(296);
  PanelTitreRight = new TZvCustomPanelTitre(this);
  PanelTitreRight->SetParent(PanelRight);
  PanelTitreRight->SetAlign(TAlign::alTop);
  PanelTitreRight->SetHeight(26);
  PanelTitreRight->SetBouton(BoutonAide, true);
  PanelTitreRight->SetCaption(String(FicheGenerationStatistiquesListe_RS_AfficherLibelles));
  CBCaptions = new TZvComboBox(this);
  PanelTitreRight->AjouterControle(CBCaptions, 0, 5);
  // Of the controls at the bottom, the lowest comes first: the legend, then its splitter above it.
  SBLegend = new TZvScrollBox(this);
  SBLegend->SetParent(PanelRight);
  SBLegend->SetBounds(0, 400, 296, 189);
  SBLegend->SetAlign(TAlign::alBottom);
  PieLegend = new TZvPieLegend(this);
  PieLegend->SetParent(SBLegend);
  PieLegend->SetAlign(TAlign::alTop);
  PieLegend->SetHeight(137);
  ZvSplitterRight = new TZvSplitter(this);
  ZvSplitterRight->SetParent(PanelRight);
  ZvSplitterRight->SetBounds(0, 0, 296, 8);
  ZvSplitterRight->SetAlign(TAlign::alBottom);
  ZvSplitterRight->SetCursor(crSizeNS);
  LblValues = new TZvLabel(this);
  LblValues->SetParent(PanelRight);
  LblValues->SetAutoSize(false);
  LblValues->SetAlign(TAlign::alTop);
  LblValues->SetHeight(23);
  LblValues->SetAlignment(TAlignment::taCenter);
  LblValues->SetLayout(TTextLayout::tlCenter);
  LblValues->SetLblStyle(TypeLblStyle::LMainInformation);
  ValueList = new TZvSkinListe(this);
  ValueList->SetParent(PanelRight);
  ValueList->SetAlign(TAlign::alClient);
  ValueList->AjouterColonne(new TColonneValeur(*FTableValeurs, false, 200));
  ValueList->AjouterColonne(new TColonneValeur(*FTableValeurs, true, 90));
  ValueList->SetFixedCols(0);
  // Whole rows, no grid lines, a vertical bar only.
  ValueList->SetOptions(ValueList->GetOptions() -
                        TListOptions{TListOption::goVertLine, TListOption::goHorzLine, TListOption::goCellSelect});
  ValueList->SetScrollBars(TScrollStyle::ssVertical);
  ValueList->SetInterfaceur(FTableValeurs->GetInterfaceur());
  PanelLeft = new TZvSkinPanel(this);
  PanelLeft->SetParent(this);
  PanelLeft->SetAlign(TAlign::alClient);
  PanelTitreLeft = new TZvCustomPanelTitre(this);
  PanelTitreLeft->SetParent(PanelLeft);
  PanelTitreLeft->SetAlign(TAlign::alTop);
  PanelTitreLeft->SetHeight(26);
  PanelTitreLeft->SetCaption(String(FicheGenerationStatistiquesListe_RS_DonneesSource));
  CBColonnes = new TZvComboBox(this);
  PanelTitreLeft->AjouterControle(CBColonnes, 0, 5);
  PanelTitreLeft->AjouterSeparateur(0);
  ZvSplitterGraph = new TZvSplitter(this);
  ZvSplitterGraph->SetParent(PanelLeft);
  ZvSplitterGraph->SetAlign(TAlign::alRight);
  ZvSplitterGraph->SetWidth(8);
  PieGraph = new TZvPieGraph(this);
  PieGraph->SetParent(PanelLeft);
  PieGraph->SetAlign(TAlign::alClient);
  PieGraph->SetLegend(PieLegend);
  PieGraph->Font().SetName(NomPolicePelmFont);
  PieGraph->TitleFontSize = 11;
  OnPostResize = [this](TObject*) { ZvSkinFormPostResize(); };
  PieGraph->OnValueClick = [this](TZvPieGraph*, TGraphValue* AValue, Integer, Integer) { PieGraphValueClick(AValue); };

  // Without IDataAccess the three pointers stay nil, and the methods that use them test for it.
  // They point into containers owned by the data object, which FSource keeps alive.
  if (const IRef<IDataAccess> Acces = Interroger<IDataAccess>(FSource)) {
    FCellules = &Acces->GetCellules();
    FCellulesParLibelle = &Acces->GetCellulesParLibelle();
    FValeursGroupees = &Acces->GetValeursGroupees();
  }
  String Tri1, Tri2;
  FColonnes = FSource->GetColonnes(Tri1, Tri2);
  // With no column to offer, the constructor stops before the combo boxes get items or handlers.
  if (FColonnes.isEmpty()) {
    PieGraph->SetVisible(false);
    CBColonnes->SetEnabled(false);
    return;
  }
  Integer ItemTri = 0;
  // This extra first item shifts the captions combo box by one: column 0 is item 1 there but item
  // 0 in CBColonnes. CBCaptionsChange subtracts the one again.
  CBCaptions->AddItem(String(FicheGenerationStatistiquesListe_RS_DonneesSources));
  for (qsizetype I = 0; I < FColonnes.size(); ++I) {
    // A column without a long title is shown by its position counted from 1, so the third one
    // reads "3".
    const String Titre = FColonnes[I]->TitreLong.isEmpty() ? String::number(I + 1) : FColonnes[I]->TitreLong;
    CBColonnes->AddItem(Titre);
    CBCaptions->AddItem(Titre);
    // Preselects the column the list is sorted by first; the first column stays chosen if there is
    // no sort or no name matches.
    if (!Tri1.isEmpty() && FColonnes[I]->Nom == Tri1) ItemTri = Integer(I);
  }
  // The handlers are attached after the initial items are set, so this setup cannot start a column
  // load.
  CBColonnes->SetItemIndex(ItemTri);
  CBCaptions->SetItemIndex(0);
  CBColonnes->OnChange = [this](TObject* ASender) { CBColonnesChange(ASender); };
  CBCaptions->OnChange = [this](TObject* ASender) { CBCaptionsChange(ASender); };
}

// Members, FTableValeurs among them, are destroyed after this body but before the base class. The
// list's link to the table and the columns that refer to it are therefore taken off while the
// table still exists.
TFormGenerationStatistiquesListe::~TFormGenerationStatistiquesListe() {
  ValueList->SetInterfaceur(nullptr);
  ValueList->SupprimerColonnes();
}

// An index out of range gives nil, which callers rely on: -1 stands for no selected item, and also
// for the first item of the captions combo box once shifted.
TAbstractInfoColonneBase* TFormGenerationStatistiquesListe::ColonneChoisie(Integer AIndex) const {
  return AIndex >= 0 && AIndex < FColonnes.size() ? FColonnes[AIndex] : nullptr;
}

bool TFormGenerationStatistiquesListe::AvecResultats() { return PieGraph->Values().Count() > 0; }

std::vector<TLigneValeur> TFormGenerationStatistiquesListe::LignesValeurs() const {
  std::vector<TLigneValeur> Resultat;
  // Ranks start at 1 and follow the sorted order; each is turned into a row number before the row
  // is read.
  for (Integer Rang = 1; Rang <= FTableValeurs->GetNombreLignesTriees(); ++Rang)
    if (const TLigneValeur* const Ligne =
            FTableValeurs->Article(FTableValeurs->GetNumeroAuRang(Rang), TypeArticleAbsent::abNil))
      Resultat.push_back(*Ligne);
  return Resultat;
}

void TFormGenerationStatistiquesListe::ViderValeurs() {
  FTableValeurs->Vider();
  FTableValeurs->ValiderModifications();
  ValueList->SetNombreLignes(0);
}

void TFormGenerationStatistiquesListe::ViderAffichage() {
  ViderValeurs();
  PieGraph->Values().Vider();
  PieGraph->RecalcTotal();
  PieGraph->SetCaption(String());
}

void TFormGenerationStatistiquesListe::Actualiser() {
  ViderAffichage();
  if (FCellules == nullptr) return;
  TAbstractInfoColonneBase* Choisie = nullptr;
  Integer Nombre = 0;
  // Keeps the first selected column while counting them all. With two selected, Nombre ends at 2
  // and the source becomes nil, which stands for a free selection of cells; indexOf then gives -1
  // and the combo box shows no item.
  for (TAbstractInfoColonneBase* Colonne : FColonnes)
    if (Colonne->Selected && ++Nombre == 1) Choisie = Colonne;
  FColonneSource = Nombre == 1 ? Choisie : nullptr;
  CBColonnes->SetItemIndex(Integer(FColonnes.indexOf(FColonneSource)));
  MettreEnEvidence();
  AfficherRepartition();
}

void TFormGenerationStatistiquesListe::Reinitialiser() {
  ViderAffichage();
  FSource->Vider();
  // Drops the cells kept in the two columns in use. Both pointers may be nil or name the same
  // column, and clearing twice does no harm.
  for (TAbstractInfoColonneBase* Colonne : {FColonneSource, FColonneLibelles})
    if (Colonne != nullptr) Colonne->FStatInfosCell.clear();
}

void TFormGenerationStatistiquesListe::MettreEnEvidence() {
  // Without a label column the source column is passed twice, so the second argument is nil only
  // when there is no source column either.
  FSource->MettreEnEvidenceColonnes(FColonneSource, FColonneLibelles != nullptr ? FColonneLibelles : FColonneSource);
}

void TFormGenerationStatistiquesListe::CBColonnesChange(TObject*) {
  ChoisirColonneSource();
  AfficherRepartition();
  ViderValeurs();
  LblValues->SetCaption(String());
}

void TFormGenerationStatistiquesListe::ChoisirColonneSource() {
  // Emptied before the load, so a failed load or an empty choice does not leave the previous
  // column's cells behind. This is the data object's own list, not a copy.
  if (FCellules != nullptr) FCellules->clear();
  FColonneSource = ColonneChoisie(CBColonnes->GetItemIndex());
  if (FColonneSource == nullptr) {
    FSource->MettreEnEvidenceColonnes(nullptr, FColonneLibelles);
    return;
  }
  if (FSource->ChargerCellulesColonne(FColonneSource) && FCellules != nullptr)
    *FCellules = FColonneSource->FStatInfosCell;
  MettreEnEvidence();
}

void TFormGenerationStatistiquesListe::CBCaptionsChange(TObject*) {
  // Emptied first for the same reason: if no column is chosen or its load fails,
  // PieGraphValueClick finds no label and falls back on the cells' own texts.
  FCellulesLibelles.clear();
  const Integer Index = CBCaptions->GetItemIndex();
  if (Index < 0) {
    FColonneLibelles = nullptr;
    return;
  }
  // The first item is the cells' own texts.
  FColonneLibelles = ColonneChoisie(Index - 1);
  if (FColonneLibelles != nullptr && FSource->ChargerCellulesColonne(FColonneLibelles))
    FCellulesLibelles = FColonneLibelles->FStatInfosCell;
  MettreEnEvidence();
  if (TGraphValue* const Choisie = PieGraph->GetSelected()) PieGraph->SelectValue(Choisie, true);
}

void TFormGenerationStatistiquesListe::AfficherRepartition() {
  // Stops a nested call while the pie is being filled; Fin lowers the flag again however the
  // method is left.
  if (FEnConstruction) return;
  ViderAffichage();
  FEnConstruction = true;
  const TALaSortie Fin([this] { FEnConstruction = false; });
  // ViderAffichage has just blanked the caption, so it stays blank when there is neither a source
  // column nor a cell.
  if (FColonneSource != nullptr)
    PieGraph->SetCaption(FColonneSource->TitreLong);
  else if (FCellules != nullptr && !FCellules->isEmpty())
    PieGraph->SetCaption(String(FicheGenerationStatistiquesListe_RS_SelectionPersonnalisee));
  const qsizetype Nombre = FValeursGroupees != nullptr ? FValeursGroupees->size() : 0;
  PieLegend->SetCaption(Format(String(FicheGenerationStatistiquesListe_RS_Series), {Integer(Nombre)}));
  if (Nombre > 0) {
    PieGraph->BeginUpdate();
    const TALaSortie FinMiseAJour([this] { PieGraph->EndUpdate(); });
    for (const TGroupedValues& Groupe : *FValeursGroupees)
      PieGraph->Values().AjouterValeurSimple(Groupe.FCaption, Groupe.FValue, Groupe.FColor);
    PieGraph->RecalcTotal();
  }
  // The legend takes its full height up to half the panel: in a panel of 480, a legend of 137 gets
  // 137 and one of 300 gets 240.
  SBLegend->SetHeight(std::min(PanelRight->Height() / 2, PieLegend->Height()));
}

void TFormGenerationStatistiquesListe::ZvSkinFormPostResize() {
  // H is the height that the value list and the legend share. With H at 400, rows needing 300 and
  // a legend of 250, the list is granted 200 and the legend gets 200. With rows needing 60, 340
  // remain and the legend gets its full 250. The lower bound of 0 covers a panel too small for
  // both.
  const Integer H = PanelRight->Height() - ValueList->Top() - ZvSplitterRight->Height();
  const Integer HauteurLignes = ValueList->GetRowCount() * ValueList->GetDefaultRowHeight();
  const Integer Legende = PieLegend->Height();
  // The legend shows cut, or the value list lacks room for its rows.
  if (SBLegend->Height() < Legende || ValueList->Height() < HauteurLignes)
    SBLegend->SetHeight(std::max(0, std::min(H - std::min(H / 2, HauteurLignes), Legende)));
}

// A nil value, a click that hits no slice, clears the selection but leaves the value list as it
// was. Otherwise the slice's name is the key that finds its cells' positions.
void TFormGenerationStatistiquesListe::PieGraphValueClick(TGraphValue* AValue) {
  PieGraph->ClearSelection();
  if (AValue == nullptr) return;
  PieGraph->SelectValue(AValue, false);
  ViderValeurs();
  std::map<String, Integer> Comptes;
  const bool AvecLibelles = CBCaptions->GetItemIndex() > 0;
  if (FCellulesParLibelle != nullptr && FCellules != nullptr) {
    const auto Groupe = FCellulesParLibelle->find(AValue->ValName);
    if (Groupe != FCellulesParLibelle->end()) {
      for (const Integer Position : Groupe->second.GetCopieTableau()) {
        // Positions of the last computation; the cells may have been emptied since.
        if (Position < 0 || Position >= FCellules->size()) continue;
        TypeInfosCell& Cellule = (*FCellules)[Position];
        String Texte = Cellule.ToString(TypeInfoCellExport::iceStat);
        if (AvecLibelles) {
          // Labels are matched by row, not by index, because the clicked group holds only some of
          // the rows: a cell at Y = 7 takes the text of the first label cell at Y = 7. If there is
          // none, or its text is empty, the cell's own text is counted.
          const auto Libelle =
              std::find_if(FCellulesLibelles.begin(), FCellulesLibelles.end(),
                           [&Cellule](const TypeInfosCell& A) { return A.FCellPos.Y == Cellule.FCellPos.Y; });
          if (Libelle != FCellulesLibelles.end()) {
            const String TexteLibelle = Libelle->ToString(TypeInfoCellExport::iceStat);
            if (!TexteLibelle.isEmpty()) Texte = TexteLibelle;
          }
        }
        ++Comptes[Texte];
      }
    }
  }
  std::vector<std::pair<String, Integer>> Lignes(Comptes.begin(), Comptes.end());
  // Counts of b = 2, a = 2 and c = 5 come out as c, a, b. Texts that differ only in case can
  // compare as equal; the stable sort keeps those in the map's order, so the result does not vary
  // between clicks.
  std::stable_sort(Lignes.begin(), Lignes.end(), [](const auto& A, const auto& B) {
    if (A.second != B.second) return A.second > B.second;
    return AnsiCompareText(A.first, B.first) < 0;
  });
  // The sorted position is stored in the row, since the table orders its rows by FOrdre through
  // CompareParCle.
  Cardinal Ordre = 0;
  for (const auto& [Texte, Nombre] : Lignes)
    FTableValeurs->Ajouter(TLigneValeur{++Ordre, true, Texte, Nombre});
  // The additions are validated before the sorted row count is read for the list.
  FTableValeurs->ValiderModifications();
  ValueList->SetNombreLignes(FTableValeurs->GetNombreLignesTriees());
  LblValues->SetCaption(Format(String(FicheGenerationStatistiquesListe_RS_ValeursDe), {AValue->ValName}));
}
