#pragma once
// What gives the assistance window the actions of the selected entity; a banner hands it to the main window.
// Every call that returns actions creates them, and the caller owns them. Main thread only.

#include "gui/assistance/ActionAssistance.h"
#include "gui/assistance/TypeAideContextuelleDyn.h"

#include "plateforme/Interface.h"
#include "plateforme/Possession.h"

#include <vector>

template <class T>
using TypeActionsAssistance = std::vector<TPossede<T>>;

struct IFournisseurActionsAssistance : IInterface {
  static constexpr TGUID IID = TGUID::De("{373B28FD-6C1C-40D1-9FED-C7E4196BC354}");

  // The picture shown at the right of the window's header.
  virtual String GetNomImage() = 0;
  virtual TypeActionsAssistance<TActionQuestion> GetQuestions() = 0;
  virtual TypeActionsAssistance<TActionReponse> GetReponses() = 0;
  virtual TypeActionsAssistance<TActionService> GetServices() = 0;
  virtual TypeActionsAssistance<TActionFooter> GetFooters() = 0;
  // The product's assistance information; every failure is the outcome, never raised. The glyph names are
  // those of the icon font. AMessage comes back empty.
  virtual TypeErreurAccesAssistance GetInfosAssistance(std::vector<TypeInfoImportante>& AInfos, String& AMessage) = 0;
  // Nil when the entity has no customer account.
  virtual TPossede<TActionService> GetActionAccesEspaceClient() = 0;

protected:
  ~IFournisseurActionsAssistance() = default;
};
