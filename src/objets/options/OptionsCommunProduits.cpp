#include "objets/options/OptionsCommunProduits.h"

const TypeOptionsCommunProduits& OptionsCommunProduitsParDefaut() {
  static const TypeOptionsCommunProduits LDefauts;
  return LDefauts;
}

TypeOptionsCommunProduits& OptionsCommunProduits() {
  static TypeOptionsCommunProduits LOptions = OptionsCommunProduitsParDefaut();
  return LOptions;
}
