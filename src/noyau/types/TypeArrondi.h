#pragma once
// Rounding modes of grades. Only the type is declared: the program never rounds grades itself.

#include <boost/describe/enum.hpp>

#include <cstdint>

enum class TypeArrondi : std::uint8_t {
  PasDArrondi,
  DixiemePointSuperieur,
  QuartPointSuperieur,
  DemiPointSuperieur,
  PointSuperieur,
  DixiemePointLePlusProche,
  QuartPointLePlusProche,
  DemiPointLePlusProche,
  PointLePlusProche
};
BOOST_DESCRIBE_ENUM(TypeArrondi, PasDArrondi, DixiemePointSuperieur, QuartPointSuperieur, DemiPointSuperieur,
                    PointSuperieur, DixiemePointLePlusProche, QuartPointLePlusProche, DemiPointLePlusProche,
                    PointLePlusProche)
