/*
 * Draws a chart from the columns or cells selected in a list: a cloud of points or a count per
 * text for one column, sums or counts by group for two. The choice comes from the list, through
 * Actualiser, or from the two combo boxes; both lead to GenererGraphique, which fetches the cells,
 * sets the ordinate type and calls the one-column or two-column method. Combo items and FColonnes
 * share the same order, so one index serves both. FEnConstruction keeps a generation from starting
 * inside another, and FTypeOrd also decides how the axis and the target text write their values.
 */
#include "gui/listes/statistiques/FicheGenerationGraphiquePointHisto.h"

#include "gui/controles/ZvLabel.h"
#include "gui/controles/editions/ZvComboBox.h"
#include "gui/fenetres/ZvPanelTitre.h"
#include "gui/graphes/ZvGraphiques.h"
#include "gui/listes/colonnes/TypeInfoColonne.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// A TColor holds red in its low byte, the reverse of HTML notation.
constexpr TColor Rouge = 0x0000FF;

// NaN would break the ordering that std::stable_sort needs and spoil a sum, so it counts as 0.
double ValeurOuZero(const TypeInfosCell& ACellule) {
  const double Valeur = ACellule.GetStatDouble();
  return std::isnan(Valeur) ? 0 : Valeur;
}

}  // namespace

bool EstValeurNumerique(const TypeInfosCell& ACellule) {
  if (ACellule.FDrawCell == TypeDrawCell::dwDate) return ACellule.FValue > 0;
  return EstGenreNumerique(ACellule.FDrawCell);
}

TFormGenerationGraphiquePointHisto::TFormGenerationGraphiquePointHisto(TComponent* AOwner,
                                                                       const IRef<IDataSourceListe>& ASource)
    : TComposantImplemente(AOwner, String(FicheGenerationGraphiquePointHisto_RS_Graphique)), FSource(ASource) {
  PanelTitre = new TZvCustomPanelTitre(this);
  PanelTitre->SetParent(this);
  PanelTitre->SetAlign(TAlign::alTop);
  PanelTitre->SetCaption(String(FicheGenerationGraphiquePointHisto_RS_ColonneOrd));
  CBColonneOrd = new TZvComboBox(this);
  LblCaptionColAbs = new TZvLabel(this);
  LblCaptionColAbs->SetCaption(String(FicheGenerationGraphiquePointHisto_RS_ColonneAbs));
  CBColonneAbs = new TZvComboBox(this);
  for (TControl* Controle : std::initializer_list<TControl*>{CBColonneOrd, LblCaptionColAbs, CBColonneAbs})
    PanelTitre->AjouterControle(Controle, 0, 5);
  ZvGraphique = new TZvGraphique(this);
  ZvGraphique->SetParent(this);
  ZvGraphique->SetAlign(TAlign::alClient);
  TGraphDrawOptions& Dessin = ZvGraphique->GraphDrawOptions();
  Dessin.SetShowLegend(false);
  Dessin.SetSelectionAbscisse(false);
  ZvGraphique->OnOrdTxtEvt = [this](TZvDrawGraphique*, double AOrd, String& ACaption) {
    ACaption = FormaterOrdonnee(AOrd);
  };
  ZvGraphique->OnTargetTextEvent = [this](TZvDrawGraphique*, Integer, Integer, double AAbs, double AOrd,
                                          String& ATexte) {
    const std::vector<TZvDrawGraphique::TAbscisse>& Abscisses = ZvGraphique->GetAbscisses();
    // The position is cut down to a rank: 2.7 reads label 2 and a negative one label 0. Past the
    // last label, the text starts with an empty name.
    const auto Rang = std::size_t(std::max(std::trunc(AAbs), 0.0));
    ATexte = (Rang < Abscisses.size() ? Abscisses[Rang].AbsText : String()) + u" - "_s + FormaterOrdonnee(AOrd);
  };
  // FCellules points at the source's own list and is not a copy, so clearing it in ChoisirColonnes
  // clears the source's cells. It stays null when the source has no IDataAccess.
  if (const IRef<IDataAccess> Acces = Interroger<IDataAccess>(FSource)) FCellules = &Acces->GetCellules();
  String Tri1, Tri2;
  FColonnes = FSource->GetColonnes(Tri1, Tri2);
  if (FColonnes.isEmpty()) {
    ZvGraphique->SetVisible(false);
    CBColonneOrd->SetEnabled(false);
    return;
  }
  Integer ItemTri = 0;
  for (qsizetype I = 0; I < FColonnes.size(); ++I) {
    const String Titre = FColonnes[I]->TitreLong;
    CBColonneOrd->AddItem(Titre.isEmpty() ? String::number(I + 1) : Titre);
    CBColonneAbs->AddItem(Titre.isEmpty() ? String::number(I + 1) : Titre);
    if (FColonnes[I]->Nom == Tri1 && !Tri1.isEmpty()) ItemTri = Integer(I);
  }
  CBColonneOrd->SetItemIndex(ItemTri);
  CBColonneAbs->SetItemIndex(0);
  // The handlers are attached after the first indexes are set, so building the form cannot start a
  // chart through them.
  CBColonneOrd->OnChange = [this](TObject* ASender) { CBColonneOrdChange(ASender); };
  CBColonneAbs->OnChange = [this](TObject* ASender) { CBColonneAbsChange(ASender); };
}

TAbstractInfoColonneBase* TFormGenerationGraphiquePointHisto::ColonneChoisie(const TZvComboBox& ACombo) const {
  const Integer Index = ACombo.GetItemIndex();
  return Index >= 0 && Index < FColonnes.size() ? FColonnes[Index] : nullptr;
}

bool TFormGenerationGraphiquePointHisto::AvecResultats() { return ZvGraphique->Series().Count() > 0; }

void TFormGenerationGraphiquePointHisto::ReinitialiserGraphique() {
  ZvGraphique->Series().Vider();
  ZvGraphique->GraphStrings().SetOrdString(String());
  ZvGraphique->GraphStrings().SetAbsString(String());
  ZvGraphique->GraphStrings().SetTitle(String(FicheGenerationGraphiquePointHisto_RS_Invite));
  ZvGraphique->GraphAxisOptions().SetAbsLabelOnAbsLine(false);
}

// Takes the first two selected columns in list order, not in the order they were picked: the first
// becomes the ordinate, the second the abscissa. With columns 1, 4 and 6 selected, 6 is ignored.
// An index of -1 leaves a combo box without a choice.
void TFormGenerationGraphiquePointHisto::Actualiser() {
  ReinitialiserGraphique();
  if (FCellules != nullptr) {
    // The columns the user selected whole in the list.
    QList<Integer> Choisies;
    for (qsizetype I = 0; I < FColonnes.size() && Choisies.size() < 2; ++I)
      if (FColonnes[I]->Selected) Choisies.append(Integer(I));
    FColonneOrd = Choisies.size() > 0 ? FColonnes[Choisies[0]] : nullptr;
    FColonneAbs = Choisies.size() > 1 ? FColonnes[Choisies[1]] : nullptr;
    CBColonneOrd->SetItemIndex(Choisies.size() > 0 ? Choisies[0] : -1);
    CBColonneAbs->SetItemIndex(Choisies.size() > 1 ? Choisies[1] : -1);
    MettreEnEvidence();
    GenererGraphique();
  }
  CBColonneAbs->SetEnabled(CBColonneOrd->GetItemIndex() >= 0);
}

// Empties the cells cached in the chosen columns too, so that CellulesColonne loads them again
// next time.
void TFormGenerationGraphiquePointHisto::Reinitialiser() {
  ReinitialiserGraphique();
  FSource->Vider();
  for (TAbstractInfoColonneBase* Colonne : {FColonneOrd, FColonneAbs})
    if (Colonne != nullptr) Colonne->FStatInfosCell.clear();
}

void TFormGenerationGraphiquePointHisto::MettreEnEvidence() {
  // With no abscissa, the ordinate column is passed in both places.
  FSource->MettreEnEvidenceColonnes(FColonneOrd, FColonneAbs != nullptr ? FColonneAbs : FColonneOrd);
}

void TFormGenerationGraphiquePointHisto::CBColonneOrdChange(TObject*) {
  if (CBColonneOrd->GetItemIndex() < 0) {
    Reinitialiser();
    return;
  }
  CBColonneAbs->SetEnabled(true);
  ChoisirColonnes();
  GenererGraphique();
}

// Clears the freely selected cells first, so that the fallback in GenererGraphique does not chart
// an old selection in place of the chosen column. An abscissa box without a choice leaves
// FColonneAbs as it was.
void TFormGenerationGraphiquePointHisto::ChoisirColonnes() {
  if (FCellules != nullptr) FCellules->clear();
  FColonneOrd = ColonneChoisie(*CBColonneOrd);
  if (FColonneOrd == nullptr) {
    FSource->MettreEnEvidenceColonnes(nullptr, nullptr);
    return;
  }
  if (TAbstractInfoColonneBase* const Abscisse = ColonneChoisie(*CBColonneAbs)) FColonneAbs = Abscisse;
  MettreEnEvidence();
}

void TFormGenerationGraphiquePointHisto::CBColonneAbsChange(TObject*) {
  FColonneAbs = ColonneChoisie(*CBColonneAbs);
  if (FColonneAbs != nullptr) {
    FSource->ChargerCellulesColonne(FColonneAbs);
    MettreEnEvidence();
  }
  GenererGraphique();
}

// Loads a column only when its cache is empty. The list comes back by value, so the sort in
// GenererUneColonne leaves the column's own order alone.
QList<TypeInfosCell> TFormGenerationGraphiquePointHisto::CellulesColonne(TAbstractInfoColonneBase* AColonne) {
  if (AColonne == nullptr) return {};
  if (AColonne->FStatInfosCell.isEmpty()) FSource->ChargerCellulesColonne(AColonne);
  return AColonne->FStatInfosCell;
}

String TFormGenerationGraphiquePointHisto::FormaterOrdonnee(double AValeur) {
  TypeInfosCell Cellule;
  switch (FTypeOrd) {
  // Rounded to four decimals: 12.345678 becomes 123457 / 10000 = 12.3457.
  case TypeDrawCell::dwCurrency: Cellule.CreateMonetaire(std::round(AValeur * 10000) / 10000, 0, u"€"_s, false); break;
  case TypeDrawCell::dwDate:
    Cellule.CreateDate(TDateTime(AValeur), {TypeElementDateTimeFormat::dfAnnee4Digits}, TDateTime(0));
    break;
  case TypeDrawCell::dwTime: Cellule.CreateTime(TDateTime(AValeur)); break;
  case TypeDrawCell::dwDuree: Cellule.CreateDuree(AValeur, nullptr, TypeAffichageZero::azVide); break;
  case TypeDrawCell::dwNote:
  case TypeDrawCell::dwNoteBareme: Cellule.CreateNote(nullptr, AValeur, true, false, true, false); break;
  case TypeDrawCell::dwBareme: Cellule.CreateBareme(nullptr, AValeur, true); break;
  case TypeDrawCell::dwBonus: Cellule.CreateBonus(nullptr, AValeur); break;
  default: Cellule.CreateNombre(AValeur, 0, TypeAffichageZero::azDefaut, false); break;
  }
  return Cellule.ToString(TypeInfoCellExport::iceStat);
}

// Columns come first; only when neither gives a cell does it fall back to the cells of FCellules
// that share the first one's column. ReinitialiserGraphique runs at the start, so when no case
// below applies the chart stays empty under its invitation title.
void TFormGenerationGraphiquePointHisto::GenererGraphique() {
  if (FEnConstruction) return;
  ReinitialiserGraphique();
  FEnConstruction = true;
  FTypeOrd = TypeDrawCell::dwDefault;
  String TitreOrd = String(FicheGenerationGraphiquePointHisto_RS_SelectionPersonnalisee);
  String TitreAbs;
  QList<TypeInfosCell> Ordonnees = CellulesColonne(FColonneOrd);
  if (!Ordonnees.isEmpty()) {
    TitreOrd = FColonneOrd->TitreLong;
    FTypeOrd = FColonneOrd->FStatTypeCell;
  }
  QList<TypeInfosCell> Abscisses = CellulesColonne(FColonneAbs);
  if (FColonneAbs != nullptr) TitreAbs = FColonneAbs->TitreLong;
  if (Ordonnees.isEmpty() && Abscisses.isEmpty()) {
    if (FCellules == nullptr || FCellules->isEmpty()) {
      // Fin does not exist yet, so this exit lowers the flag itself; left raised, it would block
      // every later generation.
      FEnConstruction = false;
      Reinitialiser();
      return;
    }
    // The first selected cell and the others of its column, in selection order.
    const Integer Colonne = FCellules->first().FCellPos.X;
    for (const TypeInfosCell& Cellule : *FCellules)
      if (Cellule.FCellPos.X == Colonne) Ordonnees.append(Cellule);
    FTypeOrd = Ordonnees.first().FDrawCell;
  }
  ZvGraphique->Series().Vider();
  ZvGraphique->BeginUpdate();
  // Runs when the method ends, after the chosen case has made its abscissae. It pairs EndUpdate
  // with BeginUpdate and lowers the flag on each way out from here.
  const TALaSortie Fin([this] {
    // The labels of the abscissae alternate grey and white.
    std::vector<TZvDrawGraphique::TAbscisse>& Etiquettes = ZvGraphique->GetAbscisses();
    for (std::size_t I = 0; I < Etiquettes.size(); ++I)
      Etiquettes[I].AbsLblBrushColor = I % 2 == 0 ? 0xC0C0C0 : 0xFFFFFF;
    ZvGraphique->EndUpdate();
    FEnConstruction = false;
  });
  ZvGraphique->GraphAxisOptions().SetAutoOrds(true);
  // Two columns are paired by index, so they must have the same number of cells; with different
  // counts nothing is drawn.
  if (!Ordonnees.isEmpty() && Abscisses.isEmpty())
    GenererUneColonne(Ordonnees, TitreOrd);
  else if (!Ordonnees.isEmpty() && Ordonnees.size() == Abscisses.size())
    GenererDeuxColonnes(Ordonnees, Abscisses, TitreOrd, TitreAbs);
}

void TFormGenerationGraphiquePointHisto::GenererUneColonne(QList<TypeInfosCell>& ACellules, const String& ATitre) {
  ZvGraphique->SetEncadrementSerie(false);
  ZvGraphique->GraphAxisOptions().SetAbsLabelOnAbsLine(true);
  ZvGraphique->GraphBarSizes().SetMinMaxSize(ZvGraphique->ScaleLength(20), ZvGraphique->ScaleLength(100));
  // For 10 numeric cells N is 3: the sorted values are dealt in turn to 3 series, so ranks 1 to 3
  // share the first abscissa, 4 to 6 the second, and the tenth stands alone in the fourth. An
  // abscissa is labelled with the last rank it can hold: 3, 6, 9 and so on.
  const Integer N = Integer(std::sqrt(double(ACellules.size())));
  if (EstGenreNumerique(FTypeOrd)) {
    std::stable_sort(ACellules.begin(), ACellules.end(),
                     [](const TypeInfosCell& A, const TypeInfosCell& B) { return ValeurOuZero(A) < ValeurOuZero(B); });
    std::vector<TSerie*> Series;
    for (Integer I = 1; I <= N; ++I)
      Series.push_back(ZvGraphique->NewSerie(String::number(I), Rouge, TypeGenreSerie::gsPoints));
    std::size_t Suivante = 0;
    for (TypeInfosCell& Cellule : ACellules) {
      // A skipped cell takes no turn, so it leaves no gap in the groups.
      if (Series.empty() || !EstValeurNumerique(Cellule)) continue;
      Series[Suivante]->AjouterValeurCouleurSerie(Cellule.ToString(TypeInfoCellExport::iceCsv),
                                                  Cellule.GetStatDouble());
      Suivante = (Suivante + 1) % Series.size();
    }
    ZvGraphique->EnsureAbscisses();
    std::vector<TZvDrawGraphique::TAbscisse>& Abscisses = ZvGraphique->GetAbscisses();
    for (std::size_t K = 0; K < Abscisses.size(); ++K)
      Abscisses[K] = TZvDrawGraphique::TAbscisse::Default(String::number((Integer(K) + 1) * N));
    ZvGraphique->GraphStrings().SetTitle(Format(String(FicheGenerationGraphiquePointHisto_RS_Nuage), {ATitre}));
    return;
  }
  // Ordered by text, so that the bars come in the same order each time.
  std::map<String, Integer> Comptes;
  // Cells reading A, B, A and an empty one give two bars, A at 2 and B at 1.
  for (TypeInfosCell& Cellule : ACellules) {
    const String Texte = Cellule.ToString(TypeInfoCellExport::iceStat);
    if (!Texte.isEmpty()) ++Comptes[Texte];
  }
  TSerie* const Serie = ZvGraphique->NewSerie(String(), Rouge, TypeGenreSerie::gsBarres);
  for (const auto& [Texte, Nombre] : Comptes)
    Serie->AjouterValeurCouleurSerie(Texte, Nombre);
  ZvGraphique->EnsureAbscisses();
  for (TZvDrawGraphique::TAbscisse& Abscisse : ZvGraphique->GetAbscisses())
    Abscisse = TZvDrawGraphique::TAbscisse::Default(String());
  TGraphAxisOptions& Axes = ZvGraphique->GraphAxisOptions();
  Axes.SetAbsLabelOnAbsLine(false);
  // The automatic range computed once, then kept from 0.
  Axes.SetAutoOrds(false);
  Axes.SetAutoOrds(true);
  Axes.SetAutoOrds(false);
  Axes.SetMinOrd(0);
  ZvGraphique->GraphStrings().SetTitle(Format(String(FicheGenerationGraphiquePointHisto_RS_Repartition), {ATitre}));
}

void TFormGenerationGraphiquePointHisto::GenererDeuxColonnes(QList<TypeInfosCell>& AOrdonnees,
                                                             QList<TypeInfosCell>& AAbscisses, const String& ATitreOrd,
                                                             const String& ATitreAbs) {
  ZvGraphique->SetEncadrementSerie(true);
  std::map<String, double> Sommes;
  // Pairs (10, 2), (5, 2) and (3, 4), ordinate first, give 15 for 2 and 3 for 4. A pair with a
  // side that is not numeric is left out, and one numeric pair is enough to choose sums over
  // counts.
  for (qsizetype I = 0; I < AOrdonnees.size(); ++I)
    if (EstValeurNumerique(AOrdonnees[I]) && EstValeurNumerique(AAbscisses[I]))
      Sommes[AAbscisses[I].ToString(TypeInfoCellExport::iceStat)] += ValeurOuZero(AOrdonnees[I]);
  if (!Sommes.empty()) {
    TSerie* const Serie = ZvGraphique->NewSerie(String(), Rouge, TypeGenreSerie::gsBarres);
    Serie->FAfficherMoyenne = true;
    for (const auto& [Texte, Somme] : Sommes)
      Serie->AjouterValeurCouleurSerie(Texte, Somme);
    // The map hands over its keys in text order, 10 before 2, so the series is sorted once filled.
    Serie->Trier();
    ZvGraphique->GraphStrings().SetTitle(
        Format(String(FicheGenerationGraphiquePointHisto_RS_RepartitionValeurs), {ATitreOrd, ATitreAbs}));
    return;
  }
  // With no numeric pair, combinations are counted. Pairs (x, A), (x, A), (y, A) and (x, B),
  // ordinate first, make series A with bars "A - x" at 2 and "A - y" at 1, and series B with "B -
  // x" at 1. A pair with an empty text is not counted.
  std::map<String, std::map<String, Integer>> Comptes;
  for (qsizetype I = 0; I < AOrdonnees.size(); ++I) {
    const String Ordonnee = AOrdonnees[I].ToString(TypeInfoCellExport::iceStat);
    const String Abscisse = AAbscisses[I].ToString(TypeInfoCellExport::iceStat);
    if (!Ordonnee.isEmpty() && !Abscisse.isEmpty()) ++Comptes[Abscisse][Ordonnee];
  }
  for (const auto& [Abscisse, Groupe] : Comptes) {
    // Read before NewSerie adds one, so the first series takes colour 0; past the end of the
    // palette the colours start again.
    const Integer Numero = ZvGraphique->Series().Count();
    TSerie* const Serie = ZvGraphique->NewSerie(
        Abscisse, CouleursStatistiques[std::size_t(Numero) % CouleursStatistiques.size()], TypeGenreSerie::gsBarres);
    for (const auto& [Ordonnee, Nombre] : Groupe)
      Serie->AjouterValeurCouleurSerie(Abscisse + u" - "_s + Ordonnee, Nombre);
  }
  ZvGraphique->GraphStrings().SetTitle(
      Format(String(FicheGenerationGraphiquePointHisto_RS_RepartitionPar), {ATitreOrd, ATitreAbs}));
}
