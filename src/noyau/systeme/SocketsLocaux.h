#pragma once
// What the local sockets of this system share: the runtime folder, private folders for socket files, the
// address of a socket file, and the check of a connected peer's account. Any thread.

#include "plateforme/Types.h"

#include <sys/types.h>

struct sockaddr_un;

// $XDG_RUNTIME_DIR, else the runtime folder of the platform.
String DossierRuntime();

// Creates the folder with mode 0700 when it is missing; 0 when it exists and is a folder of this account,
// else the error (errno, or EACCES for a folder that is not ours or not a folder). Creates no parent.
Integer CreerDossierPrive(const String& AChemin);

// False when the path does not fit in a socket address.
bool RemplirAdresseUnix(const QByteArray& AChemin, sockaddr_un& AAdresse);

// The account of the process at the other end of a connected local socket (SO_PEERCRED), and its group when
// AGroupe is given; false when the kernel does not give them.
bool LireComptePair(int ADescripteur, uid_t& ACompte, gid_t* AGroupe = nullptr);

// A peer is trusted when it runs under this process's account, or as root (a machine service).
bool EstComptePairAutorise(uid_t ACompte);
