#pragma once
// The product's user spaces, numbered 0 to 255.

#include "noyau/conteneurs/EncodageSetOf.h"
#include "plateforme/Types.h"

using TypeOrdinalEspace = Byte;
using TypeOrdinauxEspaces = TypeSetOfByte;
