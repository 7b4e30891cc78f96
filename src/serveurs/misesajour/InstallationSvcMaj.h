#pragma once
// What the console agrees with the machine's update service, kept in the local machine's settings: the
// account the service runs under (its pipe's server must be root or that account), the name of its unit, and
// the installation tree, the only place from which the console launches an executable that the service names.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource InstallationSvcMaj_RS_HorsInstallation_S{
    u"L'exécutable « %s » n'est pas dans l'arborescence d'installation.", u"InstallationSvcMaj_RS_HorsInstallation_S"};
inline constexpr TChaineRessource InstallationSvcMaj_RS_Modifiable_S{
    u"« %s » appartient à un autre compte ou peut être modifié par d'autres.", u"InstallationSvcMaj_RS_Modifiable_S"};

inline const String CleServiceMaj = u"SOFTWARE\\Norvik\\ServiceMiseAJour"_s;
inline const String ValeurCompteServiceMaj = u"Compte"_s;
inline const String ValeurInstallationServiceMaj = u"Installation"_s;
inline const String ValeurNomServiceMaj = u"Service"_s;
inline const String CompteServiceMajParDefaut = u"norvik"_s;
inline const String InstallationParDefaut = u"/opt/norvik"_s;
inline const String NomServiceMajParDefaut = u"MajNorvikService"_s;

// The pipe of the update service, a machine pipe.
inline const String NomTubeServiceMaj = uR"(\\.\pipe\Norvik\ServiceMiseAJour\v1.0)"_s;

// Read from the machine settings at each call.
String CompteServiceMaj();
String DossierInstallation();
// The name of the service's unit among the machine's services.
String NomServiceMaj();

// The real path of AExecutable when it is a file inside the installation tree, reached without a link out of
// it, and every folder from it up to the tree's root, and the file itself, belong to root or to this account
// and may be written by nobody else; otherwise raises Exception with the reason.
String VerifierExecutableInstalle(const String& AExecutable);
