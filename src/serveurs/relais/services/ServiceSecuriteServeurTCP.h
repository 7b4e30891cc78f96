#pragma once
// The client/server security service of a relay: how it treats the addresses that connect to it, and the
// stations that connected lately. The relay serves it; the console calls it.

#include "communication/adresses/AdressesIp.h"
#include "noyau/types/Type_ParametreInterdictionApplication.h"
#include "objets/collections/XiIPPosteConnecte.h"
#include "objets/invocation/InterfaceInvocable.h"

#include <array>

// One list of blocks for each TypeParametreSecuriteClientServeur value, in the order of its values.
inline constexpr size_t NombreListesBlocsIpBlacklistage = 9;
using TypeBlocsIpBlacklistage = std::array<TypeBlocsIp, NombreListesBlocsIpBlacklistage>;

// Levels: 1 off, 2 low, 3 medium, 4 high. AGererParInterdiction: every address is controlled and the listed
// ones are forbidden; else every address is forbidden and the listed ones are controlled. AConsistant false:
// no client could connect with these settings.
NORVIK_INTERFACE_INVOCABLE(IServiceSecuriteServeurTCP, "{40F51CBA-5ED6-4DF6-8A5E-F9C779446FA2}",
                           (bool, GetModePasDeBlackListage, )                                          //
                           (bool, GetModeBlackListageMachine, )                                        //
                           (QList<TypeIPPosteConnecte>, GetListePostesConnectes, )                     //
                           (QList<double>, GetDatesSaturation, )                                       //
                           (Integer, GetNiveauSecurite, )                                              //
                           (void, GetParametres,                                                       //
                            (TSortie<Integer>, ANiveauSecurite)                                        //
                            (TSortie<bool>, AFiltrageDesApplications)                                  //
                            (TSortie<bool>, AGererParInterdiction)                                     //
                            (TSortie<TypeParametreInterdictionApplication>, AInterdictionApplication)  //
                            (TSortie<TypeBlocsIpBlacklistage>, ABlocsIpBlacklistage)                   //
                            (TSortie<bool>, AConsistant))                                              //
                           (void, SetModePasDeBlackListage, (bool, AValeur))                           //
                           (void, SetModeBlackListageMachine, (bool, AValeur))                         //
                           (void, SetNiveauSecurite, (Integer, ANiveauSecurite))                       //
                           (void, SetOptionsSecurite,                                                  //
                            (bool, AFiltrageDesApplications)                                           //
                            (bool, AGererParInterdiction))                                             //
                           (void, SetInterdictionApplication,                                          //
                            (const TypeParametreInterdictionApplication&, AInterdictionApplication))   //
                           (void, SetBlocsIpBlacklistage,                                              //
                            (const TypeBlocsIpBlacklistage&, ABlocsIpBlacklistage))                    //
                           (void, EffacerBlackList, ));

void DeclarerServiceSecuriteServeurTCP();
