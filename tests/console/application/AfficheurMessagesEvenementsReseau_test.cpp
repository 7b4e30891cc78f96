// The network event messages: queued by kind, a lost connection once, shown one at a time.

#include "console/application/AfficheurMessagesEvenementsReseau.h"

#include "support/MessagesEssai.h"

TEST(AfficheurMessagesEvenementsReseau, UneDeconnexionAttendueMaisChaqueDelogin) {
  TJournalMessages Messages;
  const IRef<TAfficheurMessagesEvenementsReseau> Afficheur(::Creer<TAfficheurMessagesEvenementsReseau>(false));
  using enum TypeGenreMessageReseau;
  for (const String& Texte : {u"coupé 1"_s, u"coupé 2"_s})
    Afficheur->SignalerMessage(GM_Deconnexion, u"10.0.0.1"_s, 8193, Texte, u"Connexion"_s, {});
  for (const String& Texte : {u"délogué 1"_s, u"délogué 2"_s})
    Afficheur->SignalerMessage(GM_Delogin, u"10.0.0.1"_s, 8193, Texte, u"Session"_s, {});
  EXPECT_EQ(Afficheur->NombreMessages(GM_Deconnexion), 1);
  for (Integer I = 0; I < 2; ++I) {
    Afficheur->AfficherMessage(GM_Deconnexion, false);
    Afficheur->AfficherMessage(GM_Delogin, false);
  }
  Afficheur->AfficherMessage(GM_ReussiteTestConnexion, true);
  EXPECT_EQ(Messages.Journal,
            QStringList({u"coupé 1 | Connexion"_s, u"délogué 1 | Session"_s, u"délogué 2 | Session"_s}));
}
