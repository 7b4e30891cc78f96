#pragma once
// What a service of the product is installed with, from whoever knows the server (an administered server, or
// a bare service name) to the code that creates, starts, stops or deletes it. Values never change.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QStringList>

struct IParametresServicesNT : IInterface {
  static constexpr TGUID IID = TGUID::De("{EEF86A50-6129-4117-A006-BE19E2768419}");

  // The service's name.
  virtual String GetIdentifiant() = 0;
  // The title, without the prefix of the product's services, which the installation adds.
  virtual String GetTitre() = 0;
  virtual String GetDescription() = 0;
  // The full path of the server's program.
  virtual String GetExecutable() = 0;
  // The program's parameters as one text, without the service switch.
  virtual String GetParametresLigneDeCommande() = 0;
  // The same parameters one by one, as the unit's command line gives them to the program.
  virtual QStringList GetArguments() = 0;
  virtual QStringList GetDependances() = 0;
  // The account the service runs under; empty for the product's service account. No password: the service
  // manager starts a unit under its account without one.
  virtual String GetLogin() = 0;

protected:
  ~IParametresServicesNT() = default;
};
