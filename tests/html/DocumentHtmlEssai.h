#pragma once
// The fixtures of the HTML engine's tests: a document to hang nodes on and decode their attributes, a
// document parsed from a source, a document drawing on a test canvas, and a document laid out in a bitmap
// and dumped box by box (the dumps are compared with tests/html/dispositions).

#include "html/ZvDrawHTML.h"
#include "html/ZvHtmlAnalyse.h"

#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Images.h"

#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/CanvasEssai.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringList>

class TEssaiNoeudsHtml : public ::testing::Test {
protected:
  TPossede<THtmlDocument> Document{new THtmlDocument};

  // The node of a tag whose attribute text follows the tag name.
  THtmlInLine* Inline(TypeHtmlInLine AKind, const String& AAttributs) {
    THtmlInLine* Noeud = Document->AddInlineChild(AKind);
    Decoder(Noeud, AAttributs);
    return Noeud;
  }
  THtmlBlock* Bloc(TypeHtmlBlock AKind, const String& AAttributs) {
    THtmlBlock* Noeud = Document->AddBlockChild(AKind);
    Decoder(Noeud, AAttributs);
    return Noeud;
  }
  static void Decoder(THtmlContent* ANoeud, const String& AAttributs) {
    const String Texte = AAttributs + u'>';
    DecodeTagAttributes(ANoeud, Texte.constData(), Texte.constData() + Texte.size() - 1);
  }
  THtmlInLine* Span(const String& AStyle) { return Inline(TypeHtmlInLine::hiSpan, u" style=\""_s + AStyle + u'"'); }
};

// The tree as "kind'text'(children)", the text of runs and options only.
inline String Arbre(const THtmlContent* ANoeud) {
  String Resultat = ANoeud->TypeToString();
  if (THtmlDocument::TestInLineType(ANoeud, {TypeHtmlInLine::hiText, TypeHtmlInLine::hiOption}))
    Resultat += u'\'' + static_cast<const THtmlInLine*>(ANoeud)->FClearText + u'\'';
  if (ANoeud->ChildNodes().empty()) return Resultat;
  QStringList Enfants;
  for (const THtmlContent* Enfant : ANoeud->ChildNodes())
    Enfants << Arbre(Enfant);
  return Resultat + u'(' + Enfants.join(u',') + u')';
}

class TEssaiDocumentHtml : public ::testing::Test {
protected:
  TPossede<THtmlDocument> Document{new THtmlDocument};

  String Analyser(const String& ASource) {
    Document->AffecterHTML(ASource);
    Document->PrepareDocument();
    return Arbre(Document.Get());
  }
};

inline String Base64Image(const QImage& AImage, const char* AFormat) {
  QByteArray Octets;
  QBuffer Tampon(&Octets);
  Tampon.open(QIODevice::WriteOnly);
  AImage.save(&Tampon, AFormat);
  return String::fromLatin1(Octets.toBase64());
}

class TEssaiBorduresHtml : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    Document->SetCouleursAuto(false);
    Document->FCanvas = &Canvas();
  }
  THtmlBlock* Div(const String& AStyle) {
    THtmlBlock* Noeud = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
    const String Texte = u" style=\""_s + AStyle + u"\">"_s;
    DecodeTagAttributes(Noeud, Texte.constData(), Texte.constData() + Texte.size() - 1);
    Noeud->FRects = {Rect(0, 0, 200, 100), Rect(10, 10, 60, 40)};
    return Noeud;
  }

  TPossede<THtmlDocument> Document{new THtmlDocument};
};

inline String TexteRect(const TRect& ARect) {
  return u"%1,%2,%3,%4"_s.arg(ARect.Left).arg(ARect.Top).arg(ARect.Right).arg(ARect.Bottom);
}

// Each box: its kind, the text of a run, its rectangles (one per piece for runs) and whether it was cut.
inline void Vider(const THtmlContent* ANoeud, Integer ANiveau, QStringList& ALignes) {
  String Ligne = String(2 * ANiveau, u' ') + ANoeud->TypeToString();
  if (THtmlDocument::TestInLineType(ANoeud, {TypeHtmlInLine::hiText}))
    Ligne += u" \""_s + static_cast<const THtmlInLine*>(ANoeud)->FClearText + u'"';
  for (const TRect& LRect : ANoeud->FRects)
    Ligne += u' ' + TexteRect(LRect);
  if (!ANoeud->FFullyVisible) Ligne += u" coupé"_s;
  ALignes << Ligne;
  for (const THtmlContent* Enfant : ANoeud->ChildNodes())
    Vider(Enfant, ANiveau + 1, ALignes);
}

class TEssaiDispositionHtml : public ::testing::Test {
protected:
  // A red PNG of 20 by 10, in Base64.
  static String ImageEssai() {
    QImage Image(20, 10, QImage::Format_ARGB32);
    Image.fill(Qt::red);
    return Base64Image(Image, "PNG");
  }
  void SetUp() override {
    ApplicationWidgets();
    Screen().SetPixelsPerInchEssai(96);
    FBitmap.SetSize(400, 400);
    Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
  }
  // The layout of the source in a rectangle of the given width, as a dump.
  String Disposer(const String& ASource, Integer ALargeur, TypeDrawOptions AOptions = {}) {
    Document->AffecterHTML(ASource);
    Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
    TypeDrawErrors Erreurs;
    const TRect Utilise = Document->Draw(FBitmap.Canvas(), Rect(0, 0, ALargeur, 400), AOptions, Erreurs);
    QStringList Lignes{u"rect "_s + TexteRect(Utilise) + (Erreurs.EstVide() ? String() : u" non fini"_s)};
    Vider(Document.Get(), 0, Lignes);
    return Lignes.join(u'\n') + u'\n';
  }

  TBitmap FBitmap;
  TPossede<THtmlDocument> Document{new THtmlDocument};
};
