/*
 * Builds a window that inspects the live control tree of the program and edits the chosen controls
 * in place. The constructor creates the panels, then showing the window posts
 * WM_ESPION_CONSTRUIRE, whose handling fills the tree and selects a starting node. A change of
 * node refreshes the property editors, the overlay frame and the HTML debug sections. An edit in
 * the right-hand panel is written to the selected controls, then RafraichirProprietes rereads the
 * first of them. The unit names shown in the identity fields are also the input of the commands
 * that open source files, and FParametres keeps the display choices.
 */
#include "dialogues/diagnostics/FicheEspionStructureF11.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/editeurs/couleurs/ZvColorDialog.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvFlowPanel.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "dialogues/diagnostics/Debug_ImagesDessinees.h"
#include "dialogues/diagnostics/EspionControles.h"
#include "dialogues/diagnostics/ProprietesEspion.h"
#include "fenetres/fenetres/ZvDialogueFichiers.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "html/ZvHTMLUtils.h"
#include "listes/listes/arbres/ZvTreeviewListe.h"
#include "listes/listes/composant/ZvSkinListeBoutonImage.h"
#include "listes/listes/grille/NorvikListe.h"
#include "controles/menus/ZvPopupMenu.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "noyau/fichiers/ResolveUnitPathDebug.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"
#include "application/I_MessageSimple.h"

#include "plateforme/Format.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace {

// These sizes are unscaled: every use passes them through AdapterDPIEcran, so a new use must do
// the same.
constexpr Integer LargeurClient = 1280;
constexpr Integer HauteurClient = 800;
constexpr Integer LargeurArbre = 450;
constexpr Integer HauteurBas = 220;
constexpr Integer LargeurDroite = 406;
constexpr Integer HauteurLigne = 22;
constexpr Integer HauteurRang = 20;
constexpr Integer HauteurBandeau = 14;

const String PasDeNom = u"[PAS DE NOM]"_s;

// The values follow the order of the items in CBChangeString, whose index is cast to this type. An
// index that matches neither tmHint nor tmName is handled as the caption.
enum class TypeTexteModifiable : Integer { tmCaption, tmHint, tmName };

// The unit of a class: its name without the "T", the name its header and source bear.
String UniteDeClasse(const TObject* AObjet) {
  // Only the first letter is tested: TZvLabel gives ZvLabel, and a name that does not begin with a
  // capital T comes back whole.
  const String Classe = AObjet->ClassName();
  return Classe.startsWith(u'T') ? Classe.mid(1) : Classe;
}

// Only existing files of the program's own src folder open: the resolver's list could name anything.
bool EstSourceDuProjet(const String& AChemin) {
  const QFileInfo Fichier(AChemin);
  // The path is cleaned before it is split, so a folder undone by ".." does not count:
  // /p/src/../x.cpp becomes /p/x.cpp and is refused. A relative path or a folder is refused too.
  return Fichier.isAbsolute() && Fichier.isFile() &&
         QDir::cleanPath(Fichier.absoluteFilePath()).split(u'/').contains(u"src"_s);
}

// A control offers its debug texts and commands through the interfaces its class implements. A class that
// implements several has as many IInterface bases: only the component's own query finds them.
template <Interface I>
I* InterfaceDe(TControl* AControle) {
  // A null control gives a null interface, so callers may pass the current selection without
  // testing it first.
  return AControle ? AControle->Interface<I>() : nullptr;
}

// The order here is the order in which CreerPanneauInfos adds the filter boxes. A genre left out
// would get no box there and would not be copied back to FParametres.
std::array<TypeDebugGenerique, 6> GenresDebug() {
  using enum TypeDebugGenerique;
  return {dgErreur, dgRecommande, dgInfosColonnes, dgInfosMenu, dgInfos, dgSurAccederHint};
}

}  // namespace

// The creation order matters: CreerMenu attaches its menu to the tree made by CreerArbre, and
// FCadre is given FArbreControles, which CreerArbre allocates. The tree stays empty until the
// posted message is handled.
TFicheEspionStructureF11::TFicheEspionStructureF11(TComponent* AOwner, const TF11Params& AParametres,
                                                   TControl* AControle, TControl* AFocus)
    : TComposantImplemente(AOwner, 1),
      FParametres(AParametres),
      FControleSousCurseur(AControle),
      FControleFocus(AFocus) {
  SetName(u"FicheEspionStructureF11"_s);
  SetCaption(FicheEspionStructureF11_RS_Titre.Chaine());
  // Lets the form see keys before the focused control does, which the Escape handling in KeyDown
  // relies on.
  SetKeyPreview(true);
  // Width() - ClientWidth() is the room taken by the window frame. Adding it makes the client
  // area, not the whole window, 1280 by 800 before scaling: with a 16 pixel frame the width asked
  // for is 1296.
  SetBounds(Left(), Top(), AdapterDPIEcran(LargeurClient) + Width() - ClientWidth(),
            AdapterDPIEcran(HauteurClient) + Height() - ClientHeight());
  setMinimumSize(100, 100);
  // Paths reach this function through Ouvrir, which first filters them with EstSourceDuProjet.
  OuvreurSource = [](const String& AChemin) { QDesktopServices::openUrl(QUrl::fromLocalFile(AChemin)); };
  CreerPanneauBas();
  CreerArbre();
  CreerPanneauInfos();
  CreerMenu();
  FCadre = new TWCtrlFrameRect(this);
  FCadre->SetArbre(FArbreControles.get());
  // The tree is built from a posted message, not here, so the walk over the controls does not hold
  // up the show event. MessageRecu puts the normal cursor back once the build is done.
  OnShow = [this](TObject*) {
    Screen().SetCursor(crHourGlass);
    PostMessage(WM_ESPION_CONSTRUIRE);
  };
}

// Defined here, where TArbreControlesEspion is a complete type, because the unique_ptr that holds
// it needs that to delete it.
TFicheEspionStructureF11::~TFicheEspionStructureF11() = default;

// Creates the tree list, its five extra buttons and its drag and drop handlers. The handlers
// capture this and read the fields when they run, so they see the node numbers left by the latest
// ConstruireArbre.
void TFicheEspionStructureF11::CreerArbre() {
  TVControls = new TZvTreeviewListe(this);
  TVControls->SetName(u"TVControls"_s);
  TVControls->SetParent(this);
  TVControls->SetAlign(TAlign::alLeft);
  TVControls->SetWidth(AdapterDPIEcran(LargeurArbre));
  TVControls->SetActiverDragDrop(true);
  TVControls->SetActiverMultiSelection(true);
  TVControls->SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
  TVControls->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  TVControls->SetAvecBouton(TypeBoutonInterne::bExport, false);
  TVControls->SetShowChildCount(true);
  TVControls->SetVariableIconSpacing(true);
  FArbreControles = std::make_unique<TArbreControlesEspion>(*TVControls);
  const auto Bouton = [this](Integer APosition, TypeCodeChar AGlyphe, const String& AHint,
                             std::function<void()> AClic) {
    TZvSkinListeBoutonImage* const Resultat = TVControls->AjouterBoutonPersonnalise(true, APosition);
    Resultat->SetPelmFontGlyphe(AGlyphe, clNone);
    Resultat->SetHint(AHint);
    Resultat->SetShowHint(true);
    Resultat->OnClick = [AClic = std::move(AClic)](TObject*) { AClic(); };
    return Resultat;
  };
  BoutonFocus =
      Bouton(0, 0xF090, FicheEspionStructureF11_RS_HintFocus.Chaine(), [this] { SelectionnerNoeud(FNoeudFocus); });
  BoutonSousCurseur = Bouton(1, 0xF245, FicheEspionStructureF11_RS_HintSousCurseur.Chaine(),
                             [this] { SelectionnerNoeud(FNoeudSousCurseur); });
  BoutonAnomalies =
      Bouton(2, 0xF059, FicheEspionStructureF11_RS_HintAnomalies.Chaine(), [this] { SelectionnerAnomalies(); });
  // The depth is 0 for now because the tree is empty; ConstruireArbre rewrites this hint with the
  // real maximum level.
  BoutonPlusProfond = Bouton(3, 0xF0CB, Format(FicheEspionStructureF11_RS_HintPlusProfond, {0}),
                             [this] { AfficherNoeudLePlusProfond(); });
  BoutonInvisibles =
      Bouton(4, 0xF070, FicheEspionStructureF11_RS_HintInvisibles.Chaine(), [this] { BasculerInvisibles(); });
  // A group of its own together with AllowAllUp makes this button a toggle: without AllowAllUp, a
  // second click could not release it.
  BoutonInvisibles->SetGroupIndex(1);
  BoutonInvisibles->SetAllowAllUp(true);
  BoutonInvisibles->SetEnfonce(FParametres.AfficherInvisibles);
  TVControls->OnNodeChange = [this](TObject*, Cardinal, const TypeTreeNode&) { TVControlsNodeChange(); };
  // An empty hint is passed on unmarked so that it stays empty; wrapping it in HTML would turn it
  // into a non-empty text.
  TVControls->SetOnNodeAccederHint([this](TObject*, Cardinal ANumero, const TypeTreeNode&, String& AText) {
    const String Hint = FArbreControles->HintNoeud(ANumero);
    AText = Hint.isEmpty() ? Hint : MarquerHtmlNorvik(Hint, 640);
  });
  // Returning false stops here for a node that PeutGlisser refuses, before a title is given to the
  // drag.
  TVControls->OnDragCreate = [this](TControl*, const TypeNodeInfo& AOrigine, TDragControlNorvik* ADrag) {
    if (!PeutGlisser(AOrigine.Numero)) return false;
    ADrag->Title = FicheEspionStructureF11_RS_ModifierParent.Chaine() + EdName->GetText();
    return true;
  };
  TVControls->OnDragInfos = [this](TObject*, TDragControlNorvik* ADrag, TDragState, const TypeNodeInfo&,
                                   const TypeNodeInfo& ADestination) {
    ADrag->SetAcceptDrag(PeutDeposer(ADestination.Numero));
    ADrag->SetLookDragAction(TDragAction::dlaInsererDedans);
  };
  // The destination is tested again at the drop, with the same rule as during the drag, and the
  // real control is moved only if it passes.
  TVControls->OnDropInfos = [this](TObject*, TDragControlNorvik*, TDropTargetInfo, const TypeNodeInfo& AOrigine,
                                   TypeNodeInfo& ADestination, TypeDropKind&, bool& AAccept) {
    AAccept = PeutDeposer(ADestination.Numero);
    if (AAccept) Deposer(AOrigine.Numero, ADestination.Numero);
  };
}

// Lays out the identity fields, the text editor and the report from top to bottom, with Haut as
// the running position. Before scaling, the five identity rows start at 0, 22, 44, 66 and 88, the
// text row at 110 and the report at 132.
void TFicheEspionStructureF11::CreerPanneauBas() {
  PanelBottom = new TZvCustomSkinPanel(this);
  PanelBottom->SetParent(this);
  PanelBottom->SetAlign(TAlign::alBottom);
  PanelBottom->SetHeight(AdapterDPIEcran(HauteurBas));
  CreerPanneauDroit();
  Integer Haut = 0;
  // Places a label and its control on the current row, then moves Haut to the next one, so the
  // order of the calls is the order on screen.
  const auto Ligne = [&](const String& ALibelle, TControl* AControle) {
    auto* const Libelle = new TZvLabel(this);
    Libelle->SetParent(PanelBottom);
    Libelle->SetCaption(ALibelle);
    Libelle->SetBounds(4, Haut, AdapterDPIEcran(70), AdapterDPIEcran(HauteurLigne));
    AControle->SetParent(PanelBottom);
    AControle->SetBounds(AdapterDPIEcran(74), Haut, AdapterDPIEcran(454), AdapterDPIEcran(HauteurLigne));
    Haut += AdapterDPIEcran(HauteurLigne);
  };
  const auto Champ = [this](const String& ANom) {
    auto* const Edition = new TZvEdit(this);
    Edition->SetName(ANom);
    Edition->SetReadOnly(true);
    return Edition;
  };
  EdName = Champ(u"EdName"_s);
  Ligne(u"Name"_s, EdName);
  EdUnit = Champ(u"EdUnit"_s);
  Ligne(u"Unit "_s, EdUnit);
  EdClassUnit = Champ(u"EdClassUnit"_s);
  Ligne(u"Class Unit "_s, EdClassUnit);
  EdOwner = Champ(u"EdOwner"_s);
  Ligne(u"Owner"_s, EdOwner);
  EdClassName = Champ(u"EdClassName"_s);
  Ligne(u"Class "_s, EdClassName);
  // AHaut is used as it stands because callers pass the Top() of a field already placed, which is
  // already scaled. Only AGauche and the sizes still need scaling.
  const auto Bouton = [this](const String& ACaption, Integer AGauche, Integer AHaut, std::function<void()> AClic) {
    TZvButton* const Resultat = NouveauBouton(
        PanelBottom, ACaption, [AClic = std::move(AClic)](TObject*) { AClic(); }, this);
    Resultat->SetBounds(AdapterDPIEcran(AGauche), AHaut, AdapterDPIEcran(120), AdapterDPIEcran(HauteurLigne));
    return Resultat;
  };
  BtnOpenUnit = Bouton(u"OPEN UNIT"_s, 532, EdUnit->Top(), [this] { BtnOpenUnitClick(); });
  // The menu is filled on each click, since it depends on the unit shown at that time. When the
  // unit cannot be resolved nothing pops up.
  BtnDropDownUses = Bouton(u"▾"_s, 656, EdUnit->Top(), [this] {
    if (BtnDropDownUsesClick()) {
      const TPoint Point = BtnDropDownUses->ClientToScreen({0, BtnDropDownUses->Height()});
      PopupMenuUses->Popup(Point.X, Point.Y);
    }
  });
  BtnDropDownUses->SetWidth(AdapterDPIEcran(HauteurLigne));
  BtnOpenClassUnit = Bouton(u"OPEN CLASS UNIT"_s, 532, EdClassUnit->Top(), [this] { BtnOpenClassUnitClick(); });
  CBChangeString = new TZvComboBox(this);
  CBChangeString->SetName(u"CBChangeString"_s);
  CBChangeString->SetParent(PanelBottom);
  CBChangeString->SetStyle(TComboBoxStyle::csDropDownList);
  CBChangeString->SetItems({u"Caption"_s, u"Hint"_s, u"Name"_s});
  CBChangeString->SetItemIndex(0);
  // The combo takes the place of the label on the text row. It is placed before Ligne moves Haut
  // on, and that call then gets an empty label.
  CBChangeString->SetBounds(4, Haut, AdapterDPIEcran(70), AdapterDPIEcran(HauteurLigne));
  CBChangeString->OnChange = [this](TObject*) { AfficherTexteModifiable(); };
  EdCaption = new TZvEdit(this);
  EdCaption->SetName(u"EdCaption"_s);
  Ligne(String(), EdCaption);
  BtnApplyString = Bouton(u"▶ Appliquer Texte"_s, 532, EdCaption->Top(), [this] { BtnApplyStringClick(); });
  HVLog = new TZvHTMLViewer(this);
  HVLog->SetName(u"HVLog"_s);
  HVLog->SetParent(PanelBottom);
  HVLog->Font().SetName(u"Courier New"_s);
  HVLog->SetBounds(4, Haut, AdapterDPIEcran(650), AdapterDPIEcran(80));
  LblInfos = new TZvLabel(this);
  LblInfos->SetName(u"LblInfos"_s);
  LblInfos->SetParent(PanelBottom);
  LblInfos->SetAlign(TAlign::alBottom);
}

// Fills the right-hand panel with the editors of the selected controls. It needs PanelBottom to
// exist, and it runs before the tree is created, so no handler may fire while the values are set
// up here.
void TFicheEspionStructureF11::CreerPanneauDroit() {
  PanelRight = new TZvCustomSkinPanel(this);
  PanelRight->SetParent(PanelBottom);
  PanelRight->SetAlign(TAlign::alRight);
  PanelRight->SetWidth(AdapterDPIEcran(LargeurDroite));
  Integer Haut = 0;
  const Integer Rang = AdapterDPIEcran(HauteurRang);
  const auto Bandeau = [&](const String& ATitre) {
    TZvLabel* const Titre = NouveauTitre(PanelRight, ATitre, 0, this);
    Titre->SetBounds(0, Haut, PanelRight->Width(), AdapterDPIEcran(HauteurBandeau));
    Haut += AdapterDPIEcran(HauteurBandeau);
  };
  // Does not move Haut, so several controls can share a row; the code that fills a row adds Rang
  // once the row is complete.
  const auto Placer = [&](TControl* AControle, Integer AGauche, Integer ALargeur) {
    AControle->SetParent(PanelRight);
    AControle->SetBounds(AdapterDPIEcran(AGauche), Haut, AdapterDPIEcran(ALargeur), Rang);
  };
  // A null AClic leaves OnClick unset, which is how CBDoubleBuffered becomes a box that only
  // displays a state.
  const auto Case = [&](const String& ACaption, Integer AGauche, std::function<void()> AClic) {
    auto* const Resultat = new TZvCheckBox(this);
    Resultat->SetCaption(ACaption);
    Placer(Resultat, AGauche, 100);
    if (AClic) Resultat->OnClick = [AClic = std::move(AClic)](TObject*) { AClic(); };
    return Resultat;
  };
  // The upper limit is 10000 unless the caller lowers it afterwards, as is done for the font size.
  // The handler receives the editor itself so that AppliquerBoiteModele knows which one to give
  // the focus back to.
  const auto Nombre = [&](const String& AUnite, Integer AGauche, Integer ALargeur, double AMin,
                          std::function<void(TZvNumericEdit*)> AChange) {
    auto* const Resultat = new TZvNumericEdit(this);
    Resultat->SetMinValue(AMin);
    Resultat->SetMaxValue(10000);
    Resultat->SetIncrement(1);
    Resultat->SetLargeIncrement(10);
    Resultat->SetUnitText(AUnite);
    Placer(Resultat, AGauche, ALargeur);
    Resultat->OnChange = [Resultat, AChange = std::move(AChange)](TObject*) { AChange(Resultat); };
    return Resultat;
  };
  // Creates a whole colour row and stores the two controls in the fields passed by reference.
  // Unlike Placer it moves Haut itself. AChoisir is copied into both handlers because the
  // parameter is gone by the time of a double-click.
  const auto Couleur = [&](const String& ALibelle, TZvEdit*& AEdition, TPanel*& AEchantillon,
                           std::function<void()> AChoisir) {
    auto* const Libelle = new TZvLabel(this);
    Libelle->SetCaption(ALibelle);
    Placer(Libelle, 4, 50);
    AEdition = new TZvEdit(this);
    AEdition->SetReadOnly(true);
    AEdition->SetShowHint(true);
    Placer(AEdition, 56, 300);
    // A plain panel: the skin would paint over the raw colour.
    AEchantillon = new TPanel(this);
    Placer(AEchantillon, 360, 40);
    AEdition->OnDblClick = [AChoisir](TObject*) { AChoisir(); };
    AEchantillon->OnDblClick = [AChoisir](TObject*) { AChoisir(); };
    Haut += Rang;
  };

  Bandeau(u" Options"_s);
  CBEnabled = Case(u"Enabled"_s, 4, [this] { CBEnabledClick(); });
  CBVisible = Case(u"Visible"_s, 84, [this] { CBVisibleClick(); });
  CBShowHint = Case(u"ShowHint"_s, 164, [this] { CBShowHintClick(); });
  EdFontSize = Nombre(u"FontSize"_s, 264, 130, 5, [this](TZvNumericEdit*) { EdFontSizeChange(); });
  EdFontSize->SetMaxValue(72);
  Haut += Rang;
  Couleur(u"Color"_s, EdColor, PColor, [this] { ChoisirCouleurFond(); });
  Couleur(u"Font"_s, EdFtClr, PFtClr, [this] { ChoisirCouleurPolice(); });

  Bandeau(u" Box Model"_s);
  // One handler serves all twelve position, size, margin and padding editors, as each change
  // applies the whole set of values.
  const auto Boite = [this](TZvNumericEdit* AEdition) { AppliquerBoiteModele(AEdition); };
  CBAlign = new TZvComboBox(this);
  CBAlign->SetName(u"CBAlign"_s);
  CBAlign->SetStyle(TComboBoxStyle::csDropDownList);
  // The order must match TAlign, because the index is converted to and from that type without a
  // table: choosing item 3 assigns TAlign(3), which has to be alLeft.
  CBAlign->SetItems({u"alNone"_s, u"alTop"_s, u"alBottom"_s, u"alLeft"_s, u"alRight"_s, u"alClient"_s, u"alCustom"_s});
  Placer(CBAlign, 0, 106);
  CBAlign->OnChange = [this](TObject*) { CBAlignChange(); };
  // Positions may be negative, since a control can lie partly or wholly outside its parent, while
  // sizes, margins and padding start at 0.
  EdLeft = Nombre(u"Left"_s, 108, 74, -10000, Boite);
  EdTop = Nombre(u"Top"_s, 182, 74, -10000, Boite);
  EdWidth = Nombre(u"Width"_s, 256, 74, 0, Boite);
  EdHeight = Nombre(u" Height"_s, 330, 74, 0, Boite);
  Haut += Rang;
  CBAlignWithMargins = Case(u"AlignWithMargins"_s, 0, [this] { CBAlignWithMarginsClick(); });
  CBAlignWithMargins->SetWidth(AdapterDPIEcran(106));
  EdMgLeft = Nombre(u"Left"_s, 108, 74, 0, Boite);
  EdMgTop = Nombre(u"Top"_s, 182, 74, 0, Boite);
  EdMgRight = Nombre(u" Right"_s, 256, 74, 0, Boite);
  EdMgBottom = Nombre(u"Bottom"_s, 330, 74, 0, Boite);
  Haut += Rang;
  auto* const Padding = new TZvLabel(this);
  Padding->SetCaption(u"Padding"_s);
  Placer(Padding, 4, 100);
  EdPdLeft = Nombre(u"Left"_s, 108, 74, 0, Boite);
  EdPdTop = Nombre(u"Top"_s, 182, 74, 0, Boite);
  EdPdRight = Nombre(u" Right"_s, 256, 74, 0, Boite);
  EdPdBottom = Nombre(u"Bottom"_s, 330, 74, 0, Boite);
  Haut += Rang;

  Bandeau(u" Informations affichées en surimpression pour le ctrl sélectionné"_s);
  CBCtrlInfos = new TZvComboBox(this);
  CBCtrlInfos->SetName(u"CBCtrlInfos"_s);
  CBCtrlInfos->SetStyle(TComboBoxStyle::csDropDownList);
  CBCtrlInfos->SetItems(LibellesModesSurimpression());
  // The saved mode is restored before OnChange is assigned below. Its handler reads the selection
  // of TVControls, which does not exist yet at this point. The item order must match
  // TypeModeSurimpression, as the index is cast to it.
  CBCtrlInfos->SetItemIndex(Integer(FParametres.ModeSurimpression));
  Placer(CBCtrlInfos, 4, 390);
  CBCtrlInfos->OnChange = [this](TObject*) { CBCtrlInfosChange(); };
  Haut += Rang;
  CBAutosize = Case(u"Autosize"_s, 4, [this] { CBAutosizeClick(); });
  // Qt paints every widget through a buffer: the box only says so.
  CBDoubleBuffered = Case(u"DoubleBuffered"_s, 104, nullptr);
  CBHScroll = Case(u"HScroll"_s, 214, [this] { CBScrollClick(); });
  CBVScroll = Case(u"VScroll"_s, 304, [this] { CBScrollClick(); });

  // A single dialog serves both the background and the font colour; each use sets its starting
  // colour first.
  ZvColorDialog = new TZvColorDialog(this);
}

// Builds the area that shows the debug sections: a strip of filter boxes restored from
// FParametres, above the HTML viewer that RefreshInfosDebug fills.
void TFicheEspionStructureF11::CreerPanneauInfos() {
  PanelFiltres = new TZvCustomSkinPanel(this);
  PanelFiltres->SetParent(this);
  PanelFiltres->SetAlign(TAlign::alClient);
  PanelTitreInfosDebug = new TZvCustomFlowPanel(this);
  PanelTitreInfosDebug->SetParent(PanelFiltres);
  PanelTitreInfosDebug->SetAlign(TAlign::alTop);
  PanelTitreInfosDebug->SetHeight(AdapterDPIEcran(HauteurLigne));
  // The initial state is set without a click event, because a click would call RefreshInfosDebug
  // before the remaining boxes and the viewer exist.
  const auto Case = [this](const String& ACaption, bool ACoche) {
    auto* const Resultat = new TZvCheckBox(this);
    Resultat->SetParent(PanelTitreInfosDebug);
    Resultat->SetCaption(ACaption);
    SetCheckedSansOnClick(Resultat, ACoche);
    Resultat->OnClick = [this, Resultat](TObject*) {
      // The Alt key is read at the time of the click; holding it keeps the clicked box as the only
      // one checked.
      CBInfosDebugClick(Resultat, QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier));
    };
    return Resultat;
  };
  CBPictures = Case(u"Images"_s, FParametres.Images);
  CBEfficiency = Case(u"Efficience"_s, FParametres.Efficience);
  // Boxes are stored by enum value, not by position in the list, so every later lookup must index
  // with the genre.
  for (const TypeDebugGenerique Genre : GenresDebug())
    CasesInfosDebug[std::size_t(Genre)] =
        Case(String::fromUtf16(LibellesDebugGenerique[Genre]), FParametres.InfosDebug.Contient(Genre));
  PanelFiltres->OnResize = [this](TObject*) { AjusterBandeauFiltres(); };
  HTMLViewer = new TZvHTMLViewer(this);
  HTMLViewer->SetName(u"HTMLViewer"_s);
  HTMLViewer->SetParent(PanelFiltres);
  HTMLViewer->SetAlign(TAlign::alClient);
  HTMLViewer->OnAfterDraw = [this](TObject*) { HTMLViewerAfterDraw(); };
}

// Adds a note over images that got no place in the layout. An image node without rectangles was
// not drawn, so the text goes into the zone of its parent, which is why a node without a parent is
// skipped.
void TFicheEspionStructureF11::HTMLViewerAfterDraw() {
  TCanvas& Canvas = HTMLViewer->GetCanvasZone();
  // A clear brush keeps the text from painting a background over what the viewer has just drawn.
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Font().SetColor(GetCouleurRouge(false));
  for (const THtmlContent* Noeud : HTMLViewer->Document().Noeuds())
    if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiImg}) && Noeud->FRects.empty() && Noeud->Parent()) {
      const TRect Zone = Noeud->Parent()->ZoneRect();
      Canvas.TextRect(Zone, Zone.Left, Zone.Top, u"Agrandir pour voir l'image"_s);
    }
}

// Creates the context menu of the tree and the empty menu of the unit dependencies. TVControls
// must already exist, since the first menu is attached to its list.
void TFicheEspionStructureF11::CreerMenu() {
  PopupMenu = new TZvPopupMenu(this);
  const auto Element = [this](TMenuItem* AParent, const String& ACaption, std::function<void()> AClic) {
    auto* const Resultat = new TMenuItem(this);
    Resultat->SetCaption(ACaption);
    // Separators and the parent entry of the debug commands pass a null action and keep no
    // handler.
    if (AClic) Resultat->OnClick = [AClic = std::move(AClic)](TObject*) { AClic(); };
    AParent->Add(Resultat);
    return Resultat;
  };
  TMenuItem* const Racine = PopupMenu->Items();
  Element(Racine, u"BringToFront"_s, [this] { BringToFront(); });
  Element(Racine, u"SendToBack"_s, [this] { SendToBack(); });
  Element(Racine, u"Remove size constraints"_s, [this] { RemoveSizeConstraints(); });
  Element(Racine, u"-"_s, nullptr);
  // Only the first selected node is expanded, even when several are selected.
  Element(Racine, u"Expand Childs"_s, [this] {
    if (const QList<Cardinal> Selection = TVControls->GetNoeudsSelectionnes(); !Selection.isEmpty())
      TVControls->DeployerNoeud(Selection.first(), true);
  });
  // The file is written only if the dialog returns true, so giving up the choice leaves the disk
  // untouched.
  Element(Racine, u"Export Childs"_s, [this] {
    String Chemin;
    if (TZvDialogueFichiers::ChoisirFichierPourSauvegarde(Chemin, u"Texte (*.txt)|*.txt"_s, u"txt"_s, String(),
                                                          String(), String(), {}, this))
      ExporterFils(Chemin);
  });
  Element(Racine, u"-"_s, nullptr);
  // This entry starts empty: RefreshInfosDebug clears and refills it for each newly selected
  // control.
  CmdDebug = Element(Racine, u"Commandes debug"_s, nullptr);
  TVControls->GetListe()->SetPopupMenu(PopupMenu);
  PopupMenuUses = new TZvPopupMenu(this);
  // Manual hotkeys keep the menu from inserting accelerator marks into captions that are unit and
  // class names.
  PopupMenuUses->Items()->SetAutoHotkeys(TMenuItemAutoFlag::maManual);
}

// Escape closes the window as cancelled wherever the focus is. Setting AKey to 0 marks the key as
// used, so the focused control does not handle it as well.
void TFicheEspionStructureF11::KeyDown(Word& AKey, TShiftState AShift) {
  if (AKey == VK_ESCAPE) {
    SetModalResult(mrCancel);
    AKey = 0;
    return;
  }
  TZvSkinForm::KeyDown(AKey, AShift);
}

// WM_ESPION_CONSTRUIRE is posted by OnShow and by BasculerInvisibles. Every other message must go
// on to the base class.
void TFicheEspionStructureF11::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage != WM_ESPION_CONSTRUIRE) {
    TZvSkinForm::MessageRecu(AMessage, AWParam, ALParam);
    return;
  }
  Construire();
  Screen().SetCursor(crDefault);
}

// The node under the cursor is selected first, then the one to find again if there is one. As
// SelectionnerNoeud ignores 0, the first selection stands when the second control has no node in
// the new tree.
void TFicheEspionStructureF11::Construire() {
  ConstruireArbre();
  SelectionnerNoeud(FNoeudSousCurseur);
  if (FControleARetrouver) SelectionnerNoeud(FNoeudARetrouver);
  if (TVControls->CanFocus()) TVControls->SetFocus();
}

// Rebuilds the tree, then looks up the node numbers again, because those of the former tree no
// longer apply. The three numbers are used by the buttons and by Construire, so they must be
// refreshed on every rebuild.
void TFicheEspionStructureF11::ConstruireArbre() {
  // The control to find again serves as the starting point only when there is no control under the
  // cursor; with neither, Depart is null.
  TControl* Depart = FControleSousCurseur ? FControleSousCurseur.data() : FControleARetrouver.data();
  FArbreControles->Construire(Depart, FParametres.AfficherInvisibles);
  FNoeudSousCurseur = FArbreControles->Noeud(FControleSousCurseur);
  FNoeudFocus = FArbreControles->Noeud(FControleFocus);
  FNoeudARetrouver = FArbreControles->Noeud(FControleARetrouver);
  BoutonPlusProfond->SetHint(Format(FicheEspionStructureF11_RS_HintPlusProfond, {TVControls->GetNiveauMax()}));
  LblInfos->SetCaption(LigneCompteursEspion());
}

// The number 0 stands for no node. The buttons for the focused control and the one under the
// cursor may pass it, and then nothing changes.
void TFicheEspionStructureF11::SelectionnerNoeud(Cardinal ANumero) {
  if (ANumero != 0) TVControls->SelectionnerNoeud(ANumero);
}

// Returns the control the editors describe, that of the first selected node. It is null when
// nothing is selected or when the node has no control, so each caller has to test it.
TControl* TFicheEspionStructureF11::GetControleSelectionne() const {
  const QList<Cardinal> Selection = TVControls->GetNoeudsSelectionnes();
  return Selection.isEmpty() ? nullptr : FArbreControles->Controle(Selection.first());
}

// Returns the controls that edits are applied to. Nodes without a control are skipped, so the list
// holds no null pointer and may be shorter than the selection.
QList<TControl*> TFicheEspionStructureF11::GetControlesSelectionnes() const {
  QList<TControl*> Controles;
  for (const Cardinal Numero : TVControls->GetNoeudsSelectionnes())
    if (TControl* const Controle = FArbreControles->Controle(Numero)) Controles << Controle;
  return Controles;
}

void TFicheEspionStructureF11::TVControlsNodeChange() {
  RafraichirProprietes();
  RefreshInfosDebug();
  // The focus goes back to the tree so that the keyboard keeps moving through it, except while the
  // search field is shown, where this would interrupt typing.
  if (!TVControls->EstRechercheAffichee() && TVControls->CanFocus()) TVControls->SetFocus();
}

// With no anomalies a message is shown first, then an empty list is passed on as the selection.
void TFicheEspionStructureF11::SelectionnerAnomalies() {
  const QList<Cardinal> Noeuds = FArbreControles->NoeudsAnomalies();
  if (Noeuds.isEmpty())
    AfficherMessageSimple(true, FicheEspionStructureF11_RS_AucunConseil, FicheEspionStructureF11_RS_Suggestions, 0,
                          {TMsgDlgBtn::mbOK}, nullptr, false, false, 0, 0);
  TVControls->SelectionnerNoeuds(std::span<const Cardinal>(Noeuds.constData(), Noeuds.size()));
}

// The selection is emptied and the deepest node is brought into view without being selected. The
// number 0 means that there is no such node.
void TFicheEspionStructureF11::AfficherNoeudLePlusProfond() {
  TVControls->SelectionnerNoeuds({});
  if (const Cardinal Numero = FArbreControles->NoeudLePlusProfond(); Numero != 0) TVControls->AfficherNoeud(Numero);
}

// Switches hidden controls on or off and rebuilds the tree through the same message as the first
// display.
void TFicheEspionStructureF11::BasculerInvisibles() {
  FParametres.AfficherInvisibles = !FParametres.AfficherInvisibles;
  BoutonInvisibles->SetEnfonce(FParametres.AfficherInvisibles);
  // The control itself is kept, not its node number, because the rebuild renumbers the nodes. It
  // must be read before the message is handled, while the present selection still matches the
  // tree.
  FControleARetrouver = GetControleSelectionne();
  PostMessage(WM_ESPION_CONSTRUIRE);
}

// Writes the branch of the first selected node as UTF-8 text, replacing an existing file. With no
// selection it returns before opening anything, so an existing file keeps its content. A file that
// cannot be opened raises an exception with its path and the system's reason.
void TFicheEspionStructureF11::ExporterFils(const String& AChemin) {
  const QList<Cardinal> Selection = TVControls->GetNoeudsSelectionnes();
  if (Selection.isEmpty()) return;
  QFile Fichier(AChemin);
  if (!Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    throw Exception(FicheEspionStructureF11_RS_EcritureImpossible, {AChemin, Fichier.errorString()});
  Fichier.write(FArbreControles->TexteBranche(Selection.first()).toUtf8());
}

// Acts on the first selected control only. A control without a parent is left alone, as the order
// changed here is the one among siblings.
void TFicheEspionStructureF11::BringToFront() {
  if (TControl* const Controle = GetControleSelectionne(); Controle != nullptr && Controle->GetParent() != nullptr)
    Controle->raise();
}

void TFicheEspionStructureF11::SendToBack() {
  if (TControl* const Controle = GetControleSelectionne(); Controle != nullptr && Controle->GetParent() != nullptr)
    Controle->lower();
}

// Gives default constraints to every selected windowed control; the other controls in the
// selection are skipped.
void TFicheEspionStructureF11::RemoveSizeConstraints() {
  for (TControl* const Controle : GetControlesSelectionnes())
    if (dynamic_cast<TWinControl*>(Controle) != nullptr) Controle->SetConstraints(TSizeConstraints{});
}

// The main form cannot be dragged, nor can a node that has no control.
bool TFicheEspionStructureF11::PeutGlisser(Cardinal AOrigine) const {
  const TControl* const Controle = FArbreControles->Controle(AOrigine);
  return Controle != nullptr && Controle != Application().GetMainForm();
}

// Only a windowed control can be a parent. The cast of a null control is null as well, so a node
// without a control is refused by the same test.
bool TFicheEspionStructureF11::PeutDeposer(Cardinal ADestination) const {
  return dynamic_cast<TWinControl*>(FArbreControles->Controle(ADestination)) != nullptr;
}

// Moves the real control to its new parent. A control without a parent, such as a top-level
// window, stays as it is, and dropping a control on itself does nothing.
void TFicheEspionStructureF11::Deposer(Cardinal AOrigine, Cardinal ADestination) {
  TControl* const Controle = FArbreControles->Controle(AOrigine);
  auto* const Parent = dynamic_cast<TWinControl*>(FArbreControles->Controle(ADestination));
  if (Controle != nullptr && Parent != nullptr && Controle->GetParent() != nullptr && Controle != Parent)
    Controle->SetParent(Parent);
}

// Fills the identity fields. EdUnit and EdClassUnit are more than display, since the opening
// commands read their text back as the unit to resolve.
void TFicheEspionStructureF11::RemplirIdentite(TControl* AControle) {
  const TControl* Fiche = AControle;
  // Climbs from the control itself to the nearest form or frame. A TZvEdit on a form of class
  // TFicheX gives FicheX in EdUnit and ZvEdit in EdClassUnit. If the climb finds neither, the
  // control's own class is used for both.
  while (Fiche != nullptr && dynamic_cast<const TCustomForm*>(Fiche) == nullptr &&
         dynamic_cast<const TFrame*>(Fiche) == nullptr)
    Fiche = Fiche->GetParent();
  EdUnit->SetText(UniteDeClasse(Fiche != nullptr ? Fiche : AControle));
  EdClassUnit->SetText(UniteDeClasse(AControle));
  EdName->SetText(NomOuPasDeNom(AControle));
  EdClassName->SetText(ChaineClasses(AControle, &TControl::Classe));
  const TComponent* const Proprietaire = AControle->Owner();
  // An owner named Fiche1 of class TFicheX reads "Fiche1 :TFicheX"; without an owner the field
  // shows nil.
  EdOwner->SetText(Proprietaire == nullptr
                       ? u"nil"_s
                       : Format(u"%s :%s"_s, {Proprietaire->GetName().isEmpty() ? PasDeNom : Proprietaire->GetName(),
                                              Proprietaire->ClassName()}));
}

// Rereads the first selected control into the whole window. The edit handlers call it after
// writing, because a control may adjust what it is given and one property may change which editors
// are enabled. With no control it hides the frame and leaves the editors as they were.
void TFicheEspionStructureF11::RafraichirProprietes() {
  TControl* const Controle = GetControleSelectionne();
  if (Controle == nullptr) {
    FCadre->Hide();
    return;
  }
  RendreControleVisible(Controle);
  MontrerDansLesParents(Controle);
  const auto Mode = TypeModeSurimpression(CBCtrlInfos->GetItemIndex());
  // In the other modes the frame is shown and placed around the control, then this window is
  // raised so that it stays in front.
  if (Mode == TypeModeSurimpression::msSans) {
    FCadre->Hide();
  } else {
    FCadre->Show();
    PlacerCadreControle(*FCadre, Controle, Mode);
    raise();
  }
  RemplirIdentite(Controle);
  RemplirEditeurs(Controle);
  AfficherTexteModifiable();
  AfficherCouleur(Controle->GetColor(), EdColor, PColor);
  AfficherCouleur(Controle->Font().GetColor(), EdFtClr, PFtClr);
  FHtmlRapport = RapportProprietes(LignesProprietes(Controle));
  HVLog->AffecterHTML(FHtmlRapport);
}

// Copies the state of the control into the editors without firing their handlers, which would
// write the values back to the selected controls. It also enables only the editors that make sense
// for this kind of control.
void TFicheEspionStructureF11::RemplirEditeurs(TControl* AControle) {
  using enum TAlign;
  auto* const Fenetre = dynamic_cast<TWinControl*>(AControle);
  const TAlign Alignement = AControle->GetAlign();
  // Alignment decides which bounds are free. With alTop the left and width are imposed, so only
  // top and height stay editable; with alLeft it is the reverse. With alClient all four are
  // disabled, and with alNone all four are enabled.
  EdLeft->SetEnabled(Alignement != alTop && Alignement != alBottom && Alignement != alClient);
  EdWidth->SetEnabled(EdLeft->GetEnabled());
  EdTop->SetEnabled(Alignement != alLeft && Alignement != alRight && Alignement != alClient);
  EdHeight->SetEnabled(EdTop->GetEnabled());
  // Padding belongs to windowed controls only, so these editors are disabled for the others and
  // show 0.
  for (TZvNumericEdit* const Edition : {EdPdLeft, EdPdTop, EdPdRight, EdPdBottom})
    Edition->SetEnabled(Fenetre != nullptr);
  CBAlignWithMargins->SetEnabled(Alignement != alNone);
  // The box must be set before the loop below, which takes the enabled state of the margin editors
  // from it.
  SetCheckedSansOnClick(CBAlignWithMargins, AControle->GetAlignWithMargins());
  for (TZvNumericEdit* const Edition : {EdMgLeft, EdMgTop, EdMgRight, EdMgBottom})
    Edition->SetEnabled(CBAlignWithMargins->GetChecked());
  // Both flags start at false so that the boxes are unchecked when the control has no scroll bars
  // to read.
  bool Horizontale = false;
  bool Verticale = false;
  const bool Defilant = LireBarres(AControle, Horizontale, Verticale);
  CBHScroll->SetEnabled(Defilant);
  CBVScroll->SetEnabled(Defilant);
  SetCheckedSansOnClick(CBHScroll, Horizontale);
  SetCheckedSansOnClick(CBVScroll, Verticale);
  bool AutoSize = false;
  // LireAutoSize both reports whether the property can be edited and fills AutoSize, so it has to
  // run before the next line reads the value.
  CBAutosize->SetEnabled(LireAutoSize(AControle, AutoSize));
  SetCheckedSansOnClick(CBAutosize, AutoSize);
  CBDoubleBuffered->SetEnabled(false);
  SetCheckedSansOnClick(CBDoubleBuffered, Fenetre != nullptr);

  const TMargins& Marges = AControle->Margins();
  const TPadding Interieur = Fenetre != nullptr ? Fenetre->Padding() : TPadding{0, 0, 0, 0};
  // Pairs each editor with its value so that one loop can fill them without OnChange. With the
  // event, filling EdLeft would apply all the editors at once while EdTop and the following ones
  // still held the values of the previous control.
  const std::pair<TZvNumericEdit*, Integer> Valeurs[] = {{EdLeft, AControle->Left()},
                                                         {EdTop, AControle->Top()},
                                                         {EdWidth, AControle->Width()},
                                                         {EdHeight, AControle->Height()},
                                                         {EdMgLeft, Marges.Left},
                                                         {EdMgTop, Marges.Top},
                                                         {EdMgRight, Marges.Right},
                                                         {EdMgBottom, Marges.Bottom},
                                                         {EdPdLeft, Interieur.Left},
                                                         {EdPdTop, Interieur.Top},
                                                         {EdPdRight, Interieur.Right},
                                                         {EdPdBottom, Interieur.Bottom},
                                                         {EdFontSize, AControle->Font().GetSize()}};
  for (const auto& [Edition, Valeur] : Valeurs)
    Edition->SetValueSansOnChange(Valeur);
  SetCheckedSansOnClick(CBEnabled, AControle->GetEnabled());
  SetCheckedSansOnClick(CBVisible, AControle->GetVisible());
  SetCheckedSansOnClick(CBShowHint, AControle->GetShowHint());
  // The handler is taken off while the index is set and then put back. Otherwise displaying the
  // alignment of the first control could assign it to every selected one.
  const TNotifyEvent Changement = std::exchange(CBAlign->OnChange, nullptr);
  CBAlign->SetItemIndex(Integer(Alignement));
  CBAlign->OnChange = Changement;
}

// The hint repeats the description so that it can be read in full when the field is too narrow.
void TFicheEspionStructureF11::AfficherCouleur(TColor ACouleur, TZvEdit* AEdition, TPanel* AEchantillon) {
  AEdition->SetText(DecrireCouleur(ACouleur));
  AEdition->SetHint(AEdition->GetText());
  AEchantillon->SetColor(ACouleur);
}

void TFicheEspionStructureF11::EdFontSizeChange() {
  for (TControl* const Controle : GetControlesSelectionnes())
    Controle->Font().SetSize(Integer(EdFontSize->GetValue()));
  RafraichirProprietes();
}

// The refresh matters here, because the new alignment changes the bounds and which of their
// editors are enabled.
void TFicheEspionStructureF11::CBAlignChange() {
  for (TControl* const Controle : GetControlesSelectionnes())
    Controle->SetAlign(TAlign(CBAlign->GetItemIndex()));
  RafraichirProprietes();
}

// The refresh then enables or disables the four margin editors to match the box.
void TFicheEspionStructureF11::CBAlignWithMarginsClick() {
  for (TControl* const Controle : GetControlesSelectionnes())
    Controle->SetAlignWithMargins(CBAlignWithMargins->GetChecked());
  RafraichirProprietes();
}

void TFicheEspionStructureF11::CBAutosizeClick() {
  for (TControl* const Controle : GetControlesSelectionnes())
    EcrireAutoSize(Controle, CBAutosize->GetChecked());
  RafraichirProprietes();
}

// Both boxes share this handler and both states are written each time, so every selected control
// receives the pair shown, not only the bar that was clicked.
void TFicheEspionStructureF11::CBScrollClick() {
  for (TControl* const Controle : GetControlesSelectionnes())
    EcrireBarres(Controle, CBHScroll->GetChecked(), CBVScroll->GetChecked());
  RafraichirProprietes();
}

// Applies every box-model value, not only the changed one, to each selected control. Changing the
// width with two controls selected therefore also gives the second one the position, margins and
// padding shown for the first. AEdition serves only to restore the focus.
void TFicheEspionStructureF11::AppliquerBoiteModele(TZvNumericEdit* AEdition) {
  const auto Entier = [](const TZvNumericEdit* AValeur) { return Integer(AValeur->GetValue()); };
  for (TControl* const Controle : GetControlesSelectionnes()) {
    Controle->Margins() = {Entier(EdMgLeft), Entier(EdMgTop), Entier(EdMgRight), Entier(EdMgBottom)};
    if (auto* const Fenetre = dynamic_cast<TWinControl*>(Controle))
      Fenetre->SetPadding({Entier(EdPdLeft), Entier(EdPdTop), Entier(EdPdRight), Entier(EdPdBottom)});
    Controle->SetBounds(Entier(EdLeft), Entier(EdTop), Entier(EdWidth), Entier(EdHeight));
    Controle->Invalidate();
  }
  RafraichirProprietes();
  // The focus is returned last, after the refresh, so that the user can go on typing or stepping
  // in the same editor.
  DonnerFocusSiPossible(AEdition);
}

// The dialog starts from the colour of the first control, and its result goes to all of them.
// Nothing is changed when the selection is empty or the dialog is cancelled.
void TFicheEspionStructureF11::ChoisirCouleurFond() {
  const QList<TControl*> Controles = GetControlesSelectionnes();
  if (Controles.isEmpty()) return;
  ZvColorDialog->SetColor(Controles.first()->GetColor());
  if (!ZvColorDialog->Execute()) return;
  for (TControl* const Controle : Controles) {
    // A transparent label does not paint its background, so it must be made opaque for the new
    // colour to show.
    if (auto* const Libelle = dynamic_cast<TCustomLabel*>(Controle)) Libelle->SetTransparent(false);
    Controle->SetColor(ZvColorDialog->GetColor());
  }
  RafraichirProprietes();
}

// Follows the same course as ChoisirCouleurFond, but for the font colour, so labels need no change
// of transparency.
void TFicheEspionStructureF11::ChoisirCouleurPolice() {
  const QList<TControl*> Controles = GetControlesSelectionnes();
  if (Controles.isEmpty()) return;
  ZvColorDialog->SetColor(Controles.first()->Font().GetColor());
  if (!ZvColorDialog->Execute()) return;
  for (TControl* const Controle : Controles)
    Controle->Font().SetColor(ZvColorDialog->GetColor());
  RafraichirProprietes();
}

// Loads the text chosen in CBChangeString from the first selected control, with a complementary
// text that suits it. It runs when the choice changes and at each refresh; with no control the
// field keeps its content.
void TFicheEspionStructureF11::AfficherTexteModifiable() {
  const TControl* const Controle = GetControleSelectionne();
  if (Controle == nullptr) return;
  switch (TypeTexteModifiable(CBChangeString->GetItemIndex())) {
  case TypeTexteModifiable::tmHint:
    EdCaption->SetText(Controle->GetHint());
    EdCaption->SetTexteComplementaire(FicheEspionStructureF11_RS_PasDeHint);
    break;
  case TypeTexteModifiable::tmName:
    EdCaption->SetText(Controle->GetName());
    EdCaption->SetTexteComplementaire(PasDeNom);
    break;
  default:
    EdCaption->SetText(Controle->GetCaption());
    EdCaption->SetTexteComplementaire(FicheEspionStructureF11_RS_PasDeCaption);
  }
}

// Writes to the first selected control only, unlike the other editors: a component name has to be
// unique within its owner, so it could not be given to a whole selection.
void TFicheEspionStructureF11::BtnApplyStringClick() {
  TControl* const Controle = GetControleSelectionne();
  if (Controle == nullptr) return;
  switch (TypeTexteModifiable(CBChangeString->GetItemIndex())) {
  case TypeTexteModifiable::tmHint: Controle->SetHint(EdCaption->GetText()); break;
  case TypeTexteModifiable::tmName: Controle->SetName(EdCaption->GetText()); break;
  default: Controle->SetCaption(EdCaption->GetText());
  }
}

void TFicheEspionStructureF11::CBEnabledClick() {
  for (TControl* const Controle : GetControlesSelectionnes())
    Controle->SetEnabled(CBEnabled->GetChecked());
  // The tree is repainted, not rebuilt, so the node numbers and the selection stay valid.
  TVControls->Invalidate();
  RafraichirProprietes();
}

void TFicheEspionStructureF11::CBVisibleClick() {
  for (TControl* const Controle : GetControlesSelectionnes())
    Controle->SetVisible(CBVisible->GetChecked());
  TVControls->Invalidate();
  RafraichirProprietes();
}

void TFicheEspionStructureF11::CBShowHintClick() {
  for (TControl* const Controle : GetControlesSelectionnes())
    Controle->SetShowHint(CBShowHint->GetChecked());
  RafraichirProprietes();
}

// The refresh reads the mode from the combo itself; FParametres keeps the choice for the next time
// the panel is created from it.
void TFicheEspionStructureF11::CBCtrlInfosChange() {
  FParametres.ModeSurimpression = TypeModeSurimpression(CBCtrlInfos->GetItemIndex());
  RafraichirProprietes();
}

// Only adds to FHtmlInfos. The viewer shows the result when RefreshInfosDebug passes it the
// complete text.
void TFicheEspionStructureF11::AjouterSection(const String& ATitre, const String& ACorps) {
  FHtmlInfos += SectionEspion(ATitre, ACorps);
}

// Describes the popup menu of a list on the control's behalf. It adds nothing when the menu box is
// unchecked, the control is not a TNorvikListe or the list has no popup menu.
void TFicheEspionStructureF11::AjouterSectionMenu(TControl* AControle) {
  const TZvCheckBox* const Case = CasesInfosDebug[std::size_t(TypeDebugGenerique::dgInfosMenu)];
  const auto* const Liste = dynamic_cast<const TNorvikListe*>(AControle);
  if (Case->GetChecked() && Liste != nullptr && Liste->PopupMenu() != nullptr)
    AjouterSection(Case->GetCaption(), GetHtmlMenu(Liste->PopupMenu()));
}

// Rebuilds both the HTML sections and the debug command menu for the first selected control. It
// runs on a change of node and on a click on a filter box.
void TFicheEspionStructureF11::RefreshInfosDebug() {
  FHtmlInfos.clear();
  TControl* const Controle = GetControleSelectionne();
  // Cleared before the test for a control, so that commands of the previous one do not remain when
  // nothing is selected.
  CmdDebug->Clear();
  if (Controle != nullptr) {
    if (CBEfficiency->GetChecked()) AjouterSection(CBEfficiency->GetCaption(), TableauEfficience(Controle));
    if (CBPictures->GetChecked()) AjouterSection(CBPictures->GetCaption(), ImagesDessineesEnHtml(Controle));
    if (ICommandesDebug* const Commandes = InterfaceDe<ICommandesDebug>(Controle)) {
      // The list is local to this block, so the menu items must not refer to its entries. They
      // keep either a copy of the event or the position, from which ExecuterCommandeDebug finds
      // the command again.
      const TDbgCommandList Liste = Commandes->GetCommandesDebug();
      for (std::size_t I = 0; I < Liste.Commandes().size(); ++I) {
        const TDbgCommand& Commande = Liste.Commandes()[I];
        auto* const Element = new TMenuItem(this);
        Element->SetCaption(Commande.Name);
        Element->SetTag(Int64(I));
        // A command with its own event is connected directly; the others go through
        // ExecuterCommandeDebug.
        if (Commande.Event)
          Element->OnClick = Commande.Event;
        else
          Element->OnClick = [this, I](TObject*) { ExecuterCommandeDebug(Integer(I)); };
        CmdDebug->Add(Element);
      }
    }
    if (IInfoDebug* const Infos = InterfaceDe<IInfoDebug>(Controle)) {
      // Only the genres whose box is checked are asked for, and the answer is filtered again below
      // in case the control returns others.
      TypeEnsembleDebugGenerique Genres;
      for (const TypeDebugGenerique Genre : GenresDebug())
        if (CasesInfosDebug[std::size_t(Genre)]->GetChecked()) Genres.Include(Genre);
      // No dictionary at all: the control has nothing to say, not even its menu.
      if (const std::optional<TypeDicoDebug> Dico = Infos->GetInfosDebug(Genres)) {
        for (const auto& [Genre, Texte] : Dico->Textes())
          if (Genres.Contient(Genre)) AjouterSection(CasesInfosDebug[std::size_t(Genre)]->GetCaption(), Texte);
        // The control's own text about its menu takes precedence; the general description is used
        // only when its dictionary has no such entry.
        if (!Dico->Textes().contains(TypeDebugGenerique::dgInfosMenu)) AjouterSectionMenu(Controle);
      }
    } else {
      // A control without debug texts of its own can still have its list menu described.
      AjouterSectionMenu(Controle);
    }
  }
  // Also runs with no control selected, when the text is empty and replaces what was shown before.
  HTMLViewer->AffecterHTML(FHtmlInfos);
}

// Gives the filter strip a second line when its visible boxes do not fit on one. With a base
// height of 22, boxes totalling 900 in a strip 800 wide give 44, and a strip of 900 or more goes
// back to 22. It never goes beyond two lines.
void TFicheEspionStructureF11::AjusterBandeauFiltres() {
  // The height of a single line is saved on the first call, before any doubling; reading it later
  // could take a doubled height as the base.
  if (FHauteurBandeauFiltres == 0) FHauteurBandeauFiltres = PanelTitreInfosDebug->Height();
  Integer Largeur = 0;
  for (Integer I = 0; I < PanelTitreInfosDebug->ControlCount(); ++I)
    if (const TControl* const Case = PanelTitreInfosDebug->Controls(I); Case->GetVisible()) Largeur += Case->Width();
  const bool SurDeuxLignes = PanelTitreInfosDebug->Width() < Largeur;
  PanelTitreInfosDebug->SetHeight(FHauteurBandeauFiltres * (SurDeuxLignes ? 2 : 1));
}

// Copies the state of the boxes to FParametres and rebuilds the sections.
void TFicheEspionStructureF11::CBInfosDebugClick(TZvCheckBox* ACase, bool AAlt) {
  std::vector<TZvCheckBox*> Cases{CBPictures, CBEfficiency};
  Cases.insert(Cases.end(), CasesInfosDebug.begin(), CasesInfosDebug.end());
  // With Alt, the clicked box ends up checked even if the click had just unchecked it, and all the
  // others are cleared. Events are held back so that the sections are rebuilt once, at the end,
  // not for each box.
  if (AAlt)
    for (TZvCheckBox* const Case : Cases)
      SetCheckedSansOnClick(Case, Case == ACase);
  FParametres.Images = CBPictures->GetChecked();
  FParametres.Efficience = CBEfficiency->GetChecked();
  // The set is emptied first, since the loop only adds genres and would otherwise keep those just
  // unchecked.
  FParametres.InfosDebug = {};
  for (const TypeDebugGenerique Genre : GenresDebug())
    if (CasesInfosDebug[std::size_t(Genre)]->GetChecked()) FParametres.InfosDebug.Include(Genre);
  RefreshInfosDebug();
}

// Runs the command at a position in the full command list of the selected control. Both menus use
// it, so their items must carry the position in that list, not their rank in the menu.
void TFicheEspionStructureF11::ExecuterCommandeDebug(Integer APosition) {
  ICommandesDebug* const Commandes = InterfaceDe<ICommandesDebug>(GetControleSelectionne());
  if (!Commandes) return;
  const TDbgCommandList Liste = Commandes->GetCommandesDebug();
  // The list is requested again at the time of the click and may have become shorter than when the
  // menu was built, so the position is checked against it.
  if (APosition < 0 || std::size_t(APosition) >= Liste.Commandes().size()) return;
  const TDbgCommand& Commande = Liste.Commandes()[std::size_t(APosition)];
  // An action of its own comes first; otherwise the command opens the source of the class it
  // names, and with neither it does nothing.
  if (Commande.Execute)
    Commande.Execute(Commande);
  else if (!Commande.ClassName.isEmpty())
    OuvrirSourceClasse(Commande.ClassName);
}

// Reports a failure to the user itself, so callers only have to stop on false. AAvecImports must
// be true when the caller goes on to read the two dependency lists.
bool TFicheEspionStructureF11::Resoudre(const String& AUnite, TSearchPathUses& AResultat, bool AAvecImports) {
  if (ResoudreCheminUnite(AUnite, AResultat, AAvecImports)) return true;
  AfficherMessageSimple(true, AResultat.ErrorNotFound, String(), 0, {TMsgDlgBtn::mbOK}, nullptr, false, false, 0, 0);
  return false;
}

// Every opening in this class passes through here. A path refused by EstSourceDuProjet is dropped
// without a message.
void TFicheEspionStructureF11::Ouvrir(const String& AChemin) {
  if (EstSourceDuProjet(AChemin)) OuvreurSource(AChemin);
}

// Looks for the class in the unit of the form or frame first, then in its interface dependencies,
// then in those of its implementation, and stops at the first file that OuvrirSiConstructeur
// accepts.
void TFicheEspionStructureF11::OuvrirSourceClasse(const String& AClasse) {
  TSearchPathUses Resultat;
  if (!Resoudre(EdUnit->GetText(), Resultat, true)) return;
  const TOuvreurSource Ouvreur = [this](const String& AChemin) { Ouvrir(AChemin); };
  if (OuvrirSiConstructeur(Resultat.FilePath, AClasse, Ouvreur)) return;
  // Entries that begin with // are not treated as paths and are skipped.
  for (const QStringList* const Liste : {&Resultat.UsesInterfaces, &Resultat.UsesImplementation})
    for (const String& Chemin : *Liste)
      if (!Chemin.startsWith(u"//"_s) && OuvrirSiConstructeur(Chemin, AClasse, Ouvreur)) return;
}

void TFicheEspionStructureF11::BtnOpenUnitClick() {
  TSearchPathUses Resultat;
  // The dependency lists are not needed to open the unit itself, so they are not requested.
  if (Resoudre(EdUnit->GetText(), Resultat, false)) Ouvrir(Resultat.FilePath);
}

void TFicheEspionStructureF11::BtnOpenClassUnitClick() {
  TSearchPathUses Resultat;
  if (Resoudre(EdClassUnit->GetText(), Resultat, false)) Ouvrir(Resultat.FilePath);
}

// Prepares the dependency menu and returns true when it is ready to pop up. On a failed resolution
// it returns false before touching the former content.
bool TFicheEspionStructureF11::BtnDropDownUsesClick() {
  TSearchPathUses Resultat;
  if (!Resoudre(EdUnit->GetText(), Resultat, true)) return false;
  TMenuItem* const Racine = PopupMenuUses->Items();
  Racine->Clear();
  if (ICommandesDebug* const Commandes = InterfaceDe<ICommandesDebug>(GetControleSelectionne())) {
    const TDbgCommandList Liste = Commandes->GetCommandesDebug();
    for (std::size_t I = 0; I < Liste.Commandes().size(); ++I) {
      if (Liste.Commandes()[I].ClassName.isEmpty()) continue;
      auto* const Element = new TMenuItem(this);
      Element->SetCaption(Liste.Commandes()[I].Name);
      Element->SetTag(Int64(I));
      Element->OnClick = [this, I](TObject*) { ExecuterCommandeDebug(Integer(I)); };
      Racine->Add(Element);
    }
  }
  // The separator is added only when commands come before it, so the menu does not open with one.
  if (Racine->Count() > 0) {
    auto* const Separateur = new TMenuItem(this);
    Separateur->SetCaption(u"-"_s);
    Racine->Add(Separateur);
  }
  // The menu items open files through Ouvrir, so a dependency path meets the same filter as the
  // other commands.
  const TOuvreurSource Ouvreur = [this](const String& AChemin) { Ouvrir(AChemin); };
  if (!Resultat.UsesInterfaces.isEmpty())
    RemplirMenuDependances(*Racine, Resultat.UsesInterfaces, FicheEspionStructureF11_RS_DependancesEntete, Ouvreur);
  if (!Resultat.UsesImplementation.isEmpty())
    RemplirMenuDependances(*Racine, Resultat.UsesImplementation, FicheEspionStructureF11_RS_DependancesSource, Ouvreur);
  return true;
}
