/*
 * Drives the login and password dialog as a user would, by typing, pressing keys and clicking.
 * Since the call that opens it returns only once the dialog closes, Demander first registers the
 * actions to run inside the modal loop, then opens the dialog and gathers the answer and both
 * output texts. The actions note titles, focus and visibility in local variables while the dialog
 * is open, and the tests compare them afterwards. Warnings are expected in a message journal held
 * by the fixture.
 */
#include "gui/authentification/DlgVerificationMDP.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"

#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QLineEdit>

#include <functional>

namespace {

class DlgVerificationMDP : public TEssaiBoucleApplication {
protected:
  struct TResultat {
    bool Confirme = false;
    String Login;
    String MotDePasse;
  };

  // Opens the dialog; AActions runs on it from the modal loop, as the user would act.
  TResultat Demander(const String& ACaption, const String& AMessage, const String& ALoginInitial,
                     std::function<void(TDlgVerificationMDP&)> AActions) {
    // Must come before the dialog opens, as the call below blocks until these actions have closed
    // it.
    QuandModaleOuverte(std::move(AActions));
    TResultat Resultat;
    // The outputs start with leftover text, so a cancelled dialog that failed to clear them would
    // be noticed.
    Resultat.Login = u"restes"_s;
    Resultat.MotDePasse = u"restes"_s;
    Resultat.Confirme = DemanderLoginMotDePasse(ACaption, AMessage, ALoginInitial, Resultat.Login, Resultat.MotDePasse);
    return Resultat;
  }

  // Collects the messages the dialog shows, so that tests can compare their text and number.
  TJournalMessages FMessages;
};

// Blanks around the typed texts come back as typed; Enter in the login goes on to the password, Enter there
// confirms.
TEST_F(DlgVerificationMDP, SansLoginInitialAuClavier) {
  // Each flag starts at the opposite of the value expected, so the checks fail if the actions
  // never ran.
  bool FocusLogin = false, FocusMotDePasse = false, Explication = true;
  String Titre;
  const TResultat Resultat = Demander({}, {}, {}, [&](TDlgVerificationMDP& ADialogue) {
    Titre = ADialogue.GetCaption();
    Explication = ADialogue.LabelExplication().GetVisible();
    // With no initial login the focus starts in the login field.
    FocusLogin = ADialogue.PUserName().Focused();
    Taper(Editeur(ADialogue.PUserName()), u"  alice "_s);
    EnvoyerTouche(Editeur(ADialogue.PUserName()), Qt::Key_Return);
    FocusMotDePasse = ADialogue.EditMotDePasse().Focused();
    EXPECT_TRUE(ADialogue.isVisible()) << "Entrée dans l'identifiant ne valide pas";
    Taper(Editeur(ADialogue.EditMotDePasse()), u" s3cret "_s);
    EnvoyerTouche(Editeur(ADialogue.EditMotDePasse()), Qt::Key_Return);
  });
  // An empty caption gives the default title, and an empty message hides the explanation label.
  EXPECT_EQ(Titre, u"Identification"_s);
  EXPECT_FALSE(Explication);
  EXPECT_TRUE(FocusLogin);
  EXPECT_TRUE(FocusMotDePasse);
  EXPECT_TRUE(Resultat.Confirme);
  EXPECT_EQ(Resultat.Login, u"  alice "_s);
  EXPECT_EQ(Resultat.MotDePasse, u" s3cret "_s);
  EXPECT_TRUE(FMessages.Journal.isEmpty());
}

TEST_F(DlgVerificationMDP, AvecLoginInitialEtMessage) {
  bool FocusMotDePasse = false;
  String Titre, Explication, Libelles;
  const TResultat Resultat =
      Demander(u"Demande d'authentification"_s, u"Veuillez vous authentifier auprès du serveur proxy p:3128"_s,
               u"bob"_s, [&](TDlgVerificationMDP& ADialogue) {
                 Titre = ADialogue.GetCaption();
                 // Read only if the label is visible, so a text set on a hidden label would leave
                 // the variable empty and fail the check.
                 if (ADialogue.LabelExplication().GetVisible()) Explication = ADialogue.LabelExplication().GetCaption();
                 Libelles = ADialogue.LUserName().GetCaption() + u'|' + ADialogue.Label1().GetCaption() + u'|' +
                            ADialogue.BtnOK().GetCaption() + u'|' + ADialogue.BtnCancel().GetCaption();
                 // As the login is already filled in, the focus goes straight to the password.
                 FocusMotDePasse = ADialogue.EditMotDePasse().Focused();
                 // The controls from top to bottom. The button's parent stands for the last row,
                 // because the button's own Top is measured inside that parent.
                 const TControl* const Colonne[] = {&ADialogue.LabelExplication(), &ADialogue.LUserName(),
                                                    &ADialogue.PUserName(),        &ADialogue.Label1(),
                                                    &ADialogue.EditMotDePasse(),   ADialogue.BtnOK().GetParent()};
                 // Each row must start at or below the bottom of the one before, so that a long
                 // explanation cannot cover the fields.
                 for (Integer I = 1; I < Integer(std::size(Colonne)); ++I)
                   EXPECT_GE(Colonne[I]->Top(), Colonne[I - 1]->Top() + Colonne[I - 1]->Height()) << "ligne " << I;
                 // The confirm button stands to the right of the cancel button, with a gap between
                 // them.
                 EXPECT_GT(ADialogue.BtnOK().Left(), ADialogue.BtnCancel().Left() + ADialogue.BtnCancel().Width());
                 Taper(Editeur(ADialogue.EditMotDePasse()), u"pw"_s);
                 Cliquer(ADialogue.BtnOK());
               });
  EXPECT_EQ(Titre, u"Demande d'authentification"_s);
  EXPECT_EQ(Explication, u"Veuillez vous authentifier auprès du serveur proxy p:3128"_s);
  EXPECT_EQ(Libelles, u"Identifiant de connexion :|Mot de passe :|Valider|Annuler"_s);
  EXPECT_TRUE(FocusMotDePasse);
  EXPECT_TRUE(Resultat.Confirme);
  EXPECT_EQ(Resultat.Login, u"bob"_s);
  EXPECT_EQ(Resultat.MotDePasse, u"pw"_s);
}

// A blank field keeps the dialog open with its message and the focus back in it; the login is checked first.
TEST_F(DlgVerificationMDP, ChampsVides) {
  struct LCas {
    const char* Login;
    const char* MotDePasse;
    const char* Message;
    bool FocusLogin;
  };
  // Spaces alone count as an empty field. When both fields are empty, only the login message
  // appears.
  const LCas Cas[] = {
      {"   ", "x", "La saisie de votre idenfiant est obligatoire | ", true},
      {"", "", "La saisie de votre idenfiant est obligatoire | ", true},
      {"a", "  ", "La saisie du mot de passe est obligatoire | ", false},
      {"a", "", "La saisie du mot de passe est obligatoire | ", false},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Login);
    // The journal belongs to the fixture and would otherwise carry the messages of one case into
    // the next.
    FMessages.Journal.clear();
    bool Ouvert = false, Focus = false;
    const TResultat Resultat = Demander({}, {}, {}, [&](TDlgVerificationMDP& ADialogue) {
      Taper(Editeur(ADialogue.PUserName()), String::fromUtf8(C.Login));
      Taper(Editeur(ADialogue.EditMotDePasse()), String::fromUtf8(C.MotDePasse));
      Cliquer(ADialogue.BtnOK());
      // Refusing the input must leave no modal result behind and the button usable, or the second
      // attempt below could not succeed.
      Ouvert = ADialogue.isVisible() && ADialogue.GetModalResult() == mrNone && ADialogue.BtnOK().EstActif();
      Focus = C.FocusLogin ? ADialogue.PUserName().Focused() : ADialogue.EditMotDePasse().Focused();
      // Fills both fields and confirms, since the modal loop would not end if the dialog stayed
      // open.
      Taper(Editeur(ADialogue.PUserName()), u"z"_s);
      Taper(Editeur(ADialogue.EditMotDePasse()), u"z"_s);
      Cliquer(ADialogue.BtnOK());
    });
    // Exactly one message: the refused click gives it and the accepted one adds none.
    EXPECT_EQ(FMessages.Journal, QStringList({String::fromUtf8(C.Message)}));
    EXPECT_TRUE(Ouvert);
    EXPECT_TRUE(Focus);
    EXPECT_TRUE(Resultat.Confirme);
  }
}

TEST_F(DlgVerificationMDP, CentVingtHuitCaracteresAuPlus) {
  // Two characters over the limit. The excess is dropped without a message, and the dialog still
  // confirms with the first 128.
  const String Long(130, u'a');
  const TResultat Resultat = Demander({}, {}, {}, [&](TDlgVerificationMDP& ADialogue) {
    Taper(Editeur(ADialogue.PUserName()), Long);
    Taper(Editeur(ADialogue.EditMotDePasse()), u"p"_s);
    Cliquer(ADialogue.BtnOK());
  });
  EXPECT_TRUE(Resultat.Confirme);
  EXPECT_EQ(Resultat.Login, Long.left(128));
}

// Escape, Cancel or the window closed: false and empty outputs, however filled the fields were.
TEST_F(DlgVerificationMDP, AbandonsRendentVide) {
  const std::function<void(TDlgVerificationMDP&)> Abandons[] = {
      [](TDlgVerificationMDP& ADialogue) { EnvoyerTouche(Editeur(ADialogue.EditMotDePasse()), Qt::Key_Escape); },
      [](TDlgVerificationMDP& ADialogue) { EnvoyerTouche(Editeur(ADialogue.PUserName()), Qt::Key_Escape); },
      [](TDlgVerificationMDP& ADialogue) { Cliquer(ADialogue.BtnCancel()); },
      [](TDlgVerificationMDP& ADialogue) { ADialogue.Close(); },
  };
  for (const auto& Abandon : Abandons) {
    // An initial login and a typed password make sure that both fields hold text when the dialog
    // is abandoned.
    const TResultat Resultat = Demander({}, {}, u"carol"_s, [&](TDlgVerificationMDP& ADialogue) {
      Taper(Editeur(ADialogue.EditMotDePasse()), u"secret"_s);
      Abandon(ADialogue);
    });
    EXPECT_FALSE(Resultat.Confirme);
    EXPECT_EQ(Resultat.Login, String());
    EXPECT_EQ(Resultat.MotDePasse, String());
  }
  // Abandoning skips the checks on the fields, so no message appears in any of the four cases.
  EXPECT_TRUE(FMessages.Journal.isEmpty());
}

}  // namespace
