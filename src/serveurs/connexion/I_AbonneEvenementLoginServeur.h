#pragma once
// What a server object tells about its logins, in this order: the login remembered, the server's user base
// ready, a login made, a log-out.

#include "communication/sessions/I_GestionSessionsUtilisateurs.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "securite/identifiants/IdentifiantsOffusquesDistants.h"

NORVIK_INTERFACE_INVOCABLE(IAbonneEvenementLoginServeurAdministre, "{09C52222-472F-46F2-9C2A-C4B98436B408}",
                           (void, SurMemorisationLogin, (const TypeLoginOffusque&, ALogin))  //
                           (void, SurServeurBaseUtilisateursPret, )                          //
                           (void, SurReussiteLogin,
                            (const TypeLoginOffusque&, ALogin)  //
                            (const TypeIdSession&, AIdSession)  //
                            (Cardinal, AIdentUtilisateur))      //
                           (void, SurDeLogin, (bool, ASurVerrouillage)));
