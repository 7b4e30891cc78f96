/*
 * Builds and drives a borderless wait window whose setters store a value, an option or a text,
 * then push it to the controls. Two refresh paths share the work: MettreAJourAffichage handles the
 * texts, the button and the gauge's style, MettreAJourJauge the numbers, which it also sends to
 * the main form's taskbar. Some progress changes process pending messages as well, so event
 * handlers can run inside a call that looks like a plain setter. Showing and hiding pass through
 * VisibleChanged, which starts or stops the gauge and disables or re-enables the other windows.
 */
#include "fenetres/fenetres/ZvMerePatience.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/ZvSkinData.h"
#include "controles/graphes/ZvGaugeInfinie.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include "noyau/interfaces/I_TaskbarNotifications.h"

#include <algorithm>

namespace {

// The window at 96 DPI, as drawn: a 280 × 280 client area, the gauge 168 × 168 in its middle.
constexpr Integer CoteClient = 280;
constexpr Integer HauteurTitre = 42;
constexpr Integer HauteurPatientez = 14;
constexpr Integer MargeJaugeHorizontale = 54;
constexpr Integer MargeJaugeVerticale = 6;
constexpr Integer MargeBouton = 60;
constexpr Integer LargeurBouton = 156;
constexpr Integer HauteurBouton = 22;
// The compact layout of the sliding squares.
constexpr Integer LargeurCompacte = 360;
constexpr Integer HauteurJaugeCompacte = 22;
constexpr Integer TaillePoliceTitre = 9;
const TColor GrisFonce = Gris(8);

// The margins are given at 96 DPI and scaled here, so callers pass unscaled numbers. They count in
// the layout once SetAlignWithMargins is on.
void Marges(TControl& AControle, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  AControle.Margins() = {AdapterDPIEcran(ALeft), AdapterDPIEcran(ATop), AdapterDPIEcran(ARight),
                         AdapterDPIEcran(ABottom)};
  AControle.SetAlignWithMargins(true);
}

// The labels in the darkest grey of the palette; ATaille 0 keeps the size.
void PoliceLabel(TControl& ALabel, Integer ATaille) {
  // A full copy of the label's font is changed and handed back, so that its name and style are
  // kept.
  TFont Police;
  Police.Assign(ALabel.Font());
  if (ATaille != 0) Police.SetSize(ATaille);
  Police.SetColor(GrisFonce);
  ALabel.SetFont(Police);
}

}  // namespace

// FDesactivationDue is computed from the parameter, before the body puts a disabler of its own
// into FDesactivateur. Testing the member later could no longer tell a disabler given by the
// caller from one made here.
TZvMerePatience::TZvMerePatience(TCustomForm* AProprietaire, const IRef<IDesactivateurFenetres>& ADesactivateur,
                                 const IRef<IFabriqueMerePatience>& AFabrique, const TGUID& AIdentifiant,
                                 const String& ACaption, TZvPatienceOptions AOptions)
    : TComposantImplemente(AProprietaire),
      FLabelTitre(new TZvLabel(this)),
      FJaugeInfinie(new TZvGaugeInfinie(this)),
      FPlaceBouton(new TZvSkinPanel(this)),
      FBoutonInterrompre(new TZvButton(this)),
      FLabelPatientez(new TZvLabel(this)),
      FDesactivateur(ADesactivateur),
      FDesactivationDue(!ADesactivateur),
      FFabrique(AFabrique),
      FIdentifiant(AIdentifiant),
      FCaption(ACaption.isEmpty() ? RS_TraitementEnCours.Chaine() : ACaption),
      FOptions(AOptions) {
  if (!FDesactivateur) FDesactivateur = CreerDesactivateurFenetres();
  // Kept in a QPointer, which reads null once the form is destroyed; BarreDesTaches relies on this
  // when the wait window outlives the main form.
  FFichePrincipale = Application().GetMainForm();
  SetSansBordure(true);
  SetCaption(u"BoiteDeDialogue"_s);
  SetColor(clWhite);
  SetPadding({2, 2, 2, 2});
  SetConstraints({AdapterDPIEcran(100), AdapterDPIEcran(100), 0, 0});
  SetPosition(TPosition::poMainFormCenter);
  // The two extra pixels are added after the scaling: at 144 DPI, 280 becomes 420 and the window
  // measures 422.
  TCustomForm::SetBounds(Left(), Top(), AdapterDPIEcran(CoteClient) + 2, AdapterDPIEcran(CoteClient) + 2);

  FLabelTitre->SetParent(this);
  FLabelTitre->SetAlign(TAlign::alTop);
  Marges(*FLabelTitre, 3, 3, 3, 3);
  FLabelTitre->SetAutoSize(false);
  FLabelTitre->SetHeight(AdapterDPIEcran(HauteurTitre));
  FLabelTitre->SetAlignment(TAlignment::taCenter);
  FLabelTitre->SetWordWrap(true);
  PoliceLabel(*FLabelTitre, TaillePoliceTitre);

  FLabelPatientez->SetParent(this);
  FLabelPatientez->SetAlign(TAlign::alBottom);
  Marges(*FLabelPatientez, 3, 3, 3, 3);
  FLabelPatientez->SetAutoSize(false);
  FLabelPatientez->SetHeight(AdapterDPIEcran(HauteurPatientez));
  FLabelPatientez->SetAlignment(TAlignment::taCenter);
  FLabelPatientez->SetWordWrap(true);
  PoliceLabel(*FLabelPatientez, 0);
  FLabelPatientez->SetCaption(RS_VeuillezPatienter.Chaine());

  // The button sits in a panel of its own, and it is this panel that MettreAJourAffichage shows or
  // hides. Hidden, it gives its strip back to the gauge, which fills the remaining client area.
  FPlaceBouton->SetParent(this);
  FPlaceBouton->SetAlign(TAlign::alBottom);
  Marges(*FPlaceBouton, MargeBouton, 3, MargeBouton, 3);
  FPlaceBouton->SetHeight(AdapterDPIEcran(HauteurBouton));
  FBoutonInterrompre->SetAutoSize(false);
  FBoutonInterrompre->SetParent(FPlaceBouton);
  FBoutonInterrompre->SetAlign(TAlign::alBottom);
  FBoutonInterrompre->SetBounds(0, 0, AdapterDPIEcran(LargeurBouton), AdapterDPIEcran(HauteurBouton));
  FBoutonInterrompre->SetCaption(RS_Interrompre.Chaine());
  // The click just raises a flag and stops nothing. The running work has to ask Interruption(),
  // and the click is handled only while messages are being processed.
  FBoutonInterrompre->OnClick = [this](TObject*) { FInterrompu = true; };

  FJaugeInfinie->SetParent(this);
  FJaugeInfinie->SetAlign(TAlign::alClient);
  Marges(*FJaugeInfinie, MargeJaugeHorizontale, MargeJaugeVerticale, MargeJaugeHorizontale, MargeJaugeVerticale);
  FJaugeInfinie->SetStartAuto(false);
  FJaugeInfinie->SetProgressCaptions({});

  // Dragging the window by its body, its gauge or its texts moves it.
  const TMouseEvent Deplacer = [this](TObject*, TMouseButton ABouton, TShiftState, Integer, Integer) {
    DebuterDeplacement(ABouton);
  };
  OnMouseDown = Deplacer;
  FJaugeInfinie->OnMouseDown = Deplacer;
  FLabelTitre->OnMouseDown = Deplacer;
  FLabelPatientez->OnMouseDown = Deplacer;

  // Comes last because it runs MettreAJourAffichage, which uses the labels, the panel and the
  // gauge, and may call DispositionCompacte, which replaces margins set above.
  SetChangeTitre(FCaption);
}

TZvMerePatience::~TZvMerePatience() {
  // Sets csDestroying before the rest, so that MettreAJourAffichage returns at once if it is still
  // reached from here on.
  Destroying();
  if (ITaskbarNotifications* const Barre = BarreDesTaches()) Barre->Fin();
  FFabrique->Oublier(FIdentifiant);
}

// Works out the whole look again from the options, the two texts and the skin, so it can be called
// after a change to any of them. An immediate repaint follows only if the title or the presence of
// the button changed while the window shows.
void TZvMerePatience::MettreAJourAffichage() {
  if (ComponentState().Contient(TComponentStateItem::csDestroying)) return;
  TProgressCaptions Legendes;
  // An infinite gauge gets no caption, whatever else is asked. When both caption options are set,
  // ZVPOChiffreProgression wins over the percentage.
  if (!FOptions.Contient(TZvPatienceOption::ZVPOInfinie)) {
    if (FOptions.Contient(TZvPatienceOption::ZVPOChiffreProgression))
      Legendes.Include(TProgressCaption::pcMinMax);
    else if (FOptions.Contient(TZvPatienceOption::ZVPOPourcentageProgression))
      Legendes.Include(TProgressCaption::pcPerCent);
  }
  FJaugeInfinie->SetProgressCaptions(Legendes);

  String Titre = FChangeTitre;
  if (FOptions.Contient(TZvPatienceOption::ZVPOInfoSecondaire)) Titre += u'\n' + FTexteInfo;
  bool Change = Titre != FLabelTitre->GetCaption();
  if (Change) FLabelTitre->SetCaption(Titre);
  const bool AvecBouton = FOptions.Contient(TZvPatienceOption::ZVPOAvecInterruption);
  // Compared before SetVisible, because afterwards the two values would be equal and the change
  // would go unnoticed.
  Change = Change || AvecBouton != FPlaceBouton->GetVisible();
  FPlaceBouton->SetVisible(AvecBouton);

  if (TZvSkinData* const Skin = GetZvSkinData()) {
    // The skin's style number is converted directly to a TProgressionAnimation, so the two
    // numberings must stay in step.
    FJaugeInfinie->SetAnimationType(TProgressionAnimation(Skin->GetStyle()));
    FJaugeInfinie->SetJeuCouleur(Skin->GetJeuCouleurIdentite());
    if (FJaugeInfinie->GetAnimationType() == TProgressionAnimation::at3CarresAdmin) DispositionCompacte();
  } else {
    FJaugeInfinie->SetAnimationType(TProgressionAnimation::atComboPapillon);
    FJaugeInfinie->SetJeuCouleur(JeuCouleursNeutre());
  }
  if (Change && GetVisible()) Repaint();
}

// The sliding squares need a wide and low window: the texts on the left, the gauge its natural height.
void TZvMerePatience::DispositionCompacte() {
  for (TZvLabel* const Label : {FLabelTitre, FLabelPatientez}) {
    Label->SetAlignment(TAlignment::taLeftJustify);
    Label->Margins().Top = 0;
    Label->Margins().Bottom = AdapterDPIEcran(1);
  }
  FJaugeInfinie->Margins().Top = 0;
  FJaugeInfinie->Margins().Bottom = AdapterDPIEcran(1);
  FJaugeInfinie->Margins().Left = FLabelTitre->Margins().Left;
  FJaugeInfinie->Margins().Right = FLabelTitre->Margins().Right;
  FPlaceBouton->Margins().Top = 0;
  FPlaceBouton->Margins().Bottom = 0;
  // The window has no border of its own: its frame is painted inside, over the inner margin.
  TCustomForm::SetBounds(Left(), Top(), AdapterDPIEcran(LargeurCompacte), Height());
  // Swaps the gauge's present height for the compact one and leaves the rest of the content as it
  // is: 300 in all with a gauge of 170 gives 300 - 170 + 22 = 152 at 96 DPI.
  const Integer Hauteur = GetTailleAvecMarges(this, false).cy - FJaugeInfinie->Height() +
                          AdapterDPIEcran(HauteurJaugeCompacte);
  TSizeConstraints Contraintes = Constraints();
  // The minimum moves before the height does, since SetBounds is held to the constraints and a
  // larger old minimum would keep the window from shrinking.
  Contraintes.MinHeight = Hauteur;
  SetConstraints(Contraintes);
  TCustomForm::SetBounds(Left(), Top(), Width(), Hauteur);
  Realign();
}

// Asked for at each use rather than kept, because the main form can go at any moment; callers must
// test for null.
ITaskbarNotifications* TZvMerePatience::BarreDesTaches() const {
  if (!FFichePrincipale || FFichePrincipale->ComponentState().Contient(TComponentStateItem::csDestroying))
    return nullptr;
  return FFichePrincipale->Interface<ITaskbarNotifications>();
}

// The taskbar is told while the window is visible, the gauge in every case. The taskbar receives
// the maximum and the value but not the minimum.
void TZvMerePatience::MettreAJourJauge() {
  ITaskbarNotifications* const Barre = BarreDesTaches();
  if (Barre && GetVisible()) {
    Barre->SetMaximumProgression(FValeurMax);
    Barre->SetValeurProgression(FValeur);
  }
  // Shows what is left instead of what is done: value 30 of 100 is drawn as 70. With
  // ZVPODecroissant the value itself already goes down, and inverting it would make the gauge
  // rise.
  const bool Restant = FOptions.Contient(TZvPatienceOption::ZVPOAfficherRestant) &&
                       !FOptions.Contient(TZvPatienceOption::ZVPODecroissant);
  FJaugeInfinie->SetProgress(FValeurMin, FValeurMax, Restant ? FValeurMax - FValeur : FValeur);
}

// Without the processing of messages, a click on the button would wait until the work ends.
// Handlers run inside this call, so the caller's data must be in a consistent state by then.
void TZvMerePatience::MettreAJourJaugeEtMessages() {
  MettreAJourJauge();
  if (FOptions.Contient(TZvPatienceOption::ZVPOAvecInterruption) ||
      FOptions.Contient(TZvPatienceOption::ZVPOForcerProcessMessage))
    Application().ProcessMessages();
}

void TZvMerePatience::Demarrer(Integer AMax) {
  SetValeurMax(AMax);
  SetValeurMin(0);
  // Still needed after SetValeurMin, as the previous options apply until SetOptions: with
  // ZVPODecroissant, a new maximum of 50 puts the value at 50 and SetValeurMin leaves it there.
  SetValeur(0);
  SetOptions({});
  Afficher();
}

void TZvMerePatience::Avancer(Integer APas, Integer AAjoutMax) {
  // The maximum goes up before the step, because Incrementer clamps to it: at 100 of 100, a step
  // of 5 with 20 added gives 105 of 120, where the other order would stay at 100.
  if (AAjoutMax != 0) SetValeurMax(FValeurMax + AAjoutMax);
  Incrementer(APas);
  Application().ProcessMessages();
}

void TZvMerePatience::SetChangeTitre(const String& ATexte) {
  FChangeTitre = ATexte;
  MettreAJourAffichage();
}

void TZvMerePatience::SetTexteInfo(const String& ATexte) {
  FTexteInfo = ATexte;
  MettreAJourAffichage();
}

void TZvMerePatience::SetOptions(TZvPatienceOptions AOptions) {
  // The gauge's numbers are not sent again here; an option that alters how they are drawn takes
  // effect on the next MettreAJourJauge, such as the one in Afficher.
  FOptions = AOptions;
  MettreAJourAffichage();
}

// Stores the value as given, without the clamp that Incrementer applies. At either bound the gauge
// alone is refreshed; elsewhere messages may be processed too.
void TZvMerePatience::SetValeur(Integer AValeur) {
  if (AValeur == FValeur) return;
  FValeur = AValeur;
  if (AValeur == FValeurMin || AValeur == FValeurMax)
    MettreAJourJauge();
  else
    MettreAJourJaugeEtMessages();
}

void TZvMerePatience::SetValeurMin(Integer AValeur) {
  FValeurMin = AValeur;
  // Counting up, a new minimum restarts the value there, so the minimum has to be set before the
  // value.
  if (!FOptions.Contient(TZvPatienceOption::ZVPODecroissant)) FValeur = AValeur;
  MettreAJourJauge();
}

void TZvMerePatience::SetValeurMax(Integer AValeur) {
  // The same maximum given again changes nothing, so when counting down it does not restart the
  // value either.
  if (AValeur == FValeurMax) return;
  FValeurMax = AValeur;
  if (FOptions.Contient(TZvPatienceOption::ZVPODecroissant)) FValeur = AValeur;
  MettreAJourJauge();
}

// Counting down, the step is cut to the value: 3 minus a step of 5 gives 0. The clamp then brings
// the result within the bounds.
void TZvMerePatience::Incrementer(Integer APas) {
  if (FOptions.Contient(TZvPatienceOption::ZVPODecroissant))
    FValeur -= std::min(FValeur, APas);
  else
    FValeur += APas;
  // std::clamp requires its lower bound not to exceed the upper one. The inner max ensures it:
  // minimum 10 with maximum 5 gives 10.
  FValeur = std::clamp(FValeur, FValeurMin, std::max(FValeurMin, FValeurMax));
  // An infinite gauge goes on processing messages once its value has reached the maximum.
  // Otherwise, with the initial maximum of 100, the button would stop answering after 100 steps of
  // 1.
  if (FOptions.Contient(TZvPatienceOption::ZVPOInfinie) || FValeur != FValeurMax)
    MettreAJourJaugeEtMessages();
  else
    MettreAJourJauge();
}

void TZvMerePatience::SetSablier(bool AActif) { Screen().SetCursor(AActif ? crHourGlass : crDefault); }

// Clears an old interruption and fills in texts and numbers before Show, so that the window
// appears complete. The taskbar's mode is chosen afterwards, from the options.
void TZvMerePatience::Afficher() {
  FInterrompu = false;
  MettreAJourAffichage();
  MettreAJourJauge();
  Show();
  if (ITaskbarNotifications* const Barre = BarreDesTaches()) {
    if (FOptions.Contient(TZvPatienceOption::ZVPOInfinie))
      Barre->ProgressionSansValeur();
    else
      Barre->ProgressionAvecValeur();
  }
  // Painted at once, as the caller may go on working without returning to the event loop.
  Repaint();
}

void TZvMerePatience::Masquer() {
  Hide();
  if (ITaskbarNotifications* const Barre = BarreDesTaches()) Barre->Fin();
}

// Meant to be polled by the running work. Once raised, the answer stays true until
// NettoyerInterruption or the next Afficher.
bool TZvMerePatience::Interruption() {
  if (!FInterrompu) Application().ProcessMessages();
  return FInterrompu;
}

bool TZvMerePatience::CloseQuery() { return !GetVisible() && TZvSkinForm::CloseQuery(); }

void TZvMerePatience::Positionner() {
  TCustomForm* const Active = Screen().ActiveCustomForm();
  // This window can itself be the active form; it then passes null rather than being centred on
  // itself.
  CentrerSur(Active != this ? Active : nullptr);
}

// FDesactivationDue pairs the two halves. Hiding re-enables the windows even when the caller had
// disabled them, and raises the flag so that the next showing disables them from here.
void TZvMerePatience::VisibleChanged() {
  TZvSkinForm::VisibleChanged();
  if (GetVisible()) {
    // A start begins the gauge from zero: the window's value is given again.
    FJaugeInfinie->StartAnimation();
    MettreAJourJauge();
    if (FDesactivationDue) {
      FDesactivationDue = false;
      FDesactivateur->DesactiverFenetres();
    }
    return;
  }
  FJaugeInfinie->StopAnimation();
  FDesactivateur->ReactiverFenetres();
  FDesactivationDue = true;
}

void TZvMerePatience::paintEvent(QPaintEvent* AEvenement) {
  TZvSkinForm::paintEvent(AEvenement);
  TCanvasQt Canvas(this);
  Canvas.Pen().SetColor(GrisFonce);
  // A clear brush keeps the rectangle to its outline; a solid one would cover what the base class
  // has just painted.
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Rectangle(0, 0, Width(), Height());
}
