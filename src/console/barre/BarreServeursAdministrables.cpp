/*
 * Shows the administered servers as a vertical bar of clickable entries and keeps it in step with
 * the server set. The bar subscribes to the set, holds one entry per server in FControles, and
 * recomputes positions, scroll arrows and the default selection in its Agencer. Each server entry
 * subscribes to its own server for labels and state, and hands clicks to the bar's Selectionner,
 * which moves the selection and can tell the set's subscribers. Initialiser must supply the set
 * first: until then the bar lays out nothing.
 */
#include "console/barre/BarreServeursAdministrables.h"

#include "console/menus/UtilitairesAffichageAdminServeur.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "controles/menus/ZvPopupMenu.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Locale.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "vcl/menus/Menus.h"

#include <algorithm>

namespace {

// The cache's picture of that name; nil without a cache or a name.
TGraphic* ImageCache(const String& ANom) {
  if (ANom.isEmpty()) return nullptr;
  const IRef<IGestionCacheImages> Cache = TSingletonDictionnaireExtensions::Get<IGestionCacheImages>(true);
  return Cache ? Cache->GetImage(ANom) : nullptr;
}

TSize TailleImage(const TGraphic* AImage, Integer ADefaut) {
  // A missing or empty picture counts as a square of the default side, so the layout still keeps
  // room for it. A default of 0 reserves nothing.
  if (!AImage || AImage->Empty()) return {ADefaut, ADefaut};
  return {AImage->Width(), AImage->Height()};
}

// The set removes the server, after its question, once the context menu is over.
class TTraitementDiffereSupprimerServeur final : public TTraitementDiffereAbonneEntiteAdministrable {
  NORVIK_CLASSE(TTraitementDiffereSupprimerServeur, TTraitementDiffereAbonneEntiteAdministrable);

  TTraitementDiffereSupprimerServeur(IRef<IGestionServeursAdministres> AGestion, TGestionServeurAdministre* AServeur)
      : TTraitementDiffereAbonneEntiteAdministrable(AServeur), FGestion(std::move(AGestion)) {}

  bool Executer() override {
    // The server is taken before Delier and used after it through this local pointer. When the
    // cast gives null nothing is removed, and the treatment still reports true.
    auto* const Serveur = dynamic_cast<TGestionServeurAdministreSignale*>(GetEntite());
    Delier();
    if (Serveur) FGestion->SupprimerServeur(Serveur, true);
    return true;
  }

private:
  // The treatment holds its own reference to the set, which it needs when it finally runs.
  const IRef<IGestionServeursAdministres> FGestion;
};

}  // namespace

TCustomControleServeurAdministrable::TCustomControleServeurAdministrable(TComponent* AOwner)
    : TCustomControl(AOwner), FLibelle(new TZvLabel(this)), FTexteEtat(new TZvLabel(this)) {
  SetCursor(crHandPoint);
  SetShowHint(true);
  FLibelle->SetParent(this);
  FLibelle->SetAutoSize(false);
  FLibelle->SetAlignment(TAlignment::taCenter);
  FLibelle->SetEllipsisPosition(TEllipsisPosition::epEndEllipsis);
  FTexteEtat->SetParent(this);
  FTexteEtat->SetAutoSize(true);
  FTexteEtat->SetAlignment(TAlignment::taCenter);
  // The labels lie over the entry and receive the clicks made on them, so they pass them on;
  // without this only the bare parts of the entry would react.
  for (TZvLabel* const Texte : {FLibelle, FTexteEtat})
    Texte->OnClick = [this](TObject*) { Click(); };
  // Gives the labels their normal look. The layout it ends with returns at once, since the entry
  // has no parent yet.
  MettreEnEvidence(false);
}

void TCustomControleServeurAdministrable::Configurer(TBarreServeursAdministrables* ABarre,
                                                     TEntiteAdministrable* AEntite, const String& AIcone,
                                                     const TJeuxCouleurs& AJeuxCouleurs, TColor ACouleurSelection) {
  FBarre = ABarre;
  FEntite = AEntite;
  // The main picture is looked up once, here. The state icon can change with the server, so it is
  // kept by name and looked up at each layout and paint.
  FImage = ImageCache(AIcone);
  FJeuxCouleurs = AJeuxCouleurs;
  FCouleurSelection = ACouleurSelection;
  SetParentColor(true);
}

void TCustomControleServeurAdministrable::SetSelectionne(bool AValeur) {
  // Selectionner calls this on every entry of the bar, so those whose selection does not change
  // leave without a new layout.
  if (AValeur == FSelectionne) return;
  FSelectionne = AValeur;
  MettreEnEvidence(AValeur);
  // Setting a colour cuts the link with the parent's colour, so that link has to be restored when
  // the entry is deselected.
  if (AValeur)
    SetColor(FCouleurSelection);
  else
    SetParentColor(true);
}

String TCustomControleServeurAdministrable::GetLibelle() const { return FLibelle->GetCaption(); }

String TCustomControleServeurAdministrable::GetTexteEtat() const { return FTexteEtat->GetCaption(); }

// Hovering and selection share one look: bold black when active, plain white otherwise.
void TCustomControleServeurAdministrable::MettreEnEvidence(bool AActif) {
  for (TZvLabel* const Texte : {FLibelle, FTexteEtat}) {
    TFont Police = Texte->Font();
    Police.SetColor(AActif ? clBlack : clWhite);
    Police.SetStyle(AActif ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
    Texte->SetFont(Police);
  }
  // Bold text is wider than plain text, so the state line must be centred again after the font
  // changes.
  Agencer();
}

void TCustomControleServeurAdministrable::Agencer() {
  // The width comes from the parent, so there is nothing to compute before the entry has one. The
  // entry sets its own height here but keeps its position, which is the bar's business.
  if (!GetParent()) return;
  const Integer Largeur = GetParent()->ClientWidth();
  const TSize Icone = TailleImage(FImage, AdapterDPIEcran(TailleIconeParDefaut));
  TGraphic* const ImageEtat = ImageCache(FIconeEtat);
  const bool AvecIconeEtat = ImageEtat != nullptr;
  const TSize IconeEtat = AvecIconeEtat ? TailleImage(ImageEtat, 0) : TSize{0, 0};
  const Integer MargeIcone = AdapterDPIEcran(MargeHautIcone);
  const Integer MargeLibelle = AdapterDPIEcran(MargeGaucheLibelle);
  const Integer MargeEtat = AdapterDPIEcran(MargeIconeEtat);
  Integer HauteurLibelle = FLibelle->Height();
  if (FLibelle->GetWordWrap()) {
    // As many lines as the entry's width needs, the whole width kept for the centring.
    TRect Mesure;
    FLibelle->CalculerRect(Mesure, Largeur - MargeLibelle, false);
    HauteurLibelle = Mesure.Height();
  }
  FLibelle->SetBounds(MargeLibelle, MargeIcone + Icone.cy + AdapterDPIEcran(MargeHautLibelle), Largeur - MargeLibelle,
                      HauteurLibelle);
  // The taller of the state text and its icon sets the line's height, so neither is cut off.
  const Integer HauteurEtat = FAvecEtat ? MargeEtat + std::max(FTexteEtat->Height(), IconeEtat.cy) : 0;
  // The label's height is read after its bounds were set above, so a wrapped label counts with all
  // its lines.
  SetBounds(Left(), Top(), Largeur, MargeIcone + Icone.cy + MargeEtat + FLibelle->Height() + HauteurEtat + MargeEtat);
  FTexteEtat->SetVisible(FAvecEtat);
  if (!FAvecEtat) return;
  const Integer HautEtat = FLibelle->Top() + FLibelle->Height() + MargeEtat;
  const Integer LargeurIconeEtat = AvecIconeEtat ? IconeEtat.cx + MargeEtat : 0;
  // Icon and text are centred as one block. With a width of 200, a text of 60 and 20 for the icon
  // and its margin, the block starts at 60 and the text at 80.
  const Integer GaucheEtat = (Largeur - (FTexteEtat->Width() + LargeurIconeEtat)) / 2;
  FTexteEtat->SetBounds(GaucheEtat + LargeurIconeEtat, HautEtat, FTexteEtat->Width(), FTexteEtat->Height());
  // The state icon is painted, not held by a child control, so moving the text must also bring a
  // repaint.
  update();
}

void TCustomControleServeurAdministrable::Paint() {
  // An opaque control: its background is its own to fill.
  Canvas().Brush().SetColor(GetColor());
  Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas().FillRect(ClientRect());
  const TSize Icone = TailleImage(FImage, AdapterDPIEcran(TailleIconeParDefaut));
  if (FImage) Canvas().Draw((Width() - Icone.cx) / 2, AdapterDPIEcran(MargeHautIcone), *FImage);
  TGraphic* const ImageEtat = FAvecEtat ? ImageCache(FIconeEtat) : nullptr;
  // The icon goes into the room that Agencer reserved to the left of the state text.
  if (ImageEtat) Canvas().Draw(FTexteEtat->Left() - ImageEtat->Width(), FTexteEtat->Top(), *ImageEtat);
}

void TCustomControleServeurAdministrable::MouseEnter() {
  TCustomControl::MouseEnter();
  // The selected entry already has the highlighted look, so hovering has nothing to add.
  if (!FSelectionne) MettreEnEvidence(true);
}

void TCustomControleServeurAdministrable::MouseLeave() {
  TCustomControl::MouseLeave();
  // The selected entry must keep its highlight when the mouse goes.
  if (!FSelectionne) MettreEnEvidence(false);
}

void TCustomControleServeurAdministrable::Click() {
  TCustomControl::Click();
  // Clicking the selected entry again does not notify anyone. The bar is null until Configurer has
  // run.
  if (!FSelectionne && FBarre) FBarre->Selectionner(this, true);
}

void TControleInstanciateurServeur::SetLibelle(const String& ALibelle) {
  // Word wrap makes Agencer measure the height the text needs instead of keeping the label's
  // present height.
  FLibelle->SetWordWrap(true);
  FLibelle->SetCaption(ALibelle);
  SetHint({});
}

Integer ComparerControlesServeurAdministrable(const TCustomControleServeurAdministrable& AGauche,
                                              const TCustomControleServeurAdministrable& ADroite) {
  // The comparison follows the locale and ignores case. Its result is reduced to its sign, so 7
  // becomes 1.
  const int Resultat = AnsiCompareText(AGauche.GetLibelle(), ADroite.GetLibelle());
  return Resultat < 0 ? -1 : (Resultat > 0 ? 1 : 0);
}

TControleServeurAdministrable::TControleServeurAdministrable(TComponent* AOwner, TBarreServeursAdministrables* ABarre,
                                                             TGestionServeurAdministre* AServeur,
                                                             const TJeuxCouleurs& AJeuxCouleurs,
                                                             TColor ACouleurSelection)
    : TComposantImplemente(AOwner), FGestionServeur(AServeur), FMenuContextuel(new TZvPopupMenu(this)) {
  Configurer(ABarre, AServeur, AServeur->GetIcone(), AJeuxCouleurs, ACouleurSelection);
  FAvecEtat = true;
  auto* const Libelles = new TMenuItem(FMenuContextuel);
  Libelles->SetCaption(BarreServeurs_RS_ModifierLibelles.Chaine());
  Libelles->OnClick = [this](TObject*) { FGestionServeur->ModifierLibelles(); };
  // The bar's setting is read once, when the entry is created, so Initialiser must store it before
  // it adds entries.
  Libelles->SetVisible(!ABarre->GetOcculterModificationLibelles());
  FMenuContextuel->Items()->Add(Libelles);
  auto* const Supprimer = new TMenuItem(FMenuContextuel);
  Supprimer->SetCaption(BarreServeurs_RS_Supprimer.Chaine());
  // The removal goes through the bar, which defers it. Done directly, it could free this entry,
  // and with it the menu whose handler is still running.
  Supprimer->OnClick = [this, ABarre](TObject*) { ABarre->DemanderSuppression(FGestionServeur); };
  FMenuContextuel->Items()->Add(Supprimer);
  FMenuContextuel->SetImages(ABarre->GetImagesElevation());
  // Evaluated each time the menu opens, so the items follow the server's state at that moment.
  FMenuContextuel->OnPopup = [this, Libelles, Supprimer](TObject*) {
    Libelles->SetEnabled(FGestionServeur->EstAccessible());
    Supprimer->SetEnabled(PeutSupprimer());
    // Removing it removes its system service too, which needs the administrator.
    const bool Service = FGestionServeur->EstLocal() && FGestionServeur->GetEtat().ServiceWindows == 2;
    // Picture 0 is used only when the menu has an image list, and -1 means no picture. A local
    // server whose ServiceWindows is 2 gets 0, a remote one gets -1.
    Supprimer->SetImageIndex(Service && FMenuContextuel->GetImages() ? 0 : -1);
  };
  AServeur->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeurAdministre>(this));
  // Fills in the texts only. The layout waits for the bar, which gives the entry its parent after
  // this constructor.
  ActualiserLibelles();
}

TControleServeurAdministrable::~TControleServeurAdministrable() {
  // Ends the subscription made in the constructor, so the server must still exist when its entry
  // is freed.
  FGestionServeur->GetInvocateurAbonnes().Desabonner(IRef<IAbonneGestionServeurAdministre>(this));
}

// Changes the texts without any layout; callers that need one ask for it themselves.
void TControleServeurAdministrable::ActualiserLibelles() {
  SetHint(FGestionServeur->GetDescription());
  FLibelle->SetCaption(FGestionServeur->GetLibelle());
  const TypeIconeEtEtat Etat = FGestionServeur->GetIconeEtEtat();
  FIconeEtat = Etat.Icone;
  FTexteEtat->SetCaption(Etat.Etat);
}

bool TControleServeurAdministrable::PeutSupprimer() const {
  // A remote server can be removed whatever its state, a local one only once it is inaccessible. A
  // local server that still answers therefore has the item disabled.
  return !FGestionServeur->EstLocal() || FGestionServeur->EstInaccessible();
}

void TControleServeurAdministrable::SurSignalement(IRef<IGestionServeurAdministre>) {
  ActualiserLibelles();
  // The whole bar is laid out, because a new label can change the sort order and a new height
  // moves the entries below. The cast gives null while the entry has no parent.
  if (auto* const Barre = dynamic_cast<TBarreServeursAdministrables*>(GetParent())) Barre->Agencer();
}

void TControleServeurAdministrable::SurChangementEtat(IRef<IGestionServeurAdministre>) {
  ActualiserLibelles();
  // Only this entry is laid out; the others keep their places.
  Agencer();
}

void TControleServeurAdministrable::SurModificationLibelles(IRef<IGestionServeurAdministre>) {
  ActualiserLibelles();
  Agencer();
}

void TControleServeurAdministrable::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControleServeurAdministrable::MouseUp(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbRight) return;
  // The mouse position is relative to the entry, whereas the menu opens at screen coordinates.
  const TPoint Ecran = ClientToScreen(TPoint{AX, AY});
  FMenuContextuel->Popup(Ecran.X, Ecran.Y);
}

TBarreServeursAdministrables::TBarreServeursAdministrables(TComponent* AOwner)
    : TComposantImplemente(AOwner),
      FFlecheHaut(new TZvFlatBoutonImage(this)),
      FFlecheBas(new TZvFlatBoutonImage(this)),
      FImagesElevation(CreerImagesElevation(this)) {
  // No colour of its own: the panel's, which the entries not selected take in turn.
  SetParentColor(true);
  // Both arrows start hidden; Agencer shows them when the entries do not fit.
  for (TZvFlatBoutonImage* const Fleche : {FFlecheHaut, FFlecheBas}) {
    Fleche->SetParent(this);
    Fleche->SetVisible(false);
  }
  FFlecheHaut->SetImagePng(u"ConsoleFlecheHautPlanning"_s);
  FFlecheBas->SetImagePng(u"ConsoleFlecheBasPlanning"_s);
  FFlecheHaut->OnClick = [this](TObject*) { Defiler(-1); };
  FFlecheBas->OnClick = [this](TObject*) { Defiler(1); };
}

TBarreServeursAdministrables::~TBarreServeursAdministrables() {
  // The set is null when Initialiser never ran, and then there is no subscription to end.
  if (FGestionServeurs)
    FGestionServeurs->GetInvocateurAbonnes().Desabonner(IRef<IAbonneGestionServeursAdministres>(this));
  // Freeing an entry also unsubscribes it from its server. This runs while the bar still holds the
  // set, since members are released after the destructor's body.
  for (auto& [Identifiant, Controle] : FControles)
    Controle->Free();
}

void TBarreServeursAdministrables::Initialiser(const TJeuxCouleurs& AJeuxCouleurs, TColor ACouleurFond,
                                               const IRef<IGestionServeursAdministres>& AGestionServeurs,
                                               const IRef<IGestionTraitementDiffere>& ATraitementDiffere,
                                               bool AOcculterModificationLibelles, Integer AHautDebut) {
  // A second call is ignored, so the bar subscribes once and does not create its entries twice.
  if (FGestionServeurs) return;
  // The settings are stored before any entry exists, because creating an entry reads the label
  // option and the colours.
  FOcculterModificationLibelles = AOcculterModificationLibelles;
  FJeuxCouleurs = AJeuxCouleurs;
  FCouleurFond = ACouleurFond;
  FGestionServeurs = AGestionServeurs;
  FTraitementDiffere = ATraitementDiffere;
  FHautDebut = AHautDebut;
  const std::vector<TGestionServeurAdministreSignale*> Serveurs = FGestionServeurs->GetServeurs();
  // The remote-list entry is selected here only when there is no server. As the bar subscribes
  // just afterwards, it does not receive the notification of its own first selection.
  if (FGestionServeurs->GetEntiteListeServeursADistance()) CreerControleInstanciateur(Serveurs.empty());
  FGestionServeurs->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeursAdministres>(this));
  for (TGestionServeurAdministreSignale* const Serveur : Serveurs)
    AjouterControle(Serveur, false);
  // The servers were added unselected: this layout selects the first one in label order.
  Agencer();
}

void TBarreServeursAdministrables::SurAjoutServeur(TGestionServeurAdministre* AGestion) {
  // A server added later is selected at once and its selection announced, unlike those present at
  // the start.
  AjouterControle(AGestion, true);
  Agencer();
}

void TBarreServeursAdministrables::SurSuppressionServeur(TGestionServeurAdministre* AGestion) {
  const auto Position = FControles.find(AGestion->GetIdentifiantUnique());
  if (Position == FControles.end()) return;
  TControleServeurAdministrable* const Controle = Position->second;
  // The entry leaves the map before it is freed, so the map does not keep a dangling pointer.
  FControles.erase(Position);
  Controle->Free();
  // If the removed entry was the selected one, no selection is left, and this layout picks a new
  // one and announces it.
  Agencer();
}

void TBarreServeursAdministrables::SurChangementServeurActif(TEntiteAdministrable*,
                                                             TEntiteAdministrable* ANouvelleGestion, bool) {
  if (!ANouvelleGestion) return;
  TControleServeurAdministrable* const Controle = GetControle(ANouvelleGestion->GetIdentifiantUnique());
  // The test on the selection ends the round trip: a change announced by the bar itself finds its
  // entry already selected. False is passed because the set's subscribers already know. The
  // remote-list entry is not in FControles, so it is not found here.
  if (Controle && Controle->GetEntite() == ANouvelleGestion && !Controle->GetSelectionne())
    Selectionner(Controle, false);
}

void TBarreServeursAdministrables::ActualiserServeur(const String& AIdentifiant) {
  if (TControleServeurAdministrable* const Controle = GetControle(AIdentifiant)) Controle->ActualiserLibelles();
}

void TBarreServeursAdministrables::DemanderSuppression(TGestionServeurAdministre* AGestion) {
  // Deferring lets the context menu finish before its entry can be destroyed.
  FTraitementDiffere->AjouterTraitement(Creer<TTraitementDiffereSupprimerServeur>(FGestionServeurs, AGestion), true);
}

void TBarreServeursAdministrables::Selectionner(TCustomControleServeurAdministrable* AControle, bool ANotifier) {
  TEntiteAdministrable* Ancienne = nullptr;
  TEntiteAdministrable* Nouvelle = nullptr;
  std::vector<TCustomControleServeurAdministrable*> Controles;
  if (FControleInstanciateur) Controles.push_back(FControleInstanciateur);
  for (const auto& [Identifiant, Controle] : FControles)
    Controles.push_back(Controle);
  // The old selection is read before SetSelectionne clears it, so the order of the entries does
  // not matter. Going from A to B gives A as Ancienne and B as Nouvelle, whichever is visited
  // first.
  for (TCustomControleServeurAdministrable* const Controle : Controles) {
    if (Controle->GetSelectionne()) Ancienne = Controle->GetEntite();
    Controle->SetSelectionne(Controle == AControle);
    if (Controle->GetSelectionne()) Nouvelle = Controle->GetEntite();
  }
  // Without notification only the look changes, which suits a change that came from the set.
  if (ANotifier)
    FGestionServeurs->GetInvocateurAbonnes().Diffuseur()->SurChangementServeurActif(Ancienne, Nouvelle, true);
}

std::vector<TControleServeurAdministrable*> TBarreServeursAdministrables::GetControlesTries() const {
  std::vector<TControleServeurAdministrable*> Tries;
  for (const auto& [Identifiant, Controle] : FControles)
    Tries.push_back(Controle);
  // FControles is keyed by identifier, so the order by label is computed here. The stable sort
  // keeps entries with equal labels in the map's own order from one layout to the next.
  std::stable_sort(Tries.begin(), Tries.end(), [](const auto* AGauche, const auto* ADroite) {
    return ComparerControlesServeurAdministrable(*AGauche, *ADroite) < 0;
  });
  return Tries;
}

TControleServeurAdministrable* TBarreServeursAdministrables::GetControle(const String& AIdentifiant) const {
  const auto Position = FControles.find(AIdentifiant);
  return Position == FControles.end() ? nullptr : Position->second;
}

void TBarreServeursAdministrables::Agencer() {
  // A resize can arrive before Initialiser, when there is nothing to place.
  if (!FGestionServeurs) return;
  const Integer Ecart = AdapterDPIEcran(EcartEntrees);
  // Without a remote-list entry the servers start a fifth of the way down: 120 for a height of
  // 600.
  Integer Y = ClientHeight() / 5;
  bool Selection = false;
  if (FControleInstanciateur) {
    FControleInstanciateur->SetBounds(0, FHautDebut, ClientWidth(), FControleInstanciateur->Height());
    // The entry computes its own height here, so its bottom edge can only be read afterwards.
    FControleInstanciateur->Agencer();
    FControleInstanciateur->SetVisible(true);
    Y = FControleInstanciateur->Top() + FControleInstanciateur->Height() + Ecart;
    Selection = FControleInstanciateur->GetSelectionne();
  }
  const std::vector<TControleServeurAdministrable*> Tries = GetControlesTries();
  Integer Somme = Ecart;
  for (TControleServeurAdministrable* const Controle : Tries) {
    // Every entry is laid out before the overflow test, because its height depends on its texts
    // and icons.
    Controle->Agencer();
    Somme += Controle->Height();
  }
  const bool Debordement = Somme > ClientHeight() - Y;
  if (Debordement) {
    FFlecheHaut->SetBounds((ClientWidth() - FFlecheHaut->Width()) / 2, Y, FFlecheHaut->Width(), FFlecheHaut->Height());
    FFlecheHaut->SetVisible(true);
    Y += FFlecheHaut->Height();
    // The top is provisional: each entry placed in the loop below moves the arrow just under
    // itself.
    FFlecheBas->SetBounds((ClientWidth() - FFlecheBas->Width()) / 2, -10, FFlecheBas->Width(), FFlecheBas->Height());
    FFlecheBas->SetVisible(true);
  } else {
    // Once everything fits, the scroll position goes back to the start; otherwise a taller window
    // would keep the first entries hidden.
    FPremierVisible = 0;
    FFlecheHaut->SetVisible(false);
    FFlecheBas->SetVisible(false);
  }
  Integer DernierVisible = 0;
  for (Integer Position = 0; Position < Integer(Tries.size()); ++Position) {
    TControleServeurAdministrable* const Controle = Tries[Position];
    // Hidden entries count too: a selected entry that is scrolled out of sight must not cause a
    // new default selection.
    Selection = Selection || Controle->GetSelectionne();
    // Skips the entries scrolled past and those that would leave no room for the lower arrow. With
    // a height of 400, Y at 300 and an arrow of 20, an entry of 80 reaches 400 and is hidden,
    // while one of 79 is shown.
    if (Position < FPremierVisible ||
        (Debordement && Y + Controle->Height() + FFlecheBas->Height() >= ClientHeight())) {
      Controle->SetVisible(false);
      continue;
    }
    Controle->SetBounds(0, Y, Controle->Width(), Controle->Height());
    Controle->SetVisible(true);
    Y += Controle->Height() + Ecart;
    DernierVisible = Position;
    FFlecheBas->SetTop(Y);
  }
  FFlecheHaut->SetEnabled(FPremierVisible > 0);
  // With 10 entries and positions 2 to 6 visible, both arrows are enabled, since 2 > 0 and 6 < 9.
  // With no entry the comparison is 0 < -1, so the lower arrow is disabled.
  FFlecheBas->SetEnabled(DernierVisible < Integer(Tries.size()) - 1);
  // Some entry must be selected whenever there is one: the first server in label order, else the
  // remote-list entry. The choice is announced like a click.
  if (Selection) return;
  if (!Tries.empty())
    Selectionner(Tries.front(), true);
  else if (FControleInstanciateur)
    Selectionner(FControleInstanciateur, true);
}

void TBarreServeursAdministrables::Defiler(Integer APas) {
  // Stepping up from 0 stays at 0. The other end is kept by Agencer, which disables the lower
  // arrow once the last entry is visible.
  FPremierVisible = std::max(0, FPremierVisible + APas);
  Agencer();
}

void TBarreServeursAdministrables::Resize() {
  TComposantImplemente::Resize();
  // The bar's height decides which entries fit, so a new size needs a full layout.
  Agencer();
}

void TBarreServeursAdministrables::AjouterControle(TGestionServeurAdministre* AServeur, bool ASelectionner) {
  auto* const Controle = new TControleServeurAdministrable(this, this, AServeur, FJeuxCouleurs, FCouleurFond);
  // Stays hidden until Agencer has given it a place, so it does not flash at the origin.
  Controle->SetVisible(false);
  Controle->SetParent(this);
  // The entry must be in the map before Selectionner runs, because that method only reaches the
  // entries it finds there.
  FControles[AServeur->GetIdentifiantUnique()] = Controle;
  if (ASelectionner) Selectionner(Controle, true);
}

void TBarreServeursAdministrables::CreerControleInstanciateur(bool ASelectionner) {
  // The entity is used unchecked: Initialiser calls this only after finding that the set has one.
  TEntiteAdministrable* const Entite = FGestionServeurs->GetEntiteListeServeursADistance();
  FControleInstanciateur = new TControleInstanciateurServeur(this);
  FControleInstanciateur->SetVisible(false);
  FControleInstanciateur->SetParent(this);
  // Comes after SetParent, because the entry takes its background from its parent.
  FControleInstanciateur->Configurer(this, Entite, Entite->GetIcone(), FJeuxCouleurs, FCouleurFond);
  FControleInstanciateur->SetLibelle(Entite->GetLibelle());
  FControleInstanciateur->Agencer();
  if (ASelectionner) Selectionner(FControleInstanciateur, true);
}
