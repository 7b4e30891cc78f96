/*
 * Checks the helpers that turn text, colours, font styles, margins, images and glyphs into HTML or
 * CSS, and those that read colours, marked HTML and tagged text back. Most cases compare an exact
 * output string, so spacing, attribute order and letter case are part of the contract. Image cases
 * instead run the result backwards: they cut the base64 data out of the tag, decode it and compare
 * size or pixels. Parsing cases go through tables of input, expected result and expected fallback.
 * The tests share no variables, but two of them call ApplicationWidgets() before handling
 * resources or glyphs.
 */
#include "html/ZvHTMLUtils.h"

#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/images/ZvPNGImage.h"
#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Images.h"

#include "support/ApplicationWidgets.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Packs red into the lowest byte and blue into the third, the order TColor uses: Rgb(240, 248,
// 255) gives 0xFFF8F0.
TColor Rgb(Byte ARouge, Byte AVert, Byte ABleu) { return ARouge | (AVert << 8) | (ABleu << 16); }

}  // namespace

TEST(ZvHTMLUtils, EchappementEtSautsDeLigne) {
  // Existing entities are not recognised, so "&amp;" becomes "&amp;amp;". Encoding a text twice
  // therefore changes it again.
  EXPECT_EQ(EncoderTexteHtml(u"a&b<c>\"d\"&amp;"_s), u"a&amp;b&lt;c&gt;&quot;d&quot;&amp;amp;"_s);
  // Only the "\r\n" pair becomes a break here; a lone "\r" or "\n" passes through. The multiline
  // variant below drops each "\r" and turns each "\n" into a break.
  EXPECT_EQ(TexteVersHtml(u"a\r\nb\rc\nd<"_s), u"a<br />b\rc\nd&lt;"_s);
  EXPECT_EQ(TexteMultiligneVersHtml(u"a\r\nb\rc\nd"_s), u"a<br />bc<br />d"_s);
}

TEST(ZvHTMLUtils, FiltrageEtReductionDesEspaces) {
  String Texte = u"a  \tb \t c"_s;
  // With false, the spaces left around a removed tab are merged into one; with true, as in the
  // next case, they keep their number.
  FiltrerCaracteres(Texte, u"\t"_s, false);
  EXPECT_EQ(Texte, u"a b c"_s);
  Texte = u"a  \tb"_s;
  FiltrerCaracteres(Texte, u"\t"_s, true);
  EXPECT_EQ(Texte, u"a  b"_s);
  EXPECT_EQ(ReduireEspaces(u"\r\n  un   deux \t"_s), u"un deux"_s);
  EXPECT_EQ(ReduireEspaces(String()), String());
}

TEST(ZvHTMLUtils, CouleurVersHtml) {
  EXPECT_EQ(CouleurVersHtml(clRed), u"Red"_s);
  // TColor holds blue in the high byte, so 0x123456 is written with its bytes reversed. A colour
  // with a known name is written as that name instead.
  EXPECT_EQ(CouleurVersHtml(0x123456), u"#563412"_s);
  EXPECT_EQ(CouleurVersHtml(clNone), u"white"_s);
  EXPECT_EQ(CouleurVersHtml(clAqua), u"Aqua"_s);
  EXPECT_EQ(CouleurVersHtml(clFuchsia), u"Fuchsia"_s);
  EXPECT_EQ(CouleurVersHtml(clGray), u"Gray"_s);
  EXPECT_EQ(CouleurVersHtml(Rgb(240, 248, 255)), u"Aliceblue"_s);
  EXPECT_EQ(CouleurVersHtml(clWindow), u"White"_s);
}

TEST(ZvHTMLUtils, TexteVersCouleur) {
  // Digits are read in red-green-blue order even without a prefix: "255" is 0x0000FF, hence blue.
  // An empty string succeeds as black, while a prefix with nothing valid after it, such as "cl" or
  // "#zz", fails and yields the default.
  const std::tuple<String, bool, TColor> Cas[] = {
      {u"#FF0000"_s, true, clRed},  {u"xFF0000"_s, true, clRed}, {u"ReD"_s, true, clRed},
      {u"claRed"_s, true, clRed},   {u"clRed"_s, true, clRed},   {u"255"_s, true, clBlue},
      {u"$00FF00"_s, true, clLime}, {String(), true, clBlack},   {u"rouge"_s, false, 0x010203},
      {u"#zz"_s, false, 0x010203},  {u"cl"_s, false, 0x010203}};
  for (const auto& [Texte, Resultat, Attendue] : Cas) {
    // Starting from clNone, which no row expects, shows that the function writes the colour on
    // failure too.
    TColor Couleur = clNone;
    EXPECT_EQ(TexteVersCouleur(Texte, Couleur, 0x010203), Resultat) << Texte.toStdString();
    EXPECT_EQ(Couleur, Attendue) << Texte.toStdString();
  }
}

TEST(ZvHTMLUtils, CouleurCss) {
  // The dot separates numbers just as the comma does, so "10.5, 20, 30" yields 10, 5, 20. Without
  // the closing parenthesis the last component reads as 0, and 256 ends up as 0 as well. For
  // hsl(120, 100%, 25%) the green share is 0.5, and 0.5 * 255 = 127.5 rounds to 128.
  const std::tuple<String, bool, TColor> Cas[] = {{u"rgb(255, 0, 0)"_s, true, clRed},
                                                  {u"rgb(10.5, 20, 30)"_s, true, Rgb(10, 5, 20)},
                                                  {u"rgba(1, 2, 3, 0.5)"_s, true, Rgb(1, 2, 3)},
                                                  {u"rgb(1, 2, 3"_s, true, Rgb(1, 2, 0)},
                                                  {u"rgb(256, 0, 0)"_s, true, clBlack},
                                                  {u"hsl(0, 100%, 50%)"_s, true, clRed},
                                                  {u"hsl(120, 100%, 25%)"_s, true, Rgb(0, 128, 0)},
                                                  {u"ab(1,2,3)"_s, false, 0x010203},
                                                  {u"cmyk(1,2,3)"_s, false, 0x010203},
                                                  {u"navy"_s, true, clNavy}};
  for (const auto& [Texte, Resultat, Attendue] : Cas) {
    TColor Couleur = clNone;
    EXPECT_EQ(CouleurCssVersCouleur(Texte, Couleur, 0x010203), Resultat) << Texte.toStdString();
    EXPECT_EQ(Couleur, Attendue) << Texte.toStdString();
  }
  TColor Couleur = clNone;
  // A number too large for an integer raises an exception quoting it, rather than returning false
  // with the default, so callers need to handle both outcomes.
  EXPECT_LEVE(CouleurCssVersCouleur(u"rgb(99999999999, 0, 0)"_s, Couleur, clNone), EConvertError,
              Contient(u"99999999999"_s));

  TBorderColors Bordures;
  // One colour fills all four sides. Text that is not a colour gives the fallback on all four,
  // replacing what the previous call stored.
  CouleurCssVersBordures(u"rgb(0,0,255)"_s, Bordures, clRed);
  EXPECT_EQ(Bordures, (TBorderColors{{clBlue, clBlue, clBlue, clBlue}}));
  CouleurCssVersBordures(u"pas une couleur"_s, Bordures, clRed);
  EXPECT_EQ(Bordures, (TBorderColors{{clRed, clRed, clRed, clRed}}));
}

TEST(ZvHTMLUtils, StylesEtSpans) {
  // An empty style set writes explicit resets, whereas a non-empty one always states the weight
  // and adds only the other styles present.
  EXPECT_EQ(StylePoliceVersCss({}), u"text-decoration:none; font-weight: normal; font-style: normal;"_s);
  EXPECT_EQ(StylePoliceVersCss({TFontStyle::fsBold, TFontStyle::fsUnderline}),
            u"font-weight:bold; text-decoration:underline;"_s);
  EXPECT_EQ(StylePoliceVersCss({TFontStyle::fsItalic, TFontStyle::fsStrikeOut}),
            u"font-weight:normal; font-style:italic; text-decoration:line-through;"_s);

  // The arguments are background, text, border, but the CSS lists text first. A clNone colour
  // produces no declaration.
  EXPECT_EQ(CouleursVersCss(CouleursHtml(clYellow, clRed, clBlue)),
            u"color: Red;background-color: Yellow;border: 1px Blue solid;"_s);
  EXPECT_EQ(CouleursVersCss(CouleursHtmlUnique(clNone, TypeFontColorStyle::fcsFont)), String());

  const TColorsArray Aucune = CouleursHtmlUnique(clNone, TypeFontColorStyle::fcsBkg);
  // With neither style nor colour the text comes back without a span. The "<" stays raw, so this
  // function does not escape: text has to be encoded beforehand.
  EXPECT_EQ(TexteAvecStyleVersHtml(u"a<b"_s, {}, Aucune), u"a<b"_s);
  EXPECT_EQ(TexteAvecStyleVersHtml(u"a"_s, {TFontStyle::fsBold}, Aucune),
            u"<span style=\"font-weight:bold;\">a</span>"_s);
  // Once a colour forces a span, the empty style set adds its resets to it.
  EXPECT_EQ(TexteAvecStyleVersHtml(u"a"_s, {}, CouleursHtmlUnique(clRed, TypeFontColorStyle::fcsFont)),
            u"<span style=\"color: Red; text-decoration:none; font-weight: normal; font-style: normal;\">a</span>"_s);
  // Attributes alone do not create a span; without a colour they are dropped.
  EXPECT_EQ(TexteAvecAttributsVersHtml(u"a"_s, Aucune, u"id=\"x\""_s), u"a"_s);
  EXPECT_EQ(TexteAvecAttributsVersHtml(u"a"_s, CouleursHtmlUnique(clRed, TypeFontColorStyle::fcsFont), u"id=\"x\""_s),
            u"<span id=\"x\" style=\"color: Red;\">a</span>"_s);

  EXPECT_EQ(MargesVersCss(TRect{}, true), String());
  // Rect takes left, top, right, bottom, while CSS wants top, right, bottom, left: (4, 1, 2, 3)
  // becomes 1 2 3 4. The last argument wraps the result in a style attribute.
  EXPECT_EQ(MargesVersCss(Rect(4, 1, 2, 3), false), u"margin: 1px 2px 3px 4px;"_s);
  EXPECT_EQ(MargesVersCss(Rect(4, 1, 2, 3), true), u"style=\"margin: 1px 2px 3px 4px;\""_s);
}

TEST(ZvHTMLUtils, Images) {
  // The second argument selects the image type: 2 writes gif, 0 writes png. The title is escaped,
  // and the double space before src is where the absent margin style would go.
  EXPECT_EQ(ImageVersHtml(u"QUJD"_s, 2, TRect{}, u"a\"b"_s, u"i1"_s),
            u"<img id=\"i1\" title=\"a&quot;b\"  src=\"data:image/gif;base64,QUJD\"/>"_s);
  EXPECT_EQ(ImageVersHtml(u"QUJD"_s, 0, Rect(1, 1, 1, 1), String(), String()),
            u"<img style=\"margin: 1px 1px 1px 1px;\" src=\"data:image/png;base64,QUJD\"/>"_s);

  TPngImage Vide;
  // A null pointer and an image without content both give an empty string, not a broken tag.
  EXPECT_EQ(ImagePngVersHtml(nullptr, 0, TRect{}, String(), String()), String());
  EXPECT_EQ(ImagePngVersHtml(&Vide, 0, TRect{}, String(), String()), String());

  // Noise does not compress: the data runs over several lines of 76 characters.
  QImage Bruit(40, 40, QImage::Format_ARGB32);
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 40; ++X)
      Bruit.setPixel(X, Y, qRgba(X * 37 % 256, Y * 91 % 256, (X * Y) % 256, 255));
  TPngImage Image;
  Image.Assign(Bruit);
  const String Html = ImagePngVersHtml(&Image, 0, TRect{}, String(), String());
  const String Prefixe = u"<img  src=\"data:image/png;base64,"_s;
  ASSERT_TRUE(Html.startsWith(Prefixe));
  // The 3 removed characters are the closing quote, slash and bracket that end the tag.
  const String Donnees = Html.mid(Prefixe.size(), Html.size() - Prefixe.size() - 3);
  const QStringList Lignes = Donnees.split(u"\r\n"_s);
  ASSERT_GT(Lignes.size(), 2);
  // The last line is left out because it may be shorter than 76.
  for (qsizetype I = 0; I + 1 < Lignes.size(); ++I)
    EXPECT_EQ(Lignes[I].size(), 76);
  TPngImage Relue;
  ASSERT_TRUE(Relue.LoadFromData(QByteArray::fromBase64(Lignes.join(String()).toLatin1())));
  EXPECT_EQ(Relue.Image().pixel(5, 7), Bruit.pixel(5, 7));
}

TEST(ZvHTMLUtils, ImageDeRessourceAgrandieEcriteASaTaille) {
  ApplicationWidgets();
  Screen().SetPixelsPerInchEssai(120);
  TZvPngImage Ressource;
  Ressource.LoadFromResourceName(u"Essai16"_s);
  // The resource is loaded at 120 dpi, so its 16 pixels become 16 * 120 / 96 = 20. Going back to
  // 96 comes before the first ASSERT, which would leave the test at once on failure and keep 120
  // for later tests.
  Screen().SetPixelsPerInchEssai(96);
  ASSERT_EQ(Ressource.Width(), 20);
  const String Html = ImagePngVersHtml(&Ressource, 0, TRect{}, String(), String());
  const String Prefixe = u"<img  src=\"data:image/png;base64,"_s;
  ASSERT_TRUE(Html.startsWith(Prefixe));
  TPngImage Relue;
  ASSERT_TRUE(Relue.LoadFromData(
      QByteArray::fromBase64(Html.mid(Prefixe.size(), Html.size() - Prefixe.size() - 3).remove(u"\r\n"_s).toLatin1())));
  // The HTML carries the picture at its own 16 pixels, not the 20 of the enlarged copy.
  EXPECT_EQ(Relue.Width(), 16);
}

TEST(ZvHTMLUtils, GlyphesPelmFont) {
  EXPECT_EQ(CodePelmFontVersHtml(u'\uF188', clRed, u"a<b"_s, 12, u"x: y;"_s),
            u"<pelmfont title=\"a&lt;b\" pelmdtrclr=\"Black\" pelmcode=\"\uF188\" style=\"font-size: 12pt;color: Red; "
            u"x: y;\" />"_s);
  TypeInfoChar Glyphe = TypeInfoChar::CreateFullSupText(u'\uF188', u"3"_s, TVerticalAlignment::taVerticalCenter,
                                                        TypePelmFontColor::fcBlue, TypePelmFontState::efsNormal);
  // The clNone colours, the zero size and the empty superposition entry must each leave no trace
  // in the tag.
  Glyphe.FontColor = clNone;
  Glyphe.DetourageColor = clNone;
  Glyphe.BkgColor = clYellow;
  Glyphe.FullFrameSuperpositionInfo = {TypeFullFrameSuperpositionInfoChar::Empty()};
  EXPECT_EQ(GlyphePelmFontVersHtml(Glyphe, String(), 0, String(), u"id=\"g\""_s),
            u"<pelmfont pelmsuptxt=\"3\" pelmsupclr=\"fcBlue\" pelmcode=\"\uF188\" "
            u"style=\"vertical-align: center;background-color: Yellow;\" id=\"g\"/>"_s);
}

TEST(ZvHTMLUtils, ImageDUnGlyphe) {
  ApplicationWidgets();
  EXPECT_TRUE(InfoCharVersHtml(16, TypeInfoChar::Empty(), clBlack).isEmpty());
  const TypeInfoChar Glyphe =
      TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  const String Html = InfoCharVersHtml(16, Glyphe, clBlack);
  const String Prefixe = u"<img  src=\"data:image/png;base64,"_s;
  ASSERT_TRUE(Html.startsWith(Prefixe));
  TPngImage Relue;
  ASSERT_TRUE(Relue.LoadFromData(
      QByteArray::fromBase64(Html.mid(Prefixe.size(), Html.size() - Prefixe.size() - 3).remove(u"\r\n"_s).toLatin1())));
  // The glyph's own picture, fitted in the square.
  const auto Png = InfoCharVersPng({16, 16}, Glyphe, true, clBlack);
  EXPECT_EQ(Relue.Image().size(), Png->Image().size());
  EXPECT_EQ(Relue.Image().pixel(Png->Width() / 2, 8), Png->Image().pixel(Png->Width() / 2, 8));
}

TEST(ZvHTMLUtils, MarqueHtml) {
  EXPECT_EQ(MarquerHtmlNorvik(String(), 120), String());
  const String Marque = MarquerHtmlNorvik(u"x"_s, 120);
  EXPECT_EQ(Marque, u"<norvikhtml!>[120]x"_s);
  EXPECT_TRUE(EstHtmlNorvik(Marque));
  EXPECT_FALSE(EstHtmlNorvik(u"<NORVIKHTML!>[1]x"_s));
  // The last argument, 50, replaces a width that is missing, not a number, zero or negative. A
  // closed bracket is removed even when its content is unusable, but an unclosed "[12x" stays in
  // the text.
  const std::tuple<String, String, Integer> Cas[] = {{Marque, u"x"_s, 120},
                                                     {u"<norvikhtml!>[0]x"_s, u"x"_s, 50},
                                                     {u"<norvikhtml!>[-5]x"_s, u"x"_s, 50},
                                                     {u"<norvikhtml!>[abc]x"_s, u"x"_s, 50},
                                                     {u"<norvikhtml!>x]"_s, u"x]"_s, 50},
                                                     {u"<norvikhtml!>[12x"_s, u"[12x"_s, 50},
                                                     {u"<norvikhtml!>"_s, String(), 50}};
  for (const auto& [Texte, Attendu, LargeurAttendue] : Cas) {
    Integer Largeur = 0;
    EXPECT_EQ(RetirerMarqueHtmlNorvik(Texte, Largeur, 50), Attendu) << Texte.toStdString();
    EXPECT_EQ(Largeur, LargeurAttendue) << Texte.toStdString();
  }
}

TEST(ZvHTMLUtils, HtmlVersTexteSimple) {
  // Entities are decoded once, so "&amp;lt;" stops at "&lt;". Unknown entities, a lone "&" and an
  // unclosed "<" are kept, non-breaking spaces become plain ones, and a break tag joins its
  // neighbours without a space.
  const std::pair<String, String> Cas[] = {
      {u"<p>Bonjour</p><p>tout le monde</p>"_s, u"Bonjour  tout le monde"_s},
      {u"a<br/>b"_s, u"ab"_s},
      {u"<b>gras</b> et <pre>bloc</pre> suivi"_s, u"gras et  bloc suivi"_s},
      {u"Tom & Jerry &lt;3&nbsp;&amp;lt; &inconnu; &"_s, u"Tom & Jerry <3 &lt; &inconnu; &"_s},
      {u"x\u00A0y<ouvert"_s, u"x y<ouvert"_s},
      {u"<P>majuscules</P>"_s, u"majuscules"_s}};
  for (const auto& [Html, Attendu] : Cas)
    EXPECT_EQ(HtmlVersTexteSimple(Html), Attendu) << Html.toStdString();

  // An empty name in the list is harmless. The two-character replacement is inserted, but one as
  // long as the three-character tag is not.
  EXPECT_EQ(RetirerBalisesHtml(u"<x>abcdefgh"_s, {u"x"_s, String()}, u"--"_s), u"--abcdefgh"_s);
  EXPECT_EQ(RetirerBalisesHtml(u"<x>abcdefgh"_s, {u"x"_s}, u"---"_s), u"abcdefgh"_s);
}

TEST(ZvHTMLUtils, BorduresEtLiens) {
  const TBorderPixels Un{{1, 1, 1, 1}};
  const TBorderColors Rouge{{clRed, clRed, clRed, clRed}};
  const TBorderStyles Plein{{TPenStyle::psSolid, TPenStyle::psSolid, TPenStyle::psSolid, TPenStyle::psSolid}};
  EXPECT_TRUE(BorduresIdentiques(Un, Rouge, Plein));
  // A single differing side in width, colour or style is enough to make the borders non-identical.
  EXPECT_FALSE(BorduresIdentiques(TBorderPixels{{1, 1, 2, 1}}, Rouge, Plein));
  EXPECT_FALSE(BorduresIdentiques(Un, TBorderColors{{clRed, clRed, clRed, clBlue}}, Plein));
  EXPECT_FALSE(BorduresIdentiques(
      Un, Rouge, TBorderStyles{{TPenStyle::psDot, TPenStyle::psSolid, TPenStyle::psSolid, TPenStyle::psSolid}}));
  EXPECT_TRUE(BorduresNulles(TBorderPixels{}));
  EXPECT_FALSE(BorduresNulles(TBorderPixels{{0, 0, 0, 1}}));

  EXPECT_EQ(TypeUrlDepuisNom(u"over"_s), TypeUrlType::utRollOver);
  EXPECT_EQ(TypeUrlDepuisNom(u"clair"_s), TypeUrlType::utDefaultClair);
  // Names are case-sensitive, and an unknown one falls back to the default type.
  EXPECT_EQ(TypeUrlDepuisNom(u"Over"_s), TypeUrlType::utDefault);
  TFontStyles Styles{TFontStyle::fsUnderline, TFontStyle::fsBold};
  TColor Couleur = clNone;
  // Styles and colour are modified in place: roll-over removes the underline and keeps bold. The
  // second call starts from that result, so the underline it shows is one it added.
  AppliquerTypeUrl(TypeUrlType::utRollOver, Styles, Couleur);
  EXPECT_EQ(Styles, TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(Couleur, Rgb(20, 80, 210));
  AppliquerTypeUrl(TypeUrlType::utDefaultClair, Styles, Couleur);
  EXPECT_EQ(Styles, (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
  EXPECT_EQ(Couleur, Rgb(116, 253, 255));
}
