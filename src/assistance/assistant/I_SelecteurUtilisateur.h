#pragma once
// Supported by a database-access attachment that lets the user name the other users whose access the
// support service may take: it fills the chooser of the wizard's database step. Main thread.

#include "plateforme/Interface.h"

class TZvCheckBox;
class TZvCustomFlowPanel;
class TZvPopupMenu;

struct ISelecteurUtilisateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{6A1F0D52-8B3E-4C71-9E25-3D4A7B90C1E6}");

  virtual void RemplirSelecteur(TZvPopupMenu& AMenuGenres, TZvCustomFlowPanel& AListe, TZvCheckBox& ACaseMoiMeme) = 0;

protected:
  ~ISelecteurUtilisateur() = default;
};
