#pragma once
// The end point of the remote-invocation layer as its invokers and wait-limit managers see it: it sends
// requests from a source GUID to a destination GUID, numbers the waiting calls through its response manager,
// writes the annex data of a request, and sends notifications to the images it knows.

#include "noyau/interfaces/I_GestionnaireReponsesServicesInvocables.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "objets/serialisation/ExceptionSerialisable.h"

#include <QList>

inline constexpr TChaineRessource RS_CanalFerme{u"Le canal de communication a été fermé.", u"RS_CanalFerme"};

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
NORVIK_INTERFACE_INVOCABLE(
    IAbonneInterlocuteur, "{9E81C8CE-FD73-4EB6-B124-7D4A04DD4EAD}",
    (void, SurConnexion, (IRef<IInterlocuteur>, AInterlocuteur))(void, SurDeconnexion,
                                                                 (IRef<IInterlocuteur>, AInterlocuteur))(
        void, SurVerificationContraintesApplicatives,
        (const TGUID&, AIdInterlocuteurImage)(EExceptionSerialisable*&, AException))(void, SurAjoutIdentifiantImage,
                                                                                     (const TGUID&, AIdentifiant))(
        void, SurSuppressionIdentifiantImage, (const TGUID&, AIdentifiant))(void, SurTrace, (const String&, AMessage))(
        void, SurErreur,
        (IRef<IInterlocuteur>, AInterlocuteur)(const String&, AMessage)(TypeGenresErreurInterlocuteur,
                                                                        AGenresErreurInterlocuteur))(
        void, SurEnvoiNotification,
        (IRef<IInterlocuteur>, AInterlocuteur)(const TGUID&, AIdCible)(Integer, AAutorisations)(
            bool&, AAutoriserEnvoi))(void, SurActivationConnecteur, )(void, SurDesactivationConnecteur, ));

struct IInterlocuteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{90608E90-3079-4510-8AA5-C994B697D647}");

  virtual TGUID GetIdentifiant() = 0;
  // The subscribers' invoker; an exception of one subscriber does not stop the others.
  virtual TInvocateurMultiple<IAbonneInterlocuteur> GetInvocateurAbonnes() = 0;
  virtual IRef<IContexteSerialisation> GetContexteSerialisation() = 0;
  virtual IRef<IGestionnaireReponsesServicesInvocables> GetGestionnaireReponses() = 0;
  // The GUIDs of the remote interlocutors reached through this one.
  virtual QList<TGUID> GetIdentifiantsImages() = 0;
  virtual TGUID GetIdCibleNotification() = 0;
  virtual void SetIdCibleNotification(const TGUID& AIdCible) = 0;
  // May a notification with these flags go to AIdCible.
  virtual bool AutoriserNotification(const TGUID& AIdCible, Integer AAutorisations) = 0;
  // The annex bytes of a request with these flags; a failure ends the requests numbered since the last write.
  virtual TBytes GetDonneesAnnexes(Integer AAutorisations) = 0;
  // Routes or serves a request; ANumero 0 for a call that nothing waits for. Raises RS_CanalFerme once the
  // interlocutor is inactive, and the routing errors.
  virtual void EnvoyerRequete(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                              Integer AAutorisations, const TGUID& AGuidService, Integer AIndiceMethode,
                              const TBytes& AParametres, const TBytes& ADonneesAnnexes) = 0;
  // Ends the exchange ANumero with an EInterruptionAttenteReponse carrying AMessage, sent back as its response.
  virtual void InterrompreEchange(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                                  Integer AAutorisations, const String& AMessage) = 0;

protected:
  ~IInterlocuteur() = default;
};

// The invocable interfaces of this unit, for their proxies and multicast invokers. Called at start-up.
void DeclarerMetaInfosInterlocuteur();
