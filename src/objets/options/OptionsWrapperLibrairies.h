#pragma once
// The option wrappers of the libraries' options: bound to the process-wide record, or to a record of their
// own for the options of an administered server.

#include "objets/options/OptionsLibrairies.h"
#include "objets/options/OptionsWrapperRTTI.h"

class TOptionsWrapperLibrairies final : public TOptionsWrapperRTTI<TypeOptionsLibrairies> {
  NORVIK_CLASSE(TOptionsWrapperLibrairies, TOptionsWrapperRTTI<TypeOptionsLibrairies>);

  TOptionsWrapperLibrairies() : TOptionsWrapperRTTI(&OptionsLibrairies(), OptionsLibrairiesParDefaut()) {}
};

// Its record starts with every option at zero and takes only what is read into the wrapper.
class TOptionsWrapperLibrairiesAS final : public TOptionsWrapperRTTI<TypeOptionsLibrairies> {
  NORVIK_CLASSE(TOptionsWrapperLibrairiesAS, TOptionsWrapperRTTI<TypeOptionsLibrairies>);

  TOptionsWrapperLibrairiesAS() : TOptionsWrapperRTTI(&FOptions, OptionsLibrairiesParDefaut()) { RemettreAZero(); }
  const TypeOptionsLibrairies& Options() const { return FOptions; }

private:
  TypeOptionsLibrairies FOptions;
};
