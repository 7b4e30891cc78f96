#pragma once
// Linguistic string comparers: ICU collators when the library option ComparaisonsParIcu is on, the
// process's own comparison (plateforme/Locale.h) otherwise. Registered by the application's base level.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QStringView>

// Also the value of ICU's strength attribute.
enum class TypeForceComparaison : Integer {
  FC_Primaire = 0,    // accents and case ignored
  FC_Secondaire = 1,  // case ignored
  FC_Identique = 15,  // everything counts
};

struct IComparateurChaines : IInterface {
  static constexpr TGUID IID = TGUID::De("{0E6A3F58-92B1-4C7D-A1E4-5B8F2D9C6A03}");

  // Negative, zero or positive.
  virtual Integer Compare(QStringView A, QStringView B) = 0;

protected:
  ~IComparateurChaines() = default;
};

struct IGestionIcu : IInterface {
  static constexpr TGUID IID = TGUID::De("{7C2D9B14-6E0A-4F83-B5C1-3A9E8D0F2B67}");

  virtual bool EstIcuCharge() = 0;
  // ALcid: a Windows locale identifier (0x040C for French of France, 127 for the invariant locale).
  virtual IRef<IComparateurChaines> CreerComparateurLcid(TypeForceComparaison AForce, Cardinal ALcid) = 0;
  // ALocale: "fr-FR", "fr_FR"; "" for the invariant (root) locale.
  virtual IRef<IComparateurChaines> CreerComparateur(TypeForceComparaison AForce, const String& ALocale) = 0;

protected:
  ~IGestionIcu() = default;
};
