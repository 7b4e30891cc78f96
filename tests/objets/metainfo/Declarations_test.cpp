// The shared declarations: every unit is included here, so that each compiles on its own terms.
#include "noyau/I_AccesseurEspacesModesDeLogin.h"
#include "noyau/I_Actualisable.h"
#include "noyau/I_AutomateClient.h"
#include "noyau/I_CallbackServiceAsynchrone.h"
#include "noyau/I_CallbackStatutOperation.h"
#include "noyau/I_ClientRectAtypique.h"
#include "noyau/I_ContexteExecution.h"
#include "noyau/I_ControleFacadeEdition.h"
#include "noyau/I_ControleurActiviteUtilisateur.h"
#include "noyau/I_DiagnostiqueurReseau.h"
#include "noyau/I_DossierSpecial.h"
#include "noyau/I_ExtracteurJournalEvenement.h"
#include "noyau/I_FichierVacances.h"
#include "noyau/I_FournisseurNumeroClient.h"
#include "noyau/I_FournisseurUrlSecondaires.h"
#include "noyau/I_GenreEspaceAdaptateur.h"
#include "noyau/I_GestionArretApp.h"
#include "noyau/I_GestionConnexionServeur.h"
#include "noyau/I_GestionInstancesApplication.h"
#include "noyau/I_GestionMessagesEvenementsReseau.h"
#include "noyau/I_GestionnaireReponsesServicesInvocables.h"
#include "noyau/I_InformationsSessionClientHttp.h"
#include "noyau/I_InfosLancementApplicatif.h"
#include "noyau/I_JournalInvocationsServices.h"
#include "noyau/I_MonsieurFiche.h"
#include "noyau/I_NotifieurChangementPUtil.h"
#include "noyau/I_PersistanceEtatActivationCorrecteur.h"
#include "noyau/I_Progressable.h"
#include "noyau/I_RequeteFenetreDesactivable.h"
#include "noyau/I_ResultatEnvoiCourriersHtml.h"
#include "noyau/I_SmartSearch.h"
#include "noyau/I_TaskbarNotifications.h"
#include "noyau/NotifAS_AdministrationApplicatifServeur.h"
#include "noyau/ServiceAdministrationApplicatifServeur.h"
#include "noyau/Type_Acces.h"
#include "noyau/Type_AffranchissementMailevaNorvik.h"
#include "noyau/Type_ChoixNotation.h"
#include "noyau/Type_Claim.h"
#include "noyau/Type_CommIp.h"
#include "noyau/Type_ConnexionServeur.h"
#include "noyau/Type_DelegationAuthentification.h"
#include "noyau/Type_DestinataireDocument.h"
#include "noyau/Type_ElementJSON.h"
#include "noyau/Type_EnteteReponse.h"
#include "noyau/Type_ErreurAuthentification.h"
#include "noyau/Type_GenreBaseDemandee.h"
#include "noyau/Type_GenreConfigProxyClientsHttp.h"
#include "noyau/Type_GenreProcess.h"
#include "noyau/Type_HttpVariable.h"
#include "noyau/Type_ModeDeLogin.h"
#include "noyau/Type_ModeDeconnexionApplicatif.h"
#include "noyau/Type_OptionBaseJointe.h"
#include "noyau/Type_OptionsEmail.h"
#include "noyau/Type_OrdinalEspace.h"
#include "noyau/Type_ParametreInterdictionApplication.h"
#include "noyau/Type_ParametreSecuriteClientServeur.h"
#include "noyau/Type_PaysDistribution.h"
#include "noyau/Type_ProduitNorvik.h"
#include "noyau/Type_ScenarioOAuth.h"
#include "noyau/Type_StatutContactServeur.h"
#include "noyau/Type_XmlEtatNoeud.h"
#include "noyau/TypesTransfertNorvik.h"
#include "noyau/Types_SessionUtilisateur.h"
#include "noyau/ZvPatience.h"
#include "noyau/ZvProgressionTypes.h"
#include "objets/DescriptionTypes.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSet>
#include <QStringList>

#include <type_traits>

namespace {

TEST(Declarations, EnregistrementsChampsDansLOrdre) {
  struct Cas {
    PTypeInfo Type;
    QStringList Noms;
    QList<Integer> Offsets;
    Integer Taille;
  };
  const Cas LCas[] = {
      {TypeInfo<TypeInfosMessageReseau>(),
       {u"Date"_s, u"AdresseIpServeur"_s, u"PortTCPServeur"_s, u"StrMessage"_s, u"StrTitre"_s, u"Options"_s},
       {0, 8, 16, 24, 32, 40},
       48},
      {TypeInfo<TypeElementJSON>(),
       {u"Numero"_s, u"OrdGenreTable"_s, u"Libelle"_s, u"Genre"_s, u"Position"_s},
       {0, 4, 8, 16, 20},
       24},
      {TypeInfo<TypeParametresConnexion>(), {u"AdresseIp"_s, u"PortTcp"_s}, {0, 8}, 16},
      {TypeInfo<TypeClaim>(), {u"Uri"_s, u"Description"_s}, {0, 8}, 16},
      {TypeInfo<TypeParametreInterdictionApplication>(), {u"FValeur"_s}, {0}, 4},
      {TypeInfo<TypeDestinataireDocument>(),
       {u"Genre"_s,    u"NumeroDestinataire"_s, u"Nom"_s,        u"Prenom"_s,   u"Civilite"_s,
        u"Nom2"_s,     u"Prenom2"_s,            u"Civilite2"_s,  u"EnvoyerMail"_s, u"AdresseMail"_s,
        u"Adresse1"_s, u"Adresse2"_s,           u"Adresse3"_s,   u"Adresse4"_s,  u"CodePostal"_s,
        u"Ville"_s,    u"Province"_s,           u"Pays"_s,       u"Rang"_s,      u"Destinataire2AAfficherEnPremier"_s},
       {0, 4, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 140},
       144},
  };
  for (const Cas& LUnCas : LCas) {
    QStringList LNoms;
    QList<Integer> LOffsets;
    for (const TChampType& LChamp : LUnCas.Type->Champs) {
      LNoms.append(QString::fromUtf8(LChamp.Nom));
      LOffsets.append(LChamp.OffsetNominal);
    }
    EXPECT_EQ(LNoms, LUnCas.Noms);
    EXPECT_EQ(LOffsets, LUnCas.Offsets) << LUnCas.Type->Nom;
    EXPECT_EQ(LUnCas.Type->TailleNominale, LUnCas.Taille) << LUnCas.Type->Nom;
  }
}

TEST(Declarations, TaillesDesEnsembles) {
  struct Cas {
    PTypeInfo Type;
    Integer Stockee;
    Integer Calculee;
  };
  // 18 products take 3 bytes, stored in 4 as the RTL does.
  const Cas LCas[] = {
      {TypeInfo<TypePaysDistributions>(), 2, 2},
      {TypeInfo<TypeProduitsNorvik>(), 4, 3},
      {TypeInfo<TypeListeErreursAuthentification>(), 5, 5},
      {TypeInfo<TZvPatienceOptions>(), 1, 1},
      {TypeInfo<TypeModesDeLogin>(), 1, 1},
      {TypeInfo<ListeXmlEtatNoeud>(), 1, 1},
      {TypeInfo<TProgressCaptions>(), 1, 1},
      {TypeInfo<TypeOptionsMessageReseau>(), 1, 1},
  };
  for (const Cas& LUnCas : LCas) {
    EXPECT_EQ(LUnCas.Type->Kind, TTypeKind::tkSet);
    EXPECT_EQ(LUnCas.Type->TailleNominale, LUnCas.Stockee) << LUnCas.Type->Nom;
    EXPECT_EQ(TailleEnsemble(LUnCas.Type, false), LUnCas.Calculee) << LUnCas.Type->Nom;
  }
}

TEST(Declarations, OrdinauxDesEnumerations) {
  struct Cas {
    PTypeInfo Type;
    Int64 Max;
    Int64 Ordinal;
    QString Nom;
  };
  const Cas LCas[] = {
      {TypeInfo<TypeModeDeconnexionApplicatif>(), 12, 9, u"MDA_ServeurNonConnecteAuControleur"_s},
      {TypeInfo<TypeModeDeconnexionApplicatif>(), 12, 11, u"MDA_BaseProduitNonExposee"_s},
      {TypeInfo<TypeHttpVariable>(), 27, 22, u"_TypeHttpJSON_Inutilise"_s},
      {TypeInfo<TypeEmailDestinataire>(), 32, 32, u"ED_ChargeContrat"_s},
      {TypeInfo<TypeErreurAuthentification>(), 37, 31, u"eEduConnect_Academie"_s},
      {TypeInfo<TypeProduitNorvik>(), 17, 2, u"PZV_KIV"_s},
      {TypeInfo<TypeParametreSecuriteClientServeur>(), 8, 7, u"ParametreSecurite_AdresseClient"_s},
      {TypeInfo<TypePaysDistribution>(), 9, 3, u"SUISSE"_s},
      {TypeInfo<TypeGenreProcess>(), 8, 5, u"GP_Relais"_s},
      {TypeInfo<TypeCompatibiliteApplications>(), 6, 3, u"CA_InstallationMillesimeObligatoire"_s},
      {TypeInfo<TypeNiveauDossierSpecial>(), 4, 4, u"NDS_AppliVersionnee"_s},
  };
  for (const Cas& LUnCas : LCas) {
    EXPECT_EQ(LUnCas.Type->MaxValue, LUnCas.Max) << LUnCas.Type->Nom;
    EXPECT_EQ(NomEnum(LUnCas.Type, LUnCas.Ordinal), LUnCas.Nom);
  }
}

TEST(Declarations, IdentitesDesInterfaces) {
  const QList<TGUID> LIdentites = {
      IAccesseurEspacesModesDeLogin::IID,
      IActualisable::IID,
      IAutomateClient::IID,
      ICallbackServiceAsynchrone::IID,
      ICallbackStatutOperation::IID,
      IClientRectAtypique::IID,
      IContexteExecution::IID,
      IControleFacadeEdition::IID,
      IAbonneChangementPolitiqueControleActiviteUtilisateur::IID,
      IControleurActiviteUtilisateur::IID,
      IDiagnostiqueurReseau::IID,
      IDossierSpecial::IID,
      IExtracteurJournalEvenement::IID,
      IFichierVacances::IID,
      IFournisseurNumeroClient::IID,
      IFournisseurUrlSecondaires::IID,
      IGenreEspaceAdaptateur::IID,
      IGestionArretApp::IID,
      IGestionConnexionServeur::IID,
      IGestionInstancesApplication::IID,
      IGestionMessagesEvenementsReseau::IID,
      IAbonneReponseServiceInvocable::IID,
      IGestionnaireReponsesServicesInvocables::IID,
      IInformationsSessionClientHttp::IID,
      IInfosLancementApplicatif::IID,
      IJournalInvocationsServices::IID,
      IMonsieurFiche::IID,
      INotifieurChangementPU::IID,
      IPersistanceEtatActivationCorrecteur::IID,
      IProgressable::IID,
      IRequeteFenetreDesactivable::IID,
      IResultatEnvoiCourriersHtml::IID,
      IAccesSmartSearch::IID,
      ITaskbarNotifications::IID,
      INotifieurCSAdministrationApplicatifServeur::IID,
      IServiceAdministrationApplicatifServeur::IID,
      IDroitAbonneChargementBase::IID,
      IProgression::IID,
      IFabriqueProgressionAsync::IID,
      IFabriqueProgressionAsyncLocale::IID,
      IFabriqueProgression::IID};
  QSet<QString> LTextes;
  for (const TGUID& LIdentite : LIdentites) LTextes.insert(GUIDToString(LIdentite));
  EXPECT_EQ(LTextes.size(), LIdentites.size());
  EXPECT_FALSE(LTextes.contains(GUIDToString(IInterface::IID)));
  EXPECT_EQ(GUIDToString(IDossierSpecial::IID), u"{97D44588-E77B-4674-AF7C-41BC63C241CF}"_s);
  static_assert(std::is_base_of_v<IFabriqueProgressionAsync, IFabriqueProgressionAsyncLocale>);
}

} // namespace
