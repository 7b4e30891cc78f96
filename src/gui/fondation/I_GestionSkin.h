#pragma once
// The skin service, registered in the extension registry by the level that loads the themes. Only the
// operation the GUI foundation calls is declared here.

#include "plateforme/Interface.h"

class TZvSkinData;

// The skin number every skinned form uses.
inline constexpr Integer NumeroSkinParDefaut = 1;

struct IGestionSkin : IInterface {
  static constexpr TGUID IID = TGUID::De("{963E875E-9014-4F46-8E76-BC030FBE1F9A}");

  // The skin data of a skin number; owned by the service.
  virtual TZvSkinData* GetSkinData(Integer ANumero) = 0;

protected:
  ~IGestionSkin() = default;
};
