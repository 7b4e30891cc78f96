#pragma once
// How a progress indicator animates, and what its caption shows.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TProgressionAnimation : Byte {
  at3CarresAdmin,
  atRotate,
  atAlternate,
  atSpeedVariation,
  atComboPapillon,
  atComboAbeille,
  atCarreNorvik
};
BOOST_DESCRIBE_ENUM(TProgressionAnimation, at3CarresAdmin, atRotate, atAlternate, atSpeedVariation, atComboPapillon,
                    atComboAbeille, atCarreNorvik)

enum class TProgressCaption : Byte { pcPerCent, pcElapsed, pcMinMax };
BOOST_DESCRIBE_ENUM(TProgressCaption, pcPerCent, pcElapsed, pcMinMax)

using TProgressCaptions = TypeSet<TProgressCaption>;
