/*
 * Tests the window where the user picks the pages and the number of copies to print. The fixture
 * opens it over a document of a given size, then the tests use its radio buttons and edits as a
 * user would. They compare the range and copies stored in DocumentImprime with the text shown,
 * because the two can differ after a faulty entry. The last test runs the window modally and
 * closes it by either button.
 */
#include "impression/fenetres/apercu/FicheImp_ApercuConfiguration.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "plateforme/Possession.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Leve.h"
#include "support/ModaleEssai.h"

#include <gtest/gtest.h>

namespace {

// The window shown for a report of ANombrePages pages seen at page APageCourante, with ACopies copies.
class ConfigurationApercu : public TEssaiBoucleApplication {
protected:
  // The document is filled before Show, so that the captions and edits have their values when the
  // window opens. The reference returned is good for as long as FFiche holds the window.
  TFicheApercuImpConfiguration& Ouvrir(Integer ANombrePages, Integer APageCourante, Integer ACopies = 1) {
    FFiche = TPossede<TFicheApercuImpConfiguration>(new TFicheApercuImpConfiguration(nullptr));
    TDocumentImprime& Document = FFiche->DocumentImprime();
    Document.SetNombrePage(ANombrePages);
    Document.SetPageCourante(APageCourante);
    Document.SetNombreCopie(ACopies);
    FFiche->Show();
    return *FFiche;
  }
  // The text typed into the edit, then the focus leaves it.
  static void Saisir(TZvEdit* AEdit, const String& ATexte) {
    AEdit->SetText(ATexte);
    // The exit handler is called directly, so the test needs no real change of focus.
    AEdit->OnExit(AEdit);
  }
  // As Saisir, for a text that is no integer: the platform's conversion error, the stored values kept.
  static void SaisirNonEntier(TZvEdit* AEdit, const String& ATexte) {
    // The expected message quotes the typed text in place of %1.
    EXPECT_LEVE(Saisir(AEdit, ATexte), EConvertError, u"'%1' n'est pas une valeur entière correcte"_s.arg(ATexte));
  }
  // Reads the stored range, not the edits.
  std::pair<Integer, Integer> Plage() const {
    return {FFiche->DocumentImprime().GetPremierePage(), FFiche->DocumentImprime().GetDernierePage()};
  }

  TPossede<TFicheApercuImpConfiguration> FFiche;
};

TEST_F(ConfigurationApercu, UnePageNOffreQueToutes) {
  TFicheApercuImpConfiguration& Fiche = Ouvrir(1, 1);
  EXPECT_EQ(Fiche.GetCaption(), u"Pages à imprimer"_s);
  EXPECT_TRUE(Fiche.RadioBoutonToutesLesPages->GetChecked());
  EXPECT_EQ(Plage(), std::make_pair(1, 1));
  // With one page the other choices could only lead to that same page, so they are disabled along
  // with both edits.
  for (TControl* const Controle :
       std::initializer_list<TControl*>{Fiche.RadioBoutonPageEnCours, Fiche.RadioBoutonPagesChoisies,
                                        Fiche.EditPremierePageImp, Fiche.EditDernierePageImp})
    EXPECT_FALSE(Controle->GetEnabled()) << Controle->GetName().toStdString();
}

TEST_F(ConfigurationApercu, LibellesEtValeursALOuverture) {
  // Page 3 is only named in the caption of its button: the range offered at opening is still the
  // whole report, 1 to 12.
  TFicheApercuImpConfiguration& Fiche = Ouvrir(12, 3, 2);
  EXPECT_EQ(Fiche.GroupBoxSelectionPage->GetCaption(), u" Sélection de pages "_s);
  EXPECT_EQ(Fiche.RadioBoutonPageEnCours->GetCaption(), u"Page courante (n°3)"_s);
  EXPECT_EQ(Fiche.RadioBoutonPagesChoisies->GetCaption(), u"Pages de"_s);
  EXPECT_EQ(Fiche.LabelA->GetCaption(), u"à"_s);
  EXPECT_EQ(Fiche.LabelNombreCopies->GetCaption(), u"Nb. de copies"_s);
  EXPECT_EQ(Fiche.EditPremierePageImp->GetText(), u"1"_s);
  EXPECT_EQ(Fiche.EditDernierePageImp->GetText(), u"12"_s);
  EXPECT_EQ(Fiche.EditNombreCopies->GetText(), u"2"_s);
  EXPECT_TRUE(Fiche.RadioBoutonPagesChoisies->GetEnabled());
}

// Each step acts on the window left by the previous one: a twelve-page report shown at page 5.
TEST_F(ConfigurationApercu, PlagesDePages) {
  TFicheApercuImpConfiguration& Fiche = Ouvrir(12, 5);
  struct Etape {
    const char* Action;
    std::function<void()> Agir;
    std::pair<Integer, Integer> Plage;
    // The texts are held apart from the range because a failed conversion leaves the faulty text
    // in the edit while the range stays as it was.
    const char16_t* PremiereAffichee;
    const char16_t* DerniereAffichee;
  };
  // A bound is checked against the stored range, not against the report's size. After "toutes"
  // gives 1 to 12, a last page of 3 narrows it to 1 to 3, and 5 is then refused although the
  // report has twelve pages. In the same way a first page of 0 or 4 is refused and 2 is accepted.
  // A refused integer is replaced in the edit by the stored value. Moving a step changes what the
  // following ones must expect.
  const std::vector<Etape> Etapes{
      {"page courante", [&] { Fiche.RadioBoutonPageEnCours->SetChecked(true); }, {5, 5}, u"5", u"5"},
      // 7 is above the stored last page.
      {"dernière 7", [&] { Saisir(Fiche.EditDernierePageImp, u"7"_s); }, {5, 5}, u"5", u"5"},
      {"toutes", [&] { Fiche.RadioBoutonToutesLesPages->SetChecked(true); }, {1, 12}, u"1", u"12"},
      {"dernière 3", [&] { Saisir(Fiche.EditDernierePageImp, u"3"_s); }, {1, 3}, u"1", u"3"},
      {"dernière 5 après 3", [&] { Saisir(Fiche.EditDernierePageImp, u"5"_s); }, {1, 3}, u"1", u"3"},
      {"première 0", [&] { Saisir(Fiche.EditPremierePageImp, u"0"_s); }, {1, 3}, u"1", u"3"},
      {"première 2", [&] { Saisir(Fiche.EditPremierePageImp, u"2"_s); }, {2, 3}, u"2", u"3"},
      {"première au-delà de la dernière", [&] { Saisir(Fiche.EditPremierePageImp, u"4"_s); }, {2, 3}, u"2", u"3"},
      {"première non entière", [&] { SaisirNonEntier(Fiche.EditPremierePageImp, u"2,5"_s); }, {2, 3}, u"2,5", u"3"},
      {"dernière non entière", [&] { SaisirNonEntier(Fiche.EditDernierePageImp, u"x"_s); }, {2, 3}, u"2,5", u"x"},
      {"page courante puis toutes",
       [&] {
         // Passing through the current page makes the next line a real change of button, whichever
         // one was checked before.
         Fiche.RadioBoutonPageEnCours->SetChecked(true);
         Fiche.RadioBoutonToutesLesPages->SetChecked(true);
       },
       {1, 12},
       u"1",
       u"12"},
      // The chosen pages take the edits as they are, without checks.
      {"pages choisies",
       [&] {
         Fiche.EditPremierePageImp->SetText(u"8"_s);
         // 30 is beyond the twelve pages and is stored all the same.
         Fiche.EditDernierePageImp->SetText(u"30"_s);
         Fiche.RadioBoutonPagesChoisies->SetChecked(true);
       },
       {8, 30},
       u"8",
       u"30"},
      {"pages choisies non entières",
       [&] {
         // Unchecks the chosen pages, so that checking them again takes effect, and brings the
         // range back to 1 to 12, which the failed conversion must leave untouched.
         Fiche.RadioBoutonToutesLesPages->SetChecked(true);
         Fiche.EditPremierePageImp->SetText(u"a"_s);
         EXPECT_LEVE(Fiche.RadioBoutonPagesChoisies->SetChecked(true), EConvertError,
                     u"'a' n'est pas une valeur entière correcte"_s);
       },
       {1, 12},
       u"a",
       u"12"},
  };
  for (const Etape& LEtape : Etapes) {
    // The steps share one window, so after a first failure the later ones may fail as a
    // consequence; the action's name in the message tells which came first.
    LEtape.Agir();
    EXPECT_EQ(Plage(), LEtape.Plage) << LEtape.Action;
    EXPECT_EQ(Fiche.EditPremierePageImp->GetText(), QString::fromUtf16(LEtape.PremiereAffichee)) << LEtape.Action;
    EXPECT_EQ(Fiche.EditDernierePageImp->GetText(), QString::fromUtf16(LEtape.DerniereAffichee)) << LEtape.Action;
  }
}

TEST_F(ConfigurationApercu, AuMoinsUneCopie) {
  // Opening with 4 copies shows that an empty text really sets 1 and does not just keep the former
  // number.
  TFicheApercuImpConfiguration& Fiche = Ouvrir(3, 1, 4);
  // Empty, zero and negative entries become 1, in the stored value and in the edit. The word comes
  // right after 7 because its conversion error must keep the number stored before it.
  const struct {
    const char16_t* Saisie;
    Integer Copies;
    const char16_t* Affiche;
  } Cas[] = {{u"", 1, u"1"},   {u"0", 1, u"1"}, {u"3", 3, u"3"},
             {u"-2", 1, u"1"}, {u"7", 7, u"7"}, {u"deux", 7, u"deux"}};
  for (const auto& LCas : Cas) {
    const String Saisie = QString::fromUtf16(LCas.Saisie);
    // The exit handler throws for this entry, which the other helper expects.
    if (Saisie == u"deux")
      SaisirNonEntier(Fiche.EditNombreCopies, Saisie);
    else
      Saisir(Fiche.EditNombreCopies, Saisie);
    EXPECT_EQ(Fiche.DocumentImprime().GetNombreCopie(), LCas.Copies) << QString::fromUtf16(LCas.Saisie).toStdString();
    EXPECT_EQ(Fiche.EditNombreCopies->GetText(), QString::fromUtf16(LCas.Affiche))
        << QString::fromUtf16(LCas.Saisie).toStdString();
  }
}

TEST_F(ConfigurationApercu, FermerOuImprimer) {
  for (const bool Imprimer : {false, true}) {
    FFiche = TPossede<TFicheApercuImpConfiguration>(new TFicheApercuImpConfiguration(nullptr));
    FFiche->DocumentImprime().SetNombrePage(6);
    FFiche->DocumentImprime().SetPageCourante(4);
    // The action has to be in place before ShowModal, which returns only once the window is
    // closed.
    QuandModaleOuverte<TFicheApercuImpConfiguration>([Imprimer](TFicheApercuImpConfiguration& AFiche) {
      AFiche.RadioBoutonPageEnCours->SetChecked(true);
      (Imprimer ? AFiche.BoutonImprimer : AFiche.BoutonFermer)->Click();
    });
    EXPECT_EQ(FFiche->ShowModal(), Imprimer ? mrOk : mrCancel);
    // The range chosen is read whichever button closed the window.
    EXPECT_EQ(Plage(), std::make_pair(4, 4));
    EXPECT_EQ(FFiche->DocumentImprime().GetImprimerDepuisConfig(), Imprimer);
  }
}

}  // namespace
