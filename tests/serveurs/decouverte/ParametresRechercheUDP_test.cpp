/*
 * Tests the search parameters a console keeps in its configuration file: the UDP port and the IPv4
 * and IPv6 multicast groups. The fixture writes or reads the raw file in a temporary folder, and
 * builds parameter objects over that same file to see what they load, replace and save. A last
 * test checks the address ranges accepted for the groups.
 */
#include "serveurs/decouverte/ParametresRechercheUDP.h"

#include "communication/adresses/AdressesIp.h"
#include "serveurs/decouverte/AdresseMulticast.h"
#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <QFile>

namespace {

class TParametresRechercheUDPEssai : public TEssaiDossierTemporaire {
protected:
  // Each call makes a new persistence object over the same path, so two parameter objects share
  // their state only through the file.
  IRef<IPersistanceParametresApplicatif> Persistance() {
    return IRef<IPersistanceParametresApplicatif>(Creer<TPersistanceParametresApplicatif>(
        Chemin(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
  }

  // A file whose node holds AEnfants.
  void EcrireNoeud(const String& AEnfants) {
    // Opening with WriteOnly truncates the file, so each call replaces the node left by the
    // previous case.
    QFile Fichier(Chemin(u"console.xcfg"_s));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write((u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\"><PARAMETRESCONNEXIONSCLIENT>"_s +
                   AEnfants + u"</PARAMETRESCONNEXIONSCLIENT></ROOT>"_s)
                      .toUtf8());
  }

  // A file that cannot be opened reads as an empty string, so checks that a node is absent also
  // hold when nothing was ever written.
  String Fichier() {
    QFile LFichier(Chemin(u"console.xcfg"_s));
    return LFichier.open(QIODevice::ReadOnly) ? String::fromUtf8(LFichier.readAll()) : String();
  }

  // A member named plainly Creer would hide the Creer template that this body calls.
  IRef<IParametresRechercheUDP> Creer_() {
    return IRef<IParametresRechercheUDP>(Creer<TParametresRechercheUDP>(
        Persistance(), TypeParametresRechercheUDPClient::Create(PortDecouverteParDefaut)));
  }
};

}  // namespace

TEST_F(TParametresRechercheUDPEssai, ValeursParDefautSansNoeudEtSansEcriture) {
  const IRef<IParametresRechercheUDP> Parametres = Creer_();
  const TypeParametresRechercheUDPClient Courants = Parametres->GetParametresCourants();
  EXPECT_EQ(Courants.PortUDP, 55200);
  EXPECT_EQ(AdresseIpEnChaine(Courants.AdresseMulticastIPv4, TypeFormatIPv6::fiCompact), u"239.192.0.48"_s);
  EXPECT_EQ(AdresseIpEnChaine(Courants.AdresseMulticastIPv6, TypeFormatIPv6::fiCompact), u"ff88::30"_s);
  EXPECT_FALSE(Fichier().contains(u"PARAMETRESCONNEXIONSCLIENT"_s));
}

// A port that is not a number discards the whole node, valid group included, while a group out of
// range keeps port 1234 and falls back on the default group. Both cases rewrite the file. Port
// 65537 is cut to 16 bits, 65537 - 65536 = 1, and counts as valid, so nothing is rewritten.
TEST_F(TParametresRechercheUDPEssai, NoeudLuEtValeursEcartees) {
  const struct {
    const char* Cas;
    String Enfants;
    Word Port;
    String GroupeV4;
    bool Reecrit;
  } Cas[] = {
      {"valeurs correctes",
       u"<PORTUDPSERVEUR>1234</PORTUDPSERVEUR><ADRESSEGROUPEMULTICASTV4>230.0.0.1</ADRESSEGROUPEMULTICASTV4>"_s, 1234,
       u"230.0.0.1"_s, false},
      {"groupe hors plage",
       u"<PORTUDPSERVEUR>1234</PORTUDPSERVEUR>"
       "<ADRESSEGROUPEMULTICASTV4>192.168.1.1</ADRESSEGROUPEMULTICASTV4>"_s,
       1234, u"239.192.0.48"_s, true},
      {"port qui n'est pas un nombre",
       u"<PORTUDPSERVEUR>abc</PORTUDPSERVEUR><ADRESSEGROUPEMULTICASTV4>230.0.0.1</ADRESSEGROUPEMULTICASTV4>"_s, 55200,
       u"239.192.0.48"_s, true},
      {"port pris sur 16 bits", u"<PORTUDPSERVEUR>65537</PORTUDPSERVEUR>"_s, 1, u"239.192.0.48"_s, false},
  };
  for (const auto& LCas : Cas) {
    EcrireNoeud(LCas.Enfants);
    const TypeParametresRechercheUDPClient Courants = Creer_()->GetParametresCourants();
    EXPECT_EQ(Courants.PortUDP, LCas.Port) << LCas.Cas;
    EXPECT_EQ(AdresseIpEnChaine(Courants.AdresseMulticastIPv4, TypeFormatIPv6::fiCompact), LCas.GroupeV4) << LCas.Cas;
    // No row supplies the IPv6 group, so finding its default in the file shows that the parameters
    // were written back.
    EXPECT_EQ(Fichier().contains(u"ff88::30"_s), LCas.Reecrit) << LCas.Cas;
  }
}

TEST_F(TParametresRechercheUDPEssai, ModificationsEcritesSeulementQuandEllesChangent) {
  const IRef<IParametresRechercheUDP> Parametres = Creer_();
  // Setting the values already in force must not create the node; the first real change, to the
  // IPv6 group below, does.
  Parametres->SetPortUDP(55200);
  Parametres->SetAdresseMulticastIPv4(ChaineEnAdresseIp(u"239.192.0.48"_s));
  EXPECT_FALSE(Fichier().contains(u"PARAMETRESCONNEXIONSCLIENT"_s));
  Parametres->SetAdresseMulticastIPv6(ChaineEnAdresseIp(u"ff02::1"_s));
  EXPECT_TRUE(Fichier().contains(u"<ADRESSEGROUPEMULTICASTV6>ff02::1</ADRESSEGROUPEMULTICASTV6>"_s));
  Parametres->SetPortUDP(4000);
  // A second object reads the file again, which proves that the changes were saved and not just
  // held in memory.
  const TypeParametresRechercheUDPClient Relus = Creer_()->GetParametresCourants();
  EXPECT_EQ(Relus.PortUDP, 4000);
  EXPECT_EQ(AdresseIpEnChaine(Relus.AdresseMulticastIPv6, TypeFormatIPv6::fiCompact), u"ff02::1"_s);
  // The setters change the current parameters and leave the defaults alone.
  EXPECT_EQ(Parametres->GetParametresParDefaut(), TypeParametresRechercheUDPClient::Create(55200));
}

TEST(AdresseMulticast, Plages) {
  EXPECT_NO_THROW(VerifierAdresseMulticastIPv4(ChaineEnAdresseIp(u"230.0.0.1"_s)));
  EXPECT_NO_THROW(VerifierAdresseMulticastIPv4(ChaineEnAdresseIp(u"224.0.0.0"_s)));
  EXPECT_LEVE(VerifierAdresseMulticastIPv4(ChaineEnAdresseIp(u"240.0.0.1"_s)), Exception,
              u"L'adresse du groupe multicast doit être dans la plage d'adresses IP 224.0.0.0 - 239.255.255.255."_s);
  EXPECT_LEVE(VerifierAdresseMulticastIPv4(ChaineEnAdresseIp(u"ff02::1"_s)), Exception,
              CommencePar(u"L'adresse du groupe multicast"_s));
  EXPECT_NO_THROW(VerifierAdresseMulticastIPv6(ChaineEnAdresseIp(u"ff00::"_s)));
  EXPECT_LEVE(VerifierAdresseMulticastIPv6(ChaineEnAdresseIp(u"fe80::1"_s)), Exception,
              u"L'adresse du groupe multicast doit être dans la plage d'adresses IP ff00:: - "
              "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff."_s);
}
