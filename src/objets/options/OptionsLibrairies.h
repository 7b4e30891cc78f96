#pragma once
// The developer options of the shared libraries, read directly by the code they govern. OptionsLibrairies()
// starts equal to the constant defaults; the option wrappers load the option files over it.

#include "objets/metainfo/AttributsRTTI.h"
#include "objets/metainfo/OptionsDynamiques.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

enum class TypeOptionDecalage : Byte { cDecalageAucun, cDecalageAleatoire, cDecalageFixe };
BOOST_DESCRIBE_ENUM(TypeOptionDecalage, cDecalageAucun, cDecalageAleatoire, cDecalageFixe)
enum class TypeOptionAssert : Byte { cAssertStd, cAssertAsmInt3, cAssertDialogue };
BOOST_DESCRIBE_ENUM(TypeOptionAssert, cAssertStd, cAssertAsmInt3, cAssertDialogue)

struct TypeOptionsLibTrace {
  bool actif = false;
  Cardinal tracerblocs = 0;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibTrace, (), (actif, tracerblocs))

struct TypeOptionsLibXi {
  bool debugxi = false;
  TypeOptionDecalage decalagenumeros = TypeOptionDecalage::cDecalageAucun;
  bool verifximodifie = false;
  bool verifindexes = false;
  bool IgnoreCheckCurrent = true;
  bool autoriseZeroDansMasqueRecherche = true;
  Integer SeuilSuppressionMultiple = 20;
  bool autoriseErreurGenreDansMasqueRecherche = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibXi, (),
                      (debugxi, decalagenumeros, verifximodifie, verifindexes, IgnoreCheckCurrent,
                       autoriseZeroDansMasqueRecherche, SeuilSuppressionMultiple,
                       autoriseErreurGenreDansMasqueRecherche))

struct TypeOptionsLibAssertions {
  TypeOptionAssert OptionAssertThreadPrincipal = TypeOptionAssert::cAssertStd;
  TypeOptionAssert OptionAssertAutreThread = TypeOptionAssert::cAssertStd;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibAssertions, (), (OptionAssertThreadPrincipal, OptionAssertAutreThread))

struct TypeOptionsLibNetbase {
  bool affichageTrace = false;
  bool verificationpostlecture = false;
  bool boitechecktransactionclient = false;
  bool NouvelleBaseCommeExemple = false;
  bool VerifierDechiffrementALaLecture = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibNetbase, (),
                      (affichageTrace, verificationpostlecture, boitechecktransactionclient, NouvelleBaseCommeExemple,
                       VerifierDechiffrementALaLecture))

struct TypeOptionsLibDatabase {
  bool coutVerificateurs = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibDatabase, (), (coutVerificateurs))

struct TypeOptionsLibResultatbase {
  bool tracer = false;
  bool tracerpileappel = false;
  Integer profondeurpileappels = -1;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibResultatbase, (), (tracer, tracerpileappel, profondeurpileappels))

struct TypeOptionsLibServeurhttp {
  bool ActiverKeepAlive = true;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibServeurhttp, (), (ActiverKeepAlive))

// The default of reseau.CleCanalInitiale: the built-in key, in its obfuscated form, as hexadecimal.
String CleCanalInitialeParDefaut();

struct TypeOptionsLibReseau {
  Cardinal TaillePaquetsFlux = 1024;
  Cardinal TraceChargementBase = 0;
  Cardinal TraceFormatEchangeServeur = 0;
  Cardinal TraceFormatEchangeClient = 0;
  // What a peer may make this side hold, in MB: beyond, the channel is closed.
  Cardinal TailleMaxMessageRecu = 64;
  Cardinal TailleMaxMessageDecompresse = 64;
  // A peer accepted from the network that has not logged in yet (its channel has no key) needs only
  // room for its declaration of routes and its login: 1 MB.
  Cardinal TailleMaxMessageAvantLogin = 1;
  // The bytes held for bodies still being received, all channels of a communication thread together, in
  // MB (512 by default): beyond, the newest channel holding some is closed.
  Cardinal TailleMaxMessagesIncomplets = 512;
  // How long, in ms, a peer accepted from the network may stay without logging in (2 minutes by default);
  // 0: without limit.
  Cardinal DelaiLoginMax = 120000;
  // How long, in ms, a peer accepted from the network whose channel has no key yet may stay without sending
  // anything (5 minutes by default, past the keep-alive of an idle client); 0: without limit.
  Cardinal DelaiSilenceSansCleMax = 300000;
  // How long, in ms, an administered server may take, once its connection is open, to present itself, then to
  // answer what the console reads of it at connection (30 s by default): past it, the console closes the
  // connection and tries again later; 0: without limit.
  Cardinal DelaiReponseServeurMax = 30000;
  // How long, in ms, a client channel may take to reach its server, over TCP or a local pipe (20 s by
  // default): past it, the opening fails and the activation that waits for it raises. Read through
  // DelaiConnexion(): a value below 1000 ms reads as the default.
  Cardinal DelaiConnexionMax = 20000;
  // DelaiConnexionMax, or its default below 1000 ms: with less, every connection would fail at once.
  Cardinal DelaiConnexion() const;
  // The channels that one source address may hold open on a network listener at once (64 by default), so
  // that one host cannot take every descriptor; 0: without limit.
  Cardinal NombreMaxCanauxParAdresse = 64;
  // How long, in ms, one evaluation of a proxy automatic-configuration script may last (5 s by default),
  // whatever the script does: past it, the detection answers as for a failed script.
  Cardinal DelaiMaxScriptProxy = 5000;
  // The servers that the UDP search lists at once (1,000 by default): one host may answer from every port,
  // and the answers past the bound are dropped.
  Cardinal NombreMaxServeursUDP = 1000;
  // The key of the initial cipher of every channel, which both ends must share; kept obfuscated, never in
  // clear, and read when a channel opens.
  String CleCanalInitiale = CleCanalInitialeParDefaut();
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibReseau, (),
                      (TaillePaquetsFlux, TraceChargementBase, TraceFormatEchangeServeur, TraceFormatEchangeClient,
                       TailleMaxMessageRecu, TailleMaxMessageDecompresse, TailleMaxMessageAvantLogin,
                       TailleMaxMessagesIncomplets, DelaiLoginMax, DelaiSilenceSansCleMax, DelaiReponseServeurMax,
                       DelaiConnexionMax, NombreMaxCanauxParAdresse, DelaiMaxScriptProxy, NombreMaxServeursUDP,
                       CleCanalInitiale))

struct TypeOptionsLibInterlocuteur {
  Integer DelaiAttenteMax = 300000;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibInterlocuteur, (), (DelaiAttenteMax))

struct TypeOptionsLibGestionTransfertFlux {
  bool CalculEmpreinteFluxComplet = false;
  bool OptimisationCacheActivee = true;
  bool TraceCalculFluxMinimal = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibGestionTransfertFlux, (),
                      (CalculEmpreinteFluxComplet, OptimisationCacheActivee, TraceCalculFluxMinimal))

struct TypeOptionsLibGuiNorvik {
  Cardinal DelaiEditabiliteDoubleClicMultilignes = 160;
  bool CheckCtrlOngletsEtAffichagesActivate = false;
  // The nodes that one HTML document may hold (200,000 by default): the rest of a larger source is dropped.
  Cardinal NombreMaxNoeudsHtml = 200000;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibGuiNorvik, (),
                      (DelaiEditabiliteDoubleClicMultilignes, CheckCtrlOngletsEtAffichagesActivate,
                       NombreMaxNoeudsHtml))

struct TypeOptionsLibServiceWeb {
  bool ValiderRequetes = false;
  bool ValiderReponses = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibServiceWeb, (), (ValiderRequetes, ValiderReponses))

struct TypeOptionsLibGestionThemesVCL {
  bool themeactif = true;
  bool chargementdepuisfichier = false;
  String fichier = u"C:\\Developpement\\Styles\\Norvik.vsf"_s;
  bool ModeSombre = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibGestionThemesVCL, (), (themeactif, chargementdepuisfichier, fichier, ModeSombre))

struct TypeOptionsLibSuggestionSaisieFormatRNVP {
  bool Afficher = true;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibSuggestionSaisieFormatRNVP, (), (Afficher))

struct TypeOptionsLibGestionDeconnexions {
  bool ActiverTraces = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibGestionDeconnexions, (), (ActiverTraces))

struct TypeOptionsLibrairies {
  bool debug = false;
  TypeOptionsLibTrace trace;
  TypeOptionsLibXi xi;
  TypeOptionsLibAssertions assertions;
  TypeOptionsLibNetbase netbase;
  TypeOptionsLibDatabase database;
  TypeOptionsLibResultatbase resultatbase;
  TypeOptionsLibServeurhttp serveurhttp;
  TypeOptionsLibReseau reseau;
  TypeOptionsLibInterlocuteur Interlocuteur;
  TypeOptionsLibGestionTransfertFlux GestionTransfertFlux;
  TypeOptionsLibGuiNorvik GuiNorvik;
  TypeOptionsLibServiceWeb ServiceWeb;
  bool ComparaisonsParIcu = true;
  bool TolererInenxistenceJetonLogin = false;
  bool AffichagesToujoursVisibles = false;
  bool EspionStructureNorvik = false;
  Integer TempsRalentissementArretServiceWindows = 0;
  TypeOptionsLibGestionThemesVCL GestionThemesVCL;
  TypeOptionsLibSuggestionSaisieFormatRNVP SuggestionSaisieFormatRNVP;
  bool AutoriserParseurListeAutomatique = true;
  bool ForcerParseurListeAutomatique = false;
  TypeOptionsLibGestionDeconnexions GestionDeconnexions;
  bool DemarrerSurPlusPetitEcran = false;
  Integer LimiteBlocsRangeurOnglets = 3000;
  // The largest application parameter file (".xcfg") read, in MB (32 by default): a larger one is set aside
  // as damaged before anything of it is read.
  Cardinal TailleMaxFichierParametres = 32;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsLibrairies, (),
                      (debug, trace, xi, assertions, netbase, database, resultatbase, serveurhttp, reseau,
                       Interlocuteur, GestionTransfertFlux, GuiNorvik, ServiceWeb, ComparaisonsParIcu,
                       TolererInenxistenceJetonLogin, AffichagesToujoursVisibles, EspionStructureNorvik,
                       TempsRalentissementArretServiceWindows, GestionThemesVCL, SuggestionSaisieFormatRNVP,
                       AutoriserParseurListeAutomatique, ForcerParseurListeAutomatique, GestionDeconnexions,
                       DemarrerSurPlusPetitEcran, LimiteBlocsRangeurOnglets, TailleMaxFichierParametres))

template <>
struct AttributsOptions<TypeOptionsLibTrace> {
  static constexpr DeclOptionChamp Champs[] = {
      {"actif", u"activation des traces"},
      {"tracerblocs", u"tracer la vie des info-cours/blocs de ce cours (grilles v2)"}};
};
template <>
struct AttributsOptions<TypeOptionsLibXi> {
  static constexpr DeclOptionChamp Champs[] = {
      {"debugxi", u"debug des xi"},
      {"decalagenumeros", u"décalage numéros articles des xi (désactivez pour cacher les bugs)"},
      {"verifximodifie", u"vérification de non validation"},
      {"verifindexes", u"vérification des indexes"},
      {"IgnoreCheckCurrent", u"ignore interdiction usage article \"courant\""},
      {"autoriseZeroDansMasqueRecherche", u"autorise toujours la valeur zéro dans les champs de recherche"},
      {"SeuilSuppressionMultiple",
       u"seuil pour TListe_Transactionnelle.RemoveEnsemble pour suppression 1 à 1 ou en lots"},
      {"autoriseErreurGenreDansMasqueRecherche", u"autorise une erreur de genre dans les champs de recherche"}};
};
template <>
struct AttributsOptions<TypeOptionsLibAssertions> {
  static constexpr DeclOptionChamp Champs[] = {
      {"OptionAssertThreadPrincipal", u"Point d'arrêt automatique sur assertion fausse (thread principal)"},
      {"OptionAssertAutreThread", u"Point d'arrêt automatique sur assertion fausse (autre thread)"}};
};
template <>
struct AttributsOptions<TypeOptionsLibNetbase> {
  static constexpr DeclOptionChamp Champs[] = {
      {"affichageTrace", u"Affichage du compte rendu de la lecture et écriture"},
      {"verificationpostlecture", u"Déclenche une vérification postlecture"},
      {"boitechecktransactionclient", u"Boite si création transaction pas en simulation côté client"},
      {"NouvelleBaseCommeExemple", u"Nouvelle base considérée comme base exemple"},
      {"VerifierDechiffrementALaLecture", u"Vérifier déchiffrement des chaines chiffrées lors de la lecture"}};
};
template <>
struct AttributsOptions<TypeOptionsLibDatabase> {
  static constexpr DeclOptionChamp Champs[] = {
      {"coutVerificateurs", u"Trace dans le journal d'événements la durée des vérificateurs les plus coûteux"}};
};
template <>
struct AttributsOptions<TypeOptionsLibResultatbase> {
  static constexpr DeclOptionChamp Champs[] = {
      {"tracer", u"Trace dans le journal d'événements chaque erreur de résultat levée"},
      {"tracerpileappel", u"Trace dans le journal d'événements la pile d'appels d'une erreur de résultat levée"},
      {"profondeurpileappels", u"Profondeur pile d'appels (-1 pour tracer la pile complète)"}};
};
template <>
struct AttributsOptions<TypeOptionsLibServeurhttp> {
  static constexpr DeclOptionChamp Champs[] = {{"ActiverKeepAlive", u"Activer le keep-alive"}};
};
template <>
struct AttributsOptions<TypeOptionsLibReseau> {
  static constexpr DeclOptionChamp Champs[] = {
      {"TaillePaquetsFlux", u"Taille des \"paquets\" lors de l'envoi de flux (en Ko)"},
      {"TraceChargementBase", u"Trace des temps de transfert de flux"},
      {"TraceFormatEchangeServeur", u"Niveau de trace du format des échanges du composant TZvServeur"},
      {"TraceFormatEchangeClient", u"Niveau de trace du format des échanges du composant TZvClient"},
      {"TailleMaxMessageRecu", u"Taille maximale d'un message reçu d'un pair (en Mo)"},
      {"TailleMaxMessageDecompresse", u"Taille maximale d'un message reçu, une fois décompressé (en Mo)"},
      {"TailleMaxMessageAvantLogin",
       u"Taille maximale d'un message reçu d'un pair du réseau qui ne s'est pas encore logué (en Mo, 1 par défaut)"},
      {"TailleMaxMessagesIncomplets",
       u"Mémoire retenue au plus par les messages en cours de réception, tous canaux confondus (en Mo, 512 par "
       u"défaut) ; au-delà, le canal le plus récent est fermé"},
      {"DelaiLoginMax",
       u"Délai dans lequel un pair du réseau doit se loguer, sans quoi son canal est fermé (milli-secondes, "
       u"120000 par défaut). 0 pour un délai infini"},
      {"DelaiSilenceSansCleMax",
       u"Délai pendant lequel un pair du réseau dont le canal n'a pas encore sa clé peut rester sans rien envoyer, "
       u"sans quoi son canal est fermé (milli-secondes, 300000 par défaut). 0 pour un délai infini"},
      {"DelaiReponseServeurMax",
       u"Délai dans lequel un serveur administré doit se présenter une fois sa connexion ouverte, puis répondre aux "
       u"premières lectures de la console, sans quoi la connexion est fermée (milli-secondes, 30000 par défaut). 0 "
       u"pour un délai infini"},
      {"DelaiConnexionMax",
       u"Délai dans lequel un canal client doit joindre son serveur, en TCP ou par tube local, sans quoi "
       u"l'ouverture échoue (milli-secondes, 20000 par défaut ; une valeur sous 1000 vaut le défaut)"},
      {"NombreMaxCanauxParAdresse",
       u"Nombre maximal de canaux ouverts en même temps depuis une même adresse sur une écoute du réseau (64 par "
       u"défaut). 0 pour aucune limite"},
      {"DelaiMaxScriptProxy",
       u"Durée maximale d'une évaluation du script de configuration automatique du proxy (milli-secondes, 5000 "
       u"par défaut) ; au-delà, le script est tenu pour en échec"},
      {"NombreMaxServeursUDP",
       u"Nombre maximal de serveurs listés par la recherche UDP (1000 par défaut) ; au-delà, les réponses de "
       u"nouveaux serveurs sont ignorées"},
      {"CleCanalInitiale",
       u"Clé du chiffrement initial des canaux, offusquée, en hexadécimal (la même pour tous les pairs)"}};
};
template <>
struct AttributsOptions<TypeOptionsLibInterlocuteur> {
  static constexpr DeclOptionChamp Champs[] = {
      {"DelaiAttenteMax",
       u"Attente maximale par un TTimeoutInterlocuteur (milli-secondes). 0 pour une attente infinie"}};
};
template <>
struct AttributsOptions<TypeOptionsLibGestionTransfertFlux> {
  static constexpr DeclOptionChamp Champs[] = {
      {"CalculEmpreinteFluxComplet", u"Calcule une empreinte du flux complet côté serveur"},
      {"OptimisationCacheActivee", u"Active l'optimisation du cache pour certaines tables"},
      {"TraceCalculFluxMinimal", u"Activation trace de la fabrication du flux minimum"}};
};
template <>
struct AttributsOptions<TypeOptionsLibGuiNorvik> {
  static constexpr DeclOptionChamp Champs[] = {
      {"DelaiEditabiliteDoubleClicMultilignes", u"Pour que l'édition de cellule fonctionne avec élément multilignes"},
      {"CheckCtrlOngletsEtAffichagesActivate",
       u"Déclencher l'assertion ds TZvControleOngletsEtAffichages (plsrs appel à AffichageActivate "
       u"consécutivement)."},
      {"NombreMaxNoeudsHtml",
       u"Nombre maximal de noeuds d'un document HTML (200000 par défaut) ; au-delà, la suite du document est "
       u"ignorée"}};
};
template <>
struct AttributsOptions<TypeOptionsLibServiceWeb> {
  static constexpr DeclOptionChamp Champs[] = {
      {"ValiderRequetes", u"Les requêtes du service web sont validées par rapport au schéma"},
      {"ValiderReponses", u"Les réponses du service web sont validées par rapport au schéma"}};
};
template <>
struct AttributsOptions<TypeOptionsLibGestionThemesVCL> {
  static constexpr DeclOptionChamp Champs[] = {{"themeactif", u"activer le thème"},
                                               {"chargementdepuisfichier", u"charger depuis un fichier"},
                                               {"fichier", u"fichier theme à charger"},
                                               {"ModeSombre", u"Thème sombre"}};
};
template <>
struct AttributsOptions<TypeOptionsLibSuggestionSaisieFormatRNVP> {
  static constexpr DeclOptionChamp Champs[] = {
      {"Afficher", u"Suggérer la saisie au format RNVP La Poste pour pays de distribution FRANCE"}};
};
template <>
struct AttributsOptions<TypeOptionsLibGestionDeconnexions> {
  static constexpr DeclOptionChamp Champs[] = {
      {"ActiverTraces", u"activer les traces (option prise en compte au démarrage seulement)"}};
};
template <>
struct AttributsOptions<TypeOptionsLibrairies> {
  static constexpr DeclNomOptions Nom{u"Options Librairies"};
  static constexpr DeclOptionChamp Champs[] = {
      {"debug", u"active le mode de debug (accès aux menus + infos détaillées)"},
      {"ComparaisonsParIcu",
       u"Passe par la dll ICU pour les comparaisons de chaînes (valeur prise en compte au démarrage uniquement)"},
      {"TolererInenxistenceJetonLogin", u"Tolérer l'inexistence du jeton login (pour tests unitaires C/S)"},
      {"AffichagesToujoursVisibles", u"Force la visibilité des affichages"},
      {"EspionStructureNorvik", u"Active l'espion structure NORVIK"},
      {"TempsRalentissementArretServiceWindows", u"Ralentir temps arrêt du service Windows"},
      {"AutoriserParseurListeAutomatique", u"Autoriser parseurAutomatique dans les listes"},
      {"ForcerParseurListeAutomatique", u"Forcer parseurAutomatique dans les listes"},
      {"DemarrerSurPlusPetitEcran", u"Démarrer app sur écran plus petit que le principal si même DPI"},
      {"LimiteBlocsRangeurOnglets", u"Limite pour marquer \"trop de blocs\" dans un groupe d'onglets"},
      {"TailleMaxFichierParametres",
       u"Taille maximale d'un fichier de paramètres .xcfg (en Mo, 32 par défaut) ; au-delà, il est mis de côté "
       u"comme endommagé sans être lu"}};
};

const TypeOptionsLibrairies& OptionsLibrairiesParDefaut();
// The process-wide record; main thread.
TypeOptionsLibrairies& OptionsLibrairies();
