// The network event messages: queued by kind, a lost connection once, shown one at a time; the first message
// of a connection re-establishment held back until its end; the diagnosis button when a launcher is given.

#include "console/application/AfficheurMessagesEvenementsReseau.h"

#include "dialogues/dialogues/ZvNCheckBox.h"
#include "vcl/controles/StdCtrls.h"
#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"

namespace {

using enum TypeGenreMessageReseau;

// The second disconnection is dropped while the first still waits, whereas both logouts are
// queued. Displaying then takes one message of the requested kind per call, oldest first.
TEST(AfficheurMessagesEvenementsReseau, UneDeconnexionAttendueMaisChaqueDelogin) {
  TJournalMessages Messages;
  const IRef<TAfficheurMessagesEvenementsReseau> Afficheur(::Creer<TAfficheurMessagesEvenementsReseau>(false));
  for (const String& Texte : {u"coupé 1"_s, u"coupé 2"_s})
    Afficheur->SignalerMessage(GM_Deconnexion, u"10.0.0.1"_s, 8193, Texte, u"Connexion"_s, {});
  for (const String& Texte : {u"délogué 1"_s, u"délogué 2"_s})
    Afficheur->SignalerMessage(GM_Delogin, u"10.0.0.1"_s, 8193, Texte, u"Session"_s, {});
  EXPECT_EQ(Afficheur->NombreMessages(GM_Deconnexion), 1);
  // Two passes over queues of unequal length: the first shows "coupé 1" then "délogué 1"; the
  // second finds no disconnection left, shows nothing for it, and goes on to "délogué 2".
  for (Integer I = 0; I < 2; ++I) {
    Afficheur->AfficherMessage(GM_Deconnexion, false);
    Afficheur->AfficherMessage(GM_Delogin, false);
  }
  // No message of this kind was signalled, so the call must add nothing to the journal checked
  // below.
  Afficheur->AfficherMessage(GM_ReussiteTestConnexion, true);
  EXPECT_EQ(Messages.Journal,
            QStringList({u"coupé 1 | Connexion"_s, u"délogué 1 | Session"_s, u"délogué 2 | Session"_s}));
}

// The least a re-establishment can carry: the notifications need an information object, and this
// one answers with a null interlocutor.
class TInfosRetablissementEssai final : public TImplemente<TObjetInterfacable, IInfosRetablissementConnexion> {
  NORVIK_CLASSE(TInfosRetablissementEssai, TObjetInterfacable);

  TInfosRetablissementEssai() : TImplemente(true) {}
  IRef<IInterlocuteur> GetInterlocuteur() override { return nullptr; }

protected:
  ~TInfosRetablissementEssai() override = default;
};

// During a re-establishment only its first message is kept; it is signalled when the connection cannot come
// back, dropped otherwise; what comes after the end is queued as usual.
TEST(AfficheurMessagesEvenementsReseau, LePremierMessageDUnRetablissementAttendSaFin) {
  DeclarerMetaInfosGestionnaireInterlocuteurs();
  using enum TypeRaisonSortieModeRetablissementConnexion;
  // Delogins is the number of logouts queued at the end: the held one plus the later one makes 2
  // when reconnection is impossible; only the later one, 1, in the other cases.
  struct Cas {
    TypeRaisonSortieModeRetablissementConnexion Raison;
    Integer Delogins;
  };
  for (const Cas& C : {Cas{RSMRC_ReconnexionImpossible, 2}, Cas{RSMRC_Connecte, 1}, Cas{RSMRC_AbandonUtilisateur, 1}}) {
    const auto Notifieur = CreerInvocateurMultiple<IAbonneGestionRetablissementConnexion_>(
        TypeGestionExceptionInvocationMultiple::geiAbandonner);
    // Made before the entry is broadcast: the displayer subscribes as it is built, and would
    // otherwise miss the start of the re-establishment.
    const IRef<TAfficheurMessagesEvenementsReseau> Afficheur(
        ::Creer<TAfficheurMessagesEvenementsReseau>(false, nullptr, Notifieur));
    const IRef<IInfosRetablissementConnexion> Infos(::Creer<TInfosRetablissementEssai>());
    Notifieur.Diffuseur()->SurEntreeModeRetablissementConnexion(Infos, 30);
    // The order matters: the logout comes first and is the one held, so the disconnection after it
    // is lost. A held message is not counted as queued, hence both zeros.
    Afficheur->SignalerMessage(GM_Delogin, u"10.0.0.1"_s, 8193, u"délogué"_s, u"Session"_s, {});
    Afficheur->SignalerMessage(GM_Deconnexion, u"10.0.0.1"_s, 8193, u"coupé"_s, u"Connexion"_s, {});
    EXPECT_EQ(Afficheur->NombreMessages(GM_Delogin), 0);
    EXPECT_EQ(Afficheur->NombreMessages(GM_Deconnexion), 0);
    Notifieur.Diffuseur()->SurSortieModeRetablissementConnexion(C.Raison, Infos);
    Afficheur->SignalerMessage(GM_Delogin, u"10.0.0.1"_s, 8193, u"délogué après"_s, u"Session"_s, {});
    EXPECT_EQ(Afficheur->NombreMessages(GM_Delogin), C.Delogins) << int(C.Raison);
    // Zero whatever the reason: the disconnection was never held, so the end has nothing of that
    // kind to release.
    EXPECT_EQ(Afficheur->NombreMessages(GM_Deconnexion), 0);
  }
}

// The displayer unsubscribes when it goes: a later re-establishment reaches nobody.
TEST(AfficheurMessagesEvenementsReseau, LAbonnementFinitAvecLAfficheur) {
  DeclarerMetaInfosGestionnaireInterlocuteurs();
  const auto Notifieur = CreerInvocateurMultiple<IAbonneGestionRetablissementConnexion_>(
      TypeGestionExceptionInvocationMultiple::geiAbandonner);
  {
    // The block holds the only reference, so leaving it destroys the displayer and must bring the
    // subscriber count from 1 back to 0.
    const IRef<TAfficheurMessagesEvenementsReseau> Afficheur(
        ::Creer<TAfficheurMessagesEvenementsReseau>(false, nullptr, Notifieur));
    EXPECT_EQ(Notifieur.NombreAbonnes(), 1);
  }
  EXPECT_EQ(Notifieur.NombreAbonnes(), 0);
  // With a subscription left behind, this broadcast would call a destroyed object.
  Notifieur.Diffuseur()->SurEntreeModeRetablissementConnexion(::Creer<TInfosRetablissementEssai>(), 30);
}

class AfficheurDiagnosticEssai : public TEssaiBoucleApplication {};

// The diagnosis button is offered only with a launcher; a click closes the box and launches the diagnosis,
// closing the box does not.
TEST_F(AfficheurDiagnosticEssai, LeBoutonDeDiagnosticLanceLeDiagnostic) {
  const TypeOptionsMessageReseau AvecBouton{TypeOptionMessageReseau::omrAvecBoutonDiagReseau};
  for (const bool Clic : {true, false}) {
    // Declared before the displayer, whose launcher writes to it by reference, so that it outlives
    // it.
    QList<bool> Lancements;
    const IRef<TAfficheurMessagesEvenementsReseau> Afficheur(::Creer<TAfficheurMessagesEvenementsReseau>(
        false, [&Lancements](bool AValeur) { Lancements.append(AValeur); }));
    Afficheur->SignalerMessage(GM_Deconnexion, u"10.0.0.1"_s, 8193, u"coupé"_s, u"Connexion"_s, AvecBouton);
    bool Ouverte = false;
    // Set up before the display call, during which the box opens. Ouverte proves that this handler
    // ran; without it, a box that never opened would skip the checks inside unnoticed.
    QuandModaleOuverte<TZvInformationNCheckBox>([&](TZvInformationNCheckBox& ABoite) {
      Ouverte = true;
      EXPECT_EQ(ABoite.NCheckBox().GetTitreMessage(), u"Connexion"_s);
      EXPECT_EQ(ABoite.NCheckBox().GetTexteMessage(), u"coupé"_s);
      auto* const Bouton = dynamic_cast<TButtonControl*>(ABoite.NCheckBox().Controle(NomBoutonDiagnosticReseau));
      ASSERT_NE(Bouton, nullptr);
      if (Clic) Bouton->Click();
    });
    Afficheur->AfficherMessage(GM_Deconnexion, false);
    EXPECT_TRUE(Ouverte);
    // A click must launch once, with false as argument; no click leaves the list empty.
    EXPECT_EQ(Lancements, Clic ? QList<bool>{false} : QList<bool>{}) << Clic;
  }
  // Created only after the loop, which works on the real box; from here the message is read as
  // text.
  TJournalMessages Messages;
  // The option still asks for the button, so the absent launcher is the only difference from the
  // loop.
  const IRef<TAfficheurMessagesEvenementsReseau> SansLanceur(::Creer<TAfficheurMessagesEvenementsReseau>(false));
  SansLanceur->SignalerMessage(GM_Deconnexion, u"10.0.0.1"_s, 8193, u"coupé"_s, u"Connexion"_s, AvecBouton);
  SansLanceur->AfficherMessage(GM_Deconnexion, false);
  EXPECT_EQ(Messages.Journal, QStringList({u"coupé | Connexion"_s}));
}

}  // namespace
