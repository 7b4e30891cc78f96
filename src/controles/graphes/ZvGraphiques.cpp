/*
 * Turns mouse, keyboard and scroll bar input into a visible range, a selected abscissa and marks
 * shown over the graph's picture. The base class draws the picture; PaintBuffer then adds the
 * marks to the window according to a few flags. Effacer lowers those flags, so a method that shows
 * a mark calls it first and raises its own flag afterwards. DrawBuffer decides whether the scroll
 * bar is needed and draws a second time when the bar's arrival or departure changes the plot
 * height. The selection counts abscissae from 1 but FFirstAbs and FLastAbs from 0, hence the - 1
 * in the comparisons.
 */
#include "controles/graphes/ZvGraphiques.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "controles/graphes/TexteBulle.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Format.h"

#include <algorithm>
#include <limits>

namespace {

constexpr TColor CouleurSelectionAbscisse = 0xE47501;
constexpr Byte OpaciteSelectionAbscisse = 32;
constexpr Integer HauteurCurseur = 32;
constexpr Integer LargeurBulle = 400;
constexpr Integer DelaiReaffichageBulle = 100;

}  // namespace

TZvGraphique::TZvGraphique(TComponent* AOwner) : TZvDrawGraphique(AOwner), FScrollBar(new TZvScrollBar(this)) {
  SetShowHint(true);
  SetTabStop(true);
  FScrollBar->SetVisible(false);
  FScrollBar->SetParent(this);
  FScrollBar->SetAlign(TAlign::alBottom);
  // Without this the margins computed by UpdateScrollBar would not count in the alignment.
  FScrollBar->SetAlignWithMargins(true);
}

// The extra pixel matches the bottom margin of 1 that UpdateScrollBar gives the bar.
Integer TZvGraphique::HauteurBarre() const { return FScrollBar->GetVisible() ? FScrollBar->Height() + 1 : 0; }

bool TZvGraphique::AjusterBarre(Integer AAbs) {
  if (EnDefilement()) return true;
  // With 50 abscissae of which 20 are visible, the first one can go from 0 to 30.
  if (AAbs < 0 || AAbs > FNbAbs - FVisibleAbsCount) return false;
  FFirstAbs = AAbs;
  // Both ends must show: with the last abscissa visible but AAbs above 0, the bar stays, or the
  // user could not scroll back.
  if (FLastAbs == FNbAbs - 1 && AAbs == 0) {
    SetScrollBarVisible(false);
  } else {
    SetScrollBarVisible(true);
    FScrollBar->SetPositionSansEvenement(AAbs);
  }
  return true;
}

void TZvGraphique::SurChangementBarre() {
  const Integer Position = FScrollBar->GetPosition();
  // The inner max keeps the upper bound at 0 or more when more abscissae fit than exist;
  // std::clamp needs its bounds in order.
  const Integer Bornee = std::clamp(Position, 0, std::max(0, FNbAbs - FVisibleAbsCount));
  if (Bornee != Position)
    FScrollBar->SetPositionSansEvenement(Bornee);
  else
    SetPremiereAbscisse(Position);
}

void TZvGraphique::SetScrollBarVisible(bool AVisible) {
  if (EnDefilement() || AVisible == FScrollBar->GetVisible()) return;
  FScrollBar->SetPositionSansEvenement(0);
  // A hidden bar has no handler; UpdateScrollBar attaches it again once the bar is visible.
  if (!AVisible) FScrollBar->OnChange = nullptr;
  FScrollBar->SetVisible(AVisible);
}

void TZvGraphique::UpdateScrollBar() {
  if (EnDefilement() || !FScrollBar->GetVisible()) return;
  // The arrows are square: the bar's height is their width. A margin never goes below 0, or a narrow
  // margin of the graph would push an arrow out of the control.
  const Integer Fleche = FScrollBar->Height();
  TMargins& Marges = FScrollBar->Margins();
  // The left arrow ends where the plot begins: a plot starting at 60 with a bar 17 high gives a
  // margin of 43, and the arrow covers 43 to 60.
  Marges.Left = std::max(0, FGraphRect.Left - Fleche);
  Marges.Top = 0;
  Marges.Right = std::max(0, GetBufferRect().Width() - FGraphRect.Right - Fleche);
  Marges.Bottom = 1;
  Realign();
  // The handler is detached while the range and position are set, so that a change made here
  // cannot come back through SurChangementBarre and scroll the graph.
  FScrollBar->OnChange = nullptr;
  FScrollBar->SetParametres(0, FNbAbs - 1, FFirstAbs, FVisibleAbsCount);
  FScrollBar->OnChange = [this](TObject*) { SurChangementBarre(); };
}

void TZvGraphique::CalcGraphTopBottom() {
  TZvDrawGraphique::CalcGraphTopBottom();
  // The base class computes the full area first; the bar's height is then taken off the bottom.
  // DrawBuffer relies on this when it draws again after the bar's visibility changed.
  FGraphRect.Bottom -= HauteurBarre();
}

// Calls the base PaintBuffer directly, past the override that draws the marks. FCibleAffichee is
// left alone: it tells MouseUp and HintShow that a target drag is under way, and callers clear it
// themselves.
void TZvGraphique::Effacer() {
  FCadresVisibles = false;
  FCibleVisible = false;
  TZvDrawGraphique::PaintBuffer();
}

void TZvGraphique::SetPremiereAbscisse(Integer AAbs) {
  if (AAbs == FFirstAbs || AAbs < 0 || AAbs > FNbAbs - FVisibleAbsCount + 1) return;
  FFirstAbs = AAbs;
  // The visible range is part of the picture, so scrolling needs a rebuild and not just a repaint.
  RebuildBuffer(Width(), Height());
  Effacer();
}

bool TZvGraphique::SelectionnerAbscisse(Integer ANumero) {
  if (!GraphDrawOptions().GetSelectionAbscisse()) return false;
  // With FFirstAbs at 10 and FLastAbs at 19, numbers 11 to 20 are accepted.
  if (ANumero - 1 < FFirstAbs || ANumero - 1 > FLastAbs) {
    AnnulerSelectionAbscisse();
    return false;
  }
  FAbscisseSelectionnee = ANumero;
  Effacer();
  return true;
}

void TZvGraphique::AnnulerSelectionAbscisse() {
  if (FAbscisseSelectionnee < 0) return;
  FCibleAffichee = false;
  FAbscisseSelectionnee = -1;
  Effacer();
}

void TZvGraphique::EncadrerSerie(TSerie* ASerie) {
  // The same series is ignored, so that moving the mouse within it does not repaint at each step.
  if (!ASerie || ASerie == FSerieEncadree || !FEncadrementSerie) return;
  FSerieEncadree = ASerie;
  FCibleAffichee = false;
  Effacer();
  // Must come after Effacer, which sets it to false.
  FCadresVisibles = true;
}

// The result says whether a value lies under the point, even when AEvenement is empty. The
// abscissa selection is cleared after the event has run, so the handler can still read it.
bool TZvGraphique::DeclencherEvenementValeur(Integer AX, Integer AY, const TValueClickEvent& AEvenement) {
  TGraphValue* const Valeur = ValueAt(AX, AY);
  if (!Valeur) return false;
  if (AEvenement) AEvenement(this, Valeur->Serie(), Valeur, AX, AY);
  AnnulerSelectionAbscisse();
  return true;
}

void TZvGraphique::DessinerCible(TPoint APoint) {
  if (!GraphDrawOptions().GetShowTarget()) return;
  // Either branch wipes the previous cross; AnnulerSelectionAbscisse calls Effacer itself. Both
  // run before the flags below are raised, since they would lower them.
  if (FAbscisseSelectionnee < 0)
    Effacer();
  else
    AnnulerSelectionAbscisse();
  const double Abscisse = XToAbs(APoint.X), Ordonnee = YToVal(APoint.Y);
  FTexteCible = Format(u"%.1f / %.1f"_s, {Abscisse, Ordonnee});
  // The handler receives the default text by reference and may replace it.
  if (OnTargetTextEvent) OnTargetTextEvent(this, APoint.X, APoint.Y, Abscisse, Ordonnee, FTexteCible);
  FPointCible = APoint;
  FCibleVisible = true;
  FCibleAffichee = true;
}

void TZvGraphique::DrawBuffer(Integer AWidth, Integer AHeight) {
  // The framed series is forgotten with the old picture; the next mouse move finds it again
  // through EncadrerSerie.
  FSerieEncadree = nullptr;
  FCadresVisibles = false;
  const bool BarreVisible = FScrollBar->GetVisible();
  TZvDrawGraphique::DrawBuffer(AWidth, AHeight);
  // Metafile output stops here, before the scroll bar can be shown or hidden for it.
  if (IsMetafileOutput()) return;
  AjusterBarre(FFirstAbs);
  if (FScrollBar->GetVisible() == BarreVisible) return;
  // The bar came or went: the plot area's height changed, the whole picture is drawn again.
  TCanvas& Dessin = DrawCanvas();
  Dessin.Font().Assign(Font());
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  Dessin.Brush().SetColor(GetColor());
  Dessin.FillRect(GetBufferRect());
  DrawGraph();
  if (!EnDefilement()) FScrollBar->SetPositionSansEvenement(FFirstAbs);
}

void TZvGraphique::PaintBuffer() {
  TZvDrawGraphique::PaintBuffer();
  // The marks are drawn only during a paint of the window. The selection goes first, so that the
  // frames and the cross lie on top of it.
  if (!EnPeinture()) return;
  TCanvas& Fenetre = Canvas();
  DessinerSelectionAbscisse(Fenetre);
  if (FCadresVisibles) DessinerCadres(Fenetre);
  if (FCibleVisible) DessinerCroix(Fenetre);
}

void TZvGraphique::Paint() {
  TZvDrawGraphique::Paint();
  DessinerBordsBarre(Canvas());
}

void TZvGraphique::DessinerBordsBarre(TCanvas& ACanvas) {
  if (!FScrollBar->GetVisible()) return;
  const Integer L = FScrollBar->Left(), T = FScrollBar->Top(), W = FScrollBar->Width();
  ACanvas.Pen().SetColor(clGrayText);
  ACanvas.Pen().SetStyle(TPenStyle::psSolid);
  ACanvas.Pen().SetWidth(1);
  ACanvas.Brush().SetColor(clBtnFace);
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.FillRect(Rect(0, T - 1, L, Height()));
  ACanvas.FillRect(Rect(L + W, T - 1, Width(), Height()));
  ACanvas.MoveTo(GetBufferRect().Left, T - 1);
  ACanvas.LineTo(GetBufferRect().Right, T - 1);
  ACanvas.MoveTo(L - 1, T - 1);
  ACanvas.LineTo(L - 1, Height());
  ACanvas.MoveTo(L + W, T - 1);
  ACanvas.LineTo(L + W, Height());
}

void TZvGraphique::DessinerSelectionAbscisse(TCanvas& ACanvas) {
  // A selection scrolled out of view is kept but not drawn, and shows again when its abscissa
  // comes back.
  if (!GraphDrawOptions().GetSelectionAbscisse() || FAbscisseSelectionnee - 1 < FFirstAbs ||
      FAbscisseSelectionnee - 1 > FLastAbs)
    return;
  const Integer H = ACanvas.TextHeight(u"0"_s);
  const Integer X1 = AbsToX(FAbscisseSelectionnee - 1, true);
  // The band runs up to the start of the next abscissa, cut at the plot's right edge for the last
  // one.
  const Integer X2 = std::min(AbsToX(FAbscisseSelectionnee, true), FGraphRect.Right);
  // The band overruns the plot by nearly a text line at each end: with H at 13, a plot from 40 to
  // 300 gives 28 to 312.
  const TRect Zone = Rect(X1, FGraphRect.Top - H + 1, X2, FGraphRect.Bottom + H - 1);
  RemplirRectTransparent(ACanvas, OpaciteSelectionAbscisse, Zone, CouleurSelectionAbscisse, CouleurSelectionAbscisse);
  ACanvas.Pen().SetColor(GraphColors().GetSelectedColor());
  ACanvas.Pen().SetWidth(2);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Rectangle(Zone);
  // The pen is shared with what is drawn next on this canvas, so its width goes back to 1.
  ACanvas.Pen().SetWidth(1);
}

void TZvGraphique::DessinerCadres(TCanvas& ACanvas) {
  if (!FSerieEncadree) return;
  ACanvas.Pen().SetColor(clBlack);
  ACanvas.Pen().SetWidth(2);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  for (const TGraphValue* Valeur : *FSerieEncadree)
    ACanvas.Rectangle(Valeur->ValRectMin());
  ACanvas.Pen().SetWidth(1);
}

void TZvGraphique::DessinerCroix(TCanvas& ACanvas) {
  ACanvas.Pen().SetColor(clSilver);
  // A dashed GDI pen needs a width of 1; a wider one would come out solid.
  ACanvas.Pen().SetWidth(1);
  ACanvas.Pen().SetStyle(TPenStyle::psDash);
  ACanvas.MoveTo(FOriginX, FPointCible.Y);
  ACanvas.LineTo(FGraphRect.Right, FPointCible.Y);
  ACanvas.MoveTo(FPointCible.X, FGraphRect.Top);
  ACanvas.LineTo(FPointCible.X, FGraphRect.Bottom);
  ACanvas.Pen().SetStyle(TPenStyle::psSolid);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Font().SetColor(GraphColors().GetGraphTxtColor());
  ACanvas.TextOut(FPointCible.X + 2, FPointCible.Y - ScaleLength(HauteurCurseur) / 2, FTexteCible);
}

void TZvGraphique::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TZvDrawGraphique::MouseMove(AShift, AX, AY);
  const TPoint Point{AX, AY};
  if (AShift.Contient(TShiftStateItem::ssLeft)) {
    if (FSerieEncadree) {
      FSerieEncadree = nullptr;
      Effacer();
    }
    // The target waits until the pointer is beyond double-click distance from the press, so that a
    // slight movement during a click does not start it. Coming back near the press or leaving the
    // plot removes it.
    if (FGraphRect.Contains(Point) && !DansDistanceDoubleClic(Point, FPointEnfonce)) {
      DessinerCible(Point);
    } else if (FCibleAffichee) {
      Effacer();
      FCibleAffichee = false;
    }
    return;
  }
  // Values win over legend entries: the legend is searched only when no value lies under the
  // pointer.
  if (TGraphValue* const Valeur = ValueAt(AX, AY)) {
    EncadrerSerie(Valeur->Serie());
    return;
  }
  if (GraphDrawOptions().GetShowLegend())
    for (TSerie* const Serie : Series())
      if (Serie->FRectLegende.Contains(Point)) {
        EncadrerSerie(Serie);
        return;
      }
  if (!FSerieEncadree) return;
  FSerieEncadree = nullptr;
  FCibleAffichee = false;
  Effacer();
}

void TZvGraphique::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TZvDrawGraphique::MouseDown(AButton, AShift, AX, AY);
  if (AButton == TMouseButton::mbRight) {
    DeclencherEvenementValeur(AX, AY, OnValueRClick);
    return;
  }
  if (AButton != TMouseButton::mbLeft) return;
  FPointEnfonce = {AX, AY};
  // Once a left or double click handler is set, the left button serves values only and no longer
  // selects an abscissa.
  if (OnValueLClick || OnValueDblClick) {
    DeclencherEvenementValeur(AX, AY, OnValueLClick);
    return;
  }
  if (!GraphDrawOptions().GetSelectionAbscisse()) return;
  if (AX < FOriginX)
    AnnulerSelectionAbscisse();
  else if (SelectionnerAbscisse(Integer(XToAbs(AX)) + 1))
    PostMessage(MessageSelectionAbscisse);
}

void TZvGraphique::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TZvDrawGraphique::MouseUp(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft) return;
  // The release that ends a target drag does not count as a click.
  if (FCibleAffichee) {
    FCibleAffichee = false;
    Effacer();
  } else if (OnValueDblClick && ValueAt(AX, AY)) {
    // The ups over a value count: a second one soon enough, near enough, is a double click.
    if (EstDoubleClic(FTempsDernierClic, {AX, AY}, FPointEnfonce)) {
      // Back to zero, so that a third quick click does not pair with the second.
      FTempsDernierClic = 0;
      DeclencherEvenementValeur(AX, AY, OnValueDblClick);
    } else {
      FTempsDernierClic = THorlogeApplication::Maintenant();
    }
  }
  // The arrow keys and Ctrl shortcuts reach KeyDown only with the focus.
  if (CanFocus()) SetFocus();
}

bool TZvGraphique::WantSpecialKey(Word AKey, TShiftState AShift) {
  // Claims the left and right arrows, which would otherwise serve to move between controls.
  return AKey == VK_LEFT || AKey == VK_RIGHT || TZvDrawGraphique::WantSpecialKey(AKey, AShift);
}

void TZvGraphique::KeyDown(Word& AKey, TShiftState AShift) {
  TZvDrawGraphique::KeyDown(AKey, AShift);
  if (GraphDrawOptions().GetSelectionAbscisse()) {
    if (AKey == VK_LEFT && FAbscisseSelectionnee > 1) {
      --FAbscisseSelectionnee;
      // The number changes before the view does. With FFirstAbs at 10 and number 11 selected, Left
      // gives 10, whose index 9 is out of view, so the graph scrolls back by one and the rebuilt
      // picture shows it.
      if (FAbscisseSelectionnee - 1 >= FFirstAbs)
        SelectionnerAbscisse(FAbscisseSelectionnee);
      else
        SetPremiereAbscisse(FFirstAbs - 1);
      PostMessage(MessageSelectionAbscisse);
    } else if (AKey == VK_RIGHT && FAbscisseSelectionnee < FNbAbs) {
      ++FAbscisseSelectionnee;
      if (FAbscisseSelectionnee - 1 > FLastAbs)
        SetPremiereAbscisse(FFirstAbs + 1);
      else
        SelectionnerAbscisse(FAbscisseSelectionnee);
      PostMessage(MessageSelectionAbscisse);
    }
  }
  if (!AShift.Contient(TShiftStateItem::ssCtrl)) return;
  if (AKey == Word('0')) {
    if (FSansZoom) return;
    GraphBarSizes().SetMinMaxSize(FTailleMinSauvee, FTailleMaxSauvee);
    FSansZoom = true;
  } else if (AKey == Word('R') && GraphAxisOptions().GetAutoOrds()) {
    using TStyle = TGraphDrawOptions::TDrawBarStyle;
    GraphDrawOptions().SetDrawBarStyle(
        GraphDrawOptions().GetDrawBarStyle() == TStyle::bsHistogram ? TStyle::bsRepartition : TStyle::bsHistogram);
  }
}

void TZvGraphique::Zoomer(Integer AWheelDelta) {
  TBarSizes& Tailles = GraphBarSizes();
  // Only the first step of a zoom saves the sizes; later steps would overwrite them with zoomed
  // ones, and Ctrl+0 could not restore them.
  if (FSansZoom) {
    FTailleMinSauvee = Tailles.GetMinSize();
    FTailleMaxSauvee = Tailles.GetMaxSize();
    FSansZoom = false;
  }
  // Minimum and maximum become equal, starting from the minimum: sizes 5 to 20 become 6 and 6 on a
  // wheel up, and Ctrl+0 brings back 5 and 20. The width never falls below 1.
  const Integer Largeur = AWheelDelta > 0 ? Tailles.GetMinSize() + 1 : std::max(1, Tailles.GetMinSize() - 1);
  Tailles.SetMinMaxSize(Largeur, Largeur);
}

bool TZvGraphique::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    Zoomer(AWheelDelta);
    return true;
  }
  if (!FScrollBar->GetVisible()) return TZvDrawGraphique::DoMouseWheel(AShift, AWheelDelta, AMousePos);
  // Through the bar's change handler, so that the graph scrolls with it.
  const Integer Pas = FScrollBar->GetSmallChange();
  FScrollBar->SetPosition(FScrollBar->GetPosition() + (AWheelDelta > 0 ? Pas : -Pas));
  return true;
}

void TZvGraphique::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage != MessageSelectionAbscisse) {
    TZvDrawGraphique::MessageRecu(AMessage, AWParam, ALParam);
    return;
  }
  // The number is read when the message is handled, not when it was posted: after two quick key
  // presses, both events can report the latest selection.
  if (OnAbsSelectionEvent) OnAbsSelectionEvent(this, FAbscisseSelectionnee);
}

bool TZvGraphique::HintShow(THintInfo& AHintInfo) {
  AHintInfo.HintStr.clear();
  if (FCibleAffichee) return true;
  TGraphValue* const Valeur = ValueAt(AHintInfo.CursorPos.X, AHintInfo.CursorPos.Y);
  if (!Valeur) return true;
  TSerie* const Serie = Valeur->Serie();
  const String Titre = Serie && !Serie->FTitreBulle.isEmpty() ? Serie->FTitreBulle : Serie ? Serie->FNom : String();
  const String Texte = Valeur->ValHint.isEmpty() ? Valeur->ValName : Valeur->ValHint;
  // A title equal to the value's text is written once, leaving two lines instead of three.
  String Bulle = Titre != Texte ? Format(u"%s\r\n%s\r\n%s"_s, {Titre, Texte, Valeur->ValDoubleToString()})
                                : Format(u"%s\r\n%s"_s, {Titre, Valeur->ValDoubleToString()});
  bool Afficher = true;
  // The handler may rewrite the text or refuse the hint; on refusal HintStr stays empty.
  if (OnValueHint) OnValueHint(this, Serie, Valeur, Afficher, Bulle);
  if (!Afficher) return true;
  AHintInfo.HintMaxWidth = LargeurBulle;
  AHintInfo.HintStr = TexteBulleBrut(Bulle);
  AHintInfo.ReshowTimeout = DelaiReaffichageBulle;
  AHintInfo.HideTimeout = std::numeric_limits<Integer>::max();
  return true;
}
