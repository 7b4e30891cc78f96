/*
 * Measures and draws around the inherited combo box. A change of items only marks the list width
 * as stale; AdjustDropDown measures it again at the next opening, so filling a long list costs no
 * measuring. Drawing goes to the owner's events when they are set, and the default text is painted
 * over the closed box from the event filter. Both paths record the last text rectangle, which
 * HintShow uses to tell whether the text is cut off.
 */
#include "controles/controles/editions/ZvComboBox.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// The monitor of the parent form, or of the application's main form.
QRect RectMoniteur(const QWidget& AControle) {
  const QWidget* Reference = AControle.window();
  // A combo box without parent is its own window, so the main form chooses the monitor.
  if (Reference == &AControle && Application().GetMainForm()) Reference = Application().GetMainForm();
  const QScreen* Ecran = Reference->screen();
  if (!Ecran) Ecran = QApplication::primaryScreen();
  return Ecran ? Ecran->geometry() : QRect();
}

}  // namespace

TZvCustomComboBox::TZvCustomComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
  SetStyle(TComboBoxStyle::csDropDownList);
  TFont Police;
  InitialiserPoliceGras(&Police, clWindowText);
  SetFont(Police);
  SetShowHint(true);
  SetDropDownCount(30);
  AppliquerHauteur();
  SetBounds(Left(), Top(), 60, Height());
}

// Computed from the unscaled base each time, so repeated DPI changes accumulate no rounding.
void TZvCustomComboBox::AppliquerHauteur() { FixerHauteur(*this, AdapterDPI(FHauteurBase, GetPixelsPerInch())); }

void TZvCustomComboBox::ChangeScale(Integer AM, Integer AD) {
  TCustomComboBox::ChangeScale(AM, AD);
  // Set again after the inherited scaling, since the fixed height must follow the new PPI.
  AppliquerHauteur();
}

Integer TZvCustomComboBox::AjusterLargeurListe() {
  TBitmap Feuille(1, 1);
  TCanvas& LCanvas = Feuille.Canvas();
  LCanvas.Font().Assign(Font());
  // Thousands of items: measured with the font's metrics, once built.
  const QFontMetrics Mesure(LCanvas.Font().VersQFont());
  // On a monitor 1920 pixels wide the cap is 1280.
  const Integer Plafond = 2 * RectMoniteur(*this).width() / 3;
  Integer Largeur = 0;
  if (GetCount() == 0) {
    Largeur = Mesure.horizontalAdvance(GetTexte());
  } else {
    for (Integer I = 0; I < GetCount(); ++I) {
      Integer L;
      if (OnCalcItemWidth) {
        // Widths given by the event are not capped.
        L = OnCalcItemWidth(this, LCanvas, I);
      } else {
        L = Mesure.horizontalAdvance(GetItem(I));
        if (L > Plafond) {
          // Later items could not widen the list further, so the loop stops at the cap.
          Largeur = Plafond;
          break;
        }
      }
      Largeur = std::max(Largeur, L);
    }
  }
  return Largeur + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 10;
}

Integer TZvCustomComboBox::SelectionnerTexte(const String& ATexte) {
  // Without a match the current selection stays.
  const Integer Index = Integer(GetItems().indexOf(ATexte));
  if (Index >= 0) SetItemIndex(Index);
  return Index;
}

void TZvCustomComboBox::SetDefaultText(const String& AValeur) {
  FDefaultText = AValeur;
  Boite().update();
}

bool TZvCustomComboBox::DefaultTextVisible() const {
  return GetItemIndex() < 0 && !GetDroppedDown() && GetStyle() != TComboBoxStyle::csSimple && !Boite().isEditable() &&
         !FDefaultText.isEmpty();
}

void TZvCustomComboBox::AdjustDropDown() {
  if (FLargeurListeARecalculer) {
    FLargeurListeARecalculer = false;
    // The list is at least as wide as the control. The width is set before the inherited call, and
    // the flag spares the measure until the items change.
    SetDroppedWidth(std::max(Width(), AjusterLargeurListe()));
  }
  TCustomComboBox::AdjustDropDown();
}

void TZvCustomComboBox::ItemsChanged() {
  FLargeurListeARecalculer = true;
  TCustomComboBox::ItemsChanged();
}

void TZvCustomComboBox::DrawItem(TCanvas& ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState) {
  // This local hides the Boite() method: it is true when the closed box is drawn, not a row of the
  // list.
  const bool Boite = AState.Contient(TOwnerDrawStateItem::odComboBoxEdit);
  FRectDernierElement = ARect;
  FRectDernierElement.Left += Boite ? 1 : 2;
  // With an empty list the events receive -1, so handlers must accept an index that names no item.
  if (GetCount() == 0) AIndex = -1;
  // The closed box uses its own event if set, else the one for the items; with neither, the
  // inherited drawing runs.
  const TZvDrawItem& Evenement = Boite && OnClosedBoxDrawItem ? OnClosedBoxDrawItem : OnComboBoxDrawItem;
  if (!Evenement) {
    TCustomComboBox::DrawItem(ACanvas, AIndex, ARect, AState);
    return;
  }
  ACanvas.FillRect(ARect);
  Evenement(this, ACanvas, AIndex, ARect.Width(), ARect.Height(), ARect, AState);
}

void TZvCustomComboBox::DoExit() {
  TCustomComboBox::DoExit();
  if (FSurValidation) {
    bool Valide = true;
    String Message;
    FSurValidation(this, Valide, Message);
  }
}

bool TZvCustomComboBox::HintShow(THintInfo& AHintInfo) {
  const String Texte = DefaultTextVisible() ? FDefaultText : GetTexte();
  const QFontMetrics Mesure(Font().VersQFont());
  // Before anything has been drawn the rectangle is empty, and the control's whole width stands
  // in.
  const Integer Largeur = FRectDernierElement.IsEmpty() ? Width() : FRectDernierElement.Width();
  // A text of 150 pixels in a width of 100 is put in the hint, above the control's own hint if it
  // has one. A text that fits leaves the hint alone.
  if (Mesure.horizontalAdvance(Texte) > Largeur)
    AHintInfo.HintStr = AHintInfo.HintStr.isEmpty() ? Texte : Texte + u"\r\n"_s + AHintInfo.HintStr;
  return TCustomComboBox::HintShow(AHintInfo);
}

void TZvCustomComboBox::PeindreDefaultText() {
  QStyleOptionComboBox Option;
  Option.initFrom(&Boite());
  const QRect Zone =
      Boite().style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, &Boite());
  // Recorded because DrawItem may not run for this text, and HintShow needs its width.
  FRectDernierElement = TRect::DeQRect(Zone);
  FRectDernierElement.Left += 1;
  QPainter Peintre(&Boite());
  Peintre.fillRect(Zone, CouleurVersQColor(GetCouleurFond(!GetEnabled())));
  TFont Police;
  InitialiserPolice(&Police, {TFontStyle::fsItalic}, 8, GetCouleurTexte(false));
  Peintre.setFont(Police.VersQFont());
  Peintre.setPen(CouleurVersQColor(Police.GetColor()));
  Peintre.drawText(Zone.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FDefaultText);
}

bool TZvCustomComboBox::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == &Boite() && AEvenement->type() == QEvent::Paint && DefaultTextVisible()) {
    // The box paints itself first through a direct call to event, which does not pass through the
    // filters again. True then ends the event: a second normal paint would cover the default text.
    Boite().event(AEvenement);
    PeindreDefaultText();
    return true;
  }
  return TCustomComboBox::eventFilter(AObjet, AEvenement);
}
