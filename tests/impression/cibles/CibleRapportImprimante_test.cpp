/*
 * Exercises the printer target of a report, from the page-count question and the paper choice to
 * jobs that really go through CUPS. TRapportImprimante ties a report to its target in every test.
 * The first tests point CUPS_SERVER at a socket that doesn't exist, so no queue is seen; those on
 * the CibleImprimanteCups fixture add a queue that writes PDF files and read the pages back. The
 * printer object is shared by the whole process, so what a run sets on it must be put back, and
 * several tests compare it before and after.
 */
#include "impression/cibles/CibleRapportImprimante.h"

#include "support/CupsEssai.h"
#include "support/ImprimablesEssai.h"
#include "support/Leve.h"
#include "support/MessagesEssai.h"
#include "support/PdfEssai.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using enum TPrinterOrientation;

// Counts from 1, so Lignes(3) gives "Ligne 1" to "Ligne 3"; zero or less gives an empty list.
QStringList Lignes(Integer ANombre) {
  QStringList Resultat;
  for (Integer I = 1; I <= ANombre; ++I)
    Resultat << u"Ligne %1"_s.arg(I);
  return Resultat;
}

// A report on the printer target; the printer object back to the default printer afterwards.
class TRapportImprimante {
public:
  // The default printer is selected before the target is created, so a choice left by earlier code
  // doesn't reach it. Orientation is set to portrait here; a test that wants landscape overrides
  // it before Lancer.
  TRapportImprimante() {
    Printer().SetPrinterIndex(-1);
    Cible = Creer<TCibleRapportImprimante>(Rapport);
    Rapport.ListeCibles().AjouterCible(Cible, TypeCibleRapport::impCibleImprimante);
    Rapport.SetCibleRapport(Cible, TypeCibleRapport::impCibleImprimante);
    Rapport.Options().Orientation = poPortrait;
  }
  ~TRapportImprimante() { Printer().SetPrinterIndex(-1); }

  TRapport Rapport;
  TCibleRapportImprimante* Cible = nullptr;
};

TEST(CibleImprimante, ConfirmationDuNombreDePages) {
  TJournalMessages Messages;
  const TVariableEnvironnement Cups("CUPS_SERVER", "/nonexistent/cups.sock");
  TRapportImprimante R;
  TOptionsCibleImprimante& O = R.Cible->GetOptionsImprimante();
  O.SetDeclencherAlerteCible(true);
  O.SetLimiteAlerteCible(50);
  // The result reads the other way round from the name: true means stop, false means go on. The
  // limit itself still passes without a question, 50 pages for a limit of 50; the 51st page brings
  // it up.
  EXPECT_FALSE(R.Cible->ConfirmerNombrePages(50));
  EXPECT_TRUE(Messages.Journal.isEmpty());
  Messages.Reponse = mrNo;
  EXPECT_TRUE(R.Cible->ConfirmerNombrePages(51));
  // A journal entry joins the message and its title with " | ".
  EXPECT_EQ(
      Messages.Journal,
      QStringList{u"Vous avez lancé une impression de 51 pages. Confirmez-vous cette impression ? | Attention !"_s});
  Messages.Reponse = mrYes;
  EXPECT_FALSE(R.Cible->ConfirmerNombrePages(51));
  O.SetLimiteAlerteCible(0);
  EXPECT_FALSE(R.Cible->ConfirmerNombrePages(5000));
}

TEST(CibleImprimante, UneQuestionJamaisMontreeRefuse) {
  ApplicationWidgets();
  const TVariableEnvironnement Cups("CUPS_SERVER", "/nonexistent/cups.sock");
  TRapportImprimante R;
  // No TJournalMessages stands in this test to answer. Two pages exceed the limit of 1, the
  // question gets no reply, and that counts as a refusal: true.
  R.Cible->GetOptionsImprimante().SetDeclencherAlerteCible(true);
  R.Cible->GetOptionsImprimante().SetLimiteAlerteCible(1);
  EXPECT_TRUE(R.Cible->ConfirmerNombrePages(2));
}

TEST(CibleImprimante, PapierAbsentDeLaListe) {
  ApplicationWidgets();
  const TVariableEnvironnement Cups("CUPS_SERVER", "/nonexistent/cups.sock");
  TRapportImprimante R;
  TOptionsCibleImprimante& O = R.Cible->GetOptionsImprimante();
  O.FormatPapierDisponible() = {{u"A3"_s, 8}, {u"A4"_s, 9}, {u"Letter"_s, 1}};
  // Code 70 isn't in the list, so the choice falls back to A4, code 9. A code that is listed, such
  // as 1 below, is kept.
  O.SetFormatPapier(70);
  R.Cible->ChoisirFormatPapier();
  EXPECT_EQ(O.GetFormatPapier(), 9);
  O.SetFormatPapier(1);
  R.Cible->ChoisirFormatPapier();
  EXPECT_EQ(O.GetFormatPapier(), 1);
  // With A4 gone from the list as well, the fallback is its first entry, A3 with code 8.
  O.FormatPapierDisponible() = {{u"A3"_s, 8}, {u"Letter"_s, 1}};
  O.SetFormatPapier(70);
  R.Cible->ChoisirFormatPapier();
  EXPECT_EQ(O.GetFormatPapier(), 8);
  // Without printer the paper is A4.
  R.Cible->SetOrientation(poLandscape);
  // Sizes are in tenths of a millimetre: 210 × 297 mm gives 2100 × 2970. The short side stays
  // first even though the orientation is now landscape.
  EXPECT_EQ(R.Rapport.GetTaillePapier(), (TSize{2100, 2970}));
}

class CibleImprimanteCups : public TEssaiCups {
protected:
  void SetUp() override {
    TEssaiCups::SetUp();
    // A skip in the base SetUp only leaves that function, so it has to be checked again here
    // before a queue is added.
    if (IsSkipped()) return;
    AjouterQueuePdf(u"essai"_s, true);
  }

  TJournalMessages Messages;
};

TEST_F(CibleImprimanteCups, DeuxCopiesTrieesEtReglagesRemis) {
  TRapportImprimante R;
  QPrinter& Imprimante = Printer().Imprimante();
  // Read before the run as the reference: copies, sorting and paper are changed for the job and
  // must be back to this afterwards.
  const TypeModeImprimante Avant = TypeModeImprimante::Lire(Imprimante);
  TOptionsCibleImprimante& O = R.Cible->GetOptionsImprimante();
  O.SetNbCopies(2);
  O.SetCopiesTriees(true);
  O.SetFormatPapier(9);
  Creer<TImprimableTableau>(R.Rapport, Lignes(3));
  ASSERT_TRUE(R.Rapport.Lancer());
  const QStringList Pdf = AttendrePdf(1);
  ASSERT_EQ(Pdf.size(), 1);
  const QMap<QString, QString> Infos = InfosPdf(Pdf[0]);
  // Three lines fit on one page, and both copies land in the same file: 1 × 2 = 2 pages. The width
  // of 595 points checked next is A4: 210 / 25.4 × 72 ≈ 595.3.
  EXPECT_EQ(Infos.value(u"Pages"_s), u"2"_s);
  EXPECT_TRUE(Infos.value(u"Page size"_s).startsWith(u"595"_s)) << Infos.value(u"Page size"_s).toStdString();
  EXPECT_EQ(TypeModeImprimante::Lire(Printer().Imprimante()), Avant);
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

TEST_F(CibleImprimanteCups, CopiesTrieesEcritesDansLImprimante) {
  TRapportImprimante R;
  // The second true shows that sorting can be switched on again after it was off.
  for (const bool Triees : {true, false, true}) {
    R.Cible->SetCopiesTriees(Triees);
    EXPECT_EQ(TypeModeImprimante::Lire(Printer().Imprimante()).CopiesTriees, Triees);
  }
}

// The quality option sets the printer's resolution for the run, which the pages take; the printer's own comes
// back afterwards. The queue offers 150 to 2400 dots per inch.
TEST_F(CibleImprimanteCups, QualiteAppliqueeALImprimante) {
  TRapportImprimante R;
  const Integer Avant = Printer().Imprimante().resolution();
  TOptionsCibleImprimante& O = R.Cible->GetOptionsImprimante();
  // A plain number such as 200 is taken as dots per inch. The DMRES_ values choose among the
  // queue's own resolutions: draft takes the lowest, 150, high the highest, 2400, and medium 600.
  for (const auto& [Qualite, Resolution] : {std::pair<SmallInt, Integer>{200, 200},
                                            {TypeModeImprimante::DMRES_DRAFT, 150},
                                            {TypeModeImprimante::DMRES_MEDIUM, 600},
                                            {TypeModeImprimante::DMRES_HIGH, 2400}}) {
    O.SetQualite(Qualite);
    R.Cible->AppliquerParametresPeripherique();
    EXPECT_EQ(Printer().Imprimante().resolution(), Resolution) << Qualite;
    // Terminer undoes AppliquerParametresPeripherique. Each pass needs both, or the next one would
    // start from a changed resolution.
    R.Cible->Terminer();
    EXPECT_EQ(Printer().Imprimante().resolution(), Avant) << Qualite;
  }
  O.SetQualite(200);
  Creer<TImprimableTableau>(R.Rapport, Lignes(1));
  R.Rapport.LancerApercu();
  // The preview holds the option's resolution until LibererApercu, so the converter has to be read
  // before that call.
  EXPECT_EQ(ConvertisseurUnitesCourant()->GetPixelsPerInchPrinter(), (TSize{200, 200}));
  R.Rapport.LibererApercu();
  EXPECT_EQ(Printer().Imprimante().resolution(), Avant);
}

// CUPS is asked for its printers once per job, not at every page.
TEST_F(CibleImprimanteCups, ImprimantesDemandeesUneFoisParTravail) {
  // The counts add up over the whole test, so each job is measured as a difference between two
  // readings.
  const auto Demandes = [this] { return RequetesIpp(u"CUPS-Get-Printers"_s) + RequetesIpp(u"CUPS-Get-Default"_s); };
  std::vector<Integer> ParTravail;
  for (const Integer NombrePages : {1, 11}) {
    TRapportImprimante R;
    // Two lines of 20 cm don't fit on an A4 page of 29.7 cm, so there are as many pages as lines.
    Creer<TImprimableTableau>(R.Rapport, Lignes(NombrePages))->HauteurLigneCm = 20;
    const Integer Avant = Demandes();
    ASSERT_TRUE(R.Rapport.Lancer());
    // The files of earlier passes are still there, hence one more each time. Waiting for the file
    // also makes sure the job is through before its requests are counted.
    ASSERT_EQ(AttendrePdf(Integer(ParTravail.size()) + 1).size(), ParTravail.size() + 1);
    ParTravail.push_back(Demandes() - Avant);
  }
  EXPECT_LT(ParTravail[1], 11) << ParTravail[0] << " pour une page";
  // One request per page would add at least 10 for the longer job; a margin of 2 rules that out.
  EXPECT_LE(ParTravail[1], ParTravail[0] + 2) << ParTravail[0] << " pour une page";
}

TEST_F(CibleImprimanteCups, PlageDePagesTroisACinq) {
  TRapportImprimante R;
  Creer<TImprimableTableau>(R.Rapport, Lignes(340));
  // Both ends of the range are included: pages 3, 4 and 5 make 3 pages. The 340 lines are there to
  // reach beyond page 5.
  R.Rapport.SetRangePage(3, 5);
  ASSERT_TRUE(R.Rapport.Lancer());
  const QStringList Pdf = AttendrePdf(1);
  ASSERT_EQ(Pdf.size(), 1);
  EXPECT_EQ(InfosPdf(Pdf[0]).value(u"Pages"_s), u"3"_s);
}

TEST_F(CibleImprimanteCups, PagePaysageTourneeSurUneImprimanteEnPortrait) {
  TRapportImprimante R;
  R.Rapport.Options().Orientation = poLandscape;
  Creer<TImprimableTableau>(R.Rapport, Lignes(5));
  ASSERT_TRUE(R.Rapport.Lancer());
  const QStringList Pdf = AttendrePdf(1);
  ASSERT_EQ(Pdf.size(), 1);
  const QMap<QString, QString> Infos = InfosPdf(Pdf[0]);
  EXPECT_EQ(Infos.value(u"Pages"_s), u"1"_s);
  // Through PostScript the sheet comes out in portrait with the landscape page turned: its lines run down
  // the sheet (the words themselves come out garbled).
  const std::vector<TMotPdf> Mots = MotsPdf(Pdf[0]);
  ASSERT_GE(Mots.size(), 2u);
  EXPECT_NEAR(Mots[0].XMin, Mots[1].XMin, 1.0);
  EXPECT_GT(Mots[1].YMin, Mots[0].YMin);
}

TEST_F(CibleImprimanteCups, UneFileQuiRefuseLesTravauxArreteLImpression) {
  // The queue still exists but takes no jobs. The run must then raise the interruption exception,
  // with the last page number still at 0.
  ASSERT_EQ(Lancer(u"cupsreject"_s, {u"essai"_s}), 0);
  TRapportImprimante R;
  Creer<TImprimableTableau>(R.Rapport, Lignes(3));
  EXPECT_LEVE(R.Rapport.Lancer(), EExceptionImpressionInterruption, u"L'imprimante n'imprime pas actuellement"_s);
  EXPECT_EQ(R.Rapport.NumeroDernierePage(), 0);
}

}  // namespace
