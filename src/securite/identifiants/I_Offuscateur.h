#pragma once
// Something that masks bytes and unmasks them again; the operations journal keeps one when it must store
// sensitive bytes.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IOffuscateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{10C9E3DE-38CE-4892-B46E-E4DBED9BAC08}");

  virtual TBytes Offusquer(const TBytes& AClair) = 0;
  // Raises when AOffusque is damaged.
  virtual TBytes Desoffusquer(const TBytes& AOffusque) = 0;

protected:
  ~IOffuscateur() = default;
};
