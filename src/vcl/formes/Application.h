#pragma once
// The application object of the VCL layer: the main form, the end of the run, the idle handler. The
// message loop itself belongs to the application framework (TBoucleApplication); Terminate ends it when
// one runs. One per process (Application()), main thread only.

#include "plateforme/Interface.h"
#include "plateforme/Objet.h"
#include "plateforme/Types.h"

#include <functional>

class TBoucleApplication;
class TCustomForm;
struct IServiceNorvik;

// ADone arrives true; set it to false to be called again at once.
using TIdleEvent = std::function<void(TObject* ASender, bool& ADone)>;

class TApplication final {
public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The name the program gives itself; empty when it gives none.
  const String& GetName() const { return FName; }
  void SetName(const String& AName) { FName = AName; }
  TCustomForm* GetMainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* AForm) { FMainForm = AForm; }
  // The loop that Terminate ends; nullptr outside the run. The run's end (nullptr) also clears the end asked
  // for, so that the next application run in the process does not start terminated.
  void SetBoucle(TBoucleApplication* ABoucle);

  // Ends the loop, and every wait with it; without a loop, only sets the flag.
  void Terminate();
  bool GetTerminated() const { return FTerminated; }
  // The main form is minimised.
  bool EstMinimisee() const;
  // Handles the messages waiting, without blocking.
  void ProcessMessages();

  // Runs at each idle point of the loop while set, as an idle service of the application.
  void SetOnIdle(TIdleEvent AOnIdle);

private:
  class TServiceInactivite;

  String FName;
  TCustomForm* FMainForm = nullptr;
  TBoucleApplication* FBoucle = nullptr;
  bool FTerminated = false;
  TIdleEvent FOnIdle;
  IRef<IServiceNorvik> FServiceInactivite;
};

TApplication& Application();

// Before the QApplication is made: Qt's own high-DPI scaling off, so that one logical pixel is one device
// pixel; lengths are scaled by the GUI itself.
void PreparerApplicationQt();
