/*
 * Keeps the process-wide application state and links it to the application framework. Terminate
 * records the end of the run and passes it to the loop that SetBoucle stored, if there is one. The
 * idle handler is reached through a small service, which SetOnIdle adds to the framework's list or
 * takes out of it.
 */
#include "vcl/formes/Application.h"

#include "vcl/formes/Forms.h"

#include "application/BoucleApplication.h"
#include "application/ServicesApplication.h"

#include <QCoreApplication>

class TApplication::TServiceInactivite final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceInactivite, TServiceNorvikNonReentrant);

  explicit TServiceInactivite(TApplication& AApplication)
      : TServiceNorvikNonReentrant(true), FApplication(AApplication) {}

  bool Executer() override {
    bool Termine = true;
    // Termine stays true when the handler leaves it alone, and the sender passed is nullptr.
    if (FApplication.FOnIdle) FApplication.FOnIdle(nullptr, Termine);
    return Termine;
  }

private:
  TApplication& FApplication;
};

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

void TApplication::SetBoucle(TBoucleApplication* ABoucle) {
  FBoucle = ABoucle;
  if (!ABoucle) FTerminated = false;
}

void TApplication::Terminate() {
  FTerminated = true;
  if (FBoucle) FBoucle->Terminer();
}

bool TApplication::EstMinimisee() const { return FMainForm && FMainForm->isMinimized(); }

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::SetOnIdle(TIdleEvent AOnIdle) {
  FOnIdle = std::move(AOnIdle);
  // Replacing one handler by another keeps the registered service, which reads FOnIdle at each
  // run.
  if (FOnIdle && !FServiceInactivite) {
    FServiceInactivite = Creer<TServiceInactivite>(*this);
    TServicesApplication::Ajouter(FServiceInactivite.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                  TypePrioriteServiceNorvik::psiIndifferent, true);
  } else if (!FOnIdle && FServiceInactivite) {
    // The list is given the pointer to remove while FServiceInactivite still holds the object.
    TServicesApplication::Enlever(FServiceInactivite.Get());
    FServiceInactivite = nullptr;
  }
}

void PreparerApplicationQt() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }

TApplication& Application() {
  static TApplication Instance;
  return Instance;
}
