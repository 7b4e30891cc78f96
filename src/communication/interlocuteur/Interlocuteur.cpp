#include "communication/interlocuteur/Interlocuteur.h"

#include "communication/interlocuteur/ServicesInterlocuteur.h"
#include "communication/protocole/ChargesMessages.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "objets/serialisation/ContexteSerialisation.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "plateforme/ALaSortie.h"

#include <boost/json.hpp>

#include <limits>

namespace {

// What the callback serialisers reach of the interlocutor through the serialisation context, which holds
// it; a channel closed for them once the interlocutor is gone.
class TCrochetInterlocuteur final : public TImplemente<TObjetInterfacable, ICrochetInterlocuteur> {
  NORVIK_CLASSE(TCrochetInterlocuteur, TObjetInterfacable);

  explicit TCrochetInterlocuteur(TRefFaible<TInterlocuteur> AInterlocuteur)
      : TImplemente(true), FInterlocuteur(std::move(AInterlocuteur)) {}

  // The subscriber goes into the same response manager that Servir and EnvoyerReponse feed, so the
  // number returned is what an incoming callback must carry to find it.
  Integer AbonnerCallback(const IRef<IAbonneReponseServiceInvocable>& AAbonne) override {
    return Interlocuteur().GetGestionnaireReponses()->Abonner(AAbonne);
  }
  // The invoker is aimed at the current caller, which is set while Servir handles a request. It
  // must therefore be made during that request, or the callback would go to the wrong end.
  IRef<IInvocateurService> CreerInvocateurCallback(Integer ANumero, Integer AAutorisations) override {
    TInterlocuteur& LInterlocuteur = Interlocuteur();
    const IRef<IFabriqueInvocateursInterlocuteurs> Fabrique = LInterlocuteur.GetFabriqueInvocateurs();
    if (!Fabrique) throw Exception(RS_CanalFerme);
    return Fabrique->CreerInvocateur(IRef<IInterlocuteur>(static_cast<IInterlocuteur*>(&LInterlocuteur)),
                                     LInterlocuteur.GetIdAppelant(), ANumero, AAutorisations);
  }

private:
  TInterlocuteur& Interlocuteur() const {
    TInterlocuteur* const LInterlocuteur = FInterlocuteur.Get();
    if (!LInterlocuteur) throw Exception(RS_CanalFerme);
    return *LInterlocuteur;
  }

  // Weak on purpose: the interlocutor holds its serialisation context and the context holds this
  // hook, so a strong reference would close a cycle and none of them would be freed.
  const TRefFaible<TInterlocuteur> FInterlocuteur;
};

}  // namespace

// FIdentifiant is always new, even for an image, while FIdOrig names the end the object stands
// for; with a null AIdOrig the two are equal. FIdOrig reads FIdentifiant, so the class must
// declare FIdentifiant first, as members are initialised in order of declaration. An image starts
// with its proxies unloaded, a real end counts as loaded from the start.
TInterlocuteur::TInterlocuteur(Cardinal ARoles, const IRef<IConnecteurInterlocuteur>& AConnecteur,
                               const IRef<IRefJsonObject>& AInfoProtection, bool AModeIsolation,
                               const TGUID& AIdIsolation, TypeClasseFormatSerialisation AFormat, bool AEstImage,
                               const TGUID& AIdOrig, const TGUID& AIdDeclarant)
    : TImplemente(true),
      FRoles(ARoles),
      FConnecteur(AConnecteur),
      FEstImage(AEstImage),
      FFormatSerialisation(AFormat ? AFormat : &TFSTout::Classe),
      FIdentifiant(CreateGUID()),
      FIdOrig(IsNullGUID(AIdOrig) ? FIdentifiant : AIdOrig),
      FIdDeclarant(AIdDeclarant),
      FEtatProxies(AEstImage ? CProxiesNonCharges : CProxiesCharges),
      FTableRoutage(*this, AModeIsolation, AIdIsolation),
      FGestionnaireReponses(Creer<TGestionnaireReponsesServicesInvocables>()),
      FInvocateurAbonnes(
          CreerInvocateurMultiple<IAbonneInterlocuteur>(TypeGestionExceptionInvocationMultiple::geiPoursuivre)) {
  // An image keeps the description received from the remote end, which already bears that end's
  // identifier and roles; stamping it here would replace them with the image's own.
  if (FEstImage) {
    FInfoProtection = AInfoProtection;
    return;
  }
  // The caller's JSON is copied before the three keys are set, so one protection object can serve
  // several interlocutors without their identifiers overwriting one another.
  auto* const Json = AInfoProtection ? new boost::json::object(AInfoProtection->GetJsonObject())
                                     : new boost::json::object();
  (*Json)[CleJsonTypeExtremite] = ValeurJsonTypeExtremite;
  (*Json)[CleJsonIdExtremite] = GUIDToString(FIdentifiant).toStdString();
  (*Json)[CleJsonRolesExtremite] = FRoles;
  FInfoProtection = TRefJsonObject::Creer(Json, true);
}

void TInterlocuteur::AfterConstruction() {
  // The count is still 0: the references that activation takes and drops must not free the object.
  SetActif(true);
  TImplemente::AfterConstruction();
}

// IIntermediaire is a base of IInterlocuteur, so it is answered here by an explicit path through
// that interface; other identifiers go to the base class.
bool TInterlocuteur::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  if (AIID != IIntermediaire::IID) return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
  *AObjet = static_cast<IIntermediaire*>(static_cast<IInterlocuteur*>(this));
  // The pointer handed out carries its own reference, which the caller must release.
  _AddRef();
  return true;
}

void TInterlocuteur::SetContexteSerialisationParent(const IRef<IContexteSerialisation>& AContexte) {
  FContexteSerialisationParent = AContexte;
  // The cached context was built over the old parent; dropping it makes GetContexteSerialisation
  // build another over the new one at its next call.
  FContexteSerialisation = nullptr;
}

// Builds the context on first use and keeps it until the parent changes or the interlocutor is
// deactivated. The hook is placed in it by name, which is how serialisers with no link to this
// class reach the interlocutor.
IRef<IContexteSerialisation> TInterlocuteur::GetContexteSerialisation() {
  if (!FContexteSerialisation) {
    FContexteSerialisation = Creer<TContexteSerialisation>(FContexteSerialisationParent);
    FContexteSerialisation->SetInterface(
        QString::fromUtf16(NomContexteInterlocuteur),
        IRef<ICrochetInterlocuteur>(Creer<TCrochetInterlocuteur>(FCibleCrochets.Ref())));
  }
  return FContexteSerialisation;
}

// Activation and deactivation --------------------------------------------------------------------------

void TInterlocuteur::SetActif(bool AActif) {
  // Asking for the state already held does nothing, so Fermer can follow an earlier deactivation
  // without withdrawing the routes twice.
  if (AActif == EstActif()) return;
  if (!AActif) {
    Desactiver();
    return;
  }
  FTableRoutage.AjouterRoutePropre();
  // An image offers no services of its own: its proxy list is filled from the remote end by
  // ChargerProxies, so the two built-in services below are for real ends.
  if (FEstImage) return;
  Creer<TServiceGestionProxies>(FListeProxies, &FGestionnaireInvocateursMultiples,
                                *static_cast<IAvecGestionDonneesAnnexes*>(this), FFormatSerialisation);
  Creer<TServiceVerificationContraintesApplicatives>(FListeProxies, *static_cast<IInterlocuteur*>(this));
}

void TInterlocuteur::ViderProxies() {
  FGestionnaireInvocateursMultiples.ViderListeProxies();
  FListeProxies.Vider();
}

void TInterlocuteur::Desactiver() {
  // Withdrawing the routes makes neighbours drop their references to this object; the guard keeps
  // it alive until the method ends.
  const IRef<IInterlocuteur> Garde = Moi();
  ViderProxies();
  if (FEstImage) FEtatProxies = CProxiesNonCharges;
  FContexteSerialisation = nullptr;
  // The null intermediary has two effects in RetirerConnectes: local neighbours are told of the
  // withdrawal, but no message is sent to remote channels.
  RetirerConnectes(ListerConnectes(nullptr, false), nullptr);
  FInterlocuteursLocaux.clear();
  FInterlocuteursLocauxPrecedents.clear();
  FTableRoutage.Vider();
  // Callers still waiting are ended with a closed channel error. The table is already empty by
  // then, so one that tries again at once gets the same error from EnvoyerRequete.
  if (!FGestionnaireReponses->EstVide()) FGestionnaireReponses->Terminer(0, true, RS_CanalFerme);
  // An image shares the connector of the interlocutor that created it, so switching it off here
  // would cut the channel of an end that is still in use.
  if (FConnecteur && !FEstImage) FConnecteur->Activer(false);
}

// Switching on starts the connector, then activates the interlocutor. Switching off reaches the
// connector alone: the interlocutor stays active until SetActif(false) is called, for instance by
// RetirerConnectes.
void TInterlocuteur::ActiverConnecteur(bool AActif) {
  if (FEstImage) return;
  if (FConnecteur) FConnecteur->Activer(AActif);
  if (AActif) SetActif(true);
}

void TInterlocuteur::Fermer() {
  const IRef<IInterlocuteur> Garde = Moi();
  // Must come before the connector is released, since Desactiver still needs it to switch it off.
  SetActif(false);
  FConnecteur = nullptr;
  FGestionDonneesAnnexes = nullptr;
}

// Reception -------------------------------------------------------------------------------------------

void TInterlocuteur::Transmettre(const IRef<IIntermediaire>& AEmetteur, const TGUID& AIdSource,
                                 const TGUID& AIdDestination, Integer ANumero, Integer AAutorisations,
                                 const TBytes& ACharge) {
  const IRef<IInterlocuteur> Garde = Moi();
  // The flags are tested in this order and the first one found decides, so a message is handled as
  // one kind even if it bears several. A message with none of them is refused with a format error.
  if (AAutorisations & CMessageDeclaration) {
    RecevoirDeclaration(AEmetteur, LireInfosRoutage(ACharge));
  } else if (AAutorisations & CMessageRetrait) {
    RecevoirRetrait(AEmetteur, LireInfosRoutage(ACharge));
  } else if (AAutorisations & CMessageSonde) {
    RecevoirSonde(AEmetteur, AIdSource, AIdDestination, AAutorisations);
  } else if (AAutorisations & CMessageRequete) {
    const TypeChargeRequete Requete = LireChargeRequete(ACharge);
    try {
      // The request flag is taken off because EnvoyerRequete adds it again if the message must
      // travel on. The silent flag is added so that a routing failure of a relayed request is
      // raised as the silent kind by LeverRoutage.
      EnvoyerRequete(AIdSource, AIdDestination, ANumero,
                     (AAutorisations & ~CMessageRequete) | CMessageRoutageSilencieux, Requete.IdService,
                     static_cast<Integer>(Requete.NumeroMethode), Requete.Parametres, Requete.DonneesAnnexes);
    } catch (const ERoutageImpossible& E) {
      // The refusal goes straight back on the channel the request came by, with source and
      // destination swapped, and not through the table: EnvoyerRequete checks the route to the
      // source before its own try, so that route may be the very one that is lacking.
      AEmetteur->Transmettre(MoiIntermediaire(), AIdDestination, AIdSource, ANumero,
                             (AAutorisations & ~CMessageRequete) | CMessageReponse,
                             EcrireChargeReponse({true, SerialiserException(E)}));
    }
  } else if (AAutorisations & CMessageReponse) {
    const TypeChargeReponse Reponse = LireChargeReponse(ACharge);
    EnvoyerReponse(AIdSource, AIdDestination, ANumero, AAutorisations & ~CMessageReponse, Reponse.EstException ? 1 : 0,
                   Reponse.Contenu);
  } else if (AAutorisations & CMessageOctetsIntermediaire) {
    const TypeChargeOctetsIntermediaire Octets = LireChargeOctetsIntermediaire(ACharge);
    TransmettreAIntermediaire(AIdSource, AIdDestination, Octets.IdVoisin, Octets.Octets);
  } else if (AAutorisations & CMessageSignalIntermediaire) {
    SignalerAIntermediaire(AIdSource, AIdDestination, LireChargeSignal(ACharge));
  } else {
    throw EExceptionSerialisable(RS_RequeteFormatIncorrect);
  }
}

// Requests and responses ------------------------------------------------------------------------------

void TInterlocuteur::LeverRoutage(const TChaineRessource& AMessage, const TGUID& AIdentifiant, Integer AAutorisations) {
  if (AAutorisations & CMessageRoutageSilencieux)
    throw ERoutageImpossibleSilencieux(Format(AMessage, {GUIDToString(AIdentifiant)}));
  throw ERoutageImpossible(Format(AMessage, {GUIDToString(AIdentifiant)}));
}

// Takes a request one step towards its destination, or serves it if it has arrived. The result
// does not come back from this call: it travels separately through EnvoyerReponse under the same
// number. Once the source is accepted, a failure becomes an exception response if one is awaited,
// and is otherwise dropped.
void TInterlocuteur::EnvoyerRequete(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                                    Integer AAutorisations, const TGUID& AGuidService, Integer AIndiceMethode,
                                    const TBytes& AParametres, const TBytes& ADonneesAnnexes) {
  if (FTableRoutage.EstVide()) throw Exception(RS_CanalFerme);
  const IRef<IInterlocuteur> Garde = Moi();
  // Number 0 means that nobody waits. Number 7 awaits a response, unless CMessageSansReponse is
  // set.
  const bool ReponseAttendue = ANumero != 0 && !(AAutorisations & CMessageSansReponse);
  // Tested before anything runs, so that a service is not carried out for a source its answer
  // could not reach.
  if (ReponseAttendue && !FTableRoutage.Contient(AIdSource))
    LeverRoutage(RS_RoutageImpossibleDepuis, AIdSource, AAutorisations);
  TBytes Resultat;
  bool Repondre = false;
  try {
    IRef<IIntermediaire> Intermediaire;
    if (!FTableRoutage.TrouverIntermediaire(AIdDestination, Intermediaire))
      LeverRoutage(RS_RoutageImpossibleVers, AIdDestination, AAutorisations);
    // A route was found, and a non-null intermediary means that the destination lies further on. A
    // neighbour that is itself an interlocutor gets the arguments as they are, which spares
    // encoding and decoding the payload.
    if (Intermediaire) {
      if (const auto Local = Interroger<IInterlocuteur>(Intermediaire))
        Local->EnvoyerRequete(AIdSource, AIdDestination, ANumero, AAutorisations, AGuidService, AIndiceMethode,
                              AParametres, ADonneesAnnexes);
      else
        Intermediaire->Transmettre(
            MoiIntermediaire(), AIdSource, AIdDestination, ANumero, AAutorisations | CMessageRequete,
            EcrireChargeRequete({AGuidService, static_cast<Cardinal>(AIndiceMethode), AParametres, ADonneesAnnexes}));
      return;
    }
    // A route without intermediary may be held under another identifier than FIdentifiant;
    // requests for that one are refused rather than served here.
    if (AIdDestination != FIdentifiant) LeverRoutage(RS_RoutageImpossibleVers, AIdDestination, AAutorisations);
    Servir(AIdSource, ANumero, AAutorisations, AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes, Resultat,
           Repondre);
  } catch (const Exception& E) {
    if (!ReponseAttendue) return;
    // The ends are swapped because the response starts from the destination. It goes through the
    // table like others, so a caller on this same interlocutor gets it too.
    EnvoyerReponse(AIdDestination, AIdSource, ANumero, AAutorisations, 1, SerialiserException(E));
    return;
  }
  // Sent outside the try: an error while sending the result must not bring a second, contrary
  // response for the same number. Servir leaves Repondre false for notifications and callbacks,
  // which return nothing.
  if (Repondre && ReponseAttendue) EnvoyerReponse(AIdDestination, AIdSource, ANumero, AAutorisations, 0, Resultat);
}

// Serves a request that has arrived, in one of three ways: a notification goes to the multiple
// invokers, a callback to the response manager by its number, and a plain call to the proxy list,
// the one case that sets ARepondre. Exceptions go up to EnvoyerRequete, which turns them into a
// response.
void TInterlocuteur::Servir(const TGUID& AIdSource, Integer ANumero, Integer AAutorisations, const TGUID& AGuidService,
                            Integer AIndiceMethode, const TBytes& AParametres, const TBytes& ADonneesAnnexes,
                            TBytes& AResultat, bool& ARepondre) {
  VerifierBlocages(AIdSource);
  // Calls can nest, as a service may set off another request on this same object before it
  // returns. If source A is served under number 5 and source B under 9 inside it, A and 5 are back
  // when the inner call ends, even by an exception.
  const TGUID AppelantPrecedent = FIdAppelant;
  const Integer NumeroPrecedent = FNumeroEchangeEnCours;
  const TALaSortie Restaurer([&] {
    FIdAppelant = AppelantPrecedent;
    FNumeroEchangeEnCours = NumeroPrecedent;
  });
  FIdAppelant = AIdSource;
  FNumeroEchangeEnCours = ANumero;
  if (AAutorisations & CMessageNotification) {
    // While an image's proxies are unloaded or loading there is nobody to receive the
    // notification, so it is queued and ChargerProxies plays it afterwards. Notifications are read
    // with the parent context, which lacks the callback hook added by GetContexteSerialisation.
    if (FEtatProxies == CProxiesCharges)
      FGestionnaireInvocateursMultiples.InvoquerService(AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes,
                                                        FGestionDonneesAnnexes, FContexteSerialisationParent,
                                                        AAutorisations);
    else
      FNotificationsEnAttente.append({AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes, AAutorisations});
  } else if (AAutorisations & CMessageCallback) {
    // In a callback, method index -1 ends the subscription held under this number; other indexes
    // are calls on the subscriber. EnvoyerReponse passes the same -1 to DistribuerReponse to mean
    // the plain result, so the two must not be mixed.
    if (AIndiceMethode == -1)
      FGestionnaireReponses->Terminer(ANumero, false, String());
    else
      FGestionnaireReponses->DistribuerReponse(ANumero, AIndiceMethode, GetContexteSerialisation(), AParametres,
                                               AAutorisations);
  } else {
    AResultat = FListeProxies.InvoquerService(AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes,
                                              FGestionDonneesAnnexes, GetContexteSerialisation(), AAutorisations);
    ARepondre = true;
  }
}

// Takes a response one step towards the caller, then hands it to the response manager by number.
// AGenre 0 means that AContenu is a result, another value that it is a serialised exception. An
// empty table raises an error, whereas later failures, an unknown destination among them, drop the
// response in silence.
void TInterlocuteur::EnvoyerReponse(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                                    Integer AAutorisations, Byte AGenre, const TBytes& AContenu) {
  if (FTableRoutage.EstVide()) throw Exception(RS_CanalFerme);
  const IRef<IInterlocuteur> Garde = Moi();
  try {
    IRef<IIntermediaire> Intermediaire;
    if (!FTableRoutage.TrouverIntermediaire(AIdDestination, Intermediaire)) return;
    if (Intermediaire) {
      if (const auto Local = Interroger<IInterlocuteur>(Intermediaire))
        Local->EnvoyerReponse(AIdSource, AIdDestination, ANumero, AAutorisations, AGenre, AContenu);
      else
        Intermediaire->Transmettre(MoiIntermediaire(), AIdSource, AIdDestination, ANumero,
                                   AAutorisations | CMessageReponse, EcrireChargeReponse({AGenre != 0, AContenu}));
      return;
    }
    if (AIdDestination != FIdentifiant) return;
    if (AAutorisations & CMessageRenvoiSource) {
      // The response was sent to the far end only to be turned back from there. The flag must come
      // off before the return, or the two ends would send it to each other without end.
      EnvoyerReponse(AIdDestination, AIdSource, ANumero, AAutorisations & ~CMessageRenvoiSource, AGenre, AContenu);
      return;
    }
    if (AGenre == 0) {
      FGestionnaireReponses->DistribuerReponse(ANumero, -1, GetContexteSerialisation(), AContenu, AAutorisations);
      return;
    }
    std::unique_ptr<Exception> Recue;
    try {
      Recue = DeserialiserException(AContenu);
    } catch (const Exception& E) {
      // The caller would otherwise wait for an answer that has come.
      Recue = std::make_unique<EExceptionSerialisable>(Format(RS_ReponseExceptionIllisible, {E.Message()}));
    }
    FGestionnaireReponses->DistribuerException(ANumero, std::move(Recue));
  } catch (const Exception&) {
    // A response that cannot go on is dropped: its caller ends by its own wait limit or the channel's closing.
  }
}

void TInterlocuteur::TransmettreAIntermediaire(const TGUID& AIdSource, const TGUID& AIdDestination,
                                               const TGUID& AIdVoisin, const TBytes& AOctets) {
  VersIntermediaire(AIdSource, AIdDestination, AIdVoisin, &AOctets);
}

void TInterlocuteur::SignalerAIntermediaire(const TGUID& AIdSource, const TGUID& AIdDestination,
                                            const TGUID& AIdVoisin) {
  VersIntermediaire(AIdSource, AIdDestination, AIdVoisin, nullptr);
}

// Follows the route towards AIdDestination up to the interlocutor named AIdVoisin, then acts on
// that one's channel instead of sending over it. Bytes set the channel's secret; a null AOctets is
// the signal to close it.
void TInterlocuteur::VersIntermediaire(const TGUID& AIdSource, const TGUID& AIdDestination, const TGUID& AIdVoisin,
                                       const TBytes* AOctets) {
  if (FTableRoutage.EstVide()) throw Exception(RS_CanalFerme);
  const IRef<IInterlocuteur> Garde = Moi();
  try {
    IRef<IIntermediaire> Intermediaire;
    // A null intermediary means that the destination is this object: there is no channel left on
    // the way, so there is nothing to act on.
    if (!FTableRoutage.TrouverIntermediaire(AIdDestination, Intermediaire) || !Intermediaire) return;
    if (const auto Local = Interroger<IInterlocuteur>(Intermediaire)) {
      if (AOctets)
        Local->TransmettreAIntermediaire(AIdSource, AIdDestination, AIdVoisin, *AOctets);
      else
        Local->SignalerAIntermediaire(AIdSource, AIdDestination, AIdVoisin);
    } else if (AIdVoisin == FIdentifiant) {
      const auto Canal = Interroger<IIntermediaireCommunication>(Intermediaire);
      if (Canal && AOctets)
        Canal->DefinirSecretCanal(*AOctets);
      else if (Canal)
        Canal->FermerCanal();
    } else if (AOctets) {
      Intermediaire->Transmettre(MoiIntermediaire(), AIdSource, AIdDestination, 0, CMessageOctetsIntermediaire,
                                 EcrireChargeOctetsIntermediaire({AIdVoisin, *AOctets}));
    } else {
      Intermediaire->Transmettre(MoiIntermediaire(), AIdSource, AIdDestination, 0, CMessageSignalIntermediaire,
                                 EcrireChargeSignal(AIdVoisin));
    }
  } catch (const Exception&) {
    // Dropped, as a response would be.
  }
}

// Two filters in turn. With CMessageCibleUnique and a non-null FIdCibleNotification, other targets
// are refused. Subscribers are then asked, and can refuse through the reference, but they are not
// consulted about a target already refused and so cannot let it through.
bool TInterlocuteur::AutoriserNotification(const TGUID& AIdCible, Integer AAutorisations) {
  bool Autoriser = true;
  if ((AAutorisations & CMessageCibleUnique) && !IsNullGUID(FIdCibleNotification))
    Autoriser = AIdCible == FIdCibleNotification;
  if (Autoriser) FInvocateurAbonnes.Diffuseur()->SurEnvoiNotification(Moi(), AIdCible, AAutorisations, Autoriser);
  return Autoriser;
}

TBytes TInterlocuteur::SerialiserException(const Exception& AException) {
  return ExceptionEnOctets(AException, FContexteSerialisationParent);
}

std::unique_ptr<Exception> TInterlocuteur::DeserialiserException(const TBytes& AOctets) {
  return OctetsEnException(AOctets, FContexteSerialisationParent);
}

// Ends a wait by sending an exception response to the destination with the order to turn it back.
// To interrupt exchange 12 from A to B, the response goes to B, which sends it to A under number
// 12, where the waiting caller receives it as though B had answered.
void TInterlocuteur::InterrompreEchange(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                                        Integer AAutorisations, const String& AMessage) {
  EnvoyerReponse(AIdSource, AIdDestination, ANumero, AAutorisations | CMessageRenvoiSource, 1,
                 SerialiserException(EInterruptionAttenteReponse(AMessage)));
}

// Blocks ----------------------------------------------------------------------------------------------

void TInterlocuteur::Bloquer(const TGUID& AIdSource, Integer AMinutes, const String& ARaison) {
  // Zero minutes blocks without end, since the greatest Int64 is never below the clock. Otherwise
  // 5 minutes give the present time plus 300000 milliseconds. The widening comes before the
  // product because 40000 minutes already make 2400000000, too much for 32 signed bits.
  const Int64 Fin = AMinutes == 0 ? std::numeric_limits<Int64>::max()
                                  : THorlogeApplication::Maintenant() + Int64{AMinutes} * 60000;
  FBlocages.append({AIdSource, Fin, ARaison});
}

void TInterlocuteur::VerifierBlocages(const TGUID& AIdSource) {
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  // Goes backwards so that a removal does not shift the entries still to be read, and so that the
  // latest block on a source gives the reason. The comparison is strict: a block still holds at
  // the exact tick of its end.
  for (qsizetype I = FBlocages.size() - 1; I >= 0; --I) {
    if (FBlocages[I].TickcountMax < Maintenant) {
      FBlocages.removeAt(I);
      continue;
    }
    if (FBlocages[I].IdSource == AIdSource) throw Exception(FBlocages[I].Raison);
  }
}

void TInterlocuteur::PurgerBlocages() {
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  // A block also goes when its source has no route any more, so it does not outlast the connection
  // it was set on, even if it was set without end.
  FBlocages.removeIf([&](const TypeBlocageInterlocuteur& ABlocage) {
    return ABlocage.TickcountMax < Maintenant || !FTableRoutage.Contient(ABlocage.IdSource);
  });
}

// Proxies of an image's counterpart -------------------------------------------------------------------

void TInterlocuteur::ChargerProxies(TGestionnaireInvocateursMultiplesCS* AGestion) {
  // Loads once, and just from the unloaded state: a second call made during the loading returns at
  // once, without waiting for the proxies.
  if (FEtatProxies != CProxiesNonCharges || !EstActif()) return;
  const IRef<IInterlocuteur> Garde = Moi();
  // Set before the remote calls, so that a notification arriving meanwhile is queued by Servir.
  FEtatProxies = CProxiesEnChargement;
  try {
    const IRef<IFabriqueInvocateursInterlocuteurs> Fabrique = GetFabriqueInvocateurs();
    if (!Fabrique) throw Exception(RS_CanalFerme);
    const IRef<IInvocateurService> Invocateur = Fabrique->CreerInvocateur(Moi(), FIdOrig, 0, 0);
    // Cleared, with the new value kept in a local until the loading is over, so that the loading
    // calls themselves carry no annex data from an earlier or half-loaded state.
    FGestionDonneesAnnexes = nullptr;
    IRef<IGestionDonneesAnnexes> Gestion;
    RecupererProxiesDistants(FListeProxies, Invocateur, &FGestionnaireInvocateursMultiples, FFormatSerialisation,
                             Gestion);
    FGestionDonneesAnnexes = Gestion;
    // LibererProxies or a deactivation may have run during the remote calls and put the state back
    // to unloaded; what has arrived since then is thrown away instead of bringing the proxies
    // back.
    if (FEtatProxies == CProxiesNonCharges) {
      ViderProxies();
      return;
    }
    FEtatProxies = CProxiesCharges;
    if (AGestion)
      AGestion->AbonnerProxies(FGestionnaireInvocateursMultiples,
                               TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
    // The queue is emptied into a local first, so a notification arriving during the replay is
    // neither added to the list being read nor played twice. AGestion is subscribed before this
    // point, so it receives the queued notifications too.
    const QList<TypeNotificationCSEnAttente> EnAttente = std::exchange(FNotificationsEnAttente, {});
    for (const TypeNotificationCSEnAttente& Notification : EnAttente)
      FGestionnaireInvocateursMultiples.InvoquerService(
          Notification.GuidService, Notification.IndiceMethode, Notification.Parametres, Notification.DonneesAnnexes,
          FGestionDonneesAnnexes, FContexteSerialisationParent, Notification.Autorisations);
  } catch (...) {
    // As a finally: the image is left unloaded whatever the failure.
    FEtatProxies = CProxiesNonCharges;
    ViderProxies();
    throw;
  }
}

void TInterlocuteur::LibererProxies(TGestionnaireInvocateursMultiplesCS* AGestion) {
  // The proxies of a real end are its own services and could not be fetched again, so releasing
  // them is for images only.
  if (!FEstImage) return;
  if (AGestion) AGestion->DesabonnerProxies(FGestionnaireInvocateursMultiples);
  FEtatProxies = CProxiesNonCharges;
  ViderProxies();
}

void TInterlocuteur::VerifierContraintesApplicatives() {
  EExceptionSerialisable* Refus = nullptr;
  FInvocateurAbonnes.Diffuseur()->SurVerificationContraintesApplicatives(FIdAppelant, Refus);
  if (!Refus) return;
  // The refusal left by a subscriber belongs to this method. It is cloned and freed before the
  // clone is raised, so that the raise cannot leak the original.
  const std::unique_ptr<Exception> Copie = Refus->Cloner();
  Refus->Free();
  Copie->Relancer();
}

TBytes TInterlocuteur::GetDonneesAnnexes(Integer AAutorisations) {
  TBytes Octets;
  if (FGestionDonneesAnnexes) {
    try {
      TBytesStream Flux;
      {
        // The inner block destroys the formatter before the bytes are taken, so whatever it writes
        // on ending is included.
        const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
        FGestionDonneesAnnexes->EcrireDonneesAnnexes(*Formateur, AAutorisations);
      }
      Octets = Flux.Bytes();
    } catch (const Exception& E) {
      // The numbers given out while writing belong to a message that will now not leave. They are
      // failed at once, or their subscribers would wait for an answer nobody can send.
      FGestionnaireReponses->EchouerNumerosRecents(E.Message());
      throw;
    }
  }
  // The writing succeeded, or there was nothing to write: the numbers stop being recent, so a
  // later failure does not touch them.
  FGestionnaireReponses->OublierNumerosRecents();
  return Octets;
}

// Exchanges of routes -------------------------------------------------------------------------------------

TypeInfoEtapeItineraire TInterlocuteur::Etape() { return {nullptr, true, FIdentifiant, Moi()}; }

// A step across a channel carries just the channel's protection description; with no interlocutor
// to name, its identifier and reference stay null, unlike the step given by Etape.
TypeInfoEtapeItineraire TInterlocuteur::EtapeDe(const IRef<IIntermediaire>& AIntermediaire) {
  return {AIntermediaire->GetInfoProtection(), false, TGUID(), nullptr};
}

void TInterlocuteur::AjouterEtape(TypeInfosInterlocuteursConnectes& AConnectes, const TypeInfoEtapeItineraire& AEtape) {
  for (TypeInfoInterlocuteurConnecte& Connecte : AConnectes)
    Connecte.InfoItineraire.append(AEtape);
}

// Replaces the pointer to the target with the values from which the other side can build an image.
// A provisional itinerary is sent empty, and RecevoirDeclaration takes an empty one as
// provisional, so the mark survives the trip without a field of its own. Cible must not be null
// here.
TypeInfoInterlocuteurConnectePortable TInterlocuteur::Portable(const TypeInfoInterlocuteurConnecte& AConnecte) {
  IInterlocuteur& Cible = *AConnecte.Cible;
  return {AConnecte.Identifiant, Cible.GetIdentifiant(),
          Cible.GetIdOrig(),     Cible.GetIdDeclarant(),
          Cible.GetRoles(),      Cible.GetInfoProtection(),
          AConnecte.IdIsolation, AConnecte.InfoItineraireProvisoire ? TypeInfoItineraire() : AConnecte.InfoItineraire};
}

// Route messages are meant for the neighbour itself. It recognises them by their flag and reads
// the declarant from the payload, so no routed destination is needed, and number 0 says that no
// response is awaited.
void TInterlocuteur::EnvoyerRoutagePortable(const IRef<IIntermediaire>& AIntermediaire, Integer AAutorisations,
                                            const QList<TypeInfoInterlocuteurConnectePortable>& AConnectes) {
  AIntermediaire->Transmettre(MoiIntermediaire(), FIdentifiant, CanalPairGuid, 0, AAutorisations,
                              EcrireInfosRoutage({FIdentifiant, AConnectes}));
}

void TInterlocuteur::EnvoyerRoutage(const IRef<IIntermediaire>& AIntermediaire, Integer AAutorisations,
                                    const TypeInfosInterlocuteursConnectes& AConnectes) {
  QList<TypeInfoInterlocuteurConnectePortable> Portables;
  for (const TypeInfoInterlocuteurConnecte& Connecte : AConnectes)
    Portables.append(Portable(Connecte));
  EnvoyerRoutagePortable(AIntermediaire, AAutorisations, Portables);
}

TypeInfosInterlocuteursConnectes TInterlocuteur::ListerConnectes(const IRef<IIntermediaire>& AIntermediaire,
                                                                 bool AAvecEtape) {
  TypeInfosInterlocuteursConnectes Connectes = FTableRoutage.Lister(AIntermediaire);
  if (AAvecEtape) AjouterEtape(Connectes, Etape());
  return Connectes;
}

void TInterlocuteur::DeclarerConnectes(const IRef<IIntermediaire>& AIntermediaire) {
  // Steps are added in the order of travel: first this interlocutor, then the channel that leads
  // out of it.
  TypeInfosInterlocuteursConnectes Connectes = ListerConnectes(AIntermediaire, true);
  AjouterEtape(Connectes, EtapeDe(AIntermediaire));
  EnvoyerRoutage(AIntermediaire, CAutorisationsDeclaration, Connectes);
}

void TInterlocuteur::AjouterConnectes(const TypeInfosInterlocuteursConnectes& AConnectes,
                                      const IRef<IIntermediaire>& AIntermediaire, bool AVerifier) {
  if (!EstActif()) return;
  const IRef<IInterlocuteur> Garde = Moi();
  // Read before the table changes, so that the list holds the neighbours known before these routes
  // came in.
  const QList<TTableRoutage::TypeFiltreIsolation> Carte = FTableRoutage.CarteFiltres(AIntermediaire);
  TypeInfosInterlocuteursConnectes Ajoutes;
  for (const TypeInfoInterlocuteurConnecte& Connecte : AConnectes) {
    const TypeInfoRoutageInterlocuteur* const Route = FTableRoutage.Trouver(Connecte.Identifiant);
    // A provisional route gives way to the new one, while a firm route stays and its duplicate is
    // ignored. Only what was really recorded goes into Ajoutes, so a route already known is not
    // announced again and announcements cannot circle for ever.
    if (!Route || Route->InfoItineraireProvisoire) {
      FTableRoutage.Enregistrer(Connecte, AIntermediaire);
      Ajoutes.append(Connecte);
    } else if (AVerifier && Route->Intermediaire && !MemeIntermediaire(Route->Intermediaire, AIntermediaire)) {
      // The probe withdraws the old route if its channel is in fact gone; the peer retries later.
      Route->Intermediaire->Transmettre(MoiIntermediaire(), FIdentifiant, Connecte.Identifiant, 0, CAutorisationsSonde,
                                        {});
      // Raised before the try below, so routes recorded earlier in this loop are not undone here;
      // RecevoirDeclaration, which asks for the check, withdraws its whole list when it catches
      // this.
      throw ERoutageImpossibleSilencieux(RS_CanalPrecedentNonFerme);
    }
  }
  if (Ajoutes.isEmpty()) return;
  try {
    RecalculerEnsembles();
    for (const TTableRoutage::TypeFiltreIsolation& Filtre : Carte) {
      TypeInfosInterlocuteursConnectes Passent = FTableRoutage.Filtrer(Ajoutes, Filtre);
      if (Passent.isEmpty()) continue;
      AjouterEtape(Passent, Etape());
      if (const auto Local = Interroger<IInterlocuteur>(Filtre.Intermediaire)) {
        Local->AjouterConnectes(Passent, MoiIntermediaire(), false);
      } else {
        AjouterEtape(Passent, EtapeDe(Filtre.Intermediaire));
        EnvoyerRoutage(Filtre.Intermediaire, CAutorisationsDeclaration, Passent);
      }
    }
    // Subscribers are told last, when the neighbours already know the routes, so one that sends a
    // message at once finds the way open.
    NotifierEnsembles();
  } catch (...) {
    // As a finally: what was added goes again, and the failure goes on.
    RetirerConnectes(Ajoutes, AIntermediaire);
    throw;
  }
}

void TInterlocuteur::RetirerConnectes(const TypeInfosInterlocuteursConnectes& AConnectes,
                                      const IRef<IIntermediaire>& AIntermediaire) {
  const IRef<IInterlocuteur> Garde = Moi();
  // Read before the removal, while the routes that lead to these neighbours are still in the
  // table.
  const QList<TTableRoutage::TypeFiltreIsolation> Carte = FTableRoutage.CarteFiltres(AIntermediaire);
  const TypeInfosInterlocuteursConnectes Retires = FTableRoutage.Retirer(AConnectes, AIntermediaire);
  // Nothing was really removed, so nothing is passed on; this is also what stops a withdrawal that
  // comes round again.
  if (Retires.isEmpty()) return;
  RecalculerEnsembles();
  for (const TTableRoutage::TypeFiltreIsolation& Filtre : Carte) {
    const TypeInfosInterlocuteursConnectes Passent = FTableRoutage.Filtrer(Retires, Filtre);
    if (Passent.isEmpty()) continue;
    if (const auto Local = Interroger<IInterlocuteur>(Filtre.Intermediaire)) {
      Local->RetirerConnectes(Passent, MoiIntermediaire());
    } else if (AIntermediaire) {
      try {
        EnvoyerRoutage(Filtre.Intermediaire, CAutorisationsRetrait, Passent);
      } catch (const Exception&) {
        // A channel that cannot take the withdrawal is closing: its own closing withdraws the rest.
      }
    }
  }
  // Without a route to FIdOrig, an image has lost the end it stands for, and a real end its own
  // route; in both cases it can no longer serve and is deactivated.
  if (!FTableRoutage.Contient(FIdOrig)) SetActif(false);
  PurgerBlocages();
  NotifierEnsembles();
}

TypeInfoItineraire TInterlocuteur::GetItineraire(const TGUID& AIdentifiant) {
  return FTableRoutage.Itineraire(AIdentifiant);
}

void TInterlocuteur::RecalculerEnsembles() { FTableRoutage.Ensembles(FInterlocuteursLocaux, FIdentifiantsImages); }

void TInterlocuteur::NotifierEnsembles() {
  // The previous sets are replaced before the first subscriber is called, and the loops run on
  // local copies, because a subscriber may change the routes and come back here. If the locals go
  // from A and B to B and C, A hears of a disconnection, C of a connection, and B nothing. Those
  // two events go to the other interlocutor's subscribers, the image events to this one's.
  const QList<IRef<IInterlocuteur>> LocauxPrecedents =
      std::exchange(FInterlocuteursLocauxPrecedents, FInterlocuteursLocaux);
  const QList<TGUID> ImagesPrecedentes = std::exchange(FIdentifiantsImagesPrecedents, FIdentifiantsImages);
  const QList<IRef<IInterlocuteur>> Locaux = FInterlocuteursLocaux;
  const QList<TGUID> Images = FIdentifiantsImages;
  for (const IRef<IInterlocuteur>& Local : LocauxPrecedents)
    if (!Locaux.contains(Local)) Local->GetInvocateurAbonnes().Diffuseur()->SurDeconnexion(Moi());
  for (const IRef<IInterlocuteur>& Local : Locaux)
    if (!LocauxPrecedents.contains(Local)) Local->GetInvocateurAbonnes().Diffuseur()->SurConnexion(Moi());
  for (const TGUID& Image : ImagesPrecedentes)
    if (!Images.contains(Image)) FInvocateurAbonnes.Diffuseur()->SurSuppressionIdentifiantImage(Image);
  for (const TGUID& Image : Images)
    if (!ImagesPrecedentes.contains(Image)) FInvocateurAbonnes.Diffuseur()->SurAjoutIdentifiantImage(Image);
}

void TInterlocuteur::Interconnecter(IInterlocuteur& AA, IInterlocuteur& AB) {
  if (!AA.EstActif() || !AB.EstActif()) return;
  const IRef<IIntermediaire> A(&AA);
  const IRef<IIntermediaire> B(&AB);
  // Kept in a variable because the undoing below must withdraw exactly this list, and B's routes
  // will have changed by then.
  const TypeInfosInterlocuteursConnectes DeB = AB.ListerConnectes(A, true);
  AA.AjouterConnectes(DeB, B, false);
  try {
    AB.AjouterConnectes(AA.ListerConnectes(B, true), A, false);
  } catch (...) {
    // As a finally: the first half goes again, and the failure goes on.
    AA.RetirerConnectes(DeB, B);
    throw;
  }
}

// Turns a neighbour's declaration into routes, creating images for ends not yet known. The entries
// are sorted first without touching the table; then come the withdrawals sent back, the recording
// of routes, and last the linking of the new images.
void TInterlocuteur::RecevoirDeclaration(const IRef<IIntermediaire>& AIntermediaire,
                                         const TypeInfoInterlocuteursConnectesPortableEtDeclarant& AInfos) {
  QList<TypeInfoInterlocuteurConnectePortable> ARenvoyer;
  TypeInfosInterlocuteursConnectes Enregistres;
  QList<IRef<IInterlocuteur>> Images;
  for (TypeInfoInterlocuteurConnectePortable Entree : AInfos.InfoConnectes) {
    // In isolation mode an entry without an isolation identifier takes the declarant's, so that
    // ends declared by different neighbours are not placed in one common group.
    if (FTableRoutage.EstModeIsolation() && IsNullGUID(Entree.IdIsolation))
      Entree.IdIsolation = AInfos.IdInterlocuteurDeclarant;
    IRef<IInterlocuteur> Cible;
    // Looks for an existing target before creating one: this object, then the table by target and
    // by original, then the images made earlier in this message, which are not in the table yet.
    // Without the last search, two entries for one original would give two images.
    if (Entree.IdInterlocuteurOrig == FIdOrig) {
      Cible = Moi();
    } else if (const TypeInfoRoutageInterlocuteur* const Route = FTableRoutage.Trouver(Entree.IdCible)) {
      Cible = Route->Cible;
    } else if (const TypeInfoRoutageInterlocuteur* const Orig = FTableRoutage.Trouver(Entree.IdInterlocuteurOrig)) {
      Cible = Orig->Cible;
    } else {
      for (const IRef<IInterlocuteur>& Image : Images)
        if (Image->GetIdOrig() == Entree.IdInterlocuteurOrig) Cible = Image;
    }
    if (!Cible) {
      if (Entree.IdInterlocuteurDeclarant == FIdentifiant) {
        // Our own image seen from the other side, whose counterpart we no longer reach.
        Entree.Identifiant = Entree.IdInterlocuteurOrig;
        Entree.IdCible = Entree.IdInterlocuteurOrig;
        ARenvoyer.append(Entree);
        continue;
      }
      // The image shares this interlocutor's connector, serialisation format and entry roles, and
      // remembers the original it stands for and who declared it.
      Cible = IRef<IInterlocuteur>(Creer<TInterlocuteur>(Entree.Roles, FConnecteur, Entree.InfoProtection, false,
                                                         Entree.IdIsolation, FFormatSerialisation, true,
                                                         Entree.IdInterlocuteurOrig, AInfos.IdInterlocuteurDeclarant));
      Images.append(Cible);
    }
    Enregistres.append(
        {Entree.Identifiant, Cible, Entree.IdIsolation, Entree.InfoItineraire, Entree.InfoItineraire.isEmpty()});
    // The same target is also recorded under its original identifier. That route is always
    // provisional, so a firm one declared later can replace it in AjouterConnectes.
    Enregistres.append({Entree.IdInterlocuteurOrig, Cible, Entree.IdIsolation, {}, true});
  }
  try {
    if (!ARenvoyer.isEmpty()) EnvoyerRoutagePortable(AIntermediaire, CAutorisationsRetrait, ARenvoyer);
    if (!Enregistres.isEmpty()) {
      const bool Verifier = !FTableRoutage.Traverse(AIntermediaire);
      // Added after the entries were marked, since an itinerary that arrived empty must remain
      // provisional even though it now holds the channel's step.
      AjouterEtape(Enregistres, EtapeDe(AIntermediaire));
      AjouterConnectes(Enregistres, AIntermediaire, Verifier);
    }
    for (const IRef<IInterlocuteur>& Image : Images) {
      const TypeInfoRoutageInterlocuteur* const Route = FTableRoutage.Trouver(Image->GetIdOrig());
      // AjouterConnectes may have kept an older route to the same original. An image is linked
      // only if the table really leads to it; a spare one is deactivated.
      if (Image->EstActif() && Route && Route->Cible == Image)
        Interconnecter(*this, *Image);
      else
        Image->SetActif(false);
    }
  } catch (const Exception&) {
    // A declaration that cannot be taken leaves nothing behind; the peer learns it by the probe or retries.
    for (const IRef<IInterlocuteur>& Image : Images)
      Image->SetActif(false);
    RetirerConnectes(Enregistres, AIntermediaire);
  }
}

void TInterlocuteur::RecevoirRetrait(const IRef<IIntermediaire>& AIntermediaire,
                                     const TypeInfoInterlocuteursConnectesPortableEtDeclarant& AInfos) {
  TypeInfosInterlocuteursConnectes ARetirer;
  // Identifiers without a route are skipped. The target can stay null because removal works by
  // identifier, and RetirerConnectes passes on the entries the table gives back, not this list.
  for (const TypeInfoInterlocuteurConnectePortable& Entree : AInfos.InfoConnectes)
    if (FTableRoutage.Contient(Entree.Identifiant)) ARetirer.append({Entree.Identifiant, nullptr, {}, {}, false});
  if (!ARetirer.isEmpty()) RetirerConnectes(ARetirer, AIntermediaire);
}

// Follows a doubtful route to see whether it still leads somewhere. If A probes X through B and B
// has no route to X, B sends A a withdrawal of X, A drops the old route, and the new declaration
// of X can succeed when it is tried again.
void TInterlocuteur::RecevoirSonde(const IRef<IIntermediaire>& AIntermediaire, const TGUID& AIdSource,
                                   const TGUID& AIdDestination, Integer AAutorisations) {
  IRef<IIntermediaire> Intermediaire;
  if (!FTableRoutage.TrouverIntermediaire(AIdDestination, Intermediaire)) {
    TypeInfoInterlocuteurConnectePortable Retrait;
    Retrait.Identifiant = AIdDestination;
    Retrait.IdCible = AIdDestination;
    EnvoyerRoutagePortable(AIntermediaire, CAutorisationsRetrait, {Retrait});
    return;
  }
  // A null intermediary means that the probe has reached its destination: the route is alive, and
  // silence is the answer.
  if (Intermediaire) Intermediaire->Transmettre(MoiIntermediaire(), AIdSource, AIdDestination, 0, AAutorisations, {});
}
