#pragma once
// Reports how a remote operation ended; the server calls it back through the remote-invocation layer.

#include "objets/invocation/InterfaceInvocable.h"

NORVIK_INTERFACE_INVOCABLE(ICallbackStatutOperation, "{C438C2A5-8DCD-4178-A0A9-3812DA9AC11D}",
                           (void, SignalerSucces, )                         //
                           (void, SignalerEchec, (const String&, AErreur))  //
                           (void, SignalerCodeEchec, (Cardinal, ACode)(const String&, AErreur)));
