/*
 * Checks a month calendar drawn as an HTML table: which days its grid shows, how they are
 * coloured, and how clicks, the year field and the month list change its date. The clock is fixed
 * at 15 October 2024, so that today is known. A day's td has its day number as id, which serves
 * both to find its place on screen and to cut its markup out of the generated HTML. Places exist
 * only after a painting, and a click may change the month, so the click test paints again after
 * each one.
 */
#include "fenetres/editeurs/calendriers/ZvMonthCalendar.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "html/ZvHTMLUtils.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Format.h"

#include "support/FicheEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The "now" handed to the application clock; it makes 15 October both today and the day first
// selected.
TDateTime Mardi15Octobre2024() { return EncodeDateTime(2024, 10, 15, 10, 0, 0, 0); }

// A customisation with known answers: it forbids one date, marks two others, sets the display
// options and remembers the range it was asked about.
class TPersonnalisationEssai final : public TImplemente<TObjetInterfacable, IPersonnalisationCalendrier> {
  NORVIK_CLASSE(TPersonnalisationEssai, TObjetInterfacable);

public:
  TPersonnalisationEssai() : TImplemente(true) {}

  void SetGestionCalendrier(IGestionCalendrier* ACalendrier) override {
    // The 25th is a Friday within the bounds, so only this call can make it forbidden.
    ACalendrier->AjouterDateInterdite(EncodeDate(2024, 10, 25));
  }
  void MarquerDates(TDateTime ADebut, TDateTime AFin, TypeDatesMarquees& ADates,
                    const TypeStyleDateMarquees& AStyleDefaut) override {
    FDebut = ADebut;
    FFin = AFin;
    // Marks are keyed by day number. The 15th is also the selected day and shows that the
    // selection wins; the 16th shows the mark itself, with a frame of 2 in the default colour.
    for (const Integer Jour : {JourDe(EncodeDate(2024, 10, 15)), JourDe(EncodeDate(2024, 10, 16))})
      ADates[Jour] = {{TFontStyle::fsBold}, clRed, AStyleDefaut.CouleurCadre, 2};
  }
  // The third option is left as the caller passed it.
  void GetOptionsAffichage(double& ARatio, bool& AEncadrerJours, bool&) override {
    ARatio = 2;
    AEncadrerJours = true;
  }

  // The range received by the last MarquerDates call, kept for the test to read.
  TDateTime FDebut;
  TDateTime FFin;
};

class TEssaiMonthCalendar : public TEssaiSurFiche {
protected:
  void SetUp() override {
    // Set before anything is created, because a calendar starts on today's date.
    THorlogeApplication::DefinirNow(&Mardi15Octobre2024);
    TEssaiSurFiche::SetUp();
  }
  void TearDown() override { THorlogeApplication::DefinirNow(nullptr); }

  // A calendar on the form, painted once so that its cells have their place.
  TZvMonthCalendar* Calendrier() {
    auto* const LCalendrier = Creer<TZvMonthCalendar>();
    FFiche->Show();
    LCalendrier->grab();
    return LCalendrier;
  }
  // The middle of the day's cell in the drawing zone.
  static QPoint Cellule(TZvMonthCalendar* ACalendrier, TDateTime ADate) {
    const String Id = QString::number(JourDe(ADate));
    // The document's nodes are searched for the td carrying the day's id; one without a rectangle
    // has not been painted and is skipped.
    for (THtmlContent* Noeud : ACalendrier->Document().Noeuds())
      if (THtmlDocument::TestBlockType(Noeud, {TypeHtmlBlock::hbTd}) && Noeud->FId == Id && !Noeud->FRects.empty()) {
        const TRect& R = Noeud->FRects.front();
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
      }
    // Says that the day has no cell; callers check for it before clicking.
    return {-1, -1};
  }
  // The HTML of the day's cell.
  static String CelluleHtml(const String& AHtml, TDateTime ADate) {
    // The closing quote is part of the search, so a day number cannot match a longer one that
    // starts with it. The text runs up to the next "</td>", and a missing day gives an empty
    // string.
    const qsizetype Debut = AHtml.indexOf(Format(u"<td id=\"%d\""_s, {JourDe(ADate)}));
    return Debut < 0 ? String() : AHtml.mid(Debut, AHtml.indexOf(u"</td>"_s, Debut) - Debut);
  }
};

}  // namespace

// The grid starts on the last chosen weekday that is not after the 1st of the month, so between
// zero and six days of the previous month come first. 1 October 2024 is a Tuesday: with weeks
// starting on Monday the first cell is 30 September.
TEST_F(TEssaiMonthCalendar, PremiereCelluleDeLaGrille) {
  struct TCas {
    TDateTime Date;
    TbsDaysOfWeek Premier;
    TDateTime Cellule;
  };
  using enum TbsDaysOfWeek;
  const TCas Cas[] = {
      {EncodeDate(2024, 9, 10), Mon, EncodeDate(2024, 8, 26)},  // a Sunday first: six days of August
      {EncodeDate(2024, 7, 20), Mon, EncodeDate(2024, 7, 1)},   // a Monday first starts the grid
      {EncodeDate(2024, 10, 15), Mon, EncodeDate(2024, 9, 30)}, {EncodeDate(2024, 9, 10), Sun, EncodeDate(2024, 9, 1)},
      {EncodeDate(2024, 6, 3), Sun, EncodeDate(2024, 5, 26)},  // a Saturday first
      {EncodeDate(2024, 7, 20), Sun, EncodeDate(2024, 6, 30)},
  };
  auto* const LCalendrier = Creer<TZvMonthCalendar>();
  for (const TCas& LCas : Cas) {
    LCalendrier->SetFirstDayOfWeek(LCas.Premier);
    LCalendrier->SetDate(LCas.Date);
    EXPECT_EQ(LCalendrier->PremiereCellule(), LCas.Cellule) << DateToStr(LCas.Date).toStdString();
  }
}

TEST_F(TEssaiMonthCalendar, CouleursDesJoursSelonLesRegles) {
  auto* const LCalendrier = Calendrier();
  // The leading "::" picks the global function, which returns a counted reference; the fixture's
  // own Creer would hide it.
  const IRef<TPersonnalisationEssai> Personnalisation = ::Creer<TPersonnalisationEssai>();
  LCalendrier->SetPersonnalisationCalendrier(Personnalisation);
  // The ratio comes from the customisation's GetOptionsAffichage.
  EXPECT_EQ(LCalendrier->GetRatio(), 2);
  LCalendrier->SetDateMin(EncodeDate(2024, 10, 5));
  LCalendrier->AjouterJourInterdit(0);
  // Day 0 is Sunday; 9 is no day of the week and is ignored, so the set holds Sunday alone.
  LCalendrier->AjouterJourInterdit(9);
  EXPECT_EQ(LCalendrier->GetJoursInterdits(), TbsDaysOfWeeks{TbsDaysOfWeek::Sun});
  LCalendrier->SetDate(EncodeDate(2024, 10, 15));
  // Six full weeks: 30 September plus 41 days is 10 November.
  EXPECT_EQ(Personnalisation->FDebut, EncodeDate(2024, 9, 30));
  EXPECT_EQ(Personnalisation->FFin, EncodeDate(2024, 11, 10)) << "les 42 jours montrés";
  ASSERT_EQ(LCalendrier->GetDatesMarquees().size(), 2u);

  const String Html = LCalendrier->ConstruireHtml();
  // This day is selected, marked and today at once. The selection decides the background and text
  // colours, and being today decides the frame.
  const String Selection = CelluleHtml(Html, EncodeDate(2024, 10, 15));
  EXPECT_TRUE(Selection.contains(u"background-color:"_s + CouleurVersHtml(0x00E47401)))
      << "la date choisie en bleu, même marquée : " << Selection.toStdString();
  EXPECT_TRUE(Selection.contains(CouleursVersCss(CouleursHtml(clNone, clHighlightText, Gris(7)))))
      << "texte en surbrillance, aujourd'hui encadré : " << Selection.toStdString();
  const String Marquee = CelluleHtml(Html, EncodeDate(2024, 10, 16));
  EXPECT_TRUE(Marquee.contains(u"border=\"2\""_s));
  EXPECT_TRUE(Marquee.contains(CouleursVersCss(CouleursHtml(clNone, clRed, Gris(5))))) << Marquee.toStdString();
  EXPECT_TRUE(Marquee.contains(StylePoliceVersCss({TFontStyle::fsBold})));
  const String Grise = CouleursVersCss(CouleursHtml(clNone, Gris(3), Gris(3)));
  // One date for each reason to be forbidden: the 4th is before the minimum, the 20th is a Sunday,
  // and the 25th was forbidden by the customisation. All three are greyed alike.
  for (const TDateTime Interdite : {EncodeDate(2024, 10, 4), EncodeDate(2024, 10, 20), EncodeDate(2024, 10, 25)}) {
    const String Cellule = CelluleHtml(Html, Interdite);
    EXPECT_TRUE(LCalendrier->EstDateInterdite(Interdite));
    EXPECT_TRUE(Cellule.contains(Grise)) << Cellule.toStdString();
  }
  // 2 November is a Saturday and is allowed, so its colours and italics come only from lying
  // outside the month.
  const String HorsMois = CelluleHtml(Html, EncodeDate(2024, 11, 2));
  EXPECT_TRUE(HorsMois.contains(CouleursVersCss(CouleursHtml(clNone, Gris(7), Gris(3))))) << HorsMois.toStdString();
  EXPECT_TRUE(HorsMois.contains(StylePoliceVersCss({TFontStyle::fsItalic})));
  // The weekday headings follow the rule too: a forbidden weekday is greyed.
  EXPECT_TRUE(Html.contains(Format(u"<td style=\"color: %d;\">dim.</td>"_s, {Gris(3)}))) << "le dimanche interdit";
  EXPECT_TRUE(Html.contains(u"<td style=\"color: black;\">lun.</td>"_s));
}

TEST_F(TEssaiMonthCalendar, ClicSurUnJourAutoriseSeulement) {
  auto* const LCalendrier = Calendrier();
  LCalendrier->SetJoursInterdits({TbsDaysOfWeek::Sat, TbsDaysOfWeek::Sun});
  // Painted again, since the forbidden days changed after the first painting.
  LCalendrier->GetZone()->grab();
  Integer Clics = 0;
  LCalendrier->OnNumberClick = [&](TObject*) { ++Clics; };
  struct TCas {
    TDateTime Jour;
    TDateTime Attendue;
    Integer Clics;
  };
  // The rows depend on one another. The grid of October ends on 10 November, so 4 November can be
  // clicked; that moves the calendar to November, whose grid runs from 28 October to 8 December
  // and so offers 2 December. The refused Saturday changes neither the date nor the count.
  const TCas Cas[] = {
      {EncodeDate(2024, 10, 17), EncodeDate(2024, 10, 17), 1},
      {EncodeDate(2024, 10, 19), EncodeDate(2024, 10, 17), 1},  // a Saturday
      {EncodeDate(2024, 11, 4), EncodeDate(2024, 11, 4), 2},    // the next month, in the last row
      {EncodeDate(2024, 12, 2), EncodeDate(2024, 12, 2), 3},
  };
  for (const TCas& LCas : Cas) {
    const QPoint Point = Cellule(LCalendrier, LCas.Jour);
    ASSERT_GE(Point.x(), 0) << DateToStr(LCas.Jour).toStdString();
    CliquerEn(LCalendrier->GetZone(), Point);
    // The click may have changed the month, so the cells need new places before the next row looks
    // for one.
    LCalendrier->GetZone()->grab();
    EXPECT_EQ(JourDe(LCalendrier->GetDate()), JourDe(LCas.Attendue)) << DateToStr(LCas.Jour).toStdString();
    EXPECT_EQ(Clics, LCas.Clics);
  }
  EXPECT_EQ(LCalendrier->GetComboMois()->GetTexte(), u"décembre"_s) << "l'en-tête suit la date";
}

TEST_F(TEssaiMonthCalendar, AnneeTapeeEtMoisChoisi) {
  auto* const LCalendrier = Calendrier();
  auto* const Annee = LCalendrier->GetSpinAnnee()->GetEdit()->findChild<QLineEdit*>();
  ASSERT_NE(Annee, nullptr);
  EXPECT_EQ(LCalendrier->GetSpinAnnee()->GetValue(), 2024);
  struct TCas {
    const char16_t* Frappe;
    TDateTime Date;
  };
  // 1700 is refused and the date stays in 2024; 2030 replaces the year and keeps the day and
  // month.
  const TCas Cas[] = {
      {u"1700", EncodeDate(2024, 10, 15)},
      {u"2030", EncodeDate(2030, 10, 15)},
  };
  for (const TCas& LCas : Cas) {
    Annee->selectAll();
    Taper(Annee, QString::fromUtf16(LCas.Frappe));
    EXPECT_EQ(JourDe(LCalendrier->GetDate()), JourDe(LCas.Date)) << QString::fromUtf16(LCas.Frappe).toStdString();
  }
  auto* const Mois = LCalendrier->GetComboMois()->findChild<QComboBox*>();
  ASSERT_NE(Mois, nullptr);
  EXPECT_EQ(Mois->count(), 12);
  // One step down the list goes from October to November and keeps the 15th and the year typed
  // above.
  EnvoyerTouche(Mois, Qt::Key_Down);
  EXPECT_EQ(JourDe(LCalendrier->GetDate()), JourDe(EncodeDate(2030, 11, 15)));
}

TEST_F(TEssaiMonthCalendar, MoisEntreLesBornesAvecLeurAnnee) {
  auto* const LCalendrier = Calendrier();
  LCalendrier->SetDateMin(EncodeDate(2024, 9, 1));
  LCalendrier->SetDateMax(EncodeDate(2025, 7, 31));
  LCalendrier->SetModeAffichageMois(TypeModeAffichageMois::MAM_TousEntreMinEtMax);
  const QStringList Elements = LCalendrier->GetComboMois()->GetItems();
  // Four months of 2024, from September, and seven of 2025 make 11.
  ASSERT_EQ(Elements.size(), 11);
  EXPECT_EQ(Elements.front(), u"septembre 2024"_s);
  EXPECT_EQ(Elements.back(), u"juillet 2025"_s);
  // The entries already carry their year, so the separate year field is hidden.
  EXPECT_FALSE(LCalendrier->GetSpinAnnee()->GetVisible());
  EXPECT_EQ(LCalendrier->GetComboMois()->GetTexte(), u"octobre 2024"_s);
  LCalendrier->SetDate(EncodeDate(2026, 3, 1));
  EXPECT_EQ(LCalendrier->GetDate(), EncodeDate(2025, 7, 31)) << "bornée";
  EXPECT_EQ(LCalendrier->GetComboMois()->GetTexte(), u"juillet 2025"_s);

  // Minimum, maximum, then date. The empty maximum sets no limit, and 1 January 2020 is raised to
  // the minimum, 10 January 2025.
  LCalendrier->SetBornes(EncodeDate(2025, 1, 10), TDateTime(), EncodeDate(2020, 1, 1));
  EXPECT_EQ(LCalendrier->GetDateMax().Valeur(), 0) << "0 ne borne rien et n'est pas la plus petite";
  EXPECT_EQ(LCalendrier->GetDate(), EncodeDate(2025, 1, 10));
}
