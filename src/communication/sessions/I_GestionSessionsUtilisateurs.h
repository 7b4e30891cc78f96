#pragma once
// The session manager of one process or, in the console, of one administered server: it creates sessions
// with their who-object and fillers, keeps the open ones by identifier and the frozen ones by a key of their
// reconnection token, knows which session is current, switches it for impersonation, closes, freezes, thaws
// and purges sessions, and answers the lists and counts of the connected-users displays. Used on the thread
// that owns it; nothing is locked.

#include "application/sessions/GestionSessionCourante.h"
#include "application/sessions/I_RemplisseurSessionUtilisateur.h"
#include "communication/interfaces/I_Interlocuteur.h"
#include "noyau/conteneurs/GenericsEnsemble.h"

#include <boost/describe/enum.hpp>

inline constexpr TChaineRessource GestionSessions_RS_SessionApplicativeUsurpee{
    u"Erreur interne ! Session applicative usurpée ?", u"GestionSessions_RS_SessionApplicativeUsurpee"};
inline constexpr TChaineRessource GestionSessions_RS_AucunQui{u"Aucun Qui trouvé pour cette session !",
                                                              u"GestionSessions_RS_AucunQui"};
inline constexpr TChaineRessource GestionSessions_RS_SessionUtilisateurInvalide_S{
    u"Erreur. Session utilisateur %s invalide", u"GestionSessions_RS_SessionUtilisateurInvalide_S"};
inline constexpr TChaineRessource GestionSessions_RS_SessionApplicativeInvalide{
    u"Erreur. Session applicative invalide", u"GestionSessions_RS_SessionApplicativeInvalide"};

enum class TypeFiltreAffSession : Byte { FAS_ClientExecutable, FAS_ClientHttp };
BOOST_DESCRIBE_ENUM(TypeFiltreAffSession, FAS_ClientExecutable, FAS_ClientHttp)
using TypeFiltresAffSession = TypeSet<TypeFiltreAffSession>;
using TypeGenresSessionUtilisateur = TypeSet<TypeGenreSessionUtilisateur>;

struct TypeAffichageSession {
  TGUID IdSession;
  TGUID IdInterlocuteur;
  Cardinal IdentUtilisateur = 0;
  bool ConnexionDirecte = false;
  TGUID IdentifiantPasserelle;
  TDateTime HeureCreation;
  String NomPoste;
  String NomEspace;
  TypeProduitNorvik GenreProduit = TypeProduitNorvik::PZV_NONASSIGNE;
  TypeGenreApplicationNorvik GenreApplication = TypeGenreApplicationNorvik::GAN_Monoposte;
  String StrVersion;
  TypeStatutConnexion Statut = TypeStatutConnexion::AutoriseModif;
  Byte GetGenreIndividuGUC = 0;
  String StrIdentite;
};

struct TypeDecompteSessions {
  Integer NbClientsLourd = 0;
  Integer NbServeursHttp = 0;
  Integer NbServicesWeb = 0;
  Integer NbClientsEchangeData = 0;
  Integer NbRelais = 0;
  Integer NbServeurs = 0;
};

struct TypeDecompteSurveillanceSessions {
  String Produit;
  String Espace;
  bool ClientLourd = false;
  Integer Nombre = 0;
};

// Applied to each session that FermerSessionsInterlocuteur closes, before it is closed.
struct IActionSurSession : IInterface {
  static constexpr TGUID IID = TGUID::De("{8ECE32AF-22B1-4A69-B3C9-4687745C6645}");

  virtual void Appliquer(ISessionUtilisateur* ASession) = 0;

protected:
  ~IActionSurSession() = default;
};

struct IGestionSessionsUtilisateurs : IInterface {
  static constexpr TGUID IID = TGUID::De("{59D87A08-083F-4770-AC2B-2CB3ED9982C1}");

  virtual IRef<IGestionSessionCourante> GetGestionSessionCourante() = 0;
  // A new holder under this manager's, whose current session is a new application session, not registered.
  virtual IRef<IGestionSessionCourante> CreerGestionSessionCouranteApplicative(Integer AParametreCreation) = 0;
  virtual void BloquerSessionCourante() = 0;
  virtual void DebloquerSessionCourante() = 0;
  // Returns AGestion's current session, so that the caller can put it back.
  virtual IRef<ISessionUtilisateur> Impersonnaliser(IGestionSessionCourante* AGestion,
                                                    const IRef<ISessionUtilisateur>& ASession,
                                                    Integer AParametreCreation, Cardinal AIdentUtilisateur) = 0;
  virtual TypeIdSession GetIdSessionCourante() = 0;
  virtual void SetSessionCouranteDe(IGestionSessionCourante* AGestion, const IRef<ISessionUtilisateur>& ASession) = 0;
  // Raises for the all-zero identifier; nil when no open session has it.
  virtual IRef<ISessionUtilisateur> GetSession(const TypeIdSession& AIdSession) = 0;
  virtual bool ConnaitSession(const TypeIdSession& AIdSession, bool AAvecGelees) = 0;
  virtual void AjouterInstanciateurQui(const IRef<IInstanciateurQui>& AInstanciateur) = 0;
  virtual void AjouterRemplisseur(const IRef<IRemplisseurSessionUtilisateur>& ARemplisseur) = 0;
  virtual void Vider() = 0;
  virtual void CreerSessionApplicative() = 0;
  virtual IRef<ISessionUtilisateur> CreerSessionClientExecutable(
      TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenreApplication, const TypeVersion& AVersion,
      const String& ANomPoste, bool AConnexionDirecte, const TGUID& AIdentifiantPasserelle, bool ASessionLocale,
      const TypeIdSession& AIdSession, const TGUID& AJeton, const TGUID& AIdInterlocuteur,
      const TGUID& AIdInterlocuteurLocal, const TypeDescriptionUtilisateurSession& ADescription,
      TypeModeDeLogin AModeDeLogin, bool ARendreCourante, Integer AParametreCreation) = 0;
  virtual IRef<ISessionUtilisateur> CreerSessionClientHttp(const TypeIdSession& AIdSession,
                                                           const TGUID& AIdInterlocuteur,
                                                           const TGUID& AIdInterlocuteurLocal,
                                                           const TypeDescriptionUtilisateurSession& ADescription,
                                                           bool ARendreCourante, const String& ATexte) = 0;
  virtual IRef<ISessionUtilisateur> CreerSessionApi(const TypeIdSession& AIdSession, Byte AIndicateur,
                                                    Cardinal AIdentUtilisateur,
                                                    const TypeEnsemble<String>& ADroitsApi) = 0;
  // Not registered.
  virtual IRef<ISessionUtilisateur> DupliquerSession(const IRef<ISessionUtilisateur>& ASession) = 0;
  virtual IRef<ISessionUtilisateur> DupliquerSessionCourante() = 0;
  // A current user session gives way to the application session (or none) and is closed.
  virtual void FermerSessionUtilisateurCourante() = 0;
  // The identifiers of the sessions closed.
  virtual QList<TypeIdSession> FermerSessionsInterlocuteur(const TGUID& AIdInterlocuteur,
                                                           const IRef<IInterlocuteur>& AInterlocuteur,
                                                           const QList<IRef<IActionSurSession>>& AActions,
                                                           bool ADefinitif) = 0;
  virtual void FermerSessionsHttp() = 0;
  virtual void FermerSessionClient(const TypeIdSession& AIdSession, const IRef<IInterlocuteur>& AInterlocuteur) = 0;
  virtual void FermerSessionApi(const TypeIdSession& AIdSession) = 0;
  // Made current with level -1; nil when absent, or "Erreur. Session utilisateur %s invalide" with ALever.
  virtual IRef<ISessionUtilisateur> ActiverSession(const TypeIdSession& AIdSession, bool ALever) = 0;
  virtual void SetSessionCourante(const IRef<ISessionUtilisateur>& ASession, Integer ANiveau) = 0;
  virtual void TransfererSession(const TGUID& AIdInterlocuteurCourant, const TGUID& AIdNouvelInterlocuteur,
                                 const TGUID& AIdInterlocuteurLocal, const TypeIdSession& AIdSession) = 0;
  virtual TypeSauvegardeSessionCourante SauverSessionCourante() = 0;
  virtual void RestaurerSessionCourante(const TypeSauvegardeSessionCourante& ASauvegarde) = 0;
  virtual void ReprendreRemplissageSessions() = 0;
  virtual void PurgerSessionsGelees(bool ASeulementVieilles) = 0;
  virtual void Arreter() = 0;
  virtual IRef<ISessionUtilisateur> ChercherSession(TypeGenreSessionUtilisateur AGenre, TypeProduitNorvik AProduit,
                                                    TypeGenreApplicationNorvik AGenreApplication, Byte AGenreIndividu,
                                                    Cardinal AIdentUtilisateur) = 0;
  virtual TypeDecompteSessions GetDecompteSessions() = 0;
  virtual QList<IRef<ISessionUtilisateur>> GetSessions(TypeGenresSessionUtilisateur AGenres) = 0;
  virtual QList<TypeAffichageSession> GetAffichageSessions(TypeFiltresAffSession AFiltres) = 0;
  virtual QList<TypeDecompteSurveillanceSessions> GetDecompteSurveillanceSessions() = 0;
  virtual void AnnoncerFermetureSessions() = 0;
  // AClefOffusquee: the obfuscated digest of the token; the session stays frozen.
  virtual IRef<ISessionUtilisateur> GetSessionGelee(const TBytes& AClefOffusquee) = 0;
  virtual IRef<ISessionUtilisateur> DegelerSession(const TGUID& AJeton, const TGUID& AIdInterlocuteur,
                                                   const TGUID& AIdInterlocuteurLocal, const TGUID& ANouveauJeton,
                                                   const TypeDescriptionUtilisateurSession& ADescription) = 0;

protected:
  ~IGestionSessionsUtilisateurs() = default;
};
