#pragma once
// The mail journal of the administered server, fetched from its remote service for the journal window.

#include "objets/journaux/I_AdminJournalEvenement.h"
#include "noyau/modele/ObjetInterfacable.h"

class TSourceJournalEvenementEnvoiCourrier final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TSourceJournalEvenementEnvoiCourrier, TObjetInterfacable);

  // Freed with its last reference.
  TSourceJournalEvenementEnvoiCourrier() : TImplemente(true) {}

  // Nil when no server is reached, when it does not offer the service or when its journal is empty; an
  // empty document for a text that is not XML. Errors of the remote call reach the caller.
  IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) override;

protected:
  ~TSourceJournalEvenementEnvoiCourrier() override = default;
};
