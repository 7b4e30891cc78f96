/*
 * Fetches the journal document and saves it to the stream, turning a raised Exception into false.
 */
#include "objets/assistance/PieceJointeJournalEvenement.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Exceptions.h"

bool TPieceJointeJournalEvenement::EcrireContenu(TStream& AFlux) {
  try {
    TXMLUtils::SauverDocument(FSource->GetJournalDocument({}, 0), AFlux, false);
    return true;
  } catch (const Exception&) {
    return false;
  }
}
