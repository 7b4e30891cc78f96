/*
 * Closes the owned handle on replacement and destruction, but keeps it when given itself again.
 */
#include "noyau/systeme/I_Handle.h"

void TObjHandle::SetHandle(THandle AHandle) {
  if (AHandle == FHandle) return;
  FermerHandle(FHandle);
  FHandle = AHandle;
}

TObjHandle::~TObjHandle() { SetHandle(INVALID_HANDLE_VALUE); }

IRef<IHandle> CreerHandle(THandle AHandle) { return Creer<TObjHandle>(AHandle); }
