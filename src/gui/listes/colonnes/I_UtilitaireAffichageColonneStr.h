#pragma once
// What a column-display utility knows of a column, by its name: its titles, title picture, width, the text
// that sets its initial width, the default hint of its title, and whether it is always visible and editable.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

class TGraphic;

struct IUtilitaireAffichageColonneStr : IInterface {
  static constexpr TGUID IID = TGUID::De("{038B8BCB-7667-4DF1-8759-094248CCA9D2}");

  virtual String GetTitreLong(const String& ANom) = 0;
  virtual String GetTitreCourt(const String& ANom) = 0;
  // Not owned; nil for none.
  virtual TGraphic* GetImageTitre(const String& ANom) = 0;
  virtual Integer GetLargeur(const String& ANom) = 0;
  virtual String GetChaineLargeurInitiale(const String& ANom) = 0;
  virtual String GetHintTitreParDefaut(const String& ANom) = 0;
  virtual bool EstToujoursVisible(const String& ANom) = 0;
  virtual bool EstEditable(const String& ANom) = 0;

protected:
  ~IUtilitaireAffichageColonneStr() = default;
};
