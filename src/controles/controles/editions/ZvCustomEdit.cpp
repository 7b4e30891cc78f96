/*
 * Wraps an inner line editor in a themed control whose frame, side zone and error tip are handled
 * by FAccessoires. Side-zone presses and releases come back through the constructor's lambdas to
 * virtual methods, which fire the public events. Typing is judged in KeyDown for Enter and the
 * paste shortcuts, then in KeyPress for the read-only message. AppliquerCouleur picks the
 * background from the state, and ColorChanged copies the colours into the inner editor's palette.
 */
#include "controles/controles/editions/ZvCustomEdit.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Format.h"
#include "vcl/systeme/Clipboard.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

inline constexpr TChaineRessource ZvCustomEdit_RS_ReadOnly{u"Ce champ ne peut pas être modifié",
                                                           u"ZvCustomEdit_RS_ReadOnly"};
inline constexpr TChaineRessource ZvCustomEdit_RS_MaxLengthClip{
    u"Le nombre de caractères étant limité, seuls les %d premiers ont été pris en compte",
    u"ZvCustomEdit_RS_MaxLengthClip"};

// The callbacks go through virtual methods, so once construction is over a descendant's overrides
// decide whether the side zone shows and what a press does.
TZvCustomEdit::TZvCustomEdit(TComponent* AOwner)
    : TCustomEdit(AOwner),
      FAccessoires(*this, Editeur(),
                   {[this] { SurAppuiZoneLaterale(); }, [this] { SurRelachementZoneLaterale(); },
                    [this] { return AfficherZoneLaterale(); },
                    [this] {
                      if (FSurPerteFocus) FSurPerteFocus(this);
                    }},
                   true) {
  TFont Police;
  InitialiserPoliceGras(&Police, clWindowText);
  SetFont(Police);
  AppliquerHauteur();
  SetBounds(Left(), Top(), 60, Height());
  AppliquerCouleur();
}

void TZvCustomEdit::SetTexteComplementaire(const String& ATexte) {
  FTexteComplementaire = ATexte;
  Editeur().update();
}

void TZvCustomEdit::TransformerEnLibelle() {
  if (FEnLibelle) return;
  // From here on AppliquerCouleur does nothing, so neither SetReadOnly below nor a later change of
  // state replaces the light background.
  FEnLibelle = true;
  SetReadOnly(true);
  FAccessoires.SetAvecBordure(false);
  SetColor(GetCouleurFondClair());
  SetTop(Top() + 3);
}

void TZvCustomEdit::SetGlypheLateral(const String& AGlyphe, TColor ACouleur) {
  FAccessoires.SetGlypheLateral(AGlyphe, ACouleur);
}

void TZvCustomEdit::SupprimerZoneLaterale() { FAccessoires.SupprimerZoneLaterale(); }

bool TZvCustomEdit::EstToucheValidation(QChar AKey) {
  return AKey.unicode() == 27 || AKey.unicode() == 13 || AKey.unicode() == 9;
}

void TZvCustomEdit::SetReadOnly(bool AValeur) {
  TCustomEdit::SetReadOnly(AValeur);
  AppliquerCouleur();
}

void TZvCustomEdit::SetAlignment(TAlignment AValeur) {
  FAlignment = AValeur;
  const Qt::Alignment Horizontal = AValeur == TAlignment::taRightJustify ? Qt::AlignRight
                                   : AValeur == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                         : Qt::AlignLeft;
  Editeur().setAlignment(Horizontal | Qt::AlignVCenter);
}

void TZvCustomEdit::AfficherTexteErreur(const String& ATexte) {
  // With a border the offset is the control's width plus a scroll bar's. Without one it can shrink
  // to follow a short text: width 200, scroll bar 17, text 50 and height 20 give min(217, 70) =
  // 70.
  const Integer Ecart = FAccessoires.GetAvecBordure()
                            ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + Width()
                            : std::min(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + Width(),
                                       GetTailleTexteDPI(Font(), GetText(), GetPixelsPerInch()).cx + Height());
  FAccessoires.AfficherTexteErreur(ATexte, Ecart);
}

void TZvCustomEdit::SignalerErreursSaisie(TInputErrors) {}

void TZvCustomEdit::SurAppuiZoneLaterale(Int64 AParam1, Int64 AParam2) {
  if (FSurAppuiLateral) FSurAppuiLateral(this, AParam1, AParam2);
}

void TZvCustomEdit::SurRelachementZoneLaterale(Int64 AParam1, Int64 AParam2) {
  FAccessoires.RemettrePointAppui();
  if (FSurRelachementLateral) FSurRelachementLateral(this, AParam1, AParam2);
}

String TZvCustomEdit::MessageCollage() const {
  const Integer Limite = GetMaxLength();
  if (Limite <= 0) return {};
  // The length after the paste, which replaces the selection: 8 characters plus 5 from the
  // clipboard minus 2 selected is 11, over a limit of 10.
  const Integer Longueur = Integer(GetText().size() + Clipboard().GetAsText().size()) - GetSelLength();
  return Longueur > Limite ? Format(ZvCustomEdit_RS_MaxLengthClip, {Limite}) : String();
}

void TZvCustomEdit::KeyDown(Word& AKey, TShiftState AShift) {
  // A false answer from TraiterEntree ends the handling of Enter: the key is zeroed and the
  // inherited KeyDown is skipped.
  if (AKey == VK_RETURN && !TraiterEntree(this, OnModalResult, [this] {
        if (OnExit) OnExit(this);
      })) {
    AKey = 0;
    return;
  }
  const bool Coller = (AKey == 'V' && AShift == TShiftState{TShiftStateItem::ssCtrl}) ||
                      (AKey == VK_INSERT && AShift == TShiftState{TShiftStateItem::ssShift});
  // Judged before the inherited handling, on the text and selection as they stand before the
  // paste. An empty message hides an earlier tip.
  if (Coller && !GetReadOnly()) AfficherTexteErreur(MessageCollage());
  TCustomEdit::KeyDown(AKey, AShift);
}

void TZvCustomEdit::KeyPress(QChar& AKey) {
  TCustomEdit::KeyPress(AKey);
  // Ctrl+V: the paste was judged on its key.
  if (AKey.unicode() == 22) return;
  String Message;
  // The message stays empty for an editable field, a key with a modifier, Escape, Enter or Tab;
  // passing it on then clears the tip left by an earlier key.
  if (GetReadOnly() && QApplication::keyboardModifiers() == Qt::NoModifier && !EstToucheValidation(AKey))
    Message = ZvCustomEdit_RS_ReadOnly;
  AfficherTexteErreur(Message);
}

void TZvCustomEdit::DoExit() {
  TCustomEdit::DoExit();
  if (FSurValidation) {
    bool Valide = true;
    String Message;
    FSurValidation(this, Valide, Message);
  }
}

void TZvCustomEdit::Resize() {
  TCustomEdit::Resize();
  FAccessoires.Disposer();
}

void TZvCustomEdit::FontChanged() {
  TCustomEdit::FontChanged();
  FAccessoires.Disposer();
}

void TZvCustomEdit::EnabledChanged() {
  TCustomEdit::EnabledChanged();
  AppliquerCouleur();
}

void TZvCustomEdit::ColorChanged() {
  TCustomEdit::ColorChanged();
  QPalette Palette = Editeur().palette();
  Palette.setColor(QPalette::Base, CouleurVersQColor(GetColor()));
  Palette.setColor(QPalette::Text, CouleurVersQColor(Font().GetColor()));
  Editeur().setPalette(Palette);
}

void TZvCustomEdit::ChangeScale(Integer AM, Integer AD) {
  TCustomEdit::ChangeScale(AM, AD);
  AppliquerHauteur();
}

void TZvCustomEdit::AppliquerCouleur() {
  if (!FEnLibelle) SetColor(GetCouleurFond(!GetEnabled() || GetReadOnly()));
}

void TZvCustomEdit::AppliquerHauteur() { FixerHauteur(*this, GetHauteurStandard(this)); }

bool TZvCustomEdit::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == &Editeur() && AEvenement->type() == QEvent::Paint && GetText().isEmpty() &&
      !FTexteComplementaire.isEmpty()) {
    // Calling event() directly bypasses the event filters, so this one is not entered again. The
    // editor paints itself first, the grey text goes on top, and returning true prevents a second
    // paint.
    Editeur().event(AEvenement);
    PeindreTexteComplementaire();
    return true;
  }
  return TCustomEdit::eventFilter(AObjet, AEvenement);
}

void TZvCustomEdit::PeindreTexteComplementaire() {
  QPainter Peintre(&Editeur());
  TFont Police;
  InitialiserPolice(&Police, {TFontStyle::fsItalic}, 8, GetCouleurTexte(false));
  Police.SetPixelsPerInch(GetPixelsPerInch());
  Police.SetSize(8);
  Peintre.setFont(Police.VersQFont());
  Peintre.setPen(CouleurVersQColor(Police.GetColor()));
  const QFontMetrics Mesure(Peintre.font());
  const Integer Largeur = Mesure.horizontalAdvance(FTexteComplementaire);
  const QRect Client = Editeur().rect();
  Integer X = 4;
  // right() is the last pixel inside, hence the + 1. In an editor 100 wide, a text of 40 starts at
  // 99 + 1 - 40 - 3 = 57 on the right, or at 2 + 49 - 20 - 2 = 29 when centred.
  if (FAlignment == TAlignment::taRightJustify)
    X = Client.right() + 1 - Largeur - 3;
  else if (FAlignment == TAlignment::taCenter)
    X = 2 + (Client.width() - 2) / 2 - Largeur / 2 - 2;
  Peintre.setClipRect(Client.adjusted(0, 0, -2, 0));
  // drawText takes the baseline, so adding the ascent puts the top of the text 1 pixel below the
  // editor's top.
  Peintre.drawText(X, 1 + Mesure.ascent(), FTexteComplementaire);
}

void TZvCustomEdit::paintEvent(QPaintEvent*) {
  TCanvasQt LCanvas(this);
  FAccessoires.PeindreCadre(LCanvas);
}
