/*
 * Shows the options of one or more TOptionsWrapper lists in a grid, flat or as a tree with one
 * group per list, and lets the user edit, reset, save or delete them. TTableAffOptions holds a
 * display copy of each option, TInfoColonneOption draws the cells and sends edits to the form, and
 * the form changes the wrapper first, then refreshes the row. Lists must be added before the
 * window is shown, because the table is filled in OnShow. The window runs either modally, where
 * the caller keeps the lists and applies the result, or modeless, where each change is applied at
 * once and the window frees the lists and itself.
 */
#include "dialogues/dialogues/FicheParametrageNorvik.h"

#include "controles/controles/ZvStdCtrls.h"
#include "dialogues/dialogues/FrameDeSaisieDiverse.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "controles/menus/ZvPopupMenu.h"

#include "objets/options/OptionsWrapperTest.h"

#include "vcl/formes/Application.h"

#include "plateforme/Format.h"
#include "plateforme/Possession.h"

#include <algorithm>

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurClient = 1167;
constexpr Integer HauteurClient = 624;
constexpr Integer HauteurBarre = 30;
constexpr Integer LargeurBouton = 100;
constexpr Integer LargeurBoutonValeursParDefaut = 256;
constexpr Integer LargeurColonne = 25;

// What is fixed about a column: its internal name, its title (null for none) and its usual width
// in characters.
struct TDescriptionColonne {
  const char16_t* Nom;
  const TChaineRessource* Titre;
  Integer MaxChar;
};

// Indexed by TypeColonneListe, so the entries must stay in the order of that enumeration. The
// names also serve to find a column again in the grid and to recognise the sorted one.
constexpr std::array<TDescriptionColonne, 6> Colonnes{{{u"colId", nullptr, 5},
                                                       {u"colProp", &FicheParametrageNorvik_RS_Identifiant, 250},
                                                       {u"colDesc", &FicheParametrageNorvik_RS_Description, 500},
                                                       {u"colType", &FicheParametrageNorvik_RS_Type, 15},
                                                       {u"colVal", &FicheParametrageNorvik_RS_Valeur, 100},
                                                       {u"colDefault", &FicheParametrageNorvik_RS_Defaut, 10}}};

String NomColonne(TypeColonneListe AColonne) { return String::fromUtf16(Colonnes[std::size_t(AColonne)].Nom); }

// Brings a difference or a text comparison, which can be any integer, down to -1, 0 or 1.
Integer Signe(Integer AValeur) { return AValeur < 0 ? -1 : (AValeur > 0 ? 1 : 0); }

}  // namespace

// These strings name fields of TypeOption that the base class works with; renaming such a field
// means changing its string here too.
TTableAffOptions::TTableAffOptions() {
  DeclarerChampsTechniques(u"FNumeroPere"_s, String(), String(), u"FEstDeploye"_s, u"FChampTri"_s, u"FVisible"_s);
}

// Rebuilds the table from nothing: a root row, then for each list a group row followed by its
// options. The root and the groups are added first because their numbers become the parents of the
// options. Numbers kept from an earlier filling must not be used afterwards.
void TTableAffOptions::Remplir(const QList<TOptionsWrapper*>& AListes) {
  Vider();
  TypeOption Racine;
  Racine.FRootCumul = true;
  Racine.FEstDeploye = true;
  FNumeroRacineCumul = Ajouter(Racine);
  for (TOptionsWrapper* const Liste : AListes) {
    Liste->Actualiser();
    TypeOption Groupe;
    Groupe.FVisible = true;
    Groupe.FEstDeploye = true;
    Groupe.FWrapper = Liste;
    Groupe.FInfos[std::size_t(TypeColonneListe::colDesc)] = Liste->Nom();
    const Cardinal NumeroGroupe = Ajouter(Groupe);
    for (Integer Indice = 0; Indice < Liste->NbOptions(); ++Indice) {
      TypeOption Option;
      Option.FVisible = true;
      // The group is remembered apart from the current parent, so that SetModeArbre can put the
      // option back under it after a time in the flat list.
      Option.FPereBackup = NumeroGroupe;
      Option.FNumeroPere = FModeArbre ? NumeroGroupe : FNumeroRacineCumul;
      Option.FIdxWrapper = Indice;
      Option.FWrapper = Liste;
      ActualiserInfos(Option);
      Ajouter(Option);
    }
  }
  SetAvecArborescence(FModeArbre);
  ValiderModifications();
}

// Copies the wrapper's current state into the row. The texts and the default mark are not read
// from the wrapper when drawing, so this must follow each change of a value. It needs a row with a
// wrapper and a valid index, hence an option and not a group.
void TTableAffOptions::ActualiserInfos(TypeOption& AOption) {
  const TOptionsWrapper& Liste = *AOption.FWrapper;
  const Integer Indice = AOption.FIdxWrapper;
  AOption.FInfos[std::size_t(TypeColonneListe::colProp)] = Liste.GetNomOption(Indice);
  AOption.FInfos[std::size_t(TypeColonneListe::colDesc)] = Liste.GetDescriptionOption(Indice);
  AOption.FInfos[std::size_t(TypeColonneListe::colType)] = Liste.GetTypeOption(Indice);
  AOption.FInfos[std::size_t(TypeColonneListe::colVal)] = Liste.GetValeurEnTexte(Indice);
  AOption.FDefault = Liste.EstValeurParDefaut(Indice);
}

// Does nothing for an absent number, the root or a group, so callers may pass a mixed list of
// rows.
void TTableAffOptions::ReinitialiserOption(Cardinal ANumero) {
  const TypeOption* const Option = Article(ANumero, TypeArticleAbsent::abNil);
  if (Option == nullptr || !Option->EstOption()) return;
  Option->FWrapper->RetablirValeurParDefaut(Option->FIdxWrapper);
  ActualiserLigne(ANumero);
}

void TTableAffOptions::ActualiserLigne(Cardinal ANumero) {
  // A copy of the row is changed, then handed back through Modifier, rather than the stored row
  // being altered in place.
  TypeOption Option = LirePere(ANumero);
  ActualiserInfos(Option);
  Modifier(ANumero, Option);
}

// Switches all rows between the two views without reading the wrappers again. In the tree, groups
// are visible and options hang from their own group; in the flat list, groups are hidden and each
// option hangs from the root. ADeploye counts only for the tree: groups are marked open in the
// flat list.
void TTableAffOptions::SetModeArbre(bool AArbre, bool ADeploye) {
  FModeArbre = AArbre;
  for (const Cardinal Numero : GetNumerosArticles()) {
    TypeOption Ligne = LirePere(Numero);
    if (Ligne.FRootCumul) continue;
    if (Ligne.EstGroupe()) {
      Ligne.FVisible = AArbre;
      Ligne.FEstDeploye = AArbre ? ADeploye : true;
    } else {
      Ligne.FVisible = true;
      Ligne.FNumeroPere = AArbre ? Ligne.FPereBackup : FNumeroRacineCumul;
    }
    Modifier(Numero, Ligne);
  }
  SetAvecArborescence(AArbre);
  ValiderModifications();
}

// In the flat list each sorted line counts. In the tree only rows with a parent do, which leaves
// the group rows out of the total.
Integer TTableAffOptions::NombreOptions() {
  if (!FModeArbre) return GetNombreLignesTriees();
  Integer Nombre = 0;
  for (const auto [Numero, Ligne] : *this)
    if (Ligne.FNumeroPere != 0) ++Nombre;
  return Nombre;
}

// Despite its name, it reads any row, not just a parent. An absent number raises an exception, so
// use it only for numbers known to exist.
const TypeOption& TTableAffOptions::LirePere(Cardinal ANumero) const {
  return *Article(ANumero, TypeArticleAbsent::abException);
}

void TTableAffOptions::SetColonneTri(Byte AColonne) {
  FColonneTri = AColonne;
  ValiderModifications();
}

// The root is a technical parent and is not shown; groups show in the tree only.
bool TTableAffOptions::EstAffichable(const TypeOption& AOption) {
  if (AOption.FRootCumul) return false;
  return AOption.EstGroupe() ? FModeArbre : true;
}

Integer TTableAffOptions::ComparerLignes(const TypeOption& A, const TypeOption& B) {
  // The root, then the group rows by name, then the options: siblings are only ever of one kind.
  const auto Genre = [](const TypeOption& ALigne) { return ALigne.FRootCumul ? 0 : (ALigne.EstGroupe() ? 1 : 2); };
  if (Genre(A) != Genre(B)) return Genre(A) < Genre(B) ? -1 : 1;
  const auto Texte = [](const TypeOption& ALigne, TypeColonneListe AColonne) {
    return ALigne.FInfos[std::size_t(AColonne)];
  };
  // Returned without the sort direction, so groups stay in ascending name order whichever way the
  // options are sorted.
  if (A.EstGroupe())
    return Signe(Texte(A, TypeColonneListe::colDesc).compare(Texte(B, TypeColonneListe::colDesc), Qt::CaseInsensitive));
  if (!A.EstOption()) return 0;
  Integer Resultat = 0;
  switch (TypeColonneListe(FColonneTri)) {
  // The index is the option's place in its own list: in the flat view, the third options of two
  // lists compare as equal.
  case TypeColonneListe::colId: Resultat = Signe(A.FIdxWrapper - B.FIdxWrapper); break;
  // False counts as 0 and true as 1, so in ascending order the changed options come before those
  // at their default.
  case TypeColonneListe::colDefault: Resultat = Integer(A.FDefault) - Integer(B.FDefault); break;
  default:
    const auto Colonne = TypeColonneListe(FColonneTri);
    Resultat = Signe(Texte(A, Colonne).compare(Texte(B, Colonne), Qt::CaseInsensitive));
  }
  return Resultat * GetSensTri(1);
}

// Only a group row in tree mode is drawn as a heading line, with the name of its list as text; for
// other rows false leaves the drawing to the columns.
bool TTableAffOptions::GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) {
  const TypeOption* const Ligne = Article(ANumero, TypeArticleAbsent::abNil);
  if (Ligne == nullptr || !Ligne->EstGroupe() || !FModeArbre) return false;
  AInfosCumul.CreateLigneSeule(Ligne->FEstDeploye, TypeDessinCumul::dcLigne);
  AInfosCumul.Texte = Ligne->FInfos[std::size_t(TypeColonneListe::colDesc)];
  return true;
}

// Rows that are not groups are refused here, before the inherited code is reached.
bool TTableAffOptions::DeployerLigne(Cardinal ANumero, bool ADeployer, Integer AParam, QList<Cardinal>& ANumeros) {
  const TypeOption* const Ligne = Article(ANumero, TypeArticleAbsent::abNil);
  if (Ligne == nullptr || !Ligne->EstGroupe()) return false;
  return TXiTableAffListe::DeployerLigne(ANumero, ADeployer, AParam, ANumeros);
}

bool TTableAffOptions::ToutDeployer(bool ADeployer, Integer AParam, QList<Cardinal>& ANumerosModifies) {
  TXiTableAffListe::ToutDeployer(ADeployer, AParam, ANumerosModifies);
  return true;
}

// Keeps references to the table and the form, so the columns must be removed before the table is
// freed; the form's destructor does so.
TInfoColonneOption::TInfoColonneOption(TypeColonneListe AType, TTableAffOptions& ATable,
                                       TZvFicheParametrageNorvik& AFiche)
    : FType(AType), FTableAffOptions(ATable), FFiche(AFiche) {
  const TDescriptionColonne& Description = Colonnes[std::size_t(AType)];
  const String Titre = Description.Titre ? Description.Titre->Chaine() : String();
  CreateTitre(String::fromUtf16(Description.Nom), Titre, Titre, LargeurColonne, String(), false, nullptr);
  NombreMaxChar = Description.MaxChar;
}

// Gives the content and the background of one cell; false when the row no longer exists. Values
// that differ from their default are set in bold, in the text columns only.
bool TInfoColonneOption::GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) {
  const TypeOption* const Ligne = FTableAffOptions.Article(ANumero, TypeArticleAbsent::abNil);
  if (Ligne == nullptr) return false;
  switch (FType) {
  case TypeColonneListe::colId:
    // Shown from 1 while the index starts at 0: index 0 gives "1". Group rows stay blank.
    AInfosCell.CreateStd(Ligne->EstOption() ? String::number(Ligne->FIdxWrapper + 1) : String(),
                         TAlignment::taRightJustify, String());
    break;
  case TypeColonneListe::colDefault:
    if (Ligne->FDefault)
      AInfosCell.CreateImage(u"CocheVerte"_s, TAlignment::taCenter, String(), TVerticalAlignment::taVerticalCenter);
    else
      AInfosCell.CreateStd(String(), TAlignment::taLeftJustify, String());
    break;
  default:
    AInfosCell.CreateStd(Ligne->FInfos[std::size_t(FType)], TAlignment::taLeftJustify, String());
    if (Ligne->EstOption() && !Ligne->FDefault) AInfosCell.AppliquerStylePolice({TFontStyle::fsBold});
  }
  // Alternate by the distance to the parent's grid row, so that each group starts alike.
  const Integer Distance = FTableAffOptions.GetRangDuNumero(ANumero) -
                           FTableAffOptions.GetRangDuNumero(Ligne->FNumeroPere);
  // Both alternate states are removed before one is set, so that a cell never carries the two.
  // With a parent at grid row 4, row 5 is at distance 1 and takes gdAlternate2, row 6 at distance
  // 2 takes gdAlternate1. Testing for != 0 also suits a negative odd distance, whose remainder is
  // -1.
  AState = AState - TListKivDrawState{TKivDrawState::gdAlternate1, TKivDrawState::gdAlternate2} +
           TListKivDrawState{Distance % 2 != 0 ? TKivDrawState::gdAlternate2 : TKivDrawState::gdAlternate1};
  return true;
}

// Editing goes through the form's own dialogs, so AContinuer is false in all cases. A grid row
// without an article is ignored.
void TInfoColonneOption::AppliquerProcedureEdition(Integer, Integer ARow, TypeToucheDeValidation&, bool& AContinuer) {
  AContinuer = false;
  Cardinal Numero = 0;
  if (FFiche.ListeParam->GetListe()->GetNumeroArticleLigne(ARow, Numero, false)) FFiche.EditerOption(FType, Numero);
}

TZvFicheParametrageNorvik::TZvFicheParametrageNorvik(TComponent* AOwner)
    : TComposantImplemente(AOwner, FicheParametrageNorvik_RS_Titre.Chaine(), NumeroSkinParDefaut),
      ListeParam(new TZvSkinListe(this)),
      PanelBouton(new TZvSkinPanel(this)),
      BtnFermer(new TZvButton(this)),
      BtnAnnuler(new TZvButton(this)),
      BtnDemo(new TZvButton(this)),
      PanelValeursParDefaut(new TZvSkinPanel(this)),
      BtnValeursParDefaut(new TZvButton(this)),
      PopUpListe(new TZvPopupMenu(this)),
      CmdValeurParDefaut(nullptr),
      BtnSave(new TZvButton(this)),
      BtnDelete(new TZvButton(this)),
      FTableAffOptions(Creer<TTableAffOptions>()) {
  SetName(u"ZvFicheParametrageNorvik"_s);
  SetPosition(TPosition::poOwnerFormCenter);
  SetKeyPreview(true);
  TSizeConstraints Contraintes = Constraints();
  Contraintes.MinWidth = AdapterDPIEcran(100);
  Contraintes.MinHeight = AdapterDPIEcran(100);
  SetConstraints(Contraintes);
  TCustomForm::SetBounds(Left(), Top(), AdapterDPIEcran(LargeurClient), AdapterDPIEcran(HauteurClient));

  PanelBouton->SetParent(this);
  PanelBouton->SetAlign(TAlign::alBottom);
  PanelBouton->SetHeight(AdapterDPIEcran(HauteurBarre));
  PanelValeursParDefaut->SetParent(this);
  PanelValeursParDefaut->SetAlign(TAlign::alBottom);
  PanelValeursParDefaut->SetHeight(AdapterDPIEcran(HauteurBarre));
  ListeParam->SetParent(this);
  ListeParam->SetAlign(TAlign::alClient);

  const auto Placer = [](TZvButton* ABouton, TWinControl* AParent, TAlign AAlign, const TChaineRessource& ACaption,
                         Integer ALargeur) {
    ABouton->SetParent(AParent);
    ABouton->SetAutoSize(false);
    ABouton->SetWidth(AdapterDPIEcran(ALargeur));
    ABouton->SetAlign(AAlign);
    ABouton->SetAlignWithMargins(true);
    ABouton->SetCaption(ACaption.Chaine());
  };
  // Right-aligned: the first one placed is the rightmost.
  Placer(BtnFermer, PanelBouton, TAlign::alRight, FicheParametrageNorvik_RS_Ok, LargeurBouton);
  Placer(BtnAnnuler, PanelBouton, TAlign::alRight, FicheParametrageNorvik_RS_Annuler, LargeurBouton);
  Placer(BtnDemo, PanelBouton, TAlign::alLeft, FicheParametrageNorvik_RS_Exemple, LargeurBouton);
  Placer(BtnValeursParDefaut, PanelValeursParDefaut, TAlign::alLeft, FicheParametrageNorvik_RS_ValeursParDefaut,
         LargeurBoutonValeursParDefaut);
  Placer(BtnSave, PanelValeursParDefaut, TAlign::alRight, FicheParametrageNorvik_RS_Sauvegarder, LargeurBouton);
  Placer(BtnDelete, PanelValeursParDefaut, TAlign::alRight, FicheParametrageNorvik_RS_SupprimerSauvegarde,
         LargeurBouton * 3 / 2);
  BtnFermer->SetModalResult(mrOk);
  BtnAnnuler->SetModalResult(mrCancel);
  BtnAnnuler->SetCancel(true);
  BtnSave->SetHint(FicheParametrageNorvik_RS_SauvegarderOptions.Chaine());
  BtnDelete->SetHint(FicheParametrageNorvik_RS_SupprimerSauvegardeOptions.Chaine());
  BtnFermer->OnClick = [this](TObject*) { BtnFermerClick(); };
  BtnDemo->OnClick = [this](TObject*) { BtnDemoClick(); };
  BtnSave->OnClick = [this](TObject*) { BtnSaveClick(); };
  BtnDelete->OnClick = [this](TObject*) { BtnDeleteClick(); };
  BtnValeursParDefaut->OnClick = [this](TObject*) { BtnValeursParDefautClick(); };
  CmdValeurParDefaut = PopUpListe->AjouterItem(FicheParametrageNorvik_RS_ValeurParDefaut.Chaine(),
                                               [this](TObject*) { CmdValeurParDefautClick(); });

  ListeParam->SetKivOptions(TKivOptions{TKivOption::AvecMultiSelec, TKivOption::AvecModification});
  ListeParam->SetOptions(TListOptions{TListOption::goFixedVertLine, TListOption::goFixedHorzLine,
                                      TListOption::goVertLine, TListOption::goHorzLine, TListOption::goColSizing,
                                      TListOption::goThumbTracking});
  ListeParam->SetNombreTris(1);
  ListeParam->SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
  ListeParam->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  ListeParam->SetNombreNiveaux(1);
  ListeParam->SetNiveauCourant(1);
  ListeParam->SetDefaultMinColWidth(5);
  // Their captions are written by ListeParamSurAfficherInfos, so the automatic text is turned off.
  for (TInfosLibelle* const Libelle : {&ListeParam->GetLibelleExtraction(), &ListeParam->GetLibelleSelection()}) {
    Libelle->SetAlignment(TAlignment::taCenter);
    Libelle->SetAutomatique(false);
  }
  // The menu holds the command that resets the selected rows.
  ListeParam->GetListe()->SetPopupMenu(PopUpListe);
  ListeParam->OnBoutonNiveauClick = [this](TObject*) { ListeParamBoutonNiveauClick(); };
  ListeParam->SurAccederHint = [this](TObject*, Integer, Integer ALigne, const String&, Integer&) {
    return ListeParamSurAccederHint(ALigne);
  };
  ListeParam->SurAfficherInfos = [this](TObject*) { ListeParamSurAfficherInfos(); };
  ListeParam->SurRequeteSelection = [this](TObject*, const TListCoord& ACellule) {
    return ListeParamSurRequeteSelection(ACellule);
  };
  ListeParam->SurTrierColonnes = [this](TObject*, TypeTrisChanges) { ListeParamSurTrierColonnes(); };
  // The grid does not run the columns' editing on a double click by itself.
  ListeParam->GetListe()->OnDblClick = [this](TObject*) { ListeParamDoubleClic(); };

  // The position in Colonnes is the column's type, so the grid receives the columns in the order
  // of the enumeration.
  for (std::size_t Type = 0; Type < Colonnes.size(); ++Type)
    ListeParam->AjouterColonne(new TInfoColonneOption(TypeColonneListe(Type), *FTableAffOptions, *this));
  ListeParam->SetNomColonneTri(1, NomColonne(TypeColonneListe::colProp));
  ListeParam->SetInterfaceur(FTableAffOptions->GetInterfaceur());
  OnShow = [this](TObject*) { ZvSkinFormShow(); };
  OnClose = [this](TObject*, TCloseAction& AAction) {
    // Shown modeless, the window has no caller to destroy it, so closing must free it. A modal
    // window is destroyed by the function that created it.
    if (FAppliquerImmediatement) AAction = TCloseAction::caFree;
  };
}

// The order matters. The lists first lose their link back to this form, as in modal use they
// outlive it; only the modeless window owns and frees them. The grid then lets go of the table and
// of the columns that refer to it, and the table is freed last.
TZvFicheParametrageNorvik::~TZvFicheParametrageNorvik() {
  for (TOptionsWrapper* const Liste : FOptions) {
    Liste->SetSaisie({});
    if (FAppliquerImmediatement) Liste->Free();
  }
  ListeParam->SetInterfaceur({});
  ListeParam->SupprimerColonnes();
  FTableAffOptions->Free();
}

// Called back by an option list that needs a value typed; the dialog takes this form's skin and
// this form as its parent argument, and the object passed in is not used.
bool TZvFicheParametrageNorvik::SaisirValeur(TProprietes::TypeValeurProp& AValeur, const String& ACaption, TObject*,
                                             const QStringList& AListeEnum, Integer AMinEnum) {
  return EditerValeurProp(GetZvSkinData(), AValeur, ACaption, this, AListeEnum, AMinEnum);
}

// The list is kept by pointer and gets this form as its means of asking for values. It must stay
// alive until the form is destroyed, since the destructor still calls it.
void TZvFicheParametrageNorvik::AjouterOptions(TOptionsWrapper* AListe) {
  AListe->SetSaisie(IRef<IOptionSaisiesDiverses>(static_cast<IOptionSaisiesDiverses*>(this)));
  FOptions.append(AListe);
}

// The rows must be there before the type column is measured, and that column's character count
// must be set before the widths are adjusted.
void TZvFicheParametrageNorvik::ZvSkinFormShow() {
  FTableAffOptions->Remplir(FOptions);
  AjusterColonneType();
  AfficherLignes();
  ListeParam->SetNiveauCourant(1);
  ListeParam->AjusterLargeursColonnes();
}

// The names of enumerations and sets run past the column's usual characters.
void TZvFicheParametrageNorvik::AjusterColonneType() {
  TNorvikListe& Grille = *ListeParam->GetListe();
  TAbstractInfoColonneBase* const Colonne = Grille.GetInfoColonneNom(NomColonne(TypeColonneListe::colType));
  const Integer Caractere = Grille.TailleCaractere().cx;
  if (!Colonne || Caractere <= 0) return;
  // Measured in bold, the wider style in which changed options are drawn, so that no type name is
  // cut; the normal font is put back afterwards.
  Grille.AppliquerPoliceGras();
  Integer Largeur = 0;
  for (const auto& [Numero, Ligne] : *FTableAffOptions)
    if (Ligne.EstOption())
      Largeur =
          std::max(Largeur, Grille.GetCanvasDessin().TextWidth(Ligne.FInfos[std::size_t(TypeColonneListe::colType)]));
  Grille.AppliquerPoliceNormale();
  // Rounds up to whole characters and never goes below the usual count. A text of 130 pixels with
  // characters of 7 gives (130 + 6) / 7 = 19, above the usual 15; one of 70 gives 10, so 15 is
  // kept.
  Colonne->NombreMaxChar =
      std::max(Colonnes[std::size_t(TypeColonneListe::colType)].MaxChar, (Largeur + Caractere - 1) / Caractere);
}

void TZvFicheParametrageNorvik::Resize() {
  TZvSkinForm::Resize();
  ListeParam->AjusterLargeursColonnes();
}

void TZvFicheParametrageNorvik::AfficherLignes() {
  ListeParam->SetNombreLignes(FTableAffOptions->GetNombreLignesTriees());
  ListeParam->AfficherInfos();
}

// Toggles the view: Arbre is the mode being left, hence the negations. The extraction label, which
// names the group in view, shows in the tree only, and the number column in the flat list only.
// The line count is set again after the switch because group rows appear or vanish.
void TZvFicheParametrageNorvik::ListeParamBoutonNiveauClick() {
  const bool Arbre = FTableAffOptions->GetModeArbre();
  ListeParam->GetLibelleExtraction().SetVisible(!Arbre);
  // The list's level buttons do not stay down: its current level tells whether the level is chosen.
  FTableAffOptions->SetModeArbre(!Arbre, ListeParam->GetNiveauCourant() >= 1);
  ListeParam->SetColonneVisible(NomColonne(TypeColonneListe::colId), !Arbre);
  AfficherLignes();
  ListeParam->AjusterLargeursColonnes();
}

String TZvFicheParametrageNorvik::ListeParamSurAccederHint(Integer ALigne) {
  Cardinal Numero = 0;
  if (!ListeParam->GetListe()->GetNumeroArticleLigne(ALigne, Numero, false)) return String();
  const TypeOption* const Ligne = FTableAffOptions->Article(Numero, TypeArticleAbsent::abNil);
  return Ligne ? Ligne->FInfos[std::size_t(TypeColonneListe::colDesc)] : String();
}

void TZvFicheParametrageNorvik::ListeParamSurAfficherInfos() {
  if (FTableAffOptions->GetModeArbre()) {
    // No row at the top: the label stays as it was.
    Cardinal Numero = 0;
    // The label names the group of the topmost row, so it follows the scrolling. An option's
    // parent is its group here, because the tree mode is on.
    if (ListeParam->GetListe()->GetNumeroArticleLigne(ListeParam->GetListe()->TopRow(), Numero, false)) {
      const TypeOption& Ligne = FTableAffOptions->LirePere(Numero);
      const TypeOption& Groupe = Ligne.EstOption() ? FTableAffOptions->LirePere(Ligne.FNumeroPere) : Ligne;
      ListeParam->GetLibelleExtraction().SetCaption(Groupe.FInfos[std::size_t(TypeColonneListe::colDesc)]);
    }
  }
  ListeParam->GetLibelleSelection().SetCaption(
      Format(FicheParametrageNorvik_RS_Selection_DD,
             {ListeParam->GetNombreLignesSelectionnees(), FTableAffOptions->NombreOptions()}));
}

// Only options can be selected, so group rows do not enter the selection count or the reset from
// the menu.
bool TZvFicheParametrageNorvik::ListeParamSurRequeteSelection(const TListCoord& ACellule) {
  Cardinal Numero = 0;
  if (!ListeParam->GetListe()->GetNumeroArticleLigne(ACellule.Y, Numero, false)) return false;
  const TypeOption* const Ligne = FTableAffOptions->Article(Numero, TypeArticleAbsent::abNil);
  return Ligne != nullptr && Ligne->EstOption();
}

// Turns the name of the grid's sorted column back into its type, whose ordinal the table compares
// by. An unknown name leaves the order as it is.
void TZvFicheParametrageNorvik::ListeParamSurTrierColonnes() {
  const String Nom = ListeParam->GetNomColonneTri(1);
  for (std::size_t Type = 0; Type < Colonnes.size(); ++Type)
    if (NomColonne(TypeColonneListe(Type)) == Nom) {
      FTableAffOptions->SetColonneTri(Byte(Type));
      ListeParam->Invalidate();
      return;
    }
}

void TZvFicheParametrageNorvik::ListeParamDoubleClic() {
  const TListCoord Cellule = ListeParam->GetListe()->CelluleCourante();
  // The cast gives null outside this form's own columns, and the double click is then ignored.
  auto* const Colonne = dynamic_cast<TInfoColonneOption*>(ListeParam->GetListe()->GetInfoColonneGrille(Cellule.X));
  if (Colonne == nullptr) return;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  bool Continuer = false;
  Colonne->AppliquerProcedureEdition(Cellule.X, Cellule.Y, Touche, Continuer);
}

// The column decides the action: the default column resets the option, any other opens the editing
// of its value. Nothing is refreshed or applied when the option is already at its default or when
// ModifierOption returns false.
void TZvFicheParametrageNorvik::EditerOption(TypeColonneListe AColonne, Cardinal ANumero) {
  const TypeOption* const Ligne = FTableAffOptions->Article(ANumero, TypeArticleAbsent::abNil);
  if (Ligne == nullptr || !Ligne->EstOption()) return;
  TOptionsWrapper& Liste = *Ligne->FWrapper;
  if (AColonne == TypeColonneListe::colDefault) {
    if (Ligne->FDefault) return;
    FTableAffOptions->ReinitialiserOption(ANumero);
  } else {
    if (!Liste.ModifierOption(Ligne->FIdxWrapper, this)) return;
    FTableAffOptions->ActualiserLigne(ANumero);
  }
  // A reset is a change like another: the window that applies at once applies it too.
  if (FAppliquerImmediatement) Liste.RelierOptions();
  ListeParam->Invalidate();
}

// All rows are reset first and the lists applied once at the end, rather than once per row.
void TZvFicheParametrageNorvik::Reinitialiser(const QList<Cardinal>& ANumeros) {
  for (const Cardinal Numero : ANumeros)
    FTableAffOptions->ReinitialiserOption(Numero);
  AppliquerSiImmediat();
  ListeParam->Invalidate();
}

void TZvFicheParametrageNorvik::AppliquerSiImmediat() {
  if (!FAppliquerImmediatement) return;
  for (TOptionsWrapper* const Liste : FOptions)
    Liste->RelierOptions();
}

void TZvFicheParametrageNorvik::BtnValeursParDefautClick() {
  QList<Cardinal> Numeros;
  for (const auto [Numero, Ligne] : *FTableAffOptions)
    if (Ligne.FVisible) Numeros.append(Numero);
  Reinitialiser(Numeros);
}

void TZvFicheParametrageNorvik::CmdValeurParDefautClick() {
  Reinitialiser(ListeParam->GetListe()->GetArticlesSelectionnes());
}

// In remote mode nothing is written here: the list's name is only noted for the caller. A name
// stands in one of the two requests at most, the last click winning: Save then Delete leaves it
// only in FOptionsASupprimer. Otherwise each list writes its own file at once.
void TZvFicheParametrageNorvik::BtnSaveClick() {
  for (TOptionsWrapper* const Liste : FOptions) {
    if (FModeSauvegardeDistante) {
      FOptionsASupprimer.removeAll(Liste->Nom());
      if (!FOptionsASauvegarder.contains(Liste->Nom())) FOptionsASauvegarder.append(Liste->Nom());
    } else {
      Liste->SauverFichier();
    }
  }
}

// The mirror of BtnSaveClick: the name moves from the lists to save to the lists to delete, or the
// file is deleted at once.
void TZvFicheParametrageNorvik::BtnDeleteClick() {
  for (TOptionsWrapper* const Liste : FOptions) {
    if (FModeSauvegardeDistante) {
      FOptionsASauvegarder.removeAll(Liste->Nom());
      if (!FOptionsASupprimer.contains(Liste->Nom())) FOptionsASupprimer.append(Liste->Nom());
    } else {
      Liste->SupprimerFichier();
    }
  }
}

// The sample list belongs to this method and outlives the inner window, which still calls it while
// being destroyed. Its options are applied only after "OK".
void TZvFicheParametrageNorvik::BtnDemoClick() {
  const TPossede<TOptionsWrapperTest> Exemple(new TOptionsWrapperTest);
  Exemple->SetNom(u"Test"_s);
  Exemple->Actualiser();
  if (EditerOptionsTest(Exemple.Get(), FicheParametrageNorvik_RS_JeuxDeTests.Chaine()) == mrOk)
    Exemple->RelierOptions();
}

// In modal use the button's modal result closes the window. AfficherOptions sets that result to
// mrNone, so the modeless window must be closed here.
void TZvFicheParametrageNorvik::BtnFermerClick() {
  if (FAppliquerImmediatement) Close();
}

// The caller takes charge of the window: the modal functions hold it in a TPossede, while
// AfficherOptions lets it free itself on closing.
TZvFicheParametrageNorvik* CreerFicheParametrage(const String& ACaption, bool ADemoVisible,
                                                 bool AModeSauvegardeDistante) {
  auto* const Fiche = new TZvFicheParametrageNorvik(Application().GetMainForm());
  Fiche->SetModeSauvegardeDistante(AModeSauvegardeDistante);
  Fiche->SetCaption(ACaption);
  Fiche->BtnDemo->SetVisible(ADemoVisible);
  return Fiche;
}

void AjouterOptions(TZvFicheParametrageNorvik& AFiche, TOptionsWrapper* AListe) { AFiche.AjouterOptions(AListe); }

TModalResult EditerOptionsTest(TOptionsWrapper* AListeTest, const String& ACaption) {
  const TPossede<TZvFicheParametrageNorvik> Fiche(CreerFicheParametrage(ACaption, false, false));
  Fiche->AjouterOptions(AListeTest);
  // Loaded before the window is shown, as the table reads the values in OnShow.
  AListeTest->ChargerFichier();
  return Fiche->ShowModal();
}

// Both results are emptied first, so a cancelled window returns false with no request left from an
// earlier call. They are read while the window still exists, as it holds the two name lists. The
// files themselves are left to the caller.
bool ParametrerOptions(const QList<TOptionsWrapper*>& AListes, const String& ACaption, QStringList& AASauvegarder,
                       QStringList& AASupprimer) {
  AASauvegarder.clear();
  AASupprimer.clear();
  const TPossede<TZvFicheParametrageNorvik> Fiche(CreerFicheParametrage(ACaption, false, true));
  for (TOptionsWrapper* const Liste : AListes)
    Fiche->AjouterOptions(Liste);
  if (Fiche->ShowModal() != mrOk) return false;
  AASauvegarder = Fiche->GetOptionsASauvegarder();
  AASupprimer = Fiche->GetOptionsASupprimer();
  return true;
}

// Passes the lists to the window, which frees them when it is destroyed: the caller must neither
// free them nor use them after that. The returned pointer is valid only until the window closes.
// There is no "Annuler" button, since each change is applied as it is made.
TZvFicheParametrageNorvik* AfficherOptions(const QList<TOptionsWrapper*>& AListes, const String& ACaption,
                                           bool ADemoVisible) {
  TZvFicheParametrageNorvik* const Fiche = CreerFicheParametrage(ACaption, ADemoVisible, false);
  for (TOptionsWrapper* const Liste : AListes)
    Fiche->AjouterOptions(Liste);
  Fiche->BtnAnnuler->SetVisible(false);
  Fiche->BtnFermer->SetCaption(FicheParametrageNorvik_RS_Fermer.Chaine());
  Fiche->BtnFermer->SetModalResult(mrNone);
  Fiche->SetAppliquerImmediatement(true);
  Fiche->Show();
  Fiche->BringToFront();
  return Fiche;
}
