/*
 * Hosts the administration page in a plain window that is the main one of its program.
 * HebergerPageConfigAdminWindows does the wiring for any window of this family, so that the
 * keyboard, the close query and the close button end up in the page's own methods.
 */
#include "services/configadmin/FicheConfigAdminWindows.h"

#include "controles/controles/ZvStdCtrls.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "services/configadmin/FrameConfigAdminWindows.h"
#include "vcl/formes/Application.h"

namespace {

constexpr Word VK_F5 = 0x74;
constexpr Integer LargeurClient = 884;
constexpr Integer HauteurClient = 562;
constexpr Integer LargeurMinimale = 900;
constexpr Integer HauteurMinimale = 400;

}  // namespace

// The handlers keep references to the window and the page: both must live as long as the window
// can receive events.
void HebergerPageConfigAdminWindows(TZvCustomForm& AFiche, TFrameConfigAdminWindows& APage, Integer ALargeurClient,
                                    Integer AHauteurClient) {
  AFiche.SetPosition(TPosition::poMainFormCenter);
  AFiche.SetResizeable(true);
  // Width minus ClientWidth is the border: at 96 DPI, with 16 pixels of border, a client width of
  // 884 gives a window of 900.
  AFiche.SetWidth(AdapterDPIEcran(ALargeurClient) + AFiche.Width() - AFiche.ClientWidth());
  AFiche.SetHeight(AdapterDPIEcran(AHauteurClient) + AFiche.Height() - AFiche.ClientHeight());
  TSizeConstraints Contraintes;
  Contraintes.MinWidth = AdapterDPIEcran(LargeurMinimale);
  Contraintes.MinHeight = AdapterDPIEcran(HauteurMinimale);
  AFiche.SetConstraints(Contraintes);
  APage.SetParent(&AFiche);
  APage.SetAlign(TAlign::alClient);
  // The window sees F5 before the control that has the focus.
  AFiche.SetKeyPreview(true);
  AFiche.OnKeyDown = [&APage](TObject*, Word& ATouche, TShiftState) {
    if (ATouche == VK_F5) APage.Actualiser();
  };
  AFiche.OnCloseQuery = [&APage](TObject*, bool& APeutFermer) { APeutFermer = APage.PeutFermer(); };
  // Close goes through OnCloseQuery above, so the button cannot bypass the page's question.
  APage.BtnFermer().OnClick = [&AFiche](TObject*) { AFiche.Close(); };
}

TFicheConfigAdminWindows::TFicheConfigAdminWindows(TComponent* AOwner, TContexteConfigAdminWindows AContexte)
    : TZvCustomForm(AOwner), FPage(new TFrameConfigAdminWindows(this, std::move(AContexte))) {
  SetName(u"FicheConfigAdminWindows"_s);
  HebergerPageConfigAdminWindows(*this, *FPage, LargeurClient, HauteurClient);
  // The main window of its instance: closing it ends the application.
  OnClose = [](TObject*, TCloseAction&) { Application().Terminate(); };
}

bool TFicheConfigAdminWindows::InitialiserConfiguration(const TypeParamConfigAdminWindows& AParam, IAttente* AAttente) {
  SetCaption(AParam.Titre);
  return FPage->InitialiserConfiguration(AParam, AAttente);
}
