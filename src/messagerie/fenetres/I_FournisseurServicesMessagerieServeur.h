#pragma once
// What the settings editor may show of the administered server: its mail-sending service and its mail
// profiles. Either may be nil.

#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"

struct IFournisseurServicesMessagerieServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{5D3A9C1B-2E7F-4A80-B6D4-1C9E8F0A2B73}");

  virtual IRef<IServiceEnvoiMailServeur> GetServiceEnvoiMailServeur() = 0;
  virtual IRef<IServiceProfilsMessagerie> GetServiceProfilsMessagerie() = 0;

protected:
  ~IFournisseurServicesMessagerieServeur() = default;
};
