#pragma once
// Watches the user's activity under a policy that subscribers follow.

#include "plateforme/DateHeure.h"
#include "plateforme/Interface.h"

struct IAbonneChangementPolitiqueControleActiviteUtilisateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{17FA2E3C-5C34-4611-9FEF-5C645188E0D3}");

protected:
  ~IAbonneChangementPolitiqueControleActiviteUtilisateur() = default;
};

struct IControleurActiviteUtilisateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{86D044D6-FE7E-4514-A3D7-0A88B8DB5A63}");

  // Stops the watch and releases the subscriber.
  virtual void Desactiver() = 0;
  // Starts the watch with the current delay (a delay of 0 stops it); a running watch only takes the new
  // interval. AAbonne may be nil.
  virtual void Activer(const IRef<IAbonneChangementPolitiqueControleActiviteUtilisateur>& AAbonne) = 0;
  // Stored and saved at once; a running watch keeps its interval until the next Activer.
  virtual void SetDelai(Integer ASecondes) = 0;
  virtual bool EstActif() = 0;
  // Seconds.
  virtual Integer GetDelai() = 0;
  // 180 seconds, not saved.
  virtual void InitialiserDelaiParDefaut() = 0;
  // When the delay runs out if no activity is seen.
  virtual TDateTime GetHeureEcheance() = 0;

protected:
  ~IControleurActiviteUtilisateur() = default;
};
