// The shared declarations: every unit is included here, so that each compiles on its own terms.
#include "noyau/interfaces/I_AccesseurEspacesModesDeLogin.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "noyau/interfaces/I_AutomateClient.h"
#include "noyau/interfaces/I_CallbackServiceAsynchrone.h"
#include "objets/invocation/I_CallbackStatutOperation.h"
#include "noyau/interfaces/I_ClientRectAtypique.h"
#include "noyau/interfaces/I_ContexteExecution.h"
#include "noyau/interfaces/I_ControleFacadeEdition.h"
#include "noyau/interfaces/I_ControleurActiviteUtilisateur.h"
#include "noyau/interfaces/I_DiagnostiqueurReseau.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/interfaces/I_ExtracteurJournalEvenement.h"
#include "noyau/interfaces/I_FichierVacances.h"
#include "noyau/interfaces/I_FournisseurNumeroClient.h"
#include "noyau/interfaces/I_FournisseurUrlSecondaires.h"
#include "noyau/interfaces/I_GenreEspaceAdaptateur.h"
#include "noyau/interfaces/I_GestionArretApp.h"
#include "noyau/interfaces/I_GestionConnexionServeur.h"
#include "noyau/interfaces/I_GestionInstancesApplication.h"
#include "noyau/interfaces/I_GestionMessagesEvenementsReseau.h"
#include "noyau/interfaces/I_GestionSecurisationCompteServeur.h"
#include "noyau/interfaces/I_GestionVerificationMDPReseau.h"
#include "noyau/interfaces/I_GestionnaireReponsesServicesInvocables.h"
#include "noyau/interfaces/I_InformationsSessionClientHttp.h"
#include "noyau/interfaces/I_InfosLancementApplicatif.h"
#include "noyau/interfaces/I_JournalInvocationsServices.h"
#include "noyau/interfaces/I_MonsieurFiche.h"
#include "noyau/interfaces/I_NotifieurChangementPUtil.h"
#include "noyau/interfaces/I_PersistanceEtatActivationCorrecteur.h"
#include "noyau/threads/I_Progressable.h"
#include "noyau/interfaces/I_RequeteFenetreDesactivable.h"
#include "noyau/interfaces/I_ResultatEnvoiCourriersHtml.h"
#include "noyau/interfaces/I_SmartSearch.h"
#include "noyau/interfaces/I_TaskbarNotifications.h"
#include "noyau/interfaces/NotifAS_AdministrationApplicatifServeur.h"
#include "noyau/interfaces/ServiceAdministrationApplicatifServeur.h"
#include "noyau/types/Type_Acces.h"
#include "noyau/types/Type_AffranchissementMailevaNorvik.h"
#include "noyau/types/Type_ChoixNotation.h"
#include "noyau/types/Type_Claim.h"
#include "noyau/types/Type_CommIp.h"
#include "noyau/types/Type_ConnexionServeur.h"
#include "noyau/types/Type_DelegationAuthentification.h"
#include "noyau/types/Type_DestinataireDocument.h"
#include "noyau/types/Type_ElementJSON.h"
#include "noyau/types/Type_EnteteReponse.h"
#include "noyau/types/Type_ErreurAuthentification.h"
#include "noyau/types/Type_GenreBaseDemandee.h"
#include "noyau/types/Type_GenreConfigProxyClientsHttp.h"
#include "noyau/types/Type_GenreProcess.h"
#include "noyau/types/Type_HttpVariable.h"
#include "noyau/types/Type_ModeDeLogin.h"
#include "noyau/types/Type_ModeDeconnexionApplicatif.h"
#include "noyau/types/Type_OptionBaseJointe.h"
#include "noyau/types/Type_OptionsEmail.h"
#include "noyau/types/Type_OrdinalEspace.h"
#include "noyau/types/Type_ParametreInterdictionApplication.h"
#include "noyau/types/Type_ParametreSecuriteClientServeur.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "noyau/types/Type_ProduitNorvik.h"
#include "noyau/types/Type_ScenarioOAuth.h"
#include "noyau/types/Type_StatutContactServeur.h"
#include "noyau/types/Type_XmlEtatNoeud.h"
#include "noyau/types/TypesTransfertNorvik.h"
#include "noyau/types/Types_SessionUtilisateur.h"
#include "noyau/threads/ZvPatience.h"
#include "noyau/threads/ZvProgressionTypes.h"
#include "objets/metainfo/DescriptionTypes.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSet>
#include <QStringList>

#include <type_traits>

namespace {

// Compares each record's description with a table of field names, nominal offsets and total size.
// Names and offsets are gathered in the order of Champs, so moving a field in a declaration fails
// here even when the size stays the same.
TEST(Declarations, EnregistrementsChampsDansLOrdre) {
  struct Cas {
    PTypeInfo Type;
    QStringList Noms;
    // Nominal offsets, counted with the nominal size of each field and not with its C++ size: a
    // string takes 8 bytes here, whatever QString occupies in memory.
    QList<Integer> Offsets;
    Integer Taille;
  };
  // Gaps in the offsets are alignment padding. In TypeInfosMessageReseau the port at 16 is
  // followed by a string that must start on a multiple of 8, hence 24; Options at 40 is followed
  // by filler up to 48, so that the size is a multiple of 8 too. In TypeDestinataireDocument,
  // EnvoyerMail at 56 pushes AdresseMail to 64 in the same way, while Rang and the last field sit
  // together at 136 and 140. A new field must be entered in both lists, and may shift all the
  // offsets after it.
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
       {u"Genre"_s,       u"NumeroDestinataire"_s,
        u"Nom"_s,         u"Prenom"_s,
        u"Civilite"_s,    u"Nom2"_s,
        u"Prenom2"_s,     u"Civilite2"_s,
        u"EnvoyerMail"_s, u"AdresseMail"_s,
        u"Adresse1"_s,    u"Adresse2"_s,
        u"Adresse3"_s,    u"Adresse4"_s,
        u"CodePostal"_s,  u"Ville"_s,
        u"Province"_s,    u"Pays"_s,
        u"Rang"_s,        u"Destinataire2AAfficherEnPremier"_s},
       {0, 4, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 140},
       144},
  };
  for (const Cas& UnCas : LCas) {
    QStringList LNoms;
    QList<Integer> LOffsets;
    for (const TChampType& Champ : UnCas.Type->Champs) {
      LNoms.append(QString::fromUtf8(Champ.Nom));
      // The nominal offset is the one to collect: Champ.Offset holds the C++ position, which can
      // differ as soon as a string comes earlier in the record.
      LOffsets.append(Champ.OffsetNominal);
    }
    // Whole lists are compared, so a missing or additional field fails as well as a misplaced one.
    EXPECT_EQ(LNoms, UnCas.Noms);
    EXPECT_EQ(LOffsets, UnCas.Offsets) << UnCas.Type->Nom;
    // Tested apart from the offsets, because padding after the last field shows in the total
    // alone: the last field of TypeInfosMessageReseau starts at 40, yet the record takes 48.
    EXPECT_EQ(UnCas.Type->TailleNominale, UnCas.Taille) << UnCas.Type->Nom;
  }
}

// Holds the size of each set in bytes, both as stored and as computed from the range of its
// elements. Adding a constant to an enumeration changes these figures once its ordinal needs
// another byte.
TEST(Declarations, TaillesDesEnsembles) {
  struct Cas {
    PTypeInfo Type;
    // Stockee is checked against TailleNominale, Calculee against TailleEnsemble without rounding.
    // They differ when the computed size is 3, which is stored as 4; a computed size of 5 is
    // stored as 5.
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
  for (const Cas& UnCas : LCas) {
    // Checked first because TailleEnsemble answers 0 for a type that is not a set, which would
    // make the size failures below harder to understand.
    EXPECT_EQ(UnCas.Type->Kind, TTypeKind::tkSet);
    EXPECT_EQ(UnCas.Type->TailleNominale, UnCas.Stockee) << UnCas.Type->Nom;
    // One bit per possible element, in whole bytes: 18 elements need 18 bits, which fit in 3 bytes
    // and not in 2.
    EXPECT_EQ(TailleEnsemble(UnCas.Type, false), UnCas.Calculee) << UnCas.Type->Nom;
  }
}

// Pins ordinals by sampling: for each row, the highest value of the enumeration and the name found
// at one chosen ordinal. A constant inserted before the sampled one shifts its name, and one added
// at the end raises the maximum. Two constants swapped elsewhere go unnoticed, so an ordinal that
// matters needs a row of its own.
TEST(Declarations, OrdinauxDesEnumerations) {
  struct Cas {
    PTypeInfo Type;
    // The highest ordinal, not the number of constants: a maximum of 12 means thirteen values when
    // they start at 0 without gaps.
    Int64 Max;
    Int64 Ordinal;
    QString Nom;
  };
  // An enumeration may have several rows, as TypeModeDeconnexionApplicatif does for 9 and 11.
  // Where Max and Ordinal are equal, as with 32 and 32, the row names the last constant.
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
  for (const Cas& UnCas : LCas) {
    EXPECT_EQ(UnCas.Type->MaxValue, UnCas.Max) << UnCas.Type->Nom;
    // The lookup goes from number to name, so a wrong ordinal shows the name that took its place,
    // or an empty string when it lies past the end.
    EXPECT_EQ(NomEnum(UnCas.Type, UnCas.Ordinal), UnCas.Nom);
  }
}

// Verifies that the listed interfaces all have different identifiers, none of them being that of
// IInterface.
TEST(Declarations, IdentitesDesInterfaces) {
  // The list is kept by hand: an interface absent from it is not covered, and one entered twice
  // fails the test like a real duplicate.
  const QList<TGUID> Identites = {IAccesseurEspacesModesDeLogin::IID,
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
                                  IGestionSecurisationCompteServeur::IID,
                                  IGestionVerificationMDPReseau::IID,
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
  // A set drops repeated texts, so its size is the number of distinct identifiers.
  QSet<QString> Textes;
  for (const TGUID& Identite : Identites)
    Textes.insert(GUIDToString(Identite));
  // Also catches a derived interface that declares no IID. C++ name lookup would then find the
  // base's: without its own, IFabriqueProgressionAsyncLocale::IID would be that of
  // IFabriqueProgressionAsync, and the set would be one short.
  EXPECT_EQ(Textes.size(), Identites.size());
  // Covers what the count cannot see: a single interface that inherits the identifier of
  // IInterface would still be unique in the list.
  EXPECT_FALSE(Textes.contains(GUIDToString(IInterface::IID)));
  // Pins one identifier to its exact text, braces and capitals included, since the checks above
  // would accept any set of distinct values.
  EXPECT_EQ(GUIDToString(IDossierSpecial::IID), u"{97D44588-E77B-4674-AF7C-41BC63C241CF}"_s);
  // Settled at compile time: if the inheritance is lost, the whole unit stops building.
  static_assert(std::is_base_of_v<IFabriqueProgressionAsync, IFabriqueProgressionAsyncLocale>);
}

}  // namespace
