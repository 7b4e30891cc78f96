#pragma once
// The contract with the machine's update service, reached over its pipe: the service's interfaces, those
// each client offers it, what a client tells it about itself, and the settings' XML form. Versions travel
// as bytes (TypeVersionV1) on these interfaces.

#include "noyau/types/Type_ParamClientSvcMaj.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "objets/metainfo/DeclarationsVersion.h"
#include "objets/xml/DomXml.h"

#include <QStringList>

using TypeVersionV1 = TBytes;

// The pipe's descriptions travel in the generic form V1, which exempts every call from a user session: the
// interfaces say so, so that both ends describe them alike.
inline constexpr Integer AutorisationsSvcMaj = 256;

// What a client tells the update service about itself.
struct TypeInfoMajSvcMaj {
  Cardinal IdProcessus = 0;
  // The product's identifier with its platform suffix.
  String NomProduit;
  String NomComposant;
  String PaysDistrib;
  String NomCommercial;
  String NomExecutable;
  String LigneDeCommande;
  String CheminDemarrage;
  String NomServiceNT;
  TBytes Version;
  // Empty, with HeureMaj 0, when the automatic update is off.
  TypeOptionsSvcMaj OptionsMaj;
  Integer HeureMaj = 0;

  bool operator==(const TypeInfoMajSvcMaj&) const = default;
};
BOOST_DESCRIBE_STRUCT(TypeInfoMajSvcMaj, (),
                      (IdProcessus, NomProduit, NomComposant, PaysDistrib, NomCommercial, NomExecutable,
                       LigneDeCommande, CheminDemarrage, NomServiceNT, Version, OptionsMaj, HeureMaj))

NORVIK_INTERFACE_INVOCABLE_AUTORISEE(
    IServiceSvcMaj, "{44F0177D-9EA7-4DDC-902B-84F9A4D52C33}", AutorisationsSvcMaj,
    (void, ChangerOptionsMaj, (Cardinal, AIdProcessus)(TypeOptionsSvcMaj, AOptionsMaj)(Integer, AHeureMaj))  //
    (HRESULT, ChercherDerniereVersion,
     (Cardinal, AIdProcessus)(bool, AForcerInterrogation)(TSortie<TypeVersionV1>, AVersion))                         //
    (bool, VersionDisponible, (Cardinal, AIdProcessus)(const TypeVersionV1&, AVersion))                              //
    (void, TelechargerVersion, (Cardinal, AIdProcessus)(const TypeVersionV1&, AVersion))                             //
    (Integer, NombreAutresClientsDeMemeExecutable, (Cardinal, AIdProcessus))                                         //
    (void, InstallerVersion, (Cardinal, AIdProcessus)(const TypeVersionV1&, AVersion))                               //
    (void, ValiderParametresWinhttp, )                                                                               //
    (bool, ServiceTelechargementAccessible, )                                                                        //
    (bool, DroitDEcrireDans, (const String&, ACheminUnc))                                                            //
    (String, GetJournal, (const String&, ACategories)(Integer, AIndiceJournal))                                      //
    (bool, InstallerVersionAEchoue, (Cardinal, AIdProcessus)(const TypeVersionV1&, AVersion)(Integer, AIntervalle))  //
    (void, ChercherDerniereVersionEx,
     (Cardinal, AIdProcessus)(bool, AForcerInterrogation)(TSortie<TypeVersionV1>, AVersion)));

// Offered by a service that knows major updates.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IServiceSvcMajMajeure, "{D179921C-2953-4D32-8E20-D160B605DCD0}",
                                     AutorisationsSvcMaj,
                                     (String, LaVersionEstInstallee,
                                      (const QStringList&, AIDsProduit)     //
                                      (const String&, AMeilleurIDProduit)   //
                                      (const String&, AIDComposante)        //
                                      (const String&, AIDPaysDistribution)  //
                                      (const TypeVersion&, AVersion))       //
                                     (String, InstallerVersionMajeure,
                                      (Cardinal, AIdProcessus)             //
                                      (const String&, AMeilleurIDProduit)  //
                                      (const String&, ANomCommercial)      //
                                      (const TypeVersion&, AVersion)));

// Offered by each client, called by the service.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IServiceClientSvcMaj, "{3EC83DB8-3C0A-48DB-9B3C-A7CC4DCE44B1}",
                                     AutorisationsSvcMaj,
                                     (TypeInfoMajSvcMaj, GetInfoMaj, )                              //
                                     (bool, ArretPossiblePourMaj, (TSortie<String>, ARaisonRefus))  //
                                     (void, ArretPourMaj, (TSortie<bool>, ARelancer)));

NORVIK_INTERFACE_INVOCABLE_AUTORISEE(INotifClientSvcMaj, "{92180DCB-98DC-4A13-8AEB-40A137DC2289}", AutorisationsSvcMaj,
                                     (void, PretAServir, )                                                //
                                     (void, NouvelleVersionDisponible, (const TypeVersionV1&, AVersion))  //
                                     (void, ProgressionTelechargement, (Integer, ATelecharge)(Integer, ATailleTotale)));

// The settings as the child element "TypeParamClientSvcMajV1" of ANoeud, created once, its five attributes
// set each time.
void SerialiserParamClientSvcMajDansXml(const TypeParamClientSvcMaj& AParam, const IDOMNode& ANoeud);
// False, AParam unchanged, without the element; otherwise the options start empty. A missing attribute or
// one that does not convert raises EConvertError.
bool DeserialiserParamClientSvcMajDepuisXml(TypeParamClientSvcMaj& AParam, const IDOMNode& ANoeud);

// The classes that the service may send, errors then journal events: the only ones that its answers and
// journal may create by name.
QStringList NomsClassesAutoriseesSvcMaj();
// The errors, then the events, then the interfaces.
void DeclarerMetaInfosIntfSvcMaj();
