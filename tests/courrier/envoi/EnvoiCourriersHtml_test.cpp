/*
 * Checks a batch of HTML mails from its creation to the hand-over to a sending method. Each test
 * fills Lot, then sends it through a recording method and the standard converter, with the clock
 * frozen so that identifiers can be compared as text. Sending first checks the parameters, which
 * may fail and be tried again; past that point the batch is used up, whatever the outcome, and
 * another send raises. An optional protection can look at the mails and refuse them before the
 * method is called.
 */
#include "courrier/envoi/EnvoiCourriersHtml.h"

#include "MethodeEnvoiEssai.h"
#include "courrier/envoi/ImplConvertisseurEMail.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/UtilitairesIpHlpApi.h"
#include "noyau/traces/Trace.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreDestinataireEMail;

// Says yes or no, or raises, and notes the mails it is given.
class TProtectionEssai final : public TImplemente<TObjetInterfacable, IProtectionEnvoi> {
  NORVIK_CLASSE(TProtectionEssai, TObjetInterfacable);

  TProtectionEssai() : TImplemente(true) {}

  bool Autoriser() override {
    // Counted here because the list is withdrawn after the call. SetCourriers must have come
    // first, or the pointer is still null.
    NombreCourriersVus = Integer(Courriers->size());
    if (Lever) throw Exception(u"panne"_s);
    return Reponse;
  }
  // Borrowed, not owned: the batch sets it before asking and puts it back to null afterwards.
  void SetCourriers(const TListeCourriersHtml* ACourriers) override { Courriers = ACourriers; }

  bool Reponse = true;
  bool Lever = false;
  // -1 tells a protection that was not asked from one that was shown an empty batch.
  Integer NombreCourriersVus = -1;
  const TListeCourriersHtml* Courriers = nullptr;

protected:
  ~TProtectionEssai() override = default;
};

class EnvoiCourriersHtml : public ::testing::Test {
protected:
  void SetUp() override {
    // 7 March 2026, 09:05:04 and 21 ms. Separators and identifiers are built from this instant.
    THorlogeApplication::DefinirNow([] { return EncodeDateTime(2026, 3, 7, 9, 5, 4, 21); });
    Lot = TPossede<TEnvoiCourriersHtml>(new TEnvoiCourriersHtml(u"Kiv Relais"_s, String(), false));
    Parametres.MethodeEnvoiEMail = Methode;
    const IRef<IInstanciateurConvertisseurEMail> Instanciateur = Creer<TInstanciateurConvertisseurStandard>();
    Parametres.ConvertisseurEMail = Instanciateur->CreerConvertisseur(Compte());
  }
  // Removes the frozen clock, which is shared by the process.
  void TearDown() override { THorlogeApplication::DefinirNow(nullptr); }

  static TypeParametresSmtp Compte() {
    TypeInfoExpediteurSmtp Info;
    Info.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
    TypeParametresSmtp Resultat;
    Resultat.ComptesExpediteur.AjouterInfoExpediteur(Info);
    return Resultat;
  }

  // The mail belongs to the batch, so the returned pointer must not be used after a successful
  // send, which releases the mails.
  TCourrierHtml* AjouterCourrier(const String& ADestinataire) {
    TCourrierHtml* const Courrier = Lot->AjouterCourrierHtml();
    Courrier->AjouterDestinataireDeGenre({String(), ADestinataire}, gdeDirect);
    Courrier->SetContenuHtml(u"<html><body>Bonjour</body></html>"_s);
    return Courrier;
  }

  // The fixed true is what reaches the method as Prioritaire.
  IRef<IResultat> Envoyer(bool APourTest = false, TCustomTraceur* ATraceur = nullptr) {
    return Lot->EnvoyerTout(Parametres, APourTest, ATraceur, true, nullptr);
  }

  TPossede<TEnvoiCourriersHtml> Lot;
  const IRef<TMethodeEnvoiEssai> Methode = Creer<TMethodeEnvoiEssai>();
  TypeParametresEmail Parametres;
};

TEST_F(EnvoiCourriersHtml, FrontiereMailerEtIdentifiant) {
  const TCourrierHtml* const Premier = AjouterCourrier(u"a@exemple.fr"_s);
  const TCourrierHtml* const Second = AjouterCourrier(u"b@exemple.fr"_s);
  // 20260307090504 for date and time, 021 for the milliseconds, then the mail's position in the
  // batch, 0 here and 1 for the next. The position keeps mails made in the same instant apart.
  EXPECT_EQ(Premier->Separateur(), u"NouvelleSection202603070905040210"_s);
  EXPECT_EQ(Second->Separateur(), u"NouvelleSection202603070905040211"_s);
  EXPECT_EQ(Premier->NomMailer(), u"Kiv Relais"_s);
  // Blanks of the product name become "_" in the Message-ID.
  EXPECT_EQ(Second->Identifiant(), u"202603070905040211.Kiv_Relais@"_s + GetNomCompletPoste());
  EXPECT_EQ(Lot->NombreCourriersHtml(), 2);

  const TPossede<TEnvoiCourriersHtml> AvecVersion(new TEnvoiCourriersHtml(u"Kiv"_s, u"Kiv 2026.1"_s, false));
  // A version text, when given, takes the place of the product name as mailer.
  EXPECT_EQ(AvecVersion->AjouterCourrierHtml()->NomMailer(), u"Kiv 2026.1"_s);
}

TEST_F(EnvoiCourriersHtml, EnvoiConvertitEtLibereLesCourriers) {
  AjouterCourrier(u"a@exemple.fr"_s);
  AjouterCourrier(u"b@exemple.fr"_s);
  const TPossede<TCustomTraceur> Traceur(new TCustomTraceur(String()));
  const IRef<IResultat> Resultat = Envoyer(false, Traceur.Get());
  EXPECT_FALSE(Resultat->EstErreur());
  // Both mails go in a single call to the method.
  EXPECT_EQ(Methode->NombreEnvois, 1);
  ASSERT_EQ(Methode->Courriers.size(), 2);
  EXPECT_EQ(Methode->Courriers[1].AdressesDestinataires(), QStringList{u"b@exemple.fr"_s});
  EXPECT_TRUE(Methode->Courriers[0].Donnees.contains(u"Message-ID: <202603070905040210.Kiv_Relais@"_s));
  EXPECT_TRUE(Methode->Prioritaire);
  EXPECT_EQ(Methode->Traceur, Traceur.Get());
  EXPECT_EQ(Lot->NombreCourriersHtml(), 0);
  // A batch is sent once. The second attempt raises before reaching the method, so the count below
  // stays at 1.
  EXPECT_LEVE(Envoyer(), Exception, u"Erreur interne (réentrance)"_s);
  EXPECT_EQ(Methode->NombreEnvois, 1);
}

TEST_F(EnvoiCourriersHtml, SubstitutDeLaMethode) {
  // The method imposes its own sender. The account's name is kept in front of "via", and its
  // address moves to Reply-To so that answers still reach it.
  Methode->Substitut = {u"Serveur"_s, u"serveur@exemple.fr"_s};
  AjouterCourrier(u"a@exemple.fr"_s);
  Envoyer();
  ASSERT_EQ(Methode->Courriers.size(), 1);
  EXPECT_EQ(Methode->Courriers[0].Expediteur.Nom, u"Moi via Serveur"_s);
  EXPECT_TRUE(Methode->Courriers[0].Donnees.contains(u"Reply-To: moi@exemple.fr\r\n"_s));
}

TEST_F(EnvoiCourriersHtml, ParametresIncompletsLaissentLeLotUtilisable) {
  AjouterCourrier(u"a@exemple.fr"_s);
  const String Incomplets = u"Les paramètres d'envoi des e-mails sont incomplets."_s;
  // A copy, so that Parametres keeps its method for the attempts below.
  TypeParametresEmail SansMethode = Parametres;
  SansMethode.MethodeEnvoiEMail = nullptr;
  IRef<IResultat> Resultat = Lot->EnvoyerTout(SansMethode, false, nullptr, false, nullptr);
  EXPECT_TRUE(Resultat->EstErreur());
  EXPECT_EQ(Resultat->GetMessage(), Incomplets);

  // A method that is not operational gives the general message; one that reports an error has its
  // own text passed on.
  Methode->Operationnelle = false;
  EXPECT_EQ(Envoyer()->GetMessage(), Incomplets);
  Methode->Operationnelle = true;
  Methode->ErreurOperationnelle = u"Serveur SMTP inconnu"_s;
  Resultat = Envoyer();
  EXPECT_TRUE(Resultat->EstErreur());
  EXPECT_EQ(Resultat->GetMessage(), u"Serveur SMTP inconnu"_s);
  EXPECT_EQ(Methode->NombreEnvois, 0);

  Methode->ErreurOperationnelle.clear();
  // Three refusals came before, and the same batch still goes out: parameters are checked before
  // it is marked as used.
  EXPECT_FALSE(Envoyer()->EstErreur());
  EXPECT_EQ(Methode->NombreEnvois, 1);
}

TEST_F(EnvoiCourriersHtml, LotVide) {
  const IRef<IResultat> Resultat = Envoyer();
  EXPECT_TRUE(Resultat->EstErreur());
  EXPECT_EQ(Resultat->GetMessage(), u"Il n'y a aucun courrier électronique à envoyer."_s);
  EXPECT_EQ(Methode->NombreEnvois, 0);
  // The batch is used even so.
  EXPECT_LEVE(Envoyer(true), Exception, u"Erreur interne (réentrance)"_s);

  const TPossede<TEnvoiCourriersHtml> PourTest(new TEnvoiCourriersHtml(u"Kiv"_s, String(), false));
  // A test send accepts an empty batch and does call the method, with no mails.
  EXPECT_FALSE(PourTest->EnvoyerTout(Parametres, true, nullptr, false, nullptr)->EstErreur());
  EXPECT_EQ(Methode->NombreEnvois, 1);
  EXPECT_TRUE(Methode->Courriers.isEmpty());
}

TEST_F(EnvoiCourriersHtml, ProtectionRefuseOuLeve) {
  const IRef<TProtectionEssai> Protection = Creer<TProtectionEssai>();
  Parametres.ProtectionEnvoi = Protection;
  AjouterCourrier(u"a@exemple.fr"_s);
  Protection->Reponse = false;
  const IRef<IResultat> Resultat = Envoyer();
  EXPECT_TRUE(Resultat->EstErreur());
  EXPECT_EQ(Resultat->GetMessage(), u"L'envoi de courriers électroniques à des adresses hors Norvik a été annulé."_s);
  EXPECT_EQ(Protection->NombreCourriersVus, 1);
  // The protection must not keep a pointer to mails that the batch will free.
  EXPECT_EQ(Protection->Courriers, nullptr);
  // The refused mails stay until the batch goes; the batch is used.
  EXPECT_EQ(Lot->NombreCourriersHtml(), 1);
  EXPECT_EQ(Methode->NombreEnvois, 0);
  EXPECT_LEVE(Envoyer(), Exception, u"Erreur interne (réentrance)"_s);

  // The first batch is used up, so the raising case needs a new one.
  const TPossede<TEnvoiCourriersHtml> Autre(new TEnvoiCourriersHtml(u"Kiv"_s, String(), false));
  Autre->AjouterCourrierHtml()->AjouterDestinataireDeGenre({String(), u"a@exemple.fr"_s}, gdeDirect);
  Protection->Lever = true;
  // The protection's exception reaches the caller unchanged, and the list is withdrawn on that
  // path too.
  EXPECT_LEVE(Autre->EnvoyerTout(Parametres, false, nullptr, false, nullptr), Exception, u"panne"_s);
  EXPECT_EQ(Protection->Courriers, nullptr);
  EXPECT_EQ(Methode->NombreEnvois, 0);
}

}  // namespace
