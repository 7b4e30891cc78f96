/*
 * Runs a choice in a small window that sizes itself around an inner list, sits beside a control
 * and returns a modal result. Executer and ExecuterEnumeration store the options, fill the list,
 * then meet in Afficher, which shows the window modally, leaves it to free itself, or waits for a
 * result. The list answers through callbacks that resize the window, enable its buttons or end the
 * run through Fermer. Shared state ties this together: FRectControle is emptied once the window is
 * placed, FDimensionnement is set while the code itself resizes, and FEnExecution is set once the
 * content is loaded.
 */
#include "listes/selection/ZvSelec.h"

#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/ZvUtilitairesAffichage.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ContenuSelec.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"
#include "vcl/controles/ExtCtrls.h"
#include "vcl/controles/Screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurBouton = 69;
constexpr Integer LargeurBoutonCustom = 73;
constexpr Integer HauteurBoutons = 22;
constexpr Integer LargeurClient = 249;
constexpr Integer HauteurClient = 239;
// Between the control and the window.
constexpr Integer Ecart = 5;
// Like Ecart, used as plain pixels; the sizes above go through AdapterDPIEcran first.
constexpr Integer HauteurMinimale = 20;

// The skin service is required: without it the registry raises its error.
TComponent* ProprietaireAvecSkin() {
  // Called for its error alone, the result is dropped. It runs in the base initialiser of
  // TZvSelec, so a missing service stops the construction before any panel or button is created.
  TSingletonDictionnaireExtensions::Get<IGestionSkin>();
  return GetFicheProprietaireDialogue(nullptr);
}

Integer MargesHorizontales(TControl& AControle) { return AControle.Margins().Left + AControle.Margins().Right; }
Integer MargesVerticales(TControl& AControle) { return AControle.Margins().Top + AControle.Margins().Bottom; }

// Met when the window has its result, or when the application stops.
class TConditionResultatModal final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  // Keeps a reference to the form, so the form must outlive the wait. Afficher ensures this by
  // returning before the wait when the window frees itself on closing.
  NORVIK_CLASSE(TConditionResultatModal, TObjetInterfacable);

public:
  explicit TConditionResultatModal(const TCustomForm& AFiche) : TImplemente(true), FFiche(AFiche) {}
  bool EstAtteinte(bool AArret, bool) override {
    // Latched, so that Afficher can still tell after the wait that the application was stopping.
    FArret = FArret || AArret;
    return AArret || FFiche.GetModalResult() != mrNone;
  }
  bool Arret() const { return FArret; }

private:
  const TCustomForm& FFiche;
  bool FArret = false;
};

// The screen that holds the rectangle's centre, else the one whose area comes closest to it.
const QScreen* EcranLePlusProche(const TRect& ARect) {
  // Distances are compared squared, in 64 bits so that the squares do not overflow. For a centre
  // at (2000, 500) and a screen covering 0 to 1919 by 0 to 1079, DX is 81, DY is 0 and the score
  // is 6561. A screen that holds the centre scores 0, the first screen wins a tie, and without
  // screens the result is null.
  const QPoint Centre((ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2);
  const QScreen* Resultat = nullptr;
  qint64 Meilleure = 0;
  for (const QScreen* const Ecran : QGuiApplication::screens()) {
    const QRect Zone = Ecran->geometry();
    const qint64 DX = std::max({qint64(Zone.left()) - Centre.x(), qint64(Centre.x()) - Zone.right(), qint64(0)});
    const qint64 DY = std::max({qint64(Zone.top()) - Centre.y(), qint64(Centre.y()) - Zone.bottom(), qint64(0)});
    if (Resultat && DX * DX + DY * DY >= Meilleure) continue;
    Resultat = Ecran;
    Meilleure = DX * DX + DY * DY;
  }
  return Resultat;
}

}  // namespace

// An overflow on one axis slides the window back along that axis, which still leaves it clear of
// the control. With an overflow on both, sliding twice would cover the control, so one axis jumps
// to the other side. Example: control 900 to 1000 across with its bottom at 700, area 1200 × 800,
// window 300 × 250. It starts at (1005, 705) and overflows by 105 and 155; being wider than high,
// it goes left to X = 900 - 300 - 5 = 595 and up to Y = 550.
TRect PlacerContreRectDansZone(const TRect& AControle, const TRect& AZone, Integer ALargeur, Integer AHauteur) {
  Integer X = AControle.Right + Ecart;
  Integer Y = AControle.Bottom + Ecart;
  const Integer DebordX = X + ALargeur - AZone.Right;
  const Integer DebordY = Y + AHauteur - AZone.Bottom;
  if (DebordX > 0 && DebordY <= 0) {
    X -= DebordX;
  } else if (DebordX <= 0 && DebordY > 0) {
    Y -= DebordY;
  } else if (DebordX > 0 && DebordY > 0) {
    // A window at least as high as wide goes above the control, a wider one to its left.
    if (AHauteur >= ALargeur) {
      Y = std::max(AZone.Top, AControle.Top - AHauteur - Ecart);
      X -= DebordX;
    } else {
      X = std::max(AZone.Left, AControle.Left - ALargeur - Ecart);
      Y -= DebordY;
    }
  }
  // A control outside the area (its screen gone) must not leave the window out of sight.
  X = std::max(AZone.Left, std::min(X, AZone.Right - ALargeur));
  // The top edge is handled after the bottom one: a window too high for the area starts at the
  // area's top and loses the excess. With an area of 0 to 800 and a height of 900, Y becomes -100,
  // the height 800 and Y then 0.
  Y = std::min(Y, AZone.Bottom - AHauteur);
  Integer Hauteur = AHauteur;
  if (Y < AZone.Top) {
    Hauteur = std::max(HauteurMinimale, AHauteur - (AZone.Top - Y));
    Y = AZone.Top;
  }
  return TRect{X, Y, X + ALargeur, Y + Hauteur};
}

// Builds the buttons and the main panel before the list, which takes that panel as parent. Resize
// can run during these steps, so it tests FListeSelec for null.
TZvSelec::TZvSelec(const String& ATitre, const TRect& ARect)
    : TComposantImplemente(ProprietaireAvecSkin()),
      FPanelBoutons(new TPanel(this)),
      FBoutonFermer(new TZvButton(this)),
      FBoutonValider(new TZvButton(this)),
      FBoutonCustom(new TZvButton(this)),
      FPanelPrincipal(new TZvCustomSkinPanel(this)),
      FRectControle(ARect) {
  SetName(u"ZvSelec"_s);
  SetKeyPreview(false);
  SetResizeable(false);
  FPanelBoutons->SetParent(this);
  FPanelBoutons->SetHeight(AdapterDPIEcran(HauteurBoutons));
  FPanelBoutons->SetAlign(TAlign::alBottom);
  FPanelBoutons->SetAlignWithMargins(true);
  FPanelBoutons->SetBevelOuter(TBevelCut::bvNone);
  for (TZvButton* const Bouton : {FBoutonFermer, FBoutonValider, FBoutonCustom}) {
    Bouton->SetParent(FPanelBoutons);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(Bouton == FBoutonCustom ? LargeurBoutonCustom : LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
    Bouton->Margins() = TMargins{Bouton->Margins().Left, 0, 0, 0};
  }
  FBoutonFermer->SetCaption(ZvSelec_RS_Annuler.Chaine());
  // The Escape key acts as a click on this button.
  FBoutonFermer->SetCancel(true);
  FBoutonFermer->OnClick = [this](TObject*) { BoutonFermerClick(); };
  FBoutonValider->SetCaption(ZvSelec_RS_Valider.Chaine());
  // Stays disabled until SurAffichage, SurChangementSelection or SurEdition finds the list's
  // selection valid.
  FBoutonValider->SetEnabled(false);
  FBoutonValider->OnClick = [this](TObject*) { BoutonValiderClick(); };
  FBoutonCustom->SetCaption(String());
  FBoutonCustom->SetVisible(false);
  FBoutonCustom->OnClick = [this](TObject*) { BoutonCustomClick(); };
  FPanelPrincipal->SetParent(this);
  FPanelPrincipal->SetAlign(TAlign::alClient);
  FPanelPrincipal->SetAlignWithMargins(true);

  FListeSelec = TListeSelec::CreerPourFenetre(this, this);
  FListeSelec->SetParent(FPanelPrincipal);
  FListeSelec->SetAlignWithMargins(true);
  SetCaption(ATitre);
  SetBounds(0, 0, AdapterDPIEcran(LargeurClient), AdapterDPIEcran(HauteurClient));
  Dimensionner(FListeSelec->Height(), std::max(LargeurBoutons(), FListeSelec->Width()), FListeSelec->Height());
  // A first position only: PlacerContreRect works out the final one at display, when the size is
  // known.
  if (FRectControle.IsEmpty())
    SetPosition(TPosition::poDesigned);
  else
    FixerPosition(TPoint{FRectControle.Right + Ecart, FRectControle.Bottom + Ecart});
}

// A null control gives an empty rectangle, hence the standard placement.
TZvSelec* TZvSelec::CreateSurControle(const String& ATitre, const TControl* AControle) {
  return new TZvSelec(ATitre, AControle ? GetRectEcranControle(AControle) : TRect());
}

TZvSelec::~TZvSelec() {
  // A parallel control belongs to the caller unless this window owns it. Left as a child, it would
  // be destroyed with the window.
  if (FControleParallele && FControleParallele->GetParent() == this && FControleParallele->Owner() != this)
    FControleParallele->SetParent(nullptr);
  // FOptions holds the options of the last run. The content is detached first so that the list no
  // longer refers to it when it is freed.
  if (FOptions.Contient(TypeOptionSelec::cSelecDetruireContenu))
    if (TContenuSelec* const Contenu = FListeSelec->DetacherContenu()) Contenu->Free();
}

// The narrowest list width that still leaves room for the button row; the custom button counts
// only while it is visible.
Integer TZvSelec::LargeurBoutons() const {
  Integer Largeur = FBoutonFermer->Width() + FBoutonValider->Width() + FBoutonValider->Margins().Left;
  if (FBoutonCustom->GetVisible()) Largeur += FBoutonCustom->Width() + FBoutonCustom->Margins().Left;
  return Largeur;
}

// Client width that the list cannot use: a control placed at its left or right, plus the panel's
// margins. The sizing code adds it to a list width to get a client width, or subtracts it for the
// reverse.
Integer TZvSelec::LargeurHorsListe() const { return FLargeurHorsListe + MargesHorizontales(*FPanelPrincipal); }

Integer TZvSelec::HauteurHorsListe() const {
  const Integer Boutons = FPanelBoutons->GetVisible() ? FPanelBoutons->Height() + MargesVerticales(*FPanelBoutons) : 0;
  return Boutons + FHauteurHorsListe + MargesVerticales(*FPanelPrincipal);
}

void TZvSelec::SetBoutonCustom(const String& ACaption, TypeActionCustom AAction) {
  FBoutonCustom->SetCaption(ACaption);
  FBoutonCustom->SetVisible(!ACaption.isEmpty());
  FActionCustom = std::move(AAction);
}

// With AAjuster false the control's space is not counted yet; SurAffichage does it at display
// through Redimensionner. A null control with AAjuster true gives the space back to the list.
void TZvSelec::SetControleParallele(TControl* AControle, TAlign AAlign, bool AAjuster) {
  FControleParallele = AControle;
  FAlignControle = AControle ? AAlign : TAlign::alNone;
  if (AControle) AControle->SetParent(this);
  if (AAjuster) DisposerControleParallele();
}

void TZvSelec::DisposerControleParallele() {
  FLargeurHorsListe = 0;
  FHauteurHorsListe = 0;
  if (!FControleParallele) return;
  // Read before the alignment below, which can stretch the control along the side it is docked to.
  FLargeurControle = FControleParallele->Width();
  FHauteurControle = FControleParallele->Height();
  FControleParallele->SetAlign(FAlignControle);
  FControleParallele->SetAlignWithMargins(true);
  Integer HauteurMin = FListeSelec->GetHauteurMin();
  if (FAlignControle == TAlign::alTop || FAlignControle == TAlign::alBottom) {
    FHauteurHorsListe = FHauteurControle + MargesVerticales(*FControleParallele);
  } else if (FAlignControle == TAlign::alLeft || FAlignControle == TAlign::alRight) {
    FLargeurHorsListe = FLargeurControle + MargesHorizontales(*FControleParallele);
    // Beside the list, the control sets the least height, so the list cannot become shorter than
    // its neighbour.
    HauteurMin = FHauteurControle;
  }
  FListeSelec->SetHauteurMin(HauteurMin);
}

Integer TZvSelec::Executer(TContenuSelec* AContenu, TypeOptionsSelec AOptions, TypeOptionsListeSelec AOptionsListe) {
  // While false, SurDemandeTaille accepts a height smaller than the current one, so new content
  // can shrink the list left by an earlier run. FOptions is set before SetContenu because size
  // requests read it.
  FEnExecution = false;
  FOptions = AOptions;
  if (AOptions.Contient(TypeOptionSelec::cSelecResizeable)) SetResizeable(true);
  if (!FListeSelec->SetContenu(AContenu, AOptionsListe)) {
    Fermer(mrAbort);
    return mrAbort;
  }
  FEnExecution = true;
  return Afficher();
}

// Drops the self-destroying option because the checked rows are read from the list after the
// window has closed. It also drops the option to stay open, so a non-modal enumeration closes when
// it loses the activation.
void TZvSelec::ExecuterEnumeration(QList<Integer>& AResultat, TContenuSelec* AContenu, Integer ANombre,
                                   const QList<Integer>& ASelection, TModalResult& AModalResult,
                                   TypeOptionsSelec AOptions, TypeOptionsListeSelec AOptionsListe) {
  FOptions = AOptions;
  FOptions.Exclude(TypeOptionSelec::cSelecResterSurPerteFocus);
  FOptions.Exclude(TypeOptionSelec::cSelecAutodetruire);
  const Integer Largeur = std::max(FListeSelec->GetLargeurPreferee(), ClientWidth() - LargeurHorsListe());
  FListeSelec->InitialiserSimple(AContenu, ANombre, ASelection, AOptionsListe, Largeur);
  FBoutonValider->SetModalResult(mrOk);
  if (FOptions.Contient(TypeOptionSelec::cSelecResizeable)) SetResizeable(true);
  FEnExecution = true;
  AModalResult = Afficher();
  // Any result other than mrCancel, mrAbort included, returns the rows checked at that moment.
  AResultat = AModalResult == mrCancel ? QList<Integer>() : FListeSelec->GetEnsembleCoches().GetCopieTableau();
}

Integer TZvSelec::Afficher() {
  if (FOptions.Contient(TypeOptionSelec::cSelecModale)) return ShowModal();
  // Cleared before showing: a result left by an earlier run would end the wait at once.
  SetModalResult(mrNone);
  Show();
  // The window may be freed as soon as it closes, so nothing waits on it or reads its result.
  if (FOptions.Contient(TypeOptionSelec::cSelecAutodetruire)) return mrNone;
  const IRef<IAttente> Attente = TSingletonDictionnaireExtensions::Get<IAttente>();
  const IRef<TConditionResultatModal> Condition(Creer<TConditionResultatModal>(*this));
  Attente->Attendre(Condition.Get(), 0);
  // A result already given wins over the stop; otherwise the window is hidden and the run counts
  // as aborted.
  if (Condition->Arret() && GetModalResult() == mrNone) {
    Hide();
    return mrAbort;
  }
  return GetModalResult();
}

void TZvSelec::VisibleChanged() {
  TComposantImplemente::VisibleChanged();
  if (GetVisible()) SurAffichage();
}

bool TZvSelec::event(QEvent* AEvenement) {
  // FEnExecution keeps a window still loading its content from closing here. Close reaches
  // DoClose, which turns a missing result into mrCancel and so releases the wait in Afficher.
  if (AEvenement->type() == QEvent::WindowDeactivate && FEnExecution && GetVisible() &&
      !FOptions.Contient(TypeOptionSelec::cSelecResterSurPerteFocus) &&
      !FOptions.Contient(TypeOptionSelec::cSelecModale))
    Close();
  return TComposantImplemente::event(AEvenement);
}

void TZvSelec::SurAffichage() {
  using enum TypeOptionListeSelec;
  const TypeOptionsListeSelec Options = FListeSelec->GetOptions();
  FBoutonValider->SetEnabled(FListeSelec->GetContenu() && FListeSelec->EstValidable());
  // There is nothing to confirm when the list is purely for editing, when the caller asked for a
  // close button, or when the list neither colours its selection, nor has check boxes, nor can be
  // edited by double click or pencil.
  const bool SansValider = Options.Contient(cSelecEditionPure) ||
                           FOptions.Contient(TypeOptionSelec::cSelecAvecBoutonFermer) ||
                           (Options.Contient(cSelecSansColorierSelection) && !Options.Contient(cSelecAvecCheck) &&
                            !Options.Contient(cSelecEditableDoubleClic) && !Options.Contient(cSelecEditableCrayon));
  if (SansValider) {
    FBoutonValider->SetVisible(false);
    FBoutonFermer->SetCaption(ZvSelec_RS_Fermer.Chaine());
  }
  // The order matters: the size is settled first, then fitted to the screen, then placed. Fitting
  // may already have placed the window and emptied FRectControle, in which case PlacerContreRect
  // does nothing.
  Redimensionner(true, false);
  AjusterHauteurAEcran(FListeSelec->Height());
  PlacerContreRect();
  try {
    if (FListeSelec->GetGrille()->CanFocus()) FListeSelec->GetGrille()->SetFocus();
  } catch (const Exception&) {
    // The focus is a convenience: a window that cannot give it still shows.
  }
}

// Takes the width of the last size request, which is 0 before the first one; the button row then
// sets the width. AForcerHauteur keeps the list's current height instead of its preferred one.
void TZvSelec::Redimensionner(bool AAvecControle, bool AForcerHauteur) {
  const Integer HauteurMin = FListeSelec->Height();
  if (AAvecControle) DisposerControleParallele();
  const Integer Largeur = FOptions.Contient(TypeOptionSelec::cSelecSansAdapterLargeur) ? FListeSelec->Width()
                                                                                       : FLargeurDemandee;
  const Integer Hauteur = AForcerHauteur || FOptions.Contient(TypeOptionSelec::cSelecSansAdapterHauteur)
                              ? FListeSelec->Height()
                              : FListeSelec->GetHauteurPreferee();
  Dimensionner(HauteurMin, std::max(Largeur, LargeurBoutons()), Hauteur);
}

// ALargeur and AHauteur are the list's size; the window gets that plus the space outside the list
// and its own frame. A list 200 wide with 6 outside it and a frame of 16 gives a window 222 wide.
void TZvSelec::Dimensionner(Integer AHauteurMin, Integer ALargeur, Integer AHauteur) {
  // Keeps Resize from stretching the list to the panel halfway through. The former value is
  // restored, not cleared, because the call can come from inside AjusterHauteurAEcran; the fit
  // below then returns at once and does not recurse.
  const bool Precedent = std::exchange(FDimensionnement, true);
  SetBounds(Left(), Top(), ALargeur + LargeurHorsListe() + Width() - ClientWidth(),
            AHauteur + HauteurHorsListe() + Height() - ClientHeight());
  FListeSelec->SetBounds(FListeSelec->Left(), FListeSelec->Top(), ALargeur, AHauteur);
  AppliquerContraintes();
  FDimensionnement = Precedent;
  AjusterHauteurAEcran(AHauteurMin);
}

void TZvSelec::AppliquerContraintes() {
  if (!FOptions.Contient(TypeOptionSelec::cSelecResizeable)) return;
  const Integer LargeurExterieure = Width() - ClientWidth() + LargeurHorsListe();
  const Integer HauteurExterieure = Height() - ClientHeight() + HauteurHorsListe();
  TSizeConstraints Contraintes = Constraints();
  // A control above or below already counts in the outside height, so it adds only a minimum
  // width; one at the side already counts in the outside width, so it adds only a minimum height.
  if (FAlignControle == TAlign::alTop || FAlignControle == TAlign::alBottom) {
    Contraintes.MinWidth = std::max(FLargeurControle, LargeurBoutons()) + LargeurExterieure;
    Contraintes.MinHeight = FListeSelec->GetHauteurMin() + HauteurExterieure;
  } else {
    Contraintes.MinWidth = LargeurBoutons() + LargeurExterieure;
    Contraintes.MinHeight = std::max(FHauteurControle, FListeSelec->GetHauteurMin()) + HauteurExterieure;
  }
  SetConstraints(Contraintes);
}

bool TZvSelec::AjusterHauteurAEcran(Integer AHauteurMin) {
  // Only a sizeable window on screen fits itself; the others keep the size their list asked for.
  if (!FOptions.Contient(TypeOptionSelec::cSelecResizeable) || !GetVisible() || FDimensionnement) return false;
  const Integer Debord = Top() + Height() - ZoneDeTravail().Bottom;
  if (Debord <= 0) return false;
  const bool Precedent = std::exchange(FDimensionnement, true);
  bool Resultat = false;
  // The first overflow goes to the placement branch, since FHauteurAjustee is still false; later
  // ones try to shorten the list. With a list 300 high, an overflow of 40 and a minimum of 200,
  // the list is laid out again at 260. SurAffichage passes the current height as minimum, so it
  // always moves the window instead.
  if (FHauteurAjustee && FListeSelec->Height() - Debord >= AHauteurMin) {
    // The size request that comes back does not fit the window again.
    FListeSelec->MettreEnPage(FListeSelec->Height() - Debord);
    // Measured again, since the list may settle on another height than the one asked for.
    Resultat = Top() + Height() <= ZoneDeTravail().Bottom;
  } else {
    // A window placed by the standard rules moves up by what overflows.
    if (FRectControle.IsEmpty()) FRectControle = TRect{Left() - 6, Top() - Debord - 6, Left() - 5, Top() - Debord - 5};
    // The one-pixel rectangle above is chosen so that adding Ecart gives back the same left edge
    // and a top raised by the overflow: with Top at 500 and an overflow of 40, its bottom is 455
    // and the window lands at 460.
    PlacerContreRect();
    // Placement may have cut the window's height, so the list is brought back to what remains.
    const Integer Hauteur = ClientHeight() - HauteurHorsListe();
    if (FListeSelec->Height() != Hauteur)
      FListeSelec->SetBounds(FListeSelec->Left(), FListeSelec->Top(), FListeSelec->Width(), Hauteur);
  }
  FDimensionnement = Precedent;
  FHauteurAjustee = true;
  return Resultat;
}

void TZvSelec::Resize() {
  TComposantImplemente::Resize();
  // Skips the sizes set by the code itself and those received before the list exists.
  if (FDimensionnement || !FListeSelec) return;
  const Integer HauteurAvant = FListeSelec->Height();
  FListeSelec->SetBounds(FListeSelec->Left(), FListeSelec->Top(), FPanelPrincipal->Width(), FPanelPrincipal->Height());
  // The user resized the window: the list shows as many rows as fit and spreads its columns.
  if (!FEnExecution || !GetResizeable()) return;
  // The row count depends on the height alone, so a change of width leaves it as it is.
  if (FListeSelec->Height() != HauteurAvant) FListeSelec->CalculerNbLignesAffichees();
  if (!FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSansAjusterLargeurAuto))
    FListeSelec->AjusterLargeursColonnes(ClientWidth() - LargeurHorsListe(), false, 0);
}

TRect TZvSelec::ZoneDeTravail() const {
  // The screen of the window's own form once it has its window, else the screen nearest the control, else the
  // dialog owner's.
  const QScreen* Ecran = nullptr;
  if (const QWindow* const Fenetre = window()->windowHandle()) Ecran = Fenetre->screen();
  if (!Ecran && !FRectControle.IsEmpty()) Ecran = EcranLePlusProche(FRectControle);
  if (!Ecran)
    if (const auto* const Proprietaire = dynamic_cast<const QWidget*>(Owner()))
      Ecran = Proprietaire->window()->screen();
  // The available geometry leaves out space reserved by the system, such as a task bar.
  return Ecran ? TRect::DeQRect(Ecran->availableGeometry()) : Screen().WorkAreaRect();
}

void TZvSelec::PlacerContreRect() {
  if (FRectControle.IsEmpty()) return;
  const TRect Place = PlacerContreRectDansZone(FRectControle, ZoneDeTravail(), Width(), Height());
  SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
  // Placement happens once: later calls leave the window where it is, even if the user moved it.
  // ProprietaireEstModal reads the same rectangle, so its answer changes here too.
  FRectControle = TRect();
}

// Before display, a request sizes the list and records the width that Redimensionner will use.
// Once the window is visible, the window follows at once.
void TZvSelec::SurDemandeTaille(IListeSelec*, Integer ALargeur, Integer AHauteur) {
  Integer Largeur = FOptions.Contient(TypeOptionSelec::cSelecSansAdapterLargeur) ? FListeSelec->Width()
                                                                                 : std::max(ALargeur, LargeurBoutons());
  if ((FAlignControle == TAlign::alTop || FAlignControle == TAlign::alBottom) && ALargeur < FLargeurControle)
    Largeur = FLargeurControle;
  Integer Hauteur = AHauteur;
  // A shown window grows, it does not shrink.
  if (FOptions.Contient(TypeOptionSelec::cSelecSansAdapterHauteur) || (FEnExecution && Hauteur < FListeSelec->Height()))
    Hauteur = FListeSelec->Height();
  const Integer HauteurAvant = FListeSelec->Height();
  FListeSelec->SetBounds(FListeSelec->Left(), FListeSelec->Top(), Largeur, Hauteur);
  // The height before the request is the floor for fitting, so an overflow can take back the
  // growth but no more.
  if (GetVisible()) Dimensionner(HauteurAvant, Largeur, Hauteur);
  FLargeurDemandee = Largeur;
  // An empty list gives way to the panel's caption when there is one, and otherwise stays visible.
  FListeSelec->SetVisible(FListeSelec->GetNbLignes() > 0 || FPanelPrincipal->GetCaption().isEmpty());
}

// Does not close the window: the list reports the outcome to SurFinValidation, which does.
void TZvSelec::BoutonValiderClick() { FListeSelec->Valider(); }

void TZvSelec::BoutonFermerClick() {
  // With the confirm button hidden, this one hands the selection to the list before closing,
  // except for pure editing.
  if (!FBoutonValider->GetVisible() && !FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecEditionPure))
    FListeSelec->Valider();
  Fermer(mrCancel);
}

void TZvSelec::BoutonCustomClick() {
  if (!FActionCustom) return;
  const TypeResultatActionCustom Resultat = FActionCustom(FListeSelec->GetListeChoix()->ClientRect());
  // A neutral action leaves the list alone. The other two refresh it, keeping or dropping the
  // selection, and a refresh that fails ends the run with mrAbort.
  if (Resultat == TypeResultatActionCustom::cActionNeutre) return;
  if (!FListeSelec->Actualiser(Resultat == TypeResultatActionCustom::cActionMajGarderSelection)) Fermer(mrAbort);
}

void TZvSelec::Fermer(TModalResult AModalResult) {
  // Set before Close, because DoClose would replace a missing result with mrCancel. A modal window
  // needs no Close: the result itself ends ShowModal.
  SetModalResult(AModalResult);
  if (!FOptions.Contient(TypeOptionSelec::cSelecModale)) Close();
}

void TZvSelec::SurChangementSelection(IListeSelec*) { FBoutonValider->SetEnabled(FListeSelec->EstValidable()); }

// Any other state leaves the window open, so the user can correct the choice.
void TZvSelec::SurFinValidation(IListeSelec*, TypeEtatValidation AEtat) {
  if (AEtat == TypeEtatValidation::cValidationAbort) Fermer(mrAbort);
  if (AEtat == TypeEtatValidation::cValidationOk) Fermer(mrOk);
}

// Locks the three buttons during an edit, so none of them can end the run with a value half typed.
// Afterwards the confirm button comes back only if the selection is valid.
void TZvSelec::SurEdition(IListeSelec*, bool AEnCours) {
  FBoutonCustom->SetEnabled(!AEnCours);
  FBoutonFermer->SetEnabled(!AEnCours);
  FBoutonValider->SetEnabled(!AEnCours && FListeSelec->EstValidable());
}

void TZvSelec::DoClose(TCloseAction& AAction) {
  if (GetModalResult() == mrNone) SetModalResult(mrCancel);
  TComposantImplemente::DoClose(AAction);
  // Set after the base call so that this choice prevails: a self-destroying window is freed,
  // another is hidden, and its list can still be read or run again.
  AAction = FOptions.Contient(TypeOptionSelec::cSelecAutodetruire) ? TCloseAction::caFree : TCloseAction::caHide;
}
