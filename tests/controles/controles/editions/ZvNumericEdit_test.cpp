/*
 * Checks a numeric edit that holds integers, reals, durations or times of day. Typed keys go
 * through the inner QLineEdit, where wrong ones are refused and explained in an info bubble; a
 * value out of bounds may stay while typing and is corrected when focus leaves. Three readings are
 * compared throughout: GetText for what is shown, GetValeurSaisie for what was typed, and GetValue
 * for the value within bounds. Hours and times are stored as hours, with minutes as hundredths, so
 * 8.3 means 08:30. The fixture sets the global separators and restores them afterwards.
 */
#include "controles/controles/editions/ZvNumericEdit.h"

#include "controles/controles/editions/ZvInfoTypeWindow.h"

#include "plateforme/FormatSettings.h"
#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cmath>

namespace {

class TEssaiNumericEdit : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    // FormatSettings is global: the copy taken here is put back in TearDown, so the comma and
    // colon do not reach other tests.
    FReglages = FormatSettings;
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.TimeSeparator = u':';
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 400, 200);
    FEdit = new TZvNumericEdit(FFiche.Get());
    FEdit->SetParent(FFiche.Get());
    FEdit->SetBounds(10, 10, 150, 20);
    FFiche->Show();
    FEditeur = FEdit->findChild<QLineEdit*>();
    ASSERT_NE(FEditeur, nullptr);
    EnvoyerFocus(FEditeur, true);
  }
  void TearDown() override { FormatSettings = FReglages; }

  // Empties the edit by a real Delete key on the whole selection, so the content is truly empty
  // and not 0.
  void Vider() {
    FEditeur->selectAll();
    EnvoyerTouche(FEditeur, Qt::Key_Delete);
  }
  String TexteBulle() const { return FEdit->GetInfoBulle() ? FEdit->GetInfoBulle()->GetTexte() : String(); }

  TFormatSettings FReglages;
  TPossede<TForm> FFiche;
  TZvNumericEdit* FEdit = nullptr;
  QLineEdit* FEditeur = nullptr;
};

// One typing case: the bounds, the keys sent, then the expected text, typed value and bubble. Min
// and Max both 0 mean no bounds, and an empty Bulle means that no message is shown.
struct TCasFrappe {
  const char* Nom;
  TypeValueType Genre;
  double Min;
  double Max;
  const char16_t* Frappe;
  const char16_t* Texte;
  double Valeur;  // NaN: empty
  const char16_t* Bulle;
};

}  // namespace

TEST_F(TEssaiNumericEdit, Frappe) {
  const double Vide = std::nan("");
  // A minus toggles the sign of the whole number wherever it is typed: "12-" gives -12 and "12--"
  // gives 12. Bounds decide whether it is allowed, so the refusal message names the sign without
  // bounds but not with 0..50. With 0..100, a fourth digit after 100 would exceed the maximum and
  // goes to the decimals instead, giving "100,0", while 250 stays as typed with a message.
  const TCasFrappe Cas[] = {
      {"entier : moins sur vide", TypeValueType::vtInteger, 0, 0, u"-", u"", Vide, u""},
      {"entier : moins devant", TypeValueType::vtInteger, 0, 0, u"12-", u"-12", -12, u""},
      {"entier : moins bascule", TypeValueType::vtInteger, 0, 0, u"12--", u"12", 12, u""},
      {"entier : lettre refusée", TypeValueType::vtInteger, 0, 0, u"1a", u"1", 1,
       u"Seuls les chiffres et le signe - sont autorisés"},
      {"entier : séparateur refusé", TypeValueType::vtInteger, 0, 50, u"1,", u"1", 1,
       u"Seuls les chiffres sont autorisés"},
      {"entier : zéros de tête", TypeValueType::vtInteger, 0, 0, u"007", u"7", 7, u""},
      {"entier : minimum 5 seul, 12", TypeValueType::vtInteger, 5, 0, u"12", u"12", 12, u""},
      {"entier : minimum 5 seul, 2 gardé", TypeValueType::vtInteger, 5, 0, u"2", u"2", 2,
       u"Les valeurs saisies doivent être supérieures ou égales à 5"},
      {"entier : minimum 5 seul, moins refusé", TypeValueType::vtInteger, 5, 0, u"3-", u"3", 3,
       u"Les valeurs saisies doivent être supérieures ou égales à 5"},
      {"réel : 1,234 à 2 décimales", TypeValueType::vtFloat, 0, 0, u"1,234", u"1,23", 1.23,
       u"La partie fractionnaire est limitée à 2 chiffres"},
      {"réel : point pris pour virgule", TypeValueType::vtFloat, 0, 0, u"3.5", u"3,5", 3.5, u""},
      {"réel : virgule sur vide", TypeValueType::vtFloat, 0, 0, u",", u"0,0", 0, u""},
      {"réel : -10..10, 10 puis moins", TypeValueType::vtFloat, -10, 10, u"10-", u"-10", -10, u""},
      {"réel : -10..10, moins d'abord", TypeValueType::vtFloat, -10, 10, u"-", u"", Vide,
       u"Les valeurs saisies doivent être comprises entre -10 et 10"},
      {"réel : 0..100, 250 gardé", TypeValueType::vtFloat, 0, 100, u"250", u"250", 250,
       u"Les valeurs saisies doivent être comprises entre 0 et 100"},
      {"réel : 0..100, quatrième chiffre", TypeValueType::vtFloat, 0, 100, u"1000", u"100,0", 100, u""},
      {"heure : 0830", TypeValueType::vtTime, 0, 0, u"0830", u"08:30", 8.3, u""},
      {"heure : 07:75", TypeValueType::vtTime, 0, 0, u"0775", u"07:75", 7.75, u"Le nombre de minutes est limité à 59"},
      {"heure : 25:10 hors bornes", TypeValueType::vtTime, 0, 0, u"2510", u"25:10", 25.1,
       u"Les valeurs saisies ne doivent pas dépasser 23:59"},
  };
  for (const TCasFrappe& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetValueType(LCas.Genre);
    // The time type brings its own maximum of 23:59; applying the table's zeros would erase it and
    // the 25:10 case would lose its message.
    if (LCas.Genre != TypeValueType::vtTime) {
      FEdit->SetMinValue(LCas.Min);
      FEdit->SetMaxValue(LCas.Max);
    }
    Vider();
    Taper(FEditeur, QString::fromUtf16(LCas.Frappe));
    EXPECT_EQ(FEdit->GetText(), QString::fromUtf16(LCas.Texte));
    // NaN is not equal to itself, so an empty entry needs its own test.
    if (std::isnan(LCas.Valeur))
      EXPECT_TRUE(std::isnan(FEdit->GetValeurSaisie()));
    else
      EXPECT_DOUBLE_EQ(FEdit->GetValeurSaisie(), LCas.Valeur);
    EXPECT_EQ(TexteBulle(), QString::fromUtf16(LCas.Bulle));
  }
}

TEST_F(TEssaiNumericEdit, VirguleSurVideSelectionneLeZero) {
  FEdit->SetValueType(TypeValueType::vtFloat);
  Vider();
  Taper(FEditeur, u","_s);
  // A comma typed in an empty edit writes "0,0" and selects the last zero, at position 2. The next
  // digit replaces it: 7 gives "0,7" and not "0,07".
  EXPECT_EQ(FEdit->GetSelStart(), 2);
  EXPECT_EQ(FEdit->GetSelLength(), 1);
  Taper(FEditeur, u"7"_s);
  EXPECT_EQ(FEdit->GetText(), u"0,7"_s);
}

TEST_F(TEssaiNumericEdit, SortieBorneEtNormalise) {
  struct TCas {
    const char* Nom;
    TypeValueType Genre;
    double Min;
    double Max;
    const char16_t* Frappe;
    double ValeurAvant;
    const char16_t* TexteApres;
    double ValeurApres;
  };
  // Reading applies at most one bound, the minimum first. With 5 and 0, a typed 2 is under the
  // minimum and reads 5, without then being cut to 0; a typed 10 passes the minimum but is over 0
  // and reads 0. This is why the text "5" left after the exit reads 0 in turn. For 25:10, leaving
  // brings only the hours down to 23, giving 23:10.
  const TCas Cas[] = {
      {"0..100 : 250", TypeValueType::vtFloat, 0, 100, u"250", 100, u"100", 100},
      // Read while typed, 25:10 is above the maximum; leaving keeps its minutes.
      {"heure 25:10", TypeValueType::vtTime, 0, 23.59, u"2510", 23.59, u"23:10", 23.1},
      // Leaving the edit takes a maximum of 0 for none, and reversed bounds for no bounds; reading applies both
      // bounds as they stand.
      {"minimum seul 5, maximum 0 : 10", TypeValueType::vtInteger, 5, 0, u"10", 0, u"10", 0},
      {"minimum seul 5, maximum 0 : 2", TypeValueType::vtInteger, 5, 0, u"2", 5, u"5", 0},
      {"minimum seul -10, maximum 0 : 50", TypeValueType::vtInteger, -10, 0, u"50", 0, u"50", 0},
      {"bornes inversées 9 et 5 : 2", TypeValueType::vtInteger, 9, 5, u"2", 9, u"2", 9},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetValueType(LCas.Genre);
    FEdit->SetMinValue(LCas.Min);
    FEdit->SetMaxValue(LCas.Max);
    // The previous case ended by taking the focus away, so it must be given back before typing.
    EnvoyerFocus(FEditeur, true);
    Vider();
    Taper(FEditeur, QString::fromUtf16(LCas.Frappe));
    EXPECT_DOUBLE_EQ(FEdit->GetValue(), LCas.ValeurAvant);
    EnvoyerFocus(FEditeur, false);
    EXPECT_EQ(FEdit->GetText(), QString::fromUtf16(LCas.TexteApres));
    EXPECT_DOUBLE_EQ(FEdit->GetValue(), LCas.ValeurApres);
    // Leaving also removes the bubble that typing an out-of-bounds value had raised.
    EXPECT_EQ(FEdit->GetInfoBulle(), nullptr);
  }
}

// A minimum with a maximum of 0 applies on its own to a value set; reading takes the zero maximum too.
TEST_F(TEssaiNumericEdit, MinimumSeulSurValeurDonnee) {
  FEdit->SetMinValue(5);
  FEdit->SetValue(3);
  EXPECT_EQ(FEdit->GetText(), u"5"_s);
  // The 3 was raised to 5 when set, but 5 is over the maximum of 0, so it reads 0 while the text
  // stays "5".
  EXPECT_DOUBLE_EQ(FEdit->GetValue(), 0);
  FEdit->SetValue(1234);
  EXPECT_EQ(FEdit->GetText(), u"1234"_s);
  FEdit->SetMinValue(-10);
  FEdit->SetValue(5);
  EXPECT_EQ(FEdit->GetText(), u"5"_s);
  EXPECT_DOUBLE_EQ(FEdit->GetValue(), 0);
  FEdit->SetValue(-4);
  // Here -4 lies between -10 and 0, so reading leaves it alone.
  EXPECT_DOUBLE_EQ(FEdit->GetValue(), -4);
}

TEST_F(TEssaiNumericEdit, VideSelonLeGenre) {
  FEdit->SetValueType(TypeValueType::vtFloat);
  FEdit->SetMinValue(3);
  FEdit->SetMaxValue(9);
  Vider();
  // An empty edit reads as its minimum, 3, since 0 would be out of bounds.
  EXPECT_DOUBLE_EQ(FEdit->GetValue(), 3);
  FEdit->SetValueType(TypeValueType::vtHours);
  FEdit->SetMinValue(0);
  Vider();
  EXPECT_DOUBLE_EQ(FEdit->GetValue(), 0);
  EnvoyerFocus(FEditeur, false);
  EXPECT_EQ(FEdit->GetText(), u"0:00"_s);
  // Leaving an empty duration displays 0:00, yet the typed value remains NaN: the zero shown does
  // not count as an entry.
  EXPECT_TRUE(std::isnan(FEdit->GetValeurSaisie()));
}

TEST_F(TEssaiNumericEdit, NouvelleHeureAffiche0000) {
  FEdit->SetValueType(TypeValueType::vtTime);
  // Choosing the time type fills the text at once, without any typing, and with two digits for the
  // hours where a duration has one.
  EXPECT_EQ(FEdit->GetText(), u"00:00"_s);
  EXPECT_DOUBLE_EQ(FEdit->GetValue(), 0);
}

TEST_F(TEssaiNumericEdit, PasAuClavierEtALaMolette) {
  struct TCas {
    const char* Nom;
    TypeValueType Genre;
    double Depart;
    int Caret;
    int Cle;  // 0: the wheel, up
    const char16_t* Texte;
  };
  // The caret chooses what moves: position 3 in "1:59" is in the minutes and position 0 in the
  // hours. Minutes carry over, so 1:59 goes up to 2:00. Page keys step by 10, and one wheel notch
  // by 1. For 1,99 with the caret in the decimals the step is 0.01. In the time of day, 23:30 plus
  // one hour would pass the end and stops at 23:59.
  const TCas Cas[] = {
      {"1:59 haut dans les minutes", TypeValueType::vtHours, 1.59, 3, Qt::Key_Up, u"2:00"},
      {"2:00 bas dans les minutes", TypeValueType::vtHours, 2, 3, Qt::Key_Down, u"1:59"},
      {"1:30 haut dans les heures", TypeValueType::vtHours, 1.3, 0, Qt::Key_Up, u"2:30"},
      {"entier page haut", TypeValueType::vtInteger, 5, 0, Qt::Key_PageUp, u"15"},
      {"entier page bas", TypeValueType::vtInteger, 5, 0, Qt::Key_PageDown, u"-5"},
      {"entier molette", TypeValueType::vtInteger, 5, 0, 0, u"6"},
      {"réel 1,99 haut au centième", TypeValueType::vtFloat, 1.99, 3, Qt::Key_Up, u"2"},
      // The time of day stops at its bounds (last: it keeps its maximum of 23:59).
      {"23:59 haut dans les minutes", TypeValueType::vtTime, 23.59, 3, Qt::Key_Up, u"23:59"},
      {"23:30 haut dans les heures", TypeValueType::vtTime, 23.3, 0, Qt::Key_Up, u"23:59"},
      {"00:00 bas dans les minutes", TypeValueType::vtTime, 0, 3, Qt::Key_Down, u"00:00"},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetValueType(LCas.Genre);
    // Fixed decimals are off for reals, which is why 1,99 plus 0,01 is expected as "2" and not
    // "2,00".
    FEdit->SetShowDigits(LCas.Genre == TypeValueType::vtHours);
    FEdit->SetValue(LCas.Depart);
    // The caret is placed after the value, since its position refers to the new text.
    FEdit->SetSelStart(LCas.Caret);
    if (LCas.Cle == 0)
      TournerMolette(FEditeur, FEditeur->rect().center(), 1);
    else
      EnvoyerTouche(FEditeur, LCas.Cle);
    EXPECT_EQ(FEdit->GetText(), QString::fromUtf16(LCas.Texte));
  }
}

TEST_F(TEssaiNumericEdit, PasDansLesBornesEtEvenements) {
  FEdit->SetMinValue(0);
  FEdit->SetMaxValue(10);
  FEdit->SetValue(10);
  QStringList Evenements;
  FEdit->OnValueUp = [&](TObject*) { Evenements << u"haut"_s; };
  FEdit->OnValueDown = [&](TObject*) { Evenements << u"bas"_s; };
  EnvoyerTouche(FEditeur, Qt::Key_Up);
  EXPECT_EQ(FEdit->GetText(), u"10"_s);
  EnvoyerTouche(FEditeur, Qt::Key_Down);
  EXPECT_EQ(FEdit->GetText(), u"9"_s);
  // The Up key at the maximum changes nothing and raises no event, so only the step down is
  // logged.
  EXPECT_EQ(Evenements.join(u','), u"bas"_s);
}

TEST_F(TEssaiNumericEdit, SeparateurPersonnalise) {
  FEdit->SetValueType(TypeValueType::vtHours);
  // The digits after the point are minutes, not a fraction of an hour: 1.3 is one hour thirty, not
  // one hour eighteen.
  FEdit->SetValue(1.3);
  EXPECT_EQ(FEdit->GetText(), u"1:30"_s);
  FEdit->SetCustomSeparator(u',');
  // The comma is not taken as an hour separator, and the colon stays in force.
  EXPECT_EQ(FEdit->GetSeparateur(), QChar(u':'));
  FEdit->SetCustomSeparator(u'h');
  // An accepted separator rewrites the displayed text immediately; it is then also the one
  // recognised in typing, as "2h45" shows.
  EXPECT_EQ(FEdit->GetText(), u"1h30"_s);
  Vider();
  Taper(FEditeur, u"2h45"_s);
  EXPECT_DOUBLE_EQ(FEdit->GetValue(), 2.45);
}

TEST_F(TEssaiNumericEdit, FormatageDesReels) {
  FEdit->SetValueType(TypeValueType::vtFloat);
  FEdit->SetValue(1.5);
  EXPECT_EQ(FEdit->GetText(), u"1,5"_s);
  FEdit->SetShowDigits(true);
  // Switching the option reformats the value already shown, with no new SetValue.
  EXPECT_EQ(FEdit->GetText(), u"1,50"_s);
  FEdit->SetShowDigits(false);
  FEdit->SetValue(3);
  EXPECT_EQ(FEdit->GetText(), u"3"_s);
}

TEST_F(TEssaiNumericEdit, SetValueSansOnChange) {
  int Changements = 0;
  FEdit->OnChange = [&](TObject*) { ++Changements; };
  FEdit->SetValue(4);
  EXPECT_EQ(Changements, 1);
  FEdit->SetValueSansOnChange(8);
  // The silent setter changes the text but not the count. The SetValue that follows brings it to
  // 2, proving that the event is muted for that one call only.
  EXPECT_EQ(Changements, 1);
  EXPECT_EQ(FEdit->GetText(), u"8"_s);
  FEdit->SetValue(9);
  EXPECT_EQ(Changements, 2);
}

TEST_F(TEssaiNumericEdit, ErreursRemisesAuGestionnaire) {
  // ATexte is passed by reference: what the handler writes there replaces the standard message in
  // the bubble.
  FEdit->OnInputErrors = [](TZvNumericEdit*, TInputErrors AErrors, String& ATexte) {
    if (AErrors.Contient(TInputError::ieBadChar)) ATexte = u"Chiffres seulement"_s;
  };
  Taper(FEditeur, u"x"_s);
  EXPECT_EQ(TexteBulle(), u"Chiffres seulement"_s);
  Taper(FEditeur, u"4"_s);
  // The next accepted key removes the bubble.
  EXPECT_EQ(FEdit->GetInfoBulle(), nullptr);
}

TEST_F(TEssaiNumericEdit, RetourArriereEmporteLeSeparateur) {
  FEdit->SetValueType(TypeValueType::vtFloat);
  Vider();
  Taper(FEditeur, u"1,5"_s);
  // Erasing the only decimal takes the comma with it, so "1,5" becomes "1" and not "1,". The caret
  // ends after the 1, ready for the second Backspace to empty the edit.
  EnvoyerTouche(FEditeur, Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
  EXPECT_EQ(FEdit->GetText(), u"1"_s);
  EXPECT_EQ(FEdit->GetSelStart(), 1);
  EnvoyerTouche(FEditeur, Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
  EXPECT_EQ(FEdit->GetText(), String());
}

TEST_F(TEssaiNumericEdit, HeuresEtMinutes) {
  FEdit->SetValueType(TypeValueType::vtHours);
  FEdit->SetValue(1.3);
  EXPECT_EQ(FEdit->GetHours(), 1);
  EXPECT_EQ(FEdit->GetMinutes(), 30);
  FEdit->SetHours(3);
  // Changing the hours keeps the minutes.
  EXPECT_EQ(FEdit->GetText(), u"3:30"_s);
  FEdit->SetMinutes(75);
  // Minutes over 59 are capped and do not carry into the hours: 75 gives 3:59, not 4:15.
  EXPECT_EQ(FEdit->GetText(), u"3:59"_s);
  FEdit->SetValueType(TypeValueType::vtInteger);
  // An integer has no minutes part, so it answers 0 whatever the number.
  EXPECT_EQ(FEdit->GetMinutes(), 0);
}

TEST_F(TEssaiNumericEdit, UniteDansLaZoneLaterale) {
  // The width without a unit is kept for comparison, as the side zone takes its room from the
  // text.
  const Integer Largeur = FEdit->GetZoneTexte().Width();
  FEdit->SetUnitText(u"ms"_s);
  EXPECT_TRUE(FEdit->AZoneLaterale());
  EXPECT_EQ(FEdit->GetAlignment(), TAlignment::taRightJustify);
  EXPECT_LT(FEdit->GetZoneTexte().Width(), Largeur);
  FEdit->SetUnitText(String());
  EXPECT_FALSE(FEdit->AZoneLaterale());
  // The digits before the separator come from the bounds: 3, then 5.
  FEdit->SetMinValue(-9);
  FEdit->SetMaxValue(999);
  FEdit->SetAutosize(true);
  const Integer TroisChiffres = FEdit->Width();
  // With autosize on, changing a bound is enough to widen the edit; the height stays at 20.
  FEdit->SetMaxValue(99999);
  EXPECT_GT(FEdit->Width(), TroisChiffres);
  EXPECT_EQ(FEdit->Height(), 20);
}
