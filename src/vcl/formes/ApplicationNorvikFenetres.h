#pragma once
// The application level with windows: the main form made by CreerFichePrincipale and shown when the run
// starts, freed when it ends; the stack of message handlers (IPileGestionMessageSimple) registered over the
// handler that CreerGestionnaireMessageSimple gives, which the failure boxes go through; waits that disable the application's windows (every visible, enabled
// top-level window of the main thread) and enable them again; the end of the desktop session asking the
// main form, then terminating. Qt paints every widget through its own back buffer, so remote sessions need
// no buffering of their own.

#include "application/ApplicationNorvikVcl.h"

#include "plateforme/Interface.h"

struct IGestionMessageSimple;

class TCustomForm;

class TApplicationNorvikFenetres : public TApplicationNorvikVcl {
  NORVIK_CLASSE(TApplicationNorvikFenetres, TApplicationNorvikVcl);

  TApplicationNorvikFenetres(const IRef<IInformationApplication>& AInformationApplication,
                             const IRef<IContexteExecution>& AContexteExecution);

protected:
  ~TApplicationNorvikFenetres() override;

  // The loop handed to Application(), the wait service with its window hooks.
  void Initialiser() override;
  void Finaliser() override;
  // The form that becomes the main form; nullptr runs without one.
  virtual TCustomForm* CreerFichePrincipale() { return nullptr; }
  void CreerFenetrePrincipale() override;
  void LibererFenetrePrincipale() override;
  // The handler at the bottom of the stack; nil registers no stack, and messages are then answered without
  // being shown.
  virtual IRef<IGestionMessageSimple> CreerGestionnaireMessageSimple();
  void AfficherErreur(const String& AMessage) override;
  void AfficherInformation(const String& AMessage) override;

private:
  class TAttenteFenetres;
  class TSessionBureau;

  std::unique_ptr<TSessionBureau> FSession;
};

// The hooks themselves, for any wait: the windows disabled, as a list that ReactiverFenetresApplication
// takes back (enabling those that still exist) and frees; nullptr when none was disabled.
void* DesactiverFenetresApplication();
void ReactiverFenetresApplication(void* AFenetres);
