#pragma once
// The one place where the program drives the machine's services, over a backend of GestionServicesNT.h:
// installs and uninstalls the product's services, reads one service's configuration and state, lists the
// product's services (those whose title begins with "Norvik - "), deletes them in bulk, and drives a service
// to a requested state with a bounded wait. Class methods without state; the backend stands for the
// machine's manager. Main thread.

#include "noyau/calcul/Version.h"
#include "serveurs/servicesnt/GestionServicesNT.h"

#include <QList>

struct IAttente;

inline constexpr TChaineRessource ServiceControlManager_RS_Arrete{u"Arrêté", u"ServiceControlManager_RS_Arrete"};
inline constexpr TChaineRessource ServiceControlManager_RS_EnDemarrage{u"Démarrage en cours",
                                                                       u"ServiceControlManager_RS_EnDemarrage"};
inline constexpr TChaineRessource ServiceControlManager_RS_EnArret{u"Arrêt en cours",
                                                                   u"ServiceControlManager_RS_EnArret"};
inline constexpr TChaineRessource ServiceControlManager_RS_Demarre{u"Démarré", u"ServiceControlManager_RS_Demarre"};
inline constexpr TChaineRessource ServiceControlManager_RS_EnRedemarrage{u"Redémarrage en cours",
                                                                         u"ServiceControlManager_RS_EnRedemarrage"};
inline constexpr TChaineRessource ServiceControlManager_RS_VaEtreSuspendu{u"Va être suspendu",
                                                                          u"ServiceControlManager_RS_VaEtreSuspendu"};
inline constexpr TChaineRessource ServiceControlManager_RS_Suspendu{u"Suspendu", u"ServiceControlManager_RS_Suspendu"};
inline constexpr TChaineRessource ServiceControlManager_RS_Automatique{u"Automatique",
                                                                       u"ServiceControlManager_RS_Automatique"};
inline constexpr TChaineRessource ServiceControlManager_RS_Manuel{u"Manuel", u"ServiceControlManager_RS_Manuel"};
inline constexpr TChaineRessource ServiceControlManager_RS_Desactive{u"Désactivé",
                                                                     u"ServiceControlManager_RS_Desactive"};

inline constexpr TChaineRessource ServiceControlManager_RS_Supprime_S{
    u"Le service %s a été supprimé, il n'est plus enregistré comme service Windows.",
    u"ServiceControlManager_RS_Supprime_S"};
inline constexpr TChaineRessource ServiceControlManager_RS_ResteArrete_S{
    u"Le service %s est arrêté, vous devez fermer le gestionnaire des services Windows et recommencer l'opération "
    u"ou redémarrer Windows.",
    u"ServiceControlManager_RS_ResteArrete_S"};
inline constexpr TChaineRessource ServiceControlManager_RS_ResteEnDemarrage_S{
    u"Le service %s est en cours de démarrage ...", u"ServiceControlManager_RS_ResteEnDemarrage_S"};
inline constexpr TChaineRessource ServiceControlManager_RS_ResteEnArret_S{u"Le service %s est en cours d'arrêt ...",
                                                                          u"ServiceControlManager_RS_ResteEnArret_S"};
inline constexpr TChaineRessource ServiceControlManager_RS_ResteLance_S{u"Le service %s est lancé ...",
                                                                        u"ServiceControlManager_RS_ResteLance_S"};
inline constexpr TChaineRessource ServiceControlManager_RS_ResteEnRedemarrage_S{
    u"Le service %s est en cours de redémarrage ...", u"ServiceControlManager_RS_ResteEnRedemarrage_S"};
inline constexpr TChaineRessource ServiceControlManager_RS_ResteVaEtreSuspendu_S{
    u"Le service %s va être suspendu ...", u"ServiceControlManager_RS_ResteVaEtreSuspendu_S"};
inline constexpr TChaineRessource ServiceControlManager_RS_ResteSuspendu_S{u"Le service %s est suspendu ...",
                                                                           u"ServiceControlManager_RS_ResteSuspendu_S"};

// One service of the machine. Etat: 1 stopped, 2 start pending, 3 stop pending, 4 running (5 to 7 are the
// manager's pause states, which no backend reports), 0 when it cannot be read; ModeDemarrage: 2 automatic,
// 3 on demand, 4 disabled, 5 when it cannot be read.
struct TypeInfosServiceNT {
  String Ident;
  String Titre;
  String Description;
  TypeVersion Version;
  // The program and its arguments, the program in double quotes.
  String Executable;
  Cardinal Etat = SERVICE_ETAT_INCONNU;
  Cardinal ModeDemarrage = SERVICE_MODE_INCONNU;

  String LibelleEtat() const;
  String LibelleModeDemarrage() const;
};

class TServiceControlManager final {
public:
  TServiceControlManager() = delete;

  // False when the backend refuses the creation (a name in use, a text it cannot hold, missing rights).
  // The arguments get the switch "-svc"; the title the prefix when AAjouterPrefixeNorvik. An empty account
  // is the product's service account.
  static bool InstallerServiceNT(IGestionServicesNT& AGestion, const String& AIdentifiant, const String& ATitre,
                                 const String& ADescription, const String& AExecutable, const QStringList& AArguments,
                                 const String& ANomCompte, const QStringList& ADependances, bool AAjouterPrefixeNorvik);
  // False when the service is unknown or the backend refuses.
  static bool DesinstallerServiceNT(IGestionServicesNT& AGestion, const String& AIdentService);
  // Deletes the product's services whose title or name holds ACritereTitre (all when empty), one second
  // apart; AMessage tells, one line each, what became of them.
  static void DesinstallerServicesNorvik(IGestionServicesNT& AGestion, const String& ACritereTitre, String& AMessage);
  // The report's line for a service of title ATitre left in state AEtat (0 when gone) by a deletion; empty for
  // a state without one.
  static String LigneApresSuppression(Cardinal AEtat, const String& ATitre);
  static bool GetInfosServiceNT(IGestionServicesNT& AGestion, const String& AIdentifiantServiceNT,
                                TypeInfosServiceNT& AInfosServiceNT, bool AAvecVersion = true);
  // The product's services, sorted by title without regard to ASCII case; filtered by ACritereTitre (in the
  // title or the name) and by AFichierExe (a prefix of the program, without regard to case) when not empty.
  static QList<TypeInfosServiceNT> ListerServicesNorvik(IGestionServicesNT& AGestion, const String& ACritereTitre,
                                                        const String& AFichierExe, bool AAvecVersionExe);
  static bool ServiceNTEstInstalle(IGestionServicesNT& AGestion, const String& AIdentService);
  static Cardinal EtatDuServiceNT(IGestionServicesNT& AGestion, const String& AIdentService);
  // Asks for AEtatDemande (1 stopped, 4 running, 0 deleted; any other value only waits) and follows the
  // state, 1000 ms apart through AAttente, while it is pending and moves within its wait hint (10 s without
  // one). True when the state reached is the one asked for; after a failed start AExitCodeSpecifique is the
  // service's code (CodesSortieRaisonArret). Raises EGestionServicesNT for an unknown service or a refusal.
  static bool ChangerEtatServiceNT(IGestionServicesNT& AGestion, const String& AIdentService, Cardinal AEtatDemande,
                                   IAttente& AAttente, Cardinal& AEtatObtenu, Cardinal& AExitCodeSpecifique);
};
