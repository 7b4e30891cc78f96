#pragma once
// The event-log writer registered as IJournalEvenements: one entry per event, its source named after the
// running executable and the application's vintage. The event identifier is 10 for the category
// "Application", 1 otherwise; the category number is always 0.

#include "noyau/systeme/I_JournalEvenements.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <memory>

class TEventLogger;

// The log viewer that AfficherObservateurEvenements starts (it reads the journal, where syslog entries go).
inline constexpr char16_t ProgrammeObservateurEvenements[] = u"gnome-logs";

class TJournalEvenementsWindows final : public TImplemente<TObjetInterfacable, IJournalEvenements> {
  NORVIK_CLASSE(TJournalEvenementsWindows, TObjetInterfacable);

  explicit TJournalEvenementsWindows(const String& AMillesime);
  ~TJournalEvenementsWindows() override;

  void EcrireEvenement(const String& ACategorie, const String& APriorite, const String& ATexte1,
                       const String& ATexte2) override;
  // Raises RS_ErreurShellExecuteEx_SDS when the viewer is not installed or does not start.
  bool AfficherObservateurEvenements() override;

private:
  std::unique_ptr<TEventLogger> FEventLogger;
};
