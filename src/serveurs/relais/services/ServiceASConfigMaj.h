/*
 * Describes one remote interface through which a console reads and drives a relay's update client.
 * Results come back as the return value or through TSortie parameters, so a single call can
 * deliver several of them, as GetInformations does with the settings, the connection flag and the
 * best version. Versions are passed explicitly from call to call: the one that
 * ChercherDerniereVersionEx puts out has the type that VersionDisponible, TelechargerVersion and
 * InstallerVersion take.
 */
#pragma once
// The relay's update client, driven from the console: its settings, its best version, the search, download
// and installation of versions, and its update service's journal. The journal's categories travel as one
// text, as the update service's own GetJournal takes them.

#include "application/I_InformationApplication.h"
#include "noyau/calcul/Version.h"
#include "noyau/types/Type_NatureDelaiAvantMaj.h"
#include "noyau/types/Type_ParamClientSvcMaj.h"
#include "objets/invocation/InterfaceInvocable.h"

// Each entry gives the return type, the name, then the parameters as type and name pairs; a comma
// followed by nothing, as for Demarrer, declares a method without parameters.
// ArretPossiblePourDemandeMaj answers with its bool and puts the reason of a refusal in
// ARaisonRefus. MajProgrammee likewise answers with a bool, its details coming through five
// outputs. Console and relay share this declaration, so a changed signature must reach both sides
// together.
NORVIK_INTERFACE_INVOCABLE(IServiceASConfigMaj, "{142AC0E3-9632-46A9-A82F-A212121C106A}",
                           (void, GetInformations,
                            (TSortie<TypeParamClientSvcMaj>, AParam)                    //
                            (TSortie<bool>, AConnecte)                                  //
                            (TSortie<TypeVersion>, AMeilleureVersion))                  //
                           (void, SetParam, (const TypeParamClientSvcMaj&, AParam))     //
                           (void, SetMeilleureVersion, (const TypeVersion&, AVersion))  //
                           (void, ChercherDerniereVersionEx,
                            (bool, AForcerInterrogation)(TSortie<TypeVersion>, AVersion))               //
                           (bool, VersionDisponible, (const TypeVersion&, AVersion))                    //
                           (void, TelechargerVersion, (const TypeVersion&, AVersion))                   //
                           (Integer, NombreAutresClientsDeMemeExecutable, )                             //
                           (void, InstallerVersion, (const TypeVersion&, AVersion))                     //
                           (bool, ServiceTelechargementAccessible, )                                    //
                           (bool, DroitDEcrireDans, (const String&, ACheminUnc))                        //
                           (String, GetJournal, (const String&, ACategories)(Integer, AIndiceJournal))  //
                           (bool, ArretPossiblePourDemandeMaj, (TSortie<String>, ARaisonRefus))         //
                           (void, Demarrer, )                                                           //
                           (void, AttendreConnexionServiceMaj, )                                        //
                           (bool, MajProgrammee,
                            (TSortie<TypeProduitNorvik>, AProduit)            //
                            (TSortie<TypeGenreApplicationNorvik>, AGenreApp)  //
                            (TSortie<TypeVersion>, AVersion)                  //
                            (TSortie<Integer>, ANbSecondesAvantMaj)           //
                            (TSortie<TypeNatureDelaiAvantMaj>, ANatureDelai)));
