#pragma once
// The option wrappers of the options shared by the product family: bound to the process-wide record, or to
// a record of their own for the options of an administered server.

#include "objets/options/OptionsCommunProduits.h"
#include "objets/options/OptionsWrapperRTTI.h"

class TOptionsWrapperCommunProduits final : public TOptionsWrapperRTTI<TypeOptionsCommunProduits> {
  NORVIK_CLASSE(TOptionsWrapperCommunProduits, TOptionsWrapperRTTI<TypeOptionsCommunProduits>);

  TOptionsWrapperCommunProduits() : TOptionsWrapperRTTI(&OptionsCommunProduits(), OptionsCommunProduitsParDefaut()) {}
};

// Its record starts with every option at zero and takes only what is read into the wrapper.
class TOptionsWrapperCommunProduitsAS final : public TOptionsWrapperRTTI<TypeOptionsCommunProduits> {
  NORVIK_CLASSE(TOptionsWrapperCommunProduitsAS, TOptionsWrapperRTTI<TypeOptionsCommunProduits>);

  TOptionsWrapperCommunProduitsAS() : TOptionsWrapperRTTI(&FOptions, OptionsCommunProduitsParDefaut()) {
    RemettreAZero();
  }
  const TypeOptionsCommunProduits& Options() const { return FOptions; }

private:
  TypeOptionsCommunProduits FOptions;
};
