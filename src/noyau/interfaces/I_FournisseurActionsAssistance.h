#pragma once
// What gives the assistance window the actions of the selected entity. Declared by its GUID, through which a
// banner hands it to the main window; its operations come with the assistance window.

#include "plateforme/Interface.h"

struct IFournisseurActionsAssistance : IInterface {
  static constexpr TGUID IID = TGUID::De("{373B28FD-6C1C-40D1-9FED-C7E4196BC354}");

protected:
  ~IFournisseurActionsAssistance() = default;
};
