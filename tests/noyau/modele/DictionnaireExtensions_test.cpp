/*
 * These tests exercise a dictionary that maps interface GUIDs to objects, then the singleton built
 * on it. An entry keeps its object alive, and a lookup asks that object for the requested
 * interface instead of handing back the stored reference. The tests follow registration, lookup,
 * removal and destruction, using a service that raises a flag when it is destroyed. The singleton
 * is also tied to finalisation and to a single thread.
 */
#include "noyau/modele/DictionnaireExtensions.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Possession.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct IUn : IInterface {
  static constexpr TGUID IID = TGUID::De("{11111111-2222-4333-8444-555555555501}");

protected:
  // The protected destructor prevents deletion through the interface, which leaves lifetime to the
  // reference count.
  ~IUn() = default;
};
struct IDeux : IInterface {
  static constexpr TGUID IID = TGUID::De("{11111111-2222-4333-8444-555555555502}");

protected:
  ~IDeux() = default;
};
struct ITrois : IInterface {
  static constexpr TGUID IID = TGUID::De("{11111111-2222-4333-8444-555555555503}");

protected:
  ~ITrois() = default;
};

class TService final : public TImplemente<TObjetInterfacable, IUn, IDeux, ITrois> {
  NORVIK_CLASSE(TService, TObjetInterfacable);
  // The flag is written by the destructor, so it must be declared before whatever holds the
  // service and outlive it.
  explicit TService(bool* ADetruit) : TImplemente(true), FDetruit(ADetruit) {}
  ~TService() override { *FDetruit = true; }

private:
  bool* FDetruit;
};

struct TDictionnaire : TPossede<TDictionnaireExtensions> {
  TDictionnaire() : TPossede(new TDictionnaireExtensions) {}
};

TEST(TDictionnaireExtensions, GetNonTypeDonneNilOuLeveAvecLeGuid) {
  TDictionnaire LDictionnaire;
  // The second argument chooses how a missing extension is reported: true gives a null reference,
  // false raises.
  EXPECT_FALSE(LDictionnaire->GetNonType(IUn::IID, true));
  EXPECT_LEVE(LDictionnaire->GetNonType(IUn::IID, false), EExtensionNonSupportee_GraveNePasIgnorer,
              u"Extension non recensée {11111111-2222-4333-8444-555555555501}"_s);
  EXPECT_THROW(LDictionnaire->Get<IDeux>(), EExtensionNonSupportee_GraveNePasIgnorer);
}

TEST(TDictionnaireExtensions, RepondParQueryInterfaceEtNonParLaReferenceStockee) {
  bool Detruit = false;
  TDictionnaire Dictionnaire;
  const IRef<IUn> Un = Creer<TService>(&Detruit);
  // An IUn reference is stored under the GUID of IDeux; the lookup must still return the object's
  // IDeux reference.
  Dictionnaire->AjouterExtension(IDeux::IID, Un);
  const IRef<IDeux> Deux = Dictionnaire->Get<IDeux>();
  EXPECT_EQ(Deux, Interroger<IDeux>(Un));
  IRef<IInterface> NonType;
  ASSERT_TRUE(Dictionnaire->TryGetNonType(IDeux::IID, NonType));
  EXPECT_EQ(NonType, IRef<IInterface>(Deux));

  // Registered under a GUID that the object does not implement: known, but not found.
  const TGUID Inconnu = TGUID::De("{11111111-2222-4333-8444-5555555555FF}");
  Dictionnaire->AjouterExtension(Inconnu, Un);
  EXPECT_TRUE(Dictionnaire->Connait(Inconnu));
  EXPECT_FALSE(Dictionnaire->TryGetNonType(Inconnu, NonType));
  // NonType still held the earlier result, so a failed lookup must clear it.
  EXPECT_FALSE(NonType);
  EXPECT_THROW(Dictionnaire->GetNonType(Inconnu, false), EExtensionNonSupportee_GraveNePasIgnorer);
}

TEST(TDictionnaireExtensions, SupprimerRetireToutesLesInscriptionsDeLaMemeReference) {
  bool Detruit = false;
  TDictionnaire Dictionnaire;
  IRef<IUn> Un = Creer<TService>(&Detruit);
  Dictionnaire->AjouterExtensions({IUn::IID, IDeux::IID, ITrois::IID}, Un);
  // Same object, another interface reference: a registration of its own.
  const TGUID Autre = TGUID::De("{11111111-2222-4333-8444-555555555504}");
  // Entries are grouped by reference, not by object, so this one survives the removal of the other
  // three.
  Dictionnaire->AjouterExtension(Autre, Interroger<IDeux>(Un));
  // Drops the test's own reference, leaving the dictionary alone to keep the service alive.
  Un = nullptr;

  Dictionnaire->SupprimerExtension(IDeux::IID);
  EXPECT_FALSE(Dictionnaire->Connait(IUn::IID));
  EXPECT_FALSE(Dictionnaire->Connait(IDeux::IID));
  EXPECT_FALSE(Dictionnaire->Connait(ITrois::IID));
  EXPECT_TRUE(Dictionnaire->Connait(Autre));
  EXPECT_FALSE(Detruit);
  // IUn already went with IDeux, so this removal finds nothing and does no harm. The next one
  // releases the last reference and destroys the service.
  Dictionnaire->SupprimerExtension(IUn::IID);
  Dictionnaire->SupprimerExtension(Autre);
  EXPECT_TRUE(Dictionnaire->EstVide());
  EXPECT_TRUE(Detruit);
}

TEST(TDictionnaireExtensions, NilIgnoreEtDoublonRefuseApresLesPremiers) {
  bool Detruit = false;
  TDictionnaire LDictionnaire;
  LDictionnaire->AjouterExtension(IUn::IID, nullptr);
  EXPECT_TRUE(LDictionnaire->EstVide());

  const IRef<IUn> LUn = Creer<TService>(&Detruit);
  LDictionnaire->AjouterExtension(IDeux::IID, LUn);
  // GUIDs are added in order without rollback: IUn goes in, IDeux raises as a duplicate, and
  // ITrois is not tried.
  EXPECT_LEVE(LDictionnaire->AjouterExtensions({IUn::IID, IDeux::IID, ITrois::IID}, LUn), EListError,
              u"Doublons non autorisés"_s);
  EXPECT_TRUE(LDictionnaire->Connait(IUn::IID));
  EXPECT_FALSE(LDictionnaire->Connait(ITrois::IID));
  LDictionnaire->Vider();
  EXPECT_TRUE(LDictionnaire->EstVide());
}

TEST(TSingletonDictionnaireExtensions, UnSeulThreadEtRecreeApresFinalisation) {
  bool Detruit = false;
  // The reference passed is a temporary, so afterwards only the singleton holds the service and
  // finalising it must set the flag.
  TSingletonDictionnaireExtensions::AjouterExtensions({IUn::IID}, IRef<IUn>(Creer<TService>(&Detruit)));
  EXPECT_TRUE(TSingletonDictionnaireExtensions::Get<IUn>());

  TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  EXPECT_TRUE(Detruit);
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IUn::IID));
  // Access after finalisation creates a new, empty dictionary on this thread, so the other thread
  // below is refused.
  EXPECT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->EstVide());

  std::thread([] {
    EXPECT_LEVE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions(), Exception,
                u"On ne doit pas accéder aux extensions plusieurs threads."_s);
  }).join();
}

}  // namespace
