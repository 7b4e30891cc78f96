#pragma once
// The proxy settings of an HTTP session, and the machine-wide default that sessions of access type 0 use.
// The default is a key of the machine's registry store, shared by every process of the machine.

#include "plateforme/Types.h"

#include <QStringView>

// Access types.
inline constexpr Cardinal WINHTTP_ACCESS_TYPE_DEFAULT_PROXY = 0;
inline constexpr Cardinal WINHTTP_ACCESS_TYPE_NO_PROXY = 1;
inline constexpr Cardinal WINHTTP_ACCESS_TYPE_NAMED_PROXY = 3;
inline constexpr Cardinal WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY = 4;

// The key of the machine's default and its values (REG_DWORD, REG_SZ, REG_SZ).
inline constexpr QStringView CleConfigProxyParDefaut = u"SOFTWARE\\Norvik\\ConfigProxyHttp";
inline constexpr QStringView ValeurGenreConfigProxy = u"GenreConfig";
inline constexpr QStringView ValeurServeurProxy = u"ServeurProxy";
inline constexpr QStringView ValeurPasDeProxyPour = u"PasDeProxyPour";

struct TypeInfoProxyHttp {
  Cardinal GenreConfig = WINHTTP_ACCESS_TYPE_DEFAULT_PROXY;
  // Proxy list (Type_ProxiesHttp.h); empty when none.
  String ServeurProxy;
  // Bypass list: names or patterns with "*", and "<local>" for the names without a dot; ";" or blanks between.
  String PasDeProxyPour;

  // The machine's default; no proxy while it was never written. A key that cannot be read raises
  // EExceptionWinhttp with "WinHttpGetDefaultProxyConfiguration".
  static TypeInfoProxyHttp GetConfigProxyParDefaut();
  // A refusal (the machine's hive not writable by this process) raises EExceptionWinhttp with
  // "WinHttpSetDefaultProxyConfiguration".
  static void SetConfigProxyParDefaut(const TypeInfoProxyHttp& AInfoProxy);

  // Case counts.
  friend bool operator==(const TypeInfoProxyHttp&, const TypeInfoProxyHttp&) = default;
};
