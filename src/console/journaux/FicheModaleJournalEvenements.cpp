/*
 * Builds the modal journal window in code: a bottom strip with the close button and the journal
 * frame over the rest of the client area. The constructor prepares all that does not depend on a
 * journal. Afficher then loads the source into the frame, fits the width to the columns and shows
 * the window.
 */
#include "console/journaux/FicheModaleJournalEvenements.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"

namespace {

constexpr Integer LargeurClient = 601;
constexpr Integer HauteurClient = 351;
constexpr Integer LargeurMinimale = 600;
constexpr Integer HauteurMinimale = 230;
constexpr Integer HauteurBoutons = 26;
constexpr Integer LargeurBouton = 69;

}  // namespace

TFicheModaleJournalEvenements::TFicheModaleJournalEvenements(TComponent* AOwner)
    : TZvSkinForm(AOwner), FBtnFermer(new TZvButton(this)), FJournal(new TFrameJournalDesEvenements(this)) {
  SetName(u"FicheModaleJournalEvenements"_s);
  SetCaption(FicheModaleJournalEvenements_RS_Titre.Chaine());
  SetResizeable(true);
  SetMaximiser(false);
  SetPosition(TPosition::poMainFormCenter);
  SetKeyPreview(true);
  // Width() - ClientWidth() is what the borders take, so the client area itself gets 601 by 351 at
  // 96 DPI; the height works the same way.
  SetWidth(AdapterDPIEcran(LargeurClient) + Width() - ClientWidth());
  SetHeight(AdapterDPIEcran(HauteurClient) + Height() - ClientHeight());
  TSizeConstraints Limites;
  Limites.MinWidth = AdapterDPIEcran(LargeurMinimale);
  Limites.MinHeight = AdapterDPIEcran(HauteurMinimale);
  SetConstraints(Limites);

  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetParent(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBoutons));
  PanelBoutons->SetAlign(TAlign::alBottom);
  FBtnFermer->SetParent(PanelBoutons);
  FBtnFermer->SetAutoSize(false);
  FBtnFermer->SetWidth(AdapterDPIEcran(LargeurBouton));
  FBtnFermer->SetAlign(TAlign::alRight);
  FBtnFermer->SetAlignWithMargins(true);
  FBtnFermer->SetCaption(FicheModaleJournalEvenements_RS_Fermer.Chaine());
  // The modal result ends ShowModal with mrOk, so the button has no click handler.
  FBtnFermer->SetModalResult(mrOk);
  FJournal->SetParent(this);
  FJournal->SetAlign(TAlign::alClient);
}

TModalResult TFicheModaleJournalEvenements::Afficher(const IRef<ISourceJournalEvenements>& ASource,
                                                     const QStringList& ACategories) {
  FJournal->Initialiser(ASource, ACategories);
  // Must follow Initialiser, which creates the columns whose total width is read here.
  SetWidth(FJournal->Liste().GetLargeurTotale() + Width() - ClientWidth());
  return ShowModal();
}
