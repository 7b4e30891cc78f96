#pragma once
// Where an archive entry may be written: the destination folder joined to the entry's relative name, refused
// when the name could lead outside the folder (absolute, drive, "..", a link met on the way).

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource SZipNomDangereux{
    u"Extraction refusée : le nom « %s » sortirait du dossier de destination « %s »", u"SZipNomDangereux"};

// The absolute path of ANomRelatif ("/" or "\" separated) under ADossier, after creating the folders that
// lead to it. EZipException when the name is empty, absolute, has a drive or a ".." part, or when an existing
// link makes the path resolve outside ADossier; ADossier itself may be reached through a link.
String PreparerCheminExtraction(const String& ADossier, const String& ANomRelatif);
