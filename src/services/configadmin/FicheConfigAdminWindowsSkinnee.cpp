/*
 * Hosts the same page in a skinned window, wired by the shared HebergerPageConfigAdminWindows. Its
 * OnClose is left alone, so closing it does not end the application as the plain window does.
 */
#include "services/configadmin/FicheConfigAdminWindowsSkinnee.h"

#include "services/configadmin/FicheConfigAdminWindows.h"
#include "services/configadmin/FrameConfigAdminWindows.h"

namespace {

// Client sizes at 96 DPI; HebergerPageConfigAdminWindows scales them and adds the window's border.
constexpr Integer LargeurClient = 892;
constexpr Integer HauteurClient = 566;
constexpr Integer NumeroSkin = 1;

}  // namespace

TFicheConfigAdminWindowsSkinnee::TFicheConfigAdminWindowsSkinnee(TComponent* AOwner,
                                                                 TContexteConfigAdminWindows AContexte)
    : TZvSkinForm(AOwner, NumeroSkin), FPage(new TFrameConfigAdminWindows(this, std::move(AContexte))) {
  SetName(u"FicheConfigAdminWindowsSkinnee"_s);
  HebergerPageConfigAdminWindows(*this, *FPage, LargeurClient, HauteurClient);
}

bool TFicheConfigAdminWindowsSkinnee::InitialiserConfiguration(const TypeParamConfigAdminWindows& AParam,
                                                               IAttente* AAttente) {
  SetCaption(AParam.Titre);
  return FPage->InitialiserConfiguration(AParam, AAttente);
}
