// Helper of the inter-process message tests: another instance of "a program" that asks the instances of its
// own executable to stop ("session" as first argument: with its session), then prints the message number.

#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"
#include "noyau/fichiers/SurchargeRepertoires.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool Session = argc > 1 && std::strcmp(argv[1], "session") == 0;
  const Cardinal Message =
      GetMessageWindowsInterProcessus(CheminExecutableCourant(), TypeOperationInterProcessus::OIP_ArretDemande);
  DiffuserMessageWindowsInterProcessus(Message, Session);
  std::printf("%u\n", Message);
  return 0;
}
