/*
 * Builds the records that describe list cells and turns them into text, hints and figures for
 * statistics. A Create method blanks the record, sets its kind in FDrawCell and stores raw values;
 * formatting waits until CalculerTexte switches on that kind. ToString and TexteParseur keep the
 * computed text in the record, so a field changed after a read does not show until the record is
 * reset or invalidated. The fields that hold a value depend on the kind, which is why readers such
 * as GetStatDouble switch on it too.
 */
#include "listes/listes/cellules/TypesListeNorvik.h"

#include "controles/controlesdessines/ZvDrawCheckbox.h"
#include "controles/controlesdessines/ZvDrawCombobox.h"
#include "controles/controlesdessines/ZvDrawGroupButtons.h"
#include "html/ZvDrawHTML.h"
#include "html/ZvHTMLUtils.h"
#include "noyau/dates/Heures.h"
#include "noyau/interfaces/I_ParametresNotes.h"
#include "noyau/texte/Chaine.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/Locale.h"
#include "plateforme/Nombres.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

namespace {

// A zero duration: at most one millisecond.
constexpr double KZeroDuree = 1.0 / 86400000.0;

// A cell's pieces joined by single spaces as they come: a text of one piece shares that piece, so that reading
// a plain cell allocates nothing.
class TPiecesTexteCellule final {
public:
  void Ajouter(const String& APiece) { Ajouter(APiece, APiece); }
  // APiece must be a view of ASource: equal sizes then mean that nothing was trimmed and that the
  // source string can be shared. " ab " seen as "ab" has sizes 4 and 2, so it is copied.
  void Ajouter(QStringView APiece, const String& ASource) {
    // Dropping empty pieces here keeps double, leading and trailing separators out of the text.
    if (APiece.isEmpty()) return;
    if (FTexte.isEmpty()) {
      FTexte = APiece.size() == ASource.size() ? ASource : APiece.toString();
      return;
    }
    FTexte.reserve(FTexte.size() + 1 + APiece.size());
    FTexte += u' ';
    FTexte += APiece;
  }
  // Gives the text away, so it is called once, on an object that is finished with.
  String Texte() && { return std::move(FTexte); }

private:
  String FTexte;
};

void AjouterPiece(TPiecesTexteCellule& APieces, const String& APiece) { APieces.Ajouter(RognerVue(APiece), APiece); }

// Reads the control's state at the time of the call. A null control matches none of the casts and
// adds nothing.
void AjouterTexteControle(TPiecesTexteCellule& APieces, TDrawControl* AControle) {
  if (auto* Groupe = dynamic_cast<TDrawGroupButtons*>(AControle)) {
    // Each checked button is a piece of its own: the first and third of A, B and C checked give
    // "[A] [C]".
    for (Integer I = 0; I < Groupe->NombreBoutons(); ++I)
      if (Groupe->GetCoche(I)) AjouterPiece(APieces, Format(u"[%s]"_s, {Groupe->GetLibelleBouton(I)}));
  } else if (auto* Case = dynamic_cast<TDrawCheckbox*>(AControle)) {
    AjouterPiece(APieces, Case->GetCoche() ? u"\u25A1"_s : u"\u25A0"_s);
  } else if (auto* Radio = dynamic_cast<TDrawRadioButton*>(AControle)) {
    AjouterPiece(APieces, Radio->GetCoche() ? u"\u25CF"_s : u"\u25CB"_s);
  } else if (auto* Combo = dynamic_cast<TDrawCombobox*>(AControle)) {
    AjouterPiece(APieces, Combo->GetTexteSelection());
  } else if (auto* Bascule = dynamic_cast<TDrawToggleSwitch*>(AControle)) {
    AjouterPiece(APieces, Bascule->GetCoche() ? Bascule->GetTexteDroite() : Bascule->GetTexteGauche());
  }
}

// Only statistics and CSV take text from elements; for the parser and the default text they count
// for nothing. Statistics get what identifies the element, such as the picture's resource name,
// where CSV gets its readable hint.
void AjouterTexteElement(TPiecesTexteCellule& APieces, const TElementInfo& AElement, TypeInfoCellExport AType) {
  const bool Stat = AType == TypeInfoCellExport::iceStat;
  if (!Stat && AType != TypeInfoCellExport::iceCsv) return;
  switch (AElement.FKind) {
  case TElementInfoKind::pkPelm:
  case TElementInfoKind::pkShapeEF:
    AjouterPiece(APieces, Stat ? AElement.FInfoChar.CharsString() : AElement.FInfoChar.HintPelmFont);
    break;
  // In CSV, a shape's own text stands in brackets, and the hint replaces it when that text is
  // empty.
  case TElementInfoKind::pkShapeTxt:
    if (Stat)
      AjouterPiece(APieces, AElement.FInfoShape.FHint);
    else if (!AElement.FInfoShape.FText.isEmpty())
      AjouterPiece(APieces, u'[' + AElement.FInfoShape.FText + u']');
    else
      AjouterPiece(APieces, AElement.FInfoShape.FHint);
    break;
  case TElementInfoKind::pkPng: AjouterPiece(APieces, Stat ? AElement.FText : AElement.FHintPng); break;
  case TElementInfoKind::pkDrawCtrl: AjouterTexteControle(APieces, AElement.FDrawCtrl); break;
  case TElementInfoKind::pkEmpty: break;
  }
}

void AjouterTextesElements(TPiecesTexteCellule& APieces, const std::vector<TElementInfo>& AElements,
                           TypeInfoCellExport AType) {
  for (const TElementInfo& Element : AElements)
    AjouterTexteElement(APieces, Element, AType);
}

// The piece of a zero value, or false when the value is formatted as any other.
bool PieceZero(TypeAffichageZero AZero, TPiecesTexteCellule& APieces) {
  // True means that the zero is dealt with, even when nothing was added: an empty display and a
  // dash both stop the caller from formatting the value.
  switch (AZero) {
  case TypeAffichageZero::azVide: return true;
  case TypeAffichageZero::azTiret: APieces.Ajouter(u"-"_s); return true;
  case TypeAffichageZero::azDefaut: break;
  }
  return false;
}

String TexteNombre(double AValeur, Integer ADecimales, bool AMilliers) {
  // Grouping works on a copy of the settings, which leaves the program's own separators alone:
  // 1234.5 with one decimal gives "1 234,5" where the decimal separator is a comma.
  if (AMilliers) {
    TFormatSettings Reglages = FormatSettings;
    Reglages.ThousandSeparator = u' ';
    return FloatToStrF(AValeur, TFloatFormat::ffNumber, 10, ADecimales, Reglages);
  }
  if (ADecimales > 0) return FloatToStrF(AValeur, TFloatFormat::ffFixed, 15, ADecimales);
  // Halves to even, as the RTL's Round.
  return QString::number(static_cast<qint64>(std::nearbyint(AValeur)));
}

String TexteMonetaire(double AValeur, Integer ADecimales, const String& ASymbole, bool AMilliers) {
  TFormatSettings Reglages = FormatSettings;
  Reglages.CurrencyString = ASymbole;
  // A null character stands for no thousands separator, as CreateDepuisTexte also reads it.
  Reglages.ThousandSeparator = AMilliers ? QChar(u' ') : QChar();
  return FloatToStrF(AValeur, TFloatFormat::ffCurrency, 18, ADecimales, Reglages);
}

// Any 32-bit whole number, digits only after an optional minus sign.
bool LireEntier(const String& ATexte, Integer& AValeur) {
  bool Ok = false;
  // On failure, as with 2147483648, toInt returns 0, so AValeur means something only when the
  // result is true.
  AValeur = ATexte.toInt(&Ok);
  return Ok;
}

// ASCII digits only, where QChar's own test would also accept the digits of other scripts.
bool EstChiffre(QChar ACar) { return ACar >= u'0' && ACar <= u'9'; }

}  // namespace

void TListKivDrawInfo::ReinitialiserColonnes() {
  for (auto& Zone : FTabIndexCol)
    Zone.fill(-1);
}

void TListKivDrawInfo::ReinitialiserRows() {
  for (auto& Zone : FTabIndexRow)
    Zone.fill(-1);
}

void TypeDelimiteurCadranMatrix::Reinitialiser() {
  for (auto& Zone : FTabLimitesCadransMatrix)
    Zone.fill(-1);
}

namespace {

// Sets what all elements share. FKind then tells which of the other fields was filled; the rest
// keep their defaults.
TElementInfo NouvelElement(TElementInfoKind AKind, TVerticalAlignment AVAlign) {
  TElementInfo Element;
  Element.FKind = AKind;
  Element.FVAlign = AVAlign;
  return Element;
}

}  // namespace

TElementInfo TElementInfo::CreatePng(const String& AResName, const String& AHintPng, TVerticalAlignment AVAlign) {
  TElementInfo Element = NouvelElement(TElementInfoKind::pkPng, AVAlign);
  // The resource name travels in FText. No picture is loaded here.
  Element.FText = AResName;
  Element.FHintPng = AHintPng;
  return Element;
}

TElementInfo TElementInfo::CreatePelmFont(const TypeInfoChar& AInfoChar, TVerticalAlignment AVAlign) {
  TElementInfo Element = NouvelElement(TElementInfoKind::pkPelm, AVAlign);
  Element.FInfoChar = AInfoChar;
  return Element;
}

TElementInfo TElementInfo::CreateShapeText(const TShapeInfos& AInfoShape, TVerticalAlignment AVAlign) {
  TElementInfo Element = NouvelElement(TElementInfoKind::pkShapeTxt, AVAlign);
  Element.FInfoShape = AInfoShape;
  return Element;
}

TElementInfo TElementInfo::CreateDrawControl(TDrawControl* ADrawCtrl, TVerticalAlignment AVAlign) {
  TElementInfo Element = NouvelElement(TElementInfoKind::pkDrawCtrl, AVAlign);
  // Only the pointer is recorded: the control has to exist for as long as the cell's text or
  // checked state is read.
  Element.FDrawCtrl = ADrawCtrl;
  return Element;
}

void TElementInfo::SetInfoChar(const TypeInfoChar& AInfoChar) {
  // Ignored for the other kinds, whose element has no use for a character.
  if (FKind == TElementInfoKind::pkPelm || FKind == TElementInfoKind::pkShapeEF) FInfoChar = AInfoChar;
}

namespace {

// A blank record byte for byte, as ReinitialiserCellule leaves one: value-initialised, its padding is zero.
const TypeInfosCell& CelluleVierge() {
  static const TypeInfosCell Vierge = TypeInfosCell();
  return Vierge;
}

}  // namespace

// Returns the record to its blank state except for Borders, which survives so that borders set by
// the grid are not lost when a column fills the cell.
[[gnu::flatten]] void TypeInfosCell::ReinitialiserCellule() {
  // Rebuilt in place: every cell read goes through here, and assigning a blank record field by field costs
  // several times as much. Flattened: out of line, the members' destructors would cost as much again. A record
  // still blank byte for byte, its borders aside, is left as it is: a column's constructor resets the record
  // that the grid has just reset for it.
  const auto* const Octets = reinterpret_cast<const std::byte*>(this);
  const auto* const Vierge = reinterpret_cast<const std::byte*>(&CelluleVierge());
  // Borders is located at run time so that the comparison can skip it and cover the bytes before
  // and after it.
  const std::size_t DebutBords = std::size_t(reinterpret_cast<const std::byte*>(&Borders) - Octets);
  const std::size_t FinBords = DebutBords + sizeof(Borders);
  // A difference in bytes alone, such as a cleared vector that kept its capacity, merely leads to
  // a rebuild. The test can therefore cost time but cannot leave old content behind.
  if (std::memcmp(Octets, Vierge, DebutBords) == 0 &&
      std::memcmp(Octets + FinBords, Vierge + FinBords, sizeof(TypeInfosCell) - FinBords) == 0)
    return;
  // Copied out first, because destroying the record ends the life of its borders as well.
  const TypeCellBorders Bords = Borders;
  std::destroy_at(this);
  std::construct_at(this);
  Borders = Bords;
}

void TypeInfosCell::DefaultInfoCell(const TRect& ARect, const TPoint& APos) {
  // The reset comes first, since it would wipe what DefaultsProps sets.
  ReinitialiserCellule();
  DefaultsProps(ARect, APos);
}

// As in the other Create methods, the reset comes first: properties other than borders have to be
// set after the call. ATexte and AHint must not refer to this record's own strings, which the
// reset destroys before they are copied.
void TypeInfosCell::CreateStd(const String& ATexte, TAlignment ATxtAlign, const String& AHint) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwTexte;
  FTexte = ATexte;
  FTxtHAlign = ATxtAlign;
  FHint = AHint;
}

// AZero applies to a value that is exactly 0, not to one that rounds to it: 0.001 with two
// decimals is still formatted as a number, even when zeros are to show as a dash.
void TypeInfosCell::CreateNombre(double AValue, Integer APrecision, TypeAffichageZero AZero,
                                 bool AAvecSeparateurMilliers) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwNombre;
  FValue = AValue;
  FDigit = APrecision;
  FAffZero = AZero;
  FThousandSep = AAvecSeparateurMilliers;
  FTxtHAlign = TAlignment::taRightJustify;
}

void TypeInfosCell::CreateMonetaire(double AValue, Integer APrecision, const String& ASuffix,
                                    bool AAvecSeparateurMilliers) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwCurrency;
  // The amount goes into FCurrency, not FValue, and the suffix becomes the currency symbol when
  // the text is made. There is no zero display here: a zero amount is formatted like any other.
  FCurrency = AValue;
  FDigit = APrecision;
  FSuffix = ASuffix;
  FThousandSep = AAvecSeparateurMilliers;
  FTxtHAlign = TAlignment::taRightJustify;
}

// The text is a period when ADateFin is above zero and a single date otherwise. A start date of
// zero or less gives no text at all.
void TypeInfosCell::CreateDate(TDateTime ADate, TypeDateTimeFormat AFormat, TDateTime ADateFin) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwDate;
  FValue = ADate.Valeur();
  FDateFormat = AFormat;
  FStopValue = ADateFin.Valeur();
  const bool AvecJour = AFormat.Contient(TypeElementDateTimeFormat::dfPrefixeNomJour) ||
                        AFormat.Contient(TypeElementDateTimeFormat::dfPrefixeNomJourLong);
  // Dates that begin with the name of the day are aligned left, the others centred.
  FTxtHAlign = AvecJour ? TAlignment::taLeftJustify : TAlignment::taCenter;
}

void TypeInfosCell::CreateTime(TDateTime ATime) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwTime;
  FValue = ATime.Valeur();
  FTxtHAlign = TAlignment::taRightJustify;
}

// Durations are fractions of a day: an hour and a half is 0.0625. Without a tool, the text falls
// back on accumulated hours and minutes.
void TypeInfosCell::CreateDuree(TypeDuree ADuree, const IRef<IOutilDureeCP>& AIOutilDuree, TypeAffichageZero AZero) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwDuree;
  FValue = ADuree;
  FIOutilDuree = AIOutilDuree;
  FAffZero = AZero;
  FTxtHAlign = TAlignment::taRightJustify;
}

void TypeInfosCell::CreateDureeAvecFormat(TypeDuree ADuree, const IRef<IOutilDureeCP>& AIOutilDuree,
                                          TypeFormatDureeEnChaine AFormat, TypeAffichageZero AZero) {
  CreateDuree(ADuree, AIOutilDuree, AZero);
  // Set after CreateDuree, whose reset would erase it. The format only has an effect when a tool
  // was given, since the fallback text does not read it.
  FFormatDuree = AFormat;
  FAvecFormatDuree = true;
}

void TypeInfosCell::CreateImage(const String& ANomRessource, TAlignment APicHAlign, const String& AHint,
                                TVerticalAlignment APicVAlign) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwImage;
  FNomRes = ANomRessource;
  // The name is kept in the element as well as in FNomRes, because the cell's text is made from
  // the element.
  FSingleElementInfo = TElementInfo::CreatePng(ANomRessource, AHint, APicVAlign);
  FSinglePicHAlign = APicHAlign;
  FVAlign = APicVAlign;
}

void TypeInfosCell::CreateImageDonnee(const TGraphic* AImage, TAlignment APicHAlign, const String& AHint,
                                      TVerticalAlignment APicVAlign) {
  CreateImage(String(), APicHAlign, AHint, APicVAlign);
  // Set last, since CreateImage resets the record. Only the pointer is stored, so the graphic has
  // to stay alive while the cell uses it.
  FImage = AImage;
}

void TypeInfosCell::CreatePelmFontInfos(const TypeInfoChar& AInfoChar, TAlignment APicHAlign,
                                        TVerticalAlignment APicVAlign) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwPelmFont;
  FSingleElementInfo = TElementInfo::CreatePelmFont(AInfoChar, APicVAlign);
  FSinglePicHAlign = APicHAlign;
  FVAlign = APicVAlign;
}

// ATxtHAlign also fixes the reading order in CalculerTexte: left-aligned text comes before the
// shape's, any other alignment puts it after.
void TypeInfosCell::CreateShapeText(const TShapeInfos& AInfoShape, TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                                    const String& ATexte, TAlignment ATxtHAlign) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwShapeTxt;
  FSingleElementInfo = TElementInfo::CreateShapeText(AInfoShape, APicVAlign);
  FSinglePicHAlign = APicHAlign;
  FVAlign = APicVAlign;
  FTexte = ATexte;
  FTxtHAlign = ATxtHAlign;
}

void TypeInfosCell::CreateHtmlStd(const String& AHTML) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwHtml;
  FTexte = AHTML;
}

void TypeInfosCell::CreateHtmlCache(THtmlDocument* ADoc) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwHtml;
  // Points to a document already built instead of keeping the source; ToHint asks the document for
  // its HTML.
  FHtmlDoc = ADoc;
}

void TypeInfosCell::CreateCoche(TypeCocheSelec ACoche, bool AFille) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwCoche;
  // Of these values, only the framed ones produce a text and count as checked in EstCoche.
  FTypeCoche = ACoche;
  FCocheFille = AFille;
}

void TypeInfosCell::CreateValTexte(double AValue, const String& ASuffix, const String& AOrigin, Integer APrecision,
                                   TypeAffichageZero AZero) {
  // Built as a number, then given its own kind: the order matters, as CreateNombre resets the
  // record and sets FDrawCell itself.
  CreateNombre(AValue, APrecision, TypeAffichageZero::azDefaut, false);
  FDrawCell = TypeDrawCell::dwValTexte;
  FSuffix = ASuffix;
  // When present, the original text is what the cell shows, while FValue serves calculations:
  // "3/4" stays "3/4" and counts as 0.75.
  FTexte = AOrigin;
  FVAlign = TVerticalAlignment::taVerticalCenter;
  FAffZero = AZero;
}

namespace {

void LireParametresNotes(TypeInfosCell& ACellule, const IParametresNotes* AParametres) {
  // Without parameters, the fields keep the values of a blank record.
  if (!AParametres) return;
  ACellule.FNbDecimalesASaisir = AParametres->GetNbDecimalesASaisir();
  ACellule.FBaremeGeneral = AParametres->GetBaremeGeneral();
  ACellule.FAvecFelicitations = AParametres->GetAvecFelicitations();
}

}  // namespace

void TypeInfosCell::CreateNote(const IParametresNotes* AParametresNotes, TypeNote ANote, bool AAvecZero,
                               bool AAuFormatIDNB, bool AAfficherDecimale, bool AAuFormatSIDI) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwNote;
  FNote = ANote;
  FAvecZero = AAvecZero;
  FAuFormatIDNB = AAuFormatIDNB;
  FAfficherDecimale = AAfficherDecimale;
  FAuFormatSIDI = AAuFormatSIDI;
  FTxtHAlign = TAlignment::taRightJustify;
  // The settings are copied into the cell, so a later change of parameters does not alter a cell
  // already made.
  LireParametresNotes(*this, AParametresNotes);
}

void TypeInfosCell::CreateNoteBareme(const IParametresNotes* AParametresNotes, TypeNote ANote, TypeNote ABareme) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwNoteBareme;
  FNote = ANote;
  FBareme = ABareme;
  FTxtHAlign = TAlignment::taRightJustify;
  LireParametresNotes(*this, AParametresNotes);
}

void TypeInfosCell::CreateCoefficient(const IParametresNotes* AParametresNotes, TypeCoefficient ACoefficient,
                                      bool AAvecZero) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwCoeff;
  FCoefficient = ACoefficient;
  FAvecZero = AAvecZero;
  FTxtHAlign = TAlignment::taRightJustify;
  // The number of decimals is the only setting that the coefficient's text needs; CreateBareme
  // likewise reads no more than that.
  if (AParametresNotes) FNbDecimalesASaisir = AParametresNotes->GetNbDecimalesASaisir();
}

void TypeInfosCell::CreateBareme(const IParametresNotes* AParametresNotes, TypeNote ABareme, bool AAfficherDecimale) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwBareme;
  FBareme = ABareme;
  FAfficherDecimale = AAfficherDecimale;
  FTxtHAlign = TAlignment::taRightJustify;
  if (AParametresNotes) FNbDecimalesASaisir = AParametresNotes->GetNbDecimalesASaisir();
}

void TypeInfosCell::CreateBonus(const IParametresNotes* AParametresNotes, TypeNote ABonus) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwBonus;
  // A bonus shares FNote with ordinary marks; the kind alone tells them apart.
  FNote = ABonus;
  FTxtHAlign = TAlignment::taRightJustify;
  LireParametresNotes(*this, AParametresNotes);
}

void TypeInfosCell::CreateSplit(const std::vector<TypeInfosCell>& ASplitCells,
                                const std::vector<TypeInfoSplit>& AInfosSplit, TypeSens ASens) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwSplittedCell;
  // The sub-cells are copied, so later changes to the caller's cells do not reach this one.
  // ASplitCells must not be this record's own FSplittedCells, which the reset empties first.
  FSplittedCells = ASplitCells;
  FInfosSplit = AInfosSplit;
  FSens = ASens;
}

void TypeInfosCell::CreateTel(const String& AInd, const String& ATelNum, const String&) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwTel;
  // The country code and the number stay apart until the text is made: 33 and 612 give "(+ 33)
  // 612", and either one alone is shown without brackets.
  FPrefix = AInd;
  FTexte = ATelNum;
}

void TypeInfosCell::CreateMail(const String& AMail) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwMail;
  FTexte = AMail;
}

void TypeInfosCell::CreateLink(const String& ALink, TLinkProc ALinkProc) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwLink;
  FTexte = ALink;
  FLinkProc = std::move(ALinkProc);
}

void TypeInfosCell::CreateDrawControl(TDrawControl* ADC, TAlignment AHAlign, TVerticalAlignment AVAlign) {
  ReinitialiserCellule();
  FDrawCell = TypeDrawCell::dwDrawCtrl;
  FSingleElementInfo = TElementInfo::CreateDrawControl(ADC, AVAlign);
  FSinglePicHAlign = AHAlign;
  FVAlign = AVAlign;
}

// Recognises what a text holds by trying the readings in a fixed order: number, fraction, date,
// time, then a number with a unit, a duration or a foreign decimal separator. The first that
// succeeds decides the kind, so moving one changes how ambiguous texts are read.
void TypeInfosCell::CreateDepuisTexte(const String& ATexte) {
  // An empty text blanks everything, borders included, unlike the reset of the Create methods.
  if (ATexte.isEmpty()) {
    *this = TypeInfosCell();
    return;
  }
  // The cell is made a text cell first, so each early return below leaves the text as typed.
  CreateStd(ATexte, TAlignment::taLeftJustify, String());
  if (!EstChiffre(ATexte.front()) && ATexte.front() != u'-') return;
  const TFormatSettings& Reglages = FormatSettings;
  // Number.
  double Valeur = 0;
  if (TryStrToFloat(ATexte, Valeur, Reglages)) {
    double Entier;
    Integer Decimales = 0;
    if (std::modf(Valeur, &Entier) != 0) {
      // Keeps as many decimals as were typed: "12,50" with a comma as separator has size 5 and the
      // comma at 2, hence 2. A fraction written without a separator, as 125E-2, gets 2, and a
      // whole value such as "12,00" gets 0.
      const qsizetype Separateur = ATexte.indexOf(Reglages.DecimalSeparator);
      Decimales = Separateur < 0 ? 2 : Integer(ATexte.size() - Separateur - 1);
    }
    CreateNombre(Valeur, Decimales, TypeAffichageZero::azDefaut, false);
    return;
  }
  // Fraction of whole numbers.
  const qsizetype Barre = ATexte.indexOf(u'/');
  // The slash needs a digit before it and at least one character after it.
  if (Barre > 0 && Barre < ATexte.size() - 1 && EstChiffre(ATexte.at(Barre - 1))) {
    const String Apres = ATexte.mid(Barre + 1);
    Integer Numerateur = 0, Denominateur = 0;
    // Requiring only digits after the first slash leaves 12/05/2024 to the date test, while "3/4"
    // becomes 0.75 shown as "3/4". A zero denominator also falls through to the tests that follow.
    if (std::all_of(Apres.cbegin(), Apres.cend(), EstChiffre) && LireEntier(ATexte.left(Barre), Numerateur) &&
        LireEntier(Apres, Denominateur) && Denominateur != 0) {
      CreateValTexte(double(Numerateur) / Denominateur, String(), ATexte, 2, TypeAffichageZero::azDefaut);
      return;
    }
  }
  TDateTime Moment;
  if (TryStrToDate(ATexte, Moment, Reglages)) {
    CreateDate(Moment, {TypeElementDateTimeFormat::dfAnnee4Digits}, TDateTime());
    return;
  }
  if (TryStrToTime(ATexte, Moment, Reglages)) {
    CreateTime(Moment);
    return;
  }
  // A number followed by a unit, hours and minutes, or a number with a separator of its own.
  String T = ATexte;
  // Grouping is removed before the scan, so that with a space as separator "1 234%" is read as
  // 1234 followed by its unit.
  if (!Reglages.ThousandSeparator.isNull()) T.remove(Reglages.ThousandSeparator);
  qsizetype P1 = -1;
  // The search starts at 1 because the first character is already known to be a digit or a minus
  // sign.
  for (qsizetype I = 1; I < T.size() && P1 < 0; ++I)
    if (!EstChiffre(T.at(I))) P1 = I;
  if (P1 < 0) return;
  qsizetype P2 = T.size() - 1;
  for (qsizetype I = P1 + 1; I < T.size(); ++I)
    if (!EstChiffre(T.at(I))) {
      P2 = I;
      break;
    }
  const QChar Unite = T.at(P1);
  // A single character after the digits is a unit: "5%" gives the value 5 with suffix "%". An hour
  // character with no minutes, as in "8h", also ends here as a value with a unit, not as a
  // duration.
  if (P1 == T.size() - 1) {
    if (TryStrToFloat(T.left(P1), Valeur, Reglages))
      CreateValTexte(Valeur, String(Unite), ATexte, 0, TypeAffichageZero::azDefaut);
    return;
  }
  Integer Heures = 0, Minutes = 0;
  // With "h" as the hour character, "8h30" gives 8/24 + 30/1440, about 0.354 of a day. Minutes are
  // not limited to 59: "8h90" counts as nine and a half hours.
  if (CaractereHeure().startsWith(Unite) && LireEntier(T.left(P1), Heures) && LireEntier(T.mid(P1 + 1), Minutes)) {
    CreateDuree(Heures / 24.0 + Minutes / 1440.0, nullptr, TypeAffichageZero::azDefaut);
    // Written after CreateDuree, which has just reset both fields.
    FPrefix = T.left(P1);
    FSuffix = T.mid(P1 + 1);
    return;
  }
  TFormatSettings AvecSeparateur = Reglages;
  // The character that stopped the digits is tried as the decimal separator. For "12.5" in a comma
  // locale P1 is 2 and P2 is 3, so the number has P2 - P1 = 1 decimal.
  AvecSeparateur.DecimalSeparator = Unite;
  if (!TryStrToFloat(T.left(P2 + 1), Valeur, AvecSeparateur)) return;
  if (P2 == T.size() - 1)
    CreateNombre(Valeur, Integer(P2 - P1), TypeAffichageZero::azDefaut, false);
  else
    CreateValTexte(Valeur, Rogner(T.mid(P2 + 1)), ATexte, Integer(P2 - P1), TypeAffichageZero::azDefaut);
}

// A lighter reset than ReinitialiserCellule: clearing the vectors keeps their memory, and fields
// not listed, such as FValue and FTexte, keep their content, which the default kind does not turn
// into text. Borders, on the other hand, return to those of a new cell.
void TypeInfosCell::Invalider() {
  FDrawCell = TypeDrawCell::dwDefault;
  CustomIdEditionSplitted = -1;
  Borders = BorduresCelluleNeuve;
  FTxtHAlign = TAlignment::taLeftJustify;
  FVAlign = TVerticalAlignment::taVerticalCenter;
  FFontColor = 0;
  FLeftElementInfos.clear();
  FRightElementInfos.clear();
  FCenterElementInfos.clear();
  FSplittedCells.clear();
  FInfosSplit.clear();
  FLookCell = TypeLookCell::lcStd;
  NonEditable = false;
  MargeGauche = 0;
  // Both kept texts go as well, otherwise the next read would return the text of the former
  // content.
  FToString.clear();
  FStringForParseur.clear();
}

// Adds after the elements already on that side and leaves the others alone. AElementInfos must not
// be the target vector itself, since a vector cannot insert a range of its own elements.
void TypeInfosCell::AddElementsToCell(const std::vector<TElementInfo>& AElementInfos, TAlignment AHAlign) {
  std::vector<TElementInfo>& Cible = AHAlign == TAlignment::taLeftJustify    ? FLeftElementInfos
                                     : AHAlign == TAlignment::taRightJustify ? FRightElementInfos
                                                                             : FCenterElementInfos;
  Cible.insert(Cible.end(), AElementInfos.cbegin(), AElementInfos.cend());
  // A cell without content of its own becomes a custom one; a cell that has a kind keeps it and
  // gains the elements around its content.
  if (FDrawCell == TypeDrawCell::dwDefault) FDrawCell = TypeDrawCell::dwCustom;
}

void TypeInfosCell::SetSingleElementInfo(const TElementInfo& AElement) {
  // Other kinds ignore the call, shape texts among them.
  if (FDrawCell == TypeDrawCell::dwImage || FDrawCell == TypeDrawCell::dwPelmFont ||
      FDrawCell == TypeDrawCell::dwDrawCtrl)
    FSingleElementInfo = AElement;
}

void TypeInfosCell::AppliquerStylePolice(TFontStyles AStyle) {
  // Phone, mail and link cells keep the font style they have.
  if (FDrawCell != TypeDrawCell::dwTel && FDrawCell != TypeDrawCell::dwMail && FDrawCell != TypeDrawCell::dwLink)
    FFontStyle = AStyle;
}

// Overwrites colour, style and both alignments, so adjustments to a total cell belong after this
// call.
void TypeInfosCell::AppliquerLookTotal(TypeTotalStyle AStyle) {
  FTotalStyle = AStyle;
  FLookCell = TypeLookCell::lcTotal;
  FFontColor = 0;
  FFontStyle = {TFontStyle::fsBold};
  FVAlign = TVerticalAlignment::taVerticalCenter;
  FTxtHAlign = TAlignment::taRightJustify;
}

void TypeInfosCell::ConvertToStat() {
  // Applied first, because the switch then corrects the alignment that the total look has set.
  // Value and kind are untouched.
  AppliquerLookTotal(TypeTotalStyle::tsDarkTotal);
  Alterne = false;
  NonEditable = false;
  ColSpan = 0;
  switch (FDrawCell) {
  case TypeDrawCell::dwNombre:
  case TypeDrawCell::dwValTexte: FTxtHAlign = TAlignment::taRightJustify; break;
  case TypeDrawCell::dwDate:
  case TypeDrawCell::dwTime:
  case TypeDrawCell::dwDuree: FTxtHAlign = TAlignment::taLeftJustify; break;
  case TypeDrawCell::dwMail:
  case TypeDrawCell::dwLink:
    FTxtHAlign = TAlignment::taLeftJustify;
    // Underlining replaces the bold of the total look instead of adding to it.
    FFontStyle = {TFontStyle::fsUnderline};
    FFontColor = 0x00D25114;
    // Returns here because the line after the switch would put the colour back to 0.
    return;
  default: return;
  }
  FFontColor = 0;
}

const String& TypeInfosCell::TexteParseur() {
  // An empty string marks a text not yet computed, so a cell whose text is empty computes it again
  // at each call. The reference returned points into the record and does not outlive its next
  // reset.
  if (!FStringForParseur.isEmpty()) return FStringForParseur;
  // The elements give the parser nothing: a text cell's text is its own, trimmed, lower-cased where it lies
  // rather than from a copy of it, which a column read row by row would pay for each row.
  const bool TexteSeul = !FXXX && (FDrawCell == TypeDrawCell::dwTexte || FDrawCell == TypeDrawCell::dwMail ||
                                   FDrawCell == TypeDrawCell::dwLink);
  // Case and accents are both removed, so that " Élève " is compared as "eleve".
  FStringForParseur = SupprimerAccents(TexteSeul ? AnsiLowerCase(RognerVue(FTexte))
                                                 : AnsiLowerCase(CalculerTexte(TypeInfoCellExport::iceParseur)));
  return FStringForParseur;
}

String TypeInfosCell::ToString(TypeInfoCellExport AType) {
  if (AType == TypeInfoCellExport::iceParseur) return TexteParseur();
  if (FToString.isEmpty()) FToString = CalculerTexte(AType);
  return FToString;
}

// The text reads from left to right: left elements, the cell's own content, centre elements, right
// elements. For CSV, a custom text replaces the whole of it.
String TypeInfosCell::CalculerTexte(TypeInfoCellExport AType) {
  if (AType == TypeInfoCellExport::iceCsv && !CustomExportCSV.isEmpty()) return Rogner(CustomExportCSV);
  TPiecesTexteCellule Pieces;
  AjouterTextesElements(Pieces, FLeftElementInfos, AType);
  // Masks the cell's own content only; the elements around it still give their text.
  if (FXXX) {
    Pieces.Ajouter(u"xxx"_s);
  } else {
    switch (FDrawCell) {
    case TypeDrawCell::dwTexte:
    case TypeDrawCell::dwMail:
    case TypeDrawCell::dwLink: AjouterPiece(Pieces, FTexte); break;
    case TypeDrawCell::dwNombre:
      // Breaking here leaves out the formatting only: the centre and right elements are still
      // added after the switch.
      if (FValue == 0 && PieceZero(FAffZero, Pieces)) break;
      AjouterPiece(Pieces, TexteNombre(FValue, FDigit, FThousandSep));
      break;
    case TypeDrawCell::dwCurrency:
      AjouterPiece(Pieces, TexteMonetaire(FCurrency, FDigit, FSuffix, FThousandSep));
      break;
    case TypeDrawCell::dwDate:
      if (FValue <= 0) break;
      if (FStopValue > 0)
        AjouterPiece(Pieces, FormaterPeriode(TDateTime(FValue), TDateTime(FStopValue), FDateFormat));
      else
        AjouterPiece(Pieces, FormaterDate(TDateTime(FValue), FDateFormat));
      break;
    case TypeDrawCell::dwTime: AjouterPiece(Pieces, FormaterHeureLocale(TDateTime(FValue), {})); break;
    case TypeDrawCell::dwImage:
    case TypeDrawCell::dwShapeTxt:
    case TypeDrawCell::dwPelmFont:
      if (FTxtHAlign == TAlignment::taLeftJustify) AjouterPiece(Pieces, FTexte);
      AjouterTexteElement(Pieces, FSingleElementInfo, AType);
      if (FTxtHAlign != TAlignment::taLeftJustify) AjouterPiece(Pieces, FTexte);
      break;
    case TypeDrawCell::dwHtml:
      // The HTML source is given to CSV alone; the other requests get no text from this kind.
      if (AType == TypeInfoCellExport::iceCsv) AjouterPiece(Pieces, FTexte);
      break;
    case TypeDrawCell::dwDuree:
      // Compared with a tolerance, because a duration computed from fractions of a day may miss
      // zero by a tiny amount.
      if (std::fabs(FValue) <= KZeroDuree && PieceZero(FAffZero, Pieces)) break;
      // The tool is tested before it is called, since a duration read from typed text comes
      // without one.
      if (!FIOutilDuree)
        AjouterPiece(Pieces, DureeEnChaineHeuresCumulees(TDateTime(FValue), {}));
      else if (FAvecFormatDuree)
        AjouterPiece(Pieces, FIOutilDuree->DureeEnChaineSelonFormat(FValue, FFormatDuree));
      else
        AjouterPiece(Pieces, FIOutilDuree->DureeEnChaine(FValue));
      break;
    case TypeDrawCell::dwCoche:
      if (FTypeCoche == TypeCocheSelec::csCocheVerteAvecCadre ||
          FTypeCoche == TypeCocheSelec::csCocheVerteInactiveAvecCadre)
        Pieces.Ajouter(u"[X]"_s);
      else if (FTypeCoche == TypeCocheSelec::csCocheGriseAvecCadre ||
               FTypeCoche == TypeCocheSelec::csCocheGriseInactiveAvecCadre)
        Pieces.Ajouter(u"[/]"_s);
      break;
    case TypeDrawCell::dwValTexte:
      if (FValue == 0 && PieceZero(FAffZero, Pieces)) break;
      if (!FTexte.isEmpty())
        AjouterPiece(Pieces, FTexte);
      else if (!FSuffix.isEmpty())
        AjouterPiece(Pieces, Format(Format(u"%%.%df"_s, {FDigit}), {FValue}) + u' ' + FSuffix);
      else
        AjouterPiece(Pieces, Format(Format(u"%%.%df"_s, {FDigit}), {FValue}));
      break;
    case TypeDrawCell::dwTel:
      if (!FPrefix.isEmpty() && !FTexte.isEmpty())
        AjouterPiece(Pieces, Format(u"(+ %s) %s"_s, {FPrefix, FTexte}));
      else if (!FPrefix.isEmpty())
        AjouterPiece(Pieces, Format(u"+ %s"_s, {FPrefix}));
      else
        AjouterPiece(Pieces, FTexte);
      break;
    case TypeDrawCell::dwDrawCtrl:
      // A control's state is text for statistics and CSV only, as it is for controls placed among
      // the elements.
      if (AType == TypeInfoCellExport::iceStat || AType == TypeInfoCellExport::iceCsv)
        AjouterTexteControle(Pieces, FSingleElementInfo.FDrawCtrl);
      break;
    case TypeDrawCell::dwNote:
      AjouterPiece(Pieces, TUtilitaireNoteString::NoteToStr(FNote, FAvecZero, FNbDecimalesASaisir, FBaremeGeneral,
                                                            FAvecFelicitations, FAuFormatIDNB, FAfficherDecimale,
                                                            FAuFormatSIDI));
      break;
    case TypeDrawCell::dwNoteBareme:
      AjouterPiece(Pieces, TUtilitaireNoteString::NoteToStrBareme(FNote, FBareme, FNbDecimalesASaisir, FBaremeGeneral,
                                                                  FAvecFelicitations));
      break;
    case TypeDrawCell::dwCoeff:
      AjouterPiece(Pieces, TUtilitaireNoteString::CoefficientToStr(FCoefficient, FAvecZero, FNbDecimalesASaisir));
      break;
    case TypeDrawCell::dwBareme:
      AjouterPiece(Pieces, TUtilitaireNoteString::BaremeToStr(FBareme, FAfficherDecimale, FNbDecimalesASaisir));
      break;
    case TypeDrawCell::dwBonus:
      AjouterPiece(Pieces,
                   TUtilitaireNoteString::BonusToStr(FNote, FNbDecimalesASaisir, FBaremeGeneral, FAvecFelicitations));
      break;
    case TypeDrawCell::dwSplittedCell:
      // Goes through ToString, so each sub-cell keeps its own text as well; empty ones leave no
      // gap.
      for (TypeInfosCell& SousCellule : FSplittedCells)
        AjouterPiece(Pieces, SousCellule.ToString(AType));
      break;
    case TypeDrawCell::dwDefault:
    case TypeDrawCell::dwPeriode:
    // These kinds have no content of their own: their text comes from the elements alone.
    case TypeDrawCell::dwCustom: break;
    }
  }
  AjouterTextesElements(Pieces, FCenterElementInfos, AType);
  AjouterTextesElements(Pieces, FRightElementInfos, AType);
  return std::move(Pieces).Texte();
}

// An explicit hint wins, then the HTML source, marked as such so that it is not taken for plain
// text, and finally the cell's ordinary text.
String TypeInfosCell::ToHint() {
  if (!FHint.isEmpty()) return FHint;
  if (FDrawCell == TypeDrawCell::dwHtml) return MarquerHtmlNorvik(FHtmlDoc ? FHtmlDoc->HTMLString() : FTexte, 0);
  return ToString(TypeInfoCellExport::iceDefault);
}

// Each kind reads the field that its Create method filled. The default covers numbers, and also
// dates, times and durations, which count in days.
double TypeInfosCell::GetStatDouble() const {
  switch (FDrawCell) {
  case TypeDrawCell::dwCurrency: return FCurrency;
  case TypeDrawCell::dwCoche:
  case TypeDrawCell::dwDrawCtrl: return EstCoche() ? 1 : 0;
  case TypeDrawCell::dwNote:
  case TypeDrawCell::dwBonus: return FNote;
  // The mark is combined with its own scale, so the figure differs from the FNote that is stored.
  case TypeDrawCell::dwNoteBareme: return MultiplierNote(FNote, FBareme);
  case TypeDrawCell::dwCoeff: return FCoefficient;
  case TypeDrawCell::dwBareme: return FBareme;
  default: return FValue;
  }
}

bool TypeInfosCell::EstCoche() const {
  // The tick's colour and whether it is active make no difference: a framed tick counts as
  // checked.
  if (FDrawCell == TypeDrawCell::dwCoche)
    return FTypeCoche == TypeCocheSelec::csCocheVerteAvecCadre || FTypeCoche == TypeCocheSelec::csCocheGriseAvecCadre ||
           FTypeCoche == TypeCocheSelec::csCocheVerteInactiveAvecCadre ||
           FTypeCoche == TypeCocheSelec::csCocheGriseInactiveAvecCadre;
  if (FDrawCell != TypeDrawCell::dwDrawCtrl) return false;
  TDrawControl* Controle = FSingleElementInfo.FDrawCtrl;
  // A control that is neither of these two types, or none at all, counts as unchecked.
  if (auto* Case = dynamic_cast<TDrawCBRB*>(Controle)) return Case->GetCoche();
  if (auto* Bascule = dynamic_cast<TDrawToggleSwitch*>(Controle)) return Bascule->GetCoche();
  return false;
}

void TypeInfoCumul::CreateLevel(bool AEstDeploye, Integer ALevel, Integer ALevelMax, TypeDessinCumul ADessinCumul) {
  *this = TypeInfoCumul();
  FEstDeploye = AEstDeploye;
  FLevel = ALevel;
  FLevelMax = ALevelMax;
  DessinCumul = ADessinCumul;
  OptionsCumul = {TypeOptionCumul::ocDeployable};
  CustomColIndex = -1;
  AvecCouleurs = true;
  // Level 0 of a tree that has depth is moved to level 1, with at least 2 levels: (0, 1) becomes
  // (1, 2) and (0, 3) becomes (1, 3). Without the raised maximum, (0, 1) would end as (1, 1),
  // which EstDeployable refuses. (0, 0) is left as it is.
  if (ALevel == 0 && ALevelMax > 0) {
    FLevel = 1;
    FLevelMax = std::max(FLevelMax, 2);
  }
}

bool TypeInfoCumul::EstDeployable() const {
  // The deepest level has nothing below it to open, so level 2 of 2 is refused, and title rows are
  // refused at any level.
  return OptionsCumul.Contient(TypeOptionCumul::ocDeployable) && DessinCumul != TypeDessinCumul::dcTitre &&
         FLevel < FLevelMax;
}

// The first character lies in Unicode's private use area, so the label needs a font that defines a
// glyph for it.
String LibelleBoutonNiveau(Integer ALevel) { return Format(u"%s%d"_s, {String(QChar(0xE95D)), ALevel}); }
