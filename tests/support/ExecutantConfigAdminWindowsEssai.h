#pragma once
// The tests' carrier of machine-administration requests: it keeps every request it is handed and carries out
// the service operation in process on the given backend, as the administration helper does once its checks
// pass. Registered as the application's IExecutantConfigAdminWindows while it lives.

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/servicesnt/I_ExecutantConfigAdminWindows.h"

#include <vector>

class TExecutantConfigAdminWindowsEssai final : public TImplemente<TObjetInterfacable, IExecutantConfigAdminWindows> {
  NORVIK_CLASSE(TExecutantConfigAdminWindowsEssai, TObjetInterfacable);

public:
  explicit TExecutantConfigAdminWindowsEssai(const IRef<IGestionServicesNT>& AServices)
      : TImplemente(true), FServices(AServices) {}

  void AfficherConfigAdminWindows(const TypeParamConfigAdminWindows& ADemande) override {
    Demandes.push_back(ADemande);
    if (FServices) ExecuterGestionServiceWindows(*FServices, ADemande.ServiceWindows);
  }

  std::vector<TypeParamConfigAdminWindows> Demandes;

private:
  IRef<IGestionServicesNT> FServices;
};

// Registers a carrier on AServices for the scope.
class TEnregistrementExecutantEssai {
public:
  explicit TEnregistrementExecutantEssai(const IRef<IGestionServicesNT>& AServices)
      : FExecutant(Creer<TExecutantConfigAdminWindowsEssai>(AServices)) {
    TSingletonDictionnaireExtensions::AjouterExtensions({IExecutantConfigAdminWindows::IID},
                                                        IRef<IExecutantConfigAdminWindows>(FExecutant));
  }
  ~TEnregistrementExecutantEssai() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IExecutantConfigAdminWindows::IID);
  }
  TEnregistrementExecutantEssai(const TEnregistrementExecutantEssai&) = delete;
  TEnregistrementExecutantEssai& operator=(const TEnregistrementExecutantEssai&) = delete;

  TExecutantConfigAdminWindowsEssai* operator->() const { return FExecutant.Get(); }

private:
  IRef<TExecutantConfigAdminWindowsEssai> FExecutant;
};
