/*
 * Checks the conversion of socket addresses to and from text, the access to their ports and bytes,
 * the numbering of address families and name resolution. Texts are parsed into a sockaddr
 * structure for a given family and written back, so the expected strings show the normalised form.
 * Changing the port or the address bytes must leave the other one intact.
 */
#include "communication/adresses/AdressesSocket.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <netdb.h>
#include <netinet/in.h>

namespace {

String AllerRetour(int AFamille, const QString& ATexte) {
  return AdresseSocketEnChaine(AdresseSocketDepuisChaine(AFamille, ATexte));
}

}  // namespace

// Reading is laxer here than in ChaineEnAdresseIp: an empty IPv4 part counts as 0, so "1..3.4"
// becomes 1.0.3.4. Port 0 means no port and is not written, and the brackets round an IPv6 address
// go with it.
TEST(AdressesSocket, DepuisEtVersChaine) {
  const struct {
    int Famille;
    QString Texte;
    QString Attendu;
  } Cas[] = {
      {AF_INET, u"010.001.000.005"_s, u"10.1.0.5"_s},
      {AF_INET, u"1.2.3."_s, u"1.2.3.0"_s},
      {AF_INET, u"1..3.4"_s, u"1.0.3.4"_s},
      {AF_INET, u"127.0.0.1:0080"_s, u"127.0.0.1:80"_s},
      {AF_INET, u"127.0.0.1:0"_s, u"127.0.0.1"_s},
      {AF_INET6, u"::1"_s, u"::1"_s},
      {AF_INET6, u"[fe80::1%2]:8080"_s, u"[fe80::1%2]:8080"_s},
      {AF_INET6, u"[::1]"_s, u"::1"_s},
  };
  for (const auto& LCas : Cas)
    EXPECT_EQ(AllerRetour(LCas.Famille, LCas.Texte), LCas.Attendu) << LCas.Texte.toStdString();

  // Only the start of the message is compared, as the rest varies with the error. 65536 is one
  // more than a 16-bit port can hold.
  for (const auto& [Famille, Texte] : {std::pair{AF_INET, u"1.2.3.4:65536"_s},
                                       {AF_INET, u"serveur"_s},
                                       {AF_INET, u"1.2.3.4 x"_s},
                                       {AF_INET, u""_s},
                                       {AF_INET6, u"1.2.3.4"_s},
                                       {AF_INET6, u"[::1"_s},
                                       {AF_INET6, u"[::1]:x"_s},
                                       {AF_INET6, u"::1%x"_s},
                                       {AF_UNIX, u"/tmp/x"_s}})
    EXPECT_LEVE(AdresseSocketDepuisChaine(Famille, Texte), Exception,
                CommencePar(u"Adresse invalide (WSAStringToAddress, "_s))
        << Texte.toStdString();
  TAdresseSocket Autre{};
  Autre.ss_family = AF_UNIX;
  EXPECT_LEVE(AdresseSocketEnChaine(Autre), Exception, CommencePar(u"Adresse invalide (WSAAddressToString, "_s));
}

TEST(AdressesSocket, PortsEtFamilles) {
  TAdresseSocket V4 = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1:7000"_s);
  TAdresseSocket V6 = AdresseSocketDepuisChaine(AF_INET6, u"::1"_s);
  EXPECT_EQ(GetPortAdresseIPv4(V4), 7000);
  SetPortAdresseIPv6(V6, 443);
  EXPECT_EQ(GetPortAdresseIPv6(V6), 443);
  // Reads the raw field to check that the port is stored in network byte order.
  EXPECT_EQ(reinterpret_cast<const sockaddr_in6&>(V6).sin6_port, htons(443));
  const QString Message = u"L'adresse n'est pas une adresse valide pour ce protocole."_s;
  EXPECT_LEVE(GetPortAdresseIPv6(V4), Exception, Message);
  EXPECT_LEVE(SetPortAdresseIPv4(V6, 1), Exception, Message);
  EXPECT_LEVE(VerifierAdresseIPv6(V4), Exception, Message);
  // The check returns the very object it was given, not a copy.
  EXPECT_EQ(&VerifierAdresseIPv4(V4), &V4);

  // Only the address bytes change; port 7000, set above, has to survive.
  SetAdresseIPv4(V4, TBytes::fromHex("0a000001"));
  EXPECT_EQ(AdresseSocketEnChaine(V4), u"10.0.0.1:7000");
  SetAdresseIPv6(V6, TBytes::fromHex("fe800000000000000000000000000002"));
  EXPECT_EQ(AdresseSocketEnChaine(V6), u"[fe80::2]:443");
  EXPECT_LEVE(SetAdresseIPv4(V4, TBytes(16, '\0')), Exception, u"Adresse IP invalide."_s);
  EXPECT_LEVE(SetAdresseIPv6(V6, TBytes(4, '\0')), Exception, u"Adresse IP invalide."_s);

  // Files and peers of the original platform number IPv6 23.
  EXPECT_EQ(FamilleDepuisWindows(23), AF_INET6);
  EXPECT_EQ(FamilleDepuisWindows(2), AF_INET);
  // 10 is the value of AF_INET6 on Linux, yet it is not a Windows number, so it must not pass
  // through unchanged.
  EXPECT_EQ(FamilleDepuisWindows(10), AF_UNSPEC);
  EXPECT_EQ(FamilleVersWindows(AF_INET6), 23);
  EXPECT_EQ(FamilleVersWindows(AF_INET), 2);
  EXPECT_EQ(FamilleVersWindows(AF_UNIX), 0);
}

TEST(AdressesSocket, ResolutionDns) {
  // A numeric host needs no name server, so the test does not depend on the network.
  const QList<TAdresseSocket> Adresses =
      ResoudreNomDns(u"127.0.0.1"_s, u"7000"_s, AI_PASSIVE, AF_UNSPEC, SOCK_STREAM, 0);
  ASSERT_FALSE(Adresses.isEmpty());
  EXPECT_EQ(AdresseSocketEnChaine(GetPremiereAdresseIPv4(Adresses)), u"127.0.0.1:7000");
  const QList<TAdresseSocket> V6 = ResoudreNomDns(u"::1"_s, {}, AI_PASSIVE, AF_UNSPEC, SOCK_STREAM, 0);
  ASSERT_EQ(V6.size(), 1);
  // With no IPv4 address in the list, the IPv6 one is returned. No service was given, so the port
  // is 0 and does not appear.
  EXPECT_EQ(AdresseSocketEnChaine(GetPremiereAdresseIPv4(V6)), u"::1");
  // A name refused without asking any server.
  EXPECT_LEVE(ResoudreNomDns(u"serveur.invalid"_s, {}, AI_NUMERICHOST, AF_UNSPEC, SOCK_STREAM, 0), Exception,
              CommencePar(u"Échec de la résolution DNS du nom \"serveur.invalid\" (GetAddrInfoW, "_s) &&
                  FinitPar(u".\r\nVeuillez vérifier que l'adresse saisie \"serveur.invalid\" est correcte."_s));
}
