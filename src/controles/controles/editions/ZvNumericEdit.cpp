/*
 * Keeps a number and its text in step inside a line edit. Typing goes through Change, which cleans
 * the text, moves the caret to match, reports what it refused and stores what the text converts
 * to, even outside the bounds. Values set by code, steps and leaving the edit go through
 * AffecterValeur instead, which applies the bounds, stores the value and then writes its formatted
 * text. Two flags share the work: FEnChangement makes Change ignore text written by the class
 * itself, and FDansChange keeps a nested write from notifying a second time.
 */
#include "controles/controles/editions/ZvNumericEdit.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <limits>

inline constexpr TChaineRessource ZvNumericEdit_RS_IntegerCharMinus{u"Seuls les chiffres et le signe - sont autorisés",
                                                                    u"ZvNumericEdit_RS_IntegerCharMinus"};
inline constexpr TChaineRessource ZvNumericEdit_RS_IntegerChar{u"Seuls les chiffres sont autorisés",
                                                               u"ZvNumericEdit_RS_IntegerChar"};
inline constexpr TChaineRessource ZvNumericEdit_RS_NumbersAndChars{
    u"Seuls les chiffres et les caractères \"%s\" sont autorisés", u"ZvNumericEdit_RS_NumbersAndChars"};
// The placeholders must match, in number, type and order, the arguments that SignalerErreursSaisie
// gives to Format: here hours, separator, minutes.
inline constexpr TChaineRessource ZvNumericEdit_RS_HoursValue{u"Les valeurs saisies ne doivent pas dépasser %d%s%d",
                                                              u"ZvNumericEdit_RS_HoursValue"};
inline constexpr TChaineRessource ZvNumericEdit_RS_BadRangeValue{
    u"Les valeurs saisies doivent être comprises entre %s et %s", u"ZvNumericEdit_RS_BadRangeValue"};
inline constexpr TChaineRessource ZvNumericEdit_RS_MinValue{
    u"Les valeurs saisies doivent être supérieures ou égales à %s", u"ZvNumericEdit_RS_MinValue"};
inline constexpr TChaineRessource ZvNumericEdit_RS_TimePrecision{u"Le nombre de minutes est limité à 59",
                                                                 u"ZvNumericEdit_RS_TimePrecision"};
inline constexpr TChaineRessource ZvNumericEdit_RS_ValuePrecision{u"La partie fractionnaire est limitée à %d chiffres",
                                                                  u"ZvNumericEdit_RS_ValuePrecision"};

namespace {

// The largest magnitude has ten digits, the same count that CalculerNbChiffresEntiers allows when
// there is no upper bound.
constexpr double LimiteValeur = 9999999999.0;
// NaN marks an empty edit. It compares unequal to everything, itself included, so it must be
// tested with std::isnan.
const double Vide = std::numeric_limits<double>::quiet_NaN();

double Tronc(double AValue) { return std::trunc(AValue); }
// The fraction keeps the sign of the value: -1.30 gives -0.30.
double Frac(double AValue) { return AValue - std::trunc(AValue); }
bool EstChiffre(QChar AC) { return AC >= u'0' && AC <= u'9'; }
// Hundredths of the fraction, rounded: 1.59 has 59 whatever its binary form.
Integer Centiemes(double AValue, Integer ADecimales) {
  // The result depends on the decimals asked for: 1.5 gives 5 with one decimal and 50 with two.
  return Integer(std::lround(Frac(AValue) * std::pow(10.0, ADecimales)));
}

}  // namespace

// Writes the text of the initial value, "0" for an integer, so that text and value agree from the
// start.
TZvNumericEdit::TZvNumericEdit(TComponent* AOwner) : TZvCustomEdit(AOwner) { SetTexteInterne(FormaterValeur(FValue)); }

QChar TZvNumericEdit::GetSeparateur() const {
  if (!FCustomSeparator.isNull()) return FCustomSeparator;
  switch (FValueType) {
  case TypeValueType::vtFloat: return FormatSettings.DecimalSeparator;
  case TypeValueType::vtHours:
  case TypeValueType::vtTime: return FormatSettings.TimeSeparator;
  default: return {};
  }
}

double TZvNumericEdit::ValeurBornee(double AValue) const {
  double V = AValue;
  if (FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime) {
    // For hours the maximum limits the whole hours and the minutes are kept: with 23.59, 25.10
    // becomes 23.10 while 23.45 stays, since 23 is below 23.59.
    if (FMaxValue != 0 && Tronc(V) >= FMaxValue) V = Tronc(FMaxValue) + Frac(V);
    return V;
  }
  // The outer limit comes before the test on the bounds, so it holds for an edit without bounds
  // too.
  V = std::clamp(V, -LimiteValeur, LimiteValeur);
  if (BornesInactives()) return V;
  V = std::max(V, FMinValue);
  if (FMaxValue != 0) V = std::min(V, FMaxValue);
  return V;
}

// Reading applies both bounds as they stand, a zero maximum included, unlike typing and leaving the edit:
// the forms that read a value give the edit the bounds it must stay within.
double TZvNumericEdit::GetValue() const {
  if (std::isnan(FValue))
    return FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime ? 0 : FMinValue;
  if (EstSansBornes()) return FValue;
  if (FValue < FMinValue) return FMinValue;
  if (FValue > FMaxValue) return FMaxValue;
  return FValue;
}

void TZvNumericEdit::AffecterValeur(double AValue, bool AAfficher) {
  // An empty hour or time still shows a text, 00:00 for a time, but FValue stays NaN, so that
  // GetValeurSaisie can tell an empty edit from a real zero.
  if (std::isnan(AValue)) {
    const QChar Sep = GetSeparateur();
    String Texte;
    if (FValueType == TypeValueType::vtTime)
      Texte = u"00"_s + Sep + u"00"_s;
    else if (FValueType == TypeValueType::vtHours)
      Texte = FShowDigits ? u"0"_s + Sep + u"00"_s : u"0"_s + Sep + u"0"_s;
    SetTexteInterne(Texte);
    FValue = Vide;
    AfficherTexteErreur({});
    return;
  }
  double V = AValue;
  if (FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime) {
    const Integer Decimales = std::min<Integer>(FDecimal, 2);
    // Minutes are hundredths here, so 1.75 would mean 75 minutes: it is cut to 1.59 and reported
    // as out of range.
    if (Centiemes(V, Decimales) > 59) {
      V = Tronc(V) + 0.59;
      SignalerErreursSaisie({TInputError::ieBadRange});
    }
  }
  V = ValeurBornee(V);
  if (AAfficher) {
    // The value is stored before the text is written: SetTexteInterne runs the base Change, and
    // whatever reads the value from there must find the new one.
    FValue = V;
    SetTexteInterne(FormaterValeur(FValue));
  } else if (V != AValue && (FValueType != TypeValueType::vtTime || V > 24)) {
    SignalerErreursSaisie({TInputError::ieBadRange});
  }
}

// Writes a text without having it parsed again: while FEnChangement is set, Change returns at
// once. The base Change then runs once, unless our own Change is under way, since that one calls
// it at its end. An identical text changes and notifies nothing.
void TZvNumericEdit::SetTexteInterne(const String& ATexte) {
  if (ATexte == GetText()) return;
  {
    FEnChangement = true;
    const TALaSortie Fin([this] { FEnChangement = false; });
    SetText(ATexte);
  }
  if (!FDansChange) TZvCustomEdit::Change();
}

String TZvNumericEdit::FormaterValeur(double AValue) const {
  if (std::isnan(AValue)) return {};
  if (FValueType == TypeValueType::vtInteger) return QString::number(qint64(Tronc(AValue)));
  const QChar Sep = GetSeparateur();
  // Hours and minutes are padded to two digits each: 8.30 gives 08:30.
  if (FValueType == TypeValueType::vtTime)
    return QStringLiteral("%1%2%3")
        .arg(qint64(Tronc(AValue)), 2, 10, QChar(u'0'))
        .arg(Sep)
        .arg(Centiemes(AValue, 2), 2, 10, QChar(u'0'));
  if (!FShowDigits && Frac(AValue) == 0) return QString::number(qint64(Tronc(AValue)));
  // QString::number writes a point whatever the locale, so it is replaced by the edit's separator.
  // With two decimals and a comma, 12.5 gives "12,50", cut to "12,5" when the digits are not to be
  // shown.
  String Texte = QString::number(AValue, 'f', FDecimal);
  const qsizetype Point = Texte.indexOf(u'.');
  if (Point >= 0) Texte[Point] = Sep;
  if (!FShowDigits && Point >= 0)
    while (Texte.endsWith(u'0'))
      Texte.chop(1);
  return Texte;
}

bool TZvNumericEdit::EssayerTexteVersValeur(const String& ATexte, double& AValue) const {
  String Texte = ATexte;
  const QChar Sep = GetSeparateur();
  if (!Sep.isNull()) {
    // Only the first separator becomes a point; a second one that is neither a point nor a digit
    // makes the text fail below. "1:30" is read as 1.30, the form in which hours are held.
    const qsizetype Position = Texte.indexOf(Sep, 0, Qt::CaseInsensitive);
    if (Position >= 0) Texte[Position] = u'.';
  }
  for (const QChar C : Texte)
    if (!EstChiffre(C) && C != u'.' && C != u'-') return false;
  bool Lu = false;
  AValue = Texte.toDouble(&Lu);
  return Lu;
}

// Comma, point and semicolon count as separators for every kind, whatever the real one is; Change
// and KeyPress then put the character of GetSeparateur in their place.
bool TZvNumericEdit::EstSeparateurAccepte(QChar AChar) const {
  if (AChar.unicode() > 255) return false;
  const QChar Sep = GetSeparateur();
  if (AChar == u',' || AChar == u'.' || AChar == u';' || (!Sep.isNull() && AChar == Sep) ||
      AChar == FormatSettings.DecimalSeparator)
    return true;
  return (FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime) &&
         AChar.toUpper() == FormatSettings.TimeSeparator.toUpper();
}

// Brings value, digit count and width in line with a changed setting. The size comes last because
// AjusterTaille builds its sample from the digit count.
void TZvNumericEdit::AppliquerReglage() {
  AffecterValeur(FValue, true);
  CalculerNbChiffresEntiers();
  AjusterTaille();
}

void TZvNumericEdit::SetMinValue(double AValue) {
  // MinValue is not compared with MaxValue here: while a pair is being set and the minimum lies
  // above a non-zero maximum, BornesInactives makes the pair bound nothing.
  FMinValue = std::max(AValue, -LimiteValeur);
  AppliquerReglage();
}

void TZvNumericEdit::SetMaxValue(double AValue) {
  FMaxValue = std::min(AValue, LimiteValeur);
  AppliquerReglage();
}

void TZvNumericEdit::SetDecimal(TypePrecision AValue) {
  FDecimal = std::min<TypePrecision>(AValue, 15);
  AppliquerReglage();
}

void TZvNumericEdit::SetValueType(TypeValueType AValue) {
  // The kind is stored first because the setters called below format the value and choose the
  // separator by it.
  FValueType = AValue;
  if (AValue == TypeValueType::vtFloat) {
    FCustomSeparator = QChar();
  } else if (AValue == TypeValueType::vtHours || AValue == TypeValueType::vtTime) {
    SetCustomSeparator(FormatSettings.TimeSeparator);
    SetShowDigits(true);
    FDecimal = 2;
    // A time gets 23:59 as its maximum, while hours lose any upper bound. The value is carried
    // over to the new kind: a real of 1.75 turned into hours becomes 1.59.
    SetMaxValue(AValue == TypeValueType::vtTime ? 23.59 : 0);
  }
  AppliquerReglage();
}

void TZvNumericEdit::SetShowDigits(bool AValue) {
  if (AValue == FShowDigits) return;
  FShowDigits = AValue;
  SetTexteInterne(FormaterValeur(FValue));
}

void TZvNumericEdit::SetCustomSeparator(QChar AValue) {
  // These characters are ignored without a message and the former separator stays. A null
  // character passes, which returns the edit to the locale's separator.
  if (AValue == u',' || AValue == u'.' || AValue == u';' || EstChiffre(AValue) ||
      AValue == FormatSettings.DecimalSeparator)
    return;
  FCustomSeparator = AValue;
  SetTexteInterne(FormaterValeur(FValue));
}

// The unit is not part of the text: it is drawn into an image that the side zone shows, so parsing
// never meets it.
void TZvNumericEdit::SetUnitText(const String& AValue) {
  FUnitText = AValue;
  if (AValue.isEmpty()) {
    SetImageLaterale(QImage());
  } else {
    TFont Police;
    InitialiserPolice(&Police, {TFontStyle::fsBold, TFontStyle::fsItalic}, Font().GetSize(), GetCouleurTexte(false));
    const QFontMetrics Mesure(Police.VersQFont());
    // A side of at least one pixel keeps the image valid for the painter even when the text
    // measures nothing.
    QImage Image(std::max(1, int(Mesure.horizontalAdvance(AValue))), std::max(1, int(Mesure.height())),
                 QImage::Format_ARGB32_Premultiplied);
    Image.fill(CouleurVersQColor(GetCouleurFond(!GetEnabled() || GetReadOnly())));
    QPainter Peintre(&Image);
    Peintre.setFont(Police.VersQFont());
    Peintre.setPen(CouleurVersQColor(Police.GetColor()));
    Peintre.drawText(Image.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, AValue);
    // The painter must let go of the image before it is handed over.
    Peintre.end();
    SetImageLaterale(Image);
  }
  SetAlignment(TAlignment::taRightJustify);
  AjusterTaille();
}

void TZvNumericEdit::SetAutosize(bool AValue) {
  FAutosize = AValue;
  AjusterTaille();
}

Integer TZvNumericEdit::GetHours() const {
  if (FValueType != TypeValueType::vtHours && FValueType != TypeValueType::vtTime) return 0;
  return std::isnan(FValue) ? 0 : Integer(Tronc(FValue));
}

Integer TZvNumericEdit::GetMinutes() const {
  if (FValueType != TypeValueType::vtHours && FValueType != TypeValueType::vtTime) return 0;
  return std::isnan(FValue) ? 0 : Centiemes(FValue, 2);
}

void TZvNumericEdit::SetHours(Integer AValue) {
  // Replaces the hours and keeps the minutes: 1.30 with 5 hours becomes 5.30. An empty edit counts
  // as 0.
  if (FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime) SetValue(AValue + Frac(GetValue()));
}

void TZvNumericEdit::SetMinutes(Integer AValue) {
  if (FValueType != TypeValueType::vtHours && FValueType != TypeValueType::vtTime) return;
  // Two decimals are needed to hold any minute, so the precision is forced before the value is
  // set.
  FDecimal = 2;
  SetValue(Tronc(GetValue()) + std::clamp(AValue, 0, 59) / 100.0);
}

void TZvNumericEdit::SetValueSansOnChange(double AValue) {
  // A moved-from std::function is left in an unspecified state, hence the explicit nullptr. The
  // handler is put back on every way out and replaces any OnChange attached in the meantime.
  TNotifyEvent Gestionnaire = std::move(OnChange);
  OnChange = nullptr;
  const TALaSortie Retablir([&] { OnChange = std::move(Gestionnaire); });
  SetValue(AValue);
}

void TZvNumericEdit::CalculerNbChiffresEntiers() {
  // Without an upper bound the integer part takes the digits of any value.
  if (BornesInactives() || (FMaxValue == 0 && FValueType != TypeValueType::vtTime)) {
    FNbChiffresEntiers = 10;
    return;
  }
  // Digits are counted without the sign, for which Change allows a place of its own. Bounds of
  // -1000 and 50 give 4 and 2 digits, so 4 are allowed.
  auto Chiffres = [](double AValue) { return Integer(QString::number(qint64(Tronc(std::abs(AValue)))).size()); };
  if (FMinValue != 0) FNbChiffresEntiers = Chiffres(FMinValue);
  if (FValueType == TypeValueType::vtTime)
    FNbChiffresEntiers = 2;
  else if (FMaxValue != 0)
    FNbChiffresEntiers = std::max(FNbChiffresEntiers, Chiffres(FMaxValue));
}

void TZvNumericEdit::AjusterTaille() {
  if (!FAutosize) return;
  // The width is that of the longest text expected, written in nines: three integer digits and two
  // decimals give "999,99", with spaces around it and the unit after it.
  const String Neufs(FNbChiffresEntiers, u'9');
  const QChar Sep = GetSeparateur();
  String Exemple;
  switch (FValueType) {
  case TypeValueType::vtInteger: Exemple = Neufs; break;
  case TypeValueType::vtFloat: Exemple = Neufs + Sep + String(FDecimal, u'9'); break;
  case TypeValueType::vtHours: Exemple = Neufs + Sep + u"59"_s; break;
  case TypeValueType::vtTime: Exemple = u"23"_s + Sep + u"59"_s; break;
  }
  if (Exemple.isEmpty()) Exemple = u"999"_s;
  Exemple = FUnitText.isEmpty() ? u" "_s + Exemple + u" "_s : u" "_s + Exemple + u"  "_s + FUnitText + u" "_s;
  const Integer Largeur = GetTailleTexteDPI(Font(), Exemple, GetPixelsPerInch()).cx + 2 * GetEpaisseurBordure(true);
  SetBounds(Left(), Top(), Largeur, AdapterDPI(20, GetPixelsPerInch()));
}

String TZvNumericEdit::TexteAutorises() const {
  String Liste = AccepteNegatifs() ? u", ; . -"_s : u", ; . "_s;
  // The separator in use, the locale's one and the colon are often the same character, so each is
  // added only if the list lacks it.
  if (FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime)
    for (const QChar C : {GetSeparateur(), FormatSettings.TimeSeparator, QChar(u':')})
      if (!C.isNull() && !Liste.contains(C)) Liste += u' ' + String(C);
  return Liste;
}

// Builds one line per kind of error. It is also called with an empty set, which gives the tip an
// empty text once the typing is right again.
void TZvNumericEdit::SignalerErreursSaisie(TInputErrors AErreurs) {
  String Texte;
  const bool Heures = FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime;
  if (AErreurs.Contient(TInputError::ieBadChar)) {
    if (FValueType == TypeValueType::vtInteger)
      Texte += String(AccepteNegatifs() ? ZvNumericEdit_RS_IntegerCharMinus : ZvNumericEdit_RS_IntegerChar);
    else
      Texte += Format(ZvNumericEdit_RS_NumbersAndChars, {TexteAutorises()});
    Texte += u"\r\n"_s;
  }
  if (AErreurs.Contient(TInputError::ieBadRange)) {
    if (FValueType == TypeValueType::vtTime)
      Texte += Format(ZvNumericEdit_RS_HoursValue, {23, String(GetSeparateur()), 59}) + u"\r\n"_s;
    else if (!BornesInactives() && FMaxValue == 0)
      Texte += Format(ZvNumericEdit_RS_MinValue, {FormaterValeur(FMinValue)}) + u"\r\n"_s;
    else if (!BornesInactives())
      Texte += Format(ZvNumericEdit_RS_BadRangeValue, {FormaterValeur(FMinValue), FormaterValeur(FMaxValue)}) +
               u"\r\n"_s;
  }
  if (AErreurs.Contient(TInputError::ieDoublePrecision))
    Texte += (Heures ? String(ZvNumericEdit_RS_TimePrecision) : Format(ZvNumericEdit_RS_ValuePrecision, {FDecimal})) +
             u"\r\n"_s;
  // The handler gets the text by reference and can reword it before the tip shows it.
  if (!AErreurs.EstVide() && OnInputErrors) OnInputErrors(this, AErreurs, Texte);
  AfficherTexteErreur(Texte.trimmed());
}

void TZvNumericEdit::Change() {
  if (FEnChangement) return;
  FDansChange = true;
  const TALaSortie Fin([this] { FDansChange = false; });
  // S is the text being cleaned, C the caret, moved along with the characters removed before it,
  // and L the length of the selection to leave at the end.
  String S = GetText();
  Integer C = GetSelStart();
  Integer L = 0;
  TInputErrors E;
  const QChar Sep = GetSeparateur();
  const Integer N = FNbChiffresEntiers;
  if (S.isEmpty()) {
    AffecterValeur(Vide, true);
  } else {
    // Leading zeros go, except in a time, where 08:30 needs them: "007" becomes "7" and the caret
    // moves back by two. In "0,5" the zero goes too and is put back further down, where a leading
    // separator is handled.
    if (FValueType != TypeValueType::vtTime) {
      qsizetype Zeros = 0;
      while (Zeros < S.size() && S[Zeros] == u'0')
        ++Zeros;
      S.remove(0, Zeros);
      if (S.isEmpty()) {
        S = u"0"_s;
        C = 1;
      } else {
        C = std::max<Integer>(0, C - Integer(Zeros));
      }
    }
    // The loop runs backwards so that a removal does not shift the characters still to be visited.
    // A minus stays only in front, when negatives are accepted and something follows it.
    for (qsizetype I = S.size() - 1; I >= 0; --I)
      if (S[I] == u'-' && (I != 0 || !AccepteNegatifs() || S.size() == 1)) {
        S.remove(I, 1);
        if (C > I) --C;
        E.Include(TInputError::ieBadRange);
      }
    if (FValueType == TypeValueType::vtInteger) {
      for (qsizetype I = S.size() - 1; I >= 0; --I)
        if (!EstChiffre(S[I]) && S[I] != u'-') {
          S.remove(I, 1);
          if (C > I) --C;
          E.Include(TInputError::ieBadChar);
        }
      if (N > 0) {
        // The sign does not use up a digit: with three digits allowed, "-1234" is cut to "-123".
        const qsizetype Max = S.startsWith(u'-') ? N + 1 : N;
        if (S.size() > Max) {
          S.truncate(Max);
          E.Include(TInputError::ieBadRange);
        }
      }
    } else {
      qsizetype P = -1;
      // Going from the right, the last separator is the one kept, and P follows it as characters
      // before it are removed. With a comma as separator, "1.234,5" becomes "1234,5". Extra
      // separators go without an error; other characters are reported.
      for (qsizetype I = S.size() - 1; I >= 0; --I) {
        const QChar Car = S[I];
        if (EstSeparateurAccepte(Car) && P < 0) {
          S[I] = Sep;
          P = I;
        } else if (EstSeparateurAccepte(Car) || (!EstChiffre(Car) && Car != u'-')) {
          if (!EstSeparateurAccepte(Car)) E.Include(TInputError::ieBadChar);
          S.remove(I, 1);
          if (C > I) --C;
          if (P > I) --P;
        }
      }
      const bool Heures = FValueType != TypeValueType::vtFloat;
      if (P >= 0) {
        // ",5" becomes "0,5" with the caret just after the separator.
        if (P == 0) {
          S.prepend(u'0');
          P = 1;
          C = 2;
        }
        // A separator typed at the end gets a zero, which is left selected so that the next digit
        // replaces it: "12," becomes "12,0" with the caret at 3 and one character selected.
        if (P == S.size() - 1) {
          S.append(u'0');
          C = Integer(S.size()) - 1;
          L = 1;
        }
        const qsizetype Apres = S.size() - P - 1;
        // Minutes are cut to two digits, but a number above 59 is only reported while typing:
        // "1:75" stays in the text until leaving the edit turns it into 1:59.
        if (Heures && Apres >= 2) {
          if (Apres > 2) S.truncate(P + 3);
          bool Lu = false;
          const int Minutes = S.mid(P + 1, 2).toInt(&Lu);
          if (!Lu || Minutes > 59) E.Include(TInputError::ieDoublePrecision);
        } else if (Apres > FDecimal) {
          S.truncate(P + 1 + FDecimal);
          C = Integer(S.size());
          E.Include(TInputError::ieDoublePrecision);
        }
      }
      if (N > 0) {
        const bool Moins = S.startsWith(u'-');
        if (P >= 0 && Moins) {
          // With three digits allowed, "-1234,5" becomes "-123,5"; the limit is N + 1 because the
          // sign is counted in P.
          if (P > N + 1) {
            S = S.left(N + 1) + Sep + S.mid(P + 1);
            P = N + 1;
            C = std::min<Integer>(C, Integer(P));
            E.Include(TInputError::ieBadRange);
          }
        } else if (P >= 0) {
          if (P > N) {
            // The caret just past the last allowed digit means that one digit too many was typed
            // there: it overwrites the first decimal. With two digits, typing 1 after the hours of
            // 08:30 gives "081:30", turned into "08:10" with the caret after the 1.
            if (C == N + 1) {
              S = S.left(N) + Sep + S[N] + S.mid(P + 2);
              P = N;
              C = Integer(P) + 2;
            } else {
              // Elsewhere the surplus digits are dropped: with three digits allowed, "1234,5" and
              // the caret at 2 gives "123,5".
              S = S.left(N) + Sep + S.mid(P + 1);
              if (!Heures) {
                P = N;
                C = std::min(C, N);
                E.Include(TInputError::ieBadRange);
              }
            }
          }
        } else if (Moins) {
          if (S.size() > N + 1) {
            S.truncate(N + 1);
            E.Include(TInputError::ieBadRange);
          }
        } else if (S.size() > N) {
          // The digit that overflows opens the fraction, so the separator need not be typed: in a
          // time, "083" becomes "08:3", and a further 0 gives "08:30".
          S = S.left(N) + Sep + S[N];
          C = Integer(S.size());
        }
      }
    }
    // A value outside the bounds is reported but neither the text nor the value is corrected,
    // since it may be half typed: with bounds of 10 and 50, the 2 of 20 is out of range until the
    // 0 follows. DoExit applies the bounds.
    double V = 0;
    if (!E.Contient(TInputError::ieBadRange) && !BornesInactives() && EssayerTexteVersValeur(S, V) &&
        ValeurBornee(V) != V)
      E.Include(TInputError::ieBadRange);
    SignalerErreursSaisie(E);
    // A text that does not convert (a lone sign) leaves the value empty and the tip as it is.
    FValue = EssayerTexteVersValeur(S, V) ? V : Vide;
  }
  if (S != GetText()) {
    {
      FEnChangement = true;
      const TALaSortie FinChangement([this] { FEnChangement = false; });
      SetText(S);
    }
    C = std::clamp<Integer>(C, 0, Integer(S.size()));
    if (L > 0)
      SetSelection(C, L);
    else
      SetSelStart(C);
  }
  // The base is told last, when text, caret and value agree.
  TZvCustomEdit::Change();
}

void TZvNumericEdit::KeyPress(QChar& AKey) {
  TZvCustomEdit::KeyPress(AKey);
  const char16_t K = AKey.unicode();
  // A null key was consumed by the inherited call. Digits pass freely because Change checks their
  // number and place.
  if (K == 0 || K == 27 || K == 13 || K == 9 || EstChiffre(AKey)) return;
  const String Texte = GetText();
  const Integer Caret = GetSelStart();
  if (K == 8) {
    String Reste = Texte;
    Reste.remove(std::max(0, Caret - 1), 1);
    // When deleting would leave the separator at the end, it goes too: "12,5" becomes "12".
    // Otherwise Change would put a zero after it again.
    if (GetSelLength() == 0 && !Reste.isEmpty() && EstSeparateurAccepte(Reste.back())) {
      Reste.chop(1);
      SetText(Reste);
      SetSelStart(Integer(GetText().size()));
      AKey = QChar();
    }
    return;
  }
  // Other control characters are editing shortcuts (copy, paste, select all).
  if (K < 0x20) return;
  // The minus key toggles the sign wherever the caret stands, and the caret keeps its place among
  // the digits. SetText is called without FEnChangement, so that Change reads the new value.
  if (AKey == u'-') {
    AKey = QChar();
    if (!AccepteNegatifs()) {
      SignalerErreursSaisie({TInputError::ieBadRange});
      return;
    }
    if (Texte.startsWith(u'-')) {
      SetText(Texte.mid(1));
      SetSelStart(std::max(0, Caret - 1));
    } else if (!Texte.contains(u'-')) {
      SetText(u'-' + Texte);
      SetSelStart(std::min(Caret + 1, Integer(GetText().size())));
    }
    return;
  }
  if (EstSeparateurAccepte(AKey)) {
    if (FValueType == TypeValueType::vtInteger) {
      SignalerErreursSaisie({TInputError::ieBadChar});
      AKey = QChar();
      return;
    }
    // A separator typed when there is one already moves the caret past it: in 08:30 the colon
    // leads to the minutes. Otherwise the key is replaced by the edit's own separator.
    const qsizetype Position = Texte.indexOf(GetSeparateur());
    if (Position >= 0) {
      SetSelStart(Integer(Position) + 1);
      AKey = QChar();
      return;
    }
    AKey = GetSeparateur();
    return;
  }
  SignalerErreursSaisie({TInputError::ieBadChar});
  AKey = QChar();
}

double TZvNumericEdit::PasCourant() const {
  const String Texte = GetText();
  const qsizetype Position = Texte.indexOf(GetSeparateur());
  // The caret chooses what is stepped: up to the separator, whole units; after it, the last
  // decimal. With an increment of 1 and two decimals that is 0.01, which is one minute for hours.
  if (GetSeparateur().isNull() || Position < 0 || GetSelStart() <= Position) return FIncrement;
  const double Unite = std::pow(10.0, -FDecimal);
  return std::round(Unite * std::pow(10.0, FDecimal)) / std::pow(10.0, FDecimal) * FIncrement;
}

void TZvNumericEdit::Pas(double APas) {
  double X = 0;
  if (!EssayerTexteVersValeur(GetText(), X)) return;
  const bool Heures = FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime;
  const double Fraction = std::isnan(FValue) ? 0 : Frac(FValue);
  double Cible = X + APas;
  // A small step up that overflows the fraction goes to the next whole number: 1:59 and one minute
  // make 60, hence 2:00. Going down, 2:00 less 0.01 is 1.99, which AffecterValeur cuts to 1:59.
  if (APas > 0 && APas < 1) {
    const Integer Somme = Integer(std::lround((APas + Fraction) * 100));
    if ((Heures && Somme > 59) || (FValueType == TypeValueType::vtFloat && Somme > 99)) Cible = Tronc(X) + 1;
  }
  // A step stops at the bounds themselves: from 23:59 a minute up stays at 23:59, whereas a value set keeps
  // its minutes under the hours' limit.
  if (Heures && !BornesInactives()) {
    Cible = std::max(Cible, FMinValue);
    if (FMaxValue != 0) Cible = std::min(Cible, FMaxValue);
  }
  Cible = ValeurBornee(Cible);
  // The events are raised before the value changes, so their handlers still read the old one, and
  // a step held back by a bound raises none.
  const double Actuelle = GetValue();
  if (Cible > Actuelle) {
    if (OnValueUp) OnValueUp(this);
  } else if (Cible < Actuelle && OnValueDown) {
    OnValueDown(this);
  }
  // The caret is put back because PasCourant depends on it: repeated steps go on acting on the
  // same part of the number.
  const Integer Caret = GetSelStart();
  AffecterValeur(Cible, true);
  SetSelStart(std::min(Caret, Integer(GetText().size())));
}

void TZvNumericEdit::KeyDown(Word& AKey, TShiftState AShift) {
  const bool Heures = FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime;
  // In hours and times, Home and End select the first or last character, so that the next digit
  // typed replaces it.
  if (Heures && AShift.EstVide() && (AKey == VK_END || AKey == VK_HOME)) {
    const Integer Longueur = Integer(GetText().size());
    SetSelection(AKey == VK_END ? std::max(0, Longueur - 1) : 0, 1);
    AKey = 0;
    return;
  }
  const bool Pas = AKey == VK_UP || AKey == VK_DOWN || AKey == VK_PRIOR || AKey == VK_NEXT;
  if (Pas && FSupportUpDownKeys) {
    // The inherited handling comes first and can consume the key by setting it to 0, in which case
    // no step is made.
    TZvCustomEdit::KeyDown(AKey, AShift);
    if (AKey == 0) return;
    if (!GetReadOnly()) {
      const double Unite = PasCourant();
      const double Facteur = AKey == VK_PRIOR ? 10 : AKey == VK_NEXT ? -10 : AKey == VK_UP ? 1 : -1;
      // The local Pas hides the method of that name, hence this->.
      this->Pas(Facteur * Unite);
    }
    AKey = 0;
    return;
  }
  TZvCustomEdit::KeyDown(AKey, AShift);
}

bool TZvNumericEdit::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  double X = 0;
  // With the wheel turned off, or a text that is not a number, the base decides. Otherwise each
  // event makes one step, whatever the size of its delta.
  if (!GetEnabled() || !FSupportUpDownWheel || !EssayerTexteVersValeur(GetText(), X))
    return TZvCustomEdit::DoMouseWheel(AShift, AWheelDelta, AMousePos);
  const double Unite = PasCourant();
  Pas(AWheelDelta > 0 ? Unite : -Unite);
  return true;
}

void TZvNumericEdit::DoExit() {
  if (std::isnan(FValue)) {
    // Empty hours and times get their zero text back; the other kinds stay empty.
    if (FValueType == TypeValueType::vtHours || FValueType == TypeValueType::vtTime) AffecterValeur(FValue, true);
  } else {
    double V = 0;
    // The text is read again and the bounds now correct it: with a minimum of 10, a 5 left in the
    // edit becomes 10. The tip is emptied afterwards because this call may fill it.
    AffecterValeur(EssayerTexteVersValeur(GetText(), V) ? V : FMinValue, true);
  }
  AfficherTexteErreur({});
  TZvCustomEdit::DoExit();
}

void TZvNumericEdit::FontChanged() {
  TZvCustomEdit::FontChanged();
  CalculerNbChiffresEntiers();
  AjusterTaille();
}

// The wheel over the line editor steps the value. Left and Right move the caret, then select the character
// after it, so that typing replaces it.
bool TZvNumericEdit::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == &Editeur() && AEvenement->type() == QEvent::Wheel) {
    const auto* const Molette = static_cast<QWheelEvent*>(AEvenement);
    const QPoint Point = Molette->position().toPoint();
    if (DoMouseWheel(EtatTouchesVcl(Molette->modifiers(), Molette->buttons()), Molette->angleDelta().y(),
                     {Point.x(), Point.y()}))
      return true;
  }
  if (AObjet != &Editeur() || AEvenement->type() != QEvent::KeyPress || GetReadOnly())
    return TZvCustomEdit::eventFilter(AObjet, AEvenement);
  const auto* const Touche = static_cast<QKeyEvent*>(AEvenement);
  if ((Touche->key() != Qt::Key_Left && Touche->key() != Qt::Key_Right) || (Touche->modifiers() & Qt::ShiftModifier))
    return TZvCustomEdit::eventFilter(AObjet, AEvenement);
  // A single selected character is the mark left by the previous arrow. It is reduced to its
  // start, so that the key moves the caret from there: in "12345" with the 3 selected, Left ends
  // up selecting the 2.
  if (GetSelLength() == 1) SetSelStart(GetSelStart());
  // The key is delivered to the editor here because the new caret position is needed on the next
  // line. Returning true afterwards keeps it from being handled twice.
  if (!TZvCustomEdit::eventFilter(AObjet, AEvenement)) Editeur().event(AEvenement);
  // At the end of the text there is no character to select, and the caret stays there for adding
  // digits.
  if (GetSelStart() < GetText().size()) SetSelection(GetSelStart(), 1);
  return true;
}
