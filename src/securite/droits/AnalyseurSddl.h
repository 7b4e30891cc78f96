#pragma once
// Security-descriptor texts (SDDL) read into file-mode bits: owner, group and other classes, rwx each.
// The accounts map to classes as follows: everyone, authenticated, interactive and local users to all
// three; the owner, the creator, SYSTEM and the administrators to the owner class; network logons and the
// anonymous account to none (the objects are local). Generic and file rights map to r, w and x; the other
// rights grant nothing here. Deny entries win over allow entries of the same class, as in a canonical ACL.

#include "plateforme/Types.h"

struct TDescripteurSecurite {
  // "D:NO_ACCESS_CONTROL": every account may open the object (mode 0777).
  bool DaclNulle = false;
  // Without a DACL the creator's default applies: the owner alone (0700).
  Cardinal Mode = 0;
};

// False with a French description of the first fault in AErreur (what and at which position).
bool AnalyserSddl(const String& ASddl, TDescripteurSecurite& ADescripteur, String& AErreur);
