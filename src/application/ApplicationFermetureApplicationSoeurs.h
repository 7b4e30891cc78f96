#pragma once
// The variant started with "FERMETUREAPPSOEURS": finds the other running processes of the same executable
// and asks each to stop, killing it when it has not stopped within DelaiArretSoeurMs. With the switch
// "RechercherUniquement" it only counts them. It reports through the exit code: 2 when sisters were found
// in search-only mode, else 1; -500, -501, -502 for a failed initialisation, run or finalisation.

#include "application/ApplicationNorvik.h"

inline constexpr Int64 DelaiArretSoeurMs = 10000;

// The processes of this user whose executable is exactly ACheminExecutable, this one excepted.
QList<Integer> ChercherApplicationsSoeurs(const String& ACheminExecutable);
// Returns how many sister processes were found. Unless ARechercherSeulement, each is sent the stop request
// of its executable (OIP_ArretDemande), then waited for and killed if still running after the delay.
// Processes that cannot be opened are skipped.
Integer FermerApplicationsSoeurs(const String& ACheminExecutable, bool ARechercherSeulement,
                                 Int64 ADelaiMs = DelaiArretSoeurMs);

class TApplicationFermetureApplicationSoeurs final : public TApplicationNorvik {
  NORVIK_CLASSE(TApplicationFermetureApplicationSoeurs, TApplicationNorvik);

  TApplicationFermetureApplicationSoeurs() : TApplicationNorvik(nullptr, nullptr) {}

protected:
  void Initialiser() override;
  void Derouler() override;
  void SurEchecInitialisation(const String&, const String&) override;
  void SurEchecDeroulement(const String&, const String&) override;
  void SurEchecFinalisation(const String&, const String&) override;

private:
  String FCheminCompletApplication;
  bool FChercherSeulement = false;
};
