// Attribute texts from outside, decoded on a node of every kind, whole documents parsed, and the snippet
// readers: never an exception (but the documented conversion errors of a value that does not convert and the
// error of a picture's metafile that cannot be read), a crash or a hang.
#include "html/ZvDrawHTML.h"
#include "html/ZvHtmlAnalyse.h"

#include "plateforme/Possession.h"
#include "vcl/graphiques/Images.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
  const String Texte = String::fromUtf8(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille));
  TPossede<THtmlDocument> Document(new THtmlDocument);
  for (const char16_t* Nom : NomsHtmlBlock) {
    TypeHtmlBlock Genre{};
    THtmlBlock::FindBlockType(String::fromUtf16(Nom), Genre);
    THtmlBlock* Noeud = Document->AddBlockChild(Genre);
    try {
      DecodeTagAttributes(Noeud, Texte.constData(), Texte.constData() + Texte.size());
    } catch (const EConvertError&) {
    }
  }
  for (const char16_t* Nom : NomsHtmlInLine) {
    TypeHtmlInLine Genre{};
    THtmlBlock::FindInLineType(String::fromUtf16(Nom), Genre);
    THtmlInLine* Noeud = Document->AddInlineChild(Genre);
    try {
      DecodeTagAttributes(Noeud, Texte.constData(), Texte.constData() + Texte.size());
    } catch (const EInvalidGraphic&) {
    } catch (const EConvertError&) {
    }
  }
  // The same text as a whole document, parsed, then appended to itself.
  TPossede<THtmlDocument> Source(new THtmlDocument);
  Source->AffecterHTML(Texte);
  Source->ToPlainText(false, true);
  Source->PrepareDocument();
  Source->ToPlainText(false, true);
  Source->AppendDocument(Texte);
  HtmlVersTexteSimple(Texte);
  Integer Largeur = 0;
  RetirerMarqueHtmlNorvik(Texte, Largeur, 1);
  TColor Couleur = clNone;
  try {
    CouleurCssVersCouleur(Texte, Couleur, clNone);
  } catch (const EConvertError&) {
  }
  return 0;
}
