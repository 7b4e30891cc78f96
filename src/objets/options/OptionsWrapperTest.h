#pragma once
// The developer dialog's test wrapper: the sample record's options declared one by one rather than through
// type information, so that each kind of declaration is exercised (the Double as a Double, the sets without
// type information by their size). Bound to the process-wide sample record; its user names it.

#include "objets/options/OptionsWrapper.h"
#include "objets/options/TestOptionsParametrables.h"

class TOptionsWrapperTest final : public TOptionsWrapper {
  NORVIK_CLASSE(TOptionsWrapperTest, TOptionsWrapper);

  TOptionsWrapperTest() : FDefauts(TestOptionsParametrablesParDefaut()) {}
  void DeclarerOptions(bool ARelire) override;

private:
  // The declarations take the defaults by reference.
  TypeTestOptionsParametrables FDefauts;
};
