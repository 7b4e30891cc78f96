#pragma once
// The skinned modal window that shows the Windows-administration page in the console's own process.
// F5 reloads the lists; closing asks the page first. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"
#include "services/configadmin/ContexteConfigAdminWindows.h"

struct IAttente;
class TFrameConfigAdminWindows;

class TFicheConfigAdminWindowsSkinnee final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheConfigAdminWindowsSkinnee, TZvSkinForm);

  TFicheConfigAdminWindowsSkinnee(TComponent* AOwner, TContexteConfigAdminWindows AContexte);

  // The caption from the request, then the page's answer: whether a tab is left to show.
  bool InitialiserConfiguration(const TypeParamConfigAdminWindows& AParam, IAttente* AAttente);
  TFrameConfigAdminWindows& Page() const { return *FPage; }

protected:
  ~TFicheConfigAdminWindowsSkinnee() override = default;

private:
  TFrameConfigAdminWindows* FPage;
};
