/*
 * Prepares a console's set of servers without real servers behind it. SetUp makes what both modes
 * share: the deferred treatments, the application information and the folders. A test then calls
 * CreerServeurs or CreerServeursLocaux, which builds Persistance, then the remote list over it,
 * then Gestion over both, and loads the set. From there the test drains the treatments with
 * ExecuterTraitements and picks a server by its label with Serveur, which needs Gestion to exist.
 */
#pragma once
// For the tests of the console's windows: a real set of servers in the remote-list mode, whose servers are
// out of reach (a closed loopback port), or in the local mode, whose servers are silent; with its deferred
// treatments and the console's information.

#include "application/IdentiteApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "application/PersistanceParametresApplicatif.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "support/ApplicationWidgets.h"
#include "support/CommunicationEssai.h"

#include <QFile>

class TEssaiServeursDistants : public TEssaiCommunication {
protected:
  void SetUp() override {
    ApplicationWidgets();
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosServeurs();
    Differe = ::Creer<TGestionTraitementDiffere>([] { return false; });
    Information = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(),
        TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
    // The common data folder is redirected to "donnees" in the private environment, so that
    // Dossiers does not lead the test to the machine's own.
    const IRef<ISurchargeRepertoiresWindows> Surcharges(::Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Environnement.Chemin(u"donnees"_s));
    Dossiers = ::Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get());
  }
  void TearDown() override {
    // Users go before what they were built with: Gestion received the list and Differe, and the
    // list received Persistance and Differe. Differe is therefore stopped once these references
    // are dropped, and the base fixture is torn down last.
    Gestion = nullptr;
    ListeDistante = nullptr;
    Persistance = nullptr;
    Differe->Arreter();
    Differe = nullptr;
    TEssaiCommunication::TearDown();
  }

  // The set of the remote servers named ANoms, loaded; the list refuses APortsInterdits.
  void CreerServeurs(const QStringList& ANoms, const QList<Word>& APortsInterdits = {}) {
    // Names are inserted without XML escaping, so ANoms must not hold characters such as & or <.
    // The names A and B give two SERVEUR elements that differ in NOM alone.
    String Serveurs;
    for (const String& Nom : ANoms)
      Serveurs += u"<SERVEUR><NOMDOMAINE>127.0.0.1</NOMDOMAINE><PORTTCP>1</PORTTCP><NOM>%1</NOM><DESCRIPTION>d"
                  "</DESCRIPTION><FAMILLEADRESSERETENUE>0</FAMILLEADRESSERETENUE><ADRESSERETENUE></ADRESSERETENUE>"
                  "</SERVEUR>"_s.arg(Nom);
    QFile Fichier(Environnement.Chemin(u"console.xcfg"_s));
    // A failed assertion leaves this method, not the test that called it: Gestion is then still
    // unset and Serveur must not be called.
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write((u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\"><LISTESERVEURSADMINADISTANCE>"
                   "<ACTIVE>true</ACTIVE><SERVEURS>"_s +
                   Serveurs + u"</SERVEURS></LISTESERVEURSADMINADISTANCE></ROOT>"_s)
                      .toUtf8());
    // Closing flushes the buffered text; Persistance is given the same path just below, while
    // Fichier is still in scope.
    Fichier.close();
    Persistance = ::Creer<TPersistanceParametresApplicatif>(Environnement.Chemin(u"console.xcfg"_s), u"1"_s,
                                                            TypeNiveauDossierSpecial::NDS_Application);
    ListeDistante = IRef<IListeServeursAdministresADistance>(
        ::Creer<TListeServeursAdministresADistance>(Persistance, Differe, APortsInterdits));
    Gestion = ::Creer<TGestionServeursAdministres>(
        ::Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(Attente, CreerIdentiteApplication(*Information),
                                                                 Differe, Information),
        u"\\\\.\\pipe\\essai\\console"_s, 100, TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{},
        ListeDistante, Differe, Information, Attente, Dossiers, nullptr);
    ASSERT_TRUE(Gestion->Charger({}));
  }

  // The set of the local servers of the machine-wide file, each named after its system service, loaded; the
  // machine's services are the extension registry's.
  void CreerServeursLocaux(const QStringList& AServices) {
    // Same path as in CreerServeurs, but nothing is written to it here: the remote list gets
    // whatever the file already holds, if it exists.
    Persistance = ::Creer<TPersistanceParametresApplicatif>(Environnement.Chemin(u"console.xcfg"_s), u"1"_s,
                                                            TypeNiveauDossierSpecial::NDS_Application);
    ListeDistante = IRef<IListeServeursAdministresADistance>(
        ::Creer<TListeServeursAdministresADistance>(Persistance, Differe, QList<Word>{}));
    TypeTextesGestionServeurs Textes;
    Textes.TitreMenuAjoutServeur = GestionServeurs_RS_AjouterRelais.Chaine();
    Gestion = ::Creer<TGestionServeursAdministres>(
        ::Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(Attente, CreerIdentiteApplication(*Information),
                                                                 Differe, Information),
        u"\\\\.\\pipe\\essai\\locaux"_s, 100, Textes, TypeInfosAdministrationADistance{}, ListeDistante, Differe,
        Information, Attente, Dossiers, nullptr);
    // The servers are registered in the local list before Charger loads the set.
    for (qsizetype I = 0; I < AServices.size(); ++I) {
      TypeInfosServeurAdministre Serveur;
      Serveur.NomTubeNomme = u"\\\\.\\pipe\\essai\\"_s + AServices[I];
      Serveur.Nom = AServices[I];
      Serveur.IdentifiantServiceWindows = AServices[I];
      Serveur.CheminCompletExe = CheminExecutableCourant();
      // Version and platform are the console's own, so that the two agree.
      Serveur.Version = Information->GetVersion();
      Serveur.Plateforme = Information->GetPlateforme();
      // The index, padded to twelve decimal digits, keeps the GUIDs distinct: 0 ends in
      // 000000000000, 11 in 000000000011.
      Serveur.GUID = u"{00000000-0000-0000-0000-%1}"_s.arg(I, 12, 10, QChar(u'0'));
      Gestion->GetListeLocale()->EnregistrerServeur(Serveur);
    }
    ASSERT_TRUE(Gestion->Charger({}));
  }

  // Both queues of deferred treatments, until they are empty.
  void ExecuterTraitements() {
    // The cast holds because SetUp creates Differe as this very class.
    auto* const File = static_cast<TGestionTraitementDiffere*>(Differe.Get());
    // A treatment may queue another, hence the repeated passes. After 20 the loop gives up without
    // reporting anything, so treatments that keep requeuing themselves can remain.
    for (Integer Passe = 0; Passe < 20 && Differe->ContientTraitements(); ++Passe) {
      File->ExecuterFile(0);
      File->ExecuterFile(1);
    }
  }

  // The server named ANom; nil when absent.
  TGestionServeurAdministreSignale* Serveur(const String& ANom) const {
    // The whole label must match; among equal labels the first server wins.
    for (TGestionServeurAdministreSignale* const Serveur : Gestion->GetServeurs())
      if (Serveur->GetLibelle() == ANom) return Serveur;
    return nullptr;
  }

  // Members are destroyed in reverse order, so Gestion, declared last, goes first here too.
  IRef<IGestionTraitementDiffere> Differe;
  IRef<IInformationApplication> Information;
  IRef<IDossierSpecial> Dossiers;
  IRef<IPersistanceParametresApplicatif> Persistance;
  IRef<IListeServeursAdministresADistance> ListeDistante;
  IRef<TGestionServeursAdministres> Gestion;
};
