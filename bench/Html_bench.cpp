// Parsing and laying out the HTML the program shows (a hint, a server message, a 200-row table) at 96 PPI,
// with the program's engine and with litehtml, whose container measures text through the same Qt fonts
// (objective: faster than litehtml).
#include "ApplicationBanc.h"
#include "RapporteurRatios.h"

#include "html/ZvDrawHTML.h"

#include "vcl/graphiques/Images.h"

#include "plateforme/Possession.h"

#include <litehtml/litehtml.h>

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The width both engines wrap to: it goes into the rectangle given to Draw and into litehtml's
// client area and render call. Changing it in one place only would make the layouts differ.
constexpr int LargeurDocument = 600;
// The pixel equivalent of 10 points at 96 PPI: 10 * 96 / 72 = 13.33, cut to 13. It has to follow
// the size 10 that MesurerNorvik sets.
constexpr int TaillePolicePx = 13;
const char* const NomPolice = "Liberation Sans";

String Astuce() {
  return u"<b>Connexion refusée</b><br>Le serveur relais <i>kiv-relais-02</i> n'accepte plus de nouvelles "
         u"sessions : le nombre maximal de consoles est atteint."_s;
}

// Six paragraphs between a heading and a list. Each arg call fills the lowest marker left, so the
// relay number goes to %1 and the minutes, 0 to 25 in steps of 5, go to %2.
String Message() {
  String Texte = u"<h3>Maintenance planifiée</h3>"_s;
  for (int I = 0; I < 6; ++I)
    Texte += u"<p>Le relais <b>kiv-%1</b> redémarrera à <span style=\"color: #C00000\">22 h %2</span> pour la mise "
             u"à jour de ses certificats. Les sessions ouvertes seront reprises par le relais de secours ; les "
             u"transferts en cours reprendront d'eux-mêmes. <a href=\"aide\">En savoir plus</a></p>"_s.arg(I)
                 .arg(I * 5);
  Texte += u"<ul><li>Certificats renouvelés</li><li>Journal d'audit archivé</li><li>Routes rechargées</li></ul>"_s;
  return Texte;
}

String Tableau200Lignes() {
  String Texte = u"<table border=\"1\"><tr><th>Relais</th><th>Adresse</th><th>Sessions</th><th>État</th></tr>"_s;
  for (int I = 0; I < 200; ++I)
    Texte += u"<tr><td>kiv-relais-%1</td><td>10.0.%2.%3</td><td>%4</td><td>en service</td></tr>"_s.arg(I)
                 .arg(I / 250)
                 .arg(I % 250)
                 .arg(I * 7 % 300);
  return Texte + u"</table>"_s;
}

// The program's engine: the source given, parsed and laid out by a measuring draw.
void MesurerNorvik(benchmark::State& AEtat, const String& ASource) {
  // Supplies the canvas to measure on. Its height of 100 does not bound the layout, whose
  // rectangle goes down to LongueurMaxHtml.
  TBitmap Image(LargeurDocument, 100);
  // One document object serves all iterations and receives its source again in each, whereas the
  // litehtml side builds a new document every time.
  TPossede<THtmlDocument> Document(new THtmlDocument);
  for (auto _ : AEtat) {
    Document->AffecterHTML(ASource);
    Document->SetDefaultFont(String::fromLatin1(NomPolice), 10, {});
    TypeDrawErrors Erreurs;
    benchmark::DoNotOptimize(Document->Draw(Image.Canvas(), Rect(0, 0, LargeurDocument, LongueurMaxHtml),
                                            {TypeDrawOption::doCalcSize}, Erreurs));
  }
}

// What litehtml needs to lay out: fonts and text widths from Qt, nothing drawn.
class TConteneurLitehtml final : public litehtml::document_container {
public:
  // The handle given to litehtml is a heap-allocated QFontMetrics cast to an integer. Metrics are
  // enough because text is measured and not drawn. litehtml holds the handle until it passes it to
  // delete_font.
  litehtml::uint_ptr create_font(const litehtml::tchar_t* AFace, int ATaille, int APoids, litehtml::font_style AStyle,
                                 unsigned int, litehtml::font_metrics* AMetriques) override {
    // The face can be a CSS list: from "Arial", sans-serif this keeps the part before the comma,
    // then strips spaces and quotes, leaving Arial.
    QFont Police(QString::fromUtf8(AFace).split(u',').front().trimmed().remove(u'"'));
    // The size arrives in pixels, so setPixelSize keeps the screen's resolution out of the result.
    Police.setPixelSize(ATaille);
    // Only two weights are used: 400 gives Normal, 600 and 700 give Bold.
    Police.setWeight(APoids >= 600 ? QFont::Bold : QFont::Normal);
    Police.setItalic(AStyle == litehtml::fontStyleItalic);
    auto* Mesures = new QFontMetrics(Police);
    if (AMetriques != nullptr) {
      AMetriques->ascent = Mesures->ascent();
      AMetriques->descent = Mesures->descent();
      AMetriques->height = Mesures->height();
      AMetriques->x_height = Mesures->xHeight();
    }
    return reinterpret_cast<litehtml::uint_ptr>(Mesures);
  }
  // Must cast back to the very type create_font allocated, or the delete would be undefined.
  void delete_font(litehtml::uint_ptr APolice) override { delete reinterpret_cast<QFontMetrics*>(APolice); }
  // Returns the advance, the distance to where the next text starts, rather than the width of the
  // ink, so that words placed side by side add up correctly.
  int text_width(const litehtml::tchar_t* ATexte, litehtml::uint_ptr APolice) override {
    return reinterpret_cast<QFontMetrics*>(APolice)->horizontalAdvance(QString::fromUtf8(ATexte));
  }
  // This and the other empty overrides exist because the interface demands them; the benchmark
  // calls render, which lays out, and does not ask the document to draw.
  void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr, litehtml::web_color,
                 const litehtml::position&) override {}
  // Multiplies before dividing to stay in integers without losing the factor: 12 points give 1152
  // / 72 = 16, while 96 / 72 taken first would be 1.
  int pt_to_px(int APoints) const override { return APoints * 96 / 72; }
  int get_default_font_size() const override { return TaillePolicePx; }
  const litehtml::tchar_t* get_default_font_name() const override { return NomPolice; }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  // Images are not loaded and count as empty; the three sources contain none.
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& ATaille) override {
    ATaille.width = 0;
    ATaille.height = 0;
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
  void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&, bool) override {}
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  // The height is far larger than the window of a real program, leaving the width as the dimension
  // that constrains the layout.
  void get_client_rect(litehtml::position& AClient) const override {
    AClient = litehtml::position(0, 0, LargeurDocument, 100000);
  }
  // A null result makes litehtml create its own element for the tag.
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  // Describes a 96 PPI screen, in agreement with pt_to_px, with the same size for the device and
  // the viewport.
  void get_media_features(litehtml::media_features& AMedia) const override {
    AMedia.type = litehtml::media_type_screen;
    AMedia.width = LargeurDocument;
    AMedia.height = 100000;
    AMedia.device_width = LargeurDocument;
    AMedia.device_height = 100000;
    AMedia.color = 8;
    AMedia.resolution = 96;
  }
  void get_language(litehtml::tstring& ALangue, litehtml::tstring& ACulture) const override {
    ALangue = "fr";
    ACulture = "FR";
  }
};

// The package carries no default style sheet: the rules the documents need.
const char* const FeuilleMaitre =
    "html, body, div, p, h3, ul, table, li { display: block; }"
    "body { margin: 3px; } p { margin: 1em 0; } h3 { font-size: 1.17em; font-weight: bold; margin: 1em 0; }"
    "b, th { font-weight: bold; } i { font-style: italic; } a { color: #0000EE; text-decoration: underline; }"
    "ul { margin: 1em 0; padding-left: 40px; } li { display: list-item; list-style-type: disc; }"
    "table { display: table; border-spacing: 2px; } tr { display: table-row; }"
    "td, th { display: table-cell; padding: 1px; } br { display: block; }";

// The container and the context are declared before the loop because each document keeps using
// them until it is destroyed, when its fonts go back through delete_font. Loading the style sheet
// and converting the source to UTF-8 also happen once, outside the timing.
void MesurerLitehtml(benchmark::State& AEtat, const String& ASource) {
  TConteneurLitehtml Conteneur;
  litehtml::context Contexte;
  Contexte.load_master_stylesheet(FeuilleMaitre);
  const std::string Source = ASource.toStdString();
  for (auto _ : AEtat) {
    // The document dies at the end of each iteration, so its destruction is timed along with
    // parsing and layout.
    litehtml::document::ptr Document = litehtml::document::createFromString(Source.c_str(), &Conteneur, &Contexte);
    benchmark::DoNotOptimize(Document->render(LargeurDocument));
  }
}

// The source is built as an argument, before the timed loop starts. main rebuilds these names from
// the pattern BM_Html_, case, engine, so a new case needs both functions and an entry in its list.
void BM_Html_Astuce_Norvik(benchmark::State& AEtat) { MesurerNorvik(AEtat, Astuce()); }
void BM_Html_Astuce_Litehtml(benchmark::State& AEtat) { MesurerLitehtml(AEtat, Astuce()); }
void BM_Html_Message_Norvik(benchmark::State& AEtat) { MesurerNorvik(AEtat, Message()); }
void BM_Html_Message_Litehtml(benchmark::State& AEtat) { MesurerLitehtml(AEtat, Message()); }
void BM_Html_Tableau200_Norvik(benchmark::State& AEtat) { MesurerNorvik(AEtat, Tableau200Lignes()); }
void BM_Html_Tableau200_Litehtml(benchmark::State& AEtat) { MesurerLitehtml(AEtat, Tableau200Lignes()); }

// Repeated, the best of each kept: the machine's load weighs less on the ratios.
BENCHMARK(BM_Html_Astuce_Norvik)->Unit(benchmark::kMicrosecond)->Repetitions(3);
// The count of 3 becomes the "/repeats:3" suffix that main looks up.
BENCHMARK(BM_Html_Astuce_Litehtml)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_Html_Message_Norvik)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_Html_Message_Litehtml)->Unit(benchmark::kMicrosecond)->Repetitions(3);
// The table pair is reported in milliseconds; both engines of a pair keep the same unit so that
// their times compare directly.
BENCHMARK(BM_Html_Tableau200_Norvik)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Html_Tableau200_Litehtml)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  // Has to exist before the benchmarks run, since Qt's fonts and metrics need an application
  // object.
  const TApplicationBanc Application(argc, argv);
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    std::printf("\nNorvik / litehtml, analyse et mise en page (objectif < 1) :\n");
    for (const char* Nom : {"Astuce", "Message", "Tableau200"}) {
      const double Norvik =
          ARapporteur.Temps(QStringLiteral("BM_Html_%1_Norvik/repeats:3").arg(QLatin1StringView(Nom)));
      const double Litehtml =
          ARapporteur.Temps(QStringLiteral("BM_Html_%1_Litehtml/repeats:3").arg(QLatin1StringView(Nom)));
      // Prints a case only if both engines have a positive time. With 40 µs against 80 µs the line
      // shows 0.500; a value below 1 means the program's engine was faster.
      if (Norvik > 0 && Litehtml > 0) std::printf("  %-10s : %.3f\n", Nom, Norvik / Litehtml);
    }
  });
}
