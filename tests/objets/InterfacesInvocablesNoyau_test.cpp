/*
 * Checks the descriptions of the invocable interfaces and then real calls made through them. A
 * call on a client proxy goes to the test invoker, which hands it to the list of server proxies,
 * and the matching one calls the single server object of the fixture. Tests compare what the
 * client gets with what that object recorded. The declarations must run before any description or
 * proxy is requested, so they are made once for the suite.
 */
#include "objets/InterfacesInvocablesNoyau.h"

#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/options/ServiceASOptionsDynamiquesServeur.h"
#include "objets/invocation/DeclarationsMetaInfosInvocation.h"
#include "support/InvocateurEssai.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class TOptionsServeur final : public TImplemente<TObjetInterfacable, IServiceASOptionsDynamiquesServeur,
                                                 IServiceAdministrationApplicatifServeur> {
  NORVIK_CLASSE(TOptionsServeur, TObjetInterfacable);
  TOptionsServeur() : TImplemente(true) {}

  String GetFluxXML() override { return u"<root/>"_s; }
  void SetFluxXML(const String& AFluxXML, std::span<const String> AOptionsASauvegarder,
                  std::span<const String> AFichiersOptionsASupprimer) override {
    // The spans are only views of the caller's strings, so their contents are copied here, each
    // list joined into one text that is easy to compare.
    Recu = {AFluxXML, QStringList(AOptionsASauvegarder.begin(), AOptionsASauvegarder.end()).join(u','),
            QStringList(AFichiersOptionsASupprimer.begin(), AFichiersOptionsASupprimer.end()).join(u',')};
  }
  void StopperApplication() override {}
  void AffecterLibelles(const String&, const String&) override {}
  bool GetConfigRapportErreur() override { return RapportAuto; }
  void SetConfigRapportErreur(bool AActiveAuto) override { RapportAuto = AActiveAuto; }
  void GenererException() override { throw Exception(u"demandée"_s); }

  QStringList Recu;
  bool RapportAuto = false;
};

class InterfacesInvocablesNoyau : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    DeclarerMetaInfosInvocation();
    DeclarerMetaInfosExceptionSerialisable();
    DeclarerInterfacesInvocables();
  }

  // Builds both ends for one interface: a server proxy bound to FServeur and a client proxy whose
  // invoker knows the list. Calling it for a second interface adds another server proxy to the
  // same list, in front of the same object.
  template <class I>
  IRef<I> Client() {
    const auto Servi = CreerProxyGenerique<I>(0xFFFFFFFF, false);
    Servi->SetService(FServeur->CommeInterface());
    FListeServeur.AjouterProxy(Servi);
    const auto LProxy = CreerProxyGenerique<I>(0xFFFFFFFF, false);
    LProxy->SetInvocateur(Creer<TInvocateurEssai>(FListeServeur));
    return Interroger<I>(LProxy->CommeInterface());
  }

  TListeProxiesServicesInvocables FListeServeur;
  IRef<TOptionsServeur> FServeur = Creer<TOptionsServeur>();
};

TEST_F(InterfacesInvocablesNoyau, LesDescriptionsSuiventLesDeclarations) {
  // Methods are numbered from 0 and three come before the interface's own, so number 3 is the
  // first one declared by it. The administration service thus has 3 + 5 = 8 methods and the
  // options service 3 + 2 = 5.
  const struct {
    TGUID Guid;
    Integer NombreMethodes;
    const char* Methode3;
  } CCas[] = {
      {IFabriqueProgressionAsync::IID, 13, "Instancier"},
      {IServiceAdministrationApplicatifServeur::IID, 8, "StopperApplication"},
      {INotifieurCSAdministrationApplicatifServeur::IID, 4, "SurChangementsLibelles"},
      {IServiceASOptionsDynamiquesServeur::IID, 5, "GetFluxXML"},
  };
  for (const auto& LCas : CCas) {
    // Adds the row's method name to a failure message, since the checks in the loop share the same
    // lines.
    SCOPED_TRACE(LCas.Methode3);
    const IRef<IInfoServiceInvocable> Description = ServiceInvocable(LCas.Guid).Description;
    EXPECT_EQ(Description->GetNombreMethodes(), LCas.NombreMethodes);
    EXPECT_EQ(Description->GetMethode(3)->Nom, QString::fromLatin1(LCas.Methode3));
  }
  // A GUID travels as a record of 16 bytes; the names of the option sets as const open arrays.
  EXPECT_EQ(ServiceInvocable(IFabriqueProgressionAsync::IID).Description->GetMethode(3)->GetParametre(0)->Taille(), 16);
  // Method 4 is SetFluxXML and its parameter 1 the list of options to save, which travels towards
  // the server only.
  TInfoParametreServiceInvocable* const Options =
      ServiceInvocable(IServiceASOptionsDynamiquesServeur::IID).Description->GetMethode(4)->GetParametre(1);
  EXPECT_EQ(dynamic_cast<TObject*>(Options->Serialisateur())->ClassName(), u"TSerialisateurParametreTableauOuvert"_s);
  EXPECT_EQ(Options->Modes, TypeModesParametre{TypeModeParametre::mpEntrant});
}

TEST_F(InterfacesInvocablesNoyau, LesAppelsPassentParLesOctets) {
  const IRef<IServiceASOptionsDynamiquesServeur> Options = Client<IServiceASOptionsDynamiquesServeur>();
  EXPECT_EQ(Options->GetFluxXML(), u"<root/>"_s);
  const String Sauvegarder[] = {u"Connexion"_s, u"Publication"_s};
  Options->SetFluxXML(u"<root/>"_s, Sauvegarder, {});
  // The order of the names is kept, and the empty list arrives as a list without elements, whose
  // joined text equals an empty string.
  EXPECT_EQ(FServeur->Recu, (QStringList{u"<root/>"_s, u"Connexion,Publication"_s, QString()}));

  const IRef<IServiceAdministrationApplicatifServeur> Administration =
      Client<IServiceAdministrationApplicatifServeur>();
  // The value is read back by a separate call, so it must have reached the server object.
  Administration->SetConfigRapportErreur(true);
  EXPECT_TRUE(Administration->GetConfigRapportErreur());
  // The server throws a plain Exception; the client receives it as the serialisable class that
  // stands for it.
  EXPECT_THROW(Administration->GenererException(), EExceptionRendueSerialisable);
}

}  // namespace
