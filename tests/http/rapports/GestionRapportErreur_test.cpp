#include "http/rapports/GestionRapportErreur.h"

#include "RapportsEssai.h"
#include "application/ImplInformationApplication.h"
#include "objets/xml/DomXml.h"
#include "objets/xml/XMLUtils.h"

namespace {

// Fills the keys it is given and records the window it was called for.
class TFournisseurEssai final : public TImplemente<TObjetInterfacable, IFournisseurInformationsRapportErreur> {
  NORVIK_CLASSE(TFournisseurEssai, TObjetInterfacable);

public:
  explicit TFournisseurEssai(QHash<String, String> AValeurs) : TImplemente(true), FValeurs(std::move(AValeurs)) {}
  void AjouterInformations(TInformationsRapportErreur* AInformations, TObject* AFicheEnvoi) override {
    AInformations->Valeurs.insert(FValeurs);
    Fiches << AFicheEnvoi;
  }
  QList<TObject*> Fiches;

protected:
  ~TFournisseurEssai() override = default;

private:
  QHash<String, String> FValeurs;
};

class TFournisseurEnEchec final : public TImplemente<TObjetInterfacable, IFournisseurInformationsRapportErreur> {
  NORVIK_CLASSE(TFournisseurEnEchec, TObjetInterfacable);

public:
  TFournisseurEnEchec() : TImplemente(true) {}
  void AjouterInformations(TInformationsRapportErreur*, TObject*) override { throw Exception(u"panne"_s); }

protected:
  ~TFournisseurEnEchec() override = default;
};

// The manager without its graphical form, which alone handles unhandled exceptions.
class TGestionRapportErreurEssai final : public TGestionRapportErreur {
  NORVIK_CLASSE(TGestionRapportErreurEssai, TGestionRapportErreur);

public:
  using TGestionRapportErreur::TGestionRapportErreur;
  void TraiterException(TObject*, const Exception&) override {}

protected:
  ~TGestionRapportErreurEssai() override = default;
};

class GestionRapportErreur : public TEssaiRapportsErreur {
protected:
  void SetUp() override {
    TEssaiRapportsErreur::SetUp();
    DeclarerMetaInfosGestionRapportErreur();
  }
  // Waits for the sending's thread and frees it, with the sessions it made and their engine's thread, before
  // the test's objects go: a pass of the idle services reports done whether the thread has ended or not, and a
  // thread left running at exit still uses the process's statics while they are destroyed.
  static void TerminerEnvois() { TServicesApplication::Finaliser(); }

  const IRef<IInformationApplication> FInformation = Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({4, 2}),
      TypePlateforme::win64, TypePaysDistribution::BELGIQUE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
};

// The report carries the application's identity, the error and what the providers still subscribed add, the
// texts of the open windows and monitors escaped once more; unknown keys are left out.
TEST_F(GestionRapportErreur, RapportAvecLesInformationsDesFournisseurs) {
  TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  OptionsCommunProduits().RapportErreurTest = {true, u"https://localhost:%1/rapport-erreur.php"_s.arg(Serveur.Port())};
  const IRef<TGestionRapportErreurEssai> Gestion =
      Creer<TGestionRapportErreurEssai>(FInformation.Get(), FSessions.Get());
  const IRef<TFournisseurEssai> Fiches = Creer<TFournisseurEssai>(QHash<String, String>{
      {u"FichesOuvertes"_s, u"Liste & détail"_s}, {u"AffichageCourant"_s, u"Relais"_s}, {u"Autre"_s, u"ignoré"_s}});
  const IRef<TFournisseurEssai> Retire = Creer<TFournisseurEssai>(QHash<String, String>{{u"Moniteurs"_s, u"retiré"_s}});
  Gestion->AjouterFournisseur(Fiches);
  Gestion->AjouterFournisseur(Retire);
  Gestion->RetirerFournisseur(Retire);
  // Any object stands for the window.
  const TPossede Fenetre(new TInformationsRapportErreur());
  TObject* const Fiche = Fenetre.Get();
  Gestion->EnvoyerRapport(u"EAccessViolation"_s, u"Violation d'accès"_s, u"admin-relais+1F2C"_s,
                          EncodeDateTime(2026, 3, 4, 10, 11, 12, 13), u"Après validation"_s, Fiche);
  const TServeurHttpEssai::TRapportRecu Recu = Serveur.RapportRecu(30000);
  TerminerEnvois();
  EXPECT_EQ(Fiches->Fiches, QList<TObject*>{Fiche});
  EXPECT_TRUE(Retire->Fiches.isEmpty());
  ASSERT_FALSE(Recu.Corps.isEmpty());
  EXPECT_TRUE(Recu.Corps.contains("<FichesOuvertes>Liste &amp;amp; détail</FichesOuvertes>"));
  const IDOMElement Racine = IDOMDocument::DepuisOctets(Recu.Corps).documentElement();
  const auto Valeur = [&](const QString& AChemin) { return TXMLUtils::ValeurTexte(Racine, AChemin, {}); };
  EXPECT_EQ(Valeur(u"IdentificationErreur/Produit/@PaysDistrib"_s), u"BE"_s);
  EXPECT_EQ(Valeur(u"IdentificationErreur/Produit/AdresseErreur"_s), u"admin-relais+1F2C"_s);
  EXPECT_EQ(Valeur(u"ClassName"_s), u"EAccessViolation"_s);
  EXPECT_EQ(Valeur(u"Commentaire"_s), u"Après validation"_s);
  EXPECT_EQ(Valeur(u"AffichageCourant"_s), u"Relais"_s);
  EXPECT_EQ(Valeur(u"Moniteurs"_s), String());
  EXPECT_TRUE(Valeur(u"DateMachine"_s).startsWith(u"2026-03-04T10:11:12.013"_s));
  EXPECT_FALSE(Recu.Corps.contains("ignoré"));
}

// A provider that fails does not stop the report.
TEST_F(GestionRapportErreur, FournisseurEnEchec) {
  TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  OptionsCommunProduits().RapportErreurTest = {true, u"https://localhost:%1/rapport-erreur.php"_s.arg(Serveur.Port())};
  const IRef<TGestionRapportErreurEssai> Gestion =
      Creer<TGestionRapportErreurEssai>(FInformation.Get(), FSessions.Get());
  Gestion->AjouterFournisseur(Creer<TFournisseurEnEchec>());
  Gestion->AjouterFournisseur(Creer<TFournisseurEssai>(QHash<String, String>{{u"Moniteurs"_s, u"2 écrans"_s}}));
  Gestion->EnvoyerRapport(u"Exception"_s, u"Erreur"_s, String(), Now(), String(), nullptr);
  const TServeurHttpEssai::TRapportRecu Recu = Serveur.RapportRecu(30000);
  TerminerEnvois();
  EXPECT_TRUE(Recu.Corps.contains("<Moniteurs>2 écrans</Moniteurs>"));
}

}  // namespace
