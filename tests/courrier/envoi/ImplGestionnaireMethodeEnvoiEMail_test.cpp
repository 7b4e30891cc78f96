/*
 * Registers fake builders with the sending-method manager and checks which one it asks and which
 * one builds. A fake builder accepts a single server name and keeps both the number of questions
 * it got and the method it made, so a test sees the manager's choice from the outside. The same
 * manager is then asked for converters and for a protection, which need no builder.
 */
#include "courrier/envoi/ImplGestionnaireMethodeEnvoiEMail.h"

#include "MethodeEnvoiEssai.h"
#include "courrier/envoi/ConstructeurMethodeEnvoiEMail.h"
#include "courrier/envoi/ImplConvertisseurEMail.h"

#include <gtest/gtest.h>

namespace {

// Accepts the settings whose server it names, and counts how often it is asked.
class TConstructeurEssai final : public TConstructeurMethodeEnvoiEMail {
  NORVIK_CLASSE(TConstructeurEssai, TConstructeurMethodeEnvoiEMail);

  explicit TConstructeurEssai(const String& AServeur) : FServeur(AServeur) {}

  bool PeutConstruire(const TypeParametresSmtp& AParametres) override {
    // Counted before the comparison, so a refusal counts as a question too.
    ++NombreQuestions;
    return AParametres.ConfigSmtp.NomServeur == FServeur;
  }
  IRef<IMethodeEnvoiEMail> Construire(const TypeParametresSmtp& /*AParametres*/) override {
    // Kept so that the test can compare addresses: the manager must hand back this very object.
    Construite = Creer<TMethodeEnvoiEssai>();
    return Construite;
  }

  Integer NombreQuestions = 0;
  IRef<IMethodeEnvoiEMail> Construite;

private:
  const String FServeur;
};

TypeParametresSmtp ParametresDe(const String& AServeur) {
  TypeParametresSmtp Parametres;
  Parametres.ConfigSmtp.NomServeur = AServeur;
  return Parametres;
}

TEST(GestionnaireMethodeEnvoiEMail, LePremierConstructeurQuiAccepteConstruitSeul) {
  const IRef<IGestionnaireMethodeEnvoiEMail> Gestionnaire =
      Creer<TGestionnaireMethodeEnvoiEMail>(Creer<TInstanciateurConvertisseurStandard>(), nullptr);
  const IRef<TConstructeurEssai> AutreServeur = Creer<TConstructeurEssai>(u"autre"_s);
  const IRef<TConstructeurEssai> Premier = Creer<TConstructeurEssai>(u"smtp"_s);
  const IRef<TConstructeurEssai> Second = Creer<TConstructeurEssai>(u"smtp"_s);
  // The order of registration matters: the refusing builder comes first, and two that accept the
  // same server follow.
  Gestionnaire->AjouterConstructeur(AutreServeur);
  Gestionnaire->AjouterConstructeur(Premier);
  Gestionnaire->AjouterConstructeur(Second);

  const IRef<IMethodeEnvoiEMail> Methode = Gestionnaire->GetMethodeEnvoiEMail(ParametresDe(u"smtp"_s));
  EXPECT_EQ(Methode.Get(), Premier->Construite.Get());
  EXPECT_EQ(AutreServeur->NombreQuestions, 1);
  // The search stops at the first builder that accepts, so this one is not even asked.
  EXPECT_EQ(Second->NombreQuestions, 0);

  EXPECT_FALSE(Gestionnaire->GetMethodeEnvoiEMail(ParametresDe(u"inconnu"_s)));
}

TEST(GestionnaireMethodeEnvoiEMail, ConvertisseurEtProtection) {
  const IRef<IGestionnaireMethodeEnvoiEMail> Gestionnaire =
      Creer<TGestionnaireMethodeEnvoiEMail>(Creer<TInstanciateurConvertisseurStandard>(), nullptr);
  const IRef<IConvertisseurEMail> Convertisseur = Gestionnaire->GetConvertisseurEMail(ParametresDe(u"smtp"_s));
  ASSERT_TRUE(Convertisseur);
  // Convertisseur still holds the first converter here, so a different address does mean a second
  // object.
  EXPECT_NE(Convertisseur.Get(), Gestionnaire->GetConvertisseurEMail(ParametresDe(u"smtp"_s)).Get());
  // Without a protection instantiator, no run is protected.
  EXPECT_FALSE(Gestionnaire->GetProtectionEnvoi(ParametresDe(u"smtp"_s)));
}

}  // namespace
