#pragma once
// The identity of the connected user, as the Internet settings window offers it for the sender.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IIdentiteUtilisateurConnecte : IInterface {
  static constexpr TGUID IID = TGUID::De("{0B4E8F2C-6D1A-4F5B-9C3E-7A2D1E4B8C60}");

  virtual String GetNomAffichage() = 0;
  // Separated by ";".
  virtual String GetAdressesEMail() = 0;

protected:
  ~IIdentiteUtilisateurConnecte() = default;
};
