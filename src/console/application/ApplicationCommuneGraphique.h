#pragma once
// The graphical level of the application: the windows' hooks over the common level, and the GUI library's
// services (icon font, skins, hints, spell checker, component factories, the carrier of machine-administration
// requests). When the company's data folder cannot be written to, it offers to have its rights fixed by the
// machine's administration, and refuses to start when they still are not. Main thread only.

#include "communication/application/ApplicationCommuneNorvik.h"
#include "serveurs/servicesnt/I_ExecutantConfigAdminWindows.h"
#include "vcl/formes/ApplicationNorvikFenetres.h"

#include <memory>

class THintManager;
class TFiltreEspionF11;

inline constexpr Integer CodeSortieEchecInitialisation = 1;
inline constexpr Integer CodeSortieEchecDeroulement = 2;

// A hint stays until the mouse leaves its control.
inline constexpr Int64 PauseMasquageBulles = 2147483647;

inline constexpr TChaineRessource ApplicationCommuneGraphique_RS_DroitsInsuffisants{
    u"Droits insuffisants", u"ApplicationCommuneGraphique_RS_DroitsInsuffisants"};
inline constexpr TChaineRessource ApplicationCommuneGraphique_RS_CorrigerDroits_S{
    u"Vous devez avoir les droits en écriture sur le dossier \"%s\" pour continuer.\r\nVoulez-vous corriger les droits "
    u"sur ce dossier en tant qu'administrateur Windows ?",
    u"ApplicationCommuneGraphique_RS_CorrigerDroits_S"};
inline constexpr TChaineRessource ApplicationCommuneGraphique_RS_AttributionDroits{
    u"Attribution des droits", u"ApplicationCommuneGraphique_RS_AttributionDroits"};

class TApplicationCommuneGraphique : public TApplicationAvecFenetres<TApplicationCommuneNorvik> {
  NORVIK_CLASSE(TApplicationCommuneGraphique, TApplicationAvecFenetres<TApplicationCommuneNorvik>);

  TApplicationCommuneGraphique(const IRef<IInformationApplication>& AInformationApplication,
                               const IRef<IContexteExecution>& AContexteExecution);

protected:
  ~TApplicationCommuneGraphique() override;

  // The icon font, the component factories and the message stack before the parent, so that the platform
  // checks can already be shown; then the skin service, the hints, the spell checker, the F11 filter of the
  // structure spy, the developer's assertion handler, the carrier of machine-administration requests and the
  // write-right test of the company's folder.
  void Initialiser() override;
  // The reverse; the message stack goes after the parent.
  void Finaliser() override;
  // The box, then the exit code 1 (initialisation) or 2 (run), so that a caller sees the failure.
  void SurEchecInitialisation(const String& AClasse, const String& AMessage) override;
  void SurEchecDeroulement(const String& AClasse, const String& AMessage) override;
  // The skinned boxes, at the bottom of the stack.
  IRef<IGestionMessageSimple> CreerGestionnaireMessageSimple() override;
  // What carries the machine-administration requests, registered as IExecutantConfigAdminWindows: the
  // administration helper through pkexec.
  virtual IRef<IExecutantConfigAdminWindows> CreerExecutantConfigAdmin();

private:
  // The company's folder must be writable: when it is not, the user may have its rights fixed by the machine's
  // administration, after which it is tested again.
  void VerifierDroitsDossierSociete(IDossierSpecial* ADossiers);

  std::unique_ptr<THintManager> FHintMgr;
  std::unique_ptr<TFiltreEspionF11> FFiltreEspion;
};
