#pragma once
// The administration service of a server's application, called by the console.

#include "plateforme/Interface.h"

// Invocable (method table in objets/InterfacesInvocablesNoyau.h): the methods keep this order,
// which numbers them.
struct IServiceAdministrationApplicatifServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{FC1D84A2-E778-405E-9634-58BD2834E883}");

  virtual void StopperApplication() = 0;
  virtual void AffecterLibelles(const String& ANom, const String& ADescriptif) = 0;
  virtual bool GetConfigRapportErreur() = 0;
  virtual void SetConfigRapportErreur(bool AActiveAuto) = 0;
  virtual void GenererException() = 0;

protected:
  ~IServiceAdministrationApplicatifServeur() = default;
};
