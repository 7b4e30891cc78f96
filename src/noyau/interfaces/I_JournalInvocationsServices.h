#pragma once
// Journal of the calls to invocable services.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Exceptions.h"
#include "plateforme/Interface.h"

struct IJournalInvocationsServices : IInterface {
  static constexpr TGUID IID = TGUID::De("{7812A69C-CBA2-4EAC-B44F-EE8B3F307E04}");

  virtual void JournaliserInvocation(const String& ANomService, const String& ANomMethode) = 0;
  virtual void JournaliserException(const Exception& AException, const TGUID& AGuidService, Integer AIndiceMethode,
                                    Integer AAutorisations) = 0;
  virtual void JournaliserTexte(const String& ATexte) = 0;

protected:
  ~IJournalInvocationsServices() = default;
};
