#pragma once
// Scheduled tasks checked on every pass of a trigger: one service per trigger, created with the first task
// and kept to the end of the process. Each task decides itself whether it is due. Main thread only.

#include "application/ServicesApplication.h"
#include "noyau/systeme/I_ServiceTachesPlanifiees.h"

class TSingletonTachesPlanifiees final : public TClasseFinalisable {
public:
  static void Ajouter(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement);
  // Nothing when no task was ever added.
  static void Enlever(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement);
  // Registers IServiceTachesPlanifiees, through which the core library's tasks reach this service. At
  // start-up, on the main thread; the registration goes with the extension registry.
  static void RecenserExtension();

  static void Finaliser();
};
