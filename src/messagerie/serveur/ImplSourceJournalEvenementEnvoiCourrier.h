#pragma once
// The mail journal of the administered server, fetched from its remote service for the journal window.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/journaux/I_ExtractionJournalEvenements.h"

inline constexpr TChaineRessource SourceJournalEvenementEnvoiCourrier_RS_ExtractionNonImplementee{
    u"Extraction sur ce journal non implémentée", u"SourceJournalEvenementEnvoiCourrier_RS_ExtractionNonImplementee"};

class TSourceJournalEvenementEnvoiCourrier final
    : public TImplemente<TObjetInterfacable, ISourceJournalEvenements, IExtractionJournalEvenements> {
  NORVIK_CLASSE(TSourceJournalEvenementEnvoiCourrier, TObjetInterfacable);

  // Freed with its last reference.
  TSourceJournalEvenementEnvoiCourrier() : TImplemente(true) {}

  // Nil when no server is reached, when it does not offer the service or when its journal is empty; an
  // empty document for a text that is not XML. Errors of the remote call reach the caller.
  IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) override;
  // The server's mail journal gives no extract.
  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }
  // The server's mail journal has no extraction: always raises.
  IDOMDocument GetExtractionJournal(const TypeDescripteurArticle& ADescripteur) override;

protected:
  ~TSourceJournalEvenementEnvoiCourrier() override = default;
};
