/*
 * Turns colours, font styles, margins, pictures and glyphs into HTML and CSS text, and reads
 * colours, entities, width marks and plain text back out of HTML. The writers build small
 * fragments that larger ones join, so most return an empty string when there is nothing to write.
 * Picture writing runs from glyph to PNG bytes to base64 to an img tag, and colour reading goes
 * from CSS functions down to names and numbers. The only shared state is two colour tables built
 * on first use. Text placed in a fragment is mostly taken as HTML already, so plain text has to be
 * encoded before it is passed in.
 */
#include "html/ZvHTMLUtils.h"

#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/images/ZvPNGImage.h"
#include "vcl/graphiques/Images.h"

#include "noyau/texte/Chaine.h"
#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"
#include "plateforme/Nombres.h"

#include <boost/describe/enum_to_string.hpp>

#include <QBuffer>
#include <QColor>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

// Indexed by the picture kind, so the order here has to stay that of the kind numbers; entry 0,
// PNG, is also the fallback of ImageVersHtml.
const char16_t* const PrefixesImagesHtml[NombreGenresImage] = {
    u"data:image/png;base64,", u"data:image/jpg;base64,",   u"data:image/gif;base64,",  u"data:image/tiff;base64,",
    u"data:image/bmp;base64,", u"data:image/x-wmf;base64,", u"data:image/x-emf;base64,"};

namespace {

struct TCouleurNommee {
  String Nom;
  TColor Couleur;
};

// HTML numbers hold red in the high byte, TColor holds it in the low one, so the outer bytes
// change places and green stays: 0xFF8000 becomes 0x0080FF. Bits above the 24 of the colour are
// dropped.
TColor DepuisRRGGBB(Cardinal AValeur) {
  return static_cast<TColor>(((AValeur >> 16) & 0xFF) | (AValeur & 0xFF00) | ((AValeur & 0xFF) << 16));
}

// The 147 named colours of CSS, sorted by name, lower case.
const std::vector<TCouleurNommee>& CouleursNommees() {
  static const std::vector<TCouleurNommee> Couleurs = [] {
    std::vector<TCouleurNommee> Resultat;
    QStringList Noms = QColor::colorNames();
    // Its red, green and blue are all 0, so if it stayed the name would be read as black; without
    // it, the name counts as unknown and the reader's default applies.
    Noms.removeAll(QStringLiteral("transparent"));
    // The order decides which name is written when two share a colour: CouleurVersHtml takes the
    // first, so aqua wins over cyan.
    Noms.sort();
    for (const String& Nom : Noms) {
      const QColor Couleur = QColor::fromString(Nom);
      Resultat.push_back({Nom, static_cast<TColor>(Couleur.red() | (Couleur.green() << 8) | (Couleur.blue() << 16))});
    }
    return Resultat;
  }();
  return Couleurs;
}

// Finds the name in a hash built once from the sorted table, in any case. ACouleur is left
// untouched when the name is unknown; TexteVersCouleur relies on this to keep the default it has
// already stored there.
bool ChercherCouleurNommee(const String& ANom, TColor& ACouleur) {
  static const QHash<String, TColor> ParNom = [] {
    QHash<String, TColor> Resultat;
    for (const auto& [Nom, Couleur] : CouleursNommees())
      Resultat.insert(Nom, Couleur);
    return Resultat;
  }();
  const auto Trouve = ParNom.constFind(ANom.toLower());
  if (Trouve == ParNom.constEnd()) return false;
  ACouleur = *Trouve;
  return true;
}

bool EstChiffreDecimal(QChar C) { return C.unicode() >= u'0' && C.unicode() <= u'9'; }

// One colour component from the hue AT, counted in turns: it climbs from AP to AQ over the first
// sixth, stays at AQ up to a half, falls back by two thirds and then rests at AP. One wrap each
// way is enough for a hue of 0 to 1 shifted by a third.
double TeinteVersComposante(double AP, double AQ, double AT) {
  if (AT < 0) AT += 1;
  if (AT > 1) AT -= 1;
  if (AT < 1.0 / 6) return AP + (AQ - AP) * 6 * AT;
  if (AT < 1.0 / 2) return AQ;
  if (AT < 2.0 / 3) return AP + (AQ - AP) * (2.0 / 3 - AT) * 6;
  return AP;
}

// Hue, saturation and luminance as fractions of 1. A zero saturation skips the hue and gives a
// grey. For hue 1/3, saturation 1 and luminance 0.5, Q is 1 and P is 0: green gets Q, red and blue
// get P, and the result is 0x00FF00.
TColor TslVersCouleur(double ATeinte, double ASaturation, double ALuminance) {
  double Rouge = ALuminance;
  double Vert = ALuminance;
  double Bleu = ALuminance;
  if (ASaturation != 0) {
    const double Q = ALuminance < 0.5 ? ALuminance * (1 + ASaturation)
                                      : ALuminance + ASaturation - ALuminance * ASaturation;
    const double P = 2 * ALuminance - Q;
    Rouge = TeinteVersComposante(P, Q, ATeinte + 1.0 / 3);
    Vert = TeinteVersComposante(P, Q, ATeinte);
    Bleu = TeinteVersComposante(P, Q, ATeinte - 1.0 / 3);
  }
  // Clamped before scaling, so that a component outside 0 to 1 cannot spill into the byte of its
  // neighbour when the three are combined.
  const auto Octet = [](double AComposante) {
    return static_cast<TColor>(std::lround(std::clamp(AComposante, 0.0, 1.0) * 255));
  };
  return Octet(Rouge) | (Octet(Vert) << 8) | (Octet(Bleu) << 16);
}

}  // namespace

// A single pass copies the text between ampersands and replaces the names the entity table knows.
// What is decoded is not read again, so "&amp;lt;" gives "&lt;" and not "<".
String DecoderEntitesHtml(const String& ATexte) {
  const TEntitesHtml& Entites = GetEntitesHtml();
  constexpr qsizetype LongueurMaxNom = 32;
  String Resultat;
  Resultat.reserve(ATexte.size());
  qsizetype Position = 0;
  while (Position < ATexte.size()) {
    const qsizetype Esperluette = ATexte.indexOf(u'&', Position);
    if (Esperluette < 0) break;
    Resultat += QStringView(ATexte).mid(Position, Esperluette - Position);
    qsizetype Fin = Esperluette + 1;
    // The name ends at a semicolon, at another ampersand or after 32 characters. The limit keeps a
    // stray ampersand from scanning the rest of a long text.
    while (Fin < ATexte.size() && Fin - Esperluette <= LongueurMaxNom && ATexte[Fin] != u';' && ATexte[Fin] != u'&')
      ++Fin;
    IEntiteSgml Entite;
    if (Fin < ATexte.size() && ATexte[Fin] == u';' &&
        Entites.TryChercherEntiteParNom(ATexte.mid(Esperluette + 1, Fin - Esperluette - 1), Entite)) {
      Resultat += Entite->GetTexte();
      Position = Fin + 1;
    } else {
      // Only the ampersand is copied and the search resumes right after it, so in "&&amp;" the
      // second one can still start an entity.
      Resultat += u'&';
      Position = Esperluette + 1;
    }
  }
  Resultat += QStringView(ATexte).mid(Position);
  return Resultat;
}

String EncoderTexteHtml(const String& ATexte) { return EchapperXml(ATexte, true); }

// Encoded first, or the brackets of the added tags would be escaped too. Only the pair of carriage
// return and line feed becomes a break; a line feed alone is not replaced here.
String TexteVersHtml(const String& ATexte) {
  return EncoderTexteHtml(ATexte).replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
}

// Dropping the carriage returns first makes both kinds of line end give one break each. A carriage
// return with no line feed after it gives none.
String TexteMultiligneVersHtml(const String& ATexte) {
  return EncoderTexteHtml(ATexte).remove(u'\r').replace(u'\n', QStringLiteral("<br />"));
}

void FiltrerCaracteres(String& ATexte, const String& ACaracteres, bool AGarderEspacesRepetes) {
  String Resultat;
  Resultat.reserve(ATexte.size());
  bool EspaceGarde = false;
  for (const QChar C : std::as_const(ATexte)) {
    // A dropped character leaves EspaceGarde as it was, so the spaces on both sides of it count as
    // one run: "a - b" without the hyphen gives "a b", unless repeated spaces are kept.
    if (ACaracteres.contains(C)) continue;
    const bool Espace = C == u' ';
    if (Espace && EspaceGarde && !AGarderEspacesRepetes) continue;
    Resultat += C;
    EspaceGarde = Espace;
  }
  ATexte = Resultat;
}

String ReduireEspaces(const String& ATexte) {
  String Resultat = Rogner(ATexte);
  FiltrerCaracteres(Resultat, String(), false);
  return Resultat;
}

// The name when the colour has one, with a capital first letter, else the hexadecimal form. No
// colour is written as white, so it does not come back as clNone when read again.
String CouleurVersHtml(TColor ACouleur) {
  if (ACouleur == clNone) return QStringLiteral("white");
  const TColor Rgb = CouleurVersRGB(ACouleur);
  for (const auto& [Nom, Couleur] : CouleursNommees())
    if (Couleur == Rgb) return Nom.left(1).toUpper() + Nom.mid(1);
  // The low byte is red, so it is written first: 0x563412 gives "#123456".
  return Format(u"#%.2x%.2x%.2x"_s, {Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF});
}

// Tries hexadecimal, then a name, then a name behind a "cla" or "cl" prefix, then a decimal
// number. False leaves ADefaut in ACouleur. An empty text succeeds with black, whatever the
// default.
bool TexteVersCouleur(const String& ATexte, TColor& ACouleur, TColor ADefaut) {
  ACouleur = ADefaut;
  if (ATexte.isEmpty()) {
    ACouleur = clBlack;
    return true;
  }
  Integer Valeur = 0;
  if (ATexte.startsWith(u'#') || ATexte.startsWith(u'x')) {
    // The dollar sign is the hexadecimal prefix that TryStrToInt expects, in place of the one in
    // the text.
    if (!TryStrToInt(u'$' + ATexte.mid(1), Valeur)) return false;
    ACouleur = DepuisRRGGBB(static_cast<Cardinal>(Valeur));
    return true;
  }
  const String Minuscules = ATexte.toLower();
  if (ChercherCouleurNommee(Minuscules, ACouleur)) return true;
  // Both prefixes have to be tried, since the letter after "cl" may belong to the name: "claRed"
  // is found as "red" here, while "clAqua" fails here as "qua" and is found below as "aqua".
  if (Minuscules.startsWith(u"cla") && ChercherCouleurNommee(Minuscules.mid(3), ACouleur)) return true;
  if (Minuscules.size() > 3 && Minuscules.startsWith(u"cl") && ChercherCouleurNommee(Minuscules.mid(2), ACouleur))
    return true;
  if (!TryStrToInt(ATexte, Valeur)) return false;
  // A decimal number is also read with red in its high byte: 255 is pure blue, 0xFF0000 as a
  // TColor.
  ACouleur = DepuisRRGGBB(static_cast<Cardinal>(Valeur));
  return true;
}

// Without a parenthesis the text goes to TexteVersCouleur. Otherwise the first three runs of
// digits after "rgb" or "hsl" are taken and anything between them is skipped, which also passes
// over the letter a of "rgba". In "rgba(18, 52, 86, 0.5)" the numbers are 18, 52 and 86, the
// opacity is never reached, and the colour is 0x563412.
bool CouleurCssVersCouleur(const String& ATexte, TColor& ACouleur, TColor ADefaut) {
  const qsizetype Parenthese = ATexte.indexOf(u'(');
  if (Parenthese < 0) return TexteVersCouleur(ATexte, ACouleur, ADefaut);
  ACouleur = ADefaut;
  // A function name of three letters cannot fit before the parenthesis.
  if (Parenthese < 3) return false;
  bool Tsl = false;
  qsizetype Position = ATexte.indexOf(u"rgb");
  if (Position < 0) {
    Position = ATexte.indexOf(u"hsl");
    Tsl = true;
  }
  if (Position < 0) return false;
  Position += 3;
  Integer Nombres[3] = {0, 0, 0};
  int Lus = 0;
  while (Lus < 3 && Position < ATexte.size()) {
    if (!EstChiffreDecimal(ATexte[Position])) {
      ++Position;
      continue;
    }
    const qsizetype Debut = Position;
    while (Position < ATexte.size() && EstChiffreDecimal(ATexte[Position]))
      ++Position;
    // A number that runs to the end of the text has no closing character and is not stored; its
    // component stays 0, like that of a number that is missing.
    if (Position == ATexte.size()) break;
    Nombres[Lus++] = StrToInt(ATexte.mid(Debut, Position - Debut));
  }
  if (Tsl)
    ACouleur = TslVersCouleur(Nombres[0] / 360.0, Nombres[1] / 100.0, Nombres[2] / 100.0);
  else
    ACouleur = (Nombres[0] & 0xFF) | ((Nombres[1] & 0xFF) << 8) | ((Nombres[2] & 0xFF) << 16);
  return true;
}

// One colour for all the borders, so a list of several colours is not split by side. A text that
// cannot be read gives ADefaut everywhere.
void CouleurCssVersBordures(const String& ATexte, TBorderColors& ACouleurs, TColor ADefaut) {
  TColor Couleur = ADefaut;
  if (!CouleurCssVersCouleur(ATexte, Couleur, ADefaut)) Couleur = ADefaut;
  ACouleurs.Elements.fill(Couleur);
}

void InitialiserCouleursHtml(TColorsArray& ACouleurs) { ACouleurs.Elements.fill(clNone); }

// The values go in by position, so background, font, frame has to agree with the ordinals of
// TypeFontColorStyle, by which CouleursVersCss reads them.
TColorsArray CouleursHtml(TColor AFond, TColor APolice, TColor ACadre) { return {{AFond, APolice, ACadre}}; }

// The other members are set to clNone first, which makes CouleursVersCss write a single
// declaration.
TColorsArray CouleursHtmlUnique(TColor ACouleur, TypeFontColorStyle AMembre) {
  TColorsArray Resultat;
  InitialiserCouleursHtml(Resultat);
  Resultat[AMembre] = ACouleur;
  return Resultat;
}

// With no style, all three properties are written with their neutral values, so that the text does
// not take the bold, italic or underline of what surrounds it. Otherwise the weight is always
// written and the others only when set: italic alone gives "font-weight:normal;
// font-style:italic;".
String StylePoliceVersCss(TFontStyles AStyles) {
  if (AStyles.EstVide()) return QStringLiteral("text-decoration:none; font-weight: normal; font-style: normal;");
  const auto Declaration = [](const char16_t* APropriete, const char16_t* AValeur) {
    return Format(u"%s:%s;"_s, {APropriete, AValeur});
  };
  String Resultat = Declaration(u"font-weight", AStyles.Contient(TFontStyle::fsBold) ? u"bold" : u"normal");
  if (AStyles.Contient(TFontStyle::fsItalic)) Resultat += u' ' + Declaration(u"font-style", u"italic");
  if (AStyles.Contient(TFontStyle::fsUnderline)) Resultat += u' ' + Declaration(u"text-decoration", u"underline");
  if (AStyles.Contient(TFontStyle::fsStrikeOut)) Resultat += u' ' + Declaration(u"text-decoration", u"line-through");
  return Resultat;
}

// Members equal to clNone are left out, so the result is empty when none is set. This test has to
// come before CouleurVersHtml, which would write clNone as white.
String CouleursVersCss(const TColorsArray& ACouleurs) {
  String Resultat;
  if (ACouleurs[TypeFontColorStyle::fcsFont] != clNone)
    Resultat += Format(u"%s: %s;"_s, {u"color", CouleurVersHtml(ACouleurs[TypeFontColorStyle::fcsFont])});
  if (ACouleurs[TypeFontColorStyle::fcsBkg] != clNone)
    Resultat += Format(u"%s: %s;"_s, {u"background-color", CouleurVersHtml(ACouleurs[TypeFontColorStyle::fcsBkg])});
  if (ACouleurs[TypeFontColorStyle::fcsFrame] != clNone)
    Resultat += Format(u"%s: 1px %s solid;"_s, {u"border", CouleurVersHtml(ACouleurs[TypeFontColorStyle::fcsFrame])});
  return Resultat;
}

static bool SansCouleur(const TColorsArray& ACouleurs) {
  return std::all_of(ACouleurs.Elements.begin(), ACouleurs.Elements.end(), [](TColor C) { return C == clNone; });
}

// ATexte goes in as it is and must already be HTML. With neither style nor colour it comes back
// without a span; with a colour alone, the neutral font declarations are still written.
String TexteAvecStyleVersHtml(const String& ATexte, TFontStyles AStyles, const TColorsArray& ACouleurs) {
  if (AStyles.EstVide() && SansCouleur(ACouleurs)) return ATexte;
  const String Couleurs = CouleursVersCss(ACouleurs);
  const String Style = Couleurs.isEmpty() ? StylePoliceVersCss(AStyles) : Couleurs + u' ' + StylePoliceVersCss(AStyles);
  return Format(u"<span style=\"%s\">%s</span>"_s, {Style, ATexte});
}

// The attributes need the span to carry them: when no colour is set, no span is made and
// AAttributs is dropped with it.
String TexteAvecAttributsVersHtml(const String& ATexte, const TColorsArray& ACouleurs, const String& AAttributs) {
  if (SansCouleur(ACouleurs)) return ATexte;
  return Format(u"<span %s style=\"%s\">%s</span>"_s, {AAttributs, CouleursVersCss(ACouleurs), ATexte});
}

// The rectangle holds four widths, not a place, and CSS wants them clockwise from the top: left 1,
// top 2, right 3, bottom 4 gives "margin: 2px 3px 4px 1px;". Four zeros give nothing, not even an
// empty attribute.
String MargesVersCss(const TRect& AMarges, bool ACommeAttribut) {
  if (AMarges == TRect{}) return String();
  const String Css =
      Format(u"%s: %dpx %dpx %dpx %dpx;"_s, {u"margin", AMarges.Top, AMarges.Right, AMarges.Bottom, AMarges.Left});
  return ACommeAttribut ? Format(u"style=\"%s\""_s, {Css}) : Css;
}

// Id and title each bring their own trailing space, so an absent one leaves no gap in the tag.
// Only the title is encoded here; AId and the base64 data are written as given. A kind outside the
// table gets the PNG prefix.
String ImageVersHtml(const String& ADonneesBase64, Integer AGenreImage, const TRect& AMarges, const String& ATitre,
                     const String& AId) {
  const String Id = AId.isEmpty() ? String() : Format(u"id=\"%s\" "_s, {AId});
  const String Titre = ATitre.isEmpty() ? String() : Format(u"title=\"%s\" "_s, {EncoderTexteHtml(ATitre)});
  const String Prefixe = AGenreImage >= 0 && AGenreImage < NombreGenresImage
                             ? String::fromUtf16(PrefixesImagesHtml[AGenreImage])
                             : String::fromUtf16(PrefixesImagesHtml[0]);
  return Format(u"<img %s%s%s src=\"%s%s\"/>"_s, {Id, Titre, MargesVersCss(AMarges, true), Prefixe, ADonneesBase64});
}

String ImagePngVersHtml(const TGraphic* AImage, Integer AGenreImage, const TRect& AMarges, const String& ATitre,
                        const String& AId) {
  if (AImage == nullptr || AImage->Width() <= 0 || AImage->Height() <= 0) return String();
  // A resource picture enlarged for the screen is written at its own size: the reader enlarges it again.
  std::unique_ptr<TZvPngImage> SansDpi;
  // The copy belongs to SansDpi and lives until the bytes are written; AImage itself is not
  // changed. Pictures that are not enlarged, or that have no resource name, are saved directly.
  if (const auto* Png = dynamic_cast<const TZvPngImage*>(AImage);
      Png != nullptr && Png->GetUpscaled() && !Png->GetNomRessource().isEmpty())
    SansDpi = Png->CloneNoDPI();
  QByteArray Octets;
  QBuffer Tampon(&Octets);
  Tampon.open(QIODevice::WriteOnly);
  (SansDpi != nullptr ? SansDpi.get() : AImage)->Image().save(&Tampon, "PNG");
  // An encoder that wrote nothing gives no tag at all instead of a picture without data.
  if (Octets.isEmpty()) return String();
  constexpr qsizetype LongueurLigne = 76;
  const QByteArray Base64 = Octets.toBase64();
  String Donnees;
  // Two more characters for each full line cover the line breaks: 200 characters make lines of 76,
  // 76 and 48 with two breaks, 204 in all, which is what is reserved.
  Donnees.reserve(Base64.size() + Base64.size() / LongueurLigne * 2);
  for (qsizetype Position = 0; Position < Base64.size(); Position += LongueurLigne) {
    if (Position > 0) Donnees += QStringLiteral("\r\n");
    Donnees += String::fromLatin1(Base64.mid(Position, LongueurLigne));
  }
  return ImageVersHtml(Donnees, AGenreImage, AMarges, ATitre, AId);
}

// Draws the glyph in a square of side ACote. Kind 0 selects the PNG prefix, which matches the
// bytes ImagePngVersHtml writes. Without a picture the result is empty.
String InfoCharVersHtml(Integer ACote, const TypeInfoChar& AInfoChar, TColor AFontColor) {
  const auto Png = InfoCharVersPng({ACote, ACote}, AInfoChar, true, AFontColor);
  return Png ? ImagePngVersHtml(Png.get(), 0, TRect{}, {}, {}) : String();
}

namespace {

String AttributDrapeau(const char16_t* ANom) { return String::fromUtf16(ANom) + u' '; }

// The trailing space lets attributes be joined one after another. The value is not encoded here,
// which is why the title is encoded before the call.
String AttributValeur(const char16_t* ANom, const String& AValeur) {
  return String::fromUtf16(ANom) + u"=\""_s + AValeur + u"\" "_s;
}

// The enumeration must be described to Boost.Describe; a value without a described name gives an
// empty string.
template <class E>
String NomEnum(E AValeur) {
  return String::fromLatin1(boost::describe::enum_to_string(AValeur, ""));
}

}  // namespace

// The inside of a pelmfont tag, without its brackets. Values equal to their neutral state are left
// out, so whoever reads the tag has to assume the same ones when an attribute is absent. The style
// attribute comes last and closes the string with its quote, so a caller that adds attributes must
// put a space first.
String AttributsGlyphePelmFont(const TypeInfoChar& AGlyphe, const String& ATitre, Integer ATaillePoints,
                               const String& AStyleEnPlus) {
  String Style;
  if (ATaillePoints != 0) Style += u"font-size: %1pt;"_s.arg(ATaillePoints);
  if (AGlyphe.FontColor != clNone) Style += u"color: "_s + CouleurVersHtml(AGlyphe.FontColor) + u"; "_s;
  if (AGlyphe.InfoSuperposition.SuperposVAlign == TVerticalAlignment::taAlignBottom)
    Style += u"vertical-align: bottom;"_s;
  else if (AGlyphe.InfoSuperposition.SuperposVAlign == TVerticalAlignment::taVerticalCenter)
    Style += u"vertical-align: center;"_s;
  if (AGlyphe.BkgColor != clNone) Style += u"background-color: "_s + CouleurVersHtml(AGlyphe.BkgColor) + u';';

  String Attributs;
  if (!ATitre.isEmpty()) Attributs += AttributValeur(u"title", EncoderTexteHtml(ATitre));
  if (AGlyphe.DetourageForce) Attributs += AttributDrapeau(u"pelmdtrfr");
  if (AGlyphe.DetourageColor != clNone)
    Attributs += AttributValeur(u"pelmdtrclr", CouleurVersHtml(AGlyphe.DetourageColor));
  if (AGlyphe.AvecRondBlancDessous) Attributs += AttributDrapeau(u"pelmblcds");
  const TypeInfoSuperposition& Superposition = AGlyphe.InfoSuperposition;
  // A text laid over the glyph takes precedence: when there is one, the superposition kind is not
  // written.
  if (!Superposition.SuperposText.isEmpty())
    Attributs += AttributValeur(u"pelmsuptxt", Superposition.SuperposText);
  else if (Superposition.Superposition != TypePelmFontSuperposition::fsNone)
    Attributs += AttributValeur(
        u"pelmsup", String::fromUtf16(NomsPelmFontSuperposition[static_cast<int>(Superposition.Superposition)]));
  if (Superposition.SuperposClr != TypePelmFontColor::fcNone)
    Attributs += AttributValeur(u"pelmsupclr", NomEnum(Superposition.SuperposClr));
  // Only the first entry of the full-frame list is written, and only once it is initialised.
  if (!AGlyphe.FullFrameSuperpositionInfo.empty() && AGlyphe.FullFrameSuperpositionInfo.front().FFInitialized()) {
    const TypeFullFrameSuperpositionInfoChar& Cadre = AGlyphe.FullFrameSuperpositionInfo.front();
    Attributs += AttributValeur(u"ffpelmcode",
                                Cadre.FFFPelmString.isEmpty() ? String(QChar(Cadre.FFFCodeChar)) : Cadre.FFFPelmString);
    // Here the ratio left out is rGrand, not rNormal: a missing ffpelmratio has to be read as
    // rGrand.
    if (Cadre.Ratio != TypePelmFontRatio::rGrand) Attributs += AttributValeur(u"ffpelmratio", NomEnum(Cadre.Ratio));
    if (Cadre.PelmFontColor != TypePelmFontColor::fcNone)
      Attributs += AttributValeur(u"ffpelmclr", NomEnum(Cadre.PelmFontColor));
    if (Cadre.Detoure) Attributs += AttributDrapeau(u"ffpelmdtr");
  }
  return Attributs + u"pelmcode=\""_s + QChar(AGlyphe.FCodeChar) + u"\" style=\""_s + Style + AStyleEnPlus + u'"';
}

String GlyphePelmFontVersHtml(const TypeInfoChar& AGlyphe, const String& ATitre, Integer ATaillePoints,
                              const String& AStyleEnPlus, const String& AAttributsEnPlus) {
  return u"<pelmfont "_s + AttributsGlyphePelmFont(AGlyphe, ATitre, ATaillePoints, AStyleEnPlus) + u' ' +
         AAttributsEnPlus + u"/>"_s;
}

String CodePelmFontVersHtml(TypeCodeChar ACode, TColor ACouleur, const String& ATitre, Integer ATaillePoints,
                            const String& AStyleEnPlus) {
  const TypeInfoChar Glyphe =
      TypeInfoChar::CreateBasic(ACode, ACouleur, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  return GlyphePelmFontVersHtml(Glyphe, ATitre, ATaillePoints, AStyleEnPlus, String());
}

bool EstHtmlNorvik(const String& ATexte) { return ATexte.startsWith(MarqueHtmlNorvik); }

// Puts the mark and the width in brackets before the text, the form RetirerMarqueHtmlNorvik takes
// apart. An empty text stays empty and gets no mark.
String MarquerHtmlNorvik(const String& ATexte, Integer ALargeur) {
  if (ATexte.isEmpty()) return String();
  return String::fromUtf16(MarqueHtmlNorvik) + Format(u"%s%d%s"_s, {u"[", ALargeur, u"]"}) + ATexte;
}

// Skips the length of the mark without comparing it, so the text must have passed EstHtmlNorvik.
// After the mark, "[300]<b>x</b>" gives the width 300 and "<b>x</b>". Without a complete pair of
// brackets, the text after the mark is returned with the default width.
String RetirerMarqueHtmlNorvik(const String& ATexte, Integer& ALargeur, Integer ALargeurDefaut) {
  ALargeur = ALargeurDefaut;
  const qsizetype Debut = std::char_traits<char16_t>::length(MarqueHtmlNorvik);
  if (ATexte.size() <= Debut || ATexte[Debut] != u'[') return ATexte.mid(Debut);
  const qsizetype Fin = ATexte.indexOf(u']', Debut + 1);
  if (Fin < 0) return ATexte.mid(Debut);
  const Integer Largeur = StrToIntDef(ATexte.mid(Debut + 1, Fin - Debut - 1), 0);
  // A width that is zero, negative or unreadable leaves the default in place, yet its brackets are
  // still removed.
  if (Largeur > 0) ALargeur = Largeur;
  return ATexte.mid(Fin + 1);
}

// Removes every closed tag and puts ARemplacement where a listed one stood. ABalises holds
// prefixes compared with case, so "p" also matches "pre"; at most six characters of the tag are
// looked at, and a longer entry never matches.
String RetirerBalisesHtml(const String& ATexte, const QStringList& ABalises, const String& ARemplacement) {
  constexpr qsizetype LongueurComparee = 6;
  constexpr qsizetype SuiteMinimale = 7;
  String Resultat;
  Resultat.reserve(ATexte.size());
  qsizetype Position = 0;
  while (true) {
    const qsizetype Ouvrant = ATexte.indexOf(u'<', Position);
    if (Ouvrant < 0) break;
    const qsizetype Fermant = ATexte.indexOf(u'>', Ouvrant);
    // An opening bracket that is never closed is not a tag: it stays in the text with all that
    // follows.
    if (Fermant < 0) break;
    Resultat += QStringView(ATexte).mid(Position, Ouvrant - Position);
    const QStringView Debut = QStringView(ATexte).mid(Ouvrant + 1, std::min(LongueurComparee, Fermant - Ouvrant - 1));
    const bool Listee = std::any_of(ABalises.begin(), ABalises.end(), [&Debut](const String& ABalise) {
      return !ABalise.isEmpty() && Debut.startsWith(ABalise);
    });
    // With fewer than seven characters left after the tag, nothing is inserted, which avoids
    // separators at the end: "abc</p><p>def</p>" gets a space for each of the first two tags and
    // none for the last. The length test keeps the result from outgrowing the source.
    if (Listee && ATexte.size() - Fermant - 1 >= SuiteMinimale && Fermant - Ouvrant + 1 > ARemplacement.size())
      Resultat += ARemplacement;
    Position = Fermant + 1;
  }
  Resultat += QStringView(ATexte).mid(Position);
  // Entities are decoded once the tags are gone, so an encoded "&lt;b&gt;" remains as text instead
  // of being removed as a tag. Non-breaking spaces become plain ones before Rogner sees them.
  return Rogner(DecoderEntitesHtml(Resultat).replace(QChar(0x00A0), u' '));
}

// Tags that separate blocks or lines leave a space, so the words around them do not run together;
// other tags, such as bold or an opening list item, vanish without one.
String HtmlVersTexteSimple(const String& ATexte) {
  static const QStringList Balises = {QStringLiteral("br /"), QStringLiteral("ol"),  QStringLiteral("/ol"),
                                      QStringLiteral("ul"),   QStringLiteral("/ul"), QStringLiteral("/li"),
                                      QStringLiteral("p"),    QStringLiteral("/p"),  QStringLiteral("div"),
                                      QStringLiteral("/div"), QStringLiteral("br/")};
  return RetirerBalisesHtml(ATexte, Balises, QStringLiteral(" "));
}

// True when each array is uniform in itself, its values compared with the first, so that one
// width, one colour and one style describe the whole border.
bool BorduresIdentiques(const TBorderPixels& ALargeurs, const TBorderColors& ACouleurs, const TBorderStyles& AStyles) {
  const auto Identiques = [](const auto& ATableau) {
    return std::all_of(ATableau.Elements.begin(), ATableau.Elements.end(),
                       [&ATableau](const auto& AValeur) { return AValeur == ATableau.Elements[0]; });
  };
  return Identiques(ALargeurs) && Identiques(ACouleurs) && Identiques(AStyles);
}

bool BorduresNulles(const TBorderPixels& ALargeurs) {
  return std::all_of(ALargeurs.Elements.begin(), ALargeurs.Elements.end(),
                     [](Integer ALargeur) { return ALargeur == 0; });
}

// The comparison is exact, case included; any other name, even an empty one, gives the default
// kind.
TypeUrlType TypeUrlDepuisNom(const String& ANom) {
  if (ANom == u"over") return TypeUrlType::utRollOver;
  if (ANom == u"clair") return TypeUrlType::utDefaultClair;
  return TypeUrlType::utDefault;
}

// Changes the underline alone and keeps the other styles of the caller. The colour is always
// replaced.
void AppliquerTypeUrl(TypeUrlType AType, TFontStyles& AStyles, TColor& ACouleur) {
  if (AType == TypeUrlType::utRollOver)
    AStyles.Exclude(TFontStyle::fsUnderline);
  else
    AStyles.Include(TFontStyle::fsUnderline);
  // Both values are in TColor order, blue in the high byte: 0xD25014 is red 20, green 80, blue
  // 210. The rollover kind shares it with the default, so only the underline tells them apart.
  ACouleur = AType == TypeUrlType::utDefaultClair ? 0xFFFD74 : 0xD25014;
}
