#pragma once
// Typed conveniences over the formatter's generic access: the value's type information comes from its type.

#include "objets/metainfo/DescriptionTypes.h"
#include "objets/metainfo/Formateur.h"

template <class T>
void EcrireParametre(IFormatter& AFormateur, const T& AValeur, Byte AOptions) {
  AFormateur.GetMethodesParametrees().EcrireValeur(&AValeur, AOptions, TypeInfo<T>());
}

template <class T>
void LireParametre(IFormatter& AFormateur, T& AValeur, Byte AOptions) {
  AFormateur.GetMethodesParametrees().LireValeur(&AValeur, AOptions, TypeInfo<T>());
}
