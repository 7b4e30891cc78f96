#pragma once
// The line record of an aligned block, which measuring writes and painting replays (THtmlBlock). The line
// state and the page breaks of the layout are the document's state's (EtatDocumentHtml).

#include "plateforme/Types.h"

// One line of an aligned block: the shift of the line, and for justification the extra pixels after every
// word and the number of words that get one more.
struct TypeLineInfo {
  Integer LineOffsetX = 0;
  Integer WordSpacingX = 0;
  Integer LineModulo = 0;
  Integer TmpLineModulo = 0;
};
