#pragma once
// The veto of a run of mails, asked before anything is converted or sent.

#include "courrier/mime/CourrierHtml.h"

struct IProtectionEnvoi : IInterface {
  static constexpr TGUID IID = TGUID::De("{4135A525-A2B4-4F97-949E-576D42896ECA}");

  // The run may go on.
  virtual bool Autoriser() = 0;
  // The mails to check, borrowed until the batch takes them back with nullptr.
  virtual void SetCourriers(const TListeCourriersHtml* ACourriers) = 0;

protected:
  ~IProtectionEnvoi() = default;
};
