#pragma once
// The application's scheduled-task service as the core library reaches it: through the extension registry,
// where the application registers it at start-up. Main thread only.

#include "noyau/interfaces/DeclenchementServiceNorvik.h"
#include "plateforme/Interface.h"

struct ITachePlanifieeMin : IInterface {
  static constexpr TGUID IID = TGUID::De("{A2E56D21-0192-4793-B357-58230ADDFFC4}");

  // Runs the task when it is due.
  virtual void ExecuterSiEchue() = 0;

protected:
  ~ITachePlanifieeMin() = default;
};

struct IServiceTachesPlanifiees : IInterface {
  static constexpr TGUID IID = TGUID::De("{6C1F0D3E-85B2-4A7C-9E16-2F4B8D07A951}");

  // ATache is checked on every pass of the trigger until it is removed; the service holds a reference.
  virtual void Ajouter(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement) = 0;
  virtual void Enlever(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement) = 0;

protected:
  ~IServiceTachesPlanifiees() = default;
};
