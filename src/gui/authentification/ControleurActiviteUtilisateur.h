#pragma once
// Notices when the administrator stops using the console: every key, mouse button, wheel notch and mouse move
// of any window of the program (modal dialogs and menus included) restarts a timer; when the timer runs out,
// SurInactivite is called once and the watch stops. The delay, in seconds, is kept in the parameter file under
// "ControleurActiviteUtilisateur". Main thread only.

#include "application/PersistanceParametresApplicatif.h"
#include "noyau/interfaces/I_ControleurActiviteUtilisateur.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Possession.h"

#include <QPoint>

#include <memory>

class QEvent;
class TTimer;

class TControleurActiviteUtilisateur : public TImplemente<TObjetInterfacable, IControleurActiviteUtilisateur> {
  NORVIK_CLASSE(TControleurActiviteUtilisateur, TObjetInterfacable);

  static constexpr Integer DelaiParDefaut = 180;

  // Without APersistance nothing is read or written. ADelaiInitial 0 gives the default delay; the file's
  // delay, when it reads, wins over both.
  TControleurActiviteUtilisateur(const IRef<IPersistanceParametresApplicatif>& APersistance, Integer ADelaiInitial);

  void Desactiver() override;
  void Activer(const IRef<IAbonneChangementPolitiqueControleActiviteUtilisateur>& AAbonne) override;
  void SetDelai(Integer ASecondes) override;
  bool EstActif() override;
  Integer GetDelai() override { return FDelai; }
  void InitialiserDelaiParDefaut() override { FDelai = DelaiParDefaut; }
  TDateTime GetHeureEcheance() override { return FEcheance; }

  // The timer, for the tests that make it run out.
  TTimer& Minuterie() { return *FMinuterie; }

protected:
  ~TControleurActiviteUtilisateur() override;

  // The delay ran out; the watch is already stopped.
  virtual void SurInactivite() = 0;

private:
  class TFiltreActivite;

  void LireDelai();
  void EcrireDelai();
  void Redemarrer();
  // A key, a button or the wheel; a move only when the application is active and the pointer went
  // elsewhere.
  void SurEvenement(const QEvent& AEvenement);

  IRef<IPersistanceParametresApplicatif> FPersistance;
  Integer FDelai = DelaiParDefaut;
  TDateTime FEcheance;
  TPossede<TTimer> FMinuterie;
  QPoint FDernierePosition;
  std::unique_ptr<TFiltreActivite> FFiltre;
  IRef<IAbonneChangementPolitiqueControleActiviteUtilisateur> FAbonne;
};
