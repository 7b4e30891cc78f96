#pragma once
// Multicast invokers, one per event type: one call reaches every subscriber, in subscription order.
// A local stand-in for the remote-invocation framework's manager, with its one error policy in use here:
// abandon, i.e. the first exception raised by a subscriber ends the call (the later subscribers are not
// called) and goes to the caller. Main thread only, no lock.
//
// An event type is a named handler type derived from std::function, so that two events with the same
// signature keep distinct invokers.

#include "plateforme/Types.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class TInvocateurMultipleBase {
public:
  virtual ~TInvocateurMultipleBase() = default;
};

template <class TEvenement>
class TInvocateurMultiple final : public TInvocateurMultipleBase {
public:
  // The number that Desabonner takes; an empty handler is not subscribed and gets 0.
  Cardinal Abonner(TEvenement AGestionnaire) {
    if (!AGestionnaire) return 0;
    FAbonnes.emplace_back(++FDernierNumero, std::move(AGestionnaire));
    return FDernierNumero;
  }
  // An unknown number is ignored.
  void Desabonner(Cardinal AAbonnement) {
    std::erase_if(FAbonnes, [&](const auto& AAbonne) { return AAbonne.first == AAbonnement; });
  }
  // On the subscribers of the moment the call begins: one that (un)subscribes during it changes the next call.
  template <class... TArguments>
  void Invoquer(const TArguments&... AArguments) const {
    const auto Abonnes = FAbonnes;
    for (const auto& [LNumero, LGestionnaire] : Abonnes)
      LGestionnaire(AArguments...);
  }
  qsizetype NombreAbonnes() const { return qsizetype(FAbonnes.size()); }

private:
  std::vector<std::pair<Cardinal, TEvenement>> FAbonnes;
  Cardinal FDernierNumero = 0;
};

class TGestionnaireInvocateursMultiples final {
public:
  // Created on first request; lives as long as the manager.
  template <class TEvenement>
  TInvocateurMultiple<TEvenement>& GetInvocateur() {
    std::unique_ptr<TInvocateurMultipleBase>& Invocateur = FInvocateurs[std::type_index(typeid(TEvenement))];
    if (!Invocateur) Invocateur = std::make_unique<TInvocateurMultiple<TEvenement>>();
    return static_cast<TInvocateurMultiple<TEvenement>&>(*Invocateur);
  }

private:
  std::unordered_map<std::type_index, std::unique_ptr<TInvocateurMultipleBase>> FInvocateurs;
};
