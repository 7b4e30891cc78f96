/*
 * An edit control that limits its text, underlines spelling errors and paints its own caption,
 * counter bar and border around the inner editor. Edits go through Change, which cuts at the hard
 * limit, refreshes the counter and arms one timer for the spelling check and one for the height.
 * The check fills FErreurs, and the suggestion and context menu code later finds a word there by
 * its start and length. FVerificationEnCours, FOnChangeDetache and FAjustementHauteur stop the
 * control's own updates from feeding back into these steps.
 */
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"

#include "controles/controles/editions/ZvInfoTypeWindow.h"
#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvForm.h"
#include "fenetres/fenetres/orthographe/FicheEditCustomDicts.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "controles/menus/ZvPopupMenu.h"

#include "application/orthographe/DecoupageMots.h"
#include "application/orthographe/ZvMSNorvikSpellChecker.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "vcl/controles/Screen.h"
#include "application/I_MessageSimple.h"
#include "vcl/systeme/Clipboard.h"

#include <QFontMetrics>
#include <QTextEdit>

namespace {

constexpr Cardinal TimerVerification = 100;
constexpr Cardinal TimerHauteur = 101;
constexpr Cardinal TimerBulle = 102;
constexpr Int64 DelaiVerification = 500;
constexpr Integer DelaiHauteur = 50;
constexpr Integer PeriodeBulle = 100;
// The bubble's age grows by PeriodeBulle at each tick, so it goes after 3000 / 100 = 30 ticks
// unless something hides it earlier.
constexpr Integer DureeBulle = 3000;
// The tag of the items made for one menu; the fixed ones carry 1.
constexpr Int64 TagItemFixe = 1;

// The default tag keeps an item out of the purge in ContextMenu. That purge looks at the root's
// direct children only; dictionary entries sit in menus that ConstruireMenuDictionnaires clears
// itself.
TDrawMenuItem* NouvelItem(TComponent* AOwner, TMenuItem* AParent, const String& ACaption, TNotifyEvent AOnClick,
                          Int64 ATag = TagItemFixe) {
  auto* const Item = new TDrawMenuItem(AOwner);
  Item->SetCaption(ACaption);
  Item->TexteRecherche = ACaption;
  Item->OnClick = std::move(AOnClick);
  Item->SetTag(ATag);
  AParent->Add(Item);
  return Item;
}

TDrawMenuItem* NouvelItemGlyphe(TComponent* AOwner, TMenuItem* AParent, const String& ACaption, TypeCodeChar AGlyphe,
                                TNotifyEvent AOnClick) {
  TDrawMenuItem* const Item = NouvelItem(AOwner, AParent, ACaption, std::move(AOnClick));
  Item->InfoChar = TypeInfoChar::CreateBasic(AGlyphe, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  Item->OnAdvancedDrawItem = DessinerItemMenu;
  return Item;
}

// The grayed counter takes the text colour of an inactive control, and a value without a case of
// its own falls back to the active text colour.
TColor CouleurCompteur(TypeMemoFontColor ACouleur) {
  switch (ACouleur) {
  case TypeMemoFontColor::mfcRed: return GetCouleurRouge(false);
  case TypeMemoFontColor::mfcGreen: return GetCouleurVert(false);
  case TypeMemoFontColor::mfcBlue: return GetCouleurBleu(false);
  case TypeMemoFontColor::mfcOrange: return GetCouleurOrange(false);
  case TypeMemoFontColor::mfcGrayed: return GetCouleurTexte(false);
  default: return GetCouleurTexte(true);
  }
}

// Qt counts apostrophes and hyphens as punctuation, so a selection such as "l'eau" is taken as
// several words by ContextMenu.
bool EstSeparateur(QChar AC) { return AC.isSpace() || AC.isPunct() || AC.category() == QChar::Separator_Line; }

}  // namespace

TZvSpellRichEdit::TZvSpellRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {
  PreparerControleStandard(this);
  TFont Police;
  Police.Assign(Font());
  Police.SetName(u"Segoe UI Emoji"_s);
  Police.SetSize(8);
  Police.SetColor(GetCouleurTexte(true));
  SetFont(Police);
  SetShowHint(true);
  Editeur().document()->setDocumentMargin(2);
  // Drops are refused here at the editor, and CollerTexte ignores them too.
  Editeur().setAcceptDrops(false);
  CreerMenus();
  IRef<INorvikSpellChecker> Correcteur;
  if (TSpellNorvik::TryGet(Correcteur)) Correcteur->Actualiser(0);
  // Has to follow SetFont, because the editor's text colour is read from the control's font.
  AppliquerCouleur();
  CalculerCompteur();
}

TZvSpellRichEdit::~TZvSpellRichEdit() { MasquerBulle(); }

// With FAutoTrim the blanks typed at either end stay in the control and are only left out of the
// returned value.
String TZvSpellRichEdit::GetTexteSaisi() const { return FAutoTrim ? GetText().trimmed() : GetText(); }

void TZvSpellRichEdit::AffecterTexte(const String& ATexte) { SetText(FAutoTrim ? ATexte.trimmed() : ATexte); }

// For text set by the program. The flag silences the inherited notification only: the rest of
// Change still runs and may mark the text as edited, which is why FEtatModification goes back to 0
// after the assignment and not before. The guard lifts the flag even if the assignment throws.
void TZvSpellRichEdit::SetTexteSaisi(const String& ATexte) {
  {
    const TALaSortie Rattacher([this] { FOnChangeDetache = false; });
    FOnChangeDetache = true;
    AffecterTexte(ATexte);
  }
  FEtatModification = 0;
}

// The soft limit never shortens what the control holds, only what is returned here: with a soft
// limit of 10, a text of 12 characters comes back as its first 10. Zero means no soft limit.
String TZvSpellRichEdit::GetTexteTronque() const {
  const String Texte = GetTexteSaisi();
  return FLongueurMaxSouple > 0 && FLongueurMaxSouple < Texte.size() ? Texte.left(FLongueurMaxSouple) : Texte;
}

// The hard limit wins when both are set: a MaxLength of 50 with a soft limit of 30 gives 50. A
// result of zero or less means no limit.
Integer TZvSpellRichEdit::LimiteEffective() const { return GetMaxLength() > 0 ? GetMaxLength() : FLongueurMaxSouple; }

// A text exactly as long as the limit does not exceed it. The length is the raw one, with blanks
// that FAutoTrim would drop.
bool TZvSpellRichEdit::DepasseLimite() const {
  const Integer Limite = LimiteEffective();
  return Limite > 0 && Limite < GetTextLength();
}

// ACorrecteur may be used only when this returns true; with the option off it is not even fetched.
bool TZvSpellRichEdit::CorrecteurActif(IRef<INorvikSpellChecker>& ACorrecteur) const {
  return FSpellCheckingNorvik && TSpellNorvik::TryGet(ACorrecteur) && ACorrecteur->GetActif();
}

// Returns true when a check took place, even if it found no error. On a false return the
// underlines already shown stay as they are.
bool TZvSpellRichEdit::VerifierOrthographe() {
  IRef<INorvikSpellChecker> Correcteur;
  if (!TSpellNorvik::TryGet(Correcteur) || !EstActif() || GetReadOnly()) return false;
  if (!Correcteur->Verifier(GetText(), FErreurs)) return false;
  const TALaSortie Fin([this] { FVerificationEnCours = false; });
  // While this is set, Change and ArmerVerification return at once, so placing the underlines can
  // neither mark the text as edited nor start another check.
  FVerificationEnCours = true;
  std::vector<TSoulignementTexte> Soulignements;
  for (const TSpellingErrorRec& Erreur : FErreurs) {
    // Such an entry gets no underline but stays in FErreurs, where ErreurSuivante can still return
    // it.
    if (Erreur.CorrectiveAction == TypeCorrectiveAction::CORRECTIVE_ACTION_NONE) continue;
    const bool Repetition = Erreur.CorrectiveAction == TypeCorrectiveAction::CORRECTIVE_ACTION_DELETE;
    Soulignements.push_back({Integer(Erreur.Start), Integer(Erreur.Length),
                             Repetition ? TypeSoulignement::tsPointille : TypeSoulignement::tsVague,
                             Repetition ? clFuchsia : clRed});
  }
  SetSoulignements(Soulignements);
  return true;
}

// Checks again first, so the positions fit the present text. The search takes the first error at
// or after the cursor and wraps round: with errors at 4 and 20, a cursor at 10 or 20 gives 20, and
// a cursor at 25 gives 4.
bool TZvSpellRichEdit::ErreurSuivante(TSpellingErrorRec& AErreur) {
  if (!VerifierOrthographe() || FErreurs.empty()) return false;
  const Integer Curseur = GetSelStart();
  AErreur = FErreurs.front();
  if (Curseur == 0) return true;
  for (const TSpellingErrorRec& Erreur : FErreurs)
    if (Integer(Erreur.Start) >= Curseur) {
      AErreur = Erreur;
      break;
    }
  return true;
}

bool TZvSpellRichEdit::RemplacerSelection(const String& ATexte, bool AGarderCurseur) {
  if (GetSelLength() == 0) return false;
  const Integer Debut = GetSelStart();
  const String Selection = GetSelText();
  // Trailing blanks of the selection are kept, so a word selected with the space after it does not
  // get glued to the next one: replacing "mot " with "mots" writes "mots ".
  qsizetype Blancs = 0;
  while (Blancs < Selection.size() && Selection.at(Selection.size() - 1 - Blancs).isSpace())
    ++Blancs;
  {
    const TALaSortie Rattacher([this] { FOnChangeDetache = false; });
    // Silences the change notification as SetTexteSaisi does, but FEtatModification is not reset
    // here, so the replacement still counts as an edit.
    FOnChangeDetache = true;
    SetSelText(ATexte + Selection.right(Blancs));
  }
  if (AGarderCurseur) SetSelStart(Debut);
  return true;
}

// Relies on the FErreurs of the last check and starts none. The length is compared without outer
// blanks, so "mott " matches an error of length 4, but a leading blank shifts the start and finds
// nothing. AAction then stays at no action and the list is empty.
QStringList TZvSpellRichEdit::SuggestionsSelection(TypeCorrectiveAction& AAction) {
  AAction = TypeCorrectiveAction::CORRECTIVE_ACTION_NONE;
  const Integer Debut = GetSelStart();
  const Integer Longueur = Integer(GetSelText().trimmed().size());
  QStringList Suggestions;
  IRef<INorvikSpellChecker> Correcteur;
  for (const TSpellingErrorRec& Erreur : FErreurs)
    if (Integer(Erreur.Start) == Debut && Integer(Erreur.Length) == Longueur) {
      AAction = Erreur.CorrectiveAction;
      if (TSpellNorvik::TryGet(Correcteur)) Correcteur->Suggerer(Erreur.Word, Suggestions);
      break;
    }
  return Suggestions;
}

void TZvSpellRichEdit::OuvrirDictionnairesPersonnalises() {
  TPossede<TFormEditCustomDicts> Fiche(new TFormEditCustomDicts(GetFicheProprietaireDialogue(nullptr)));
  Fiche->ShowModal();
  // The form is freed before the new check is armed. The check is needed although the text has not
  // changed, since the words the dictionaries accept may have.
  Fiche = nullptr;
  ArmerVerification();
}

void TZvSpellRichEdit::OuvrirCorrecteurAvance() {
  const IRef<IInstanciateursServicesComposants> Services = TSingletonInstanciateursServicesComposants::Get();
  if (!Services) return;
  const IRef<IInstanciateurSpellRichEditDialog> Dialogue = Services->GetInstanciateurSpellRichEditDialog();
  if (!Dialogue) return;
  const TPoint Origine = ClientToScreen({0, 0});
  // Places the dialog against the control's right edge at the same size: a control at x = 100 and
  // 300 wide gives a left edge of 400.
  const TRect Rect = Bounds(Origine.X + Width(), Origine.Y, Width(), Height());
  // The dialog takes the focus, which runs DoExit here. With the handler moved away, OnEndEdit
  // cannot fire on a text still being corrected; the guard puts it back on every way out.
  TNotifyEvent FinEdition = std::move(OnEndEdit);
  const TALaSortie Remettre([&] { OnEndEdit = std::move(FinEdition); });
  String Corrige;
  if (Dialogue->Executer(this, GetMaxLength(), Rect, 0, 2, GetText(), Corrige, OnCountChar, {}, {}, true))
    AffecterTexte(Corrige);
}

void TZvSpellRichEdit::SetAutoTrim(bool AValeur) {
  FAutoTrim = AValeur;
  // SetText is called only when there is something to trim, which spares a needless change.
  if (FAutoTrim && GetText() != GetText().trimmed()) SetText(GetText().trimmed());
}

void TZvSpellRichEdit::SetSpellCheckingNorvik(bool AValeur) {
  FSpellCheckingNorvik = AValeur;
  // Removes the underlines at once. Turning the option on starts no check by itself; that waits
  // for the next ArmerVerification.
  if (!AValeur) SetSoulignements({});
  update();
}

void TZvSpellRichEdit::SetCaption(const String& ACaption) {
  if (ACaption == FCaption) return;
  FCaption = ACaption;
  RecalculerCadre();
}

void TZvSpellRichEdit::SetMaxVisibleLines(Integer AValeur) {
  FMaxVisibleLines = AValeur;
  RecalculerCadre();
  CalculerHauteur(0);
}

void TZvSpellRichEdit::SetShowBorder(bool AValeur) {
  if (AValeur == FShowBorder) return;
  FShowBorder = AValeur;
  RecalculerCadre();
  CalculerHauteur(0);
}

void TZvSpellRichEdit::SetShowCaption(bool AValeur) {
  if (AValeur == FShowCaption) return;
  FShowCaption = AValeur;
  RecalculerCadre();
  CalculerHauteur(0);
}

void TZvSpellRichEdit::SetShowCharCount(bool AValeur) {
  FShowCharCount = AValeur;
  if (AValeur) SetShowHint(true);
  RecalculerCadre();
  CalculerHauteur(0);
}

void TZvSpellRichEdit::SetAutoSize(bool AValeur) {
  FAutoSize = AValeur;
  if (!AValeur) return;
  Editeur().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CalculerHauteur(0);
  SetSelStart(0);
}

void TZvSpellRichEdit::SetCouleurFond(TColor AValeur) {
  FCouleurFond = AValeur;
  AppliquerCouleur();
}

void TZvSpellRichEdit::SetReadOnly(bool AValeur) {
  TCustomRichEdit::SetReadOnly(AValeur);
  AppliquerCouleur();
}

// clNone means the theme's background, which depends on whether the control can be edited; a
// colour set explicitly wins over that state. The colour is stored twice because Paint fills with
// GetColor while the inner editor draws from its own palette. Anything that changes the active or
// read-only state has to call this again.
void TZvSpellRichEdit::AppliquerCouleur() {
  const TColor Couleur = FCouleurFond == clNone ? ::GetCouleurFond(GetReadOnly() || !EstActif()) : FCouleurFond;
  SetColor(Couleur);
  QPalette Palette = Editeur().palette();
  Palette.setColor(QPalette::Base, CouleurVersQColor(Couleur));
  Palette.setColor(QPalette::Text, CouleurVersQColor(Font().GetColor()));
  Editeur().setPalette(Palette);
}

Integer TZvSpellRichEdit::HauteurTexte() const { return QFontMetrics(Font().VersQFont()).height(); }

// A font height may be negative, hence the absolute value: -11 gives a band of 15. The caption and
// the counter bar share this height.
Integer TZvSpellRichEdit::HauteurBande() const { return std::abs(Font().GetHeight()) + 4; }

// The bar gives way in a low control to leave room for text. With a line height of 15 and a
// border, a height of 42 shows it (46 > 45) and 41 does not.
bool TZvSpellRichEdit::BarreEtatVisible() const {
  return FShowCharCount && Height() + (FShowBorder ? 4 : 0) > 3 * HauteurTexte();
}

// The counter bar is taken off first and the caption from what is left. The min and max keep Top
// from passing Bottom when the control is too low for both.
TRect TZvSpellRichEdit::RectTexte() const {
  TRect Rect = ClientRect();
  if (FShowBorder) Rect.Inflate(-1, -1);
  if (BarreEtatVisible()) Rect.Bottom = std::max(Rect.Top, Rect.Bottom - HauteurBande());
  if (FShowCaption) Rect.Top = std::min(Rect.Bottom, Rect.Top + HauteurBande());
  return Rect;
}

// An empty rectangle stands for "no button", and both the painting and the mouse handling rely on
// it. With a border, a width of 200, a height of 100 and a band of 15, the result is {182, 84,
// 196, 98}.
TRect TZvSpellRichEdit::RectBoutonOrthographe() const {
  if (!BarreEtatVisible() || !FSpellCheckingNorvik) return {};
  const Integer Cote = HauteurBande() - 1;
  const Integer Droite = Width() - 4 + (FShowBorder ? 0 : 2);
  const Integer Haut = Height() - HauteurBande() - (FShowBorder ? 1 : 0);
  return {Droite - Cote, Haut, Droite, Haut + Cote};
}

void TZvSpellRichEdit::RecalculerCadre() {
  PlacerEditeur();
  update();
}

void TZvSpellRichEdit::Resize() {
  TCustomRichEdit::Resize();
  // Goes through the timer, so a run of size changes ends in a single height calculation.
  if (isVisible()) ArmerHauteur();
}

void TZvSpellRichEdit::FontChanged() {
  TCustomRichEdit::FontChanged();
  PlacerEditeur();
}

void TZvSpellRichEdit::EnabledChanged() {
  TCustomRichEdit::EnabledChanged();
  AppliquerCouleur();
}

// Each call moves the reference time forward, so the check runs once the typing has paused for
// DelaiVerification.
void TZvSpellRichEdit::ArmerVerification() {
  IRef<INorvikSpellChecker> Correcteur;
  if (FVerificationEnCours || !CorrecteurActif(Correcteur)) return;
  FDerniereModification = THorlogeApplication::Maintenant();
  SetTimer(TimerVerification, Integer(DelaiVerification));
}

void TZvSpellRichEdit::ArmerHauteur() {
  KillTimer(TimerHauteur);
  // CalculerHauteur may change the height and so come back here through Resize; the flag breaks
  // that loop. No timer is started on a control being destroyed.
  if (!FAjustementHauteur && !ComponentState().Contient(TComponentStateItem::csDestroying) &&
      (OnDemandeHauteur || FAutoSize))
    SetTimer(TimerHauteur, DelaiHauteur);
}

// ALignesEnPlus makes room for a line about to be inserted. With 4 lines, one extra, a line height
// of 15, a border and a counter band of 15, the height is 5 * 15 + 4 + 15 = 94. The floor of three
// lines is applied after FMaxVisibleLines, so a maximum of 1 still gives three.
void TZvSpellRichEdit::CalculerHauteur(Integer ALignesEnPlus) {
  if (FAjustementHauteur || !(OnDemandeHauteur || FAutoSize)) return;
  Integer Lignes = LineCount() + (GetReadOnly() ? 0 : ALignesEnPlus);
  if (FMaxVisibleLines >= 1) Lignes = std::min(Lignes, FMaxVisibleLines);
  Integer Hauteur = std::max(3, Lignes) * HauteurTexte();
  if (FShowBorder) Hauteur += 4;
  if (FShowCharCount) Hauteur += HauteurBande();
  if (!FCaption.isEmpty()) Hauteur += HauteurBande();
  if (Hauteur == Height()) return;
  const TALaSortie Fin([this] { FAjustementHauteur = false; });
  FAjustementHauteur = true;
  if (OnDemandeHauteur) OnDemandeHauteur(this, Hauteur);
  if (FAutoSize) SetHeight(Hauteur);
}

// The counter turns red above nine tenths of the limit: for 100, a length of 90 stays gray and 91
// is red. OnCountChar comes last and may rewrite the caption, colour and length. If it changes the
// length, FLongueurChangee is set and the bar no longer shows the cursor position, which counts
// raw characters.
void TZvSpellRichEdit::CalculerCompteur() {
  const Integer Limite = LimiteEffective();
  FInfosCompteur.FTxtLength = GetTextLength();
  FInfosCompteur.FCaptionClr = TypeMemoFontColor::mfcGrayed;
  if (Limite <= 0) {
    FInfosCompteur.FCaption = Format(u"%d"_s, {FInfosCompteur.FTxtLength});
  } else {
    FInfosCompteur.FCaption = Format(u"%d/%d"_s, {FInfosCompteur.FTxtLength, Limite});
    if (FInfosCompteur.FTxtLength > 0.9 * Limite) FInfosCompteur.FCaptionClr = TypeMemoFontColor::mfcRed;
  }
  FLongueurChangee = false;
  if (OnCountChar) {
    const Integer Avant = FInfosCompteur.FTxtLength;
    OnCountChar(this, GetTexteSaisi(), FInfosCompteur);
    FLongueurChangee = FInfosCompteur.FTxtLength != Avant;
  }
}

void TZvSpellRichEdit::Change() {
  if (FVerificationEnCours) return;
  // The notification goes out before the cut and before the comparison below, so a handler can see
  // a text that is still too long.
  if (!FOnChangeDetache) TCustomRichEdit::Change();
  if (GetMaxLength() > 0 && GetTextLength() > GetMaxLength()) CouperALaLimite();
  // Stops when the text is the one already handled, as after a nested Change raised by the cut
  // above. FDernierTexte is updated only at the end of a full pass.
  if (GetText() == FDernierTexte) return;
  ArmerHauteur();
  FEtatModification = 1;
  ArmerVerification();
  CalculerCompteur();
  update();
  FDernierTexte = GetText();
}

// Cuts at the end of the text, not at the point of insertion. The cursor is read first because the
// assignment may move it, then brought back within the limit: with a limit of 10, position 12
// becomes 10.
void TZvSpellRichEdit::CouperALaLimite() {
  const Integer Position = GetSelStart();
  SignalerLimite();
  SetTexteSaisi(GetText().left(GetMaxLength()));
  SetSelStart(std::min(GetMaxLength(), Position));
  CalculerCompteur();
}

// A selection means the next key replaces text instead of adding to it, so the limit does not
// apply. The soft limit plays no part here.
bool TZvSpellRichEdit::AuLimite() const {
  return GetSelLength() == 0 && GetMaxLength() > 0 && GetTextLength() >= GetMaxLength();
}

void TZvSpellRichEdit::SignalerLimite() { AfficherBulle(Format(ZvSpellRichEdit_RS_Limite_D, {GetMaxLength()})); }

void TZvSpellRichEdit::KeyDown(Word& AKey, TShiftState AShift) {
  TCustomRichEdit::KeyDown(AKey, AShift);
  const bool Maj = AShift.Contient(TShiftStateItem::ssShift);
  // Shift+Return counts as a line break even when plain Return is not wanted. At the limit the key
  // is set to 0 to swallow it.
  if ((AKey == VK_TAB && GetWantTabs()) || (AKey == VK_RETURN && (GetWantReturns() || Maj))) {
    if (AuLimite()) {
      SignalerLimite();
      AKey = 0;
      return;
    }
    // The line break is not in the text yet, so one line is added to grow the control before the
    // new line appears.
    if (AKey == VK_RETURN) CalculerHauteur(1);
  } else if (AKey == VK_INSERT && AShift.EstVide()) {
    SetOverwrite(!GetOverwrite());
    update();
  }
}

void TZvSpellRichEdit::KeyPress(QChar& AKey) {
  TCustomRichEdit::KeyPress(AKey);
  // Ctrl+A, C, V, X, Z, Backspace, Return and Delete go through at the limit.
  static constexpr char16_t Permis[] = {1, 3, 8, 13, 22, 24, 26, 127};
  if (AKey.isNull() || std::find(std::begin(Permis), std::end(Permis), AKey.unicode()) != std::end(Permis)) return;
  if (!AuLimite()) {
    MasquerBulle();
    return;
  }
  // Overwriting replaces a character and keeps the length, except at the end of a paragraph, where
  // it would insert.
  if (GetOverwrite() && !Editeur().textCursor().atBlockEnd()) return;
  SignalerLimite();
  AKey = QChar();
}

void TZvSpellRichEdit::CollerTexte(const String& ATexte, bool ADepot) {
  if (GetReadOnly() || ADepot) return;
  String Texte = ATexte;
  if (GetMaxLength() > 0) {
    // The selection is about to be replaced, so its length counts as free: with a limit of 100, a
    // text of 95 and 3 characters selected, 8 fit, and a paste of 12 is cut to 8.
    const Integer Place = GetMaxLength() - (GetTextLength() - GetSelLength());
    if (Place <= 0) {
      SignalerLimite();
      return;
    }
    if (Texte.size() > Place) {
      SignalerLimite();
      Texte.truncate(Place);
    }
  }
  TCustomRichEdit::CollerTexte(Texte, false);
}

void TZvSpellRichEdit::DoExit() {
  if (OnKillFocus) OnKillFocus(this);
  TCustomRichEdit::DoExit();
  MasquerBulle();
  // The state is 0 for text set by the program, 1 once edited and 2 once the end of editing has
  // been handled. It moves to 2 before the handler runs, so losing the focus again without a new
  // edit does not fire OnEndEdit twice.
  if (FEtatModification == 1) {
    FEtatModification = 2;
    if (OnEndEdit) OnEndEdit(this);
  }
}

void TZvSpellRichEdit::TimerTick(Cardinal AId) {
  switch (AId) {
  case TimerVerification: {
    // The clock decides: a tick that comes early waits for the rest of the delay.
    const Int64 Reste = FDerniereModification + DelaiVerification - THorlogeApplication::Maintenant();
    // After an edit at 1000, a tick at 1300 leaves 200 to wait.
    if (Reste > 0) {
      SetTimer(TimerVerification, Integer(Reste));
      return;
    }
    KillTimer(TimerVerification);
    VerifierOrthographe();
    break;
  }
  case TimerHauteur:
    KillTimer(TimerHauteur);
    CalculerHauteur(0);
    break;
  case TimerBulle:
    FDureeBulle += PeriodeBulle;
    // The bubble is a window of its own and does not follow the control, so a changed offset
    // between the two means that one of them moved, and the bubble goes.
    if (FDureeBulle >= DureeBulle || !isVisible() || (FInfoBulle && PositionRelativeBulle() != FPositionBulle))
      MasquerBulle();
    break;
  default: break;
  }
}

void TZvSpellRichEdit::AfficherBulle(const String& AMessage) {
  const String Message = AMessage.trimmed();
  if (Message.isEmpty()) {
    MasquerBulle();
    return;
  }
  const QWidget* const Fenetre = window();
  // Shown only for a focused control inside a visible window; a control that is its own window has
  // no form around it.
  if (!AFocus() || Fenetre == this || !Fenetre->isVisible() ||
      ComponentState().Contient(TComponentStateItem::csDestroying))
    return;
  const TRect Curseur = GetRectCurseur();
  const TPoint Point = ClientToScreen({Curseur.Right, Curseur.Bottom});
  const Integer H = HauteurTexte();
  if (!FInfoBulle) FInfoBulle = TInfoTipWindow::CreateAvecControle(this);
  FInfoBulle->DisplayHint(Message, Screen().WorkAreaRect(Point), {Point.X + H / 2, Point.Y - 2 * H});
  // Read back after the display, so that TimerTick compares with where the bubble really ended up.
  // An existing bubble is reused and its age starts again at 0.
  FPositionBulle = PositionRelativeBulle();
  FTexteBulle = Message;
  FDureeBulle = 0;
  SetTimer(TimerBulle, PeriodeBulle);
}

// FInfoBulle must not be null here; TimerTick tests it just before the call.
TPoint TZvSpellRichEdit::PositionRelativeBulle() const {
  const TPoint Origine = ClientToScreen({0, 0});
  return {FInfoBulle->Left() - Origine.X, FInfoBulle->Top() - Origine.Y};
}

// Can be called with no bubble on screen, so callers need not test first.
void TZvSpellRichEdit::MasquerBulle() {
  FTexteBulle.clear();
  KillTimer(TimerBulle);
  if (FInfoBulle) {
    FInfoBulle->Free();
    FInfoBulle = nullptr;
  }
}

void TZvSpellRichEdit::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomRichEdit::MouseUp(AButton, AShift, AX, AY);
  // The button is only painted and is no child control, so its clicks have to be recognised by
  // position.
  if (AButton == TMouseButton::mbLeft && RectBoutonOrthographe().Contains({AX, AY})) CliquerBoutonOrthographe();
}

void TZvSpellRichEdit::CliquerBoutonOrthographe() {
  MasquerBulle();
  IRef<INorvikSpellChecker> Correcteur;
  if (!TSpellNorvik::TryGet(Correcteur)) return;
  // The question is asked only when the checker is off. If the user declines, the test below ends
  // the click without a menu.
  if (!Correcteur->GetActif() &&
      PoserQuestion(ZvSpellRichEdit_RS_Desactive.Chaine() + u"<br />"_s + ZvSpellRichEdit_RS_Reactiver.Chaine(), {}) ==
          mrYes) {
    Correcteur->SetActif(true);
    ArmerVerification();
  }
  if (!Correcteur->GetActif()) return;
  ConstruireMenuDictionnaires();
  const TRect Bouton = RectBoutonOrthographe();
  MontrerMenu(*FMenuOrthographe, ClientToScreen({Bouton.Left, Bouton.Bottom}));
}

// The items are built once and reused; ContextMenu only shows, hides or enables them. The word
// handlers read FMotMenu when clicked, so it must describe the current word before the menu opens.
void TZvSpellRichEdit::CreerMenus() {
  FMenuContextuel = new TZvPopupMenu(this);
  FMenuOrthographe = new TZvPopupMenu(this);
  TMenuItem* const Racine = FMenuContextuel->Items();
  Racine->SetAutoHotkeys(TMenuItemAutoFlag::maManual);
  FItemAjouter = NouvelItem(this, Racine, ZvSpellRichEdit_RS_AjouterAuDictionnaire, [this](TObject*) {
    IRef<INorvikSpellChecker> Correcteur;
    if (!TSpellNorvik::TryGet(Correcteur)) return;
    Correcteur->AjouterMot(FMotMenu.Mot);
    ArmerVerification();
  });
  FItemEffacerDuplique = NouvelItem(this, Racine, ZvSpellRichEdit_RS_EffacerMotDuplique, [this](TObject*) {
    SetSelection(FMotMenu.Debut, FMotMenu.Fin - FMotMenu.Debut);
    ClearSelection();
  });
  // Has no handler of its own: it is the parent under which the dictionary entries are placed when
  // there is no counter bar.
  FItemParametres = NouvelItem(this, Racine, ZvSpellRichEdit_RS_ParametresDictionnaires, {});
  NouvelItem(this, Racine, u"-"_s, {});
  FItemAnnuler = NouvelItem(this, Racine, ZvSpellRichEdit_RS_Annuler, [this](TObject*) { Undo(); });
  NouvelItem(this, Racine, u"-"_s, {});
  FItemCouper = NouvelItem(this, Racine, ZvSpellRichEdit_RS_Couper, [this](TObject*) { CutToClipboard(); });
  FItemCopier = NouvelItem(this, Racine, ZvSpellRichEdit_RS_Copier, [this](TObject*) { CopyToClipboard(); });
  FItemColler = NouvelItem(this, Racine, ZvSpellRichEdit_RS_Coller, [this](TObject*) { PasteFromClipboard(); });
  FItemSupprimer = NouvelItem(this, Racine, ZvSpellRichEdit_RS_Supprimer, [this](TObject*) { ClearSelection(); });
  NouvelItem(this, Racine, u"-"_s, {});
  FItemSelectionnerTout =
      NouvelItem(this, Racine, ZvSpellRichEdit_RS_SelectionnerTout, [this](TObject*) { SelectAll(); });
  NouvelItem(this, Racine, u"-"_s, {});
  FItemCorrecteurAvance =
      NouvelItem(this, Racine, ZvSpellRichEdit_RS_CorrecteurAvance, [this](TObject*) { OuvrirCorrecteurAvance(); });
}

void TZvSpellRichEdit::ActualiserEtatsEdition() {
  const bool Selection = GetSelLength() > 0;
  FItemAnnuler->SetEnabled(CanUndo());
  FItemCouper->SetEnabled(Selection && !GetReadOnly());
  FItemCopier->SetEnabled(Selection);
  FItemColler->SetEnabled(!GetReadOnly() && Clipboard().HasText());
  FItemSupprimer->SetEnabled(!GetReadOnly() && Selection);
  // Also disabled for an empty text, since both sides are then empty.
  FItemSelectionnerTout->SetEnabled(GetSelText() != GetTexteSaisi());
}

void TZvSpellRichEdit::ContextMenu(const TPoint& APoint) {
  if (!EstActif() || GetReadOnly()) return;
  MasquerBulle();
  IRef<INorvikSpellChecker> Correcteur;
  const bool Actif = CorrecteurActif(Correcteur);
  // Without the counter bar there is no spelling button, so the dictionaries are offered in this
  // menu instead.
  if (!FShowCharCount && Actif) ConstruireMenuDictionnaires();
  FItemParametres->SetVisible(!FShowCharCount && Actif);
  ActualiserEtatsEdition();
  TMenuItem* const Racine = FMenuContextuel->Items();
  // Walks backwards because freeing an item shortens the list and shifts those after it.
  for (Integer I = Racine->Count() - 1; I >= 0; --I)
    if (Racine->Items(I)->GetTag() != TagItemFixe) Racine->Items(I)->Free();
  FMotMenu = {};
  FItemAjouter->SetVisible(false);
  FItemEffacerDuplique->SetVisible(false);
  FItemCorrecteurAvance->SetVisible(false);
  if (Actif) {
    FItemCorrecteurAvance->SetVisible(FCorrecteurAvanceOffert && !OnCountChar);
    const String Selection = GetSelText();
    // The last selected character is left out of the test, so "mot " still counts as one word. The
    // min keeps the range valid for an empty selection.
    const bool PlusieursMots = std::any_of(Selection.begin(),
                                           Selection.end() - std::min<qsizetype>(1, Selection.size()),
                                           [](QChar C) { return EstSeparateur(C); });
    if (!PlusieursMots) {
      // The point (-1, -1) stands for a menu opened from the keyboard: the cursor position is kept
      // and the menu appears below it, not at the mouse.
      if (APoint.X == -1 && APoint.Y == -1)
        SetSelStart(GetSelStart());
      else
        SetSelStart(CharFromPos(ScreenToClient(APoint)));
      const TMotMenu Mot = MotSousCurseur(GetSelStart());
      if (!Mot.Mot.isEmpty()) {
        FMotMenu = Mot;
        SetSelection(Mot.Debut, Mot.Fin - Mot.Debut);
        AjouterItemsOrthographe(Mot);
      }
    }
  }
  const TRect Curseur = GetRectCurseur();
  MontrerMenu(*FMenuContextuel,
              APoint.X == -1 && APoint.Y == -1 ? ClientToScreen({Curseur.Left, Curseur.Bottom}) : APoint);
}

void TZvSpellRichEdit::MontrerMenu(TZvPopupMenu& AMenu, const TPoint& APoint) { AMenu.Popup(APoint.X, APoint.Y); }

// Both ends of a word belong to it: a word of 3 letters at 4 is found from 4 to 7, so a cursor
// just behind it still counts. A word of a single character gives an empty result, as does a
// position outside any word.
TZvSpellRichEdit::TMotMenu TZvSpellRichEdit::MotSousCurseur(Integer APosition) const {
  const String Texte = GetText();
  for (const TMotTexte& Mot : DecouperMots(Texte))
    if (Mot.Debut <= APosition && APosition <= Mot.Debut + Mot.Longueur) {
      if (Mot.Longueur < 2) return {};
      return {Texte.mid(Mot.Debut, Mot.Longueur), Integer(Mot.Debut), Integer(Mot.Debut + Mot.Longueur)};
    }
  return {};
}

// An error counts only if it covers exactly this word. A repeated word offers its removal, another
// error the addition to the dictionary. Suggestions are asked for whether or not an error matched.
void TZvSpellRichEdit::AjouterItemsOrthographe(const TMotMenu& AMot) {
  for (const TSpellingErrorRec& Erreur : FErreurs) {
    if (Integer(Erreur.Start) != AMot.Debut || Integer(Erreur.Length) != AMot.Fin - AMot.Debut) continue;
    if (Erreur.CorrectiveAction == TypeCorrectiveAction::CORRECTIVE_ACTION_DELETE)
      FItemEffacerDuplique->SetVisible(true);
    else if (Erreur.CorrectiveAction != TypeCorrectiveAction::CORRECTIVE_ACTION_NONE)
      FItemAjouter->SetVisible(true);
    break;
  }
  IRef<INorvikSpellChecker> Correcteur;
  QStringList Suggestions;
  if (!TSpellNorvik::TryGet(Correcteur) || !Correcteur->Suggerer(AMot.Mot, Suggestions)) return;
  TMenuItem* const Racine = FMenuContextuel->Items();
  NouvelItem(this, Racine, u"-"_s, {}, 0);
  for (const String& Suggestion : Suggestions)
    NouvelItem(
        this, Racine, Suggestion,
        [this, Suggestion](TObject*) {
          SetSelection(FMotMenu.Debut, FMotMenu.Fin - FMotMenu.Debut);
          SetSelText(Suggestion);
        },
        0);
}

void TZvSpellRichEdit::ConstruireMenuDictionnaires() {
  IRef<INorvikSpellChecker> Correcteur;
  if (!TSpellNorvik::TryGet(Correcteur) || !Correcteur->GetActif()) return;
  // Must follow the same choice as the callers: the button's menu when the counter bar is wanted,
  // else the submenu of the context menu. Clearing first prevents duplicate entries.
  TMenuItem* const Cible = FShowCharCount ? FMenuOrthographe->Items() : FItemParametres;
  Cible->Clear();
  NouvelItemGlyphe(this, Cible, ZvSpellRichEdit_RS_DictionnairesPersonnalises, C_icon_editeur,
                   [this](TObject*) { OuvrirDictionnairesPersonnalises(); });
  // No typing settings nor language settings items: Linux has no system pages for them; a language that
  // cannot be checked is reported with the Hunspell dictionary to install.
  Correcteur->Actualiser(0);
  TListeDictionnaires* Dictionnaires = nullptr;
  if (!Correcteur->GetDictionnaires(Dictionnaires) || !Dictionnaires) return;
  TMenuItem* SousMenu = nullptr;
  for (const TPossede<TFileDicObj>& Dico : *Dictionnaires) {
    if (!Dico->IsALang() || !Dico->RepertoireDicoIdentifie) continue;
    // Created at the first usable dictionary, so no empty submenu appears when there is none.
    if (!SousMenu) SousMenu = NouvelItem(this, Cible, ZvSpellRichEdit_RS_DictionnaireActif, {});
    // The handler keeps a plain pointer into the checker's list, so an item is usable only as long
    // as that list keeps its objects.
    const TFileDicObj* const LDico = Dico.Get();
    TMenuItem* const Item = NouvelItem(
        this, SousMenu, Dico->Default ? Dico->UIName + u' ' + ZvSpellRichEdit_RS_ParDefaut.Chaine() : Dico->UIName,
        [this, LDico](TObject*) { ChoisirDictionnaire(*LDico); });
    Item->SetRadioItem(true);
    Item->SetChecked(Dico->DictLangName == Correcteur->GetLangue());
  }
}

void TZvSpellRichEdit::ChoisirDictionnaire(const TFileDicObj& ADico) {
  IRef<INorvikSpellChecker> Correcteur;
  if (!TSpellNorvik::TryGet(Correcteur)) return;
  Correcteur->SetLangue(ADico.DictLangName);
  // The language is read back because the checker may not have taken it. In that case the user is
  // told which package to install, and the menu keeps its old mark.
  if (Correcteur->GetLangue() != ADico.DictLangName) {
    AfficherErreur(TGenHTML::SpellCheckerNotSupported(ADico.UIName, PaquetDictionnaireHunspell(ADico.DictLangName)),
                   {});
    return;
  }
  ConstruireMenuDictionnaires();
  ArmerVerification();
}

// The background comes first and the frame last, so the fills of the bar cannot cover the border.
// The frame starts below the caption, which stays outside it.
void TZvSpellRichEdit::Paint() {
  TCanvas& LCanvas = Canvas();
  const Integer Bande = HauteurBande();
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(ClientRect());
  if (FShowCaption) {
    const TRect Rect{0, 0, Width(), Bande};
    LCanvas.Brush().SetColor(GetCouleurFondClair());
    LCanvas.FillRect(Rect);
    LCanvas.Font().Assign(Font());
    TRect Texte = Rect;
    Texte.Inflate(-2, 0);
    LCanvas.DrawText(FCaption, Texte, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  if (BarreEtatVisible()) DessinerBarreEtat({0, Height() - Bande, Width(), Height()});
  if (FShowBorder) {
    LCanvas.Brush().SetColor(GetCouleurTrait());
    LCanvas.FrameRect({0, FShowCaption ? Bande : 0, Width(), Height()});
  }
}

// Laid out from right to left: Droite is the right edge still free and moves left past the button
// and then the line break hint, before the counter and the cursor position are placed.
void TZvSpellRichEdit::DessinerBarreEtat(const TRect& ABande) {
  TCanvas& LCanvas = Canvas();
  LCanvas.Brush().SetColor(GetCouleurGrise());
  LCanvas.FillRect(ABande);
  LCanvas.Pen().SetColor(GetCouleurCadre());
  LCanvas.MoveTo(1, ABande.Top - 1);
  LCanvas.LineTo(Width() - 1, ABande.Top - 1);
  LCanvas.Font().Assign(Font());
  LCanvas.SetBkMode(0);
  Integer Droite = Width() - 4 + (FShowBorder ? 0 : 2);
  const TRect Bouton = RectBoutonOrthographe();
  if (!Bouton.IsEmpty()) {
    LCanvas.Font().SetColor(GetCouleurTexte(EstActif()));
    DessinerTextePelmFont(LCanvas, Bouton, QString(QChar(C_icon_cog)), TAlignment::taCenter,
                          TVerticalAlignment::taVerticalCenter, clNone, GetCouleurGrise());
    Droite = Bouton.Left - 2;
  }
  const String Indice = ZvSpellRichEdit_RS_SautDeLigne;
  const Integer LargeurCompteur = LCanvas.TextWidth(FInfosCompteur.FCaption);
  // The hint gives way to the counter when both do not fit: at a width of 200, a hint of 120 and a
  // counter of 60 need 188 and are drawn together.
  if (!GetWantReturns() && LCanvas.TextWidth(Indice) + LargeurCompteur + 8 < Width()) {
    LCanvas.Font().SetColor(GetCouleurGrisMoyen(false));
    TRect Rect{0, ABande.Top, Droite, ABande.Bottom};
    LCanvas.DrawText(Indice, Rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    Droite -= LCanvas.TextWidth(Indice) + 4;
  }
  LCanvas.Font().SetColor(CouleurCompteur(FInfosCompteur.FCaptionClr));
  TRect Compteur{0, ABande.Top, Droite, ABande.Bottom};
  LCanvas.DrawText(FInfosCompteur.FCaption, Compteur, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  const Integer Position = GetSelStart();
  // Put in front of the counter, so position 12 in a text of 20 with a limit of 100 reads "12 -
  // 20/100". The red background refers to the soft limit alone, even when the counter shows the
  // hard one.
  if (!FLongueurChangee && LimiteEffective() > 0 && Position > 0) {
    const bool Depasse = FLongueurMaxSouple > 0 && Position > FLongueurMaxSouple;
    const String Texte = Format(u"%d -"_s, {Position});
    const Integer Fin = Droite - LargeurCompteur - 4;
    TRect Rect{Fin - LCanvas.TextWidth(Texte), ABande.Top, Fin, ABande.Bottom};
    if (Depasse) {
      LCanvas.Brush().SetColor(GetCouleurRouge(false));
      LCanvas.FillRect(Rect);
    }
    LCanvas.Font().SetColor(Depasse ? GetCouleurFondFenetre() : GetCouleurTexte(true));
    LCanvas.DrawText(Texte, Rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  if (GetOverwrite()) {
    LCanvas.Font().SetColor(GetCouleurTexte(true));
    TRect Rect{2, ABande.Top, Droite, ABande.Bottom};
    LCanvas.DrawText(ZvSpellRichEdit_RS_Remplacement, Rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}
