// The language choice and the legal notices.

#include "console/apropos/FicheChoixLangue.h"
#include "console/apropos/FicheMentionsLegales.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "support/ApplicationWidgets.h"
#include "support/Environnement.h"

// The count picks singular or plural and the product picks the frame: 1 with no product gives "le
// composant suivant dans ses applications", 3 with "KIV 2026" gives "Dans KIV 2026, ... les
// composants suivants". An empty product drops the opening "Dans".
TEST(MentionsLegales, IntroductionSelonLeNombreEtLeProduit) {
  struct Cas {
    Integer Nombre;
    String Produit;
    String Attendu;
  };
  const Cas LCas[] = {
      {1, {}, u"Norvik utilise le composant suivant dans ses applications :"_s},
      {1, u"KIV 2026"_s, u"Dans KIV 2026, Norvik utilise le composant suivant :"_s},
      {3, {}, u"Norvik utilise les composants suivants dans ses applications :"_s},
      {3, u"KIV 2026"_s, u"Dans KIV 2026, Norvik utilise les composants suivants :"_s},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(IntroductionMentionsLegales(C.Nombre, C.Produit), C.Attendu);
}

// Every link leaves for an https page; one row per component, the licence to the right of its name, each row
// under the previous one, all inside the window.
TEST(MentionsLegales, UneLigneParComposantAvecDesLiensHttps) {
  ApplicationWidgets();
  for (const TypeComposantExterne& Composant : ComposantsExternes()) {
    EXPECT_TRUE(Composant.AdresseAccueil.startsWith(u"https://"_s)) << Composant.Nom.toString().toStdString();
    EXPECT_TRUE(Composant.AdresseLicence.startsWith(u"https://"_s)) << Composant.Nom.toString().toStdString();
  }
  const TPossede<TFicheMentionsLegales> Fiche(new TFicheMentionsLegales(nullptr));
  EXPECT_EQ(Fiche->GetCaption(), u"Mentions légales"_s);
  Fiche->Preparer(7, u"KIV 2026"_s);
  EXPECT_EQ(Fiche->GetLabelExplication()->GetCaption(), u"Dans KIV 2026, Norvik utilise les composants suivants :"_s);
  const std::vector<TZvLabel*>& Libelles = Fiche->GetLibelles();
  // Two labels per component, the name at an even index and its licence right after it. The loop
  // below relies on this pairing, and on the size being even to read I + 1.
  ASSERT_EQ(Libelles.size(), 2 * ComposantsExternes().size());
  EXPECT_EQ(Libelles[0]->GetCaption(), u"Qt"_s);
  for (size_t I = 0; I < Libelles.size(); I += 2) {
    EXPECT_EQ(Libelles[I + 1]->Top(), Libelles[I]->Top());
    EXPECT_GT(Libelles[I + 1]->Left(), Libelles[I]->Left() + Libelles[I]->Width());
    EXPECT_LE(Libelles[I + 1]->Left() + Libelles[I + 1]->Width(), Fiche->ClientWidth());
    // The first row has none above it, and I - 2 would wrap round, size_t being unsigned.
    if (I > 0) {
      EXPECT_GT(Libelles[I]->Top(), Libelles[I - 2]->Top());
    }
  }
  EXPECT_LT(Libelles.back()->Top() + Libelles.back()->Height(), Fiche->ClientHeight());
}

// The rows of the components whose mask shares a bit with the one asked: all for 7, ICU out for the
// family 4 alone, in the table's order.
TEST(MentionsLegales, LignesSelonLeMasque) {
  ApplicationWidgets();
  const TPossede<TFicheMentionsLegales> Fiche(new TFicheMentionsLegales(nullptr));
  // Reads the window's labels afresh at each call, names only (even indices), so it follows each
  // new Preparer.
  const auto Noms = [&Fiche] {
    QStringList Resultat;
    for (size_t I = 0; I < Fiche->GetLibelles().size(); I += 2)
      Resultat << Fiche->GetLibelles()[I]->GetCaption();
    return Resultat;
  };
  QStringList Tous;
  for (const TypeComposantExterne& Composant : ComposantsExternes())
    Tous << Composant.Nom.toString();
  // Taken out of a copy of the full list, so the order of the other names still counts in the
  // comparison.
  QStringList SansIcu = Tous;
  SansIcu.removeOne(u"ICU"_s);
  // One window serves the three masks in turn: rows left over from the previous Preparer would
  // make the lists differ.
  for (const auto& [Masque, Attendus] :
       {std::pair{Byte(7), Tous}, std::pair{Byte(1), Tous}, std::pair{Byte(4), SansIcu}}) {
    Fiche->Preparer(Masque, {});
    EXPECT_EQ(Noms(), Attendus) << int(Masque);
  }
}

namespace {

// The order matters: the tests take index 1 for English, and expect 0x0409 once it is chosen.
const TypeDefinitionsLangues Langues = {{0x040C, 0x0C, true, u"Français"_s, false},
                                        {0x0409, 0x09, true, u"English"_s, false}};

}  // namespace

// No active definition: nothing chosen, "Valider" waits for a choice; the choice is written for this user.
TEST(ChoixLangue, ValiderAttendUnChoixPuisEcritLaLangue) {
  ApplicationWidgets();
  const TEnvironnementPrive Environnement;
  // The same path goes to the window and to LireLangueRegistre below, so that the test reads back
  // what the window wrote.
  const String Exe = Environnement.Chemin(u"console"_s);
  const TPossede<TFicheChoixLangue> Fiche(new TFicheChoixLangue(nullptr, Langues, u"KIV"_s, Exe));
  EXPECT_EQ(Fiche->GetLabelExplication()->GetCaption(),
            u"Choisissez la langue dans laquelle vous souhaitez exécuter KIV"_s);
  EXPECT_EQ(Fiche->GetLangues()->GetItems(), QStringList({u"Français"_s, u"English"_s}));
  EXPECT_EQ(Fiche->GetLangues()->GetItemIndex(), -1);
  EXPECT_FALSE(Fiche->GetBoutonValider()->GetEnabled());
  Fiche->GetLangues()->SetItemIndex(1);
  // The handler is called by hand, so the test does not depend on SetItemIndex raising it.
  Fiche->GetLangues()->OnChange(Fiche->GetLangues());
  ASSERT_TRUE(Fiche->GetBoutonValider()->GetEnabled());
  Fiche->GetBoutonValider()->Click();
  EXPECT_EQ(Fiche->GetModalResult(), mrOk);
  // Starts at 0, so 0x0409 can only come from the read.
  Word Langue = 0;
  ASSERT_TRUE(LireLangueRegistre(false, Exe, Langue));
  EXPECT_EQ(Langue, 0x0409);
}

// An active definition counts as a choice already made: its row is selected and "Valider" is
// enabled without any OnChange.
TEST(ChoixLangue, LaDefinitionActiveEstChoisie) {
  ApplicationWidgets();
  // A copy, since the shared table is const and the other test needs it with no active entry.
  TypeDefinitionsLangues Actives = Langues;
  Actives[1].Actif = true;
  const TPossede<TFicheChoixLangue> Fiche(new TFicheChoixLangue(nullptr, Actives, u"KIV"_s, u"/x"_s));
  EXPECT_EQ(Fiche->GetLangues()->GetItemIndex(), 1);
  EXPECT_TRUE(Fiche->GetBoutonValider()->GetEnabled());
}
