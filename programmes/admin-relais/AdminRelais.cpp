// The administration console of the Kiv relay servers: the entry point builds the application object that
// the command line asks for, runs it and frees it; the process ends with the exit code its handlers set.

#include "CreerApplication.h"

#include "application/ApplicationInstallation.h"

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
  LApplication->Execute();
  return GetCodeSortieProcessus();
}
