/*
 * Declares one nested record of options with its defaults, and the descriptions by which generic
 * code can walk it. Most groups are small structs whose member initialisers are the defaults;
 * Boost.Describe lists their members, and an AttributsOptions specialisation pairs the member
 * names with French labels. The groups are gathered in TypeOptionsCommunProduitsDebut and in
 * TypeOptionsCommunProduits, which derives from it and is what the two functions at the end
 * return. A new option touches three places that must agree: the member, the description's list
 * and the table of labels.
 */
#pragma once
// The options shared by the product family. Most serve the family's other products and the maker's web
// services: the console only carries them and exchanges them with the servers. The addresses of the maker's
// services are empty here; the option files give them where they are needed. OptionsCommunProduits() starts
// equal to the constant defaults; the option wrappers load the option files over it.

#include "noyau/types/Type_PaysDistribution.h"
#include "noyau/types/Type_ProduitNorvik.h"
#include "objets/metainfo/AttributsRTTI.h"
#include "objets/metainfo/OptionsDynamiques.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

// The numbering starts at ont_Tout, so a zeroed value would mean ont_Tout. The two fields of this
// type name ont_Mini, which is 1, as their default.
enum class typeNiveauTrace : Byte { ont_Tout, ont_Mini, ont_Aucun };
// The enumerators are listed again because Boost.Describe knows only those named here: one added
// to the enum alone would have no name for code that converts through the description.
BOOST_DESCRIBE_ENUM(typeNiveauTrace, ont_Tout, ont_Mini, ont_Aucun)
enum class TypeURLCpro : Byte { urlcpro_Production, urlcpro_Validation, urlcpro_Dev };
// urlcpro_Production is 0 and also the default in TypeOptionsCPApiCPRO, so a fresh record and a
// zeroed value both select it.
BOOST_DESCRIBE_ENUM(TypeURLCpro, urlcpro_Production, urlcpro_Validation, urlcpro_Dev)
enum class TypeAccidentCloud : Byte {
  // The value 0 simulates nothing. The four others each stand for one incident, chosen through
  // SimulerAccident in TypeOptionsCPCloud.
  cAccidentCloudAucun,
  cAccidentCloudExceptionEchange,
  cAccidentCloudRefreshTokenNonTrouve,
  cAccidentCloudRefreshTokenForce,
  cAccidentCloudExceptionTraitementReponse
};
BOOST_DESCRIBE_ENUM(TypeAccidentCloud, cAccidentCloudAucun, cAccidentCloudExceptionEchange,
                    cAccidentCloudRefreshTokenNonTrouve, cAccidentCloudRefreshTokenForce,
                    cAccidentCloudExceptionTraitementReponse)

// Defaults of AideContextuelleDyn: the family, this product and two of the maker's other products.
inline constexpr TypeProduitsNorvik CProduitsAideContextuelle{TypeProduitNorvik::PZV_OMBRIX, TypeProduitNorvik::PZV_KIV,
                                                              TypeProduitNorvik::PZV_AUTRE3,
                                                              TypeProduitNorvik::PZV_AUTRE4};
// Seven countries, copied as the default of PaysDistributionActifs. Changing the set in the record
// at run time leaves this constant as it is.
inline constexpr TypePaysDistributions CPaysAideContextuelle{
    TypePaysDistribution::FRANCE, TypePaysDistribution::ITALIE,  TypePaysDistribution::BELGIQUE,
    TypePaysDistribution::SUISSE, TypePaysDistribution::PAYSBAS, TypePaysDistribution::CANADA,
    TypePaysDistribution::USA};

// Groups of the same shape share their record type.

struct TypeOptionsCPUrlTest {
  // The switch and the address are separate, so an address can stay recorded while the switch is
  // off. A fresh record has the switch off and no address; turning on the switch alone gives its
  // reader an empty address.
  bool urltestactive = false;
  String urltest;
};
// The empty parentheses are the list of base classes, none here; the second list names the
// members. Only TypeOptionsCommunProduits, further down, names a base.
BOOST_DESCRIBE_STRUCT(TypeOptionsCPUrlTest, (), (urltestactive, urltest))

struct TypeOptionsCPUrl {
  // Same roles as in TypeOptionsCPUrlTest, under the names urlactive and url. Member names are
  // part of the description, so merging the two types would rename the options of one of them.
  bool urlactive = false;
  String url;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPUrl, (), (urlactive, url))

struct TypeOptionsCPDemandeAcces {
  // actif says whether the request is available at all and starts true, while urlactive only picks
  // the test address. The two are independent: a fresh record offers the request without its test
  // address.
  bool actif = true;
  bool urlactive = false;
  String url;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPDemandeAcces, (), (actif, urlactive, url))

struct TypeOptionsCPServiceAdresses {
  // active concerns the service itself and urltestactive only the address it uses, so the service
  // can be turned off without losing the test settings.
  bool active = true;
  bool urltestactive = false;
  String urltest;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPServiceAdresses, (), (active, urltestactive, urltest))

struct TypeOptionsCPTraceTacheAuto {
  // Compaction has a plain switch, off at the start, whereas archiving and backup have integer
  // trace levels that start at 1. The type sets no bounds on these levels: a number outside the
  // expected range is stored as given.
  bool compactagebase = false;
  Integer niveauarchivagebase = 1;
  Integer niveausauvegardebase = 1;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPTraceTacheAuto, (), (compactagebase, niveauarchivagebase, niveausauvegardebase))

struct TypeOptionsCPSMS {
  // EnvoiServeur gives the sending to the server, and Envoyer decides whether messages are really
  // sent. Both start true, so a trial without real messages has to turn Envoyer off and cannot
  // rely on the defaults.
  bool EnvoiServeur = true;
  bool Envoyer = true;
  bool TracerEnvoi = false;
  bool TracerReponse = false;
  // ModeTest selects the test server that the next three members describe. Name and root start
  // empty and only the port has a value, 443, the usual HTTPS port, so ModeTest by itself does not
  // designate a server.
  bool ModeTest = false;
  String NomServeurTest;
  Integer PortServeurTest = 443;
  String RacineServeurTest;
  // Messages and message identifiers have separate packet sizes, 100 and 50; changing one leaves
  // the other as it was.
  Integer NbSMSEnvoyesParPaquet = 100;
  Integer NbSMSIDEnvoyesParPaquet = 50;
  // True drops the date check for reminders by SMS; the default keeps it.
  bool RappelsParSMSSansVerifDate = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPSMS, (),
                      (EnvoiServeur, Envoyer, TracerEnvoi, TracerReponse, ModeTest, NomServeurTest, PortServeurTest,
                       RacineServeurTest, NbSMSEnvoyesParPaquet, NbSMSIDEnvoyesParPaquet, RappelsParSMSSansVerifDate))

struct TypeOptionsCPServeurHttp {
  bool TracesThreadEcoute = false;
  // SDDL is the text form of a Windows security descriptor, here the one attached to a URL
  // reservation. The switch only concerns showing it in the list.
  bool SddlListeReservationsUrl = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPServeurHttp, (), (TracesThreadEcoute, SddlListeReservationsUrl))

struct TypeOptionsCPSauvegardeServeur {
  bool autorisermodenormalcontextesavbaseclient = false;
  // This is a choice of unit, not a duration: true makes the backup period count in minutes. The
  // period itself is not kept in this group.
  bool enminutes = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPSauvegardeServeur, (), (autorisermodenormalcontextesavbaseclient, enminutes))

struct TypeOptionsCPTestsCharge {
  // The threshold starts at 0. Integer is signed and nothing here bounds it, so a negative
  // threshold can be stored too.
  Integer SeuilValidationME = 0;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPTestsCharge, (), (SeuilValidationME))

struct TypeOptionsCPApiMaileva {
  // This switch goes with urltest just below and has nothing to do with whether mailings really
  // leave, which EnvoyerAMaileva decides.
  bool serveurAPIMailevaTest = false;
  String urltest;
  bool Archivage = false;
  // Showing the feature and passing mailings on are separate. With AfficherFonctionnalite true and
  // EnvoyerAMaileva false, the feature can be tried while nothing is really transmitted; both
  // start true, so this has to be asked for.
  bool AfficherFonctionnalite = true;
  bool EnvoyerAMaileva = true;
  typeNiveauTrace NiveauTrace = typeNiveauTrace::ont_Mini;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPApiMaileva, (),
                      (serveurAPIMailevaTest, urltest, Archivage, AfficherFonctionnalite, EnvoyerAMaileva, NiveauTrace))

struct TypeOptionsCPImpression {
  bool TraceCadre = false;
  bool TraceRectCanvas = false;
  bool ExportMdPDebug = false;
  bool ImportONDECorrection = false;
  bool ImportExportTest = false;
  // Limits the e-mails of one sending. It is independent of the packet sizes in TypeOptionsCPSMS,
  // although the number of identifiers per packet there is also 50.
  Integer NbMaxEMails = 50;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPImpression, (),
                      (TraceCadre, TraceRectCanvas, ExportMdPDebug, ImportONDECorrection, ImportExportTest,
                       NbMaxEMails))

struct TypeOptionsCPSignatureElec {
  bool ModeOTP = false;
  bool FastActu = false;
  // NbJourDateExpirationForcee has a meaning only while this switch is on. Turning the switch on
  // with the default count gives an expiry after one day.
  bool ForcerDateExpiration = false;
  Integer NbJourDateExpirationForcee = 1;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPSignatureElec, (),
                      (ModeOTP, FastActu, ForcerDateExpiration, NbJourDateExpirationForcee))

struct TypeOptionsCPSiteWebStatistiques {
  // No switch goes with these two addresses, and their labels do not call them test addresses. An
  // empty text is the only sign that one has not been given.
  String url;
  String urlServiceClientCAS;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPSiteWebStatistiques, (), (url, urlServiceClientCAS))

struct TypeOptionsCPKiosques {
  // The folder starts empty, so no place is proposed for the catalogues until an option gives one.
  String RepertoirePersistanceXMLCatalogueClient;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPKiosques, (), (RepertoirePersistanceXMLCatalogueClient))

struct TypeOptionsCPPartenaires {
  bool debugWidget = false;
  bool forcerSansConfig = false;
  // The doubled backslash is one character in the resulting path. This is an absolute Windows path
  // and the only folder in this header whose default is not empty.
  String repertoireFichiers = u"C:\\TestDonneesExternesPartenaires"_s;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPPartenaires, (), (debugWidget, forcerSansConfig, repertoireFichiers))

struct TypeOptionsCPCourrierAssistance {
  // The usual switch and address pair with a recipient added. emaildestinataire is a field of its
  // own and starts empty, whatever the switch says.
  bool urltestactive = false;
  String urltest;
  String emaildestinataire;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPCourrierAssistance, (), (urltestactive, urltest, emaildestinataire))

struct TypeOptionsCPServeurCAS {
  // In seconds. A service ticket is the short-lived proof that a CAS server issues for one
  // service, which then presents it for validation. Raising the value lengthens the time during
  // which an unused ticket stays valid.
  Integer DureeVieTicketService = 30;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPServeurCAS, (), (DureeVieTicketService))

struct TypeOptionsCPClientCASTest {
  // Declares a test client to go with the CAS settings. The partner's name is already filled in
  // but urlservice is empty, so turning on declarationactive is not enough to describe a usable
  // client.
  bool declarationactive = false;
  String urlservice;
  String nompartenaire = u"ClientCASTest"_s;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPClientCASTest, (), (declarationactive, urlservice, nompartenaire))

struct TypeOptionsCPAideEnLigne {
  // The same pair as the test addresses, under names of its own because the address is that of the
  // development help.
  bool urldevactive = false;
  String urldev;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPAideEnLigne, (), (urldevactive, urldev))

struct TypeOptionsCPApiNotifMail {
  // Concerns the unsubscribe address alone; no member here turns the mails themselves on or off.
  bool urlunsubtestactive = false;
  String urlunsubtest;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPApiNotifMail, (), (urlunsubtestactive, urlunsubtest))

struct TypeOptionsCPNotifPushMobile {
  // The two members are independent. frequence starts at 1 and the type lets 0 through, so code
  // that divides by it has to rule out 0 itself.
  bool envoiRapide = false;
  Integer frequence = 1;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPNotifPushMobile, (), (envoiRapide, frequence))

struct TypeOptionsCPRecuperationDonneesARD {
  // Retrieval is on unless an option turns it off, and it uses the test partner only when the
  // second switch asks for it.
  bool Activer = true;
  bool UtiliserPartenaireTest = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPRecuperationDonneesARD, (), (Activer, UtiliserPartenaireTest))

struct TypeOptionsCPConsultationEmail {
  bool UtiliseHtmlViewerPourVisuEmailEnvoye = false;
  // True replaces the statuses of sent mails with simulated ones, so the screen then tells nothing
  // about the real sending. It does not depend on the HTML view chosen above.
  bool UtiliseFauxStatutsPourVisuEmailEnvoye = false;
  // The two display switches start true, unlike the two above. Setting this one to false means the
  // button for the list of recipients is no longer limited to the cases that need it.
  bool AfficheBoutonListeDestUniquementSiNecessaire = true;
  bool AfficheColonnePieceJointe = true;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPConsultationEmail, (),
                      (UtiliseHtmlViewerPourVisuEmailEnvoye, UtiliseFauxStatutsPourVisuEmailEnvoye,
                       AfficheBoutonListeDestUniquementSiNecessaire, AfficheColonnePieceJointe))

struct TypeOptionsCPCloud {
  bool TraceDetailleeApi = false;
  TypeAccidentCloud SimulerAccident = TypeAccidentCloud::cAccidentCloudAucun;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPCloud, (), (TraceDetailleeApi, SimulerAccident))

struct TypeOptionsCPBasesExemples {
  String MesBasesExemples;
  // Leaves out the official sample databases. MesBasesExemples starts empty, so this switch alone
  // does not put other samples in their place.
  bool IgnorerBasesOfficielles = false;
  String LRepertoireSaveAs;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPBasesExemples, (), (MesBasesExemples, IgnorerBasesOfficielles, LRepertoireSaveAs))

struct TypeOptionsCPHubDelegation {
  // One switch covers both test addresses. Both should be filled in before it is turned on, since
  // neither can be activated without the other.
  bool urlTestsActives = false;
  String urlTestConfiance;
  String urlTestHub;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPHubDelegation, (), (urlTestsActives, urlTestConfiance, urlTestHub))

struct TypeOptionsCPAideContextuelleDyn {
  // Both sets start as copies of the constants above. Emptying a set is a value like any other and
  // does not bring the default back; for that, copy the constant again.
  TypeProduitsNorvik ProduitsActifs = CProduitsAideContextuelle;
  TypePaysDistributions PaysDistributionActifs = CPaysAideContextuelle;
  bool urltestactive = false;
  String Url;
  String ApiKey;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPAideContextuelleDyn, (),
                      (ProduitsActifs, PaysDistributionActifs, urltestactive, Url, ApiKey))

struct TypeOptionsCPVisio {
  // The feature starts off, with its address and key empty. All three have to be set for a usable
  // configuration, since turning on Active fills in nothing.
  bool Active = false;
  String UrlAPI;
  String Cle;
  bool TraceBasNiveauActive = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPVisio, (), (Active, UrlAPI, Cle, TraceBasNiveauActive))

struct TypeOptionsCPApiCPRO {
  // The environment is an enumerator and not a free address: another environment needs a new value
  // in TypeURLCpro and in that enum's description.
  TypeURLCpro urlApiCPRO = TypeURLCpro::urlcpro_Production;
  bool TracerEchangeCPROJournauxRest = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPApiCPRO, (), (urlApiCPRO, TracerEchangeCPROJournauxRest))

struct TypeOptionsCPApiDemandeAutorisation {
  // False is the normal state here: Active is labelled as the use of the test API, not as turning
  // the feature on.
  bool Active = false;
  String UrlAPI;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPApiDemandeAutorisation, (), (Active, UrlAPI))

struct TypeOptionsCPFluxModelesENT {
  // The switch is worded negatively: false, the default, leaves the automatic download in place.
  bool DesactiverTelechargementAuto = false;
  bool UrlSimulationActive = false;
  String Url;
  // With 0 the automatic task is not shifted. The type is signed, so a negative offset can be
  // stored as well.
  Integer DecalageTacheAuto = 0;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsCPFluxModelesENT, (),
                      (DesactiverTelechargementAuto, UrlSimulationActive, Url, DecalageTacheAuto))

// More fields than one description takes: the first ones are declared in a base, whose fields come first.
struct TypeOptionsCommunProduitsDebut {
  bool debug = false;
  bool autoriserlancementserveursansservicent = false;
  TypeOptionsCPTraceTacheAuto tracetacheauto;
  // Five members in a row share TypeOptionsCPUrlTest and the next six share TypeOptionsCPUrl. A
  // field added to a shared type appears in all its members, so a setting that concerns one
  // service only needs a type of its own.
  TypeOptionsCPUrlTest demandeexportsts;
  TypeOptionsCPUrlTest demandeexportent;
  TypeOptionsCPUrlTest demandeAutorisationCommunication;
  TypeOptionsCPUrlTest demandeactivationnotification;
  TypeOptionsCPUrlTest infosdynserviceweb;
  TypeOptionsCPUrl EspaceClientTest;
  TypeOptionsCPUrl DemandeRappelTelephoniqueTest;
  TypeOptionsCPUrl DemandeAccesSecurisePageProfil;
  TypeOptionsCPUrl PropositionAmeliorationTest;
  TypeOptionsCPUrl RapportErreurTest;
  TypeOptionsCPUrl IdentiteNumeroClientTest;
  TypeOptionsCPSMS SMS;
  // Among the plain Booleans of this struct, only this one and BackupAutoActif start true. The
  // others start false, so what they enable has to be asked for.
  bool VerifRegistreMenuNorvik = true;
  TypeOptionsCPServeurHttp serveurhttp;
  TypeOptionsCPSauvegardeServeur sauvegardeserveur;
  // An address without a switch, unlike the pairs above: to stop using it, it has to be emptied.
  String UrlExportAutoHebergement;
  bool BackupAutoActif = true;
  bool MontrerErreurCalculMoyenne = false;
  TypeOptionsCPTestsCharge TestsCharge;
  TypeOptionsCPApiMaileva ApiMaileva;
  TypeOptionsCPImpression Impression;
  TypeOptionsCPSignatureElec SignatureElec;
  TypeOptionsCPSiteWebStatistiques SiteWebStatistiquesHeberges;
  bool ModeDemoServeurHTTP = false;
  bool ActiverDelegationsAuthentificationItalien = false;
  TypeOptionsCPKiosques KiosquesRessourcesNumeriques;
  TypeOptionsCPPartenaires Partenaires;
  bool CreerUneCopieDesParamsUsrAuFormatXML = false;
  TypeOptionsCPCourrierAssistance CourrierAssistance;
  // The two requests have the same type but separate values: turning off the one for ETS leaves
  // the one for the forum available.
  TypeOptionsCPDemandeAcces DemandeAccesETS;
  TypeOptionsCPDemandeAcces DemandeAccesForum;
  TypeOptionsCPServeurCAS ServeurCAS;
  TypeOptionsCPClientCASTest ClientCASTest;
  TypeOptionsCPAideEnLigne GestionAppelAideEnLigne;
  // Both address services start active, each with its own switch and its own test address.
  TypeOptionsCPServiceAdresses NotifAdressesServeursConstatees;
  TypeOptionsCPServiceAdresses RechercheAdressesServeurs;
  TypeOptionsCPApiNotifMail ApiNotifMail;
};
// Forty members, in the order of their declaration. A member added to this struct belongs in this
// list and not in the derived type's: each description speaks for the members that its own struct
// declares.
BOOST_DESCRIBE_STRUCT(TypeOptionsCommunProduitsDebut, (),
                      (debug, autoriserlancementserveursansservicent, tracetacheauto, demandeexportsts,
                       demandeexportent, demandeAutorisationCommunication, demandeactivationnotification,
                       infosdynserviceweb, EspaceClientTest, DemandeRappelTelephoniqueTest,
                       DemandeAccesSecurisePageProfil, PropositionAmeliorationTest, RapportErreurTest,
                       IdentiteNumeroClientTest, SMS, VerifRegistreMenuNorvik, serveurhttp, sauvegardeserveur,
                       UrlExportAutoHebergement, BackupAutoActif, MontrerErreurCalculMoyenne, TestsCharge, ApiMaileva,
                       Impression, SignatureElec, SiteWebStatistiquesHeberges, ModeDemoServeurHTTP,
                       ActiverDelegationsAuthentificationItalien, KiosquesRessourcesNumeriques, Partenaires,
                       CreerUneCopieDesParamsUsrAuFormatXML, CourrierAssistance, DemandeAccesETS, DemandeAccesForum,
                       ServeurCAS, ClientCASTest, GestionAppelAideEnLigne, NotifAdressesServeursConstatees,
                       RechercheAdressesServeurs, ApiNotifMail))

struct TypeOptionsCommunProduits : TypeOptionsCommunProduitsDebut {
  TypeOptionsCPNotifPushMobile NotifPushMobile;
  TypeOptionsCPUrlTest WebServiceRGPD;
  bool PublicationPhotoNonAutorise_Forcer = false;
  TypeOptionsCPRecuperationDonneesARD RecuperationDonneesARD;
  // In minutes: by default a mail that failed over SMTP waits a quarter of an hour before the next
  // try.
  Integer TemporisationCourrierSmtpARetenter = 15;
  TypeOptionsCPConsultationEmail ConsulationEmailEnvoye;
  bool SimulerMajDisponible = false;
  bool ActiverTraceBlacklistage = false;
  // Cardinal is unsigned, so -1 cannot serve as a mark for no user; the field starts at 0.
  Cardinal IdentUtilisateurSimuleConsoleHebergement = 0;
  bool NotificationsTest = false;
  bool AideEnLigneTest = false;
  TypeOptionsCPCloud Cloud;
  TypeOptionsCPBasesExemples PersonnalisationBasesExemples;
  // A server found by the discovery must be of the console's country of distribution.
  bool ControlerPays = true;
  bool TracesSessionsUtilisateurs = false;
  bool TracesJetonWsFed = false;
  TypeOptionsCPHubDelegation HubDelegationAuthentification;
  String UrlPasserelleNavigateur;
  TypeOptionsCPAideContextuelleDyn AideContextuelleDyn;
  TypeOptionsCPVisio VisioBigBlueButton;
  TypeOptionsCPApiCPRO ApiCPRO;
  // Its label limits this to training machines. False, the default, leaves the deletion of
  // archives and backups to its ordinary rules.
  bool ToujoursAutoriserSuppressionArchSauvPourVMFormation = false;
  TypeOptionsCPApiDemandeAutorisation ApiDemandeAutorisationAssitanceTest;
  // Another switch worded negatively: the database cache is in use as long as this is false.
  bool DesactiverCacheBase = false;
  // Despite its short name this is the trace level of that API, neither a switch nor an address.
  // It uses the same enum as NiveauTrace in the postal mail group.
  typeNiveauTrace ApiEmargement = typeNiveauTrace::ont_Mini;
  bool ActiverAffichagePourIframeENT = false;
  // In days, whereas TemporisationCourrierSmtpARetenter counts minutes and DureeVieTicketService
  // seconds. The names do not show the units; the labels in the tables below do, so keep both in
  // step.
  Integer DelaiGraceMotDePasseExpire = 30;
  bool AccueilENT = false;
  // Starts true although AccueilENT starts false: turning on the home page brings the encryption
  // of its page attribute without a second setting.
  bool AccueilENT_ChiffrerAttributPage = true;
  TypeOptionsCPFluxModelesENT FluxModelesConfigurationENT;
  // Starts true, so the menu for transferring mails is there unless an option removes it.
  bool MenuTransfererMail = true;
};
// Naming the base lets Boost.Describe reach its forty members too, but only for code that asks for
// inherited members with mod_inherited. Without that, the walk yields just the thirty-one listed
// here.
BOOST_DESCRIBE_STRUCT(TypeOptionsCommunProduits, (TypeOptionsCommunProduitsDebut),
                      (NotifPushMobile, WebServiceRGPD, PublicationPhotoNonAutorise_Forcer, RecuperationDonneesARD,
                       TemporisationCourrierSmtpARetenter, ConsulationEmailEnvoye, SimulerMajDisponible,
                       ActiverTraceBlacklistage, IdentUtilisateurSimuleConsoleHebergement, NotificationsTest,
                       AideEnLigneTest, Cloud, PersonnalisationBasesExemples, ControlerPays, TracesSessionsUtilisateurs,
                       TracesJetonWsFed, HubDelegationAuthentification, UrlPasserelleNavigateur, AideContextuelleDyn,
                       VisioBigBlueButton, ApiCPRO, ToujoursAutoriserSuppressionArchSauvPourVMFormation,
                       ApiDemandeAutorisationAssitanceTest, DesactiverCacheBase, ApiEmargement,
                       ActiverAffichagePourIframeENT, DelaiGraceMotDePasseExpire, AccueilENT,
                       AccueilENT_ChiffrerAttributPage, FluxModelesConfigurationENT, MenuTransfererMail))

template <>
struct AttributsOptions<TypeOptionsCPUrlTest> {
  // Each entry pairs a member's name with its label. The name is a narrow string, like the names
  // that Boost.Describe gives, and has to repeat the member's spelling and case: url and Url are
  // different names, and both occur in this header.
  static constexpr DeclOptionChamp Champs[] = {{"urltestactive", u"utiliser l'adresse de test"},
                                               {"urltest", u"adresse de test"}};
};

// A specialisation has to be declared before the first use of AttributsOptions with its type, in
// every source that uses it. It therefore stays in this header, after the struct.
template <>
struct AttributsOptions<TypeOptionsCPUrl> {
  static constexpr DeclOptionChamp Champs[] = {{"urlactive", u"utiliser l'adresse de test"},
                                               {"url", u"adresse de test"}};
};

template <>
struct AttributsOptions<TypeOptionsCPDemandeAcces> {
  static constexpr DeclOptionChamp Champs[] = {{"actif", u"demande d'accès disponible"},
                                               {"urlactive", u"utiliser l'adresse de test"},
                                               {"url", u"adresse de test"}};
};

template <>
struct AttributsOptions<TypeOptionsCPServiceAdresses> {
  // One table serves both address services, so the labels cannot tell which of them is meant; the
  // name of the member that holds the group does.
  static constexpr DeclOptionChamp Champs[] = {
      {"active", u"service actif"}, {"urltestactive", u"utiliser l'adresse de test"}, {"urltest", u"adresse de test"}};
};

template <>
struct AttributsOptions<TypeOptionsCPTraceTacheAuto> {
  static constexpr DeclOptionChamp Champs[] = {
      {"compactagebase", u"tracer le compactage automatique de la base"},
      {"niveauarchivagebase", u"niveau de trace de l'archivage automatique de la base"},
      {"niveausauvegardebase", u"niveau de trace de la sauvegarde automatique de la base"}};
};

template <>
struct AttributsOptions<TypeOptionsCPSMS> {
  // The eleven entries follow the order of the struct, which makes it easy to check that no member
  // lacks a label.
  static constexpr DeclOptionChamp Champs[] = {
      {"EnvoiServeur", u"envoi des SMS par le serveur"},
      {"Envoyer", u"envoyer réellement les SMS"},
      {"TracerEnvoi", u"tracer les envois de SMS"},
      {"TracerReponse", u"tracer les réponses du service de SMS"},
      {"ModeTest", u"utiliser le serveur de SMS de test"},
      {"NomServeurTest", u"nom du serveur de SMS de test"},
      {"PortServeurTest", u"port du serveur de SMS de test"},
      {"RacineServeurTest", u"racine du serveur de SMS de test"},
      {"NbSMSEnvoyesParPaquet", u"nombre de SMS envoyés par paquet"},
      {"NbSMSIDEnvoyesParPaquet", u"nombre d'identifiants de SMS envoyés par paquet"},
      {"RappelsParSMSSansVerifDate", u"rappels par SMS sans vérification de la date"}};
};

template <>
struct AttributsOptions<TypeOptionsCPServeurHttp> {
  static constexpr DeclOptionChamp Champs[] = {
      {"TracesThreadEcoute", u"tracer le thread d'écoute du serveur HTTP"},
      {"SddlListeReservationsUrl", u"afficher le SDDL dans la liste des réservations d'URL"}};
};

template <>
struct AttributsOptions<TypeOptionsCPSauvegardeServeur> {
  static constexpr DeclOptionChamp Champs[] = {
      {"autorisermodenormalcontextesavbaseclient", u"autoriser le mode normal pour la sauvegarde d'une base client"},
      {"enminutes", u"périodicité des sauvegardes en minutes"}};
};

template <>
struct AttributsOptions<TypeOptionsCPTestsCharge> {
  // The outer braces are the array and the inner ones its single entry. The array's length follows
  // from the entries, so there is no count to update when one is added.
  static constexpr DeclOptionChamp Champs[] = {{"SeuilValidationME", u"seuil de validation pour les tests de charge"}};
};

template <>
struct AttributsOptions<TypeOptionsCPApiMaileva> {
  static constexpr DeclOptionChamp Champs[] = {
      {"serveurAPIMailevaTest", u"utiliser le serveur de test du courrier postal"},
      {"urltest", u"adresse de test du courrier postal"},
      {"Archivage", u"archiver les envois postaux"},
      {"AfficherFonctionnalite", u"afficher l'envoi de courrier postal"},
      {"EnvoyerAMaileva", u"transmettre réellement les envois postaux"},
      {"NiveauTrace", u"niveau de trace des échanges du courrier postal"}};
};

template <>
struct AttributsOptions<TypeOptionsCPImpression> {
  static constexpr DeclOptionChamp Champs[] = {{"TraceCadre", u"tracer les cadres à l'impression"},
                                               {"TraceRectCanvas", u"tracer les rectangles de dessin à l'impression"},
                                               {"ExportMdPDebug", u"exporter les mots de passe en clair (debug)"},
                                               {"ImportONDECorrection", u"correction à l'import ONDE"},
                                               {"ImportExportTest", u"import et export de test"},
                                               {"NbMaxEMails", u"nombre maximal de courriers électroniques par envoi"}};
};

template <>
struct AttributsOptions<TypeOptionsCPSignatureElec> {
  static constexpr DeclOptionChamp Champs[] = {
      {"ModeOTP", u"signature électronique par code à usage unique"},
      {"FastActu", u"actualisation rapide des signatures"},
      {"ForcerDateExpiration", u"forcer la date d'expiration"},
      {"NbJourDateExpirationForcee", u"nombre de jours avant l'expiration forcée"}};
};

template <>
struct AttributsOptions<TypeOptionsCPSiteWebStatistiques> {
  static constexpr DeclOptionChamp Champs[] = {
      {"url", u"adresse du site des statistiques"},
      {"urlServiceClientCAS", u"adresse du service client CAS des statistiques"}};
};

template <>
struct AttributsOptions<TypeOptionsCPKiosques> {
  static constexpr DeclOptionChamp Champs[] = {
      {"RepertoirePersistanceXMLCatalogueClient", u"répertoire d'enregistrement des catalogues XML"}};
};

template <>
struct AttributsOptions<TypeOptionsCPPartenaires> {
  static constexpr DeclOptionChamp Champs[] = {{"debugWidget", u"debug des widgets partenaires"},
                                               {"forcerSansConfig", u"forcer l'absence de configuration partenaire"},
                                               {"repertoireFichiers", u"répertoire des fichiers partenaires"}};
};

template <>
struct AttributsOptions<TypeOptionsCPCourrierAssistance> {
  static constexpr DeclOptionChamp Champs[] = {{"urltestactive", u"utiliser l'adresse de test"},
                                               {"urltest", u"adresse de test"},
                                               {"emaildestinataire", u"adresse électronique du destinataire"}};
};

template <>
struct AttributsOptions<TypeOptionsCPServeurCAS> {
  // The label carries the unit, seconds, which the member's name leaves out.
  static constexpr DeclOptionChamp Champs[] = {
      {"DureeVieTicketService", u"durée de vie d'un ticket de service (secondes)"}};
};

template <>
struct AttributsOptions<TypeOptionsCPClientCASTest> {
  static constexpr DeclOptionChamp Champs[] = {{"declarationactive", u"déclarer le client CAS de test"},
                                               {"urlservice", u"adresse du service du client CAS de test"},
                                               {"nompartenaire", u"nom du partenaire du client CAS de test"}};
};

template <>
struct AttributsOptions<TypeOptionsCPAideEnLigne> {
  static constexpr DeclOptionChamp Champs[] = {
      {"urldevactive", u"utiliser l'adresse de développement de l'aide en ligne"},
      {"urldev", u"adresse de développement de l'aide en ligne"}};
};

template <>
struct AttributsOptions<TypeOptionsCPApiNotifMail> {
  static constexpr DeclOptionChamp Champs[] = {{"urlunsubtestactive", u"utiliser l'adresse de désabonnement de test"},
                                               {"urlunsubtest", u"adresse de désabonnement de test"}};
};

template <>
struct AttributsOptions<TypeOptionsCPNotifPushMobile> {
  static constexpr DeclOptionChamp Champs[] = {{"envoiRapide", u"envoi rapide des notifications mobiles"},
                                               {"frequence", u"fréquence d'envoi des notifications mobiles"}};
};

template <>
struct AttributsOptions<TypeOptionsCPRecuperationDonneesARD> {
  static constexpr DeclOptionChamp Champs[] = {{"Activer", u"activer la récupération des données ARD"},
                                               {"UtiliserPartenaireTest", u"utiliser le partenaire de test"}};
};

template <>
struct AttributsOptions<TypeOptionsCPConsultationEmail> {
  static constexpr DeclOptionChamp Champs[] = {
      {"UtiliseHtmlViewerPourVisuEmailEnvoye", u"visualiser les courriers envoyés en HTML"},
      {"UtiliseFauxStatutsPourVisuEmailEnvoye", u"simuler les statuts des courriers envoyés"},
      {"AfficheBoutonListeDestUniquementSiNecessaire", u"bouton de la liste des destinataires seulement si nécessaire"},
      {"AfficheColonnePieceJointe", u"afficher la colonne des pièces jointes"}};
};

template <>
struct AttributsOptions<TypeOptionsCPCloud> {
  // One label covers all the values of SimulerAccident. The names of the values come from the
  // description of TypeAccidentCloud.
  static constexpr DeclOptionChamp Champs[] = {{"TraceDetailleeApi", u"trace détaillée des appels au cloud"},
                                               {"SimulerAccident", u"simuler un incident du cloud"}};
};

template <>
struct AttributsOptions<TypeOptionsCPBasesExemples> {
  static constexpr DeclOptionChamp Champs[] = {
      {"MesBasesExemples", u"répertoire de mes bases exemples"},
      {"IgnorerBasesOfficielles", u"ignorer les bases exemples officielles"},
      {"LRepertoireSaveAs", u"répertoire d'enregistrement des bases exemples"}};
};

template <>
struct AttributsOptions<TypeOptionsCPHubDelegation> {
  static constexpr DeclOptionChamp Champs[] = {{"urlTestsActives", u"utiliser les adresses de test"},
                                               {"urlTestConfiance", u"adresse de test de confiance"},
                                               {"urlTestHub", u"adresse de test du hub"}};
};

template <>
struct AttributsOptions<TypeOptionsCPAideContextuelleDyn> {
  // An entry holds a name and a label but no type. The two sets are thus declared like the texts
  // and the Boolean; what kind of value each one is can be learned from the member itself.
  static constexpr DeclOptionChamp Champs[] = {
      {"ProduitsActifs", u"produits dont l'aide contextuelle est active"},
      {"PaysDistributionActifs", u"pays de distribution dont l'aide contextuelle est active"},
      {"urltestactive", u"utiliser l'adresse de test"},
      {"Url", u"adresse de l'aide contextuelle"},
      {"ApiKey", u"clé d'accès de l'aide contextuelle"}};
};

template <>
struct AttributsOptions<TypeOptionsCPVisio> {
  static constexpr DeclOptionChamp Champs[] = {{"Active", u"activer la visioconférence"},
                                               {"UrlAPI", u"adresse de l'API de visioconférence"},
                                               {"Cle", u"clé de l'API de visioconférence"},
                                               {"TraceBasNiveauActive", u"trace bas niveau de la visioconférence"}};
};

template <>
struct AttributsOptions<TypeOptionsCPApiCPRO> {
  static constexpr DeclOptionChamp Champs[] = {
      {"urlApiCPRO", u"environnement de l'API CPRO"},
      {"TracerEchangeCPROJournauxRest", u"tracer les échanges CPRO dans les journaux REST"}};
};

template <>
struct AttributsOptions<TypeOptionsCPApiDemandeAutorisation> {
  // Fixes the sense of Active for this group. In TypeOptionsCPVisio the same name is labelled as
  // turning the feature on, so the two cannot share a table.
  static constexpr DeclOptionChamp Champs[] = {{"Active", u"utiliser l'API de test"},
                                               {"UrlAPI", u"adresse de l'API de test"}};
};

template <>
struct AttributsOptions<TypeOptionsCPFluxModelesENT> {
  static constexpr DeclOptionChamp Champs[] = {
      {"DesactiverTelechargementAuto", u"désactiver le téléchargement automatique"},
      {"UrlSimulationActive", u"utiliser l'adresse de simulation"},
      {"Url", u"adresse de simulation"},
      {"DecalageTacheAuto", u"décalage de la tâche automatique"}};
};

template <>
struct AttributsOptions<TypeOptionsCommunProduits> {
  // The only name of a whole record in this header: the group types have a table of fields and no
  // Nom, being parts of this record.
  static constexpr DeclNomOptions Nom{u"Options CommunProduits"};
  // Labels the twenty-eight plain members, nine from the base and nineteen declared in the derived
  // struct; the base has no table of its own, so its plain members must be listed here. Groups are
  // left out because their types have tables. For example SMS does not appear, and its port is
  // labelled by AttributsOptions for TypeOptionsCPSMS.
  static constexpr DeclOptionChamp Champs[] = {
      {"debug", u"active le mode de debug"},
      {"autoriserlancementserveursansservicent", u"autoriser le lancement du serveur hors service"},
      {"VerifRegistreMenuNorvik", u"vérifier le registre du menu"},
      {"UrlExportAutoHebergement", u"adresse d'export de l'auto-hébergement"},
      {"BackupAutoActif", u"sauvegarde automatique active"},
      {"MontrerErreurCalculMoyenne", u"montrer les erreurs de calcul des moyennes"},
      {"ModeDemoServeurHTTP", u"serveur HTTP en mode démonstration"},
      {"ActiverDelegationsAuthentificationItalien", u"activer les délégations d'authentification en italien"},
      {"CreerUneCopieDesParamsUsrAuFormatXML", u"copier les paramètres utilisateur au format XML"},
      {"PublicationPhotoNonAutorise_Forcer", u"forcer la publication des photos non autorisées"},
      {"TemporisationCourrierSmtpARetenter", u"temporisation avant de retenter un courrier SMTP (minutes)"},
      {"SimulerMajDisponible", u"simuler une mise à jour disponible"},
      {"ActiverTraceBlacklistage", u"tracer la mise en liste noire des adresses"},
      {"IdentUtilisateurSimuleConsoleHebergement", u"identifiant de l'utilisateur simulé de la console d'hébergement"},
      {"NotificationsTest", u"notifications de test"},
      {"AideEnLigneTest", u"aide en ligne de test"},
      {"ControlerPays", u"contrôler le pays de distribution des serveurs trouvés"},
      {"TracesSessionsUtilisateurs", u"tracer les sessions des utilisateurs"},
      {"TracesJetonWsFed", u"tracer les jetons WS-Federation"},
      {"UrlPasserelleNavigateur", u"adresse de la passerelle du navigateur"},
      {"ToujoursAutoriserSuppressionArchSauvPourVMFormation",
       u"toujours autoriser la suppression des archives et sauvegardes (machines de formation)"},
      {"DesactiverCacheBase", u"désactiver le cache de la base"},
      {"ApiEmargement", u"niveau de trace de l'API d'émargement"},
      {"ActiverAffichagePourIframeENT", u"activer l'affichage dans une iframe de l'ENT"},
      {"DelaiGraceMotDePasseExpire", u"délai de grâce d'un mot de passe expiré (jours)"},
      {"AccueilENT", u"accueil de l'ENT"},
      {"AccueilENT_ChiffrerAttributPage", u"chiffrer l'attribut de page de l'accueil de l'ENT"},
      {"MenuTransfererMail", u"menu de transfert des courriers"}};
};

// Gives a constant reference to one object that lasts as long as the process. Callers can compare
// with it or copy a field from it to restore a default, but cannot change it through this
// reference.
const TypeOptionsCommunProduits& OptionsCommunProduitsParDefaut();
// The process-wide record; main thread.
TypeOptionsCommunProduits& OptionsCommunProduits();
