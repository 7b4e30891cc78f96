// Any bytes as a page of an event journal, served as every page of the journal: the table reads what it can,
// stops at the events it knows or at a page it cannot read, and never creates an object of a class that was
// not declared as a journal event. Its reading must end, and its counts agree with its rows.
#include "console/journaux/TableAffEvenement.h"

#include "plateforme/Possession.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class TSourceOctets final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TSourceOctets, TObjetInterfacable);
  explicit TSourceOctets(TBytes AOctets) : TImplemente(true), FOctets(std::move(AOctets)) {}

  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }

  IDOMDocument GetJournalDocument(const QStringList&, Integer APage) override {
    if (APage > 5) return {};
    try {
      return IDOMDocument::DepuisOctets(FOctets);
    } catch (const EDOMException&) {
      return IDOMDocument::Nouveau();
    }
  }

private:
  TBytes FOctets;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const IRef<ISourceJournalEvenements> Source =
      Creer<TSourceOctets>(TBytes(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
  const TPossede<TTableAffEvenement> Table(Creer<TTableAffEvenement>(Source, QStringList(), nullptr));
  Table->AfficherLesPremiersEvenements();
  Table->Raffraichir();
  Table->AfficherLesEvements(TDateTime(-1000000), Table->GetPeriodeChargee().DateFin);
  if (Table->GetDernierePageLue() > 5) std::abort();
  Integer Evenements = 0;
  const IXiType<TypeAffEvenement>& Lignes = *Table;
  for (const auto& [Numero, Ligne] : Lignes)
    if (!Ligne.FEstUnCumul) ++Evenements;
  if (Table->GetNombreEvenementsAffiches() > Evenements) std::abort();
  return 0;
}
