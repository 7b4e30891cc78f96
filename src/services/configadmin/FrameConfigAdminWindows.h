/*
 * Lets an administrator reserve URL prefixes, bind certificates to TCP ports and control Windows
 * services from one tabbed frame. The constructor receives the application's context, then
 * InitialiserConfiguration receives the request, whose results go through Signaler because the
 * window is not visible yet. What was read from the machine is kept as records in three lists,
 * apart from the text lists and grids that display it. A service command goes from the selection
 * to single services, then to a request handed to Executer and a wait for the state asked for.
 * Choosing a certificate, entering a prefix and editing rights are public functions that a caller
 * may replace.
 */
#pragma once
// The Windows-administration page: the URL reservations and certificate bindings of the relays' listening
// settings, and the product's services, each in its tab. It carries out at its start what a request asks
// (folder rights, proxy copy, a prefix to reserve, a proposed host, one service operation), and every change
// the administrator makes, through the administration helper: the listening settings by their own requests,
// the folder and the services as requests handed to the application's IExecutantConfigAdminWindows. It reads
// everything in this process and judges each change by what the machine holds afterwards. Without the
// administrator's rights it only shows. A message it posts waits, alone, until the window is on screen.
// Main thread only.

#include "fenetres/fenetres/ZvFrame.h"
#include "serveurs/confighttp/AdminConfigHttp.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"
#include "securite/droits/ModeleSddl.h"
#include "serveurs/servicesnt/ServiceControlManager.h"
#include "services/configadmin/ContexteConfigAdminWindows.h"

#include <functional>
#include <memory>
#include <optional>

// Forward declarations are enough here because the class only holds pointers to these types and
// returns references to them. Code that calls a method on a returned control has to include that
// control's own header.
struct IAttente;
class TAction;
class TActionList;
class TListeTextes;
class TPageControl;
class TTabSheet;
class TZvButton;
class TZvCheckBox;
class TZvEdit;
class TZvLabel;
class TZvNumericEdit;
class TZvPopupMenu;
class TZvSkinListe;

// The second string repeats the constant's own name, so renaming a constant means changing both
// places. Being inline constexpr, the constants can be included by several sources without
// duplicate definitions. The end of a name gives the arguments of the text: _S one string, _SS two
// strings, _D one integer, and no such ending means no argument.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_OngletReservations{
    u"Préfixes d'URL réservés", u"FrameConfigAdminWindows_RS_OngletReservations"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_OngletLiaisons{
    u"Liaisons avec les certificats", u"FrameConfigAdminWindows_RS_OngletLiaisons"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_OngletServices{
    u"Services Windows", u"FrameConfigAdminWindows_RS_OngletServices"};
// The text insists on the store of the local computer because a certificate imported for the
// current user belongs to that account's store, where a service running under another account does
// not find it.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ExplicationLiaisons{
    u"Il faut associer un certificat à un port TCP pour activer HTTPS sur ce port. Les certificats doivent être dans "
    u"le magasin de certificats Personnel de l'ordinateur local (et non de l'utilisateur courant pour être visibles "
    u"des services Windows) et doivent avoir pour rôle de garantir l'identité d'un ordinateur distant.",
    u"FrameConfigAdminWindows_RS_ExplicationLiaisons"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Attention{
    u"Attention ! Les modifications effectuées ici affectent d'autres programmes sur cet ordinateur.",
    u"FrameConfigAdminWindows_RS_Attention"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_GroupeImport{
    u"Import de certificats dans le magasin de certificats Personnel de l'ordinateur local",
    u"FrameConfigAdminWindows_RS_GroupeImport"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_LabelImport{
    u"Cet assistant Windows vous permet d'importer des certificats depuis des fichiers.",
    u"FrameConfigAdminWindows_RS_LabelImport"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_LancerAssistant{
    u"Lancer l'assistant...", u"FrameConfigAdminWindows_RS_LancerAssistant"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_GroupeCreation{
    u"Création de liaisons depuis un certificat dans le magasin de certificats Personnel de l'ordinateur local",
    u"FrameConfigAdminWindows_RS_GroupeCreation"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_PortTcp{u"Port TCP :",
                                                                     u"FrameConfigAdminWindows_RS_PortTcp"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_TypeLiaison{u"Type de liaison :",
                                                                         u"FrameConfigAdminWindows_RS_TypeLiaison"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_PourHote{u"Créer une liaison pour l'hôte :",
                                                                      u"FrameConfigAdminWindows_RS_PourHote"};
// Windows records IPv4 and IPv6 bindings separately, even for the same port and certificate.
// Covering port 443 for both protocols therefore takes two default bindings, which is why there
// are two boxes and not one.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_DefautIpV4{u"Créer une liaison par défaut pour IP v4",
                                                                        u"FrameConfigAdminWindows_RS_DefautIpV4"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_DefautIpV6{u"Créer une liaison par défaut pour IP v6",
                                                                        u"FrameConfigAdminWindows_RS_DefautIpV6"};
// The plural and singular captions are two complete texts because the article and the noun both
// change in French, so one cannot be built from the other by adding a letter.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_CreerLiaisons{u"Créer les liaisons ...",
                                                                           u"FrameConfigAdminWindows_RS_CreerLiaisons"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_CreerLiaison{u"Créer la liaison ...",
                                                                          u"FrameConfigAdminWindows_RS_CreerLiaison"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_TitreListeServices{
    u"Liste des services Windows Norvik :", u"FrameConfigAdminWindows_RS_TitreListeServices"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ProprietesService{
    u"  Propriétés du service sélectionné  ", u"FrameConfigAdminWindows_RS_ProprietesService"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Actualiser{u"Actualiser",
                                                                        u"FrameConfigAdminWindows_RS_Actualiser"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ActualiserIndice{
    u"Actualiser la liste des services", u"FrameConfigAdminWindows_RS_ActualiserIndice"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Description{u"Description :",
                                                                         u"FrameConfigAdminWindows_RS_Description"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Executable{u"Exécutable :",
                                                                        u"FrameConfigAdminWindows_RS_Executable"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Fermer{u"Fermer", u"FrameConfigAdminWindows_RS_Fermer"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColPrefixe{u"Préfixe d'URL",
                                                                        u"FrameConfigAdminWindows_RS_ColPrefixe"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColAutorisations{
    u"Autorisations", u"FrameConfigAdminWindows_RS_ColAutorisations"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColHote{u"Hôte", u"FrameConfigAdminWindows_RS_ColHote"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColPort{u"Port TCP",
                                                                     u"FrameConfigAdminWindows_RS_ColPort"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColCertificat{u"Certificat",
                                                                           u"FrameConfigAdminWindows_RS_ColCertificat"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColNom{u"Nom", u"FrameConfigAdminWindows_RS_ColNom"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColVersion{u"Version",
                                                                        u"FrameConfigAdminWindows_RS_ColVersion"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColEtat{u"État", u"FrameConfigAdminWindows_RS_ColEtat"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ColDemarrage{u"Démarrage",
                                                                          u"FrameConfigAdminWindows_RS_ColDemarrage"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ReserverNouveau{
    u"Réserver un nouveau préfixe d'URL ...", u"FrameConfigAdminWindows_RS_ReserverNouveau"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_SupprimerReservation{
    u"Supprimer la réservation", u"FrameConfigAdminWindows_RS_SupprimerReservation"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ModifierDroits{
    u"Modifier les autorisations ...", u"FrameConfigAdminWindows_RS_ModifierDroits"};
// These two names cover the rights that a URL reservation can grant in Windows: listening under
// the prefix, and delegating part of it to other accounts. They are independent, so an account may
// hold one without the other.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_DroitEcouter{u"Écouter",
                                                                          u"FrameConfigAdminWindows_RS_DroitEcouter"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_DroitDeleguer{u"Déléguer",
                                                                           u"FrameConfigAdminWindows_RS_DroitDeleguer"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_SupprimerLiaison{
    u"Supprimer la liaison", u"FrameConfigAdminWindows_RS_SupprimerLiaison"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_AucunProtocole{
    u"Aucun des deux protocoles IP V4 et IP V6 n'est activé sur ce poste",
    u"FrameConfigAdminWindows_RS_AucunProtocole"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ExplicationReservations{
    u"Il faut réserver un préfixe d'URL pour le serveur HTTP : cela définit les droits d'utiliser certaines URL pour "
    u"des utilisateurs, des groupes d'utilisateurs ou des services.",
    u"FrameConfigAdminWindows_RS_ExplicationReservations"};
// The condition told here is the one DansFiltre tests, so the two have to change together. It is a
// plain, case-sensitive comparison of the beginning of the path: with the filter "/abc", the paths
// "/abc/x" and "/abcd" both match, while "/Abc" does not.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Filtre_S{
    u"Les préfixes d'URL sur fond vert sont ceux dont le chemin commence par \"%s\".",
    u"FrameConfigAdminWindows_RS_Filtre_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_EchecDroitsDossier_S{
    u"Échec de la modification des droits sur le dossier \"%s\"", u"FrameConfigAdminWindows_RS_EchecDroitsDossier_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_EchecConfigProxy{
    u"Les paramètres de proxy par défaut du système n'ont pas été modifiés",
    u"FrameConfigAdminWindows_RS_EchecConfigProxy"};
// "%0:s" names its argument by position, zero being the first. With a single argument it gives the
// same result as the "%s" of the failure text above.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_DroitsDossier_S{
    u"Les droits sur le dossier \"%0:s\" ont été modifiés avec succès", u"FrameConfigAdminWindows_RS_DroitsDossier_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_SansApiHttp{
    u"Le service de configuration du serveur HTTP n'est pas disponible sur ce système, vous devez utiliser un poste "
    u"sous Microsoft Windows.",
    u"FrameConfigAdminWindows_RS_SansApiHttp"};
// Three texts tell of missing administrator's rights, and they do not say the same thing. This one
// only states the requirement, the next adds that the settings can still be consulted, and the
// third speaks of URL reservations alone.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_AdministrateurRequis{
    u"Il faut être administrateur Windows pour modifier ces paramètres.",
    u"FrameConfigAdminWindows_RS_AdministrateurRequis"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ConsultationSeule{
    u"Il faut être administrateur Windows pour modifier ces paramètres, vous ne pourrez que les consulter.",
    u"FrameConfigAdminWindows_RS_ConsultationSeule"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_AdministrateurReservations{
    u"Il faut être administrateur Windows pour modifier les réservations d'URL.",
    u"FrameConfigAdminWindows_RS_AdministrateurReservations"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Reserve_S{u"Le préfixe d'URL %s est maintenant réservé",
                                                                       u"FrameConfigAdminWindows_RS_Reserve_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ConfirmerSuppressionReservation_S{
    u"Confirmez-vous la suppression de la réservation du préfixe d'URL %s ?",
    u"FrameConfigAdminWindows_RS_ConfirmerSuppressionReservation_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ReservationSupprimee_S{
    u"La réservation du préfixe d'URL %s a été supprimée.", u"FrameConfigAdminWindows_RS_ReservationSupprimee_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_HoteRequis{
    u"Vous devez spécifier l'hôte pour lequel vous souhaitez créer une liaison avec un certificat.",
    u"FrameConfigAdminWindows_RS_HoteRequis"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_CertificatHote_S{
    u"Ce certificat ne peut pas être utilisé pour identifier l'hôte %s.",
    u"FrameConfigAdminWindows_RS_CertificatHote_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_LiaisonCreee{u"Liaison créée avec succès",
                                                                          u"FrameConfigAdminWindows_RS_LiaisonCreee"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_LiaisonsCreees{
    u"Liaisons créées avec succès", u"FrameConfigAdminWindows_RS_LiaisonsCreees"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ConfirmerSuppressionLiaison_S{
    u"Confirmez-vous la suppression de cette liaison avec le certificat %s ?",
    u"FrameConfigAdminWindows_RS_ConfirmerSuppressionLiaison_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_LiaisonSupprimee_S{
    u"La liaison avec le certificat %s a été supprimée.", u"FrameConfigAdminWindows_RS_LiaisonSupprimee_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_VoirCertificat{
    u"Voir le certificat", u"FrameConfigAdminWindows_RS_VoirCertificat"};
// The arguments are the certificate first and the store second. Because the positions are written
// in the text, a translation may put the store first without any change to the order in which the
// code passes them.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_CertificatIntrouvable_SS{
    u"Certificat %0:s introuvable dans le magasin de certificats %1:s de l'ordinateur local",
    u"FrameConfigAdminWindows_RS_CertificatIntrouvable_SS"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ImportCertificats{
    u"Import de certificats", u"FrameConfigAdminWindows_RS_ImportCertificats"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ServicesSelectionnes_D{
    u"%d services sélectionnés", u"FrameConfigAdminWindows_RS_ServicesSelectionnes_D"};
// The commands on services have a plural and a singular caption each, because the noun and its
// article change with the number of services selected.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_LancerServices{
    u"Lancer les services", u"FrameConfigAdminWindows_RS_LancerServices"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_LancerService{u"Lancer le service",
                                                                           u"FrameConfigAdminWindows_RS_LancerService"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ArreterServices{
    u"Arrêter les services", u"FrameConfigAdminWindows_RS_ArreterServices"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ArreterService{
    u"Arrêter le service", u"FrameConfigAdminWindows_RS_ArreterService"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_SupprimerServices{
    u"Supprimer les services", u"FrameConfigAdminWindows_RS_SupprimerServices"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_SupprimerService{
    u"Supprimer le service", u"FrameConfigAdminWindows_RS_SupprimerService"};
// The question for one service takes its name, while the question for several takes no argument at
// all. Moving from one form to the other therefore changes the arguments of the call as well as
// the constant.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_DemarrerUn_S{
    u"Voulez-vous vraiment démarrer le service %s ?", u"FrameConfigAdminWindows_RS_DemarrerUn_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ArreterUn_S{
    u"Voulez-vous vraiment arrêter le service %s ?", u"FrameConfigAdminWindows_RS_ArreterUn_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_SupprimerUn_S{
    u"Voulez-vous vraiment supprimer le service %s ?", u"FrameConfigAdminWindows_RS_SupprimerUn_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_DemarrerPlusieurs{
    u"Voulez-vous vraiment démarrer les services ?", u"FrameConfigAdminWindows_RS_DemarrerPlusieurs"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ArreterPlusieurs{
    u"Voulez-vous vraiment arrêter les services ?", u"FrameConfigAdminWindows_RS_ArreterPlusieurs"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_SupprimerPlusieurs{
    u"Voulez-vous vraiment supprimer les services ?", u"FrameConfigAdminWindows_RS_SupprimerPlusieurs"};
// This text tells of a delay, not of a failure: a service that is slow to answer may still reach
// the state asked for after the wait. Keep it apart from
// FrameConfigAdminWindows_RS_OperationEchouee_S, which says that the operation could not be done.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Tarde_S{
    u"L'opération sur le service %s tarde à être effectuée.\r\nPeut-être s'agit-il d'un message bloquant sur le "
    u"service dans l'attente d'une réponse ?",
    u"FrameConfigAdminWindows_RS_Tarde_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_MiseAJour_S{
    u"L'application associée au service %s est en cours de mise à jour.\r\n\r\nVeuillez patienter",
    u"FrameConfigAdminWindows_RS_MiseAJour_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_TropInstances{
    u"Le nombre maximum d'instances de cette application est atteint sur ce poste",
    u"FrameConfigAdminWindows_RS_TropInstances"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_MemeLigneCommande{
    u"Impossible de lancer 2 serveurs avec la même ligne de commande.",
    u"FrameConfigAdminWindows_RS_MemeLigneCommande"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_OperationEchouee_S{
    u"L'opération sur le service %s n'a pas pu être effectuée !", u"FrameConfigAdminWindows_RS_OperationEchouee_S"};
// Installing and starting are two operations, and the text says so: after the installation, the
// user still has to start the service.
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ServiceInstalle_S{
    u"Le service Windows %s a bien été installé. Vous pouvez le démarrer.",
    u"FrameConfigAdminWindows_RS_ServiceInstalle_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_ServiceDesinstalle_S{
    u"Le service Windows %s a bien été désinstallé.", u"FrameConfigAdminWindows_RS_ServiceDesinstalle_S"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_Renouveler{u"Veuillez renouveler l'opération plus tard.",
                                                                        u"FrameConfigAdminWindows_RS_Renouveler"};
inline constexpr TChaineRessource FrameConfigAdminWindows_RS_FermerMalgreTout{
    u"Souhaitez-vous malgré tout fermer cette fenêtre ?", u"FrameConfigAdminWindows_RS_FermerMalgreTout"};

// The window message on which the page shows its queued messages.
inline constexpr Cardinal MessageAffichageConfigAdminWindows = 0x0400 + 100;

// The three std::function members let a caller replace the dialogs, and have to be replaced before
// the operation that uses them is called. They must not be set to an empty function: calling one
// throws std::bad_function_call. An operation that is given up has its own return value, such as
// an empty string from SaisirPrefixe or false from EditerSddl.
class TFrameConfigAdminWindows final : public TZvSkinFrame {
  // No access label stands between this macro and "protected", so the access of the constructor
  // and of the methods below is the one the macro leaves. A member declared above it would be
  // private, the default of a class.
  NORVIK_CLASSE(TFrameConfigAdminWindows, TZvSkinFrame);

  // Raises FrameConfigAdminWindows_RS_AucunProtocole on a machine without IP.
  TFrameConfigAdminWindows(TComponent* AOwner, TContexteConfigAdminWindows AContexte);

  // True when a tab remains to be shown.
  bool InitialiserConfiguration(const TypeParamConfigAdminWindows& AParam, IAttente* AAttente);
  void Actualiser();
  // The window's close query: after reserving an HTTPS prefix whose port has no usable binding, asks first.
  bool PeutFermer();

  // Reads the flag carried by the context given to the constructor, without asking Windows again.
  // The answer therefore describes the context and not a fresh check of the process's rights.
  bool Administrateur() const { return FContexte.Administrateur; }
  // Returns a reference to the frame's own member, so it is valid only while the frame lives and
  // shows later changes to the request. Copy the value to keep an earlier one.
  const TypeParamConfigAdminWindows& Param() const { return FParam; }

  // Selection and action of the services tab, by service rows (0-based).
  void SelectionnerServices(const QList<Integer>& ALignes);
  // This accessor and the others like it dereference their pointer without a test, so they may be
  // called only once the control exists. They are const methods that return modifiable references:
  // a const frame still lets its controls be changed.
  TZvButton& BtnLancer() const { return *FBtnLancer; }
  TZvButton& BtnArreter() const { return *FBtnArreter; }
  TZvButton& BtnSupprimer() const { return *FBtnSupprimer; }
  void LancerServices();
  void ArreterServices();
  void SupprimerServices();
  // A start, stop (1 or 4) or deletion (0) of one service, its messages shown; false on a failure.
  bool ChangerEtatService(const TypeInfosServiceNT& AService, Cardinal AEtatDemande);

  // The services list's pop-up menu, built from the actions for an administrator shown the services tab.
  TActionList& ActionsServices() const { return *FActionsServices; }
  TZvPopupMenu& MenuServices() const { return *FMenuServices; }

  // The reservations tab.
  bool ReserverPrefixe(const String& APrefixe);
  // There is no argument, so the target is whatever is selected in the reservations tab. Code that
  // drives the page has to select the row before the call.
  void SupprimerReservationSelectionnee();
  // The access-control editor on the selected reservation's rights; confirmed, the reservation is made again
  // with the rights edited, or, when that fails, with its former ones (the error is shown).
  void ModifierDroitsReservationSelectionnee();
  // The bindings tab.
  void CreerLiaisons();
  // As for reservations, the target is the selection and not an argument. The binding has to be
  // selected before the call.
  void SupprimerLiaisonSelectionnee();
  // Shows the selected binding's certificate, read from the machine's store.
  void VoirCertificatSelectionne();
  void ImporterCertificats();

  TPageControl& Onglets() const { return *FOnglets; }
  TTabSheet& OngletReservations() const { return *FOngletReservations; }
  TTabSheet& OngletLiaisons() const { return *FOngletLiaisons; }
  TTabSheet& OngletServices() const { return *FOngletServices; }
  TZvLabel& LabelExplicationReservations() const { return *FLabelExplicationReservations; }
  // A tab's text list and its grid are two objects with different lifetimes: the frame owns the
  // list through a unique_ptr, while it holds the grid by a plain pointer. References to either
  // must not be kept after the frame is gone.
  TListeTextes& ListeReservations() const { return *FListeReservations; }
  TListeTextes& ListeLiaisons() const { return *FListeLiaisons; }
  // The services grid has no accessor of its own, unlike those of the two other tabs. Outside code
  // reaches the services through this list and through SelectionnerServices.
  TListeTextes& ListeServices() const { return *FListeServices; }
  TZvSkinListe& GrilleReservations() const { return *FGrilleReservations; }
  TZvSkinListe& GrilleLiaisons() const { return *FGrilleLiaisons; }
  TZvNumericEdit& EdPortTcp() const { return *FEdPortTcp; }
  TZvCheckBox& CbHote() const { return *FCbHote; }
  TZvEdit& EdHote() const { return *FEdHote; }
  TZvCheckBox& CbDefautIpV4() const { return *FCbDefautIpV4; }
  TZvCheckBox& CbDefautIpV6() const { return *FCbDefautIpV6; }
  TZvButton& BtnCreerLiaisons() const { return *FBtnCreerLiaisons; }
  TZvButton& BtnReserver() const { return *FBtnReserver; }
  TZvButton& BtnModifierDroits() const { return *FBtnModifierDroits; }
  // The accessor's name differs from that of its field: it returns FBtnImport, the button of the
  // bindings tab that concerns the import of certificates.
  TZvButton& BtnAssistantImportCertificats() const { return *FBtnImport; }
  TZvEdit& EditExecutable() const { return *FEditExecutable; }
  TZvLabel& LabelContenuDescription() const { return *FLabelContenuDescription; }
  TZvButton& BtnFermer() const { return *FBtnFermer; }

  // Chooses the certificate of a new binding; by default the choice dialog over the machine's store.
  std::function<IRef<ICertificat>()> ChoisirCertificat;
  // Asks for a new prefix; empty: none. By default an entry dialog.
  std::function<String()> SaisirPrefixe;
  // Edits a reservation's rights (object name, SDDL in and out, rights offered): true when confirmed with a
  // change. By default the access-control editor.
  std::function<bool(const String&, String&, const QList<TypeDroitAcces>&)> EditerSddl;

protected:
  // Has to be defined where TListeTextes is a complete type, because destroying the unique_ptr
  // members needs its destructor. Defaulting it in this header would break the sources that see
  // only the forward declaration. As it is protected, outside code can neither delete a frame
  // through this type nor create one on the stack.
  ~TFrameConfigAdminWindows() override;
  // MessageAffichageConfigAdminWindows is 0x0400 (WM_USER) + 100, that is 0x0464 or 1124. Values
  // from WM_USER up are private to a window class, so another message handled by the same window
  // must not take this number. The text to show travels in FMessage, since the message itself only
  // carries two integers.
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;

private:
  void CreerOngletReservations();
  void CreerOngletLiaisons();
  void CreerOngletServices();
  // This step and those that follow without arguments can only work from the frame's own state, so
  // FParam has to be filled before the first one runs. They also return nothing: a failure does
  // not reach the caller as a value and has to be told to the user from inside the step.
  void AppliquerDroits();
  void CopierConfigProxySysteme();
  void ExecuterDemande();
  void ReserverPrefixeDemande();
  // The row is looked for by its prefix and not by its number, because a new reading of the
  // machine may move it. After an addition, the reservation at row 2 may be at row 3.
  void SelectionnerReservation(const String& APrefixe);
  // Whether the reservation's path begins with the request's filter (exact case).
  bool DansFiltre(const TypeReservationUrl& AReservation) const;
  void ExecuterServiceWindows();
  // Hands the request to the application's carrier, which has the helper do it.
  void Executer(const TypeParamConfigAdminWindows& ADemande) const;
  // Requests a service's change, follows its state and tells a failure; true when AEtatDemande is reached
  // (0: the service is gone).
  bool DemanderEtatService(const TypeParamConfigAdminWindows& ADemande, const String& ATitre, Cardinal AEtatDemande);
  // Whether the request made, or undid, the service; the carrier tells its own failures.
  bool CreerService(const TypeParamConfigAdminWindows& ADemande);
  // Like CreerService, it answers for the result of the request and leaves the carrier to tell its
  // failures. Showing another error for false would tell the user twice.
  bool SupprimerService(const TypeParamConfigAdminWindows& ADemande);
  String SupprimerServicesNorvik(const TypeParamConfigAdminWindows& ADemande);
  void ActualiserServices();
  void MajActionsServices();
  // Sizes each reservation row to its rights' lines.
  void DimensionnerReservations(const QStringList& ADroits);
  // The state uses the numbers of the Windows service manager: 4 is SERVICE_RUNNING and 1 is
  // SERVICE_STOPPED. Windows numbers its states from 1, so 0 is free to mean deletion, after which
  // there is no state left to read.
  void AgirSurServices(Cardinal AEtatDemande);
  // Returns the records by value, so a caller can go through them while FServices is refreshed
  // after each operation. The states in this copy are those of the last reading and do not follow
  // the changes made since.
  QList<TypeInfosServiceNT> ServicesSelectionnes() const;
  void SurChangementTypesLiaisons();
  void AfficherOnglets();
  // Posts a message (0 error, 3 information), shown once the window's messages are served; one waits at a time:
  // a message posted while another waits is dropped.
  void Poster(const String& ATexte, Byte AGenre);
  // Posted while the request's work runs (the window is not on screen yet), else shown at once.
  void Signaler(const String& ATexte, Byte AGenre);

  // Declared first, so it is built before the other members and destroyed after them. FAdmin and
  // the lists may therefore rely on it during their whole life; moving it down would end that.
  TContexteConfigAdminWindows FContexte;
  // Owned by the frame and empty until it is assigned, so it must hold an object before any method
  // uses it.
  std::unique_ptr<TAdminConfigHttp> FAdmin;
  // The frame keeps its own request because InitialiserConfiguration receives only a reference,
  // which may not outlive the call. The methods that run later read this member.
  TypeParamConfigAdminWindows FParam;
  // Not owned, and null when no wait indicator was given, so it is tested before use and never
  // deleted here. The object has to live as long as the frame may still use it.
  IAttente* FAttente = nullptr;
  // Separates the request's work, during which Signaler has to queue its message, from the later
  // use of the page, when a message is shown at once. It has to return to false at the end of that
  // work, on a failure too; otherwise later messages would go to the single waiting place and
  // could be dropped.
  bool FEnInitialisation = false;
  // These three lists are copies of what the machine held at the last reading. Another program can
  // change the reservations, bindings or services meanwhile, so a record here does not prove that
  // the item still exists.
  QList<TypeReservationUrl> FReservations;
  QList<TypeLiaisonCertificat> FLiaisons;
  QList<TypeInfosServiceNT> FServices;
  // Holds the single waiting message, its text and its kind; no value means the place is free. The
  // first one posted wins: if an information (3) is waiting when an error (0) is posted, the error
  // is dropped. It has to be emptied once shown, or later messages would be refused.
  std::optional<std::pair<String, Byte>> FMessage;

  // The control pointers from here on have no initial value, unlike FAttente, so each has to be
  // set before its accessor or a method uses it. Adding a control means adding its creation too,
  // as a forgotten one would hold an indeterminate address and not null.
  TPageControl* FOnglets;
  TTabSheet* FOngletReservations;
  TTabSheet* FOngletLiaisons;
  TTabSheet* FOngletServices;
  TZvLabel* FLabelExplicationReservations;
  TZvSkinListe* FGrilleReservations;
  TZvSkinListe* FGrilleLiaisons;
  TZvSkinListe* FGrilleServices;
  // These lists are declared after the grids and are members of the derived class, so they are
  // destroyed before the base class's destructor runs. They can still refer to the frame's grids
  // until then, provided nothing deletes the grids earlier.
  std::unique_ptr<TListeTextes> FListeReservations;
  std::unique_ptr<TListeTextes> FListeLiaisons;
  std::unique_ptr<TListeTextes> FListeServices;
  TZvButton* FBtnReserver;
  TZvButton* FBtnModifierDroits;
  TZvButton* FBtnSupprimerReservation;
  TZvNumericEdit* FEdPortTcp;
  TZvCheckBox* FCbHote;
  TZvEdit* FEdHote;
  TZvCheckBox* FCbDefautIpV4;
  TZvCheckBox* FCbDefautIpV6;
  TZvButton* FBtnCreerLiaisons;
  TZvButton* FBtnSupprimerLiaison;
  TZvButton* FBtnImport;
  TZvButton* FBtnLancer;
  TZvButton* FBtnArreter;
  TZvButton* FBtnSupprimer;
  // The actions exist beside the three buttons for the same operations, and the pop-up menu is
  // built from them. A change in what is allowed for a service has to reach both, so that the menu
  // and the buttons agree.
  TActionList* FActionsServices;
  TAction* FActionLancer;
  TAction* FActionArreter;
  TAction* FActionSupprimer;
  TZvPopupMenu* FMenuServices;
  TZvLabel* FLabelContenuDescription;
  TZvEdit* FEditExecutable;
  TZvButton* FBtnFermer;
};
