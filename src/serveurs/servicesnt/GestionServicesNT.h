#pragma once
// The machine's services as the console sees them: whether a named service is installed, its state, and the
// five actions of the elevated service management (create, create and start, start, stop, delete), behind
// one backend interface. The backend of units (TGestionServicesNTDossierUnites) keeps one unit file per
// service in a folder; others (systemd, a privileged helper) answer the same interface.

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

NORVIK_DECLARER_EXCEPTION(EGestionServicesNT, Exception);

// The states of the Service Control Manager; 0 when the state cannot be read.
inline constexpr Cardinal SERVICE_ETAT_INCONNU = 0;
inline constexpr Cardinal SERVICE_STOPPED = 1;
inline constexpr Cardinal SERVICE_RUNNING = 4;

enum class TypeGenreActionServiceWindows : Byte {
  GASW_Creation,
  GASW_CreationDemarrage,
  GASW_Demarrage,
  GASW_Arret,
  GASW_Suppression
};

// What a service runs: its executable and its arguments.
struct TypeDefinitionServiceNT {
  String Nom;
  String Titre;
  String Description;
  String CheminExecutable;
  QStringList Arguments;
};

struct IGestionServicesNT : IInterface {
  static constexpr TGUID IID = TGUID::De("{0F4E7B2C-93A1-4C5D-B8E6-2D71A4C9F305}");

  virtual bool ServiceNTEstInstalle(const String& ANom) = 0;
  // SERVICE_RUNNING, SERVICE_STOPPED, or SERVICE_ETAT_INCONNU for a service that is not installed.
  virtual Cardinal EtatDuServiceNT(const String& ANom) = 0;
  // Each raises EGestionServicesNT with the reason.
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
  String Commande;
  TypeGenreActionServiceWindows Action = TypeGenreActionServiceWindows::GASW_Demarrage;
  bool Silencieux = false;
  bool SansMessageSucces = false;
};

// Runs the request's action; a creation without executable path raises GestionServicesNT_RS_CheminExecutable.
void ExecuterGestionServiceWindows(IGestionServicesNT& AGestion, const TypeParamGestionServiceWindows& AParametres);
