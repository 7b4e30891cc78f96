// Any bytes as the update service's journal: every element is read as a journal entry. Only the journal's
// own event classes may be created, a reading fails only with an exception of ours, and every event read
// words its line.
#include "objets/misesajour/IntfSvcMaj.h"
#include "objets/misesajour/EvenementsSvcMaj.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void LireElements(const IDOMNode& ANoeud, Integer AProfondeur) {
  if (AProfondeur > 64) return;
  for (const IDOMNode& Fils : ANoeud.childNodes()) {
    const IDOMElement Element = IDOMElement::Depuis(Fils);
    if (!Element) continue;
    try {
      const IRef<IEvenementJournal> Evenement = LireEvenementSvcMaj(Element);
      if (Evenement) {
        const auto* const Objet =
            dynamic_cast<const TEvenementSvcMaj*>(static_cast<IEvenementJournal*>(Evenement.Get()));
        if (!Objet) std::abort();
        Evenement->GetMessage();
      }
    } catch (const Exception&) {
      // A refused or unreadable entry: the journal shows its own text instead.
    }
    LireElements(Element, AProfondeur + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  static const bool Declare = [] {
    DeclarerMetaInfosIntfSvcMaj();
    return true;
  }();
  (void)Declare;
  IDOMDocument Document;
  try {
    Document = IDOMDocument::DepuisOctets(TBytes(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
  } catch (const EDOMException&) {
    return 0;
  }
  LireElements(Document, 0);
  return 0;
}
