#pragma once
// Notifies the console that a server's name or description changed.

#include "plateforme/Interface.h"

// Invocable (method table in objets/InterfacesInvocablesNoyau.h): the methods keep this order,
// which numbers them.
struct INotifieurCSAdministrationApplicatifServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{8CFD7C80-73CF-43DB-AEF4-5FA976B79266}");

  virtual void SurChangementsLibelles(const String& ANom, const String& ADescriptif) = 0;

protected:
  ~INotifieurCSAdministrationApplicatifServeur() = default;
};
