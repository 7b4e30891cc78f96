// The set of servers in the remote-list mode against the stand-in relay: the names of the list are resolved
// away from the main thread, again at each connection attempt, and a name that does not resolve says why.

#include "serveurs/ensemble/GestionServeursAdministres.h"

#include "ServicesRelaisEssai.h"

#include "application/IdentiteApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "application/PersistanceParametresApplicatif.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "support/BoucleQtTest.h"
#include "support/CommunicationEssai.h"
#include "support/RelaisEssai.h"

#include <QFile>

namespace {

class ServeursADistanceRelaisEssai : public TEssaiCommunication {
protected:
  void SetUp() override {
    ApplicationQtNoyau();
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosServeurs();
    DeclarerServicesRelaisEssai();
    Differe = ::Creer<TGestionTraitementDiffere>([] { return false; });
  }
  void TearDown() override {
    Gestion = nullptr;
    Differe->Arreter();
    Differe = nullptr;
    TEssaiCommunication::TearDown();
  }

  // The console's parameter file with the remote list on, one entry per host and port.
  void CreerAvecListe(const QList<std::pair<String, Word>>& AServeurs) {
    String Xml;
    for (const auto& [Hote, Port] : AServeurs)
      Xml += u"<SERVEUR><NOMDOMAINE>%1</NOMDOMAINE><PORTTCP>%2</PORTTCP><NOM>%1</NOM><DESCRIPTION></DESCRIPTION>"
             "<FAMILLEADRESSERETENUE>0</FAMILLEADRESSERETENUE><ADRESSERETENUE></ADRESSERETENUE></SERVEUR>"_s.arg(Hote)
                 .arg(Port);
    QFile Fichier(Environnement.Chemin(u"console.xcfg"_s));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write((u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\"><LISTESERVEURSADMINADISTANCE>"
                   "<ACTIVE>true</ACTIVE><SERVEURS>"_s +
                   Xml + u"</SERVEURS></LISTESERVEURSADMINADISTANCE></ROOT>"_s)
                      .toUtf8());
    Fichier.close();
    const IRef<IInformationApplication> Information = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, GetVersionExecutable(),
        GetPlateformeExecutable(), TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
    const IRef<ISurchargeRepertoiresWindows> Surcharges(::Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Environnement.Chemin(u"donnees"_s));
    const IRef<IPersistanceParametresApplicatif> Persistance(::Creer<TPersistanceParametresApplicatif>(
        Environnement.Chemin(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
    Liste = ::Creer<TListeServeursAdministresADistance>(Persistance, Differe, QList<Word>{});
    Gestion = ::Creer<TGestionServeursAdministres>(
        ::Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(Attente, CreerIdentiteApplication(*Information),
                                                                 Differe, Information),
        NomBaseTubesSignalement(*Information), 100, TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{},
        Liste, Differe, Information, Attente,
        IRef<IDossierSpecial>(::Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get())), nullptr);
  }

  IRef<IGestionTraitementDiffere> Differe;
  IRef<IListeServeursAdministresADistance> Liste;
  IRef<TGestionServeursAdministres> Gestion;
};

}  // namespace

// Twenty names that never resolve before the stand-in: each says why it is out of reach, the stand-in is
// reached all the same, a server added later is not held up by its name, and a name is asked again at the
// next attempt.
TEST_F(ServeursADistanceRelaisEssai, LesNomsSontResolusHorsDuFilPrincipal) {
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisListe"_s);
  QList<std::pair<String, Word>> Serveurs;
  for (Integer I = 0; I < 20; ++I)
    Serveurs.append({u"hote-%1.invalid"_s.arg(I), 8193});
  Serveurs.append({u"127.0.0.1"_s, Relais.Port()});
  CreerAvecListe(Serveurs);
  ASSERT_TRUE(Gestion->Charger({}));
  const std::vector<TGestionServeurAdministreSignale*> Ensemble = Gestion->GetServeurs();
  ASSERT_EQ(Ensemble.size(), 21u);
  TGestionServeurAdministreSignale* const Joignable = Ensemble.back();
  const auto TousRepondus = [&] {
    if (!Joignable->EstConnecte()) return false;
    for (std::size_t I = 0; I + 1 < Ensemble.size(); ++I)
      if (Ensemble[I]->GetDerniereErreurConnexion().isEmpty()) return false;
    return true;
  };
  ASSERT_TRUE(Servir(TousRepondus));
  EXPECT_TRUE(
      Ensemble[7]->GetDerniereErreurConnexion().startsWith(u"Échec de la résolution DNS du nom \"hote-7.invalid\""_s))
      << Ensemble[7]->GetDerniereErreurConnexion().toStdString();
  EXPECT_FALSE(Ensemble[7]->EstConnecte());

  // One more, added later: its addition does not wait for its name, whose answer comes afterwards.
  TypeServeurAdministreADistance Nouveau;
  Nouveau.AdresseServeur = u"nouveau.invalid"_s;
  Nouveau.PortServeur = 8193;
  const String Identifiant = Liste->AjouterServeur(Nouveau);
  auto* const LDiffere = static_cast<TGestionTraitementDiffere*>(Differe.Get());
  LDiffere->ExecuterFile(0);
  LDiffere->ExecuterFile(1);
  TGestionServeurAdministreSignale* const Ajoute = Gestion->GetServeur(Identifiant);
  ASSERT_NE(Ajoute, nullptr);
  EXPECT_EQ(Ajoute->GetDerniereErreurConnexion(), String());
  EXPECT_TRUE(Servir([&] { return Ajoute->GetDerniereErreurConnexion().contains(u"nouveau.invalid"_s); }));

  // Forgotten, the reason comes back with the next attempt's own resolution.
  Ensemble[7]->SurErreur(String());
  EXPECT_TRUE(Servir([&] { return !Ensemble[7]->GetDerniereErreurConnexion().isEmpty(); }));
}
