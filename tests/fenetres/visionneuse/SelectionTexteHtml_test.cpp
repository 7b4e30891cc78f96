#include "fenetres/visionneuse/SelectionTexteHtml.h"

#include "vcl/systeme/Clipboard.h"

#include "support/SaisieEssai.h"

#include "support/VisionneuseEssai.h"

namespace {

// Three runs a line, the blanks carried by the runs' own texts.
const String DeuxLignes = u"<p>Alpha <b>Beta</b> Gamma</p><p>Delta <i>Epsilon</i> Zeta</p>"_s;

QStringList Textes(const TListTxtInfo& AListe) {
  QStringList Resultat;
  for (const TRectTextInfo& Info : AListe)
    Resultat << Info.FTxtInfo.trimmed();
  Resultat.removeAll(String());
  return Resultat;
}

}  // namespace

using SelectionTexteHtml = TEssaiVisionneuse;

// Drags within one line, right to left too, and from the middle of a line to the middle of the next.
TEST_F(SelectionTexteHtml, GlissementsSurUneEtPlusieursLignes) {
  Visionneuse->AffecterHTML(DeuxLignes);
  struct Cas {
    const char16_t *De, *A;
    QStringList Attendu;
    const char16_t* Texte;
  };
  for (const auto& [De, A, Attendu, Texte] :
       {Cas{u"Beta", u"Gamma", {u"Beta"_s, u"Gamma"_s}, u"Beta Gamma"},
        Cas{u"Gamma", u"Alpha", {u"Alpha"_s, u"Beta"_s, u"Gamma"_s}, u"Alpha Beta Gamma"},
        Cas{u"Beta", u"Epsilon", {u"Beta"_s, u"Gamma"_s, u"Delta"_s, u"Epsilon"_s}, u"Beta Gamma\r\nDelta Epsilon"},
        Cas{u"Epsilon", u"Beta", {u"Beta"_s, u"Gamma"_s, u"Delta"_s, u"Epsilon"_s}, u"Beta Gamma\r\nDelta Epsilon"}}) {
    SCOPED_TRACE(String::fromUtf16(De).toStdString() + " → " + String::fromUtf16(A).toStdString());
    Glisser(Mot(String::fromUtf16(De)), Mot(String::fromUtf16(A)));
    EXPECT_EQ(Textes(Visionneuse->Selection()), Attendu);
    EXPECT_EQ(Visionneuse->GetTexteSelection(), String::fromUtf16(Texte));
  }
  // A press and a release at one point clear it.
  Cliquer(Mot(u"Zeta"_s));
  EXPECT_TRUE(Visionneuse->Selection().empty());
}

// The tint shows over the selected band only; Ctrl+A takes every run, Ctrl+C copies it, the menu item is
// enabled by it; a new layout clears it.
TEST_F(SelectionTexteHtml, TeinteToutEtCopie) {
  Visionneuse->AffecterHTML(DeuxLignes);
  const QPoint Beta = Milieu(Run(u"Beta"_s));
  const QPoint Zeta = Milieu(Run(u"Zeta"_s));
  const QImage Avant = Zone()->grab().toImage();
  Glisser(Beta, Milieu(Run(u"Gamma"_s)));
  const QImage Apres = Zone()->grab().toImage();
  EXPECT_NE(Apres.pixel(Beta.x(), Run(u"Beta"_s)->FRects.front().Top),
            Avant.pixel(Beta.x(), Run(u"Beta"_s)->FRects.front().Top));
  EXPECT_EQ(Apres.pixel(Zeta), Avant.pixel(Zeta));

  Visionneuse->setFocus();
  EnvoyerTouche(Visionneuse, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Visionneuse->GetTexteSelection(), u"Alpha Beta Gamma\r\nDelta Epsilon Zeta"_s);
  EnvoyerTouche(Visionneuse, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard().GetAsText(), u"Alpha Beta Gamma\r\nDelta Epsilon Zeta"_s);
  Visionneuse->PreparerMenu();
  EXPECT_TRUE(Visionneuse->ElementMenu(TZvCustomHTMLViewer::TypeElementMenu::emCopier)->GetEnabled());

  Visionneuse->Rafraichir();
  EXPECT_TRUE(Visionneuse->Selection().empty());
  Visionneuse->PreparerMenu();
  EXPECT_FALSE(Visionneuse->ElementMenu(TZvCustomHTMLViewer::TypeElementMenu::emCopier)->GetEnabled());
  // Nothing selected: the clipboard keeps what was copied elsewhere.
  Clipboard().SetAsText(u"copié ailleurs"_s);
  EnvoyerTouche(Visionneuse, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard().GetAsText(), u"copié ailleurs"_s);
}

// Runs of blanks are never taken; runs of one line join without separator.
TEST(SelectionTexteHtmlSansVisionneuse, TexteDeLaSelection) {
  const TListTxtInfo Liste{{u"Un "_s, Rect(0, 0, 20, 10)},
                           {String(), Rect(20, 0, 30, 10)},
                           {u"deux"_s, Rect(30, 0, 50, 10)},
                           {u"trois"_s, Rect(0, 12, 30, 22)}};
  EXPECT_EQ(TexteSelectionHtml(Liste), u"Un deux\r\ntrois"_s);
  EXPECT_EQ(BandesSelectionHtml(Liste), (std::vector<TRect>{Rect(-1, -1, 51, 11), Rect(-1, 11, 31, 23)}));
}

// The plain-text rendering: boxes 51 characters wide around tables and fieldsets, "● " before list items,
// "│ " after each cell, head and scripts left out.
TEST(SelectionTexteHtmlSansVisionneuse, TexteBrut) {
  const String Trait(49, u'─');
  struct Cas {
    const char16_t *Source, *Attendu;
  };
  for (const auto [Source, Attendu] : {
           Cas{u"<head><script>x</script></head><p>Texte</p>", u" Texte"},
           Cas{u"<ul><li>un</li><li>deux</li></ul>", u"●  un\r\n●  deux"},
           Cas{u"<p>a<br>b</p><hr>", u" a\r\n b───────────────────────────────────────────────────\r\n"},
       }) {
    TPossede<THtmlDocument> Document(new THtmlDocument);
    Document->AffecterHTML(String::fromUtf16(Source));
    EXPECT_EQ(TexteBrutHtml(*Document), String::fromUtf16(Attendu)) << String::fromUtf16(Source).toStdString();
  }
  TPossede<THtmlDocument> Document(new THtmlDocument);
  Document->AffecterHTML(u"<table><tr><td>A</td><td>B</td></tr></table>"_s);
  const String Texte = TexteBrutHtml(*Document);
  const QStringList Lignes = Texte.split(u"\r\n"_s);
  EXPECT_TRUE(Lignes.contains(u'┌' + Trait + u'┐')) << Texte.toStdString();
  EXPECT_TRUE(Lignes.contains(u'└' + Trait + u'┘')) << Texte.toStdString();
  EXPECT_EQ((u'┌' + Trait + u'┐').size(), 51);
  EXPECT_TRUE(Texte.contains(u" A│  B│ "_s)) << Texte.toStdString();
}
