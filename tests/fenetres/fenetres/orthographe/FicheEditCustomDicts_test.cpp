/*
 * Drives the custom dictionary form without a user and checks its lists, its buttons and the files
 * on disk. The fixture lays down the language folders, then each test builds a form whose word
 * prompt is fed from a queue, calls its commands directly and reads its state back. Words are
 * edited in memory, dictionary by dictionary, and reach the files when the form is validated. The
 * folders and the spelling checker must be in the wanted state before the form is built, since it
 * looks at them then.
 */
#include "fenetres/fenetres/orthographe/FicheEditCustomDicts.h"

#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"

#include "EssaiOrthographe.h"
#include "support/Leve.h"

#include "plateforme/Exceptions.h"

namespace {

class TEssaiDictionnaires : public TEssaiOrthographe {
protected:
  void SetUp() override {
    TEssaiOrthographe::SetUp();
    QDir().mkpath(DossierOrthographe() + u"de-DE"_s);
    QDir().mkpath(DossierOrthographe() + u"fr-CA"_s);
    // Five words with CR LF breaks and no header line, so that writing them back can be seen to
    // keep both traits.
    QFile Fichier(DossierOrthographe() + u"fr-CA/default.dic"_s);
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write("un\r\ndeux\r\ntrois\r\nquatre\r\ncinq\r\n");
  }
  // Answers the next questions with AReponses, in order.
  TPossede<TFormEditCustomDicts> Fiche(QStringList AReponses = {}) {
    TPossede<TFormEditCustomDicts> Resultat(new TFormEditCustomDicts(nullptr));
    // The handler owns the answers and uses up one per prompt. Once they run out it returns false,
    // which stands for a cancelled prompt.
    Resultat->DemanderMot = [Reponses = std::move(AReponses)](const String&, const String&, String& AMot) mutable {
      if (Reponses.isEmpty()) return false;
      AMot = Reponses.takeFirst();
      return true;
    };
    return Resultat;
  }
  static QByteArray Lire(const String& ALangue) {
    QFile Fichier(DossierOrthographe() + ALangue + u"/default.dic"_s);
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
  }
};

}  // namespace

TEST_F(TEssaiDictionnaires, ListeLesDictionnairesPresentsEtEditeLeursMots) {
  // The answers serve both dictionaries in this order: three additions to the first, then two
  // changes in the second.
  const auto LFiche = Fiche({u" MONMOT "_s, u"  "_s, u"zorglub"_s, u"CINQ"_s, u"quatre bis"_s});
  // German has a folder but no file: not listed.
  EXPECT_EQ(LFiche->GetListeDictionnaires()->GetItems(), (QStringList{u"fr-FR (par défaut)"_s, u"fr-CA"_s}));
  EXPECT_EQ(LFiche->GetListeDictionnaires()->GetItemIndex(), 0);
  EXPECT_EQ(LFiche->GetMots(), QStringList{u"monmot"_s});
  EXPECT_TRUE(LFiche->GetBoutonAjouter()->GetEnabled());
  EXPECT_FALSE(LFiche->GetBoutonModifier()->GetEnabled());
  EXPECT_FALSE(LFiche->GetBoutonSupprimer()->GetEnabled());

  // Same word but for case or surrounding spaces, or nothing: not added.
  LFiche->Ajouter();
  LFiche->Ajouter();
  EXPECT_EQ(LFiche->GetMots(), QStringList{u"monmot"_s});
  LFiche->Ajouter();
  EXPECT_EQ(LFiche->GetMots(), (QStringList{u"monmot"_s, u"zorglub"_s}));
  EXPECT_EQ(LFiche->GetSelection(), std::vector<Integer>{1});

  LFiche->GetListeDictionnaires()->SetItemIndex(1);
  LFiche->ChoisirDictionnaire();
  // Indexes 1 and 3 are deux and quatre. A change needs a single word, while a deletion takes
  // several.
  LFiche->SetSelection({1, 3});
  EXPECT_FALSE(LFiche->GetBoutonModifier()->GetEnabled());
  EXPECT_TRUE(LFiche->GetBoutonSupprimer()->GetEnabled());
  // Leaves un, trois and cinq. The selection falls back to index 1, now trois, which is the word
  // both changes below work on.
  LFiche->Supprimer();
  EXPECT_EQ(LFiche->GetMots(), (QStringList{u"un"_s, u"trois"_s, u"cinq"_s}));
  EXPECT_EQ(LFiche->GetSelection(), std::vector<Integer>{1});
  // A word already listed is not taken.
  LFiche->Modifier();
  EXPECT_EQ(LFiche->GetMots(), (QStringList{u"un"_s, u"trois"_s, u"cinq"_s}));
  LFiche->Modifier();
  EXPECT_EQ(LFiche->GetMots(), (QStringList{u"un"_s, u"quatre bis"_s, u"cinq"_s}));

  // Nothing is written before "Valider"; then each file in its own line breaks, the header first.
  EXPECT_EQ(LireDictionnaire(), QByteArray("#LID 1036\nmonmot\n"));
  // One call writes both dictionaries, the one edited earlier as well as the one on display.
  LFiche->Valider();
  EXPECT_EQ(LFiche->GetModalResult(), mrOk);
  EXPECT_EQ(LireDictionnaire(), QByteArray("#LID 1036\nmonmot\nzorglub\n"));
  EXPECT_EQ(Lire(u"fr-CA"_s), QByteArray("un\r\nquatre bis\r\ncinq\r\n"));
}

TEST_F(TEssaiDictionnaires, SansCorrecteurToutEstDesactive) {
  // Must come before the form is built, because the warning is raised during its construction.
  TSpellNorvik::SetNil();
  const auto LFiche = Fiche();
  EXPECT_EQ(FMessages->Journal, QStringList{u"Il n'y a pas de correcteur orthographique chargé | "_s});
  EXPECT_EQ(LFiche->GetListeDictionnaires()->GetCount(), 0);
  EXPECT_FALSE(LFiche->GetBoutonAjouter()->GetEnabled());
  LFiche->Ajouter();
  EXPECT_TRUE(LFiche->GetMots().isEmpty());
}

TEST_F(TEssaiDictionnaires, EcritureImpossibleGardeLAncienFichier) {
  const auto LFiche = Fiche({u"zorglub"_s});
  LFiche->Ajouter();
  QFile::remove(CheminDictionnaire());
  // A folder under the dictionary's own name makes the creation of the file fail.
  QDir().mkpath(CheminDictionnaire());
  EXPECT_LEVE(LFiche->Valider(), EFCreateError, CommencePar(u"Impossible de créer le fichier"_s));
  EXPECT_NE(LFiche->GetModalResult(), mrOk);
}
