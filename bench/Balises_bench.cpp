// Tag stripping and entity decoding over 1 MB of ASCII HTML (one byte per character).
#include "noyau/texte/EntiteSgml.h"
#include "noyau/texte/FragmentSgml.h"

#include <benchmark/benchmark.h>

namespace {

// Repeats one table row, holding tags with numeric and named entities, then times tag removal and
// entity decoding in separate benchmarks. Each prepares its input before the loop, so that only
// the conversion is timed.
String HtmlDeUnMo() {
  const String Motif = u"<tr><td class=\"nom\">Mar&#233;chal &amp; fils</td><td>&lt;inactif&gt;</td>"
                       u"<td><a href=\"/serveur?id=42&amp;vue=2\">D&#xE9;tails</a></td></tr>\n"_s;
  String Html;
  // The size is tested before each append: the text reaches 1,048,576 characters and passes that
  // by less than one row.
  while (Html.size() < 1024 * 1024)
    Html += Motif;
  return Html;
}

void SupprimerBalisesHtml(benchmark::State& AEtat) {
  const String Html = HtmlDeUnMo();
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(SupprimerBalises(Html, true));
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Html.size());
}

void DecoderEntitesHtml(benchmark::State& AEtat) {
  const String Html = HtmlDeUnMo();
  const TEntitesXml Entites;
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(DecoderEntitesNommees(Html, Entites, false));
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Html.size());
}

}  // namespace

BENCHMARK(SupprimerBalisesHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(DecoderEntitesHtml)->Unit(benchmark::kMillisecond);
