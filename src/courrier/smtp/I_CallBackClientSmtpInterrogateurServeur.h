#pragma once
// The callback of a server interrogation: what the SMTP client reports, then one summary for the user.

#include "courrier/smtp/ClientSmtp.h"

struct ICallBackClientSmtpInterrogateurServeur : ICallBackClientSmtp {
  static constexpr TGUID IID = TGUID::De("{FD9CDD2A-9033-4C53-85D2-BBD2E7589C30}");

  // Every error received in one box, one per line, or the success; then the trace file, when tracing.
  virtual void AfficherBilan() = 0;

protected:
  ~ICallBackClientSmtpInterrogateurServeur() = default;
};
