/*
 * Holds one participant's side of the remote exchanges: messages come in through Transmettre,
 * while requests, answers and routing messages leave through the Envoyer methods. The routing
 * table is the central state, and being active is not stored apart but read from that table
 * holding at least one route. Proxies, pending notifications, blocks and the sets of local
 * interlocutors and images are kept beside it. The class is itself an IIntermediaire, so a channel
 * hands it messages by the same call that carries them outwards. A derived class adds the events
 * of a concrete service and extends Fermer.
 */
#pragma once
// The interlocutor of the remote-invocation layer, and the local images it makes of the remote
// interlocutors it learns. See I_Interlocuteur.h for what it does; the exchanges that keep its routing table
// (communication/routage/TableRoutage.h) are here too: declarations, withdrawals and probes of routes on the
// channels, and the images they bring.
//
// Lifetime: every route holds its target, the own route this interlocutor itself, so an interlocutor lives
// until it is closed (Fermer) or deactivated; an image goes when the route of its counterpart is withdrawn.

#include "communication/interfaces/I_Interlocuteur.h"
#include "communication/routage/InfosRoutage.h"
#include "communication/routage/TableRoutage.h"
#include "plateforme/RefFaible.h"

inline constexpr TChaineRessource RS_CanalPrecedentNonFerme{
    u"Le canal de communication utilisé précédemment n'est pas encore fermé. Veuillez retenter de vous connecter "
    u"ultérieurement.",
    u"RS_CanalPrecedentNonFerme"};
// The single %s expects one text argument when the message is formatted.
inline constexpr TChaineRessource RS_ReponseExceptionIllisible{
    u"La réponse reçue porte une erreur qui ne peut pas être relue : %s", u"RS_ReponseExceptionIllisible"};

// Left open to derivation: a derived interlocutor that overrides Fermer must still call this
// version, which knows nothing of the derived subscriptions.
class TInterlocuteur : public TImplemente<TObjetInterfacable, IInterlocuteur, IAvecGestionDonneesAnnexes> {
  NORVIK_CLASSE(TInterlocuteur, TObjetInterfacable);

  // AInfoProtection, AIdIsolation, AFormat, AIdOrig and AIdDeclarant may be nil or zero. An image keeps the
  // description given; any other adds its kind, GUID and roles to a copy.
  TInterlocuteur(Cardinal ARoles, const IRef<IConnecteurInterlocuteur>& AConnecteur,
                 const IRef<IRefJsonObject>& AInfoProtection, bool AModeIsolation, const TGUID& AIdIsolation = {},
                 TypeClasseFormatSerialisation AFormat = nullptr, bool AEstImage = false, const TGUID& AIdOrig = {},
                 const TGUID& AIdDeclarant = {});

  // IIntermediaire: the reception of a message from AEmetteur.
  IRef<IRefJsonObject> GetInfoProtection() override { return FInfoProtection; }
  // AEmetteur is the neighbour that hands the message over, not its author: AIdSource names the
  // author. A channel intermediary passes itself here, both for what it decodes and for a message
  // it hands back, in which case source and destination arrive swapped.
  void Transmettre(const IRef<IIntermediaire>& AEmetteur, const TGUID& AIdSource, const TGUID& AIdDestination,
                   Integer ANumero, Integer AAutorisations, const TBytes& ACharge) override;

  Cardinal GetRoles() override { return FRoles; }
  // Gives the member itself, not a copy: changes made by the caller act on this interlocutor, and
  // the reference must not outlive it.
  TListeProxiesServicesInvocables& GetListeProxies() override { return FListeProxies; }
  TGestionnaireInvocateursMultiplesCS& GetGestionnaireInvocateursMultiples() override {
    return FGestionnaireInvocateursMultiples;
  }
  IRef<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override { return FGestionDonneesAnnexes; }
  void SetGestionDonneesAnnexes(const IRef<IGestionDonneesAnnexes>& AGestion) override {
    FGestionDonneesAnnexes = AGestion;
  }
  IRef<IContexteSerialisation> GetContexteSerialisationParent() override { return FContexteSerialisationParent; }
  void SetContexteSerialisationParent(const IRef<IContexteSerialisation>& AContexte) override;
  IRef<IContexteSerialisation> GetContexteSerialisation() override;
  // There is no separate flag to keep in step: adding the first route makes the interlocutor
  // active and removing the last one makes it inactive. Code that changes the table therefore also
  // changes this answer, and a service-based interlocutor ignores channel openings while it is
  // false.
  bool EstActif() override { return !FTableRoutage.EstVide(); }
  void SetActif(bool AActif) override;
  // An image answers nil even when FConnecteur is set. EstConnecteurActif and
  // GetFabriqueInvocateurs read the field directly, so an image can still report on a connector
  // that it does not expose here.
  IRef<IConnecteurInterlocuteur> GetConnecteur() override { return FEstImage ? nullptr : FConnecteur; }
  // Without a connector the answer is false rather than an error, so callers need no nil test
  // first.
  bool EstConnecteurActif() override { return FConnecteur && FConnecteur->EstActif(); }
  void ActiverConnecteur(bool AActif) override;
  // The result is nil when there is no connector; callers must test it before use.
  IRef<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override {
    return FConnecteur ? FConnecteur->GetFabriqueInvocateurs() : nullptr;
  }
  bool EstImage() override { return FEstImage; }
  TGUID GetIdentifiant() override { return FIdentifiant; }
  TGUID GetIdOrig() override { return FIdOrig; }
  TGUID GetIdDeclarant() override { return FIdDeclarant; }
  TGUID GetIdAppelant() override { return FIdAppelant; }
  Integer GetNumeroEchangeEnCours() override { return FNumeroEchangeEnCours; }
  TGUID GetIdCibleNotification() override { return FIdCibleNotification; }
  void SetIdCibleNotification(const TGUID& AIdCible) override { FIdCibleNotification = AIdCible; }
  // Returned by value: a QList shares its data until one side writes, so a caller can walk its
  // copy while the member is recalculated.
  QList<IRef<IInterlocuteur>> GetInterlocuteursLocaux() override { return FInterlocuteursLocaux; }
  QList<TGUID> GetIdentifiantsImages() override { return FIdentifiantsImages; }
  IRef<IGestionnaireReponsesServicesInvocables> GetGestionnaireReponses() override { return FGestionnaireReponses; }
  TInvocateurMultiple<IAbonneInterlocuteur> GetInvocateurAbonnes() override { return FInvocateurAbonnes; }

  // A closing channel asks for this list with a nil intermediary and no added step, then passes
  // the result straight to RetirerConnectes with itself as the intermediary.
  TypeInfosInterlocuteursConnectes ListerConnectes(const IRef<IIntermediaire>& AIntermediaire,
                                                   bool AAvecEtape) override;
  void AjouterConnectes(const TypeInfosInterlocuteursConnectes& AConnectes, const IRef<IIntermediaire>& AIntermediaire,
                        bool AVerifier) override;
  void RetirerConnectes(const TypeInfosInterlocuteursConnectes& AConnectes,
                        const IRef<IIntermediaire>& AIntermediaire) override;
  // The end of the itinerary is the side nearest to this interlocutor: the search for the near
  // channel in VoisinCanalItineraire starts from the last step and relies on that order.
  TypeInfoItineraire GetItineraire(const TGUID& AIdentifiant) override;

  void EnvoyerRequete(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero, Integer AAutorisations,
                      const TGUID& AGuidService, Integer AIndiceMethode, const TBytes& AParametres,
                      const TBytes& ADonneesAnnexes) override;
  void EnvoyerReponse(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero, Integer AAutorisations,
                      Byte AGenre, const TBytes& AContenu) override;
  // Used to install a channel secret: AIdVoisin is the neighbour that owns the near end of the
  // channel, and an empty AOctets is meaningful there, since it asks for the cipher to be removed.
  void TransmettreAIntermediaire(const TGUID& AIdSource, const TGUID& AIdDestination, const TGUID& AIdVoisin,
                                 const TBytes& AOctets) override;
  void SignalerAIntermediaire(const TGUID& AIdSource, const TGUID& AIdDestination, const TGUID& AIdVoisin) override;
  bool AutoriserNotification(const TGUID& AIdCible, Integer AAutorisations) override;
  TBytes SerialiserException(const Exception& AException) override;
  // The caller owns the rebuilt exception, and the pointer is to the base type.
  std::unique_ptr<Exception> DeserialiserException(const TBytes& AOctets) override;
  void InterrompreEchange(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero, Integer AAutorisations,
                          const String& AMessage) override;
  void Bloquer(const TGUID& AIdSource, Integer AMinutes, const String& ARaison) override;
  void ChargerProxies(TGestionnaireInvocateursMultiplesCS* AGestion) override;
  void LibererProxies(TGestionnaireInvocateursMultiplesCS* AGestion) override;
  // False while loading is still under way as well as before it: only the final state counts as
  // loaded.
  bool ProxiesCharges() override { return FEtatProxies == CProxiesCharges; }
  // Drops the waiting notifications without sending them.
  void ViderNotificationsEnAttente() override { FNotificationsEnAttente.clear(); }
  void VerifierContraintesApplicatives() override;
  TBytes GetDonneesAnnexes(Integer AAutorisations) override;
  // A derived version runs this one first, while its own connector is still held, and lets go of
  // the connector afterwards. It may be called more than once by that path, so it has to accept a
  // repeated call.
  void Fermer() override;

  // A new channel AIntermediaire: this interlocutor's routes are declared on it.
  void DeclarerConnectes(const IRef<IIntermediaire>& AIntermediaire);

  // Activates once the object is whole: the own route and the served services hold it.
  void AfterConstruction() override;

protected:
  // Protected because the object lives by counted references: outside code can neither delete it
  // nor put it on the stack.
  ~TInterlocuteur() override = default;
  // IIntermediaire is the one of IInterlocuteur, so that an interlocutor is one intermediary.
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  // The three values of FEtatProxies. The middle one tells a load in progress from one that has
  // ended, which a boolean could not do.
  static constexpr Byte CProxiesNonCharges = 0;
  static constexpr Byte CProxiesEnChargement = 1;
  static constexpr Byte CProxiesCharges = 2;

  // Makes a counted reference from the raw pointer, so the object must already be under reference
  // counting; a result that is stored keeps this interlocutor alive until it is released.
  IRef<IInterlocuteur> Moi() { return IRef<IInterlocuteur>(static_cast<IInterlocuteur*>(this)); }
  // Goes through IInterlocuteur on purpose, so the pointer is the same one that a reader of Moi
  // would obtain by converting to IIntermediaire.
  IRef<IIntermediaire> MoiIntermediaire() { return IRef<IIntermediaire>(static_cast<IInterlocuteur*>(this)); }
  TypeInfoEtapeItineraire Etape();
  static TypeInfoEtapeItineraire EtapeDe(const IRef<IIntermediaire>& AIntermediaire);
  static void AjouterEtape(TypeInfosInterlocuteursConnectes& AConnectes, const TypeInfoEtapeItineraire& AEtape);
  static TypeInfoInterlocuteurConnectePortable Portable(const TypeInfoInterlocuteurConnecte& AConnecte);
  void EnvoyerRoutage(const IRef<IIntermediaire>& AIntermediaire, Integer AAutorisations,
                      const TypeInfosInterlocuteursConnectes& AConnectes);
  void EnvoyerRoutagePortable(const IRef<IIntermediaire>& AIntermediaire, Integer AAutorisations,
                              const QList<TypeInfoInterlocuteurConnectePortable>& AConnectes);
  void RecalculerEnsembles();
  void NotifierEnsembles();
  void RecevoirDeclaration(const IRef<IIntermediaire>& AIntermediaire,
                           const TypeInfoInterlocuteursConnectesPortableEtDeclarant& AInfos);
  // Takes the same decoded structure as a declaration, routes plus their declarer, whereas a probe
  // is described by its identifiers and flags alone.
  void RecevoirRetrait(const IRef<IIntermediaire>& AIntermediaire,
                       const TypeInfoInterlocuteursConnectesPortableEtDeclarant& AInfos);
  void RecevoirSonde(const IRef<IIntermediaire>& AIntermediaire, const TGUID& AIdSource, const TGUID& AIdDestination,
                     Integer AAutorisations);
  static void Interconnecter(IInterlocuteur& AA, IInterlocuteur& AB);
  void VerifierBlocages(const TGUID& AIdSource);
  void PurgerBlocages();
  void Servir(const TGUID& AIdSource, Integer ANumero, Integer AAutorisations, const TGUID& AGuidService,
              Integer AIndiceMethode, const TBytes& AParametres, const TBytes& ADonneesAnnexes, TBytes& AResultat,
              bool& ARepondre);
  // Control never comes back from this call, so a caller needs no return after it. Being static,
  // it has to be given the identifier and flags that the error concerns.
  [[noreturn]] static void LeverRoutage(const TChaineRessource& AMessage, const TGUID& AIdentifiant,
                                        Integer AAutorisations);
  // Bytes (AOctets) or a signal (nil) for the channel intermediary next to AIdVoisin.
  void VersIntermediaire(const TGUID& AIdSource, const TGUID& AIdDestination, const TGUID& AIdVoisin,
                         const TBytes* AOctets);
  void ViderProxies();
  void Desactiver();

  Cardinal FRoles;
  // May be nil, as the tests in the accessors show, and may be set on an image although
  // GetConnecteur hides it.
  IRef<IConnecteurInterlocuteur> FConnecteur;
  IRef<IRefJsonObject> FInfoProtection;
  bool FEstImage;
  TypeClasseFormatSerialisation FFormatSerialisation;
  TListeProxiesServicesInvocables FListeProxies;
  TGestionnaireInvocateursMultiplesCS FGestionnaireInvocateursMultiples;
  IRef<IGestionDonneesAnnexes> FGestionDonneesAnnexes;
  TGUID FIdentifiant;
  TGUID FIdOrig;
  TGUID FIdDeclarant;
  TGUID FIdAppelant;
  TGUID FIdCibleNotification;
  Byte FEtatProxies;
  QList<TypeNotificationCSEnAttente> FNotificationsEnAttente;
  IRef<IContexteSerialisation> FContexteSerialisationParent;
  IRef<IContexteSerialisation> FContexteSerialisation;
  // Also the source of EstActif. Its routes hold their targets, this interlocutor included, so
  // emptying it may release the last reference to an object still in use by the caller.
  TTableRoutage FTableRoutage;
  // The current sets are what the accessors return; the Precedents lists beside them have no
  // public accessor and must not be taken for the present state.
  QList<IRef<IInterlocuteur>> FInterlocuteursLocaux;
  QList<IRef<IInterlocuteur>> FInterlocuteursLocauxPrecedents;
  QList<TGUID> FIdentifiantsImages;
  QList<TGUID> FIdentifiantsImagesPrecedents;
  IRef<IGestionnaireReponsesServicesInvocables> FGestionnaireReponses;
  TInvocateurMultiple<IAbonneInterlocuteur> FInvocateurAbonnes;
  Integer FNumeroEchangeEnCours = 0;
  QList<TypeBlocageInterlocuteur> FBlocages;
  // What the serialisation contexts' hooks reach; last, so that it is cut first as the interlocutor goes.
  TCibleRefsFaibles<TInterlocuteur> FCibleCrochets{this};
};
