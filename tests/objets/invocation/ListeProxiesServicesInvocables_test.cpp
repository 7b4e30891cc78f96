/*
 * Checks the list that finds a service's proxy by GUID and serves the calls addressed to it, then
 * the composites that group annex data managers and transactions. The test doubles write into one
 * shared list of texts, so the order of the steps can be compared. In a served call, the manager
 * reads the annex data and may give a transaction, which is opened, the call is journalled and
 * run, and the transaction is closed with its outcome. The composite tests drive the same doubles
 * directly from hand-made streams.
 */
#include "objets/invocation/ListeProxiesServicesInvocables.h"

#include "support/ExempleInvocable.h"
#include "support/InvocateurEssai.h"
#include "support/Leve.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

using TJournalTextes = QStringList;

class TTransactionEssai final : public TImplemente<TObjetInterfacable, ITransactionBackendServices> {
  NORVIK_CLASSE(TTransactionEssai, TObjetInterfacable);
  TTransactionEssai(TJournalTextes& AJournal, QString ANom, bool AEchecAuDebut = false)
      : TImplemente(true), FJournal(AJournal), FNom(std::move(ANom)), FEchecAuDebut(AEchecAuDebut) {}
  void Debuter(const IRef<IJournalInvocationsServices>&) override {
    // Logged before the refusal, so a start that fails still shows in the journal.
    FJournal << u"Debuter "_s + FNom;
    if (FEchecAuDebut) throw Exception(u"refus de "_s + FNom);
  }
  void Terminer(bool ASucces) override { FJournal << u"Terminer "_s + FNom + (ASucces ? u" ok"_s : u" échec"_s); }

private:
  TJournalTextes& FJournal;
  QString FNom;
  bool FEchecAuDebut;
};

// Reads one integer of annex data; a transaction unless the integer is 0.
class TGestionEssai final : public TImplemente<TObjetInterfacable, IGestionDonneesAnnexes> {
  NORVIK_CLASSE(TGestionEssai, TObjetInterfacable);
  explicit TGestionEssai(TJournalTextes& AJournal) : TImplemente(true), FJournal(AJournal) {}
  void EcrireDonneesAnnexes(IFormatter& AFormateur, Integer) override { AFormateur.EcrireInteger(1); }
  IRef<ITransactionBackendServices> LireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) override {
    const Integer Lu = AFormateur.LireInteger();
    FJournal << u"Lu %1 0x%2"_s.arg(Lu).arg(AAutorisations, 0, 16);
    // Null means that the call runs without a transaction.
    if (Lu == 0) return nullptr;
    // The integer read becomes the transaction's name, which ties each log entry to its annex
    // data: reading 7 leads to "Debuter 7" and "Terminer 7 ok".
    return Creer<TTransactionEssai>(FJournal, QString::number(Lu));
  }

private:
  TJournalTextes& FJournal;
};

class TJournalEssai final : public TImplemente<TObjetInterfacable, IJournalInvocationsServices> {
  NORVIK_CLASSE(TJournalEssai, TObjetInterfacable);
  explicit TJournalEssai(TJournalTextes& AJournal) : TImplemente(true), FJournal(AJournal) {}
  void JournaliserInvocation(const String& ANomService, const String& ANomMethode) override {
    FJournal << ANomService + u'.' + ANomMethode;
  }
  void JournaliserException(const Exception& AException, const TGUID&, Integer AIndiceMethode, Integer) override {
    // Keeps the method number and the message, as in "Exception 3 : ...", and ignores the service
    // GUID and the last argument.
    FJournal << u"Exception %1 : "_s.arg(AIndiceMethode) + AException.Message();
  }
  void JournaliserTexte(const String& ATexte) override { FJournal << ATexte; }

private:
  TJournalTextes& FJournal;
};

// The bytes of the integer as they lie in memory, thus in host byte order. Joining several builds
// parameters or annex data by hand.
TBytes Entier(Integer AValeur) { return TBytes(reinterpret_cast<const char*>(&AValeur), sizeof(AValeur)); }

class ListeProxiesServicesInvocables : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    DeclarerExemple();
    DeclarerMetaInfosExceptionSerialisable();
  }

  IRef<TProxyGeneriqueServiceInvocable> Proxy(Cardinal ATypesDeClient) {
    return CreerProxyGenerique<IExemple>(ATypesDeClient, false);
  }
};

TEST_F(ListeProxiesServicesInvocables, UnProxyParGuidEtParTypeDeClient) {
  TListeProxiesServicesInvocables Liste;
  const QString Message = u"Service non recensé "_s + GUIDToString(IExemple::IID);
  EXPECT_LEVE(Liste.GetProxy(IExemple::IID), EProxyNonRecense_GraveNePasIgnorer, Message);
  EXPECT_LEVE(Liste.GetServiceDeGuid(IExemple::IID), EProxyNonRecense_GraveNePasIgnorer, Message);
  // Starts out non-null to show that a failed lookup clears the variable instead of leaving the
  // old service in it.
  IRef<IInterface> Service = Creer<TExemple>()->CommeInterface();
  EXPECT_FALSE(Liste.TryGetServiceDeGuid(IExemple::IID, Service));
  EXPECT_EQ(Service, nullptr);
  // Setting null for a GUID that is not listed is accepted and leaves it unlisted.
  Liste.SetProxy(IExemple::IID, nullptr);
  EXPECT_FALSE(Liste.ProxyRecense(IExemple::IID));

  const auto Premier = Proxy(0x80000000);
  // Same GUID as the first proxy but another client type: the list keeps one proxy per GUID, so
  // this one replaces it.
  const auto Second = Proxy(0x80);
  Liste.AjouterProxy(Premier);
  Liste.AjouterProxy(Second);
  EXPECT_EQ(Liste.GetProxy(IExemple::IID), Second);
  EXPECT_EQ(Liste.TableauProxies(0x80).size(), 1);
  // The proxy published for 0x80000000 has been replaced, so that client type finds nothing; 0
  // shares no bit with the 0x80 that remains.
  EXPECT_TRUE(Liste.TableauProxies(0x80000000).isEmpty());
  EXPECT_TRUE(Liste.TableauProxies(0).isEmpty());
  // A proxy read from a stream is published to every client type.
  Liste.SetProxy(IExemple::IID, Creer<TProxyGeneriqueServiceInvocable>());
  EXPECT_EQ(Liste.TableauProxies(1).size(), 1);
  Liste.Vider();
  EXPECT_FALSE(Liste.ProxyRecense(IExemple::IID));
}

TEST_F(ListeProxiesServicesInvocables, LAppelServiEstEncadreParSaTransaction) {
  TJournalTextes Journal;
  TListeProxiesServicesInvocables Serveur;
  const auto LProxy = Proxy(0xFFFFFFFF);
  // The proxy needs an object to run the calls on, since this list is the serving side.
  LProxy->SetService(Creer<TExemple>()->CommeInterface());
  Serveur.AjouterProxy(LProxy);
  Serveur.SetJournalInvocations(Creer<TJournalEssai>(Journal));
  const IRef<IGestionDonneesAnnexes> Gestion = Creer<TGestionEssai>(Journal);
  const TBytes Rien;
  // The numbering counts the three methods of IInterface first, so 3 is the first method of
  // IExemple.
  const Integer Additionner = 3;
  // Encodes Additionner(5, "ab"): the integer 5, the length 2, then the two characters. The answer
  // is 5 + 2 = 7.
  const TBytes Parametres = Entier(5) + Entier(2) + "ab";

  // The two sevens are unrelated: the one passed in is annex data and names the transaction, the
  // other is the sum returned.
  EXPECT_EQ(Serveur.InvoquerService(IExemple::IID, Additionner, Parametres, Entier(7), Gestion, nullptr, 0), Entier(7));
  EXPECT_EQ(Journal, (TJournalTextes{u"Lu 7 0x0"_s, u"Debuter 7"_s, u"IExemple.Additionner"_s, u"Terminer 7 ok"_s}));

  // A call that fails closes its transaction as failed, after the journal has it.
  Journal.clear();
  // With no bytes to read, the arguments cannot be decoded. The transaction is already open by
  // then, so it has to be closed.
  EXPECT_THROW(Serveur.InvoquerService(IExemple::IID, Additionner, Rien, Entier(7), Gestion, nullptr, 0), Exception);
  // An assertion that stops the test here, because the lines below index entries 3 and 4.
  ASSERT_EQ(Journal.size(), 5);
  EXPECT_TRUE(Journal[3].startsWith(u"Exception 3 : "_s));
  EXPECT_EQ(Journal[4], u"Terminer 7 échec"_s);

  // Flag 0x8000: the annex data are not read (the service, declared without it, then refuses the call); a
  // manager that gives no transaction runs the call bare.
  Journal.clear();
  // The journal shows the call and its refusal but neither "Lu" nor "Debuter", as no transaction
  // was obtained.
  EXPECT_THROW(Serveur.InvoquerService(IExemple::IID, Additionner, Parametres, Entier(7), Gestion, nullptr, 0x8000),
               Exception);
  // Annex data of 0 give a null transaction, so the call is journalled between no "Debuter" and
  // "Terminer". The log was not cleared, hence one expected list for both calls.
  Serveur.InvoquerService(IExemple::IID, Additionner, Parametres, Entier(0), Gestion, nullptr, 0);
  EXPECT_EQ(Journal, (TJournalTextes{u"IExemple.Additionner"_s, u"Exception 3 : "_s + RS_AccesRefuse.Chaine(),
                                     u"Lu 0 0x0"_s, u"IExemple.Additionner"_s}));

  // An unknown service is refused before anything is read.
  Journal.clear();
  // The log stays empty, so the lookup of the GUID comes before the annex data are read.
  EXPECT_THROW(Serveur.InvoquerService(IValeur::IID, 3, Rien, Entier(7), Gestion, nullptr, 0),
               EProxyNonRecense_GraveNePasIgnorer);
  EXPECT_TRUE(Journal.isEmpty());
}

TEST_F(ListeProxiesServicesInvocables, LesCompositesAgissentCommeUnSeul) {
  TJournalTextes Journal;
  const IRef<IGestionDonneesAnnexes> Gestion = Creer<TGestionEssai>(Journal);
  const auto Lire = [&](const TBytes& AOctets) {
    // The same manager is listed three times, so each pass reads the next integer of the stream.
    const IRef<IGestionDonneesAnnexes> Composee =
        Creer<TGestionDonneesAnnexesComposee>(QList<IRef<IGestionDonneesAnnexes>>{Gestion, Gestion, Gestion});
    TBytesStream Flux(AOctets);
    // The formatter works on Flux through a pointer; declared after it, it is destroyed first.
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    return Composee->LireDonneesAnnexes(*Formateur, 0);
  };
  // Three managers that each give null make a null result, not an empty composite.
  EXPECT_EQ(Lire(Entier(0) + Entier(0) + Entier(0)), nullptr);
  // With a single transaction among the three, that object itself is returned without a wrapper,
  // as the cast below shows.
  IRef<ITransactionBackendServices> Seule = Lire(Entier(0) + Entier(4) + Entier(0));
  EXPECT_NE(dynamic_cast<TTransactionEssai*>(Seule.Get()), nullptr);

  Journal.clear();
  const IRef<ITransactionBackendServices> Trois = Lire(Entier(1) + Entier(2) + Entier(3));
  Trois->Debuter(nullptr);
  Trois->Terminer(true);
  // The first three entries are the "Lu" lines. Transactions open in list order and close in
  // reverse, so a later one never outlives an earlier one.
  EXPECT_EQ(Journal.mid(3), (TJournalTextes{u"Debuter 1"_s, u"Debuter 2"_s, u"Debuter 3"_s, u"Terminer 3 ok"_s,
                                            u"Terminer 2 ok"_s, u"Terminer 1 ok"_s}));

  // The second refuses to start: only the first, already open, is closed.
  Journal.clear();
  const IRef<ITransactionBackendServices> Refus =
      Creer<TTransactionBackendServicesComposee>(QList<IRef<ITransactionBackendServices>>{
          Creer<TTransactionEssai>(Journal, u"a"_s), Creer<TTransactionEssai>(Journal, u"b"_s, true),
          Creer<TTransactionEssai>(Journal, u"c"_s)});
  EXPECT_LEVE(Refus->Debuter(nullptr), Exception, u"refus de b"_s);
  // b is not closed because its start failed, and c is never started. The exception of b still
  // reaches the caller.
  EXPECT_EQ(Journal, (TJournalTextes{u"Debuter a"_s, u"Debuter b"_s, u"Terminer a échec"_s}));
}

TEST_F(ListeProxiesServicesInvocables, UnCompositeSeTransmetAvecSesGestionnaires) {
  const auto Relire = [](const IRef<IInterface>& AObjet) {
    TBytesStream Flux;
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    // Writes by hand the form a composite reads: a count, here 1, then the object. Any object can
    // thus be put in the place of a manager.
    Formateur->EcrireInteger(1);
    Formateur->EcrireObjet(AObjet, &TFSTout::Classe);
    // Without going back to the start, reading would begin after the bytes just written.
    Flux.SetPosition(0);
    const IRef<TGestionDonneesAnnexesComposee> Lu = Creer<TGestionDonneesAnnexesComposee>();
    Lu->Deserialiser(*Formateur, &TFSTout::Classe);
    return Lu;
  };
  const IRef<IGestionDonneesAnnexes> Interne = Creer<TGestionDonneesAnnexesComposee>();
  TBytesStream Flux;
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
  Relire(Interne)->EcrireDonneesAnnexes(*Formateur, 0);
  // An empty composite inside another writes no bytes: neither level adds a count or marker of its
  // own to the annex data.
  EXPECT_EQ(Flux.GetSize(), 0);
  // A service description can be serialised but is no annex data manager; it is refused while
  // reading, with its class named in the message.
  EXPECT_LEVE(Relire(ServiceInvocable(IExemple::IID).Description), Exception,
              u"Données annexes composées : l'objet lu de classe TInfoServiceInvocable n'est pas un gestionnaire de "
              u"données annexes"_s);
}

}  // namespace
