// The console against the stand-in relay that says it unlocks as a hosted server: the first login to it asks
// whether to unlock the user interface, whatever the order in which the console learns the mode and comes to
// log in; either answer goes on to the login, which the stand-in grants with a password only.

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

// Asked once, only of a hosted relay; Yes and No both lead to the password dialog and to an unlocked relay.
TEST_F(DeverrouillageHebergeRelaisEssai, LaQuestionDuServeurHeberge) {
  struct TCasHebergement {
    bool Heberge;
    Integer Reponse;
  };
  for (const TCasHebergement Cas :
       {TCasHebergement{true, mrYes}, TCasHebergement{true, mrNo}, TCasHebergement{false, mrYes}}) {
    SCOPED_TRACE(testing::Message() << "hébergé " << Cas.Heberge << ", réponse " << Cas.Reponse);
    QStringList Options{u"--comptes"_s, FichierComptes};
    if (Cas.Heberge) Options << u"--hebergement"_s;
    const TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisHeberge"_s, Options);
    // A console run takes the journal's handler away with its own: one journal per run.
    TJournalMessages Messages;
    Messages.Reponses = {Cas.Reponse};
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-AdminDistance"_s, u"-AdresseServeur"_s,
                                                           u"127.0.0.1"_s, u"-PortServeur"_s,
                                                           String::number(Relais.Port())});
    auto* const Console = new TConsoleHebergement(Compte);
    Console->Execute();
    EXPECT_TRUE(Console->Atteint);
    EXPECT_EQ(Console->DialoguesMotDePasse, 1);
    Console->Free();
    EXPECT_EQ(Messages.Journal.count(QuestionHebergement), Cas.Heberge ? 1 : 0)
        << Messages.Journal.join(u'\n').toStdString();
  }
}
