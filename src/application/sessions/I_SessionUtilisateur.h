#pragma once
// A user session: the object that stands for one party working with the process (the process itself, a
// client program, an HTTP client, a caller of the programming interface), seen through ISessionUtilisateur,
// with the information objects that describe the client of each kind. Used on the thread that owns the
// session manager; nothing is locked.
//
// Guarded operations raise "Session invalide" while the session is frozen.

#include "application/sessions/TypesSessionsUtilisateurs.h"
#include "noyau/calcul/Version.h"
#include "noyau/types/Type_ModeDeLogin.h"
#include "noyau/types/Type_ProduitNorvik.h"
#include "application/I_InformationApplication.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Interface.h"

#include <QList>

class TQui;
class TDictExtensionsParcourable;

inline constexpr TChaineRessource SessionUtilisateur_RS_SessionInvalide{u"Session invalide",
                                                                        u"SessionUtilisateur_RS_SessionInvalide"};

// An extension of a session told when the session announces its closing.
struct IAbonneFermetureSession : IInterface {
  static constexpr TGUID IID = TGUID::De("{709839F0-B72A-422A-8FB5-03C28C22B657}");

  virtual void SurFermetureSession() = 0;

protected:
  ~IAbonneFermetureSession() = default;
};

struct ISessionUtilisateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{435EF63C-5607-4459-8E52-2FA0C25F6C91}");

  // The who-object first, then the persistent extensions, then the temporary ones.
  virtual void AnnoncerFermeture() = 0;
  virtual void Geler() = 0;
  virtual void Revalider(const TGUID& ANouveauJeton, const TGUID& AIdInterlocuteur,
                         const TypeDescriptionUtilisateurSession& ADescription) = 0;
  virtual void ReprendreRemplissage() = 0;
  virtual TypeGenreSessionUtilisateur GetGenre() = 0;
  virtual TypeIdSession GetIdSession() = 0;
  virtual TGUID GetIdInterlocuteur() = 0;
  virtual void SetIdInterlocuteur(const TGUID& AIdInterlocuteur) = 0;
  // Local time.
  virtual TDateTime GetHeureCreation() = 0;
  // Frozen, and frozen strictly before ATick.
  virtual bool EstGeleeAvant(Int64 ATick) = 0;
  virtual Integer GetParametreCreation() = 0;
  virtual bool EstValide() = 0;
  // Guarded operations still work; EstValide is false.
  virtual void Invalider() = 0;
  // Still owned by the session.
  virtual TQui* GetQui() = 0;
  virtual Byte GetOptions() = 0;
  // Bits 0 to 7; a higher number changes nothing.
  virtual void AjouterOption(Integer ABit) = 0;
  virtual void AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension) = 0;
  virtual void AjouterExtensionTemporaire(const TGUID& AGuid, const IRef<IInterface>& AExtension) = 0;
  virtual void SupprimerExtensionTemporaire(const TGUID& AGuid) = 0;
  virtual TDictExtensionsParcourable* GetExtensions() = 0;
  virtual TDictExtensionsParcourable* GetExtensionsTemporaires() = 0;
  virtual void ViderExtensionsTemporaires() = 0;
  // The information object of the session's kind and its interface's GUID; false for a kind without one.
  virtual bool GetInformationsSession(TGUID& AGuid, IRef<IInterface>& AInformations) = 0;
  virtual TypeDescriptionUtilisateurSession GetDescriptionUtilisateur() = 0;
  virtual QList<IRef<IInterface>> GetDroits() = 0;
  virtual TGUID GetJetonReconnexion() = 0;
  // Nil when nothing is pushed.
  virtual IRef<ISessionUtilisateur> DepilerSession() = 0;
  virtual void EmpilerSession(const IRef<ISessionUtilisateur>& ASession) = 0;
  virtual Integer GetNbSessionsEmpilees() = 0;
  virtual void ReinitialiserHeureCreation() = 0;
  virtual bool ConnaitExtension(const TGUID& AGuid) = 0;
  // The temporary extensions first, then the persistent ones.
  virtual bool TryGetExtension(const TGUID& AGuid, IRef<IInterface>& AExtension) = 0;

protected:
  ~ISessionUtilisateur() = default;
};

struct IInformationsSessionApplicative : IInterface {
  static constexpr TGUID IID = TGUID::De("{76A9EDBD-EE28-45B0-A161-A154380EED4D}");

  virtual TypeProduitNorvik GetGenreProduit() = 0;
  virtual TypeGenreApplicationNorvik GetGenreApplication() = 0;
  virtual TypeVersion GetVersion() = 0;

protected:
  ~IInformationsSessionApplicative() = default;
};

struct IInformationsSessionClientExecutable : IInterface {
  static constexpr TGUID IID = TGUID::De("{A0C68666-248B-4A29-BFD0-222A243F4864}");

  virtual TypeProduitNorvik GetGenreProduit() = 0;
  virtual TypeGenreApplicationNorvik GetGenreApplication() = 0;
  virtual TypeVersion GetVersion() = 0;
  virtual TypeModeDeLogin GetModeDeLogin() = 0;
  virtual String GetNomPoste() = 0;
  virtual bool GetConnexionDirecte() = 0;
  virtual TGUID GetIdentifiantPasserelle() = 0;
  // Also marks the connection as direct.
  virtual void SetIdentifiantPasserelle(const TGUID& AIdentifiant) = 0;

protected:
  ~IInformationsSessionClientExecutable() = default;
};
