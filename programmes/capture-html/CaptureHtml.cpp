// A sample document of the HTML engine for people to look at: headings, styled runs, lists, a table, icon
// glyphs and form inputs, laid out at 96 PPI in 560 pixels and painted into a PNG saved to the path given.

#include "gui/glyphes/ZvPelmFontCodes.h"
#include "gui/html/ZvDrawHTML.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"
#include "vcl/graphiques/Images.h"

#include "plateforme/Possession.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr Integer Largeur = 560;

String Glyphe(TypeCodeChar ACode, const char16_t* ACouleur) {
  return u"<pelmfont pelmcode=\""_s + QChar(ACode) + u"\" style=\"color: "_s + QString::fromUtf16(ACouleur) + u"\"/>"_s;
}

String Exemple() {
  return u"<h3>Relais kiv-relais-02</h3>"_s + Glyphe(C_icon_serveur, u"#3273B5") +
         u" <b>En service</b> depuis <span style=\"color: #0A9B6A\">12 jours</span>, "
         u"<i>mise à jour</i> prévue à <span style=\"background-color: #FFCA80\">22 h 30</span>. "
         u"<a href=\"aide\">En savoir plus</a>"
         u"<p style=\"text-align: justify\">Les sessions ouvertes seront reprises par le relais de secours ; les "
         u"transferts en cours reprendront d'eux-mêmes une fois le relais revenu.</p>"
         u"<ol><li>Certificats renouvelés</li><li>Routes rechargées<ul><li>IPv4</li><li>IPv6</li></ul></li>"
         u"<li>Journal archivé</li></ol>"
         u"<table border=\"1\" style=\"width: 100%\"><tr><th>Relais</th><th>Sessions</th><th>État</th></tr>"
         u"<tr><td>kiv-relais-01</td><td style=\"text-align: right\">42</td><td>en service</td></tr>"
         u"<tr><td>kiv-relais-02</td><td style=\"text-align: right\">7</td><td>"_s +
         Glyphe(C_icon_bug, u"#C00000") +
         u" en maintenance</td></tr></table>"
         u"<p>Nom : <input type=\"text\" value=\"console-03\"> <input type=\"checkbox\" checked> actif "
         u"<input type=\"radio\" checked> relais <select><option>Bleu</option><option>Neutre</option></select> "
         u"<input type=\"submit\" value=\"Enregistrer\"></p>"_s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_html <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  Screen().SetPixelsPerInchEssai(96);
  TPossede<THtmlDocument> Document(new THtmlDocument);
  Document->SetCouleursAuto(false);
  TBitmap Image(Largeur, 1);
  const auto Dessiner = [&](TypeDrawOptions AOptions) {
    Document->AffecterHTML(Exemple());
    Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
    TypeDrawErrors Erreurs;
    return Document->Draw(Image.Canvas(), Rect(0, 0, Largeur, LongueurMaxHtml), AOptions, Erreurs);
  };
  Image.SetSize(Largeur, Dessiner({TypeDrawOption::doCalcSize}).Height() + 8);
  Dessiner({});
  if (!Image.Image().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", argv[1]);
    return 1;
  }
  return 0;
}
