#pragma once
// The mail settings editor, kept by the settings store for those who let the user change the settings.

#include "messagerie/parametres/ParametresInternet.h"
#include "plateforme/Interface.h"

class TCustomTraceur;

struct IEditeurParametresEMails : IInterface {
  static constexpr TGUID IID = TGUID::De("{1D281A50-0A62-4E7B-B547-272A0356397A}");

  // Shows the editor over AParametres, which change only when the user confirms: true then. ATraceur may be
  // nil.
  virtual bool Editer(TypeParametresSmtp& AParametres, Byte AOptionsAffichage, TCustomTraceur* ATraceur) = 0;
  // The editor can be shown here.
  virtual bool EstUtilisable() = 0;

protected:
  ~IEditeurParametresEMails() = default;
};
