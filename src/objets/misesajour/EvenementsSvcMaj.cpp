/*
 * Stores, words and converts to and from XML the journal events of the update service, all driven
 * by the Descriptions table. An event takes its row by rank at construction and holds one value
 * per field of that row. Text entering through SetValeur or LireDepuisXml is converted by Lire
 * according to the field's kind, and Ecrire does the reverse for GetValeur and EcrireDansXml.
 * GetMessage then either fills the row's resource string or calls the row's own function.
 * LireEvenementSvcMaj checks the class name against the same table before it lets an event be
 * deserialised.
 */
#include "objets/misesajour/EvenementsSvcMaj.h"

#include "objets/proprietes/SauvegardeurXML.h"
#include "plateforme/Format.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The numbered placeholders refer to the arguments as passed, not to the fields. The row passes
// version then product (u"10"), so %1:s opens the line with the product and %0:s gives the
// version.
inline constexpr TChaineRessource EvtSvcMaj_RS_NouvelleVersion_SS{u"%1:s – La nouvelle version %0:s est disponible.",
                                                                  u"EvtSvcMaj_RS_NouvelleVersion_SS"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ServeurOccupeMaj{
    u"%s : Serveur surchargé - Le téléchargement a été différé car il n'est pas prioritaire.",
    u"EvtSvcMaj_RS_ServeurOccupeMaj"};
inline constexpr TChaineRessource EvtSvcMaj_RS_FinInstallation{u"%0:s – Mise à jour réussie dans : %1:s.",
                                                               u"EvtSvcMaj_RS_FinInstallation"};
inline constexpr TChaineRessource EvtSvcMaj_RS_RelanServiceNT{u"Relancement du service Windows %s : %s",
                                                              u"EvtSvcMaj_RS_RelanServiceNT"};
inline constexpr TChaineRessource EvtSvcMaj_RS_OperationServiceReussie{u"Opération effectuée avec succès",
                                                                       u"EvtSvcMaj_RS_OperationServiceReussie"};
// Chosen by LigneRelServNT when the restart failed with a nonzero reason; a zero reason uses the
// next string instead, with the unknown-reason text.
inline constexpr TChaineRessource EvtSvcMaj_RS_DemarrageRefuse_SD{
    u"Relancement du service Windows %s impossible (raison %d)", u"EvtSvcMaj_RS_DemarrageRefuse_SD"};
inline constexpr TChaineRessource EvtSvcMaj_RS_OperationServiceImpossible_S{
    u"Echec du relancement du service Windows %s (%s)", u"EvtSvcMaj_RS_OperationServiceImpossible_S"};
inline constexpr TChaineRessource EvtSvcMaj_RS_RaisonInconnue{u"raison inconnue", u"EvtSvcMaj_RS_RaisonInconnue"};
inline constexpr TChaineRessource EvtSvcMaj_RS_OperationServiceRetarde{u"L'opération tarde à être effectuée.",
                                                                       u"EvtSvcMaj_RS_OperationServiceRetarde"};
inline constexpr TChaineRessource EvtSvcMaj_RS_StopServiceNT{u"Arrêt du service Windows : %s.",
                                                             u"EvtSvcMaj_RS_StopServiceNT"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EchecServiceNT{u"Echec de l'arrêt du service Windows %s : %s",
                                                              u"EvtSvcMaj_RS_EchecServiceNT"};
inline constexpr TChaineRessource EvtSvcMaj_RS_RelanProcessus{u"Relancement du processus %s.",
                                                              u"EvtSvcMaj_RS_RelanProcessus"};
inline constexpr TChaineRessource EvtSvcMaj_RS_PathProcessus{u"%s – Impossible de faire un open process.",
                                                             u"EvtSvcMaj_RS_PathProcessus"};
inline constexpr TChaineRessource EvtSvcMaj_RS_FichierNonSigne{u"%s : Le fichier reçu n'est pas correctement signé.",
                                                               u"EvtSvcMaj_RS_FichierNonSigne"};
inline constexpr TChaineRessource EvtSvcMaj_RS_InstChang{
    u"%s – Installation annulée : lors de la demande d'installation le produit n'était pas dans la version "
    u"actuelle.",
    u"EvtSvcMaj_RS_InstChang"};
inline constexpr TChaineRessource EvtSvcMaj_RS_KillProcessus{u"%s – Arrêt du processus suite à un échec de fermeture.",
                                                             u"EvtSvcMaj_RS_KillProcessus"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EchecKillProcessus{u"%s – L'arrêt du processus a échoué : %d.",
                                                                  u"EvtSvcMaj_RS_EchecKillProcessus"};
inline constexpr TChaineRessource EvtSvcMaj_RS_DebutInstallation{u"%s – Installation de la mise à jour dans : %s.",
                                                                 u"EvtSvcMaj_RS_DebutInstallation"};
inline constexpr TChaineRessource EvtSvcMaj_RS_DemandeArretApp{u"%s – Demande d'arrêt de l'application.",
                                                               u"EvtSvcMaj_RS_DemandeArretApp"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurImpFromInstallShield{u"Erreur lors de l'installation : Erreur %d.",
                                                                          u"EvtSvcMaj_RS_ErreurImpFromInstallShield"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurPreFromeInstallShield{u"Erreur du programme d'installation : %s.",
                                                                           u"EvtSvcMaj_RS_ErreurPreFromeInstallShield"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurTimeOut{u"L'installation a échoué : délai dépassé.",
                                                             u"EvtSvcMaj_RS_ErreurTimeOut"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EnregistrementProduit{
    u"%s – Mise à jour automatique : premier référencement.", u"EvtSvcMaj_RS_EnregistrementProduit"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurConnexion{
    u"%s – Impossible de communiquer avec la mise à jour automatique.", u"EvtSvcMaj_RS_ErreurConnexion"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurNamePipeMess{u"Erreur de communication : %s.",
                                                                  u"EvtSvcMaj_RS_ErreurNamePipeMess"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurNamePipe{u"%0:s - processus : %1:s.",
                                                              u"EvtSvcMaj_RS_ErreurNamePipe"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ChangementOptionDes{u"%s – Désactivation de la mise à jour automatique.",
                                                                   u"EvtSvcMaj_RS_ChangementOptionDes"};
// The hour is a plain number, but the minutes are a string because LigneChangOpt pads them to two
// digits first.
inline constexpr TChaineRessource EvtSvcMaj_RS_ChangementOptionFixe{
    u"%s – Activation de la mise à jour silencieuse à %d:%s.", u"EvtSvcMaj_RS_ChangementOptionFixe"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ChangementOptionActivation{
    u"%s – Activation de la mise à jour automatique.", u"EvtSvcMaj_RS_ChangementOptionActivation"};
inline constexpr TChaineRessource EvtSvcMaj_RS_MeilleureVersion{
    u"%s – Vérification de la version disponible : version %s.", u"EvtSvcMaj_RS_MeilleureVersion"};
inline constexpr TChaineRessource EvtSvcMaj_RS_TraceInfo{
    u"Le produit %s a interrogé le serveur de téléchargement. La réponse est : %s.", u"EvtSvcMaj_RS_TraceInfo"};
inline constexpr TChaineRessource EvtSvcMaj_RS_VersionExacte{u"%s – La version %s a été trouvée.",
                                                             u"EvtSvcMaj_RS_VersionExacte"};
inline constexpr TChaineRessource EvtSvcMaj_RS_FinTelechargement{u"%s – Téléchargement de la mise à jour réussi.",
                                                                 u"EvtSvcMaj_RS_FinTelechargement"};
inline constexpr TChaineRessource EvtSvcMaj_RS_DebutTelechargement{
    u"%0:s – Démarrage du téléchargement de la mise à jour (%1:s).", u"EvtSvcMaj_RS_DebutTelechargement"};
inline constexpr TChaineRessource EvtSvcMaj_RS_Nettoyage{u"Suppression de l'installation : %s.",
                                                         u"EvtSvcMaj_RS_Nettoyage"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurTelechargement{
    u"%s – Echec du téléchargement de la mise à jour : %s.", u"EvtSvcMaj_RS_ErreurTelechargement"};
inline constexpr TChaineRessource EvtSvcMaj_RS_PerteConnexionInternet{u"Pas de connexion internet.",
                                                                      u"EvtSvcMaj_RS_PerteConnexionInternet"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurHttp{u"Erreur Téléchargement. Erreur http %s.",
                                                          u"EvtSvcMaj_RS_ErreurHttp"};
// Also the text of TSvcMajErreurConnecWinHttp, which gets it through
// MessageErreurConnectiviteSvcMaj.
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurConnectivite{u"Connexion internet impossible. Erreur http %d.",
                                                                  u"EvtSvcMaj_RS_ErreurConnectivite"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurConnectiviteV2{
    u"Connexion internet impossible. Erreur http \"%s\"", u"EvtSvcMaj_RS_ErreurConnectiviteV2"};
inline constexpr TChaineRessource EvtSvcMaj_RS_SOAPServeur{u"%s – Erreur SOAP : %s.", u"EvtSvcMaj_RS_SOAPServeur"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ConnexionInternet{u"Connexion internet établie.",
                                                                 u"EvtSvcMaj_RS_ConnexionInternet"};
inline constexpr TChaineRessource EvtSvcMaj_RS_DegradationProtocole{
    u"Échec de la communication en HTTPS, repli vers HTTP.", u"EvtSvcMaj_RS_DegradationProtocole"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ChangProx{u"Modification des paramètres de proxy http.",
                                                         u"EvtSvcMaj_RS_ChangProx"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EvenementDemarrage{u"Démarrage de Mise à jour automatique.",
                                                                  u"EvtSvcMaj_RS_EvenementDemarrage"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EnregNouvInstProduit{
    u"%s – Mise à jour automatique : nouveau référencement.", u"EvtSvcMaj_RS_EnregNouvInstProduit"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EnregMajProd{
    u"%s – Mise à jour automatique : mise à jour du référencement.", u"EvtSvcMaj_RS_EnregMajProd"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EffacTele{u"Le fichier d'installation suivant a été supprimé : %s.",
                                                         u"EvtSvcMaj_RS_EffacTele"};
inline constexpr TChaineRessource EvtSvcMaj_RS_FermetureSMAJ{u"Fermeture du service de mise à jour.",
                                                             u"EvtSvcMaj_RS_FermetureSMAJ"};
inline constexpr TChaineRessource EvtSvcMaj_RS_DemInstallation{u"%0:s – Demande d'installation via le produit %1:s.",
                                                               u"EvtSvcMaj_RS_DemInstallation"};
inline constexpr TChaineRessource EvtSvcMaj_RS_DemInstallationReEntrante{
    u"%0:s – Annulation demande d'installation via le produit %1:s (installation déjà en cours).",
    u"EvtSvcMaj_RS_DemInstallationReEntrante"};
inline constexpr TChaineRessource EvtSvcMaj_RS_DossierInaccessible_SS{
    u"Le produit %0:s ne peut pas être mis à jour car le service de mise à jour ne parvient pas à écrire dans le "
    u"dossier %1:s.",
    u"EvtSvcMaj_RS_DossierInaccessible_SS"};
inline constexpr TChaineRessource EvtSvcMaj_RS_RefusArret{
    u"%s - Refus d'installation pour raisons produits : %s dans le chemin %s", u"EvtSvcMaj_RS_RefusArret"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurTeleIna{
    u"Erreur inattendue lors du téléchargement de %s. Message d'erreur : %s", u"EvtSvcMaj_RS_ErreurTeleIna"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ErreurInstCreatProc{
    u"Erreur lors de la création du processus de l'installation : %d.", u"EvtSvcMaj_RS_ErreurInstCreatProc"};
inline constexpr TChaineRessource EvtSvcMaj_RS_TypeMimeInvalid{
    u"%s – Type MIME Invalide : %s  - Contenu de la réponse : %s", u"EvtSvcMaj_RS_TypeMimeInvalid"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ReussiteTelechargement_SS{u"Téléchargement réussi de %s vers %s",
                                                                         u"EvtSvcMaj_RS_ReussiteTelechargement_SS"};
// The code comes last here, although it comes before the error text and the address in the event's
// fields.
inline constexpr TChaineRessource EvtSvcMaj_RS_EchecTelechargement_SSS{
    u"Echec téléchargement de %s. Message d'erreur : %s (code %s)", u"EvtSvcMaj_RS_EchecTelechargement_SSS"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EchecTelechargement_SS{
    u"Echec téléchargement de %s. Message d'erreur : %s", u"EvtSvcMaj_RS_EchecTelechargement_SS"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ExceptionTelechargement_S{
    u"Erreur inattendue lors du téléchargement de langues supplémentaires. Message d'erreur : %s",
    u"EvtSvcMaj_RS_ExceptionTelechargement_S"};
// Takes product, drive, then megabytes, while the event declares the megabytes before the drive;
// the row's u"021" puts them in this order.
inline constexpr TChaineRessource EvtSvcMaj_RS_PlaceDisponibleInsuffisante_SSD{
    u"%s : Téléchargement annulé - La place disponible sur le lecteur %s est insuffisante (%d Mo restant)",
    u"EvtSvcMaj_RS_PlaceDisponibleInsuffisante_SSD"};
inline constexpr TChaineRessource EvtSvcMaj_RS_RangeAbsent{
    u"Téléchargement par range impossible, le header Content-Range est absent", u"EvtSvcMaj_RS_RangeAbsent"};
// The step number is argument 0, despite the order suggested by the constant's suffix;
// LigneUtilisationCache passes step, installer, error.
inline constexpr TChaineRessource EvtSvcMaj_RS_EchecUtilisationCache_SSD{
    u"Echec étape %0:d utilisation du cache téléchargement de %1:s (%2:s)", u"EvtSvcMaj_RS_EchecUtilisationCache_SSD"};
inline constexpr TChaineRessource EvtSvcMaj_RS_ReussiteUtilisationCache_S{
    u"Réussite utilisation du cache téléchargement de %0:s", u"EvtSvcMaj_RS_ReussiteUtilisationCache_S"};
inline constexpr TChaineRessource EvtSvcMaj_RS_EchecInstallationMajeure_SS{u"Echec installation %0:s (%1:s)",
                                                                           u"EvtSvcMaj_RS_EchecInstallationMajeure_SS"};
inline constexpr TChaineRessource EvtSvcMaj_RS_SuccesInstallationMajeure_SS{
    u"Succès installation de %0:s (%1:s)", u"EvtSvcMaj_RS_SuccesInstallationMajeure_SS"};
inline constexpr TChaineRessource EvtSvcMaj_RS_DebutInstallationMajeure_S{
    u"Demande d'installation de la nouvelle version majeure %0:s", u"EvtSvcMaj_RS_DebutInstallationMajeure_S"};
// Not the line of an event: SetValeur raises it for a key that the event does not declare.
inline constexpr TChaineRessource EvtSvcMaj_RS_CleInconnue_S{u"L'évènement n'a pas de champ \"%s\".",
                                                             u"EvtSvcMaj_RS_CleInconnue_S"};

// The kind of a field decides which half of TValeur is used: gcChaine uses Texte, all the others
// use Nombre. It also decides how Lire parses the text, how Ecrire gives it back and whether
// Argument passes the number as signed or unsigned.
enum class TypeGenreChamp : Byte {
  gcChaine,
  gcEntier,
  gcCardinal,
  // A cardinal that reads as 0 where the others have a conversion error.
  gcCardinalOuZero,
  gcBooleen,
  // The two status kinds are held as numbers but read and written as enumerator names, so the XML
  // does not depend on the numeric values.
  gcStatutRelancement,
  gcStatutEchecArret
};

// Describes one field of an event. A null Cle marks an unused slot, and this is what ends the list
// in NombreChamps.
struct TChamp {
  const char16_t* Cle = nullptr;
  TypeGenreChamp Genre = TypeGenreChamp::gcChaine;
};

using TValeurs = std::vector<TEvenementSvcMaj::TValeur>;
// The line of the classes whose text depends on their fields.
using TLigne = QString (*)(const TValeurs& AValeurs);

}  // namespace

// One row of the table: the class name, its fields in storage order and the way its line is
// worded. A row has either Texte with Arguments or Ligne; where Ligne is set, Texte is null and
// GetMessage never reads it.
struct TDescriptionEvenementSvcMaj {
  const char16_t* Nom;
  std::array<TChamp, 5> Champs;
  const TChaineRessource* Texte;
  // The fields the text takes, one digit each (their rank in Champs), in the text's order.
  const char16_t* Arguments;
  // Receives the values in the order of Champs, so its fixed indices have to follow any change to
  // the row's fields.
  TLigne Ligne = nullptr;

  // Counts the leading slots that have a key, so a row's fields must be contiguous. The result
  // sets the size of FValeurs, which the other methods rely on when they index it.
  qsizetype NombreChamps() const {
    qsizetype Nombre = 0;
    // The size is tested first because a row may fill all five slots, as
    // TEvenementTelechargementLangue does, leaving no null key to stop at.
    while (Nombre < qsizetype(Champs.size()) && Champs[size_t(Nombre)].Cle)
      ++Nombre;
    return Nombre;
  }
};

namespace {

using enum TypeGenreChamp;

bool EstCardinal(TypeGenreChamp AGenre) { return AGenre == gcCardinal || AGenre == gcCardinalOuZero; }

// Turns a stored value into an argument for Format, with the type that its placeholder expects.
// Cardinals are passed as unsigned: as an int, 3000000000 would become -1294967296.
TVarRec Argument(const TChamp& AChamp, const TEvenementSvcMaj::TValeur& AValeur) {
  if (AChamp.Genre == gcChaine) return TVarRec(AValeur.Texte);
  if (EstCardinal(AChamp.Genre)) return TVarRec(static_cast<unsigned>(AValeur.Nombre));
  return TVarRec(static_cast<int>(AValeur.Nombre));
}

// Format is called here with braced lists, whose length is fixed when compiling, so the number of
// arguments known only at run time selects the call.
QString FormaterAvec(const QString& ATexte, const std::vector<TVarRec>& AArgs) {
  switch (AArgs.size()) {
  case 0: return Format(ATexte, {});
  case 1: return Format(ATexte, {AArgs[0]});
  case 2: return Format(ATexte, {AArgs[0], AArgs[1]});
  case 3: return Format(ATexte, {AArgs[0], AArgs[1], AArgs[2]});
  // Reads exactly four arguments, which makes four the limit for a row's Arguments; a fifth would
  // be ignored. The longest in the table have three.
  default: return Format(ATexte, {AArgs[0], AArgs[1], AArgs[2], AArgs[3]});
  }
}

// Words the restart of a Windows service. The indices follow the row: 0 service, 1 message, 2
// status, 3 reason for refusal. A status that matches no case, such as the -1 left by an
// unrecognised name, gives an empty line.
QString LigneRelServNT(const TValeurs& AValeurs) {
  const String& Service = AValeurs[0].Texte;
  switch (AValeurs[2].Nombre) {
  case Integer(TypeStatutRelancementServiceWindows::SRSW_Succes):
    return Format(EvtSvcMaj_RS_RelanServiceNT, {Service, EvtSvcMaj_RS_OperationServiceReussie.Chaine()});
  case Integer(TypeStatutRelancementServiceWindows::SRSW_Echec):
    // A nonzero reason is quoted as a number; zero means that there is none to quote.
    if (AValeurs[3].Nombre != 0)
      return Format(EvtSvcMaj_RS_DemarrageRefuse_SD, {Service, static_cast<unsigned>(AValeurs[3].Nombre)});
    return Format(EvtSvcMaj_RS_OperationServiceImpossible_S, {Service, EvtSvcMaj_RS_RaisonInconnue.Chaine()});
  // Only an exception brings its own message, so field 1 is read in this case alone.
  case Integer(TypeStatutRelancementServiceWindows::SRSW_Exception):
    return Format(EvtSvcMaj_RS_OperationServiceImpossible_S, {Service, AValeurs[1].Texte});
  // A slow start is not worded as a failure: it uses the same sentence as success, with a
  // different ending.
  case Integer(TypeStatutRelancementServiceWindows::SRSW_DemarrageLongEnCours):
    return Format(EvtSvcMaj_RS_RelanServiceNT, {Service, EvtSvcMaj_RS_OperationServiceRetarde.Chaine()});
  default: return {};
  }
}

// Words a failed service stop in two steps: the status picks the reason, then one sentence takes
// the service and that reason. The row has no numeric reason, so a plain failure always reads as
// unknown.
QString LigneEchecServiceNT(const TValeurs& AValeurs) {
  String Raison;
  switch (AValeurs[2].Nombre) {
  case Integer(TypeStatutEchecArretServiceWindows::SEASW_Echec): Raison = EvtSvcMaj_RS_RaisonInconnue; break;
  case Integer(TypeStatutEchecArretServiceWindows::SEASW_Exception): Raison = AValeurs[1].Texte; break;
  case Integer(TypeStatutEchecArretServiceWindows::SEASW_ArretLongEnCours):
    Raison = EvtSvcMaj_RS_OperationServiceRetarde;
    break;
  // Leaves before the sentence is built, so an unrecognised status gives an empty line and not one
  // with a blank reason.
  default: return {};
  }
  return Format(EvtSvcMaj_RS_EchecServiceNT, {AValeurs[0].Texte, Raison});
}

// Words a change of the update option from fields 0 product, 1 automatic, 2 fixed hour and 3 time.
// The tests are ordered: with automatic updates off, the last two fields are ignored, and without
// a fixed hour, the time is ignored.
QString LigneChangOpt(const TValeurs& AValeurs) {
  const String& Produit = AValeurs[0].Texte;
  if (AValeurs[1].Nombre == 0) return Format(EvtSvcMaj_RS_ChangementOptionDes, {Produit});
  if (AValeurs[2].Nombre == 0) return Format(EvtSvcMaj_RS_ChangementOptionActivation, {Produit});
  // The time is in minutes, split here into hours and minutes. For 485, 485 / 60 gives 8 and 485 %
  // 60 gives 5, padded to 05, hence 8:05. Without the padding it would read 8:5.
  const auto Horaire = static_cast<unsigned>(AValeurs[3].Nombre);
  const String Minutes = String::number(Horaire % 60).rightJustified(2, u'0');
  return Format(EvtSvcMaj_RS_ChangementOptionFixe, {Produit, Horaire / 60, Minutes});
}

// Words the download of a language according to field 0: 0 for success, 1 for a failed download, 2
// for an unexpected error. Any other number gives an empty line. Each case uses only some of the
// fields: the target file matters only for 0, the code only for 1.
QString LigneTelechargementLangue(const TValeurs& AValeurs) {
  const String& Code = AValeurs[1].Texte;
  const String& Erreur = AValeurs[2].Texte;
  const String& Url = AValeurs[3].Texte;
  switch (AValeurs[0].Nombre) {
  case 0: return Format(EvtSvcMaj_RS_ReussiteTelechargement_SS, {Url, AValeurs[4].Texte});
  case 1:
    // Without a code, the shorter sentence avoids ending on empty brackets.
    if (Code.isEmpty()) return Format(EvtSvcMaj_RS_EchecTelechargement_SS, {Url, Erreur});
    return Format(EvtSvcMaj_RS_EchecTelechargement_SSS, {Url, Erreur, Code});
  case 2: return Format(EvtSvcMaj_RS_ExceptionTelechargement_S, {Erreur});
  default: return {};
  }
}

// There is no status field: an empty error means success, and the step is then ignored. With an
// error, the step, the installer and the error are passed in the order of the numbered
// placeholders.
QString LigneUtilisationCache(const TValeurs& AValeurs) {
  if (AValeurs[1].Texte.isEmpty()) return Format(EvtSvcMaj_RS_ReussiteUtilisationCache_S, {AValeurs[0].Texte});
  return Format(EvtSvcMaj_RS_EchecUtilisationCache_SSD,
                {static_cast<int>(AValeurs[2].Nombre), AValeurs[0].Texte, AValeurs[1].Texte});
}

// Deduces the stage from which fields are filled: an error means failure, else an installation
// path means success, else the installation has just been requested. The error is tested first, so
// it wins if both are present.
QString LigneInstallationMajeure(const TValeurs& AValeurs) {
  const String& Produit = AValeurs[0].Texte;
  if (!AValeurs[1].Texte.isEmpty())
    return Format(EvtSvcMaj_RS_EchecInstallationMajeure_SS, {Produit, AValeurs[1].Texte});
  if (!AValeurs[2].Texte.isEmpty())
    return Format(EvtSvcMaj_RS_SuccesInstallationMajeure_SS, {Produit, AValeurs[2].Texte});
  return Format(EvtSvcMaj_RS_DebutInstallationMajeure_S, {Produit});
}

// Short builders that keep the rows of the table readable; this one makes a text field, the next
// one takes the kind as well.
constexpr TChamp S(const char16_t* ACle) { return {ACle, gcChaine}; }
constexpr TChamp N(const char16_t* ACle, TypeGenreChamp AGenre) { return {ACle, AGenre}; }

// The order of the rows matters: an event finds its row by its rank counted from 1, so a row
// inserted in the middle shifts all those after it. The keys are also the XML attribute names, so
// renaming one stops entries already written from being read under it. The size must follow the
// number of rows, because a missing row would be left with null pointers. Fields absent from
// Arguments, such as timeOut, are stored without appearing in the line.
const std::array<TDescriptionEvenementSvcMaj, 54> Descriptions{{
    {u"TEvenementNouvelleVersion", {S(u"produit"), S(u"version")}, &EvtSvcMaj_RS_NouvelleVersion_SS, u"10"},
    {u"TEvenementServeurOccupe", {S(u"produit")}, &EvtSvcMaj_RS_ServeurOccupeMaj, u"0"},
    {u"TEvenementFinInstallation", {S(u"produit"), S(u"chemin")}, &EvtSvcMaj_RS_FinInstallation, u"01"},
    {u"TEvenementRelServNT",
     {S(u"servNT"), S(u"message"), N(u"statut", gcStatutRelancement), N(u"raisonarret", gcCardinal)},
     nullptr,
     u"",
     LigneRelServNT},
    {u"TEvenementStopNT", {S(u"servNT")}, &EvtSvcMaj_RS_StopServiceNT, u"0"},
    {u"TEvenementEchecServiceNT",
     {S(u"servNT"), S(u"message"), N(u"statut", gcStatutEchecArret)},
     nullptr,
     u"",
     LigneEchecServiceNT},
    {u"TEvenementRelanProc", {S(u"processus")}, &EvtSvcMaj_RS_RelanProcessus, u"0"},
    {u"TEvenementPathProcessus", {S(u"processus")}, &EvtSvcMaj_RS_PathProcessus, u"0"},
    {u"TEvenementFichierNonSigne", {S(u"produit")}, &EvtSvcMaj_RS_FichierNonSigne, u"0"},
    {u"TEvenementInstChang", {S(u"produit")}, &EvtSvcMaj_RS_InstChang, u"0"},
    {u"TEvenementKillProc", {S(u"processus")}, &EvtSvcMaj_RS_KillProcessus, u"0"},
    {u"TEvenementEchecKillProc",
     {S(u"processus"), N(u"exitCode", gcCardinalOuZero)},
     &EvtSvcMaj_RS_EchecKillProcessus,
     u"01"},
    {u"TEvenementDebutInst",
     {S(u"produitTelecharge"), S(u"cheminInstalle"), S(u"param")},
     &EvtSvcMaj_RS_DebutInstallation,
     u"01"},
    {u"TEvenementArretApp", {S(u"nomApplication")}, &EvtSvcMaj_RS_DemandeArretApp, u"0"},
    {u"TEvenementErrImp", {N(u"erreurProc", gcCardinal)}, &EvtSvcMaj_RS_ErreurImpFromInstallShield, u"0"},
    {u"TEvenementErrPre", {S(u"stringErreur")}, &EvtSvcMaj_RS_ErreurPreFromeInstallShield, u"0"},
    {u"TEvenementTimeOut", {N(u"timeOut", gcCardinal)}, &EvtSvcMaj_RS_ErreurTimeOut, u""},
    {u"TEvenementEnreProd", {S(u"produit")}, &EvtSvcMaj_RS_EnregistrementProduit, u"0"},
    {u"TEvenementErrConnex", {S(u"produit")}, &EvtSvcMaj_RS_ErreurConnexion, u"0"},
    {u"TEvenementErrNamedPipeMess", {S(u"message")}, &EvtSvcMaj_RS_ErreurNamePipeMess, u"0"},
    {u"TEvenementErrNamedPipe", {S(u"produit"), S(u"processInfo")}, &EvtSvcMaj_RS_ErreurNamePipe, u"01"},
    {u"TEvenementChangOpt",
     {S(u"produit"), N(u"majAuto", gcBooleen), N(u"heureFixe", gcBooleen), N(u"horaire", gcCardinal)},
     nullptr,
     u"",
     LigneChangOpt},
    {u"TEvenementMeillVers", {S(u"version"), S(u"produit")}, &EvtSvcMaj_RS_MeilleureVersion, u"10"},
    {u"TEvenementTraceInfo", {S(u"produit"), S(u"version")}, &EvtSvcMaj_RS_TraceInfo, u"10"},
    {u"TEvenementVersionExacte", {S(u"version"), S(u"produit")}, &EvtSvcMaj_RS_VersionExacte, u"10"},
    {u"TEvenementFinTele", {S(u"produit")}, &EvtSvcMaj_RS_FinTelechargement, u"0"},
    {u"TEvenementDebTel", {S(u"produit"), S(u"url")}, &EvtSvcMaj_RS_DebutTelechargement, u"01"},
    {u"TEvenementClean", {S(u"produit")}, &EvtSvcMaj_RS_Nettoyage, u"0"},
    {u"TEvenementErrTele", {S(u"produit"), S(u"message")}, &EvtSvcMaj_RS_ErreurTelechargement, u"01"},
    {u"TEvenementPertInter", {}, &EvtSvcMaj_RS_PerteConnexionInternet, u""},
    {u"TEvenementErrHttp", {S(u"status")}, &EvtSvcMaj_RS_ErreurHttp, u"0"},
    {u"TEvenementErrConnecWinHttp", {N(u"codeErreur", gcEntier)}, &EvtSvcMaj_RS_ErreurConnectivite, u"0"},
    {u"TEvenementErrConnecWinHttpV2", {S(u"messageerreurhttp")}, &EvtSvcMaj_RS_ErreurConnectiviteV2, u"0"},
    {u"TEvenementErrSoapServeur", {S(u"message"), S(u"produit")}, &EvtSvcMaj_RS_SOAPServeur, u"10"},
    {u"TEvenementInterOK", {}, &EvtSvcMaj_RS_ConnexionInternet, u""},
    {u"TEvenementDegradationProtocole", {}, &EvtSvcMaj_RS_DegradationProtocole, u""},
    {u"TEvenementChangProx", {}, &EvtSvcMaj_RS_ChangProx, u""},
    {u"TEvenementDemarrage", {}, &EvtSvcMaj_RS_EvenementDemarrage, u""},
    {u"TEvenementEnreNouvInstProd", {S(u"produit")}, &EvtSvcMaj_RS_EnregNouvInstProduit, u"0"},
    {u"TEvenementEnreMajProd", {S(u"produit")}, &EvtSvcMaj_RS_EnregMajProd, u"0"},
    {u"TEvenementEffacTele", {S(u"chemin")}, &EvtSvcMaj_RS_EffacTele, u"0"},
    {u"TEvenementFermeture", {}, &EvtSvcMaj_RS_FermetureSMAJ, u""},
    {u"TEvenementDemInst", {S(u"produit"), S(u"chemin")}, &EvtSvcMaj_RS_DemInstallation, u"01"},
    {u"TEvenementDemInstReEntrante", {S(u"produit"), S(u"chemin")}, &EvtSvcMaj_RS_DemInstallationReEntrante, u"01"},
    {u"TEvenementDossierInaccessible", {S(u"produit"), S(u"dossier")}, &EvtSvcMaj_RS_DossierInaccessible_SS, u"01"},
    {u"TEvenementRefusArret", {S(u"produit"), S(u"message"), S(u"chemin")}, &EvtSvcMaj_RS_RefusArret, u"012"},
    {u"TEvenementErreurTeleIna", {S(u"StringErreur"), S(u"CheminExe")}, &EvtSvcMaj_RS_ErreurTeleIna, u"10"},
    {u"TEvenementErrInstCreatProc", {N(u"cardinalErreur", gcCardinal)}, &EvtSvcMaj_RS_ErreurInstCreatProc, u"0"},
    {u"TEvenementTypeMimeInvalid",
     {S(u"produit"), S(u"typeMime"), S(u"message")},
     &EvtSvcMaj_RS_TypeMimeInvalid,
     u"012"},
    {u"TEvenementTelechargementLangue",
     {N(u"natureevenement", gcEntier), S(u"codehttp"), S(u"chaineerreur"), S(u"url"), S(u"fichier")},
     nullptr,
     u"",
     LigneTelechargementLangue},
    {u"TEvenementPlaceDisponibleInsuffisante",
     {S(u"produit"), N(u"placelibre", gcEntier), S(u"lecteur")},
     &EvtSvcMaj_RS_PlaceDisponibleInsuffisante_SSD,
     u"021"},
    {u"TEvenementRangeAbsent", {}, &EvtSvcMaj_RS_RangeAbsent, u""},
    {u"TEvenementUtilisationCacheTelechargement",
     {S(u"exeinstallation"), S(u"erreur"), N(u"etape", gcEntier)},
     nullptr,
     u"",
     LigneUtilisationCache},
    {u"TEvenementInstallationMajeure",
     {S(u"produitmajeur"), S(u"erreur"), S(u"chemininstall")},
     nullptr,
     u"",
     LigneInstallationMajeure},
}};

// Finds the value of an enumerator from its name, ignoring case, by going through the enumerators
// that Boost.Describe knows for the type. The enumeration must therefore be described for this to
// compile.
template <class E>
Int64 LireEnumeration(const String& ATexte) {
  // Stays -1 when no name matches: an unknown status is not an error on reading, and the wording
  // functions answer it with an empty line.
  Int64 Resultat = -1;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
    if (ATexte.compare(QLatin1StringView(D.name), Qt::CaseInsensitive) == 0) Resultat = Int64(D.value);
  });
  return Resultat;
}

// The reverse of LireEnumeration. A value that matches no enumerator gives an empty string, so an
// unrecognised name is not kept when the event is written again.
template <class E>
String EcrireEnumeration(Int64 AValeur) {
  String Resultat;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
    if (Int64(D.value) == AValeur) Resultat = QLatin1StringView(D.name);
  });
  return Resultat;
}

// Reads an unsigned 32-bit number by way of 64 bits, so that values out of range can be detected
// instead of wrapping round.
Int64 LireCardinal(const String& ATexte) {
  Int64 Nombre;
  // Accepts 0 to 4294967295; -1, 4294967296 and text that is not a number all raise the same
  // conversion error. The parse is tested first, so Nombre is compared only once it has been set.
  if (!TryStrToInt64(ATexte, Nombre) || Nombre < 0 || Nombre > Int64(std::numeric_limits<Cardinal>::max()))
    throw EConvertError(SInvalidInteger, {ATexte});
  return Nombre;
}

// Converts outside text to the stored form, for both SetValeur and LireDepuisXml. Only the half of
// the value that suits the kind is assigned.
TEvenementSvcMaj::TValeur Lire(TypeGenreChamp AGenre, const String& ATexte) {
  TEvenementSvcMaj::TValeur Valeur;
  switch (AGenre) {
  case gcChaine: Valeur.Texte = ATexte; break;
  case gcEntier: Valeur.Nombre = StrToInt(ATexte); break;
  case gcCardinal: Valeur.Nombre = LireCardinal(ATexte); break;
  // Only the conversion error is absorbed, so an unreadable exit code becomes 0 and the rest of
  // the event can still be read.
  case gcCardinalOuZero: try { Valeur.Nombre = LireCardinal(ATexte);
    } catch (const EConvertError&) {
      Valeur.Nombre = 0;
    }
    break;
  // Reduced to 1 or 0, so an entry that holds another nonzero number is written back as True.
  case gcBooleen: Valeur.Nombre = LireBooleenTexte(ATexte) ? 1 : 0; break;
  case gcStatutRelancement: Valeur.Nombre = LireEnumeration<TypeStatutRelancementServiceWindows>(ATexte); break;
  case gcStatutEchecArret: Valeur.Nombre = LireEnumeration<TypeStatutEchecArretServiceWindows>(ATexte); break;
  }
  return Valeur;
}

// Gives the text form that Lire accepts for the same kind. The result may differ from the text
// first read: a boolean read as 1 comes out as True, and a status name takes the case of its
// enumerator.
String Ecrire(TypeGenreChamp AGenre, const TEvenementSvcMaj::TValeur& AValeur) {
  switch (AGenre) {
  case gcChaine: return AValeur.Texte;
  case gcEntier:
  case gcCardinal:
  case gcCardinalOuZero: return String::number(AValeur.Nombre);
  case gcBooleen: return AValeur.Nombre ? u"True"_s : u"False"_s;
  case gcStatutRelancement: return EcrireEnumeration<TypeStatutRelancementServiceWindows>(AValeur.Nombre);
  case gcStatutEchecArret: return EcrireEnumeration<TypeStatutEchecArretServiceWindows>(AValeur.Nombre);
  }
  return {};
}

}  // namespace

// ARang counts from 1, so rank 32 reads index 31, the row of TEvenementErrConnecWinHttp. A rank
// outside the table, 0 included, makes at() throw instead of reading beyond it. FDescription has
// to be initialised before FValeurs, whose size comes from it.
TEvenementSvcMaj::TEvenementSvcMaj(Integer ARang)
    : TImplemente(true),
      FDescription(Descriptions.at(size_t(ARang - 1))),
      FValeurs(size_t(FDescription.NombreChamps())) {}

// Answers for IFSSerialisableXml itself and leaves every other interface to TImplemente. The
// pointer is obtained by way of IEvenementJournal, which settles which base of the object is
// returned.
bool TEvenementSvcMaj::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  if (AIID != IFSSerialisableXml::IID) return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
  *AObjet = static_cast<IFSSerialisableXml*>(static_cast<IEvenementJournal*>(this));
  // The caller receives a counted reference, so the count has to go up before returning.
  _AddRef();
  return true;
}

// Returns the keys in the order of Champs, so a position in this list is also an index into
// FValeurs; GetValeur and SetValeur depend on that.
QStringList TEvenementSvcMaj::GetCles() const {
  QStringList Cles;
  for (qsizetype I = 0; I < FDescription.NombreChamps(); ++I)
    Cles.append(QString::fromUtf16(FDescription.Champs[size_t(I)].Cle));
  return Cles;
}

// An unknown key gives an empty string, which cannot be told apart from an empty text field. The
// search is case-sensitive.
String TEvenementSvcMaj::GetValeur(const String& ACle) const {
  const qsizetype Indice = GetCles().indexOf(ACle);
  if (Indice < 0) return {};
  return Ecrire(FDescription.Champs[size_t(Indice)].Genre, FValeurs[size_t(Indice)]);
}

// Stricter than GetValeur: an unknown key raises an exception. The text is converted before the
// assignment, so if the conversion throws, the field keeps its former value.
void TEvenementSvcMaj::SetValeur(const String& ACle, const String& AValeur) {
  const qsizetype Indice = GetCles().indexOf(ACle);
  if (Indice < 0) throw EArgumentException(EvtSvcMaj_RS_CleInconnue_S, {ACle});
  FValeurs[size_t(Indice)] = Lire(FDescription.Champs[size_t(Indice)].Genre, AValeur);
}

// Writes one attribute for each field of the row, even when its value is empty. The class name
// that LireEvenementSvcMaj looks for in metainfo is not among them.
void TEvenementSvcMaj::EcrireDansXml(const IDOMElement& ANoeud) {
  for (size_t I = 0; I < FValeurs.size(); ++I)
    ANoeud.setAttribute(QString::fromUtf16(FDescription.Champs[I].Cle),
                        Ecrire(FDescription.Champs[I].Genre, FValeurs[I]));
}

// Reads the attributes by key, so their order in the XML does not matter and those the row does
// not declare are ignored. Conversion goes field by field: if one throws, the fields before it
// already hold their new values.
void TEvenementSvcMaj::LireDepuisXml(const IDOMElement& ANoeud) {
  for (size_t I = 0; I < FValeurs.size(); ++I)
    FValeurs[I] =
        Lire(FDescription.Champs[I].Genre, ANoeud.getAttribute(QString::fromUtf16(FDescription.Champs[I].Cle)));
}

// Builds the line from the current values at each call. A row with its own function is handed over
// to it; otherwise Arguments selects and orders the fields. With u"021", the values P, 120 and C:
// become the arguments P, C: and 120.
QString TEvenementSvcMaj::GetMessage() {
  if (FDescription.Ligne) return FDescription.Ligne(FValeurs);
  std::vector<TVarRec> Args;
  // Each character is one digit, the index of a field, so u'2' minus u'0' gives 2. It must be
  // below the row's number of fields, since neither array is checked here. An empty string passes
  // no argument.
  for (const char16_t* Rang = FDescription.Arguments; *Rang; ++Rang) {
    const auto I = size_t(*Rang - u'0');
    Args.push_back(Argument(FDescription.Champs[I], FValeurs[I]));
  }
  return FormaterAvec(*FDescription.Texte, Args);
}

// Accepts a number or the words True and False in any case, and raises a conversion error for
// anything else, empty text included if it does not parse as a number.
bool LireBooleenTexte(const String& ATexte) {
  Int64 Nombre;
  // Numbers are tried first, and any nonzero one counts as true: 1, 2 and -1 alike.
  if (TryStrToInt64(ATexte, Nombre)) return Nombre != 0;
  if (ATexte.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  if (ATexte.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  throw EConvertError(SInvalidBoolean, {ATexte});
}

// Builds a temporary event just to borrow its wording, so that the error and the journal share one
// sentence. For code 12 the French text ends with "Erreur http 12."
String MessageErreurConnectiviteSvcMaj(Integer ACodeErreur) {
  TEvenementErrConnecWinHttp* const Evenement = Creer<TEvenementErrConnecWinHttp>();
  // Holds the event as a counted interface while it is filled and read; Evenement remains only for
  // the call to SetValeur.
  const IRef<IEvenementJournal> Reference(Evenement);
  // The code passes through text because SetValeur takes only strings; Lire turns it back into an
  // integer, sign included.
  Evenement->SetValeur(u"codeErreur"_s, String::number(ACodeErreur));
  return Reference->GetMessage();
}

// Rebuilds an event from a journal entry. The result is null when the entry names no class, so
// callers have to test it, whereas a name missing from the table raises an exception.
IRef<IEvenementJournal> LireEvenementSvcMaj(const IDOMElement& AEntree) {
  const String Nom = AEntree.getAttribute(u"metainfo"_s);
  if (Nom.isEmpty()) return nullptr;
  // Checking the name against this table first limits what an entry can create to the journal's
  // events, even if the deserialiser knows other classes. Case is ignored.
  const auto Connue = std::ranges::any_of(Descriptions, [&](const TDescriptionEvenementSvcMaj& ADescription) {
    return Nom.compare(QStringView(ADescription.Nom), Qt::CaseInsensitive) == 0;
  });
  if (!Connue) throw Exception(RS_MetaInfoXmlInconnue, {Nom});
  // The deserialiser returns a general object, from which the journal interface is then requested.
  return Interroger<IEvenementJournal>(TFSSerialisationXml::DeserialiserDepuisXml(AEntree));
}

// Lists the names straight from the table, so a new row appears here without further change.
QStringList NomsClassesEvenementsSvcMaj() {
  QStringList Noms;
  for (const TDescriptionEvenementSvcMaj& Description : Descriptions)
    Noms.append(QString::fromUtf16(Description.Nom));
  return Noms;
}

// Registers the metadata of every class in the table, in the same order as its rows. Unlike
// NomsClassesEvenementsSvcMaj, this list is written by hand, because each call names a type and
// the table holds only text; a new event needs a line here as well as a row.
void DeclarerMetaInfosEvenementsSvcMaj() {
  TEvenementNouvelleVersion::DeclarerMetaInfoClasse();
  TEvenementServeurOccupe::DeclarerMetaInfoClasse();
  TEvenementFinInstallation::DeclarerMetaInfoClasse();
  TEvenementRelServNT::DeclarerMetaInfoClasse();
  TEvenementStopNT::DeclarerMetaInfoClasse();
  TEvenementEchecServiceNT::DeclarerMetaInfoClasse();
  TEvenementRelanProc::DeclarerMetaInfoClasse();
  TEvenementPathProcessus::DeclarerMetaInfoClasse();
  TEvenementFichierNonSigne::DeclarerMetaInfoClasse();
  TEvenementInstChang::DeclarerMetaInfoClasse();
  TEvenementKillProc::DeclarerMetaInfoClasse();
  TEvenementEchecKillProc::DeclarerMetaInfoClasse();
  TEvenementDebutInst::DeclarerMetaInfoClasse();
  TEvenementArretApp::DeclarerMetaInfoClasse();
  TEvenementErrImp::DeclarerMetaInfoClasse();
  TEvenementErrPre::DeclarerMetaInfoClasse();
  TEvenementTimeOut::DeclarerMetaInfoClasse();
  TEvenementEnreProd::DeclarerMetaInfoClasse();
  TEvenementErrConnex::DeclarerMetaInfoClasse();
  TEvenementErrNamedPipeMess::DeclarerMetaInfoClasse();
  TEvenementErrNamedPipe::DeclarerMetaInfoClasse();
  TEvenementChangOpt::DeclarerMetaInfoClasse();
  TEvenementMeillVers::DeclarerMetaInfoClasse();
  TEvenementTraceInfo::DeclarerMetaInfoClasse();
  TEvenementVersionExacte::DeclarerMetaInfoClasse();
  TEvenementFinTele::DeclarerMetaInfoClasse();
  TEvenementDebTel::DeclarerMetaInfoClasse();
  TEvenementClean::DeclarerMetaInfoClasse();
  TEvenementErrTele::DeclarerMetaInfoClasse();
  TEvenementPertInter::DeclarerMetaInfoClasse();
  TEvenementErrHttp::DeclarerMetaInfoClasse();
  TEvenementErrConnecWinHttp::DeclarerMetaInfoClasse();
  TEvenementErrConnecWinHttpV2::DeclarerMetaInfoClasse();
  TEvenementErrSoapServeur::DeclarerMetaInfoClasse();
  TEvenementInterOK::DeclarerMetaInfoClasse();
  TEvenementDegradationProtocole::DeclarerMetaInfoClasse();
  TEvenementChangProx::DeclarerMetaInfoClasse();
  TEvenementDemarrage::DeclarerMetaInfoClasse();
  TEvenementEnreNouvInstProd::DeclarerMetaInfoClasse();
  TEvenementEnreMajProd::DeclarerMetaInfoClasse();
  TEvenementEffacTele::DeclarerMetaInfoClasse();
  TEvenementFermeture::DeclarerMetaInfoClasse();
  TEvenementDemInst::DeclarerMetaInfoClasse();
  TEvenementDemInstReEntrante::DeclarerMetaInfoClasse();
  TEvenementDossierInaccessible::DeclarerMetaInfoClasse();
  TEvenementRefusArret::DeclarerMetaInfoClasse();
  TEvenementErreurTeleIna::DeclarerMetaInfoClasse();
  TEvenementErrInstCreatProc::DeclarerMetaInfoClasse();
  TEvenementTypeMimeInvalid::DeclarerMetaInfoClasse();
  TEvenementTelechargementLangue::DeclarerMetaInfoClasse();
  TEvenementPlaceDisponibleInsuffisante::DeclarerMetaInfoClasse();
  TEvenementRangeAbsent::DeclarerMetaInfoClasse();
  TEvenementUtilisationCacheTelechargement::DeclarerMetaInfoClasse();
  TEvenementInstallationMajeure::DeclarerMetaInfoClasse();
}
