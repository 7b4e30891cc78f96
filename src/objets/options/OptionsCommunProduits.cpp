#include "objets/OptionsCommunProduits.h"

const TypeOptionsCommunProduits& OptionsCommunProduitsParDefaut() {
  static const TypeOptionsCommunProduits LDefauts;
  return LDefauts;
}

TypeOptionsCommunProduits& OptionsCommunProduits() {
  static TypeOptionsCommunProduits LOptions = OptionsCommunProduitsParDefaut();
  return LOptions;
}
