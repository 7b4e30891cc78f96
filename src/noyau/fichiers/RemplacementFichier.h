#pragma once
// Writing a whole file so that no reader ever sees a part of it and no symbolic link is ever followed: the
// bytes go to a new file of the same folder, made by this call alone, flushed, then renamed over the name. A
// link in the file's place is itself replaced (it may lead anywhere its author chose, another user's file
// included); what it led to is left as it was. An existing file's permissions carry over; a new file gets
// 0666 less the umask.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource RemplacementFichier_RS_EcritureImpossible_SS{
    u"Impossible d'écrire le fichier « %s » : %s", u"RemplacementFichier_RS_EcritureImpossible_SS"};

// EFCreateError naming the file and the system's reason when the new file cannot be made, written or put in
// place; the file is then as it was, and no new file is left behind.
void RemplacerFichier(const String& ANomFichier, const TBytes& AOctets);
