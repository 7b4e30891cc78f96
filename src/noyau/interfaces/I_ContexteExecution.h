#pragma once
// What one running process works for (an administered server, a planning, an installation), so that its
// data folder is kept apart from those of the application's other contexts.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeGenreContexteExecution : Byte { GCE_Serveur, GCE_Planning, GCE_Installation, GCE_Application };
BOOST_DESCRIBE_ENUM(TypeGenreContexteExecution, GCE_Serveur, GCE_Planning, GCE_Installation, GCE_Application)

struct IContexteExecution : IInterface {
  static constexpr TGUID IID = TGUID::De("{E6DCE300-4977-43EE-B67C-2FAC5A354AB8}");

  virtual String GetIdentifiant() = 0;
  virtual String GetLibelle() = 0;
  virtual void SetLibelle(const String& ALibelle) = 0;
  virtual TypeGenreContexteExecution GetGenre() = 0;

protected:
  ~IContexteExecution() = default;
};
