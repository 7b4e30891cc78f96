// The administration console of the Kiv relay servers: the entry point builds the application object that
// the command line asks for, runs it and frees it; the process ends with the exit code its handlers set. Every
// variant runs in the language chosen for the console, loaded as the application initialises.

#include "CreerApplication.h"
#include "TraductionsConsole.h"

#include "application/ApplicationInstallation.h"
#include "plateforme/InitialisationApplication.h"

#include "plateforme/Possession.h"
#include "plateforme/Processus.h"
#include "vcl/formes/Application.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  PreparerApplicationQt();
  QApplication Qt(argc, argv);
  TApplicationNorvik* Creee = nullptr;
  try {
    Creee = CreerApplication();
  } catch (const Exception& AErreur) {
    std::fprintf(stderr, "%s\n", AErreur.what());
    return CodeSortieUsage;
  }
  const TPossede<TApplicationNorvik> LApplication(Creee);
  // After the libraries' own start-up routines, which the application object has chained.
  ChainerInitialisationApplication([] { ChargerTraductionsConsole(QCoreApplication::applicationFilePath()); });
  LApplication->Execute();
  return GetCodeSortieProcessus();
}
