#pragma once
// The account of a peer reached straight through a local pipe, as this process's kernel gave it when the
// channel opened (SO_PEERCRED, in the channel's own description): what a peer says of itself never counts.

#include "communication/interfaces/I_Interlocuteur.h"

#include <sys/types.h>

#include <optional>

// The account of the process at the other end of the pipe channel by which AInterlocuteur reaches
// AIdentifiant; nothing when that route is not one channel of a local pipe leading straight to its process.
std::optional<uid_t> ComptePairTubeDirect(IInterlocuteur& AInterlocuteur, const TGUID& AIdentifiant);
