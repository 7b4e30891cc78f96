/*
 * Edits HTML source in a rich edit and offers it in a modal window. FormaterSourceHtml breaks the
 * text into one tag or text run per line; ColorierLigne colours a line from its text alone, so one
 * line can be coloured again after typing. KeyPress inserts a typed character, refreshes the
 * suggestions and restarts the colouring timer. GetMotCourant leaves the word's bounds in
 * FDebutMot and FFinMot, and InsererSuggestion relies on them, so it must follow a call that found
 * a word. Word bounds and colour ranges count from 1, caret columns and block positions from 0.
 */
#include "dialogues/diagnostics/ZvHTMLMemoDebug.h"

#include "controles/controles/ZvStdCtrls.h"
#include "html/ZvHTMLUtils.h"
#include "html/ZvHtmlCss.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/ALaSortie.h"

#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Graphics.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <limits>

namespace {

// TColor holds blue in the high byte and red in the low one, so 0xFF0000 is blue and 0x0000FF is
// red.
constexpr TColor Noir = 0x000000;
constexpr TColor Bleu = 0xFF0000;
constexpr TColor Rouge = 0x0000FF;
constexpr TColor Violet = 0x800080;

bool EstDans(QChar AC, QStringView AEnsemble) { return AC.unicode() < 256 && AEnsemble.contains(AC); }

// These end a word for completion: in "color:red", a caret at the end finds "red" only.
bool EstDelimiteurMot(QChar AC) { return EstDans(AC, u"\n\r \"#(),/:;<>[]{}"); }
// The narrower set with which InsererSuggestion decides on a closing tag; "<" is left out and
// tested there on its own.
bool EstDelimiteurInsertion(QChar AC) { return EstDans(AC, u" \"/:;>"); }
bool EstFinNomBalise(QChar AC) { return EstDans(AC, u" />"); }

Integer BlancsDeTete(const String& ALigne) {
  Integer N = 0;
  while (N < ALigne.size() && ALigne[N] == u' ')
    ++N;
  return N;
}

template <std::size_t N>
void Ajouter(QStringList& AMots, const char16_t* const (&ATable)[N]) {
  for (const char16_t* const Mot : ATable)
    AMots.append(String::fromUtf16(Mot));
}

}  // namespace

// Built on the first call and then kept; the order here is also the order in which suggestions are
// handed to the list.
const QStringList& MotsConnusHtml() {
  static const QStringList Mots = [] {
    QStringList Resultat;
    Ajouter(Resultat, NomsHtmlBlock);
    Ajouter(Resultat, NomsHtmlInLine);
    for (const TProprieteCss& Propriete : TableProprietesCss())
      Resultat.append(String::fromUtf16(Propriete.Nom));
    Ajouter(Resultat, NomsAttributsHtml);
    for (const char16_t* const Prefixe : PrefixesImagesHtml)
      Resultat.append(String::fromUtf16(Prefixe));
    Ajouter(Resultat, NomsTextDecoration);
    Ajouter(Resultat, NomsFontStyle);
    Ajouter(Resultat, NomsFontSize);
    Ajouter(Resultat, NomsFontWeight);
    Ajouter(Resultat, NomsOlAttribute);
    Ajouter(Resultat, NomsUlAttribute);
    Ajouter(Resultat, NomsInputAttribute);
    Ajouter(Resultat, NomsHAlignment);
    Ajouter(Resultat, NomsVAlignment);
    Ajouter(Resultat, NomsOverflowAttribute);
    Ajouter(Resultat, NomsTxtOverflowAttr);
    Ajouter(Resultat, NomsWhiteSpace);
    return Resultat;
  }();
  return Mots;
}

// Works by replacement, then splits on the breaks: "<p>Hi</p>" becomes the lines "<p>", "  Hi" and
// "</p>". Tabs are removed, inner runs of blanks shrink to one and empty lines go, so formatting
// the result again gives the same text.
String FormaterSourceHtml(const String& ASource) {
  String Texte = ASource;
  Texte.remove(u'\t');
  // "</" gets two breaks: the empty line between them goes below.
  Texte.replace(u">"_s, u">\n"_s);
  Texte.replace(u"</"_s, u"\n</"_s);
  Texte.replace(u"<"_s, u"\n<"_s);
  QStringList Lignes;
  for (const String& Brute : Texte.split(u'\n')) {
    const String Ligne = Rogner(Brute).simplified();
    if (!Ligne.isEmpty()) Lignes.append(Ligne);
  }
  String Resultat;
  Integer Niveau = 0;
  for (const String& Ligne : Lignes) {
    Integer Retrait = Niveau;
    // A closing tag steps back before it is written, which lines it up with its opening tag; an
    // opening tag raises the level for the lines after it, unless it ends in "/>". The size test
    // keeps the index Ligne.size() - 2 in range for a lone "<".
    if (Ligne.size() > 1 && Ligne.startsWith(u"</"_s)) {
      Retrait = --Niveau;
    } else if (Ligne.size() > 1 && Ligne.startsWith(u'<') && Ligne[Ligne.size() - 2] != u'/') {
      ++Niveau;
    }
    // More closing than opening tags take the level below zero; the indent then stays at none.
    Resultat += String(std::max(0, 2 * Retrait), u' ') + Ligne + u'\n';
  }
  return Resultat;
}

String ConvertirEnChaineCode(const QStringList& ALignes) {
  String Resultat;
  for (qsizetype I = 0; I < ALignes.size(); ++I)
    Resultat += I == 0 ? u"  '%1'"_s.arg(ALignes[I]) : u"\n+ '%1'"_s.arg(ALignes[I]);
  return Resultat + u';';
}

// Looks back from the caret for the delimiter before the word, then forward from the character
// before the caret for the one after it. In "<div cl" with AX 7, the blank at 5 gives ADebut 6 and
// no delimiter follows, so AFin stays 7: "cl". A caret just after a delimiter yields false, since
// AFin then falls two below ADebut.
bool BornesMotCourant(const String& ALigne, Integer AX, Integer& ADebut, Integer& AFin) {
  if (ALigne.isEmpty() || ALigne.size() < AX) return false;
  ADebut = 0;
  AFin = Integer(ALigne.size());
  for (Integer P = AX; P >= 1; --P)
    if (EstDelimiteurMot(ALigne[P - 1])) {
      ADebut = P + 1;
      break;
    }
  for (Integer P = std::max(1, AX); P <= ALigne.size(); ++P)
    if (EstDelimiteurMot(ALigne[P - 1])) {
      AFin = P - 1;
      break;
    }
  // With no delimiter before it the word starts the line.
  if (ADebut == 0) ADebut = 1;
  return AFin >= ADebut;
}

TSuggestListBoxHTMLMemoDebug::TSuggestListBoxHTMLMemoDebug(TComponent* AOwner, TZvHTMLMemoDebug& AMemo)
    : TSuggestListBox(AOwner), FMemo(AMemo) {}

// InsererSuggestion hides the list itself, so only the case without a selection hides it here.
void TSuggestListBoxHTMLMemoDebug::Valider() {
  const Integer Index = GetItemIndex();
  if (Index < 0) {
    Masquer();
    return;
  }
  FMemo.InsererSuggestion(GetItems().at(Index));
}

// Tab is left to move the focus, while Return belongs to the editor. Word wrap is off so that a
// line on screen is one block of the document, which the lookups by block number count on.
TZvHTMLMemoDebug::TZvHTMLMemoDebug(TComponent* AOwner) : TComposantImplemente(AOwner) {
  Font().SetName(u"Courier New"_s);
  Font().SetSize(9);
  FontChanged();
  SetWantReturns(true);
  SetWantTabs(false);
  SetWordWrap(false);
  Editeur().setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Editeur().setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FListeSuggestions = new TSuggestListBoxHTMLMemoDebug(this, *this);
}

String TZvHTMLMemoDebug::GetLigneCourante() const {
  const QTextBlock Bloc = Editeur().document()->findBlockByNumber(GetCaretPos().Y);
  return Bloc.isValid() ? Bloc.text() : String();
}

// Document position, from 0, of the first character of line AY; the text's length stands in when
// there is no such line.
Integer TZvHTMLMemoDebug::GetPositionDebutLigne(Integer AY) const {
  const QTextBlock Bloc = Editeur().document()->findBlockByNumber(AY);
  return Bloc.isValid() ? Bloc.position() : GetTextLength();
}

void TZvHTMLMemoDebug::PlacerCurseur(Integer AX, Integer AY) { SetSelStart(GetPositionDebutLigne(AY) + AX); }

// Records the word's bounds for InsererSuggestion besides returning the word. On failure FDebutMot
// goes back to -1, as BornesMotCourant may already have written to it, and a later insertion then
// changes nothing.
String TZvHTMLMemoDebug::GetMotCourant() {
  const String Ligne = GetLigneCourante();
  FDebutMot = -1;
  FFinMot = -1;
  if (!BornesMotCourant(Ligne, GetCaretPos().X, FDebutMot, FFinMot)) {
    if (Ligne.isEmpty() || Ligne.size() < GetCaretPos().X) FListeSuggestions->Masquer();
    FDebutMot = -1;
    return String();
  }
  return Ligne.mid(FDebutMot - 1, FFinMot - FDebutMot + 1);
}

// A non-empty word means that the caret's column lies within the line, which keeps the index of
// the backward scan in range. In "<p>te" the scan meets ">" first and offers nothing; in "<p cl"
// it reaches "<" and goes on.
void TZvHTMLMemoDebug::AfficherSuggestions() {
  const String Mot = GetMotCourant();
  if (Mot.isEmpty()) {
    FListeSuggestions->Masquer();
    return;
  }
  const String Ligne = GetLigneCourante();
  // Only inside a tag: a "<" met before any ">" going back from the caret.
  bool DansBalise = false;
  for (Integer P = GetCaretPos().X; P >= 1; --P) {
    if (Ligne[P - 1] == u'>') return;
    if (Ligne[P - 1] == u'<') {
      DansBalise = true;
      break;
    }
  }
  if (!DansBalise) return;
  const TSize Caractere = Canvas().TextExtent(u"0"_s);
  QStringList Suggestions;
  // Completion respects case while EstMotConnu ignores it, so a tag typed in capitals can be known
  // without being proposed.
  for (const String& Connu : MotsConnusHtml())
    if (Connu.startsWith(Mot, Qt::CaseSensitive)) Suggestions.append(Connu);
  FListeSuggestions->SetItems(Suggestions);
  if (Suggestions.isEmpty()) {
    FListeSuggestions->Masquer();
    return;
  }
  const TRect Curseur = GetRectCurseur();
  Integer Y = Curseur.Top + Caractere.cy;
  if (Y + FListeSuggestions->Height() > Height()) Y = Curseur.Top - Caractere.cy;
  // The list is placed in screen coordinates, hence the conversion; it is 30 characters wide and 6
  // high, measured on "0".
  const TPoint Ecran = ClientToScreen({Curseur.Left, Y});
  FListeSuggestions->SetBounds(Ecran.X, Ecran.Y, 30 * Caractere.cx, 6 * Caractere.cy);
  // The first entry is selected so that Return accepts it at once.
  FListeSuggestions->SetItemIndex(0);
  FListeSuggestions->Afficher();
}

// Selects the block without its break and types over it, so the number of lines stays the same
// when ATexte holds no break. This cursor is not the editor's own: callers set the caret
// afterwards.
void TZvHTMLMemoDebug::RemplacerLigne(Integer AY, const String& ATexte) {
  const QTextBlock Bloc = Editeur().document()->findBlockByNumber(AY);
  if (!Bloc.isValid()) return;
  QTextCursor Curseur(Bloc);
  Curseur.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  Curseur.insertText(ATexte);
}

// Relies on the bounds left by the last GetMotCourant. For "<di" they are 2 and 3; choosing "div"
// gives "<div></div>" with the caret after "<div", ready for attributes. In "<p cl" the blank
// before the word rules out a closing tag, and in "</di" the slash does.
void TZvHTMLMemoDebug::InsererSuggestion(const String& ATexte) {
  FListeSuggestions->Masquer();
  SetFocus();
  if (FDebutMot < 0 || FFinMot < FDebutMot) return;
  const String Ligne = GetLigneCourante();
  const Integer Y = GetCaretPos().Y;
  const Integer Avant = std::max(0, FDebutMot - 1);
  bool DelimiteurApres = false;
  // A delimiter anywhere from the word's last character to the end of the line means the tag is
  // already under way, and no closing tag is added.
  for (Integer P = FFinMot; P <= Ligne.size() && !DelimiteurApres; ++P)
    DelimiteurApres = P >= 1 && EstDelimiteurInsertion(Ligne[P - 1]);
  QChar Precedent;
  // Walks back to the nearest "<" or insertion delimiter; a null Precedent means none was found.
  for (Integer P = Avant; P >= 1 && Precedent.isNull(); --P)
    if (Ligne[P - 1] == u'<' || EstDelimiteurInsertion(Ligne[P - 1])) Precedent = Ligne[P - 1];
  const String Suite = Ligne.mid(FFinMot);
  // A tag name being typed gets its closing tag at once.
  const String Fermeture = !DelimiteurApres && Precedent == u'<' ? u"></%1>"_s.arg(ATexte) : String();
  RemplacerLigne(Y, Ligne.left(Avant) + ATexte + Fermeture + Suite);
  SetSelStart(GetPositionDebutLigne(Y) + Avant + Integer(ATexte.size()));
}

// Home goes first to the end of the indentation. From there, from column 0 or on a line without
// indentation, false leaves the key to the base class.
bool TZvHTMLMemoDebug::TraiterDebutLigne() {
  const TPoint Caret = GetCaretPos();
  if (Caret.X <= 0) return false;
  const Integer N = BlancsDeTete(GetLigneCourante());
  if (N == 0 || N == Caret.X) return false;
  PlacerCurseur(N, Caret.Y);
  return true;
}

// Removes several blanks at once; with one or none before the caret, the key is left to the base
// class. Blanks after text shrink to one. Blanks that fill the line up to the caret fall back to
// the indentation of the line above if that is smaller, otherwise all go: at column 6 below a line
// indented by 2, four are removed and the caret lands on 2.
bool TZvHTMLMemoDebug::TraiterRetourArriere() {
  const TPoint Caret = GetCaretPos();
  if (Caret.X <= 0) return false;
  const String Ligne = GetLigneCourante();
  Integer N = 0;
  while (N < Caret.X && Ligne[Caret.X - 1 - N] == u' ')
    ++N;
  if (N <= 1) return false;
  Integer Retires = N - 1;
  if (N == Caret.X) {
    Retires = N;
    if (Caret.Y > 0) {
      const Integer P = BlancsDeTete(Editeur().document()->findBlockByNumber(Caret.Y - 1).text());
      if (P < N) Retires = N - P;
    }
  }
  RemplacerLigne(Caret.Y, Ligne.left(Caret.X - Retires) + Ligne.mid(Caret.X));
  PlacerCurseur(Caret.X - Retires, Caret.Y);
  return true;
}

// Has to run after the break is inserted: it expects the caret at the start of the new line and
// copies the blanks that open the line above.
void TZvHTMLMemoDebug::IndenterNouvelleLigne() {
  const TPoint Caret = GetCaretPos();
  if (Caret.X != 0 || Caret.Y <= 0) return;
  const Integer N = BlancsDeTete(Editeur().document()->findBlockByNumber(Caret.Y - 1).text());
  if (N == 0) return;
  SetSelText(String(N, u' '));
}

// While the list is open it takes Return, Escape and the navigation keys, and clearing AKey keeps
// them from acting on the text as well; other keys go to the base class and leave the list open.
void TZvHTMLMemoDebug::KeyDown(Word& AKey, TShiftState AShift) {
  if (FListeSuggestions->GetVisible()) {
    switch (AKey) {
    case VK_RETURN: FListeSuggestions->Valider(); break;
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT: FListeSuggestions->Masquer(); break;
    case VK_UP:
    case VK_DOWN: {
      // The selection stops at either end instead of wrapping round. The clamp needs at least one
      // item, which AfficherSuggestions makes sure of before it shows the list.
      const Integer Index = FListeSuggestions->GetItemIndex() + (AKey == VK_UP ? -1 : 1);
      FListeSuggestions->SetItemIndex(std::clamp(Index, 0, FListeSuggestions->GetCount() - 1));
      break;
    }
    default: TCustomRichEdit::KeyDown(AKey, AShift); return;
    }
    AKey = 0;
    return;
  }
  // Home is handled here only without modifiers, so Shift+Home goes to the base class.
  if ((AKey == VK_BACK && TraiterRetourArriere()) || (AKey == VK_HOME && AShift.EstVide() && TraiterDebutLigne())) {
    AKey = 0;
    return;
  }
  TCustomRichEdit::KeyDown(AKey, AShift);
  // Tested after the base class, which receives AKey by reference and may have cleared it.
  if (AKey == VK_RETURN) {
    // The break is put here so that the new line takes the indentation at once.
    SetSelText(u"\n"_s);
    IndenterNouvelleLigne();
    AKey = 0;
  }
}

// Printable characters are inserted here and AKey is cleared so that they are not entered twice;
// Code keeps the value read before that. The suggestions come after the insertion because they are
// built from the text around the caret.
void TZvHTMLMemoDebug::KeyPress(QChar& AKey) {
  TCustomRichEdit::KeyPress(AKey);
  if (AKey.isNull()) return;
  const char16_t Code = AKey.unicode();
  const bool Navigation = Code == 8 || Code == 27 || (Code >= 33 && Code <= 40);
  if (Code >= u' ') {
    SetSelText(String(AKey));
    AKey = QChar();
  }
  if (!Navigation || FListeSuggestions->GetVisible()) AfficherSuggestions();
  // Stopping the timer before setting it pushes the colouring back at each character, so a burst
  // of typing costs one pass.
  if (FColorationActive) {
    KillTimer(IdTimerColoration);
    SetTimer(IdTimerColoration, DelaiColoration);
  }
}

void TZvHTMLMemoDebug::DoExit() {
  FListeSuggestions->Masquer();
  TCustomRichEdit::DoExit();
}

// The timer is stopped on its first tick, so one pause in typing gives one colouring.
void TZvHTMLMemoDebug::TimerTick(Cardinal AId) {
  if (AId != IdTimerColoration) return;
  KillTimer(IdTimerColoration);
  RecolorierLigneCourante();
}

// ADe and AA are both included and count from 1, while cursor positions lie between characters: 3
// to 5 selects from position 2 to position 5, three characters. Merging leaves the font family and
// size alone, and NoUnderline wipes a wave left by MarquerBaliseInconnue.
void TZvHTMLMemoDebug::ColorierPlage(Integer ADe, Integer AA, TColor ACouleur, bool AGras) {
  QTextCursor Curseur(Editeur().document());
  Curseur.setPosition(std::clamp(ADe - 1, 0, GetTextLength()));
  Curseur.setPosition(std::clamp(AA, 0, GetTextLength()), QTextCursor::KeepAnchor);
  QTextCharFormat Format;
  Format.setForeground(CouleurVersQColor(ACouleur));
  Format.setFontWeight(AGras ? QFont::Bold : QFont::Normal);
  Format.setUnderlineStyle(QTextCharFormat::NoUnderline);
  Curseur.mergeCharFormat(Format);
}

// Takes the same kind of range as ColorierPlage and must come after it on the same characters,
// since ColorierPlage clears the underline.
void TZvHTMLMemoDebug::MarquerBaliseInconnue(Integer ADe, Integer AA) {
  QTextCursor Curseur(Editeur().document());
  Curseur.setPosition(std::clamp(ADe - 1, 0, GetTextLength()));
  Curseur.setPosition(std::clamp(AA, 0, GetTextLength()), QTextCursor::KeepAnchor);
  QTextCharFormat Format;
  Format.setForeground(CouleurVersQColor(Rouge));
  Format.setFontWeight(QFont::Bold);
  Format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  Format.setUnderlineColor(CouleurVersQColor(Rouge));
  Curseur.mergeCharFormat(Format);
}

void TZvHTMLMemoDebug::ReinitialiserFormat() {
  QTextCursor Curseur(Editeur().document());
  Curseur.select(QTextCursor::Document);
  QTextCharFormat Format;
  Format.setFontFamilies({u"Courier New"_s});
  Format.setForeground(CouleurVersQColor(Noir));
  Format.setFontWeight(QFont::Normal);
  Format.setUnderlineStyle(QTextCharFormat::NoUnderline);
  Curseur.mergeCharFormat(Format);
}

// The list also holds attribute and style words, so a tag bearing one of those names passes as
// known.
bool TZvHTMLMemoDebug::EstMotConnu(const String& AMot) const {
  return MotsConnusHtml().contains(AMot, Qt::CaseInsensitive);
}

namespace {

// A tag's stretch of the line, both ends included, counted from 1.
struct TypeMatch {
  Integer Debut = 0;
  Integer Fin = 0;
};

}  // namespace

// ADebut is the line's document position from 0, so adding a position counted from 1 gives the
// numbering ColorierPlage expects. The passes paint over one another, which makes their order
// matter. A line without a complete "<" to ">" pair stays plain, and its names are not checked.
void TZvHTMLMemoDebug::ColorierLigne(Integer ADebut, const String& ALigne) {
  const Integer Longueur = Integer(ALigne.size());
  ColorierPlage(ADebut, ADebut + Longueur, Noir, false);
  // Between an opening and a closing character (positions of the line from 1); with ranges, only pairs
  // lying inside one of them.
  const auto EntreDelimiteurs = [&](QChar AOuvrant, QChar AFermant, TColor ACouleur,
                                    const std::vector<TypeMatch>* APlages) {
    bool Trouve = false;
    // Starting after the indentation keeps its blanks from passing for the blank before an
    // attribute.
    qsizetype P = BlancsDeTete(ALigne);
    while (P < Longueur) {
      const qsizetype A = ALigne.indexOf(AOuvrant, P);
      if (A < 0) break;
      const qsizetype B = ALigne.indexOf(AFermant, A + 1);
      if (B < 0) break;
      const Integer PA = Integer(A) + 1, PB = Integer(B) + 1;
      const bool Dedans = APlages == nullptr || std::any_of(APlages->begin(), APlages->end(), [&](const TypeMatch& M) {
                            return M.Debut <= PA && PB <= M.Fin;
                          });
      if (Dedans) {
        ColorierPlage(ADebut + PA, ADebut + PB, ACouleur, true);
        Trouve = true;
      }
      // Resuming after the closing character keeps a closing quote from serving as the next
      // opening one.
      P = B + 1;
    }
    return Trouve;
  };
  if (!EntreDelimiteurs(u'<', u'>', Bleu, nullptr)) return;
  // Each "<" opens a range that runs to the end of the line until a ">" or the next "<" cuts it
  // short. "<b>x<i>" gives 1 to 3 and 5 to 7, so the x between them belongs to neither.
  std::vector<TypeMatch> Plages;
  for (Integer P = 1; P <= Longueur; ++P) {
    if (ALigne[P - 1] == u'<') {
      if (!Plages.empty() && Plages.back().Fin == Longueur) Plages.back().Fin = P - 1;
      Plages.push_back({P, Longueur});
    } else if (ALigne[P - 1] == u'>' && !Plages.empty()) {
      Plages.back().Fin = P;
    }
  }
  // Each of these passes runs only if the one before it found a pair. <a href="x"> starts all
  // blue; " href=" turns red, the x and its quotes violet, then "<a " blue again.
  if (EntreDelimiteurs(u' ', u'=', Rouge, &Plages) && EntreDelimiteurs(u'"', u'"', Violet, &Plages))
    EntreDelimiteurs(u'<', u' ', Bleu, &Plages);
  // The name runs from after "<" up to a blank, "/" or ">". In "<dvi>" the scan stops at 5, giving
  // "dvi" at 2 to 4. A closing tag stops at its slash at once: the name and the range to mark are
  // both empty.
  for (const TypeMatch& Plage : Plages) {
    Integer Fin = Plage.Debut + 1;
    while (Fin <= Longueur && !EstFinNomBalise(ALigne[Fin - 1]))
      ++Fin;
    const String Nom = ALigne.mid(Plage.Debut, Fin - Plage.Debut - 1);
    if (!EstMotConnu(Nom)) MarquerBaliseInconnue(ADebut + Plage.Debut + 1, ADebut + Fin - 1);
  }
}

// The flag lets KeyPress start the timer from now on; until then, typing sets off no colouring.
void TZvHTMLMemoDebug::ColorierTout() {
  ReinitialiserFormat();
  for (QTextBlock Bloc = Editeur().document()->begin(); Bloc.isValid(); Bloc = Bloc.next())
    ColorierLigne(Bloc.position(), Bloc.text());
  FColorationActive = true;
}

// length() counts the block's break, so length() - 1 is the column at the end of the text. There
// the character just before the caret is made plain black, because typed text takes its format
// from it.
void TZvHTMLMemoDebug::RecolorierLigneCourante() {
  const TPoint Caret = GetCaretPos();
  const QTextBlock Bloc = Editeur().document()->findBlockByNumber(Caret.Y);
  if (!Bloc.isValid()) return;
  ColorierLigne(Bloc.position(), Bloc.text());
  // Typing at the end of the line goes on in plain text.
  if (Caret.X == Bloc.length() - 1) ColorierPlage(Bloc.position() + Caret.X, Bloc.position() + Caret.X, Noir, false);
  PlacerCurseur(Caret.X, Caret.Y);
}

// The caret is read before SetText replaces the text. Fin runs on leaving the method, by an
// exception too, and puts back the caret and the earlier mouse cursor; it has to be declared after
// the two values it uses.
void TZvHTMLMemoDebug::Formater(bool AColorier) {
  const TCursor CurseurPrecedent = Screen().GetCursor();
  Screen().SetCursor(crHourGlass);
  const TPoint Caret = GetCaretPos();
  const TALaSortie Fin([&] {
    PlacerCurseur(std::min(Caret.X, Integer(Editeur().document()->findBlockByNumber(Caret.Y).length()) - 1),
                  std::min(Caret.Y, LineCount() - 1));
    Screen().SetCursor(CurseurPrecedent);
  });
  Font().SetName(u"Courier New"_s);
  Font().SetSize(9);
  FontChanged();
  SetText(FormaterSourceHtml(GetText()));
  if (AColorier) ColorierTout();
}

// An empty ARect leaves the window its own size and place. On return ARect holds the final bounds
// whatever the answer, so the caller can pass them in again. Edits reach the caller through
// AApply, not through the result.
bool TZvHTMLMemoDebug::AfficherSource(const String& ATexte, TRect& ARect, TApplyProc AApply) {
  TPossede<TShowSourceForm> Fiche(new TShowSourceForm(ATexte, std::move(AApply)));
  if (!ARect.IsEmpty()) Fiche->SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
  const bool Ok = Fiche->ShowModal() == mrOk;
  ARect = Fiche->BoundsRect();
  return Ok;
}

TShowSourceForm::TShowSourceForm(const String& ATexte, TApplyProc AApply)
    : TZvSkinForm(nullptr, 1), FProcAppliquer(std::move(AApply)) {
  SetBounds(Left(), Top(), 608, 402);
  // With the key preview on, the window sees Escape even when the editor has the focus.
  SetKeyPreview(true);
  BtnApply = new TZvButton(this);
  BtnApply->SetParent(this);
  BtnApply->SetAlign(TAlign::alBottom);
  BtnApply->SetHeight(22);
  BtnApply->SetCaption(String(ZvHTMLMemoDebug_RS_Appliquer));
  BtnApply->SetTabOrder(0);
  BtnApply->OnClick = [this](TObject*) { AppliquerSource(); };
  BtnToCodeString = new TZvButton(this);
  BtnToCodeString->SetParent(this);
  BtnToCodeString->SetBounds(0, 0, 100, 22);
  BtnToCodeString->SetAlign(TAlign::alBottom);
  BtnToCodeString->SetCaption(String(ZvHTMLMemoDebug_RS_VersChaineCode));
  BtnToCodeString->SetTabOrder(1);
  BtnToCodeString->OnClick = [this](TObject*) { ConvertirEnChaineCode(); };
  FMemo = new TZvHTMLMemoDebug(this);
  FMemo->SetParent(this);
  FMemo->SetAlign(TAlign::alClient);
  FMemo->SetText(ATexte);
  FMemo->SetMaxLength(std::numeric_limits<Integer>::max());
  // Laying out and colouring wait until the window is shown; this also switches on the colouring
  // during typing.
  OnShow = [this](TObject*) { FMemo->Formater(true); };
}

// Hands over the text as Formater laid it out, breaks and indentation included, and leaves the
// window open, so it can be used again after further changes. Without a procedure it does nothing.
void TShowSourceForm::AppliquerSource() {
  if (FProcAppliquer) FProcAppliquer(FMemo->GetText());
}

// The converted text replaces the source in the editor, without a new colouring pass, and is what
// "Apply" hands over from then on. The leading :: picks the free function; without it the name
// would find this method.
void TShowSourceForm::ConvertirEnChaineCode() {
  QStringList Lignes = FMemo->GetText().split(u'\n');
  // The text ends with a break: no line after it.
  if (!Lignes.isEmpty() && Lignes.last().isEmpty()) Lignes.removeLast();
  FMemo->SetText(::ConvertirEnChaineCode(Lignes));
}

void TShowSourceForm::KeyDown(Word& AKey, TShiftState AShift) {
  TZvSkinForm::KeyDown(AKey, AShift);
  if (AKey == VK_ESCAPE) SetModalResult(mrCancel);
}

IRef<IHTMLMemoDebug> TInstanciateurMemoDebugger::Creer(TComponent* AOwner) {
  return IRef<IHTMLMemoDebug>(static_cast<IHTMLMemoDebug*>(new TZvHTMLMemoDebug(AOwner)));
}
