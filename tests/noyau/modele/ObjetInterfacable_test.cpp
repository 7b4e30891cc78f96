#include "noyau/modele/ObjetInterfacable.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Possession.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

struct IEssai : IInterface {
  static constexpr TGUID IID = TGUID::De("{3A1E6C52-8B7D-4E0F-9C21-5D4B7A6E8F10}");
  virtual Integer Valeur() = 0;

protected:
  ~IEssai() = default;
};

struct IAutreEssai : IInterface {
  static constexpr TGUID IID = TGUID::De("{7E2F9A14-C3B5-4D68-A0E7-1B9C8D2F4A36}");

protected:
  ~IAutreEssai() = default;
};

// Reports its destruction through *ADetruit; may take and drop a reference to itself while being built.
class TEssai final : public TImplemente<TObjetInterfacable, IEssai> {
  NORVIK_CLASSE(TEssai, TObjetInterfacable);

  TEssai(bool ALibererAutomatiquement, bool* ADetruit, bool AReferenceDansConstructeur = false)
      : TImplemente(ALibererAutomatiquement), FDetruit(ADetruit) {
    if (AReferenceDansConstructeur) IRef<IEssai> LTemporaire = this;
  }
  ~TEssai() override { *FDetruit = true; }

  Integer Valeur() override { return 42; }

private:
  bool* FDetruit;
};

class TConteneur final : public TImplemente<TObjetInterfacable, IAutreEssai> {
  NORVIK_CLASSE(TConteneur, TObjetInterfacable);
  TConteneur() : TImplemente(false) {}
};

TEST(TObjetInterfacable, LibererAutomatiquementLibereALaDerniereReferenceSeulement) {
  bool LDetruit = false;
  TEssai* const LObjet = Creer<TEssai>(true, &LDetruit);
  LObjet->_AddRef();
  LObjet->_AddRef();
  LObjet->_Release();
  EXPECT_FALSE(LDetruit);
  EXPECT_EQ(LObjet->_Release(), 0);
  EXPECT_TRUE(LDetruit);
}

TEST(TObjetInterfacable, JamaisReferenceResteALaChargeDuCreateur) {
  bool LDetruit = false;
  TEssai* const LObjet = Creer<TEssai>(true, &LDetruit);
  EXPECT_FALSE(LDetruit);
  LObjet->Free();
  EXPECT_TRUE(LDetruit);
}

TEST(TObjetInterfacable, ReferencePriseEtLacheeDansLeConstructeurNeLibereRien) {
  bool LDetruit = false;
  TEssai* const LObjet = Creer<TEssai>(true, &LDetruit, true);
  EXPECT_FALSE(LDetruit);
  EXPECT_EQ(LObjet->RefCount(), 0);
  { IRef<IEssai> LRef = LObjet; }
  EXPECT_TRUE(LDetruit);
}

TEST(TObjetInterfacable, SansLiberationAutomatiqueLibererLibereAussitotOuALaDerniereReference) {
  bool LDetruit = false;
  TEssai* LObjet = Creer<TEssai>(false, &LDetruit);
  { IRef<IEssai> LRef = LObjet; }
  EXPECT_FALSE(LDetruit);
  LObjet->Liberer();
  EXPECT_TRUE(LDetruit);

  LDetruit = false;
  LObjet = Creer<TEssai>(false, &LDetruit);
  IRef<IEssai> LRef = LObjet;
  LObjet->Liberer();
  EXPECT_FALSE(LDetruit);
  LRef = nullptr;
  EXPECT_TRUE(LDetruit);
}

TEST(TObjetInterfacable, DetruireUnObjetReferenceEstUneErreurInterne) {
  bool LDetruit = false;
  TEssai* const LObjet = Creer<TEssai>(false, &LDetruit);
  LObjet->_AddRef();
  EXPECT_LEVE(LObjet->Free(), Exception,
              u"Erreur interne : tentative de destruction d'un objet de classe TEssai référencé comme interface."_s);
  EXPECT_TRUE(LDetruit);
  // Kept on purpose by Free for the references left; the test has none.
  ::operator delete(static_cast<void*>(LObjet));
}

// Its destructor starts a second destruction of itself, as an owner called back from it would.
class TDoubleDestruction final : public TObjetInterfacable {
  NORVIK_CLASSE(TDoubleDestruction, TObjetInterfacable);
  explicit TDoubleDestruction(QString* AMessage) : TObjetInterfacable(false), FMessage(AMessage) {}
  ~TDoubleDestruction() override {
    try {
      Free();
    } catch (const Exception& E) {
      *FMessage = E.Message();
    }
  }

private:
  QString* FMessage;
};

TEST(TObjetInterfacable, UneSecondeDestructionEstUneErreurInterne) {
  QString LMessage;
  Creer<TDoubleDestruction>(&LMessage)->Free();
  EXPECT_EQ(LMessage, u"Erreur interne : double destruction d'un objet de classe TDoubleDestruction."_s);
}

TEST(TObjetInterfacable, QueryInterfaceRepondLesInterfacesDeclareesChacuneParSonPointeur) {
  bool LDetruit = false;
  TEssai* const LObjet = Creer<TEssai>(true, &LDetruit);
  IRef<IInterface> LInterface = LObjet->CommeInterface();
  IRef<IEssai> LEssai;
  ASSERT_TRUE(Supports<IEssai>(LInterface, LEssai));
  EXPECT_EQ(LEssai->Valeur(), 42);
  EXPECT_EQ(Interroger<IEssai>(LInterface), LEssai);
  EXPECT_EQ(Interroger<IInterface>(LEssai), LInterface);
  EXPECT_FALSE(LInterface == IRef<IInterface>(LEssai));
  EXPECT_TRUE(Interroger<IAvecConteneur>(LEssai));
  EXPECT_FALSE(Interroger<IAutreEssai>(LEssai));
  EXPECT_EQ(LObjet->RefCount(), 2);
}

TEST(TObjetInterfacable, SetConteneurTransfereLeCompteEtSeulementUneFois) {
  bool LDetruit = false;
  TEssai* const LPartie = Creer<TEssai>(false, &LDetruit);
  TConteneur* const LAncien = Creer<TConteneur>();
  TConteneur* const LNouveau = Creer<TConteneur>();
  IRef<IEssai> LRefs[3] = {LPartie, LPartie, LPartie};

  LPartie->SetConteneur(LAncien->CommeInterface(), false);
  EXPECT_EQ(LAncien->RefCount(), 3);
  LPartie->SetConteneur(LNouveau->CommeInterface(), false);
  EXPECT_EQ(LAncien->RefCount(), 0);
  EXPECT_EQ(LNouveau->RefCount(), 3);
  LPartie->SetConteneur(LNouveau->CommeInterface(), true);
  EXPECT_EQ(LNouveau->RefCount(), 3);
  EXPECT_EQ(LPartie->RefCount(), 3);
  EXPECT_EQ(LPartie->GetConteneur(), LNouveau->CommeInterface());

  // Aggregated: the container's count is the answer, and the part is never freed by a release.
  LPartie->_AddRef();
  EXPECT_EQ(LPartie->_Release(), 3);
  LPartie->Liberer();
  LRefs[1] = LRefs[2] = nullptr;
  EXPECT_FALSE(LDetruit);
  EXPECT_EQ(LNouveau->RefCount(), 1);

  // Detached, the part gives its count back and its own last release frees it.
  LPartie->SetConteneur(nullptr, false);
  EXPECT_EQ(LNouveau->RefCount(), 0);
  LRefs[0] = nullptr;
  EXPECT_TRUE(LDetruit);
  LAncien->Free();
  LNouveau->Free();
}

TEST(TObjetInterfacable, DelegationDeQueryInterfaceAuConteneur) {
  bool LDetruit = false;
  TEssai* const LPartie = Creer<TEssai>(false, &LDetruit);
  TConteneur* const LConteneur = Creer<TConteneur>();
  IInterface* const LInterface = LPartie->CommeInterface();

  LPartie->SetConteneur(LConteneur->CommeInterface(), false);
  EXPECT_TRUE(Interroger<IEssai>(LInterface));
  EXPECT_FALSE(Interroger<IAutreEssai>(LInterface));

  LPartie->SetConteneur(LConteneur->CommeInterface(), true);
  EXPECT_FALSE(Interroger<IEssai>(LInterface));
  EXPECT_TRUE(Interroger<IAutreEssai>(LInterface));

  LPartie->SetConteneur(nullptr, false);
  LPartie->Free();
  LConteneur->Free();
}

// Created without automatic freeing, the object belongs to its owner: references taken meanwhile are
// borrowed, and the owner frees it.
TEST(TObjetInterfacable, UnPossesseurLibereUnObjetSansLiberationAutomatique) {
  bool LDetruit = false;
  {
    const TPossede LObjet(Creer<TEssai>(false, &LDetruit));
    { IRef<IEssai> LRef = LObjet.Get(); }
    EXPECT_FALSE(LDetruit);
    EXPECT_EQ(LObjet->Valeur(), 42);
  }
  EXPECT_TRUE(LDetruit);
}

class TConstructionEchouee final : public TObjetInterfacable {
  NORVIK_CLASSE(TConstructionEchouee, TObjetInterfacable);
  TConstructionEchouee() : TObjetInterfacable(false) { throw Exception(u"construction"_s); }
};

// The exception of a constructor leaves Creer, the memory given back (the sanitizers check it).
TEST(TObjetInterfacable, UnConstructeurQuiEchoueLaisseSortirSonException) {
  EXPECT_THROW(Creer<TConstructionEchouee>(), Exception);
}

}  // namespace
