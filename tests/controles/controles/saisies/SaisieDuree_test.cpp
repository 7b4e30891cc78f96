/*
 * Checks in-place entry of times and durations, from the keys typed to the value, text and
 * messages the caller gets back. The steps are handed to Scenario before the entry function is
 * called, because that function returns only once the entry is over; the steps run while it is
 * open. Values are fractions of a day, compared in whole minutes, with NaN standing for an
 * undefined duration. The last two tests cover an entry opened during another and one placed over
 * a panel edit.
 */
#include "controles/controles/saisies/SaisieDuree.h"

#include "support/EssaiSaisieSurPlace.h"

#include "controles/controles/ZvStdCtrls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using enum TypeOptionSaisieDuree;
using TEssaiSaisieDuree = TEssaiSaisieSurPlace;

const QString Retour = u"\r"_s;

// Converted before dividing, since 600 / 1440 in integers would give 0 instead of the 0.4166...
// day that makes 10h00.
TypeDuree Minutes(Integer AMinutes) { return TypeDuree(AMinutes) / 1440; }

}  // namespace

// Each row: what is typed over 10h00 then Return; the answer, the time in minutes, its text and the
// messages. A refused text keeps the entry open with 10h00 selected again, which Escape then cancels.
TEST_F(TEssaiSaisieDuree, HeureParTable) {
  struct LCas {
    const char16_t* Frappe;
    bool Resultat;
    Integer Minutes;
    const char16_t* Texte;
    const char16_t* Message;
  };
  // Without a separator the last two digits are the minutes, so 830 is 8 * 60 + 30 = 510, while
  // one or two digits alone are hours. 24h00 itself is refused, although the message names it as
  // the bound.
  const LCas Cas[] = {
      {u"830", true, 510, u"08h30", nullptr},
      {u"0830", true, 510, u"08h30", nullptr},
      {u"8h30", true, 510, u"08h30", nullptr},
      {u"8:30", true, 510, u"08h30", nullptr},
      {u"8", true, 480, u"08h00", nullptr},
      {u"8h", true, 480, u"08h00", nullptr},
      {u"24", false, 0, u"00h00", u"L'heure doit être comprise entre 0h00 et 24h00 | "},
      {u"2400", false, 0, u"00h00", u"L'heure doit être comprise entre 0h00 et 24h00 | "},
      {u"8h75", false, 0, u"00h00", u"La valeur saisie n'a pas le format attendu | "},
      {u"8:30:15", false, 0, u"00h00", u"La valeur saisie n'a pas le format attendu | "},
      {u"", false, 0, u"00h00", u"La valeur saisie n'a pas le format attendu | "},
  };
  for (const LCas& UnCas : Cas) {
    SCOPED_TRACE(QString::fromUtf16(UnCas.Frappe).toStdString());
    FMessages.Journal.clear();
    Scenario({[&] {
                EXPECT_EQ(Editeur()->selectedText(), u"10h00"_s);
                EXPECT_EQ(Champ()->BoundsRect(), Rect(3, 3, 153, 21));
                // Deletes the selected 10h00 first, which leaves the row with nothing typed with
                // an empty text to validate.
                Touche(Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
                Taper(Editeur(), QString::fromUtf16(UnCas.Frappe));
                Touche(Qt::Key_Return, Qt::NoModifier, Retour);
              },
              [&] {
                EXPECT_EQ(Editeur()->selectedText(), u"10h00"_s);
                Touche(Qt::Key_Escape, Qt::NoModifier, u"\x1b"_s);
              }});
    TypeDuree Heure = Minutes(600);
    String Texte;
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    EXPECT_EQ(SaisirHeure(FHote, Touche, Heure, Texte), UnCas.Resultat);
    // A refused then cancelled entry gives back 0 and "00h00", not the 10h00 passed in.
    EXPECT_EQ(DureeEnUnitesEntieres(Heure, 1440), UnCas.Minutes);
    EXPECT_EQ(Texte, QString::fromUtf16(UnCas.Texte));
    EXPECT_EQ(FMessages.Journal, UnCas.Message ? QStringList{QString::fromUtf16(UnCas.Message)} : QStringList());
    // The second step is there for refused texts only. An accepted text closes the entry after the
    // first, so the scenario is then left unfinished.
    EXPECT_EQ(ScenarioJoue(), !UnCas.Resultat);
  }
}

// Cancelled or emptied, the value becomes 0, or undefined when the options allow it.
TEST_F(TEssaiSaisieDuree, AnnulationEtValeurVide) {
  struct LCas {
    TypeOptionsSaisieDuree Options;
    int Cle;
    bool Resultat;
    bool Indefinie;
  };
  // The key decides the answer and the options decide the value: Escape returns false even where
  // an undefined value is allowed, while Return or Tab on an emptied field returns true.
  const LCas Cas[] = {
      {{}, Qt::Key_Escape, false, false},
      {{SD_AutoriserValeurIndefinie}, Qt::Key_Escape, false, true},
      {{SD_AutoriserValeurVide}, Qt::Key_Return, true, false},
      {{SD_AutoriserValeurIndefinie}, Qt::Key_Tab, true, true},
  };
  for (const LCas& UnCas : Cas) {
    Scenario({[&] {
      EXPECT_EQ(Editeur()->text(), u"1h30"_s);
      EXPECT_EQ(Editeur()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
      Touche(Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
      Touche(UnCas.Cle, Qt::NoModifier,
             UnCas.Cle == Qt::Key_Escape ? u"\x1b"_s
             : UnCas.Cle == Qt::Key_Tab  ? u"\t"_s
                                         : Retour);
    }});
    TypeDuree Valeur = Minutes(90);
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    EXPECT_EQ(SaisirDureeSurPlace(FHote, Rect(0, 0, 80, 20), 0, 10, 0, Touche, Valeur, UnCas.Options), UnCas.Resultat);
    // NaN is not equal even to itself, so it has to be tested with isnan.
    EXPECT_EQ(std::isnan(Valeur), UnCas.Indefinie);
    EXPECT_TRUE(UnCas.Indefinie || Valeur == 0);
  }
  // Checked once after the loop, as none of the rows may show a message.
  EXPECT_TRUE(FMessages.Journal.isEmpty());
}

// Counted in sequences of 30 minutes, typed as decimal hours: only numbers pass, and the bounds show as
// sequences.
TEST_F(TEssaiSaisieDuree, SequencesEnCentiemes) {
  // 90 minutes are 3 sequences of 30, hence the leading 3. The 9 typed next means 9 hours, beyond
  // the 120 minutes allowed, so a message is shown and the second step finds the entry still open.
  Scenario({[&] {
              EXPECT_TRUE(Editeur()->text().startsWith(u'3'));
              Touche(Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
              Taper(Editeur(), u"9"_s);
              Touche(Qt::Key_Return, Qt::NoModifier, Retour);
            },
            [&] {
              Touche(Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
              // The letters x and h are filtered out as they are typed, leaving "0,75", that is
              // 0.75 * 60 = 45 minutes. The result need not be a whole number of sequences.
              Taper(Editeur(), u"0x,7h5"_s);
              EXPECT_EQ(Editeur()->text(), u"0,75"_s);
              Touche(Qt::Key_Return, Qt::NoModifier, Retour);
            }});
  TypeDuree Valeur = Minutes(90);
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  EXPECT_TRUE(SaisirDureeSurPlace(FHote, Rect(0, 0, 80, 20), 0, Minutes(120), Minutes(30), Touche, Valeur,
                                  {SD_EnCentieme, SD_EnSequence}));
  EXPECT_EQ(DureeEnUnitesEntieres(Valeur, 1440), 45);
  ASSERT_EQ(FMessages.Journal.size(), 1);
  EXPECT_TRUE(FMessages.Journal.at(0).startsWith(u"La durée doit être comprise entre 0"_s));
  EXPECT_TRUE(FMessages.Journal.at(0).contains(u" et 4"_s));
}

TEST_F(TEssaiSaisieDuree, UneSaisieOuverteEstTermineeSansEnOuvrirDAutre) {
  // Starts as true so that the false expected at the end can only come from the inner call.
  bool Seconde = true;
  TypeDuree Autre = Minutes(5);
  Scenario({[&] {
    Taper(Editeur(), u"abc"_s);
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    // Called while the text entry is still open: it ends that entry, returns false at once and
    // leaves Autre at 5 minutes.
    Seconde = SaisirDureeSurPlace(FHote, Rect(0, 0, 80, 20), 0, 1, 0, Touche, Autre, {});
  }});
  String Texte = u"départ"_s;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  // Returns true because "abc" differs from the starting text; the last argument would cancel an
  // unchanged one.
  EXPECT_TRUE(SaisirSurPlaceDansRect(FHote, Rect(0, 0, 80, 20), 0, true, false, nullptr, Touche, Texte, nullptr, true));
  EXPECT_FALSE(Seconde);
  EXPECT_EQ(Autre, Minutes(5));
  EXPECT_EQ(Texte, u"abc"_s);
}

// Over a panel edit, the field covers the line of its text.
TEST_F(TEssaiSaisieDuree, HeureSurUnPanneauDEdition) {
  auto* const Panneau = new TZvPanelEdit(FFiche.Get());
  Panneau->SetParent(FFiche.Get());
  Panneau->SetBounds(10, 100, 120, 20);
  Panneau->SetCaption(u"10h00"_s);
  Scenario({[&] {
    // The field is looked up among the children of the panel, which is the control handed to
    // SaisirHeure here instead of the host.
    auto* const LChamp = ControleEnfant<TCustomEdit>(*Panneau);
    ASSERT_NE(LChamp, nullptr);
    EXPECT_EQ(LChamp->BoundsRect(), TRect::DeQRect(Panneau->GetRectTexte(2)));
    auto* const LEditeur = LChamp->findChild<QLineEdit*>();
    Taper(LEditeur, u"915"_s);
    EnvoyerTouche(LEditeur, Qt::Key_Tab, Qt::NoModifier, u"\t"_s);
  }});
  TypeDuree Heure = Minutes(600);
  String Texte;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  EXPECT_TRUE(SaisirHeure(Panneau, Touche, Heure, Texte));
  EXPECT_EQ(Texte, u"09h15"_s);
  EXPECT_EQ(Touche, TypeToucheDeValidation::tvTabulationAvant);
}
