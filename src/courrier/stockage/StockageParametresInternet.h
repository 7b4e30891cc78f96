/*
 * Declares the reference-counted object behind IStockageParametresInternet. Its constructor
 * receives the services it works with, and the fields keep them as references for the object's
 * whole life. The two strategies are replaced through setters, while the sending-method manager,
 * the editor and its complement are plain slots, filled from outside and handed back as they
 * stand. The version number and the token state are fields read inline, so asking for them costs
 * nothing and triggers nothing.
 */
#pragma once
// The application's single place for the mail settings: read and written through two strategies (parameter
// file or registry), with a version counter of the SMTP settings, the sending objects of a run made by the
// sending-method manager, and the background refresh of the OAuth2 tokens. Main thread only.

#include "application/I_InformationApplication.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "courrier/oauth/ServiceActualisationJetonsOAuthSmtp.h"
#include "courrier/envoi/I_StockageParametresInternet.h"
#include "noyau/threads/I_Attente.h"

inline constexpr TChaineRessource StockageParametresInternet_RS_JetonsAActualiser{
    u"Les jetons OAuth pour l'envoi des e-mails doivent d'abord être actualisés.",
    u"StockageParametresInternet_RS_JetonsAActualiser"};

// Held in one byte, with the parameter file as 0 and the registry as 1, so a zeroed value selects
// the parameter file.
enum class TypeGenreStockageParametresInternet : Byte { gspFichierParametres, gspRegistre };

class TStockageParametresInternet final : public TImplemente<TObjetInterfacable, IStockageParametresInternet> {
  NORVIK_CLASSE(TStockageParametresInternet, TObjetInterfacable);

  // Freed with its last reference. APortee may be nil.
  TStockageParametresInternet(TypeGenreStockageParametresInternet AGenreStockage, Byte AOptions,
                              const IRef<IInformationApplication>& AInformationApplication,
                              const IRef<IDossierSpecial>& ADossierSpecial,
                              const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                              const IRef<IListePersistanceParametresApplicatif>& AListePersistances,
                              const IRef<IInfosPorteeStockageParametresMessagerie>& APortee);

  TypeParametresEmail GetParametresEmail() override;
  // Comes back by value: editing the result stores nothing until it is passed to
  // SetParametresSmtp.
  TypeParametresSmtp GetParametresSmtp() override;
  void SetParametresSmtp(const TypeParametresSmtp& AParametres) override;
  TypeInfoExpediteurSmtp GetInfoExpediteur() override;
  TypeComptesExpediteur GetComptesExpediteur() override;
  void SetComptesExpediteur(const TypeComptesExpediteur& AComptes) override;
  TypeConfigSmtp GetConfigSmtp() override;
  void SetConfigSmtp(const TypeConfigSmtp& AConfigSmtp) override;
  // A caller that keeps the number it last saw can detect a change by comparing, without reading
  // the settings again.
  Integer GetVersionConfigSmtp() override { return FVersionConfigSmtp; }
  // Reads the stored byte only: it starts no refresh and waits for none.
  Byte GetEtatJetonsOAuth() override { return FEtatJetonsOAuth; }
  void SetStrategieComptesExpediteur(const IRef<IStrategieComptesExpediteur>& AStrategie) override;
  void SetStrategieConfigSmtp(const IRef<IStrategieConfigSmtp>& AStrategie) override;
  Byte GetOptions() override { return FOptions; }
  void SetControleComptes(const IRef<IControleComptesExpediteur>& AControle) override { FControleComptes = AControle; }
  IRef<IGestionnaireMethodeEnvoiEMail> GetGestionnaireMethodeEnvoiEMail() override { return FGestionnaire; }
  // The slot holds a counted reference: a manager that itself refers to this object keeps both
  // alive until the slot is given an empty reference.
  void SetGestionnaireMethodeEnvoiEMail(const IRef<IGestionnaireMethodeEnvoiEMail>& AGestionnaire) override {
    FGestionnaire = AGestionnaire;
  }
  IRef<IEditeurParametresEMails> GetEditeurParametresEMails() override { return FEditeur; }
  void SetEditeurParametresEMails(const IRef<IEditeurParametresEMails>& AEditeur) override { FEditeur = AEditeur; }
  IRef<IInterface> GetComplementEditeur() override { return FComplementEditeur; }
  void SetComplementEditeur(const IRef<IInterface>& AComplement) override { FComplementEditeur = AComplement; }
  Byte MettreAJourJetonsOAuth(bool AAttendre) override;

protected:
  // Protected, so that outside code can neither delete the object directly nor place it on the
  // stack; its life ends through the reference count.
  ~TStockageParametresInternet() override;

private:
  void NoterConfigSmtp(const TypeConfigSmtp& AConfig);
  void AttendreFinActualisation();

  // Fields are initialised in the order declared here, whatever the order of the constructor's
  // list.
  TypeGenreStockageParametresInternet FGenreStockage;
  Byte FOptions;
  IRef<IInformationApplication> FInformationApplication;
  IRef<IDossierSpecial> FDossierSpecial;
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IAttente> FAttente;
  IRef<IListePersistanceParametresApplicatif> FListePersistances;
  // May be nil, as the constructor accepts, so test it before use.
  IRef<IInfosPorteeStockageParametresMessagerie> FPortee;
  IRef<IStrategieConfigSmtp> FStrategieConfigSmtp;
  IRef<IStrategieComptesExpediteur> FStrategieComptes;
  Integer FVersionConfigSmtp = 0;
  TypeConfigSmtp FDerniereConfigSmtp;
  Byte FEtatJetonsOAuth = 0;
  // Declared after FSessionsHttp and FAttente, so this reference is released before theirs when
  // the object is destroyed; keep that order when moving fields.
  IRef<IServiceNorvikActualisationJetonsOAuthSmtp> FServiceActualisation;
  IRef<IGestionnaireMethodeEnvoiEMail> FGestionnaire;
  IRef<IEditeurParametresEMails> FEditeur;
  IRef<IInterface> FComplementEditeur;
  IRef<IControleComptesExpediteur> FControleComptes;
};
