/*
 * Checks in-place entry of text, whole numbers and TCP ports, together with the rule that decides
 * which keys end an entry. The entry functions return only once the field is closed, so the tests
 * give their steps to Scenario first, then call the function and examine the answer, the value,
 * the closing key and the messages. The open entry is tracked by TSingletonGestionSaisies, through
 * which a second entry or a timer can end the first. Most starting values are chosen to differ
 * from the expected result, so that an untouched output shows.
 */
#include "controles/controles/saisies/SaisieSurPlace.h"

#include "support/EssaiSaisieSurPlace.h"
#include "support/Leve.h"
#include "support/TempsCpu.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using enum TypeToucheDeValidation;
using TEssaiSaisieTexte = TEssaiSaisieSurPlace;
using TEssaiSaisieEntier = TEssaiSaisieSurPlace;
using TEssaiSaisiePort = TEssaiSaisieSurPlace;

constexpr TShiftState SansMaj{};
constexpr TShiftState Maj{TShiftStateItem::ssShift};
constexpr TShiftState Ctrl{TShiftStateItem::ssCtrl};

// The character sent along with the Return key events.
const QString Retour = u"\r"_s;

// Between AMin and AMax, the whole text selected, then AModifier's changes.
TypeSaisieEntier Entier(Integer AMin, Integer AMax, const std::function<void(TypeSaisieEntier&)>& AModifier = {}) {
  TypeSaisieEntier Options;
  Options.Min = AMin;
  Options.Max = AMax;
  // Tested first because calling an empty std::function throws. It runs after the bounds are set,
  // so a modifier may also change them.
  if (AModifier) AModifier(Options);
  return Options;
}

}  // namespace

TEST(TesterToucheDeValidation, ReglesParTouche) {
  // The keys the caller accepts. Insert is left out, so its row is refused.
  constexpr Word Toutes[] = {VK_TAB, VK_RETURN, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
  struct LCas {
    Word Touche;
    TShiftState Etat;
    bool Debut, Fin;
    bool Valide;
    TypeToucheDeValidation Genre;
  };
  // Debut and Fin tell whether the caret is at the start or the end of the text. Left ends the
  // entry only from the start and Right only from the end, as elsewhere they just move the caret;
  // Ctrl lifts this for Left. End and Home need Ctrl, and Shift turns Tab backwards but disables
  // Return and Up.
  const LCas Cas[] = {
      {VK_TAB, SansMaj, false, false, true, tvTabulationAvant},
      {VK_TAB, Maj, false, false, true, tvTabulationArriere},
      {VK_RETURN, SansMaj, false, false, true, tvRetour},
      {VK_RETURN, Maj, false, false, false, tvAucune},
      {VK_PRIOR, SansMaj, false, false, true, tvPageHaut},
      {VK_NEXT, Maj, false, false, true, tvPageBas},
      {VK_END, SansMaj, false, true, false, tvAucune},
      {VK_END, Ctrl, false, false, true, tvFin},
      {VK_HOME, Ctrl, false, false, true, tvDebut},
      {VK_LEFT, SansMaj, false, true, false, tvAucune},
      {VK_LEFT, SansMaj, true, false, true, tvFlecheGauche},
      {VK_LEFT, Ctrl, false, false, true, tvFlecheGauche},
      {VK_RIGHT, SansMaj, true, false, false, tvAucune},
      {VK_RIGHT, SansMaj, false, true, true, tvFlecheDroite},
      {VK_UP, Maj, false, false, false, tvAucune},
      {VK_UP, SansMaj, false, false, true, tvFlecheHaut},
      {VK_DOWN, SansMaj, false, false, true, tvFlecheBas},
      {VK_INSERT, SansMaj, false, false, false, tvAucune},
  };
  for (const LCas& UnCas : Cas) {
    // Reset for each row; a refused key must leave or set it to tvAucune.
    TypeToucheDeValidation Genre = tvAucune;
    EXPECT_EQ(TesterToucheDeValidation(Toutes, UnCas.Touche, UnCas.Etat, UnCas.Debut, UnCas.Fin, Genre), UnCas.Valide)
        << UnCas.Touche;
    EXPECT_EQ(Genre, UnCas.Genre) << UnCas.Touche;
  }
  TypeToucheDeValidation Genre = tvAucune;
  // The two ready-made tests differ on Tab: the first accepts Return without it, the second takes
  // it too and reports its direction.
  EXPECT_FALSE(ToucheValidationRetour(VK_TAB, SansMaj, false, false, Genre));
  EXPECT_TRUE(ToucheValidationRetourTabulation(VK_TAB, Maj, false, false, Genre));
  EXPECT_EQ(Genre, tvTabulationArriere);
}

// Each row: the starting text, the options, the steps typed, then the answer, the text and the key.
TEST_F(TEssaiSaisieTexte, SaisieDeTexteParTable) {
  struct LCas {
    const char16_t* Nom;
    bool RefuserVide;
    bool AnnulerSiInchange;
    // Null selects the default test, under which Return ends the entry and Tab does not, as the
    // third row shows.
    TypeTestToucheValidation Test;
    // Receives the fixture as an argument, since the table is made of lambdas that capture
    // nothing.
    std::function<void(TEssaiSaisieTexte&)> Frappe;
    bool Resultat;
    const char16_t* Texte;
    TypeToucheDeValidation Touche;
  };
  const LCas Cas[] = {
      {u"retour", false, false, nullptr,
       [](TEssaiSaisieTexte& E) {
         Taper(E.Editeur(), u"abc"_s);
         E.Touche(Qt::Key_Return, Qt::NoModifier, Retour);
       },
       true, u"abc", tvRetour},
      {u"échap", false, false, nullptr,
       [](TEssaiSaisieTexte& E) {
         Taper(E.Editeur(), u"abc"_s);
         E.Touche(Qt::Key_Escape, Qt::NoModifier, u"\x1b"_s);
       },
       false, u"départ", tvAucune},
      {u"maj-retour ne valide pas", false, false, nullptr,
       [](TEssaiSaisieTexte& E) {
         // Neither this key nor the Tab below closes the field, so "z" is still typed into it and
         // the plain Return is what ends the entry.
         E.Touche(Qt::Key_Return, Qt::ShiftModifier, Retour);
         Taper(E.Editeur(), u"z"_s);
         E.Touche(Qt::Key_Tab, Qt::NoModifier, u"\t"_s);
         E.Touche(Qt::Key_Return, Qt::NoModifier, Retour);
       },
       true, u"z", tvRetour},
      {u"tabulation arrière", false, false, &ToucheValidationRetourTabulation,
       [](TEssaiSaisieTexte& E) { E.Touche(Qt::Key_Backtab, Qt::ShiftModifier, u"\t"_s); }, true, u"départ",
       tvTabulationArriere},
      {u"vide refusé au clavier puis au clic", true, false, nullptr,
       [](TEssaiSaisieTexte& E) {
         E.Touche(Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
         E.Touche(Qt::Key_Return, Qt::NoModifier, Retour);
         // The refused Return leaves the entry open. The click then ends it with false, yet the
         // caller still reads tvRetour, the last validation key pressed.
         EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esInit);
         E.CliquerAilleurs();
       },
       false, u"départ", tvRetour},
      {u"inchangé annulé au clic", false, true, nullptr,
       [](TEssaiSaisieTexte& E) {
         // Typing the same text again counts as unchanged: the comparison is between texts, not on
         // whether the user typed.
         Taper(E.Editeur(), u"départ"_s);
         E.CliquerAilleurs();
       },
       false, u"départ", tvAucune},
      {u"inchangé validé au clic", false, false, nullptr,
       [](TEssaiSaisieTexte& E) {
         Taper(E.Editeur(), u"départ"_s);
         E.CliquerAilleurs();
       },
       true, u"départ", tvAucune},
      {u"changé validé au clic", false, true, nullptr,
       [](TEssaiSaisieTexte& E) {
         Taper(E.Editeur(), u"arrivée"_s);
         E.CliquerAilleurs();
       },
       true, u"arrivée", tvAucune},
  };
  for (const LCas& UnCas : Cas) {
    SCOPED_TRACE(QString::fromUtf16(UnCas.Nom).toStdString());
    // Must come before the call below, which does not return until the entry has been closed by
    // these steps.
    Scenario({[&] { UnCas.Frappe(*this); }});
    String Texte = u"départ"_s;
    TypeToucheDeValidation Touche = tvAucune;
    EXPECT_EQ(SaisirSurPlaceDansRect(FHote, Rect(3, 2, 150, 20), 0, true, UnCas.RefuserVide, UnCas.Test, Touche, Texte,
                                     nullptr, UnCas.AnnulerSiInchange),
              UnCas.Resultat);
    EXPECT_TRUE(ScenarioJoue());
    EXPECT_EQ(Texte, QString::fromUtf16(UnCas.Texte));
    EXPECT_EQ(Touche, UnCas.Touche);
    // Once the call returns, the field must be gone and the manager free, or the next row would
    // start on top of an old entry.
    EXPECT_EQ(Champ(), nullptr);
    EXPECT_FALSE(TSingletonGestionSaisies::EstEnSaisie());
  }
}

// The field over the control's text rectangle as the control adjusts it, in the size it asks, the form's
// key preview off meanwhile; the override filters typing and pastes.
TEST_F(TEssaiSaisieTexte, PlacementPoliceApercuClavierEtFiltre) {
  Scenario({[&] {
    EXPECT_EQ(Champ()->BoundsRect(), Rect(3, 3, 153, 21));
    EXPECT_EQ(Champ()->Font().GetName(), u"Arial"_s);
    EXPECT_EQ(Champ()->Font().GetSize(), 10);
    EXPECT_FALSE(Champ()->Font().GetStyle().Contient(TFontStyle::fsBold));
    // With the preview on, the form would receive the keys before the field does.
    EXPECT_FALSE(FFiche->GetKeyPreview());
    EXPECT_EQ(Editeur()->selectedText(), u"ab"_s);
    Taper(Editeur(), u"x-y"_s);
    // Inserts without key events, as a paste does, so this shows that the filter also covers text
    // that was not typed.
    Editeur()->insert(u"-z"_s);
    Touche(Qt::Key_Return, Qt::NoModifier, Retour);
  }});
  String Texte = u"ab"_s;
  TypeToucheDeValidation Touche = tvAucune;
  // A null character drops the key and other characters are put in capitals: "x-y" gives XY, and
  // "-z" adds Z.
  const TypeProcKeyOverride SansTiret = [](QChar& AKey) { AKey = AKey == u'-' ? QChar() : AKey.toUpper(); };
  EXPECT_TRUE(SaisirSurPlace(FHote, 10, true, false, nullptr, Touche, Texte, SansTiret));
  EXPECT_EQ(Texte, u"XYZ"_s);
  EXPECT_TRUE(FFiche->GetKeyPreview());

  // A bare control does not offer the interface the entry needs from its host, so the call throws
  // instead of opening a field.
  TCustomControl Nu(nullptr);
  EXPECT_LEVE(SaisirSurPlace(&Nu, 10, true, false, nullptr, Touche, Texte), EIntfCastError, u"Transtypage incorrect"_s);
}

TEST_F(TEssaiSaisieTexte, UneSecondeSaisieTermineLaPremiere) {
  // Starts as true, so that the false expected below proves the inner call ran and was turned
  // down.
  bool Seconde = true;
  Scenario({[&] {
    Taper(Editeur(), u"premier"_s);
    String Autre;
    TypeToucheDeValidation Touche = tvAucune;
    // Finds an entry already open, so it closes that one, keeping "premier" for the outer caller,
    // and opens nothing itself.
    Seconde = SaisirSurPlace(FHote, 10, true, false, nullptr, Touche, Autre);
  }});
  String Texte;
  TypeToucheDeValidation Touche = tvAucune;
  EXPECT_TRUE(
      SaisirSurPlaceDansRect(FHote, Rect(0, 0, 100, 20), 0, true, false, nullptr, Touche, Texte, nullptr, true));
  EXPECT_FALSE(Seconde);
  EXPECT_EQ(Texte, u"premier"_s);
}

// An exception ends the entry as esError: shown, the caller's text kept, the form and the field put back.
TEST_F(TEssaiSaisieTexte, UneExceptionTermineLaSaisieEnErreur) {
  // Makes the host throw while the entry is being set up; the exception must not reach the caller,
  // who gets false and a message.
  FHote->Lever = true;
  String Texte = u"garde"_s;
  TypeToucheDeValidation Touche = tvAucune;
  EXPECT_FALSE(
      SaisirSurPlaceDansRect(FHote, Rect(0, 0, 100, 20), 0, true, false, nullptr, Touche, Texte, nullptr, false));
  // The state stays readable after the call, which lets a caller tell an error from a
  // cancellation, both of which return false.
  EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esError);
  EXPECT_EQ(FMessages.Journal, QStringList{u"Rectangle refusé | "_s});
  EXPECT_EQ(Texte, u"garde"_s);
  EXPECT_TRUE(FFiche->GetKeyPreview());
  EXPECT_EQ(Champ(), nullptr);
}

TEST_F(TEssaiSaisieTexte, LAttenteNeConsommePasDeProcesseur) {
  // Stopped first so that the scenario adds no processor time to the measure.
  ArreterScenario();
  double Debut = 0, Fin = 0;
  // Both timers need the event loop of this thread, so they fire only if the waiting entry keeps
  // Qt events running. The first waits 100 ms to leave the opening of the field out of the
  // measure.
  QTimer::singleShot(100, [&] { Debut = TempsCpuThreadMs(); });
  QTimer::singleShot(500, [&] {
    Fin = TempsCpuThreadMs();
    // Cancels the entry; without this the call below would never return.
    TSingletonGestionSaisies::SortirSiEnSaisie(true);
  });
  String Texte;
  TypeToucheDeValidation Touche = tvAucune;
  EXPECT_FALSE(
      SaisirSurPlaceDansRect(FHote, Rect(0, 0, 100, 20), 0, true, false, nullptr, Touche, Texte, nullptr, false));
  // Shows that the second timer did fire, as the difference below would otherwise prove nothing.
  EXPECT_GT(Fin, 0);
  // About 400 ms pass between the two readings, so a loop that polls without sleeping would use
  // far more than 30 ms.
  EXPECT_LT(Fin - Debut, 30.0);
}

// Each row: the options, the steps, then the answer, the value, the empty flag and the messages.
TEST_F(TEssaiSaisieEntier, SaisieDEntierParTable) {
  struct LCas {
    const char16_t* Nom;
    TypeSaisieEntier Options;
    // One function per opening of the field or per retry: a refused number needs a second step to
    // correct or cancel it.
    std::vector<std::function<void(TEssaiSaisieEntier&)>> Etapes;
    bool Resultat;
    Integer Valeur;
    bool Vide;
    QStringList Messages;
  };
  const auto Taper_ = [](const char16_t* ATexte) {
    // The text pointer is captured by value because the returned step runs long after Taper_ has
    // returned. The pointers given are string literals, which stay valid.
    return [ATexte](TEssaiSaisieEntier& E) {
      E.Editeur()->selectAll();
      Taper(E.Editeur(), QString::fromUtf16(ATexte));
      E.Touche(Qt::Key_Return, Qt::NoModifier, Retour);
    };
  };
  const QString HorsBornes = u"Le nombre saisi doit être compris entre 1 et 65535. | Saisie incorrecte"_s;
  const TypeSaisieEntier Port = Entier(1, 65535);
  // A number is checked against the bounds only when they differ: 70000 is refused between 1 and
  // 65535 but accepted with 5 and 5. The rows with 0 and 0 rely on this as well.
  const LCas Cas[] = {
      {u"dans les bornes", Port, {Taper_(u"8080")}, true, 8080, false, {}},
      {u"hors bornes puis corrigé",
       Port,
       {Taper_(u"70000"),
        [](TEssaiSaisieEntier& E) {
          // After the message the field shows the starting number again, selected, so the digits
          // typed next replace it.
          EXPECT_EQ(E.Editeur()->text(), u"80"_s);
          EXPECT_EQ(E.Editeur()->selectedText(), u"80"_s);
          Taper(E.Editeur(), u"443"_s);
          E.Touche(Qt::Key_Return, Qt::NoModifier, Retour);
        }},
       true,
       443,
       false,
       {HorsBornes}},
      {u"hors bornes terminé par un autre",
       Port,
       {[](TEssaiSaisieEntier& E) {
         Taper(E.Editeur(), u"70000"_s);
         // Ended from outside rather than by the user, so the number out of bounds is dropped
         // without a message and the caller keeps 80.
         TSingletonGestionSaisies::SortirSiEnSaisie(false);
       }},
       false,
       80,
       false,
       {}},
      {u"bornes égales", Entier(5, 5), {Taper_(u"70000")}, true, 70000, false, {}},
      {u"message donné",
       Entier(1, 50, [](TypeSaisieEntier& O) { O.TexteErreur = u"Au plus 50"_s; }),
       {Taper_(u"99"), [](TEssaiSaisieEntier& E) { E.Touche(Qt::Key_Escape, Qt::NoModifier, u"\x1b"_s); }},
       false,
       80,
       false,
       {u"Au plus 50 | Saisie incorrecte"_s}},
      {u"vide permis",
       Entier(1, 9, [](TypeSaisieEntier& O) { O.AutoriserVide = true; }),
       {[](TEssaiSaisieEntier& E) {
         // An empty field is accepted here: the value becomes 0 and the empty flag is what tells
         // it from a typed zero.
         E.Touche(Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
         E.Touche(Qt::Key_Return, Qt::NoModifier, Retour);
       }},
       true,
       0,
       true,
       {}},
      {u"texte vide de départ annule",
       Entier(0, 0, [](TypeSaisieEntier& O) { O.DemarrerVide = true; }),
       {[](TEssaiSaisieEntier& E) {
         // With DemarrerVide the field opens on this text instead of the number 80, and leaving it
         // as it is cancels the entry.
         EXPECT_EQ(E.Editeur()->text(), u"XXX"_s);
         E.CliquerAilleurs();
       }},
       false,
       80,
       false,
       {}},
      {u"inchangé annulé au clic",
       Entier(0, 0, [](TypeSaisieEntier& O) { O.AnnulerSiInchange = true; }),
       {[](TEssaiSaisieEntier& E) { E.CliquerAilleurs(); }},
       false,
       80,
       false,
       {}},
  };
  for (const LCas& UnCas : Cas) {
    SCOPED_TRACE(QString::fromUtf16(UnCas.Nom).toStdString());
    FMessages.Journal.clear();
    std::vector<TEtape> Etapes;
    // Scenario takes steps without arguments, so each one is wrapped in a lambda that passes the
    // fixture and holds its own copy of the step.
    for (const auto& Etape : UnCas.Etapes)
      Etapes.push_back([&, Etape] { Etape(*this); });
    Scenario(Etapes);
    // The number shown at the start, and the one the refused or cancelled rows must give back.
    Integer Valeur = 80;
    bool Vide = false;
    TypeToucheDeValidation Touche = tvAucune;
    EXPECT_EQ(SaisirEntierSurPlaceAvecVide(FHote, Rect(0, 0, 100, 20), UnCas.Options, Touche, Valeur, Vide),
              UnCas.Resultat);
    EXPECT_TRUE(ScenarioJoue());
    EXPECT_EQ(Valeur, UnCas.Valeur);
    EXPECT_EQ(Vide, UnCas.Vide);
    EXPECT_EQ(FMessages.Journal, UnCas.Messages);
  }
}

// Each row: by text or by number, the text typed, then the answer, the port and the messages.
TEST_F(TEssaiSaisiePort, SaisieDePortParTable) {
  struct LCas {
    bool ParTexte;
    bool SansAvertissement;
    const char16_t* Frappe;
    bool Resultat;
    Word Port;
    QStringList Messages;
  };
  const QString Reserve =
      u"80 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec "
      u"d'autres applications. | "_s;
  // By text, blanks are removed wherever they stand, so "8 0" is 80, and a service name is looked
  // up, so "http" is 80 too. A reserved port only brings a warning and is still accepted; an
  // unknown service, or 8443, which the call excludes, is refused.
  const LCas Cas[] = {
      {true, true, u"  80 ", true, 80, {}},
      {true, false, u"8 0", true, 80, {Reserve}},
      {true, true, u"http", true, 80, {}},
      {true,
       true,
       u"pasunservice",
       false,
       1234,
       {u"Impossible de trouver le service pasunservice. Vérifier l'orthographe ou définir le service. | "_s}},
      {true, true, u"8443", false, 1234, {u"Le port 8443 n'est pas autorisé dans ce contexte | "_s}},
      {false, true, u"8080", true, 8080, {}},
      {false, false, u"80", true, 80, {Reserve}},
  };
  for (const LCas& UnCas : Cas) {
    SCOPED_TRACE(QString::fromUtf16(UnCas.Frappe).toStdString());
    FMessages.Journal.clear();
    // One step is enough even for the refused rows: unlike a number out of bounds, a refused port
    // closes the entry after its message.
    Scenario({[&] {
      Editeur()->selectAll();
      Taper(Editeur(), QString::fromUtf16(UnCas.Frappe));
      Touche(Qt::Key_Tab, Qt::NoModifier, u"\t"_s);
    }});
    // Not the result of any accepted row, so finding it afterwards means the port was left alone.
    Word Port = 1234;
    TypeToucheDeValidation Touche = tvAucune;
    EXPECT_EQ(SaisirPortTcpSurPlace(Port, FHote, Rect(0, 0, 100, 20), Touche, UnCas.ParTexte, UnCas.SansAvertissement,
                                    0, true, {8443}),
              UnCas.Resultat);
    EXPECT_EQ(Port, UnCas.Port);
    // The key is reported for refused ports too, so it says how the entry ended and not whether it
    // succeeded.
    EXPECT_EQ(Touche, tvTabulationAvant);
    EXPECT_EQ(FMessages.Journal, UnCas.Messages);
  }
}
