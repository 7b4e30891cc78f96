/*
 * Shows a collection of display objects as a bar of tabs and drops a menu of sub-displays when the
 * cursor rests on a tab. The bar holds its tabs in reverse collection order, and the layout
 * chooses between long and short labels before placing them. A click asks the bar for consent,
 * activates the object, then lets the bar repaint and notify its listener. A single hover timer
 * serves the bars of the whole process and remembers one tab, so a tab has to be taken out of it
 * before being freed. Activation and menus can run code that destroys the tab or the bar, hence
 * the QPointer tests after such calls.
 */
#include "fenetres/navigation/ZvControleCollectionAffichage.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/types/FabriqueurAdresseCollection.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Assertion.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Locale.h"
#include "plateforme/Possession.h"
#include "vcl/menus/Menus.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr Integer LongueurMinimaleOnglet = 40;
constexpr Integer MargeLibelle = 6;
constexpr Integer HauteurBarre = 30;
constexpr Integer IntervalleSurvol = 100;

TGraphicTab* CreerGraphicTab(TZvControleCollectionAffichage* ABarre, TObjetAffichage* AObjet) {
  return new TGraphicTab(ABarre, AObjet);
}

// Qt's isAncestorOf is false for the widget itself, so the bar needs its own equality test.
bool EstDansBarre(const QWidget* AWidget, const QWidget* ABarre) {
  return ABarre && (AWidget == ABarre || ABarre->isAncestorOf(AWidget));
}

}  // namespace

// TGraphicTab

TGraphicTab::TGraphicTab(TZvControleCollectionAffichage* ABarre, TObjetAffichage* AObjet)
    : TGraphicControl(ABarre), FObjetAffichage(AObjet), FBarre(ABarre) {
  SetParent(ABarre);
}

// CreerOnglet calls this once the tab is built. AjusterTaille has to come last: it relies on
// FAvecMenuSurvol to choose between text and glyph measure, on the thickness taken from the bar,
// and on the font.
void TGraphicTab::Initialiser() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A tab whose object has a glyph shows that glyph in place of the label and gets no hover menu.
  FAvecMenuSurvol = !FObjetAffichage->GetInfoChar().Initialized();
  SetShowHint(false);
  SetParentShowHint(false);
  SetHint(FObjetAffichage->GetAide());
  SetEnabled(FObjetAffichage->GetAccessible() && FBarre->GetEnabled());
  if (FBarre->GetOrientation() == TOrientationGraphicTab::OGT_Horizontal)
    SetHeight(FBarre->Height());
  else
    SetWidth(FBarre->Width());
  TFont Police;
  Police.SetName(u"Tahoma"_s);
  Police.SetSize(10);
  SetFont(Police);
  FReactivable = EstReactivable();
  AjusterTaille(FObjetAffichage->GetLibelle());
}

// Mode 0 gives the full label. Mode 1 gives the secondary one, falling back on the full label when
// it is empty. Any other value keeps the text already displayed.
String TGraphicTab::GetLibelleParMode(Byte AMode) const {
  switch (AMode) {
  case 0: return FObjetAffichage->GetLibelle();
  case 1:
    return FObjetAffichage->GetLibelleSecondaire().isEmpty() ? FObjetAffichage->GetLibelle()
                                                             : FObjetAffichage->GetLibelleSecondaire();
  default: return FLibelle;
  }
}

bool TGraphicTab::EstCourant() const { return FObjetAffichage->EstCourant(); }

// An empty text means the label for the bar's current mode. The length is measured from that
// mode's label even when another text is passed, so ATexte changes what is drawn but not the room
// it gets.
void TGraphicTab::AjusterTaille(const String& ATexte) {
  FLibelle = ATexte.isEmpty() ? GetLibelleParMode(FBarre->GetModeLibelle()) : ATexte;
  const Integer Longueur = std::max(LongueurMinimaleOnglet, GetLargeurNecessaire(FBarre->GetModeLibelle()));
  if (FBarre->GetOrientation() == TOrientationGraphicTab::OGT_Vertical)
    SetHeight(Longueur);
  else
    SetWidth(FAvecMenuSurvol ? Longueur : Height());
}

// A glyph tab is square: as long as the bar is thick.
Integer TGraphicTab::GetLargeurNecessaire(Byte AModeLibelle) {
  if (FAvecMenuSurvol) return GetLargeurTexte(GetLibelleParMode(AModeLibelle));
  return FBarre->GetOrientation() == TOrientationGraphicTab::OGT_Vertical ? Width() : Height();
}

// Measures in bold, the style of the current tab, so that a tab keeps its width when it becomes
// current. With a scaled margin of 6, a text of 50 pixels needs 62, while one of 20 gives 32 and
// is raised to the minimum of 40. The canvas font is left without style afterwards.
Integer TGraphicTab::GetLargeurTexte(const String& ATexte) {
  TCanvas& Toile = Canvas();
  Toile.Font().Assign(Font());
  Toile.Font().SetStyle(TFontStyles{TFontStyle::fsBold});
  const Integer Largeur = Toile.TextWidth(ATexte) + 2 * AdapterDPIEcran(MargeLibelle);
  Toile.Font().SetStyle(TFontStyles{});
  return std::max(LongueurMinimaleOnglet, Largeur);
}

// On the current tab only the width of the label reacts, over the full height; other tabs react
// over their whole surface. AEcran tells that the point is in screen coordinates and must be
// converted first.
bool TGraphicTab::EstSousPoint(const TPoint& APoint, bool AEcran) {
  const TPoint Point = AEcran ? ScreenToClient(APoint) : APoint;
  if (EstCourant()) return Bounds(0, 0, GetLargeurTexte(FLibelle), Height()).Contains(Point);
  return ClientRect().Contains(Point);
}

// The background goes first because it covers the whole client area. The font must be applied
// before the label, whose rectangle is measured with the canvas font.
void TGraphicTab::Paint() {
  if (EstCourant())
    DessinerFondCourant();
  else if (FSurvole)
    DessinerFondSurvol();
  else {
    DessinerFondNormal();
    DessinerSeparateur();
  }
  AppliquerPolice();
  // MouseUp ignores clicks that fall in this rectangle, so an area left from an earlier paint must
  // not survive into this one.
  FRectCase = TRect{};
  if (FAvecMenuSurvol) {
    DessinerLibelle();
    return;
  }
  // The glyph takes three fifths of the width and is centred: a tab of 30 by 30 gives a square of
  // 18 placed at 6, 6.
  const Integer Cote = 3 * Width() / 5;
  const TRect Carre = Bounds((Width() - Cote) / 2, (Height() - Cote) / 2, Cote, Cote);
  DessinerInfoChar(Canvas(), Carre, FObjetAffichage->GetInfoChar(), TAlignment::taCenter,
                   TVerticalAlignment::taVerticalCenter, clNone);
}

void TGraphicTab::RemplirFond(TColor AColor) {
  Canvas().Brush().SetColor(AColor);
  Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas().FillRect(ClientRect());
}

// The line stands on the left edge, between this tab and the previous one. It is left out for
// position 0, when nothing is current, and when the previous object is the current one, whose dark
// background already marks the limit. For a height of 30 it runs from 7 to 22.
void TGraphicTab::DessinerSeparateur() {
  const TCollectionAffichage* const Collection = FObjetAffichage->GetCollection();
  const TObjetAffichage* const Courant = Collection ? Collection->GetObjetAffichageCourant() : nullptr;
  const Integer Position = FObjetAffichage->Position();
  if (Position == 0 || !Courant || Courant->Position() == Position - 1) return;
  Canvas().Pen().SetColor(TColor(0xC5C5C5));
  Canvas().MoveTo(0, Height() / 4);
  Canvas().LineTo(0, Height() / 4 + Height() / 2);
}

void TGraphicTab::DessinerFondCourant() { RemplirFond(FObjetAffichage->GetCouleurFonce()); }

// The group is the object itself if it is one, otherwise the group of the display or tab it
// represents. Its medium colour is used only with the main form look; without a group, or with
// another look, the hover is grey.
void TGraphicTab::DessinerFondSurvol() {
  const auto* const Affichage = dynamic_cast<const TAffichage*>(FObjetAffichage);
  const auto* const Onglet = dynamic_cast<const TOnglet*>(FObjetAffichage);
  const TGroupeDeTravail* Groupe = dynamic_cast<const TGroupeDeTravail*>(FObjetAffichage);
  if (!Groupe) Groupe = Affichage ? Affichage->GetGroupeDeTravail() : Onglet ? Onglet->GetGroupeDeTravail() : nullptr;
  if (FBarre->GetLook() == TZvControleCollectionAffichage::TypeLook::lookMainForm && Groupe)
    RemplirFond(Groupe->GetJeuCouleurs().Moyen);
  else
    RemplirFond(TColor(0xEDEDED));
}

void TGraphicTab::DessinerFondNormal() { RemplirFond(TColor(0xDCDBD9)); }

void TGraphicTab::AppliquerPolice() {
  TFont& Police = Canvas().Font();
  Police.Assign(Font());
  Police.SetStyle(EstCourant() ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
  if (!EstActif())
    Police.SetColor(GetCouleurTexte(false));
  else
    Police.SetColor(EstCourant() ? clWhite : clBlack);
}

// The rectangle starts at the left edge and is no wider than the tab, so a label centred in it
// sits one margin from the left instead of in the middle of a wide tab. With a text of 50 and a
// margin of 6 it is 62 wide, or 45 if the tab has been narrowed to 45.
TRect TGraphicTab::GetRectLibelle() {
  const TSize Taille = Canvas().TextExtent(FLibelle);
  const Integer Largeur = std::min(2 * AdapterDPIEcran(MargeLibelle) + Taille.cx, Width());
  return Bounds(0, (Height() - Taille.cy) / 2, Largeur, Taille.cy);
}

void TGraphicTab::DessinerLibelle() {
  // A clear brush lets the background already painted show behind the letters. DT_NOPREFIX below
  // keeps an ampersand in a label as an ordinary character.
  Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  TRect Zone = GetRectLibelle();
  Canvas().DrawText(FLibelle, Zone, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TGraphicTab::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (AButton == TMouseButton::mbLeft) {
    // MouseUp compares the release with this point to tell a click from a drag. Stopping the timer
    // keeps the hover menu from opening while the button is held.
    FPointAppui = Point(AX, AY);
    FBarre->MasquerToast();
    if (TUTabTimer* const Minuterie = TUTabTimer::Instance()) Minuterie->SetEnabled(false);
  }
  TGraphicControl::MouseDown(AButton, AShift, AX, AY);
}

void TGraphicTab::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  // Activating an object or running a menu can destroy this tab, so no member may be touched
  // afterwards without testing the guard.
  const QPointer<TGraphicTab> Garde(this);
  if (AButton == TMouseButton::mbLeft) {
    const Integer Tolerance = QApplication::startDragDistance();
    const bool Immobile = std::abs(AX - FPointAppui.X) <= Tolerance && std::abs(AY - FPointAppui.Y) <= Tolerance;
    // The order of the tests matters: consent is asked only for a real click on an active tab, the
    // object is activated only with consent, and the bar is told only if activation succeeded and
    // the tab survived it. A tab that is already current reacts only when FReactivable is set.
    if (Immobile && !FRectCase.Contains(Point(AX, AY)) && EstActif() && (!EstCourant() || FReactivable) &&
        FBarre->DemanderActivationPage(this) && ActiverObjetAffichage(FObjetAffichage, false, true) && Garde)
      FBarre->ActiverPage(this, false);
  } else if (AButton == TMouseButton::mbRight) {
    bool Gere = false;
    AfficherMenuSurvol(Point(AX, AY), Gere);
  }
  if (Garde) TGraphicControl::MouseUp(AButton, AShift, AX, AY);
}

void TGraphicTab::MouseEnter() {
  TGraphicControl::MouseEnter();
  if (!EstActif()) return;
  FSurvole = true;
  if (FBarre->OnPageEnter) FBarre->OnPageEnter(FBarre, FObjetAffichage);
  if (!EstCourant()) Invalidate();
  TUTabTimer* const Minuterie = TUTabTimer::InstanceCreee();
  // The start time is reset only if the timer was stopped. While a menu is open MouseLeave leaves
  // the timer running, so a neighbouring tab entered then inherits the old start and can open its
  // menu without a new wait.
  if (!Minuterie->GetEnabled()) Minuterie->SetDebut(THorlogeApplication::Maintenant());
  Minuterie->SetOnglet(this);
  Minuterie->SetEnabled(true);
}

void TGraphicTab::MouseLeave() {
  TGraphicControl::MouseLeave();
  if (!GetEnabled()) return;
  TUTabTimer* const Minuterie = TUTabTimer::Instance();
  // An open menu takes the cursor away from the tab without ending the hover. The timer must then
  // keep its tab, since it is the one that watches the menu and closes it; AnnulerSurvol finishes
  // the job once the menu has returned.
  if (Minuterie && !QApplication::activePopupWidget()) {
    Minuterie->SetEnabled(false);
    Minuterie->SetOnglet(nullptr);
    if (FBarre->OnPageLeave) FBarre->OnPageLeave(FBarre, FObjetAffichage);
  }
  FSurvole = false;
  if (!EstCourant()) Invalidate();
}

// AGere becomes true as soon as a menu has been made, and stays false for a glyph tab, a point
// outside the tab or a failed fill. APoint is in tab coordinates.
void TGraphicTab::AfficherMenuSurvol(const TPoint& APoint, bool& AGere) {
  AGere = false;
  if (!FAvecMenuSurvol || !ClientRect().Contains(APoint)) return;
  TPopupMenu* const Menu = CreerMenuSousAffichages();
  if (!Menu) return;
  AGere = true;
  const QPointer<TZvControleCollectionAffichage> Barre(FBarre);
  const TPoint Coin = ClientToScreen(Point(0, Height()));
  {
    TUTabTimer* const Minuterie = TUTabTimer::InstanceCreee();
    // Popup returns only after the menu has closed, and timer ticks go on meanwhile. The flag
    // stops Tick from opening a second menu in the gap between closing and return; the scope guard
    // lowers it at the end of the block.
    Minuterie->SetMenuEnCours(true);
    const TALaSortie Fin([Minuterie] { Minuterie->SetMenuEnCours(false); });
    Menu->Popup(Coin.X, Coin.Y);
  }
  // If the bar died while the menu was open, the menu it owned went with it and there is nothing
  // left to release.
  if (!Barre) return;
  Barre->AnnulerSurvol();
  // The menu is released through a posted message rather than here, so it stays alive until the
  // bar handles that message.
  Barre->PostMessage(ZV_LIBERER_MENU_SOUS_AFFICHAGES, Int64(reinterpret_cast<intptr_t>(Menu)));
}

TPopupMenu* TGraphicTab::CreerMenuSousAffichages() {
  // Owned by the bar, which frees it on its private message: the tab may be gone by then.
  auto Menu = TPossede<TPopupMenu>(new TPopupMenu(FBarre));
  // An object without a child collection gives an empty menu; null is returned only when filling
  // throws. In that case TPossede still holds the partly filled menu, as Detacher has not been
  // reached.
  try {
    if (TCollectionAffichage* const Fille = FObjetAffichage->GetCollectionFille())
      RemplirMenu(Menu.Get(), Menu->Items(), Fille);
  } catch (const Exception&) {
    // The hover delay has already elapsed, so with the timer still running each later tick over
    // the tab would try the same fill again.
    TZvControleCollectionAffichage::ArreterSurvol();
    return nullptr;
  }
  return Menu.Detacher();
}

// Walks the collection recursively and skips objects that are not visible. An object with visible
// children becomes a submenu and gets no click handler of its own; the others activate their
// object when chosen. AMenu owns the items at every depth, while AParent is where they hang.
void TGraphicTab::RemplirMenu(TPopupMenu* AMenu, TMenuItem* AParent, TCollectionAffichage* ACollection) {
  for (Integer I = 0; I < ACollection->Nombre(); ++I) {
    TObjetAffichage* const Objet = ACollection->Items(I);
    if (!Objet->EstVisibleCoche()) continue;
    auto* const Item = new TMenuItem(AMenu);
    AParent->Add(Item);
    Item->SetCaption(Objet->GetLibelle().isEmpty()
                         ? Objet->GetIdentifiant() + ZvControleCollectionAffichage_RS_OubliDescription.Chaine()
                         : Objet->GetLibelle());
    TCollectionAffichage* const Fille = Objet->GetCollectionFille();
    if (Fille && Fille->ADesElementsVisiblesChecked()) {
      RemplirMenu(AMenu, Item, Fille);
      continue;
    }
    // The menu belongs to the bar and can outlive this tab, so the handler holds a guarded pointer
    // and does nothing once the tab is gone.
    const QPointer<TGraphicTab> Onglet(this);
    Item->OnClick = [Onglet, Objet](TObject*) {
      if (Onglet) Onglet->ActiverDepuisMenu(Objet);
    };
  }
}

// Consent is asked for the tab, although the object activated is one of its descendants. The bar
// is guarded because activation may destroy it, and it then refreshes only the activation, without
// comparing its tabs with the collection.
void TGraphicTab::ActiverDepuisMenu(TObjetAffichage* AObjet) {
  const QPointer<TZvControleCollectionAffichage> Barre(FBarre);
  if (Barre->DemanderActivationPage(this) && ActiverObjetAffichage(AObjet, true, true) && Barre)
    Barre->MettreAJourOnglets(true);
}

// TUTabTimer

std::unique_ptr<TUTabTimer>& TUTabTimer::Unique() {
  static std::unique_ptr<TUTabTimer> Instance;
  return Instance;
}

// Null until a tab has been hovered or has shown a menu. Code that merely stops or clears the
// timer uses this one, so as not to create it for nothing.
TUTabTimer* TUTabTimer::Instance() { return Unique().get(); }

TUTabTimer* TUTabTimer::InstanceCreee() {
  if (!Unique()) Unique().reset(new TUTabTimer());
  return Unique().get();
}

// The QTimer is a child of the application object, which deletes it, whereas this instance is
// static and lasts until the process ends. SetEnabled therefore tests FTimer before using it.
TUTabTimer::TUTabTimer() : FTimer(new QTimer(QCoreApplication::instance())) {
  FTimer->setInterval(IntervalleSurvol);
  QObject::connect(FTimer, &QTimer::timeout, [this] { Tick(); });
}

void TUTabTimer::SetEnabled(bool AValeur) {
  if (!FTimer) return;
  if (AValeur)
    FTimer->start();
  else
    FTimer->stop();
}

// Each tick is in one of three states: a menu is open and is watched, a menu is closing and
// nothing is done, or no menu exists and the delay is checked. The timer stops itself when no
// window of the application is active or the tab can no longer show a menu.
void TUTabTimer::Tick() {
  TGraphicTab* const Onglet = FOnglet;
  if (!QApplication::activeWindow() || !Onglet || !Onglet->GetAvecMenuSurvol() ||
      Onglet->ComponentState().Contient(TComponentStateItem::csDestroying)) {
    SetEnabled(false);
    return;
  }
  if (QWidget* const Menu = QApplication::activePopupWidget()) {
    SurveillerMenuOuvert(Menu);
    return;
  }
  // The menu has closed, its call has not returned yet.
  if (FMenuEnCours) return;
  const QPoint Curseur = QCursor::pos();
  const TPoint Point{Curseur.x(), Curseur.y()};
  // The delay runs from FDebut, not from the last tick, so the menu opens on the first tick after
  // it has passed, up to one interval late.
  if (Onglet->EstSousPoint(Point, true) && THorlogeApplication::Maintenant() - FDebut > FDelai) {
    bool Gere = false;
    Onglet->AfficherMenuSurvol(Onglet->ScreenToClient(Point), Gere);
  }
}

// The menu stays open while the cursor is over its tab, the tab's annex zone or any menu window,
// and also when it is over no widget of the application. Anywhere else closes it.
void TUTabTimer::SurveillerMenuOuvert(QWidget* AMenu) {
  const QPoint Curseur = QCursor::pos();
  const TPoint Point{Curseur.x(), Curseur.y()};
  QWidget* const SousCurseur = QApplication::widgetAt(Curseur);
  if (!SousCurseur) return;
  TZvControleCollectionAffichage* const Barre = FOnglet->GetBarre();
  // The point alone is not enough: another widget may cover the tab at that place, so the widget
  // under the cursor must also belong to the bar.
  if (EstDansBarre(SousCurseur, Barre) && (FOnglet->EstSousPoint(Point, true) || FOnglet->PointDansZoneAnnexe(Point)))
    return;
  if (qobject_cast<QMenu*>(SousCurseur->window())) return;
  AMenu->close();
  const auto DansBarre = [&Point](TZvControleCollectionAffichage* ABarre) {
    return ABarre && ABarre->ClientRect().Contains(ABarre->ScreenToClient(Point));
  };
  // Over this bar or its twin the timer goes on with its old start, so the next tab can open its
  // menu at once. Elsewhere the hover is over, and a later one has to wait the full delay again.
  if (!DansBarre(Barre) && !DansBarre(Barre->GetJumelageControleGroupeEtOnglets())) {
    FDebut = THorlogeApplication::Maintenant();
    SetEnabled(false);
  }
}

// TZvControleCollectionAffichage

TZvControleCollectionAffichage::TZvControleCollectionAffichage(TComponent* AOwner)
    : TZvCustomSkinPanel(AOwner), FClasseOnglet(CreerGraphicTab) {
  SetParentFont(false);
  SetParentBackground(false);
  SetColor(GetCouleurFondClair());
  SetHeight(HauteurBarre);
  SetBevelOuter(TBevelCut::bvNone);
}

TZvControleCollectionAffichage::~TZvControleCollectionAffichage() {
  // The twin may have been paired with another bar since, so its link is cleared only if it still
  // points here.
  if (FJumelage && FJumelage->FJumelage == this) FJumelage->FJumelage = nullptr;
  LibererOnglets();
}

void TZvControleCollectionAffichage::ArreterSurvol() {
  if (TUTabTimer* const Minuterie = TUTabTimer::Instance()) Minuterie->SetEnabled(false);
}

void TZvControleCollectionAffichage::SetJumelageControleGroupeEtOnglets(TZvControleCollectionAffichage* ABarre) {
  if (FJumelage && FJumelage->FJumelage == this) FJumelage->FJumelage = nullptr;
  FJumelage = ABarre;
  if (ABarre) ABarre->FJumelage = this;
}

void TZvControleCollectionAffichage::SetLook(TypeLook ALook) {
  FLook = ALook;
  RepositionnerOnglets();
  Invalidate();
}

void TZvControleCollectionAffichage::SetOrientation(TOrientationGraphicTab AOrientation) {
  FOrientation = AOrientation;
  RepositionnerOnglets();
}

void TZvControleCollectionAffichage::SetLargeurReserveeDroite(Integer AValeur) {
  FLargeurReserveeDroite = AValeur;
  RepositionnerOnglets();
}

void TZvControleCollectionAffichage::SetModeParametrage(TypeTreeMode AMode) {
  FModeParametrage = AMode;
  RepositionnerOnglets();
  Invalidate();
  if (OnNotifyTreeSettings) OnNotifyTreeSettings(this, AMode);
}

std::optional<TypeDicoDebug> TZvControleCollectionAffichage::GetInfosDebug(TypeEnsembleDebugGenerique AGenres) {
  return FInfoDebug ? FInfoDebug->GetInfosDebug(AGenres) : std::nullopt;
}

TColor TZvControleCollectionAffichage::GetCouleurFondBarre() { return GetColor(); }

void TZvControleCollectionAffichage::LibererOnglets() {
  // The timer has to forget its tab before the tabs are freed, otherwise its next tick would use a
  // destroyed one.
  if (TUTabTimer* const Minuterie = TUTabTimer::Instance())
    if (std::find(FOnglets.begin(), FOnglets.end(), Minuterie->GetOnglet()) != FOnglets.end())
      Minuterie->SetOnglet(nullptr);
  for (TGraphicTab* const Onglet : FOnglets)
    Onglet->Free();
  FOnglets.clear();
}

TGraphicTab* TZvControleCollectionAffichage::CreerOnglet(TObjetAffichage* AObjet) {
  TGraphicTab* const Onglet = FClasseOnglet(this, AObjet);
  Onglet->Initialiser();
  return Onglet;
}

void TZvControleCollectionAffichage::AffecterCollection(TCollectionAffichage* ACollection) {
  FCollection = ACollection;
  // Forgetting the last activated object lets the same one be activated again after a reassignment
  // without tripping the check in ActiverPage.
  FDernierActive = nullptr;
  FGroupes = EstBarreGroupes() ? dynamic_cast<TGroupesDeTravail*>(ACollection) : nullptr;
  ArreterSurvol();
  TGraphicTab* const Onglet = ConstruireOnglets();
  if (GetEnabled() && Onglet) ActiverPage(Onglet, true);
}

// Rebuilds the tabs from nothing and returns the one of the current object, or null if it has
// none. With A, B and C where C is hidden, FOnglets becomes B, A; the layout reads it backwards
// and shows A, then B.
TGraphicTab* TZvControleCollectionAffichage::ConstruireOnglets() {
  LibererOnglets();
  if (!FCollection) return nullptr;
  const TObjetAffichage* const Courant = FCollection->GetObjetAffichageCourant();
  // A missing, hidden or inaccessible current object is replaced by the first visible one met in
  // the loop, which is the last visible one of the collection. A disabled bar chooses nothing.
  bool Choisir = GetEnabled() && (!Courant || !Courant->EstVisibleCoche() || !Courant->GetAccessible());
  TGraphicTab* Resultat = nullptr;
  for (Integer I = FCollection->Nombre() - 1; I >= 0; --I) {
    TObjetAffichage* const Objet = FCollection->Items(I);
    if (!Objet->EstVisibleCoche()) continue;
    FOnglets.push_back(CreerOnglet(Objet));
    if (Choisir) {
      FCollection->SetObjetAffichageCourant(Objet);
      Choisir = false;
    }
    if (!Resultat && Objet->EstCourant()) Resultat = FOnglets.back();
  }
  RepositionnerOnglets();
  return Resultat;
}

// With AActivationSeule the tabs are left as they are and only the activation is refreshed.
// Otherwise they are matched with the collection, reusing those that still serve: tabs C, A for a
// collection A, B, C keep C at 0, receive B at 1 and find A already at 2.
void TZvControleCollectionAffichage::MettreAJourOnglets(bool AActivationSeule) {
  if (!FCollection) return;
  if (!AActivationSeule) {
    // Starts with all the tabs and loses each one whose object is still visible; what remains at
    // the end is to be freed.
    std::vector<TGraphicTab*> Candidats = FOnglets;
    size_t Position = 0;
    for (Integer I = FCollection->Nombre() - 1; I >= 0; --I) {
      TObjetAffichage* const Objet = FCollection->Items(I);
      TGraphicTab* const Onglet = GetOngletDeObjet(Objet);
      if (!Objet->EstVisibleCoche()) continue;
      if (Onglet) {
        std::erase(Candidats, Onglet);
        const auto Actuelle = std::find(FOnglets.begin(), FOnglets.end(), Onglet);
        // Places before Position are already settled, so a misplaced tab can only be further on,
        // and erasing it does not shift the insertion point.
        if (size_t(Actuelle - FOnglets.begin()) != Position) {
          FOnglets.erase(Actuelle);
          FOnglets.insert(FOnglets.begin() + std::ptrdiff_t(Position), Onglet);
        }
        Onglet->SetEnabled(Objet->GetAccessible() && GetEnabled());
      } else
        FOnglets.insert(FOnglets.begin() + std::ptrdiff_t(Position), CreerOnglet(Objet));
      ++Position;
    }
    TUTabTimer* const Minuterie = TUTabTimer::Instance();
    for (TGraphicTab* const Onglet : Candidats) {
      if (Minuterie && Minuterie->GetOnglet() == Onglet) Minuterie->SetOnglet(nullptr);
      std::erase(FOnglets, Onglet);
      Onglet->Free();
    }
  }
  // The tabs are laid out before ActiverPage so that its listener finds them in place. The call
  // after this block also serves when no tab matches the current object.
  if (TGraphicTab* const Onglet = GetOngletDeObjet(FCollection->GetObjetAffichageCourant())) {
    RepositionnerOnglets();
    ActiverPage(Onglet, false);
  }
  RepositionnerOnglets();
}

TGraphicTab* TZvControleCollectionAffichage::GetOngletDeObjet(const TObjetAffichage* AObjet) const {
  if (!AObjet) return nullptr;
  const auto Trouve = std::find_if(FOnglets.begin(), FOnglets.end(), [AObjet](const TGraphicTab* AOnglet) {
    return AOnglet->GetObjetAffichage() == AObjet;
  });
  return Trouve == FOnglets.end() ? nullptr : *Trouve;
}

TGraphicTab* TZvControleCollectionAffichage::GetOngletParIdentifiant(const String& AId) const {
  const String Cherche = AnsiUpperCase(AId);
  const auto Trouve = std::find_if(FOnglets.begin(), FOnglets.end(), [&Cherche](const TGraphicTab* AOnglet) {
    return AnsiUpperCase(AOnglet->GetObjetAffichage()->GetIdentifiant()) == Cherche;
  });
  return Trouve == FOnglets.end() ? nullptr : *Trouve;
}

// Finds the tab and also activates the object the address leads to. Returns null if the address
// cannot be split, its first part matches no tab, that tab is already current and AForcer is
// false, or activation fails.
TGraphicTab* TZvControleCollectionAffichage::GetOngletParAdresse(const String& AAdresse, bool AForcer) {
  const std::optional<QStringList> Parties = TFabriqueurAdresseCollection::SplitAdresse(AAdresse);
  if (!Parties || Parties->isEmpty() || !FCollection) return nullptr;
  TObjetAffichage* Courant = FCollection->GetObjetAffichageCourant();
  TGraphicTab* const Resultat = GetOngletParIdentifiant(Parties->first());
  if (!Resultat) return nullptr;
  if (Courant == Resultat->GetObjetAffichage() && !AForcer) return nullptr;
  TObjetAffichage* Cible = Resultat->GetObjetAffichage();
  for (qsizetype I = 1; I < Parties->size(); ++I) {
    // An address deeper than the tree stops at its last level.
    TCollectionAffichage* const Fille = Cible->GetCollectionFille();
    if (!Fille) break;
    // Courant goes down the current path in step with Cible, so that both are at the same depth
    // when compared below. With three parts and a tree of two levels, the loop breaks before
    // moving either one past the second level.
    TCollectionAffichage* const FilleCourant = Courant ? Courant->GetCollectionFille() : nullptr;
    Courant = FilleCourant ? FilleCourant->GetObjetAffichageCourant() : nullptr;
    TObjetAffichage* const Enfant = Fille->GetItemFromID(Parties->at(I));
    // An unknown identifier falls back on the current object of that level; the search fails only
    // if there is none.
    Cible = Enfant ? Enfant : Fille->GetObjetAffichageCourant();
    if (!Cible) return nullptr;
  }
  const QPointer<TZvControleCollectionAffichage> Garde(this);
  if (!ActiverObjetAffichage(Cible, Cible != Courant, true) || !Garde) return nullptr;
  RepositionnerOnglets();
  ActiverPage(Resultat, true);
  return Resultat;
}

bool TZvControleCollectionAffichage::DemanderActivationPage(TGraphicTab* AOnglet) {
  bool Activer = true;
  if (OnQueryPageActivate) OnQueryPageActivate(this, AOnglet->GetObjetAffichage(), Activer);
  return Activer;
}

// Does not activate the object itself: it records it, repaints and notifies. All tabs are
// repainted because the former current one and the separators change too. The listener is called
// last, so nothing here is touched after it.
void TZvControleCollectionAffichage::ActiverPage(TGraphicTab* AOnglet, bool) {
  // The developer's check: a display activated twice in a row means an activation done twice by the code.
  if (OptionsLibrairies().GuiNorvik.CheckCtrlOngletsEtAffichagesActivate)
    NORVIK_ASSERTION(AOnglet->GetObjetAffichage() != FDernierActive,
                     Format(ZvControleCollectionAffichage_RS_ActivationsConsecutives,
                            {AOnglet->GetObjetAffichage()->GetIdentifiant()}));
  FDernierActive = AOnglet->GetObjetAffichage();
  Invalidate();
  for (TGraphicTab* const Onglet : FOnglets)
    Onglet->Invalidate();
  if (OnPageActivate) OnPageActivate(this, AOnglet->GetObjetAffichage());
}

void TZvControleCollectionAffichage::RepositionnerOnglets() {
  if (ComponentState().Contient(TComponentStateItem::csDesigning)) return;
  FLargeurAnnexes = 0;
  const bool Horizontal = FOrientation == TOrientationGraphicTab::OGT_Horizontal;
  const Integer Disponible = Horizontal ? Width() - FLargeurAnnexes - FLargeurReserveeDroite : Height();
  Byte Mode = 1;
  // Keeps the first mode whose labels fit with room to spare. For 300 available, full labels of
  // 320 and short ones of 250 give mode 1. If the short ones need 310, mode 1 stays as the default
  // and the horizontal layout narrows the tabs.
  for (Byte Essai : {Byte(0), Byte(1)}) {
    Integer Somme = 0;
    for (TGraphicTab* const Onglet : FOnglets)
      Somme += Onglet->GetLargeurNecessaire(Essai);
    if (Somme < Disponible) {
      Mode = Essai;
      break;
    }
  }
  const bool ModeChange = Mode != FModeLibelle;
  // Must be set before the tabs are placed, as AjusterTaille reads the mode back from the bar.
  FModeLibelle = Mode;
  if (Horizontal)
    RepositionnerHorizontal(Disponible);
  else
    RepositionnerVertical();
  if (ModeChange) SurChangementModeLibelle();
}

void TZvControleCollectionAffichage::RepositionnerVertical() {
  Integer Total = 0;
  for (auto Onglet = FOnglets.rbegin(); Onglet != FOnglets.rend(); ++Onglet) {
    (*Onglet)->SetTop(Total);
    (*Onglet)->AjusterTaille();
    Total += (*Onglet)->Height();
  }
  FLargeurOnglets = Total;
}

// The current tab keeps its full width and the others share what is left. With 250 available, a
// current tab of 100 and two others of 150, the ratio is 150 / 300 = 0.5 and each of them gets 75.
void TZvControleCollectionAffichage::RepositionnerHorizontal(Integer ADisponible) {
  Integer Total = 0;
  Integer TotalAutres = 0;
  Integer LargeurCourant = 0;
  for (TGraphicTab* const Onglet : FOnglets) {
    // Restores the natural width first; otherwise a reduction from an earlier layout would be
    // reduced again.
    Onglet->AjusterTaille();
    Total += Onglet->Width();
    if (Onglet->EstCourant())
      LargeurCourant = Onglet->Width();
    else
      TotalAutres += Onglet->Width();
  }
  const bool Reduire = Total > ADisponible && TotalAutres > 0;
  // If the current tab alone exceeds the room, the ratio stops at 0 and the others get no width.
  // Reduire requires TotalAutres to be positive, which also rules out a division by zero.
  const double Ratio = Reduire ? std::max(0.0, double(ADisponible - LargeurCourant) / TotalAutres) : 1.0;
  Integer Gauche = 0;
  for (auto Onglet = FOnglets.rbegin(); Onglet != FOnglets.rend(); ++Onglet) {
    const Integer Largeur = (*Onglet)->EstCourant() ? (*Onglet)->Width() : Integer((*Onglet)->Width() * Ratio);
    (*Onglet)->SetBounds(Gauche, 0, Largeur, Height());
    Gauche += Largeur;
  }
  FLargeurOnglets = Gauche + FLargeurAnnexes + FLargeurReserveeDroite;
}

void TZvControleCollectionAffichage::AnnulerSurvol() {
  TUTabTimer* const Minuterie = TUTabTimer::Instance();
  if (!Minuterie) return;
  TGraphicTab* const Onglet = Minuterie->GetOnglet();
  const QPoint Curseur = QCursor::pos();
  // MouseLeave held back its notification while the menu was open, so it is replayed here if the
  // cursor has left the tab. If the cursor is still on it, the tab keeps its hover look.
  if (Onglet && !Onglet->EstSousPoint(TPoint{Curseur.x(), Curseur.y()}, true)) Onglet->MouseLeave();
  Minuterie->SetOnglet(nullptr);
  Minuterie->SetEnabled(false);
}

void TZvControleCollectionAffichage::Paint() {
  Canvas().Brush().SetColor(GetCouleurFondBarre());
  Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas().FillRect(ClientRect());
}

void TZvControleCollectionAffichage::EnabledChanged() {
  TZvCustomSkinPanel::EnabledChanged();
  for (TGraphicTab* const Onglet : FOnglets)
    Onglet->SetEnabled(GetEnabled() && Onglet->GetObjetAffichage()->GetAccessible());
  // A disabled bar has no current object. Enabling it again does not bring one back here.
  if (!GetEnabled()) {
    if (FCollection) FCollection->SetObjetAffichageCourant(nullptr);
    ArreterSurvol();
  }
  RepositionnerOnglets();
}

void TZvControleCollectionAffichage::Resize() {
  TZvCustomSkinPanel::Resize();
  RepositionnerOnglets();
  Invalidate();
}

void TZvControleCollectionAffichage::ChangeScale(Integer AM, Integer AD) {
  TZvCustomSkinPanel::ChangeScale(AM, AD);
  Font().SetPixelsPerInch(GetPixelsPerInch());
}

void TZvControleCollectionAffichage::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage != ZV_LIBERER_MENU_SOUS_AFFICHAGES) {
    TZvCustomSkinPanel::MessageRecu(AMessage, AWParam, ALParam);
    return;
  }
  // The address is only compared with the bar's components and is not dereferenced until one
  // matches. The loop must end right after Free, which changes the component list.
  auto* const Menu = reinterpret_cast<TPopupMenu*>(intptr_t(AWParam));
  // Only a menu the bar still owns: one freed with its owner cannot come back here.
  for (Integer I = 0; I < ComponentCount(); ++I)
    if (Components(I) == Menu) {
      Menu->Free();
      return;
    }
}
