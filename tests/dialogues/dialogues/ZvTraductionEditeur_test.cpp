/*
 * Checks the help service, which turns an identifier into a dialog described by a resource, shows
 * it and returns its answer. Showing is modal and blocks, so the tests first post a zero-delay
 * callback, the pilot, which runs inside the modal loop, notes what it sees in FVu and clicks a
 * button to close the box. The last two tests also register the service in the extension
 * dictionary, through which title panels and message boxes reach it, and take it out again when
 * they end.
 */
#include "dialogues/dialogues/ZvTraductionEditeur.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvMessages.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Leve.h"
#include "support/MessagesEssai.h"

#include <QTimer>

namespace {

using enum TZvBDBouton;

class ZvTraductionEditeur : public TEssaiBoucleApplication {
protected:
  // What the pilot saw of the box. It stays empty when no box opened, which is why the loops reset
  // it before each case.
  struct TVu {
    String Classe;
    String Titre;
    TZvBDBoutons Boutons;
  };

  // Shows the help of AIdentifiant, noting the box and closing it with its last button.
  Integer Afficher(const String& AIdentifiant) {
    // Queued before the blocking call below; posted after it, nothing would close the box.
    QTimer::singleShot(0, [this] {
      auto* const Boite = dynamic_cast<TZvCustomBoiteDeDialogue*>(QApplication::activeModalWidget());
      if (!Boite) return;
      FVu.Classe = Boite->ClassName();
      // A message box carries its title in its title panel, other dialogs in their window caption.
      auto* const Message = dynamic_cast<TZvCustomMessage*>(Boite);
      FVu.Titre = Message ? Message->GetPanelTitre()->GetCaption() : Boite->GetCaption();
      FVu.Boutons = Boite->GetBoutons();
      // Keeps the last button in the set's own order. For {ZvBCancel, ZvBOK} that is ZvBOK, hence
      // the mrOk expected for that box.
      TZvBDBouton Dernier = ZvBAucun;
      for (const TZvBDBouton Bouton : Boite->GetBoutons())
        Dernier = Bouton;
      Boite->GetBouton(Dernier)->Click();
    });
    // Returns after the pilot's click if a box opened. Otherwise it returns at once with the pilot
    // still queued, where it could act on the box of the next call.
    const Integer Resultat = FService->AfficherAide(AIdentifiant);
    // Nothing shown: the pilot runs now, finding no box.
    QCoreApplication::processEvents();
    return Resultat;
  }

  const IRef<IMonsieurFiche> FService{Creer<TMonsieurFiche>()};
  // Read by the test which expects that nothing is reported to the user.
  TJournalMessages FMessages;
  TVu FVu;
};

TEST_F(ZvTraductionEditeur, BoitesDecritesParLesRessources) {
  struct LCas {
    const char16_t* Ressource;
    const char16_t* Classe;
    const char16_t* Titre;
    TZvBDBoutons Boutons;
    Integer Reponse;
  };
  // Three of the four resources end as a TZvMrFiche with ZvBFermer alone, whose click answers mrOk
  // just as ZvBOK does.
  const LCas Cas[] = {
      {u"AideSansType", u"TZvMrFiche", u"Les comptes", {ZvBFermer}, mrOk},
      {u"AideGenerale", u"TZvBoiteDeDialogueGenerale", u"Suppression", {ZvBCancel, ZvBOK}, mrOk},
      {u"AideMalFormee", u"TZvMrFiche", u"", {ZvBFermer}, mrOk},
      // A title that is not a text ends the reading there: the kind after it is not read.
      {u"AideTitreIllisible", u"TZvMrFiche", u"", {ZvBFermer}, mrOk},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(QString::fromUtf16(C.Ressource).toStdString());
    FVu = {};
    EXPECT_EQ(Afficher(QString::fromUtf16(C.Ressource)), C.Reponse);
    EXPECT_EQ(FVu.Classe, QString::fromUtf16(C.Classe));
    EXPECT_EQ(FVu.Titre, QString::fromUtf16(C.Titre));
    EXPECT_EQ(FVu.Boutons, C.Boutons);
  }
  // The title is read without opening a box. An empty resource gives an empty title, whereas an
  // absent one raises, as the next test shows.
  EXPECT_EQ(FService->GetTitreAide(u"AideGenerale"_s), u"Suppression"_s);
  EXPECT_EQ(FService->GetTitreAide(u"AideVide"_s), String());
}

// Nothing to show answers 0 without a word; only the title's look-up lets a missing resource raise.
TEST_F(ZvTraductionEditeur, RienAAfficher) {
  for (const String& Identifiant : {String(), u"AideAbsente"_s, u"AideVide"_s, u"AideGenreInconnu"_s}) {
    FVu = {};
    EXPECT_EQ(Afficher(Identifiant), 0) << Identifiant.toStdString();
    // An empty class proves that no box opened, which the answer 0 alone would not.
    EXPECT_EQ(FVu.Classe, String());
  }
  EXPECT_TRUE(FMessages.Journal.isEmpty());
  // The error names the resource, that is the identifier behind the prefix "html/".
  EXPECT_LEVE(FService->GetTitreAide(u"AideAbsente"_s), EResNotFound, Contient(u"html/AideAbsente"_s));
}

TEST_F(ZvTraductionEditeur, BoiteLongueBorneeEtEspionDeStructure) {
  const TPossede<TZvTraductionEditeur> Editeur(new TZvTraductionEditeur(nullptr));
  // Loading builds the box without showing it, so no pilot is needed here.
  Editeur->Charger(u"AideLongue"_s);
  ASSERT_NE(Editeur->GetBoite(), nullptr);
  EXPECT_LE(Editeur->GetBoite()->GetTailleContenu().cy, AdapterDPIEcran(TZvTraductionEditeur::HauteurMax));
  // The lower limit makes sure the text is long enough for the cap above to mean something.
  EXPECT_GT(Editeur->GetBoite()->GetTailleContenu().cy, AdapterDPIEcran(TZvTraductionEditeur::HauteurMax) / 2);
  EXPECT_EQ(Editeur->GetViewer()->GetParent(), Editeur->GetBoite());

  // With this option the caption starts with the identifier in brackets.
  OptionsLibrairies().EspionStructureNorvik = true;
  // The option is global, so it is put back at scope exit, even when an ASSERT leaves the test
  // early; otherwise later captions would carry the prefix.
  const TALaSortie Retablir([] { OptionsLibrairies().EspionStructureNorvik = false; });
  const TPossede<TZvTraductionEditeur> Espionne(new TZvTraductionEditeur(nullptr));
  Espionne->Charger(u"AideGenerale"_s);
  ASSERT_NE(Espionne->GetBoite(), nullptr);
  EXPECT_EQ(Espionne->GetBoite()->GetCaption(), u"[AideGenerale] Suppression"_s);
}

// The title panel's help button with the help service registered: an identifier that has a help shows the
// button, hinted with the help's title, and the button opens that help; one without shows nothing. Without
// the service the button stays the window's own.
TEST_F(ZvTraductionEditeur, LeBoutonDAideDuTitreOuvreLAideDeSonIdentifiant) {
  const TPossede<TZvSkinForm> Fiche(new TZvSkinForm(nullptr));
  auto* const Titre = new TZvPanelTitre(Fiche.Get());
  Titre->SetParent(Fiche.Get());
  auto* const SansAide = new TZvPanelTitre(Fiche.Get());
  SansAide->SetParent(Fiche.Get());
  Integer ClicsDeLaFenetre = 0;
  // Counts the clicks that reach the window's own help handler; it must still be 0 once the
  // service has answered the click.
  Titre->OnAideClick = [&](TObject*) { ++ClicsDeLaFenetre; };

  Titre->SetIdentifiantAide(u"AideSansType"_s);
  EXPECT_EQ(Titre->GetBouton(BoutonAide), nullptr) << "sans service d'aide";
  TSingletonDictionnaireExtensions::AjouterExtensions({IMonsieurFiche::IID}, FService);
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID); });
  // GetTitreAide raises for this identifier; here the panel simply has to stay without a button.
  SansAide->SetIdentifiantAide(u"AideAbsente"_s);
  EXPECT_EQ(SansAide->GetBouton(BoutonAide), nullptr) << "une aide sans ressource";
  // The same identifier is given a second time, now that the service is registered, and this time
  // the button is expected.
  Titre->SetIdentifiantAide(u"AideSansType"_s);
  TZvBoutonTitre* const Bouton = Titre->GetBouton(BoutonAide);
  ASSERT_NE(Bouton, nullptr);
  EXPECT_EQ(Bouton->GetHint(), u"Les comptes"_s);

  QTimer::singleShot(0, [this] {
    auto* const Boite = dynamic_cast<TZvMrFiche*>(QApplication::activeModalWidget());
    if (!Boite) return;
    FVu.Titre = Boite->GetPanelTitre()->GetCaption();
    Boite->GetBouton(ZvBFermer)->Click();
  });
  Bouton->Click();
  EXPECT_EQ(FVu.Titre, u"Les comptes"_s);
  EXPECT_EQ(ClicsDeLaFenetre, 0);
}

// A message box shows its help button only for a help key that the help service holds, and the button opens
// that help over the message.
TEST_F(ZvTraductionEditeur, UnMessageMontreLAideDeSaFiche) {
  TSingletonDictionnaireExtensions::AjouterExtensions({IMonsieurFiche::IID}, FService);
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID); });
  const TPossede<TZvConfirmation> SansCle(new TZvConfirmation(nullptr, {ZvBYes, ZvBNo}, new TWinControl(nullptr)));
  EXPECT_EQ(SansCle->GetPanelTitre()->GetBouton(BoutonAide), nullptr);

  const TPossede<TZvConfirmation> Message(new TZvConfirmation(nullptr, {ZvBYes, ZvBNo}, new TWinControl(nullptr)));
  // This key is the only difference from SansCle above, which has no help button.
  Message->DefinirAideFiche(u"AideGenerale"_s);
  String Bulle;
  // Two nested pilots: the outer one runs in the message's loop and posts the inner one before
  // clicking the help button, because that click blocks until the help box closes. Control then
  // comes back here and ZvBNo ends the message.
  QTimer::singleShot(0, [&] {
    TZvBoutonTitre* const Bouton = Message->GetPanelTitre()->GetBouton(BoutonAide);
    if (!Bouton) return;
    Bulle = Bouton->GetHint();
    QTimer::singleShot(0, [this] {
      auto* const Aide = dynamic_cast<TZvBoiteDeDialogueGenerale*>(QApplication::activeModalWidget());
      if (!Aide) return;
      FVu.Titre = Aide->GetCaption();
      Aide->GetBouton(ZvBOK)->Click();
    });
    Bouton->Click();
    Message->GetBouton(ZvBNo)->Click();
  });
  Message->Afficher(true);
  EXPECT_EQ(Bulle, u"Suppression"_s);
  EXPECT_EQ(FVu.Titre, u"Suppression"_s);
  // Closing the help with ZvBOK must not answer the message beneath it, whose choice remains
  // ZvBNo.
  EXPECT_EQ(Message->GetBoutonChoisi(), ZvBNo);
}

}  // namespace
