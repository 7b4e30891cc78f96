// Documents from outside parsed, laid out and painted on a picture, measured and painted again narrower:
// never a crash, a hang or an exception but the documented ones of multi-page drawing (not asked here).
#include "html/ZvDrawHTML.h"

#include "plateforme/Possession.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"
#include "vcl/graphiques/Images.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
  static int Argc = 1;
  static char Nom[] = "fuzz_disposition_html";
  static char* Argv[] = {Nom, nullptr};
  // One application for the whole run, without a display.
  static const bool Prete = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PreparerApplicationQt();
    new QApplication(Argc, Argv);
    return true;
  }();
  (void)Prete;
  Screen().SetPixelsPerInchEssai(96);
  static TBitmap Image(320, 240);
  const String Texte = String::fromUtf8(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille));
  TPossede<THtmlDocument> Document(new THtmlDocument);
  Document->AffecterHTML(Texte);
  TypeDrawErrors Erreurs;
  Document->Draw(Image.Canvas(), Rect(0, 0, 320, 240), {}, Erreurs);
  Document->Draw(Image.Canvas(), Rect(0, 0, 120, 240), {TypeDrawOption::doCalcSize}, Erreurs);
  Document->Draw(Image.Canvas(), Rect(0, 0, 120, 60), {TypeDrawOption::doCompactMode}, Erreurs);
  THtmlContent* Noeud = nullptr;
  if (Document->HitTest(20, 20, Noeud)) Document->ReDrawNode(Noeud, Image.Canvas());
  return 0;
}
