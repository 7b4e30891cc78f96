/*
 * Builds delegation records byte by byte, has them read into objects, and checks both the values
 * and the bytes written back. Enregistrement lays out the fields and Ecrit turns them into bytes,
 * so the tests depend on the exact field order. The last tests cover the interface GUIDs and a
 * record cut short.
 */
#include "securite/delegation/DelegationAuthentificationAS.h"

#include "OutilsDelegation.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TBytes Ecrit(const std::function<void(IFormatter&)>& AEcrire) {
  TBytesStream Flux;
  {
    // The inner block destroys the formatter before the bytes are taken from the stream it writes
    // to.
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    AEcrire(*Formateur);
  }
  return Flux.Bytes();
}

// A record as a server sends it: its class name, then its content.
TBytes Enregistrement(const String& AClasse, int ANombre, const String* AInfo) {
  // The order of these calls is the record format: moving or adding one shifts the fields that
  // follow it. A null AInfo writes nothing at the end, while an empty string is still written as a
  // field.
  return Ecrit([&](IFormatter& F) {
    F.EcrireString(AClasse);
    F.EcrireInteger(static_cast<Integer>(TypeDelegationAuthentification::daSAML));
    // The login modes travel as a bit mask: LuEtRecritAlIdentique reads 0b101 back as
    // ML_ModeAdministratif and ML_VieScolaire, and the 0b010 of each provider below as
    // ML_ModeEnseignant.
    F.EcrireUInt8(0b101);
    TypeOrdinauxEspaces Espaces;
    Espaces.Inclure(200);
    F.EcrireTampon(Espaces.Octets.data(), 32);
    F.EcrireBoolean(true);
    F.EcrireBoolean(false);
    F.EcrireInteger(ANombre);
    for (int I = 0; I < ANombre; ++I) {
      F.EcrireGUID(TGUID::De("{11111111-2222-3333-4444-555555555555}"));
      F.EcrireString(u"IdP %1"_s.arg(I));
      F.EcrireBoolean(I == 0);
      F.EcrireUInt8(0b010);
      F.EcrireTampon(Espaces.Octets.data(), 32);
      F.EcrireBoolean(true);
    }
    if (AInfo) F.EcrireString(*AInfo);
  });
}

TEST(DelegationAuthentificationAS, LuEtRecritAlIdentique) {
  const String Info = u"urn:idp"_s;
  // The class name is put in capitals because the bytes written back are compared with these, name
  // included.
  const TBytes Octets = Enregistrement(u"TDelegationSamlAS"_s.toUpper(), 2, &Info);
  const IRef<IDelegationSamlAS> Saml = Interroger<IDelegationSamlAS>(LireObjetBinaire(Octets));
  ASSERT_TRUE(Saml);
  EXPECT_EQ(EcrireObjetBinaire(Saml.Get()), Octets);
  EXPECT_EQ(Saml->GetProtocole(), TypeDelegationAuthentification::daSAML);
  EXPECT_EQ(Saml->GetModesDeLogin(),
            (TypeModesDeLogin{TypeModeDeLogin::ML_ModeAdministratif, TypeModeDeLogin::ML_VieScolaire}));
  EXPECT_TRUE(Saml->GetEspaces().Contient(200));
  EXPECT_TRUE(Saml->GetPremierIndicateur());
  EXPECT_FALSE(Saml->GetSecondIndicateur());
  EXPECT_EQ(Saml->GetInfoProtocole(), Info);
  const QList<TypeParametresASDelegation> Parametres = Saml->GetParametres();
  ASSERT_EQ(Parametres.size(), 2);
  EXPECT_EQ(Parametres[1].Nom, u"IdP 1"_s);
  // Only provider 0 is written as active, so provider 1 shows that the flag is read for each
  // entry.
  EXPECT_FALSE(Parametres[1].Actif);
  EXPECT_EQ(Parametres[1].ModesDeLogin, TypeModesDeLogin{TypeModeDeLogin::ML_ModeEnseignant});
  EXPECT_TRUE(Parametres[1].EstEntityIdForce);
}

TEST(DelegationAuthentificationAS, SansFournisseurNiTexte) {
  // These two classes have no text after the providers, so their record ends right after the count
  // of 0.
  for (const String& Classe : {u"TDELEGATIONOIDCAS"_s, u"TDELEGATIONEDUCONNECTAS"_s}) {
    const TBytes Octets = Enregistrement(Classe, 0, nullptr);
    const IRef<IDelegationAuthentificationAS> Delegation =
        Interroger<IDelegationAuthentificationAS>(LireObjetBinaire(Octets));
    ASSERT_TRUE(Delegation) << Classe.toStdString();
    EXPECT_TRUE(Delegation->GetParametres().isEmpty());
    EXPECT_EQ(EcrireObjetBinaire(Delegation.Get()), Octets);
  }
  // A CAS record does end with a text, so an empty one is passed rather than null.
  const String Vide;
  const TBytes Cas = Enregistrement(u"TDELEGATIONCASAS"_s, 0, &Vide);
  EXPECT_TRUE(Interroger<IDelegationCASAS>(LireObjetBinaire(Cas)));
}

TEST(DelegationAuthentificationAS, LesInterfacesPortentLesGuidDesPairs) {
  // A peer finds each protocol's record by these GUIDs: they are the shared ones, not ours to choose.
  const struct {
    TGUID Guid;
    const char16_t* Attendu;
  } LCas[] = {
      {IDelegationCASAS::IID, u"{59B59083-82EA-4D74-8C26-5E4B4E2218C6}"},
      {IDelegationSamlAS::IID, u"{8AEAC423-5B64-40D7-AB65-A22104FF6342}"},
      {IDelegationWsFedAS::IID, u"{3B03E9BC-4CA0-4C9D-A662-877DE911F800}"},
      {IDelegationEduConnectAS::IID, u"{E325E2C3-D260-4F5A-8E70-3CBF111F62C2}"},
      {IDelegationOidcAS::IID, u"{F1399D2A-1B98-4632-A656-42DCDCC9AE04}"},
  };
  for (const auto& UnCas : LCas)
    EXPECT_EQ(GUIDToString(UnCas.Guid), QString::fromUtf16(UnCas.Attendu));
}

TEST(DelegationAuthentificationAS, EnregistrementTronque) {
  const String Info = u"urn:idp"_s;
  const TBytes Octets = Enregistrement(u"TDELEGATIONWSFEDAS"_s, 3, &Info);
  // The 12 bytes are taken off the end, so the class name and the first fields still read
  // correctly and the failure comes later. The type of the exception is left open.
  EXPECT_ANY_THROW(LireObjetBinaire(Octets.left(Octets.size() - 12)));
}

}  // namespace
