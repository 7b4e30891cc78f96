#pragma once
// The program's resources by type and name, as Qt resources ":/<TYPE>/<NAME>": PNG pictures under "PNG",
// JPEG pictures under "JPEG", bitmaps under "BITMAP", raw data (the icon font) under "RCDATA", cursor
// pictures under "CURSOR". Names are stored in capitals and looked up without regard to case, as resource
// names are.

#include "plateforme/Types.h"

#include <QByteArray>

inline const String TypeRessourcePng = u"PNG"_s;
inline const String TypeRessourceJpeg = u"JPEG"_s;
inline const String TypeRessourceBitmap = u"BITMAP"_s;
inline const String TypeRessourceDonnees = u"RCDATA"_s;
// Cursor pictures in XPM, whose values line gives the hot spot.
inline const String TypeRessourceCurseur = u"CURSOR"_s;

String CheminRessource(const String& AType, const String& ANom);
bool RessourceExiste(const String& AType, const String& ANom);
// The whole resource; EResNotFound naming it when the program has none.
QByteArray LireRessource(const String& AType, const String& ANom);
