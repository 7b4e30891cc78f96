#include "noyau/types/TypeArrondi.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

namespace {

// Names and ordinals travel in serialised forms.
TEST(TypeArrondi, ModesDecrits) {
  EXPECT_STREQ(boost::describe::enum_to_string(TypeArrondi::QuartPointLePlusProche, nullptr), "QuartPointLePlusProche");
  EXPECT_EQ(static_cast<int>(TypeArrondi::PointLePlusProche), 8);
}

}  // namespace
