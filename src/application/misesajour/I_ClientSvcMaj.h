#pragma once
// The console's side of the update service: the subscribers of an update client, the low-level client (one
// operation per call of the service, plus its own state) and the application's update client over it.
// Versions are TypeVersion here. Main thread only.

#include "application/I_InformationApplication.h"
#include "noyau/types/Type_NatureDelaiAvantMaj.h"
#include "objets/journaux/I_AdminJournalEvenement.h"
#include "objets/misesajour/IntfSvcMaj.h"

// A relay sends the same notifications to the console.
NORVIK_INTERFACE_INVOCABLE(IAbonneClientSvcMaj, "{CC45B503-9B47-4A66-A91B-C60F3A3BB02F}",
                           (void, SurArretPourMaj, )  //
                           (void, SurMajProgrammee,
                            (TypeProduitNorvik, AProduit)             //
                            (TypeGenreApplicationNorvik, AGenreApp)   //
                            (const TypeVersion&, AVersion)            //
                            (Integer, ANbSecondesAvantMaj)            //
                            (TypeNatureDelaiAvantMaj, ANatureDelai))  //
                           (void, SurMajAnnulee, ));

// What a scheduled update announces.
struct TypeMajProgrammee {
  TypeProduitNorvik Produit = TypeProduitNorvik::PZV_NONASSIGNE;
  TypeGenreApplicationNorvik GenreApp = TypeGenreApplicationNorvik::GAN_Indefini;
  TypeVersion Version;
  Integer NbSecondesAvantMaj = 0;
  TypeNatureDelaiAvantMaj NatureDelai = TypeNatureDelaiAvantMaj::ndmDelaiLong;
};

struct IClientBasNiveauSvcMaj : IInterface {
  static constexpr TGUID IID = TGUID::De("{04ACE108-3DF2-4D02-9BFC-D3BAC006B3F0}");

  virtual IRef<IInformationApplication> GetInformationApplication() = 0;
  virtual TypeParamClientSvcMaj GetParam() = 0;
  // Stores, saves and applies.
  virtual void SetParam(const TypeParamClientSvcMaj& AParam) = 0;
  virtual bool EstPretAServir() = 0;
  // The application runs as the headless update run.
  virtual bool EstModeMaj() = 0;
  // Empty when none is known.
  virtual TypeVersion GetMeilleureVersion() = 0;
  virtual void SetMeilleureVersion(const TypeVersion& AVersion) = 0;
  virtual bool EstNotificationMajProgrammeeActive() = 0;
  virtual void SetNotificationMajProgrammeeActive(bool AValeur) = 0;
  virtual bool EstArretPourMajDemande() = 0;
  // The calls of the service raise a silent EAbort while it is not ready.
  virtual void ChercherDerniereVersion(TypeVersion& AVersion, bool AForcerInterrogation) = 0;
  virtual bool VersionDisponible(const TypeVersion& AVersion) = 0;
  virtual void TelechargerVersion(const TypeVersion& AVersion) = 0;
  virtual Integer NombreAutresClientsDeMemeExecutable() = 0;
  virtual void InstallerVersion(const TypeVersion& AVersion) = 0;
  virtual bool ServiceTelechargementAccessible() = 0;
  virtual bool DroitDEcrireDans(const String& ACheminUnc) = 0;
  virtual String GetJournal(const String& ACategories, Integer AIndiceJournal) = 0;
  virtual bool InstallerVersionAEchoue(const TypeVersion& AVersion, Integer AIntervalle) = 0;
  // The path of an installed executable of that version, empty when none.
  virtual String LaVersionEstInstallee(const TypeVersion& AVersion) = 0;
  virtual String InstallerVersionMajeure(const TypeVersion& AVersion) = 0;
  // Asked without a question to the user.
  virtual bool ArretPossiblePourMaj(String& ARaisonRefus) = 0;
  virtual void Demarrer() = 0;
  virtual void Arreter() = 0;
  // Returns once the service is ready or the wait is over; EstPretAServir tells which.
  virtual void AttendreConnexionServiceMaj() = 0;
  virtual bool MajProgrammee(TypeMajProgrammee& AMaj) = 0;
  virtual void Abonner(const IRef<IAbonneClientSvcMaj>& AAbonne) = 0;
  virtual void Desabonner(const IRef<IAbonneClientSvcMaj>& AAbonne) = 0;

protected:
  ~IClientBasNiveauSvcMaj() = default;
};

// The application's update client, registered as an application extension under this GUID.
struct IClientSvcMaj : ISourceJournalEvenements {
  static constexpr TGUID IID = TGUID::De("{58DA1C67-183D-4814-A268-A8C518F3A919}");

  virtual bool EstPretAServir() = 0;
  virtual bool ServiceTelechargementAccessible() = 0;
  virtual TypeParamClientSvcMaj GetParam() = 0;
  virtual void SetParam(const TypeParamClientSvcMaj& AParam) = 0;
  virtual IRef<IInformationApplication> GetInformationApplication() = 0;
  virtual TypeVersion GetMeilleureVersion() = 0;
  virtual void SetMeilleureVersion(const TypeVersion& AVersion) = 0;
  virtual void Demarrer() = 0;
  virtual void Arreter() = 0;
  virtual void AttendreConnexionServiceMaj() = 0;
  // True when the application is about to stop for the update.
  virtual bool RechercherMiseAJour() = 0;
  virtual bool MajProgrammee(TypeMajProgrammee& AMaj) = 0;
  virtual void Abonner(const IRef<IAbonneClientSvcMaj>& AAbonne) = 0;
  virtual void Desabonner(const IRef<IAbonneClientSvcMaj>& AAbonne) = 0;
  virtual IRef<IClientBasNiveauSvcMaj> GetClientBasNiveau() = 0;

protected:
  ~IClientSvcMaj() = default;
};

// The client of an application whose version follows the servers that it administers.
struct IClientSvcMajSecondaire : IClientSvcMaj {
  static constexpr TGUID IID = TGUID::De("{C082FC95-59FE-437C-8CD9-1DE78707117F}");

  // Both true when the application is about to stop for the update.
  virtual bool ProposerVersion(const TypeVersion& AVersion, bool AVersionCompatible, bool AAutomatique) = 0;
  virtual bool InstallerVersionCompatible(const TypeVersion& AVersion) = 0;

protected:
  ~IClientSvcMajSecondaire() = default;
};
