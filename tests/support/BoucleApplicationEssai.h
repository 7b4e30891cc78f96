#pragma once
// For the window tests that show forms modally: the QApplication, and the application's nested wait
// registered as IAttente, as it is in a running application.

#include "support/ApplicationWidgets.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/ServicesApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TEssaiBoucleApplication : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FBoucle = std::make_unique<TBoucleApplication>();
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(*FBoucle)));
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
    FBoucle.reset();
  }

  // ATest, after a run of the main loop's services (its queue of deferred treatments among them): a test that waits
  // in a nested wait, where only the idle services run, serves them as the running application's loop would.
  static std::function<bool()> AvecServicesBouclePrincipale(std::function<bool()> ATest) {
    return [ATest = std::move(ATest)] {
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiBouclePrincApp);
      return ATest();
    };
  }

  std::unique_ptr<TBoucleApplication> FBoucle;
};
