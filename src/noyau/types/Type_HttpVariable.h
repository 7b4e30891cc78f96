/*
 * Defines the tags that tell which type a web page variable has, and describes them for
 * Boost.Describe. Ordinals come from position alone, from 0 to 27, which is why retired tags stay
 * in the list.
 */
#pragma once
// Value types of the variables exchanged with the web pages. The _Inutilise values are no longer used but
// keep their ordinals.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeHttpVariable : Byte {
  TypeHttpCategorie,
  TypeHttpCardinal,
  TypeHttpBoolean,
  TypeHttpString,
  TypeHttpColor,
  // Removing this entry, ordinal 5, would move TypeHttpDateTime from 7 to 6 and shift the tags
  // after it as well.
  TypeHttpAlignment_Inutilise,
  TypeHttpFontStyles_Inutilise,
  TypeHttpDateTime,
  TypeHttpDomaine,
  TypeHttpTraduction,
  TypeHttpNote,
  TypeHttpEnsembleCardinal,
  _TypeHttpLongNote_Inutilise,
  TypeHttpDouble,
  TypeHttpArrondi,
  TypeHttpEnsemble,
  TypeHttpIP,
  TypeHttpUrl,
  TypeHttpSetOf_MrFiche,
  _TypeHttpDoubleNote_Inutilise,
  TypeHttpInteger,
  TypeHttpHtml,
  _TypeHttpJSON_Inutilise,
  TypeHttpChaineBrute,
  TypeHttpElement,
  TypeHttpFichierBase64,
  TypeHttpEnsembleNombre,
  // A new tag goes after this one, to leave the existing ordinals alone, and into the description
  // below.
  TypeHttpHtmlSafe
};
BOOST_DESCRIBE_ENUM(TypeHttpVariable, TypeHttpCategorie, TypeHttpCardinal, TypeHttpBoolean, TypeHttpString,
                    TypeHttpColor, TypeHttpAlignment_Inutilise, TypeHttpFontStyles_Inutilise, TypeHttpDateTime,
                    TypeHttpDomaine, TypeHttpTraduction, TypeHttpNote, TypeHttpEnsembleCardinal,
                    _TypeHttpLongNote_Inutilise, TypeHttpDouble, TypeHttpArrondi, TypeHttpEnsemble, TypeHttpIP,
                    TypeHttpUrl, TypeHttpSetOf_MrFiche, _TypeHttpDoubleNote_Inutilise, TypeHttpInteger, TypeHttpHtml,
                    _TypeHttpJSON_Inutilise, TypeHttpChaineBrute, TypeHttpElement, TypeHttpFichierBase64,
                    TypeHttpEnsembleNombre, TypeHttpHtmlSafe)
