/*
 * Stacks two word-wrapped captions above an HTML viewer and shows them in a modal error box. The
 * constructor builds and orders the controls but leaves them empty. The static entry point hands a
 * new frame to a dialog box, fills its three controls, then has the box work out its size before
 * showing it.
 */
#include "dialogues/dialogues/FrameAfficHtml.h"

#include "controles/controles/ZvLabel.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/fenetres/ZvForm.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "plateforme/Possession.h"

TFrameAfficHtml::TFrameAfficHtml(TComponent* AOwner)
    : TZvSkinFrame(AOwner),
      FExplicationErreurComp(new TZvLabel(this)),
      FMessageErreurComp(new TZvLabel(this)),
      FHTMLViewer(new TZvHTMLViewer(this)) {
  SetBounds(0, 0, 500, 300);
  for (TZvLabel* const Label : {FExplicationErreurComp, FMessageErreurComp}) {
    Label->SetParent(this);
    Label->SetAlign(TAlign::alTop);
    Label->SetAlignWithMargins(true);
    Label->SetWordWrap(true);
  }
  // Controls aligned to the top stack by their Top, so starting the message at the explanation's
  // height keeps it second.
  FMessageErreurComp->SetTop(FExplicationErreurComp->Height());
  FHTMLViewer->SetParent(this);
  FHTMLViewer->SetAlignWithMargins(true);
}

void TFrameAfficHtml::AfficherErreur(const String& ATitre, const String& AExplication, const String& AMessage,
                                     const String& AHTML) {
  auto* const Frame = new TFrameAfficHtml(nullptr);
  const TPossede<TZvBoiteDeDialogueGenerale> Boite(
      new TZvBoiteDeDialogueGenerale(GetFicheProprietaireDialogue(nullptr), {TZvBDBouton::ZvBFermer}, ATitre, Frame));
  Frame->ExplicationErreurComp().SetCaption(AExplication);
  Frame->MessageErreurComp().SetCaption(FrameAfficHtml_RS_Erreur.Chaine() + u" "_s + AMessage);
  Frame->HTMLViewer().SetAlign(TAlign::alClient);
  Frame->HTMLViewer().AffecterHTML(AHTML);
  Boite->SetResizeable(true);
  Boite->CalculerTailleContenu(false);
  Boite->ShowModal();
}
