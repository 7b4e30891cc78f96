#include "gui/serveurs/ApplicationServeursFenetres.h"

#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "vcl/formes/Application.h"

IRef<IProgression> TApplicationServeursFenetres::CreerFenetrePatience(TZvPatienceOptions AOptions,
                                                                      const String& ACaption) {
  return ::CreerFenetrePatience(AOptions, ACaption);
}

bool TApplicationServeursFenetres::EstMinimisee() { return Application().EstMinimisee(); }

void TApplicationServeursFenetres::Terminer() { Application().Terminate(); }
