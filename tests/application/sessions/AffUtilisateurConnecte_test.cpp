/*
 * Checks the columns that describe a connected user, and the passage of such rows through the
 * generic service proxies. A small invocable interface with its implementation plays the server,
 * and a second proxy on the client side calls it through a recording invoker. The rows read back
 * must match the ones served. Sent a second time, they must give the same bytes.
 */
#include "application/sessions/AffUtilisateurConnecte.h"

#include "support/LigneConnecteEssai.h"

#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "support/InvocateurEssai.h"

#include <gtest/gtest.h>

namespace {

// The macro describes one method with a plain input and two outputs, a flag and the array of rows;
// the proxies are created from this description.
NORVIK_INTERFACE_INVOCABLE(IInfosConnectesEssai, "{5C0A7E31-9B24-4D6F-8E17-A3B2C4D5E6F7}",
                           (void, GetInfosClientsConnectes,
                            (Integer, AFiltres)             //
                            (TSortie<bool>, AModeExclusif)  //
                            (TSortie<TAffUtilisateurConnecteDynArray>, ATableau)));

class TInfosConnectesEssai final : public TImplemente<TObjetInterfacable, IInfosConnectesEssai> {
  NORVIK_CLASSE(TInfosConnectesEssai, TObjetInterfacable);

public:
  explicit TInfosConnectesEssai(TAffUtilisateurConnecteDynArray ALignes) : TImplemente(true), Lignes(ALignes) {}
  // The filter is ignored: the rows given at construction are served as they are, and the flag is
  // set to true so that the caller can tell it was carried over.
  void GetInfosClientsConnectes(Integer, TSortie<bool> AModeExclusif,
                                TSortie<TAffUtilisateurConnecteDynArray> ATableau) override {
    AModeExclusif = true;
    ATableau = Lignes;
  }
  TAffUtilisateurConnecteDynArray Lignes;
};

using enum TypeColonneUtilisateurConnecte;

// The name is the enumerator's own spelling and must convert both ways, while title, hint and
// default width are for display. Title and hint are the same except for the application column,
// whose title is shortened.
TEST(AffUtilisateurConnecte, ColonnesNomsTitresEtLargeurs) {
  const struct {
    TypeColonneUtilisateurConnecte Colonne;
    const char16_t* Nom;
    const char16_t* Titre;
    const char16_t* Hint;
    Integer Largeur;
  } Cas[] = {
      {TCUC_Poste, u"TCUC_Poste", u"Poste", u"Poste", 130},
      {TCUC_NomUtil, u"TCUC_NomUtil", u"Utilisateur", u"Utilisateur", 150},
      {TCUC_Base, u"TCUC_Base", u"Base", u"Base", 170},
      {TCUC_Mode, u"TCUC_Mode", u"Mode", u"Mode", 70},
      {TCUC_EtatCnx, u"TCUC_EtatCnx", u"État", u"État", 150},
      {TCUC_DureeCnx, u"TCUC_DureeCnx", u"Durée", u"Durée", 55},
      {TCUC_Appli, u"TCUC_Appli", u"Appli.", u"Application connectée", 85},
  };
  for (const auto& [Colonne, Nom, Titre, Hint, Largeur] : Cas) {
    SCOPED_TRACE(QString::fromUtf16(Nom).toStdString());
    EXPECT_EQ(TypeColonneUtilisateurConnecteVersChaine(Colonne), QString::fromUtf16(Nom));
    EXPECT_EQ(ChaineVersTypeColonneUtilisateurConnecte(QString::fromUtf16(Nom)), Colonne);
    EXPECT_EQ(GetTitre(Colonne), QString::fromUtf16(Titre));
    EXPECT_EQ(GetHint(Colonne), QString::fromUtf16(Hint));
    EXPECT_EQ(GetLargeurDefaut(Colonne), Largeur);
  }
  // An unknown name is the first column; a value beyond the enumeration has no title and width 80.
  EXPECT_EQ(ChaineVersTypeColonneUtilisateurConnecte(u"Poste"_s), TCUC_Poste);
  EXPECT_EQ(ChaineVersTypeColonneUtilisateurConnecte(u""_s), TCUC_Poste);
  const auto Hors = static_cast<TypeColonneUtilisateurConnecte>(7);
  EXPECT_EQ(GetLargeurDefaut(Hors), 80);
  EXPECT_EQ(GetTitre(Hors), QString());
  EXPECT_EQ(GetHint(Hors), QString());
}

}  // namespace

namespace {

// The reply of a server that serves ALignes.
TBytes Reponse(const TAffUtilisateurConnecteDynArray& ALignes, const TBytes& AParametres) {
  // A new server for each call, so two replies can differ only through the rows and parameters
  // passed in.
  TListeProxiesServicesInvocables Serveur;
  const auto Servi = CreerProxyGenerique<IInfosConnectesEssai>(0xFFFFFFFF, false);
  Servi->SetService(Creer<TInfosConnectesEssai>(ALignes)->CommeInterface());
  Serveur.AjouterProxy(Servi);
  return Serveur.InvoquerService(IInfosConnectesEssai::IID, 3, AParametres, {}, nullptr, nullptr, 0);
}

TEST(AffUtilisateurConnecte, LaLigneFaitLAllerEtRetourOctetPourOctet) {
  // Declares the interface once for the whole test, ahead of the first proxy; Reponse does not do
  // it itself.
  DeclarerServiceInvocable<IInfosConnectesEssai>();
  const TypeAffUtilisateurConnecte Ligne = LigneConnecteEssai();

  TListeProxiesServicesInvocables Serveur;
  const auto Servi = CreerProxyGenerique<IInfosConnectesEssai>(0xFFFFFFFF, false);
  // The second row is default-built, so the round trip covers empty fields as well as filled ones.
  Servi->SetService(Creer<TInfosConnectesEssai>(TAffUtilisateurConnecteDynArray{Ligne, {}})->CommeInterface());
  Serveur.AjouterProxy(Servi);
  const IRef<TInvocateurEssai> Invocateur = Creer<TInvocateurEssai>(Serveur);
  // The client's proxy is created like the server's but gets an invoker instead of a service, so
  // calls on its interface go through the invoker to the server.
  const auto Proxy = CreerProxyGenerique<IInfosConnectesEssai>(0xFFFFFFFF, false);
  Proxy->SetInvocateur(Invocateur);
  // Starts false, the opposite of what the service answers.
  bool ModeExclusif = false;
  TAffUtilisateurConnecteDynArray Lu;
  Interroger<IInfosConnectesEssai>(Proxy->CommeInterface())
      ->GetInfosClientsConnectes(3, TSortie<bool>(ModeExclusif), TSortie<TAffUtilisateurConnecteDynArray>(Lu));
  // Stops here if a row is missing, since the next checks read the first one.
  ASSERT_EQ(Lu.size(), 2);
  EXPECT_TRUE(ModeExclusif);
  VerifierLigneConnecteLue(Lu[0], Ligne);

  // What was read, sent again, gives the very same bytes.
  const TBytes& Parametres = Invocateur->Appels.first().Parametres;
  // Comparing bytes also catches a difference that a check field by field could overlook.
  EXPECT_EQ(Reponse(Lu, Parametres), Reponse(TAffUtilisateurConnecteDynArray{Ligne, {}}, Parametres));
}

}  // namespace
