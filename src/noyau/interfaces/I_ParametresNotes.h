#pragma once
// The grade settings of the school: the general scale, whether congratulation marks are shown and how many
// decimals a grade is entered with. Grade cells of the lists read them when they are built.

#include "noyau/types/TypeNote.h"
#include "plateforme/Interface.h"

struct IParametresNotes : IInterface {
  static constexpr TGUID IID = TGUID::De("{2E7A4C19-5B63-4F0D-9A8E-71C3D2B4E6F5}");

  virtual TypeNote GetBaremeGeneral() const = 0;
  virtual bool GetAvecFelicitations() const = 0;
  virtual Integer GetNbDecimalesASaisir() const = 0;

protected:
  ~IParametresNotes() = default;
};
