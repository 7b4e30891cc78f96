// A refresh of the event-journal table holding 1,000 then 10,000 events, when the newest page (200 events)
// brings one new event, with the count of events shown that the page then asks, against libxml2 parsing that
// page alone (objective: within 2 times at both sizes).

#include "console/journaux/TableAffEvenement.h"
#include "objets/xml/DomXml.h"
#include "plateforme/Possession.h"

#include "RapporteurRatios.h"

#include <libxml/parser.h>

#include <QDateTime>

#include <cstdio>

namespace {

constexpr int EvenementsParPage = 200;

String TexteEvenement(int ANumero) {
  static const QStringList Categories{u"HIST"_s, u"SECURITE"_s, u"RlBC"_s, u"TRACE"_s};
  const QDateTime Date = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(qint64(ANumero) * 7);
  return u"<EVENT><DATE>%1</DATE><STATUT>%2</STATUT><MESSAGE>Connexion refusée au poste n° %3</MESSAGE>"
         u"<CATEGORIE>%4</CATEGORIE></EVENT>"_s.arg(Date.toString(Qt::ISODate), String::number(ANumero % 3),
                                                    String::number(ANumero), Categories[ANumero % Categories.size()]);
}

// The journal of a server: its events, oldest first, served by pages of 200 from the newest.
class TJournalBanc final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TJournalBanc, TObjetInterfacable);

  explicit TJournalBanc(int ANombre) : TImplemente(true) {
    for (int I = 0; I < ANombre; ++I)
      FEvenements << TexteEvenement(I);
  }

  // One more event, the newest.
  void AjouterEvenement() { FEvenements << TexteEvenement(int(FEvenements.size())); }

  String Page(Integer APage) const {
    const qsizetype Fin = FEvenements.size() - qsizetype(APage) * EvenementsParPage;
    const qsizetype Debut = std::max<qsizetype>(0, Fin - EvenementsParPage);
    String Texte = u"<ROOT><EVENTS>"_s;
    for (qsizetype I = Debut; I < Fin; ++I)
      Texte += FEvenements[I];
    return Texte + u"</EVENTS><JOURNALSUIVANT>%1</JOURNALSUIVANT></ROOT>"_s.arg(Debut > 0 ? u"true"_s : u"false"_s);
  }

  // The text of page 0, made ahead of the refresh so that the refresh is timed alone.
  void PreparerPage0() { FPage0 = Page(0); }

  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }

  IDOMDocument GetJournalDocument(const QStringList&, Integer APage) override {
    if (qsizetype(APage) * EvenementsParPage >= FEvenements.size()) return {};
    return IDOMDocument::DepuisTexte(APage == 0 && !FPage0.isEmpty() ? FPage0 : Page(APage));
  }

protected:
  ~TJournalBanc() override = default;

private:
  QStringList FEvenements;
  String FPage0;
};

void BM_Journal_Raffraichir(benchmark::State& AEtat) {
  const IRef<TJournalBanc> Journal = Creer<TJournalBanc>(int(AEtat.range(0)));
  const TPossede<TTableAffEvenement> Table(Creer<TTableAffEvenement>(Journal, QStringList(), nullptr));
  Table->Raffraichir();
  if (Table->GetNombreEvenementsAffiches() != AEtat.range(0)) AEtat.SkipWithError("journal mal lu");
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    Journal->AjouterEvenement();
    Journal->PreparerPage0();
    AEtat.ResumeTiming();
    Table->Raffraichir();
    benchmark::DoNotOptimize(Table->GetNombreEvenementsAffiches());
  }
  AEtat.counters["lignes"] = double(Table->GetNombreEvenementsAffiches());
}

// The same page 0, its UTF-8 bytes parsed by libxml2 alone; the pause as in the refresh, so that its cost
// weighs on both sides.
void BM_LibXml2_Page(benchmark::State& AEtat) {
  const IRef<TJournalBanc> Journal = Creer<TJournalBanc>(int(AEtat.range(0)));
  const QByteArray Octets = Journal->Page(0).toUtf8();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    AEtat.ResumeTiming();
    xmlDocPtr Document = xmlReadMemory(Octets.constData(), int(Octets.size()), nullptr, nullptr, XML_PARSE_NONET);
    benchmark::DoNotOptimize(Document);
    xmlFreeDoc(Document);
  }
}

// A fixed count of refreshes, so that the table stays near its size; repeated, the best of each kept.
BENCHMARK(BM_Journal_Raffraichir)->Arg(1000)->Arg(10000)->Iterations(200)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(BM_LibXml2_Page)->Arg(1000)->Arg(10000)->Iterations(200)->Repetitions(3)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    for (const int Taille : {1000, 10000}) {
      const double Table = ARapporteur.Temps(u"BM_Journal_Raffraichir/%1/iterations:200/repeats:3"_s.arg(Taille));
      const double Direct = ARapporteur.Temps(u"BM_LibXml2_Page/%1/iterations:200/repeats:3"_s.arg(Taille));
      if (Table > 0 && Direct > 0)
        std::printf("\nRafraîchissement d'un journal de %d évènements (un nouveau sur la page 0 de %d) : %.0f µs, "
                    "libxml2 seul %.0f µs, rapport %.2f (objectif <= 2)\n",
                    Taille, EvenementsParPage, Table / 1000, Direct / 1000, Table / Direct);
    }
  });
}
