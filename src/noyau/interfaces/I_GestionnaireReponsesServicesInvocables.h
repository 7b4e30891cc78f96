#pragma once
// Routes the replies of invocable services to their subscribers.

#include "plateforme/Interface.h"

struct IAbonneReponseServiceInvocable : IInterface {
  static constexpr TGUID IID = TGUID::De("{0F66AA33-B5A6-48C8-8564-EF2C9076DC5E}");

protected:
  ~IAbonneReponseServiceInvocable() = default;
};

struct IGestionnaireReponsesServicesInvocables : IInterface {
  static constexpr TGUID IID = TGUID::De("{CBBD55CE-59C9-4428-91BA-9E91A48FB110}");

protected:
  ~IGestionnaireReponsesServicesInvocables() = default;
};
