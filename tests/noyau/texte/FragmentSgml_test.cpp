/*
 * Checks the passage between plain text and markup: escaping and unescaping XML, decoding
 * entities, replacing what an encoding cannot carry, and removing tags. Decoding and replacement
 * take an entity table as argument, so the same text can give different results with the XML table
 * and with one that knows more names. Malformed entities raise an exception, whereas doubtful tags
 * are left as text.
 */
#include "noyau/texte/FragmentSgml.h"

#include "noyau/texte/EntiteSgml.h"
#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

class TEntitesHtmlEssai final : public TEntitesSgml {
public:
  TEntitesHtmlEssai() { AjouterEntite(233, u"eacute"_s); }
};

TEST(FragmentSgml, EchapperEtDesechapperXml) {
  // The flag adds the double quote to the characters escaped; the apostrophe stays as it is with
  // either value.
  EXPECT_EQ(EchapperXml(u"a<b & c>\"d'"_s, false), u"a&lt;b &amp; c&gt;\"d'"_s);
  EXPECT_EQ(EchapperXml(u"\"'"_s, true), u"&quot;'"_s);
  // Unescaping is a single pass: the "&lt;" that appears once "&amp;" is decoded must not be
  // decoded again.
  EXPECT_EQ(DesechapperXml(u"&amp;lt;"_s, false), u"&lt;"_s);
  EXPECT_EQ(DesechapperXml(u"&quot;&lt;&gt;"_s, false), u"&quot;<>"_s);
  EXPECT_EQ(DesechapperXml(u"&quot;&apos;"_s, true), u"\"&apos;"_s);
}

TEST(FragmentSgml, DecoderEntites) {
  const TEntitesXml Xml;
  const TEntitesHtmlEssai Html;
  struct Cas {
    String Texte;
    const TEntitesSgml* Table;
    // When true, entities that stand for characters up to 127 stay escaped, so the result can
    // still be placed in markup: &lt; remains while &#233; becomes é.
    bool AuDessusDe127;
    String Attendu;
  };
  const Cas Table[] = {
      {u"x &lt; y &amp;&amp; z"_s, &Xml, false, u"x < y && z"_s},
      {u"x &lt; y &amp;&amp; z"_s, &Xml, true, u"x &lt; y &amp;&amp; z"_s},
      {u"&#233;t&#xE9;"_s, &Xml, false, u"été"_s},
      {u"&#233;t&eacute; &lt;"_s, &Html, true, u"été &lt;"_s},
      // An escaped entity decodes to its text, never to its character.
      {u"&amp;eacute;"_s, &Html, false, u"&eacute;"_s},
      {u"&#38;lt;"_s, &Xml, false, u"&lt;"_s},
      {u"&#x26;#233;"_s, &Xml, false, u"&#233;"_s},
      {u"&#x1F600;&#xDC00;"_s, &Xml, false, u"\U0001F600\uFFFD"_s},
      {u"sans entité; ni rien"_s, &Xml, false, u"sans entité; ni rien"_s},
      {String(), &Xml, false, String()},
  };
  for (const Cas& C : Table)
    EXPECT_EQ(DecoderEntitesNommees(C.Texte, *C.Table, C.AuDessusDe127), C.Attendu) << C.Texte.toStdString();
}

TEST(FragmentSgml, EntitesIncorrectes) {
  const TEntitesXml Xml;
  EXPECT_LEVE(DecoderEntitesNommees(u"a & b"_s, Xml, false), Exception,
              u"Une entité n'est pas terminée dans la chaîne \"a & b\"."_s);
  // The unterminated entity is reported even after an unknown one.
  EXPECT_LEVE(DecoderEntitesNommees(u"&foo; &"_s, Xml, false), Exception,
              CommencePar(u"Une entité n'est pas terminée"_s));
  // A name runs up to the next semicolon, so "&a&lt;" asks for the entity "a&lt". The last number
  // needs more than 32 bits and is reported as unknown rather than turned into U+FFFD.
  for (const String& Texte : {u"&foo;"_s, u"&;"_s, u"&a&lt;"_s, u"&#x110000000;"_s}) {
    // The flag is true here: it filters what is decoded, not what is checked.
    EXPECT_LEVE(DecoderEntitesNommees(Texte, Xml, true), Exception, CommencePar(u"L'entité '"_s))
        << Texte.toStdString();
  }
}

TEST(FragmentSgml, RemplacerCaracteresNonEncodables) {
  const TEntitesHtmlEssai Html;
  const TEntitesXml Xml;
  struct Cas {
    String Texte;
    TEncoding* Encodage;
    const TEntitesSgml* Table;
    String Attendu;
  };
  const Cas Table[] = {
      // Windows-1252 carries é and €: only what it lacks becomes an entity, named when the table has a name.
      {u"été 5 € ← ↑ ←"_s, TEncoding::ANSI(), &Html, u"été 5 € &#8592; &#8593; &#8592;"_s},
      {u"œuvre ā"_s, TEncoding::ANSI(), &Html, u"œuvre &#257;"_s},
      {u"x 😀 y 😀"_s, TEncoding::ANSI(), &Xml, u"x &#128512; y &#128512;"_s},
      {u"tout passe 😀"_s, TEncoding::UTF8(), &Xml, u"tout passe 😀"_s},
      {String(), TEncoding::ANSI(), &Xml, String()},
  };
  // Repeated characters are replaced at each occurrence, and a surrogate pair gives one entity:
  // 128512 is 0x1F600.
  for (const Cas& C : Table)
    EXPECT_EQ(RemplacerCaracteresNonEncodables(C.Texte, C.Encodage, *C.Table), C.Attendu) << C.Texte.toStdString();

  class TEntitesAsciiEssai final : public TEntitesSgml {
  public:
    TEntitesAsciiEssai() { AjouterEntite(0x2192, u"rarr"_s); }
  };
  // The arrow is missing from Windows-1252 but has a name in this table, so the named form is
  // preferred to &#8594;.
  EXPECT_EQ(RemplacerCaracteresNonEncodables(u"a → b"_s, TEncoding::ANSI(), TEntitesAsciiEssai()), u"a &rarr; b"_s);
  // A lone surrogate: the encoding changes it, but no character of the text can be singled out.
  String Isole = u"ab"_s;
  Isole.insert(1, QChar(0xD800));
  EXPECT_LEVE(RemplacerCaracteresNonEncodables(Isole, TEncoding::UTF8(), Xml), Exception,
              u"Erreur de conversion UTF-16 vers UCS-4."_s);
}

TEST(FragmentSgml, SupprimerBalises) {
  const String Html = u"<p>Bonjour <b>Marie</b></p>"_s;
  // Each tag becomes one blank, which keeps neighbouring words apart. The blank after "Bonjour"
  // plus the one for <b> make two.
  EXPECT_EQ(SupprimerBalises(Html, false), u" Bonjour  Marie  "_s);
  // The flag trims the ends and reduces double blanks.
  EXPECT_EQ(SupprimerBalises(Html, true), u"Bonjour Marie"_s);
  // A '<' followed by a blank opens no tag, so comparisons in a text survive.
  EXPECT_EQ(SupprimerBalises(u"a < b et c > d"_s, false), u"a < b et c > d"_s);
  EXPECT_EQ(SupprimerBalises(u"a<br/>b<img src=\"x\">c</ p>"_s, false), u"a b c</ p>"_s);
  // One pass: three blanks become two.
  EXPECT_EQ(SupprimerBalises(u"a   b"_s, true), u"a  b"_s);
  // Neither is a tag: the first name does not start with an ASCII letter, and the second is never
  // closed.
  EXPECT_EQ(SupprimerBalises(u"<é>x<a"_s, true), u"<é>x<a"_s);
}

}  // namespace
