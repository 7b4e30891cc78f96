/*
 * Keeps the user sessions of the application in two dictionaries, one of open sessions by
 * identifier and one of closed sessions still frozen, by a key derived from their token. Which
 * session is current is not stored here: that is left to the current-session object received at
 * construction, which callers can also obtain and act on directly. Registered instantiators and
 * fillers are kept in lists beside the sessions, and subscribers link the manager to the event
 * notifier and to disconnections. A recurring task purges frozen sessions when a purge delay is
 * given, and this task is why shutdown needs explicit calls.
 */
#pragma once
// The session manager. Its owner calls Arreter, then Vider, before releasing it: the purge task and the
// manager keep each other alive until Arreter.

#include "application/I_InformationApplication.h"
#include "application/sessions/NotifieursSession.h"
#include "application/sessions/TraceurSessionsUtilisateurs.h"
#include "communication/interlocuteur/I_GestionDeconnexions.h"
#include "communication/sessions/I_GestionSessionsUtilisateurs.h"

#include <map>

class TGestionSessionsUtilisateurs final : public TImplemente<TObjetInterfacable, IGestionSessionsUtilisateurs> {
  // No access label stands between this macro and "private:", so the access of the constructor and
  // of the overrides is whatever the macro leaves in force.
  NORVIK_CLASSE(TGestionSessionsUtilisateurs, TObjetInterfacable);

  // ANotifieurEvenements, AGestionDeconnexions and AFournisseurDossier may be nil. With a folder provider the
  // manager makes the session journal, shared by every session, switched by the option
  // TracesSessionsUtilisateurs. With a purge delay, closed sessions stay frozen that long and a task of the
  // scheduled-task service purges them every 30 seconds.
  TGestionSessionsUtilisateurs(const IRef<IInformationApplication>& AInformationApplication,
                               const IRef<IGestionSessionCourante>& AGestionSessionCourante,
                               const IRef<INotifieurChangementSession>& ANotifieurChangement,
                               const IRef<INotifieurEventImpactantSession>& ANotifieurEvenements, Int64 ADelaiPurge,
                               const IRef<IGestionDeconnexions>& AGestionDeconnexions,
                               IFournisseurDossierJournaux* AFournisseurDossier);

  // Hands out the manager's own object, not a copy: a session made current through it is also the
  // current one for this manager.
  IRef<IGestionSessionCourante> GetGestionSessionCourante() override { return FGestionSessionCourante; }
  IRef<IGestionSessionCourante> CreerGestionSessionCouranteApplicative(Integer AParametreCreation) override;
  // Blocking is passed straight on and no count is kept here, so whether calls may nest is decided
  // by the current-session object.
  void BloquerSessionCourante() override { FGestionSessionCourante->Bloquer(); }
  void DebloquerSessionCourante() override { FGestionSessionCourante->Debloquer(); }
  IRef<ISessionUtilisateur> Impersonnaliser(IGestionSessionCourante* AGestion,
                                            const IRef<ISessionUtilisateur>& ASession, Integer AParametreCreation,
                                            Cardinal AIdentUtilisateur) override;
  TypeIdSession GetIdSessionCourante() override;
  // Changes the holder given by the caller; FGestionSessionCourante is untouched unless it is that
  // same object. AGestion must not be nil, as it is dereferenced without a test.
  void SetSessionCouranteDe(IGestionSessionCourante* AGestion, const IRef<ISessionUtilisateur>& ASession) override {
    AGestion->SetSessionCourante(ASession);
  }
  IRef<ISessionUtilisateur> GetSession(const TypeIdSession& AIdSession) override;
  bool ConnaitSession(const TypeIdSession& AIdSession, bool AAvecGelees) override;
  // Appends without looking for duplicates: registering the same object twice leaves two entries,
  // in registration order.
  void AjouterInstanciateurQui(const IRef<IInstanciateurQui>& AInstanciateur) override {
    FInstanciateursQui.append(AInstanciateur);
  }
  // Adds to the list and does nothing else: sessions already open are not filled by this call.
  void AjouterRemplisseur(const IRef<IRemplisseurSessionUtilisateur>& ARemplisseur) override {
    FRemplisseurs.append(ARemplisseur);
  }
  void Vider() override;
  void CreerSessionApplicative() override;
  // AIdSession and AJeton play different parts: the identifier is the key among open sessions,
  // while the token is what CleJeton turns into the key of a frozen one.
  IRef<ISessionUtilisateur> CreerSessionClientExecutable(
      TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenreApplication, const TypeVersion& AVersion,
      const String& ANomPoste, bool AConnexionDirecte, const TGUID& AIdentifiantPasserelle, bool ASessionLocale,
      const TypeIdSession& AIdSession, const TGUID& AJeton, const TGUID& AIdInterlocuteur,
      const TGUID& AIdInterlocuteurLocal, const TypeDescriptionUtilisateurSession& ADescription,
      TypeModeDeLogin AModeDeLogin, bool ARendreCourante, Integer AParametreCreation) override;
  IRef<ISessionUtilisateur> CreerSessionClientHttp(const TypeIdSession& AIdSession, const TGUID& AIdInterlocuteur,
                                                   const TGUID& AIdInterlocuteurLocal,
                                                   const TypeDescriptionUtilisateurSession& ADescription,
                                                   bool ARendreCourante, const String& ATexte) override;
  // No interlocutor is given here, and FermerSessionApi accordingly asks for the identifier alone,
  // where FermerSessionClient also takes an interlocutor.
  IRef<ISessionUtilisateur> CreerSessionApi(const TypeIdSession& AIdSession, Byte AIndicateur,
                                            Cardinal AIdentUtilisateur,
                                            const TypeEnsemble<String>& ADroitsApi) override;
  IRef<ISessionUtilisateur> DupliquerSession(const IRef<ISessionUtilisateur>& ASession) override;
  IRef<ISessionUtilisateur> DupliquerSessionCourante() override;
  void FermerSessionUtilisateurCourante() override;
  QList<TypeIdSession> FermerSessionsInterlocuteur(const TGUID& AIdInterlocuteur,
                                                   const IRef<IInterlocuteur>& AInterlocuteur,
                                                   const QList<IRef<IActionSurSession>>& AActions,
                                                   bool ADefinitif) override;
  void FermerSessionsHttp() override;
  void FermerSessionClient(const TypeIdSession& AIdSession, const IRef<IInterlocuteur>& AInterlocuteur) override;
  void FermerSessionApi(const TypeIdSession& AIdSession) override;
  IRef<ISessionUtilisateur> ActiverSession(const TypeIdSession& AIdSession, bool ALever) override;
  void SetSessionCourante(const IRef<ISessionUtilisateur>& ASession, Integer ANiveau) override;
  void TransfererSession(const TGUID& AIdInterlocuteurCourant, const TGUID& AIdNouvelInterlocuteur,
                         const TGUID& AIdInterlocuteurLocal, const TypeIdSession& AIdSession) override;
  TypeSauvegardeSessionCourante SauverSessionCourante() override;
  void RestaurerSessionCourante(const TypeSauvegardeSessionCourante& ASauvegarde) override;
  void ReprendreRemplissageSessions() override;
  // The task runs every 30 seconds, so a frozen session can outlast its delay: if the delay ends 1
  // second after a pass, the next pass comes about 29 seconds later.
  void PurgerSessionsGelees(bool ASeulementVieilles) override;
  void Arreter() override;
  IRef<ISessionUtilisateur> ChercherSession(TypeGenreSessionUtilisateur AGenre, TypeProduitNorvik AProduit,
                                            TypeGenreApplicationNorvik AGenreApplication, Byte AGenreIndividu,
                                            Cardinal AIdentUtilisateur) override;
  TypeDecompteSessions GetDecompteSessions() override;
  QList<IRef<ISessionUtilisateur>> GetSessions(TypeGenresSessionUtilisateur AGenres) override;
  QList<TypeAffichageSession> GetAffichageSessions(TypeFiltresAffSession AFiltres) override;
  QList<TypeDecompteSurveillanceSessions> GetDecompteSurveillanceSessions() override;
  void AnnoncerFermetureSessions() override;
  // Expects the key already derived, as CleJeton returns it, whereas DegelerSession takes the
  // token itself. Passing the bytes of a raw token here would match no entry.
  IRef<ISessionUtilisateur> GetSessionGelee(const TBytes& AClefOffusquee) override;
  IRef<ISessionUtilisateur> DegelerSession(const TGUID& AJeton, const TGUID& AIdInterlocuteur,
                                           const TGUID& AIdInterlocuteurLocal, const TGUID& ANouveauJeton,
                                           const TypeDescriptionUtilisateurSession& ADescription) override;

  // The key of a frozen session: SHA-256 of SHA-256 of its token's GUID text.
  static TBytes CleJeton(const TGUID& AJeton);

  // What the event notifier's subscriber forwards here.
  void EntrerSectionEnTantQueApp(TypeContexteImpersonnalisation& AContexte);
  void EntrerSectionEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte, bool ATolererAbsenceSession);
  // Reads the context that the entry methods take as modifiable, so the caller keeps one context
  // object for the section and gives the same one on entry and exit.
  void SortirSection(const TypeContexteImpersonnalisation& AContexte);
  void BasculerSurLaSessionApplicative();

private:
  // Being nested, the task may use the manager's private members. Declaring it here without its
  // body keeps its details out of this header.
  class TTachePurge;

  // Private, so outside code can neither delete a manager nor place one on the stack; it lives
  // through counted references.
  ~TGestionSessionsUtilisateurs() override;

  IRef<ISessionUtilisateur> SessionApplicative() const;
  IRef<ISessionUtilisateur> CreerSession(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession,
                                         const TGUID& AJeton, const TGUID& AIdInterlocuteur,
                                         const TypeDescriptionUtilisateurSession& ADescription,
                                         const QList<IRef<IInterface>>& ADroits, Integer AParametreCreation,
                                         Byte AOptions);
  IRef<ISessionUtilisateur> CreerSessionApp(Integer AParametreCreation);
  void Enregistrer(const IRef<ISessionUtilisateur>& ASession);
  // Takes neither rights nor options, unlike CreerSession, but adds the local interlocutor and the
  // choice of making the session current.
  IRef<ISessionUtilisateur> CreerEtEnregistrer(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession,
                                               const TGUID& AJeton, const TGUID& AIdInterlocuteur,
                                               const TGUID& AIdInterlocuteurLocal,
                                               const TypeDescriptionUtilisateurSession& ADescription,
                                               bool ASessionLocale, bool ARendreCourante, Integer AParametreCreation);
  void Fermer(const IRef<ISessionUtilisateur>& ASession, bool ADefinitif);
  void FermerAvecDeconnexions(const IRef<ISessionUtilisateur>& ASession, const IRef<IInterlocuteur>& AInterlocuteur,
                              bool ADefinitif);
  IRef<ISessionUtilisateur> CopieDerivee(const IRef<ISessionUtilisateur>& ASession,
                                         const TypeDescriptionUtilisateurSession& ADescription,
                                         Integer AParametreCreation, Byte AOptions);
  // A copy: closing a session changes the dictionary.
  QList<IRef<ISessionUtilisateur>> SessionsOuvertes() const;
  // The open sessions of those kinds, in the order of their identifiers.
  QList<IRef<ISessionUtilisateur>> SessionsDeGenres(TypeGenresSessionUtilisateur AGenres) const;
  // Open client-executable sessions with an interlocutor, other than the local one, and their information.
  QList<std::pair<IRef<ISessionUtilisateur>, IRef<IInformationsSessionClientExecutable>>> SessionsClients() const;
  bool EstSessionHttpListee(const IRef<ISessionUtilisateur>& ASession) const;
  // Counts entries whatever their kind: with 3 entries in FSessions and 2 in FSessionsGelees, this
  // gives 3 and NombreGelees gives 2.
  Integer NombreOuvertes() const { return static_cast<Integer>(FSessions.size()); }
  Integer NombreGelees() const { return static_cast<Integer>(FSessionsGelees.size()); }

  IRef<IInformationApplication> FInformationApplication;
  IRef<IGestionSessionCourante> FGestionSessionCourante;
  IRef<INotifieurChangementSession> FNotifieurChangementSession;
  // May be nil, like FGestionDeconnexions, so test it before use.
  IRef<INotifieurEventImpactantSession> FNotifieurEventImpactantSession;
  IRef<IGestionDeconnexions> FGestionDeconnexions;
  QList<IRef<IInstanciateurQui>> FInstanciateursQui;
  QList<IRef<IRemplisseurSessionUtilisateur>> FRemplisseurs;
  // One session per identifier, sorted by it, which gives SessionsDeGenres its order. Look up with
  // find: operator[] on an unknown identifier would insert a nil session.
  std::map<TGUID, IRef<ISessionUtilisateur>> FSessions;
  // The key comes from the token, so finding a frozen session by its identifier means walking the
  // entries.
  std::map<QByteArray, IRef<ISessionUtilisateur>> FSessionsGelees;
  IRef<INotifImpactSessionsUtilisateur> FAbonneEventImpactantSession;
  IRef<IAbonneDeconnexions> FAbonneDeconnexions;
  TGUID FIdSessionLocale;
  // A counted reference: the session stays alive while this is set, even if it is in neither
  // dictionary.
  IRef<ISessionUtilisateur> FSessionAFermer;
  String FNomPoste;
  Int64 FDelaiPurge;
  // Depends on the folder provider given at construction; without one there is no journal to write
  // to.
  IRef<ITraceurSessionsUtilisateurs> FTraceur;
  // Closes a loop of references with the manager, so the count cannot fall to zero by itself and
  // the destructor cannot be what stops the task. Arreter has to break the loop first.
  IRef<TTachePurge> FTachePurge;
};
