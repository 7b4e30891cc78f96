// The wire identity of the relay's services that the console calls: each GUID and its methods in declared
// order, since a method travels by its number.

#include "serveurs/relais/ServicesAdministrationRelais.h"

#include <gtest/gtest.h>

namespace {

// Compares the services registered for the console with a table written out by hand. The test
// declares the services, finds each description by its GUID, then checks its name, its number of
// methods and the name at each number. The table's GUIDs are literals, so a change in the
// declarations cannot change the expected values with it.
struct TServiceAttendu {
  TGUID Guid;
  const char16_t* Nom;
  // Holds the service's own methods, without the three of IInterface that come first in each
  // description.
  QStringList Methodes;
};

TEST(ServicesRelais, GuidsEtOrdreDesMethodes) {
  // Declared before the loop, which looks the descriptions up by GUID.
  DeclarerServicesAdministrationRelais();
  const TServiceAttendu Attendus[] = {
      {TGUID::De("{497BE0B5-AA1F-464C-B49F-CBF9EF9B8997}"),
       u"IServiceASConnexionServeurSecondaire",
       {u"GetParametresConnexion"_s, u"GetInfosEtatConnexionServeur"_s, u"InitialiserParametres"_s,
        u"SetAdresseIpServeur"_s, u"SetPortTcpServeur"_s, u"SeConnecterAuServeur"_s, u"SeDeconnecterDuServeur"_s}},
      {TGUID::De("{7DA33016-53D4-44B8-B752-4D9FB8F47976}"),
       u"IServiceASConfCommunication",
       {u"GetInfos"_s, u"SetActiverUDP"_s, u"SetPortUDP"_s, u"SetAdresseGroupeMulticast"_s, u"SetPortTCP"_s,
        u"SetIPv6"_s, u"SetAdresseEcoute"_s}},
      {TGUID::De("{4CEA81F9-F8FC-43DB-8CB4-2288F56B4762}"),
       u"IServiceASAdministrationDistance",
       {u"InitialiserParametres"_s, u"GetParametresAdministration"_s, u"SetParametresAdministration"_s,
        u"AffecterBlocsIpAutorisees"_s}},
      {TGUID::De("{142AC0E3-9632-46A9-A82F-A212121C106A}"),
       u"IServiceASConfigMaj",
       {u"GetInformations"_s, u"SetParam"_s, u"SetMeilleureVersion"_s, u"ChercherDerniereVersionEx"_s,
        u"VersionDisponible"_s, u"TelechargerVersion"_s, u"NombreAutresClientsDeMemeExecutable"_s,
        u"InstallerVersion"_s, u"ServiceTelechargementAccessible"_s, u"DroitDEcrireDans"_s, u"GetJournal"_s,
        u"ArretPossiblePourDemandeMaj"_s, u"Demarrer"_s, u"AttendreConnexionServiceMaj"_s, u"MajProgrammee"_s}},
      {TGUID::De("{515466C2-8F10-4456-A893-DC85B95C1558}"),
       u"IServiceInfosServeur",
       {u"GetInfosClientsConnectes"_s, u"DeconnecterClientConnecte"_s, u"DemanderInfosClients"_s,
        u"NombreClientsConnectes"_s, u"GetModeExclusifServeur"_s, u"SetNotifInfosClients"_s,
        u"GetIdentServeurDonnees"_s}},
      {TGUID::De("{92081C60-C2B5-49D0-905F-819B45ED7DA6}"), u"INotifInfosClients", {u"DemandeInfosClients"_s}},
  };
  for (const auto& [Guid, Nom, Methodes] : Attendus) {
    SCOPED_TRACE(QString::fromUtf16(Nom).toStdString());
    const IRef<IInfoServiceInvocable>& Description = ServiceInvocable(Guid).Description;
    EXPECT_EQ(Description->GetNomService(), QString::fromUtf16(Nom));
    // An exact count also catches a method added at the end, which the loop below would not see;
    // it is an ASSERT because that loop indexes up to this count. IServiceASConfCommunication
    // lists 7 names, so 10 methods are expected.
    ASSERT_EQ(Description->GetNombreMethodes(), 3 + Methodes.size());
    // SetPortUDP, at index 2 of its list, must be method 5; a method inserted before it would make
    // it 6 and fail here.
    for (qsizetype I = 0; I < Methodes.size(); ++I)
      EXPECT_EQ(Description->GetMethode(Integer(3 + I))->Nom, Methodes[I]) << "méthode " << 3 + I;
  }
}

}  // namespace
