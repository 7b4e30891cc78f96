#pragma once
// The event journal of a server, page by page, through the IServiceFournisseurJournalEvenements of the
// interlocutor given at each call: nil without interlocutor or service, a document without element for a
// page that does not parse (both end a reading). A failed call raises to the reader.

#include "communication/interfaces/I_Interlocuteur.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/journaux/I_AdminJournalEvenement.h"

#include <functional>

class TSourceJournalEvenementsServeur final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TSourceJournalEvenementsServeur, TObjetInterfacable);

  explicit TSourceJournalEvenementsServeur(std::function<IRef<IInterlocuteur>()> AInterlocuteur)
      : TImplemente(true), FInterlocuteur(std::move(AInterlocuteur)) {}

  IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) override;
  // A server's journal gives no extract.
  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }

private:
  std::function<IRef<IInterlocuteur>()> FInterlocuteur;
};
