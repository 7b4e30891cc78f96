#pragma once
// Where the named pipes live: a pipe "\\.\pipe\<name>" is a local socket file in a folder, under a digest of
// its lower-cased name, since pipe names ignore case and may be longer than a socket path. A pipe of this
// account is in a private folder, the user's runtime folder (root without one: /run). A pipe that joins
// accounts (a machine service and the consoles of its administrators) is declared a machine pipe: it lives
// in the machine pipe folder, which the machine settings name and the installer gives to the application's
// group (2770), and its peers may also be members of that group.

#include "plateforme/Types.h"

inline constexpr char PrefixeTube[] = R"(\\.\pipe\)";

// The key of the local machine and its value naming the machine pipe folder.
inline const String CleTubesMachine = u"SOFTWARE\\Norvik\\Tubes"_s;
inline const String ValeurDossierTubesMachine = u"Dossier"_s;
inline const String DossierTubesMachineParDefaut = u"/run/norvik/tubes"_s;

// The private folder of the pipes' socket files.
String DossierTubes();
// The machine pipe folder, read from the machine settings at each call.
String DossierTubesMachine();
// From now on, in this process, the pipe ANomTube is a machine pipe. Any thread.
void DeclarerTubeMachine(const String& ANomTube);
bool EstTubeMachine(const String& ANomTube);
// From now on, in this process, a client of the pipe ANomTube accepts only a server that runs as root or
// under the account ACompte (looked up at each connection): a machine service whose answers are trusted.
void DeclarerCompteServeurTube(const String& ANomTube, const String& ACompte);
// The socket file of a pipe; empty for a name that does not begin with the prefix or has nothing after it.
String CheminSocketTube(const String& ANomTube);
// Makes the private folder of the pipe's socket file, or checks the machine pipe folder: a folder (not a
// link) of this account or of root, that no account outside its group may write. 0 or the errno code.
Integer PreparerDossierTube(const String& ANomTube);
// The JSON description of a pipe's channel, ARole "server" or "client", the name's backslashes doubled, with
// "uid" the account of the process at the other end as the kernel gives it (SO_PEERCRED);
// false, for a refused channel, when the peer runs under another account than ours or root, or, on a
// machine pipe, than a member of the application's group; on the client end of a pipe whose server's
// account was declared, when the peer is neither root nor that account.
bool DecrireCanalTube(int ADescripteur, const String& ARole, const String& ANomTube, Int64 ACanal,
                      String& ADescription);
