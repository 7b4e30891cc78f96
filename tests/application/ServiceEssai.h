#pragma once
// A service for the tests: writes its name into a shared journal when it runs, answers what it is told,
// and may raise or run an action inside its step.

#include "application/ServicesApplication.h"
#include "plateforme/Exceptions.h"

#include <QStringList>

#include <functional>

class TServiceEssai final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceEssai, TServiceNorvikNonReentrant);

  TServiceEssai(QStringList* AJournal, QString ANom)
      : TServiceNorvikNonReentrant(true), FJournal(AJournal), FNom(std::move(ANom)) {}

  bool Executer() override {
    FJournal->append(FNom);
    if (FAction) FAction();
    if (FLever) throw Exception(u"échec de %s"_s, {FNom});
    return FTermine;
  }
  void TerminerExecution() override {
    ++FFins;
    TServiceNorvikNonReentrant::TerminerExecution();
  }

  QStringList* FJournal;
  QString FNom;
  bool FTermine = true;
  bool FLever = false;
  int FFins = 0;
  std::function<void()> FAction;
};
