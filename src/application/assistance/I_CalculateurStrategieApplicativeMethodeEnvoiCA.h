#pragma once
// The application's way of sending support requests, set once for the process while the application
// initialises (the console forces the contact web service). Main thread.

#include "application/assistance/Type_StrategieMethodeEnvoiCA.h"
#include "plateforme/Interface.h"

struct ICalculateurStrategieApplicativeMethodeEnvoiCA : IInterface {
  static constexpr TGUID IID = TGUID::De("{D580BADC-5068-40FB-B6A3-93C65EAA1637}");

  virtual TypeStrategieMethodeEnvoiCA GetStrategie() = 0;

protected:
  ~ICalculateurStrategieApplicativeMethodeEnvoiCA() = default;
};

// The process-wide calculator; nil for none.
IRef<ICalculateurStrategieApplicativeMethodeEnvoiCA> GetCalculateurStrategieApplicativeMethodeEnvoiCA();
void SetCalculateurStrategieApplicativeMethodeEnvoiCA(
    const IRef<ICalculateurStrategieApplicativeMethodeEnvoiCA>& ACalculateur);
