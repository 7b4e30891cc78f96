#include "controles/controles/ZvLabel.h"

#include "controles/controles/ZvCurseurs.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "plateforme/ALaSortie.h"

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
  Police.Assign(Font());
  const bool Souligne = ASurvol && GetEnabled();
  switch (FLblStyle) {
  case TypeLblStyle::lDefault: InitialiserPolice(&Police, {}, 8, GetCouleurTexte(GetEnabled())); break;
  case TypeLblStyle::lHyperText: {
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
    const bool HauteurSuffit = Height() >= Mesure.Height() || Mesure.Height() <= Canvas().TextHeight(u"0"_s);
    if (LargeurSuffit && HauteurSuffit) AHintInfo.HintStr.clear();
  }
  if (OnHint) OnHint(AHintInfo);
  return true;
}
