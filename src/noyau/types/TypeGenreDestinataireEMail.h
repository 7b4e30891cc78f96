#pragma once
// Kinds of recipients of a mail: direct, copy, blind copy.

#include <boost/describe/enum.hpp>

#include <cstdint>

enum class TypeGenreDestinataireEMail : std::uint8_t { gdeDirect, gdeEnCopie, gdeEnCopieCachee };
BOOST_DESCRIBE_ENUM(TypeGenreDestinataireEMail, gdeDirect, gdeEnCopie, gdeEnCopieCachee)
