#pragma once
// The console's one registry of the servers it administers. It works in one of three modes, fixed at
// construction: the one remote server of the command line, the persisted list of remote servers, or the local
// servers of the machine-wide list, whose announcements it hears. It owns the server objects by identifier,
// removes them, launches a new local server, and tells its subscribers of each server added or removed. Main
// thread.

#include "application/GestionTraitementDiffere.h"
#include "application/I_InformationApplication.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "plateforme/RefFaible.h"
#include "serveurs/distants/I_ListeServeursAdministresADistance.h"
#include "serveurs/ensemble/ResolutionNomsServeurs.h"
#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"
#include "serveurs/locaux/SignalementServeursAdministrables.h"
#include "serveurs/serveur/InstanciateurGestionServeurAdministre.h"

#include <memory>
#include <vector>

inline constexpr TChaineRessource GestionServeurs_RS_AjouterRelais{u"Ajouter un relais ...",
                                                                   u"GestionServeurs_RS_AjouterRelais"};
inline constexpr TChaineRessource GestionServeurs_RS_ConfirmerSuppression{
    u"Confirmez-vous la suppression de ce serveur ?", u"GestionServeurs_RS_ConfirmerSuppression"};
inline constexpr TChaineRessource GestionServeurs_RS_ConfirmerSuppressionEtService{
    u"Confirmez-vous la suppression de ce serveur ainsi que le service windows associé ?",
    u"GestionServeurs_RS_ConfirmerSuppressionEtService"};
inline constexpr TChaineRessource GestionServeurs_RS_ConfirmerSuppressionDistance{
    u"Confirmez-vous la suppression de l'administration à distance de ce serveur ?",
    u"GestionServeurs_RS_ConfirmerSuppressionDistance"};
inline constexpr TChaineRessource GestionServeurs_RS_ListeLocaleNonModifiee_S{
    u"Le serveur a été retiré de la console, mais il reste inscrit dans la liste des serveurs locaux de la machine, "
    u"qui n'a pas pu être modifiée ; il y reparaîtra au prochain chargement de la liste.\r\n%s",
    u"GestionServeurs_RS_ListeLocaleNonModifiee_S"};
// The wait of the main thread for the machine's list when it removes a local server: a writer holds the lock
// for a few milliseconds only.
inline constexpr Int64 DelaiVerrouSuppressionServeurLocal = 1000;
inline constexpr TChaineRessource GestionServeurs_RS_ExecutableIntrouvable{
    u"Impossible de trouver un exécutable compatible.\r\nVeuillez réinstaller l'applicatif",
    u"GestionServeurs_RS_ExecutableIntrouvable"};
inline constexpr TChaineRessource GestionServeurs_RS_DemarrageApplication{
    u"Veuillez patienter pendant le démarrage de l'application", u"GestionServeurs_RS_DemarrageApplication"};

// The identifier of the command line's one remote server.
inline const String IdentifiantServeurLigneDeCommande = u"tcp"_s;
// How long a launched local server has to announce itself and accept the console, and the poll's step.
inline constexpr Int64 DelaiDemarrageServeurLocal = 15000;
inline constexpr Int64 PasAttenteDemarrageServeurLocal = 200;

// The set raises the first two; the server bar raises the third, through the set's invoker, when the user
// selects another entry.
NORVIK_INTERFACE_INVOCABLE(IAbonneGestionServeursAdministres, "{6B0C2E8D-47A1-4F3B-9E52-8D1F0A6C3B74}",
                           (void, SurAjoutServeur, (TGestionServeurAdministre*, AGestion))        //
                           (void, SurSuppressionServeur, (TGestionServeurAdministre*, AGestion))  //
                           (void, SurChangementServeurActif,
                            (TEntiteAdministrable*, AAncienneGestion)  //
                            (TEntiteAdministrable*, ANouvelleGestion)  //
                            (bool, ADeverrouiller)));

// The command line's request for one remote server ("AdminDistance").
struct TypeInfosAdministrationADistance {
  bool Active_MonoServeur = false;
  String AdresseServeur;
  Word PortServeur = 0;
};

// The questions and the command caption of the product.
struct TypeTextesGestionServeurs {
  String TitreMenuAjoutServeur;
  // Empty: no question before adding.
  String MessageConfirmationAjoutServeur;
  String MessageConfirmationSuppressionServeurSansSWin = GestionServeurs_RS_ConfirmerSuppression.Chaine();
  String MessageConfirmationSuppressionServeurAvecSWin = GestionServeurs_RS_ConfirmerSuppressionEtService.Chaine();
};

struct IGestionServeursAdministres : IInterface {
  static constexpr TGUID IID = TGUID::De("{2E7A9C41-5B3D-4F86-A0C2-7D19E4B58F06}");

  virtual TInvocateurMultiple<IAbonneGestionServeursAdministres> GetInvocateurAbonnes() = 0;
  // A snapshot, in the order the servers entered the set.
  virtual std::vector<TGestionServeurAdministreSignale*> GetServeurs() = 0;
  virtual bool ExisteServeur(const String& AIdentifiant) = 0;
  // Nil when absent.
  virtual TGestionServeurAdministreSignale* GetServeur(const String& AIdentifiant) = 0;
  // Fills the set; AEntite (the remote list's entry of the server bar, may be nil) is owned from now on. False
  // when the command line's server cannot be resolved: the error was shown and the caller ends the
  // application.
  virtual bool Charger(TPossede<TEntiteAdministrable> AEntite) = 0;
  virtual void SupprimerServeur(TGestionServeurAdministreSignale* AServeur, bool AConfirmer) = 0;
  // The command that adds a local server is enabled.
  virtual bool PeutAjouterServeur() = 0;
  // Installs and starts a new local server (AGuid, or a new GUID when empty), waits for it to announce
  // itself, then opens its labels dialog.
  virtual void LancerServeurLocal(const String& AGuid) = 0;
  virtual String GetTitreMenuAjoutServeur() = 0;
  // The full path of the server executable of the console's version and platform nearest to the console's
  // own; empty when none.
  virtual String GetExecutableServeurCompatible() = 0;
  // All false when absent.
  virtual TypeEtatServeurAdministre GetEtatServeur(const String& AIdentifiant) = 0;
  virtual TEntiteAdministrable* GetEntiteListeServeursADistance() = 0;
  // The local mode's machine-wide list; nil in the two remote modes.
  virtual TPersistanceInfosServeursAdministres* GetListeLocale() = 0;
  // Frees the servers without telling anyone, and closes the pipes of the announcements.
  virtual void Vider() = 0;

protected:
  ~IGestionServeursAdministres() = default;
};

class TGestionServeursAdministres final : public TImplemente<TObjetInterfacable, IGestionServeursAdministres> {
  NORVIK_CLASSE(TGestionServeursAdministres, TObjetInterfacable);

  // ABaseTubes: the base name of the announcement pipes; AListeDistante may be nil (no remote list);
  // AServices: the machine's services, nil where the console manages none.
  TGestionServeursAdministres(const IRef<IInstanciateurGestionServeurAdministre>& AInstanciateur,
                              const String& ABaseTubes, Integer ANombreMaximumServeurs,
                              const TypeTextesGestionServeurs& ATextes,
                              const TypeInfosAdministrationADistance& AAdministrationADistance,
                              const IRef<IListeServeursAdministresADistance>& AListeDistante,
                              const IRef<IGestionTraitementDiffere>& ATraitementDiffere,
                              const IRef<IInformationApplication>& AInformation, const IRef<IAttente>& AAttente,
                              const IRef<IDossierSpecial>& ADossiers, const IRef<IGestionServicesNT>& AServices);
  ~TGestionServeursAdministres() override;

  TInvocateurMultiple<IAbonneGestionServeursAdministres> GetInvocateurAbonnes() override { return FAbonnes; }
  std::vector<TGestionServeurAdministreSignale*> GetServeurs() override;
  bool ExisteServeur(const String& AIdentifiant) override { return GetServeur(AIdentifiant) != nullptr; }
  TGestionServeurAdministreSignale* GetServeur(const String& AIdentifiant) override;
  bool Charger(TPossede<TEntiteAdministrable> AEntite) override;
  void SupprimerServeur(TGestionServeurAdministreSignale* AServeur, bool AConfirmer) override;
  bool PeutAjouterServeur() override;
  void LancerServeurLocal(const String& AGuid) override;
  String GetTitreMenuAjoutServeur() override { return FTextes.TitreMenuAjoutServeur; }
  String GetExecutableServeurCompatible() override;
  TypeEtatServeurAdministre GetEtatServeur(const String& AIdentifiant) override;
  TEntiteAdministrable* GetEntiteListeServeursADistance() override { return FEntiteListeDistante.Get(); }
  void Vider() override;

  TPersistanceInfosServeursAdministres* GetListeLocale() override { return FListeLocale.Get(); }
  TGestionSignalementServeursAdministrables* GetSignalement() const { return FSignalement.Get(); }

  // Reads the machine-wide file again (the announcements' reload); the first reading tells no one.
  void ChargerServeursLocaux(bool AChargementInitial);
  // The remote list's notifications.
  void AjouterServeurListeADistance(const String& AIdentifiant, bool ADiffere);
  void ModifierServeurListeADistance(const String& AIdentifiant);
  void SupprimerServeurListeADistance(const String& AIdentifiant);

private:
  bool ListeDistanteActive() const;
  bool AjouterServeurADistance(const String& AAdresse, Word APort, const String& AIdentifiant, const String& ANom,
                               const String& ADescription, bool AAfficherErreurs);
  void SupprimerServeurLocal(const String& AIdentifiant, const String& ANomService, bool AConfirmer);
  void SupprimerServeurADistance(const String& AIdentifiant, bool AConfirmer);
  // Tells the subscribers, then frees the server.
  void Retirer(const String& AIdentifiant, bool ANotifier);
  // ATube: the pipe of a local server, empty for the others.
  void Ajouter(const String& AIdentifiant, TPossede<TGestionServeurAdministreSignale> AServeur, bool ANotifier,
               const String& ATube = String());
  // The connected server of that identifier; nil while there is none.
  TGestionServeurAdministreSignale* GetServeurDemarre(const String& AGuid);
  // A remote server's name, resolved again before each connection attempt, away from the main thread.
  struct TEtatResolution;
  bool PreparerConnexion(const String& AIdentifiant, const std::shared_ptr<TEtatResolution>& AEtat);
  void SurResolution(const String& AIdentifiant, TEtatResolution& AEtat, const TAdresseSocket& AAdresse,
                     const String& AErreur);
  // Gives the connector the address when it changed.
  void AppliquerAdresse(TGestionServeurAdministreSignale& AServeur, TEtatResolution& AEtat,
                        const TAdresseSocket& AAdresse);

  struct TEntree {
    String Identifiant;
    TPossede<TGestionServeurAdministreSignale> Serveur;
    String Tube;
  };

  const IRef<IInformationApplication> FInformation;
  const IRef<IAttente> FAttente;
  const IRef<IDossierSpecial> FDossiers;
  TPossede<TPersistanceInfosServeursAdministres> FListeLocale;
  const IRef<IInstanciateurGestionServeurAdministre> FInstanciateur;
  const IRef<IListeServeursAdministresADistance> FListeDistante;
  const IRef<IGestionTraitementDiffere> FTraitementDiffere;
  const IRef<IGestionServicesNT> FServices;
  const TypeInfosAdministrationADistance FAdministrationADistance;
  const Integer FNombreMaximumServeurs;
  const TypeTextesGestionServeurs FTextes;
  std::vector<TEntree> FServeurs;
  TPossede<TEntiteAdministrable> FEntiteListeDistante;
  TInvocateurMultiple<IAbonneGestionServeursAdministres> FAbonnes;
  IRef<TGestionSignalementServeursAdministrables> FSignalement;
  IRef<IAbonneListeServeursAdministresADistance> FAbonneListeDistante;
  std::unique_ptr<TResolutionNomsServeurs> FResolution;
  TCibleRefsFaibles<TGestionServeursAdministres> FCible{this};
};

// The set's invocable interface, after those of the server objects.
void DeclarerMetaInfosGestionServeursAdministres();
