/*
 * Shows an HTML document in a scrolling zone and turns mouse, keyboard and timer events into
 * selection, hover effects, link opening and zoom. New text goes through ChargerDocument, which
 * parses it, then Rafraichir, which drops remembered nodes, then MettreEnPage, which measures it
 * and sizes the zone. Painting has two layers: PeindreDocument fills the zone's buffer,
 * PeindreSurcouche draws the changing marks over it, so a hover or a selection needs no new
 * layout. Nodes are held as raw pointers into the tree and must be forgotten before the tree is
 * replaced.
 */
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/visionneuse/EditeursSaisieHtml.h"
#include "fenetres/visionneuse/StyleBarreDefilement.h"
#include "vcl/controles/Memo.h"

#include "vcl/menus/Menus.h"
#include "vcl/systeme/Clipboard.h"

#include "objets/options/OptionsLibrairies.h"
#include "noyau/systeme/ProcessusExterne.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyleHints>

namespace {

// The height offered to each layout, the cap on the zone's height and the position asked for by
// the End key.
constexpr Integer HauteurMaxDocument = 65535;

// How far, on each axis, the pointer may move between press and release for the pair to count as a
// click; the desktop setting is read at each call.
Integer DistanceDoubleClic() { return QGuiApplication::styleHints()->mouseDoubleClickDistance(); }

}  // namespace

TZvCustomHTMLViewer::TZvCustomHTMLViewer(TComponent* AOwner)
    : TComposantImplemente(AOwner),
      OuvreurLien(&OuvrirUrl),
      OuvreurFichier(
          [](const String& AChemin) { LancerProgramme(AChemin, {}, String(), u"open"_s, false, false, nullptr); }),
      FDocument(new THtmlDocument()),
      FZone(new TZoneDocumentHtml(this)) {
  // The zone keeps the painted document in a buffer, so scrolling and overlay changes copy pixels
  // instead of drawing the document again.
  FZone->SetTampon(true);
  // The zone paints every pixel it covers: nothing under it needs painting first.
  FZone->setAttribute(Qt::WA_OpaquePaintEvent);
  FZone->SetParent(this);
  FZone->SetSurHint([this](TControl*, Integer AX, Integer AY, String& ATexte) { ATexte = BulleEn(AX, AY); });
  SetShowHint(true);
  ZvSkinInformations().SetOnInitialiseSkinData([this](TObject*, TZvSkinData* ASkinData) {
    if (ASkinData) FDocument->JeuCouleur = ASkinData->GetJeuCouleur();
  });
  InitialiserPoliceStandard(&Font());
  FZone->OnCustomDraw = [this](TZvDrawingZone*, TCanvas& ACanvas, TDrawContexts) { PeindreDocument(ACanvas); };
  FZone->OnSurcouche = [this](TCanvas& ACanvas) { PeindreSurcouche(ACanvas); };
  FZone->OnMouseMove = [this](TObject*, TShiftState AShift, Integer AX, Integer AY) { SourisDeplacee(AShift, AX, AY); };
  FZone->OnMouseUp = [this](TObject*, TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
    SourisRelachee(AButton, AShift, AX, AY);
  };
  FZone->OnMouseDown = [this](TObject*, TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
    SourisAppuyee(AButton, AShift, AX, AY);
  };
  FZone->OnClick = [this](TObject*) {
    if (OnClick) OnClick(this);
  };
  ConstruireMenu();
  SetParentColor(true);
  // Direct children only: scroll bars inside the zone or an editor keep their own style.
  for (QScrollBar* const Barre : findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
    Barre->setStyle(TStyleBarreDefilement::Instance());
}

TZvCustomHTMLViewer::~TZvCustomHTMLViewer() {
  Destroying();
  // The editors and the zone go after this body: nothing they report may reach the viewer any more.
  if (FEditSaisie) FEditSaisie->OnExit = nullptr;
  if (FMemoSaisie) FMemoSaisie->OnExit = nullptr;
  if (FListeChoix) FListeChoix->OnClick = nullptr;
  FZone->OnCustomDraw = nullptr;
  FZone->OnSurcouche = nullptr;
  FZone->OnMouseMove = nullptr;
  FZone->OnMouseUp = nullptr;
  FZone->OnMouseDown = nullptr;
  FZone->OnClick = nullptr;
  FZone->SetSurHint(nullptr);
  if (IHtmlTVDebugger* const Ouvert = Debugger()) Ouvert->GetFiche()->Free();
}

void TZvCustomHTMLViewer::SetParent(TWinControl* AParent) {
  TComposantImplemente::SetParent(AParent);
  if (AParent) ZvSkinInformations().InitSiNecessaire();
}

void TZvCustomHTMLViewer::Loaded() {
  TComposantImplemente::Loaded();
  ChargerDocument();
}

// Refreshes only the marks over the document; the zone's content is not invalidated and no layout
// runs.
void TZvCustomHTMLViewer::Repaint() { DessinerSurcouche(); }

TCanvas& TZvCustomHTMLViewer::GetCanvasZone() { return FZone->Canvas(); }

bool TZvCustomHTMLViewer::AffecterHTML(const String& AHTML) {
  // Nothing may keep a node of the old tree: the edit is stored first, the hover and the debugger dropped.
  FermerEditeur();
  EffacerSelection();
  AfficherDebugger(false);
  FDocument->AffecterHTML(AHTML);
  return ChargerDocument();
}

// The layout is put off by 50 ms so that appends in quick succession can share one, which then
// scrolls to the end of the document.
bool TZvCustomHTMLViewer::AjouterHTML(const String& AHTML) {
  const bool Resultat = FDocument->AppendDocument(AHTML);
  if (Resultat) DemarrerMinuterie(tmAjout, 50);
  return Resultat;
}

// Parses, then lays out from the top. The result is the parser's, and OnDocumentLoaded fires
// whatever it is.
bool TZvCustomHTMLViewer::ChargerDocument() {
  AfficherDebugger(false);
  ElementMenu(TypeElementMenu::emContoursBlocs)->SetChecked(false);
  ElementMenu(TypeElementMenu::emContoursInlines)->SetChecked(false);
  SetPositionVerticale(0);
  FDocument->OnDecodeClass = OnDecodeClass;
  const bool Resultat = FDocument->PrepareDocument();
  Rafraichir();
  FZone->Canvas().Font().Assign(Font());
  // Height of a digit in the viewer's font, kept unscaled: DoMouseWheel applies the zoom to it.
  FIncrementDefilement = QFontMetrics(Font().VersQFont()).boundingRect(u'0').height();
  if (OnDocumentLoaded) OnDocumentLoaded(this);
  return Resultat;
}

// Brings the document in line with the viewer's colours and font, then lays it out from the top.
// The remembered nodes go first because they may belong to a replaced tree; the hovered link and
// input are dropped by EffacerSelection, which MettreEnPage calls.
void TZvCustomHTMLViewer::Rafraichir() {
  FDernierNoeud = nullptr;
  FNoeudSurvol = nullptr;
  FNoeudSortie = nullptr;
  FNoeudContour = nullptr;
  FSaisieEnfoncee = nullptr;
  FEffetSurvol = {};
  AfficherDebugger(false);
  FZone->SetColor(GetColor());
  FZone->Font().SetColor(Font().GetColor());
  FDocument->FFontColor = Font().GetColor();
  FDocument->FColors[TypeFontColorStyle::fcsBkg] = GetColor();
  FDocument->SetDefaultFont(Font().GetName(), Font().GetSize(), Font().GetStyle());
  MettreEnPage(0);
}

// Measures the document for another width without resizing the viewer. AObserver runs while the
// document still holds the rectangles of that layout. A width of 400 with a 16 pixel scroll bar
// gives the text 384.
void TZvCustomHTMLViewer::CalculerRectDocument(TRect& ARect, Integer AWidth,
                                               const std::function<void(THtmlDocument* ADocument)>& AObserver) {
  TypeDrawErrors Erreurs;
  ARect = FDocument->Draw(FZone->GetCanvasDessin(), Rect(0, 0, AWidth - LargeurBarre(), HauteurMaxDocument),
                          GetOptionsDessin(true), Erreurs);
  if (AObserver) AObserver(FDocument.Get());
  FZone->Repaint();
}

Integer TZvCustomHTMLViewer::LargeurBarre() const { return FRemoveScroll ? 0 : LargeurBarreVerticale(); }

// Measuring and painting differ by doCalcSize alone; any other difference could paint lines
// elsewhere than where they were measured.
TypeDrawOptions TZvCustomHTMLViewer::GetOptionsDessin(bool ACalcul) const {
  TypeDrawOptions Options{TypeDrawOption::doViewerMode};
  if (ACalcul) Options.Include(TypeDrawOption::doCalcSize);
  if (!FHTMLFontSize) Options.Include(TypeDrawOption::doForceFontSize);
  if (FCompactMode) Options.Include(TypeDrawOption::doCompactMode);
  return Options;
}

// Measures the document, sizes the zone and the viewer, then scrolls: APosition 0 goes to the top,
// 1 to the bottom, any other value keeps the current position where the document overflows. The
// selection, the editor and the pending layout timer are dropped first, since they belong to the
// old geometry.
void TZvCustomHTMLViewer::MettreEnPage(Byte APosition) {
  EffacerSelection();
  ArreterMinuterie(tmMiseEnPage);
  FermerEditeur();
  // While false, the resizing done below does not make Resize start the layout timer again.
  FMisEnPage = false;
  Integer W = Width(), H = ClientHeight();
  Integer Position = 0;
  if (FDocument->DocumentReady()) {
    const Integer S = LargeurBarre();
    // A positive FLargeurAjustee sets the wrapping width; the viewer then takes the width the
    // document really used, plus the scroll bar.
    const Integer L = FLargeurAjustee > 0 ? FLargeurAjustee : W;
    // Measuring paints nothing: the zone must not paint a half-made layout meanwhile.
    auto Peintre = std::move(FZone->OnCustomDraw);
    FZone->OnCustomDraw = nullptr;
    TypeDrawErrors Erreurs;
    const TRect D = FDocument->Draw(FZone->GetCanvasDessin(), Rect(0, 0, L - S, HauteurMaxDocument),
                                    GetOptionsDessin(true), Erreurs);
    // The viewer shrinks to a short document and stops at FHauteurMax for a long one: with a limit
    // of 300, a document of 120 gives 120 and one of 900 gives 300.
    if (FHauteurMax > 0) H = std::min(FHauteurMax, D.Bottom);
    if (FLargeurAjustee > 0) W = D.Right + S;
    const Integer T = std::min(HauteurMaxDocument, D.Bottom);
    if (FAutoScroll && !FRemoveScroll && H < T) {
      Position = APosition == 0 ? 0 : APosition == 1 ? T : GetPositionVerticale();
      // The zone is as tall as the document and slides up behind the view: scrolled by 200, a
      // document of 1000 is a zone 1000 high with its top at -200.
      FZone->SetBounds(0, -GetPositionVerticale(), W - S, T);
    } else {
      SetPositionVerticale(0);
      FZone->SetBounds(0, 0, std::max(0, W - S), H);
    }
    if (FDocument->ColorBack() == clNone)
      SetParentColor(true);
    else
      SetColor(FDocument->ColorBack());
    FZone->OnCustomDraw = std::move(Peintre);
  } else {
    SetParentColor(true);
    if (FHauteurMax > 0) H = std::min(H, FHauteurMax);
    SetPositionVerticale(0);
    FZone->SetBounds(0, 0, Width(), H);
  }
  // Only the dimension that the alignment leaves free is changed; with the remaining alignments
  // the viewer keeps its size.
  switch (GetAlign()) {
  case TAlign::alNone: SetBounds(Left(), Top(), W, H); break;
  case TAlign::alTop:
  case TAlign::alBottom: SetHeight(H); break;
  case TAlign::alLeft:
  case TAlign::alRight: SetWidth(W); break;
  default: break;
  }
  // Scrolled only once the zone and the viewer have their new sizes, or the position would apply
  // to the old geometry.
  SetPositionVerticale(Position);
  // Without this the zone would copy its old buffer instead of having the document painted again.
  FZone->InvaliderContenu();
  FZone->Repaint();
  FMisEnPage = true;
  DessinerSurcouche();
}

void TZvCustomHTMLViewer::SetPositionDefilement(Integer APosition) {
  SetPositionVerticale(APosition);
  NotifierDefilement();
}

void TZvCustomHTMLViewer::PeindreDocument(TCanvas& ACanvas) {
  FDocument->FVClEnabled = GetEnabled();
  TypeDrawErrors Erreurs;
  FDocument->Draw(ACanvas, FZone->ClientRect(), GetOptionsDessin(false), Erreurs);
}

// Draws one node into the zone's buffer and shows it without a layout: fit for a change that keeps
// the node's size, such as a pressed button.
void TZvCustomHTMLViewer::RedessinerNoeud(THtmlContent* ANoeud) {
  FDocument->ReDrawNode(ANoeud, FZone->GetCanvasDessin());
  FZone->update();
}

// Asks for a new overlay and restarts the hover watch if something is still hovered. It may fire
// NodeOnMouseOver again for FNoeudSurvol, so callers that end a hover clear that pointer first.
void TZvCustomHTMLViewer::DessinerSurcouche() {
  ArreterMinuterie(tmSurvol);
  if (!GetParent()) return;
  if (FDocument->FLoaded && !(FEditeur && FEditeur->GetVisible())) {
    if (FLienSurvole) {
      DemarrerMinuterie(tmSurvol, 200);
    } else if (FNoeudSurvol && rect().contains(mapFromGlobal(QCursor::pos()))) {
      EvenementSurvol(FNoeudSurvol, {});
    }
  }
  FZone->update();
}

// Draws in zone coordinates, from back to front: selection, link underline or node effect, debug
// outlines, zoom label, then the owner's drawing. None of this is drawn while an editor is
// visible.
void TZvCustomHTMLViewer::PeindreSurcouche(TCanvas& ACanvas) {
  if (!FDocument->FLoaded) {
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Brush().SetColor(GetColor());
    ACanvas.FillRect(FZone->ClientRect());
    return;
  }
  if (FEditeur && FEditeur->GetVisible()) return;
  for (const TRect& Bande : BandesSelectionHtml(FSelection))
    RemplirRectTransparent(ACanvas, 48, Bande, clNone, GetCouleurAccentuation());
  if (FLienSurvole) {
    THtmlContent* const Lien = THtmlDocument::GetAHrefParent(FLienSurvole);
    // Only a roll-over link is underlined here, once per rectangle, so a link wrapped over two
    // lines gets two strokes.
    if (Lien && static_cast<THtmlInLine*>(Lien)->FUrlType == TypeUrlType::utRollOver) {
      const Integer P = Lien->RealDPISize(1);
      ACanvas.Pen().SetColor(Lien->ColorFont());
      ACanvas.Pen().SetWidth(std::max(1, P));
      for (const THtmlContent* Enfant : Lien->ChildNodes())
        for (const TRect& R : Enfant->FRects) {
          ACanvas.MoveTo(R.Left, R.Bottom - P);
          ACanvas.LineTo(R.Right, R.Bottom - P);
        }
    }
  } else if (FNoeudSurvol && (FEffetSurvol.Contient(TypeNodeOverEffectItem::noeSelection) ||
                              FEffetSurvol.Contient(TypeNodeOverEffectItem::noeSelectionSkin))) {
    const TColor Couleur = FEffetSurvol.Contient(TypeNodeOverEffectItem::noeSelection) ? GetCouleurAccentuation()
                                                                                       : FDocument->JeuCouleur.Fonce;
    TRect Zone = FNoeudSurvol->ZoneRect();
    const bool Encadre = FEffetSurvol.Contient(TypeNodeOverEffectItem::noeEncadre);
    if (Encadre) Zone = Rect(Zone.Left - 3, Zone.Top - 3, Zone.Right + 2, Zone.Bottom + 2);
    RemplirRectTransparent(ACanvas, 30, Zone, Encadre ? Couleur : clNone, Couleur);
  }
  const bool Blocs = ElementMenu(TypeElementMenu::emContoursBlocs)->GetChecked();
  const bool Inlines = ElementMenu(TypeElementMenu::emContoursInlines)->GetChecked();
  if (Blocs || Inlines) FDocument->ShowDebugBorders(ACanvas, Blocs, Inlines);
  PeindreContourNoeud(ACanvas);
  if (!FEtiquetteZoom.isEmpty()) {
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas.Font().SetSize(48);
    TSize Taille = ACanvas.TextExtent(FEtiquetteZoom);
    if (Taille.cx > Width() || Taille.cy > Height()) {
      ACanvas.Font().SetSize(12);
      Taille = ACanvas.TextExtent(FEtiquetteZoom);
    }
    // The scroll position is added because the canvas starts at the top of the document: scrolled
    // by 500 in a view of 300, a label 60 high is drawn at 500 + 120 = 620.
    const Integer Y = GetPositionVerticale() + (ClientHeight() - Taille.cy) / 2;
    DessinerTexteContour(ACanvas, (FZone->Width() - Taille.cx) / 2, Y, FEtiquetteZoom, clWhite, CouleurHtml(0x444444));
    ACanvas.Font().SetSize(FDocument->RealDPISize(8));
  }
  if (OnAfterDraw) try {
      OnAfterDraw(this);
    } catch (const std::exception&) {
      // The overlay stays drawn whatever the owner's drawing raised.
    }
}

void TZvCustomHTMLViewer::DefinirCurseur(TCursor ACurseur, const TPoint& APoint) {
  if (NodeOnCustomCursor) {
    std::vector<THtmlBlock*> Blocs;
    std::vector<THtmlInLine*> EnLigne;
    FDocument->GetContentsAt(APoint, Blocs, EnLigne);
    ACurseur = NodeOnCustomCursor(this, ACurseur, Blocs, EnLigne);
  }
  FZone->SetCursor(ACurseur);
}

void TZvCustomHTMLViewer::EvenementHitTest(const TZvHTMLViewerHitTestEvent& AEvenement, TShiftState AShift,
                                           const TPoint& APoint) {
  if (!AEvenement) return;
  std::vector<THtmlBlock*> Blocs;
  std::vector<THtmlInLine*> EnLigne;
  FDocument->GetContentsAt(APoint, Blocs, EnLigne);
  AEvenement(this, AShift, Blocs, EnLigne);
}

// Begins a click or a selection. FAncreSelection and FPointAppui start equal, but the anchor is
// cleared when the gesture proves to be a click, while FPointAppui stays for the distance test of
// SourisRelachee.
void TZvCustomHTMLViewer::SourisAppuyee(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  FermerEditeur();
  if (CanFocus()) SetFocus();
  FSaisieEnfoncee = nullptr;
  if (AButton == TMouseButton::mbLeft) {
    if (FAncreSelection != TPoint{}) FZone->update();
    FAncreSelection = {AX, AY};
    FPointAppui = {AX, AY};
    FEditeur = nullptr;
    FSaisieSurvolee = nullptr;
    THtmlInLine* Saisie = nullptr;
    if (FDocument->HitTestInline(AX, AY, {TypeHtmlInLine::hiInput}, Saisie)) {
      FSaisieEnfoncee = Saisie;
      using enum TypeInputAttribute;
      if (!Saisie->Disabled() &&
          (Saisie->FInputType == iaSubmit || Saisie->FInputType == iaButton || Saisie->FInputType == iaFlat)) {
        Saisie->SetDown(true);
        RedessinerNoeud(Saisie);
        DessinerSurcouche();
      }
    }
  }
  if (OnMouseDown) OnMouseDown(this, AButton, AShift, AX, AY);
  EvenementHitTest(OnHitTestMouseDown, AShift, {AX, AY});
}

void TZvCustomHTMLViewer::SourisDeplacee(TShiftState AShift, Integer AX, Integer AY) {
  if (FEditeur && FEditeur->GetVisible()) return;
  if (AShift.Contient(TShiftStateItem::ssLeft))
    GlisserSelection({AX, AY});
  else
    Survoler(AShift, {AX, AY});
  EvenementHitTest(OnHitTestMove, AShift, {AX, AY});
  if (OnMouseMove) OnMouseMove(this, AShift, AX, AY);
}

void TZvCustomHTMLViewer::GlisserSelection(const TPoint& APoint) {
  THtmlInLine* Run = nullptr;
  if (FDocument->HitTestInline(APoint.X, APoint.Y, {TypeHtmlInLine::hiText}, Run)) {
    const auto R = std::find_if(Run->FRects.begin(), Run->FRects.end(),
                                [&](const TRect& ARect) { return ARect.Contains(APoint); });
    if (R != Run->FRects.end()) {
      // Whole runs are selected, so a move within the rectangle last recorded is not worth a new
      // calculation.
      if (*R == FRectTexteSurvole) return;
      FRectTexteSurvole = *R;
    }
  }
  if (!FSelectText || FAncreSelection == TPoint{} || APoint == FAncreSelection) return;
  TListTxtInfo Nouvelle;
  CalculerSelection(FAncreSelection, APoint, Nouvelle);
  bool Change = Nouvelle.size() != FSelection.size();
  for (size_t I = 0; !Change && I < Nouvelle.size(); ++I)
    Change = Nouvelle[I].FTxtRect != FSelection[I].FTxtRect;
  if (!Change) return;
  FSelection = std::move(Nouvelle);
  DessinerSurcouche();
}

// The pointers are cleared before anything is called: EffacerEffet redraws the overlay, which
// would fire the hover of a node still remembered, and the exit handler must not find its node
// still pending.
void TZvCustomHTMLViewer::OublierSurvol(TShiftState AShift) {
  FDernierNoeud = nullptr;
  FNoeudSurvol = nullptr;
  EffacerEffet();
  if (FNoeudSortie) {
    THtmlContent* const Sortie = FNoeudSortie;
    FNoeudSortie = nullptr;
    EvenementSortie(Sortie, AShift);
  }
}

// Tries in order: nothing under the point, the input already hovered, a link, an editable input,
// then the nearest nodes with mouse-over and mouse-out texts. The anchor is cleared first, since a
// move without the left button ends any selection drag.
void TZvCustomHTMLViewer::Survoler(TShiftState AShift, const TPoint& APoint) {
  FAncreSelection = {};
  FRectTexteSurvole = {};
  THtmlContent* Noeud = nullptr;
  if (!FDocument->HitTest(APoint.X, APoint.Y, Noeud)) {
    if (FSaisieSurvolee)
      EffacerSaisieSurvolee();
    else if (FLienSurvole) {
      FLienSurvole = nullptr;
      DessinerSurcouche();
    }
    OublierSurvol(AShift);
    DefinirCurseur(crDefault, APoint);
    return;
  }
  if (Noeud == FSaisieSurvolee) {
    DemarrerMinuterie(tmSurvol, 200);
    return;
  }
  if (FSaisieSurvolee)
    EffacerSaisieSurvolee();
  else if (FLienSurvole && (Noeud->FURL.isEmpty() || Noeud != FLienSurvole)) {
    FLienSurvole = nullptr;
    DessinerSurcouche();
  }
  if (!Noeud->FURL.isEmpty()) {
    if (FLienSurvole != Noeud) {
      FLienSurvole = Noeud;
      DessinerSurcouche();
    }
    DefinirCurseur(FCursorEdit, APoint);
    return;
  }
  const bool Texte = THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiText});
  if (Texte) {
    if (FSelectText) DefinirCurseur(crIBeam, APoint);
  } else if (FEditable) {
    auto* const Saisie = THtmlDocument::TestInLineType(
                             Noeud, {TypeHtmlInLine::hiInput, TypeHtmlInLine::hiSelect, TypeHtmlInLine::hiTextArea})
                             ? static_cast<THtmlInLine*>(Noeud)
                             : nullptr;
    if (Saisie && !Saisie->Disabled() && !Saisie->FReadOnly) {
      DefinirCurseur(FCursorEdit, APoint);
      SetSaisieSurvolee(Saisie);
      return;
    }
    DefinirCurseur(crDefault, APoint);
  } else {
    DefinirCurseur(crDefault, APoint);
  }
  if (IHtmlTVDebugger* const Ouvert = Debugger()) {
    MontrerContourNoeud(Noeud);
    if (ElementMenu(TypeElementMenu::emNavigation)->GetChecked()) Ouvert->SelectionnerContenu(Noeud);
  }
  // Text stands for its parent, so passing from a run to the space around it inside the same
  // element is no change.
  if (Texte && Noeud->Parent()) Noeud = Noeud->Parent();
  if (Noeud == FDernierNoeud) return;
  FDernierNoeud = Noeud;
  String Inutile;
  THtmlContent* const Survol = NoeudAvecTexte(Noeud, TypeTexteNoeud::tnMouseOver, Inutile);
  if (Survol != FNoeudSurvol) {
    // An effect shown is cleared first, with no node remembered, so that its redraw hands out no event.
    const bool Effet = !FEffetSurvol.EstVide();
    FNoeudSurvol = nullptr;
    EffacerEffet();
    FNoeudSurvol = Survol;
    if (!Effet && Survol) EvenementSurvol(Survol, AShift);
  }
  THtmlContent* const Sortie = NoeudAvecTexte(Noeud, TypeTexteNoeud::tnMouseOut, Inutile);
  // The exit fires only when the node that owns the mouse-out text changes; moving between two of
  // its children that have no such text fires nothing.
  if (FNoeudSortie && FNoeudSortie != Sortie) EvenementSortie(FNoeudSortie, AShift);
  FNoeudSortie = Sortie;
}

void TZvCustomHTMLViewer::SourisRelachee(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (FSaisieEnfoncee) {
    THtmlInLine* const Saisie = FSaisieEnfoncee;
    FSaisieEnfoncee = nullptr;
    if (Saisie->FDown) {
      Saisie->SetDown(false);
      RedessinerNoeud(Saisie);
      DessinerSurcouche();
    }
  }
  if (AButton == TMouseButton::mbLeft) {
    const Integer D = DistanceDoubleClic();
    const Integer DX = std::abs(FPointAppui.X - AX), DY = std::abs(FPointAppui.Y - AY);
    const bool Clic = DX <= D && DY <= D;
    // EffacerSelection resets the anchor, and the test below needs an empty anchor to act on a
    // click. With a tolerance of 5, a press at 100,50 released at 103,52 moved by 3 and 2 and
    // clicks; one released at 120,50 keeps its selection and opens nothing.
    if (FAncreSelection != TPoint{} && std::abs(FAncreSelection.X - AX) <= D && std::abs(FAncreSelection.Y - AY) <= D) {
      EffacerSelection();
      DessinerSurcouche();
    }
    THtmlContent* Noeud = nullptr;
    if (FAncreSelection == TPoint{} && Clic && FDocument->HitTest(AX, AY, Noeud)) {
      if (THtmlDocument::TestInLineType(
              Noeud, {TypeHtmlInLine::hiInput, TypeHtmlInLine::hiSelect, TypeHtmlInLine::hiTextArea}))
        CliquerSaisie(static_cast<THtmlInLine*>(Noeud));
      else if (!Noeud->FURL.isEmpty())
        OuvrirLien(Noeud);
      else
        EvenementClic(Noeud, AShift);
    }
    if (DX < D && DY < D) EvenementHitTest(OnHitTestClick, AShift, {AX, AY});
  }
  if (OnMouseUp) OnMouseUp(this, AButton, AShift, AX, AY);
  EvenementHitTest(OnHitTestMouseUp, AShift, {AX, AY});
}

// OnBeforeBrowse may refuse by setting its flag to false. It gets the enclosing link when there is
// one, while the address comes from the clicked node and is read after the handler has run.
void TZvCustomHTMLViewer::OuvrirLien(THtmlContent* ANoeud) {
  bool Executer = true;
  if (OnBeforeBrowse) {
    THtmlContent* const Lien = THtmlDocument::GetAHrefParent(ANoeud);
    OnBeforeBrowse(this, Lien ? Lien : ANoeud, Executer);
  }
  const String Url = ANoeud->FURL.trimmed();
  if (Executer && SchemaUrlAutorise(Url) && OuvreurLien) OuvreurLien(Url);
}

// Climbs from ANoeud towards the document node, which is not examined, and stops at the first
// non-empty text of the kind asked for. A click on a run inside a cell can thus find the text set
// on its row. With none, ATexte is empty and the result null.
THtmlContent* TZvCustomHTMLViewer::NoeudAvecTexte(THtmlContent* ANoeud, TypeTexteNoeud AGenre, String& ATexte) {
  for (THtmlContent* Noeud = ANoeud; Noeud && Noeud != Noeud->Document(); Noeud = Noeud->Parent()) {
    ATexte = AGenre == TypeTexteNoeud::tnClick       ? Noeud->FOnClick
             : AGenre == TypeTexteNoeud::tnMouseOver ? Noeud->FOnMouseOver
                                                     : Noeud->FOnMouseOut;
    if (!ATexte.isEmpty()) return Noeud;
  }
  ATexte.clear();
  return nullptr;
}

void TZvCustomHTMLViewer::EvenementClic(THtmlContent* ANoeud, TShiftState AShift) {
  String Texte;
  if (THtmlContent* const Noeud = NoeudAvecTexte(ANoeud, TypeTexteNoeud::tnClick, Texte); Noeud && NodeOnMouseClick)
    NodeOnMouseClick(this, AShift, Texte, Noeud);
}

// The handler fills FEffetSurvol, emptied just before. The zone is updated directly because
// DessinerSurcouche could call this method again.
void TZvCustomHTMLViewer::EvenementSurvol(THtmlContent* ANoeud, TShiftState AShift) {
  if (!NodeOnMouseOver || ANoeud->FOnMouseOver.isEmpty()) return;
  FEffetSurvol = {};
  NodeOnMouseOver(this, AShift, ANoeud->FOnMouseOver, ANoeud, FEffetSurvol);
  if (!FEffetSurvol.EstVide()) {
    FZone->update();
    DemarrerMinuterie(tmSurvol, 200);
  }
}

void TZvCustomHTMLViewer::EvenementSortie(THtmlContent* ANoeud, TShiftState AShift) {
  if (NodeOnMouseOut && !ANoeud->FOnMouseOut.isEmpty()) NodeOnMouseOut(this, AShift, ANoeud->FOnMouseOut, ANoeud);
  DemarrerMinuterie(tmSurvol, 200);
}

void TZvCustomHTMLViewer::EffacerEffet() {
  if (FEffetSurvol.EstVide()) return;
  FEffetSurvol = {};
  DessinerSurcouche();
}

String TZvCustomHTMLViewer::BulleEn(Integer AX, Integer AY) {
  std::vector<THtmlContent*> Noeuds;
  const std::vector<THtmlContent*>& Tous = FDocument->Noeuds();
  // Walked backwards, so where areas overlap the node that comes later in the document gives its
  // title first; OnHint may still replace it.
  for (auto Noeud = Tous.rbegin(); Noeud != Tous.rend(); ++Noeud)
    if ((*Noeud)->ZoneRect().Contains({AX, AY})) Noeuds.push_back(*Noeud);
  String Bulle;
  const auto AvecTitre =
      std::find_if(Noeuds.begin(), Noeuds.end(), [](const THtmlContent* ANoeud) { return !ANoeud->Title().isEmpty(); });
  if (AvecTitre != Noeuds.end()) Bulle = (*AvecTitre)->Title();
  if (OnHint) OnHint(this, Noeuds, Bulle);
  return Bulle;
}

// Scrolling keys act only with a visible bar, the letters and 0 only with Ctrl. Each key is
// consumed at the end, whether it did something or not.
void TZvCustomHTMLViewer::KeyDown(Word& AKey, TShiftState AShift) {
  const bool Barre = BarreVerticaleVisible();
  const bool Ctrl = AShift.Contient(TShiftStateItem::ssCtrl);
  switch (AKey) {
  case VK_ESCAPE: FermerEditeur(); break;
  case VK_PRIOR:
  case VK_NEXT:
    if (Barre) SetPositionDefilement(GetPositionVerticale() + (AKey == VK_NEXT ? 1 : -1) * ClientHeight());
    break;
  case VK_END:
  case VK_HOME:
    if (Barre) SetPositionDefilement(AKey == VK_END ? HauteurMaxDocument : 0);
    break;
  case VK_UP:
  case VK_DOWN:
    if (Barre) SetPositionDefilement(GetPositionVerticale() + (AKey == VK_DOWN ? 10 : -10));
    break;
  case u'0':
    if (Ctrl) {
      FDocument->SetZoomFactor(1);
      Rafraichir();
    }
    break;
  case u'A':
    if (Ctrl) SelectionnerTout();
    break;
  case u'C':
    if (Ctrl) CopierSelection();
    break;
  default: break;
  }
  AKey = 0;
}

// Claims the vertical arrows while there is something to scroll, so that they reach KeyDown
// instead of moving the focus.
bool TZvCustomHTMLViewer::WantSpecialKey(Word AKey, TShiftState AShift) {
  if ((AKey == VK_UP || AKey == VK_DOWN) && BarreVerticaleVisible()) return true;
  return TComposantImplemente::WantSpecialKey(AKey, AShift);
}

// The wheel is declined while a visible editor has the focus or when there is no bar. With Ctrl it
// zooms, provided scrolling is on or the debug option is set.
bool TZvCustomHTMLViewer::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint) {
  if (FEditeur && FEditeur->GetVisible() && FEditeur->Focused()) return false;
  if (AShift.Contient(TShiftStateItem::ssCtrl) && (OptionsLibrairies().debug || (FAutoScroll && !FRemoveScroll))) {
    Zoomer(AWheelDelta);
    return true;
  }
  if (!BarreVerticaleVisible()) return false;
  // One text line at the current zoom: a height of 16 at zoom 1.5 with 2 pixels of spacing gives
  // 26.
  const Integer Pas = Integer(FIncrementDefilement * FDocument->ZoomFactor) + FDocument->LineSpacingPx;
  SetPositionVerticale(GetPositionVerticale() + (AWheelDelta <= 0 ? Pas : -Pas));
  NotifierDefilement();
  return true;
}

void TZvCustomHTMLViewer::Zoomer(Integer AWheelDelta) {
  FZone->Canvas().Font().Assign(FZone->Font());
  const double Z = FDocument->ZoomFactor;
  double Nouveau;
  // Halves and doubles up to 1, then goes by whole steps, so the way down meets the values of the
  // way up: 0.5, 1, 2, 3.
  if (Z <= 1)
    Nouveau = AWheelDelta <= 0 ? Z / 2 : Z * 2;
  else
    Nouveau = AWheelDelta <= 0 ? Z - 1 : Z + 1;
  FDocument->SetZoomFactor(Nouveau);
  const double Zoom = FDocument->ZoomFactor;
  FEtiquetteZoom = Zoom == std::trunc(Zoom) ? Format(u"X %d"_s, {Integer(Zoom)}) : Format(u"X %.2f"_s, {Zoom});
  FZone->update();
  // The layout waits for this timer, so a run of wheel steps shows the label at once and reflows
  // the text later.
  DemarrerMinuterie(tmZoom, 500);
}

void TZvCustomHTMLViewer::NotifierDefilement() {
  if (OnPostScroll) DemarrerMinuterie(tmDefilement, 500);
}

void TZvCustomHTMLViewer::Defilement(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) {
  TComposantImplemente::Defilement(AKind, ACode, APosition);
  NotifierDefilement();
}

void TZvCustomHTMLViewer::DemarrerMinuterie(TypeMinuterie AMinuterie, Integer ADelai) {
  SetTimer(AMinuterie, ADelai);
  FMinuteries[AMinuterie - 1] = true;
}

void TZvCustomHTMLViewer::ArreterMinuterie(TypeMinuterie AMinuterie) {
  KillTimer(AMinuterie);
  FMinuteries[AMinuterie - 1] = false;
}

// The layout, zoom, append and scroll timers stop themselves before doing their work, so they fire
// once per start; the hover watch keeps ticking while the cursor stays inside.
void TZvCustomHTMLViewer::TimerTick(Cardinal AId) {
  switch (AId) {
  case tmMiseEnPage:
    ArreterMinuterie(tmMiseEnPage);
    MettreEnPage(0);
    break;
  case tmEditeur: SurveillerEditeur(); break;
  case tmZoom:
    ArreterMinuterie(tmZoom);
    FEtiquetteZoom.clear();
    if (FMisEnPage)
      Rafraichir();
    else
      FZone->Repaint();
    if (OnPostZoom) OnPostZoom(this);
    DessinerSurcouche();
    break;
  case tmAjout:
    ArreterMinuterie(tmAjout);
    MettreEnPage(1);
    break;
  case tmSurvol:
    // Polls the cursor, as MouseLeave forgets the link alone: once it is outside, the node, its
    // effect and the input are forgotten too.
    if (rect().contains(mapFromGlobal(QCursor::pos()))) break;
    FLienSurvole = nullptr;
    OublierSurvol({});
    EffacerSaisieSurvolee();
    DessinerSurcouche();
    break;
  case tmDefilement:
    ArreterMinuterie(tmDefilement);
    if (OnPostScroll) OnPostScroll(this);
    break;
  default: break;
  }
}

void TZvCustomHTMLViewer::Resize() {
  TComposantImplemente::Resize();
  FermerEditeur();
  // Not while MettreEnPage resizes the viewer itself, or a layout could call for another.
  if (FMisEnPage) DemarrerMinuterie(tmMiseEnPage, 50);
}

void TZvCustomHTMLViewer::VisibleChanged() {
  TComposantImplemente::VisibleChanged();
  if (GetVisible()) MettreEnPage(0);
}

void TZvCustomHTMLViewer::EnabledChanged() {
  TComposantImplemente::EnabledChanged();
  FZone->Repaint();
}

void TZvCustomHTMLViewer::ColorChanged() {
  TComposantImplemente::ColorChanged();
  FZone->SetColor(GetColor());
  FDocument->FColors[TypeFontColorStyle::fcsBkg] = GetColor();
}

// No layout is asked for here, so the lines keep their old measures until the next one.
void TZvCustomHTMLViewer::FontChanged() {
  TComposantImplemente::FontChanged();
  FDocument->FFontColor = Font().GetColor();
  FDocument->SetDefaultFont(Font().GetName(), Font().GetSize(), Font().GetStyle());
  FZone->SetFont(Font());
}

void TZvCustomHTMLViewer::MouseLeave() {
  TComposantImplemente::MouseLeave();
  FZone->SetCursor(crDefault);
  if (FLienSurvole) {
    FLienSurvole = nullptr;
    DessinerSurcouche();
  }
}

void TZvCustomHTMLViewer::contextMenuEvent(QContextMenuEvent* AEvenement) {
  // Converted to zone coordinates, which include the scrolling, so that FPointMenu designates a
  // place in the document.
  const QPoint Point = FZone->mapFrom(this, AEvenement->pos());
  FPointMenu = {Point.x(), Point.y()};
  PreparerMenu();
  if (OnBeforePopup) OnBeforePopup(this);
  FMenu->Popup(AEvenement->globalPos().x(), AEvenement->globalPos().y());
}

void TZvCustomHTMLViewer::CalculerSelection(const TPoint& APoint1, const TPoint& APoint2, TListTxtInfo& AListe) const {
  CalculerSelectionHtml(*FDocument, APoint1, APoint2, Width(), AListe);
}

// Also forgets the hovered link and input, and repaints nothing: callers redraw when they need to.
void TZvCustomHTMLViewer::EffacerSelection() {
  FAncreSelection = {};
  FSelection.clear();
  FLienSurvole = nullptr;
  FSaisieSurvolee = nullptr;
}

void TZvCustomHTMLViewer::SelectionnerTout() {
  if (!FDocument->DocumentReady()) return;
  EffacerSelection();
  const TRect Tout = FDocument->FRects.empty() ? TRect{} : FDocument->FRects.front();
  CalculerSelection(Tout.TopLeft(), Tout.BottomRight(), FSelection);
  DessinerSurcouche();
}

// Nothing selected leaves the clipboard as it was: a stray Ctrl+C must not lose what the user copied elsewhere.
void TZvCustomHTMLViewer::CopierSelection() {
  const String Texte = GetTexteSelection();
  if (!Texte.isEmpty()) Clipboard().SetAsText(Texte);
}
