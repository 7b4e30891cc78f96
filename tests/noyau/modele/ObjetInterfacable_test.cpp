/*
 * Checks the lifetime and identity rules of reference-counted objects that can also be owned
 * directly or be part of a container. Objects come from Creer, and the flag given to the
 * constructor decides whether the last release frees them or the creator does, through Free or
 * Liberer. Later tests attach a part to a container, which moves its count there and may hand over
 * its interface queries. Flags written by destructors show the exact moment an object goes.
 */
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
    // The count goes from 0 to 1 and back to 0 during construction; with automatic freeing on,
    // that last release must not destroy a half-built object.
    if (AReferenceDansConstructeur) IRef<IEssai> Temporaire = this;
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
  bool Detruit = false;
  TEssai* const Objet = Creer<TEssai>(true, &Detruit);
  Objet->_AddRef();
  Objet->_AddRef();
  Objet->_Release();
  EXPECT_FALSE(Detruit);
  // The release that brings the count to 0 also destroys the object, so nothing may use Objet
  // after it.
  EXPECT_EQ(Objet->_Release(), 0);
  EXPECT_TRUE(Detruit);
}

TEST(TObjetInterfacable, JamaisReferenceResteALaChargeDuCreateur) {
  bool Detruit = false;
  TEssai* const Objet = Creer<TEssai>(true, &Detruit);
  EXPECT_FALSE(Detruit);
  // The count never rose, so no release can free the object and its creator must.
  Objet->Free();
  EXPECT_TRUE(Detruit);
}

TEST(TObjetInterfacable, ReferencePriseEtLacheeDansLeConstructeurNeLibereRien) {
  bool Detruit = false;
  TEssai* const Objet = Creer<TEssai>(true, &Detruit, true);
  EXPECT_FALSE(Detruit);
  EXPECT_EQ(Objet->RefCount(), 0);
  { IRef<IEssai> Ref = Objet; }
  EXPECT_TRUE(Detruit);
}

TEST(TObjetInterfacable, SansLiberationAutomatiqueLibererLibereAussitotOuALaDerniereReference) {
  bool Detruit = false;
  TEssai* Objet = Creer<TEssai>(false, &Detruit);
  { IRef<IEssai> Ref = Objet; }
  EXPECT_FALSE(Detruit);
  // No reference is left, so Liberer destroys the object immediately.
  Objet->Liberer();
  EXPECT_TRUE(Detruit);

  Detruit = false;
  Objet = Creer<TEssai>(false, &Detruit);
  IRef<IEssai> Ref = Objet;
  // One reference is left: Liberer only marks the object, and the release below destroys it.
  Objet->Liberer();
  EXPECT_FALSE(Detruit);
  Ref = nullptr;
  EXPECT_TRUE(Detruit);
}

TEST(TObjetInterfacable, DetruireUnObjetReferenceEstUneErreurInterne) {
  bool Detruit = false;
  TEssai* const LObjet = Creer<TEssai>(false, &Detruit);
  LObjet->_AddRef();
  // The error does not stop the destruction: the destructor has run by the time the exception
  // arrives, and only the memory remains.
  EXPECT_LEVE(LObjet->Free(), Exception,
              u"Erreur interne : tentative de destruction d'un objet de classe TEssai référencé comme interface."_s);
  EXPECT_TRUE(Detruit);
  // Kept on purpose by Free for the references left; the test has none.
  ::operator delete(static_cast<void*>(LObjet));
}

// Its destructor starts a second destruction of itself, as an owner called back from it would.
class TDoubleDestruction final : public TObjetInterfacable {
  NORVIK_CLASSE(TDoubleDestruction, TObjetInterfacable);
  explicit TDoubleDestruction(QString* AMessage) : TObjetInterfacable(false), FMessage(AMessage) {}
  ~TDoubleDestruction() override {
    try {
      // Caught right here, because an exception leaving a destructor ends the program.
      Free();
    } catch (const Exception& E) {
      *FMessage = E.Message();
    }
  }

private:
  // Points to a string of the test, since the object is gone when the message is compared.
  QString* FMessage;
};

TEST(TObjetInterfacable, UneSecondeDestructionEstUneErreurInterne) {
  QString Message;
  Creer<TDoubleDestruction>(&Message)->Free();
  EXPECT_EQ(Message, u"Erreur interne : double destruction d'un objet de classe TDoubleDestruction."_s);
}

TEST(TObjetInterfacable, QueryInterfaceRepondLesInterfacesDeclareesChacuneParSonPointeur) {
  bool Detruit = false;
  TEssai* const Objet = Creer<TEssai>(true, &Detruit);
  IRef<IInterface> LInterface = Objet->CommeInterface();
  IRef<IEssai> Essai;
  ASSERT_TRUE(Supports<IEssai>(LInterface, Essai));
  EXPECT_EQ(Essai->Valeur(), 42);
  EXPECT_EQ(Interroger<IEssai>(LInterface), Essai);
  // Asking for IInterface gives the same pointer from whichever interface the query starts; this
  // is how two references are known to be one object.
  EXPECT_EQ(Interroger<IInterface>(Essai), LInterface);
  // A plain conversion keeps the IInterface part inside IEssai, whose address differs from the
  // identity pointer. Compare identities through a query, not a conversion.
  EXPECT_FALSE(LInterface == IRef<IInterface>(Essai));
  EXPECT_TRUE(Interroger<IAvecConteneur>(Essai));
  EXPECT_FALSE(Interroger<IAutreEssai>(Essai));
  // LInterface and Essai remain; the temporaries of the queries have given their counts back.
  EXPECT_EQ(Objet->RefCount(), 2);
}

TEST(TObjetInterfacable, SetConteneurTransfereLeCompteEtSeulementUneFois) {
  bool Detruit = false;
  TEssai* const Partie = Creer<TEssai>(false, &Detruit);
  TConteneur* const Ancien = Creer<TConteneur>();
  TConteneur* const Nouveau = Creer<TConteneur>();
  // Three references exist before any container, so each change of container has 3 counts to move.
  IRef<IEssai> Refs[3] = {Partie, Partie, Partie};

  Partie->SetConteneur(Ancien->CommeInterface(), false);
  EXPECT_EQ(Ancien->RefCount(), 3);
  // All 3 counts leave the old container for the new one.
  Partie->SetConteneur(Nouveau->CommeInterface(), false);
  EXPECT_EQ(Ancien->RefCount(), 0);
  EXPECT_EQ(Nouveau->RefCount(), 3);
  // Same container, only the delegation flag changes: the count must stay 3 and not become 6.
  Partie->SetConteneur(Nouveau->CommeInterface(), true);
  EXPECT_EQ(Nouveau->RefCount(), 3);
  EXPECT_EQ(Partie->RefCount(), 3);
  EXPECT_EQ(Partie->GetConteneur(), Nouveau->CommeInterface());

  // Aggregated: the container's count is the answer, and the part is never freed by a release.
  Partie->_AddRef();
  // 3 references, plus 1, minus 1.
  EXPECT_EQ(Partie->_Release(), 3);
  // Destroys nothing while the part is attached, but it is what lets the last release free the
  // part once detached.
  Partie->Liberer();
  Refs[1] = Refs[2] = nullptr;
  EXPECT_FALSE(Detruit);
  EXPECT_EQ(Nouveau->RefCount(), 1);

  // Detached, the part gives its count back and its own last release frees it.
  Partie->SetConteneur(nullptr, false);
  EXPECT_EQ(Nouveau->RefCount(), 0);
  // The object was created without automatic freeing; it goes here because Liberer was called
  // earlier.
  Refs[0] = nullptr;
  EXPECT_TRUE(Detruit);
  Ancien->Free();
  Nouveau->Free();
}

TEST(TObjetInterfacable, DelegationDeQueryInterfaceAuConteneur) {
  bool Detruit = false;
  TEssai* const Partie = Creer<TEssai>(false, &Detruit);
  TConteneur* const Conteneur = Creer<TConteneur>();
  // A plain pointer that counts nothing, so the part can be freed by hand at the end.
  IInterface* const LInterface = Partie->CommeInterface();

  // With false the part answers queries by itself, and the container's interfaces cannot be
  // reached through it.
  Partie->SetConteneur(Conteneur->CommeInterface(), false);
  EXPECT_TRUE(Interroger<IEssai>(LInterface));
  EXPECT_FALSE(Interroger<IAutreEssai>(LInterface));

  // With true queries go to the container: the part's own IEssai is no longer found, while the
  // container's IAutreEssai is.
  Partie->SetConteneur(Conteneur->CommeInterface(), true);
  EXPECT_FALSE(Interroger<IEssai>(LInterface));
  EXPECT_TRUE(Interroger<IAutreEssai>(LInterface));

  // Detached first, so that neither object refers to the other when they are freed.
  Partie->SetConteneur(nullptr, false);
  Partie->Free();
  Conteneur->Free();
}

// Created without automatic freeing, the object belongs to its owner: references taken meanwhile are
// borrowed, and the owner frees it.
TEST(TObjetInterfacable, UnPossesseurLibereUnObjetSansLiberationAutomatique) {
  bool Detruit = false;
  {
    const TPossede Objet(Creer<TEssai>(false, &Detruit));
    { IRef<IEssai> Ref = Objet.Get(); }
    EXPECT_FALSE(Detruit);
    EXPECT_EQ(Objet->Valeur(), 42);
  }
  EXPECT_TRUE(Detruit);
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
