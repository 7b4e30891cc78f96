/*
 * Tests a message manager that turns a caller's kind number, button set and optional control into
 * a modal dialog, and the button pressed into a result code. The button translation is tested
 * alone; the other tests go through AfficherMessage or its delayed form. Where a dialog is
 * expected, Repondre must be called first: it queues an action that notes the open dialog in FVu,
 * then closes it, and the test compares FVu once the blocking call returns. FVu is shared by
 * successive calls within a test and is not reset between them.
 */
#include "dialogues/dialogues/GestionMessageSimpleSkin.h"

#include "controles/controles/ZvStdCtrls.h"
#include "dialogues/dialogues/ZvNCheckBox.h"
#include "fenetres/fenetres/ZvMessages.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "vcl/systeme/Timer.h"

#include "support/BoucleApplicationEssai.h"

#include <QTimer>

#include <functional>

namespace {

using enum TMsgDlgBtn;
using enum TZvBDBouton;

TEST(GestionMessageSimpleSkin, TraductionDesBoutons) {
  struct LCas {
    TMsgDlgButtons Service;
    TZvBDBoutons Dialogue;
  };
  // mbCancel becomes ZvBFermer, except beside mbOK where it becomes ZvBCancel; a lone mbOK also
  // gives ZvBCancel. Buttons without a counterpart are dropped, so of the seven in the long case
  // only retry, yes to all and no to all remain.
  const LCas Cas[] = {
      {{mbYes, mbNo}, {ZvBYes, ZvBNo}},
      {{mbCancel}, {ZvBFermer}},
      {{mbOK, mbCancel}, {ZvBCancel, ZvBOK}},
      {{mbOK}, {ZvBCancel}},
      {{mbYes, mbCancel}, {ZvBYes, ZvBFermer}},
      {{mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp}, {ZvBRetry, ZvBYesToAll, ZvBNoToAll}},
      {{}, {}},
  };
  for (const LCas& C : Cas)
    EXPECT_EQ(TraduireBoutons(C.Service), C.Dialogue) << &C - Cas;
}

class GestionMessageSimpleSkinAffichage : public TEssaiBoucleApplication {
protected:
  struct TVu {
    String Classe;
    TZvBDBoutons Boutons;
    String Html;
    TSize Contenu;
    // -1 means that no delayed dialog has been seen, since 0 is a delay that a dialog can really
    // report.
    Integer Delai = -1;
    // The bottom of the text in its frame.
    Integer BasTexte = 0;
  };

  // AAgir runs on the dialog shown, from its modal loop, after what it shows is noted in FVu.
  void Repondre(std::function<void(TZvCustomBoiteDeDialogue&)> AAgir) {
    QTimer::singleShot(0, [this, AAgir = std::move(AAgir)] {
      auto* const Boite = dynamic_cast<TZvCustomBoiteDeDialogue*>(QApplication::activeModalWidget());
      ASSERT_NE(Boite, nullptr);
      // Everything is noted before AAgir runs, because its click closes the dialog.
      FVu.Classe = Boite->ClassName();
      FVu.Boutons = Boite->GetBoutons();
      FVu.Contenu = Boite->GetTailleContenu();
      // A dialog without this interface leaves Html and BasTexte as the previous dialog set them,
      // so they mean something only for the check box dialogs.
      if (INCheckBoxable* const NCheck = Boite->Interface<INCheckBoxable>()) {
        TZvHTMLViewer& Viewer = dynamic_cast<TZvCustomNCheckBox*>(NCheck)->HtmlViewer();
        FVu.Html = Viewer.Document().HTMLString();
        FVu.BasTexte = Viewer.Top() + Viewer.Height();
      }
      if (IDelai* const Delai = Boite->Interface<IDelai>()) FVu.Delai = Delai->GetDelai();
      AAgir(*Boite);
    });
  }
  // The button is captured by value because the action runs later, from the modal loop, when this
  // call has long returned.
  static std::function<void(TZvCustomBoiteDeDialogue&)> Presser(TZvBDBouton ABouton) {
    return [ABouton](TZvCustomBoiteDeDialogue& ABoite) { ABoite.GetBouton(ABouton)->Click(); };
  }

  const IRef<TGestionMessageSimpleSkin> FGestionnaire{Creer<TGestionMessageSimpleSkin>(true)};
  TVu FVu;
};

// Each kind has its dialog with check boxes, the title given to the message for the message boxes.
TEST_F(GestionMessageSimpleSkinAffichage, GenresSansControle) {
  struct LCas {
    Byte Genre;
    TMsgDlgButtons Boutons;
    const char16_t* Classe;
    TZvBDBoutons Affiches;
    TZvBDBouton Presse;
    Integer Reponse;
    bool TitreDansLeMessage;
  };
  // Kinds 0 and 3 show only ZvBFermer whatever buttons are asked for: kind 3 with yes and no still
  // answers mrOk. Kinds 4 and 9 share the general dialog, which keeps the translated buttons and
  // leaves the title out of the message. ZvBFermer answers mrOk even when it comes from mbCancel,
  // as in the last case.
  const LCas Cas[] = {
      {1, {mbYes, mbNo}, u"TZvConfirmationNCheckBox", {ZvBYes, ZvBNo}, ZvBNo, mrNo, true},
      {1, {mbYes, mbNo}, u"TZvConfirmationNCheckBox", {ZvBYes, ZvBNo}, ZvBYes, mrYes, true},
      {0, {mbCancel}, u"TZvInformationNCheckBox", {ZvBFermer}, ZvBFermer, mrOk, true},
      {3, {mbYes, mbNo}, u"TZvInformationNCheckBox", {ZvBFermer}, ZvBFermer, mrOk, true},
      {4, {mbOK, mbCancel}, u"TZvSkinBoiteDeDialogueNCheckBox", {ZvBCancel, ZvBOK}, ZvBOK, mrOk, false},
      {9,
       {mbYes, mbNo, mbCancel},
       u"TZvSkinBoiteDeDialogueNCheckBox",
       {ZvBYes, ZvBNo, ZvBFermer},
       ZvBFermer,
       mrOk,
       false},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Genre);
    Repondre(Presser(C.Presse));
    EXPECT_EQ(FGestionnaire->AfficherMessage(true, u"Le message"_s, u"Le titre"_s, C.Genre, C.Boutons, nullptr, false,
                                             true, 0, 0),
              C.Reponse);
    EXPECT_EQ(FVu.Classe, QString::fromUtf16(C.Classe));
    EXPECT_EQ(FVu.Boutons, C.Affiches);
    EXPECT_EQ(FVu.Html.contains(u"Le titre"_s), C.TitreDansLeMessage);
    EXPECT_TRUE(FVu.Html.contains(u"<div>Le message</div>"_s));
  }
}

// A peer's text is escaped unless the caller flags it as HTML.
TEST_F(GestionMessageSimpleSkinAffichage, HtmlSeulementSurDemande) {
  for (const Byte Option : {Byte(0), Byte(1)}) {
    Repondre(Presser(ZvBFermer));
    FGestionnaire->AfficherMessage(true, u"<b>gras</b>"_s, {}, 3, {mbCancel}, nullptr, false, true, 0, Option);
    EXPECT_TRUE(FVu.Html.contains(Option ? u"<div><b>gras</b></div>"_s : u"<div>&lt;b&gt;gras&lt;/b&gt;</div>"_s))
        << FVu.Html.toStdString();
  }
}

// Not shown: the cancelling answer, never yes.
TEST_F(GestionMessageSimpleSkinAffichage, SansAffichage) {
  struct LCas {
    Byte Genre;
    TMsgDlgButtons Boutons;
    Integer Reponse;
  };
  // For kind 1 the answer depends on the buttons: mrNo with yes and no, but mrCancel as soon as
  // mbCancel is offered. Kinds 0 and 3 can only be acknowledged, hence mrOk.
  const LCas Cas[] = {{3, {mbCancel}, mrOk},
                      {0, {mbCancel}, mrOk},
                      {1, {mbYes, mbNo}, mrNo},
                      {1, {mbYes, mbNo, mbCancel}, mrCancel},
                      {4, {mbOK, mbCancel}, mrCancel}};
  for (const LCas& C : Cas)
    EXPECT_EQ(FGestionnaire->AfficherMessage(false, u"m"_s, {}, C.Genre, C.Boutons, nullptr, false, true, 0, 0),
              C.Reponse)
        << int(C.Genre);
  EXPECT_EQ(FGestionnaire->GetGenreGestionnaire(), 1);
  EXPECT_EQ(IRef<TGestionMessageSimpleSkin>(Creer<TGestionMessageSimpleSkin>(false))->GetGenreGestionnaire(), 0);
}

// At least 300 pixels, more for a longer line or a longer bold title; the text is never cut.
TEST_F(GestionMessageSimpleSkinAffichage, LargeurAutomatique) {
  const String Long(120, u'm');
  // Reading FVu right after the call works because AfficherMessage returns only once the dialog
  // has been noted and closed.
  const auto Largeur = [this](const String& AMessage, const String& ATitre) {
    Repondre(Presser(ZvBFermer));
    FGestionnaire->AfficherMessage(true, AMessage, ATitre, 3, {mbCancel}, nullptr, true, true, 0, 0);
    return FVu.Contenu.cx;
  };
  const Integer Court = Largeur(u"un\r\ndeux"_s, u"t"_s);
  EXPECT_GE(Court, 300);
  EXPECT_GT(Largeur(u"un\r\n"_s + Long, u"t"_s), Court);
  EXPECT_GT(Largeur(u"un"_s, Long), Court);
  // FVu still describes the last dialog, the one with the long title, whose content must reach
  // down to the bottom of its text.
  EXPECT_GE(FVu.Contenu.cy, FVu.BasTexte);
  // Without this check, a text position never noted would stay 0 and satisfy the comparison above.
  EXPECT_GT(FVu.BasTexte, 0);
}

// Shown inside the kind's plain box, the control is given back to its parent with its alignment.
TEST_F(GestionMessageSimpleSkinAffichage, ControleEmbarque) {
  const TPossede<TZvSkinPanel> Parent(new TZvSkinPanel(nullptr));
  auto* const Controle = new TZvSkinPanel(Parent.Get());
  Controle->SetParent(Parent.Get());
  Controle->SetAlign(TAlign::alClient);
  struct LCas {
    Byte Genre;
    const char16_t* Classe;
    TZvBDBouton Presse;
  };
  const LCas Cas[] = {{0, u"TZvInformation", ZvBFermer},
                      {1, u"TZvConfirmation", ZvBYes},
                      {4, u"TZvMrFiche", ZvBFermer},
                      {7, u"TZvBoiteDeDialogueGenerale", ZvBYes}};
  // The same control serves each kind in turn, so a box that failed to give it back would also
  // disturb the next case.
  for (const LCas& C : Cas) {
    bool Dedans = false;
    Repondre([&](TZvCustomBoiteDeDialogue& ABoite) {
      // The parent has to be looked at while the dialog is open, as the control is back in its
      // panel once AfficherMessage returns.
      Dedans = Controle->GetParent() == &ABoite;
      ABoite.GetBouton(C.Presse)->Click();
    });
    EXPECT_EQ(FGestionnaire->AfficherMessage(true, {}, u"t"_s, C.Genre, {mbYes, mbNo}, Controle, false, true, 0, 0),
              TZvCustomBoiteDeDialogue::ResultatModal(C.Presse));
    EXPECT_EQ(FVu.Classe, QString::fromUtf16(C.Classe));
    EXPECT_TRUE(Dedans);
    EXPECT_EQ(Controle->GetParent(), Parent.Get());
    EXPECT_EQ(Controle->GetAlign(), TAlign::alClient);
  }
}

// The delayed dialog closes by itself and answers 0.
TEST_F(GestionMessageSimpleSkinAffichage, AvecDelai) {
  struct LCas {
    Byte Genre;
    const char16_t* Classe;
  };
  const LCas Cas[] = {{1, u"TZvConfirmationNCheckBoxAvecDelai"},
                      {3, u"TZvInformationNCheckBoxAvecDelai"},
                      {2, u"TZvSkinBoiteDeDialogueNCheckBoxAvecDelai"}};
  for (const LCas& C : Cas) {
    // Ending the delay by hand gives the timed-out answer without waiting out the 20000 passed
    // below.
    Repondre([](TZvCustomBoiteDeDialogue& ABoite) { ABoite.Interface<IDelai>()->FinDelai(); });
    EXPECT_EQ(
        FGestionnaire->AfficherMessageAvecDelai(u"Bientôt fermé"_s, u"t"_s, 20000, C.Genre, {mbYes, mbNo}, true, 0, 0),
        0);
    EXPECT_EQ(FVu.Classe, QString::fromUtf16(C.Classe));
    EXPECT_EQ(FVu.Delai, 20000);
  }
  // A zero delay still opens a delayed dialog, which waits for a button and gives its usual
  // answer. The 0 noted afterwards replaces the 20000 left by the loop, so it does come from this
  // dialog.
  Repondre(Presser(ZvBYes));
  EXPECT_EQ(FGestionnaire->AfficherMessageAvecDelai(u"m"_s, {}, 0, 1, {mbYes, mbNo}, true, 0, 0), mrYes);
  EXPECT_EQ(FVu.Delai, 0);
}

}  // namespace
