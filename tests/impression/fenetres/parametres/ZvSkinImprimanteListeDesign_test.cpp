/*
 * Tests the print settings panel in two phases: what can be set on it before it has a parent, and
 * what changes once Charger gives it a form and loads it. The tests then switch options on and off
 * and read the effect on visible blocks, choice lists and above all the ideal height, which
 * PartieFixe works out a second way for comparison. The last part calls the transfer list's events
 * directly to see whether the panel's own handlers, a column manager or a default answers them.
 */
#include "impression/fenetres/parametres/ZvSkinImprimanteListeDesign.h"

#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "listes/listes/composites/ZvSkinListeParametrable.h"
#include "listes/listes/composites/ZvSkinTransfert.h"
#include "vcl/controles/ComCtrls.h"

#include "support/Environnement.h"
#include "support/FicheEssai.h"

namespace {

// The panel on a form, without printer: parented, then loaded, as a host does.
class PanneauImpression : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FFiche->SetBounds(0, 0, 700, 600);
    // The panel has an owner here but no parent yet. Tests that need an early setting or handler
    // apply it to FPanneau first and call Charger afterwards.
    FPanneau = new TZvSkinImprimanteListeDesign(FFiche.Get());
  }
  // The order matters: the tabs exist only once the panel has a parent, and Loaded then works on
  // the complete set of controls.
  TZvSkinImprimanteListeDesign& Charger() {
    FPanneau->SetParent(FFiche.Get());
    FPanneau->SetAlign(TAlign::alClient);
    FPanneau->Loaded();
    return *FPanneau;
  }
  // Margins count only when the control uses them: a height of 30 with 3 above and 3 below gives
  // 36 with margins on, and 30 with them off.
  static Integer HauteurControle(TControl* AControle) {
    return AControle->Height() +
           (AControle->GetAlignWithMargins() ? AControle->Margins().Top + AControle->Margins().Bottom : 0);
  }
  // The ideal height without the tabs: the rows above and below them.
  Integer PartieFixe() const {
    const TZvSkinImprimanteListeDesign& P = *FPanneau;
    const auto SiVisible = [](TControl* AControle) { return AControle->GetVisible() ? HauteurControle(AControle) : 0; };
    return HauteurControle(P.PanelSurChoixDonnees) + SiVisible(P.GBRessAImprimer) +
           HauteurControle(P.PanelSousChoixDonnees) + SiVisible(P.GBSortieImpression) +
           HauteurControle(P.PanelSousOnglet) + HauteurControle(P.PanelSousListe) + SiVisible(P.PanelBoutons) + 6;
  }

  // Set before SetUp creates the panel, so no print server can be reached. The tests that expect
  // "Aucune" as printer name and an empty font list depend on it.
  const TVariableEnvironnement FCups{"CUPS_SERVER", "/nonexistent/cups.sock"};
  TZvSkinImprimanteListeDesign* FPanneau = nullptr;
};

TEST_F(PanneauImpression, ControlesNommesEtOngletsApresParent) {
  TZvSkinImprimanteListeDesign& P = Charger();
  for (const char16_t* const Nom :
       {u"GBRessAImprimer", u"RBTout", u"PageControle", u"EdtSelection", u"BoutonQuitter", u"GBSortieImpression",
        u"PDFComboH", u"IcalCBOuvertureDossier", u"EFont", u"ChoixPiedDePagePersonnalise", u"ImagePaysage"})
    EXPECT_NE(P.FindComponent(QString::fromUtf16(Nom)), nullptr) << QString::fromUtf16(Nom).toStdString();
  // An assertion rather than an expectation, because the loop below reads pages 0 to 4 and must
  // not run with fewer.
  ASSERT_EQ(P.PageControle->PageCount(), 5);
  EXPECT_EQ(P.PageControle->GetActivePageIndex(), 0);
  EXPECT_EQ(P.CadreMMP->GetParent(), P.TabMiseEnPage);
  EXPECT_EQ(P.GBContenu->GetParent(), P.TabContenu);
  for (Integer I = 0; I < 5; ++I)
    EXPECT_TRUE(P.PageControle->Pages(I)->GetTabVisible()) << I;
  P.SetOptionsAffichage(false);
  EXPECT_FALSE(P.TabOptions->GetTabVisible());
  // A hidden tab stays in the page list and keeps its index, but its rectangle is empty. The next
  // check makes sure that its neighbour is not hidden with it.
  EXPECT_TRUE(P.PageControle->TabRect(P.TabOptions->GetPageIndex()).IsEmpty());
  EXPECT_TRUE(P.TabParametreEmail->GetTabVisible());
  // The unit choices are filled when the panel gets its parent, none chosen.
  EXPECT_EQ(P.PDFComboL->GetItems(), (QStringList{u"mm"_s, u"px"_s}));
  EXPECT_EQ(P.EmailComboH->GetItemIndex(), -1);
  // Nothing chosen by the panel.
  for (TZvRadioButton* const Radio : {P.RBSelection, P.RBExtraction, P.RBTout, P.RBSortieImprimante})
    EXPECT_FALSE(Radio->GetChecked()) << Radio->GetName().toStdString();
  for (TControl* const Cache : std::initializer_list<TControl*>{P.RBSortieIcal, P.RBSortieMaileva, P.EmailCBAvecIcal,
                                                                P.EmailPanelIcal, P.BoutonFormatImpression})
    EXPECT_FALSE(Cache->GetVisible()) << Cache->GetName().toStdString();
  EXPECT_EQ(P.BoutonQuitter->GetModalResult(), mrCancel);
}

TEST_F(PanneauImpression, LibellesAvantEtApresLesRessources) {
  TZvSkinImprimanteListeDesign& P = *FPanneau;
  // Each row holds a control, its caption on the bare panel and its caption after loading. The
  // last two rows have the same text twice, to show that loading leaves some captions as they
  // were.
  const struct {
    TControl* Controle;
    const char16_t* Avant;
    const char16_t* Apres;
  } Cas[] = {
      {P.RBSortieEmail, u"Email", u"E-mail"},
      {P.LabelImp1, u"Nom : ", u"Nom :"},
      {P.GBRessAImprimer, u"Données à imprimer", u" Données à imprimer "},
      {P.GBTitrePage, u"Entête et pied de page", u" En-tête et pied de page "},
      {P.ImpressionEntete, u"Entête :", u"En-tête :"},
      {P.FLblChoixEnteteEtab, u"Entête établissement :", u"Choix en-tête"},
      {P.FLblChoixPied, u"Pied personnalisé :", u"Choix pied de page"},
      {P.TabAutresOptions, u"Autres Options", u"Autres options"},
      {P.AdapterLisibiliteNoirEtBlanc, u"Ameliorer la lisibilité", u"Améliorer la lisibilité"},
      {P.PDFCBOuvertureDossier, u"Ouvrir le dossier à 'issue de la génération",
       u"Ouvrir le dossier à l'issue de la génération"},
      {P.IcalCBAvecDateDansNomFichier, u"Ajouter la date au nom de fichier", u"Ajouter la date au nom du fichier"},
      {P.GBPolice, u"Police", u" Police "},
      {P.LabelImp2, u"Aucune", u"Aucune"},
      {P.BoutonPrint, u"Imprimer", u"Imprimer"}};
  for (const auto& LCas : Cas)
    EXPECT_EQ(LCas.Controle->GetCaption(), QString::fromUtf16(LCas.Avant)) << LCas.Controle->GetName().toStdString();
  EXPECT_TRUE(P.PDFCBProtegerPDF->GetHint().isEmpty());
  Charger();
  for (const auto& LCas : Cas)
    EXPECT_EQ(LCas.Controle->GetCaption(), QString::fromUtf16(LCas.Apres)) << LCas.Controle->GetName().toStdString();
  EXPECT_EQ(P.PDFCBProtegerPDF->GetHint(), u"Empêche toutes modifications du *.pdf"_s);
  EXPECT_EQ(P.EmailCBPDFImprimable->GetHint(), u"Empêche l'impression du *.pdf"_s);
  // Without printer the name reads "Aucune", and so does its hint.
  EXPECT_EQ(P.LabelImp2->GetHint(), u"Aucune"_s);
}

TEST_F(PanneauImpression, LesTextesDesOngletsPeuventVenirDeLApplication) {
  // The provider belongs to the class, not to one panel. It has to be set before Charger, which
  // reads it, and cleared straight after, or the panels of later tests would take this text too.
  TZvSkinImprimanteListeDesign::FournisseurTexteOptions() = [] { return u"Colonnes"_s; };
  Charger();
  TZvSkinImprimanteListeDesign::FournisseurTexteOptions() = nullptr;
  EXPECT_EQ(FPanneau->TabOptions->GetCaption(), u"Colonnes"_s);
  EXPECT_EQ(FPanneau->TabAutresOptions->GetCaption(), u"Autres options"_s);
}

TEST_F(PanneauImpression, CopiesEtLisibilite) {
  FPanneau->SetAffichageAdapterLisibiliteNoirEtBlanc(true);
  TZvSkinImprimanteListeDesign& P = Charger();
  // The copy choices run from 1 to 50, so index 49 holds "50". The count is asserted first because
  // that index is read next.
  ASSERT_EQ(P.ELabelCopies->GetCount(), 50);
  EXPECT_EQ(P.ELabelCopies->GetItem(49), u"50"_s);
  EXPECT_EQ(P.ELabelCopies->GetTexte(), u"1"_s);
  EXPECT_FALSE(P.CopiesTriees->GetEnabled());
  EXPECT_TRUE(P.AdapterLisibiliteNoirEtBlanc->GetVisible());
  EXPECT_FALSE(P.AdapterLisibiliteNoirEtBlanc->GetEnabled());
  P.ImpressionNoirEtBlanc->SetChecked(true);
  // The setter is called a second time with the same value on purpose: the enabled state is read
  // only after this call, with black and white now ticked. Before, the option was visible but
  // disabled.
  P.SetAffichageAdapterLisibiliteNoirEtBlanc(true);
  EXPECT_TRUE(P.AdapterLisibiliteNoirEtBlanc->GetEnabled());
  P.SetAffichageAdapterLisibiliteNoirEtBlanc(false);
  EXPECT_FALSE(P.AdapterLisibiliteNoirEtBlanc->GetVisible());
  // Hiding the option disables it as well, even though black and white is still ticked.
  EXPECT_FALSE(P.AdapterLisibiliteNoirEtBlanc->GetEnabled());
  // Choosing an output switches nothing.
  P.RBSortiePDF->SetChecked(true);
  EXPECT_TRUE(P.PanelImprimante->GetVisible());
  EXPECT_TRUE(P.PanelPDF->GetVisible());
}

TEST_F(PanneauImpression, OptionsDuPDF) {
  TZvSkinImprimanteListeDesign& P = Charger();
  // Without one document per resource, the protection row comes first.
  EXPECT_FALSE(P.PDFPanelDocParRess->GetVisible());
  EXPECT_EQ(P.PDFPanelProtectionsPDF->Top(), 0);
  P.SetAffichagePDFUnDocumentParRessource(true);
  EXPECT_TRUE(P.PDFCBUnDocumentParRessource->GetVisible());
  // The row for one document per resource takes the first 18 pixels once shown, which moves the
  // protection row from 0 to 18.
  EXPECT_EQ(P.PDFPanelProtectionsPDF->Top(), 18);
  P.SetAffichageUnDocumentParRessource(true);
  EXPECT_TRUE(P.CBUnDocumentParRessource->GetVisible());
  P.SetAffichageEmailApercuDansLeCorpsDuMail(false);
  EXPECT_FALSE(P.EmailCBApercu->GetVisible());
  EXPECT_FALSE(P.EmailCBAjusterDansEditeur->GetVisible());
}

TEST_F(PanneauImpression, TaillesDePolice) {
  const struct {
    const char* Cas;
    // The writes are applied in this order before loading, and the order changes the result. With
    // maximum 10 then minimum 12, the minimum is held at 10, so the range is 10 to 10 with one
    // size. With minimum 10 then maximum 9, the maximum is held at 10 instead.
    std::vector<std::pair<bool, Integer>> Ecritures;  // true: the smallest size
    Integer Min;
    Integer Max;
    const char16_t* Premiere;
    // The number of sizes is maximum - minimum + 1: 9 to 40 gives 32. The size chosen is 8 when
    // the range holds it, otherwise the first one: "9" for a minimum of 9, "1" for a maximum of 5.
    Integer Nombre;
    const char16_t* Choisie;
  } Cas[] = {{"défaut", {}, 1, 40, u"1", 40, u"8"},
             {"40 ignoré", {{false, 40}}, 1, 40, u"1", 40, u"8"},
             {"0 ignoré", {{true, 0}}, 1, 40, u"1", 40, u"8"},
             {"min au-dessus du max", {{false, 10}, {true, 12}}, 10, 10, u"10", 1, u"10"},
             {"min 9", {{true, 9}}, 9, 40, u"9", 32, u"9"},
             {"max sous le min", {{true, 10}, {false, 9}}, 10, 10, u"10", 1, u"10"},
             {"max 5", {{false, 5}}, 1, 5, u"1", 5, u"1"}};
  for (const auto& LCas : Cas) {
    // Run again by hand for each case, so that every row starts from a new panel with the default
    // limits and not from those of the row before.
    SetUp();
    for (const auto& [Min, Valeur] : LCas.Ecritures)
      Min ? FPanneau->SetTailleFontMin(Valeur) : FPanneau->SetTailleFontMax(Valeur);
    TZvSkinImprimanteListeDesign& P = Charger();
    EXPECT_EQ(P.GetTailleFontMin(), LCas.Min) << LCas.Cas;
    EXPECT_EQ(P.GetTailleFontMax(), LCas.Max) << LCas.Cas;
    // Asserted because item 0 is read on the next line.
    ASSERT_EQ(P.ETailleFont->GetCount(), LCas.Nombre) << LCas.Cas;
    EXPECT_EQ(P.ETailleFont->GetItem(0), QString::fromUtf16(LCas.Premiere)) << LCas.Cas;
    EXPECT_EQ(P.ETailleFont->GetTexte(), QString::fromUtf16(LCas.Choisie)) << LCas.Cas;
  }
}

TEST_F(PanneauImpression, SansImprimanteAucunePolice) {
  TZvSkinImprimanteListeDesign& P = Charger();
  EXPECT_EQ(P.EFont->GetCount(), 0);
  EXPECT_EQ(P.EFont->GetItemIndex(), -1);
}

TEST_F(PanneauImpression, MargesDeZeroAQuatreVingtDixNeufCm) {
  TZvSkinImprimanteListeDesign& P = Charger();
  for (TZvNumericEdit* const Marge : {P.EHaut, P.EBas, P.EGauche, P.EDroite}) {
    EXPECT_EQ(Marge->GetValueType(), TypeValueType::vtFloat);
    EXPECT_EQ(Marge->GetDecimal(), 2);
    // 120 is above the upper limit, so the field keeps 99.
    Marge->SetValue(120);
    EXPECT_EQ(Marge->GetValue(), 99.0) << Marge->GetName().toStdString();
  }
}

TEST_F(PanneauImpression, BlocsDeLaMiseEnPage) {
  TZvSkinImprimanteListeDesign& P = Charger();
  // The frame stays visible as long as one of its three blocks is wanted: orientation and margins
  // are off here, yet the font block still holds it open. Turning that off hides the frame, and
  // turning margins on again brings it back.
  P.SetAvecChoixOrientation(false);
  P.SetAvecChoixMarges(false);
  EXPECT_TRUE(P.CadreMMP->GetVisible());
  P.SetAvecChoixPolice(false);
  EXPECT_FALSE(P.CadreMMP->GetVisible());
  EXPECT_FALSE(P.GBOrientation->GetVisible());
  P.SetAvecChoixMarges(true);
  EXPECT_TRUE(P.CadreMMP->GetVisible());
  // The title group follows the same rule with header, page title and footer: two of them off
  // leave it visible, the third hides it, and any one turned on shows it again.
  P.SetAvecChoixInfosPageEntete(false);
  P.SetAvecChoixInfosPageTitreDePage(false);
  EXPECT_TRUE(P.GBTitrePage->GetVisible());
  P.SetAvecChoixInfosPagePiedDePage(false);
  EXPECT_FALSE(P.GBTitrePage->GetVisible());
  P.SetAvecChoixInfosPageTitreDePage(true);
  EXPECT_TRUE(P.GBTitrePage->GetVisible());
  // Each choice box stands at the right edge of its row, its label just left of it.
  EXPECT_EQ(P.ChoixEnteteEtablissement->Left() + P.ChoixEnteteEtablissement->Width(), P.PanelTitrePage->Width());
  EXPECT_LT(P.FLblChoixEnteteEtab->Left(), P.ChoixEnteteEtablissement->Left());
  EXPECT_LT(P.ETitre->Left(), P.FLblChoixEnteteEtab->Left());
}

TEST_F(PanneauImpression, Boutons) {
  TZvSkinImprimanteListeDesign& P = Charger();
  // Taken with the button row as loaded, where it counts for 30. Hiding the row takes those 30
  // away.
  const Integer Avant = P.GetHauteurIdeale();
  P.SetBoutonsVisible({});
  EXPECT_FALSE(P.PanelBoutons->GetVisible());
  for (TZvButton* const Bouton : {P.BoutonPrint, P.BoutonPreview, P.BoutonQuitter, P.BoutonFormatImpression})
    EXPECT_FALSE(Bouton->GetVisible());
  EXPECT_EQ(P.GetHauteurIdeale(), Avant - 30);
  // The set replaces the previous one: a button left out of it is hidden. One button is enough to
  // bring the whole row back.
  P.SetBoutonsVisible({TypeBouton::BoutonFormatImpression});
  EXPECT_TRUE(P.BoutonFormatImpression->GetVisible());
  EXPECT_FALSE(P.BoutonPrint->GetVisible());
  EXPECT_EQ(P.BoutonFormatImpression->GetAlign(), TAlign::alLeft);
  // Shown again, the row counts with its margins.
  EXPECT_EQ(P.GetHauteurIdeale(), Avant + 6);
}

TEST_F(PanneauImpression, HauteurIdeale) {
  TZvSkinImprimanteListeDesign& P = Charger();
  const Integer Depart = P.GetHauteurIdeale();
  // Strictly greater, because at least one visible tab adds its height to the fixed rows.
  EXPECT_GT(Depart, PartieFixe());
  // This height has no part in the ideal height, so the total must not move.
  P.SetHauteurPanelSousChoixCible(40);
  EXPECT_EQ(P.GetHauteurIdeale(), Depart);
  P.SetHauteurPanelSurChoixDonnees(12);
  EXPECT_EQ(P.GetHauteurPanelSurChoixDonnees(), 12);
  // A height of 12 adds 15, 3 more than the panel itself, and going back to 0 takes the full 15
  // away.
  EXPECT_EQ(P.GetHauteurIdeale(), Depart + 15);
  P.SetHauteurPanelSurChoixDonnees(0);
  EXPECT_EQ(P.GetHauteurIdeale(), Depart);
  // The tallest tab counts: the content tab shown is taller than the page layout.
  P.SetContenuAffichage(true);
  const Integer AvecContenu = P.GetHauteurIdeale();
  // Only the tallest tab is counted, not the sum of them, so showing the content can raise the
  // height but never lower it.
  EXPECT_GE(AvecContenu, Depart);
  // Without any tab, or without the page control, the fixed rows alone.
  for (TTabSheet* const Page : {P.TabMiseEnPage, P.TabContenu, P.TabOptions, P.TabAutresOptions, P.TabParametreEmail})
    Page->SetTabVisible(false);
  EXPECT_EQ(P.GetHauteurIdeale(), PartieFixe());
  // Two tabs are made visible again first, so that the next result shows the page control's
  // absence, and not hidden tabs, removing their height.
  for (TTabSheet* const Page : {P.TabMiseEnPage, P.TabContenu})
    Page->SetTabVisible(true);
  P.SetAvecOnglets(false);
  EXPECT_FALSE(P.GetAvecOnglets());
  EXPECT_EQ(P.GetHauteurIdeale(), PartieFixe());
  // The switch may hide a row, but PartieFixe is computed after it, so both sides of the
  // comparison drop the same row.
  P.SetAvecChoixCible(false);
  EXPECT_EQ(P.GetHauteurIdeale(), PartieFixe());
  EXPECT_FALSE(P.GetAvecChoixCible());
  // The arranged list counts as well.
  auto* const Liste = new TZvSkinListeParametrable(FFiche.Get());
  P.SetListeParametrable(Liste);
  // The list was created with the form as owner; giving it to the panel makes the panel its
  // parent, which is why its height then counts.
  EXPECT_EQ(Liste->GetParent(), &P);
  EXPECT_EQ(P.GetHauteurIdeale(), PartieFixe() + HauteurControle(Liste));
  const Integer SousOnglet = P.GetHauteurPanelSousOnglet();
  P.PanelSousOnglet->SetHeight(SousOnglet + 10);
  // Arranging recomputes the height of this row: the 10 pixels added by hand are gone afterwards.
  P.ArrangerControles();
  EXPECT_EQ(P.GetHauteurPanelSousOnglet(), SousOnglet);
}

TEST_F(PanneauImpression, ContenuAvantLeParent) {
  // The choice is made while there are no pages yet. The content group keeps it, and it must still
  // hold once the tabs are created.
  FPanneau->SetContenuAffichage(true);
  EXPECT_TRUE(FPanneau->GetContenuAffichage());
  EXPECT_TRUE(FPanneau->GBContenu->GetVisible());
  EXPECT_EQ(FPanneau->PageControle->PageCount(), 0);
  TZvSkinImprimanteListeDesign& P = Charger();
  // The first tab alone shows; the content's tab is listed and shows its columns when chosen.
  EXPECT_TRUE(P.TabMiseEnPage->GetVisible());
  EXPECT_FALSE(P.TabContenu->GetVisible());
  // Two different states: the tab can be listed in the bar while its page is not shown, since only
  // the active page is visible.
  EXPECT_TRUE(P.TabContenu->GetTabVisible());
  P.PageControle->SetActivePage(P.TabContenu);
  EXPECT_TRUE(P.TabContenu->GetVisible());
  EXPECT_FALSE(P.TabMiseEnPage->GetVisible());
  EXPECT_TRUE(P.GBContenu->GetVisible());
}

TEST_F(PanneauImpression, DetailDesRessources) {
  TZvSkinImprimanteListeDesign& P = Charger();
  P.SetBDetailRessources(true);
  EXPECT_TRUE(P.PanelDetailRessAImprimer->GetVisible());
  // The detail follows its title, after its own margin.
  EXPECT_TRUE(P.LabelDetailRessources->GetVisible());
  EXPECT_EQ(P.LabelDetailRessources->Left(),
            P.LabelTitreDetailRessources->Left() + P.LabelTitreDetailRessources->Width() + 5);
  P.SetBDetailRessources(false);
  EXPECT_FALSE(P.PanelDetailRessAImprimer->GetVisible());
  P.SetAvecChoixDonnees(false);
  EXPECT_FALSE(P.GBRessAImprimer->GetVisible());
}

// Records what the transfer asks the column manager.
class TGestionnaireEssai final : public TImplemente<TObjetInterfacable, IGestionnaireColonnes> {
  NORVIK_CLASSE(TGestionnaireEssai, TObjetInterfacable);

  TGestionnaireEssai() : TImplemente(true) {}

  QStringList Appels;
  void InfosColonnesChangees() override {}
  void ColonneDeplacee() override {}
  void TrisChanges(TypeTrisChanges) override {}
  bool PeutDescendre(TObject*) override { return Note(u"bas"_s); }
  bool PeutMonter(TObject*) override { return Note(u"haut"_s); }
  void ListeChangee(TObject*) override { Note(u"liste"_s); }
  // The element number goes into the log, so a wrong or lost argument fails the comparison as well
  // as a missing call.
  bool PeutPasser(TObject*, Cardinal AElement) override { return Note(u"passage %1"_s.arg(AElement)); }
  void ElementDeplace(TObject*, Cardinal AInf, Cardinal ASup) override { Note(u"déplacé %1 %2"_s.arg(AInf).arg(ASup)); }
  String TexteDragDestination(TObject*, Integer ACol, Integer ARow) override {
    Note(u"titre destination %1 %2"_s.arg(ACol).arg(ARow));
    return u"colonne imprimée %1"_s.arg(ARow);
  }
  String TexteDragOrigine(TObject* ATransfert, Integer ACol, Integer ARow) override {
    EXPECT_NE(ATransfert, nullptr);
    Note(u"titre origine %1 %2"_s.arg(ACol).arg(ARow));
    return u"colonne disponible %1"_s.arg(ARow);
  }

protected:
  ~TGestionnaireEssai() override = default;

private:
  bool Note(const String& AAppel) {
    Appels << AAppel;
    return false;
  }
};

TEST_F(PanneauImpression, EvenementsDuTransfert) {
  TZvSkinImprimanteListeDesign& P = Charger();
  TZvSkinTransfert& T = *P.EdtSelection;
  // Without handler nor manager, every move is allowed.
  EXPECT_TRUE(T.SurRequetePassage(&T, 3, TypeRequete::SelecVersDest));
  EXPECT_TRUE(T.SurAutoriserBoutonHaut(&T));
  EXPECT_TRUE(T.SurAutoriserBoutonBas(&T));
  // Without manager the drag titles stay the transfer's: empty, the list then takes the cell's.
  EXPECT_EQ(T.SurInfoDragOrigine(&T, 0, 2), String());
  EXPECT_EQ(T.SurInfoDragDestination(&T, 0, 2), String());
  auto* const Gestionnaire = ::Creer<TGestionnaireEssai>();
  // The test keeps a plain pointer to read the log, so it relies on the panel holding the
  // reference given here.
  P.SetGestionnaireColonnes(IRef<IGestionnaireColonnes>(Gestionnaire));
  EXPECT_EQ(T.SurInfoDragOrigine(&T, 0, 2), u"colonne disponible 2"_s);
  EXPECT_EQ(T.SurInfoDragDestination(&T, 1, 0), u"colonne imprimée 0"_s);
  EXPECT_EQ(Gestionnaire->Appels, (QStringList{u"titre origine 0 2"_s, u"titre destination 1 0"_s}));
  // Cleared so that the next comparison covers the move requests and notifications alone.
  Gestionnaire->Appels.clear();
  EXPECT_FALSE(T.SurRequetePassage(&T, 3, TypeRequete::SelecVersDest));
  EXPECT_FALSE(T.SurAutoriserBoutonHaut(&T));
  EXPECT_FALSE(T.SurAutoriserBoutonBas(&T));
  T.OnListeChange(&T);
  T.OnMoveItem(&T, 2, 4);
  // The whole list is compared, so the order and the absence of extra calls are checked too.
  EXPECT_EQ(Gestionnaire->Appels, (QStringList{u"passage 3"_s, u"haut"_s, u"bas"_s, u"liste"_s, u"déplacé 2 4"_s}));
  // The panel's handlers go before the manager.
  QStringList Recus;
  // Returns true where the manager would say false, which shows whose answer was used. The handler
  // gets the panel as sender and the transfer as second argument.
  P.OnEdtSelectionSurRequetePassage = [&](TObject* ASender, TZvSkinTransfert* AEdt, Cardinal AElement) {
    Recus << u"passage %1"_s.arg(AElement);
    EXPECT_EQ(ASender, &P);
    EXPECT_EQ(AEdt, &T);
    return true;
  };
  P.OnEdtSelectionSurAutoriserBoutonHaut = [&](TObject*, TZvSkinTransfert*) { return true; };
  P.OnEdtSelectionListeChange = [&](TObject*, TZvSkinTransfert*) { Recus << u"liste"_s; };
  EXPECT_TRUE(T.SurRequetePassage(&T, 5, TypeRequete::SelecVersDest));
  EXPECT_TRUE(T.SurAutoriserBoutonHaut(&T));
  T.OnListeChange(&T);
  EXPECT_EQ(Recus, (QStringList{u"passage 5"_s, u"liste"_s}));
  // The log held 5 calls before these three, so 6 means that exactly one of them still reached the
  // manager although each has a handler on the panel.
  EXPECT_EQ(Gestionnaire->Appels.size(), 5);
}

TEST_F(PanneauImpression, LeContenuDeLaListeVientDeLHote) {
  TZvSkinTransfert* Recu = nullptr;
  // Set before Charger because the panel asks for the list's content while loading; the test does
  // nothing afterwards that could raise the event.
  FPanneau->OnDefinirContenuListe = [&](TObject*, TZvSkinTransfert* AEdt) { Recu = AEdt; };
  Charger();
  EXPECT_EQ(Recu, FPanneau->EdtSelection);
}

}  // namespace
