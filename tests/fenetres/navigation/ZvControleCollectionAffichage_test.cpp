/*
 * Tests a bar that shows one graphic tab per visible and ticked object of a collection and keeps
 * the current object of that collection in step with the clicks. The fixture builds the collection
 * first and the bar next; each test then chooses the current object and assigns the collection,
 * which creates the tabs and may already activate one. Clicks pass through the veto of the bar and
 * then that of the model before an activation is reported. Hover menus depend on a timer shared by
 * the tabs and on a replaced application clock, so tests set the time and tick by hand.
 */
#include "fenetres/navigation/ZvControleCollectionAffichage.h"

#include "noyau/dates/HorlogeApplication.h"
#include "vcl/menus/Menus.h"

#include "support/FicheEssai.h"
#include "support/SourisEssai.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QTimer>

namespace {

// Read at each call of the replaced clock, so assigning it is enough to move time forward.
Int64 GHorlogeBarre = 0;

// A tab whose current object may be clicked again.
class TOngletReactivable final : public TGraphicTab {
  NORVIK_CLASSE(TOngletReactivable, TGraphicTab);
  using TGraphicTab::TGraphicTab;
  bool EstReactivable() override { return true; }
};

// A vertical bar 100 × 300 on an active form, over the displays A ("Accueil", short "Acc"), B ("Bilan",
// no short label), G (a glyph) and H (hidden). A has two sub-displays, the second without a label.
class TEssaiBarreOnglets : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    THorlogeApplication::Definir([] { return GHorlogeBarre; });
    FFiche->Show();
    QApplication::setActiveWindow(FFiche.Get());
    FCollection = new TCollectionAffichage(nullptr);
    Objet(u"A"_s, u"Accueil"_s)->SetLibelleSecondaire(u"Acc"_s);
    Objet(u"B"_s, u"Bilan"_s);
    Objet(u"G"_s, u"Glyphe"_s)
        ->SetInfoChar(
            TypeInfoChar::CreateBasic(C_icon_search, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal));
    // Unticked, so it belongs to the collection but gets no tab.
    Objet(u"H"_s, u"Caché"_s)->SetCoche(false);
    TObjetAffichage* const A = FCollection->GetItemFromID(u"A"_s);
    A->DefinirCollectionFille(new TCollectionAffichage(A));
    ::Creer<TObjetAffichage>(A->GetCollectionFille(), u"A1"_s)->SetLibelle(u"Premier"_s);
    ::Creer<TObjetAffichage>(A->GetCollectionFille(), u"A2"_s);
    FBarre = Creer<TZvControleCollectionAffichage>();
    FBarre->SetOrientation(TOrientationGraphicTab::OGT_Vertical);
    FBarre->SetBounds(0, 0, 100, 300);
    // Notes each activation reported by the bar, including the one that assigning the collection
    // may cause; tests about clicks clear the list after that step.
    FBarre->OnPageActivate = [this](TObject*, TObjetAffichage* AObjet) { FActivations << AObjet->GetIdentifiant(); };
  }
  void TearDown() override {
    // The form goes first and takes the bar with it, because the tabs refer to objects of the
    // collection. The application clock is restored last.
    FFiche = nullptr;
    FCollection->Free();
    THorlogeApplication::Definir(nullptr);
  }
  TObjetAffichage* Objet(const String& AId, const String& ALibelle) {
    auto* const Resultat = ::Creer<TObjetAffichage>(FCollection, AId);
    Resultat->SetLibelle(ALibelle);
    return Resultat;
  }
  // Gives nullptr when the object has no tab in the bar.
  TGraphicTab* Onglet(const String& AId) const { return FBarre->GetOngletDeObjet(FCollection->GetItemFromID(AId)); }
  String Courant() const {
    const TObjetAffichage* const Objet = FCollection->GetObjetAffichageCourant();
    return Objet ? Objet->GetIdentifiant() : String();
  }
  // The identifiers of the tabs from the top of the bar, with their tops.
  QStringList Disposition() const {
    QStringList Resultat;
    // The tab with the highest index is at the top, so the loop runs backwards to list the tabs in
    // the order seen on screen.
    for (Integer I = FBarre->NombreOnglets() - 1; I >= 0; --I)
      Resultat
          << u"%1@%2"_s.arg(FBarre->Onglets(I)->GetObjetAffichage()->GetIdentifiant()).arg(FBarre->Onglets(I)->Top());
    return Resultat;
  }
  // The captions of the menu that AAction pops up (sub-menus in brackets), the menu closed at once; empty
  // when none shows.
  static QStringList MenuMontre(const std::function<void()>& AAction) {
    QStringList Items;
    // The action may not return while its menu is open. This timer fires inside the menu's own
    // event loop, notes the items and closes it, so it must be started before the action. Without
    // a menu the action returns and the list stays empty.
    QTimer Fermeture;
    QObject::connect(&Fermeture, &QTimer::timeout, [&Items] {
      auto* const Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!Menu) return;
      for (const QAction* const Action : Menu->actions())
        Items << (Action->menu() ? u"["_s + Action->text() + u"]"_s : Action->text());
      Menu->close();
    });
    Fermeture.start(5);
    AAction();
    return Items;
  }
  void Survoler(TGraphicTab* AOnglet) {
    // Sending the event does not move the pointer, so the cursor is placed over the tab as well.
    QCursor::setPos(AOnglet->mapToGlobal(QPoint(5, 5)));
    QEnterEvent Entree(QPointF(5, 5), QPointF(5, 5), QPointF(AOnglet->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(AOnglet, &Entree);
  }

  TCollectionAffichage* FCollection = nullptr;
  TZvControleCollectionAffichage* FBarre = nullptr;
  QStringList FActivations;
};

TEST_F(TEssaiBarreOnglets, UnOngletParObjetVisibleCocheDansLOrdreDeLaCollection) {
  // Chosen before the collection is assigned: the bar keeps this object current and reports it
  // once as activated.
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"B"_s));
  FBarre->AffecterCollection(FCollection);
  // Each top is the sum of the heights above it: A at 0, B below A, G below both.
  EXPECT_EQ(Disposition(), (QStringList{u"A@0"_s, u"B@%1"_s.arg(Onglet(u"A"_s)->Height()),
                                        u"G@%1"_s.arg(Onglet(u"A"_s)->Height() + Onglet(u"B"_s)->Height())}));
  EXPECT_EQ(Courant(), u"B"_s);
  EXPECT_EQ(FActivations, QStringList{u"B"_s});
  EXPECT_EQ(Onglet(u"A"_s)->Width(), 100);
  // A has sub-displays and a text label, so it gets the hover menu. The glyph tab does not.
  EXPECT_TRUE(Onglet(u"A"_s)->GetAvecMenuSurvol());
  EXPECT_FALSE(Onglet(u"G"_s)->GetAvecMenuSurvol());

  FBarre->AffecterCollection(nullptr);
  EXPECT_EQ(FBarre->NombreOnglets(), 0);
}

// The current object is chosen again, the last visible one, only by an enabled bar.
TEST_F(TEssaiBarreOnglets, ChoixDuCourantALaConstruction) {
  // Each row gives the object current beforehand, whether B is refused access, whether the bar is
  // enabled, and the object expected to be current afterwards.
  const struct {
    const char16_t* Nom;
    const char16_t* Courant;
    bool Inaccessible;
    bool BarreActive;
    const char16_t* Attendu;
  } Cas[] = {
      {u"aucun", nullptr, false, true, u"G"},          {u"caché", u"H", false, true, u"G"},
      {u"inaccessible", u"B", true, true, u"G"},       {u"visible", u"A", false, true, u"A"},
      {u"barre inactive", nullptr, false, false, u""},
  };
  for (const auto& C : Cas) {
    // The handler refers to the row of this round, so it is replaced before each update.
    FCollection->GetItemFromID(u"B"_s)->OnUpdate = [&C](TObject*, TObjetAffichage*, TypeAccesObjetAffichage& AAcces) {
      AAcces.Accessible = !C.Inaccessible;
    };
    TypeChangementsUpdateCollectionAffichage Changements;
    // Access must be worked out before the bar is filled, since the bar drops an object without
    // access. With B refused, the last visible one is G.
    FCollection->Update(nullptr, Changements);
    FCollection->SetObjetAffichageCourant(C.Courant ? FCollection->GetItemFromID(QString::fromUtf16(C.Courant))
                                                    : nullptr);
    // Set before the collection is assigned, because that step makes the choice. A disabled bar
    // leaves no object current, hence the empty name in the last row.
    FBarre->SetEnabled(C.BarreActive);
    FBarre->AffecterCollection(FCollection);
    EXPECT_EQ(Courant(), QString::fromUtf16(C.Attendu)) << QString::fromUtf16(C.Nom).toStdString();
  }
}

TEST_F(TEssaiBarreOnglets, SansObjetVisibleLaBarreEstVideEtLeCourantResteLeMeme) {
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"A"_s));
  for (const char16_t* Id : {u"A", u"B", u"G"})
    FCollection->GetItemFromID(QString::fromUtf16(Id))->SetCoche(false);
  FBarre->AffecterCollection(FCollection);
  EXPECT_EQ(FBarre->NombreOnglets(), 0);
  // With no tab to choose, the bar leaves the model alone, even though A is now hidden.
  EXPECT_EQ(Courant(), u"A"_s);
}

// Full labels while the tabs fit, short ones (or the label where there is none) otherwise.
TEST_F(TEssaiBarreOnglets, LibellesCourtsQuandLesOngletsNeTiennentPas) {
  FBarre->AffecterCollection(FCollection);
  EXPECT_EQ(FBarre->GetModeLibelle(), 0);
  EXPECT_EQ(Onglet(u"A"_s)->GetLibelle(), u"Accueil"_s);
  // Adds up the room that the tabs need with their full labels.
  Integer Somme = 0;
  for (Integer I = 0; I < FBarre->NombreOnglets(); ++I)
    Somme += FBarre->Onglets(I)->GetLargeurNecessaire(0);
  // A bar exactly as long as the sum already counts as too short; one pixel more brings the full
  // labels back.
  FBarre->SetHeight(Somme);
  EXPECT_EQ(FBarre->GetModeLibelle(), 1);
  EXPECT_EQ(Onglet(u"A"_s)->GetLibelle(), u"Acc"_s);
  // B has no short label and keeps its normal one.
  EXPECT_EQ(Onglet(u"B"_s)->GetLibelle(), u"Bilan"_s);
  FBarre->SetHeight(Somme + 1);
  EXPECT_EQ(Onglet(u"A"_s)->GetLibelle(), u"Accueil"_s);
}

TEST_F(TEssaiBarreOnglets, UnClicActiveLOngletApresLeVeto) {
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"A"_s));
  FBarre->AffecterCollection(FCollection);
  FActivations.clear();
  // Captured by reference, so the test can change the answer between clicks.
  bool Accepter = false;
  QStringList Demandes;
  FBarre->OnQueryPageActivate = [&](TObject*, TObjetAffichage* AObjet, bool& AActiver) {
    Demandes << AObjet->GetIdentifiant();
    AActiver = Accepter;
  };
  TGraphicTab* const B = Onglet(u"B"_s);
  CliquerEn(B, QPoint(5, 5));
  // The veto leaves both the model and the list of activations untouched.
  EXPECT_EQ(Courant(), u"A"_s);
  EXPECT_TRUE(FActivations.isEmpty());

  Accepter = true;
  EnvoyerSouris(B, QEvent::MouseButtonPress, QPoint(5, 5));
  // Released one pixel beyond the drag distance, so the press does not count as a click and no
  // question is asked.
  EnvoyerSouris(B, QEvent::MouseButtonRelease, QPoint(5, 5 + QApplication::startDragDistance() + 1));
  EXPECT_EQ(Courant(), u"A"_s) << "pressé et relâché trop loin";

  CliquerEn(B, QPoint(5, 5));
  EXPECT_EQ(Courant(), u"B"_s);
  EXPECT_EQ(FActivations, QStringList{u"B"_s});
  // Two questions in all: the refused click and the accepted one.
  EXPECT_EQ(Demandes, (QStringList{u"B"_s, u"B"_s}));

  CliquerEn(B, QPoint(5, 5));
  EXPECT_EQ(FActivations, QStringList{u"B"_s}) << "l'onglet courant";
}

TEST_F(TEssaiBarreOnglets, UnOngletReactivableSeReactive) {
  // Must be set before the collection is assigned, as that is when the tabs are created.
  FBarre->SetClasseOnglet([](TZvControleCollectionAffichage* ABarre, TObjetAffichage* AObjet) -> TGraphicTab* {
    return new TOngletReactivable(ABarre, AObjet);
  });
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"A"_s));
  FBarre->AffecterCollection(FCollection);
  CliquerEn(Onglet(u"A"_s), QPoint(5, 5));
  // The first entry comes from building the bar, the second from clicking the tab that is already
  // current.
  EXPECT_EQ(FActivations, (QStringList{u"A"_s, u"A"_s}));
}

TEST_F(TEssaiBarreOnglets, UnRefusDuModeleNActiveRien) {
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"A"_s));
  FBarre->AffecterCollection(FCollection);
  FActivations.clear();
  // The refusal comes from the object itself and not from the query of the bar; the bar must then
  // report nothing.
  FCollection->GetItemFromID(u"B"_s)->OnChanging = [](TObject*, bool, bool& AAccepter) { AAccepter = false; };
  CliquerEn(Onglet(u"B"_s), QPoint(5, 5));
  EXPECT_EQ(Courant(), u"A"_s);
  EXPECT_TRUE(FActivations.isEmpty());
}

// The menu opens on a text tab after more than 1.5 s on the application clock; never on a glyph tab.
TEST_F(TEssaiBarreOnglets, LeSurvolOuvreLeMenuDesSousAffichages) {
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"B"_s));
  FBarre->AffecterCollection(FCollection);
  GHorlogeBarre = 1000;
  Survoler(Onglet(u"G"_s));
  // Four seconds have passed, well over the delay, so the missing menu is due to the glyph and not
  // to the time.
  GHorlogeBarre = 5000;
  EXPECT_TRUE(MenuMontre([] { TUTabTimer::Instance()->Tick(); }).isEmpty());
  EXPECT_FALSE(TUTabTimer::Instance()->GetEnabled());

  GHorlogeBarre = 10000;
  Survoler(Onglet(u"A"_s));
  ASSERT_TRUE(TUTabTimer::Instance()->GetEnabled());
  // Exactly 1500 ms after the pointer came in at 10000 is not enough; one more millisecond opens
  // the menu.
  GHorlogeBarre = 11500;
  EXPECT_TRUE(MenuMontre([] { TUTabTimer::Instance()->Tick(); }).isEmpty());
  GHorlogeBarre = 11501;
  // A2 has no label, so the menu shows its identifier followed by a reminder that the description
  // is missing.
  EXPECT_EQ(MenuMontre([] { TUTabTimer::Instance()->Tick(); }),
            (QStringList{u"Premier"_s, u"A2 Oubli de la description !"_s}));
  // Once the menu has been shown the timer stops and lets go of the tab, so the same hover does
  // not open it again.
  EXPECT_FALSE(TUTabTimer::Instance()->GetEnabled());
  EXPECT_EQ(TUTabTimer::Instance()->GetOnglet(), nullptr);
}

TEST_F(TEssaiBarreOnglets, LeClicDroitOuvreLeMenuEtSonChoixActive) {
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"B"_s));
  FBarre->AffecterCollection(FCollection);
  TGraphicTab* const A = Onglet(u"A"_s);
  // The right button opens the menu at once, without the delay, and on a tab that is not the
  // current one.
  EXPECT_EQ(MenuMontre([A] { EnvoyerSouris(A, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton); }),
            (QStringList{u"Premier"_s, u"A2 Oubli de la description !"_s}));
  EXPECT_TRUE(MenuMontre([this] {
                EnvoyerSouris(Onglet(u"B"_s), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
              }).isEmpty())
      << "B n'a pas de sous-affichage";

  // The first item chosen: A and its first sub-display become current.
  FActivations.clear();
  // MenuMontre would close the menu without choosing, so a timer of its own triggers the first
  // item from inside the menu's loop.
  QTimer Choix;
  QObject::connect(&Choix, &QTimer::timeout, [] {
    if (QWidget* const Menu = QApplication::activePopupWidget()) {
      Menu->actions().at(0)->trigger();
      Menu->close();
    }
  });
  Choix.start(5);
  EnvoyerSouris(A, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(Courant(), u"A"_s);
  EXPECT_EQ(A->GetObjetAffichage()->GetCollectionFille()->GetObjetAffichageCourant()->GetIdentifiant(), u"A1"_s);
  // A single report, for A: the bar reports the object of its own level and not the sub-display
  // chosen with it.
  EXPECT_EQ(FActivations, QStringList{u"A"_s});
  // The menu the bar owned is freed by its posted message.
  QApplication::processEvents();
  for (Integer I = 0; I < FBarre->ComponentCount(); ++I)
    EXPECT_EQ(dynamic_cast<TPopupMenu*>(FBarre->Components(I)), nullptr);
}

TEST_F(TEssaiBarreOnglets, AccesParIdentifiantEtParAdresse) {
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"B"_s));
  FBarre->AffecterCollection(FCollection);
  FActivations.clear();
  // Identifiers are compared without regard to case. H exists in the collection but has no tab, so
  // it is not found.
  EXPECT_EQ(FBarre->GetOngletParIdentifiant(u"a"_s), Onglet(u"A"_s));
  EXPECT_EQ(FBarre->GetOngletParIdentifiant(u"H"_s), nullptr);

  // An empty address, an unknown object and a known sub-display under an unknown parent all give
  // nullptr and change nothing, even when forced.
  for (const char16_t* Adresse : {u"", u"Z", u"Z.A1"}) {
    EXPECT_EQ(FBarre->GetOngletParAdresse(QString::fromUtf16(Adresse), true), nullptr);
    EXPECT_EQ(Courant(), u"B"_s);
  }
  EXPECT_TRUE(FActivations.isEmpty());

  // The dot separates the levels: A becomes current in the bar and A2 inside A. The tab returned
  // is that of A, since A2 has none here.
  EXPECT_EQ(FBarre->GetOngletParAdresse(u"a.a2"_s, true), Onglet(u"A"_s));
  EXPECT_EQ(Courant(), u"A"_s);
  EXPECT_EQ(FCollection->GetItemFromID(u"A"_s)->GetCollectionFille()->GetObjetAffichageCourant()->GetIdentifiant(),
            u"A2"_s);
  EXPECT_EQ(FActivations, QStringList{u"A"_s});
  // Unforced, the current display is not activated again.
  EXPECT_EQ(FBarre->GetOngletParAdresse(u"A"_s, false), nullptr);
  EXPECT_EQ(FActivations, QStringList{u"A"_s});
}

TEST_F(TEssaiBarreOnglets, DesactiverLaBarre) {
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"A"_s));
  FBarre->AffecterCollection(FCollection);
  // Starts the hover timer, so that the test can see it stopped when the bar is disabled.
  Survoler(Onglet(u"B"_s));
  ASSERT_TRUE(TUTabTimer::Instance()->GetEnabled());
  FBarre->SetEnabled(false);
  for (Integer I = 0; I < FBarre->NombreOnglets(); ++I)
    EXPECT_FALSE(FBarre->Onglets(I)->EstActif());
  // Disabling the bar also clears the current object of the collection.
  EXPECT_EQ(Courant(), String());
  EXPECT_FALSE(TUTabTimer::Instance()->GetEnabled());
}

// The tabs kept stay the same controls; a hidden display loses its tab, a shown one gets one in place.
TEST_F(TEssaiBarreOnglets, MiseAJourDesOnglets) {
  FCollection->SetObjetAffichageCourant(FCollection->GetItemFromID(u"A"_s));
  FBarre->AffecterCollection(FCollection);
  TGraphicTab* const A = Onglet(u"A"_s);
  FCollection->GetItemFromID(u"B"_s)->SetCoche(false);
  FCollection->GetItemFromID(u"H"_s)->SetCoche(true);
  // Ticking objects changes the model; the assertions on the tabs come after this call, which
  // brings the bar in line with it.
  FBarre->MettreAJourOnglets(false);
  // Compares addresses: the tab of A was kept and not created again.
  EXPECT_EQ(Onglet(u"A"_s), A);
  EXPECT_EQ(Onglet(u"B"_s), nullptr);
  QStringList Ordre;
  // Drops the tops and keeps the identifiers, since the order alone matters. H lands after G, as
  // in the collection.
  for (const QString& Case : Disposition())
    Ordre << Case.section(u'@', 0, 0);
  EXPECT_EQ(Ordre, (QStringList{u"A"_s, u"G"_s, u"H"_s}));
}

}  // namespace
