#pragma once
// The relay server's remote service of mail profiles. Each failure comes back as an exception with its
// message. AjouterProfil: the console sends an empty Identifiant, the server assigns one.

#include "messagerie/profils/ProfilsMessagerieDistants.h"
#include "objets/invocation/InterfaceInvocable.h"

NORVIK_INTERFACE_INVOCABLE(IServiceProfilsMessagerie, "{1330864F-3299-43DA-BD1D-46D3CA183B87}",
                           (TArrayProfilMessagerie, RecupererListe, )                     //
                           (void, AjouterProfil, (const TypeProfilMessagerie&, AProfil))  //
                           (void, ModifierProfil,
                            (const String&, AIdentifiant)(const TypeProfilMessagerie&, AProfil))  //
                           (void, SupprimerProfil, (const String&, AIdentifiant)));
