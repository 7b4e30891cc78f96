#include "vcl/composants/RechercheGlobale.h"

#include <algorithm>
#include <vector>

namespace {

// Made on first use, so that it outlives the units that register at start-up and unregister at shutdown.
std::vector<TFindGlobalComponent>& Procedures() {
  static std::vector<TFindGlobalComponent> LProcedures;
  return LProcedures;
}

}  // namespace

void RegisterFindGlobalComponentProc(TFindGlobalComponent AProc) {
  std::vector<TFindGlobalComponent>& LProcedures = Procedures();
  if (AProc && std::find(LProcedures.begin(), LProcedures.end(), AProc) == LProcedures.end())
    LProcedures.push_back(AProc);
}

void UnregisterFindGlobalComponentProc(TFindGlobalComponent AProc) { std::erase(Procedures(), AProc); }

TComponent* FindGlobalComponent(const String& AName) {
  for (const TFindGlobalComponent Procedure : Procedures())
    if (TComponent* const Composant = Procedure(AName)) return Composant;
  return nullptr;
}
