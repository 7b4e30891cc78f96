/*
 * Shows an event journal as a sortable list with a period, a category filter and grouping, all
 * computed by the table FTable, while the frame only drives it and mirrors its state. Initialiser
 * must come first: it creates the table, binds the list and the columns to it and reads the first
 * pages. After that each action on the rows changes the table, then calls
 * ActualiserListeEvenements to bring the controls back in line. Refresh, sorting, grouping and the
 * category choice also save the selection before the change and restore it after, through
 * FSelection.
 */
#include "console/journaux/FrameJournalEvenements.h"

#include "application/I_MessageSimple.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/editeurs/calendriers/ZvEditDateCalendar.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/selection/ZvSelecStd.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/assistance/I_LanceurCourrierAssistance.h"
#include "objets/assistance/PieceJointeJournalEvenement.h"
#include "plateforme/Format.h"

#include <cmath>

namespace {

// As designed at 96 DPI.
constexpr Integer HauteurBandeau = 28;
constexpr Integer LargeurDate = 80;
constexpr Integer LargeurPanelCat = 135;
constexpr Integer LargeurBoutonRafraichir = 77;
constexpr Integer LargeurBoutonAssistance = 20;

// Indexed by the value of TypeColListeEvenements, so both must keep the same order. The list knows
// its columns by these names, for sorting, visibility and widening alike.
const std::array<const char16_t*, 4> CNomsColonnes{u"colDate", u"colNiveau", u"colCategorie", u"colMessage"};

// One column of the journal's list, drawn from the table's row.
class TInfoColonneListeEvenements final : public TZvInfoColonneSuppressionDefinirColonnesAEradiquer {
  NORVIK_CLASSE(TInfoColonneListeEvenements, TZvInfoColonneSuppressionDefinirColonnesAEradiquer);

public:
  // Keeps a reference to the table, not a copy of its rows, so the column can only be drawn while
  // that table exists.
  TInfoColonneListeEvenements(TTableAffEvenement& ATable, TZvSkinListe* AListe, TypeColListeEvenements AColonne)
      : FTable(ATable), FColonne(AColonne) {
    struct TTitres {
      const TChaineRessource* Court;
      const TChaineRessource* Long;
      Integer Largeur;
      bool ToujoursVisible;
    };
    // Also indexed by the enumeration: short title, long title, width at 96 DPI, and whether the
    // column must stay visible. Only the category column may be hidden, which
    // ActualiserListeEvenements does when grouping makes it redundant.
    static const std::array<TTitres, 4> CTitres{
        {{&FrameJournalEvenements_RS_Date, &FrameJournalEvenements_RS_Date, 120, true},
         {&FrameJournalEvenements_RS_NiveauCourt, &FrameJournalEvenements_RS_Niveau, 30, true},
         {&FrameJournalEvenements_RS_Categorie, &FrameJournalEvenements_RS_Categorie, 95, false},
         {&FrameJournalEvenements_RS_Message, &FrameJournalEvenements_RS_Message, 500, true}}};
    const TTitres& Titres = CTitres[size_t(AColonne)];
    CreateTitre(AListe, {}, QString::fromUtf16(CNomsColonnes[size_t(AColonne)]), Titres.Court->Chaine(),
                Titres.Long->Chaine(), AdapterDPIEcran(Titres.Largeur), String(), Titres.ToujoursVisible, nullptr);
  }

  // Fills the cell from the row's event and returns true; false means that this column supplies
  // nothing, as for an unknown article, a group row or an event without level.
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    const TypeAffEvenement* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abNil);
    if (!Ligne || Ligne->FEstUnCumul) return false;
    switch (FColonne) {
    case TypeColListeEvenements::colDate:
      AInfosCell.CreateDate(
          Ligne->Date,
          TypeDateTimeFormat{TypeElementDateTimeFormat::dfAnnee4Digits, TypeElementDateTimeFormat::dfAvecHeures},
          TDateTime());
      AInfosCell.FTxtHAlign = TAlignment::taCenter;
      return true;
    case TypeColListeEvenements::colNiveau: {
      static const std::array<std::pair<const char16_t*, const TChaineRessource*>, 3> CImages{
          {{u"EvenementInformation", &FrameJournalEvenements_RS_Information},
           {u"EvenementAvertissement", &FrameJournalEvenements_RS_Avertissement},
           {u"EvenementErreur", &FrameJournalEvenements_RS_Erreur}}};
      // neAucun has the value 3 while CImages holds only entries 0 to 2, so it has to leave before
      // the lookup. neErreur, value 2, takes the last entry.
      if (Ligne->Niveau == TypeNiveauEvenement::neAucun) return false;
      const auto& [Image, Hint] = CImages[size_t(Ligne->Niveau)];
      AInfosCell.CreateImage(QString::fromUtf16(Image), TAlignment::taCenter, Hint->Chaine(),
                             TVerticalAlignment::taVerticalCenter);
      return true;
    }
    case TypeColListeEvenements::colCategorie:
      AInfosCell.CreateStd(Ligne->Categorie, TAlignment::taLeftJustify, String());
      return true;
    case TypeColListeEvenements::colMessage:
      AInfosCell.CreateStd(Ligne->Msg, TAlignment::taLeftJustify, String());
      return true;
    }
    return false;
  }

private:
  TTableAffEvenement& FTable;
  TypeColListeEvenements FColonne;
};

// Drops the time of day, which is the fractional part: 45000.75, at 18:00, becomes 45000.0,
// midnight of the same day.
TDateTime Jour(TDateTime ADate) { return TDateTime(std::floor(ADate.Valeur())); }

}  // namespace

// Lays out the controls and connects their events while there is no table yet. Handlers can
// therefore run before Initialiser, even a mere resize, and each method they call begins by
// testing FTable.
TFrameJournalDesEvenements::TFrameJournalDesEvenements(TComponent* AOwner)
    : TComposantImplemente(AOwner),
      FListe(new TZvSkinListe(this)),
      FPanelHaut(new TZvSkinPanel(this)),
      FLabelDu(new TZvLabel(this)),
      FDCDu(new TZvEditDateCalendar(this)),
      FLabelAu(new TZvLabel(this)),
      FDCAu(new TZvEditDateCalendar(this)),
      FPanelCat(new TZvSkinPanel(this)),
      FBtnCategorie(new TZvFlatBoutonImage(this)),
      FLabelCat(new TZvLabel(this)),
      FPanelBas(new TZvSkinPanel(this)),
      FBtnRafraichir(new TZvButton(this)),
      FBtnAssistance(new TZvFlatBoutonImage(this)) {
  SetName(u"FrameJournalDesEvenements"_s);
  for (TZvSkinPanel* const Panel : {FPanelHaut, FPanelBas}) {
    Panel->SetParent(this);
    Panel->SetHeight(AdapterDPIEcran(HauteurBandeau));
    Panel->SetAlign(Panel == FPanelHaut ? TAlign::alTop : TAlign::alBottom);
  }
  FListe->SetParent(this);
  FListe->SetAlign(TAlign::alClient);
  FListe->SetScrollBars(TScrollStyle::ssVertical);
  FListe->SetShowHintTitre(true);
  FListe->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  FListe->SetAvecBouton(TypeBoutonInterne::bCumulEnListe, true);
  FListe->GetBoutonInterne(TypeBoutonInterne::bCumulEnListe)
      ->SetHint(FrameJournalEvenements_RS_OrdonnerParCategorie.Chaine());
  FListe->OnBoutonFamillesClick = [this](TObject*) { GrouperParCategorie(!FGroupe); };
  // Every column can be a sort key except the message.
  FListe->SurAutoriserTri = [](TObject*, Integer, Integer, const String& ANomColonne, bool& AAccepter) {
    AAccepter = ANomColonne != QString::fromUtf16(CNomsColonnes[size_t(TypeColListeEvenements::colMessage)]);
  };
  // The list gives the sort column by name; its position in CNomsColonnes is turned back into the
  // enumeration value that the table expects. A name found nowhere changes nothing.
  FListe->SurTrierColonnes = [this](TObject*, TypeTrisChanges) {
    const String Nom = FListe->GetNomColonneTri(1);
    for (size_t I = 0; I < CNomsColonnes.size(); ++I)
      if (Nom == QString::fromUtf16(CNomsColonnes[I])) TrierPar(TypeColListeEvenements(I));
  };

  // Left to right: the period, then the categories.
  Integer Gauche = AdapterDPIEcran(4);
  const Integer Haut = AdapterDPIEcran(4);
  FLabelDu->SetCaption(FrameJournalEvenements_RS_Du.Chaine());
  FLabelAu->SetCaption(FrameJournalEvenements_RS_Au.Chaine());
  // Places the controls in a row, each starting 6 design pixels after the previous one. The width
  // has to be settled before Gauche moves on: at 96 DPI, a control at 4 that is 80 wide puts the
  // next one at 90.
  for (TControl* const Controle : std::initializer_list<TControl*>{FLabelDu, FDCDu, FLabelAu, FDCAu, FPanelCat}) {
    Controle->SetParent(FPanelHaut);
    Controle->SetLeft(Gauche);
    Controle->SetTop(Haut);
    // Never narrower than a whole date in the edit's font, whatever the font and the screen.
    if (auto* const Date = dynamic_cast<TZvEditDateCalendar*>(Controle))
      Date->SetWidth(std::max(AdapterDPIEcran(LargeurDate), Date->GetLargeurPourDate()));
    if (Controle == FPanelCat) Controle->SetWidth(AdapterDPIEcran(LargeurPanelCat));
    Gauche += Controle->Width() + AdapterDPIEcran(6);
  }
  for (TZvEditDateCalendar* const Date : {FDCDu, FDCAu}) {
    Date->SetTodayDefault(false);
    Date->SetDateMax(Jour(THorlogeApplication::Now()));
    Date->OnDateChange = [this](TObject*) { ChangerPeriode(); };
  }
  FPanelCat->SetShowHint(true);
  FBtnCategorie->SetParent(FPanelCat);
  FBtnCategorie->SetBounds(0, 0, AdapterDPIEcran(20), AdapterDPIEcran(20));
  FBtnCategorie->OnClick = [this](TObject*) { ChoisirCategories(); };
  FLabelCat->SetParent(FPanelCat);
  FLabelCat->SetLeft(AdapterDPIEcran(24));
  FLabelCat->SetCaption(
      Format(FrameJournalEvenements_RS_Categories_S.Chaine(), {FrameJournalEvenements_RS_Toutes.Chaine()}));
  FBtnRafraichir->SetParent(FPanelBas);
  FBtnRafraichir->SetBounds(AdapterDPIEcran(4), AdapterDPIEcran(3), AdapterDPIEcran(LargeurBoutonRafraichir),
                            AdapterDPIEcran(22));
  FBtnRafraichir->SetCaption(FrameJournalEvenements_RS_Rafraichir.Chaine());
  FBtnRafraichir->OnClick = [this](TObject*) { Rafraichir(); };
  FBtnAssistance->SetParent(FPanelBas);
  // 8 + 77 = 85: the refresh button's left margin of 4, its width, then a gap of 4.
  FBtnAssistance->SetBounds(AdapterDPIEcran(8 + LargeurBoutonRafraichir), AdapterDPIEcran(5),
                            AdapterDPIEcran(LargeurBoutonAssistance), AdapterDPIEcran(18));
  FBtnAssistance->SetImagePng(u"EnvoyerJournalSav"_s);
  FBtnAssistance->SetHint(FrameJournalEvenements_RS_Assistance.Chaine());
  FBtnAssistance->SetShowHint(true);
  // Stays hidden until Initialiser finds a registered mail launcher.
  FBtnAssistance->SetVisible(false);
  FBtnAssistance->OnClick = [this](TObject*) { ContacterAssistance(); };
  OnResize = [this](TObject*) { Elargir(); };
}

// FTable is a member, destroyed before the base class releases the child controls. The list must
// let go of the table's interface first, or it would outlive what it points to.
TFrameJournalDesEvenements::~TFrameJournalDesEvenements() { FListe->SetInterfaceur({}); }

void TFrameJournalDesEvenements::Initialiser(const IRef<ISourceJournalEvenements>& ASource,
                                             const QStringList& ACategories) {
  // The assignment below destroys any previous table, so the list is detached from it beforehand.
  FListe->SetInterfaceur({});
  FTable = TPossede<TTableAffEvenement>(Creer<TTableAffEvenement>(ASource, ACategories, nullptr));
  FTable->SetAvecArborescence(false);
  FListe->SetInterfaceur(FTable->GetInterfaceur());
  // The columns take a reference to the table, so they are built again for each new one, and
  // before the update below, which sets the visibility of one of them.
  CreerColonnes(ACategories);
  try {
    FTable->AfficherLesPremiersEvenements();
  } catch (const Exception&) {
    // A server lost while it answers: the frame opens with what was read, the next refresh reads again.
  }
  ActualiserListeEvenements();
  // Comes after the update, so that the rows that were read are already counted in the list when
  // the error box opens.
  SignalerErreurLecture();
  IRef<ILanceurCourrierAssistance> Lanceur;
  FBtnAssistance->SetVisible(TSingletonDictionnaireExtensions::TryGet(Lanceur));
}

// Looks the launcher up again instead of relying on the button being visible, and does nothing if
// the launcher, the table or its source is absent.
void TFrameJournalDesEvenements::ContacterAssistance() {
  IRef<ILanceurCourrierAssistance> Lanceur;
  if (!FTable || !FTable->GetSource() || !TSingletonDictionnaireExtensions::TryGet(Lanceur)) return;
  Lanceur->Lancer({IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeJournalEvenement>(FTable->GetSource()))});
}

void TFrameJournalDesEvenements::OublierSource() {
  if (FTable) FTable->OublierSource();
}

void TFrameJournalDesEvenements::CreerColonnes(const QStringList& ACategories) {
  FListe->SupprimerColonnes();
  FListe->SetFixedRows(1);
  FElargissements.Clear();
  // The category column is left out when exactly one category is asked for, since each row would
  // repeat it. With no code or several, all four columns are created.
  for (const TypeColListeEvenements Colonne :
       {TypeColListeEvenements::colDate, TypeColListeEvenements::colNiveau, TypeColListeEvenements::colCategorie,
        TypeColListeEvenements::colMessage})
    if (Colonne != TypeColListeEvenements::colCategorie || ACategories.size() != 1)
      new TInfoColonneListeEvenements(*FTable, FListe, Colonne);
  // Only the message column is registered for widening, so it alone receives the spare width
  // shared out by Elargir.
  FElargissements.DefinirElargissement(QString::fromUtf16(CNomsColonnes[size_t(TypeColListeEvenements::colMessage)]), 1,
                                       0);
  FListe->SetNombreTris(1);
  FListe->SetNomColonneTri(1, QString::fromUtf16(CNomsColonnes[size_t(TypeColListeEvenements::colDate)]));
}

// Copies the table's state to the controls: row count, category tools, label, hint, event count,
// column widths, then the limits and dates of the pickers. It reads nothing from the source, so it
// can be called after any change to the table.
void TFrameJournalDesEvenements::ActualiserListeEvenements() {
  if (!FTable) return;
  FListe->SetNombreLignes(FTable->GetNombreLignesTriees());
  const QStringList Toutes = FTable->GetToutesCategories();
  const QStringList Choisies = FTable->GetCategoriesSelectionnees();
  // With a single category there is nothing to filter or group, so the panel and both list buttons
  // go away.
  const bool PlusieursCategories = Toutes.size() > 1;
  FPanelCat->SetVisible(PlusieursCategories);
  FListe->SetAvecBouton(TypeBoutonInterne::bCumulEnListe, PlusieursCategories);
  FListe->SetAvecBouton(TypeBoutonInterne::bDeploiement, PlusieursCategories);
  // The button is only fetched when the line above has just asked for it; unfolding has a meaning
  // only while rows are grouped.
  if (PlusieursCategories) FListe->GetBoutonInterne(TypeBoutonInterne::bDeploiement)->SetEnabled(FGroupe);
  // Grouped by category, the rows already say it.
  FListe->SetColonneVisible(QString::fromUtf16(CNomsColonnes[size_t(TypeColListeEvenements::colCategorie)]),
                            PlusieursCategories && !FGroupe);
  // Two categories chosen out of five give "Catégories (2/5)"; all five give "Catégories
  // (Toutes)".
  FLabelCat->SetCaption(
      Format(FrameJournalEvenements_RS_Categories_S.Chaine(),
             {Choisies.size() == Toutes.size() ? FrameJournalEvenements_RS_Toutes.Chaine()
                                               : u"%1/%2"_s.arg(Choisies.size()).arg(Toutes.size())}));
  QStringList Hint;
  for (const String& Categorie : Choisies)
    if (!Categorie.trimmed().isEmpty()) Hint << Categorie.trimmed();
  FPanelCat->SetHint(Hint.join(u"\r\n"_s));
  FListe->GetLibelleExtraction().SetCaption(String::number(FTable->GetNombreEvenementsAffiches()));
  // Needed here because showing or hiding the category column changes the total width.
  Elargir();

  // The pickers follow the period shown; the start can go back as far as the journal goes once it is read whole.
  const TypeIntervalDateTime& Affichee = FTable->GetPeriodeAffichee();
  if (FTable->GetFinDuJournal())
    for (TZvEditDateCalendar* const Date : {FDCDu, FDCAu})
      Date->SetDateMin(FTable->GetPeriodeChargee().DateDebut);
  // The start cannot pass the end shown, and below, the end cannot precede the start, so the
  // pickers cannot form a reversed period.
  FDCDu->SetDateMax(Affichee.DateFin);
  // The days gone by since the frame opened, whose events a refresh has read.
  FDCAu->SetDateMax(std::max(Jour(THorlogeApplication::Now()), FTable->GetPeriodeChargee().DateFin));
  FDCAu->SetDateMin(Affichee.DateDebut);
  // Set without raising the change event: OnDateChange leads to ChangerPeriode, which would load
  // the period again and come back here.
  FDCDu->SetDateSansEvenement(Affichee.DateDebut);
  FDCAu->SetDateSansEvenement(Affichee.DateFin);
  const bool AvecLignes = FTable->GetNombreLignesTriees() > 0;
  FDCDu->SetEnabled(AvecLignes);
  FDCAu->SetEnabled(AvecLignes);
}

// Shares out the width the columns leave free: a list 800 wide whose columns total 745 passes 55.
void TFrameJournalDesEvenements::Elargir() {
  if (!FTable) return;
  FElargissements.Elargir(*FListe->GetListe(), FListe->Width() - FListe->GetLargeurTotale());
}

// Saves article numbers rather than ranks, because sorting, grouping or new events move the rows.
// The caller must have tested FTable, and must call this before touching the table.
void TFrameJournalDesEvenements::MemoriserSelection() {
  FSelection.clear();
  for (const Cardinal Rang : FListe->GetListe()->GetLignesSelectionnees())
    if (const Cardinal Numero = FTable->GetNumeroAuRang(Integer(Rang)); Numero != 0) FSelection << Numero;
}

// Turns the saved numbers into their present ranks; an article without a positive rank drops out
// of the selection. The exchange empties FSelection, so a saved selection serves once.
void TFrameJournalDesEvenements::RestaurerSelection() {
  QList<Cardinal> Rangs;
  for (const Cardinal Numero : std::exchange(FSelection, {}))
    if (const Integer Rang = FTable->GetRangDuNumero(Numero); Rang > 0) Rangs << Cardinal(Rang);
  FListe->GetListe()->SetLignesSelectionnees(Rangs);
}

void TFrameJournalDesEvenements::Rafraichir() {
  if (!FTable) return;
  MemoriserSelection();
  FTable->Raffraichir();
  ActualiserListeEvenements();
  RestaurerSelection();
  SignalerErreurLecture();
}

void TFrameJournalDesEvenements::ChangerPeriode() {
  if (!FTable) return;
  FTable->AfficherLesEvements(FDCDu->GetDate(), FDCAu->GetDate());
  ActualiserListeEvenements();
  SignalerErreurLecture();
}

// Expects a table: callers test FTable or have just created it. An empty error text shows nothing.
void TFrameJournalDesEvenements::SignalerErreurLecture() {
  if (!FTable->GetErreurLecture().isEmpty()) AfficherErreur(FTable->GetErreurLecture(), String());
}

void TFrameJournalDesEvenements::GrouperParCategorie(bool AGrouper) {
  if (!FTable) return;
  MemoriserSelection();
  // Set before the update, which reads FGroupe to enable the unfolding button and to hide the
  // category column.
  FGroupe = AGrouper;
  FTable->SetAvecArborescence(AGrouper);
  FTable->ValiderModifications();
  ActualiserListeEvenements();
  RestaurerSelection();
}

void TFrameJournalDesEvenements::TrierPar(TypeColListeEvenements AColonne) {
  if (!FTable) return;
  MemoriserSelection();
  FTable->SetColonneTri(AColonne);
  ActualiserListeEvenements();
  RestaurerSelection();
}

void TFrameJournalDesEvenements::ChoisirCategories() {
  if (!FTable) return;
  const QStringList Toutes = FTable->GetToutesCategories();
  const QStringList Choisies = FTable->GetCategoriesSelectionnees();
  // The dialog works with positions in Toutes, so the names already chosen are converted to
  // indexes on the way in and back to names on the way out.
  QList<Integer> Selection;
  for (Integer I = 0; I < Toutes.size(); ++I)
    if (Choisies.contains(Toutes[I])) Selection << I;
  TModalResult Resultat = mrNone;
  const QList<Integer> Cochees = TSaisieStd::SaisirEnumerationsAvecRetourModalResult(
      FrameJournalEvenements_RS_SelectionCategories.Chaine(), Toutes, {}, {}, {}, Selection, TRect(),
      {TypeOptionSelec::cSelecModale},
      {TypeOptionListeSelec::cSelecAvecCheck, TypeOptionListeSelec::cSelecSelectionVideNonValidable},
      FrameJournalEvenements_RS_Categorie.Chaine(), nullptr, Resultat);
  // Anything but a confirmed choice leaves the table, the rows and the selection as they were.
  if (Resultat != mrOk) return;
  QStringList Noms;
  for (const Integer Index : Cochees)
    Noms << Toutes.value(Index);
  MemoriserSelection();
  FTable->SetCategoriesChoisies(Noms);
  ActualiserListeEvenements();
  RestaurerSelection();
}
