/*
 * Exercises a date edit with a drop-down calendar on a real form, under a clock fixed at 15
 * October 2024. Text goes in through the inner QLineEdit and clicks go to the places of the
 * painted cells, so that events take the same path as a user's. The tests then compare the kept
 * date, the displayed text, the explanation bubble and the number of change events. A calendar has
 * to be opened and painted before a day can be clicked, and once closed it is freed only when the
 * event loop next runs.
 */
#include "fenetres/editeurs/calendriers/ZvEditDateCalendar.h"

#include "controles/controles/editions/ZvInfoTypeWindow.h"

#include "noyau/dates/HorlogeApplication.h"
#include "vcl/controles/Screen.h"

#include "support/FicheEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The fixed "now" handed to the application clock; the expected dates below are worked out from
// this day.
TDateTime Mardi15Octobre2024() { return EncodeDateTime(2024, 10, 15, 10, 0, 0, 0); }

class TEssaiEditDate : public TEssaiSurFiche {
protected:
  void SetUp() override {
    // The clock is set before the edit is created, because the edit takes today as its first date.
    THorlogeApplication::DefinirNow(&Mardi15Octobre2024);
    TEssaiSurFiche::SetUp();
    FFiche->SetBounds(100, 100, 400, 300);
    FEdit = Creer<TZvEditDateCalendar>();
    FEdit->SetBounds(10, 10, 120, 20);
    FEdit->OnDateChange = [this](TObject*) { ++FChangements; };
    FFiche->Show();
    // The visible edit wraps a QLineEdit, and keys and focus events have to be sent to that inner
    // widget.
    FEditeur = FEdit->findChild<QLineEdit*>();
    ASSERT_NE(FEditeur, nullptr);
    EnvoyerFocus(FEditeur, true);
  }
  void TearDown() override { THorlogeApplication::DefinirNow(nullptr); }

  // No bubble reads as an empty string, so an accepted date can be compared with "" in the tables.
  String TexteBulle() const { return FEdit->GetInfoBulle() ? FEdit->GetInfoBulle()->GetTexte() : String(); }
  // The whole text replaced at once, as a paste of a date.
  void Remplacer(const String& ATexte) {
    FEditeur->selectAll();
    FEditeur->insert(ATexte);
  }
  // Opens the calendar by pressing the middle of the edit's side zone, then lets the posted events
  // run.
  void Ouvrir() {
    const TRect Zone = FEdit->GetRectZoneLaterale();
    EnvoyerSouris(FEdit, QEvent::MouseButtonPress, QPoint((Zone.Left + Zone.Right) / 2, (Zone.Top + Zone.Bottom) / 2));
    QApplication::processEvents();
    ASSERT_TRUE(FEdit->CalendrierOuvert());
    // Painting gives the cells the rectangles that Cellule reads; without it no day would be
    // found.
    FEdit->GetCalendrier()->GetZone()->grab();
  }
  // Finds the middle of a day's cell in the drawing zone. The cell is the td whose id is the day
  // number; (-1, -1) means that the day is not shown or not yet painted.
  QPoint Cellule(TDateTime ADate) const {
    const String Id = QString::number(JourDe(ADate));
    for (THtmlContent* Noeud : FEdit->GetCalendrier()->Document().Noeuds())
      if (THtmlDocument::TestBlockType(Noeud, {TypeHtmlBlock::hbTd}) && Noeud->FId == Id && !Noeud->FRects.empty()) {
        const TRect& R = Noeud->FRects.front();
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
      }
    return {-1, -1};
  }

  TZvEditDateCalendar* FEdit = nullptr;
  QLineEdit* FEditeur = nullptr;
  Integer FChangements = 0;
};

}  // namespace

TEST_F(TEssaiEditDate, FormatDuPaysEtDateDuJour) {
  EXPECT_EQ(FEdit->GetFormatDate(), u"dd/mm/yyyy"_s);
  EXPECT_EQ(FEdit->GetTexteVide(), u"00/00/0000"_s);
  EXPECT_EQ(FEdit->GetText(), u"15/10/2024"_s);
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2024, 10, 15));
  EXPECT_EQ(FEdit->GetDateMax(), EncodeDate(2100, 12, 31));
}

// A refused text shows its reason in the bubble and leaves the date as it was. The rows run in
// order on the same edit, so the date accepted in the fifth is the one still kept in the sixth.
TEST_F(TEssaiEditDate, DatesTapeesRefuseesEtExpliquees) {
  FEdit->SetJoursInterdits({TbsDaysOfWeek::Sun, TbsDaysOfWeek::Sat});
  FEdit->SetDateMin(EncodeDate(2024, 9, 1));
  FEdit->SetDateMax(EncodeDate(2025, 8, 31));
  FEdit->AjouterPeriodeInterdite(EncodeDate(2024, 12, 24), EncodeDate(2024, 12, 26));
  struct TCas {
    const char16_t* Texte;
    const char16_t* Bulle;
    TDateTime Date;
    Integer Changements;
  };
  // The refused rows are picked to show one reason each: 19/10/2024 is a Saturday within the
  // bounds, 05/01/2023 is a Thursday before the minimum, 25/12/2024 is a Wednesday inside the
  // forbidden period, and 31/02/2025 does not exist.
  const TCas Cas[] = {
      {u"19/10/2024", u"Ce jour de la semaine (samedi) n'est pas autorisé", EncodeDate(2024, 10, 15), 0},
      {u"05/01/2023", u"La date doit être comprise entre 01/09/2024 et 31/08/2025", EncodeDate(2024, 10, 15), 0},
      {u"25/12/2024", u"Cette date ne fait pas partie des dates autorisées", EncodeDate(2024, 10, 15), 0},
      {u"31/02/2025", u"Ce format de date n'est pas valide", EncodeDate(2024, 10, 15), 0},
      {u"17/10/2024", u"", EncodeDate(2024, 10, 17), 1},
      {u"05/01/0202", u"La date doit être comprise entre 01/09/2024 et 31/08/2025", EncodeDate(2024, 10, 17), 0},
  };
  for (const TCas& LCas : Cas) {
    // The table gives the events added by one row, so the running count is noted first.
    const Integer Changements = FChangements;
    Remplacer(QString::fromUtf16(LCas.Texte));
    EXPECT_EQ(TexteBulle(), QString::fromUtf16(LCas.Bulle)) << QString::fromUtf16(LCas.Texte).toStdString();
    EXPECT_EQ(FEdit->GetDate(), LCas.Date) << QString::fromUtf16(LCas.Texte).toStdString();
    EXPECT_EQ(FChangements, Changements + LCas.Changements) << QString::fromUtf16(LCas.Texte).toStdString();
  }
  // The text is still the refused 05/01/0202 when the focus leaves.
  EnvoyerFocus(FEditeur, false);
  EXPECT_EQ(FEdit->GetText(), u"17/10/2024"_s) << "en partant, le texte revient à la date gardée";
}

TEST_F(TEssaiEditDate, AnneeTapeeChiffreParChiffre) {
  // Position 6 is just after "15/10/", at the first digit of the year.
  FEditeur->setCursorPosition(6);
  Taper(FEditeur, u"2031"_s);
  EXPECT_EQ(FEdit->GetText(), u"15/10/2031"_s);
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2031, 10, 15));
  FEditeur->setCursorPosition(6);
  // Digits overwrite in place: 2031 passes through 0031, 0231 and 0201 to 0202. All are before
  // 1900, so the text changes while the date stays.
  Taper(FEditeur, u"0202"_s);
  EXPECT_EQ(FEdit->GetText(), u"15/10/0202"_s);
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2031, 10, 15)) << "une année avant 1900 n'est pas prise";
}

TEST_F(TEssaiEditDate, EffacerVideLaDateOuLaRemplace) {
  FEditeur->selectAll();
  EnvoyerTouche(FEditeur, Qt::Key_Delete);
  // The value 0 stands for "no date".
  EXPECT_EQ(FEdit->GetDate().Valeur(), 0);
  EXPECT_TRUE(FEdit->EstSansDate());
  EXPECT_EQ(FChangements, 1);

  FEdit->SetDate(EncodeDate(2024, 10, 15));
  // The handler gets the new date by reference and may replace it before it is kept. Clearing
  // proposes 0, which becomes the old date plus one: 15 October gives 16 October.
  FEdit->OnDateChanging = [](TObject*, TDateTime AAncienne, TDateTime& ANouvelle) {
    if (ANouvelle.Valeur() == 0) ANouvelle = AAncienne + 1;
  };
  FEditeur->selectAll();
  EnvoyerTouche(FEditeur, Qt::Key_Delete);
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2024, 10, 16));
  EXPECT_EQ(FEdit->GetText(), u"16/10/2024"_s);
}

TEST_F(TEssaiEditDate, BornesQuiSeSuivent) {
  FEdit->SetDateMin(EncodeDate(2030, 1, 1));
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2030, 1, 1)) << "la date suit la borne";
  EXPECT_EQ(FChangements, 0) << "sans événement";
  // Half a day is added to show that the time is dropped: the lower bound becomes 30/06/2029
  // exactly. A maximum below the minimum pulls the minimum down with it.
  FEdit->SetDateMax(EncodeDate(2029, 6, 30) + 0.5);
  EXPECT_EQ(FEdit->GetDateMin(), EncodeDate(2029, 6, 30)) << "la borne basse suit la haute";
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2029, 6, 30));
  // A date set by code outside the bounds is brought back to the nearest one, not refused as a
  // typed one is.
  FEdit->SetDate(EncodeDate(2040, 1, 1));
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2029, 6, 30));
}

TEST_F(TEssaiEditDate, ClicSurUnJourDuCalendrier) {
  Integer Fermetures = 0;
  FEdit->OnCloseUp = [&](TObject*) { ++Fermetures; };
  Ouvrir();
  TZvPopupMonthCalendar* const Calendrier = FEdit->GetCalendrier();
  // Compares day numbers, so a time of day in the calendar's date does not matter.
  EXPECT_EQ(JourDe(Calendrier->GetDate()), JourDe(EncodeDate(2024, 10, 15)));
  EXPECT_EQ(Calendrier->Left(), FEdit->ClientToScreen({0, 0}).X);
  EXPECT_EQ(Calendrier->Top(), FEdit->ClientToScreen({0, 0}).Y + FEdit->Height());
  const QPoint Point = Cellule(EncodeDate(2024, 10, 22));
  // Stops here if the day has no cell, since (-1, -1) would be a click outside.
  ASSERT_GE(Point.x(), 0);
  CliquerEn(Calendrier->GetZone(), Point);
  EXPECT_FALSE(FEdit->CalendrierOuvert());
  EXPECT_EQ(Fermetures, 1);
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2024, 10, 22));
  EXPECT_EQ(FEdit->GetText(), u"22/10/2024"_s);
  // Closing only hides the calendar; it is freed by this pass through the loop, so that the
  // click's own handling does not run on a deleted object.
  QApplication::processEvents();
  EXPECT_EQ(FEdit->GetCalendrier(), nullptr) << "libéré au passage suivant de la boucle";
}

// Each way of dismissing the calendar must drop the day chosen in it, the 28th, and leave the edit
// on the 15th.
TEST_F(TEssaiEditDate, FermetureSansValidation) {
  Integer Annulations = 0;
  FEdit->OnCancel = [&](TObject*) { ++Annulations; };
  struct TCas {
    const char* Nom;
    std::function<void(TZvPopupMonthCalendar*)> Action;
    // A running total, as the counter is never reset: of the three ways, only a key pressed in the
    // edit raises OnCancel.
    Integer Annulations;
  };
  const TCas Cas[] = {
      {"clic dehors",
       [](TZvPopupMonthCalendar* ACalendrier) {
         // Left of the calendar and below its bottom edge, so outside it on both axes.
         EnvoyerSouris(ACalendrier, QEvent::MouseButtonPress, QPoint(-20, ACalendrier->Height() + 20));
       },
       0},
      {"Echap dans les mois",
       [](TZvPopupMonthCalendar* ACalendrier) {
         EnvoyerTouche(ACalendrier->GetComboMois()->findChild<QComboBox*>(), Qt::Key_Escape);
       },
       0},
      {"touche dans l'édition", [this](TZvPopupMonthCalendar*) { EnvoyerTouche(FEditeur, Qt::Key_Down); }, 1},
  };
  for (const TCas& LCas : Cas) {
    Ouvrir();
    // Kept before the action: the closed calendar can still be asked whether it is visible until
    // the loop runs at the end of the turn.
    TZvPopupMonthCalendar* const Calendrier = FEdit->GetCalendrier();
    Calendrier->SetDate(EncodeDate(2024, 10, 28));
    LCas.Action(Calendrier);
    EXPECT_FALSE(FEdit->CalendrierOuvert()) << LCas.Nom;
    EXPECT_FALSE(Calendrier->isVisible()) << LCas.Nom;
    EXPECT_EQ(FEdit->GetDate(), EncodeDate(2024, 10, 15)) << LCas.Nom;
    EXPECT_EQ(Annulations, LCas.Annulations) << LCas.Nom;
    QApplication::processEvents();
  }
  // A reopened calendar starts again from the edit's date, so Enter gives the 15th and not the
  // 28th left in the earlier ones.
  Ouvrir();
  EnvoyerTouche(FEdit->GetCalendrier()->GetComboMois()->findChild<QComboBox*>(), Qt::Key_Return);
  EXPECT_EQ(FEdit->GetDate(), EncodeDate(2024, 10, 15)) << "Entrée valide la date montrée";
  EXPECT_FALSE(FEdit->CalendrierOuvert());
}

TEST_F(TEssaiEditDate, OuvertAuDessusPresDuBasDeLEcran) {
  const TRect Travail = Screen().WorkAreaRect({0, 0});
  // A small form in the bottom right corner of the work area leaves no room below the edit or to
  // its right.
  FFiche->SetBounds(Travail.Right - 140, Travail.Bottom - 40, 140, 40);
  QApplication::processEvents();
  Ouvrir();
  TZvPopupMonthCalendar* const Calendrier = FEdit->GetCalendrier();
  const TPoint Origine = FEdit->ClientToScreen({0, 0});
  // The calendar's bottom edge touches the top of the edit.
  EXPECT_EQ(Calendrier->Top(), Origine.Y - Calendrier->Height());
  EXPECT_EQ(Calendrier->Left() + Calendrier->Width(), Origine.X + FEdit->Width()) << "aligné à droite de l'édition";
}

// At the width it asks for, the edit shows the whole date with the caret after it: the line editor does not
// scroll, whatever the font's size.
TEST_F(TEssaiEditDate, LargeurPourUneDateEntiere) {
  // The caret's rectangle in the line editor's coordinates; it moves when the text scrolls, which
  // makes scrolling measurable.
  const auto Curseur = [this] { return FEditeur->inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
  FEdit->SetDate(EncodeDate(2026, 12, 28));
  for (const Integer Taille : {8, 14}) {
    TFont Police = FEdit->Font();
    Police.SetSize(Taille);
    Police.SetStyle({TFontStyle::fsBold});
    FEdit->SetFont(Police);
    // Far wider than needed, so that the caret position at 0 can be noted without any scrolling.
    FEdit->SetWidth(400);
    FEditeur->setCursorPosition(0);
    FEditeur->grab();
    const QRect Debut = Curseur();

    FEdit->SetWidth(FEdit->GetLargeurPourDate());
    FEditeur->setCursorPosition(Integer(FEditeur->text().size()));
    // QLineEdit works out its scroll when it paints, so it is painted with the caret at the end,
    // the worst case.
    FEditeur->grab();
    EXPECT_LE(Curseur().right(), FEditeur->width()) << Taille;
    // Moved back without painting again: a scroll caused by the end position would still be in
    // force and show as a shifted left edge.
    FEditeur->setCursorPosition(0);
    EXPECT_EQ(Curseur().left(), Debut.left()) << "texte décalé à " << Taille << " points";
  }
}
