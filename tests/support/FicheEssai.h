#pragma once
// For the tests of the windowed controls: a 400 × 300 form freed with the test, and the controls made on it.

#include "plateforme/Possession.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

class TEssaiSurFiche : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 400, 300);
  }
  // A control owned by the form and shown on it.
  template <class T>
  T* Creer() {
    auto* const Controle = new T(FFiche.Get());
    Controle->SetParent(FFiche.Get());
    return Controle;
  }

  TPossede<TForm> FFiche;
};
