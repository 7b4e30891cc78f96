#pragma once
// The hints of the graphs carry names that come from list cells, server text included: QToolTip would read
// markup in them, so they are handed over as text shown literally, line breaks kept.

#include "plateforme/Types.h"

#include <QString>

QString TexteBulleBrut(const QString& ATexte);
