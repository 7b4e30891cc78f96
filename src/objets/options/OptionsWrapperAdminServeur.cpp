#include "objets/OptionsWrapperAdminServeur.h"

#include "objets/OptionsWrapperCommunProduits.h"
#include "objets/OptionsWrapperLibrairies.h"

void RecenserOptionsWrappersObjets() {
  RecenserOptionsWrapper<TOptionsWrapperLibrairies>();
  RecenserOptionsWrapper<TOptionsWrapperAdminServeur>();
  RecenserOptionsWrapper<TOptionsWrapperCommunProduits>();
}
