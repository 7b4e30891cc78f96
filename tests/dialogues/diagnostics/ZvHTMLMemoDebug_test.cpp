#include "dialogues/diagnostics/ZvHTMLMemoDebug.h"

#include "controles/controles/ZvStdCtrls.h"

#include "support/BoucleApplicationEssai.h"
#include "support/FicheEssai.h"
#include "support/ModaleEssai.h"
#include "support/SaisieEssai.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The editor on a form, driven through its text widget as the keyboard would.
class TEssaiMemoHtml : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FMemo = Creer<TZvHTMLMemoDebug>();
    FMemo->SetBounds(0, 0, 380, 280);
    FFiche->Show();
    FEditeur = FMemo->findChild<QTextEdit*>();
    ASSERT_NE(FEditeur, nullptr);
  }
  // The text, the caret at column AX of line AY.
  void Ecrire(const String& ATexte, Integer AX, Integer AY) {
    FMemo->SetText(ATexte);
    FMemo->PlacerCurseur(AX, AY);
  }
  void Touche(int ACle) { EnvoyerTouche(FEditeur, ACle); }
  String Ligne(Integer AY) const { return FEditeur->document()->findBlockByNumber(AY).text(); }
  // The format of the character at AIndex of line AY.
  QTextCharFormat Format(Integer AY, Integer AIndex) const {
    QTextCursor Curseur(FEditeur->document()->findBlockByNumber(AY));
    Curseur.setPosition(Curseur.position() + AIndex + 1);
    return Curseur.charFormat();
  }

  TZvHTMLMemoDebug* FMemo = nullptr;
  QTextEdit* FEditeur = nullptr;
};

}  // namespace

// One tag per line, two blanks a level; a self-closed tag keeps the level; a closing tag first lowers it, and
// below 0 gives no indentation.
TEST(SourceHtml, Formatage) {
  const struct {
    String Source;
    String Attendu;
  } Cas[] = {
      {u"<p>mot<br/></p>"_s, u"<p>\n  mot\n  <br/>\n</p>\n"_s},
      {u"<ul>\t<li>a</li></ul>"_s, u"<ul>\n  <li>\n    a\n  </li>\n</ul>\n"_s},
      {u"</p>x  y"_s, u"</p>\nx y\n"_s},
      {String(), String()},
  };
  for (const auto& LCas : Cas)
    EXPECT_EQ(FormaterSourceHtml(LCas.Source), LCas.Attendu) << LCas.Source.toStdString();
}

TEST(SourceHtml, ChaineCode) {
  EXPECT_EQ(ConvertirEnChaineCode({u"a"_s, u"b"_s}), u"  'a'\n+ 'b';"_s);
  EXPECT_EQ(ConvertirEnChaineCode({}), u";"_s);
}

// A tag name being typed is completed with its closing tag, the caret after the name; a word followed by the
// rest of its tag is only replaced.
TEST_F(TEssaiMemoHtml, InsertionDeSuggestion) {
  Ecrire(u"x\n<di"_s, 3, 1);
  FMemo->AfficherSuggestions();
  ASSERT_TRUE(FMemo->ListeSuggestions().GetVisible());
  EXPECT_EQ(FMemo->ListeSuggestions().GetItems(), (QStringList{u"div"_s, u"disabled"_s, u"disc"_s}));
  Touche(Qt::Key_Return);
  EXPECT_EQ(Ligne(1), u"<div></div>"_s);
  EXPECT_EQ(FMemo->GetCaretPos(), TPoint(4, 1));
  EXPECT_FALSE(FMemo->ListeSuggestions().GetVisible());

  Ecrire(u"<p sty class=\"a\">"_s, 6, 0);
  FMemo->AfficherSuggestions();
  FMemo->InsererSuggestion(u"style"_s);
  EXPECT_EQ(Ligne(0), u"<p style class=\"a\">"_s);
  EXPECT_EQ(FMemo->GetCaretPos(), TPoint(8, 0));
}

// Typed inside a tag, a prefix lists every known word it begins, as often as the vocabulary holds it; the
// prefix is compared with its case; outside a tag nothing is offered.
TEST_F(TEssaiMemoHtml, Suggestions) {
  Ecrire(u"<p "_s, 3, 0);
  Taper(FEditeur, u"inh"_s);
  EXPECT_EQ(FMemo->ListeSuggestions().GetItems(), QStringList(9, u"inherit"_s));
  Touche(Qt::Key_Escape);
  EXPECT_FALSE(FMemo->ListeSuggestions().GetVisible());
  Ecrire(u"<"_s, 1, 0);
  Taper(FEditeur, u"DI"_s);
  EXPECT_FALSE(FMemo->ListeSuggestions().GetVisible());
  Ecrire(u"<p>"_s, 3, 0);
  Taper(FEditeur, u"di"_s);
  EXPECT_FALSE(FMemo->ListeSuggestions().GetVisible());
}

// Backspace, Home and Return keep to the indentation.
TEST_F(TEssaiMemoHtml, Indentation) {
  const struct {
    const char* Nom;
    String Texte;
    TPoint Caret;
    int Cle;
    String Ligne;
    TPoint Apres;
  } Cas[] = {
      {"retour après un mot", u"mot    "_s, {7, 0}, Qt::Key_Backspace, u"mot "_s, {4, 0}},
      {"retour sous un retrait", u"  a\n      "_s, {6, 1}, Qt::Key_Backspace, u"  "_s, {2, 1}},
      {"retour d'un blanc", u"a b"_s, {2, 0}, Qt::Key_Backspace, u"ab"_s, {1, 0}},
      {"début après le retrait", u"    <p>abcd"_s, {9, 0}, Qt::Key_Home, u"    <p>abcd"_s, {4, 0}},
      {"début sur le retrait", u"    <p>abcd"_s, {4, 0}, Qt::Key_Home, u"    <p>abcd"_s, {0, 0}},
  };
  for (const auto& LCas : Cas) {
    Ecrire(LCas.Texte, LCas.Caret.X, LCas.Caret.Y);
    Touche(LCas.Cle);
    EXPECT_EQ(Ligne(LCas.Apres.Y), LCas.Ligne) << LCas.Nom;
    EXPECT_EQ(FMemo->GetCaretPos(), LCas.Apres) << LCas.Nom;
  }
  Ecrire(u"    <p>"_s, 7, 0);
  Touche(Qt::Key_Return);
  EXPECT_EQ(Ligne(1), u"    "_s);
  EXPECT_EQ(FMemo->GetCaretPos(), TPoint(4, 1));
}

// Known tag names are blue like their brackets; an unknown one is red, bold and wavy-underlined; attribute
// names red, quoted values purple; a closing tag is never marked.
TEST_F(TEssaiMemoHtml, Coloration) {
  Ecrire(u"<p id=\"a\"><zz></zz></p>"_s, 0, 0);
  FMemo->ColorierTout();
  EXPECT_TRUE(FMemo->ColorationActive());
  const auto Couleur = [this](Integer AIndex) { return Format(0, AIndex).foreground().color().rgb() & 0xFFFFFF; };
  EXPECT_EQ(Couleur(0), 0x0000FFu);   // "<"
  EXPECT_EQ(Couleur(1), 0x0000FFu);   // "p"
  EXPECT_EQ(Couleur(3), 0xFF0000u);   // "id"
  EXPECT_EQ(Couleur(7), 0x800080u);   // the quoted value
  EXPECT_EQ(Couleur(11), 0xFF0000u);  // "zz"
  EXPECT_EQ(Format(0, 11).fontWeight(), QFont::Bold);
  EXPECT_EQ(Format(0, 11).underlineStyle(), QTextCharFormat::WaveUnderline);
  EXPECT_EQ(Format(0, 1).underlineStyle(), QTextCharFormat::NoUnderline);
  EXPECT_EQ(Format(0, 16).underlineStyle(), QTextCharFormat::NoUnderline);  // "zz" of the closing tag
}

// The window hands the edited text to "Apply" and stays open; Escape closes it with false and the window's
// bounds; the second button turns the lines into a string expression.
class TEssaiFenetreSource : public TEssaiBoucleApplication {};

TEST_F(TEssaiFenetreSource, AppliquerConvertirFermer) {
  TPossede<TZvHTMLMemoDebug> Memo(new TZvHTMLMemoDebug(nullptr));
  QStringList Appliques;
  QString Code;
  QuandModaleOuverte<TShowSourceForm>([&](TShowSourceForm& AFiche) {
    EXPECT_EQ(AFiche.FMemo->GetText(), u"<p>\n  a\n</p>\n"_s);
    AFiche.BtnApply->Click();
    EXPECT_TRUE(AFiche.isVisible());
    AFiche.BtnToCodeString->Click();
    Code = AFiche.FMemo->GetText();
    Word Echap = VK_ESCAPE;
    AFiche.KeyDown(Echap, {});
  });
  TRect Rect = Bounds(10, 20, 500, 300);
  EXPECT_FALSE(Memo->AfficherSource(u"<p>a</p>"_s, Rect, [&](const String& ATexte) { Appliques.append(ATexte); }));
  EXPECT_EQ(Appliques, QStringList{u"<p>\n  a\n</p>\n"_s});
  EXPECT_EQ(Code, u"  '<p>'\n+ '  a'\n+ '</p>';"_s);
  EXPECT_EQ(Rect.Width(), 500);
  EXPECT_EQ(Rect.Height(), 300);
}
