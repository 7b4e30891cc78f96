#pragma once
// The end point of the remote-invocation layer. An interlocutor has a GUID and role bits; its routing table
// says, for every GUID it reaches, which intermediary the messages for it go through: a channel
// intermediary, another local interlocutor, or none when it answers itself. It routes or serves requests,
// routes or delivers responses, keeps local images of the remote interlocutors it learns, and tells its
// subscribers about connections, images, constraints and notifications. One thread, no lock.

#include "noyau/ConstantesPartagees.h"
#include "noyau/interfaces/I_GestionnaireReponsesServicesInvocables.h"
#include "objets/invocation/CallbackInterlocuteur.h"
#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/GestionDonneesAnnexes.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "objets/json/JSONUtilitaire.h"
#include "objets/serialisation/ExceptionSerialisable.h"

#include <QList>

inline constexpr TChaineRessource RS_CanalFerme{u"Le canal de communication a été fermé.", u"RS_CanalFerme"};
inline constexpr TChaineRessource RS_RoutageImpossibleDepuis{u"Routage impossible depuis %s",
                                                             u"RS_RoutageImpossibleDepuis"};
inline constexpr TChaineRessource RS_RoutageImpossibleVers{u"Routage impossible vers %s", u"RS_RoutageImpossibleVers"};

class ERoutageImpossible : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(ERoutageImpossible, EExceptionSerialisable);

  ERoutageImpossible() = default;
  explicit ERoutageImpossible(const QString& AMessage) : EExceptionSerialisable(AMessage) {}
};

// A routing failure that the caller asked not to be shown (CMessageRoutageSilencieux).
class ERoutageImpossibleSilencieux final : public ERoutageImpossible {
  NORVIK_EXCEPTION_SERIALISABLE(ERoutageImpossibleSilencieux, ERoutageImpossible);

  ERoutageImpossibleSilencieux() = default;
  explicit ERoutageImpossibleSilencieux(const QString& AMessage) : ERoutageImpossible(AMessage) {}
};

enum class TypeGenreErreurInterlocuteur : Byte {
  gei_ReconnexionInutile,
  gei_ConnecteAServeurNorvikProtocoleObsolete,
  gei_ConnecteAServeurNorvikProcoleNonEncoreSupporte
};
BOOST_DESCRIBE_ENUM(TypeGenreErreurInterlocuteur, gei_ReconnexionInutile, gei_ConnecteAServeurNorvikProtocoleObsolete,
                    gei_ConnecteAServeurNorvikProcoleNonEncoreSupporte)
using TypeGenresErreurInterlocuteur = TypeSet<TypeGenreErreurInterlocuteur>;

struct IInterlocuteur;

// What an interlocutor tells its subscribers. SurVerificationContraintesApplicatives: each subscriber sees the
// exception the previous ones left (nil at first) and may replace it; the one left is raised to the caller.
// SurEnvoiNotification: any subscriber may refuse the sending.
NORVIK_INTERFACE_INVOCABLE(IAbonneInterlocuteur, "{9E81C8CE-FD73-4EB6-B124-7D4A04DD4EAD}",
                           (void, SurConnexion, (IRef<IInterlocuteur>, AInterlocuteur))    //
                           (void, SurDeconnexion, (IRef<IInterlocuteur>, AInterlocuteur))  //
                           (void, SurVerificationContraintesApplicatives,
                            (const TGUID&, AIdInterlocuteurImage)                                //
                            (EExceptionSerialisable*&, AException))                              //
                           (void, SurAjoutIdentifiantImage, (const TGUID&, AIdentifiant))        //
                           (void, SurSuppressionIdentifiantImage, (const TGUID&, AIdentifiant))  //
                           (void, SurTrace, (const String&, AMessage))                           //
                           (void, SurErreur,
                            (IRef<IInterlocuteur>, AInterlocuteur)                        //
                            (const String&, AMessage)                                     //
                            (TypeGenresErreurInterlocuteur, AGenresErreurInterlocuteur))  //
                           (void, SurEnvoiNotification,
                            (IRef<IInterlocuteur>, AInterlocuteur)  //
                            (const TGUID&, AIdCible)                //
                            (Integer, AAutorisations)               //
                            (bool&, AAutoriserEnvoi))               //
                           (void, SurActivationConnecteur, )        //
                           (void, SurDesactivationConnecteur, ));

// Whatever a message can be handed to: a channel intermediary sends it, an interlocutor receives it.
struct IIntermediaire : IInterface {
  static constexpr TGUID IID = TGUID::De("{3C0A8E51-27D4-4F9B-A6E2-8D15B7C94F30}");

  // The end-point description carried in the itineraries; nil for none.
  virtual IRef<IRefJsonObject> GetInfoProtection() = 0;
  // AEmetteur: the intermediary that hands the message over.
  virtual void Transmettre(const IRef<IIntermediaire>& AEmetteur, const TGUID& AIdSource, const TGUID& AIdDestination,
                           Integer ANumero, Integer AAutorisations, const TBytes& ACharge) = 0;

protected:
  ~IIntermediaire() = default;
};

// The channel intermediary as the interlocutor reaches it beyond messages: the secret agreed at login, and
// the closing of the channel.
struct IIntermediaireCommunication : IIntermediaire {
  static constexpr TGUID IID = TGUID::De("{A9E0C7D3-5B1F-4C86-92E4-1F7D3B6A0C58}");

  virtual void DefinirSecretCanal(const TBytes& ASecret) = 0;
  virtual void FermerCanal() = 0;

protected:
  ~IIntermediaireCommunication() = default;
};

// The builder of the invokers of a connection.
struct IFabriqueInvocateursInterlocuteurs : IInterface {
  static constexpr TGUID IID = TGUID::De("{4AD1E202-C091-4A29-8DDB-2E1EC05E0D10}");

  // ANumero 0: a service invoker towards ADestination (AAutorisations unused); otherwise a callback invoker
  // towards the caller that passed the callback under ANumero.
  virtual IRef<IInvocateurService> CreerInvocateur(const IRef<IInterlocuteur>& AInterlocuteur,
                                                   const TGUID& ADestination, Integer ANumero,
                                                   Integer AAutorisations) = 0;

protected:
  ~IFabriqueInvocateursInterlocuteurs() = default;
};

// The connection an interlocutor stands on.
struct IConnecteurInterlocuteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{0481516F-EE93-4486-9FBB-4D8C77DC26AC}");

  // A service is attached and its communication is active.
  virtual bool EstActif() = 0;
  // The service's Activer, with its waits and its exception; nothing without service.
  virtual void Activer(bool AActif) = 0;
  virtual IRef<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() = 0;

protected:
  ~IConnecteurInterlocuteur() = default;
};

struct IAvecGestionDonneesAnnexes : IInterface {
  static constexpr TGUID IID = TGUID::De("{6D4F2B90-8E13-4A57-B0C9-2F5A7E1D3B64}");

  virtual IRef<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() = 0;

protected:
  ~IAvecGestionDonneesAnnexes() = default;
};

// One step of an itinerary: a local interlocutor (its GUID, and in memory its reference), or an intermediary
// (its description).
struct TypeInfoEtapeItineraire {
  IRef<IRefJsonObject> InfoProtection_;
  bool EstInterlocuteur = false;
  TGUID IDInterlocuteur;
  IRef<IInterlocuteur> Interlocuteur;
};
using TypeInfoItineraire = QList<TypeInfoEtapeItineraire>;

// A route of the table. The own route has no intermediary.
struct TypeInfoRoutageInterlocuteur {
  IRef<IInterlocuteur> Cible;
  TGUID IdIsolation;
  IRef<IIntermediaire> Intermediaire;
  TypeInfoItineraire InfoItineraire;
  // Recorded without a known itinerary: a later declaration with one replaces it.
  bool InfoItineraireProvisoire = false;
};

// A route as local interlocutors hand it to each other.
struct TypeInfoInterlocuteurConnecte {
  TGUID Identifiant;
  IRef<IInterlocuteur> Cible;
  TGUID IdIsolation;
  TypeInfoItineraire InfoItineraire;
  bool InfoItineraireProvisoire = false;
};
using TypeInfosInterlocuteursConnectes = QList<TypeInfoInterlocuteurConnecte>;

struct TypeBlocageInterlocuteur {
  TGUID IdSource;
  // The block lapses once the tick count is past it.
  Int64 TickcountMax = 0;
  String Raison;
};

struct TypeNotificationCSEnAttente {
  TGUID GuidService;
  Integer IndiceMethode = 0;
  TBytes Parametres;
  TBytes DonneesAnnexes;
  Integer Autorisations = 0;
};

struct IInterlocuteur : IIntermediaire {
  static constexpr TGUID IID = TGUID::De("{90608E90-3079-4510-8AA5-C994B697D647}");

  virtual Cardinal GetRoles() = 0;
  virtual TListeProxiesServicesInvocables& GetListeProxies() = 0;
  virtual TGestionnaireInvocateursMultiplesCS& GetGestionnaireInvocateursMultiples() = 0;
  virtual IRef<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() = 0;
  virtual void SetGestionDonneesAnnexes(const IRef<IGestionDonneesAnnexes>& AGestion) = 0;
  virtual IRef<IContexteSerialisation> GetContexteSerialisationParent() = 0;
  // Drops the own context, which is made again over the new parent.
  virtual void SetContexteSerialisationParent(const IRef<IContexteSerialisation>& AContexte) = 0;
  // Over the parent, giving this interlocutor under "Interlocuteur"; made on first use.
  virtual IRef<IContexteSerialisation> GetContexteSerialisation() = 0;
  // While the routing table is not empty.
  virtual bool EstActif() = 0;
  virtual void SetActif(bool AActif) = 0;
  // Nil for an image.
  virtual IRef<IConnecteurInterlocuteur> GetConnecteur() = 0;
  virtual bool EstConnecteurActif() = 0;
  // Then, when activating, activates the interlocutor.
  virtual void ActiverConnecteur(bool AActif) = 0;
  virtual IRef<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() = 0;
  virtual bool EstImage() = 0;
  virtual TGUID GetIdentifiant() = 0;
  // The GUID of the interlocutor this one stands for: its own unless it is an image.
  virtual TGUID GetIdOrig() = 0;
  virtual TGUID GetIdDeclarant() = 0;
  // The source of the request being served; zero outside serving.
  virtual TGUID GetIdAppelant() = 0;
  virtual Integer GetNumeroEchangeEnCours() = 0;
  virtual TGUID GetIdCibleNotification() = 0;
  virtual void SetIdCibleNotification(const TGUID& AIdCible) = 0;
  // The other local interlocutors the routes lead to.
  virtual QList<IRef<IInterlocuteur>> GetInterlocuteursLocaux() = 0;
  // The GUIDs of the remote interlocutors reached through this one.
  virtual QList<TGUID> GetIdentifiantsImages() = 0;
  virtual IRef<IGestionnaireReponsesServicesInvocables> GetGestionnaireReponses() = 0;
  // The subscribers' invoker; an exception of one subscriber does not stop the others.
  virtual TInvocateurMultiple<IAbonneInterlocuteur> GetInvocateurAbonnes() = 0;

  // The routes, for AIntermediaire (filtered in isolation mode) and with this interlocutor's step when
  // AAvecEtape.
  virtual TypeInfosInterlocuteursConnectes ListerConnectes(const IRef<IIntermediaire>& AIntermediaire,
                                                           bool AAvecEtape) = 0;
  // Routes learnt through AIntermediaire; AVerifier refuses a GUID still reached through another channel.
  virtual void AjouterConnectes(const TypeInfosInterlocuteursConnectes& AConnectes,
                                const IRef<IIntermediaire>& AIntermediaire, bool AVerifier) = 0;
  // Only the routes through AIntermediaire when given; then those left without their counterpart.
  virtual void RetirerConnectes(const TypeInfosInterlocuteursConnectes& AConnectes,
                                const IRef<IIntermediaire>& AIntermediaire) = 0;
  // Empty for an unknown or provisional route.
  virtual TypeInfoItineraire GetItineraire(const TGUID& AIdentifiant) = 0;

  // Routes or serves a request; ANumero 0 for a call that nothing waits for. Raises RS_CanalFerme once the
  // interlocutor is inactive, and the routing errors.
  virtual void EnvoyerRequete(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                              Integer AAutorisations, const TGUID& AGuidService, Integer AIndiceMethode,
                              const TBytes& AParametres, const TBytes& ADonneesAnnexes) = 0;
  // AGenre 0: a result; otherwise a serialised exception. Failures past the closed-channel check are dropped.
  virtual void EnvoyerReponse(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                              Integer AAutorisations, Byte AGenre, const TBytes& AContenu) = 0;
  // Bytes, or a signal, for the channel intermediary next to AIdVoisin on the way to AIdDestination.
  virtual void TransmettreAIntermediaire(const TGUID& AIdSource, const TGUID& AIdDestination, const TGUID& AIdVoisin,
                                         const TBytes& AOctets) = 0;
  virtual void SignalerAIntermediaire(const TGUID& AIdSource, const TGUID& AIdDestination, const TGUID& AIdVoisin) = 0;
  // May a notification with these flags go to AIdCible.
  virtual bool AutoriserNotification(const TGUID& AIdCible, Integer AAutorisations) = 0;
  virtual TBytes SerialiserException(const Exception& AException) = 0;
  virtual std::unique_ptr<Exception> DeserialiserException(const TBytes& AOctets) = 0;
  // Ends the exchange ANumero with an EInterruptionAttenteReponse carrying AMessage, sent back as its response.
  virtual void InterrompreEchange(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                                  Integer AAutorisations, const String& AMessage) = 0;
  // Refuses the requests of AIdSource with ARaison for AMinutes (0: until the source has no route).
  virtual void Bloquer(const TGUID& AIdSource, Integer AMinutes, const String& ARaison) = 0;
  // Images: loads the counterpart's proxies; AGestion's subscribers then receive its notifications.
  virtual void ChargerProxies(TGestionnaireInvocateursMultiplesCS* AGestion) = 0;
  virtual void LibererProxies(TGestionnaireInvocateursMultiplesCS* AGestion) = 0;
  virtual bool ProxiesCharges() = 0;
  virtual void ViderNotificationsEnAttente() = 0;
  // Asks the subscribers about the caller being served; raises the exception they leave.
  virtual void VerifierContraintesApplicatives() = 0;
  // The annex bytes of a request with these flags; a failure ends the requests numbered since the last write.
  virtual TBytes GetDonneesAnnexes(Integer AAutorisations) = 0;
  // Deactivates, then drops the connector and the annex-data manager.
  virtual void Fermer() = 0;

protected:
  ~IInterlocuteur() = default;
};

// The invocable interfaces and exceptions of this unit. Called at start-up.
void DeclarerMetaInfosInterlocuteur();
