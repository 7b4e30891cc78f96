#include "services/configadmin/FicheConfigAdminWindowsSkinnee.h"

#include "gui/fondation/AdaptationDPI.h"
#include "services/configadmin/FicheConfigAdminWindows.h"
#include "services/configadmin/FrameConfigAdminWindows.h"

namespace {

constexpr Integer LargeurClient = 892;
constexpr Integer HauteurClient = 566;
constexpr Integer LargeurMinimale = 900;
constexpr Integer HauteurMinimale = 400;
constexpr Integer NumeroSkin = 1;

}  // namespace

TFicheConfigAdminWindowsSkinnee::TFicheConfigAdminWindowsSkinnee(TComponent* AOwner,
                                                                 TContexteConfigAdminWindows AContexte)
    : TZvSkinForm(AOwner, NumeroSkin), FPage(new TFrameConfigAdminWindows(this, std::move(AContexte))) {
  SetName(u"FicheConfigAdminWindowsSkinnee"_s);
  SetPosition(TPosition::poMainFormCenter);
  SetResizeable(true);
  SetWidth(AdapterDPIEcran(LargeurClient) + Width() - ClientWidth());
  SetHeight(AdapterDPIEcran(HauteurClient) + Height() - ClientHeight());
  TSizeConstraints Contraintes;
  Contraintes.MinWidth = AdapterDPIEcran(LargeurMinimale);
  Contraintes.MinHeight = AdapterDPIEcran(HauteurMinimale);
  SetConstraints(Contraintes);
  HebergerPageConfigAdminWindows(*this, *FPage);
}

bool TFicheConfigAdminWindowsSkinnee::InitialiserConfiguration(const TypeParamConfigAdminWindows& AParam,
                                                               ISessionsClientsHttp* ASessions, IAttente* AAttente) {
  SetCaption(AParam.Titre);
  return FPage->InitialiserConfiguration(AParam, ASessions, AAttente);
}
