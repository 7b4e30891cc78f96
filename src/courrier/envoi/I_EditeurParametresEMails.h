#pragma once
// The mail settings editor, kept by the settings store for those who let the user change the settings.

#include "courrier/parametres/ParametresInternet.h"
#include "plateforme/Interface.h"

class TCustomTraceur;
struct IGestionnaireMethodeEnvoiEMail;

// Bits of the editor's options.
inline constexpr Byte OptionEditeurMasquerIdentiteConnectee = 1;
inline constexpr Byte OptionEditeurMasquerCopie = 2;

struct IEditeurParametresEMails : IInterface {
  static constexpr TGUID IID = TGUID::De("{1D281A50-0A62-4E7B-B547-272A0356397A}");

  // Shows the editor over AParametres, which change only when the user confirms: true then. AGestionnaire
  // runs the test mail; ATraceur and AComplement may be nil.
  virtual bool Editer(TypeParametresSmtp& AParametres, IGestionnaireMethodeEnvoiEMail* AGestionnaire, Byte AOptions,
                      TCustomTraceur* ATraceur, IInterface* AComplement) = 0;
  // The editor can be shown here.
  virtual bool EstDisponible() = 0;

protected:
  ~IEditeurParametresEMails() = default;
};
