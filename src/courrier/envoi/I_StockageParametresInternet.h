#pragma once
// The application's single store of the mail settings, registered in the extension registry: the settings of
// the workstation, the sending objects of a run, the settings editor and the OAuth2 token refresh. Main
// thread only.

#include "courrier/envoi/I_GestionnaireMethodeEnvoiEMail.h"
#include "courrier/envoi/I_EditeurParametresEMails.h"
#include "courrier/envoi/Type_ParametresEmail.h"
#include "courrier/parametres/I_ControleComptesExpediteur.h"
#include "courrier/parametres/I_StrategiesParametresSMTP.h"

// Bits of the store's options: handed to the editor as its option that hides the connected user's identity;
// the sender accounts never send through the server.
inline constexpr Byte OptionStockageMasquerIdentiteConnectee = 2;
inline constexpr Byte OptionStockageSansEnvoiParLeServeur = 4;

struct IStockageParametresInternet : IInterface {
  static constexpr TGUID IID = TGUID::De("{4A80024A-ABBA-407A-A938-2A403943EBA9}");

  // EAbort for incomplete settings; Exception when the OAuth2 tokens must first be refreshed.
  virtual TypeParametresEmail GetParametresEmail() = 0;
  virtual TypeParametresSmtp GetParametresSmtp() = 0;
  // Storage errors raise, here and in the other writings.
  virtual void SetParametresSmtp(const TypeParametresSmtp& AParametres) = 0;
  virtual TypeInfoExpediteurSmtp GetInfoExpediteur() = 0;
  virtual TypeComptesExpediteur GetComptesExpediteur() = 0;
  virtual void SetComptesExpediteur(const TypeComptesExpediteur& AComptes) = 0;
  virtual TypeConfigSmtp GetConfigSmtp() = 0;
  virtual void SetConfigSmtp(const TypeConfigSmtp& AConfigSmtp) = 0;
  // Grows each time the SMTP settings read or written differ from the previous ones.
  virtual Integer GetVersionConfigSmtp() = 0;
  // A TypeEtatJetonsOAuth: the last state of the token refresh.
  virtual Byte GetEtatJetonsOAuth() = 0;
  // Nil restores the default strategy of the storage kind.
  virtual void SetStrategieComptesExpediteur(const IRef<IStrategieComptesExpediteur>& AStrategie) = 0;
  virtual void SetStrategieConfigSmtp(const IRef<IStrategieConfigSmtp>& AStrategie) = 0;
  virtual Byte GetOptions() = 0;
  // Told after the sender accounts are written; may be nil.
  virtual void SetControleComptes(const IRef<IControleComptesExpediteur>& AControle) = 0;
  virtual IRef<IGestionnaireMethodeEnvoiEMail> GetGestionnaireMethodeEnvoiEMail() = 0;
  virtual void SetGestionnaireMethodeEnvoiEMail(const IRef<IGestionnaireMethodeEnvoiEMail>& AGestionnaire) = 0;
  virtual IRef<IEditeurParametresEMails> GetEditeurParametresEMails() = 0;
  virtual void SetEditeurParametresEMails(const IRef<IEditeurParametresEMails>& AEditeur) = 0;
  // Handed to the editor as it is.
  virtual IRef<IInterface> GetComplementEditeur() = 0;
  virtual void SetComplementEditeur(const IRef<IInterface>& AComplement) = 0;
  // A TypeEtatJetonsOAuth. AAttendre: a refresh under way is waited for, without a time limit, and the state
  // evaluated again.
  virtual Byte MettreAJourJetonsOAuth(bool AAttendre) = 0;

protected:
  ~IStockageParametresInternet() = default;
};
