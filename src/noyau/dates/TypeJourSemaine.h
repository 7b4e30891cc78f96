#pragma once
// Days of a timetable week by number, 0 to 6, and their sets (one byte, bit n for day n).

#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

enum class TypeJourSemaine : Byte { Jour0, Jour1, Jour2, Jour3, Jour4, Jour5, Jour6 };
BOOST_DESCRIBE_ENUM(TypeJourSemaine, Jour0, Jour1, Jour2, Jour3, Jour4, Jour5, Jour6)

using TypeJoursSemaine = TypeSet<TypeJourSemaine>;
