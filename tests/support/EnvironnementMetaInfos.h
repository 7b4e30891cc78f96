#pragma once
// Declares a library's meta-information before the first test of the executable, as a program does at
// start-up. A test that finalises the registry declares it again before it ends.

#include <gtest/gtest.h>

template <void (*Declarer)()>
class TEnvironnementMetaInfos final : public testing::Environment {
public:
  void SetUp() override { Declarer(); }
};
