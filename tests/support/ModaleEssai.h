#pragma once
// Acting on a modal form from inside its own modal loop, as the user would.

#include "vcl/formes/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>

// Once the modal loop runs, AActions acts on the modal form of class F. A form still open afterwards is a
// failure already reported: it is closed so that the test cannot block.
template <class F>
void QuandModaleOuverte(std::function<void(F&)> AActions) {
  QTimer::singleShot(0, [AActions = std::move(AActions)] {
    auto* const Fiche = dynamic_cast<F*>(QApplication::activeModalWidget());
    ASSERT_NE(Fiche, nullptr);
    QApplication::processEvents();
    AActions(*Fiche);
    if (Fiche->isVisible() && Fiche->GetModalResult() == mrNone) Fiche->Close();
  });
}
