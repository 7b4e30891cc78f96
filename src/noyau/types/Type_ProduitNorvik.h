#pragma once
// The maker's products: none, the product family, this product, then the maker's other products and tools,
// which the console only carries (as members of sets of products) and names by their place.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeProduitNorvik : Byte {
  PZV_NONASSIGNE,
  PZV_OMBRIX,
  PZV_KIV,
  PZV_AUTRE3,
  PZV_AUTRE4,
  PZV_AUTRE5,
  PZV_AUTRE6,
  PZV_AUTRE7,
  PZV_AUTRE8,
  PZV_AUTRE9,
  PZV_AUTRE10,
  PZV_AUTRE11,
  PZV_AUTRE12,
  PZV_AUTRE13,
  PZV_AUTRE14,
  PZV_AUTRE15,
  PZV_AUTRE16,
  PZV_AUTRE17
};
BOOST_DESCRIBE_ENUM(TypeProduitNorvik, PZV_NONASSIGNE, PZV_OMBRIX, PZV_KIV, PZV_AUTRE3, PZV_AUTRE4, PZV_AUTRE5,
                    PZV_AUTRE6, PZV_AUTRE7, PZV_AUTRE8, PZV_AUTRE9, PZV_AUTRE10, PZV_AUTRE11, PZV_AUTRE12, PZV_AUTRE13,
                    PZV_AUTRE14, PZV_AUTRE15, PZV_AUTRE16, PZV_AUTRE17)

using TypeProduitsNorvik = TypeSet<TypeProduitNorvik>;

// The product's upper-case code, used in folder and pipe names; empty for PZV_NONASSIGNE.
String GetCodeProduit(TypeProduitNorvik AProduit);
// The display name: the family and this product have names of their own, the others show their code.
String GetNomProduit(TypeProduitNorvik AProduit);
