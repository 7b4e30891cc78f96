#pragma once
// Scheduled tasks checked on every pass of a trigger: one service per trigger, created with the first task
// and kept to the end of the process. Each task decides itself whether it is due. Main thread only.

#include "application/ServicesApplication.h"

struct ITachePlanifieeMin : IInterface {
  static constexpr TGUID IID = TGUID::De("{A2E56D21-0192-4793-B357-58230ADDFFC4}");

  virtual void ExecuterSiEchue() = 0;

protected:
  ~ITachePlanifieeMin() = default;
};

class TSingletonTachesPlanifiees final : public TClasseFinalisable {
public:
  static void Ajouter(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement);
  // Nothing when no task was ever added.
  static void Enlever(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement);

  static void Finaliser();
};
