#pragma once
// Where the mail settings are kept: the registry or the parameter file.

#include "courrier/parametres/ParametresInternet.h"
#include "plateforme/Interface.h"

// What the strategies read back: the stored account alone, in use, sending as it says.
TypeComptesExpediteur ComptesDUnSeulCompte(const TypeInfoExpediteurSmtp& AInfo);

struct IStrategieConfigSmtp : IInterface {
  static constexpr TGUID IID = TGUID::De("{5561D608-289D-4256-887F-B3E94DF970DE}");

  virtual TypeConfigSmtp LireConfigSmtp() = 0;
  virtual void EcrireConfigSmtp(const TypeConfigSmtp& AConfig) = 0;

protected:
  ~IStrategieConfigSmtp() = default;
};

struct IStrategieComptesExpediteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{B9F4AF6A-ADEF-4E60-9D8F-17664A1ED5DD}");

  virtual TypeComptesExpediteur LireComptesExpediteur() = 0;
  virtual void EcrireComptesExpediteur(const TypeComptesExpediteur& AComptes) = 0;

protected:
  ~IStrategieComptesExpediteur() = default;
};

// The scope of the stored settings; the console gives none.
struct IInfosPorteeStockageParametresMessagerie : IInterface {
  static constexpr TGUID IID = TGUID::De("{BEC6CBDE-E728-4656-B6CF-1E924792E5D6}");

  // The application's shared parameter file instead of the strategies' own file.
  virtual bool UtiliserPersistancePartagee() = 0;

protected:
  ~IInfosPorteeStockageParametresMessagerie() = default;
};
