#include "application/CreationContexteExecution.h"

#include "noyau/systeme/LigneDeCommande.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreContexteExecution;

class CreationContexteExecution : public ::testing::Test {
protected:
  static void LigneDeCommande(const QStringList& AParametres) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/kiv/Admin-é"_s} + AParametres);
  }
  void TearDown() override { TLigneDeCommande::DefinirParametresSysteme(std::nullopt); }
};

}  // namespace

TEST_F(CreationContexteExecution, Identifiant) {
  const String Defaut = u"{AAECDDC4-2F40-DD7E-67C8-EA1FE78F527A}"_s;
  const struct {
    QStringList Parametres;
    const char* Donne;
    bool DefautCalcule;
    const char* Attendu;
  } Cas[] = {
      {{u"-Contexte"_s, u"serveur-1"_s}, "", false, "serveur-1"},
      {{u"-Contexte"_s, u"serveur-1"_s}, "donne", false, "donne"},
      {{}, "", true, "{AAECDDC4-2F40-DD7E-67C8-EA1FE78F527A}"},
      // A switch without its value counts as absent.
      {{u"-Contexte"_s, u"-autre"_s}, "", true, "{AAECDDC4-2F40-DD7E-67C8-EA1FE78F527A}"},
  };
  for (const auto& LCas : Cas) {
    LigneDeCommande(LCas.Parametres);
    const IRef<IContexteExecution> Contexte =
        CreerContexteExecution(u"Contexte"_s, GCE_Serveur, QString::fromUtf8(LCas.Donne), LCas.DefautCalcule, false);
    ASSERT_TRUE(Contexte) << LCas.Attendu;
    EXPECT_EQ(Contexte->GetIdentifiant(), QString::fromUtf8(LCas.Attendu));
    EXPECT_EQ(Contexte->GetGenre(), GCE_Serveur);
  }
  EXPECT_EQ(IdentifiantParDefautExecutable(), Defaut);
}

TEST_F(CreationContexteExecution, Absent) {
  LigneDeCommande({});
  EXPECT_FALSE(CreerContexteExecution(u"Contexte"_s, GCE_Planning, {}, false, true));
  EXPECT_LEVE(CreerContexteExecution(u"Contexte"_s, GCE_Planning, {}, false, false), Exception,
              CreationContexteExecution_RS_ParametresManquants.Chaine());
}
