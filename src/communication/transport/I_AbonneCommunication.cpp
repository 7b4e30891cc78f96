/*
 * Makes the subscriber interface of the channels known as an invocable service.
 */
#include "communication/transport/I_AbonneCommunication.h"

void DeclarerMetaInfosTransport() { DeclarerServiceInvocable<IAbonneCommunication>(); }
