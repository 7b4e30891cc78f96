/*
 * Draws a chart from one or two columns of a list: a cloud of dots or bars of counts for one
 * column, bars of sums or of counts for two. The combo boxes, or the columns selected in the list
 * when Actualiser runs, set FColonneOrd and FColonneAbs. GenererGraphique then reads their cells,
 * which FSource loads on demand into each column, and falls back on the cells selected in the list
 * when neither column gives any. FEnConstruction keeps a second generation from starting inside
 * the first. When the chart redraws its buffer, DessinerComptesSuperposes adds the number of dots
 * that overlap.
 */
#include "listes/listes/statistiques/FicheGenerationGraphiquePointHisto.h"

#include "controles/controles/ZvLabel.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "controles/graphes/ZvGraphiques.h"
#include "listes/listes/colonnes/TypeInfoColonne.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Colours are written blue, green, red from the highest byte down, so 0x0000FF is pure red and
// 0xF0CAA6 has F0 of blue.
constexpr TColor Rouge = 0x0000FF;
constexpr TColor BleuCiel = 0xF0CAA6;
constexpr TColor BleuAlice = 0xFFF8F0;

double ValeurOuZero(const TypeInfosCell& ACellule) {
  const double Valeur = ACellule.GetStatDouble();
  // A NaN compares false with everything, which would break the ordering that the sort needs, and
  // it would spoil any sum it entered.
  return std::isnan(Valeur) ? 0 : Valeur;
}

}  // namespace

void PreparerPageStatistiques(TZvSkinForm& APage) {
  APage.SetBorderStyle(TFormBorderStyle::bsNone);
  APage.SetBounds(APage.Left(), APage.Top(), 780, 485);
  APage.SetPadding({3, 0, 3, 0});
  APage.SetKeyPreview(true);
  APage.SetShowHint(true);
}

bool EstValeurNumerique(const TypeInfosCell& ACellule) {
  // A date of 0 or less counts as no date. For the other kinds only the kind is judged, not the
  // value of the cell.
  if (ACellule.FDrawCell == TypeDrawCell::dwDate) return ACellule.FValue > 0;
  return EstGenreNumerique(ACellule.FDrawCell);
}

TFormGenerationGraphiquePointHisto::TFormGenerationGraphiquePointHisto(TComponent* AOwner,
                                                                       const IRef<IDataSourceListe>& ASource)
    : TComposantImplemente(AOwner, String(FicheGenerationGraphiquePointHisto_RS_Graphique)), FSource(ASource) {
  PreparerPageStatistiques(*this);
  PanelTitre = new TZvCustomPanelTitre(this);
  PanelTitre->SetParent(this);
  PanelTitre->SetAlign(TAlign::alTop);
  PanelTitre->SetHeight(26);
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
  ZvGraphique->Font().SetName(NomPolicePelmFont);
  ZvGraphique->Font().SetSize(12);
  ZvGraphique->Font().SetStyle({});
  TGraphAxisOptions& Axes = ZvGraphique->GraphAxisOptions();
  Axes.SetAbsLabelOnAbsLine(true);
  Axes.SetForceFullLabels(true);
  Axes.SetMaxOrd(30);
  Axes.SetMinOrd(-10);
  ZvGraphique->GraphBarSizes().SetBarValueSpace(1);
  ZvGraphique->GraphColors().SetOrdsColor(BleuCiel);
  ZvGraphique->GraphColors().SetGraphBkgClr(BleuAlice);
  TGraphDrawOptions& Dessin = ZvGraphique->GraphDrawOptions();
  Dessin.SetContrastedTxt(false);
  Dessin.SetShowLegend(false);
  Dessin.SetSelectionAbscisse(false);
  Dessin.SetDrawDotLines(false);
  Dessin.SetBarGradientColor(false);
  Dessin.SetBarDarkPerimeterColor(false);
  Dessin.SetDotSize(4);
  Dessin.SetDrawValueBarStyle(TGraphDrawOptions::TDrawValueStyle::dvsHorizontal);
  Dessin.SetDrawValueDotStyle(TGraphDrawOptions::TDrawValueStyle::dvsNot);
  TGraphStrings& Textes = ZvGraphique->GraphStrings();
  Textes.SetTitle(String());
  Textes.SetAbsString(String());
  Textes.SetOrdString(String());
  // Runs whenever the buffer is rebuilt, so the counts follow the dots when the chart is drawn
  // again.
  ZvGraphique->OnRecreateBuffer = [this](TObject*) { DessinerComptesSuperposes(); };
  ZvGraphique->OnOrdTxtEvt = [this](TZvDrawGraphique*, double AOrd, String& ACaption) {
    ACaption = FormaterOrdonnee(AOrd);
  };
  ZvGraphique->OnTargetTextEvent = [this](TZvDrawGraphique*, Integer, Integer, double AAbs, double AOrd,
                                          String& ATexte) {
    const std::vector<TZvDrawGraphique::TAbscisse>& Abscisses = ZvGraphique->GetAbscisses();
    // The position along the axis is cut down to the index of its abscissa: 2.7 gives 2. Negative
    // values become 0 before the conversion to an unsigned type, and an index past the end gives
    // an empty label.
    const auto Rang = std::size_t(std::max(std::trunc(AAbs), 0.0));
    ATexte = (Rang < Abscisses.size() ? Abscisses[Rang].AbsText : String()) + u" - "_s + FormaterOrdonnee(AOrd);
  };
  // Points at the source's own list of selected cells, so clearing it here clears it there. It
  // stays null when the source does not offer IDataAccess, which is why its users test it first.
  if (const IRef<IDataAccess> Acces = Interroger<IDataAccess>(FSource)) FCellules = &Acces->GetCellules();
  String Tri1, Tri2;
  FColonnes = FSource->GetColonnes(Tri1, Tri2);
  // With no column there is nothing to choose, so the page stops here with the chart hidden and no
  // change handlers attached.
  if (FColonnes.isEmpty()) {
    ZvGraphique->SetVisible(false);
    CBColonneOrd->SetEnabled(false);
    return;
  }
  Integer ItemTri = 0;
  for (qsizetype I = 0; I < FColonnes.size(); ++I) {
    const String Titre = FColonnes[I]->TitreLong;
    // An untitled column is still added, under its number counted from 1, because ColonneChoisie
    // uses the combo's index directly as an index into FColonnes.
    CBColonneOrd->AddItem(Titre.isEmpty() ? String::number(I + 1) : Titre);
    CBColonneAbs->AddItem(Titre.isEmpty() ? String::number(I + 1) : Titre);
    // The ordinate starts on the column of the first sort, or on the first column when there is no
    // sort. The test for an empty name keeps an unnamed column from matching a missing sort.
    if (FColonnes[I]->Nom == Tri1 && !Tri1.isEmpty()) ItemTri = Integer(I);
  }
  CBColonneOrd->SetItemIndex(ItemTri);
  CBColonneAbs->SetItemIndex(0);
  // Attached after the initial choices, so that setting them does not generate a chart.
  CBColonneOrd->OnChange = [this](TObject* ASender) { CBColonneOrdChange(ASender); };
  CBColonneAbs->OnChange = [this](TObject* ASender) { CBColonneAbsChange(ASender); };
}

TAbstractInfoColonneBase* TFormGenerationGraphiquePointHisto::ColonneChoisie(const TZvComboBox& ACombo) const {
  const Integer Index = ACombo.GetItemIndex();
  // Null stands for no choice, and callers have to expect it.
  return Index >= 0 && Index < FColonnes.size() ? FColonnes[Index] : nullptr;
}

bool TFormGenerationGraphiquePointHisto::AvecResultats() { return ZvGraphique->Series().Count() > 0; }

void TFormGenerationGraphiquePointHisto::ReinitialiserGraphique() {
  ZvGraphique->Series().Vider();
  ZvGraphique->GraphStrings().SetOrdString(String());
  ZvGraphique->GraphStrings().SetAbsString(String());
  // This invitation stays as the title until one of the generating methods replaces it.
  ZvGraphique->GraphStrings().SetTitle(String(FicheGenerationGraphiquePointHisto_RS_Invite));
  ZvGraphique->GraphAxisOptions().SetAbsLabelOnAbsLine(false);
}

void TFormGenerationGraphiquePointHisto::Actualiser() {
  ReinitialiserGraphique();
  if (FCellules != nullptr) {
    // The columns the user selected whole in the list.
    QList<Integer> Choisies;
    // Stops at two columns, taken in list order and not in the order of selection. With columns 2,
    // 5 and 7 selected, 2 becomes the ordinate, 5 the abscissa and 7 is ignored.
    for (qsizetype I = 0; I < FColonnes.size() && Choisies.size() < 2; ++I)
      if (FColonnes[I]->Selected) Choisies.append(Integer(I));
    FColonneOrd = Choisies.size() > 0 ? FColonnes[Choisies[0]] : nullptr;
    FColonneAbs = Choisies.size() > 1 ? FColonnes[Choisies[1]] : nullptr;
    // The combos follow the list's selection, and -1 leaves them without a choice.
    CBColonneOrd->SetItemIndex(Choisies.size() > 0 ? Choisies[0] : -1);
    CBColonneAbs->SetItemIndex(Choisies.size() > 1 ? Choisies[1] : -1);
    MettreEnEvidence();
    GenererGraphique();
  }
  // An abscissa can only be chosen once there is an ordinate.
  CBColonneAbs->SetEnabled(CBColonneOrd->GetItemIndex() >= 0);
}

void TFormGenerationGraphiquePointHisto::Reinitialiser() {
  ReinitialiserGraphique();
  FSource->Vider();
  for (TAbstractInfoColonneBase* Colonne : {FColonneOrd, FColonneAbs})
    if (Colonne != nullptr) Colonne->FStatInfosCell.clear();
}

void TFormGenerationGraphiquePointHisto::MettreEnEvidence() {
  // With no abscissa the ordinate is passed twice, so the call always gets a column in both places
  // when an ordinate is set.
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

void TFormGenerationGraphiquePointHisto::ChoisirColonnes() {
  // The cells selected by hand are dropped, otherwise GenererGraphique could fall back on them
  // although a column has now been chosen.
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
    // Loads the cells at every choice of an abscissa, whereas CellulesColonne loads them only when
    // the column has none.
    FSource->ChargerCellulesColonne(FColonneAbs);
    MettreEnEvidence();
  }
  GenererGraphique();
}

QList<TypeInfosCell> TFormGenerationGraphiquePointHisto::CellulesColonne(TAbstractInfoColonneBase* AColonne) {
  if (AColonne == nullptr) return {};
  // An empty list means not loaded yet, so a column that really has no cells is asked for again at
  // each call.
  if (AColonne->FStatInfosCell.isEmpty()) FSource->ChargerCellulesColonne(AColonne);
  // Returned by value: GenererUneColonne sorts its list, and the column must keep its own order.
  return AColonne->FStatInfosCell;
}

// Builds a temporary cell of the ordinate's kind and takes its text, so that the axis and the
// hints write amounts, dates or marks according to that kind. With dwDefault the value is written
// as a plain number.
String TFormGenerationGraphiquePointHisto::FormaterOrdonnee(double AValeur) {
  TypeInfosCell Cellule;
  switch (FTypeOrd) {
  // Rounded to four decimals: 12.345678 becomes 12.3457.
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

void TFormGenerationGraphiquePointHisto::GenererGraphique() {
  // A change that comes back here while the chart is being built is dropped, not queued.
  if (FEnConstruction) return;
  ReinitialiserGraphique();
  FEnConstruction = true;
  FTypeOrd = TypeDrawCell::dwDefault;
  String TitreOrd = String(FicheGenerationGraphiquePointHisto_RS_SelectionPersonnalisee);
  String TitreAbs;
  QList<TypeInfosCell> Ordonnees = CellulesColonne(FColonneOrd);
  // The title and kind of the column are taken only if it has cells; otherwise the title for a
  // custom selection and the default kind remain.
  if (!Ordonnees.isEmpty()) {
    TitreOrd = FColonneOrd->TitreLong;
    FTypeOrd = FColonneOrd->FStatTypeCell;
  }
  QList<TypeInfosCell> Abscisses = CellulesColonne(FColonneAbs);
  if (FColonneAbs != nullptr) TitreAbs = FColonneAbs->TitreLong;
  if (Ordonnees.isEmpty() && Abscisses.isEmpty()) {
    if (FCellules == nullptr || FCellules->isEmpty()) {
      // The flag is lowered by hand because the block that lowers it on exit is only set up
      // further down.
      FEnConstruction = false;
      Reinitialiser();
      return;
    }
    // The first selected cell and the others of its column, in selection order.
    const Integer Colonne = FCellules->first().FCellPos.X;
    for (const TypeInfosCell& Cellule : *FCellules)
      if (Cellule.FCellPos.X == Colonne) Ordonnees.append(Cellule);
    // The list cannot be empty here, since the first selected cell always matches its own column.
    FTypeOrd = Ordonnees.first().FDrawCell;
  }
  ZvGraphique->Series().Vider();
  ZvGraphique->BeginUpdate();
  // Set up right after BeginUpdate, so that every way out from here ends the update and lowers the
  // flag. The labels wait until then because the abscissae only exist once the series are filled.
  const TALaSortie Fin([this] {
    // The labels of the abscissae alternate grey and white.
    std::vector<TZvDrawGraphique::TAbscisse>& Etiquettes = ZvGraphique->GetAbscisses();
    for (std::size_t I = 0; I < Etiquettes.size(); ++I)
      Etiquettes[I].AbsLblBrushColor = I % 2 == 0 ? 0xC0C0C0 : 0xFFFFFF;
    ZvGraphique->EndUpdate();
    FEnConstruction = false;
  });
  ZvGraphique->GraphAxisOptions().SetAutoOrds(true);
  // Two columns are paired cell by cell, so they are drawn only when they have the same number of
  // cells. Any other combination leaves the chart empty under its invitation.
  if (!Ordonnees.isEmpty() && Abscisses.isEmpty())
    GenererUneColonne(Ordonnees, TitreOrd);
  else if (!Ordonnees.isEmpty() && Ordonnees.size() == Abscisses.size())
    GenererDeuxColonnes(Ordonnees, Abscisses, TitreOrd, TitreAbs);
}

// Numeric cells become a cloud of dots; other kinds become one bar for each different text, as
// high as the number of its cells. The list is sorted in place, so the caller must pass a copy.
void TFormGenerationGraphiquePointHisto::GenererUneColonne(QList<TypeInfosCell>& ACellules, const String& ATitre) {
  ZvGraphique->SetEncadrementSerie(false);
  ZvGraphique->GraphAxisOptions().SetAbsLabelOnAbsLine(true);
  ZvGraphique->GraphBarSizes().SetMinMaxSize(ZvGraphique->ScaleLength(20), ZvGraphique->ScaleLength(100));
  // The square root makes the cloud about as many dots high as it is wide. Nine cells give 3
  // series of 3 values; ten still give 3 series, with the last value alone on a fourth abscissa.
  const Integer N = Integer(std::sqrt(double(ACellules.size())));
  if (EstGenreNumerique(FTypeOrd)) {
    std::stable_sort(ACellules.begin(), ACellules.end(),
                     [](const TypeInfosCell& A, const TypeInfosCell& B) { return ValeurOuZero(A) < ValeurOuZero(B); });
    std::vector<TSerie*> Series;
    for (Integer I = 1; I <= N; ++I)
      Series.push_back(ZvGraphique->NewSerie(String::number(I), Rouge, TypeGenreSerie::gsPoints));
    std::size_t Suivante = 0;
    // Deals the sorted values to the series in turn, so each abscissa holds N neighbouring values.
    // With nine values, the first series gets the 1st, 4th and 7th, and the first abscissa shows
    // the 1st to the 3rd.
    for (TypeInfosCell& Cellule : ACellules) {
      // A skipped cell does not advance the turn, so it leaves no gap in the series.
      if (Series.empty() || !EstValeurNumerique(Cellule)) continue;
      Series[Suivante]->AjouterValeurCouleurSerie(Cellule.ToString(TypeInfoCellExport::iceCsv),
                                                  Cellule.GetStatDouble());
      Suivante = (Suivante + 1) % Series.size();
    }
    ZvGraphique->EnsureAbscisses();
    std::vector<TZvDrawGraphique::TAbscisse>& Abscisses = ZvGraphique->GetAbscisses();
    // Each label is the rank reached at that abscissa: 3, 6 and 9 for nine values.
    for (std::size_t K = 0; K < Abscisses.size(); ++K)
      Abscisses[K] = TZvDrawGraphique::TAbscisse::Default(String::number((Integer(K) + 1) * N));
    ZvGraphique->GraphStrings().SetTitle(Format(String(FicheGenerationGraphiquePointHisto_RS_Nuage), {ATitre}));
    return;
  }
  // Ordered by text, so that the bars come in the same order each time.
  std::map<String, Integer> Comptes;
  for (TypeInfosCell& Cellule : ACellules) {
    const String Texte = Cellule.ToString(TypeInfoCellExport::iceStat);
    // Cells with an empty text are not counted. The texts A, B, A give 2 for A and 1 for B.
    if (!Texte.isEmpty()) ++Comptes[Texte];
  }
  TSerie* const Serie = ZvGraphique->NewSerie(String(), Rouge, TypeGenreSerie::gsBarres);
  for (const auto& [Texte, Nombre] : Comptes)
    Serie->AjouterValeurCouleurSerie(Texte, Nombre);
  ZvGraphique->EnsureAbscisses();
  // The labels under the bars are blanked; the texts stay with the values of the series.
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

// Reads both lists with one index, so they must have the same size. Sums are tried first, and
// counts are made only when no pair has a value on both sides.
void TFormGenerationGraphiquePointHisto::GenererDeuxColonnes(QList<TypeInfosCell>& AOrdonnees,
                                                             QList<TypeInfosCell>& AAbscisses, const String& ATitreOrd,
                                                             const String& ATitreAbs) {
  ZvGraphique->SetEncadrementSerie(true);
  std::map<String, double> Sommes;
  // Adds up the ordinates that share an abscissa text: the pairs 10 at 2, 5 at 2 and 7 at 3 give
  // 15 for 2 and 7 for 3. A single numeric pair is enough to choose this chart, and the pairs that
  // are not numeric are left out.
  for (qsizetype I = 0; I < AOrdonnees.size(); ++I)
    if (EstValeurNumerique(AOrdonnees[I]) && EstValeurNumerique(AAbscisses[I]))
      Sommes[AAbscisses[I].ToString(TypeInfoCellExport::iceStat)] += ValeurOuZero(AOrdonnees[I]);
  if (!Sommes.empty()) {
    TSerie* const Serie = ZvGraphique->NewSerie(String(), Rouge, TypeGenreSerie::gsBarres);
    Serie->FAfficherMoyenne = true;
    for (const auto& [Texte, Somme] : Sommes)
      Serie->AjouterValeurCouleurSerie(Texte, Somme);
    // The map follows the order of the texts, which puts "10" before "2", so the series is sorted
    // again once it is filled.
    Serie->Trier();
    ZvGraphique->GraphStrings().SetTitle(
        Format(String(FicheGenerationGraphiquePointHisto_RS_RepartitionValeurs), {ATitreOrd, ATitreAbs}));
    return;
  }
  // Counts by abscissa, then by ordinate. With X as the abscissa of A, B and A, the series X gets
  // the bars "X - A" with 2 and "X - B" with 1.
  std::map<String, std::map<String, Integer>> Comptes;
  for (qsizetype I = 0; I < AOrdonnees.size(); ++I) {
    const String Ordonnee = AOrdonnees[I].ToString(TypeInfoCellExport::iceStat);
    const String Abscisse = AAbscisses[I].ToString(TypeInfoCellExport::iceStat);
    if (!Ordonnee.isEmpty() && !Abscisse.isEmpty()) ++Comptes[Abscisse][Ordonnee];
  }
  for (const auto& [Abscisse, Groupe] : Comptes) {
    // Read before the series is added, so it is the new series' index. The remainder starts the
    // colours over when there are more series than colours.
    const Integer Numero = ZvGraphique->Series().Count();
    TSerie* const Serie = ZvGraphique->NewSerie(
        Abscisse, CouleursStatistiques[std::size_t(Numero) % CouleursStatistiques.size()], TypeGenreSerie::gsBarres);
    for (const auto& [Ordonnee, Nombre] : Groupe)
      Serie->AjouterValeurCouleurSerie(Abscisse + u" - "_s + Ordonnee, Nombre);
  }
  ZvGraphique->GraphStrings().SetTitle(
      Format(String(FicheGenerationGraphiquePointHisto_RS_RepartitionPar), {ATitreOrd, ATitreAbs}));
}

void TFormGenerationGraphiquePointHisto::DessinerComptesSuperposes() {
  TSeries& Series = ZvGraphique->Series();
  if (ZvGraphique->GetNbAbs() == 0 || Series.Count() == 0) return;
  std::vector<TGraphValue*> Valeurs;
  for (Integer I = 0; I < Series.Count(); ++I) {
    const TSerie* const Serie = Series.GetSerie(I);
    // One series of another kind is enough to stop, so bar charts are left as they are.
    if (Serie->FGenre != TypeGenreSerie::gsPoints) return;
    for (Integer J = 0; J < Serie->Count(); ++J)
      // A value outside the visible abscissae was not drawn.
      if (!Serie->GetValeur(J)->ValRect.IsEmpty()) Valeurs.push_back(Serie->GetValeur(J));
  }
  TCanvas& Dessin = ZvGraphique->DrawCanvas();
  // Half the width of the series count as text, plus a margin. An abscissa holds at most one dot
  // from each series, so this is the longest number expected there.
  const Integer DemiTexte = (Dessin.TextWidth(String::number(Series.Count())) + 4) / 2;
  const std::vector<TZvDrawGraphique::TAbscisse>& Abscisses = ZvGraphique->GetAbscisses();
  const auto Premiere = std::size_t(std::max(ZvGraphique->GetFirstAbs(), 0));
  // Half the width of the first visible abscissa, which limits the discs below; 0 when there is
  // none.
  const Integer DemiCase =
      Premiere < Abscisses.size() ? (Abscisses[Premiere].AbsDomain.X2 - Abscisses[Premiere].AbsDomain.X1) / 2 : 0;
  // Sorting by left edge, then by top, puts the dots of an abscissa one after the other, so a
  // single pass can group them.
  std::stable_sort(Valeurs.begin(), Valeurs.end(), [](const TGraphValue* A, const TGraphValue* B) {
    return A->ValRect.Left != B->ValRect.Left ? A->ValRect.Left < B->ValRect.Left : A->ValRect.Top < B->ValRect.Top;
  });
  const Integer Point = ZvGraphique->GraphDrawOptions().GetDotSize();
  const TColor Couleur = Series.GetSerie(Series.Count() - 1)->FCouleur;
  const auto DessinerCompte = [&](const TRect& AZone, Integer ANombre) {
    // The radius grows with the count but is held to that count's share of half an abscissa. With
    // a dot size of 4, a half width of 30 and 10 series, 3 dots give min(12, 9) = 9 and 10 dots
    // give min(40, 30) = 30. The division is never by 0, since an empty chart has returned above.
    const Integer R1 = std::min(Point * ANombre, Integer(std::trunc(double(ANombre) * DemiCase / Series.Count())));
    const TPoint Centre{(AZone.Left + AZone.Right) / 2, (AZone.Top + AZone.Bottom) / 2};
    Dessin.Brush().SetColor(Couleur);
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
    Dessin.Pen().SetStyle(TPenStyle::psClear);
    ZvGraphique->Ellipse(Rect(Centre.X - R1, Centre.Y - R1, Centre.X + R1, Centre.Y + R1), 0, 53);
    Dessin.Pen().SetStyle(TPenStyle::psSolid);
    // The text gets at least its own width even on a small disc, and its box is raised by a
    // quarter of this radius: 2 for a radius of 8.
    const Integer R2 = std::max(DemiTexte, R1);
    Dessin.Brush().SetStyle(TBrushStyle::bsClear);
    DessinerTexteCentre(Dessin, Rect(Centre.X - R2, Centre.Y - R2 - R2 / 4, Centre.X + R2, Centre.Y + R2 - R2 / 4),
                        String::number(ANombre), TAlignment::taCenter, {}, clNone);
  };
  // A cluster grows while the next dot meets the union of its dots.
  TRect Zone;
  Integer Nombre = 0;
  for (const TGraphValue* Valeur : Valeurs) {
    const TRect& R = Valeur->ValRect;
    // Tested against the whole cluster and not only the last dot. With tops at 0, 3 and 6 and a
    // height of 4, the third dot joins because the first two already reach 7, though it does not
    // touch the first.
    if (Nombre > 0 && !IntersectRect(Zone, R).IsEmpty()) {
      Zone = Rect(std::min(Zone.Left, R.Left), std::min(Zone.Top, R.Top), std::max(Zone.Right, R.Right),
                  std::max(Zone.Bottom, R.Bottom));
      ++Nombre;
      continue;
    }
    // A dot that meets no other gets no number.
    if (Nombre > 1) DessinerCompte(Zone, Nombre);
    Zone = R;
    Nombre = 1;
  }
  // The last cluster has no following dot to close it, so it is drawn after the loop.
  if (Nombre > 1) DessinerCompte(Zone, Nombre);
}
