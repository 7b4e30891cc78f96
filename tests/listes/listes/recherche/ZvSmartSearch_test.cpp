#include "listes/listes/recherche/ZvSmartSearch.h"

#include "controles/controles/editions/ZvListBox.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "noyau/dates/HorlogeApplication.h"
#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QApplication>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The edit with its timer open to the tests.
class TRechercheEssai final : public TZvSmartSearch {
  NORVIK_CLASSE(TRechercheEssai, TZvSmartSearch);

public:
  using TZvSmartSearch::TimerTick;
  using TZvSmartSearch::TZvSmartSearch;

protected:
  ~TRechercheEssai() override = default;
};

}  // namespace

class TEssaiSmartSearch : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    THorlogeApplication::Definir(&Horloge);
    Maintenant = 5000;
    FEdit = new TRechercheEssai(nullptr);
    FEdit->SetBounds(0, 0, 200, 24);
    FEdit->OnSearchDone = [this](TZvSmartSearch*, const String& ATexte, const TSearchResults& AResultats) {
      Recherches.append(u"%1:%2"_s.arg(ATexte).arg(AResultats.size()));
    };
    FEdit->OnItemSelected = [this](TObject*) { Choix.append(FEdit->TexteSelectionne()); };
    const IRef<IAccesSmartSearch> Acces = FEdit->Acces();
    Acces->DebutMiseAJourElements();
    for (Integer I = 1; I <= 20; ++I)
      Acces->AjouterElement(u"entrée %1"_s.arg(I, 2, 10, QChar(u'0')), nullptr);
    Acces->AjouterElement(u"autre"_s, nullptr);
    Acces->FinMiseAJourElements();
  }
  void TearDown() override {
    FEdit->Free();
    THorlogeApplication::Definir(nullptr);
  }
  // The text typed, then the pause after which the search runs.
  void Taper(const String& ATexte) {
    FEdit->SetText(ATexte);
    FEdit->TimerTick(TZvSmartSearch::TimerRecherche);
    Maintenant += TZvSmartSearch::DelaiRecherche;
    FEdit->TimerTick(TZvSmartSearch::TimerRecherche);
    QCoreApplication::sendPostedEvents();
  }
  Word Touche(Word AKey) {
    FEdit->KeyDown(AKey, {});
    QCoreApplication::sendPostedEvents();
    return AKey;
  }
  TZvListBox& Liste() const { return FEdit->ListeDeroulante().ListBox(); }
  QListWidget* Vue() const { return Liste().findChild<QListWidget*>(); }
  // The colour of entry ALigne near its right end, where no text is.
  unsigned FondEntree(Integer ALigne) const {
    const QRect Zone = Vue()->visualItemRect(Vue()->item(ALigne));
    const QImage Image = Vue()->viewport()->grab(Zone).toImage();
    return Image.pixel(Image.width() - 2, Image.height() / 2) & 0xFFFFFF;
  }

  static Int64 Horloge() { return Maintenant; }
  static inline Int64 Maintenant = 0;
  TRechercheEssai* FEdit = nullptr;
  QStringList Recherches;
  QStringList Choix;
};

// The search waits 150 ms after the last change; one character hides the list; emptying reports no entry.
TEST_F(TEssaiSmartSearch, DelaiEtLongueurMinimale) {
  FEdit->SetText(u"en"_s);
  Maintenant += 100;
  FEdit->TimerTick(TZvSmartSearch::TimerRecherche);
  EXPECT_TRUE(Recherches.isEmpty());
  Maintenant += 50;
  FEdit->TimerTick(TZvSmartSearch::TimerRecherche);
  EXPECT_EQ(Recherches, QStringList{u"en:20"_s});
  EXPECT_EQ(Liste().GetCount(), 8);
  EXPECT_TRUE(FEdit->ListeDeroulante().GetVisible());
  Taper(u"e"_s);
  EXPECT_FALSE(FEdit->ListeDeroulante().GetVisible());
  Taper(u"en"_s);
  Taper(String());
  EXPECT_EQ(Liste().GetCount(), 0);
  EXPECT_EQ(Choix, QStringList{String()});
}

// The arrows move in the list, Page Down by MaxResults, Up on the first entry closes it, Enter applies one.
TEST_F(TEssaiSmartSearch, ClavierEtValidation) {
  FEdit->SearchDepth = TypeSearchDepth::sdCustom;
  Taper(u"en"_s);
  EXPECT_EQ(Liste().GetCount(), 21);
  EXPECT_EQ(Liste().GetItemIndex(), 0);
  EXPECT_EQ(Touche(VK_NEXT), 0);
  EXPECT_EQ(Liste().GetItemIndex(), 8);
  Touche(VK_DOWN);
  EXPECT_EQ(Liste().GetItemIndex(), 9);
  Touche(VK_RETURN);
  EXPECT_EQ(FEdit->GetText(), u"entrée 10"_s);
  EXPECT_EQ(FEdit->GetSelStart(), 9);
  EXPECT_EQ(Choix, QStringList{u"entrée 10"_s});
  EXPECT_FALSE(FEdit->ListeDeroulante().GetVisible());
  Touche(VK_DOWN);
  EXPECT_TRUE(FEdit->ListeDeroulante().GetVisible());
  Liste().SetItemIndex(0);
  Touche(VK_UP);
  EXPECT_FALSE(FEdit->ListeDeroulante().GetVisible());
  EXPECT_EQ(FEdit->GetText(), u"entrée 10"_s);
}

// With AutoComplete the typed text stays and Enter appends a blank.
TEST_F(TEssaiSmartSearch, AutoCompletion) {
  FEdit->AutoComplete = true;
  Taper(u"autre"_s);
  Touche(VK_RETURN);
  EXPECT_EQ(FEdit->GetText(), u"autre "_s);
  // The reset button empties the text and the results.
  FEdit->Reinitialiser();
  EXPECT_TRUE(FEdit->GetText().isEmpty());
  EXPECT_EQ(Recherches.last(), u":0"_s);
}

// The searched words show on light blue in the drop-down, except on the selected entry and without
// HighLightWords.
TEST_F(TEssaiSmartSearch, MotsSurlignes) {
  auto Bleus = [this](Integer ALigne) {
    QListWidget* const Vue = Liste().findChild<QListWidget*>();
    const QImage Image = Vue->viewport()->grab(Vue->visualItemRect(Vue->item(ALigne))).toImage();
    Integer Nombre = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X)
        if ((Image.pixel(X, Y) & 0xFFFFFF) == 0xADD8E6) ++Nombre;
    return Nombre;
  };
  Taper(u"entree 1"_s);
  ASSERT_GE(Liste().GetCount(), 2);
  Liste().SetItemIndex(0);
  EXPECT_EQ(Bleus(0), 0);
  EXPECT_GT(Bleus(1), 0);
  FEdit->HighLightWords = false;
  EXPECT_EQ(Bleus(1), 0);
}

// The access that the owner keeps answers neutrally once the edit is gone.
TEST_F(TEssaiSmartSearch, AccesApresLaSaisie) {
  auto* const Autre = new TRechercheEssai(nullptr);
  const IRef<IAccesSmartSearch> Acces = Autre->Acces();
  EXPECT_EQ(Acces->AjouterElement(u"un"_s, nullptr), 0);
  Autre->Free();
  EXPECT_EQ(Acces->AjouterElement(u"deux"_s, nullptr), -1);
  Acces->ViderElements();
  Acces->RelancerRecherche();
}

// Entries are h high; the current one is on the accent blue, the others on the alternate background; an owner
// drawing that clears the default drawing replaces the entry.
TEST_F(TEssaiSmartSearch, DessinDesEntrees) {
  const auto Rgb = [](TColor ACouleur) { return CouleurVersQColor(ACouleur).rgb() & 0xFFFFFF; };
  FEdit->SetDropDownItemHeight(24);
  Taper(u"entree"_s);
  ASSERT_GE(Liste().GetCount(), 2);
  Liste().SetItemIndex(0);
  EXPECT_EQ(Vue()->visualItemRect(Vue()->item(1)).height(), AdapterDPIEcran(24));
  EXPECT_EQ(FondEntree(0), Rgb(GetCouleurAccentuation()));
  EXPECT_EQ(FondEntree(1), Rgb(GetCouleurFondAlterne()));
  QStringList Dessinees;
  FEdit->OnDropDownDrawItem = [&](TZvSmartSearch*, TCanvas& ACanvas, Integer AIndex, const String& ATexte, TObject*,
                                  const TRect& ARect, TOwnerDrawState, TGraphic*&, TypeInfoChar&, bool& ADefaut) {
    Dessinees.append(u"%1 %2"_s.arg(AIndex).arg(ATexte));
    ACanvas.Brush().SetColor(clRed);
    ACanvas.FillRect(ARect);
    ADefaut = false;
  };
  EXPECT_EQ(FondEntree(1), Rgb(clRed));
  EXPECT_TRUE(Dessinees.contains(u"1 %1"_s.arg(Liste().GetItems().at(1)))) << Dessinees.join(u'|').toStdString();
}

// The drop-down closes, without validating, when the application is deactivated.
TEST_F(TEssaiSmartSearch, FermetureALaDesactivation) {
  Taper(u"entree"_s);
  ASSERT_TRUE(FEdit->ListeDeroulante().GetVisible());
  Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(FEdit->ListeDeroulante().GetVisible());
  EXPECT_TRUE(Choix.isEmpty());
}

// The focus that moves to the edit or into the drop-down keeps it open; anywhere else, it closes unvalidated.
TEST_F(TEssaiSmartSearch, FermetureQuandLeFocusPart) {
  QWidget Ailleurs;
  Taper(u"entree"_s);
  ASSERT_TRUE(FEdit->ListeDeroulante().GetVisible());
  for (QWidget* const Gardien :
       {static_cast<QWidget*>(FEdit), Vue()->viewport(), static_cast<QWidget*>(&FEdit->ListeDeroulante())}) {
    Q_EMIT qApp->focusChanged(nullptr, Gardien);
    EXPECT_TRUE(FEdit->ListeDeroulante().GetVisible()) << Gardien->metaObject()->className();
  }
  Q_EMIT qApp->focusChanged(FEdit, &Ailleurs);
  EXPECT_FALSE(FEdit->ListeDeroulante().GetVisible());
  EXPECT_TRUE(Choix.isEmpty());
}

// A right click in the search field opens no menu.
TEST_F(TEssaiSmartSearch, PasDeMenuContextuel) {
  auto* const Editeur = FEdit->findChild<QLineEdit*>();
  ASSERT_NE(Editeur, nullptr);
  QContextMenuEvent Evenement(QContextMenuEvent::Mouse, QPoint(5, 5), Editeur->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(Editeur, &Evenement);
  QWidget* const Menu = QApplication::activePopupWidget();
  if (Menu != nullptr) Menu->close();
  EXPECT_EQ(Menu, nullptr);
}

// While the edit shows hints, the mouse over an entry makes it the current one.
TEST_F(TEssaiSmartSearch, SurvolDUneEntree) {
  FEdit->SetShowHint(true);
  Taper(u"entree"_s);
  ASSERT_GE(Liste().GetCount(), 3);
  EnvoyerSouris(Vue()->viewport(), QEvent::MouseMove, Vue()->visualItemRect(Vue()->item(2)).center(), Qt::NoButton);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Liste().GetItemIndex(), 2);
  EXPECT_TRUE(FEdit->ListeDeroulante().GetVisible());
}

// With AutoComplete a click on an entry applies it, the typed text kept, and closes the drop-down validating.
TEST_F(TEssaiSmartSearch, ClicAvecAutoCompletion) {
  FEdit->AutoComplete = true;
  Taper(u"entree 0"_s);
  ASSERT_GE(Liste().GetCount(), 1);
  const QPoint Point = Vue()->visualItemRect(Vue()->item(0)).center();
  CliquerEn(Vue()->viewport(), Point);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Choix, QStringList{u"entree 0"_s});
  EXPECT_EQ(FEdit->GetText(), u"entree 0 "_s);
  EXPECT_FALSE(FEdit->ListeDeroulante().GetVisible());
}
