#pragma once
// Turns the HTML mails of a batch into mails ready for SMTP.

#include "courrier/mime/CourrierHtml.h"
#include "courrier/mime/Type_CourrierSmtp.h"

struct IConvertisseurEMail : IInterface {
  static constexpr TGUID IID = TGUID::De("{66B23102-31BF-47B3-9B2F-9743944DCC2B}");

  // One mail ready for SMTP per mail of ACourriers, in order; the sections of each mail are freed.
  // AExpediteurSubstitut replaces the account's sender when its address is not empty.
  virtual TypeCourriersSmtp Convertir(const TListeCourriersHtml& ACourriers,
                                      const TypeNomEtAdresseEMail& AExpediteurSubstitut,
                                      bool AInhiberCopieCourrier) = 0;

protected:
  ~IConvertisseurEMail() = default;
};
