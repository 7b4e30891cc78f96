/*
 * Shows a viewer's HTML document as a tree with a details memo, and ties the two together through
 * the nodes' Data pointers. ChargerArbre fills the tree and is not called by the constructor; the
 * other methods work on what it loaded. Choosing a node leads to TVDebugChange, which writes the
 * details, scrolls the viewer and outlines the content, while SelectionnerContenu goes the other
 * way without setting that off. VerifierRectangles marks the nodes whose measured and drawn
 * rectangles disagree, and EstSignale reads those marks back from the tree.
 */
#include "dialogues/diagnostics/ZvHTMLTVDebugger.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvDrawHTML.h"
#include "html/ZvHTMLUtils.h"
#include "listes/listes/arbres/ZvTreeviewListe.h"
#include "listes/listes/composant/ZvSkinListeBoutonImage.h"
#include "vcl/controles/Memo.h"
#include "vcl/formes/Application.h"

#include "plateforme/Format.h"
#include "plateforme/Verification.h"

namespace {

// A node without frame colour.
constexpr TColor SansCadre = TColor(0x1FFFFFFF);

// Null when the node carries no data or something other than HTML content, so callers have to
// allow for it.
THtmlContent* ContenuDe(const TypeTreeNode& ANode) { return dynamic_cast<THtmlContent*>(ANode.Data); }

// The kind in bold red, the colour sample (background, font and frame colours, or the contrasting text colour as
// frame) and the description; the document's own text is escaped. Whether the node has a frame colour is read on
// its own colour: automatic colours have already turned none into the theme's text colour.
String CaptionNoeud(const THtmlContent& ANoeud) {
  const TColor Cadre = ANoeud.FColors[TypeFontColorStyle::fcsFrame] == SansCadre ? GetCouleurTexteContraste()
                                                                                 : ANoeud.ColorFrame();
  return Format(u"<span style=\"font-weight: bold; color: red; font-family: Courier New;\">%s&nbsp;</span>"_s,
                {ANoeud.TypeToString()}) +
         TexteAvecStyleVersHtml(u"&nbsp;F&nbsp;"_s, {}, CouleursHtml(ANoeud.ColorBack(), ANoeud.ColorFont(), Cadre)) +
         EncoderTexteHtml(ANoeud.DebugLine(false));
}

// The measured rectangles that differ from their drawn counterparts, with those counterparts.
std::vector<std::pair<TRect, TRect>> RectanglesDifferents(const THtmlContent& ANoeud) {
  std::vector<std::pair<TRect, TRect>> Ecarts;
  // Only indexes present in both lists are compared; a rectangle without a counterpart is not
  // reported.
  for (size_t I = 0; I < ANoeud.FCalcRects.size() && I < ANoeud.FRects.size(); ++I)
    if (ANoeud.FCalcRects[I] != ANoeud.FRects[I]) Ecarts.emplace_back(ANoeud.FCalcRects[I], ANoeud.FRects[I]);
  return Ecarts;
}

}  // namespace

// AViewer must be non-null and offer IVisionneuseHtmlDebug, through which the document, the
// scrolling and the outline are reached.
TZvHtmlDebugger::TZvHtmlDebugger(TComponent* AOwner, TControl* AViewer)
    : TComposantImplemente(AOwner, 1),
      FViewer(AViewer->Interface<IVisionneuseHtmlDebug>()),
      FTVDebug(new TZvTreeviewListe(this)),
      FMemo(new TMemo(this)) {
  NORVIK_VERIFIER(FViewer != nullptr);
  SetBounds(0, 0, 800, 600);
  FMemo->SetParent(this);
  FMemo->SetAlign(TAlign::alBottom);
  FMemo->SetHeight(150);
  FMemo->SetReadOnly(true);
  FTVDebug->SetName(u"TVDebug"_s);
  FTVDebug->SetParent(this);
  FTVDebug->SetAlign(TAlign::alClient);
  FTVDebug->OnNodeChange = [this](TObject*, Cardinal ANumero, const TypeTreeNode& ANode) {
    TVDebugChange(ANumero, ANode);
  };
  // The ticks are the verification's: the user cannot change them.
  FTVDebug->OnNodeChecking = [](TObject*, Cardinal, const TypeTreeNode&, bool& AAccept) { AAccept = false; };
  FTVDebug->SetOnNodeAccederHint([](TObject*, Cardinal, const TypeTreeNode& ANode, String& AText) {
    if (const THtmlContent* const Contenu = ContenuDe(ANode); Contenu && !Contenu->Title().isEmpty())
      AText += Format(u"<div>Title: %s<div>"_s, {EncoderTexteHtml(Contenu->Title())});
  });
  FormCreate();
}

TZvHtmlDebugger::~TZvHtmlDebugger() {
  // The tree empties itself as it goes: its changes must not reach the viewer any more.
  FTVDebug->OnNodeChange = nullptr;
}

// Editing and dragging are off so that the tree keeps mirroring the document; the added button
// starts VerifierRectangles.
void TZvHtmlDebugger::FormCreate() {
  FTVDebug->SetActiverEdition(false);
  FTVDebug->SetActiverDragDrop(false);
  FTVDebug->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  FTVDebug->SetAvecBouton(TypeBoutonInterne::bExport, false);
  FBoutonVerification = FTVDebug->AjouterBoutonPersonnalise(true, 1);
  FBoutonVerification->SetPelmFontGlyphe(C_icon_punition, clNone);
  FBoutonVerification->OnClick = [this](TObject*) { VerifierRectangles(); };
}

// Goes depth first: the number returned for a new node becomes the parent of that node's own
// children.
void TZvHtmlDebugger::AjouterEnfants(Cardinal APere, const THtmlContent& ANoeud) {
  for (THtmlContent* Enfant : ANoeud.ChildNodes())
    AjouterEnfants(FTVDebug->AjouterNoeud(APere, TypeTreeNode::DefaultHtmlTreeNode(CaptionNoeud(*Enfant), Enfant)),
                   *Enfant);
}

// Nodes keep bare pointers to the document's contents, so the tree must be loaded again once those
// are destroyed. Loading also drops the marks of VerifierRectangles. EndUpdate is called only if
// BeginUpdate returned true, and the first node is unfolded after that.
void TZvHtmlDebugger::ChargerArbre() {
  THtmlDocument& Document = FViewer->DocumentDebug();
  const bool Bloc = FTVDebug->BeginUpdate();
  FTVDebug->Vider();
  AjouterEnfants(FTVDebug->AjouterNoeud(0, TypeTreeNode::DefaultTreeNode(Document.TypeToString(), &Document)),
                 Document);
  if (Bloc) FTVDebug->EndUpdate();
  if (const Cardinal Premier = FTVDebug->GetPremierNoeud(); Premier != 0) FTVDebug->DeployerNoeud(Premier, false);
}

THtmlContent* TZvHtmlDebugger::NoeudSelectionne() const {
  TypeTreeNode Noeud;
  return FTVDebug->TrouverNoeud(FTVDebug->GetNoeudSelectionne(), Noeud) ? ContenuDe(Noeud) : nullptr;
}

// Null, or a content absent from the tree, leaves the selection as it is.
void TZvHtmlDebugger::SelectionnerContenu(THtmlContent* AContent) {
  const Cardinal Numero = AContent ? FTVDebug->TrouverNoeudParData(AContent) : 0;
  if (Numero == 0) return;
  // Following the mouse over the viewer must not change the details.
  TProcNodeEvent Changement = std::exchange(FTVDebug->OnNodeChange, nullptr);
  FTVDebug->SelectionnerNoeud(Numero);
  FTVDebug->OnNodeChange = std::move(Changement);
}

// Keeps OnNodeChange in place, unlike SelectionnerContenu, so the choice can also update the
// details and scroll the viewer.
void TZvHtmlDebugger::ChoisirNoeud(THtmlContent* AContent) {
  if (const Cardinal Numero = AContent ? FTVDebug->TrouverNoeudParData(AContent) : 0; Numero != 0)
    FTVDebug->SelectionnerNoeud(Numero);
}

void TZvHtmlDebugger::TVDebugChange(Cardinal ANumero, const TypeTreeNode& ANode) {
  // Cleared first so that a change to no node, or to one without content, leaves no stale details.
  FMemo->SetText(String());
  THtmlContent* const Noeud = ContenuDe(ANode);
  if (ANumero == 0 || !Noeud) return;
  String Details = Noeud->DebugLine(false) + u"\r\n"_s + Noeud->InfosToString();
  for (const auto& [Calcul, Dessin] : RectanglesDifferents(*Noeud))
    Details += Format(u"\r\nCalc rect [%d,%d,%d,%d] %dx%d\r\nDraw rect [%d,%d,%d,%d] %dx%d"_s,
                      {Calcul.Left, Calcul.Top, Calcul.Right, Calcul.Bottom, Calcul.Width(), Calcul.Height(),
                       Dessin.Left, Dessin.Top, Dessin.Right, Dessin.Bottom, Dessin.Width(), Dessin.Height()});
  FMemo->SetText(Details);
  // With no drawn rectangle, the content's zone gives the top.
  const Integer Haut = Noeud->FRects.empty() ? Noeud->ZoneRect().Top : Noeud->FRects.front().Top;
  const Integer Position = FViewer->GetPositionDefilement();
  // Scrolls only if the top lies outside the visible stretch, and leaves 20 above it: with
  // position 100 and height 400, a top at 650 scrolls to 630, while one at 300 moves nothing.
  if (Haut < Position || Haut > Position + FViewer->GetHauteurVisible()) FViewer->SetPositionDefilement(Haut - 20);
  FViewer->MontrerContourNoeud(Noeud);
}

// Content nodes are rewritten whether reported or not, so marks from an earlier run disappear
// where the rectangles now agree. Noeud is a local copy; ModifierNoeud puts the changes into the
// tree.
void TZvHtmlDebugger::VerifierRectangles() {
  QList<Cardinal> Signales;
  const bool Bloc = FTVDebug->BeginUpdate();
  for (const Cardinal Numero : FTVDebug->GetNumerosNoeuds()) {
    TypeTreeNode Noeud = FTVDebug->GetNoeud(Numero);
    const THtmlContent* const Contenu = ContenuDe(Noeud);
    if (!Contenu) continue;
    // EstBloc is tested first because it guards the static_cast to THtmlBlock.
    const bool Cellule = Contenu->EstBloc() && static_cast<const THtmlBlock*>(Contenu)->EstCellule();
    bool Signale = false;
    // A cell is reported only when the heights differ: measured 100x20 and drawn 100x24 is
    // reported, drawn 120x20 is not. For other contents, any differing pair is enough.
    for (const auto& [Calcul, Dessin] : RectanglesDifferents(*Contenu))
      Signale = Signale || !Cellule || Calcul.Height() != Dessin.Height();
    Noeud.Checked = Signale;
    Noeud.CheckType = Signale ? TypeNodeCheck::ncCheck : TypeNodeCheck::ncNone;
    Noeud.FontColor = Signale ? clRed : clBlack;
    FTVDebug->ModifierNoeud(Numero, Noeud);
    if (Signale) Signales.append(Numero);
  }
  if (Bloc) FTVDebug->EndUpdate();
  for (const Cardinal Numero : Signales)
    FTVDebug->AfficherNoeud(Numero);
}

// Reads the marks left by the last VerifierRectangles run and compares no rectangles itself; the
// three fields tested are the ones set together there.
bool TZvHtmlDebugger::EstSignale(THtmlContent* AContent) const {
  TypeTreeNode Noeud;
  return FTVDebug->TrouverNoeud(FTVDebug->TrouverNoeudParData(AContent), Noeud) && Noeud.Checked &&
         Noeud.CheckType == TypeNodeCheck::ncCheck && Noeud.FontColor == clRed;
}

// The owner is the nearest form among the control and its parents, or the main form if there is
// none.
IRef<IHtmlTVDebugger> TInstanciateurTVDebugger::Creer(TControl* AControl) {
  TComponent* Proprietaire = Application().GetMainForm();
  for (TControl* Controle = AControl; Controle; Controle = Controle->GetParent())
    if (Controle->EstFiche()) {
      Proprietaire = Controle;
      break;
    }
  return IRef<IHtmlTVDebugger>(new TZvHtmlDebugger(Proprietaire, AControl));
}
