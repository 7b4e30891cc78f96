#pragma once
// For the window tests that show forms modally: the QApplication, and the application's nested wait
// registered as IAttente, as it is in a running application.

#include "support/ApplicationWidgets.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <gtest/gtest.h>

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

  std::unique_ptr<TBoucleApplication> FBoucle;
};
