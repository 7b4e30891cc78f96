// Helper of the inter-process message tests: another instance of "a program" that asks the instances of its
// own executable to stop ("session" as first argument: with its session), then prints the message number.
// With "recevoir" it is an instance that receives the message instead: it prints the number once its socket
// is bound, then runs until it is killed.

#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"
#include "noyau/fichiers/SurchargeRepertoires.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool Session = argc > 1 && std::strcmp(argv[1], "session") == 0;
  const bool Recevoir = argc > 1 && std::strcmp(argv[1], "recevoir") == 0;
  const Cardinal Message =
      GetMessageWindowsInterProcessus(CheminExecutableCourant(), TypeOperationInterProcessus::OIP_ArretDemande);
  if (Recevoir) {
    const QCoreApplication Application(argc, argv);
    TRecepteurMessagesInterProcessus Recepteur([](Cardinal, Cardinal) {});
    AutoriserMessagesWindows(Recepteur, {Message});
    std::printf("%u\n", Message);
    std::fflush(stdout);
    return QCoreApplication::exec();
  }
  DiffuserMessageWindowsInterProcessus(Message, Session);
  std::printf("%u\n", Message);
  return 0;
}
