/*
 * Edits text through a mask, parsed into a list of positions that are either fixed literals or
 * entries accepting one class of character. The displayed text keeps one character per position,
 * with a blank for an unfilled entry, so typing and erasing overwrite in place and nothing shifts.
 * Typing, pasting, erasing and setting a value go through Placer, which records the last good
 * text. Change falls back on that text when the editor receives something the mask refuses, and
 * losing the focus checks the required entries.
 */
#include "vcl/controles/Mask.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/FormatSettings.h"
#include "vcl/systeme/Clipboard.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

// Up to three parts split at ';': the positions, whether the value keeps its literals ('0' drops
// them), and the blank. A case mark applies to the positions after it, until the next mark. For
// ">LL-000;0;_" this gives two upper-case letters, a literal dash and three digits, six positions
// in all.
TMasqueEdition::TMasqueEdition(const String& AMasque) {
  const QStringList Parties = AMasque.split(u';');
  const String Positions = Parties.value(0);
  if (Parties.size() > 1 && Parties[1].startsWith(u'0')) FSauverLitteraux = false;
  if (Parties.size() > 2 && !Parties[2].isEmpty()) FBlanc = Parties[2][0];
  TCasse Casse = TCasse::cmAucune;
  for (qsizetype I = 0; I < Positions.size(); ++I) {
    const QChar C = Positions[I];
    TPosition Position;
    Position.Casse = Casse;
    switch (C.unicode()) {
    // continue moves on to the next mask character, so a mark adds no position; break leads to the
    // push below.
    case u'!': FBlancsEnTete = true; continue;
    case u'>': Casse = TCasse::cmMajuscules; continue;
    case u'<':
      if (I + 1 < Positions.size() && Positions[I + 1] == u'>') {
        Casse = TCasse::cmAucune;
        ++I;
      } else {
        Casse = TCasse::cmMinuscules;
      }
      continue;
    case u'\\':
      if (++I >= Positions.size()) continue;
      Position.Litteral = Positions[I];
      break;
    case u'L':
    case u'l': Position.Genre = TGenre::gmLettre; break;
    case u'A':
    case u'a': Position.Genre = TGenre::gmAlphaNum; break;
    case u'C':
    case u'c': Position.Genre = TGenre::gmQuelconque; break;
    case u'0':
    case u'9': Position.Genre = TGenre::gmChiffre; break;
    case u'#': Position.Genre = TGenre::gmChiffreSigne; break;
    // The separator is copied now, so a later change of FormatSettings leaves an existing mask as
    // it was.
    case u':': Position.Litteral = FormatSettings.TimeSeparator; break;
    case u'/': Position.Litteral = FormatSettings.DateSeparator; break;
    case u'_': Position.Litteral = u' '; break;
    default: Position.Litteral = C; break;
    }
    // For an escaped character C is still the backslash, so a literal L is not taken for a
    // required letter.
    Position.Requise = C == u'L' || C == u'A' || C == u'C' || C == u'0';
    FPositions.push_back(Position);
  }
}

String TMasqueEdition::TexteVide() const {
  String Texte;
  for (const TPosition& Position : FPositions)
    Texte += Position.Genre == TGenre::gmLitteral ? Position.Litteral : FBlanc;
  return Texte;
}

bool TMasqueEdition::EstSaisie(Integer APos) const {
  return APos >= 0 && APos < Longueur() && FPositions[APos].Genre != TGenre::gmLitteral;
}

// A null character means refusal; otherwise the result is the character to store, which the
// position's case may have changed.
QChar TMasqueEdition::Accepter(Integer APos, QChar AChar) const {
  if (!EstSaisie(APos)) return {};
  const TPosition& Position = FPositions[APos];
  bool Convient = false;
  switch (Position.Genre) {
  case TGenre::gmLettre: Convient = AChar.isLetter(); break;
  case TGenre::gmAlphaNum: Convient = AChar.isLetterOrNumber(); break;
  case TGenre::gmQuelconque: Convient = AChar.isPrint(); break;
  case TGenre::gmChiffre: Convient = AChar.isDigit(); break;
  case TGenre::gmChiffreSigne: Convient = AChar.isDigit() || AChar == u'+' || AChar == u'-'; break;
  case TGenre::gmLitteral: break;
  }
  if (!Convient) return {};
  if (Position.Casse == TCasse::cmMajuscules) return AChar.toUpper();
  if (Position.Casse == TCasse::cmMinuscules) return AChar.toLower();
  return AChar;
}

// APos itself counts here, while SaisiePrecedente starts just before it: the caret sits in front
// of the character it would overwrite.
Integer TMasqueEdition::SaisieSuivante(Integer APos) const {
  for (Integer I = std::max(0, APos); I < Longueur(); ++I)
    if (EstSaisie(I)) return I;
  return -1;
}

Integer TMasqueEdition::SaisiePrecedente(Integer APos) const {
  for (Integer I = std::min(APos, Longueur()) - 1; I >= 0; --I)
    if (EstSaisie(I)) return I;
  return -1;
}

// With ">LL-000;0;_", "AB-1__" loses its dash and its trailing blanks, leaving "AB1", which
// EditTextDe turns back into "AB-1__".
String TMasqueEdition::Valeur(const String& AEditText) const {
  String Resultat;
  for (Integer I = 0; I < Longueur() && I < AEditText.size(); ++I) {
    if (!EstSaisie(I) && !FSauverLitteraux) continue;
    Resultat += EstSaisie(I) && AEditText[I] == FBlanc ? QChar(u' ') : AEditText[I];
  }
  if (FBlancsEnTete) {
    qsizetype Debut = 0;
    while (Debut < Resultat.size() && Resultat[Debut] == u' ')
      ++Debut;
    return Resultat.mid(Debut);
  }
  while (Resultat.endsWith(u' '))
    Resultat.chop(1);
  return Resultat;
}

String TMasqueEdition::EditTextDe(const String& AValeur) const {
  String Texte = TexteVide();
  qsizetype Source = 0;
  for (Integer I = 0; I < Longueur() && Source < AValeur.size(); ++I) {
    if (!EstSaisie(I)) {
      if (FSauverLitteraux) ++Source;
      continue;
    }
    // The source character is consumed even when refused, so the ones after it keep their
    // positions.
    const QChar Accepte = Accepter(I, AValeur[Source++]);
    if (!Accepte.isNull()) Texte[I] = Accepte;
  }
  return Texte;
}

bool TMasqueEdition::Conforme(const String& AEditText) const {
  if (AEditText.size() != Longueur()) return false;
  for (Integer I = 0; I < Longueur(); ++I) {
    const QChar C = AEditText[I];
    // Comparing with Accepter's answer also refuses a letter in the wrong case, since Accepter
    // would have changed it.
    if (EstSaisie(I) ? C != FBlanc && Accepter(I, C) != C : C != FPositions[I].Litteral) return false;
  }
  return true;
}

Integer TMasqueEdition::PremiereRequiseVide(const String& AEditText) const {
  for (Integer I = 0; I < Longueur(); ++I)
    if (FPositions[I].Requise && (I >= AEditText.size() || AEditText[I] == FBlanc || AEditText[I] == u' ')) return I;
  return -1;
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const String& AMasque) {
  // Read under the old mask before it is replaced, then laid out again under the new one.
  const String Valeur = GetValeurMasque();
  FEditMask = AMasque;
  FMasque = TMasqueEdition(AMasque);
  SetMaxLength(FMasque.Longueur());
  Placer(EstMasque() ? FMasque.EditTextDe(Valeur) : Valeur, 0);
}

String TCustomMaskEdit::GetValeurMasque() const { return EstMasque() ? FMasque.Valeur(GetText()) : GetText(); }

void TCustomMaskEdit::SetValeurMasque(const String& AValeur) {
  Placer(EstMasque() ? FMasque.EditTextDe(AValeur) : AValeur, 0);
}

void TCustomMaskEdit::Placer(const String& ATexte, Integer ACaret) {
  const bool Change = ATexte != GetText();
  {
    // Holds back Change while the text is set; the flag drops at the end of the block, before the
    // notification below.
    FEnPlacement = true;
    const TALaSortie Fin([this] { FEnPlacement = false; });
    FTexteValide = ATexte;
    SetText(ATexte);
  }
  SetSelStart(std::clamp<Integer>(ACaret, 0, Integer(ATexte.size())));
  if (Change) TCustomEdit::Change();
}

void TCustomMaskEdit::EffacerSelection(String& ATexte, Integer ADebut, Integer ALongueur) const {
  for (Integer I = ADebut; I < ADebut + ALongueur && I < ATexte.size(); ++I)
    if (FMasque.EstSaisie(I)) ATexte[I] = FMasque.GetBlanc();
}

// One typed character at the caret; false when it has no place there.
bool TCustomMaskEdit::Taper(QChar AChar) {
  String Texte = GetText();
  const Integer Debut = GetSelStart();
  // Works on a copy, so a refused character leaves both the text and the selection as they were.
  EffacerSelection(Texte, Debut, GetSelLength());
  const Integer Position = FMasque.SaisieSuivante(Debut);
  const QChar Accepte = Position < 0 ? QChar() : FMasque.Accepter(Position, AChar);
  if (Accepte.isNull()) return false;
  Texte[Position] = Accepte;
  // The caret skips literals: '2' typed at position 1 of "1_/__" leaves it at 3. After the last
  // entry it goes just behind it.
  const Integer Suivante = FMasque.SaisieSuivante(Position + 1);
  Placer(Texte, Suivante < 0 ? Position + 1 : Suivante);
  return true;
}

void TCustomMaskEdit::KeyPress(QChar& AKey) {
  TCustomEdit::KeyPress(AKey);
  if (!EstMasque() || AKey.isNull() || AKey.unicode() < u' ') return;
  if (!GetReadOnly() && !Taper(AKey)) QApplication::beep();
  // Cleared even when refused or read-only, so the editor does not insert the character itself.
  AKey = QChar();
}

void TCustomMaskEdit::KeyDown(Word& AKey, TShiftState AShift) {
  TCustomEdit::KeyDown(AKey, AShift);
  if (!EstMasque() || GetReadOnly()) return;
  const bool Collage = (AKey == 'V' && AShift == TShiftState{TShiftStateItem::ssCtrl}) ||
                       (AKey == VK_INSERT && AShift == TShiftState{TShiftStateItem::ssShift});
  if (Collage) {
    // Each character goes through Taper as if typed, so "1234" fills the mask "00/00" as "12/34";
    // the first refusal stops the paste and keeps what came before.
    for (const QChar C : Clipboard().GetAsText())
      if (!Taper(C)) break;
    AKey = 0;
  } else if (AKey == VK_BACK || AKey == VK_DELETE) {
    String Texte = GetText();
    Integer Debut = GetSelStart();
    if (GetSelLength() > 0) {
      EffacerSelection(Texte, Debut, GetSelLength());
    } else if (AKey == VK_BACK) {
      // Steps over literals: from caret 3 of "12/34" the entry erased is position 1, giving
      // "1_/34" when the blank is '_'.
      Debut = FMasque.SaisiePrecedente(Debut);
      if (Debut < 0) Debut = 0;
      EffacerSelection(Texte, Debut, 1);
    } else {
      EffacerSelection(Texte, Debut, 1);
    }
    Placer(Texte, Debut);
    AKey = 0;
  }
}

void TCustomMaskEdit::ValidateEdit() {
  const Integer Vide = FMasque.PremiereRequiseVide(GetText());
  if (Vide < 0) return;
  SetSelStart(Vide);
  ValidateError();
}

void TCustomMaskEdit::ValidateError() { QApplication::beep(); }

bool TCustomMaskEdit::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  // The check may move the caret but does not stop the event, which still goes on to the base.
  if (AObjet == &Editeur() && AEvenement->type() == QEvent::FocusOut && EstMasque()) ValidateEdit();
  return TCustomEdit::eventFilter(AObjet, AEvenement);
}

// Text that reaches the editor another way (a drop, an input method) gives way to the last masked text.
void TCustomMaskEdit::Change() {
  if (FEnPlacement) return;
  if (EstMasque() && !FMasque.Conforme(GetText())) {
    const Integer Caret = GetSelStart();
    FEnPlacement = true;
    const TALaSortie Fin([this] { FEnPlacement = false; });
    SetText(FTexteValide);
    SetSelStart(std::min(Caret, Integer(FTexteValide.size())));
    return;
  }
  // Text that conforms, or any text without a mask, becomes the one to fall back on.
  FTexteValide = GetText();
  TCustomEdit::Change();
}
