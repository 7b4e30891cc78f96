/*
 * Draws a label whose font, colours and transparency follow a style, whose hint can follow its
 * caption, and whose text can be shortened to its width. AppliquerStyle rebuilds the look from the
 * style and the hover flag; style, mouse and font changes go through it, and FEnApplicationStyle
 * stops its own changes from starting it again. Paint takes over just for a caption wider than the
 * label with an ellipsis position set, and otherwise leaves the drawing to TCustomLabel.
 */
#include "controles/controles/ZvLabel.h"

#include "controles/controles/ZvCurseurs.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "plateforme/ALaSortie.h"
#include "vcl/graphiques/DebutQuiTient.h"

namespace {

// ATexte cut in its middle to ALargeur: as much as fits of what precedes its last separator, "...", then its last
// element whole. Null without separator, or when the last element alone is too wide: the caller cuts the end.
String CheminRaccourci(TCanvas& ACanvas, const String& ATexte, Integer ALargeur) {
  // The later of the two separators counts, and it stays in Fin: "C:\a\b.txt" gives the end
  // "...\b.txt" and leaves "C:\a" to be shortened.
  const qsizetype Separateur = std::max(ATexte.lastIndexOf(u'\\'), ATexte.lastIndexOf(u'/'));
  if (Separateur < 0) return String();
  const String Fin = u"..."_s + ATexte.mid(Separateur);
  if (ACanvas.TextWidth(Fin) > ALargeur) return String();
  return DebutQuiTient(ATexte.left(Separateur), Fin, ALargeur,
                       [&](const String& AMorceau) { return ACanvas.TextWidth(AMorceau); });
}

}  // namespace

TZvCustomLabel::TZvCustomLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
  SetTransparent(true);
  SetParentColor(false);
  SetParentFont(false);
  SetParentShowHint(false);
  SetWidth(20);
  SetShowAccelChar(false);
  AppliquerStyle(false);
}

void TZvCustomLabel::SetLblStyle(TypeLblStyle AValeur) {
  FLblStyle = AValeur;
  AppliquerStyle(false);
}

void TZvCustomLabel::SetHint(const String& AHint) {
  TControl::SetHint(AHint);
  // A hint set here ends the automatic one. TextChanged calls TControl::SetHint directly so that
  // following the caption keeps the flag.
  FHintAutomatique = false;
}

bool TZvCustomLabel::EstLien() const {
  return FLblStyle == TypeLblStyle::lHyperText || FLblStyle == TypeLblStyle::lBaseConnaissance;
}

void TZvCustomLabel::AppliquerStyle(bool ASurvol) {
  if (FEnApplicationStyle) return;
  FEnApplicationStyle = true;
  const TALaSortie Fin([this] { FEnApplicationStyle = false; });
  TFont Police;
  // The changes are made on a copy, so the label receives one finished font at SetFont.
  Police.Assign(Font());
  const bool Souligne = ASurvol && GetEnabled();
  switch (FLblStyle) {
  case TypeLblStyle::lDefault: InitialiserPolice(&Police, {}, 8, GetCouleurTexte(GetEnabled())); break;
  case TypeLblStyle::lHyperText: {
    // Only the default text colour turns blue; any other colour already on the font is kept.
    if (Police.GetColor() == clWindowText) Police.SetColor(GetCouleurBleuTheme());
    TFontStyles Style = Police.GetStyle();
    if (Souligne)
      Style.Include(TFontStyle::fsUnderline);
    else
      Style.Exclude(TFontStyle::fsUnderline);
    Police.SetStyle(Style);
    TControl::SetCursor(crCurseurClic);
    break;
  }
  case TypeLblStyle::lBaseConnaissance:
    Police.SetColor(GetCouleurBleuTheme());
    Police.SetStyle(Police.GetStyle() + TFontStyles{TFontStyle::fsUnderline});
    if (Souligne) SetColor(GetCouleurGrise());
    // Opaque while hovered, so that the grey shows. The general transparency line below skips this
    // style, or it would undo this.
    SetTransparent(!Souligne);
    TControl::SetCursor(crCurseurClic);
    break;
  case TypeLblStyle::LMainInformation:
    InitialiserPolice(&Police, {TFontStyle::fsBold}, 8, GetCouleurTexte(GetEnabled()));
    break;
  case TypeLblStyle::lDark:
    InitialiserPolice(&Police, {}, 8, GetCouleurTexte(true));
    SetColor(GetCouleurGrise());
    break;
  case TypeLblStyle::lWarning:
    InitialiserPolice(&Police, {TFontStyle::fsBold, TFontStyle::fsItalic}, 8, GetCouleurRouge(false));
    break;
  }
  SetFont(Police);
  if (FLblStyle != TypeLblStyle::lBaseConnaissance) SetTransparent(FLblStyle != TypeLblStyle::lDark);
  Invalidate();
}

void TZvCustomLabel::SetEllipsisPosition(TEllipsisPosition AValeur) {
  FEllipsisPosition = AValeur;
  Invalidate();
}

// Measures by switching auto-size off, setting the width, then switching it on again, and reads
// the client rectangle before alignment and auto-size are put back. A zero ALargeur keeps the
// current width. For an alTop label, 200 is applied only with AGarderAlign, which makes it alNone
// meanwhile.
void TZvCustomLabel::CalculerRect(TRect& ARect, Integer ALargeur, bool AGarderAlign) {
  const bool AutoSize = GetAutoSize();
  const TAlign Align = GetAlign();
  SetAutoSize(false);
  if (AGarderAlign) SetAlign(TAlign::alNone);
  const TAlign Courant = GetAlign();
  if ((Courant == TAlign::alNone || Courant == TAlign::alLeft || Courant == TAlign::alRight) && ALargeur != 0)
    SetWidth(ALargeur);
  SetAutoSize(true);
  ARect = ClientRect();
  if (AGarderAlign) SetAlign(Align);
  SetAutoSize(AutoSize);
}

void TZvCustomLabel::ChangeScale(Integer AM, Integer AD) {
  TCustomLabel::ChangeScale(AM, AD);
  AdjustBounds();
}

void TZvCustomLabel::MouseEnter() {
  TCustomLabel::MouseEnter();
  if (EstLien()) AppliquerStyle(true);
}

void TZvCustomLabel::MouseLeave() {
  TCustomLabel::MouseLeave();
  if (EstLien()) AppliquerStyle(false);
}

void TZvCustomLabel::FontChanged() {
  // The style's own change of font is measured as any other.
  if (EstLien() && !FEnApplicationStyle)
    AppliquerStyle(false);
  else
    TCustomLabel::FontChanged();
}

void TZvCustomLabel::TextChanged() {
  if (FHintAutomatique) TControl::SetHint(GetCaption());
  TCustomLabel::TextChanged();
}

bool TZvCustomLabel::HintShow(THintInfo& AHintInfo) {
  if (FHintAutomatique && AHintInfo.HintStr == GetCaption()) {
    Canvas().Font().Assign(Font());
    TRect Mesure = ClientRect();
    Canvas().DrawText(GetCaption(), Mesure, DT_CALCRECT | DT_NOPREFIX | (GetWordWrap() ? DT_WORDBREAK : 0));
    const bool LargeurSuffit = Width() >= Mesure.Width();
    // Text no taller than one line passes even in a lower label: a 16-pixel line in a height of 14
    // still counts as fitting.
    const bool HauteurSuffit = Height() >= Mesure.Height() || Mesure.Height() <= Canvas().TextHeight(u"0"_s);
    if (LargeurSuffit && HauteurSuffit) AHintInfo.HintStr.clear();
  }
  // Runs after the automatic hint may have been emptied, so the handler has the last word on the
  // text.
  if (OnHint) OnHint(AHintInfo);
  return true;
}

void TZvCustomLabel::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  if (FEllipsisPosition == TEllipsisPosition::epNone || LCanvas.TextWidth(GetCaption()) <= Width()) {
    TCustomLabel::Paint();
    return;
  }
  // The platform label's painting, over the caption cut to the width.
  if (!GetTransparent()) {
    LCanvas.Brush().SetColor(GetColor());
    LCanvas.FillRect(ClientRect());
  }
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  Cardinal Flags = FlagsLegende() | DT_END_ELLIPSIS;
  String Texte = GetCaption();
  if (FEllipsisPosition == TEllipsisPosition::epPathEllipsis) {
    const String Chemin = CheminRaccourci(LCanvas, Texte, Width());
    if (!Chemin.isNull()) {
      Texte = Chemin;
      // The path already fits, so the end cut is dropped; with a null result the flag stays and
      // DrawText shortens the end.
      Flags &= ~DT_END_ELLIPSIS;
    }
  }
  TRect Zone = ClientRect();
  if (GetLayout() != TTextLayout::tlTop) {
    // DT_CALCRECT overwrites the rectangle it is given, hence the copy. With a height of 40 and
    // text of 16, Ecart is 24: the top moves down 12 when centred, 24 at the bottom.
    TRect Mesure = Zone;
    LCanvas.DrawText(Texte, Mesure, Flags | DT_CALCRECT);
    const Integer Ecart = Zone.Height() - Mesure.Height();
    Zone.Top += GetLayout() == TTextLayout::tlCenter ? Ecart / 2 : Ecart;
  }
  LCanvas.DrawText(Texte, Zone, Flags);
}
