/*
 * Mirrors the HTML viewer's document in a Qt tree, one item per node, and links the two
 * selections. ChargerArbre rebuilds the items, and the other operations find nodes through the
 * address stored in each one, so the tree has to be loaded first. A choice in the tree goes
 * through NoeudChange, which fills the memo, scrolls the viewer and outlines the node.
 * FSelectionEnCours silences that path while the code itself changes the tree. VerifierRectangles
 * works apart from the selection and marks the items whose drawing departs from the measurement.
 */
#include "gui/fenetres/ZvHTMLTVDebugger.h"

#include "gui/controles/ZvFlatBoutonImage.h"
#include "gui/fenetres/ZvSkinPanel.h"
#include "gui/fondation/CouleursTheme.h"
#include "gui/glyphes/ZvPelmFontCodes.h"
#include "gui/html/ZvDrawHTML.h"
#include "vcl/controles/Memo.h"
#include "vcl/formes/Application.h"

#include "plateforme/Verification.h"

#include <QHeaderView>
#include <QTreeWidget>

// The tree of the nodes, filling its control; each item carries its node.
class TArbreDebugHtml final : public TWinControl {
  NORVIK_CLASSE(TArbreDebugHtml, TWinControl);

  explicit TArbreDebugHtml(TComponent* AOwner) : TWinControl(AOwner), FArbre(new QTreeWidget(this)) {
    FArbre->setColumnCount(3);
    FArbre->setHeaderHidden(true);
    FArbre->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }
  QTreeWidget& Arbre() const { return *FArbre; }

protected:
  ~TArbreDebugHtml() override = default;
  void Resize() override {
    // The Qt tree is a bare child without a layout, so it has to follow the control's size by
    // hand.
    FArbre->setGeometry(0, 0, Width(), Height());
    TWinControl::Resize();
  }

private:
  QTreeWidget* FArbre;
};

namespace {

constexpr int RoleNoeud = Qt::UserRole;
// A node without frame colour.
constexpr TColor SansCadre = TColor(0x1FFFFFFF);

THtmlContent* NoeudDe(const QTreeWidgetItem* AElement) {
  // The item holds the node's bare address and does not own it: it is good only while the document
  // keeps that node, and ChargerArbre renews it. No item gives no node.
  return AElement ? reinterpret_cast<THtmlContent*>(AElement->data(0, RoleNoeud).value<quintptr>()) : nullptr;
}

QColor CouleurQt(TColor ACouleur) { return ACouleur == clNone ? QColor() : CouleurVersQColor(ACouleur); }

// Works down the document recursively, each child node becoming a child item. The document node is
// its own Document(), so it gets only its kind and title, without sample or description.
void Remplir(QTreeWidgetItem* AElement, THtmlContent* ANoeud) {
  AElement->setData(0, RoleNoeud, QVariant::fromValue(quintptr(ANoeud)));
  AElement->setText(0, ANoeud->TypeToString());
  if (!ANoeud->Title().isEmpty()) AElement->setToolTip(0, u"Title: %1"_s.arg(ANoeud->Title()));
  if (ANoeud != ANoeud->Document()) {
    // The colour sample: background and font colours, the frame's (or the contrasting text colour) as border.
    AElement->setText(1, u" F "_s);
    AElement->setBackground(1, CouleurQt(ANoeud->ColorBack()));
    AElement->setForeground(1, CouleurQt(ANoeud->ColorFont()));
    const TColor Cadre = ANoeud->ColorFrame() == SansCadre ? GetCouleurTexteContraste() : ANoeud->ColorFrame();
    AElement->setToolTip(1, CouleurQt(Cadre).name());
    AElement->setText(2, ANoeud->DebugLine(false));
  }
  for (THtmlContent* Enfant : ANoeud->ChildNodes())
    Remplir(new QTreeWidgetItem(AElement), Enfant);
}

// The measured rectangles that differ from their drawn counterparts, with those counterparts.
std::vector<std::pair<TRect, TRect>> RectanglesDifferents(const THtmlContent* ANoeud) {
  std::vector<std::pair<TRect, TRect>> Ecarts;
  // Compared pair by pair up to the shorter list: with three measured rectangles and two drawn
  // ones, the third is left out, and a node without drawn rectangles shows no difference.
  for (size_t I = 0; I < ANoeud->FCalcRects.size() && I < ANoeud->FRects.size(); ++I)
    if (ANoeud->FCalcRects[I] != ANoeud->FRects[I]) Ecarts.emplace_back(ANoeud->FCalcRects[I], ANoeud->FRects[I]);
  return Ecarts;
}

void ParcourirElements(QTreeWidgetItem* AElement, const std::function<void(QTreeWidgetItem*)>& AAction) {
  // The item comes before its children, so a walk meets the nodes in the order the tree shows
  // them.
  AAction(AElement);
  for (int I = 0; I < AElement->childCount(); ++I)
    ParcourirElements(AElement->child(I), AAction);
}

}  // namespace

TZvHtmlDebugger::TZvHtmlDebugger(TComponent* AOwner, TControl* AViewer)
    : TComposantImplemente(AOwner, 1),
      FViewer(AViewer->Interface<IVisionneuseHtmlDebug>()),
      FArbre(new TArbreDebugHtml(this)),
      FMemo(new TMemo(this)) {
  // The rest of the class uses FViewer without testing it, so a control that lacks the interface
  // is refused here.
  NORVIK_VERIFIER(FViewer != nullptr);
  SetBounds(0, 0, 800, 600);
  // The button keeps its square on a narrow bar beside the tree: aligned on the form, it took its full height.
  TZvSkinPanel* const Barre = CreerPanneauSansBiseau(this, this, TAlign::alLeft, 28);
  auto* const Bouton = new TZvFlatBoutonImage(this);
  Bouton->SetParent(Barre);
  Bouton->SetAlign(TAlign::alTop);
  Bouton->SetHeight(28);
  Bouton->SetPelmFontGlyphe(C_icon_punition, clNone);
  Bouton->OnClick = [this](TObject*) { VerifierRectangles(); };
  FMemo->SetParent(this);
  FMemo->SetAlign(TAlign::alBottom);
  FMemo->SetHeight(150);
  FMemo->SetReadOnly(true);
  FArbre->SetParent(this);
  FArbre->SetAlign(TAlign::alClient);
  // The signal also gives the previous item, which is dropped; the new one may be null when the
  // tree is emptied.
  QObject::connect(&Arbre(), &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem* AElement) { NoeudChange(AElement); });
}

TZvHtmlDebugger::~TZvHtmlDebugger() {
  // The tree empties itself as it goes: its changes must not reach the viewer any more.
  QObject::disconnect(&Arbre(), nullptr, this, nullptr);
}

QTreeWidget& TZvHtmlDebugger::Arbre() const { return FArbre->Arbre(); }

THtmlContent* TZvHtmlDebugger::NoeudSelectionne() const { return NoeudDe(Arbre().currentItem()); }

void TZvHtmlDebugger::ChargerArbre() {
  QTreeWidget& LArbre = Arbre();
  LArbre.setUpdatesEnabled(false);
  // Clearing and refilling can change the current item. The flag keeps NoeudChange from reading a
  // node through an old item, or moving the viewer, during the rebuild.
  FSelectionEnCours = true;
  LArbre.clear();
  auto* const Racine = new QTreeWidgetItem(&LArbre);
  Remplir(Racine, &FViewer->DocumentDebug());
  Racine->setExpanded(true);
  FSelectionEnCours = false;
  LArbre.setUpdatesEnabled(true);
}

QTreeWidgetItem* TZvHtmlDebugger::Element(THtmlContent* AContent) const {
  QTreeWidgetItem* Trouve = nullptr;
  for (int I = 0; I < Arbre().topLevelItemCount() && !Trouve; ++I)
    ParcourirElements(Arbre().topLevelItem(I), [&](QTreeWidgetItem* AElement) {
      // The walk cannot be stopped midway, so the test on Trouve keeps the first match. A node
      // that is not in the tree gives null.
      if (!Trouve && NoeudDe(AElement) == AContent) Trouve = AElement;
    });
  return Trouve;
}

void TZvHtmlDebugger::SelectionnerContenu(THtmlContent* AContent) {
  QTreeWidgetItem* const Trouve = Element(AContent);
  if (!Trouve) return;
  // The choice comes from outside the tree here: Qt signals the new current item within
  // setCurrentItem, and the flag keeps that from scrolling the viewer in return.
  FSelectionEnCours = true;
  Arbre().setCurrentItem(Trouve);
  Arbre().scrollToItem(Trouve);
  FSelectionEnCours = false;
}

void TZvHtmlDebugger::ChoisirNoeud(THtmlContent* AContent) {
  // No flag here, so the change of current item runs NoeudChange as a click would. Choosing the
  // item that is already current signals nothing.
  if (QTreeWidgetItem* const Trouve = Element(AContent)) Arbre().setCurrentItem(Trouve);
}

void TZvHtmlDebugger::NoeudChange(QTreeWidgetItem* AElement) {
  if (FSelectionEnCours) return;
  // Emptied before the test below, so that no item, or the document itself, leaves no details of
  // the previous node.
  FMemo->SetText(String());
  THtmlContent* const Noeud = NoeudDe(AElement);
  if (!Noeud || Noeud == Noeud->Document()) return;
  String Details = Noeud->DebugLine(false) + u"\r\n"_s + Noeud->InfosToString();
  for (const auto& [Calcul, Dessin] : RectanglesDifferents(Noeud))
    Details += u"\r\nCalc rect [%1,%2,%3,%4] %5x%6\r\nDraw rect [%7,%8,%9,%10] %11x%12"_s.arg(Calcul.Left)
                   .arg(Calcul.Top)
                   .arg(Calcul.Right)
                   .arg(Calcul.Bottom)
                   .arg(Calcul.Width())
                   .arg(Calcul.Height())
                   .arg(Dessin.Left)
                   .arg(Dessin.Top)
                   .arg(Dessin.Right)
                   .arg(Dessin.Bottom)
                   .arg(Dessin.Width())
                   .arg(Dessin.Height());
  FMemo->SetText(Details);
  // The first drawn rectangle gives the node's top; a node with none falls back to its zone.
  const Integer Haut = Noeud->FRects.empty() ? Noeud->ZoneRect().Top : Noeud->FRects.front().Top;
  const Integer Position = FViewer->GetPositionDefilement();
  // Scrolls only if the top lies outside the visible span. At position 100 with 400 visible, a top
  // of 300 stays put, while 650 is beyond 500 and moves the viewer to 630, leaving 20 above the
  // node.
  if (Haut < Position || Haut > Position + FViewer->GetHauteurVisible()) FViewer->SetPositionDefilement(Haut - 20);
  FViewer->MontrerContourNoeud(Noeud);
}

// One pass over the items resets and marks them, collecting the marked ones; a second opens their
// branches. Repainting is held back until both are done.
void TZvHtmlDebugger::VerifierRectangles() {
  std::vector<QTreeWidgetItem*> Signales;
  Arbre().setUpdatesEnabled(false);
  for (int I = 0; I < Arbre().topLevelItemCount(); ++I)
    ParcourirElements(Arbre().topLevelItem(I), [&](QTreeWidgetItem* AElement) {
      const THtmlContent* const Noeud = NoeudDe(AElement);
      if (!Noeud) return;
      // An empty value removes the check box left by an earlier run, so the check can be repeated
      // on the same tree.
      AElement->setData(0, Qt::CheckStateRole, QVariant());
      AElement->setForeground(0, CouleurVersQColor(clBlack));
      // The cast relies on EstBloc being tested first.
      const bool Cellule = Noeud->EstBloc() && static_cast<const THtmlBlock*>(Noeud)->EstCellule();
      bool Signale = false;
      // A cell is marked only for a height that differs, other nodes for any difference in place
      // or size. Measured 100x20 and drawn 120x20, a cell passes but a paragraph is marked.
      for (const auto& [Calcul, Dessin] : RectanglesDifferents(Noeud))
        Signale = Signale || !Cellule || Calcul.Height() != Dessin.Height();
      if (!Signale) return;
      AElement->setCheckState(0, Qt::Checked);
      AElement->setForeground(0, CouleurVersQColor(clRed));
      Signales.push_back(AElement);
    });
  // Every ancestor is opened, since a marked item stays hidden if a single one of them is closed.
  for (QTreeWidgetItem* Signale : Signales)
    for (QTreeWidgetItem* Parent = Signale->parent(); Parent; Parent = Parent->parent())
      Parent->setExpanded(true);
  Arbre().setUpdatesEnabled(true);
}

bool TZvHtmlDebugger::EstSignale(THtmlContent* AContent) const {
  const QTreeWidgetItem* const Trouve = Element(AContent);
  // An item that was not marked has no check state; the empty value reads as 0, which is
  // unchecked.
  return Trouve && Trouve->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

IRef<IHtmlTVDebugger> TInstanciateurTVDebugger::Creer(TControl* AControl) {
  TComponent* Proprietaire = Application().GetMainForm();
  // The search starts at the control itself and stops at the nearest form; the main form stays the
  // owner if the chain of parents holds none.
  for (TControl* Controle = AControl; Controle; Controle = Controle->GetParent())
    if (Controle->EstFiche()) {
      Proprietaire = Controle;
      break;
    }
  return IRef<IHtmlTVDebugger>(new TZvHtmlDebugger(Proprietaire, AControl));
}
