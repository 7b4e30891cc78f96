// The search of a long popup menu: the commands it lists.

#include "dialogues/dialogues/InstanciateurSearchPopupMenuItem.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/editions/ZvListBox.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/recherche/ZvSmartSearch.h"
#include "plateforme/Possession.h"

#include "support/BoucleApplicationEssai.h"
#include "support/BoucleQtTest.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

namespace {

class RechercheMenu : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FMenu = new TZvPopupMenu(FProprietaire.Get());
  }
  void TearDown() override {
    FProprietaire = nullptr;
    TEssaiBoucleApplication::TearDown();
  }

  // An item of AParent that notes its caption in FLances when it runs (AActif false: no handler).
  TMenuItem* Ajouter(TMenuItem* AParent, const String& ACaption, bool AActif = true) {
    auto* const Item = new TMenuItem(FMenu);
    Item->SetCaption(ACaption);
    if (AActif) Item->OnClick = [this, ACaption](TObject*) { FLances << ACaption; };
    AParent->Add(Item);
    return Item;
  }

  // A menu of every kind of item; only those marked "oui" are commands.
  void RemplirMenu() {
    TMenuItem* const Racine = FMenu->Items();
    auto* const LRecherche = Ajouter(Racine, u"Chercher dans ce menu..."_s);
    LRecherche->SetTag(TagItemRecherche);
    Ajouter(Racine, u"-"_s);
    Ajouter(Racine, u"&Copier oui"_s);
    Ajouter(Racine, u"Sans action"_s, false);
    Ajouter(Racine, u"Invisible"_s)->SetVisible(false);
    Ajouter(Racine, u"Inactif"_s)->SetEnabled(false);
    TMenuItem* const Exporter = Ajouter(Racine, u"E&xporter"_s, false);
    Ajouter(Exporter, u"Texte && tableau oui"_s);
    TMenuItem* const Images = Ajouter(Exporter, u"Images"_s);
    Ajouter(Images, u"PNG oui"_s);
    Ajouter(Ajouter(Racine, u"Sous-menu vide"_s, false), u"Inactif"_s)->SetEnabled(false);
  }

  TPossede<TComponent> FProprietaire{new TComponent(nullptr)};
  TZvPopupMenu* FMenu = nullptr;
  QStringList FLances;
};

// The first child of AFiche of class T: the skinned controls declare no meta-object of their own, so
// findChild would take any control.
template <class T>
T* Enfant(TZvSkinForm& AFiche) {
  for (QObject* const Objet : AFiche.findChildren<QObject*>())
    if (auto* const Resultat = dynamic_cast<T*>(Objet)) return Resultat;
  return nullptr;
}

}  // namespace

// Nested commands by their path, captions without their first "&"; sub-menus, separators, hidden and disabled
// items, items that do nothing and the search item itself are not listed.
TEST_F(RechercheMenu, CommandesListees) {
  RemplirMenu();
  QStringList Chemins;
  for (const TypeCommandeMenu& Commande : ListerCommandesMenu(FMenu->Items()))
    Chemins << Commande.Chemin;
  EXPECT_EQ(Chemins,
            (QStringList{u"Copier oui"_s, u"Exporter > Texte & tableau oui"_s, u"Exporter > Images > PNG oui"_s}));
}

// Closing the search with its button runs nothing and answers false.
TEST_F(RechercheMenu, FermerNExecuteRien) {
  RemplirMenu();
  QuandModaleOuverte<TZvSkinForm>([](TZvSkinForm& AFiche) {
    auto* const Fermer = Enfant<TZvFlatBoutonImage>(AFiche);
    ASSERT_NE(Fermer, nullptr);
    Cliquer(*Fermer);
  });
  EXPECT_FALSE(TInstanciateurSearchPopupMenuItem::Chercher(FMenu));
  EXPECT_TRUE(FLances.isEmpty());
}

// The window is as wide as twenty search fields are high, and as high as two of them inside its margins: the
// forms' minimum height does not hold for it.
TEST_F(RechercheMenu, TailleDeLaFenetre) {
  RemplirMenu();
  QuandModaleOuverte<TZvSkinForm>([](TZvSkinForm& AFiche) {
    auto* const Recherche = Enfant<TZvSmartSearch>(AFiche);
    ASSERT_NE(Recherche, nullptr);
    EXPECT_EQ(AFiche.ClientWidth(), 20 * Recherche->Height());
    EXPECT_EQ(AFiche.ClientHeight(), 2 * Recherche->Height() + AFiche.Padding().Top + AFiche.Padding().Bottom);
    AFiche.SetModalResult(mrCancel);
  });
  EXPECT_FALSE(TInstanciateurSearchPopupMenuItem::Chercher(FMenu));
}

// The close cross stands on the window's own colour, without a square of another colour around it.
TEST_F(RechercheMenu, CroixSurLeFondDeLaFenetre) {
  RemplirMenu();
  QuandModaleOuverte<TZvSkinForm>([](TZvSkinForm& AFiche) {
    auto* const Fermer = Enfant<TZvFlatBoutonImage>(AFiche);
    ASSERT_NE(Fermer, nullptr);
    const QImage Image = AFiche.grab().toImage();
    const QRect Bouton = Fermer->geometry();
    const QRgb Fond = Image.pixel(Bouton.right() + 2, Bouton.top());
    for (const QPoint& Coin : {Bouton.topLeft(), Bouton.topRight(), Bouton.bottomLeft(), Bouton.bottomRight()})
      EXPECT_EQ(QColor(Image.pixel(Coin)).name(), QColor(Fond).name());
    Cliquer(*Fermer);
  });
  EXPECT_FALSE(TInstanciateurSearchPopupMenuItem::Chercher(FMenu));
}

// A command found by its words and chosen with Enter runs, once, and the search answers true.
TEST_F(RechercheMenu, CommandeChoisieLancee) {
  RemplirMenu();
  QuandModaleOuverte<TZvSkinForm>([](TZvSkinForm& AFiche) {
    auto* const Recherche = Enfant<TZvSmartSearch>(AFiche);
    ASSERT_NE(Recherche, nullptr);
    Recherche->SetText(u"PNG"_s);
    // The search runs after its pause; the first result is selected by a posted message.
    ASSERT_TRUE(TraiterEvenementsJusqua([Recherche] {
      return Recherche->ListeDeroulante().GetVisible() && Recherche->ListeDeroulante().ListBox().GetItemIndex() == 0;
    }));
    Word Entree = VK_RETURN;
    Recherche->KeyDown(Entree, {});
  });
  EXPECT_TRUE(TInstanciateurSearchPopupMenuItem::Chercher(FMenu));
  EXPECT_EQ(FLances, QStringList{u"PNG oui"_s});
}
