// The console's two assistance providers without a connected server, and the customer-account action's rule.
// The providers over a connected relay are run with the whole console, against the stand-in relay.
#include "assistance/actions/FournisseursActionsAssistance.h"

#include "application/ImplInformationApplication.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreVisibiliteActionAssistance;

template <class T>
QStringList Visibles(const TypeActionsAssistance<T>& AActions) {
  QStringList Libelles;
  for (const TPossede<T>& Action : AActions)
    if (Action->Visibilite() != GVAA_Invisible) Libelles.append(Action->GetCaption());
  return Libelles;
}

IRef<IInformationApplication> Information(TypePaysDistribution APays) {
  return Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV,
                                        TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2024, 1}),
                                        TypePlateforme::win64, APays, TypeOrigineEnvironnementDeploiement::OED_Aucune);
}

}  // namespace

// The remote-server list offers help alone and asks nothing; a server that is not connected, help alone too, and
// never the update download.
TEST(FournisseursActionsAssistance, SansServeurConnecteLAideSeule) {
  const IRef<IFournisseurActionsAssistance> Liste =
      Creer<TFournisseurActionsAssistanceListeServeursADistance>(nullptr, u"Logo"_s);
  EXPECT_EQ(Liste->GetNomImage(), u"Logo"_s);
  EXPECT_EQ(Visibles(Liste->GetReponses()), QStringList({u"Base de connaissances"_s}));
  EXPECT_TRUE(Liste->GetServices().empty());
  EXPECT_FALSE(Liste->GetActionAccesEspaceClient());
  std::vector<TypeInfoImportante> Infos(1);
  String Message = u"ancien"_s;
  EXPECT_EQ(Liste->GetInfosAssistance(Infos, Message), TypeErreurAccesAssistance::eaaServiceIndisponible);
  EXPECT_TRUE(Infos.empty());
  EXPECT_TRUE(Message.isEmpty());

  const IRef<IFournisseurActionsAssistance> Serveur = Creer<TFournisseurActionsAssistanceAdminServeurOrx>(
      nullptr, u"Logo"_s, [](const auto&, const auto&, const auto&, const auto&) {});
  EXPECT_EQ(Visibles(Serveur->GetReponses()), QStringList({u"Base de connaissances"_s}));
  EXPECT_EQ(Serveur->GetServices().size(), 2u);
  EXPECT_TRUE(Visibles(Serveur->GetServices()).isEmpty());
}

// The customer account is offered only with a known customer number, and only in France, Italy and Switzerland.
TEST(FournisseursActionsAssistance, CompteEtablissementSelonPaysEtNumero) {
  using enum TypePaysDistribution;
  const struct {
    TypePaysDistribution Pays;
    String Numero;
    bool Visible;
  } Cas[] = {{FRANCE, u"C-1234"_s, true},    {ITALIE, u"C-1234"_s, true},     {SUISSE, u"C-1234"_s, true},
             {BELGIQUE, u"C-1234"_s, false}, {ALLEMAGNE, u"C-1234"_s, false}, {FRANCE, String(), false},
             {FRANCE, u"   "_s, false}};
  for (const auto& [Pays, Numero, Visible] : Cas) {
    TypeDonneesActionAssistanceCP Donnees;
    Donnees.InformationApplication = Information(Pays);
    Donnees.NumeroClient = Numero;
    const TPossede<TAAS_AccesEspaceClientCP> Action(new TAAS_AccesEspaceClientCP(Donnees, false));
    EXPECT_EQ(Action->Visibilite(), Visible ? GVAA_Visible : GVAA_Invisible)
        << int(Pays) << " '" << Numero.toStdString() << "'";
  }
}
