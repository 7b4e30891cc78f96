#pragma once
// Where the named pipes live: a pipe "\\.\pipe\<name>" is a local socket file in a private folder, the
// user's runtime folder (root without one: /run), under a digest of its lower-cased name, since pipe
// names ignore case and may be longer than a socket path.

#include "plateforme/Types.h"

inline constexpr char PrefixeTube[] = R"(\\.\pipe\)";

// The private folder of the pipes' socket files.
String DossierTubes();
// The socket file of a pipe; empty for a name that does not begin with the prefix or has nothing after it.
String CheminSocketTube(const String& ANomTube);
// The JSON description of a pipe's channel, ARole "server" or "client", the name's backslashes doubled;
// false, for a refused channel, when the peer runs under another account than ours or root.
bool DecrireCanalTube(int ADescripteur, const String& ARole, const String& ANomTube, Int64 ACanal,
                      String& ADescription);
