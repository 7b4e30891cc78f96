/*
 * Runs menu items by name, either at once or later through the deferred-processing queues. Items
 * enter the registry singly or with their whole menu, and ExecuterMenu looks them up there. A
 * deferred request leaves the journal untouched until ExecuterFile runs its queue, and each item's
 * handler records its name. Freeing an item removes it from the registry and cancels the effect of
 * its waiting request.
 */
#include "vcl/menus/GestionMenusTraitementDiffere.h"

#include "noyau/modele/ClasseFinalisable.h"

#include "support/ApplicationWidgets.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

class TEssaiMenusDifferes : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    TServicesApplication::SetBouclePrincipaleDisponible(true);
    FDifferes = Creer<TGestionTraitementDiffere>([] { return false; });
    FMenus = IRef<IGestionMenusTraitementDiffere>(Creer<TGestionMenusTraitementDiffere>(FDifferes));
    FProprietaire = new TComponent(nullptr);
    FMenu = new TPopupMenu(FProprietaire);
  }
  // The menu registry goes before the items it refers to, and the deferred processing it was built
  // on goes last. The main loop flag is static, so it is reset for the tests that follow.
  void TearDown() override {
    FMenus = nullptr;
    FProprietaire->Free();
    FDifferes = nullptr;
    TServicesApplication::SetBouclePrincipaleDisponible(false);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  TMenuItem* Item(const String& ANom, TMenuItem* AParent = nullptr) {
    auto* const Item = new TMenuItem(FProprietaire);
    Item->SetName(ANom);
    // The name is captured by value because the handler runs long after this method has returned.
    Item->OnClick = [this, ANom](TObject* ASender) {
      if (ANom == u"Leve"_s) throw Exception(u"échec"_s);
      FJournal << ANom + (ASender == FProprietaire ? u" (propriétaire)"_s : u""_s);
    };
    (AParent ? AParent : FMenu->Items())->Add(Item);
    return Item;
  }

  IRef<IGestionTraitementDiffere> FDifferes;
  IRef<IGestionMenusTraitementDiffere> FMenus;
  TComponent* FProprietaire;
  TPopupMenu* FMenu;
  QStringList FJournal;
};

TEST_F(TEssaiMenusDifferes, UnMenuExecuteParLesTraitementsDifferes) {
  TMenuItem* const Fichier = Item(u"Fichier"_s);
  Item(u"Ouvrir"_s, Fichier);
  Item(u"Inactif"_s)->SetEnabled(false);
  FMenus->EnregistrerMenu(FMenu);
  EXPECT_EQ(FMenus->GetElementMenu(u"Ouvrir"_s)->GetName(), u"Ouvrir"_s);
  // True here means the request was accepted: with the third argument false, nothing runs until
  // ExecuterFile.
  EXPECT_TRUE(FMenus->ExecuterMenu(u"Ouvrir"_s, nullptr, false, false));
  EXPECT_TRUE(FJournal.isEmpty());
  EXPECT_TRUE(FDifferes->ContientTraitements());
  auto* const Gestion = static_cast<TGestionTraitementDiffere*>(FDifferes.Get());
  Gestion->ExecuterFile(0);
  EXPECT_EQ(FJournal, QStringList{u"Ouvrir"_s});
  // The third argument set to true runs the item before the call returns, and the given sender
  // reaches the handler.
  EXPECT_TRUE(FMenus->ExecuterMenu(u"Fichier"_s, FProprietaire, true, true));
  EXPECT_EQ(FJournal.last(), u"Fichier (propriétaire)"_s);
  EXPECT_FALSE(FMenus->ExecuterMenu(u"Inactif"_s, nullptr, false, false));
  // Names are case-sensitive, so this one finds no item.
  EXPECT_FALSE(FMenus->ExecuterMenu(u"ouvrir"_s, nullptr, true, false));
  EXPECT_FALSE(FDifferes->ContientTraitements());
}

TEST_F(TEssaiMenusDifferes, DoublonsErreursEtItemsLiberes) {
  Item(u"A"_s);
  TMenuItem* const B = Item(u"B"_s);
  Item(u"Leve"_s);
  // B goes in first, so registering the menu adds A, stops at B and never reaches the third item.
  FMenus->EnregistrerElementMenu(B);
  // B already registered: the rest of the level is skipped, silently.
  FMenus->EnregistrerMenu(FMenu);
  EXPECT_NE(FMenus->GetElementMenu(u"A"_s), nullptr);
  EXPECT_EQ(FMenus->GetElementMenu(u"Leve"_s), nullptr);
  // Registering a single duplicate raises, unlike the same duplicate met while registering a menu.
  EXPECT_LEVE(FMenus->EnregistrerElementMenu(B), EListError, u"Doublons non autorisés"_s);
  FMenus->EnregistrerElementMenu(FMenu->Items()->Items(2));
  // The handler's exception does not escape: the immediate run reports it as false.
  EXPECT_FALSE(FMenus->ExecuterMenu(u"Leve"_s, nullptr, true, false));
  EXPECT_TRUE(FMenus->ExecuterMenu(u"B"_s, nullptr, false, true));
  // B's request is still waiting when B is freed. Running queue 1 afterwards must neither call its
  // handler nor fail.
  B->Free();
  EXPECT_EQ(FMenus->GetElementMenu(u"B"_s), nullptr);
  static_cast<TGestionTraitementDiffere*>(FDifferes.Get())->ExecuterFile(1);
  EXPECT_TRUE(FJournal.isEmpty());
}

}  // namespace
