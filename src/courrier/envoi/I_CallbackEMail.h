#pragma once
// How a run of mails ended, told to whoever started it.

#include "objets/invocation/InterfaceInvocable.h"
#include "objets/serialisation/Resultat.h"

// ATrace: the trace text of the run when the sending method keeps one.
NORVIK_INTERFACE_INVOCABLE(ICallbackEMail, "{149053CA-C0B6-4DBD-970D-5B08CA2F3704}",
                           (void, SurFinEnvoi, (const IRef<IResultat>&, AResultat)(const String&, ATrace)));
