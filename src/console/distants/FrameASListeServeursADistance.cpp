/*
 * Shows the remote servers in an editable list, with a button and a context menu to administer or
 * remove the selected one. The frame assembles the panels, list, table and content, then
 * subscribes to the persisted list. Edits pass through the content, which updates the rows itself,
 * while a change from elsewhere reloads the table and then refreshes the list. The destructor
 * undoes this in a strict order: subscription, content link, list, and lastly the content as a
 * member.
 */
#include "console/distants/FrameASListeServeursADistance.h"

#include "console/distants/EntiteAdministrableListeServeursADistance.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "controles/menus/ZvPopupMenu.h"

namespace {

// The gap kept around the list, at 96 DPI.
constexpr Integer MargeListe = 6;

}  // namespace

TFrameASListeServeursADistance::TFrameASListeServeursADistance(TComponent* AOwner,
                                                               TEntiteAdministrableListeServeursADistance* AEntite,
                                                               Word APortParDefaut, const String& ATitreListe,
                                                               const String& ALibelleCreation)
    : TComposantImplemente(AOwner), FEntite(AEntite), FListeServeurs(AEntite->GetListe()) {
  SetAlign(TAlign::alClient);
  FPanelPrincipal = CreerPanneauSansBiseau(this, this, TAlign::alClient);
  FPanelTitreListe = new TZvCustomPanelTitre(this);
  FPanelTitreListe->SetParent(FPanelPrincipal);
  FPanelTitreListe->SetAlign(TAlign::alTop);
  FPanelTitreListe->SetCaption(ATitreListe.isEmpty() ? ListeServeursADistance_RS_TitreListe.Chaine() : ATitreListe);
  FPanelBouton = CreerPanneauSansBiseau(this, FPanelPrincipal, TAlign::alBottom);
  // At 96 DPI, 36 is the button's 24 with 6 above and 6 below.
  FPanelBouton->SetHeight(AdapterDPIEcran(36));
  FBtnAdministrer = new TZvButton(this);
  FBtnAdministrer->SetParent(FPanelBouton);
  FBtnAdministrer->SetBounds(AdapterDPIEcran(MargeListe), AdapterDPIEcran(6), AdapterDPIEcran(100),
                             AdapterDPIEcran(24));
  FBtnAdministrer->SetCaption(ListeServeursADistance_RS_Administrer.Chaine());
  // Disabled until SurChangementSelection sees exactly one selected row.
  FBtnAdministrer->SetEnabled(false);
  FBtnAdministrer->OnClick = [this](TObject*) { BtnAdministrerClick(); };
  FPanelListe = CreerPanneauSansBiseau(this, FPanelPrincipal, TAlign::alClient);
  FMenuListe = new TZvPopupMenu(this);

  FListe = TListeSelec::CreerPourPage(FPanelListe, this);
  // Widths match the columns by position: 200 for the name, 150 for the domain name, 50 for the
  // port, 250 for the description.
  FListe->InitialiserChoix({ColonneServeurNom, ColonneServeurNomDomaine, ColonneServeurPort, ColonneServeurDescription},
                           {200, 150, 50, 250}, {}, {});
  // The second set leaves out the description, the one text that the content accepts empty.
  FListe->DefinirColonnesEditables(
      {ColonneServeurNom, ColonneServeurNomDomaine, ColonneServeurPort, ColonneServeurDescription},
      {ColonneServeurNom, ColonneServeurNomDomaine, ColonneServeurPort});
  FListe->Placer(FPanelListe, 0, 0);
  FListe->SetAlign(TAlign::alClient);
  FListe->SetNombreLignesFixes(1);
  const String Creation = ALibelleCreation.isEmpty() ? ListeServeursADistance_RS_NouveauServeur.Chaine()
                                                     : ALibelleCreation;
  FListe->SetLibellesCreation(Creation, Creation);
  FListe->OnClicDroit = [this](TListeSelec* AListe, Integer, Integer, TPoint APoint) {
    // The menu is rebuilt at each right click, since its items depend on the selection; without
    // items it does not open.
    InitialiserPopupMenuListeServeurs(FMenuListe, AListe, AListe->GetLignesSelectionnees());
    if (FMenuListe->Items()->Count() == 0) return;
    const TPoint Ecran = AListe->GetGrille()->ClientToScreen(APoint);
    FMenuListe->Popup(Ecran.X, Ecran.Y);
  };
  FListe->SetAvecBoutonExportCSV(false);
  FPanelPrincipal->OnResize = [this](TObject*) { PanelPrincipalResize(); };

  auto* const Table = new TTableAffServeurADistance(FListeServeurs);
  FContenu = TPossede<TContenuServeursADistance>(
      Creer<TContenuServeursADistance>(Table, AEntite, FListeServeurs, APortParDefaut));
  // The rows are loaded before the list receives the content, so its first refresh already has
  // them.
  Table->Charger();
  using enum TypeOptionListeSelec;
  FListe->SetContenu(FContenu.Get(), {cSelecAvecLigneNouveau, cSelecEditableDoubleClic, cSelecSupprAvecInfoFantome});
  FListe->Actualiser(true);
  // Subscribing comes last because a notification uses both FContenu and FListe.
  FListeServeurs->GetAbonnes().Abonner(IRef<IAbonneListeServeursAdministresADistance>(this));
}

TFrameASListeServeursADistance::~TFrameASListeServeursADistance() {
  FListeServeurs->GetAbonnes().Desabonner(IRef<IAbonneListeServeursAdministresADistance>(this));
  // The list goes before its content.
  FListe->DetacherContenu();
  // Members are destroyed after this body but before the base class, so a list left to the base
  // would outlive FContenu.
  FListe->SetParent(nullptr);
  FListe->Free();
  FListe = nullptr;
}

void TFrameASListeServeursADistance::BtnAdministrerClick() { FContenu->AdministrerSelection(FListe); }

// Leaves the menu empty unless exactly one row is selected and that row has an article.
void TFrameASListeServeursADistance::InitialiserPopupMenuListeServeurs(TZvPopupMenu* AMenu, TListeSelec* AListe,
                                                                       const QList<Integer>& ALignes) {
  AMenu->Items()->Clear();
  Cardinal Article = 0;
  if (ALignes.size() != 1 || !FContenu->GetNumeroArticle(ALignes.first(), Article)) return;
  AMenu->AjouterItem(ListeServeursADistance_RS_Administrer.Chaine(), [this](TObject*) { BtnAdministrerClick(); });
  AMenu->AjouterItem(ListeServeursADistance_RS_Supprimer.Chaine(), [this, AListe](TObject*) {
    // The answer is ignored: it is false even after a removal, which the content has already
    // carried out.
    FContenu->ConfirmerSuppression(AListe, AListe->GetLignesSelectionnees());
    AListe->Actualiser(true);
  });
}

void TFrameASListeServeursADistance::Recharger() {
  // The table is read again first; refreshing the list alone would show the old rows.
  FContenu->GetTableServeurs()->Charger();
  FListe->Actualiser(true);
}

void TFrameASListeServeursADistance::SurChangementSelection(IListeSelec* AListe) {
  // The same condition as in AdministrerSelection, which would do nothing with zero or several
  // rows.
  FBtnAdministrer->SetEnabled(AListe->GetLignesSelectionnees().size() == 1);
}

void TFrameASListeServeursADistance::ChangementExterieur() {
  // While the content writes, a reload would replace the table's rows in the middle of its
  // operation. For a cell edit, FEcritures is 1 during ModifierServeur, the notification is
  // skipped, and ModifierColonne then updates the one row.
  if (!FContenu->EcritureEnCours()) Recharger();
}

void TFrameASListeServeursADistance::SurAjoutServeurAdministreADistance(const String&) { ChangementExterieur(); }

void TFrameASListeServeursADistance::SurModificationServeurAdministreADistance(const String&) { ChangementExterieur(); }

void TFrameASListeServeursADistance::SurSuppressionServeurAdministreADistance(const String&) { ChangementExterieur(); }

void TFrameASListeServeursADistance::PanelPrincipalResize() {
  // The panel outlives the list during destruction, and its resize handler stays installed; the
  // destructor sets FListe to null for this test.
  if (!FListe) return;
  const Integer Marge = AdapterDPIEcran(MargeListe);
  const Integer Hauteur = FPanelPrincipal->Height() - FListe->Top() - Marge;
  FListe->SetHauteurMin(Hauteur);
  FListe->SetHauteurMax(Hauteur);
  FListe->SetWidth(FPanelPrincipal->Width() - Marge);
}

// Keeps the frame's parameters until the page is created; the entity is stored again under its own
// type because the frame needs its GetListe.
TInstanciateurFrameASListeServeursADistance::TInstanciateurFrameASListeServeursADistance(
    TEntiteAdministrableListeServeursADistance* AEntite, Word APortParDefaut, const String& ATitreListe,
    const String& ALibelleCreation)
    : TInstanciateurFrameAS(AEntite),
      FEntiteListe(AEntite),
      FPortParDefaut(APortParDefaut),
      FTitreListe(ATitreListe),
      FLibelleCreation(ALibelleCreation) {}

// Each call builds a new frame, with its own table and content over the entity's one list.
TControl* TInstanciateurFrameASListeServeursADistance::CreerFrame(TComponent* AOwner) {
  return new TFrameASListeServeursADistance(AOwner, FEntiteListe, FPortParDefaut, FTitreListe, FLibelleCreation);
}
