#pragma once
// The base of the program's main window. The window is an application service that refreshes it at most
// every half second; it keeps the keyboard shortcuts away from text controls and from a running in-place
// entry; a borderless main window follows the mouse dragged on its body; and another process's stop
// request (the inter-process message OIP_ArretDemande named after this program's executable) ends the
// application. The end of the desktop session is the application's (TApplicationNorvikFenetres). Main
// thread only.

#include "application/ServicesApplication.h"
#include "vcl/formes/Forms.h"

#include <memory>

class TRecepteurMessagesInterProcessus;

class TZvFenetrePrincipaleCommune : public TComposantImplemente<TForm, IServiceNorvik> {
  NORVIK_CLASSE(TZvFenetrePrincipaleCommune, TForm);

  // Receives the stop request from now on; raises when its socket cannot be opened.
  explicit TZvFenetrePrincipaleCommune(TComponent* AOwner);

  bool EstActif() override { return FActif; }
  void SetActif(bool AActif) override { FActif = AActif; }
  // Actualiser when the last one is 500 ms old or more (on the application's clock); always done.
  bool Executer() override;
  // True only when no run is under way.
  bool DebuterExecution() override;
  void TerminerExecution() override { --FExecutionsEnCours; }

  // Whether a key may go to the menus and actions: the window's own handling first; never during an
  // in-place entry, while hidden, or with the focus in a text control.
  bool IsShortCut(Word AKey, TShiftState AShift);
  // A borderless window follows the mouse; left button only.
  void DeplacerFenetre(TMouseButton ABouton);
  Cardinal GetMessageArret() const { return FMessageArret; }
  // The instance control's activation request (a second instance hands over): from now on it brings the
  // window back in front when it comes from this session; 0 listens to nothing.
  void SetMessageActivation(Cardinal AMessage);
  Cardinal GetMessageActivation() const { return FMessageActivation; }

protected:
  ~TZvFenetrePrincipaleCommune() override;

  // When the window is about to show.
  virtual void AvantAffichage() {}
  // Brings the program's windows back in front.
  virtual void RamenerAuPremierPlan();
  // True: the window handled the key itself, and nothing else gets it (EstRaccourciPropre likewise, asked
  // after the checks).
  virtual bool TraiterTouche(Word, TShiftState) { return false; }
  // Edits, combo boxes, lists, calendars, trees and the rich texts, or a part of one.
  virtual bool EstControleSaisie(QWidget* AControle);
  // The window's own shortcuts.
  virtual bool EstRaccourciPropre(Word, TShiftState) { return false; }
  // The periodic refresh.
  virtual void Actualiser() = 0;

  void VisibleChanged() override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  // Who gets a key: the window itself, the focused control as a plain key, or the menus and actions.
  enum class TDestinationTouche : Byte { Fenetre, Controle, Raccourcis };
  TDestinationTouche Destination(Word AKey, TShiftState AShift);
  void MessageRecu(Cardinal AMessage, Cardinal AParametre);

  bool FActif = false;
  Integer FExecutionsEnCours = 0;
  Int64 FProchaineActualisation = 0;
  // 0 until the application gives its instance control's.
  Cardinal FMessageActivation = 0;
  Cardinal FMessageArret;
  std::unique_ptr<TRecepteurMessagesInterProcessus> FRecepteur;
  // The key that TraiterTouche took, whose press is swallowed.
  int FToucheAbsorbee = 0;
};
