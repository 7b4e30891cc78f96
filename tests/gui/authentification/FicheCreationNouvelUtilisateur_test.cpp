/*
 * Drives the modal form that creates a user account, by typing and clicking in it, and checks what
 * it displays, when it allows confirmation and which values come back. A test hands its actions to
 * the fixture's Saisir, which queues them and then opens the form; they run inside the modal loop.
 * The form is reached only as the argument of those actions, so they copy its state into locals of
 * the test, which are compared after Saisir returns. Its result tells whether the form was
 * confirmed, and the values passed in change only in that case.
 */
#include "gui/authentification/FicheCreationNouvelUtilisateur.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"

#include "support/BoucleApplicationEssai.h"
#include "support/FichesIdentificationEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QLineEdit>

#include <functional>

namespace {

using enum TypeOptionGenerationMotDePasse;

class FicheCreationNouvelUtilisateur : public TEssaiBoucleApplication {
protected:
  // Both the starting content of the form and its result: Saisir hands the four fields over for
  // the form to read and write back. After a cancelled entry they still hold what the test put
  // there.
  struct TValeurs {
    String Nom;
    String Prenom;
    TypeLoginOffusque Login;
    TypeMotDePasseOffusque MotDePasse;
  };

  // Opens the form on AValeurs; AActions runs on it from the modal loop, as the user would act.
  bool Saisir(TValeurs& AValeurs, std::function<void(TFicheCreationNouvelUtilisateur&)> AActions,
              const String& AExplication = {}, Integer ATailleMin = 8) {
    // Has to come before the next call, which does not return until the form is closed; queued
    // later, the actions would find no open form.
    QuandModaleOuverte(std::move(AActions));
    // With these two options and the default length, "abcdefg1" is just enough: seven letters and
    // one digit make 8 characters.
    return SaisirNouvelUtilisateur({}, AExplication, {OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre},
                                   ATailleMin, nullptr, AValeurs.Nom, AValeurs.Prenom, AValeurs.Login,
                                   AValeurs.MotDePasse);
  }

  // Records the messages shown during a test, which lets it tell a silent refusal from an
  // explained one. GoogleTest builds a new fixture for each test, so the journal starts empty.
  TJournalMessages FMessages;
};

TEST_F(FicheCreationNouvelUtilisateur, OuverteVideSurLeNom) {
  TValeurs Valeurs;
  // These start at the opposite of what is expected below, so the test fails if the actions never
  // ran.
  bool Focus = false, Actif = true, Explication = true;
  String Titre, Libelle, Regles;
  EXPECT_FALSE(Saisir(Valeurs, [&](TFicheCreationNouvelUtilisateur& AFiche) {
    Titre = AFiche.GetCaption();
    Focus = AFiche.EditNom().Focused();
    Actif = AFiche.BtnOK().EstActif();
    Explication = AFiche.LabelExplication().GetVisible();
    Libelle = AFiche.LblMotDePasse().GetCaption();
    // A failed ASSERT leaves the lambda alone, not the test; Regles then stays empty and the check
    // for the length rule fails as well.
    ASSERT_NE(AFiche.Contraintes(), nullptr);
    Regles = AFiche.Contraintes()->Document().HTMLString();
    EXPECT_FALSE(AFiche.LienPolitique().GetVisible());
  }));
  EXPECT_EQ(Titre, u"Création du premier superadministrateur"_s);
  EXPECT_TRUE(Focus);
  EXPECT_FALSE(Actif);
  EXPECT_FALSE(Explication);
  EXPECT_EQ(Libelle, u"Saisie du mot de passe (au moins 8 caractères ) :"_s);
  // Neither the forbidden texts nor the current password are listed before a check.
  EXPECT_TRUE(Regles.contains(u"contenir au moins 8 caractères"_s));
  EXPECT_FALSE(Regles.contains(u"être différent"_s));
}

// Which entries enable the confirmation.
TEST_F(FicheCreationNouvelUtilisateur, BoutonValiderSelonLesChamps) {
  struct LCas {
    const char* Nom;
    const char* Prenom;
    const char* Login;
    const char* MotDePasse;
    const char* Confirmation;
    bool Actif;
  };
  // Names and login count without their outer blanks: " l " is three characters typed but one
  // kept, too short where "ld" passes, and a name of three blanks is empty. The confirmation is
  // compared with case. Two blanks after it still enable the button; the refusal then comes at the
  // click, as BlancsAutourDuMotDePasse shows.
  const LCas Cas[] = {
      {"Durand", "Léa", "ld", "abcdefg1", "abcdefg1", true},  {"Durand", "Léa", " l ", "abcdefg1", "abcdefg1", false},
      {"Durand", "Léa", "ld", "abcdefg1", "abcdefg2", false}, {"Durand", "Léa", "ld", "abcdefg1", "ABCDEFG1", false},
      {"   ", "Léa", "ld", "abcdefg1", "abcdefg1", false},    {"Durand", "", "ld", "abcdefg1", "abcdefg1", false},
      {"Durand", "Léa", "ld", "   ", "   ", false},           {"Durand", "Léa", "ld", "abcdefg1", "abcdefg1  ", true},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(std::string(C.Login) + "/" + C.Confirmation);
    TValeurs Valeurs;
    bool Actif = !C.Actif;
    // The result is ignored: nothing is confirmed here, and the case is about the button's state
    // once the fields are filled.
    Saisir(Valeurs, [&](TFicheCreationNouvelUtilisateur& AFiche) {
      RemplirNouvelUtilisateur(AFiche, String::fromUtf8(C.Nom), String::fromUtf8(C.Prenom), String::fromUtf8(C.Login),
                               String::fromUtf8(C.MotDePasse), String::fromUtf8(C.Confirmation));
      Actif = AFiche.BtnOK().EstActif();
    });
    EXPECT_EQ(Actif, C.Actif);
  }
}

// A refused password keeps the form open with its rules marked; a corrected one closes it with the values
// trimmed, the login without case.
TEST_F(FicheCreationNouvelUtilisateur, MotDePasseRefusePuisAccepte) {
  TValeurs Valeurs;
  bool Ouvert = false;
  String Regles;
  ASSERT_TRUE(Saisir(Valeurs, [&](TFicheCreationNouvelUtilisateur& AFiche) {
    // "abc" matches its confirmation, so the button is enabled and the click reaches the rules: 3
    // characters out of 8 and no digit give two red marks, the letter a green one.
    RemplirNouvelUtilisateur(AFiche, u" Durand "_s, u"Léa  "_s, u"  LDurand"_s, u"abc"_s, u"abc"_s);
    Cliquer(AFiche.BtnOK());
    // Read between the two attempts, while the form is still open; a modal result other than
    // mrNone would mean that the refused click had ended the dialog.
    Ouvert = AFiche.isVisible() && AFiche.GetModalResult() == mrNone;
    Regles = AFiche.Contraintes()->Document().HTMLString();
    RemplirNouvelUtilisateur(AFiche, u" Durand "_s, u"Léa  "_s, u"  LDurand"_s, u"abcdefg1"_s, u"abcdefg1"_s);
    Cliquer(AFiche.BtnOK());
  }));
  EXPECT_TRUE(Ouvert);
  EXPECT_TRUE(Regles.contains(u"resourceid=\"CocheCroixRouge\"/></td><td>contenir au moins 8 caractères"_s));
  EXPECT_TRUE(Regles.contains(u"resourceid=\"CocheCroixRouge\"/></td><td>contenir au moins un caractère numérique"_s));
  EXPECT_TRUE(Regles.contains(u"resourceid=\"CocheVerte\"/></td><td>contenir au moins une lettre"_s));
  // This line was absent before the check (see OuverteVideSurLeNom); the check adds it, and it is
  // met here since the account starts without a password.
  EXPECT_TRUE(Regles.contains(u"resourceid=\"CocheVerte\"/></td><td>être différent du mot de passe actuel"_s));
  EXPECT_FALSE(Regles.contains(u"identifiant"_s));
  EXPECT_EQ(Valeurs.Nom, u"Durand"_s);
  EXPECT_EQ(Valeurs.Prenom, u"Léa"_s);
  // The login typed as "  LDurand" comes back as "ldurand". The password keeps its case, hence the
  // opposite check on "ABCDEFG1" below.
  EXPECT_TRUE(Valeurs.Login.MemeValeurQue(TypeLoginOffusque::Create(u"ldurand"_s)));
  EXPECT_EQ(Valeurs.MotDePasse.EnClair(), u"abcdefg1"_s);
  EXPECT_FALSE(Valeurs.MotDePasse.MemeValeurQue(TypeMotDePasseOffusque::Create(u"ABCDEFG1"_s)));
  EXPECT_TRUE(FMessages.Journal.isEmpty());
}

// A confirmation that differs by blanks keeps the form open without a word; a password with blanks at either
// end is refused with a message, since the login dialog would give it back as typed.
TEST_F(FicheCreationNouvelUtilisateur, BlancsAutourDuMotDePasse) {
  TValeurs Valeurs;
  bool OuvertSansMessage = false, OuvertAvecMessage = false;
  EXPECT_FALSE(Saisir(Valeurs, [&](TFicheCreationNouvelUtilisateur& AFiche) {
    RemplirNouvelUtilisateur(AFiche, u"Durand"_s, u"Léa"_s, u"ld"_s, u"abcdefg1"_s, u"abcdefg1 "_s);
    Cliquer(AFiche.BtnOK());
    OuvertSansMessage = AFiche.isVisible() && FMessages.Journal.isEmpty();
    // The leading blank is in both fields, so they match, and the 9 characters satisfy length,
    // letter and digit: the blank alone is left as a reason to refuse.
    RemplirNouvelUtilisateur(AFiche, u"Durand"_s, u"Léa"_s, u"ld"_s, u" abcdefg1"_s, u" abcdefg1"_s);
    Cliquer(AFiche.BtnOK());
    OuvertAvecMessage = AFiche.isVisible() && AFiche.GetModalResult() == mrNone;
  }));
  EXPECT_TRUE(OuvertSansMessage);
  EXPECT_TRUE(OuvertAvecMessage);
  // Comparing the whole journal proves two things: the second attempt gave one message, and the
  // first gave none.
  EXPECT_EQ(FMessages.Journal, QStringList({u"Le mot de passe ne peut ni commencer ni finir par un espace. | "_s}));
  EXPECT_EQ(Valeurs.Nom, String());
}

// Opened again on the values of a confirmed form, everything is there and confirmable; cancelling keeps them.
TEST_F(FicheCreationNouvelUtilisateur, RouvertureAvecLesValeurs) {
  TValeurs Valeurs{u"Durand"_s, u"Léa"_s, TypeLoginOffusque::Create(u"ld"_s),
                   TypeMotDePasseOffusque::Create(u"abcdefg1"_s)};
  bool Actif = false, Explication = false;
  String Confirmation;
  EXPECT_FALSE(Saisir(
      Valeurs,
      [&](TFicheCreationNouvelUtilisateur& AFiche) {
        Actif = AFiche.BtnOK().EstActif();
        // The confirmation is filled from the password received, not left for the user to retype;
        // otherwise the two would differ and the button would be disabled.
        Confirmation = AFiche.EditMotDePasseConf().GetText();
        Explication = AFiche.LabelExplication().GetVisible();
        // The key goes to the inner editor of the name field, as it would from the keyboard, and
        // must still cancel the whole form.
        EnvoyerTouche(Editeur(AFiche.EditNom()), Qt::Key_Escape);
      },
      u"Le serveur n'a pas encore d'administrateur."_s));
  EXPECT_TRUE(Actif);
  EXPECT_TRUE(Explication);
  EXPECT_EQ(Confirmation, u"abcdefg1"_s);
  EXPECT_EQ(Valeurs.Nom, u"Durand"_s);
  EXPECT_EQ(Valeurs.MotDePasse.EnClair(), u"abcdefg1"_s);
}

// With a minimum of 0 the label still states the number, but the list drops its length line. The
// plural "caractères" is enough to detect that line, as the digit rule uses the singular.
TEST_F(FicheCreationNouvelUtilisateur, LongueurNulle) {
  TValeurs Valeurs;
  String Libelle, Regles;
  Saisir(
      Valeurs,
      [&](TFicheCreationNouvelUtilisateur& AFiche) {
        Libelle = AFiche.LblMotDePasse().GetCaption();
        Regles = AFiche.Contraintes()->Document().HTMLString();
      },
      {}, 0);
  EXPECT_EQ(Libelle, u"Saisie du mot de passe (au moins 0 caractères ) :"_s);
  EXPECT_FALSE(Regles.contains(u"caractères"_s));
}

}  // namespace
