/*
 * Registers, by type, the three wrappers bound to process-wide records; the wrappers that hold a
 * record of their own are not registered.
 */
#include "objets/options/OptionsWrapperAdminServeur.h"

#include "objets/options/OptionsWrapperCommunProduits.h"
#include "objets/options/OptionsWrapperLibrairies.h"

void RecenserOptionsWrappersObjets() {
  RecenserOptionsWrapper<TOptionsWrapperLibrairies>();
  RecenserOptionsWrapper<TOptionsWrapperAdminServeur>();
  RecenserOptionsWrapper<TOptionsWrapperCommunProduits>();
}
