/*
 * Checks the list of password rules as the exact HTML of its viewer, before and after a password
 * is verified, then the link to the help page on account security. The expected document is put
 * together from a fixed head, one line per rule and a fixed end, so a missing, extra or misplaced
 * line fails the comparison. The viewers are created inside a panel that the fixture rebuilds for
 * each test. The link tests extend that fixture with application information and a configurable
 * documentation host, which decide the address and whether the link shows.
 */
#include "gui/authentification/UtilitaireMotDePasseFrame.h"

#include "application/documentation/InfosNorvik.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

#include "application/ImplInformationApplication.h"

#include "support/ApplicationWidgets.h"
#include "support/Environnement.h"
#include "support/RegistreEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

namespace {

using enum TypeOptionGenerationMotDePasse;

// Present even when no rule applies: the document is then this head followed directly by Fin, an
// empty table.
const String Titre = u"<div>Le mot de passe doit :</div><table>"_s;
const String Fin = u"</table>"_s;

// The form of a line before a check: the first cell is there but empty, so the text already stands
// in the second column where LigneAvecCoche also puts it.
String LigneSansCoche(const String& ATexte) {
  return u"<tr><td style=\"width: 22px;\"></td><td>"_s + ATexte + u"</td></tr>"_s;
}

// The form of a line after a check. The mark is named by its resource: CocheVerte when the rule is
// met, CocheCroixRouge when it is not.
String LigneAvecCoche(const String& ATexte, bool ARespectee) {
  return u"<tr><td style=\"vertical-align: top;\"><img style=\"margin-left: 3px; margin-right: 3px;\" resourceid=\""_s +
         (ARespectee ? u"CocheVerte"_s : u"CocheCroixRouge"_s) + u"\"/></td><td>"_s + ATexte + u"</td></tr>"_s;
}

class UtilitaireMotDePasseFrame : public ::testing::Test {
protected:
  // The application object comes first because Qt requires one before a widget is created.
  void SetUp() override {
    ApplicationWidgets();
    FPanneau = TPossede<TZvSkinPanel>(new TZvSkinPanel(nullptr));
    FPanneau->SetBounds(0, 0, 300, 400);
  }

  TPossede<TZvSkinPanel> FPanneau;
};

// The lines follow the rule settings, in their fixed order, without marks.
TEST_F(UtilitaireMotDePasseFrame, ListeSansCoches) {
  // Interdites and Identique are plain switches here: they ask for the lines about the name and
  // login and about the current password, with no value to compare yet.
  struct LCas {
    const char* Nom;
    Integer TailleMin;
    TypeOptionsGenerationMotDePasse Options;
    bool Interdites;
    bool Identique;
    String Lignes;
  };
  // The order of the options has no effect: "toutes" names the upper and lower case mix first, yet
  // its line comes after length, digit, letter and special character. A length of 0 or -3 gives no
  // length line at all.
  const LCas Cas[] = {
      {"longueur, lettre et chiffre",
       8,
       {OGMDP_AvecAuMoinsUnChiffre, OGMDP_AvecAuMoinsUneLettre},
       false,
       false,
       LigneSansCoche(u"contenir au moins 8 caractères"_s) +
           LigneSansCoche(u"contenir au moins un caractère numérique"_s) +
           LigneSansCoche(u"contenir au moins une lettre"_s)},
      {"longueur nulle", 0, {}, false, false, String()},
      {"longueur négative",
       -3,
       {OGMDP_AvecMelangeMinusculeMajuscule},
       false,
       false,
       LigneSansCoche(u"mélanger des minuscules et des majuscules"_s)},
      {"toutes",
       12,
       {OGMDP_AvecMelangeMinusculeMajuscule, OGMDP_AvecAuMoinsUnCaractereSpecial, OGMDP_AvecAuMoinsUneLettre,
        OGMDP_AvecAuMoinsUnChiffre},
       true,
       true,
       LigneSansCoche(u"contenir au moins 12 caractères"_s) +
           LigneSansCoche(u"contenir au moins un caractère numérique"_s) +
           LigneSansCoche(u"contenir au moins une lettre"_s) +
           LigneSansCoche(u"contenir au moins un caractère spécial \r\n(ni lettre, ni chiffre)"_s) +
           LigneSansCoche(u"mélanger des minuscules et des majuscules"_s) +
           LigneSansCoche(u"être différent du nom et de l'identifiant"_s) +
           LigneSansCoche(u"être différent du mot de passe actuel"_s)},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // The panel owns the viewer, as the checks on parent and owner confirm, so this plain pointer
    // must not outlive it.
    TViewerContraintesMDP* const Viewer = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(
        FPanneau.Get(), C.TailleMin, C.Options, C.Interdites, C.Identique);
    EXPECT_EQ(Viewer->GetParent(), FPanneau.Get());
    EXPECT_EQ(Viewer->Owner(), FPanneau.Get());
    EXPECT_EQ(Viewer->Document().HTMLString(), Titre + C.Lignes + Fin);
    EXPECT_GT(Viewer->Height(), 0);
    // Freed at the end of each case so that viewers do not pile up in the shared panel; the panel
    // would otherwise keep them until it goes itself.
    Viewer->Free();
  }
}

// After a check each line shown carries its mark; the result is the check's.
TEST_F(UtilitaireMotDePasseFrame, ListeApresVerification) {
  // Unlike in the previous test, Interdites holds the texts that the password must differ from; an
  // empty list leaves their line out.
  struct LCas {
    const char* MotDePasse;
    Integer TailleMin;
    TypeOptionsGenerationMotDePasse Options;
    QStringList Interdites;
    bool Identique;
    bool Resultat;
    String Lignes;
  };
  // One unmet rule is enough for a false result: "abcDEF" mixes cases and differs from "x" but has
  // no special character. The minimum is inclusive, as "abcdefg1" passes with exactly 8. "alice"
  // is refused against "ALICE", so case does not help to get round a forbidden text.
  const LCas Cas[] = {
      {"abc",
       8,
       {OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre},
       {},
       false,
       false,
       LigneAvecCoche(u"contenir au moins 8 caractères"_s, false) +
           LigneAvecCoche(u"contenir au moins un caractère numérique"_s, false) +
           LigneAvecCoche(u"contenir au moins une lettre"_s, true)},
      {"abcdefg1",
       8,
       {OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre},
       {},
       false,
       true,
       LigneAvecCoche(u"contenir au moins 8 caractères"_s, true) +
           LigneAvecCoche(u"contenir au moins un caractère numérique"_s, true) +
           LigneAvecCoche(u"contenir au moins une lettre"_s, true)},
      {"abcDEF",
       0,
       {OGMDP_AvecMelangeMinusculeMajuscule, OGMDP_AvecAuMoinsUnCaractereSpecial},
       {u"x"_s},
       false,
       false,
       LigneAvecCoche(u"contenir au moins un caractère spécial \r\n(ni lettre, ni chiffre)"_s, false) +
           LigneAvecCoche(u"mélanger des minuscules et des majuscules"_s, true) +
           LigneAvecCoche(u"être différent du nom et de l'identifiant"_s, true)},
      {"alice",
       0,
       {},
       {u"ALICE"_s},
       true,
       false,
       LigneAvecCoche(u"être différent du nom et de l'identifiant"_s, false) +
           LigneAvecCoche(u"être différent du mot de passe actuel"_s, false)},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.MotDePasse);
    // Created without the last two lines, whatever the case: where they are expected below, it is
    // the check that must add them.
    TViewerContraintesMDP* const Viewer = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(
        FPanneau.Get(), C.TailleMin, C.Options, false, false);
    // Identique fills two parameters, so this table covers the line on the current password being
    // absent or present and failed. Its third state, present and met, is seen in the creation
    // form's test MotDePasseRefusePuisAccepte.
    EXPECT_EQ(
        TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(C.TailleMin, C.Options, String::fromUtf8(C.MotDePasse),
                                                                C.Interdites, C.Identique, C.Identique, *Viewer),
        C.Resultat);
    // The document is replaced as a whole by the check; lines left over from the unmarked list
    // would show up here.
    EXPECT_EQ(Viewer->Document().HTMLString(), Titre + C.Lignes + Fin);
    Viewer->Free();
  }
}

// Inherits the panel, and since it is a fixture of its own the rule list tests do not run again
// with it.
class LienPolitiqueMdP : public UtilitaireMotDePasseFrame {
protected:
  // To be called before the label is built, as the tests read its visibility and address straight
  // after construction.
  static void Hote(const String& AHote) {
    EcrireConfigurationMachine(ConfigurationInfosNorvik, u"HoteServicesWeb"_s, AHote);
  }

  // Fields are built in order of declaration and before SetUp, so this one is in place before
  // FInformation is created and before Hote first writes the configuration.
  const TEnvironnementPrive FEnvironnement;

  // These values come back in the expected address: the product as "kiv", France as "FR", and the
  // version {2026, 1} completed to four numbers, 2026.1.0.0.
  const IRef<IInformationApplication> FInformation{Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2026, 1}),
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune)};
};

TEST_F(LienPolitiqueMdP, AdresseDeLaPageEtClic) {
  Hote(u"doc.exemple.test"_s);
  // Owned by the panel, which frees it; the next test holds its label in a TPossede because it
  // gives it no owner.
  auto* const Label = new TLabelLienPolitiqueMdP(FPanneau.Get(), FInformation.Get());
  Label->SetParent(FPanneau.Get());
  EXPECT_EQ(Label->GetCaption(), u"Comment renforcer la sécurité de mon compte ?"_s);
  EXPECT_EQ(Label->GetLblStyle(), TypeLblStyle::lHyperText);
  EXPECT_TRUE(Label->GetVisible());
  EXPECT_EQ(Label->Url(), u"https://doc.exemple.test/redirect.php?produit=kiv&page=comment-renforcer-securite&"
                          u"version=2026.1.0.0&distrib=FR&lg=fr&flag=clientlourd&type=LienDocProduit"_s);
  QStringList Ouverts;
  // Takes the address that the click would open, so the test can compare it with Url() and see
  // that one click opens it once.
  Label->OuvreurLien = [&Ouverts](const String& AUrl) { Ouverts << AUrl; };
  FPanneau->Show();
  CliquerEn(Label, QPoint(2, 2));
  EXPECT_EQ(Ouverts, QStringList({Label->Url()}));
}

// Without a documentation server, or with a host that does not make an https address, nothing is offered.
TEST_F(LienPolitiqueMdP, SansServeurDeDocumentationMasque) {
  for (const String& LHote : {String(), u"a b/../"_s}) {
    Hote(LHote);
    const TPossede<TLabelLienPolitiqueMdP> Label(new TLabelLienPolitiqueMdP(nullptr, FInformation.Get()));
    EXPECT_FALSE(Label->GetVisible()) << LHote.toStdString();
    bool Ouvert = false;
    Label->OuvreurLien = [&Ouvert](const String&) { Ouvert = true; };
    // Click is called directly, since a hidden label gets no mouse events: the refusal to open
    // must hold in the label itself and not just through its being invisible.
    Label->Click();
    EXPECT_FALSE(Ouvert);
  }
}

}  // namespace
