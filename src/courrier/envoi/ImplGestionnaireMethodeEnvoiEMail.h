#pragma once
// The sending-method manager: registered constructors asked in order, a converter instantiator and an
// optional protection instantiator.

#include "courrier/envoi/I_GestionnaireMethodeEnvoiEMail.h"
#include "courrier/envoi/I_InstanciateurConvertisseurEMail.h"
#include "courrier/envoi/I_InstanciateurProtectionEnvoi.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <vector>

class TGestionnaireMethodeEnvoiEMail final : public TImplemente<TObjetInterfacable, IGestionnaireMethodeEnvoiEMail> {
  NORVIK_CLASSE(TGestionnaireMethodeEnvoiEMail, TObjetInterfacable);

  // Freed with its last reference. AInstanciateurProtection may be nil: no run is then protected.
  TGestionnaireMethodeEnvoiEMail(const IRef<IInstanciateurConvertisseurEMail>& AInstanciateurConvertisseur,
                                 const IRef<IInstanciateurProtectionEnvoi>& AInstanciateurProtection);

  IRef<IMethodeEnvoiEMail> GetMethodeEnvoiEMail(const TypeParametresSmtp& AParametres) override;
  IRef<IConvertisseurEMail> GetConvertisseurEMail(const TypeParametresSmtp& AParametres) override;
  IRef<IProtectionEnvoi> GetProtectionEnvoi(const TypeParametresSmtp& AParametres) override;
  void AjouterConstructeur(const IRef<IConstructeurMethodeEnvoiEMail>& AConstructeur) override;

protected:
  ~TGestionnaireMethodeEnvoiEMail() override = default;

private:
  std::vector<IRef<IConstructeurMethodeEnvoiEMail>> FConstructeurs;
  IRef<IInstanciateurConvertisseurEMail> FInstanciateurConvertisseur;
  IRef<IInstanciateurProtectionEnvoi> FInstanciateurProtection;
};
