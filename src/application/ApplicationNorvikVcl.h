#pragma once
// The level of the application that owns the main thread's message loop: the idle services run from the
// loop's idle point, the main-loop services just before it would block, and every blocking call of the
// program waits through the nested loop registered as IAttente. Messages for the application reach
// TraiterMessageApplication through a filter on the QCoreApplication, which must exist on this thread.
//
// Windows come with the GUI layer: the main window's creation and release, and the boxes that show a
// failure, are hooks that do nothing here.

#include "application/ApplicationNorvik.h"

#include <memory>

class QEvent;
class TBoucleApplication;

class TApplicationNorvikVcl : public TApplicationNorvik {
  NORVIK_CLASSE(TApplicationNorvikVcl, TApplicationNorvik);

  TApplicationNorvikVcl(const IRef<IInformationApplication>& AInformationApplication,
                        const IRef<IContexteExecution>& AContexteExecution);

  // From Initialiser to Finaliser; nullptr outside.
  TBoucleApplication* Boucle() const { return FBoucle.get(); }

protected:
  ~TApplicationNorvikVcl() override;

  // After the base: the short date format, the loop with its idle hook and message filter, IAttente, and
  // the main-loop services made available.
  void Initialiser() override;
  // The main window, the settings files found damaged told to the user, then the loop until it is
  // terminated and the last pass of the main-loop services. A failed main window ends the application
  // without the loop, silently for EAbort. Always, even when a step raised: stops the main-loop services,
  // releases the main window, stops the idle services.
  void Derouler() override;
  // Removes IAttente and the message filter, hides the pop-up windows left (LibererFenetresRestantes), frees
  // the loop (the wait must not be used afterwards), then the base.
  void Finaliser() override;
  // Shows the message, when there is one, as an error.
  void SurEchecInitialisation(const String& AClasse, const String& AMessage) override;
  void SurEchecDeroulement(const String& AClasse, const String& AMessage) override;
  // Ignored: there is nothing left to show it with.
  void SurEchecFinalisation(const String&, const String&) override {}

  // The process's short date format: four-digit year, two-digit month and day, in the order and with the
  // separator of the user's locale for dates (LireFormatDateLocale: the French set without one).
  virtual void MettreAJourFormatDate();
  // A change of the system's locale (QEvent::LocaleChange) updates the short date format and is left to
  // the others; any other message is left alone. Set ATraite to keep a message from its receiver. The end
  // of the session needs nothing here: QtCore neither reports it nor ends the process on it (QtGui's
  // session manager does, for the GUI level).
  virtual void TraiterMessageApplication(QEvent& AMessage, bool& ATraite);
  virtual void CreerFenetrePrincipale() {}
  virtual void LibererFenetrePrincipale() {}
  // The pop-up windows hidden and the hint with them, before the levels below finalise; nothing here, where
  // there are no windows.
  virtual void LibererFenetresRestantes() {}
  // Boxes without title, until the GUI's message boxes exist.
  virtual void AfficherErreur(const String&) {}
  virtual void AfficherInformation(const String&) {}

private:
  class TFiltreMessages;

  void DeroulerBoucle();
  // The settings files that were found damaged when read at start-up, set aside and reset: the user is told
  // which, and where each copy went, once the main window is there.
  void SignalerParametresMisDeCote();
  void ArreterServices();

  std::unique_ptr<TBoucleApplication> FBoucle;
  std::unique_ptr<TFiltreMessages> FFiltreMessages;
};
