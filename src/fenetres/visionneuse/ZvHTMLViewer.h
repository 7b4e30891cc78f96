#pragma once
// The control through which forms show a rich text in the HTML subset: it owns one document, lays it out at
// its width, scrolls it vertically (or sizes itself to it), paints it once into a buffered drawing zone and
// draws the selection tint, link underlines, node effects and debug outlines over a copy of that buffer.
// The mouse and the keyboard become the document's interactions: links (opened only when SchemaUrlAutorise
// accepts them), the node texts "onclick", "onmouseover" and "onmouseout", title hints, zoom, text selection
// and copy, in-place editing of the form inputs and a developer menu with a debugger. The drawing zone is as
// tall as the document and moved up by the scroll position, so that every point it reports is a document
// point. Main thread only.

#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvComposantSkinnable.h"
#include "html/ZvDrawHTML.h"
#include "fenetres/visionneuse/SelectionTexteHtml.h"
#include "fenetres/visionneuse/ZoneDocumentHtml.h"

#include "vcl/controles/I_InfoDebug.h"
#include "vcl/controles/StdCtrls.h"
#include "vcl/formes/Forms.h"

#include <QPointer>

#include <array>

class TMemo;
class TMenuItem;
class TPopupMenu;
class TEditSaisieHtml;
class TListeChoixHtml;

enum class TypeNodeOverEffectItem : Byte { noeSelection, noeSelectionSkin, noeCustom, noeEncadre };
BOOST_DESCRIBE_ENUM(TypeNodeOverEffectItem, noeSelection, noeSelectionSkin, noeCustom, noeEncadre)
using TypeNodeOverEffect = TypeSet<TypeNodeOverEffectItem>;
// How the text of a freshly opened editor is prepared.
enum class TypePrepareEdit : Byte { peEraseAll, peSelectAll, peSelectEnd };

class TZvCustomHTMLViewer;
using TZvHTMLViewerInlineEvent = std::function<void(TZvCustomHTMLViewer* ASender, THtmlInLine* AHtmlInline)>;
using TZvHTMLViewerCanCheck =
    std::function<void(TZvCustomHTMLViewer* ASender, THtmlInLine* AHtmlInline, bool& AAccept, bool AChecked)>;
using TZvHTMLViewerCanEdit =
    std::function<void(TZvCustomHTMLViewer* ASender, THtmlInLine* AHtmlInline, bool& AAccept, const String& AText)>;
using TZvHTMLViewerPrepareEdit = std::function<void(TZvCustomHTMLViewer* ASender, THtmlInLine* AHtmlInline,
                                                    const String& AText, TypePrepareEdit& APrepareEdit)>;
using TZvHTMLViewerBeforeBrowse = std::function<void(TZvCustomHTMLViewer* ASender, THtmlContent* AHC, bool& AExecute)>;
using TZvHTMLViewerNotifyEvent = std::function<void(TZvCustomHTMLViewer* ASender)>;
using TZvHTMLViewerHitTestEvent =
    std::function<void(TZvCustomHTMLViewer* ASender, TShiftState AShift, const std::vector<THtmlBlock*>& AHtmlBlocks,
                       const std::vector<THtmlInLine*>& AHtmlInlines)>;
using TZvHTMLViewerNodeMouseOverEvent =
    std::function<void(TZvCustomHTMLViewer* ASender, TShiftState AShift, const String& AProcId,
                       THtmlContent* AHtmlContent, TypeNodeOverEffect& ANodeEffect)>;
using TZvHTMLViewerNodeMouseEvent = std::function<void(TZvCustomHTMLViewer* ASender, TShiftState AShift,
                                                       const String& AProcId, THtmlContent* AHtmlContent)>;
using TZvHTMLViewerCustomCursor =
    std::function<TCursor(TZvCustomHTMLViewer* ASender, TCursor ANewCursor, const std::vector<THtmlBlock*>& AHtmlBlocks,
                          const std::vector<THtmlInLine*>& AHtmlInlines)>;
using TZvHTMLViewerOnHint =
    std::function<void(TZvCustomHTMLViewer* ASender, const std::vector<THtmlContent*>& AHCs, String& AHint)>;
// Opens an address that SchemaUrlAutorise accepted.
using TOuvreurLienHtml = std::function<void(const String& AUrl)>;

inline constexpr TChaineRessource ZvHTMLViewer_RS_EnregistrementImpossible_SS{
    u"Impossible d'enregistrer le source HTML dans %s : %s.", u"ZvHTMLViewer_RS_EnregistrementImpossible_SS"};
inline constexpr TChaineRessource ZvHTMLViewer_RS_CopySelection{u"Copier la sélection",
                                                                u"ZvHTMLViewer_RS_CopySelection"};
inline constexpr TChaineRessource ZvHTMLViewer_RS_TransformPlainText{u"Transformer en texte brut",
                                                                     u"ZvHTMLViewer_RS_TransformPlainText"};

class TZvCustomHTMLViewer
    : public TComposantImplemente<TComposantSkinnable<TScrollBox>, ICommandesDebug, IVisionneuseHtmlDebug> {
  NORVIK_CLASSE(TZvCustomHTMLViewer, TScrollBox);

  // The items of the developer menu, in their order.
  enum class TypeElementMenu : Byte {
    emContoursBlocs,
    emContoursInlines,
    emParents,
    emDebugger,
    emSource,
    emEnregistrer,
    emExtraire,
    emNavigation,
    emRecharger,
    emSeparateur,
    emCopier,
    emTexteBrut
  };
  static constexpr size_t NombreElementsMenu = 12;
  // The timers of the control, by identifier.
  enum TypeMinuterie : Cardinal {
    tmMiseEnPage = 1,
    tmEditeur = 2,
    tmZoom = 3,
    tmAjout = 4,
    tmSurvol = 5,
    tmDefilement = 6
  };

  explicit TZvCustomHTMLViewer(TComponent* AOwner);

  // Gives the source to the document and loads it; true when a node was made.
  bool AffecterHTML(const String& AHTML);
  // Appends a source to the tree; laid out again 50 ms later and scrolled to the bottom.
  bool AjouterHTML(const String& AHTML);
  // The document measured at a width (the scroll bar's taken off); the control's size does not change.
  void CalculerRectDocument(TRect& ARect, Integer AWidth,
                            const std::function<void(THtmlDocument* ADocument)>& AObserver = nullptr);
  // 0 scrolls to the top, 1 to the bottom, any other value keeps the position.
  virtual void MettreEnPage(Byte APosition);
  TCanvas& GetCanvasZone();
  // The control's colours and font to the document, then a layout from the top.
  void Rafraichir();
  bool ChargerDocument();

  THtmlDocument& Document() { return *FDocument; }
  TZoneDocumentHtml* Zone() const { return FZone; }
  Integer PositionDefilement() const { return GetPositionVerticale(); }

  // What the debugger reaches.
  THtmlDocument& DocumentDebug() override { return *FDocument; }
  Integer GetPositionDefilement() override { return GetPositionVerticale(); }
  void SetPositionDefilement(Integer APosition) override;
  Integer GetHauteurVisible() override { return ClientHeight(); }
  void MontrerContourNoeud(THtmlContent* AContent) override;
  bool MisEnPage() const { return FMisEnPage; }
  THtmlContent* LienSurvole() const { return FLienSurvole; }
  THtmlInLine* SaisieSurvolee() const { return FSaisieSurvolee; }
  TypeNodeOverEffect EffetSurvol() const { return FEffetSurvol; }
  bool MinuterieActive(TypeMinuterie AMinuterie) const { return FMinuteries[AMinuterie - 1]; }
  // The zoom label shown until the layout follows the zoom; empty otherwise.
  const String& EtiquetteZoom() const { return FEtiquetteZoom; }
  // The hint of a document point: the title of the last node there that has one, OnHint having its say.
  String BulleEn(Integer AX, Integer AY);

  bool GetAutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool AValeur) { FAutoScroll = AValeur; }
  bool GetRemoveScroll() const { return FRemoveScroll; }
  void SetRemoveScroll(bool AValeur) { FRemoveScroll = AValeur; }
  bool GetCompactMode() const { return FCompactMode; }
  void SetCompactMode(bool AValeur) { FCompactMode = AValeur; }
  bool GetEditable() const { return FEditable; }
  // Closes a running edit first.
  void SetEditable(bool AValeur);
  bool GetSelectText() const { return FSelectText; }
  void SetSelectText(bool AValeur) { FSelectText = AValeur; }
  TCursor GetCursorEdit() const { return FCursorEdit; }
  void SetCursorEdit(TCursor AValeur) { FCursorEdit = AValeur; }
  bool GetHTMLFontSize() const { return FHTMLFontSize; }
  void SetHTMLFontSize(bool AValeur) { FHTMLFontSize = AValeur; }

  // The selection.
  void CalculerSelection(const TPoint& APoint1, const TPoint& APoint2, TListTxtInfo& AListe) const;
  void EffacerSelection();
  void SelectionnerTout();
  const TListTxtInfo& Selection() const { return FSelection; }
  String GetTexteSelection() const { return TexteSelectionHtml(FSelection); }
  String GetTexteBrut() { return TexteBrutHtml(*FDocument); }
  void CopierSelection();

  // The in-place editing of the inputs.
  void FermerEditeur();
  void SetSaisieSurvolee(THtmlInLine* AInput);
  void EffacerSaisieSurvolee();
  TWinControl* Editeur() const { return FEditeur; }
  THtmlInLine* SaisieEditee() const { return FSaisieEditee; }

  // The developer menu and the debugger.
  TDbgCommandList GetCommandesDebug() override;
  TPopupMenu* MenuDeveloppeur() const { return FMenu; }
  TMenuItem* ElementMenu(TypeElementMenu AElement) const { return FElementsMenu[size_t(AElement)]; }
  // The items shown for the state of the selection and of the option "debug".
  void PreparerMenu();
  // The point where the menu opened, in document coordinates.
  void SetPointMenu(const TPoint& APoint) { FPointMenu = APoint; }
  void AfficherDebugger(bool AVisible);
  void MettreAJourMenuDebug();
  void SurFermetureDebugger();
  void ShowSource();
  void OuvrirFenetreSource(TComponent* AOwner, const String& AText, TApplyProc AApply);
  // The source written in the temporary folder as "Html <name> - <date>.html" (the program's name, the date
  // with the user's day and month names), its user's alone, and opened; the file's path. Raises
  // ZvHTMLViewer_RS_EnregistrementImpossible_SS when the file cannot be made its user's alone.
  String EnregistrerSource();
  void ExtraireTexte();
  void AfficherParents();
  void DessinerContourNoeud(THtmlContent* AContent);
  // The open debugger window, or nil; a window freed by its owner counts as closed.
  IHtmlTVDebugger* Debugger() const { return FFicheDebugger ? FDebugger : nullptr; }
  // The last bounds of a debugger window, for the whole process.
  static TRect& RectDebugger();

  void KeyDown(Word& AKey, TShiftState AShift) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;
  void Repaint() override;
  void SetParent(TWinControl* AParent) override;
  void Loaded() override;

  TZvHTMLViewerInlineEvent OnButtonClick;
  TZvHTMLViewerCanCheck OnCanCheck;
  TZvHTMLViewerCanEdit OnCanEdit;
  TZvHTMLViewerPrepareEdit OnPrepareEdit;
  TZvHTMLViewerInlineEvent OnInlineChanged;
  TZvHTMLViewerBeforeBrowse OnBeforeBrowse;
  TNotifyEvent OnBeforePopup;
  TNotifyEvent OnDocumentLoaded;
  TZvHTMLViewerNotifyEvent OnPostScroll;
  TZvHTMLViewerNotifyEvent OnPostZoom;
  TZvHTMLViewerHitTestEvent OnHitTestClick;
  TZvHTMLViewerHitTestEvent OnHitTestMove;
  TZvHTMLViewerHitTestEvent OnHitTestMouseDown;
  TZvHTMLViewerHitTestEvent OnHitTestMouseUp;
  TZvHTMLViewerNodeMouseOverEvent NodeOnMouseOver;
  TZvHTMLViewerNodeMouseEvent NodeOnMouseOut;
  TZvHTMLViewerNodeMouseEvent NodeOnMouseClick;
  TZvHTMLViewerCustomCursor NodeOnCustomCursor;
  TZvHTMLViewerOnHint OnHint;
  std::function<void(const String&, THtmlContent*)> OnDecodeClass;
  TNotifyEvent OnAfterDraw;
  // OuvrirUrl unless replaced.
  TOuvreurLienHtml OuvreurLien;
  // Opens the saved source; the desktop's "open" unless replaced.
  TOuvreurLienHtml OuvreurFichier;

protected:
  ~TZvCustomHTMLViewer() override;

  // Width and height for the next layouts (SetTailleAuto).
  Integer FLargeurAjustee = 0;
  Integer FHauteurMax = 0;

  void Resize() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void ColorChanged() override;
  void FontChanged() override;
  void MouseLeave() override;
  bool WantSpecialKey(Word AKey, TShiftState AShift) override;
  void TimerTick(Cardinal AId) override;
  void Defilement(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) override;
  void contextMenuEvent(QContextMenuEvent* AEvenement) override;

private:
  void DemarrerMinuterie(TypeMinuterie AMinuterie, Integer ADelai);
  void ArreterMinuterie(TypeMinuterie AMinuterie);
  TypeDrawOptions GetOptionsDessin(bool ACalcul) const;
  Integer LargeurBarre() const;
  void PeindreDocument(TCanvas& ACanvas);
  // The overlay state checked again and the zone shown; the overlay itself is painted by the zone.
  void DessinerSurcouche();
  void PeindreSurcouche(TCanvas& ACanvas);
  void DefinirCurseur(TCursor ACurseur, const TPoint& APoint);
  void NotifierDefilement();
  void Zoomer(Integer AWheelDelta);
  void RedessinerNoeud(THtmlContent* ANoeud);

  void SourisAppuyee(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);
  void SourisDeplacee(TShiftState AShift, Integer AX, Integer AY);
  void SourisRelachee(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);
  void EvenementHitTest(const TZvHTMLViewerHitTestEvent& AEvenement, TShiftState AShift, const TPoint& APoint);
  void GlisserSelection(const TPoint& APoint);
  void Survoler(TShiftState AShift, const TPoint& APoint);
  void OublierSurvol(TShiftState AShift);
  void OuvrirLien(THtmlContent* ANoeud);

  // The nearest node, itself or an ancestor, whose text of the kind is not empty, and that text.
  enum class TypeTexteNoeud : Byte { tnClick, tnMouseOver, tnMouseOut };
  static THtmlContent* NoeudAvecTexte(THtmlContent* ANoeud, TypeTexteNoeud AGenre, String& ATexte);
  void EvenementClic(THtmlContent* ANoeud, TShiftState AShift);
  void EvenementSurvol(THtmlContent* ANoeud, TShiftState AShift);
  void EvenementSortie(THtmlContent* ANoeud, TShiftState AShift);
  void EffacerEffet();

  void CliquerSaisie(THtmlInLine* ANoeud);
  void CocherSaisie(THtmlInLine* ANoeud);
  void OuvrirEdit(THtmlInLine* ANoeud);
  void OuvrirListe(THtmlInLine* ANoeud);
  void OuvrirMemo(THtmlInLine* ANoeud);
  TFont PoliceEditeur(THtmlInLine* ANoeud) const;
  TypePrepareEdit PreparerEdition(THtmlInLine* ANoeud, const String& ATexte);
  void PlacerEditeur(TWinControl* AEditeur, THtmlInLine* ANoeud);
  void ToucheEditeur(TObject* ASender, Word& AKey, TShiftState AShift);
  void ChoisirDansListe();
  void SurveillerEditeur();

  void ConstruireMenu();
  void ClicElementMenu(TypeElementMenu AElement);
  THtmlContent* NoeudAuPointMenu() const;
  void PeindreContourNoeud(TCanvas& ACanvas);

  TWinControl* FEditeur = nullptr;
  THtmlInLine* FSaisieEditee = nullptr;
  TPoint FAncreSelection;
  TRect FRectTexteSurvole;
  TPoint FPointAppui;
  bool FAutoScroll = true;
  bool FRemoveScroll = false;
  THtmlInLine* FSaisieEnfoncee = nullptr;
  TListTxtInfo FSelection;
  // The debugger does not count references: its window's life is watched instead.
  IHtmlTVDebugger* FDebugger = nullptr;
  QPointer<QWidget> FFicheDebugger;
  TPossede<THtmlDocument> FDocument;
  TZoneDocumentHtml* FZone;
  TListeChoixHtml* FListeChoix = nullptr;
  TEditSaisieHtml* FEditSaisie = nullptr;
  TMemo* FMemoSaisie = nullptr;
  TPopupMenu* FMenu = nullptr;
  std::array<TMenuItem*, NombreElementsMenu> FElementsMenu{};
  TPoint FPointMenu;
  // The node outlined for the debugger.
  THtmlContent* FNoeudContour = nullptr;
  THtmlContent* FLienSurvole = nullptr;
  THtmlInLine* FSaisieSurvolee = nullptr;
  THtmlContent* FDernierNoeud = nullptr;
  THtmlContent* FNoeudSurvol = nullptr;
  THtmlContent* FNoeudSortie = nullptr;
  TypeNodeOverEffect FEffetSurvol;
  std::array<bool, 6> FMinuteries{};
  bool FMisEnPage = false;
  bool FHTMLFontSize = true;
  bool FCompactMode = false;
  bool FEditable = true;
  bool FSelectText = true;
  TCursor FCursorEdit = crHandPoint;
  Integer FIncrementDefilement = 0;
  // The zoom label to draw over the document until the layout follows.
  String FEtiquetteZoom;
};

class TZvHTMLViewer : public TZvCustomHTMLViewer {
  NORVIK_CLASSE(TZvHTMLViewer, TZvCustomHTMLViewer);
  using TZvCustomHTMLViewer::TZvCustomHTMLViewer;

  // The width and the maximum height of the next layouts; 0 and 0 give the control's own again.
  void SetTailleAuto(Integer ALargeur, Integer AHauteurMax) {
    FLargeurAjustee = ALargeur;
    FHauteurMax = AHauteurMax;
  }

protected:
  ~TZvHTMLViewer() override = default;
};
