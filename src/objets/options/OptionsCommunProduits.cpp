/*
 * Builds the constant defaults and the modifiable record at first use, the second copied from the
 * first.
 */
#include "objets/options/OptionsCommunProduits.h"

const TypeOptionsCommunProduits& OptionsCommunProduitsParDefaut() {
  static const TypeOptionsCommunProduits Defauts;
  return Defauts;
}

TypeOptionsCommunProduits& OptionsCommunProduits() {
  static TypeOptionsCommunProduits LOptions = OptionsCommunProduitsParDefaut();
  return LOptions;
}
