/*
 * Checks how the console's source gets the mail journal from the administered server and what it
 * makes of the answer. The fixture registers an interlocutor manager in the extension dictionary,
 * where the source finds it, and a test publishes there a server with or without the mail service.
 * The source's request then goes through a client proxy and an invocator to a test service, which
 * returns a chosen text or throws a chosen error. The dictionary is shared by the whole program,
 * so the entry is removed when the fixture ends.
 */
#include "messagerie/serveur/ImplSourceJournalEvenementEnvoiCourrier.h"

#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "communication/interlocuteur/Interlocuteur.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "support/InvocateurEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// The server's side: answers its journal and notes what it was asked.
class TServiceEssai final : public TImplemente<TObjetInterfacable, IServiceEnvoiMailServeur> {
  NORVIK_CLASSE(TServiceEssai, TObjetInterfacable);

  TServiceEssai() : TImplemente(true) {}

  TypeInfosEnvoiMailServeur GetInfosEnvoiMailServeur() override { return {}; }
  bool PermetEnvoi() override { return true; }
  String GetJournal(std::span<const String> ACategories, Integer AIndiceJournal) override {
    // The error comes before the note: a refused call leaves Demande as the previous call set it.
    if (!Erreur.isEmpty()) throw Exception(Erreur);
    Demande = QStringList(ACategories.begin(), ACategories.end()).join(u',') + u'/' + String::number(AIndiceJournal);
    return Journal;
  }

  // Returned as it stands, even empty or malformed, so that a test can choose what the source has
  // to read.
  String Journal;
  // Empty for a normal answer; otherwise GetJournal throws with this text.
  String Erreur;
  String Demande;
};

class SourceJournalEvenementEnvoiCourrier : public ::testing::Test {
protected:
  SourceJournalEvenementEnvoiCourrier() {
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionnaireInterlocuteurs::IID},
                                                        IRef<IGestionnaireInterlocuteurs>(Gestionnaire));
  }
  ~SourceJournalEvenementEnvoiCourrier() override {
    // The manager is first put out of reach, then emptied. This runs before the members are
    // destroyed, so the published server and its client proxy are let go while ListeServeur still
    // exists.
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    Gestionnaire->RetirerTout();
  }

  // The administered server, published; AAvecService: it offers the mail service.
  void PublierServeur(bool AAvecService) {
    const IRef<TInterlocuteur> Serveur = Creer<TInterlocuteur>(2, nullptr, nullptr, false);
    // Without the service the server is published all the same, which separates a server that
    // offers no mail journal from no server at all.
    if (AAvecService) {
      const auto Servi = CreerProxyGenerique<IServiceEnvoiMailServeur>(0xFFFFFFFF, false);
      Servi->SetService(Service->CommeInterface());
      ListeServeur.AjouterProxy(Servi);
      const auto Client = CreerProxyGenerique<IServiceEnvoiMailServeur>(0xFFFFFFFF, false);
      Client->SetInvocateur(Creer<TInvocateurEssai>(ListeServeur));
      // The interlocutor holds the client's proxy, while the one with the service stays in
      // ListeServeur: the source can reach the service only through the invocator.
      Serveur->GetListeProxies().AjouterProxy(Client);
    }
    Gestionnaire->Publier(Serveur);
  }

  IDOMDocument Journal() {
    // A new source for each reading, so no result can come from an earlier one.
    const IRef<TSourceJournalEvenementEnvoiCourrier> Source = Creer<TSourceJournalEvenementEnvoiCourrier>();
    return Source->GetJournalDocument({u"HIST"_s, u"SECURITE"_s}, 2);
  }

  const IRef<TGestionnaireInterlocuteurs> Gestionnaire = Creer<TGestionnaireInterlocuteurs>();
  TListeProxiesServicesInvocables ListeServeur;
  const IRef<TServiceEssai> Service = Creer<TServiceEssai>();
};

TEST_F(SourceJournalEvenementEnvoiCourrier, JournalDuServeur) {
  PublierServeur(true);
  Service->Journal = u"<JOURNAL><EVENT metainfo=\"TRESULTATENVOICOURRIER\"/></JOURNAL>"_s;
  const IDOMDocument Document = Journal();
  ASSERT_TRUE(Document);
  EXPECT_EQ(Document.documentElement().nodeName(), u"JOURNAL"_s);
  EXPECT_EQ(Service->Demande, u"HIST,SECURITE/2"_s);

  // Not XML: an empty document, no error.
  Service->Journal = u"<JOURNAL"_s;
  const IDOMDocument Vide = Journal();
  ASSERT_TRUE(Vide);
  EXPECT_FALSE(Vide.documentElement());

  // An empty text is told apart from an unreadable one: no document at all, where the truncated
  // text gave a document without a root.
  Service->Journal.clear();
  EXPECT_FALSE(Journal());

  // A failure of the server is not turned into an empty journal: its message reaches the caller.
  Service->Erreur = u"Journal indisponible"_s;
  EXPECT_LEVE(Journal(), Exception, Contient(u"Journal indisponible"_s));
}

TEST_F(SourceJournalEvenementEnvoiCourrier, SansServeurNiServicePasDeJournal) {
  EXPECT_FALSE(Journal());
  PublierServeur(false);
  EXPECT_FALSE(Journal());
}

// Found from the source as the journal window would ask it, and refused even with the server reachable.
TEST_F(SourceJournalEvenementEnvoiCourrier, ExtractionRefusee) {
  PublierServeur(true);
  const IRef<ISourceJournalEvenements> Source(Creer<TSourceJournalEvenementEnvoiCourrier>());
  IRef<IExtractionJournalEvenements> Extraction;
  ASSERT_TRUE(Supports(Source, Extraction));
  EXPECT_LEVE(Extraction->GetExtractionJournal({TypeChampDescripteur{TypeTagJournal::tjEleve, 12, {}, {}}}), Exception,
              u"Extraction sur ce journal non implémentée"_s);
  // Demande is filled by GetJournal, so its being empty shows that the refusal came without asking
  // the server for its journal.
  EXPECT_TRUE(Service->Demande.isEmpty());
}

}  // namespace
