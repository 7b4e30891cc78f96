#pragma once
// What the hosting program builds on the providers' settings: the settings that all providers share, a
// running delegation and the client side of an authentication, for one kind of client. Declared for the factory by protocol
// (TFabriqueDelegationAuthentification); nothing in this program implements them.

#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/interfaces/I_FournisseurUrlSecondaires.h"
#include "noyau/interfaces/I_GestionnaireMiseAjourFichiers.h"
#include "plateforme/Possession.h"
#include "securite/certificats/Certificat.h"
#include "securite/delegation/ClientAuthentification.h"
#include "securite/delegation/ParametresDelegationAuthentification.h"

#include <boost/describe/enum.hpp>

#include <QStringList>

// The kind of client that authenticates.
enum class TypeDelegationClient : Byte { dcLourd, dcLeger };
BOOST_DESCRIBE_ENUM(TypeDelegationClient, dcLourd, dcLeger)

// What the settings of every provider take from the hosting program.
struct IParametresCommunDelegationAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{5AAC16E7-6041-4F33-AAD2-1361066B0309}");

  // The address at which the hosting program receives the providers' answers.
  virtual String GetUrlService() = 0;
  virtual void SetUrlService(const String& AUrl) = 0;
  // The hosting program's certificate, written into our side of the metadata.
  virtual IRef<ICertificat> GetCertificat() = 0;
  virtual void SetCertificat(const IRef<ICertificat>& ACertificat) = 0;
  virtual IRef<IFournisseurUrlSecondaires> GetFournisseurUrlSecondaires() = 0;
  virtual void SetFournisseurUrlSecondaires(const IRef<IFournisseurUrlSecondaires>& AFournisseur) = 0;
  // The folder of the providers' documents and the manager that keeps them.
  virtual IRef<IDossierSpecial> GetDossier() = 0;
  virtual void SetDossier(const IRef<IDossierSpecial>& ADossier) = 0;
  virtual IRef<IGestionnaireMiseAjourFichiers> GetGestionnaireMiseAjourFichiers() = 0;
  virtual void SetGestionnaireMiseAjourFichiers(const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire) = 0;

protected:
  ~IParametresCommunDelegationAuthentification() = default;
};

// One provider's delegation for one kind of client.
struct IDelegationAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{1ED5DED2-6DF4-46AC-B497-B6783970F235}");

  virtual TypeDelegationClient GetDelegationClient() = 0;
  virtual IRef<IParametresDelegationAuthentification> GetParametres() = 0;
  virtual IRef<IParametresCommunDelegationAuthentification> GetParametresCommuns() = 0;
  // Where the client is sent to log in or out, coming back to AUrlRetour.
  virtual String GetUrlConnexion(const String& AUrlRetour) = 0;
  virtual String GetUrlDeconnexion(const String& AUrlRetour) = 0;
  // Checks the provider's answer (ticket, assertion or token); true when it identifies a user.
  virtual bool ValiderReponse(const String& AReponse) = 0;
  // From the answer last validated.
  virtual String GetIdentifiantUtilisateur() = 0;
  virtual QStringList GetValeursAttribut(const String& AAttribut) = 0;

protected:
  ~IDelegationAuthentification() = default;
};

struct IInstanciateurDelegationAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{22303544-E46C-4C6D-B48B-0E5F468CA736}");
  virtual IRef<IDelegationAuthentification> Creer(
      TypeDelegationClient ADelegationClient, const IRef<IParametresDelegationAuthentification>& AParametres,
      const IRef<IParametresCommunDelegationAuthentification>& AParametresCommuns) = 0;

protected:
  ~IInstanciateurDelegationAuthentification() = default;
};

struct IInstanciateurClientAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{AB90B86F-4794-4544-99FF-7F84EE2729DA}");
  // The client belongs to the caller.
  virtual TPossede<TClientAuthentification> Creer(const IRef<IParametresDelegationAuthentification>& AParametres,
                                                  const IRef<ICustomJournal>& ACustomJournal) = 0;

protected:
  ~IInstanciateurClientAuthentification() = default;
};
