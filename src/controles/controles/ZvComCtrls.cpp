/*
 * Adapts the page control, scroll box and tool bar to the theme and adds a few behaviours. The
 * scroll box defers its post-resize event through a one-shot timer, which showing the box can
 * bring forward. The tool bar mirrors the top items of a main menu: SetMenu links the menu,
 * AfficherBoutonsMenu matches one button to each item by index, and DeroulerMenu uses that same
 * index to open the right submenu.
 */
#include "controles/controles/ZvComCtrls.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "vcl/menus/Menus.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace {

constexpr Cardinal TimerRedimension = 1;
constexpr Integer PasMolette = 120;

}  // namespace

TZvPageControl::TZvPageControl(TComponent* AOwner) : TPageControl(AOwner) { SetTabHeight(FHauteurOnglets); }

void TZvPageControl::ChangeScale(Integer AM, Integer AD) {
  TPageControl::ChangeScale(AM, AD);
  if (AD == 0) return;
  // Computed from the base height of 20, not from the current one, so roundings do not add up: 144
  // over 96 gives 30.
  FHauteurOnglets = Integer(Int64(20) * AM / AD);
  SetTabHeight(FHauteurOnglets);
}

TColor TZvPageControl::CouleurOnglet(bool AActif) const { return AActif ? GetCouleurFondFenetre() : GetCouleurGrise(); }

TColor TZvPageControl::CouleurTexteOnglet(bool AActif) const { return GetCouleurTexte(AActif || EstActif()); }

TZvScrollBox::TZvScrollBox(TComponent* AOwner) : TScrollBox(AOwner) {
  TFont Police;
  InitialiserPoliceStandard(&Police);
  SetFont(Police);
  SetColor(GetCouleurFondClair());
}

TZvScrollBox::~TZvScrollBox() { KillTimer(TimerRedimension); }

bool TZvScrollBox::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (TScrollBox::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  // False leaves the wheel message unhandled when there is nothing to scroll here.
  if (!FDefilementMolette || !BarreVerticaleVisible() || AWheelDelta == 0) return false;
  // The step is fixed, whatever the size of the delta; a negative one moves down.
  SetPositionVerticale(GetPositionVerticale() + (AWheelDelta < 0 ? PasMolette : -PasMolette));
  return true;
}

void TZvScrollBox::Defilement(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) {
  const TScrollEvent& Evenement = AKind == TScrollBarKind::sbHorizontal ? OnHScroll : OnVScroll;
  if (Evenement) Evenement(this, ACode, APosition);
}

void TZvScrollBox::DoPostResize() {
  if (OnPostResize) OnPostResize(this);
}

void TZvScrollBox::Resize() {
  TScrollBox::Resize();
  if (ComponentState().Contient(TComponentStateItem::csLoading)) return;
  // Stays true until the event has been sent, so that VisibleChanged knows one is pending.
  FTimerRedim = true;
  SetTimer(TimerRedimension, 1);
}

void TZvScrollBox::VisibleChanged() {
  TScrollBox::VisibleChanged();
  if (!GetVisible() || !FTimerRedim) return;
  // Sends the pending event at once instead of waiting for the timer.
  TimerTick(TimerRedimension);
}

void TZvScrollBox::TimerTick(Cardinal AId) {
  if (AId != TimerRedimension) return;
  // The timer and the flag are cleared before the event, so that a resize made by its handler can
  // arm them again; clearing them afterwards would lose that request.
  KillTimer(TimerRedimension);
  FTimerRedim = false;
  DoPostResize();
}

TZvToolBar::TZvToolBar(TComponent* AOwner)
    : TToolBar(AOwner), FJeuCouleurs(JeuCouleursNeutre()), FCouleurFond(GetCouleurFondClair()) {
  const QFont Menu = QApplication::font("QMenu");
  TFont Police;
  Police.SetName(Menu.family());
  // Qt gives a point size of -1 for a font set in pixels, hence the fallback to 9.
  Police.SetSize(Menu.pointSize() > 0 ? Menu.pointSize() : 9);
  SetFont(Police);
}

void TZvToolBar::DessinerBouton(TToolButton* AButton, TCanvas& ACanvas, const TRect& ARect, TCustomDrawState AState) {
  using enum TCustomDrawStateItem;
  TColor Texte = FCouleurTexte, Fond = FCouleurFond;
  // The tests go by priority: a selected button keeps its light text even under the mouse, while a
  // merely hovered one changes only its ground.
  if (AState.Contient(cdsSelected)) {
    Texte = FJeuCouleurs.Claire;
    Fond = FJeuCouleurs.Fonce;
  } else if (AState.Contient(cdsHot)) {
    Fond = FJeuCouleurs.Fonce;
  } else if (AState.Contient(cdsDisabled)) {
    Texte = FJeuCouleurs.Moyen;
  }
  ACanvas.Font().Assign(Font());
  ACanvas.Brush().SetColor(Fond);
  ACanvas.FillRect(ARect);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Font().SetColor(Texte);
  TRect Zone = ARect;
  ACanvas.DrawText(AButton->GetCaption(), Zone, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TZvToolBar::SetMenu(TMainMenu* AMenu) {
  // The free notification follows the menu, so that Notification can forget it when it is
  // destroyed. Passing the same menu again skips this but still refreshes the buttons.
  if (FMenu != AMenu) {
    if (FMenu) RemoveFreeNotification(FMenu);
    if (AMenu) FreeNotification(AMenu);
    FMenu = AMenu;
  }
  AfficherBoutonsMenu();
}

void TZvToolBar::AfficherBoutonsMenu() {
  // The buttons are kept and given again, hidden when unused: a command chosen in a menu may rebuild the bar
  // while its button's click is still running.
  const Integer Nombre = FMenu ? FMenu->Items()->Count() : 0;
  while (Integer(FBoutonsMenu.size()) < Nombre) {
    TToolButton* const Bouton = AjouterBouton(String());
    Bouton->OnClick = [this, Bouton](TObject*) { DeroulerMenu(Bouton); };
    FBoutonsMenu.push_back(Bouton);
  }
  const QFontMetrics Metriques(Font().VersQFont());
  Integer Largeur = 0;
  for (Integer I = 0; I < Integer(FBoutonsMenu.size()); ++I) {
    TToolButton* const Bouton = FBoutonsMenu[I];
    // Buttons beyond the menu's items get no item and are hidden: with five buttons and three
    // items, the last two.
    const TMenuItem* const Item = I < Nombre ? FMenu->Items()->Items(I) : nullptr;
    Bouton->SetVisible(Item && Item->GetVisible());
    if (!Item) continue;
    String Libelle = Item->GetCaption();
    Libelle.remove(u'&');
    Bouton->SetCaption(Libelle);
    Bouton->SetEnabled(Item->GetEnabled());
    // Only visible items count, each with 16 added to its text width.
    if (Item->GetVisible()) Largeur += Metriques.horizontalAdvance(Libelle) + 16;
  }
  SetWidth(Largeur);
}

void TZvToolBar::DeroulerMenu(TToolButton* AButton) {
  const auto Trouve = std::find(FBoutonsMenu.begin(), FBoutonsMenu.end(), AButton);
  const Integer Rang = Integer(Trouve - FBoutonsMenu.begin());
  // The menu may have been removed or have lost items since the buttons were last matched to it.
  if (!FMenu || Trouve == FBoutonsMenu.end() || Rang >= FMenu->Items()->Count()) return;
  QMenu Menu;
  FMenu->Items()->Items(Rang)->RemplirMenuQt(Menu);
  // The bar may go with its window while a command chosen runs.
  const QPointer<TToolButton> Bouton(AButton);
  AButton->SetDown(true);
  Menu.exec(AButton->mapToGlobal(QPoint(0, AButton->Height())));
  if (Bouton) Bouton->SetDown(false);
}

void TZvToolBar::Notification(TComponent* AComponent, TOperation AOperation) {
  TToolBar::Notification(AComponent, AOperation);
  if (AOperation != TOperation::opRemove || AComponent != FMenu) return;
  FMenu = nullptr;
  // With FMenu now null this hides all the buttons and sets the width to 0. It is skipped while
  // the bar itself is being destroyed.
  if (!ComponentState().Contient(TComponentStateItem::csDestroying)) AfficherBoutonsMenu();
}
