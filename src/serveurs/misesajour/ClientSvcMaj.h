#pragma once
// The application's update client over a low-level client: it forwards the service's operations and
// decides, in its variants, what to do with the versions that the service knows (ask, download, stop the
// other instances, install, or leave things alone). Every variant answers IClientSvcMaj; the secondary
// ones, whose version follows the servers that the application administers, answer IClientSvcMajSecondaire
// too. Main thread only.

#include "application/misesajour/I_ClientSvcMaj.h"

inline constexpr TChaineRessource ClientSvcMaj_RS_DejaDerniereVersion{u"Vous disposez déjà de la dernière version.",
                                                                      u"ClientSvcMaj_RS_DejaDerniereVersion"};

class TClientSvcMaj : public TImplemente<TObjetInterfacable, IClientSvcMajSecondaire> {
  NORVIK_CLASSE(TClientSvcMaj, TObjetInterfacable);

  // The interval, in the service's unit, within which a failed installation is not tried again.
  static constexpr Integer IntervalleEchecInstallation = 5;

  explicit TClientSvcMaj(const IRef<IClientBasNiveauSvcMaj>& AClientBasNiveau);

  // The journal's text, or an empty document when it does not read; the categories joined by commas.
  IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) override;
  // The update service's journal gives no extract.
  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }
  bool EstPretAServir() override { return FClientBasNiveau->EstPretAServir(); }
  bool ServiceTelechargementAccessible() override { return FClientBasNiveau->ServiceTelechargementAccessible(); }
  TypeParamClientSvcMaj GetParam() override { return FClientBasNiveau->GetParam(); }
  void SetParam(const TypeParamClientSvcMaj& AParam) override { FClientBasNiveau->SetParam(AParam); }
  IRef<IInformationApplication> GetInformationApplication() override {
    return FClientBasNiveau->GetInformationApplication();
  }
  TypeVersion GetMeilleureVersion() override { return FClientBasNiveau->GetMeilleureVersion(); }
  void SetMeilleureVersion(const TypeVersion& AVersion) override { FClientBasNiveau->SetMeilleureVersion(AVersion); }
  void Demarrer() override { FClientBasNiveau->Demarrer(); }
  void Arreter() override { FClientBasNiveau->Arreter(); }
  void AttendreConnexionServiceMaj() override { FClientBasNiveau->AttendreConnexionServiceMaj(); }
  // The latest version when the application follows it, else the best version offered as compatible.
  bool RechercherMiseAJour() override;
  bool MajProgrammee(TypeMajProgrammee& AMaj) override { return FClientBasNiveau->MajProgrammee(AMaj); }
  void Abonner(const IRef<IAbonneClientSvcMaj>& AAbonne) override { FClientBasNiveau->Abonner(AAbonne); }
  void Desabonner(const IRef<IAbonneClientSvcMaj>& AAbonne) override { FClientBasNiveau->Desabonner(AAbonne); }
  IRef<IClientBasNiveauSvcMaj> GetClientBasNiveau() override { return FClientBasNiveau; }

  // Both true when the application is about to stop for the update.
  virtual bool RechercherDerniereVersion(bool AAutomatique) = 0;
  bool ProposerVersion(const TypeVersion& AVersion, bool AVersionCompatible, bool AAutomatique) override = 0;
  // False here; the graphical secondary client launches or installs the compatible version.
  bool InstallerVersionCompatible(const TypeVersion&) override { return false; }

protected:
  ~TClientSvcMaj() override = default;

  // Secondary variants answer IClientSvcMajSecondaire.
  virtual bool EstSecondaire() const { return false; }
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

  IClientBasNiveauSvcMaj& ClientBasNiveau() { return *FClientBasNiveau; }
  TypeVersion VersionCourante() { return GetInformationApplication()->GetVersion(); }
  // The version offered for AVersion: a special version as it is; otherwise the latest version when its
  // first three numbers are AVersion's, else those three numbers. It becomes the best version.
  TypeVersion VersionAProposer(const TypeVersion& AVersion, bool AAutomatique);
  // Nothing to offer: not newer than the running version, or exactly one of the two is special.
  bool RienAProposer(const TypeVersion& AOffre, const TypeVersion& AVersion);
  // Raises Exception with the reason when the application may not stop now.
  void VerifierArretPossible();
  // Downloads the version unless ATelechargee, then installs it.
  void Installer(const TypeVersion& AVersion, bool ATelechargee);
  // Whether the stop was asked; when not, the scheduled updates are announced from now on.
  bool EtapeFinale();

private:
  IRef<IClientBasNiveauSvcMaj> FClientBasNiveau;
};
