#pragma once
// The machine's services as the console sees them: whether a named service is installed, its state, and the
// five actions of the elevated service management (create, create and start, start, stop, delete), behind
// one backend interface. The backend of units (TGestionServicesNTDossierUnites) keeps one unit file per
// service in a folder; systemd's (TGestionServicesNTSystemd) answers the same interface.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

#include <QStringList>

inline constexpr TChaineRessource GestionServicesNT_RS_CheminExecutable{
    u"Chemin de l'exécutable du service Windows non renseigné", u"GestionServicesNT_RS_CheminExecutable"};
inline constexpr TChaineRessource GestionServicesNT_RS_Inconnu_S{u"Le service « %s » n'est pas installé",
                                                                 u"GestionServicesNT_RS_Inconnu_S"};
inline constexpr TChaineRessource GestionServicesNT_RS_DejaInstalle_S{u"Le service « %s » est déjà installé",
                                                                      u"GestionServicesNT_RS_DejaInstalle_S"};
inline constexpr TChaineRessource GestionServicesNT_RS_Demarrage_SS{u"Le service « %s » n'a pas pu démarrer : %s",
                                                                    u"GestionServicesNT_RS_Demarrage_SS"};
inline constexpr TChaineRessource GestionServicesNT_RS_Unite_SS{
    u"L'unité du service « %s » ne peut pas être écrite ou lue : %s", u"GestionServicesNT_RS_Unite_SS"};
inline constexpr TChaineRessource GestionServicesNT_RS_Nom_S{u"Nom de service incorrect : « %s »",
                                                             u"GestionServicesNT_RS_Nom_S"};
inline constexpr TChaineRessource GestionServicesNT_RS_Texte_SS{
    u"Le service « %s » ne peut pas porter le texte « %s » : caractère de contrôle", u"GestionServicesNT_RS_Texte_SS"};
inline constexpr TChaineRessource GestionServicesNT_RS_CompteRoot_S{
    u"Le service « %s » ne peut pas tourner sous le compte root", u"GestionServicesNT_RS_CompteRoot_S"};

NORVIK_DECLARER_EXCEPTION(EGestionServicesNT, Exception);

// The states of the Service Control Manager; 0 when the state cannot be read.
inline constexpr Cardinal SERVICE_ETAT_INCONNU = 0;
inline constexpr Cardinal SERVICE_STOPPED = 1;
inline constexpr Cardinal SERVICE_START_PENDING = 2;
inline constexpr Cardinal SERVICE_STOP_PENDING = 3;
inline constexpr Cardinal SERVICE_RUNNING = 4;
// Start types; 5 when the configuration cannot be read.
inline constexpr Cardinal SERVICE_AUTO_START = 2;
inline constexpr Cardinal SERVICE_DEMAND_START = 3;
inline constexpr Cardinal SERVICE_DISABLED = 4;
inline constexpr Cardinal SERVICE_MODE_INCONNU = 5;

// Why one of the product's services stopped. A service leaves with the exit status 100, 101 or 102 for the
// last three; the backends read them back as the service-specific codes of CodesSortieRaisonArret.
enum class TypeRaisonArretServiceNT : Byte {
  RA_NonSpecifiee,
  RA_MiseAJour,
  RA_TropInstancesLancees,
  RA_ServeurMemeContexteExecution
};
inline constexpr Cardinal CodesSortieRaisonArret[] = {0, 1000, 1001, 1002};
inline constexpr int StatutSortieRaisonArretMin = 100;

// The exit status of a service's process for a stop reason (0 for RA_NonSpecifiee).
int StatutSortieRaisonArret(TypeRaisonArretServiceNT ARaison);
// The service-specific code of an exit status: 1000 to 1002 for 100 to 102, the status itself otherwise.
Cardinal CodeSortieSpecifique(int AStatutSortie);

enum class TypeGenreActionServiceWindows : Byte {
  GASW_Aucune,
  GASW_Creation,
  GASW_CreationDemarrage,
  GASW_Suppression,
  GASW_SuppressionServicesWindowsNorvik,
  GASW_Demarrage,
  GASW_Arret
};

// What a service runs: its executable and its arguments, under which account (empty: the product's service
// account, never root) and after which services.
struct TypeDefinitionServiceNT {
  String Nom;
  String Titre;
  String Description;
  String CheminExecutable;
  QStringList Arguments;
  String Compte = String();
  QStringList Dependances = QStringList();
};

// A service's state as the Service Control Manager reports it. While the state is pending, the service is
// expected to move within AttenteMs (0: no hint) or to advance PointControle.
struct TypeEtatServiceNT {
  Cardinal Etat = SERVICE_ETAT_INCONNU;
  Cardinal ModeDemarrage = SERVICE_MODE_INCONNU;
  Cardinal CodeSortie = 0;
  Cardinal AttenteMs = 0;
  Cardinal PointControle = 0;
};

// EGestionServicesNT when a text of the definition holds a control character, or the account is root's.
void VerifierDefinitionServiceNT(const TypeDefinitionServiceNT& ADefinition);

struct IGestionServicesNT : IInterface {
  static constexpr TGUID IID = TGUID::De("{0F4E7B2C-93A1-4C5D-B8E6-2D71A4C9F305}");

  virtual bool ServiceNTEstInstalle(const String& ANom) = 0;
  // SERVICE_RUNNING, SERVICE_STOPPED, or SERVICE_ETAT_INCONNU for a service that is not installed.
  virtual Cardinal EtatDuServiceNT(const String& ANom) = 0;
  // False when the service is not installed; ADefinition is what Creer was given.
  virtual bool LireServiceNT(const String& ANom, TypeDefinitionServiceNT& ADefinition, TypeEtatServiceNT& AEtat) = 0;
  // The names of the services that this backend created.
  virtual QStringList ListerServicesNT() = 0;
  // Each raises EGestionServicesNT with the reason. Demarrer and Arreter may return before the service has
  // reached its state: the caller follows it with EtatDuServiceNT or LireServiceNT.
  virtual void Creer(const TypeDefinitionServiceNT& ADefinition) = 0;
  virtual void Demarrer(const String& ANom) = 0;
  virtual void Arreter(const String& ANom) = 0;
  virtual void Supprimer(const String& ANom) = 0;

protected:
  ~IGestionServicesNT() = default;
};

// The request of the elevated service management.
struct TypeParamGestionServiceWindows {
  TypeDefinitionServiceNT Definition;
  // The application named in the success messages.
  String NomApplication;
  // Of GASW_SuppressionServicesWindowsNorvik: what the titles of the services to delete hold.
  String CritereTitre;
  String Commande;
  TypeGenreActionServiceWindows Action = TypeGenreActionServiceWindows::GASW_Aucune;
  bool Silencieux = false;
  bool SansMessageSucces = false;
};

// The prefix of the titles of the product's services.
inline constexpr char16_t PrefixeTitreServicesNorvik[] = u"Norvik - ";

// What a backend is given to create a service: the arguments end with the switch "-svc", which tells the
// program that it runs as a service; the title carries PrefixeTitreServicesNorvik when asked.
TypeDefinitionServiceNT DefinitionServiceInstalle(const TypeDefinitionServiceNT& ADefinition, bool AAjouterPrefixe);

// Runs the request's action; a creation without executable path raises GestionServicesNT_RS_CheminExecutable.
// A service is created as DefinitionServiceInstalle gives it, with the prefix. GASW_Aucune does nothing;
// GASW_SuppressionServicesWindowsNorvik is the Service Control Manager's (DesinstallerServicesNorvik).
void ExecuterGestionServiceWindows(IGestionServicesNT& AGestion, const TypeParamGestionServiceWindows& AParametres);
