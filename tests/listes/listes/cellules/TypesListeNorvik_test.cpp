/*
 * Checks how a cell record turns its kind, value and attached elements into text for the screen,
 * CSV, statistics and the parser, and into a number for statistics. It also covers filling a
 * record from typed text, resetting it, and the levels of cumulative rows. Small helpers build a
 * record of one kind, and tables of cases run the same assertions over many of them. Since a
 * record keeps a text once computed, a test that expects another one starts from a fresh record or
 * copy, or first calls Invalider or a Create method. Expected texts follow French formats, with a
 * decimal comma and the day before the month.
 */
#include "listes/listes/cellules/TypesListeNorvik.h"

#include "controles/controlesdessines/ZvDrawCheckbox.h"
#include "controles/controlesdessines/ZvDrawGroupButtons.h"
#include "plateforme/DateHeure.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/Possession.h"

#include "support/CanvasEssai.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using enum TypeInfoCellExport;

TypeInfosCell Nombre(double AValeur, Integer ADecimales, TypeAffichageZero AZero, bool AMilliers = false) {
  TypeInfosCell Cellule;
  Cellule.CreateNombre(AValeur, ADecimales, AZero, AMilliers);
  return Cellule;
}

// AValeur is in days, so 7.5 / 24 stands for seven and a half hours and reads "07h30".
TypeInfosCell Duree(double AValeur, TypeAffichageZero AZero) {
  TypeInfosCell Cellule;
  Cellule.CreateDuree(AValeur, nullptr, AZero);
  return Cellule;
}

TypeInfosCell Coche(TypeCocheSelec ACoche) {
  TypeInfosCell Cellule;
  Cellule.CreateCoche(ACoche, false);
  return Cellule;
}

TypeInfosCell Texte(const String& ATexte) {
  TypeInfosCell Cellule;
  Cellule.CreateStd(ATexte, TAlignment::taLeftJustify, String());
  return Cellule;
}

// Usage belongs to the case because one cell can give a different text for each use; Cellule is
// held by value, so cases built from the same record do not share a kept text.
struct CasTexte {
  const char* Nom;
  TypeInfosCell Cellule;
  TypeInfoCellExport Usage;
  const char16_t* Attendu;
};

TEST(TypeInfosCell, TexteSelonGenreEtUsage) {
  // A day has 86400000 milliseconds, so this is two of them. That is enough to count as a duration
  // and read "00h00", whereas half a millisecond is taken as zero and, with azVide, gives an empty
  // text.
  const double DeuxMs = 2.0 / 86400000.0;
  TypeInfosCell Html;
  Html.CreateHtmlStd(u"<b>gras</b>"_s);
  TypeInfosCell Entoure = Texte(u"milieu"_s);
  Entoure.AddElementsToCell({TElementInfo::CreatePng(u"IMG"_s, u"gauche"_s, TVerticalAlignment::taVerticalCenter)},
                            TAlignment::taLeftJustify);
  // The first of these two elements has only blanks as its text. CSV skips it and gives "gauche
  // milieu droite", while statistics use the picture names instead and therefore list IMG2 as
  // well.
  Entoure.AddElementsToCell({TElementInfo::CreatePng(u"IMG2"_s, u"  "_s, TVerticalAlignment::taVerticalCenter),
                             TElementInfo::CreatePng(u"IMG3"_s, u"droite"_s, TVerticalAlignment::taVerticalCenter)},
                            TAlignment::taRightJustify);
  TypeInfosCell Export = Texte(u"affiché"_s);
  // For CSV this replaces the cell's own text and loses its outer blanks; the screen still gets
  // "affiché".
  Export.CustomExportCSV = u" exporté "_s;
  TypeInfosCell Tel;
  Tel.CreateTel(u"33"_s, u"01 02"_s, String());
  TypeInfosCell Unite;
  Unite.CreateValTexte(2.5, u"kg"_s, String(), 1, TypeAffichageZero::azDefaut);
  TypeInfosCell Date;
  Date.CreateDate(EncodeDate(2024, 5, 12), {TypeElementDateTimeFormat::dfAnnee4Digits}, TDateTime());
  TypeInfosCell Cachee = Texte(u"secret"_s);
  Cachee.FXXX = true;
  // Two results are easy to get wrong. With no decimals 2.5 gives "2", the tie going to the even
  // digit, and an HTML cell gives its markup to CSV but nothing to the default use.
  const CasTexte Cas[] = {
      {"zéro vide", Nombre(0, 2, TypeAffichageZero::azVide), iceDefault, u""},
      {"zéro tiret", Nombre(0, 2, TypeAffichageZero::azTiret), iceDefault, u"-"},
      {"zéro défaut", Nombre(0, 2, TypeAffichageZero::azDefaut), iceDefault, u"0,00"},
      {"milliers", Nombre(1234567.891, 2, TypeAffichageZero::azVide, true), iceDefault, u"1 234 567,89"},
      {"entier pair", Nombre(2.5, 0, TypeAffichageZero::azVide), iceDefault, u"2"},
      {"durée 0,5 ms", Duree(0.5 / 86400000.0, TypeAffichageZero::azVide), iceDefault, u""},
      {"durée 2 ms", Duree(DeuxMs, TypeAffichageZero::azVide), iceDefault, u"00h00"},
      {"durée 7h30", Duree(7.5 / 24, TypeAffichageZero::azVide), iceDefault, u"07h30"},
      {"éléments", Entoure, iceCsv, u"gauche milieu droite"},
      {"éléments à l'écran", Entoure, iceDefault, u"milieu"},
      {"éléments en stat", Entoure, iceStat, u"IMG milieu IMG2 IMG3"},
      {"html en csv", Html, iceCsv, u"<b>gras</b>"},
      {"html affiché", Html, iceDefault, u""},
      {"export personnalisé", Export, iceCsv, u"exporté"},
      {"export personnalisé à l'écran", Export, iceDefault, u"affiché"},
      {"parseur", Texte(u"Élève Noël"_s), iceParseur, u"eleve noel"},
      {"coche grise", Coche(TypeCocheSelec::csCocheGriseAvecCadre), iceDefault, u"[/]"},
      {"coche verte", Coche(TypeCocheSelec::csCocheVerteInactiveAvecCadre), iceDefault, u"[X]"},
      {"coche vide", Coche(TypeCocheSelec::csCocheVideAvecCadre), iceDefault, u""},
      {"téléphone", Tel, iceDefault, u"(+ 33) 01 02"},
      {"valeur et unité", Unite, iceDefault, u"2,5 kg"},
      {"date", Date, iceDefault, u"12/05/2024"},
      {"xxx", Cachee, iceDefault, u"xxx"},
  };
  // ToString stores its result in the record, so it runs on a copy of each case.
  for (CasTexte C : Cas)
    EXPECT_EQ(C.Cellule.ToString(C.Usage), String::fromUtf16(C.Attendu)) << C.Nom;
}

// The first text computed answers every later use but the parser's, which keeps its own; Invalider and the
// constructors start afresh.
TEST(TypeInfosCell, PremierTexteGarde) {
  // The element has a picture name but no text, so "ico1" in a result can only come from the name.
  const auto Image = [](const char16_t* ANom) {
    return std::vector{
        TElementInfo::CreatePng(String::fromUtf16(ANom), String(), TVerticalAlignment::taVerticalCenter)};
  };
  TypeInfosCell Cellule = Texte(u"Bonjour"_s);
  Cellule.AddElementsToCell(Image(u"ico1"), TAlignment::taLeftJustify);
  Cellule.AddElementsToCell(Image(u"ico2"), TAlignment::taRightJustify);
  Cellule.AddElementsToCell(Image(u"ico3"), TAlignment::taCenter);
  Cellule.CustomExportCSV = u"exporté"_s;
  EXPECT_EQ(Cellule.ToString(iceDefault), u"Bonjour"_s);
  // Computed afresh, this text would contain the picture names and the CSV one would be "exporté";
  // "Bonjour" in both places shows that the kept text is returned.
  EXPECT_EQ(Cellule.ToString(iceStat), u"Bonjour"_s);
  EXPECT_EQ(Cellule.ToString(iceCsv), u"Bonjour"_s);
  EXPECT_EQ(Cellule.ToString(iceParseur), u"bonjour"_s);
  TypeInfosCell Statistique = Cellule;
  // The copy brings the kept text along, so it has to be dropped first. Invalider leaves FTexte
  // but removes the earlier elements: ico2 is absent from the next text.
  Statistique.Invalider();
  // Invalider put the kind back to its default, so it is set again, and before the elements are
  // added, because adding them to a record of default kind turns it into dwCustom.
  Statistique.FDrawCell = TypeDrawCell::dwTexte;
  Statistique.AddElementsToCell(Image(u"ico1"), TAlignment::taLeftJustify);
  EXPECT_EQ(Statistique.ToString(iceStat), u"ico1 Bonjour"_s);
  // Now the statistics text came first, so the screen gets the picture name too.
  EXPECT_EQ(Statistique.ToString(iceDefault), u"ico1 Bonjour"_s);
  Cellule.FTexte = u"Élève"_s;
  EXPECT_EQ(Cellule.ToString(iceParseur), u"bonjour"_s);
  Cellule.CreateHtmlStd(u"<i>x</i>"_s);
  EXPECT_EQ(Cellule.ToString(iceCsv), u"<i>x</i>"_s);
  EXPECT_EQ(Cellule.ToHint(), u"<norvikhtml!>[0]<i>x</i>"_s);
}

TEST(TypeInfosCell, NombrePourStatistiques) {
  TypeInfosCell Cellule = Coche(TypeCocheSelec::csCocheGriseAvecCadre);
  EXPECT_EQ(Cellule.GetStatDouble(), 1);
  EXPECT_EQ(Coche(TypeCocheSelec::csCocheVideAvecCadre).GetStatDouble(), 0);
  Cellule.CreateMonetaire(12.5, 2, u"€"_s, false);
  EXPECT_EQ(Cellule.GetStatDouble(), 12.5);
  // The mark is a fraction of the scale: 0.5 out of 20 counts as 10.
  Cellule.CreateNoteBareme(nullptr, 0.5, 20);
  EXPECT_EQ(Cellule.GetStatDouble(), 10);
  // An absent pupil's mark gives NaN, not 0. NaN is unequal even to itself, so only isnan can
  // check it.
  Cellule.CreateNoteBareme(nullptr, NoteAbsent, 20);
  EXPECT_TRUE(std::isnan(Cellule.GetStatDouble()));
  Cellule.CreateCoefficient(nullptr, 3, false);
  EXPECT_EQ(Cellule.GetStatDouble(), 3);
}

class TEssaiCellulesControles : public TEssaiCanvas {};

TEST_F(TEssaiCellulesControles, TexteDesControlesDessines) {
  // Both controls are declared before the cell, which receives their raw pointers, so they are
  // destroyed after it.
  TPossede<TDrawCheckbox> Case(Creer<TDrawCheckbox>(nullptr, &Canvas(), &Canvas(), false, crDefault));
  TPossede<TDrawGroupButtons> Groupe(Creer<TDrawGroupButtons>(nullptr, &Canvas(), &Canvas(), false, crDefault));
  Groupe->GetBoutons().resize(3);
  Groupe->GetBoutons()[0].FCaption = u"Lun"_s;
  Groupe->GetBoutons()[1].FCaption = u"Mar"_s;
  Groupe->GetBoutons()[2].FCaption = u"Mer"_s;
  Groupe->GetBoutons()[0].FChecked = true;
  Groupe->GetBoutons()[2].FChecked = true;
  TypeInfosCell Cellule;
  Cellule.CreateDrawControl(Case.Get(), TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
  EXPECT_EQ(Cellule.ToString(iceCsv), u"\u25A0"_s);
  EXPECT_EQ(Cellule.GetStatDouble(), 0);
  Case->SetCoche(true);
  // Drops the text kept from the CSV call, which would otherwise answer again. It resets the kind
  // as well, hence the assignment that follows.
  Cellule.Invalider();
  Cellule.FDrawCell = TypeDrawCell::dwDrawCtrl;
  // The empty text given here is not kept as an answer: the statistics text is still computed by
  // the next call.
  EXPECT_EQ(Cellule.ToString(iceDefault), u""_s);
  EXPECT_EQ(Cellule.ToString(iceStat), u"\u25A1"_s);
  EXPECT_EQ(Cellule.GetStatDouble(), 1);
  Cellule.CreateDrawControl(Groupe.Get(), TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
  // Only checked buttons appear, in their order and each in brackets, so "Mar" is left out.
  EXPECT_EQ(Cellule.ToString(iceCsv), u"[Lun] [Mer]"_s);
}

// Texte is what a user types; the other members are what CreateDepuisTexte must deduce from it.
// Valeur and Decimales are 0 where the input yields no number.
struct CasSaisie {
  const char16_t* Texte;
  TypeDrawCell Genre;
  double Valeur;
  Integer Decimales;
  const char16_t* Affiche;
};

// French settings, as the console's users have them.
TEST(TypeInfosCell, CreateDepuisTexte) {
  // A fraction keeps its typed form but holds its quotient, 0.75 for "3/4"; with a zero divisor
  // only the 3 remains, as a number. "7:30" is a time and "7h30" a duration, yet both hold 7.5 /
  // 24. A missing divisor leaves the value 1, while a missing numerator or lone dashes make plain
  // text. In the last case the escape takes exactly four hex digits, so U+0002 stands between 1
  // and 2 and is read as the decimal separator.
  const CasSaisie Cas[] = {
      {u"12,5", TypeDrawCell::dwNombre, 12.5, 1, u"12,5"},
      {u"-1,25", TypeDrawCell::dwNombre, -1.25, 2, u"-1,25"},
      {u"42", TypeDrawCell::dwNombre, 42, 0, u"42"},
      {u"3/4", TypeDrawCell::dwValTexte, 0.75, 2, u"3/4"},
      {u"3/0", TypeDrawCell::dwNombre, 3, 1, u"3,0"},
      {u"12/05/2024", TypeDrawCell::dwDate, EncodeDate(2024, 5, 12).Valeur(), 0, u"12/05/2024"},
      {u"7:30", TypeDrawCell::dwTime, 7.5 / 24, 0, u"07:30"},
      {u"15%", TypeDrawCell::dwValTexte, 15, 0, u"15%"},
      {u"7h30", TypeDrawCell::dwDuree, 7.5 / 24, 0, u"07h30"},
      {u"12,5 kg", TypeDrawCell::dwValTexte, 12.5, 2, u"12,5 kg"},
      {u"abc", TypeDrawCell::dwTexte, 0, 0, u"abc"},
      {u"", TypeDrawCell::dwDefault, 0, 0, u""},
      {u"1/", TypeDrawCell::dwValTexte, 1, 0, u"1/"},
      {u"/2", TypeDrawCell::dwTexte, 0, 0, u"/2"},
      {u"--", TypeDrawCell::dwTexte, 0, 0, u"--"},
      {u"-", TypeDrawCell::dwTexte, 0, 0, u"-"},
      {u"1\u00022", TypeDrawCell::dwNombre, 1.2, 1, u"1,2"},
  };
  for (const CasSaisie& C : Cas) {
    // Starting from a filled record shows that nothing of "avant" survives, above all for the
    // empty input, which must end with no text and the default kind.
    TypeInfosCell Cellule = Texte(u"avant"_s);
    Cellule.Borders = {};
    Cellule.CreateDepuisTexte(String::fromUtf16(C.Texte));
    const String Nom = String::fromUtf16(C.Texte);
    EXPECT_EQ(Cellule.FDrawCell, C.Genre) << Nom.toStdString();
    EXPECT_DOUBLE_EQ(Cellule.FValue, C.Valeur) << Nom.toStdString();
    EXPECT_EQ(Cellule.FDigit, C.Decimales) << Nom.toStdString();
    EXPECT_EQ(Cellule.ToString(iceDefault), String::fromUtf16(C.Affiche)) << Nom.toStdString();
  }
  // Empty input also restores the borders to those of a new record, unlike CreateStd, which keeps
  // the ones already set.
  TypeInfosCell Vide;
  Vide.Borders = {};
  Vide.CreateDepuisTexte(String());
  EXPECT_EQ(Vide.Borders, TypeInfosCell().Borders);
  TypeInfosCell Date;
  Date.CreateDepuisTexte(u"12/05/2024"_s);
  EXPECT_EQ(Date.FDateFormat, TypeDateTimeFormat{TypeElementDateTimeFormat::dfAnnee4Digits});
}

TEST(TypeInfosCell, SaisiesHorsNormeSansExceptionNiReglagesModifies) {
  // The settings are global, so parsing must leave both separators as it found them, whatever the
  // input.
  const TFormatSettings Avant = FormatSettings;
  // A double reaches about 1.8e308, so 300 nines still fit and the 400 of the next input do not.
  const String Chiffres(300, u'9');
  for (const String& Saisie : {Chiffres, String(400, u'9'), Chiffres + u",5"_s, u"1,2,3"_s, u"9/99999999999"_s,
                               u"-/-"_s, u"0h"_s, u"1h2h3"_s, u"99999999999h30"_s, u"1.000,5"_s}) {
    TypeInfosCell Cellule;
    EXPECT_NO_THROW(Cellule.CreateDepuisTexte(Saisie)) << Saisie.toStdString();
    // Formatting is tried as well, since a value accepted on input could still fail when turned
    // into text.
    EXPECT_NO_THROW(Cellule.ToString(iceParseur)) << Saisie.toStdString();
  }
  EXPECT_EQ(FormatSettings.DecimalSeparator, Avant.DecimalSeparator);
  EXPECT_EQ(FormatSettings.ThousandSeparator, Avant.ThousandSeparator);
}

TEST(TypeInfoCumul, NiveauxEtDeploiement) {
  TypeInfoCumul Cumul;
  // Levels are given from 0 and stored from 1: 0 and 1 become 1 and 2.
  Cumul.CreateLevel(false, 0, 1, TypeDessinCumul::dcLigne);
  EXPECT_EQ(Cumul.FLevel, 1);
  EXPECT_EQ(Cumul.FLevelMax, 2);
  EXPECT_EQ(Cumul.CustomColIndex, -1);
  EXPECT_TRUE(Cumul.AvecCouleurs && Cumul.EstDeployable());
  Cumul.CreateLigneSeule(true, TypeDessinCumul::dcTitre);
  EXPECT_FALSE(Cumul.EstDeployable());
  // Here the level equals the maximum and the row cannot be unfolded, whereas level 0 out of 1
  // could.
  Cumul.CreateLevel(true, 2, 2, TypeDessinCumul::dcLigne);
  EXPECT_FALSE(Cumul.EstDeployable());
  // The label is one character of the Unicode private use area followed by the number exactly as
  // passed, without the shift by one seen in FLevel.
  EXPECT_EQ(LibelleBoutonNiveau(3), String(QChar(0xE95D)) + u"3"_s);
}

TEST(TypeInfosCell, ValeursInitialesEtReinitialisation) {
  TypeInfosCell Cellule;
  EXPECT_EQ(Cellule.CustomIdEditionSplitted, -1);
  EXPECT_EQ(Cellule.FVAlign, TVerticalAlignment::taVerticalCenter);
  EXPECT_FALSE(Cellule.Initialized());
  // Set before CreateStd to show that creating a text cell keeps the borders.
  Cellule.Borders = {TypeCellBorder::cbTop};
  Cellule.CreateStd(u"a"_s, TAlignment::taCenter, u"aide"_s);
  EXPECT_EQ(Cellule.Borders, TypeCellBorders{TypeCellBorder::cbTop});
  Cellule.AppliquerStylePolice({TFontStyle::fsItalic});
  // The style is replaced, not extended: the italic set just before is gone and only bold is left.
  Cellule.ConvertToStat();
  EXPECT_EQ(Cellule.FLookCell, TypeLookCell::lcTotal);
  EXPECT_EQ(Cellule.FFontStyle, TFontStyles{TFontStyle::fsBold});
  Cellule.CreateMail(u"a@b.fr"_s);
  // Has no effect on a mail cell, whose style stays empty; CreateMail also removed the earlier
  // bold.
  Cellule.AppliquerStylePolice({TFontStyle::fsItalic});
  EXPECT_TRUE(Cellule.FFontStyle.EstVide());
  Cellule.ConvertToStat();
  EXPECT_EQ(Cellule.FFontColor, 0x00D25114);
  // Invalider does the opposite of ReinitialiserCellule on two fields: it restores the default
  // borders and keeps FTexte.
  Cellule.Invalider();
  EXPECT_EQ(Cellule.Borders, TypeInfosCell().Borders);
  EXPECT_EQ(Cellule.FTexte, u"a@b.fr"_s);
  EXPECT_EQ(Cellule.FDrawCell, TypeDrawCell::dwDefault);
  // Even an empty list of elements changes a record of default kind to dwCustom.
  Cellule.AddElementsToCell({}, TAlignment::taCenter);
  EXPECT_EQ(Cellule.FDrawCell, TypeDrawCell::dwCustom);
}

// A reset clears whichever field was set, from the first to the last and on both sides of the borders, which it
// keeps; a blank record is left as it is.
TEST(TypeInfosCell, ReinitialisationDeChaqueChamp) {
  // Modifier sets a single field and Vierge tells whether that field is back to its blank value,
  // so a failure names the field that the reset missed.
  struct LCas {
    const char* Nom;
    std::function<void(TypeInfosCell&)> Modifier;
    std::function<bool(const TypeInfosCell&)> Vierge;
  };
  // Blank values are not all zero: CustomIdEditionSplitted goes back to -1, so filling the record
  // with zeros would not pass.
  const LCas Cas[] = {
      {"premier champ", [](TypeInfosCell& C) { C.FDrawCell = TypeDrawCell::dwTexte; },
       [](const TypeInfosCell& C) { return C.FDrawCell == TypeDrawCell::dwDefault; }},
      {"texte", [](TypeInfosCell& C) { C.FTexte = u"a"_s; }, [](const TypeInfosCell& C) { return C.FTexte.isNull(); }},
      {"lien", [](TypeInfosCell& C) { C.FLinkProc = [](Cardinal, const String&) {}; },
       [](const TypeInfosCell& C) { return !C.FLinkProc; }},
      {"niveau, avant les bordures", [](TypeInfosCell& C) { C.Level = 2; },
       [](const TypeInfosCell& C) { return C.Level == 0; }},
      {"fusion, après les bordures", [](TypeInfosCell& C) { C.ColSpan = 3; },
       [](const TypeInfosCell& C) { return C.ColSpan == 0; }},
      {"dernier champ", [](TypeInfosCell& C) { C.CustomIdEditionSplitted = 5; },
       [](const TypeInfosCell& C) { return C.CustomIdEditionSplitted == -1; }},
      {"rien", [](TypeInfosCell&) {}, [](const TypeInfosCell& C) { return !C.Initialized(); }},
  };
  for (const LCas& UnCas : Cas) {
    TypeInfosCell Cellule;
    Cellule.ReinitialiserCellule();
    // Set after the first reset and before the second, which must keep them. In the "rien" case
    // they are the only difference from a new record, and Initialized must still answer false.
    Cellule.Borders = {TypeCellBorder::cbLeft};
    UnCas.Modifier(Cellule);
    Cellule.ReinitialiserCellule();
    EXPECT_TRUE(UnCas.Vierge(Cellule)) << UnCas.Nom;
    EXPECT_EQ(Cellule.Borders, TypeCellBorders{TypeCellBorder::cbLeft}) << UnCas.Nom;
  }
}

}  // namespace
