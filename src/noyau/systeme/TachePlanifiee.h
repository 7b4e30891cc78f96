#pragma once
// Tasks that run at a start date and then every period, either on a timer of their own or checked by the
// application's scheduled-task service (IServiceTachesPlanifiees) on each pass of a trigger. Set the dates
// and the period before activating a task: changing them does not re-arm the timer. Main thread only: the
// timer's tick and the application's services both run there. Dates are read from THorlogeApplication.

#include "noyau/systeme/I_ServiceTachesPlanifiees.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/DateHeure.h"
#include "plateforme/RefFaible.h"

#include <memory>

class QTimer;

struct ITachePlanifiee : ITachePlanifieeMin {
  static constexpr TGUID IID = TGUID::De("{F1DF3CB4-DF40-464E-8101-F9A0A39EEBBA}");

  // 0: not scheduled.
  virtual TDateTime GetDateDepart() = 0;
  // Also the next due time.
  virtual void SetDateDepart(TDateTime ADateDepart) = 0;
  virtual bool GetActif() = 0;
  virtual void SetActif(bool AActif) = 0;
  virtual bool GetExecutionImmediate() = 0;
  // True: active, run once, starting now.
  virtual void SetExecutionImmediate(bool AExecutionImmediate) = 0;
  virtual bool GetExecutionUnique() = 0;
  // True: period 0 and active.
  virtual void SetExecutionUnique(bool AExecutionUnique) = 0;
  // In days; 0: the task runs once, then deactivates itself.
  virtual TDateTime GetPeriode() = 0;
  virtual void SetPeriode(TDateTime APeriode) = 0;
  // The task's work.
  virtual void ExecuterTache() = 0;

protected:
  ~ITachePlanifiee() = default;
};

// The timer interval in ms for a task armed at AMaintenant: the delay to the first point of the grid
// ADateDepart + k x APeriode after AMaintenant (ADateDepart itself when it is still ahead), one second when
// the period or the next due time is 0 or when the delay rounds to 0, plus a margin of 5 % of the delay, at
// most 60000 ms, so that the tick comes after the due time.
Int64 IntervalleTimerTachePlanifiee(TDateTime ADateDepart, TDateTime APeriode, TDateTime AProchaineExecution,
                                    TDateTime AMaintenant);

class TTachePlanifiee : public TImplemente<TObjetInterfacable, ITachePlanifiee> {
  NORVIK_CLASSE(TTachePlanifiee, TObjetInterfacable);

  // With AParService, the task joins the scheduled-task service of ADeclenchement, found in the extension
  // registry (raises when it is not registered); otherwise it gets a disabled timer. Inactive at creation.
  TTachePlanifiee(bool AParService, bool ALibererAutomatiquement, TypeDeclenchementServiceNorvik ADeclenchement);
  ~TTachePlanifiee() override;

  // Runs the task once it is more than 0.000001 day past its next due time; the next one is then the first
  // grid point after now: missed periods are skipped, not caught up.
  void ExecuterSiEchue() override;

  TDateTime GetDateDepart() override { return FDateDepart; }
  void SetDateDepart(TDateTime ADateDepart) override;
  bool GetActif() override { return FActif; }
  // True re-arms the timer; false disables it.
  void SetActif(bool AActif) override;
  bool GetExecutionImmediate() override { return FExecutionImmediate; }
  void SetExecutionImmediate(bool AExecutionImmediate) override;
  bool GetExecutionUnique() override { return FExecutionUnique; }
  void SetExecutionUnique(bool AExecutionUnique) override;
  TDateTime GetPeriode() override { return FPeriode; }
  void SetPeriode(TDateTime APeriode) override { FPeriode = APeriode; }

  TDateTime GetProchaineExecution() const { return FProchaineExecution; }
  // The timer's interval in ms; 0 when it is off or in service mode.
  Int64 IntervalleTimer() const;

protected:
  // Told about an Exception raised by ExecuterTache; the schedule goes on as after a run. Nothing here.
  virtual void SurErreur(const Exception& AException);

private:
  class TDelegue;

  void ProgrammerTimer();
  void SurTimer();

  TypeDeclenchementServiceNorvik FDeclenchement;
  IRef<IServiceTachesPlanifiees> FService;
  TCibleRefsFaibles<TTachePlanifiee> FCible{this};
  IRef<TDelegue> FDelegue;
  TDateTime FDateDepart;
  TDateTime FProchaineExecution;
  bool FActif = false;
  bool FExecutionImmediate = false;
  bool FExecutionUnique = false;
  TDateTime FPeriode;
  std::unique_ptr<QTimer> FTimer;
  bool FParService;
};
