#pragma once
// The application level with windows: the main form made by CreerFichePrincipale and shown when the run
// starts, freed when it ends; waits that disable the application's windows (every visible, enabled
// top-level window of the main thread) and enable them again; the end of the desktop session asking the
// main form, then terminating. Qt paints every widget through its own back buffer, so remote sessions need
// no buffering of their own.

#include "application/ApplicationNorvikVcl.h"

class TCustomForm;

class TApplicationNorvikFenetres : public TApplicationNorvikVcl {
  NORVIK_CLASSE(TApplicationNorvikFenetres, TApplicationNorvikVcl);

  using TApplicationNorvikVcl::TApplicationNorvikVcl;

protected:
  ~TApplicationNorvikFenetres() override;

  // The loop handed to Application(), the wait service with its window hooks.
  void Initialiser() override;
  void Finaliser() override;
  // The form that becomes the main form; nullptr runs without one.
  virtual TCustomForm* CreerFichePrincipale() { return nullptr; }
  void CreerFenetrePrincipale() override;
  void LibererFenetrePrincipale() override;

private:
  class TAttenteFenetres;
  class TSessionBureau;

  std::unique_ptr<TSessionBureau> FSession;
};

// The hooks themselves, for any wait: the windows disabled, as a list that ReactiverFenetresApplication
// takes back (enabling those that still exist) and frees; nullptr when none was disabled.
void* DesactiverFenetresApplication();
void ReactiverFenetresApplication(void* AFenetres);
