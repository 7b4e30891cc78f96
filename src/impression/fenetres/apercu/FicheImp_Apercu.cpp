/*
 * Shows a report's pages in a modal window before they are printed, generated or sent: one page at
 * a chosen zoom in a scroll box, a strip of thumbnails and a bar for turning pages and zooming.
 * The report and the target type are set first, then Afficher runs the window. The page and zoom
 * handlers go through AfficherPage, which sizes the picture, draws the page and brings the
 * controls into line; it shares FPageCourante, FZoom and FRectPage with them. The print button
 * runs the same report again with its preview mode off, and the modal result tells the caller how
 * that ended.
 */
#include "impression/fenetres/apercu/FicheImp_Apercu.h"

#include "impression/cibles/CibleRapportImprimante.h"
#include "impression/cibles/CibleRapportMailEva.h"
#include "impression/fenetres/ZvImage.h"
#include "impression/fenetres/apercu/FicheImp_ApercuConfiguration.h"
#include "impression/mecanisme/ImpressionMecanisme.h"

#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "listes/listes/composant/CurseurTri.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/grille/NorvikListe.h"
#include "messagerie/fenetres/UtilitaireCP_ConnexionSMTP.h"

#include "vcl/formes/Application.h"
#include "application/I_MessageSimple.h"

#include "application/I_InformationApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/types/UtilitairesMaileva.h"
#include "plateforme/ObjRegistre.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace {

// The client area as built. AvantPlacement sets another size once there are a report and a main
// form.
constexpr Integer LargeurClient = 1090;
constexpr Integer HauteurClient = 712;
constexpr Integer TailleBouton = 20;
constexpr Integer LargeurMiniatures = 185;
constexpr Integer LargeurColonneMiniatures = 167;
// Only the starting row height: RemplirMiniatures replaces it with the column's width, which makes
// the cells square.
constexpr Integer HauteurMiniature = 160;
// In percentage points. It is the step of the buttons, the wheel and the keypad, and also the step
// by which AfficherPage lowers a zoom whose picture cannot be had.
constexpr Integer PasZoomBouton = 20;
constexpr Integer PasZoomEdit = 5;
// DessinerPage uses this colour twice: under the paper, then over whatever the page drew beyond
// it.
const TColor CouleurPourtour = CouleurHtml(0xD9DBDC);

// The one column of the thumbnails: the window draws its cells.
class TColonneMiniatures final : public TInfoColonne {
  NORVIK_CLASSE(TColonneMiniatures, TInfoColonne);

public:
  explicit TColonneMiniatures(TFicheApercuImp& AFiche) : FFiche(AFiche) {
    CreateTitre(u"Miniatures"_s, String(), String(), LargeurColonneMiniatures, String(), true, nullptr);
    SetEditable(false);
  }

  // ARow counts from 0 here, while pages and selected lines count from 1; the window's method adds
  // the one. The column number is not needed, since the list has a single column.
  void DessinerCellule(Integer, Integer ARow, TRect& ARect, TListKivDrawState) override {
    FFiche.ListeMiniaturesDrawCell(ARow, ARect);
  }

protected:
  ~TColonneMiniatures() override = default;

private:
  TFicheApercuImp& FFiche;
};

// The button gets an owner but no parent: the caller still has to place it, on the tool bar or on
// the bottom palette.
TZvFlatBoutonImage* CreerBoutonOutil(TComponent* AOwner, const String& ANom, TypeCodeChar AGlyphe,
                                     const String& AHint) {
  auto* const Bouton = new TZvFlatBoutonImage(AOwner);
  Bouton->SetName(ANom);
  Bouton->SetBounds(0, 0, TailleBouton, TailleBouton);
  Bouton->SetPelmFontGlyphe(AGlyphe, clNone);
  Bouton->SetHint(AHint);
  Bouton->SetShowHint(true);
  return Bouton;
}

// The bounds are left to the caller: EditZoom gets them while the bar is built, EditPage in
// SetRapport, when the number of pages is known.
TZvNumericEdit* CreerEditNumerique(TComponent* AOwner, const String& ANom) {
  auto* const Edit = new TZvNumericEdit(AOwner);
  Edit->SetName(ANom);
  Edit->SetValueType(TypeValueType::vtInteger);
  Edit->SetWidth(45);
  return Edit;
}

// The user's key of the application followed by "Windows\Print", where the preview keeps its placement.
String ClePlacementApercu() {
  IRef<IInformationApplication> Information;
  // Without the application's information service the executable's base name serves instead, so
  // the key still has a name for its middle part.
  String Application = TSingletonDictionnaireExtensions::TryGet(Information)
                           ? Information->GetNomApplication()
                           : QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  // One name of the path.
  Application.replace(u'\\', u'_').replace(u'/', u'_');
  return u"Software\\Norvik\\"_s + Application + u"\\Windows\\Print"_s;
}

}  // namespace

TFicheApercuImp::TFicheApercuImp(TComponent* AOwner) : TZvSkinForm(AOwner, 1) {
  SetName(u"FicheApercuImp"_s);
  SetCaption(FicheImp_Apercu_RS_AvantImpression.Chaine());
  // Lets the form see keys before the focused control does. KeyDown depends on it to catch Ctrl
  // with the keypad's plus and minus wherever the focus is.
  SetKeyPreview(true);
  SetResizeable(true);
  SetMaximiser(true);
  // SetBounds takes outer sizes, so the thickness of the frame, Width() - ClientWidth(), is added
  // to make the client area itself 1090 by 712.
  SetBounds(Left(), Top(), LargeurClient + Width() - ClientWidth(), HauteurClient + Height() - ClientHeight());
  CreerBarreOutils();
  CreerBoutonsBas();
  CreerZoneApercu();
}

void TFicheApercuImp::CreerBarreOutils() {
  PaletteOutil = NouveauAligne<TZvCustomPanelTitre>(this, TAlign::alTop);
  PaletteOutil->SetName(u"PaletteOutil"_s);
  PaletteOutil->SetHeight(26);
  PaletteOutil->SetCaption(String());
  BoutonPremierePage = CreerBoutonOutil(this, u"BoutonPremierePage"_s, 0xF060, FicheImp_Apercu_RS_PremierePage);
  BoutonPagePrec = CreerBoutonOutil(this, u"BoutonPagePrec"_s, 0xE9A9, FicheImp_Apercu_RS_PagePrecedente);
  LblPage = NouveauLibelle(nullptr, FicheImp_Apercu_RS_Page.Chaine(), this);
  LblPage->SetName(u"LblPage"_s);
  EditPage = CreerEditNumerique(this, u"EditPage"_s);
  BoutonPageSuiv = CreerBoutonOutil(this, u"BoutonPageSuiv"_s, 0xE9A8, FicheImp_Apercu_RS_PageSuivante);
  BoutonDernierePage = CreerBoutonOutil(this, u"BoutonDernierePage"_s, 0xF061, FicheImp_Apercu_RS_DernierePage);
  BoutonZoomAjuste = CreerBoutonOutil(this, u"BoutonZoomAjuste"_s, 0xF0B2, FicheImp_Apercu_RS_Ajuster);
  BoutonZoom100 = CreerBoutonOutil(this, u"BoutonZoom100"_s, 0xE9A7, FicheImp_Apercu_RS_TailleReelle);
  BoutonZoomLargeur = CreerBoutonOutil(this, u"BoutonZoomLargeur"_s, 0xF07E, FicheImp_Apercu_RS_AjusterLargeur);
  BoutonZoomMoins = CreerBoutonOutil(this, u"BoutonZoomMoins"_s, 0xF010, FicheImp_Apercu_RS_ZoomMoins);
  EditZoom = CreerEditNumerique(this, u"EditZoom"_s);
  EditZoom->SetMinValue(ZoomMin);
  EditZoom->SetMaxValue(ZoomMax);
  EditZoom->SetIncrement(PasZoomEdit);
  EditZoom->SetUnitText(u"%"_s);
  EditZoom->SetValueSansOnChange(FZoom);
  BoutonZoomPlus = CreerBoutonOutil(this, u"BoutonZoomPlus"_s, 0xF00E, FicheImp_Apercu_RS_ZoomPlus);
  // One group keeps at most one of the three zoom modes pressed. All of them may be up, which is
  // the state EnfoncerBoutonsZoom sets when the zoom comes from the edit or from a step.
  for (TZvFlatBoutonImage* const Bouton : {BoutonZoomAjuste, BoutonZoom100, BoutonZoomLargeur}) {
    Bouton->SetGroupIndex(1);
    Bouton->SetAllowAllUp(true);
  }
  const auto Ajouter = [this](TControl* AControle, Integer AEspace) {
    PaletteOutil->AjouterControle(AControle, TZvCustomPanelTitre::CoteGauche, AEspace);
  };
  for (TControl* const Controle : std::initializer_list<TControl*>{BoutonPremierePage, BoutonPagePrec, LblPage,
                                                                   EditPage, BoutonPageSuiv, BoutonDernierePage})
    Ajouter(Controle, 5);
  PaletteOutil->AjouterSeparateur(TZvCustomPanelTitre::CoteGauche);
  Ajouter(BoutonZoomAjuste, 5);
  Ajouter(BoutonZoom100, 5);
  Ajouter(BoutonZoomLargeur, 5);
  Ajouter(BoutonZoomMoins, 10);
  Ajouter(EditZoom, 5);
  Ajouter(BoutonZoomPlus, 5);

  BoutonPremierePage->OnClick = [this](TObject*) { BoutonPremierePageClick(); };
  BoutonPagePrec->OnClick = [this](TObject*) { BoutonPagePrecClick(); };
  BoutonPageSuiv->OnClick = [this](TObject*) { BoutonPageSuivClick(); };
  BoutonDernierePage->OnClick = [this](TObject*) { BoutonDernierePageClick(); };
  EditPage->OnChange = [this](TObject*) { EditPageChange(); };
  EditZoom->OnChange = [this](TObject*) { EditZoomChange(); };
  BoutonZoomMoins->OnClick = [this](TObject*) { BoutonZoomMoinsClick(); };
  BoutonZoomPlus->OnClick = [this](TObject*) { BoutonZoomPlusClick(); };
  BoutonZoom100->OnClick = [this](TObject*) { BoutonZoom100Click(); };
  BoutonZoomAjuste->OnClick = [this](TObject*) { BoutonZoomAjusteClick(); };
  BoutonZoomLargeur->OnClick = [this](TObject*) { BoutonZoomLargeurClick(); };
}

void TFicheApercuImp::CreerBoutonsBas() {
  PaletteBouton = NouveauAligne<TZvCustomSkinPanel>(this, TAlign::alBottom);
  PaletteBouton->SetName(u"PaletteBouton"_s);
  PaletteBouton->SetHeight(30);
  // Each button goes to the palette below, in this order.
  BoutonImprimer = NouveauBouton(
      nullptr, FicheImp_Apercu_RS_Imprimer.Chaine(), [this](TObject*) { BoutonApercuOuImprimerClick(); }, this);
  BoutonImprimer->SetName(u"BoutonImprimer"_s);
  BoutonImprimer->SetHint(FicheImp_Apercu_RS_Imprimer.Chaine());
  // A click closes the window with mrOk unless BoutonApercuOuImprimerClick puts mrCancel in its
  // place.
  BoutonImprimer->SetModalResult(mrOk);
  BoutonOutilImpression = CreerBoutonOutil(this, u"BoutonOutilImpression"_s, 0xF0AD, FicheImp_Apercu_RS_Configurer);
  BoutonOutilImpression->OnClick = [this](TObject*) { BoutonOutilImpressionClick(); };
  BoutonFermer = NouveauBouton(
      nullptr, FicheImp_Apercu_RS_Fermer.Chaine(), [this](TObject*) { Close(); }, this);
  BoutonFermer->SetName(u"BoutonFermer"_s);
  BoutonFermer->SetCancel(true);
  for (TControl* const Controle :
       std::initializer_list<TControl*>{BoutonImprimer, BoutonOutilImpression, BoutonFermer}) {
    // This gives the buttons their parent and side only. AvantPlacement orders them again once it
    // knows whether the configuration button shows.
    Controle->SetParent(PaletteBouton);
    Controle->SetAlign(TAlign::alRight);
    Controle->SetAlignWithMargins(true);
  }
}

void TFicheApercuImp::CreerZoneApercu() {
  ListeMiniatures = NouveauAligne<TZvSkinListe>(this, TAlign::alLeft);
  ListeMiniatures->SetName(u"ListeMiniatures"_s);
  ListeMiniatures->SetWidth(LargeurMiniatures);
  ListeMiniatures->SetEditable(false);
  ListeMiniatures->SetFixedCols(0);
  ListeMiniatures->SetFixedRows(0);
  ListeMiniatures->SetScrollBars(TScrollStyle::ssVertical);
  ListeMiniatures->AjouterColonne(new TColonneMiniatures(*this));
  ListeMiniatures->SetDefaultRowHeight(HauteurMiniature);
  ListeMiniatures->SetNombreLignes(0);
  for (TInfosLibelle* const Libelle :
       {&ListeMiniatures->GetLibelleExtraction(), &ListeMiniatures->GetLibelleSelection()}) {
    // The list must not fill these two labels itself, because MettreAJourControles writes the zoom
    // in one and the page number with the total in the other.
    Libelle->SetAutomatique(false);
    Libelle->SetAlignment(TAlignment::taCenter);
  }
  ListeMiniatures->SurSelectionChangee = [this](TObject*) {
    // RemplirMiniatures clears and sets the selection itself. Without this test each of those
    // changes could come back here and display a page in the middle of the filling.
    if (FRemplissageMiniatures) return;
    const Cardinal Ligne = ListeMiniatures->GetListe()->GetLigneSelectionnee(1);
    // False, because the selection is already on this line: filling the strip would clear and set
    // it again from inside its own change event.
    if (Ligne > 0) AfficherPage(Integer(Ligne), false);
  };

  SBApercu = NouveauAligne<TZvScrollBox>(this, TAlign::alClient);
  SBApercu->SetName(u"SBApercu"_s);
  // The wheel zooms with Ctrl and turns pages over the thumbnails: the box does not scroll by itself.
  SBApercu->SetDefilementMolette(false);
  SBApercu->OnMouseWheel = [this](TObject*, TShiftState AShift, Integer ADelta, TPoint, bool& AHandled) {
    if (!AShift.Contient(TShiftStateItem::ssCtrl)) return;
    ZoomerParMolette(ADelta);
    // Marks the notch as used. Passed on to the form, it would zoom a second time, since
    // DoMouseWheel answers to Ctrl as well.
    AHandled = true;
  };
  Image1 = new TZvImage(this);
  Image1->SetName(u"Image1"_s);
  Image1->SetParent(SBApercu);
  Image1->SetCursor(crSizeAll);
  Image1->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer AX, Integer AY) {
    // Screen coordinates are used because the picture itself moves while it is dragged: a point
    // measured on the picture would shift with it and falsify the distance.
    DebuterDeplacement(Image1->ClientToScreen(Point(AX, AY)));
  };
  Image1->OnMouseMove = [this](TObject*, TShiftState, Integer AX, Integer AY) {
    Deplacer(Image1->ClientToScreen(Point(AX, AY)));
  };
  Image1->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) { TerminerDeplacement(); };
}

// Takes the report only when it has at least one page; otherwise FRapport stays as it was, and if
// that is null Afficher refuses to open. The last page also becomes the end of the range to print,
// until the configuration window gives another one.
void TFicheApercuImp::SetRapport(TRapport* ARapport) {
  EditPage->SetMinValue(1);
  if (ARapport && ARapport->NumeroDernierePage() > 0) {
    FRapport = ARapport;
    FDernierePageImp = ARapport->NumeroDernierePage();
    EditPage->SetMaxValue(FDernierePageImp);
  } else {
    EditPage->SetMaxValue(1);
  }
}

// Fits the title and the print button's text to what the target will do. A type without a case of
// its own keeps the title already there, with the button reading as for the printer.
void TFicheApercuImp::SetTypeCible(TypeCibleRapport ATypeCible) {
  FTypeCible = ATypeCible;
  String Bouton = FicheImp_Apercu_RS_Imprimer.Chaine();
  switch (ATypeCible) {
  case TypeCibleRapport::impCibleImprimante: SetCaption(FicheImp_Apercu_RS_AvantImpression.Chaine()); break;
  case TypeCibleRapport::impCibleMail:
    SetCaption(FicheImp_Apercu_RS_AvantImpression.Chaine());
    Bouton = FicheImp_Apercu_RS_ImprimerMailer.Chaine();
    break;
  case TypeCibleRapport::impCiblePDF:
  case TypeCibleRapport::impCiblePublication:
    SetCaption(FicheImp_Apercu_RS_AvantGeneration.Chaine());
    Bouton = FicheImp_Apercu_RS_Generer.Chaine();
    break;
  case TypeCibleRapport::impCibleMaileva:
    SetCaption(FicheImp_Apercu_RS_AvantGeneration.Chaine());
    Bouton = FicheImp_Apercu_RS_Envoyer.Chaine();
    break;
  default: break;
  }
  BoutonImprimer->SetCaption(Bouton);
  if (ATypeCible == TypeCibleRapport::impCibleImprimante) BoutonImprimer->SetHint(Bouton);
}

// True only when the window ended with mrOk, that is when the report was run and did not fail. A
// missing report, a window that was closed and a failed run all give false, the first after an
// error message.
bool TFicheApercuImp::Afficher() {
  if (!FRapport) {
    AfficherErreur(FicheImp_Apercu_RS_ApercuImpossible.Chaine(), FicheImp_Apercu_RS_TitreApercuImpossible.Chaine());
    return false;
  }
  return ShowModal() == mrOk;
}

// Looks at the orientation in the report's options, not at that of the page shown, so the answer
// holds for the whole run. False without a report.
bool TFicheApercuImp::EstPaysage() const {
  return FRapport && FRapport->Options().Orientation == TPrinterOrientation::poLandscape;
}

// The class name followed directly by the orientation, so that portrait and landscape reports each
// keep a placement of their own.
String TFicheApercuImp::NomValeurPlacement() const {
  return ClassName() + (EstPaysage() ? u"poLandscape"_s : u"poPortrait"_s);
}

void TFicheApercuImp::SauverPlacement() {
  // For a maximized window the normal geometry is stored, not the full-screen one, so that leaving
  // the maximized state later gives back a usable size. The text is
  // maximized;left;top;right;bottom: "0;100;50;939;939" is a window that is not maximized, at 100,
  // 50, 839 wide and 889 high.
  const TRect Normal = isMaximized() ? TRect::DeQRect(normalGeometry()) : BoundsRect();
  TRegistre().EcrireUserClef(ClePlacementApercu(), NomValeurPlacement(),
                             u"%1;%2;%3;%4;%5"_s.arg(isMaximized() ? 1 : 0)
                                 .arg(Normal.Left)
                                 .arg(Normal.Top)
                                 .arg(Normal.Right)
                                 .arg(Normal.Bottom));
}

// All or nothing: unless there are exactly five integers that form a rectangle of positive size,
// nothing moves and the size chosen by AvantPlacement stands.
void TFicheApercuImp::RestaurerPlacement() {
  const QStringList Parties = TRegistre().LireUserClef(ClePlacementApercu(), NomValeurPlacement()).split(u';');
  if (Parties.size() != 5) return;
  Integer Nombres[5];
  for (Integer I = 0; I < 5; ++I) {
    bool Valide = false;
    Nombres[I] = Parties[I].toInt(&Valide);
    if (!Valide) return;
  }
  const TRect Normal = Rect(Nombres[1], Nombres[2], Nombres[3], Nombres[4]);
  if (Normal.Width() <= 0 || Normal.Height() <= 0) return;
  SetBounds(Normal.Left, Normal.Top, Normal.Width(), Normal.Height());
  FixerPosition(Normal.TopLeft());
  // Comes after the bounds, so that these remain the size the window returns to when it is no
  // longer maximized.
  if (Nombres[0] != 0) setWindowState(windowState() | Qt::WindowMaximized);
}

// Runs before the window shows, and the order counts: a default size first, then the saved
// placement over it, then the buttons, the zoom, and the first page at that zoom. SetRapport and
// SetTypeCible must have been called by then.
void TFicheApercuImp::AvantPlacement() {
  TZvSkinForm::AvantPlacement();
  if (!FRapport) return;
  if (TCustomForm* const Principale = Application().GetMainForm()) {
    // A share of the main window with a ceiling. With a main window of 1920 by 1080, a landscape
    // report gets 1098 by 739 and a portrait one 839 by 889: the ceilings apply, as 85 or 95
    // percent would be more.
    if (EstPaysage())
      SetBounds(Left(), Top(), std::min(Integer(0.85 * Principale->Width()), 1098),
                std::min(Integer(0.85 * Principale->Height()), 739));
    else
      SetBounds(Left(), Top(), std::min(Integer(0.95 * Principale->Width()), 839),
                std::min(Integer(0.95 * Principale->Height()), 889));
  }
  RestaurerPlacement();
  // A report that forbids output can still be looked at: only printing and its configuration are
  // turned off.
  const bool SortieAutorisee = !FRapport->Options().InterdireSortie;
  BoutonImprimer->SetEnabled(SortieAutorisee);
  BoutonOutilImpression->SetEnabled(SortieAutorisee);
  TCibleRapport* const Cible = FRapport->GetCibleRapport();
  // Pages and copies are set for a printer run as a whole, so the button is hidden for other
  // targets and when the target makes one document per resource.
  BoutonOutilImpression->SetVisible(FTypeCible == TypeCibleRapport::impCibleImprimante && Cible &&
                                    !Cible->Options().GetUnDocumentParRessource());
  OrdonnerControlesAlignes({BoutonOutilImpression, BoutonImprimer, BoutonFermer});
  // The zoom is remembered per orientation in the report's options, where DoClose writes it back.
  // The clamp brings a stored value outside the limits back within them.
  FZoom = std::clamp(Integer(FRapport->Options().GetZoomApercu(FRapport->Options().Orientation)), ZoomMin, ZoomMax);
  // Also fills the thumbnails, which have no rows until then.
  BoutonPremierePageClick();
}

void TFicheApercuImp::DoClose(TCloseAction& AAction) {
  if (FRapport) {
    // Saved however the window is closed, after printing as well as after a cancel.
    FRapport->Options().SetZoomApercu(FRapport->Options().Orientation, TypeZoom(FZoom));
    SauverPlacement();
  }
  TZvSkinForm::DoClose(AAction);
}

void TFicheApercuImp::Resize() {
  TZvSkinForm::Resize();
  // The picture has to be centred again in the new area. The constructor's own SetBounds can get
  // here before there is a report or a scroll box, hence the tests. The thumbnails keep their rows
  // and selection.
  if (FRapport && SBApercu) AfficherPage(FPageCourante, false);
}

void TFicheApercuImp::KeyDown(Word& AKey, TShiftState AShift) {
  constexpr Word ToucheAdditionPave = 107;
  constexpr Word ToucheSoustractionPave = 109;
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    if (AKey == ToucheAdditionPave) BoutonZoomPlusClick();
    if (AKey == ToucheSoustractionPave) BoutonZoomMoinsClick();
  }
  TZvSkinForm::KeyDown(AKey, AShift);
}

bool TFicheApercuImp::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    ZoomerParMolette(AWheelDelta);
    return true;
  }
  // AMousePos is a screen position. Over the thumbnails a downward notch, with a negative delta,
  // goes to the next page and an upward one to the previous; the notch counts as used even on the
  // last or first page.
  const QPoint Local = ListeMiniatures->mapFromGlobal(AMousePos.VersQPoint());
  if (ListeMiniatures->rect().contains(Local)) {
    if (AWheelDelta <= 0)
      BoutonPageSuivClick();
    else
      BoutonPagePrecClick();
    return true;
  }
  return TZvSkinForm::DoMouseWheel(AShift, AWheelDelta, AMousePos);
}

// A page is measured in the printer's pixels. The converter gives tenths of a millimetre, so 2100
// becomes 210.0.
double TFicheApercuImp::LargeurPageMm(const TMetafile& APage) const {
  return ConvertisseurUnitesCourant()->PixelsEn10eMillimetresX(APage.Width()) / 10.0;
}

// Uses the vertical conversion, as a printer's two resolutions can differ.
double TFicheApercuImp::HauteurPageMm(const TMetafile& APage) const {
  return ConvertisseurUnitesCourant()->PixelsEn10eMillimetresY(APage.Height()) / 10.0;
}

// The left and top margins that the printer cannot reach, in screen pixels; zero without a target.
// For the postal target they are also zero unless AToujours is set: AfficherPage passes false and
// shows no border there, while the zoom calculations pass true and keep room for one.
TPoint TFicheApercuImp::MargesEcran(bool AToujours) const {
  TCibleRapport* const Cible = FRapport ? FRapport->GetCibleRapport() : nullptr;
  if (!Cible || (!AToujours && FTypeCible == TypeCibleRapport::impCibleMaileva)) return {};
  // Dereferenced without a test: the callers have already made sure that there is a current
  // converter.
  const TConvertisseurUnitesImp& C = *ConvertisseurUnitesCourant();
  const TMarges& Marges = Cible->Options().MargesNonImprimable();
  return {C.PixelsEnPixelsEcranX(Marges.GetGaucheEnPixels()), C.PixelsEnPixelsEcranY(Marges.GetHautEnPixels())};
}

// Displays page APage, counted from 1, at FZoom. A number out of range, a missing page or a
// missing converter leaves everything as it was, so handlers may pass what they have. ARemplir
// also rebuilds the strip and selects the page there; it is false when only the zoom or the
// window's size changed, or when the selection itself made the call.
void TFicheApercuImp::AfficherPage(Integer APage, bool ARemplir) {
  if (!FRapport || APage < 1 || APage > FRapport->NumeroDernierePage() || !ConvertisseurUnitesCourant()) return;
  const TMetafile* const Page = FRapport->GetPageApercu(APage);
  if (!Page) return;
  const TConvertisseurUnitesImp& C = *ConvertisseurUnitesCourant();
  const Integer Marge = AdapterDPIEcran(10);
  const TPoint Marges = MargesEcran(false);
  for (;;) {
    const Integer W = C.MillimetresEnPixelsEcranX(LargeurPageMm(*Page) * FZoom / 100.0);
    const Integer H = C.MillimetresEnPixelsEcranY(HauteurPageMm(*Page) * FZoom / 100.0);
    FPageCourante = APage;
    // FRectPage is the printable area and Papier the whole sheet around it. With a surround of 10,
    // margins of 16 and a page of 800 by 1100, FRectPage runs from 26 to 826 across, the paper
    // from 10 to 842, and the picture is 852 wide and 1152 high.
    FRectPage = Bounds(Marge + Marges.X, Marge + Marges.Y, W, H);
    TRect Papier = FRectPage;
    Papier.Inflate(Marges.X, Marges.Y);
    if (Image1->SetTailleBitmap(Papier.Right + Marge, Papier.Bottom + Marge)) break;
    // Too large for a picture: the zoom goes down a step, down to the smallest.
    if (FZoom - PasZoomBouton < ZoomMin) return;
    // The lower value stays in FZoom, so the edit and the label show the zoom really used: 200
    // becomes 180, then 160, until a picture can be had.
    FZoom -= PasZoomBouton;
    ARemplir = false;
  }
  // Gives the control the new picture's size, on which the centring below relies.
  Image1->AjusterTaille();
  const TRect Client = SBApercu->ClientRect();
  // A picture smaller than the box is centred; a larger one keeps its scrolled position, but never
  // starts inside the box. In a box 900 wide, a width of 600 gives 150; a width of 1200 keeps a
  // left of -100 and turns a left of 150 into 0.
  const auto Decalage = [](Integer AClient, Integer ATaille, Integer AActuel) {
    return ATaille < AClient ? (AClient - ATaille) / 2 : std::min(AActuel, 0);
  };
  Image1->SetBounds(Decalage(Client.Width(), Image1->Width(), Image1->Left()),
                    Decalage(Client.Height(), Image1->Height(), Image1->Top()), Image1->Width(), Image1->Height());
  DessinerPage(*Page, Marges);
  if (ARemplir) RemplirMiniatures(APage);
  MettreAJourControles(APage);
}

// Paints in layers: surround, paper, page, envelope frame, then the surround again over what
// overflowed. AfficherPage must have sized the bitmap and set FRectPage and FPageCourante
// beforehand.
void TFicheApercuImp::DessinerPage(const TMetafile& APage, const TPoint& AMarges) {
  TBitmap& Bitmap = Image1->Bitmap();
  TCanvas& Canvas = Bitmap.Canvas();
  const bool Trace = FRapport->Options().DebugTrace;
  const TRect Tout = Rect(0, 0, Bitmap.Width(), Bitmap.Height());
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(CouleurPourtour);
  Canvas.FillRect(Tout);
  if (Trace) {
    Canvas.Brush().SetColor(clSilver);
    Canvas.FrameRect(Tout);
  }
  TRect Papier = FRectPage;
  Papier.Inflate(AMarges.X, AMarges.Y);
  Canvas.Brush().SetColor(clWhite);
  Canvas.FillRect(Papier);
  APage.Rejouer(*Canvas.Peintre(), FRectPage);
  // Emptied at each drawing, so that no frame of an earlier page is left in it;
  // DessinerCadreMaileva fills it again when this page has one.
  FRectCadreEnveloppe = TRect{};
  if (TCibleRapport* const Cible = FRapport->GetCibleRapport(); Cible && Cible->AvecMargesMaileva())
    DessinerCadresEnveloppe(FPageCourante);
  if (Trace) {
    Canvas.Brush().SetColor(clBlack);
    Canvas.FrameRect(FRectPage);
    Canvas.Brush().SetColor(clRed);
    Canvas.FrameRect(Papier);
  }
  // A page that draws past its paper is cut off at the surround.
  Canvas.Brush().SetColor(CouleurPourtour);
  Canvas.FillRect(Rect(0, 0, FRectPage.Right, Papier.Top));
  Canvas.FillRect(Rect(Papier.Right, 0, Tout.Right, Tout.Bottom));
  Canvas.FillRect(Rect(0, Papier.Bottom, Tout.Right, Tout.Bottom));
  // Drawn a second time, because the bands just painted cover the first frame.
  if (Trace) {
    Canvas.Brush().SetColor(clSilver);
    Canvas.FrameRect(Tout);
  }
  Image1->Invalidate();
}

// Draws the frame only when APage is the first page of a document, since that is the sheet seen
// through the envelope's window. Documents are walked in the order they were made, and empty ones
// are passed over.
void TFicheApercuImp::DessinerCadresEnveloppe(Integer APage) {
  TCibleRapport* const Cible = FRapport->GetCibleRapport();
  // Only the postal-mail target knows whether its letters are printed on both sides.
  const auto* const Courrier = dynamic_cast<const TCibleRapportMailEva*>(Cible);
  const bool RectoVerso = Courrier && Courrier->RectoVerso;
  const TListeDocuments& Documents = Cible->Documents();
  for (Integer I = 0; I < Documents.Count(); ++I) {
    const TypeEnsemblePages& Pages = Documents.GetValeur(I)->Pages();
    if (Pages.Nombre == 0) continue;
    if (Pages.Elements.at(0).FNumeroPage == APage) {
      // No frame for a landscape report, nor for a letter that DepasseCinqFeuillesMaileva reports
      // as too long; printing on both sides enters into that count.
      if (!EstPaysage() && !DepasseCinqFeuillesMaileva(Pages.Nombre, RectoVerso, false)) {
        TRect Papier = FRectPage;
        const TPoint Marges = MargesEcran(false);
        Papier.Inflate(Marges.X, Marges.Y);
        DessinerCadreMaileva(Image1->Bitmap().Canvas(), Papier.TopLeft());
      }
      return;
    }
    // This document ends after APage, so the page lies inside it and the search can stop. With
    // documents of pages 1 to 3 and 4 to 5, page 2 stops at the first, while page 4 goes on to the
    // second and gets its frame. This counts on the documents following each other in page order.
    if (Pages.Elements.at(Pages.Nombre - 1).FNumeroPage > APage) return;
  }
}

void TFicheApercuImp::DessinerCadreMaileva(TCanvas& ACanvas, const TPoint& AOrigine) {
  // The window's place is measured on the sheet, whose corner is the paper's.
  const TConvertisseurUnitesImp& C = *ConvertisseurUnitesCourant();
  const double Z = FZoom / 100.0;
  // In millimetres on the sheet: 105 to 209 across and 39 to 82 down, a window of 104 by 43,
  // scaled by the zoom. At 50 percent it starts 52.5 mm of screen from the paper's left edge.
  TRect R = Rect(C.MillimetresEnPixelsEcranX(105 * Z), C.MillimetresEnPixelsEcranX(39 * Z),
                 C.MillimetresEnPixelsEcranX(209 * Z), C.MillimetresEnPixelsEcranX(82 * Z));
  R.Offset(AOrigine.X, AOrigine.Y);
  FRectCadreEnveloppe = R;
  ACanvas.Pen().SetWidth(1);
  ACanvas.Pen().SetColor(clSilver);
  ACanvas.Pen().SetStyle(TPenStyle::psDot);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Rectangle(R);
  ACanvas.MoveTo(R.Left, R.Top);
  ACanvas.LineTo(R.Right, R.Bottom);
  ACanvas.MoveTo(R.Right, R.Top);
  ACanvas.LineTo(R.Left, R.Bottom);
  TRect R2 = R;
  // The text box keeps the middle of the frame, less a tenth of the width and 35 percent of the
  // height on each side: a frame of 400 by 100 leaves 320 by 30. Its white fill hides the crossing
  // of the diagonals behind the text.
  R2.Inflate(-Integer(R.Width() * 0.1), -Integer(R.Height() * 0.35));
  ACanvas.Pen().SetStyle(TPenStyle::psSolid);
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(clWhite);
  ACanvas.Rectangle(R2);
  ACanvas.Font().SetName(u"Arial"_s);
  ACanvas.Font().SetSize(10);
  ACanvas.Font().SetColor(clSilver);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  TDessinImp::EcrireTexteMultiligne(
      ACanvas, TDessinImp::ReduireRect(R2, 0.875),
      FicheImp_Apercu_RS_CadreEnveloppe.Chaine() + u"\r\n"_s + FicheImp_Apercu_RS_AdresseSuivi.Chaine(),
      TAlignment::taCenter, TAlignment::taCenter, 0, u" "_s, u"."_s, true);
  // The canvas belongs to the picture and is used again, so the font and the pen go back to black
  // and solid.
  ACanvas.Font().SetColor(clBlack);
  ACanvas.Pen().SetColor(clBlack);
  ACanvas.Pen().SetStyle(TPenStyle::psSolid);
}

void TFicheApercuImp::RemplirMiniatures(Integer APage) {
  // Keeps the selection handler quiet while the rows and the selection change below; without it,
  // filling the strip would display pages again.
  FRemplissageMiniatures = true;
  TNorvikListe* const Grille = ListeMiniatures->GetListe();
  Grille->ViderLignesSelectionnees();
  ListeMiniatures->SetNombreLignes(FRapport->NumeroDernierePage());
  ListeMiniatures->SetDefaultRowHeight(ListeMiniatures->GetLargeurColonneGrille(0));
  // Lines count from 1 as pages do, so the page number is the line number. The row count is set
  // first, since the line must exist before it can be selected.
  Grille->SetLignesSelectionnees({Cardinal(APage)});
  Grille->RendreLignesSelectionneesVisibles();
  FRemplissageMiniatures = false;
}

void TFicheApercuImp::MettreAJourControles(Integer APage) {
  const Integer Derniere = FRapport->NumeroDernierePage();
  MajCurseurImage();
  BoutonPageSuiv->SetEnabled(APage < Derniere);
  BoutonDernierePage->SetEnabled(APage < Derniere);
  BoutonPagePrec->SetEnabled(APage > 1);
  BoutonPremierePage->SetEnabled(APage > 1);
  // Both edits are written without raising OnChange. Otherwise each display would start another
  // one, and EditZoomChange would release the zoom button that was just pressed.
  EditZoom->SetValueSansOnChange(FZoom);
  EditPage->SetValueSansOnChange(APage);
  ListeMiniatures->GetLibelleExtraction().SetCaption(String::number(FZoom) + u'%');
  ListeMiniatures->GetLibelleSelection().SetCaption(
      Format(u"%s %d %s %d"_s, {FicheImp_Apercu_RS_Page.Chaine(), APage, FicheImp_Apercu_RS_Sur.Chaine(), Derniere}));
  BoutonZoomPlus->SetEnfonce(false);
  BoutonZoomMoins->SetEnfonce(false);
  // Disabling stops clicks only. The wheel and the keypad call the handlers directly, which keep
  // to ZoomMin and ZoomMax by themselves.
  BoutonZoomPlus->SetEnabled(FZoom < 221);
  BoutonZoomMoins->SetEnabled(FZoom > 39);
  MajBarresDefilement();
  // The cells compare their page with FPageCourante, so the strip is repainted to move the
  // highlight even when it was not filled again.
  ListeMiniatures->Invalidate();
}

// The largest zoom at which the whole page fits: the smaller of the height and width ratios,
// rounded down, less one point of slack. If the box offers 148.5 mm for a height of 297 and 210 mm
// for a width of 210, the ratios are 0.5 and 1, which gives 49. Without a page or a converter the
// present zoom is returned.
TypeZoom TFicheApercuImp::CalculerZoomAjuste() {
  const TMetafile* const Page = FRapport ? FRapport->GetPageApercu(std::max(FPageCourante, 1)) : nullptr;
  if (!Page || !ConvertisseurUnitesCourant()) return TypeZoom(FZoom);
  const TConvertisseurUnitesImp& C = *ConvertisseurUnitesCourant();
  const TPoint Marges = MargesEcran(true);
  const TRect Client = SBApercu->ClientRect();
  const double A = C.PixelsEcranYEnMillimetres(Client.Height() - 2 * Marges.Y - 1);
  const double B = C.PixelsEcranXEnMillimetres(Client.Width() - 2 * Marges.X - 1);
  const double Ratio = std::min(A / HauteurPageMm(*Page), B / LargeurPageMm(*Page));
  return TypeZoom(std::clamp(Integer(std::floor(Ratio * 100)) - 1, ZoomMin, ZoomMax));
}

// As CalculerZoomAjuste, on the width alone, so the page may run past the bottom of the box. With
// 315 mm of room for a page 210 mm wide the ratio is 1.5 and the result 149, before the limits.
TypeZoom TFicheApercuImp::CalculerZoomLargeur() {
  const TMetafile* const Page = FRapport ? FRapport->GetPageApercu(std::max(FPageCourante, 1)) : nullptr;
  if (!Page || !ConvertisseurUnitesCourant()) return TypeZoom(FZoom);
  const TConvertisseurUnitesImp& C = *ConvertisseurUnitesCourant();
  const double B = C.PixelsEcranXEnMillimetres(SBApercu->ClientRect().Width() - 2 * MargesEcran(true).X - 1);
  return TypeZoom(std::clamp(Integer(std::floor(B / LargeurPageMm(*Page) * 100)) - 1, ZoomMin, ZoomMax));
}

// The pressed button only tells how the zoom was last chosen. Turning a page or resizing the
// window keeps FZoom as it is and does not work out the fit again.
void TFicheApercuImp::EnfoncerBoutonsZoom(bool AZoom100, bool AZoomAjuste, bool AZoomLargeur) {
  BoutonZoom100->SetEnfonce(AZoom100);
  BoutonZoomAjuste->SetEnfonce(AZoomAjuste);
  BoutonZoomLargeur->SetEnfonce(AZoomLargeur);
}

// One step per event, whatever the size of the delta; a delta of 0 counts as downward.
void TFicheApercuImp::ZoomerParMolette(Integer ADelta) {
  if (ADelta <= 0)
    BoutonZoomMoinsClick();
  else
    BoutonZoomPlusClick();
}

void TFicheApercuImp::MajCurseurImage() {
  // The moving cursor shows only when a bar is visible, that is when there is something to drag.
  Image1->SetCursor(SBApercu->BarreHorizontaleVisible() || SBApercu->BarreVerticaleVisible() ? crSizeAll : crDefault);
}

void TFicheApercuImp::MajBarresDefilement() {
  // The box shows its bars itself from the picture's extent; they are laid out again now.
  SBApercu->Realign();
}

void TFicheApercuImp::BoutonPremierePageClick() { AfficherPage(1, true); }

void TFicheApercuImp::BoutonPagePrecClick() {
  if (FPageCourante > 1) AfficherPage(FPageCourante - 1, true);
}

void TFicheApercuImp::BoutonPageSuivClick() {
  if (FRapport && FPageCourante < FRapport->NumeroDernierePage()) AfficherPage(FPageCourante + 1, true);
}

void TFicheApercuImp::BoutonDernierePageClick() {
  if (FRapport) AfficherPage(FRapport->NumeroDernierePage(), true);
}

// A number out of range, such as 0 while typing, changes nothing, as AfficherPage ignores it.
void TFicheApercuImp::EditPageChange() { AfficherPage(Integer(EditPage->GetValue()), true); }

void TFicheApercuImp::EditZoomChange() {
  EnfoncerBoutonsZoom(false, false, false);
  FZoom = Integer(EditZoom->GetValue());
  AfficherPage(FPageCourante, false);
}

void TFicheApercuImp::BoutonZoomMoinsClick() {
  EnfoncerBoutonsZoom(false, false, false);
  // Below 40 a full step could pass the minimum, so the zoom goes straight to it: 45 gives 25, but
  // 39 gives ZoomMin.
  FZoom = FZoom < 2 * PasZoomBouton ? ZoomMin : FZoom - PasZoomBouton;
  AfficherPage(FPageCourante, false);
}

void TFicheApercuImp::BoutonZoomPlusClick() {
  EnfoncerBoutonsZoom(false, false, false);
  // The same rule at the top: less than one step from ZoomMax, the zoom stops exactly there.
  FZoom = FZoom > ZoomMax - PasZoomBouton ? ZoomMax : FZoom + PasZoomBouton;
  AfficherPage(FPageCourante, false);
}

void TFicheApercuImp::BoutonZoom100Click() {
  EnfoncerBoutonsZoom(true, false, false);
  // At 100 the page's millimetres are turned into screen pixels unscaled, which is its real size
  // as far as the screen reports its resolution correctly.
  FZoom = 100;
  AfficherPage(FPageCourante, false);
}

void TFicheApercuImp::BoutonZoomAjusteClick() {
  EnfoncerBoutonsZoom(false, true, false);
  FZoom = CalculerZoomAjuste();
  AfficherPage(FPageCourante, false);
}

void TFicheApercuImp::BoutonZoomLargeurClick() {
  EnfoncerBoutonsZoom(false, false, true);
  FZoom = CalculerZoomLargeur();
  AfficherPage(FPageCourante, false);
}

void TFicheApercuImp::DebuterDeplacement(const TPoint& APointEcran) {
  FDeplacementEnCours = true;
  FPointDeplacement = APointEcran;
}

void TFicheApercuImp::Deplacer(const TPoint& APointEcran) {
  // Done before the drag test, so that merely passing over the picture also corrects the cursor
  // once the bars have come or gone.
  MajCurseurImage();
  if (!FDeplacementEnCours) return;
  // The box keeps each position within its bar's range.
  SBApercu->SetPositionHorizontale(SBApercu->GetPositionHorizontale() + APointEcran.X - FPointDeplacement.X);
  SBApercu->SetPositionVerticale(SBApercu->GetPositionVerticale() + APointEcran.Y - FPointDeplacement.Y);
  // Each move counts from the one before. With the pointer going from 100 to 110 and then 115, 10
  // and then 5 are added; without this line the second move would add 15.
  FPointDeplacement = APointEcran;
}

// Draws the cell of page ARow + 1: background, scaled page, highlight of the current page, number.
// A page that cannot be had still gets its background and number, and the highlight then goes
// around the whole cell.
void TFicheApercuImp::ListeMiniaturesDrawCell(Integer ARow, const TRect& ARect) {
  if (!FRapport || ARow < 0) return;
  TCanvas& Canvas = ListeMiniatures->GetCanvasDessin();
  const TMetafile* const Page = FRapport->GetPageApercu(ARow + 1);
  // An empty page would make the ratio below divide by zero; its cell is left unpainted.
  if (Page && (Page->Width() == 0 || Page->Height() == 0)) return;
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(GetCouleurFondClair());
  Canvas.FillRect(ARect);
  TRect Miniature = ARect;
  if (Page) {
    // One line of text is kept free above the picture for the page number drawn at the end.
    const Integer HauteurX = Canvas.TextHeight(u"X"_s);
    const TRect Interieur = Rect(ARect.Left + 5, ARect.Top + HauteurX, ARect.Right - 5, ARect.Bottom - 5);
    // The smaller ratio keeps the page's proportions and fits it both ways. A page of 1000 by 1400
    // in a space of 150 by 140 takes 0.1, so it becomes 100 by 140 with 25 pixels free on each
    // side.
    const double Ratio =
        std::min(double(Interieur.Height()) / Page->Height(), double(Interieur.Width()) / Page->Width());
    const Integer L = Integer(Page->Width() * Ratio);
    const Integer H = Integer(Page->Height() * Ratio);
    Miniature =
        Bounds(Interieur.Left + (Interieur.Width() - L) / 2, Interieur.Top + (Interieur.Height() - H) / 2, L, H);
    if (TCibleRapport* const Cible = FRapport->GetCibleRapport(); Cible && L > 0 && H > 0) {
      const TMarges& Marges = Cible->Options().MargesNonImprimable();
      // Shrinks the picture by the unprintable margins at the thumbnail's own scale: a margin of
      // 50 on a page 1000 wide, shown 100 wide, takes 5 pixels from each side.
      Miniature.Inflate(-Integer(double(Marges.GetGaucheEnPixels()) * L / Page->Width()),
                        -Integer(double(Marges.GetHautEnPixels()) * H / Page->Height()));
    }
    // One working bitmap serves all the cells and is made again only when their size changes. It
    // therefore still holds the page drawn before, which the white fill below wipes.
    if (FBitmapMiniature.Width() != ARect.Width() || FBitmapMiniature.Height() != ARect.Height())
      FBitmapMiniature.SetSize(ARect.Width(), ARect.Height());
    TCanvas& Travail = FBitmapMiniature.Canvas();
    Travail.Brush().SetStyle(TBrushStyle::bsSolid);
    Travail.Brush().SetColor(clWhite);
    Travail.FillRect(Rect(0, 0, FBitmapMiniature.Width(), FBitmapMiniature.Height()));
    // The page is replayed off screen and only the thumbnail's rectangle is copied, so whatever it
    // draws past its right or bottom edge does not spill over the cell.
    Page->Rejouer(*Travail.Peintre(), Rect(0, 0, Miniature.Width(), Miniature.Height()));
    Canvas.Peintre()->drawImage(Miniature.VersQRect(), FBitmapMiniature.Image(),
                                QRect(0, 0, Miniature.Width(), Miniature.Height()));
  }
  const bool Courante = FPageCourante == ARow + 1;
  if (Courante) {
    const Integer Epaisseur = AdapterDPIEcran(4);
    TRect Cadre = Miniature;
    Cadre.Inflate(Epaisseur, Epaisseur);
    Canvas.Pen().SetColor(GetCouleurAccentuation());
    Canvas.Pen().SetWidth(Epaisseur);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    Canvas.Rectangle(Cadre);
    Canvas.Pen().SetWidth(1);
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(GetCouleurAccentuation());
    Canvas.Font().SetColor(GetCouleurTexteSelection());
  } else {
    Canvas.Brush().SetColor(GetCouleurFondClair());
    Canvas.Font().SetColor(GetCouleurTexte(true));
  }
  Canvas.TextOut(ARect.Left + 2, ARect.Top, String::number(ARow + 1));
}

// Runs the report for real, from the print button or straight after the configuration window. The
// modal result is already mrOk on entry, so only the failures set it, to mrCancel, which makes
// Afficher return false.
void TFicheApercuImp::BoutonApercuOuImprimerClick() {
  if (!FRapport) return;
  // Mail settings that cannot be completed stop the sending before the target is touched; the preview then
  // closes as any failed sending does, not with the button's "done".
  if (FTypeCible == TypeCibleRapport::impCibleMail && !TUtilitaireMailSMTP::VerificationParamSMTP()) {
    SetModalResult(mrCancel);
    return;
  }
  try {
    if (TCibleRapport* const Cible = FRapport->GetCibleRapport()) Cible->AppliquerParametresPeripherique();
    FRapport->AfficherProgression();
    // Mail and publication drop the preview's pages first and run without a page range; the other
    // targets keep them and receive the range chosen.
    if (FTypeCible == TypeCibleRapport::impCibleMail || FTypeCible == TypeCibleRapport::impCiblePublication)
      FRapport->LibererApercu();
    else
      FRapport->SetRangePage(FPremierePageImp, FDernierePageImp);
    // Has to come before Lancer, which would otherwise run as a preview again.
    FRapport->SetEstApercu(false);
    if (!FRapport->Lancer()) SetModalResult(mrCancel);
  } catch (const std::exception& E) {
    SetModalResult(mrCancel);
    // The progress display is taken down before the error is dealt with, so it does not stay up if
    // the exception goes on.
    FRapport->MasquerProgression();
    // False means that this is not an error Traiter deals with; the bare throw then passes on the
    // original exception, its type intact.
    if (!TExceptionImpression::Traiter(E)) throw;
    return;
  }
  FRapport->MasquerProgression();
}

void TFicheApercuImp::BoutonOutilImpressionClick() {
  if (!FRapport) return;
  // The button shows for a printer report only: its current target is the printer.
  auto* const Cible = dynamic_cast<TCibleRapportImprimante*>(FRapport->GetCibleRapport());
  if (!Cible) return;
  TOptionsCibleImprimante& Options = Cible->GetOptionsImprimante();
  // Owns the window until the end of this method. Document is a reference into it, so its values
  // have to be read before then.
  const TPossede<TFicheApercuImpConfiguration> Configuration(new TFicheApercuImpConfiguration(this));
  TDocumentImprime& Document = Configuration->DocumentImprime();
  Document.SetNombrePage(FRapport->NumeroDernierePage());
  Document.SetPageCourante(FPageCourante);
  Document.SetNombreCopie(Options.GetNbCopies());
  Configuration->ShowModal();
  // The range waits in these fields until BoutonApercuOuImprimerClick hands it to SetRangePage.
  FPremierePageImp = Document.GetPremierePage();
  FDernierePageImp = Document.GetDernierePage();
  // The device is set up again only when the number of copies really changed.
  if (Document.GetNombreCopie() != Options.GetNbCopies()) {
    Options.SetNbCopies(Document.GetNombreCopie());
    Cible->AppliquerParametresPeripherique();
  }
  if (Document.GetImprimerDepuisConfig()) {
    // Set by hand, as no click on the print button has done it here, and before the call: a failed
    // run then replaces it with mrCancel, which the opposite order would overwrite.
    SetModalResult(mrOk);
    BoutonApercuOuImprimerClick();
  }
}
