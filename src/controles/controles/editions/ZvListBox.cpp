/*
 * Provides a themed list box and a pop-up list that closes by itself. DropDown fills the list,
 * computes its place on the screen, sets the delegate's row height and shows it with the focus. A
 * click on an item or Enter goes through FermerEtAccepter, which hides the list and then reports
 * the choice; Escape, an outside click or the loss of activation just hides it. FMasquageEnCours
 * separates a hide made by MasquerListe from one made by Qt, and the linker at the end owns the
 * list it forwards to.
 */
#include "controles/controles/editions/ZvListBox.h"

#include "controles/controles/editions/AccessoiresEdit.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "vcl/controles/Screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

TZvListBox::TZvListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  TFont Police;
  InitialiserPoliceGras(&Police, clWindowText);
  SetFont(Police);
  SetColor(GetCouleurFond(false));
  QPalette Palette = Liste().palette();
  Palette.setColor(QPalette::Base, CouleurVersQColor(GetColor()));
  Liste().setPalette(Palette);
}

bool TZvListBox::DonnerFocusControleSiPossible() { return ::DonnerFocusControleSiPossible(this); }

// Draws the items through OnDrawItem when it is given, and frames the item under the mouse in the accent blue.
class TDelegueListeAutoFermante final : public QStyledItemDelegate {
public:
  explicit TDelegueListeAutoFermante(TAutoCloseListBox& AListe) : QStyledItemDelegate(&AListe), FListe(AListe) {}

  void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    if (FListe.FOnDrawItem) {
      TOwnerDrawState Etat;
      if (AOption.state & QStyle::State_Selected) Etat.Include(TOwnerDrawStateItem::odSelected);
      // The handler draws in a bitmap shared by the items, at (0, 0) whatever the row; the result
      // is then copied to the item's place.
      FListe.FImageElement.SetSize(AOption.rect.width(), AOption.rect.height());
      FListe.FOnDrawItem(&FListe, AIndex.row(), Rect(0, 0, AOption.rect.width(), AOption.rect.height()), Etat);
      APeintre->drawImage(AOption.rect.topLeft(), FListe.FImageElement.Image());
    } else {
      QStyledItemDelegate::paint(APeintre, AOption, AIndex);
    }
    if (AOption.state & QStyle::State_MouseOver) {
      APeintre->save();
      APeintre->setPen(CouleurVersQColor(GetCouleurAccentuation()));
      APeintre->setBrush(Qt::NoBrush);
      // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
      // reduced to keep the frame inside the item.
      APeintre->drawRect(AOption.rect.adjusted(0, 0, -1, -1));
      APeintre->restore();
    }
  }
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    QSize Taille = QStyledItemDelegate::sizeHint(AOption, AIndex);
    Taille.setHeight(FHauteur);
    return Taille;
  }

  // Row height in pixels, replaced by DropDown before it lays out the items.
  Integer FHauteur = 16;

private:
  TAutoCloseListBox& FListe;
};

TAutoCloseListBox::TAutoCloseListBox(TComponent* AOwner, TWinControl* AParent)
    : TZvListBox(AOwner), FParentListe(AParent) {
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  Liste().setItemDelegate(new TDelegueListeAutoFermante(*this));
  Liste().setMouseTracking(true);
  Liste().setUniformItemSizes(true);
  // Qt delivers the list's mouse events to its viewport, so the filter that catches clicks on
  // items must sit there.
  Liste().viewport()->installEventFilter(this);
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState AEtat) {
    if (AEtat != Qt::ApplicationActive && isVisible()) MasquerListe();
  });
}

Integer TAutoCloseListBox::LargeurListe() {
  const QFontMetrics Mesure(Font().VersQFont());
  const Integer HauteurZero = Mesure.height();
  // An empty list still gets a width. Otherwise, with a font 15 high, a widest item of 80 and a
  // scroll bar of 17, ten items for eight rows give 80 + 17 + 15 = 112.
  if (GetCount() == 0) return 5 * HauteurZero;
  Integer Largeur = 0;
  for (Integer I = 0; I < GetCount(); ++I)
    Largeur = std::max<Integer>(Largeur, Mesure.horizontalAdvance(Liste().item(I)->text()));
  if (GetCount() > FDropDownCount) Largeur += QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return Largeur + HauteurZero;
}

void TAutoCloseListBox::DropDown(const TPoint& APos, const QStringList& AItems, Integer ARefWidth, Integer ARefHeight,
                                 Integer AItemSel) {
  const Integer D = AdapterDPI(4, GetPixelsPerInch());
  const Integer H = QFontMetrics(Font().VersQFont()).height();
  SetItems(AItems);
  const TPoint Origine = FParentListe ? FParentListe->ClientToScreen(APos) : APos;
  FBoundsRect = Bounds(Origine.X, Origine.Y, std::max(LargeurListe(), ARefWidth), 0);
  const Integer N = std::min<Integer>(GetCount(), FDropDownCount);
  // One row is D + H, the same value given to the delegate below, plus one D for the whole list:
  // with D = 4, H = 15 and 8 rows, 4 + 19 * 8 = 156.
  Integer M = D + (D + H) * N;
  Integer Y = ARefHeight + FBoundsRect.Top + 1;
  const TRect Travail = Screen().WorkAreaRect(Origine);
  // Too low for the work area: the height is capped by the larger room, and the list goes above if
  // there is less room below. With a reference at 800, 20 high, and a bottom at 900, Y is 821 and
  // 79 pixels remain, so a list of 156 moves up to 644.
  if (Y + M > Travail.Bottom) {
    M = std::min(M, std::max(Y - Travail.Top, Travail.Bottom - Y));
    if (Travail.Bottom - Y < Y - Travail.Top) Y = FBoundsRect.Top - M;
  }
  FBoundsRect.Top = Y;
  FBoundsRect.SetHeight(M);
  static_cast<TDelegueListeAutoFermante*>(Liste().itemDelegate())->FHauteur = D + H;
  // The delegate's height changed without the view knowing, so the layout is redone before the
  // list shows.
  Liste().doItemsLayout();
  SetBounds(FBoundsRect.Left, FBoundsRect.Top, FBoundsRect.Width(), FBoundsRect.Height());
  show();
  raise();
  SetItemIndex(AItemSel);
  Liste().setFocus(Qt::PopupFocusReason);
}

void TAutoCloseListBox::MasquerListe() {
  FComboRect = {};
  const bool Visible = isVisible();
  if (Visible) {
    // hide() runs hideEvent at once; the flag makes it return early, so that FOnHide is not fired
    // there and again below.
    FMasquageEnCours = true;
    hide();
    FMasquageEnCours = false;
    if (FParentListe) ::DonnerFocusControleSiPossible(FParentListe);
  }
  if (FOnHide) FOnHide(this);
}

void TAutoCloseListBox::FermerEtAccepter() {
  // Hiding comes first: FOnHide runs and the parent gets the focus back before FOnCloseAccept is
  // called.
  MasquerListe();
  if (FOnCloseAccept) FOnCloseAccept(this);
}

void TAutoCloseListBox::DeplacerSelection(bool ABas) {
  if (GetCount() == 0) return;
  // The ends do not wrap: down on the last item stays there. With nothing selected (-1), both
  // directions land on item 0.
  SetItemIndex(std::clamp<Integer>(GetItemIndex() + (ABas ? 1 : -1), 0, GetCount() - 1));
}

void TAutoCloseListBox::KeyDown(Word& AKey, TShiftState AShift) {
  TZvListBox::KeyDown(AKey, AShift);
  if (!isVisible()) return;
  if (AKey == VK_RETURN) {
    FermerEtAccepter();
    AKey = 0;
  } else if (AKey == VK_ESCAPE) {
    MasquerListe();
    AKey = 0;
  }
}

bool TAutoCloseListBox::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == Liste().viewport() && AEvenement->type() == QEvent::MouseButtonRelease && isVisible() &&
      static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton) {
    const QPoint Point = static_cast<QMouseEvent*>(AEvenement)->position().toPoint();
    if (QListWidgetItem* const Element = Liste().itemAt(Point)) {
      // Selected before accepting, so that the FOnCloseAccept handler reads the clicked item from
      // the index.
      Liste().setCurrentItem(Element);
      FermerEtAccepter();
      MasquerListe();
      return true;
    }
  }
  return TZvListBox::eventFilter(AObjet, AEvenement);
}

// A click outside the pop-up closes it, except on the combo that opened it, which keeps it open.
void TAutoCloseListBox::mousePressEvent(QMouseEvent* AEvenement) {
  const QPoint Global = AEvenement->globalPosition().toPoint();
  if (!rect().contains(mapFromGlobal(Global))) {
    // FComboRect is in the parent's client coordinates, so the click is converted before the test;
    // without a parent both are taken as screen coordinates.
    const TPoint Client = FParentListe ? FParentListe->ScreenToClient({Global.x(), Global.y()})
                                       : TPoint{Global.x(), Global.y()};
    if (FComboRect.Contains(Client)) {
      AEvenement->accept();
      return;
    }
    MasquerListe();
    return;
  }
  TZvListBox::mousePressEvent(AEvenement);
}

// Qt closes a pop-up by itself on some outside events: the list is then hidden as MasquerListe would.
void TAutoCloseListBox::hideEvent(QHideEvent* AEvenement) {
  TZvListBox::hideEvent(AEvenement);
  if (FMasquageEnCours) return;
  FComboRect = {};
  if (FOnHide) FOnHide(this);
}

TAutoCloseListBoxAbstractLinker* TAutoCloseListBoxAbstractLinker::CreateControl(TWinControl* AOwner) {
  return new TAutoCloseListBoxAbstractLinker(AOwner);
}

// The list gets no owner, AOwner being just its reference for coordinates and focus; the
// destructor must therefore free it.
TAutoCloseListBoxAbstractLinker::TAutoCloseListBoxAbstractLinker(TWinControl* AOwner)
    : FListBox(new TAutoCloseListBox(nullptr, AOwner)) {}

TAutoCloseListBoxAbstractLinker::~TAutoCloseListBoxAbstractLinker() { FListBox->Free(); }
