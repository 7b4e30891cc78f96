#pragma once
// Rights of the data that several users of the machine share: the application's own group owns it, with every
// right for its owner and that group and none for others (folders 2770, so that new entries take the group;
// files 0660). Rights are never widened to every user of the machine.

#include "plateforme/Types.h"

inline const String GroupeApplication = u"norvik"_s;

// Gives AChemin to AGroupe with the shared mode; unless AForce, does nothing when it already has both.
// A symbolic link is refused (ELOOP), never followed. Answers 0 or the errno code of the step that failed
// (ENOENT for an unknown group). Never raises.
Integer AccorderControleGroupeApplication(const String& AChemin, bool AForce,
                                          const String& AGroupe = GroupeApplication);

// For a file holding secrets: shared with the application's group, or readable by its owner alone when that
// group does not exist. Never raises.
void ProtegerFichierSecret(const String& ANomFichier);
