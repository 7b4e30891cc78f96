/*
 * Keeps a telephone number in its template whatever way the text changes. Typing, erasing and
 * pasting each build a raw text and give it to SetTexteDispose with the number of digits before
 * the caret. Setting the text runs Change, which lays the digits out again through Disposer. The
 * caret is then found by counting digits, because the literals around it may have moved. The
 * dialling code edit reuses all this with a shorter template and paints its prefix in the left
 * margin.
 */
#include "controles/controles/editions/ZvTelephoneEdit.h"

#include "graphisme/fondation/CouleursTheme.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Format.h"
#include "vcl/systeme/Clipboard.h"

#include <QPainter>

#include <algorithm>

inline constexpr TChaineRessource ZvTelephoneEdit_RS_CaractereInterditNumero{
    u"Caractère non autorisé pour la saisie d'un numéro de téléphone", u"ZvTelephoneEdit_RS_CaractereInterditNumero"};
inline constexpr TChaineRessource ZvTelephoneEdit_RS_MaxChiffresNumero{
    u"Nombre maximal de chiffres saisissables est de %d pour un numéro de téléphone",
    u"ZvTelephoneEdit_RS_MaxChiffresNumero"};
inline constexpr TChaineRessource ZvTelephoneEdit_RS_CaractereInterditIndice{
    u"Caractère non autorisé pour la saisie d'un indice téléphonique", u"ZvTelephoneEdit_RS_CaractereInterditIndice"};
inline constexpr TChaineRessource ZvTelephoneEdit_RS_MaxChiffresIndice{
    u"Nombre maximal de chiffres saisissables est de %d pour un indice téléphonique",
    u"ZvTelephoneEdit_RS_MaxChiffresIndice"};

namespace {

const String MasqueNumero = u"!99 99 99 99 99 99;0;–"_s;

// Goes by the Unicode category, so decimal digits of other scripts count as well as 0 to 9.
bool EstChiffre(QChar AC) { return AC.category() == QChar::Number_DecimalDigit; }

}  // namespace

TZvNumTelephoneEdit::TZvNumTelephoneEdit(TComponent* AOwner) : TZvCustomEdit(AOwner) { SetMasque(MasqueNumero); }

void TZvNumTelephoneEdit::SetMasque(const String& AMasque) {
  FMasque = AMasque;
  // The default mask gives "99 99 99 99 99 99": 17 characters, 12 of them places for digits.
  FGabarit = AMasque.section(u';', 0, 0).remove(u'!');
  const Integer Places = Integer(std::count_if(FGabarit.begin(), FGabarit.end(), EstChiffre));
  // The fallback also serves a template made of literals alone.
  FNbChiffresMax = Places > 0 ? Places : 12;
}

Integer TZvNumTelephoneEdit::NombreChiffres(const String& ATexte, Integer ANombre) {
  // Counting stops at the end of the text when ANombre goes beyond it.
  const qsizetype Fin = std::min<qsizetype>(ANombre, ATexte.size());
  return Integer(std::count_if(ATexte.begin(), ATexte.begin() + Fin, EstChiffre));
}

Integer TZvNumTelephoneEdit::PositionApresChiffres(const String& ATexte, Integer AN) {
  // In "06 12" with AN = 2, the third digit is at index 3, so the caret lands after the space.
  // With no further digit, it goes to the end of the text.
  Integer Vus = 0;
  for (qsizetype I = 0; I < ATexte.size(); ++I)
    if (EstChiffre(ATexte[I]) && Vus++ == AN) return Integer(I);
  return Integer(ATexte.size());
}

// Filling from the right puts the incomplete group in front: "0612345" becomes "0 61 23 45". The
// loop stops with the last digit placed, so no literal is left leading the text.
String TZvNumTelephoneEdit::Disposer(const String& ATexte) const {
  String Chiffres;
  for (const QChar C : ATexte)
    if (EstChiffre(C)) Chiffres += C;
  const String Utilises = Chiffres.left(FNbChiffresMax);
  String Resultat;
  qsizetype Reste = Utilises.size();
  for (qsizetype T = FGabarit.size() - 1; T >= 0 && Reste > 0; --T)
    Resultat.prepend(EstChiffre(FGabarit[T]) ? Utilises[--Reste] : FGabarit[T]);
  // A template without a place for the digits left: they stay in front as typed.
  Resultat.prepend(Utilises.left(Reste));
  // With the default template, thirteen digits 1234567890123 give "12 34 56 78 90 123": the extra
  // digit is kept, not cut.
  return Resultat + Chiffres.mid(FNbChiffresMax);
}

void TZvNumTelephoneEdit::Change() {
  // The SetText below comes back here; without this return the base would be told of the change
  // twice.
  if (FEnChangement) return;
  const String Texte = GetText();
  const Integer Caret = GetSelStart();
  const bool AuBout = Caret >= Texte.size();
  const String Dispose = Disposer(Texte);
  if (Dispose != Texte) {
    FEnChangement = true;
    // The flag falls at the end of this block, before the base's Change runs, so a text set by a
    // change handler is laid out in its turn.
    const TALaSortie Fin([this] { FEnChangement = false; });
    SetText(Dispose);
  }
  TZvCustomEdit::Change();
  // A caret at the end stays at the end of the longer or shorter text; elsewhere it keeps its
  // index. SetTexteDispose then corrects it by digits.
  if (Dispose != Texte) SetSelStart(AuBout ? Integer(Dispose.size()) : std::min(Caret, Integer(Dispose.size())));
}

void TZvNumTelephoneEdit::SetTexteDispose(const String& ATexte, Integer AChiffresAvantCaret) {
  SetText(ATexte);
  // The text is read again because Change may have moved the literals since SetText was given
  // ATexte.
  SetSelStart(PositionApresChiffres(GetText(), AChiffresAvantCaret));
}

void TZvNumTelephoneEdit::KeyPress(QChar& AKey) {
  // The backspace and delete characters are dropped here because KeyDown does the erasing.
  if (AKey.unicode() == 8 || AKey.unicode() == 127) {
    AKey = QChar();
    return;
  }
  TZvCustomEdit::KeyPress(AKey);
  if (AKey.isNull()) return;
  TInputErrors Erreurs;
  if (EstChiffre(AKey)) {
    String Texte = GetText();
    Integer Caret = GetSelStart();
    // The selection goes before the count, so a full number of 12 digits with 2 selected still
    // accepts a digit. Texte is a copy: when the limit refuses the digit, the edit keeps its text
    // and selection.
    Texte.remove(Caret, GetSelLength());
    if (NombreChiffres(Texte, Integer(Texte.size())) < FNbChiffresMax) {
      Texte.insert(Caret, AKey);
      // Typing 3 at the end of "06 12" gives "06 123" with five digits before the caret, laid out
      // as "0 61 23" with the caret at 7.
      SetTexteDispose(Texte, NombreChiffres(Texte, Caret + 1));
    } else {
      Erreurs.Include(TInputError::ieLimitLength);
    }
    // The digit is already in the text; left in AKey, it would be inserted a second time.
    AKey = QChar();
  } else if (!AKey.isPunct() && !AKey.isSpace() && AKey.category() != QChar::Other_Control) {
    // Letters and symbols such as "+" end here. Punctuation, spaces and control characters go
    // through without an error, and Disposer keeps only digits.
    Erreurs.Include(TInputError::ieBadChar);
    AKey = QChar();
  }
  SignalerErreursSaisie(Erreurs);
}

void TZvNumTelephoneEdit::KeyDown(Word& AKey, TShiftState AShift) {
  // The shift state must match exactly, so Ctrl+Shift+V is not taken as a paste.
  const bool Collage = (AKey == 'V' && AShift == TShiftState{TShiftStateItem::ssCtrl}) ||
                       (AKey == VK_INSERT && AShift == TShiftState{TShiftStateItem::ssShift});
  if (Collage && !GetReadOnly()) {
    Coller();
    AKey = 0;
    return;
  }
  if ((AKey == VK_BACK || AKey == VK_DELETE) && !GetReadOnly()) {
    Effacer(AKey == VK_BACK, AShift.Contient(TShiftStateItem::ssCtrl));
    AKey = 0;
    return;
  }
  TZvCustomEdit::KeyDown(AKey, AShift);
}

// Erases the selection if there is one, else one digit, or with ACtrl the rest of the digit group
// next to the caret. Literals on the way are stepped over, so a key press at a space still removes
// a digit.
void TZvNumTelephoneEdit::Effacer(bool AArriere, bool ACtrl) {
  String Texte = GetText();
  const Integer Caret = GetSelStart();
  if (GetSelLength() > 0) {
    Texte.remove(Caret, GetSelLength());
    SetTexteDispose(Texte, NombreChiffres(Texte, Caret));
    return;
  }
  Integer N = NombreChiffres(Texte, Caret);
  const Integer LongueurGabarit = Integer(FGabarit.size());
  // Caret among the digits past the template.
  if (Caret >= LongueurGabarit && (Caret > LongueurGabarit || !AArriere)) {
    if (AArriere)
      Texte.remove(Caret - 1, 1);
    else
      Texte.remove(Caret, 1);
    // Nothing before the caret has moved, so its index is used directly rather than a digit count.
    SetText(Texte);
    SetSelStart(AArriere ? Caret - 1 : Caret);
    return;
  }
  // The place in the template of the character after the caret: a text shorter than the template is laid out
  // on its right end; a longer one (digits past the template, as stored data can hold) fills it from its start.
  Integer T = Caret + std::max(0, LongueurGabarit - Integer(Texte.size()));
  Integer Position = Caret;
  if (AArriere) {
    // From that caret, Backspace removes the 1 and N goes from 3 to 2: the result is "06 23 45"
    // with the caret at 3. With Ctrl the 6 goes too, and the walk stops at the literal before it,
    // leaving "0 23 45".
    while (Position > 0 && T > 0) {
      --Position;
      --T;
      Texte.remove(Position, 1);
      if (!EstChiffre(FGabarit[T])) continue;
      --N;
      if (!ACtrl || T == 0 || !EstChiffre(FGabarit[T - 1])) break;
    }
  } else {
    // Position does not advance, since each removal brings the next character to it. N stays as it
    // is: the digits before the caret are untouched.
    while (Position < Texte.size() && T < LongueurGabarit) {
      Texte.remove(Position, 1);
      if (EstChiffre(FGabarit[T++]) && (!ACtrl || T >= LongueurGabarit || !EstChiffre(FGabarit[T]))) break;
    }
  }
  SetTexteDispose(Texte, N);
}

void TZvNumTelephoneEdit::Coller() {
  String Texte = GetText();
  const Integer Debut = GetSelStart();
  Texte.remove(Debut, GetSelLength());
  // Counted without the selection, which the paste replaces. With 10 digits left and a limit of
  // 12, pasting "1234" keeps "12" and reports the limit.
  Integer Chiffres = NombreChiffres(Texte, Integer(Texte.size()));
  TInputErrors Erreurs;
  String Filtre;
  for (const QChar C : Clipboard().GetAsText()) {
    if (EstChiffre(C)) {
      if (Chiffres + 1 <= FNbChiffresMax) {
        Filtre += C;
        ++Chiffres;
      } else {
        Erreurs.Include(TInputError::ieLimitLength);
      }
    } else if (!C.isSpace()) {
      // Stricter than typing: the dot of a pasted "06.12" is reported, though its four digits are
      // still inserted.
      Erreurs.Include(TInputError::ieBadChar);
    }
  }
  SignalerErreursSaisie(Erreurs);
  Texte.insert(Debut, Filtre);
  SetTexteDispose(Texte, NombreChiffres(Texte, Debut) + Integer(Filtre.size()));
}

String TZvNumTelephoneEdit::TexteCaractereInterdit() const { return ZvTelephoneEdit_RS_CaractereInterditNumero; }

String TZvNumTelephoneEdit::TexteNombreMaxChiffres() const {
  return Format(ZvTelephoneEdit_RS_MaxChiffresNumero, {FNbChiffresMax});
}

void TZvNumTelephoneEdit::SignalerErreursSaisie(TInputErrors AErreurs) {
  String Texte;
  if (AErreurs.Contient(TInputError::ieBadChar)) Texte += TexteCaractereInterdit() + u"\r\n"_s;
  if (AErreurs.Contient(TInputError::ieLimitLength)) Texte += TexteNombreMaxChiffres();
  // Trimming removes the line break when the first message stands alone; with no error the text
  // passed is empty.
  AfficherTexteErreur(Texte.trimmed());
}

TZvIndiceTelephoniqueEdit::TZvIndiceTelephoniqueEdit(TComponent* AOwner) : TZvNumTelephoneEdit(AOwner) {
  // Replaces the template set by the base constructor. It has no literal, so up to three digits
  // show as plain text.
  SetMasque(u"999"_s);
  SetMargeGauche(GetLargeurPrefixe());
}

Integer TZvIndiceTelephoniqueEdit::GetLargeurPrefixe() const {
  return 2 * QFontMetrics(const_cast<TZvIndiceTelephoniqueEdit*>(this)->Font().VersQFont()).horizontalAdvance(u'+');
}

String TZvIndiceTelephoniqueEdit::TexteCaractereInterdit() const { return ZvTelephoneEdit_RS_CaractereInterditIndice; }

String TZvIndiceTelephoniqueEdit::TexteNombreMaxChiffres() const {
  return Format(ZvTelephoneEdit_RS_MaxChiffresIndice, {GetNbChiffresMax()});
}

void TZvIndiceTelephoniqueEdit::FontChanged() {
  TZvNumTelephoneEdit::FontChanged();
  // The prefix width depends on the font, so the margin must follow it or the digits would run
  // under the painted "+".
  SetMargeGauche(GetLargeurPrefixe());
}

void TZvIndiceTelephoniqueEdit::paintEvent(QPaintEvent* AEvenement) {
  // The base paints first; the prefix is then filled over its left part, inside the border.
  TZvNumTelephoneEdit::paintEvent(AEvenement);
  const Integer Bordure = GetEpaisseurBordure(true);
  const QRect Prefixe(Bordure, Bordure, GetLargeurPrefixe(), Height() - 2 * Bordure);
  QPainter Peintre(this);
  Peintre.fillRect(Prefixe, CouleurVersQColor(GetCouleurFondClair()));
  Peintre.setPen(CouleurVersQColor(AFocus() ? GetCouleurCadre() : ::GetCouleurCadre()));
  Peintre.drawLine(Prefixe.topRight(), Prefixe.bottomRight());
  Peintre.setFont(Font().VersQFont());
  Peintre.setPen(CouleurVersQColor(Font().GetColor()));
  Peintre.drawText(Prefixe, Qt::AlignCenter, u"+"_s);
}
