#pragma once
// What the main form may offer to be told of the message boxes and wait windows shown, for its taskbar
// button. Queried on the main form only; nothing is told when it does not offer it.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct ITaskbarNotifications : IInterface {
  static constexpr TGUID IID = TGUID::De("{44A8167E-87B8-4754-BE3A-DF2F783252F7}");

  virtual void ProgressionSansValeur() = 0;
  virtual void ProgressionAvecValeur() = 0;
  virtual void QuestionAffichee() = 0;
  virtual void InformationAffichee() = 0;
  // The message box closed or the wait window hidden.
  virtual void Fin() = 0;
  virtual void SetMaximumProgression(Integer AMaximum) = 0;
  virtual void SetValeurProgression(Integer AValeur) = 0;

protected:
  ~ITaskbarNotifications() = default;
};
