#pragma once
// The stand-in relay in its own process with one administrator, and the relay's server object logged in to it:
// the ground of the tests of a relay's pages. The boxes the pages show are kept, their questions answered.

#include "ServicesAdministrationRelaisEssai.h"
#include "ServicesRelaisEssai.h"
#include "support/ApplicationWidgets.h"
#include "support/CommunicationEssai.h"
#include "support/RelaisEssai.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/GestionTraitementDiffere.h"
#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "communication/DeclarationsMetaInfos.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"

#include <QFile>

// Errors as they are shown, informations marked "i:"; each question takes the next answer of Oui, no when none
// is left.
class TDialoguesPagesEssai final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialoguesPagesEssai, TObjetInterfacable);
  TDialoguesPagesEssai() : TImplemente(true) {}

  bool DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) override {
    ALogin = u"admin"_s;
    AMotDePasse = u"Mot2Passe"_s;
    return true;
  }
  bool SaisirNouvelUtilisateur(const String&, const String&, TypeOptionsGenerationMotDePasse, Integer,
                               IInformationApplication*, String&, String&, TypeLoginOffusque&,
                               TypeMotDePasseOffusque&) override {
    return false;
  }
  bool SaisirLibelles(String&, String&) override { return false; }
  void AfficherErreur(const String& AMessage) override { Affiches << AMessage; }
  void AfficherInformation(const String& AMessage, const String&) override { Affiches << u"i:"_s + AMessage; }
  bool PoserQuestion(const String& AMessage, const String&) override {
    Questions << AMessage;
    return !Oui.isEmpty() && Oui.takeFirst();
  }

  QStringList Affiches;
  QStringList Questions;
  QList<bool> Oui;
};

// The modal dialog and the in-place entry wait in the application's loop, as in the console.
class TAttenteFenetres {
public:
  TAttenteFenetres() {
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(FBoucle)));
  }
  ~TAttenteFenetres() { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); }
  TAttenteFenetres(const TAttenteFenetres&) = delete;
  TAttenteFenetres& operator=(const TAttenteFenetres&) = delete;

private:
  TBoucleApplication FBoucle;
};

enum class TypeVoie { Tcp, Tube };

class TEssaiPagesRelais : public TEssaiCommunication {
protected:
  void SetUp() override {
    ApplicationWidgets();
    Traitements = ::Creer<TGestionTraitementDiffere>([] { return false; });
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    DeclarerMetaInfosServeurs();
    DeclarerServicesAdministrationRelaisEssai();
    TSingletonDictionnaireExtensions::AjouterExtensions({IDialoguesServeur::IID},
                                                        IRef<IInterface>(Dialogues->CommeInterface()));
    QFile Comptes(Environnement.Chemin(u"comptes"_s));
    ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
    Comptes.write("admin:Mot2Passe\n");
    FichierComptes = Comptes.fileName();
  }
  void TearDown() override {
    Serveur = nullptr;
    Relais.reset();
    Traitements->Arreter();
    Traitements = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID);
    TEssaiCommunication::TearDown();
  }

  // The stand-in with the state AEtat (the JSON of its state file) on the pipe ATube and on a TCP port; the
  // relay's server object connected through AVoie and logged in.
  void DemarrerRelais(const QByteArray& AEtat, const QString& ATube, TypeVoie AVoie) {
    QFile Etat(Environnement.Chemin(u"etat.json"_s));
    ASSERT_TRUE(Etat.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Etat.write(AEtat);
    Etat.close();
    Relais = std::make_unique<TRelaisEssai>(ATube, QStringList{u"--comptes"_s, FichierComptes, u"--etat"_s,
                                                               Etat.fileName(), u"--version"_s, u"2024.1.0.5"_s});
    IRef<IFabriqueConnecteursServicesCommunication> Fabrique;
    if (AVoie == TypeVoie::Tube) {
      Fabrique = ::Creer<TFabriqueConnecteursClientsTubesNommes>(ATube);
    } else {
      TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
      SetPortAdresseIPv4(Adresse, Relais->Port());
      Fabrique = ::Creer<TFabriqueConnecteursClientsSockets>(Adresse);
    }
    const IRef<IInformationApplication> Console = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({2024, 1, 0, 7}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune);
    Serveur = TPossede<TGestionServeurAdministreRelais>(::Creer<TGestionServeurAdministreRelaisKiv>(
        Fabrique, u"relais"_s, nullptr, Traitements, Console, Attente, CreerIdentiteApplication(*Console)));
    Serveur->ActiverConnecteur();
    ASSERT_TRUE(Servir([&] { return Serveur->EstConnecte(); })) << Serveur->GetDerniereErreurConnexion().toStdString();
    ASSERT_TRUE(Serveur->SeLoguer()) << Dialogues->Affiches.join(u'\n').toStdString();
  }

  QString FichierComptes;
  std::unique_ptr<TRelaisEssai> Relais;
  IRef<IGestionTraitementDiffere> Traitements;
  IRef<TDialoguesPagesEssai> Dialogues = ::Creer<TDialoguesPagesEssai>();
  TPossede<TGestionServeurAdministreRelais> Serveur;
};
