/*
 * Completes a popup menu just before it is shown and renders menu items as painted rows, as
 * pictures and fonts of Qt actions, and as HTML. Popup runs the caller's preparation, adds a
 * search item on top when enough commands are offered, shows the menu, then reports its closing.
 * The search itself is reached through one shared reference, looked up at the click, so it may be
 * set after menus are built. The search item is recognised by its tag and position, not by a
 * stored pointer.
 */
#include "controles/menus/ZvPopupMenu.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "html/ZvHTMLUtils.h"
#include "plateforme/ALaSortie.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>

namespace {

// The local static is built at first use, so the reference can be set whatever the initialisation
// order of other globals.
IRef<IInstanciateurSearchPopupMenuItem>& InstanciateurRecherche() {
  static IRef<IInstanciateurSearchPopupMenuItem> Instanciateur;
  return Instanciateur;
}

constexpr TColor CouleurFondMenu = CouleurHtml(0xF9F9F9);

// Margins of the check-mark column at 96 DPI.
constexpr Integer MargeCocheHorizontale = 4;
constexpr Integer MargeCocheVerticale = 2;

bool EstCommande(const TMenuItem* AItem) { return AItem->OnClick || AItem->GetAction(); }

// An item with neither command nor sub-items is styled as a heading. The walk up to the root turns
// an item red when a menu above it is hidden, even if its own flag is visible; red wins over grey.
String StyleCellule(const TMenuItem* AItem, Integer ANiveau, bool APremiere) {
  String Style = u"padding-left: %1px;"_s.arg(ANiveau * 20);
  if (!EstCommande(AItem) && AItem->Count() == 0) Style += u"text-align: center; font-weight: bold;"_s;
  bool Cache = false;
  for (const TMenuItem* Item = AItem; Item; Item = Item->GetParent())
    if (!Item->GetVisible()) Cache = true;
  if (Cache)
    Style += u"color: red;"_s;
  else if (!AItem->GetEnabled())
    Style += u"color: gray;"_s;
  if (APremiere) Style += u"border-top: 1px;"_s;
  return Style;
}

// Widths read top, right, bottom, left. The bottom line goes under an item with sub-items and
// under the last item of a sub-menu; being last at level 0 is not enough.
String StyleCadre(const TMenuItem* AItem, Integer ANiveau) {
  String Style = u"border-color: gray; padding-left: 5px; padding-right: 5px;"_s;
  const TMenuItem* const Parent = AItem->GetParent();
  const bool Dernier = ANiveau > 0 && Parent && Parent->IndexOf(AItem) == Parent->Count() - 1;
  return Style + (Dernier || AItem->Count() > 0 ? u"border-width: 0 1 1 1px;"_s : u"border-width: 0 1 0 1px;"_s);
}

void LignesHtml(const TMenuItem* AParent, Integer ANiveau, String& ALignes) {
  for (Integer I = 0; I < AParent->Count(); ++I) {
    const TMenuItem* const Item = AParent->Items(I);
    String Texte;
    if (Item->IsLine()) {
      Texte = u"-----------------"_s;
    } else {
      Texte = Item->GetCaption();
      // The access key mark must go before encoding, which would turn it into an entity: "&Ouvrir"
      // gives "Ouvrir".
      const qsizetype Esperluette = Texte.indexOf(u'&');
      if (Esperluette >= 0) Texte.remove(Esperluette, 1);
      Texte = EncoderTexteHtml(Texte);
    }
    // Passing the three values together replaces them in one pass, so a "%1" inside a caption
    // stays text. ALignes is shared by the whole recursion, so only the very first row finds it
    // empty and gets the top border.
    String Ligne = u"<td style=\"%1\"><div style=\"%2\">%3</div></td>"_s.arg(
        StyleCellule(Item, ANiveau, ALignes.isEmpty()), StyleCadre(Item, ANiveau), Texte);
    if (Item->GetShortCut() != 0)
      Ligne += u"<td>%1</td>"_s.arg(SequenceQt(Item->GetShortCut()).toString(QKeySequence::PortableText));
    ALignes += u"<tr>%1</tr>"_s.arg(Ligne);
    LignesHtml(Item, ANiveau + 1, ALignes);
  }
}

}  // namespace

void SetInstanciateurSearchPopupMenuItem(const IRef<IInstanciateurSearchPopupMenuItem>& AInstanciateur) {
  InstanciateurRecherche() = AInstanciateur;
}

IRef<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() { return InstanciateurRecherche(); }

void TDrawMenuItem::DessinerItem(TCanvas& ACanvas, const TRect& ARect, TOwnerDrawState AState) {
  if (OnAdvancedDrawItem) OnAdvancedDrawItem(this, ACanvas, ARect, AState);
}

void TDrawMenuItem::PreparerActionQt(QAction& AAction) {
  if (InfoChar.Initialized()) AAction.setIcon(QIcon(QPixmap::fromImage(InfoCharVersBitmapMenu(InfoChar)->Image())));
  // Starting from the action's own font keeps its family and size; bold and italic are set either
  // way, so a style removed from the item also leaves the action.
  QFont Police = AAction.font();
  Police.setBold(StylePolice.Contient(TFontStyle::fsBold));
  Police.setItalic(StylePolice.Contient(TFontStyle::fsItalic));
  AAction.setFont(Police);
}

void DessinerItemMenu(TDrawMenuItem* AItem, TCanvas& ACanvas, const TRect& ARect, TOwnerDrawState AState) {
  using enum TOwnerDrawStateItem;
  const bool Grise = AState.Contient(odGrayed) || AState.Contient(odDisabled) || AState.Contient(odInactive);
  const bool Choisi = AState.Contient(odSelected);
  ACanvas.Font().SetColor(Grise ? clGrayText : clBlack);
  ACanvas.Brush().SetColor(!Choisi ? CouleurFondMenu : Grise ? CouleurHtml(0x95CBFB) : CouleurHtml(0x91C8F7));
  ACanvas.FillRect(ARect);
  const Integer L = AdapterDPIEcran(MargeCocheHorizontale), R = L;
  const Integer T = AdapterDPIEcran(MargeCocheVerticale), B = T;
  // With both vertical margins equal, S is the row height. At 96 DPI a row 22 high gives L = R = 4
  // and S = 22: the glyph area runs from 4 to 30 and the caption starts at 30, with or without a
  // glyph.
  const Integer S = ARect.Height() + B - T;
  // Only after FillRect, which needs a solid brush; the caption is then drawn over the background
  // without filling behind it.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  if (AItem->InfoChar.Initialized())
    DessinerInfoChar(ACanvas, Rect(ARect.Left + L, ARect.Top + T, ARect.Left + L + S + R, ARect.Bottom - B),
                     AItem->InfoChar, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter, clNone);
  ACanvas.Font().SetStyle(AItem->StylePolice);
  TRect Legende = ARect;
  Legende.Left += L + S + R;
  DessinerTexteCentre(ACanvas, Legende, AItem->GetCaption(), TAlignment::taLeftJustify,
                      {TOptionTexte::otLigneUnique, TOptionTexte::otPrefixes}, clNone);
}

TZvPopupMenu::TZvPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}

// The menu owns the new item; the returned pointer is only borrowed.
TDrawMenuItem* TZvPopupMenu::AjouterItem(const String& ACaption, TNotifyEvent AOnClick, Integer APosition) {
  auto* const Item = new TDrawMenuItem(this);
  Item->SetCaption(ACaption);
  Item->TexteRecherche = ACaption;
  Item->OnClick = std::move(AOnClick);
  if (APosition == -1)
    Items()->Add(Item);
  else
    Items()->Insert(APosition, Item);
  return Item;
}

TDrawMenuItem* TZvPopupMenu::AjouterItemAvecGlyphe(const String& ACaption, const TypeInfoChar& AInfoChar,
                                                   TNotifyEvent AOnClick, Integer APosition) {
  TDrawMenuItem* const Item = AjouterItem(ACaption, std::move(AOnClick), APosition);
  Item->InfoChar = AInfoChar;
  // This handler is also what makes GetDessinPropre true; without it the glyph only reaches the Qt
  // action.
  Item->OnAdvancedDrawItem = DessinerItemMenu;
  return Item;
}

void TZvPopupMenu::PreparerRecherche() {
  TMenuItem* const Racine = Items();
  // The count stops at 16, which is enough to decide.
  if (Racine->Count() == 0 ||
      CompterCommandesMenu(Racine, NombreCommandesSansRecherche) <= NombreCommandesSansRecherche)
    return;
  if (!GetItemRecherche()) {
    TDrawMenuItem* const Recherche = AjouterItemAvecGlyphe(
        RS_ChercherDansCeMenu.Chaine(),
        TypeInfoChar::CreateBasic(C_icon_search, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
        [this](TObject*) { Chercher(); }, 0);
    Recherche->SetTag(TagItemRecherche);
    Recherche->StylePolice = TFontStyles{TFontStyle::fsItalic};
    Recherche->SetAutoHotkeys(TMenuItemAutoFlag::maManual);
    // Index 0 is now the search item. A line already following it serves as separator, shown again
    // in case it was hidden, so that two lines never meet there.
    if (Racine->Count() > 1 && Racine->Items(1)->IsLine()) {
      Racine->Items(1)->SetVisible(true);
    } else {
      auto* const Separateur = new TMenuItem(this);
      Separateur->SetCaption(u"-"_s);
      Racine->Insert(1, Separateur);
    }
  }
  // Items inserted above an earlier search item push it down, and a new one is then made at the
  // top. From X, search, line the steps above give search, line, X, search, line; the old pair at
  // 3 and 4 is removed here.
  for (Integer I = 2; I < Racine->Count(); ++I) {
    TMenuItem* const Item = Racine->Items(I);
    if (Item->GetTag() != TagItemRecherche) continue;
    // The line goes first: freeing the item before it would shift the line to index I.
    if (I + 1 < Racine->Count() && Racine->Items(I + 1)->IsLine()) Racine->Items(I + 1)->Free();
    Item->Free();
    break;
  }
}

TDrawMenuItem* TZvPopupMenu::GetItemRecherche() const {
  TMenuItem* const Racine = Items();
  if (Racine->Count() == 0 || Racine->Items(0)->GetTag() != TagItemRecherche) return nullptr;
  return dynamic_cast<TDrawMenuItem*>(Racine->Items(0));
}

void TZvPopupMenu::Chercher() {
  // The local reference keeps the search alive during the call, even if another one is set
  // meanwhile.
  if (const IRef<IInstanciateurSearchPopupMenuItem> Instanciateur = GetInstanciateurSearchPopupMenuItem())
    Instanciateur->ChercherDansMenu(this);
}

// The position is stored first so that OnInitBeforePopup can read it, and that event precedes the
// count so that items it adds or hides are taken into account.
void TZvPopupMenu::Popup(Integer AX, Integer AY) {
  FPositionPopup = Point(AX, AY);
  if (OnInitBeforePopup) OnInitBeforePopup(this);
  PreparerRecherche();
  // Created only now, so an exception in the preparation above does not report a closing.
  const TALaSortie Fermer([this] { DoPopupClosed(); });
  TPopupMenu::Popup(AX, AY);
}

void TZvPopupMenu::DoPopupClosed() {
  if (OnPopupClosed) OnPopupClosed(this);
}

Integer CompterCommandesMenu(const TMenuItem* AItem, Integer ALimite) {
  Integer Nombre = 0;
  for (Integer I = 0; I < AItem->Count() && Nombre <= ALimite; ++I) {
    const TMenuItem* const Item = AItem->Items(I);
    if (!Item->GetVisible()) continue;
    // A sub-menu counts through its contents, not for itself, and gets only the remaining
    // allowance: with a limit of 15 and 10 found, it is called with 5, returns at most 6, and the
    // total of 16 ends the loop. Disabled commands count too.
    if (Item->Count() > 0)
      Nombre += CompterCommandesMenu(Item, ALimite - Nombre);
    else if (EstCommande(Item))
      ++Nombre;
  }
  return Nombre;
}

String GetHtmlMenu(const TMenu* AMenu) {
  String Lignes;
  LignesHtml(AMenu->Items(), 0, Lignes);
  return Lignes.isEmpty() ? String() : u"<table cellpadding=\"0\">"_s + Lignes + u"</table>"_s;
}

std::unique_ptr<TBitmap> InfoCharVersBitmapMenu(const TypeInfoChar& AInfoChar) {
  const Integer Cote = GetHauteurCocheMenu();
  auto Bitmap = std::make_unique<TBitmap>(Cote, Cote);
  // The glyph does not cover the whole square, so the background is painted first.
  Bitmap->Canvas().Brush().SetColor(CouleurFondMenu);
  Bitmap->Canvas().FillRect(Rect(0, 0, Cote, Cote));
  DessinerInfoChar(Bitmap->Canvas(), Rect(0, 0, Cote, Cote), AInfoChar, TAlignment::taCenter,
                   TVerticalAlignment::taVerticalCenter, CouleurFondMenu);
  return Bitmap;
}
