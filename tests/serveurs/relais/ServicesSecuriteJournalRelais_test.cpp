// The wire identity of the relay's security, journal and application-administration services: GUID and
// methods in declared order (a method is known by its number on the wire).

#include "objets/InterfacesInvocablesNoyau.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/relais/services/ServiceFournisseurJournalEvenements.h"
#include "serveurs/relais/services/ServiceSecuriteServeurTCP.h"
#include "support/EnvironnementMetaInfos.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Registers the meta-information set-up as a GoogleTest global environment, during static
// initialisation, so that it runs before the test; GoogleTest takes ownership of the pointer. The
// test then declares the invocable interfaces, reads each service's method names through Methodes
// and compares them with lists written out by hand. Last, it looks at two signatures by method
// number.
[[maybe_unused]] testing::Environment* const GMetaInfos =
    testing::AddGlobalTestEnvironment(new TEnvironnementMetaInfos<&DeclarerMetaInfosServeurs>);

// Gives the names in number order, the first at number 3, so that comparing whole lists catches a
// method added, removed, renamed or moved.
QStringList Methodes(const TGUID& AGuid) {
  const IRef<IInfoServiceInvocable> Description = ServiceInvocable(AGuid).Description;
  QStringList Noms;
  // The three first are IInterface's.
  for (Integer I = 3; I < Description->GetNombreMethodes(); ++I)
    Noms << Description->GetMethode(I)->Nom;
  return Noms;
}

TEST(ServicesSecuriteJournalRelais, GuidsEtOrdreDesMethodes) {
  DeclarerInterfacesInvocables();
  const struct {
    TGUID Guid;
    // The GUID as literal text: the lookup uses the interface's own IID, so only this comparison
    // notices that the IID has changed.
    QString Texte;
    QStringList Noms;
  } CCas[] = {
      {IServiceSecuriteServeurTCP::IID,
       u"{40F51CBA-5ED6-4DF6-8A5E-F9C779446FA2}"_s,
       {u"GetModePasDeBlackListage"_s, u"GetModeBlackListageMachine"_s, u"GetListePostesConnectes"_s,
        u"GetDatesSaturation"_s, u"GetNiveauSecurite"_s, u"GetParametres"_s, u"SetModePasDeBlackListage"_s,
        u"SetModeBlackListageMachine"_s, u"SetNiveauSecurite"_s, u"SetOptionsSecurite"_s,
        u"SetInterdictionApplication"_s, u"SetBlocsIpBlacklistage"_s, u"EffacerBlackList"_s}},
      {IServiceFournisseurJournalEvenements::IID,
       u"{5631F680-77E0-45A2-BD3A-6F8AC326EC38}"_s,
       {u"GetJournal"_s, u"GetExtractionJournal"_s, u"GetJournalServeurAnnexe"_s}},
      {IServiceAdministrationApplicatifServeur::IID,
       u"{FC1D84A2-E778-405E-9634-58BD2834E883}"_s,
       {u"StopperApplication"_s, u"AffecterLibelles"_s, u"GetConfigRapportErreur"_s, u"SetConfigRapportErreur"_s,
        u"GenererException"_s}},
  };
  for (const auto& LCas : CCas) {
    SCOPED_TRACE(LCas.Texte.toStdString());
    EXPECT_EQ(GUIDToString(LCas.Guid), LCas.Texte);
    EXPECT_EQ(Methodes(LCas.Guid), LCas.Noms);
  }
  // GetParametres gives six values out; the categories travel as a const open array (after the result).
  const IRef<IInfoServiceInvocable> Securite = ServiceInvocable(IServiceSecuriteServeurTCP::IID).Description;
  // Method 8 is GetParametres: 3 for IInterface plus its index 5 in the list above. A method
  // inserted before it would shift this number too.
  EXPECT_EQ(Securite->GetMethode(8)->GetNombreParametres(), 6);
  TInfoParametreServiceInvocable* const Categories =
      ServiceInvocable(IServiceFournisseurJournalEvenements::IID).Description->GetMethode(3)->GetParametre(1);
  // Parameter 1 of GetJournal, the first method after IInterface's; the serializer is identified
  // by its runtime class name, reached by a cast to TObject.
  EXPECT_EQ(dynamic_cast<TObject*>(Categories->Serialisateur())->ClassName(),
            u"TSerialisateurParametreTableauOuvert"_s);
}

}  // namespace
