/*
 * Opens the security editor on SDDL texts, acts on it as a user would and compares the text handed
 * back. Editer queues the actions, then blocks in the editor's modal loop, where they run; the
 * text goes in and comes out through the same reference, and the result tells whether it changed.
 * The tests cover unchanged texts, the display, edits with the exact text they give, added
 * accounts and a malformed text.
 */
#include "gui/securite/EditeurSddl.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "listes/listes/composant/ZvSkinListe.h"

#include "plateforme/Exceptions.h"
#include "support/BoucleApplicationEssai.h"
#include "support/Leve.h"
#include "support/MessagesEssai.h"
#include "support/SourisEssai.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace {

// The rights of a URL reservation.
const QList<TypeDroitAcces> DroitsReservation{{0x20000000, u"Écouter"_s}, {0x40000000, u"Déléguer"_s}};
// Positions in DroitsReservation, also used to pick the editor's check boxes. In the texts below,
// Ecouter, 0x20000000, is written GX and Deleguer, 0x40000000, is GW.
constexpr Integer Ecouter = 0;
constexpr Integer Deleguer = 1;

class EditeurSddl : public TEssaiBoucleApplication {
protected:
  // Opens the editor on ATexte; AActions runs on it from the modal loop, as the user would act.
  bool Editer(String& ATexte, std::function<void(TEditeurSddl&)> AActions) {
    QTimer::singleShot(0, [AActions = std::move(AActions)] {
      auto* const Editeur = dynamic_cast<TEditeurSddl*>(QApplication::activeModalWidget());
      ASSERT_NE(Editeur, nullptr);
      QApplication::processEvents();
      AActions(*Editeur);
      if (Editeur->isVisible() && Editeur->GetModalResult() == mrNone) Editeur->Close();
    });
    return TEditeurSddl::EditerSecurite(u"http://+:8080/"_s, ATexte, DroitsReservation);
  }

  TJournalMessages FMessages;
};

// Closed without change, or cancelled after changes, the editor hands back the very text it was given.
TEST_F(EditeurSddl, FermeSansChangement) {
  const String Textes[] = {
      u"D:NO_ACCESS_CONTROL"_s,
      u"O:BAG:SYD:PAI(A;;GXGW;;;S-1-1-0)(D;;GW;;;BU)(A;CIID;GA;;;SY)S:AI(AU;SA;GA;;;WD)"_s,
      u"D:(A;;0x20000001;;;S-1-5-21-1-2-3-1001)(A;;RPGX;;;WD)"_s,
      u""_s,
  };
  for (const String& Original : Textes)
    for (const bool Valider : {true, false}) {
      String Texte = Original;
      const bool Change = Editer(Texte, [&](TEditeurSddl& AEditeur) {
        // The refusal is ticked only before a cancel, to show that the change is dropped. A text
        // that lists no account has nothing to tick and is just cancelled.
        if (!Valider && !AEditeur.GetComptes().isEmpty()) Cliquer(*AEditeur.GetCaseRefuser(Deleguer));
        Cliquer(Valider ? *AEditeur.GetBoutonValider() : *AEditeur.GetBoutonAnnuler());
      });
      EXPECT_FALSE(Change) << Original.toStdString();
      // The comparison is exact: S-1-1-0 must not come back as WD, nor 0x20000001 lose the bit
      // that no check box shows.
      EXPECT_EQ(Texte, Original);
    }
}

// What the editor shows of a text: accounts in French or as their SID, the chosen account's rights, the
// null-DACL notice.
TEST_F(EditeurSddl, Affichage) {
  String Texte = u"D:(A;;GX;;;S-1-1-0)(D;;GW;;;S-1-1-0)(A;;GW;;;S-1-5-21-7)(A;ID;GA;;;SY)"_s;
  QStringList Comptes, Etats;
  String Titre, Droits;
  bool Notice = true;
  Editer(Texte, [&](TEditeurSddl& AEditeur) {
    Titre = AEditeur.GetCaption();
    Notice = AEditeur.GetLibelleDaclNulle()->GetVisible();
    Comptes = AEditeur.GetComptes();
    // Two digits for each right, allowed then refused. The first account has GX allowed and GW
    // denied, hence 10 and 01; the second has only GW allowed, hence 00 and 10. The SY entry
    // carries the inherited flag ID and its account is not listed.
    for (const Integer Compte : {0, 1}) {
      AEditeur.ChoisirCompte(Compte);
      if (Compte == 0) Droits = AEditeur.GetLibelleDroits()->GetCaption();
      for (const Integer Droit : {Ecouter, Deleguer})
        Etats << u"%1%2"_s.arg(AEditeur.GetCaseAutoriser(Droit)->GetChecked())
                     .arg(AEditeur.GetCaseRefuser(Droit)->GetChecked());
    }
  });
  EXPECT_EQ(Titre, u"Autorisations pour http://+:8080/"_s);
  EXPECT_FALSE(Notice);
  EXPECT_EQ(Comptes, QStringList({u"S-1-1-0"_s, u"S-1-5-21-7"_s}));
  EXPECT_EQ(Droits, u"Autorisations pour Tout le monde :"_s);
  EXPECT_EQ(Etats, QStringList({u"10"_s, u"01"_s, u"00"_s, u"10"_s}));
}

TEST_F(EditeurSddl, Modifications) {
  struct LCas {
    const char* Nom;
    String Texte;
    std::function<void(TEditeurSddl&)> Actions;
    String Attendu;
  };
  const LCas Cas[] = {
      {"autoriser un second droit", u"D:(A;;GX;;;WD)"_s,
       [](TEditeurSddl& AEditeur) { Cliquer(*AEditeur.GetCaseAutoriser(Deleguer)); }, u"D:(A;;GXGW;;;WD)"_s},
      {"refuser passe avant les autorisations", u"D:(A;;GX;;;WD)(A;;GW;;;BU)"_s,
       [](TEditeurSddl& AEditeur) {
         // The first account is chosen at opening, so BU, at 1, must be chosen explicitly. Its new
         // refusal goes to the head of the list, while its own GW permission stays.
         AEditeur.ChoisirCompte(1);
         Cliquer(*AEditeur.GetCaseRefuser(Ecouter));
       },
       u"D:(D;;GX;;;BU)(A;;GX;;;WD)(A;;GW;;;BU)"_s},
      {"décocher retire le droit", u"O:BAD:(A;;GXGW;;;WD)S:(AU;SA;GA;;;WD)"_s,
       [](TEditeurSddl& AEditeur) { Cliquer(*AEditeur.GetCaseAutoriser(Ecouter)); },
       u"O:BAD:(A;;GW;;;WD)S:(AU;SA;GA;;;WD)"_s},
      {"refuser remplace l'autorisation", u"D:(A;;GX;;;WD)"_s,
       [](TEditeurSddl& AEditeur) { Cliquer(*AEditeur.GetCaseRefuser(Ecouter)); }, u"D:(D;;GX;;;WD)"_s},
      {"compte ajouté par son nom sur une DACL nulle", u"D:NO_ACCESS_CONTROL"_s,
       [](TEditeurSddl& AEditeur) {
         // Stands in for the prompt; returning true accepts the name. Spaces and case are ignored,
         // since the account comes out as WD.
         AEditeur.DemanderCompte = [](String& ACompte) {
           ACompte = u" tout le monde "_s;
           return true;
         };
         Cliquer(*AEditeur.GetBoutonAjouter());
         // The account just added is the chosen one, so the tick applies to it and the null DACL
         // becomes a list with one entry.
         Cliquer(*AEditeur.GetCaseAutoriser(Ecouter));
       },
       u"D:(A;;GX;;;WD)"_s},
      {"compte supprimé", u"D:(A;;GX;;;WD)(A;;GW;;;S-1-5-21-7)(A;ID;GA;;;SY)"_s,
       [](TEditeurSddl& AEditeur) { Cliquer(*AEditeur.GetBoutonSupprimer()); },
       u"D:(A;;GW;;;S-1-5-21-7)(A;ID;GA;;;SY)"_s},
  };
  for (const LCas& C : Cas) {
    String Texte = C.Texte;
    const bool Change = Editer(Texte, [&](TEditeurSddl& AEditeur) {
      C.Actions(AEditeur);
      Cliquer(*AEditeur.GetBoutonValider());
    });
    EXPECT_TRUE(Change) << C.Nom;
    EXPECT_EQ(Texte, C.Attendu) << C.Nom;
  }
  EXPECT_TRUE(FMessages.Journal.isEmpty());
}

// An account already listed is chosen again; an unknown one is refused with a message.
TEST_F(EditeurSddl, AjoutDeComptes) {
  String Texte = u"D:(A;;GX;;;WD)"_s;
  QStringList Comptes;
  Integer Choisi = -1;
  Editer(Texte, [&](TEditeurSddl& AEditeur) {
    for (const String& Saisie : {u"inconnu"_s, u"S-1-1-0"_s, u"S-1-5-21-9"_s}) {
      AEditeur.DemanderCompte = [Saisie](String& ACompte) {
        ACompte = Saisie;
        return true;
      };
      AEditeur.AjouterCompte();
      // S-1-1-0 is the same account as WD, already listed at 0, so that entry is chosen and none
      // is added. The choice is read at once because the next account added takes it.
      if (Saisie == u"S-1-1-0"_s) Choisi = AEditeur.GetCompteChoisi();
    }
    Comptes = AEditeur.GetComptes();
  });
  EXPECT_EQ(FMessages.Journal, QStringList({u"\"inconnu\" n'est ni un compte connu ni un SID. | Ajouter un compte"_s}));
  EXPECT_EQ(Choisi, 0);
  EXPECT_EQ(Comptes, QStringList({u"WD"_s, u"S-1-5-21-9"_s}));
  EXPECT_EQ(Texte, u"D:(A;;GX;;;WD)"_s);
}

// A malformed text opens nothing and leaves the caller's text as it was.
TEST_F(EditeurSddl, TexteInvalide) {
  String Texte = u"D:(A;;GX;;;XX)"_s;
  // No actions are queued, as the error must come before any dialog opens. Position 3, counted
  // from zero, is the A that starts the faulty entry, not the XX itself.
  EXPECT_LEVE(TEditeurSddl::EditerSecurite(u"u"_s, Texte, DroitsReservation), Exception,
              u"Le texte de sécurité \"D:(A;;GX;;;XX)\" est invalide : compte inconnu à la position 3"_s);
  EXPECT_EQ(Texte, u"D:(A;;GX;;;XX)"_s);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
