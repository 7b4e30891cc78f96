/*
 * Decides what the console does with a refusal and how its fields cross the channel. The caller
 * passes its contexts to GererErreur: true means a check was switched off in them and the
 * operation can be tried again, false ends it there. Each Serialiser writes its parent's fields
 * and then its own, and the matching Deserialiser reads them in the same order. The text about
 * connected clients is composed when the refusal is built, from the session counts.
 */
#include "serveurs/erreurs/ErreursMiseEnService.h"

#include "application/ImplInformationApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Format.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"

namespace {

// Looked up at each use and possibly nil, so the callers test it: without dialogues a message is
// not shown and a question counts as refused.
IRef<IDialoguesServeur> Dialogues() { return TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true); }

// The line of ANombre connected applications of kind AGenre; AUn is the text for one.
String LigneConnectes(Integer ANombre, const TChaineRessource& AUn, const String& ANom) {
  if (ANombre == 0) return {};
  if (ANombre == 1) return Format(AUn, {ANom}) + u"\r\n"_s;
  // From two on, the wording no longer depends on AUn: 2 applications named X give "2 X sont
  // connectés.", even where the text for one speaks of publishing the base.
  return Format(ErreursMiseEnService_RS_Connectes_DS, {ANombre, ANom}) + u"\r\n"_s;
}

}  // namespace

// The handling a refusal gets unless its class overrides it: no retry, and neither the contexts
// nor the page name are touched. A recoverable refusal stays silent here, so a class that wants it
// shown must do so in its own override.
bool EErreurActivationDesactivationServeur::GererErreur(TypeContexteErreurServeur&, String&) const {
  if (!FRecuperable) AfficherMessageDErreur();
  return false;
}

void EErreurActivationDesactivationServeur::AfficherMessageDErreur() const {
  if (const IRef<IDialoguesServeur> LDialogues = Dialogues()) LDialogues->AfficherInformation(Message(), FTitre);
}

// The order of the writes is the format: nothing names the fields, so a change here needs the same
// change in Deserialiser, at both ends of the channel.
void EErreurActivationDesactivationServeur::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FTitre);
  AFormateur.EcrireBoolean(FRecuperable);
}

void EErreurActivationDesactivationServeur::Deserialiser(IFormatter& AFormateur,
                                                         TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Deserialiser(AFormateur, AFormat);
  // Replaces the empty title and the false flag left by the default constructor; GererErreur
  // depends on that flag.
  FTitre = AFormateur.LireString();
  FRecuperable = AFormateur.LireBoolean();
}

bool EErreurMiseEnServiceParametresDelegationsIncorrects::GererErreur(TypeContexteErreurServeur& AContexte,
                                                                      String& AIdAffichage) const {
  // The qualified call runs the inherited handling, which shows the message of a non-recoverable
  // refusal. The page is named afterwards whether or not anything was shown, and the result stays
  // false: the user corrects the settings rather than retrying at once.
  const bool Resultat = EErreurNonRecuperableActivationServeur::GererErreur(AContexte, AIdAffichage);
  AIdAffichage = QString::fromUtf16(AffichageDeleguerAuthentification);
  return Resultat;
}

bool EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage::GererErreur(TypeContexteErreurServeur& AContexte,
                                                                           String& AIdAffichage) const {
  // Same path as for the delegation settings, with another page; the two read-only location
  // refusals inherit it.
  const bool Resultat = EErreurNonRecuperableActivationServeur::GererErreur(AContexte, AIdAffichage);
  AIdAffichage = QString::fromUtf16(AffichageSauvegardeEtArchivage);
  return Resultat;
}

bool EErreurMiseEnServiceEmplacementBaseInaproprie::GererErreur(TypeContexteErreurServeur& AContexte, String&) const {
  // Called directly because the constructor marks this refusal recoverable, and the inherited
  // handler shows only those that are not.
  AfficherMessageDErreur();
  // The user is told, not asked: the retry follows without a choice.
  AContexte.Publication.VerifierEmplacementBase = false;
  return true;
}

void EErreurMiseEnServiceEmplacementBaseInaproprie::Serialiser(IFormatter& AFormateur,
                                                               TypeClasseFormatSerialisation AFormat) {
  EErreurRecuperableActivationServeur::Serialiser(AFormateur, AFormat);
  // After the message, title and flag of the parents; the handler uses neither field, they are for
  // whoever catches the refusal.
  AFormateur.EcrireString(FNomBase);
  AFormateur.EcrireBoolean(FDisqueReseau);
}

void EErreurMiseEnServiceEmplacementBaseInaproprie::Deserialiser(IFormatter& AFormateur,
                                                                 TypeClasseFormatSerialisation AFormat) {
  EErreurRecuperableActivationServeur::Deserialiser(AFormateur, AFormat);
  FNomBase = AFormateur.LireString();
  FDisqueReseau = AFormateur.LireBoolean();
}

bool EErreurArretMiseEnServiceClientsConnectes::GererErreur(TypeContexteErreurServeur& AContexte, String&) const {
  const IRef<IDialoguesServeur> LDialogues = Dialogues();
  // A question nobody sees stops nothing.
  if (!LDialogues || !LDialogues->PoserQuestion(Message(), Titre())) return false;
  // Reached only after a yes. On a no the context is left as it was, so the check still stands for
  // a later attempt.
  AContexte.Depublication.VerifierClients = false;
  return true;
}

void EErreurArretMiseEnServiceClientsConnectes::Serialiser(IFormatter& AFormateur,
                                                           TypeClasseFormatSerialisation AFormat) {
  EErreurRecuperableDesactivationServeur::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FNomServeurDonnees);
  // Five bare integers with no count ahead of them: a figure added to this list must be added at
  // the same place in the one of Deserialiser, or every later read shifts.
  for (const Integer Nombre :
       {FDecompteSessions.NbClientsLourd, FDecompteSessions.NbServeursHttp, FDecompteSessions.NbServicesWeb,
        FDecompteSessions.NbRelais, FDecompteSessions.NbServeurs})
    AFormateur.EcrireInteger(Nombre);
}

void EErreurArretMiseEnServiceClientsConnectes::Deserialiser(IFormatter& AFormateur,
                                                             TypeClasseFormatSerialisation AFormat) {
  EErreurRecuperableDesactivationServeur::Deserialiser(AFormateur, AFormat);
  FNomServeurDonnees = AFormateur.LireString();
  // Starts from a fresh value so that a field not carried by the channel keeps its default rather
  // than an earlier figure.
  FDecompteSessions = TypeDecompteSessions();
  for (Integer* const Nombre :
       {&FDecompteSessions.NbClientsLourd, &FDecompteSessions.NbServeursHttp, &FDecompteSessions.NbServicesWeb,
        &FDecompteSessions.NbRelais, &FDecompteSessions.NbServeurs})
    *Nombre = AFormateur.LireInteger();
}

// The title is left empty, so the question is asked without one. AInformation serves only while
// the message is composed and is not kept.
EErreurArretMiseEnServiceClientsConnectesOrx::EErreurArretMiseEnServiceClientsConnectesOrx(
    IInformationApplication& AInformation, const QString& ANomServeurDonnees, const TypeDecompteSessions& ADecompte)
    : EErreurArretMiseEnServiceClientsConnectes(MessageClientsConnectes(AInformation, ADecompte), QString(),
                                                ANomServeurDonnees, ADecompte) {}

// One line for each kind that has connections, each ended by "\r\n", then the question. Two users
// and one relay X on a server give "2 utilisateurs sont connectés.", "Un X est connecté." and
// "Confirmez-vous l'arrêt du serveur ?". NbServeurs adds no line.
String MessageClientsConnectes(IInformationApplication& AInformation, const TypeDecompteSessions& ADecompte) {
  const auto Nom = [&](TypeGenreApplicationNorvik AGenre) {
    return GetNomAffichageApplication(AInformation.GetNomProduit(), AGenre);
  };
  String Message;
  // Users have their own sentences, without an application name, hence no LigneConnectes here;
  // zero adds nothing.
  if (ADecompte.NbClientsLourd == 1)
    Message += ErreursMiseEnService_RS_UnUtilisateur.Chaine() + u"\r\n"_s;
  else if (ADecompte.NbClientsLourd > 1)
    Message += Format(ErreursMiseEnService_RS_Utilisateurs_D, {ADecompte.NbClientsLourd}) + u"\r\n"_s;
  Message += LigneConnectes(ADecompte.NbServeursHttp, ErreursMiseEnService_RS_PublieeAvec_S,
                            Nom(TypeGenreApplicationNorvik::GAN_ServeurHttp));
  Message += LigneConnectes(ADecompte.NbServicesWeb, ErreursMiseEnService_RS_PublieeAvec_S,
                            Nom(TypeGenreApplicationNorvik::GAN_ServiceWeb));
  Message += LigneConnectes(ADecompte.NbRelais, ErreursMiseEnService_RS_UnConnecte_S,
                            Nom(TypeGenreApplicationNorvik::GAN_Relais));
  // The kind tested is that of the application being stopped, not of those connected to it.
  Message += AInformation.GetGenreApplication() == TypeGenreApplicationNorvik::GAN_Relais
                 ? ErreursMiseEnService_RS_ConfirmerArretRelais.Chaine()
                 : ErreursMiseEnService_RS_ConfirmerArretServeur.Chaine();
  return Message;
}

// Each class comes after its parent. A new refusal class needs its line here as well as its
// definition in the header.
void DeclarerMetaInfosErreursMiseEnService() {
  EErreurActivationDesactivationServeur::DeclarerMetaInfoClasse();
  EErreurActivationServeur::DeclarerMetaInfoClasse();
  EErreurRecuperableActivationServeur::DeclarerMetaInfoClasse();
  EErreurNonRecuperableActivationServeur::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceEmplacementBaseInaproprie::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceServeurDeconnecteDuControleur::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceBaseNonChargee::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceFichierInaccessible::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceBaseNonSauvee::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceFichiersBaseInvalides::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceFormatFichierInconnu::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceArchiveOuverte::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceServiceNTPresent::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceServeurDonneesSansNomPublie::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceParametresSecuriteIncorrects::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceParametresDelegationsIncorrects::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule::DeclarerMetaInfoClasse();
  EErreurMiseEnServiceEmplacementArchivageEnLectureSeule::DeclarerMetaInfoClasse();
  EErreurDesactivationServeur::DeclarerMetaInfoClasse();
  EErreurRecuperableDesactivationServeur::DeclarerMetaInfoClasse();
  EErreurNonRecuperableDesactivationServeur::DeclarerMetaInfoClasse();
  EErreurArretMiseEnServiceClientsConnectes::DeclarerMetaInfoClasse();
  EErreurArretMiseEnServiceClientsConnectesOrx::DeclarerMetaInfoClasse();
  EErreurArretMiseEnServiceClientEnModeExclusif::DeclarerMetaInfoClasse();
}
