#pragma once
// The update settings of one application, as its update client keeps them and a relay sends them to the
// console: the options (a one-byte set), the hour of the fixed-hour update and the update at start-up.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

enum class TypeOptionSvcMaj : Byte { osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion };
BOOST_DESCRIBE_ENUM(TypeOptionSvcMaj, osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion)

using TypeOptionsSvcMaj = TypeSet<TypeOptionSvcMaj>;

struct TypeParamClientSvcMaj {
  TypeOptionsSvcMaj OptionsMaj;
  // Minutes after local midnight.
  Integer HeureMaj = 0;
  bool MajDemarrage = false;

  bool operator==(const TypeParamClientSvcMaj&) const = default;
};
BOOST_DESCRIBE_STRUCT(TypeParamClientSvcMaj, (), (OptionsMaj, HeureMaj, MajDemarrage))
