/*
 * Describes three existing interfaces to the invocation layer, method by method. Each row of a
 * table gives the return type, the method's name and its parameters as a chain of (type, name)
 * pairs. Unlike NORVIK_INTERFACE_INVOCABLE, which also takes a GUID, the macro used here takes
 * just the interface's name and its rows. A table and its struct are written separately, so a
 * change of signature must be made in both.
 */
#pragma once
// The method tables of the invocable interfaces that the core library declares as plain structs: the
// progress-window factory and the administration service of a server's application with its notifier.

#include "noyau/interfaces/NotifAS_AdministrationApplicatifServeur.h"
#include "noyau/interfaces/ServiceAdministrationApplicatifServeur.h"
#include "noyau/threads/ZvPatience.h"
#include "objets/invocation/InterfaceInvocable.h"

// Instancier returns nothing: the caller chooses the identifier and passes it again in the later
// calls, which is how they name the window they concern.
NORVIK_TABLE_INVOCABLE(IFabriqueProgressionAsync,  //
                       (void, Instancier,
                        (const TGUID&, AIdentifiant)                                                //
                        (TZvPatienceOptions, AOptions)                                              //
                        (const String&, ATitre))                                                    //
                       (void, Liberer, (const TGUID&, AIdentifiant))                                //
                       (void, Afficher, (const TGUID&, AIdentifiant))                               //
                       (void, Masquer, (const TGUID&, AIdentifiant))                                //
                       (void, SetChangeTitre, (const TGUID&, AIdentifiant)(const String&, ATexte))  //
                       (void, SetTexteInfo, (const TGUID&, AIdentifiant)(const String&, ATexte))    //
                       (void, SetValeur, (const TGUID&, AIdentifiant)(Integer, AValeur))            //
                       (void, SetValeurMin, (const TGUID&, AIdentifiant)(Integer, AValeur))         //
                       (void, SetValeurMax, (const TGUID&, AIdentifiant)(Integer, AValeur))         //
                       (void, SetOptions, (const TGUID&, AIdentifiant)(TZvPatienceOptions, AOptions)));

// A method without parameters keeps the comma before its empty third element, so that each row has
// three elements.
NORVIK_TABLE_INVOCABLE(IServiceAdministrationApplicatifServeur,                                     //
                       (void, StopperApplication, )                                                 //
                       (void, AffecterLibelles, (const String&, ANom)(const String&, ADescriptif))  //
                       (bool, GetConfigRapportErreur, )                                             //
                       (void, SetConfigRapportErreur, (bool, AActiveAuto))                          //
                       (void, GenererException, ));

NORVIK_TABLE_INVOCABLE(INotifieurCSAdministrationApplicatifServeur,
                       (void, SurChangementsLibelles, (const String&, ANom)(const String&, ADescriptif)));

// Registers them, with the other invocable interfaces of the object library. Called at start-up.
void DeclarerInterfacesInvocables();
