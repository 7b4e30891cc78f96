#pragma once
// Reports how a remote operation ended.

#include "plateforme/Interface.h"

// Invocable: the methods keep this order, which numbers them.
struct ICallbackStatutOperation : IInterface {
  static constexpr TGUID IID = TGUID::De("{C438C2A5-8DCD-4178-A0A9-3812DA9AC11D}");

  virtual void SignalerSucces() = 0;
  virtual void SignalerEchec(const String& AErreur) = 0;
  virtual void SignalerCodeEchec(Cardinal ACode, const String& AErreur) = 0;

protected:
  ~ICallbackStatutOperation() = default;
};
