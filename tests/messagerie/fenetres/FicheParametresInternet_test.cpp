// The Internet settings window, its editor and the pre-send check over the real store of a private
// environment; the test mail against the local SMTP server (ServeurSmtpEssai.py, aiosmtpd).
#include "messagerie/fenetres/FicheParametresInternet.h"

#include "MessagerieRelaisEssai.h"

#include "application/AttentesApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "courrier/envoi/ImplConvertisseurEMail.h"
#include "courrier/envoi/ImplGestionnaireMethodeEnvoiEMail.h"
#include "messagerie/fenetres/ImplAncienEditeurParametresEmails.h"
#include "messagerie/fenetres/UtilitaireCP_ConnexionSMTP.h"
#include "courrier/stockage/StockageParametresInternet.h"
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtpAsync.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/AttenteBloquante.h"
#include "plateforme/ALaSortie.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/EssaisSmtp.h"
#include "support/MessagesEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QJsonArray>
#include <QTimer>

namespace {

// A connected user with a fixed name and an address list given by the test. The list is returned
// raw, blanks and separators included, so that the window has to clean it up.
class TIdentiteEssai final : public TImplemente<TObjetInterfacable, IIdentiteUtilisateurConnecte> {
  NORVIK_CLASSE(TIdentiteEssai, TObjetInterfacable);
  explicit TIdentiteEssai(String AAdresses) : TImplemente(true), Adresses(std::move(AAdresses)) {}
  String GetNomAffichage() override { return u"Léa Connectée"_s; }
  String GetAdressesEMail() override { return Adresses; }
  String Adresses;
};

// Builds the settings window over a private environment and shows it without running it modally,
// so that a test can act on its controls directly. Parametres gives complete settings that a test
// then alters, Fiche loads them into a new window, and Lire gives back what the window would save.
class FicheParametresInternet : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
    // The common data folder is redirected into the private environment before Dossiers is built
    // on it, so the settings saved by VerificationParamSMTP do not land in the machine's real
    // folder.
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Chemin(u"donnees"_s));
    Dossiers = Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get());
  }

  // FFiche holds one window at a time: a new call destroys the previous one, and the reference it
  // returned must not be used afterwards. A test that needs two windows finishes with the first
  // before it asks for the second.
  TFicheParametresInternet& Fiche(const TypeParametresSmtp& AParametres,
                                  const IRef<IIdentiteUtilisateurConnecte>& AIdentite = nullptr,
                                  const IRef<IServiceEnvoiMailServeur>& AService = nullptr) {
    FFiche = TPossede<TFicheParametresInternet>(new TFicheParametresInternet(
        nullptr, nullptr, AService, nullptr, Information, AIdentite, FAttente, false, nullptr, false, true));
    // The sending methods are supplied before the settings are loaded and the window shown.
    FFiche->SetGestionnaireMethodeEnvoiEMail(Gestionnaire());
    FFiche->Charger(AParametres);
    FFiche->Show();
    return *FFiche;
  }
  IRef<IGestionnaireMethodeEnvoiEMail> Gestionnaire() {
    const IRef<IGestionnaireMethodeEnvoiEMail> Resultat =
        Creer<TGestionnaireMethodeEnvoiEMail>(Creer<TInstanciateurConvertisseurStandard>(), nullptr);
    // The SMTP method waits through FAttente, the same blocking wait that the window receives.
    Resultat->AjouterConstructeur(Creer<TConstructeurMethodeSmtpAsync>(FAttente));
    return Resultat;
  }

  // The personal sender Moi <moi@exemple.fr>, sending through this workstation to APort.
  static TypeParametresSmtp Parametres(quint16 APort = 25) {
    TypeParametresSmtp Resultat;
    TypeInfoExpediteurSmtp Expediteur;
    Expediteur.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
    Expediteur.UtiliserIdentiteConnecte = false;
    Expediteur.EnvoyerSurLeServeur = false;
    Expediteur.Confirmes = true;
    Resultat.ComptesExpediteur.AjouterInfoExpediteur(Expediteur);
    TypeConfigSmtp& Config = Resultat.ConfigSmtp;
    Config.NomServeur = u"localhost"_s;
    Config.PortTcpServeur = APort;
    Config.NomClient = u"poste.essai"_s;
    // Encryption is turned off because the test server is a plain local one.
    Config.SansChiffrement = true;
    Config.Confirmes = true;
    // Called last, so that the defaults complete the values set above.
    Resultat.CompleterValeursParDefaut();
    return Resultat;
  }

  const IRef<IInformationApplication> Information{
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                     TypeVersion::Create({2026, 256}), TypePlateforme::win64,
                                     TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune)};
  IRef<IDossierSpecial> Dossiers;
  // A blocking wait, so that a click on the test button can be checked right after it, with no
  // application loop running.
  const IRef<IAttente> FAttente{new TAttenteBloquante};
  TJournalMessages FMessages;
  // Declared last, hence destroyed first: the window goes while the wait, the information and the
  // message journal still exist.
  TPossede<TFicheParametresInternet> FFiche;
};

}  // namespace

// With the connected user's identity, name and address are that user's whatever the edits hold; the window
// reads back every other field.
TEST_F(FicheParametresInternet, IdentiteConnectee) {
  // The settings still hold the personal name and address, which lets the test show that they are
  // neither returned while the connected identity is chosen nor lost afterwards.
  TypeParametresSmtp LParametres = Parametres();
  TypeInfoExpediteurSmtp& Expediteur = LParametres.ComptesExpediteur.InfoExpediteurs[0];
  Expediteur.UtiliserIdentiteConnecte = true;
  Expediteur.ConserverUneCopie = true;
  Expediteur.AdresseDesCopies = u"copies@exemple.fr"_s;
  Expediteur.TousEnCopieCachee = false;
  TFicheParametresInternet& LFiche = Fiche(LParametres, Creer<TIdentiteEssai>(u" lea@exemple.fr ; autre@exemple.fr"_s));
  EXPECT_TRUE(LFiche.rbUtiliserIdenteConnectee().GetChecked());
  EXPECT_EQ(LFiche.lblIdentiteConnectee().GetCaption(), u"Léa Connectée (lea@exemple.fr)"_s);
  EXPECT_FALSE(LFiche.EditName().GetEnabled());
  const TypeParametresSmtp Lu = LFiche.Lire();
  const TypeInfoExpediteurSmtp LuExpediteur = Lu.GetInfoExpediteur();
  EXPECT_EQ(LuExpediteur.NomEtAdresse.Nom, u"Léa Connectée"_s);
  EXPECT_EQ(LuExpediteur.NomEtAdresse.Adresse, u"lea@exemple.fr;autre@exemple.fr"_s);
  EXPECT_TRUE(LuExpediteur.ConserverUneCopie);
  EXPECT_EQ(LuExpediteur.AdresseDesCopies, u"copies@exemple.fr"_s);
  EXPECT_FALSE(LuExpediteur.TousEnCopieCachee);
  EXPECT_FALSE(Lu.ComptesExpediteur.EnvoyerSurLeServeur);
  // The window was not touched, so the server settings must survive loading and reading unchanged.
  EXPECT_TRUE(Lu.ConfigSmtp.Equals(LParametres.ConfigSmtp));

  // Going back to the personal identity enables the edits again, and they still hold the address
  // loaded at the start.
  LFiche.rbIdentitePersonnalisee().ClicUtilisateur();
  EXPECT_TRUE(LFiche.EditName().GetEnabled());
  EXPECT_EQ(LFiche.Lire().GetInfoExpediteur().NomEtAdresse.Adresse, u"moi@exemple.fr"_s);
}

// A user without address, or an identity choice to hide, gives the personal identity only.
TEST_F(FicheParametresInternet, SansIdentiteConnectee) {
  TypeParametresSmtp LParametres = Parametres();
  LParametres.ComptesExpediteur.InfoExpediteurs[0].UtiliserIdentiteConnecte = true;
  // The list " ; " is not an empty string but contains no address once split and trimmed, so it
  // counts as a user without one.
  TFicheParametresInternet& LFiche = Fiche(LParametres, Creer<TIdentiteEssai>(u" ; "_s));
  EXPECT_FALSE(LFiche.rbUtiliserIdenteConnectee().GetVisible());
  EXPECT_FALSE(LFiche.lblIdentiteConnectee().GetVisible());
  EXPECT_TRUE(LFiche.rbIdentitePersonnalisee().GetChecked());
  // The settings asked for the connected identity; as it cannot be offered, the flag is read back
  // as false instead of being kept.
  EXPECT_FALSE(LFiche.Lire().GetInfoExpediteur().UtiliserIdentiteConnecte);
}

// The reply address is stored only with its box ticked, and ticks it again at the next opening.
TEST_F(FicheParametresInternet, AdresseDeReponse) {
  TypeParametresSmtp LParametres = Parametres();
  LParametres.ComptesExpediteur.InfoExpediteurs[0].AdresseReponse = u"reponse@exemple.fr"_s;
  TFicheParametresInternet& LFiche = Fiche(LParametres);
  EXPECT_TRUE(LFiche.chkCustomReply().GetChecked());
  EXPECT_TRUE(LFiche.EditReplyTo().GetEnabled());
  // The blanks around the address are removed when the window is read, not when the text is set.
  LFiche.EditReplyTo().SetText(u" autre@exemple.fr "_s);
  EXPECT_EQ(LFiche.Lire().GetInfoExpediteur().AdresseReponse, u"autre@exemple.fr"_s);
  // A user's click and not a plain change of state, so that the edit's enabled state follows.
  LFiche.chkCustomReply().ClicUtilisateur();
  EXPECT_FALSE(LFiche.EditReplyTo().GetEnabled());
  const TypeParametresSmtp Lu = LFiche.Lire();
  EXPECT_TRUE(Lu.GetInfoExpediteur().AdresseReponse.isEmpty());
  // Lu is a separate copy, so it can be loaded into a new window although this call destroys the
  // one it was read from.
  EXPECT_FALSE(Fiche(Lu).chkCustomReply().GetChecked());
}

// The three messages in order, the focus on the field; the test stops there.
TEST_F(FicheParametresInternet, Validation) {
  TypeParametresSmtp LParametres = Parametres();
  // Keeping a copy without giving an address for the copies prepares the third error.
  LParametres.ComptesExpediteur.InfoExpediteurs[0].ConserverUneCopie = true;
  TFicheParametresInternet& LFiche = Fiche(LParametres);
  // Name and address are both missing, yet the first click reports the name alone: checking stops
  // at the first error. Filling one field at a time then brings out the next message.
  LFiche.EditName().SetText({});
  LFiche.EditEmail().SetText({});
  LFiche.BtnValider().Click();
  LFiche.EditName().SetText(u"Moi"_s);
  // The test button goes through the same checks as Valider, which is why it reports the missing
  // address here.
  LFiche.BtnTesterSmtp().Click();
  LFiche.EditEmail().SetText(u"moi@exemple.fr"_s);
  LFiche.BtnValider().Click();
  EXPECT_EQ(FMessages.Journal, QStringList({FicheParametresInternet_RS_NomManquant.Chaine() + u" | "_s,
                                            FicheParametresInternet_RS_AdresseManquante.Chaine() + u" | "_s,
                                            FicheParametresInternet_RS_AdresseCopiesManquante.Chaine() + u" | "_s}));
  // None of the refused clicks may have set a result, as that would close the window when it runs
  // modally.
  EXPECT_EQ(LFiche.GetModalResult(), mrNone);
}

// A server that cannot send: the client must, and the workstation's panel stays; one that can offers both
// ways and its journal with the server's way only.
TEST_F(FicheParametresInternet, ServeurQuiEnvoieOuNon) {
  // The relay's service is present but declares that it cannot send, which is not the same case as
  // having no service: the window explains the situation and hides the choice.
  TMessagerieRelaisEssai RelaisSansEnvoi(R"({"Messagerie": {"PermetEnvoi": false}})");
  TFicheParametresInternet& NEnvoiePas = Fiche(Parametres(), nullptr, RelaisSansEnvoi.Envoi);
  EXPECT_TRUE(NEnvoiePas.lblPriseEnCharge().GetVisible());
  EXPECT_EQ(NEnvoiePas.lblPriseEnCharge().GetCaption(), u"L'envoi se fait obligatoirement via le client."_s);
  EXPECT_EQ(NEnvoiePas.PuceParametresServeurSMTP().GetCaption(),
            u"Paramètres d'envoi : le serveur n'est pas configuré pour prendre en charge l'envoi"_s);
  EXPECT_FALSE(NEnvoiePas.rbParamServeur().GetVisible());
  EXPECT_TRUE(NEnvoiePas.pnlSMTPServeurAvecApercu().GetVisible());
  EXPECT_EQ(NEnvoiePas.lblApercuParamSMTPServeur().GetCaption(), u"localhost:25"_s);

  TMessagerieRelaisEssai RelaisQuiEnvoie(R"({"Messagerie": {"PermetEnvoi": true}})");
  // From here on NEnvoiePas refers to a destroyed window.
  TFicheParametresInternet& Envoie = Fiche(Parametres(), nullptr, RelaisQuiEnvoie.Envoi);
  EXPECT_TRUE(Envoie.rbParamServeur().GetVisible());
  // The service offers its way but the loaded settings do not ask for it, so this workstation
  // stays selected and the journal button disabled until the user clicks the other choice.
  EXPECT_TRUE(Envoie.rbParamPerso().GetChecked());
  EXPECT_FALSE(Envoie.btnJournalEvt().GetEnabled());
  Envoie.rbParamServeur().ClicUtilisateur();
  EXPECT_TRUE(Envoie.btnJournalEvt().GetEnabled());
  EXPECT_FALSE(Envoie.pnlSMTPServeurAvecApercu().GetVisible());
  EXPECT_TRUE(Envoie.Lire().ComptesExpediteur.EnvoyerSurLeServeur);
}

// Whichever rows the server's service shows, each visible row of the group lies under the one before it and
// inside the group, and the group above the buttons: the window is as tall as its rows, not squeezed.
TEST_F(FicheParametresInternet, LesLignesTiennentDansLaFenetre) {
  TMessagerieRelaisEssai Relais(R"({"Messagerie": {"PermetEnvoi": true}})");
  for (const bool AvecServeur : {false, true}) {
    SCOPED_TRACE(AvecServeur ? "avec le service du serveur" : "sans");
    TFicheParametresInternet& LFiche = Fiche(Parametres(), nullptr, AvecServeur ? Relais.Envoi : nullptr);
    // The test button sits in a row and that row in the group, hence the two parents.
    const TWinControl& Groupe = *LFiche.BtnTesterSmtp().GetParent()->GetParent();
    std::vector<const TControl*> Lignes;
    // Hidden rows are left out: they keep a position of their own and would show up as false
    // overlaps.
    for (Integer I = 0; I < Groupe.ControlCount(); ++I)
      if (Groupe.Controls(I)->GetVisible()) Lignes.push_back(Groupe.Controls(I));
    // Sorted by position because the order of the children need not be the order on screen. The
    // row of the test button must then come last, which also proves that the list is not empty.
    std::ranges::sort(Lignes, {}, &TControl::Top);
    ASSERT_EQ(Lignes.back(), LFiche.BtnTesterSmtp().GetParent());
    // With a row at 40 that is 20 high, the next must start at 60 or below.
    for (std::size_t I = 1; I < Lignes.size(); ++I)
      EXPECT_GE(Lignes[I]->Top(), Lignes[I - 1]->Top() + Lignes[I - 1]->Height()) << I;
    // Tops are relative to the parent, so the last row is compared with the group's own height,
    // and the group with the panel of buttons that follows it.
    EXPECT_LE(Lignes.back()->Top() + Lignes.back()->Height(), Groupe.Height());
    EXPECT_LE(Groupe.Top() + Groupe.Height(), LFiche.BtnValider().GetParent()->Top());
  }
}

// The server's way chosen without complete workstation settings: the test stops on the incomplete settings.
// Complete ones send the test mail to the sender.
TEST_F(FicheParametresInternet, CourrierDeTest) {
  TServeurSmtpEssai Serveur;
  TypeParametresSmtp LParametres = Parametres(Serveur.Port());
  // Choosing the server's way must not let the test mail skip the check of this workstation's
  // settings, which lack a server name.
  LParametres.ComptesExpediteur.EnvoyerSurLeServeur = true;
  LParametres.ConfigSmtp.NomServeur.clear();
  TFicheParametresInternet& Incomplete = Fiche(LParametres);
  EXPECT_EQ(Incomplete.lblParamSMTPServeur().GetCaption(), FicheParametresInternet_RS_SmtpNonDefini.Chaine());
  Incomplete.BtnTesterSmtp().Click();
  EXPECT_EQ(FMessages.Journal, QStringList{ParametresInternet_RS_ParametresIncomplets.Chaine() + u" | "_s});
  // The message alone would not prove that nothing was sent, so the server is also watched for a
  // short while.
  EXPECT_TRUE(Serveur.Evenement(300).isEmpty());

  // Emptied so that the count below covers the second window alone.
  FMessages.Journal.clear();
  Fiche(Parametres(Serveur.Port())).BtnTesterSmtp().Click();
  // The recipients received by the server are the sender's own address and nothing else.
  EXPECT_EQ(Serveur.Evenement()[u"a"_s].toArray(), QJsonArray({u"moi@exemple.fr"_s}));
  ASSERT_EQ(FMessages.Journal.size(), 1);
  // Just the end is compared, since the entry has other text before it.
  EXPECT_TRUE(FMessages.Journal[0].endsWith(FicheParametresInternet_RS_ConnexionEtablie.Chaine()))
      << FMessages.Journal[0].toStdString();
}

// The pre-send check over the registered store and the console's editor: at once true when the server sends;
// otherwise it asks again after each confirmed edit that leaves the settings incomplete, until cancelled.
TEST_F(FicheParametresInternet, VerificationParamSMTP) {
  // Declared before the extension that refers to it and its removal, so the loop is destroyed
  // after the wait has been withdrawn.
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  const TALaSortie RetraitAttente([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  // The file strategy reads "the server sends" true; the console's option 4 makes this console the sender.
  const auto Enregistrer = [&](Byte AOptions) {
    const IRef<TStockageParametresInternet> Resultat = Creer<TStockageParametresInternet>(
        TypeGenreStockageParametresInternet::gspFichierParametres, AOptions, Information, Dossiers, nullptr, FAttente,
        Creer<TListePersistanceParametresApplicatif>(), nullptr);
    Resultat->SetGestionnaireMethodeEnvoiEMail(Gestionnaire());
    Resultat->SetEditeurParametresEMails(
        Creer<TAncienEditeurParametresEmails>(nullptr, Information, nullptr, FAttente, 1, nullptr));
    TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
    TSingletonDictionnaireExtensions::AjouterExtensions({IStockageParametresInternet::IID},
                                                        IRef<IStockageParametresInternet>(Resultat));
    return Resultat;
  };
  // Covers whichever store is registered last, even if the test stops early.
  const TALaSortie Retrait(
      [] { TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID); });

  TypeParametresSmtp Incomplets = Parametres();
  Incomplets.ConfigSmtp.NomServeur.clear();
  // The settings are incomplete on purpose: with options 0 the server sends, so the check must
  // succeed without looking at them or showing a message.
  Enregistrer(0)->SetParametresSmtp(Incomplets);
  EXPECT_TRUE(TUtilitaireMailSMTP::VerificationParamSMTP());
  EXPECT_TRUE(FMessages.Journal.isEmpty());

  // This store is given no settings of its own; it must find the incomplete ones saved through the
  // previous store.
  const IRef<TStockageParametresInternet> Stockage = Enregistrer(OptionStockageSansEnvoiParLeServeur);
  // Each window the editor opens: validated unchanged the first time, cancelled the second.
  int Ouvertures = 0;
  // VerificationParamSMTP blocks inside a modal window, so a repeating timer plays the user from
  // within that window's loop.
  QTimer Guichet;
  QObject::connect(&Guichet, &QTimer::timeout, [&] {
    auto* const LFiche = dynamic_cast<TFicheParametresInternet*>(QApplication::activeModalWidget());
    // A window whose result is already set is closing; without this test a later tick could count
    // and click it again.
    if (!LFiche || LFiche->GetModalResult() != mrNone) return;
    ++Ouvertures;
    EXPECT_TRUE(LFiche->rbIdentitePersonnalisee().GetChecked());
    (Ouvertures == 1 ? LFiche->BtnValider() : LFiche->BtnAnnuler()).Click();
  });
  Guichet.start(10);
  // The sequence is message, window validated unchanged, settings still incomplete, message again,
  // window cancelled, false. Hence two windows and two identical messages.
  EXPECT_FALSE(TUtilitaireMailSMTP::VerificationParamSMTP());
  EXPECT_EQ(Ouvertures, 2);
  EXPECT_EQ(FMessages.Journal, QStringList(2, UtilitaireCP_ConnexionSMTP_RS_ACompleter.Chaine() + u" | "_s));

  // With complete settings the check succeeds although this workstation is the sender.
  Stockage->SetParametresSmtp(Parametres());
  EXPECT_TRUE(TUtilitaireMailSMTP::VerificationParamSMTP());
}
