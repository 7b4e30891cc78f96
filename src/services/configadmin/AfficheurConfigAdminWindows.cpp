/*
 * Forwards an interface call to the function that shows the window, with a context made anew for
 * each call.
 */
#include "services/configadmin/AfficheurConfigAdminWindows.h"

#include "services/configadmin/AfficherConfigAdminWindows.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

void TAfficheurConfigAdminWindows::AfficherConfigAdminWindows(const TypeParamConfigAdminWindows& AParam) {
  ::AfficherConfigAdminWindows(Application().GetMainForm(), AParam, FContexte());
}
