/*
 * Keeps one table from GUID to service declaration and answers lookups, description checks and
 * served calls from it. Registration must come first: serving a call raises for an unknown GUID,
 * whereas DescriptionRetenue accepts one.
 */
#include "objets/invocation/InterfaceInvocable.h"

#include <unordered_map>

namespace {

// Filled at start-up, then only read.
std::unordered_map<TGUID, TServiceInvocableDeclare>& Services() {
  static std::unordered_map<TGUID, TServiceInvocableDeclare> LServices;
  return LServices;
}

}  // namespace

const TServiceInvocableDeclare& ServiceInvocable(const TGUID& AGuid) {
  const TServiceInvocableDeclare* Service = TrouverServiceInvocable(AGuid);
  if (!Service) throw Exception(RS_ServiceInvocableInconnu, {GUIDToString(AGuid)});
  return *Service;
}

const TServiceInvocableDeclare* TrouverServiceInvocable(const TGUID& AGuid) {
  const auto Service = Services().find(AGuid);
  // The address survives later insertions, since a rehash does not move the elements of an
  // unordered_map.
  return Service == Services().end() ? nullptr : &Service->second;
}

IRef<IInfoServiceInvocable> DescriptionRetenue(const TGUID& AGuid, const IRef<IInfoServiceInvocable>& ARecue) {
  const TServiceInvocableDeclare* const Declare = TrouverServiceInvocable(AGuid);
  if (!Declare) return ARecue;
  // Raises on the first difference, so our description is returned only once the received one
  // matches it.
  VerifierDescriptionRecue(*Declare->Description, *ARecue);
  return Declare->Description;
}

void EnregistrerServiceInvocable(const TGUID& AGuid, TServiceInvocableDeclare AService) {
  // A second registration under the same GUID overwrites the first in place.
  Services().insert_or_assign(AGuid, std::move(AService));
}

TBytes ServirAppelService(IInterface* AImplementation, const TGUID& AService, Integer ANumero, const TBytes& ARequete,
                          const IRef<IContexteSerialisation>& AContexte, TypeClasseFormatSerialisation AFormat) {
  const TServiceInvocableDeclare& LService = ServiceInvocable(AService);
  // Invoquer's table starts at method 3: number 4 calls its entry 1, and 0 to 2 raise ERangeError
  // there.
  return ServirAppel(
      *LService.Description, ANumero, ARequete,
      [&](TTrameAppel ATrame) { LService.Invoquer(AImplementation, ANumero, ATrame); }, AContexte, AFormat);
}
