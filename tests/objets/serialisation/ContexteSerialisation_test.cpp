/*
 * Checks that a serialisation context looks a name up in itself first and then in its parent. The
 * fixture builds a parent, a child on top of it, and an interface and an object for each; the
 * tests register them by name and query the child. The TryGet methods report a missing name by
 * returning false, while GetInterface and GetObjet throw.
 */
#include "objets/serialisation/ContexteSerialisation.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

class TChose final : public TObject {
  NORVIK_CLASSE(TChose, TObject);
};

class ContexteSerialisationTest : public ::testing::Test {
protected:
  // Registering an object does not hand over its ownership, so the fixture frees both itself.
  ~ContexteSerialisationTest() override {
    FParentObjet->Free();
    FEnfantObjet->Free();
  }
  IRef<IContexteSerialisation> FParent = Creer<TContexteSerialisation>(nullptr);
  // Members are initialised in declaration order, so FParent must stay above this line.
  IRef<IContexteSerialisation> FEnfant = Creer<TContexteSerialisation>(FParent);
  // Any interfaced object serves as a registered interface.
  IRef<IContexteSerialisation> FInterfaceParent = Creer<TContexteSerialisation>(nullptr);
  IRef<IContexteSerialisation> FInterfaceEnfant = Creer<TContexteSerialisation>(nullptr);
  TChose* FParentObjet = new TChose;
  TChose* FEnfantObjet = new TChose;
};

TEST_F(ContexteSerialisationTest, LEnfantPrimeEtLeParentRepondEnSuite) {
  FParent->SetInterface(u"Interlocuteur"_s, FInterfaceParent);
  FParent->SetObjet(u"Gestion"_s, FParentObjet);
  EXPECT_EQ(FEnfant->GetInterface(u"Interlocuteur"_s), IRef<IInterface>(FInterfaceParent));
  EXPECT_EQ(FEnfant->GetObjet(u"Gestion"_s), FParentObjet);

  FEnfant->SetInterface(u"Interlocuteur"_s, FInterfaceEnfant);
  FEnfant->SetObjet(u"Gestion"_s, FEnfantObjet);
  EXPECT_EQ(FEnfant->GetInterface(u"Interlocuteur"_s), IRef<IInterface>(FInterfaceEnfant));
  EXPECT_EQ(FEnfant->GetObjet(u"Gestion"_s), FEnfantObjet);

  // Nil removes the child's entry: the parent's shows through again.
  FEnfant->SetInterface(u"Interlocuteur"_s, nullptr);
  FEnfant->SetObjet(u"Gestion"_s, nullptr);
  IRef<IInterface> LInterface;
  EXPECT_TRUE(FEnfant->TryGetInterface(u"Interlocuteur"_s, LInterface));
  EXPECT_EQ(LInterface, IRef<IInterface>(FInterfaceParent));
  TObject* Objet = nullptr;
  EXPECT_TRUE(FEnfant->TryGetObjet(u"Gestion"_s, Objet));
  EXPECT_EQ(Objet, FParentObjet);
}

TEST_F(ContexteSerialisationTest, UnNomInconnuOuDeCasseDifferenteEstIntrouvable) {
  FParent->SetInterface(u"Interlocuteur"_s, FInterfaceParent);
  FParent->SetObjet(u"Gestion"_s, FParentObjet);
  // Starts non-null, as Objet does below, to show that a failed lookup clears the result instead
  // of leaving the old value.
  IRef<IInterface> LInterface = FInterfaceEnfant;
  EXPECT_FALSE(FEnfant->TryGetInterface(u"interlocuteur"_s, LInterface));
  EXPECT_FALSE(LInterface);
  TObject* Objet = FEnfantObjet;
  EXPECT_FALSE(FEnfant->TryGetObjet(u"gestion"_s, Objet));
  EXPECT_EQ(Objet, nullptr);
  // The unary plus turns each lambda into a function pointer, giving both the common type that the
  // braced list needs.
  for (const auto& LAppel : {+[](IContexteSerialisation* C) { C->GetInterface(u"interlocuteur"_s); },
                             +[](IContexteSerialisation* C) { C->GetObjet(u"gestion"_s); }}) {
    EXPECT_LEVE(LAppel(FEnfant.Get()), Exception, u"Élément introuvable"_s);
  }
}

}  // namespace
