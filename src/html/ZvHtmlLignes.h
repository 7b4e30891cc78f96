#pragma once
// The line model of the layout: the record of the lines of an aligned block, which measuring writes and
// painting replays. The document's own line state and its page breaks are in the same unit.

#include "plateforme/Types.h"

// One line of an aligned block: the shift of the line, and for justification the extra pixels after every
// word and the number of words that get one more.
struct TypeLineInfo {
  Integer LineOffsetX = 0;
  Integer WordSpacingX = 0;
  Integer LineModulo = 0;
  Integer TmpLineModulo = 0;
};
