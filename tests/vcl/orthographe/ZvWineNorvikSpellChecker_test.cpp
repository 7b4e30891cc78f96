/*
 * Checks the spell checker's two outcomes: the Wine one finds nothing, hands out no dictionaries
 * and refuses to be switched on, while the factory returns an active checker when Hunspell is
 * available.
 */
#include "vcl/orthographe/ZvWineNorvikSpellChecker.h"

#include "application/orthographe/ZvMSNorvikSpellChecker.h"

#include "support/Environnement.h"
#include "support/MessagesEssai.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(ZvWineNorvikSpellChecker, NeTrouveRienEtNeSActivePas) {
  const TJournalMessages Messages;
  const IRef<INorvikSpellChecker> Correcteur(Creer<TWineNorvikSpellChecker>());
  // Seeded with one entry, so a size still at 1 after the call shows that the list was neither
  // emptied nor extended.
  TListeErreursOrthographe Erreurs{{}};
  EXPECT_FALSE(Correcteur->Verifier(u"ortografe"_s, Erreurs));
  EXPECT_EQ(Erreurs.size(), 1u);
  TListeDictionnaires Liste;
  // Starts non-null, so the nullptr expected below can only come from the call resetting the
  // caller's pointer.
  TListeDictionnaires* Dictionnaires = &Liste;
  EXPECT_FALSE(Correcteur->GetDictionnaires(Dictionnaires));
  EXPECT_EQ(Dictionnaires, nullptr);
  Correcteur->SetLangue(u"fr-FR"_s);
  EXPECT_EQ(Correcteur->GetLangue(), u"fr-FR"_s);
  EXPECT_TRUE(Correcteur->GetNomLangue().isEmpty());
  Correcteur->SetActif(false);
  // Switching off must stay silent; checking before SetActif(true) ties the single logged message
  // to the refused activation.
  EXPECT_TRUE(Messages.Journal.isEmpty());
  Correcteur->SetActif(true);
  EXPECT_FALSE(Correcteur->GetActif());
  EXPECT_EQ(Messages.Journal, QStringList{u"Le correcteur orthographique n'est pas activable sur votre système. | "_s});
}

// hunspell-fr is installed here: the Hunspell checker is chosen, which starts switched on.
TEST(ZvWineNorvikSpellChecker, HunspellChoisiQuandUnDictionnaireEstInstalle) {
  const TEnvironnementPrive Environnement;
  const TVariableEnvironnement Donnees("XDG_DATA_HOME", QFile::encodeName(Environnement.Chemin(u"donnees"_s)));
  // Stops the test here, so a missing dictionary isn't reported as an inactive checker.
  ASSERT_TRUE(HunspellDisponible());
  EXPECT_TRUE(CreerCorrecteurOrthographe()->GetActif());
}
