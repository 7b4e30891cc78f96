// Helper of the main-window tests: another process that asks the running instances of the executable given
// as its argument to stop.

#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"

#include <QString>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const Cardinal Message =
      GetMessageWindowsInterProcessus(QString::fromLocal8Bit(argv[1]), TypeOperationInterProcessus::OIP_ArretDemande);
  DiffuserMessageWindowsInterProcessus(Message, false);
  return 0;
}
