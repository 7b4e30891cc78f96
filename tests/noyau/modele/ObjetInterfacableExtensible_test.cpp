/*
 * Checks how a host object gains interfaces at run time from separate extension objects. An
 * extension is registered under a GUID; queries on the host then reach it, queries on the
 * extension lead back to the host, and references to either are counted on the host. The tests
 * follow that shared count through registration, refusal and destruction, with flags set by the
 * service's destructor showing when it goes.
 */
#include "noyau/modele/ObjetInterfacableExtensible.h"

#include <gtest/gtest.h>

namespace {

struct IService : IInterface {
  static constexpr TGUID IID = TGUID::De("{5B8E1F20-6A3C-4D7E-9F41-2C0D8B7A6E53}");
  virtual Integer Numero() = 0;

protected:
  // Protected and non-virtual: nobody can delete through the interface, so lifetime goes through
  // the reference count.
  ~IService() = default;
};

struct IHote : IInterface {
  static constexpr TGUID IID = TGUID::De("{A41C7D39-0E2B-4F86-B5D3-97E6C1F08A24}");

protected:
  ~IHote() = default;
};

class THote final : public TImplemente<TObjetInterfacableExtensible, IHote> {
  NORVIK_CLASSE(THote, TObjetInterfacableExtensible);
  explicit THote(bool ALibererAutomatiquement) : TImplemente(ALibererAutomatiquement) {}
};

class TService final : public TImplemente<TObjetInterfacable, IService> {
  NORVIK_CLASSE(TService, TObjetInterfacable);
  TService(Integer ANumero, bool* ADetruit) : TImplemente(true), FNumero(ANumero), FDetruit(ADetruit) {}
  ~TService() override { *FDetruit = true; }
  Integer Numero() override { return FNumero; }

private:
  Integer FNumero;
  bool* FDetruit;
};

TEST(TObjetInterfacableExtensible, LExtensionRepondEtRepondCommeLHote) {
  bool ServiceDetruit = false;
  THote* const Hote = Creer<THote>(true);
  IRef<IHote> RefHote = Hote;
  ASSERT_TRUE(Hote->AjouterExtension(IService::IID, Creer<TService>(1, &ServiceDetruit)));
  // Only RefHote is counted: registering an extension adds nothing to the host's count.
  EXPECT_EQ(Hote->RefCount(), 1);

  const IRef<IService> Service = Interroger<IService>(RefHote);
  ASSERT_TRUE(Service);
  EXPECT_EQ(Service->Numero(), 1);
  EXPECT_EQ(Interroger<IHote>(Service), RefHote);
  // One for RefHote and one for Service, whose reference is counted on the host; the temporaries
  // of the queries are gone.
  EXPECT_EQ(Hote->RefCount(), 2);

  // The extension keeps its host alive.
  RefHote = nullptr;
  EXPECT_FALSE(ServiceDetruit);
  EXPECT_EQ(Service->Numero(), 1);
}

TEST(TObjetInterfacableExtensible, RefuseUnGuidPrisOuNonImplemente) {
  bool PremierDetruit = false;
  bool SecondDetruit = false;
  bool TroisiemeDetruit = false;
  THote* const Hote = Creer<THote>(false);
  EXPECT_TRUE(Hote->AjouterExtension(IService::IID, Creer<TService>(1, &PremierDetruit)));
  // The GUID is taken, so the newcomer is refused and destroyed at once; the caller has nothing to
  // free.
  EXPECT_FALSE(Hote->AjouterExtension(IService::IID, Creer<TService>(2, &SecondDetruit)));
  EXPECT_TRUE(SecondDetruit);
  // Fails on both counts: the host itself answers IHote, and TService does not implement it.
  EXPECT_FALSE(Hote->AjouterExtension(IHote::IID, Creer<TService>(3, &TroisiemeDetruit)));
  EXPECT_TRUE(TroisiemeDetruit);
  // The first extension is still the one that answers. The temporary reference ends with the
  // statement, before Free needs an unreferenced host.
  EXPECT_EQ(Interroger<IService>(Hote->CommeInterface())->Numero(), 1);
  EXPECT_FALSE(Hote->AjouterExtension(IService::IID, nullptr));
  Hote->Free();
  EXPECT_TRUE(PremierDetruit);
}

TEST(TObjetInterfacableExtensible, LaDestructionRendSesReferencesALExtension) {
  bool ServiceDetruit = false;
  TService* const Service = Creer<TService>(7, &ServiceDetruit);
  // Taken before the service joins the host, so registration has to move this existing count to
  // the host, which then reads 1.
  IRef<IService> Gardee = Service;
  THote* const Hote = Creer<THote>(false);
  ASSERT_TRUE(Hote->AjouterExtension(IService::IID, Service));
  EXPECT_EQ(Hote->RefCount(), 1);
  EXPECT_EQ(Service->GetConteneur(), Hote->CommeInterface());

  // Dropped before Free, so that only the host still holds the extension.
  Gardee = nullptr;
  Hote->Free();
  EXPECT_TRUE(ServiceDetruit);
}

TEST(TObjetInterfacableExtensible, UneExtensionEncoreReferenceeSurvitASonHote) {
  bool ServiceDetruit = false;
  THote* const Hote = Creer<THote>(false);
  ASSERT_TRUE(Hote->AjouterExtension(IService::IID, Creer<TService>(7, &ServiceDetruit)));
  IRef<IService> Gardee = Interroger<IService>(Hote->CommeInterface());
  EXPECT_EQ(Hote->RefCount(), 1);
  // The count the host holds for its extension goes back to it during destruction: no internal error.
  Hote->Free();
  EXPECT_FALSE(ServiceDetruit);
  EXPECT_EQ(Gardee->Numero(), 7);
  // Once the host is gone, the extension answers for itself alone.
  EXPECT_FALSE(Interroger<IHote>(Gardee));
  // The service was created with automatic freeing, so its own last release destroys it.
  Gardee = nullptr;
  EXPECT_TRUE(ServiceDetruit);
}

}  // namespace
