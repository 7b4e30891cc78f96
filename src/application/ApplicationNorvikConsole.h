#pragma once
// The console-mode base of the applications without windows: blocking waits that serve the idle services,
// and failures reported as one line on the standard output with the process's exit code.

#include "application/ApplicationNorvik.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource RS_EchecInitialisation_SS{u"Échec à l'initialisation - [%s] %s",
                                                            u"RS_EchecInitialisation_SS"};
inline constexpr TChaineRessource RS_EchecDeroulement_SS{u"Échec - [%s] %s", u"RS_EchecDeroulement_SS"};
inline constexpr TChaineRessource RS_EchecFinalisation_SS{u"Échec à la finalisation - [%s] %s",
                                                          u"RS_EchecFinalisation_SS"};

class TApplicationNorvikConsole : public TApplicationNorvik {
  NORVIK_CLASSE(TApplicationNorvikConsole, TApplicationNorvik);

  using TApplicationNorvik::TApplicationNorvik;

protected:
  // After the base: the console wait as IAttente.
  void Initialiser() override;
  // Removes IAttente, then the base.
  void Finaliser() override;
  // Exit codes 1, 2 and 3.
  void SurEchecInitialisation(const String& AClasse, const String& AMessage) override;
  void SurEchecDeroulement(const String& AClasse, const String& AMessage) override;
  void SurEchecFinalisation(const String& AClasse, const String& AMessage) override;
};
