#pragma once
// What became of the mails of a run.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QStringList>

struct IResultatEnvoiCourriersHtml : IInterface {
  static constexpr TGUID IID = TGUID::De("{E70DECF3-9552-4D84-996C-45F0BE445CBE}");

  virtual Integer GetNombreSucces() = 0;
  virtual Integer GetNombreEchecs() = 0;
  // Sorted, each once.
  virtual QStringList GetDestinatairesEnEchec() = 0;

protected:
  ~IResultatEnvoiCourriersHtml() = default;
};
