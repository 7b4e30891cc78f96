#pragma once
// The main window of the "CONFIG_ADMIN_WINDOWS" instance, holding the Windows-administration page; closing
// it ends the application. F5 reloads the lists; closing asks the page first. Main thread only.

#include "fenetres/fenetres/ZvForm.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"
#include "services/configadmin/ContexteConfigAdminWindows.h"

struct IAttente;
class TFrameConfigAdminWindows;

class TFicheConfigAdminWindows final : public TZvCustomForm {
  NORVIK_CLASSE(TFicheConfigAdminWindows, TZvCustomForm);

  TFicheConfigAdminWindows(TComponent* AOwner, TContexteConfigAdminWindows AContexte);

  // The caption from the request, then the page's answer: whether a tab is left to show.
  bool InitialiserConfiguration(const TypeParamConfigAdminWindows& AParam, IAttente* AAttente);
  TFrameConfigAdminWindows& Page() const { return *FPage; }

protected:
  ~TFicheConfigAdminWindows() override = default;

private:
  TFrameConfigAdminWindows* FPage;
};

// Places the page in the window, sized for a client area of ALargeurClient × AHauteurClient (at 96 DPI) and
// resizable down to the page's minimum: the whole client area, F5 to reload, the close query and the close button.
void HebergerPageConfigAdminWindows(TZvCustomForm& AFiche, TFrameConfigAdminWindows& APage, Integer ALargeurClient,
                                    Integer AHauteurClient);
