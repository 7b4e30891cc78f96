/*
 * Sends the caller's preferred languages with a call and applies them to the serving thread while
 * the call runs. Reading builds a transaction holding the list; Debuter swaps it in and Terminer
 * puts the thread's own list back, so both must run on the same thread, in that order.
 */
#include "objets/invocation/GestionDonneesAnnexesPreferencesLinguistiques.h"

#include "plateforme/Flux.h"

void TTransactionBackendServicesPreferencesLinguistiques::Debuter(const IRef<IJournalInvocationsServices>&) {
  FLanguesThread = GetLanguesThread();
  DefinirLanguesPrefereesThread(FLangues);
}

void TTransactionBackendServicesPreferencesLinguistiques::Terminer(bool) {
  DefinirLanguesPrefereesThread(FLanguesThread);
}

void TGestionDonneesAnnexesPreferencesLinguistiques::EcrireDonneesAnnexes(IFormatter& AFormateur,
                                                                          Integer AAutorisations) {
  if (AAutorisations & CAutorisationSansPreferencesLinguistiques) return;
  const TypeLangues Langues = GetLanguesPreferees();
  AFormateur.EcrireInteger(static_cast<Integer>(Langues.size()));
  for (const Word Langue : Langues)
    AFormateur.EcrireUInt16(Langue);
}

IRef<ITransactionBackendServices> TGestionDonneesAnnexesPreferencesLinguistiques::LireDonneesAnnexes(
    IFormatter& AFormateur, Integer AAutorisations) {
  // Mirrors the test made when writing: both sides must see the same flag, or bytes would be read
  // that were not written.
  if (AAutorisations & CAutorisationSansPreferencesLinguistiques) return nullptr;
  TStream& Flux = AFormateur.GetFlux();
  const Integer Nombre = AFormateur.LireInteger();
  // Checked before the reservation, in 64 bits so that a huge count cannot overflow: with 6 bytes
  // left, 3 languages pass and 4 are refused.
  if (Nombre < 0 || Int64(Nombre) * Int64(sizeof(Word)) > Flux.GetSize() - Flux.GetPosition())
    throw Exception(RS_NombreLanguesIncorrect_D, {Nombre});
  TypeLangues Langues;
  Langues.reserve(size_t(Nombre));
  for (Integer I = 0; I < Nombre; ++I)
    Langues.push_back(AFormateur.LireUInt16());
  return Creer<TTransactionBackendServicesPreferencesLinguistiques>(std::move(Langues));
}
