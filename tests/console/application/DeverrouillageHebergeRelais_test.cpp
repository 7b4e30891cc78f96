// The console against the stand-in relay that says it unlocks as a hosted server, reached as a remote server:
// the question whether to unlock the user interface is not asked of it, since the login without password that
// would follow is only for a local peer; the console goes straight to the password dialog, whatever the order in
// which it learns the mode and comes to log in.

#include "serveurs/serveur/GestionServeurAdministre.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"
#include "vcl/formes/Forms.h"

namespace {

const String QuestionHebergement = u"Voulez-vous déverrouiller l'interface utilisateur ? | SPECIAL HEBERGEMENT !!!"_s;

// The console that answers the password dialog with the account's credentials, counting its openings; the
// run ends once the relay is reached and unlocked. It needs none of the stand-in's services.
class TConsoleHebergement final : public TBaseConsoleLogueeEssai {
  NORVIK_CLASSE(TConsoleHebergement, TBaseConsoleLogueeEssai);

  explicit TConsoleHebergement(const TCompteConsoleEssai& ACompte)
      : TBaseConsoleLogueeEssai([this, ACompte](TFormePrincipaleAdminServeur& AFenetre) {
          if (RepondreMotDePasseEssai(ACompte)) ++DialoguesMotDePasse;
          auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(AFenetre.GetEntiteCourante());
          return Serveur && Serveur->EstAccessible() && !Serveur->EstVerrouille();
        }) {}

  Integer DialoguesMotDePasse = 0;
};

using DeverrouillageHebergeRelaisEssai = ConsoleLogueeEssai;

}  // namespace

// Never asked of a remote relay, hosted or not; the password dialog opens once and unlocks the relay.
TEST_F(DeverrouillageHebergeRelaisEssai, PasDeQuestionPourUnRelaisDistant) {
  for (const bool Heberge : {true, false}) {
    SCOPED_TRACE(testing::Message() << "hébergé " << Heberge);
    QStringList Options{u"--comptes"_s, FichierComptes};
    if (Heberge) Options << u"--hebergement"_s;
    const TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisHeberge"_s, Options);
    // A console run takes the journal's handler away with its own: one journal per run.
    TJournalMessages Messages;
    Messages.Reponses = {mrYes};
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-AdminDistance"_s, u"-AdresseServeur"_s,
                                                           u"127.0.0.1"_s, u"-PortServeur"_s,
                                                           String::number(Relais.Port())});
    auto* const Console = new TConsoleHebergement(Compte);
    Console->Execute();
    EXPECT_TRUE(Console->Atteint);
    EXPECT_EQ(Console->DialoguesMotDePasse, 1);
    Console->Free();
    EXPECT_EQ(Messages.Journal.count(QuestionHebergement), 0) << Messages.Journal.join(u'\n').toStdString();
  }
}
