#pragma once
// Rules of the postal-mail service that the print preview follows.

#include "plateforme/Types.h"

// Whether a document is too long for the postal-mail address frame, which the print preview draws only when
// this is false. A landscape document, or one already above five sheets, counts one sheet more.
bool DepasseCinqFeuillesMaileva(Integer ANombrePages, bool ARectoVerso, bool APaysage);
