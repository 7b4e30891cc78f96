/*
 * Loads a collection into a TTableAffDebug and drives a list over it. A title menu records its
 * column in FColonneMenu, an operator item then records FOperateur and opens the search box, and a
 * value chosen there marks the failing rows as filtered. Grouping and filtering change FTableAff
 * and end in Rafraichir, which brings the list's counts back in step. Rows have numbers of their
 * own, so FNumeroDistant ties them to the source articles when the window and the calling list
 * look each other up.
 */
#include "listes/listes/apercu/ZvXiOverview.h"

#include "application/I_MessageSimple.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/menus/ZvPopupMenu.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/recherche/ZvSmartSearch.h"
#include "objets/collections/DbgXi.h"
#include "objets/metainfo/ChampsRTTI.h"
#include "vcl/menus/Menus.h"

#include <QLocale>

#include <algorithm>
#include <set>

namespace {

// These sizes are unscaled and go through AdapterDPIEcran before use. The first two are client
// sizes, so the frame is added to them.
constexpr Integer LargeurClient = 622;
constexpr Integer HauteurClient = 458;
constexpr Integer HauteurPanneauRecherche = 25;
constexpr Integer LargeurAnnuler = 104;
constexpr Integer HauteurMax = 700;
constexpr Integer LargeurMax = 900;

// These texts are compared with the menu captions to choose the visible items, and again in
// PasseNombre and PasseTexte to choose the test. A changed spelling has to be carried to all of
// these places.
const String OperateursNumeriques[] = {u"="_s, u"<>"_s, u">"_s, u">="_s, u"<="_s, u"<"_s};
const String OperateursTexte[] = {u"="_s,
                                  u"<>"_s,
                                  u"Contains"_s,
                                  u"NOT Contains"_s,
                                  u"Contains (Case sensitive)"_s,
                                  u"NOT Contains (Case sensitive)"_s};

bool EstNumerique(TypeAffichable AType) { return AType == TypeAffichable::sFloat || AType == TypeAffichable::sInt; }

// Whether a value passes a numeric operator against the typed one.
bool PasseNombre(double AValeur, const String& AOperateur, double AReference) {
  if (AOperateur == u"="_s) return AValeur == AReference;
  if (AOperateur == u"<>"_s) return AValeur != AReference;
  if (AOperateur == u">"_s) return AValeur > AReference;
  if (AOperateur == u">="_s) return AValeur >= AReference;
  if (AOperateur == u"<"_s) return AValeur < AReference;
  // Of the numeric operators only "<=" is left here; any other text would be treated the same way.
  return AValeur <= AReference;
}

// The two equality operators ignore case. The four others are read from their caption: the ending
// sets the case rule and a leading NOT reverses the result. For the text "Paris" and the reference
// "par", "NOT Contains" fails, while "NOT Contains (Case sensitive)" passes.
bool PasseTexte(const String& ATexte, const String& AOperateur, const String& AReference) {
  if (AOperateur == u"="_s) return ATexte.compare(AReference, Qt::CaseInsensitive) == 0;
  if (AOperateur == u"<>"_s) return ATexte.compare(AReference, Qt::CaseInsensitive) != 0;
  const bool Casse = AOperateur.endsWith(u"(Case sensitive)"_s);
  const bool Contient = ATexte.contains(AReference, Casse ? Qt::CaseSensitive : Qt::CaseInsensitive);
  return AOperateur.startsWith(u"NOT"_s) ? !Contient : Contient;
}

}  // namespace

TPoint TXiOverview::FPositionMemorisee{-65535, -65535};

// The calling list's link is kept as a plain pointer and used each time a cell is prepared, so it
// has to stay valid as long as this table is shown.
TTableAffDebug::TTableAffDebug(TCustomXi* ATable, IInterfaceurListe* AInterfaceur)
    : TAffichageTableXi(nullptr), FInterfaceur(AInterfaceur) {
  ChargerTable(ATable);
}

// Translates a source article number into a row number of this table by scanning the rows. Group
// rows are passed over, as they stand for no single source article.
Cardinal TTableAffDebug::LigneDuNumeroDistant(Cardinal ANumero) const {
  for (const Cardinal Numero : GetNumerosArticles()) {
    const TypeLigneTable* const Ligne = Article(Numero, TypeArticleAbsent::abNil);
    if (Ligne && !Ligne->FEstUnPere && Ligne->FNumeroDistant == ANumero) return Numero;
  }
  return 0;
}

bool TInfoColonneDebug::GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) {
  if (!TInfoColXi::GetInfosCell(ANumero, AState, AInfosCell)) return false;
  const TypeLigneTable* const Ligne = FTableDebug->Article(ANumero, TypeArticleAbsent::abNil);
  IInterfaceurListe* const Appelant = FTableDebug->GetInterfaceurAppelant();
  TypeInfoCumul Cumul;
  // Cumul is read only once GetInfosCumul has returned true. A row at level 1 of 3 takes the group
  // colour; one at 3 of 3 keeps the background set by the base class.
  if (Ligne && Appelant && KivStringList && Appelant->GetInfosCumul(Ligne->FNumeroDistant, Cumul) &&
      Cumul.FLevel != Cumul.FLevelMax)
    AInfosCell.AppliquerCouleurFond(KivStringList->Dessin().GetCouleurCumul(AState, Cumul.FLevel, Cumul.FLevelMax));
  return true;
}

TXiOverview::TXiOverview(TComponent* AOwner, const TPoint& APosition, TCustomXi* ATable,
                         IInterfaceurListe* AInterfaceur, const IRef<IListeOrigineVisuTableAff>& AListeOrigine,
                         bool AAvecListeOrigine)
    : TComposantImplemente(AOwner, 1),
      FTableAff(::Creer<TTableAffDebug>(ATable, AInterfaceur)),
      FListeOrigine(AListeOrigine),
      FAvecListeOrigine(AAvecListeOrigine) {
  SetName(u"XiOverview"_s);
  SetCaption(ZvXiOverview_RS_Titre.Chaine());
  // Width() - ClientWidth() is the frame's share. With a frame of 16 and no scaling, the window
  // becomes 638 wide for a client area of 622.
  SetBounds(Left(), Top(), AdapterDPIEcran(LargeurClient) + Width() - ClientWidth(),
            AdapterDPIEcran(HauteurClient) + Height() - ClientHeight());
  FixerPosition(FPositionMemorisee.X == -65535 ? APosition : FPositionMemorisee);

  LBlPasDIndex = new TZvLabel(this);
  LBlPasDIndex->SetParent(this);
  LBlPasDIndex->SetAlign(TAlign::alBottom);
  LBlPasDIndex->SetWordWrap(true);
  LBlPasDIndex->SetCaption(ZvXiOverview_RS_PasDIndex.Chaine());
  // The visibility of this label also serves as state: MenuItemListeOrigineClick reads it to know
  // that the display index is lacking, and AvantPlacement to reserve its height.
  LBlPasDIndex->SetVisible(!AInterfaceur || !AInterfaceur->GetIndexComparaison());

  PanelSearch = new TZvCustomSkinPanel(this);
  PanelSearch->SetParent(this);
  PanelSearch->SetAlign(TAlign::alTop);
  PanelSearch->SetHeight(AdapterDPIEcran(HauteurPanneauRecherche));
  PanelSearch->SetVisible(false);
  BtnCancelFilter = new TZvButton(this);
  BtnCancelFilter->SetParent(PanelSearch);
  BtnCancelFilter->SetAlign(TAlign::alRight);
  BtnCancelFilter->SetWidth(AdapterDPIEcran(LargeurAnnuler));
  BtnCancelFilter->SetCaption(ZvXiOverview_RS_AnnulerFiltrage.Chaine());
  BtnCancelFilter->OnClick = [this](TObject*) { BtnCancelFilterClick(); };
  EdFilter = new TZvSmartSearch(this);
  EdFilter->SetParent(PanelSearch);
  EdFilter->SetAlign(TAlign::alClient);
  EdFilter->MaxResults = 8;
  EdFilter->OnItemSelected = [this](TObject*) { EdFilterItemSelected(); };

  PopupMenuCols = new TZvPopupMenu(this);
  const auto AjouterMenu = [this](const String& ACaption, TNotifyEvent AClic) {
    auto* const Item = new TMenuItem(PopupMenuCols);
    Item->SetCaption(ACaption);
    Item->OnClick = std::move(AClic);
    PopupMenuCols->Items()->Add(Item);
    return Item;
  };
  // GroupBy must stay at index 0 and the separator at index 1, because PreparerMenuColonne treats
  // the items from index 2 on as operators.
  MnuGroupBy = AjouterMenu(u"GroupBy"_s, [this](TObject*) { MnuGroupByClick(); });
  AjouterMenu(u"-"_s, nullptr);
  // The menu holds the union of both operator tables, ten items since "=" and "<>" are in both.
  // PreparerMenuColonne hides those that do not suit the column.
  for (const String& Operateur : {u"="_s, u">"_s, u">="_s, u"<>"_s, u"<="_s, u"<"_s, u"Contains"_s, u"NOT Contains"_s,
                                  u"Contains (Case sensitive)"_s, u"NOT Contains (Case sensitive)"_s})
    AjouterMenu(Operateur, [this](TObject* ASender) { MnuOperatorClick(static_cast<TMenuItem*>(ASender)); });

  ListeValeurs = new TZvSkinListe(this);
  ListeValeurs->SetParent(this);
  ListeValeurs->SetAlign(TAlign::alClient);
  ListeValeurs->SetFixedCols(0);
  ListeValeurs->SetNombreTris(1);
  ListeValeurs->SetDefaultMinColWidth(5);
  ListeValeurs->SetOptions(ListeValeurs->GetOptions() +
                           TListOptions{TListOption::goColSizing, TListOption::goColMoving});
  ListeValeurs->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  ListeValeurs->SetAvecBouton(TypeBoutonInterne::bCle, true);
  ListeValeurs->SetAvecBouton(TypeBoutonInterne::bVisuTableAff, false);
  // The list is driven by the window's own table, not by AInterfaceur, which is used for the index
  // check and the cumul colours.
  ListeValeurs->SetInterfaceur(FTableAff->GetInterfaceur());
  ListeValeurs->GetLibelleExtraction().SetCaption(String::number(TCustomXi::GetNombreArticles(ATable)));
  ListeValeurs->SurTrierColonnes = [this](TObject*, TypeTrisChanges) { ListeValeursSurTrierColonnes(); };

  ListeValeurs->BeginUpdate();
  ListeValeurs->SupprimerColonnes();
  const auto AjouterColonne = [this](const String& ATitre, const TInfoChamp* AChamp) {
    auto* const Colonne = new TInfoColonneDebug(FTableAff.Get());
    // The index is the number of columns already present, so Numero gets 0 and the first field 1.
    // It later serves as the position of the value in a row's Champs.
    Colonne->SetIndexChamp(ListeValeurs->GetNombreInfosColonnes());
    Colonne->CreateCol(ListeValeurs, FTableAff.Get(), -1, ATitre, AChamp, nullptr, nullptr);
    // Numero has no field behind it and gets no title menu, so it never becomes FColonneMenu
    // through a click.
    if (AChamp)
      Colonne->DeclarerBtnTitrePopup(PopupMenuCols, String(),
                                     [this, Colonne](TObject*) { PreparerMenuColonne(Colonne); });
    return Colonne;
  };
  const String NomNumero = AjouterColonne(u"Numero"_s, nullptr)->Nom;
  const QStringList Noms = TDbgXi::NomsChamps(ATable);
  // Entry 0 is left out, and each other entry is cut at its first space, so "Total Integer" would
  // look up "Total". A name without a field description gets no column and leaves no gap in the
  // indexes.
  for (qsizetype Position = 1; Position < Noms.size(); ++Position) {
    const String Nom = Noms.at(Position).section(u' ', 0, 0);
    if (const TInfoChamp* Champ = ATable->GetInfosChamps()->GetInfoChamp(Nom)) AjouterColonne(Nom, Champ);
  }
  ListeValeurs->EndUpdate();
  Rafraichir();
  // The rows come in the table's order, which is that of the numbers.
  ListeValeurs->SetNomColonneTri(1, NomNumero);
  ListeValeurs->SetHauteurLigne(0, 2 * ListeValeurs->GetDefaultRowHeight());
  OnPostResize = [this](TObject*) { ListeValeurs->AjusterLargeursColonnes(); };
  // Without a calling list FMenuListeOrigine stays null. ListeValeursInitBeforePopup uses it
  // unchecked and is therefore connected only below.
  if (!AAvecListeOrigine) return;
  FMenuListe = new TZvPopupMenu(this);
  FMenuListeOrigine = new TMenuItem(FMenuListe);
  FMenuListeOrigine->SetCaption(ZvXiOverview_RS_RechercherDansListe.Chaine());
  FMenuListeOrigine->OnClick = [this](TObject*) { MenuItemListeOrigineClick(); };
  FMenuListe->Items()->Add(FMenuListeOrigine);
  FMenuListe->OnPopup = [this](TObject*) { ListeValeursInitBeforePopup(); };
  ListeValeurs->GetListe()->SetPopupMenu(FMenuListe);
}

// Column widths are adjusted first because the list's total size is measured next. Unscaled, a
// list of 1200 by 300 with the label hidden gives a client area of 900 by 300. The label's height
// counts within the height limit.
void TXiOverview::AvantPlacement() {
  TComposantImplemente::AvantPlacement();
  ListeValeurs->AjusterLargeursColonnes();
  const Integer Libelle = LBlPasDIndex->GetVisible() ? LBlPasDIndex->Height() : 0;
  const Integer Hauteur = std::min(ListeValeurs->GetHauteurTotale() + Libelle, AdapterDPIEcran(HauteurMax));
  const Integer Largeur = std::min(ListeValeurs->GetLargeurTotale(), AdapterDPIEcran(LargeurMax));
  SetBounds(Left(), Top(), Largeur + Width() - ClientWidth(), Hauteur + Height() - ClientHeight());
}

void TXiOverview::ListeValeursInitBeforePopup() {
  const QList<Cardinal> Lignes = ListeValeurs->GetListe()->GetLignesSelectionnees();
  // The selection holds ranks, which change with sorting and filtering, so the rank is turned into
  // a row number before the article is read.
  const Cardinal Numero = Lignes.isEmpty() ? 0 : FTableAff->GetNumeroAuRang(Integer(Lignes.first()));
  const TypeLigneTable* const Ligne = FTableAff->Article(Numero, TypeArticleAbsent::abNil);
  const bool Donnee = Ligne && !Ligne->FEstUnPere;
  FMenuListeOrigine->SetVisible(Donnee);
  // The source number is kept, not the row's, since the calling list knows only its own articles.
  // It goes back to 0 on a group row so that an earlier choice does not linger.
  FNumeroOrigine = Donnee ? Ligne->FNumeroDistant : 0;
}

TXiOverview::~TXiOverview() {
  FPositionMemorisee = TPoint{Left(), Top()};
  // FTableAff is a member and goes before the base class frees the child controls. The list and
  // its columns point to that table, so both links are cut while it still exists.
  ListeValeurs->SetInterfaceur(nullptr);
  ListeValeurs->SupprimerColonnes();
}

TXiOverview* TXiOverview::CreateVisualisation(TComponent* AOwner, const TPoint& APosition, TCustomXi* ATable,
                                              IInterfaceurListe* AInterfaceur,
                                              const IRef<IListeOrigineVisuTableAff>& AListeOrigine,
                                              bool AAvecListeOrigine) {
  auto* const Fiche = new TXiOverview(AOwner, APosition, ATable, AInterfaceur, AListeOrigine, AAvecListeOrigine);
  // ShowModal comes back only once the window has been closed, whereas Show returns at once and
  // leaves the calling list usable beside it.
  if (AAvecListeOrigine)
    Fiche->Show();
  else
    Fiche->ShowModal();
  return Fiche;
}

// Pending changes must be applied before the counts are read, or the list would keep the old
// number of rows. The levels are the groupings plus one for the data rows: two groupings give
// three.
void TXiOverview::Rafraichir() {
  FTableAff->ValiderModifications();
  ListeValeurs->SetNombreLignes(FTableAff->GetNombreLignesTriees());
  ListeValeurs->SetNombreNiveaux(Integer(FTableAff->GetGroupBys().size()) + 1);
}

// The match is on the field index and not on the rank, as the user may move columns. A column of
// another class is skipped by the cast.
TInfoColXi* TXiOverview::GetColonne(Integer AIndexChamp) const {
  for (Integer Rang = 0; Rang < ListeValeurs->GetNombreInfosColonnes(); ++Rang)
    if (auto* const Colonne =
            dynamic_cast<TInfoColXi*>(ListeValeurs->GetListe()->ColonnesGrille().GetInfoColonneRang(Rang));
        Colonne && Colonne->GetIndexChamp() == AIndexChamp)
      return Colonne;
  return nullptr;
}

TMenuItem* TXiOverview::GetMenuOperateur(const String& ACaption) const {
  for (Integer Index = 0; Index < PopupMenuCols->Items()->Count(); ++Index)
    if (TMenuItem* const Item = PopupMenuCols->Items()->Items(Index); Item->GetCaption() == ACaption) return Item;
  return nullptr;
}

// Runs for a title menu and leaves its column in FColonneMenu, which the item handlers rely on. A
// column that is neither integer nor float is offered the text operators.
void TXiOverview::PreparerMenuColonne(TInfoColXi* AColonne) {
  FColonneMenu = AColonne;
  MnuGroupBy->SetChecked(FTableAff->GetGroupBys().contains(AColonne->GetChamp()));
  const bool Numerique = EstNumerique(AColonne->GetTypeAff());
  for (Integer Index = 2; Index < PopupMenuCols->Items()->Count(); ++Index) {
    TMenuItem* const Item = PopupMenuCols->Items()->Items(Index);
    // Both tables must have the same length: the reference keeps the array type only then, and
    // std::end needs it to find the bound.
    const auto& Offerts = Numerique ? OperateursNumeriques : OperateursTexte;
    Item->SetVisible(std::find(std::begin(Offerts), std::end(Offerts), Item->GetCaption()) != std::end(Offerts));
  }
}

void TXiOverview::MnuGroupByClick() {
  if (!FColonneMenu) return;
  FTableAff->Grouper(FColonneMenu->GetChamp(), FColonneMenu->GetIndexChamp());
  Rafraichir();
}

// Prepares the filter without applying it; the rows change only in EdFilterItemSelected.
void TXiOverview::MnuOperatorClick(TMenuItem* AOperateur) {
  if (!FColonneMenu) return;
  FOperateur = AOperateur;
  // The set removes duplicates and sorts the proposals, so "B", "A", "B" gives "A", "B". FFiltre
  // is not tested, so a text from a row already hidden can be proposed too.
  std::set<String> Textes;
  for (const Cardinal Numero : FTableAff->GetNumerosArticles())
    if (const TypeLigneTable* Ligne = FTableAff->Article(Numero, TypeArticleAbsent::abNil); Ligne && !Ligne->FEstUnPere)
      Textes.insert(Ligne->GetStrChamp(FColonneMenu->GetIndexChamp()));
  EdFilter->ListeDeroulante().ViderElements();
  for (const String& Texte : Textes)
    EdFilter->ListeDeroulante().AjouterElement(Texte, nullptr);
  EdFilter->SetTexteSansRecherche(String());
  // A menu caption can contain an & that marks its shortcut key, which is not part of the
  // operator.
  EdFilter->SetTexteComplementaire(String(AOperateur->GetCaption()).remove(u'&'));
  PanelSearch->SetVisible(true);
  // The panel has to be shown first, since a control in a hidden parent cannot take the focus.
  if (EdFilter->CanFocus()) EdFilter->SetFocus();
}

void TXiOverview::EdFilterItemSelected() {
  if (!FColonneMenu || !FOperateur) return;
  String Valeur = EdFilter->GetText();
  if (Valeur.trimmed().isEmpty()) return;
  const String Operateur = String(FOperateur->GetCaption()).remove(u'&');
  const TypeAffichable Type = FColonneMenu->GetTypeAff();
  double Reference = 0;
  if (EstNumerique(Type)) {
    bool Converti = false;
    if (Type == TypeAffichable::sFloat) {
      // A typed point is accepted whatever the locale: where the decimal sign is a comma, "3.5"
      // becomes "3,5" before the conversion.
      Valeur.replace(u'.', QLocale().decimalPoint());
      Reference = QLocale().toDouble(Valeur.trimmed(), &Converti);
    } else {
      Reference = Valeur.trimmed().toInt(&Converti);
    }
    // Leaves before any row is touched. In an integer column "12.5" stops here.
    if (!Converti) return;
  }
  const Integer Cellule = FColonneMenu->GetIndexChamp();
  for (const Cardinal Numero : FTableAff->GetNumerosArticles()) {
    const TypeLigneTable* const Ligne = FTableAff->Article(Numero, TypeArticleAbsent::abNil);
    // Rows already hidden stay hidden, so successive filters add up: "> 10" followed by "< 20" on
    // an integer column leaves 11 to 19.
    if (!Ligne || Ligne->FEstUnPere || Ligne->FFiltre) continue;
    bool Passe;
    if (EstNumerique(Type)) {
      // A row with too few values is compared through a default TChampInfo instead of being read
      // past its end.
      const TChampInfo Champ = Cellule < Ligne->Champs.size() ? Ligne->Champs.at(Cellule) : TChampInfo();
      Passe = PasseNombre(Type == TypeAffichable::sFloat ? Champ.Value : Champ.IntValue, Operateur, Reference);
    } else {
      // The typed text is compared as it stands, with its outer spaces, whereas numbers are
      // trimmed before conversion.
      Passe = PasseTexte(Ligne->GetStrChamp(Cellule), Operateur, Valeur);
    }
    if (!Passe) FTableAff->FiltrerLigne(Numero, true);
  }
  Rafraichir();
}

void TXiOverview::BtnCancelFilterClick() {
  FTableAff->AnnulerFiltre();
  Rafraichir();
  PanelSearch->SetVisible(false);
}

// If the sort name matches no field column, the table keeps its current one. Sorting only reorders
// rows, so the changes are applied without setting the counts again.
void TXiOverview::ListeValeursSurTrierColonnes() {
  if (const auto* const Colonne =
          dynamic_cast<TInfoColXi*>(ListeValeurs->GetInfoColonneNom(ListeValeurs->GetNomColonneTri(1))))
    FTableAff->SetColTri(Colonne->GetIndexChamp());
  FTableAff->ValiderModifications();
}

// The missing index is reported first, because the calling list cannot resolve a number to a rank
// without it. The second message covers an article that the list could not select.
void TXiOverview::MenuItemListeOrigineClick() {
  if (LBlPasDIndex->GetVisible())
    AfficherErreur(ZvXiOverview_RS_IndexNecessaire.Chaine(), String());
  else if (FListeOrigine && !FListeOrigine->SelectionnerNumero(FNumeroOrigine))
    AfficherErreur(ZvXiOverview_RS_ArticleInvisible.Chaine(), String());
}

// Goes from source number to row number to rank: source article 42 may be row 7 shown at rank 3,
// and the grid selects 3. The old selection is cleared only after both lookups succeed, so an
// unknown or undisplayed article leaves it as it was.
void TXiOverview::SelectionnerArticle(Cardinal ANumero) {
  const Cardinal Numero = FTableAff->LigneDuNumeroDistant(ANumero);
  if (Numero == 0) return;
  const Integer Rang = FTableAff->GetRangDuNumero(Numero);
  if (Rang <= 0) return;
  TNorvikListe& Grille = *ListeValeurs->GetListe();
  Grille.ViderLignesSelectionnees();
  Grille.SelectionnerLigne(Cardinal(Rang));
  Grille.RendreLignesSelectionneesVisibles();
  ListeValeurs->Invalidate();
}
