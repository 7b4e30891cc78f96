// The search of a long popup menu: the commands it lists, and the one it runs.

#include "gui/dialogues/InstanciateurSearchPopupMenuItem.h"

#include "gui/fenetres/ZvSkinForm.h"

#include "gui/controles/ZvFlatBoutonImage.h"
#include "gui/listes/recherche/ZvSmartSearch.h"
#include "noyau/dates/HorlogeApplication.h"

#include "support/BoucleApplicationEssai.h"
#include "support/SourisEssai.h"

#include <QTimer>

namespace {

Int64 GHorloge = 0;

class RechercheMenu : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    THorlogeApplication::Definir([] { return GHorloge; });
    FMenu = new TZvPopupMenu(FProprietaire.Get());
  }
  void TearDown() override {
    FProprietaire = nullptr;
    THorlogeApplication::Definir(nullptr);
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

  // AActions runs on the search window once it is shown.
  static void QuandOuverte(std::function<void(TZvSkinForm&, TZvSmartSearch&)> AActions) {
    QTimer::singleShot(0, [AActions = std::move(AActions)] {
      auto* const Fiche = dynamic_cast<TZvSkinForm*>(QApplication::activeModalWidget());
      ASSERT_NE(Fiche, nullptr);
      auto* const Champ = Fiche->findChild<TZvSmartSearch*>();
      ASSERT_NE(Champ, nullptr);
      AActions(*Fiche, *Champ);
      if (Fiche->isVisible() && Fiche->GetModalResult() == mrNone) Fiche->Close();
    });
  }

  // The text typed and the search run once its delay has passed.
  static void Chercher(TZvSmartSearch& AChamp, const String& ATexte) {
    AChamp.SetText(ATexte);
    GHorloge += TZvSmartSearch::DelaiRecherche + 1;
    AChamp.ServirRecherche();
    QCoreApplication::sendPostedEvents();
  }

  TPossede<TComponent> FProprietaire{new TComponent(nullptr)};
  TZvPopupMenu* FMenu = nullptr;
  QStringList FLances;
};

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

// The command chosen in the search runs and the search answers true; the close button runs nothing.
TEST_F(RechercheMenu, ChoixEtFermeture) {
  RemplirMenu();
  QuandOuverte([this](TZvSkinForm& AFiche, TZvSmartSearch& AChamp) {
    EXPECT_EQ(AFiche.GetShowCaption(), u"Chercher dans ce menu"_s);
    Chercher(AChamp, u"png"_s);
    EXPECT_TRUE(FLances.isEmpty());
    Word Touche = VK_RETURN;
    AChamp.KeyDown(Touche, {});
    QCoreApplication::sendPostedEvents();
  });
  EXPECT_TRUE(TInstanciateurSearchPopupMenuItem::Chercher(FMenu));
  EXPECT_EQ(FLances, QStringList{u"PNG oui"_s});

  FLances.clear();
  QuandOuverte([](TZvSkinForm& AFiche, TZvSmartSearch& AChamp) {
    Chercher(AChamp, u"copier"_s);
    auto* const Fermer = AFiche.findChild<TZvFlatBoutonImage*>();
    ASSERT_NE(Fermer, nullptr);
    CliquerEn(Fermer, QPoint(Fermer->Width() / 2, Fermer->Height() / 2));
  });
  EXPECT_FALSE(TInstanciateurSearchPopupMenuItem::Chercher(FMenu));
  EXPECT_TRUE(FLances.isEmpty());
}
