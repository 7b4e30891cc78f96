// The service parameters of a server of the product, and the requests of one service operation that the
// program hands to its carrier of machine-administration requests.
#include "serveurs/servicesnt/DemandesServiceWindows.h"
#include "serveurs/servicesnt/ParametresServiceNTStd.h"
#include "serveurs/servicesnt/ParametresServicesNTMultiServeurInfosXFCG.h"

#include "application/ImplInformationApplication.h"
#include "noyau/calcul/MethodesMathematique.h"
#include "support/ExecutantConfigAdminWindowsEssai.h"
#include "support/Leve.h"

namespace {

// The CRC of this text, 6D4C300F, is written out in the relay's expected name and title, so a
// change here means computing both again.
const String Identifiant = u"{11111111-2222-3333-4444-555555555555}"_s;

// Only the version varies between tests. The service names use its first two numbers, so {2026, 0,
// 1} gives "20260" and the third number does not show.
IRef<IInformationApplication> Information(std::initializer_list<Cardinal> AVersion) {
  return IRef<IInformationApplication>(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create(AVersion),
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
}

// A kind whose title suffix is its own, as the Part's multi-server parameters leave it to each kind.
class TParametresEssai final : public TParametresServicesNTMultiServeur {
  NORVIK_CLASSE(TParametresEssai, TParametresServicesNTMultiServeur);

public:
  // "P" begins the service name, A and B are the dependencies and "compte" is the login. ATexte is
  // what tells two servers of one kind apart: the base class takes from it both the CRC in the
  // names and the -Serveur argument.
  TParametresEssai(IInformationApplication& AInformation, const String& ATexte)
      : TParametresServicesNTMultiServeur(AInformation, ATexte, u"P"_s, u"Titre"_s, u"Description"_s,
                                          u"/opt/norvik/serveur"_s, {u"A"_s, u"B"_s}, u"compte"_s) {}
  // Given bare: the base class sets it between the version and the CRC and adds the spaces and
  // parentheses, as in "Titre 20260 suffixe (...)".
  String GetSuffixeTitre() override { return u"suffixe"_s; }

protected:
  // Protected, so code outside the class can neither declare one as a local variable nor delete
  // it: instances come from Creer and are held by an IRef.
  ~TParametresEssai() override = default;
};

}  // namespace

TEST(ParametresServicesNT, UnServeurParmiPlusieurs) {
  const IRef<IInformationApplication> LInformation = Information({2026, 0, 1});
  const IRef<IParametresServicesNT> Parametres(Creer<TParametresEssai>(*LInformation, u"T"_s));
  // Hexadecimal without padding, so a CRC that starts with zeros gives fewer than eight digits.
  // The expected name must be built in the same way.
  const String Crc = u"%1"_s.arg(TMethodesMathematique::Crc32_Old(u"T"_s), 0, 16).toUpper();
  EXPECT_EQ(Parametres->GetIdentifiant(), u"P20260Service"_s + Crc);
  // The same argument exists in two forms. The text starts with a space, so that it can follow a
  // program's path directly, and quotes the value; the list below holds the bare value, to be
  // quoted by whoever joins it.
  EXPECT_EQ(Parametres->GetParametresLigneDeCommande(), u" -Serveur \"T\""_s);
  EXPECT_EQ(Parametres->GetArguments(), (QStringList{u"-Serveur"_s, u"T"_s}));
  EXPECT_EQ(Parametres->GetTitre(), u"Titre 20260 suffixe ("_s + Crc + u")"_s);
  EXPECT_EQ(Parametres->GetDependances(), (QStringList{u"A"_s, u"B"_s}));
  EXPECT_EQ(Parametres->GetLogin(), u"compte"_s);
}

TEST(ParametresServicesNT, NomsDuServiceDUnRelais) {
  // The second number, 0x100, shows as 1 in the names below ("20261"), so what counts there is the
  // part above its low byte.
  const IRef<IInformationApplication> LInformation = Information({2026, 0x100, 3});
  const IRef<IParametresServicesNT> Parametres =
      ParametresServiceRelaisKiv(*LInformation, Identifiant, u"/opt/kiv/relais"_s);
  // Flattens the parameters object into a TypeDefinitionServiceNT, the same structure that a
  // service request carries.
  const TypeDefinitionServiceNT Definition = DefinitionServiceNT(*Parametres);
  EXPECT_EQ(Definition.Nom, u"RelaisKIV20261Service6D4C300F"_s);
  // "<label> <major1><major2> <suffix>", the suffix " (%x)" of the identifier's CRC.
  EXPECT_EQ(Definition.Titre, u"Relais KIV 20261  (6D4C300F)"_s);
  EXPECT_EQ(Definition.Description, u"Service du Relais KIV"_s);
  EXPECT_EQ(Definition.CheminExecutable, u"/opt/kiv/relais"_s);
  EXPECT_EQ(Definition.Arguments, (QStringList{u"-Serveur"_s, Identifiant}));
  EXPECT_TRUE(Definition.Compte.isEmpty());
  EXPECT_EQ(Parametres->GetParametresLigneDeCommande(), u" -Serveur \""_s + Identifiant + u"\""_s);
}

// The text crosses between quotes on the service's command line.
TEST(ParametresServicesNT, TexteDistinctifRefuse) {
  const IRef<IInformationApplication> LInformation = Information({2026, 0, 1});
  // A quote would end the value of -Serveur "..." early and let the rest be read as further
  // arguments. DEL (0x7F) counts as a control character although it lies outside the range below
  // 0x20. The refusal comes while the parameters are built, before any getter is called.
  for (const String& Texte : {u"a\"b"_s, u"\""_s, u"a\nb"_s, u"a\tb"_s, String(QChar(0x7F))})
    EXPECT_LEVE(ParametresServiceRelaisKiv(*LInformation, Texte, u"/opt/kiv/relais"_s), EGestionServicesNT,
                Contient(u"ni guillemet ni caractère de contrôle"_s));
}

TEST(ParametresServicesNT, NomDeServiceSeul) {
  // A bare name leaves all the rest empty instead of filling in defaults. That is what lets a
  // creation from such an object be refused for want of a program.
  const IRef<IParametresServicesNT> Parametres(Creer<TParametresServiceNTStd>(u"Nom"_s));
  EXPECT_EQ(Parametres->GetIdentifiant(), u"Nom"_s);
  for (const String& Texte : {Parametres->GetTitre(), Parametres->GetDescription(), Parametres->GetExecutable(),
                              Parametres->GetParametresLigneDeCommande(), Parametres->GetLogin()})
    EXPECT_TRUE(Texte.isEmpty());
  EXPECT_TRUE(Parametres->GetArguments().isEmpty());
  EXPECT_TRUE(Parametres->GetDependances().isEmpty());
}

// Each routine hands one request to the carrier: its title, its flags, the operation, and the service's
// values; the routines on a bare name name no application.
TEST(DemandesServiceWindows, UneDemandeParOperation) {
  using enum TypeGenreActionServiceWindows;
  // Acts as the carrier for as long as it lives and keeps each request in Demandes, so it has to
  // exist before the first call below.
  const TEnregistrementExecutantEssai Executant(nullptr);
  const IRef<IInformationApplication> LInformation = Information({2026, 0x100, 3});
  const IRef<IParametresServicesNT> Relais =
      ParametresServiceRelaisKiv(*LInformation, Identifiant, u"/opt/kiv/relais"_s);
  // The three flags are silent mode, no success message, and start after creation. The last one is
  // not a field of the request: it chooses between GASW_CreationDemarrage and GASW_Creation.
  DemanderInstallationServiceWindows(*Relais, u"Relais KIV"_s, false, true, true);
  DemanderInstallationServiceWindows(*Relais, u"Relais KIV"_s, true, false, false);
  DemanderSuppressionServiceWindows(u"S"_s, true, false);
  DemanderDemarrageServiceWindows(u"S"_s, false, false);
  DemanderArretServiceWindows(u"S"_s, false, true);

  // The rows must stay in the order of the calls above, since requests and expectations are
  // matched by index.
  const struct {
    TypeGenreActionServiceWindows Action;
    bool Silencieux;
    bool SansReussite;
    String Nom;
    String Application;
  } Attendues[] = {{GASW_CreationDemarrage, false, true, Relais->GetIdentifiant(), u"Relais KIV"_s},
                   {GASW_Creation, true, false, Relais->GetIdentifiant(), u"Relais KIV"_s},
                   {GASW_Suppression, true, false, u"S"_s, String()},
                   {GASW_Demarrage, false, false, u"S"_s, String()},
                   {GASW_Arret, false, true, u"S"_s, String()}};
  // Stops the test if a request is missing; otherwise the loop would index past the end of
  // Demandes.
  ASSERT_EQ(Executant->Demandes.size(), std::size(Attendues));
  for (std::size_t I = 0; I < std::size(Attendues); ++I) {
    const TypeParamConfigAdminWindows& Demande = Executant->Demandes[I];
    SCOPED_TRACE(I);
    EXPECT_EQ(Demande.Titre, u"Gestion des services Windows"_s);
    EXPECT_TRUE(Demande.Affichages.EstVide());
    // The two flags differ in four of the five rows, so exchanging them on the way would be
    // noticed.
    EXPECT_EQ(Demande.ModeSilencieux, Attendues[I].Silencieux);
    EXPECT_EQ(Demande.SansMessageReussite, Attendues[I].SansReussite);
    EXPECT_EQ(Demande.ServiceWindows.Action, Attendues[I].Action);
    EXPECT_EQ(Demande.ServiceWindows.Definition.Nom, Attendues[I].Nom);
    EXPECT_EQ(Demande.ServiceWindows.NomApplication, Attendues[I].Application);
  }
  // This refers to an element inside Demandes: a further request recorded from here on could move
  // the elements and leave it dangling.
  const TypeDefinitionServiceNT& Creation = Executant->Demandes[0].ServiceWindows.Definition;
  EXPECT_EQ(Creation.Titre, Relais->GetTitre());
  EXPECT_EQ(Creation.Description, u"Service du Relais KIV"_s);
  EXPECT_EQ(Creation.CheminExecutable, u"/opt/kiv/relais"_s);
  EXPECT_EQ(Creation.Arguments, Relais->GetArguments());
  // Request 2 is the deletion. Only the name identifies the service there, and the program stays
  // empty.
  EXPECT_TRUE(Executant->Demandes[2].ServiceWindows.Definition.CheminExecutable.isEmpty());
}

// A creation without a program goes nowhere; without a carrier, nothing is done silently.
TEST(DemandesServiceWindows, Refus) {
  {
    // The inner block limits the life of this carrier. Once it is left, no carrier remains for the
    // last check of the test.
    const TEnregistrementExecutantEssai Executant(nullptr);
    const IRef<IParametresServicesNT> SansProgramme(Creer<TParametresServiceNTStd>(u"S"_s));
    // The program is required whether or not a start is asked for along with the creation.
    for (const bool Demarrer : {false, true})
      EXPECT_LEVE(DemanderInstallationServiceWindows(*SansProgramme, String(), false, false, Demarrer),
                  EGestionServicesNT, u"Chemin de l'exécutable du service Windows non renseigné"_s);
    // The refusal comes before the carrier is called, so no incomplete request reaches it.
    EXPECT_TRUE(Executant->Demandes.empty());
  }
  // With no carrier the routine throws, so a caller cannot take the absence of an effect for
  // success.
  EXPECT_THROW(DemanderArretServiceWindows(u"S"_s, false, false), Exception);
}
