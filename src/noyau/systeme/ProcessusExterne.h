#pragma once
// Starting other programs, documents and addresses, optionally with elevation, and waiting for a program to
// end with a time-out after which it is killed. Programs get their parameters as a list, never through a
// shell. Verbs: "" and "open" run an executable file and open anything else with xdg-open; "explore" opens a
// folder with xdg-open; "runas" runs the program through pkexec. Everything runs on the calling thread.
//
// Text received from a peer is checked with SchemaUrlAutorise before it is given to OuvrirUrl: "open" runs
// an executable file.

#include "noyau/threads/I_Attente.h"
#include "noyau/systeme/I_Handle.h"

#include <QStringList>

inline constexpr TChaineRessource RS_ErreurShellExecuteEx_SDS{u"Impossible de lancer %0:s (%1:d - %2:s).",
                                                              u"RS_ErreurShellExecuteEx_SDS"};

// The exit code given to a program killed at its time-out (the system's ERROR_TIMEOUT).
inline constexpr Cardinal CodeSortieDelaiDepasse = 1460;

struct TypeResultatFinProcessus {
  Cardinal CodeSortie = 0;
  bool DelaiDepasse = false;
  bool ArretApplication = false;
};

struct IConditionAttenteFinProcessus : IConditionFinDAttente {
  static constexpr TGUID IID = TGUID::De("{B28866CB-B791-4EF8-B36D-A7C121EEDD9E}");

  virtual TypeResultatFinProcessus GetResultatFinProcessus() = 0;

protected:
  ~IConditionAttenteFinProcessus() = default;
};

// Met once the process has ended by itself, or has been killed at its time-out (exit code 1460) or because
// the application stops (exit code 0).
class TConditionAttenteFinProcessus final : public TImplemente<TObjetInterfacable, IConditionAttenteFinProcessus> {
  NORVIK_CLASSE(TConditionAttenteFinProcessus, TObjetInterfacable);

  // ADelai in ms, 0 for none.
  TConditionAttenteFinProcessus(const IRef<IHandle>& AHandle, Int64 ADelai);

  bool EstAtteinte(bool AArret, bool AInactif) override;
  TypeResultatFinProcessus GetResultatFinProcessus() override { return FResultat; }

private:
  IRef<IHandle> FHandle;
  Int64 FEcheance;
  bool FTermine = false;
  TypeResultatFinProcessus FResultat;
};

// True when the program started. With AAvecParametres, AParametres are its arguments. With AHandle, it
// receives the process handle. On failure, raises Exception RS_ErreurShellExecuteEx_SDS when ALeverSurEchec,
// else returns false.
bool LancerProgramme(const String& AProgramme, const QStringList& AParametres, const String& ADossier,
                     const String& AVerbe, bool AAvecParametres, bool ALeverSurEchec, IHandle* AHandle);

// Starts the program and waits for its end, at most ADelai ms (0: no limit); true when it ended by itself in
// time, with its exit code in ACodeSortie. At the time-out it is killed and ACodeSortie is 1460. With
// AAttente the wait goes through that service (checking at least every second, the application's windows
// disabled meanwhile) and a wait ended by the application stopping kills the program and raises
// CreerExceptionArretApplication.
bool LancerProgrammeEtAttendre(const String& AProgramme, const QStringList& AParametres, const String& ADossier,
                               const String& AVerbe, bool AAvecParametres, bool ALeverSurEchec, Cardinal& ACodeSortie,
                               IAttente* AAttente, Int64 ADelai);

// Shows a folder (a path ending in "/") in the file manager, or a file selected in its folder through the
// desktop's FileManager1 service, its folder alone when the desktop has no such service; raises when the
// folder cannot be opened.
void OuvrirDansExplorateur(const String& AChemin);

// One shell open of AFichier: true when it opened (xdg-open's verdict, waited for at most 10 s, after which
// the open is taken as started), or, for a program run directly, when it started.
bool OuvrirAvecShell(const String& AFichier, const String& AVerbe, const QStringList& AParametres,
                     const String& ADossier);

// Opens an address or a path with the default verb, trimmed; when that fails, opens "http://" followed by it
// (the second result is not reported). Does nothing for a blank text.
void OuvrirUrl(const String& AUrl);

// True for an http or https address with a host, or a mailto address: what text from a peer may open.
bool SchemaUrlAutorise(const String& AUrl);
