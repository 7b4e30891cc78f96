// The stand-in relay's mail services over the bytes of a call: its profiles and their identifiers, the
// refusals asked for, whether it sends, and its journal read back by the console's classes.
#include "ServicesMessagerieRelaisEssai.h"

#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "messagerie/serveur/I_EvenementEnvoiCourrier.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/serialisation/SerialisationXml.h"
#include "objets/xml/DomXml.h"
#include "objets/xml/XMLUtils.h"
#include "support/InvocateurEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

namespace {

// Demarrer comes first in a test: it fills the two states, builds the services over them and sets
// FProfils and FEnvoi. The tests then call through these two references and look into FEtat
// directly for what the relay noted.
class ServicesMessagerieRelaisEssai : public ::testing::Test {
protected:
  void Demarrer(const char* AEtat) {
    DeclarerMetaInfosMessagerie();
    DeclarerServicesMessagerieRelaisEssai();
    // A malformed state text throws here, before a service exists. Racine ends with Demarrer, so
    // the tests work from what the two readers put into FPages and FEtat.
    const boost::json::value Racine = boost::json::parse(AEtat);
    LireEtatPagesRelaisEssai(Racine.as_object(), FPages);
    LireEtatMessagerieRelaisEssai(Racine.as_object(), FEtat);
    // One object answers for both interfaces, and the loop below puts one proxy per interface in
    // front of it. It works on FEtat itself, not on a copy: the Journal test finds there the
    // request noted during its call.
    const IRef<IInterface> Services = CreerServicesMessagerieRelaisEssai(FEtat, FPages);
    // The interfaces are known here by identifier, not by type, so the proxy is built from the
    // description found for that identifier instead of through CreerProxyGenerique.
    for (const TGUID& Guid : {IServiceProfilsMessagerie::IID, IServiceEnvoiMailServeur::IID}) {
      const auto Servi =
          Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(Guid).Description, 0xFFFFFFFF, false, nullptr);
      Servi->SetService(Services);
      FServeur.AjouterProxy(Servi);
    }
    // The client side: each proxy has its own invocator, and both go through the one list
    // FServeur.
    const auto Profils = CreerProxyGenerique<IServiceProfilsMessagerie>(0xFFFFFFFF, false);
    Profils->SetInvocateur(Creer<TInvocateurEssai>(FServeur));
    FProfils = Interroger<IServiceProfilsMessagerie>(Profils->CommeInterface());
    const auto Envoi = CreerProxyGenerique<IServiceEnvoiMailServeur>(0xFFFFFFFF, false);
    Envoi->SetInvocateur(Creer<TInvocateurEssai>(FServeur));
    FEnvoi = Interroger<IServiceEnvoiMailServeur>(Envoi->CommeInterface());
  }
  // Asks the relay again at each call, so a test sees the list as it stands after its last change,
  // as "P1=Académie".
  QStringList Noms() {
    QStringList Resultat;
    for (const TypeProfilMessagerie& Profil : FProfils->RecupererListe())
      Resultat << Profil.Identifiant + u'=' + Profil.Nom;
    return Resultat;
  }

  // The states are declared before the list and the references, hence destroyed after them: the
  // services never outlive in this fixture the states they work on.
  TEtatPagesRelaisEssai FPages;
  TEtatMessagerieRelaisEssai FEtat;
  TListeProxiesServicesInvocables FServeur;
  IRef<IServiceProfilsMessagerie> FProfils;
  IRef<IServiceEnvoiMailServeur> FEnvoi;
};

// The gap between P1 and P4 matters: the next identifier expected is P5, one past the highest,
// where counting the profiles would give P3 and filling the gap P2.
const char* const EtatProfils = R"({"Messagerie": {"Profils": [
  {"Identifiant": "P1", "Nom": "Académie", "Serveur": "smtp.a.fr", "Port": 465, "Login": "moi", "MotDePasse": "mdp"},
  {"Identifiant": "P4", "Nom": "Hébergeur", "Serveur": "smtp.h.fr"}]}})";

}  // namespace

// The file's profiles, then those added with the identifiers the relay assigns; a rename keeps the
// identifier; a name taken or an unknown identifier is refused with its message.
TEST_F(ServicesMessagerieRelaisEssai, Profils) {
  Demarrer(EtatProfils);
  const TArrayProfilMessagerie Lus = FProfils->RecupererListe();
  ASSERT_EQ(Lus.size(), 2);
  EXPECT_EQ(Lus[0].ConfigSmtp.NomServeur, u"smtp.a.fr"_s);
  EXPECT_EQ(Lus[0].ConfigSmtp.PortTcpServeur, 465);
  EXPECT_EQ(Lus[0].ConfigSmtp.Identifiant.EnClair(), u"moi"_s);
  EXPECT_EQ(Lus[0].ConfigSmtp.MotDePasse.EnClair(), u"mdp"_s);
  EXPECT_FALSE(Lus[0].ConfigSmtp.ParametresIncomplets());

  // The identifier is left empty for the relay to assign. The settings are those of P4, which
  // shows that two profiles may share settings as long as their names differ.
  TypeProfilMessagerie Nouveau{{}, u"Nouveau"_s, Lus[1].ConfigSmtp};
  FProfils->AjouterProfil(Nouveau);
  FProfils->ModifierProfil(u"P1"_s, {u"P1"_s, u"Rectorat"_s, Lus[0].ConfigSmtp});
  // The renamed profile keeps its place as well as its identifier, and the new one comes last.
  EXPECT_EQ(Noms(), QStringList({u"P1=Rectorat"_s, u"P4=Hébergeur"_s, u"P5=Nouveau"_s}));
  // Sent again as it was, still without an identifier: the name, now held by P5, is what gets it
  // refused.
  EXPECT_LEVE(FProfils->AjouterProfil(Nouveau), Exception, u"Un profil d'envoi d'e-mails nommé Nouveau existe déjà."_s);
  EXPECT_LEVE(FProfils->SupprimerProfil(u"P9"_s), Exception, u"Le profil d'envoi d'e-mails P9 n'existe pas."_s);
  FProfils->SupprimerProfil(u"P4"_s);
  // Neither refusal left a trace: there is no second Nouveau, and P4 alone is gone.
  EXPECT_EQ(Noms(), QStringList({u"P1=Rectorat"_s, u"P5=Nouveau"_s}));
}

// A method named in "Defaillances" refuses with a message; the others go on.
TEST_F(ServicesMessagerieRelaisEssai, RefusDemande) {
  // "Defaillances" stands at the root of the state, beside "Messagerie", and names the method as
  // the interface does.
  Demarrer(R"({"Messagerie": {"PermetEnvoi": true, "Profils": [{"Identifiant": "P1", "Nom": "A"}]},
              "Defaillances": {"Echecs": ["SupprimerProfil"]}})");
  EXPECT_LEVE(FProfils->SupprimerProfil(u"P1"_s), Exception, u"Échec de SupprimerProfil demandé au relais d'essai."_s);
  // P1 exists, so the refusal came from the state and not from an unknown identifier, and the
  // profile was not deleted before the refusal.
  EXPECT_EQ(Noms(), QStringList{u"P1=A"_s});
  EXPECT_TRUE(FEnvoi->PermetEnvoi());
}

// The journal's events are TResultatEnvoiCourrier elements that the console's reader re-creates.
TEST_F(ServicesMessagerieRelaisEssai, Journal) {
  Demarrer(R"({"Messagerie": {"Envois": [{"GenreUtilisateur": 1, "IdentUtilisateur": 12, "Succes": 2, "Echecs": 1,
              "Destinataires": ["a@exemple.fr"], "Erreurs": ["550 inconnu"]}]}})");
  // The state does not mention "PermetEnvoi": without it the relay does not send.
  EXPECT_FALSE(FEnvoi->PermetEnvoi());
  const String Texte = FEnvoi->GetJournal(std::vector<String>{u"HIST"_s, u"SECURITE"_s}, 0);
  // The categories joined by commas, then the index: both arguments arrived whole and in order.
  EXPECT_EQ(FEtat.JournauxDemandes, QStringList{u"HIST,SECURITE/0"_s});
  const IDOMDocument Document = IDOMDocument::DepuisTexte(Texte);
  const IDOMNodeList Evenements = Document.documentElement().selectNodes(u"EVENTS/EVENT"_s);
  ASSERT_EQ(Evenements.size(), 1);
  const IRef<IInterface> Lu = TFSSerialisationXml::DeserialiserDepuisXml(IDOMElement::Depuis(Evenements[0]));
  const IRef<IEvenementEnvoiCourrier> Evenement = Interroger<IEvenementEnvoiCourrier>(Lu);
  ASSERT_TRUE(Evenement);
  // The expected text is put together backwards by prepend: the line of the 2 messages sent comes
  // first, then that of the one that failed, both out of 2 + 1 = 3.
  EXPECT_EQ(Evenement->GetResumeTexte(), u"Un courrier électronique sur 3 n'a pas pu être envoyé."_s.prepend(
                                             u"2 courriers électroniques sur 3 ont été envoyés avec succès.\r\n"_s));
  EXPECT_TRUE(Evenement->GetMessage().contains(u"550 inconnu"_s));
  // The run was listed when HIST was among the categories; with SECURITE alone the same state
  // gives an empty list of events.
  EXPECT_TRUE(FEnvoi->GetJournal(std::vector<String>{u"SECURITE"_s}, 0).contains(u"<EVENTS/>"_s));
}
