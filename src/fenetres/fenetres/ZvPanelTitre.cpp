/*
 * Lays out a title panel: buttons from the right edge inwards, a fold button and a glyph from the
 * left, then the title and the added controls in the space between. Changes go through
 * DemanderAlignement, which marks the layout as stale and posts a single message; AlignerControles
 * does the work when it arrives. While it runs, FAlignementEnCours makes the panel ignore the
 * requests that its own moves provoke. The layout leaves behind the title's rectangle, on which
 * Paint and HintShow depend, and the natural width of each control, which lets a shrunken one grow
 * back.
 */
#include "fenetres/fenetres/ZvPanelTitre.h"

#include "controles/controlesdessines/ZvPelmFontImage.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "html/ZvHTMLUtils.h"

#include "vcl/controles/StdCtrls.h"

#include "noyau/interfaces/I_MonsieurFiche.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <QEvent>

namespace {

// Posted when a layout is asked for, so that a run of changes gives one layout.
constexpr Cardinal MessageAligner = 0x2410;
// Given at 96 DPI, like the other spaces of added controls; CtrlSpace scales it.
constexpr Integer EspaceSeparateur = 8;

// One standard button. A null Hint sets none at creation, and SetHintBouton can give one later.
// Bascule makes the button stay down when clicked. GlypheEnfonce is used only when Marque is
// fsNone.
struct TDescriptionBouton {
  TypeCodeChar Glyphe;
  TypeCodeChar GlypheEnfonce;
  TypePelmFontSuperposition Marque;
  const TChaineRessource* Hint;
  bool Bascule;
};

// By number, from 1.
const TDescriptionBouton DescriptionsBoutons[NombreBoutonsTitre] = {
    {0xE9D0, 0, TypePelmFontSuperposition::fsAjouter, nullptr, true},
    {0xE9DA, 0, TypePelmFontSuperposition::fsNone, &PanelTitre_RS_HintPhoto, true},
    {0xF2BC, 0, TypePelmFontSuperposition::fsNone, &PanelTitre_RS_HintContact, true},
    {0xF040, 0, TypePelmFontSuperposition::fsEtoile, nullptr, true},
    {0xF128, 0, TypePelmFontSuperposition::fsNone, &PanelTitre_RS_HintAide, false},
    {0xF08D, 0, TypePelmFontSuperposition::fsNone, nullptr, true},
    {0xF2D0, 0xF2D2, TypePelmFontSuperposition::fsNone, nullptr, true},
    {0xF013, 0, TypePelmFontSuperposition::fsNone, &PanelTitre_RS_HintConfiguration, false},
    {0xE98A, 0, TypePelmFontSuperposition::fsNone, nullptr, false},
};

}  // namespace

TZvBoutonTitre::TZvBoutonTitre(TComponent* AOwner, const String& AIdentifiant)
    : TZvFlatBoutonImage(AOwner), FIdentifiant(AIdentifiant) {}

void TTitleSep::Paint() {
  Canvas().Brush().SetColor(Gris(5));
  Canvas().FillRect(Rect(0, 0, Width(), Height()));
}

TZvCustomPanelTitre::TZvCustomPanelTitre(TComponent* AOwner) : TComposantImplemente(AOwner) {
  InitialiserPoliceGras(&Font(), GetCouleurTexte(true));
  SetParentBackground(false);
  SetNiveauTitre(TypeTitre::TT_Principal);
  FStylePolice = {TFontStyle::fsBold};
  // The base panel must not draw the caption, since Paint draws it inside the rectangle left by
  // the layout.
  SetShowCaption(false);
  SetShowHint(true);
}

void TZvCustomPanelTitre::SetNiveauTitre(TypeTitre ANiveau) {
  FNiveauTitre = ANiveau;
  const bool Sombre = EstThemeSombre();
  switch (ANiveau) {
  case TypeTitre::TT_Principal: SetColor(Sombre ? CouleurHtml(0x4B4B4B) : CouleurHtml(0xD9DBDC)); break;
  case TypeTitre::TT_SecondaireSkin: SetColor(CouleurSkin()); break;
  case TypeTitre::TT_PiedDePage: SetColor(Sombre ? clGray : CouleurHtml(0xE2E2E2)); break;
  case TypeTitre::TT_Secondaire:
  case TypeTitre::TT_CommandesApplication: SetColor(GetCouleurFondClair()); break;
  }
  TFont Police;
  Police.Assign(Font());
  Police.SetStyle(ANiveau == TypeTitre::TT_PiedDePage ? TFontStyles{} : TFontStyles{TFontStyle::fsBold});
  Police.SetColor(GetCouleurTexte(true));
  SetFont(Police);
  // The level replaces the title's style and colour, so SetStylePolice and SetCouleurPolice have
  // to be called after it, as the message boxes do.
  FStylePolice = Font().GetStyle();
  FCouleurPolice = Font().GetColor();
  AjusterHauteur();
  DemanderAlignement();
}

// Computed from the sizes at 96 DPI: 22, or 26 for the main title, which become 33 and 39 at 144
// DPI.
void TZvCustomPanelTitre::AjusterHauteur() {
  const Integer Ppp = GetPixelsPerInch();
  FHauteur = AdapterDPI(22, Ppp) + (FNiveauTitre == TypeTitre::TT_Principal ? AdapterDPI(4, Ppp) : 0);
  // The height stays fixed, except for the application's commands.
  TSizeConstraints Contraintes = Constraints();
  // Equal minimum and maximum pin the height, and zeros lift the limit. They are set before
  // SetHeight, because the old pinned height would refuse the new one.
  const bool Fixe = FNiveauTitre != TypeTitre::TT_CommandesApplication;
  Contraintes.MinHeight = Fixe ? FHauteur : 0;
  Contraintes.MaxHeight = Fixe ? FHauteur : 0;
  SetConstraints(Contraintes);
  SetHeight(FHauteur);
}

// The default colour serves two cases: no skin at all, and a skin that answers clNone.
TColor TZvCustomPanelTitre::CouleurSkin() {
  const TZvSkinData* const SkinData = GetZvSkinData();
  const TColor Couleur = SkinData ? SkinData->GetCouleurTitre(EstThemeSombre()) : clNone;
  return Couleur == clNone ? CouleurTitreSansSkin : Couleur;
}

void TZvCustomPanelTitre::DoPostInitSkinData() {
  TComposantImplemente::DoPostInitSkinData();
  if (FNiveauTitre == TypeTitre::TT_SecondaireSkin) SetColor(CouleurSkin());
}

void TZvCustomPanelTitre::ChangeScale(Integer AM, Integer AD) {
  TComposantImplemente::ChangeScale(AM, AD);
  // Height and spacing are worked out again from their 96 DPI values instead of multiplying the
  // current ones, so rounding does not build up over several changes of scale.
  AjusterHauteur();
  FEspacement = AdapterDPI(5, GetPixelsPerInch());
  DemanderAlignement();
}

void TZvCustomPanelTitre::SetStylePolice(TFontStyles AStyle) {
  FStylePolice = AStyle;
  DemanderAlignement();
}

void TZvCustomPanelTitre::SetCouleurPolice(TColor ACouleur) {
  FCouleurPolice = ACouleur;
  DemanderAlignement();
}

void TZvCustomPanelTitre::SetCaption(const String& ATitre) {
  TComposantImplemente::SetCaption(ATitre);
  DemanderAlignement();
}

void TZvCustomPanelTitre::SetAfficherCoursSelection(bool AValeur) {
  if (AValeur != FAfficherCoursSelection) {
    FAfficherCoursSelection = AValeur;
    // The button is down when the display is off, the inverse of the flag. SetBouton applies the
    // same rule to a newly made button.
    if (TZvBoutonTitre* const Bascule = FStandards[BoutonBasculeCours]) Bascule->SetEnfonce(!AValeur);
  }
  DemanderAlignement();
}

// A control's caption defaults to its name, so a caption equal to the name does not count as a
// title.
bool TZvCustomPanelTitre::ATitre() const { return !GetCaption().isEmpty() && GetCaption() != GetName(); }

// Shared by LargeurTitre and Paint: the text must be measured in the very font it is drawn in, or
// the reserved width would not fit it.
void TZvCustomPanelTitre::PreparerPoliceTitre(TCanvas& ACanvas) {
  ACanvas.Font().Assign(Font());
  ACanvas.Font().SetName(u"Arial"_s);
  ACanvas.Font().SetStyle(FStylePolice);
  ACanvas.Font().SetColor(FCouleurPolice);
}

Integer TZvCustomPanelTitre::LargeurTitre() {
  PreparerPoliceTitre(Canvas());
  return Canvas().TextWidth(GetCaption());
}

// Three flags work together. FAlignementEnCours drops requests caused by the layout itself,
// FAAligner records that the layout is stale, and FAlignementPoste allows one message in flight:
// three setters in a row post once. Without a parent nothing is posted; AppliquerParent asks again
// when one is given.
void TZvCustomPanelTitre::DemanderAlignement() {
  if (FAlignementEnCours) return;
  FAAligner = true;
  Invalidate();
  if (FAlignementPoste || !GetParent()) return;
  FAlignementPoste = true;
  PostMessage(MessageAligner);
}

void TZvCustomPanelTitre::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage != MessageAligner) {
    TComposantImplemente::MessageRecu(AMessage, AWParam, ALParam);
    return;
  }
  // Lowered before the layout, so that a change made by the OnCtrlPosUpdated handler can post a
  // new message.
  FAlignementPoste = false;
  AlignerControles();
}

// Lays out at once, for callers that need the positions now. A message already posted then finds
// FAAligner down and does nothing.
void TZvCustomPanelTitre::Realigner() {
  FAAligner = true;
  AlignerControles();
}

void TZvCustomPanelTitre::AppliquerParent(TWinControl* AParent) {
  TComposantImplemente::AppliquerParent(AParent);
  if (AParent) DemanderAlignement();
}

void TZvCustomPanelTitre::Resize() {
  TComposantImplemente::Resize();
  DemanderAlignement();
}

bool TZvCustomPanelTitre::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  // A control of the panel that changes size or shows or hides by itself asks for a new layout.
  switch (AEvenement->type()) {
  // Sizes and visibility set by the layout pass through here too; DemanderAlignement ignores them
  // while FAlignementEnCours is up.
  case QEvent::Resize:
  case QEvent::ShowToParent:
  case QEvent::HideToParent: DemanderAlignement(); break;
  default: break;
  }
  return TComposantImplemente::eventFilter(AObjet, AEvenement);
}

// Removes each trace of a component that is going, so that no list or field keeps a dangling
// pointer. Added controls may belong to another owner, which is why AjouterControle asks for this
// notification. The pointer is merely compared, as the object may already be partly destroyed.
void TZvCustomPanelTitre::Notification(TComponent* AComponent, TOperation AOperation) {
  TComposantImplemente::Notification(AComponent, AOperation);
  if (AOperation != TOperation::opRemove) return;
  for (TListeCtrls& Liste : FControles)
    std::erase_if(Liste, [&](const TCtrlRef& ARef) { return ARef.Ctrl == AComponent; });
  std::erase(FBoutons, AComponent);
  for (TZvBoutonTitre*& Bouton : FStandards)
    if (Bouton == AComponent) Bouton = nullptr;
  if (FGlyphe == AComponent) FGlyphe = nullptr;
  if (FBoutonVolet == AComponent) FBoutonVolet = nullptr;
  if (FExpandControl == AComponent) FExpandControl = nullptr;
}

bool TZvCustomPanelTitre::Contient(const TControl* AControle) const {
  if (AControle == FBoutonVolet || AControle == FGlyphe) return true;
  if (std::find(FBoutons.begin(), FBoutons.end(), AControle) != FBoutons.end()) return true;
  if (std::find(FStandards.begin(), FStandards.end(), AControle) != FStandards.end()) return true;
  for (const TListeCtrls& Liste : FControles)
    for (const TCtrlRef& Ref : Liste)
      if (Ref.Ctrl == AControle) return true;
  return false;
}

// A negative position, or one past the end, appends. Position 0 is the rightmost of the added
// buttons, since they are placed from the right: inserting N at 1 among A, B gives A, N, B in the
// list and B, N, A on screen.
TZvBoutonTitre* TZvCustomPanelTitre::AjouterBouton(Integer APosition, const String& AIdentifiant) {
  auto* const Bouton = new TZvBoutonTitre(this, AIdentifiant);
  Bouton->SetParent(this);
  Bouton->installEventFilter(this);
  const bool AuBout = APosition < 0 || std::size_t(APosition) >= FBoutons.size();
  FBoutons.insert(AuBout ? FBoutons.end() : FBoutons.begin() + APosition, Bouton);
  DemanderAlignement();
  return Bouton;
}

void TZvCustomPanelTitre::SupprimerBouton(const String& AIdentifiant) {
  const auto Position = std::find_if(FBoutons.begin(), FBoutons.end(), [&](const TZvBoutonTitre* ABouton) {
    return ABouton->GetIdentifiant() == AIdentifiant;
  });
  if (Position == FBoutons.end()) return;
  TZvBoutonTitre* const Bouton = *Position;
  // Taken out of the list before it is freed, so that Notification and the layout no longer meet
  // it.
  FBoutons.erase(Position);
  Bouton->Free();
}

// One above the highest index in use, without filling gaps: groups 2 and 5 give 6. With no added
// button the answer is 1.
Integer TZvCustomPanelTitre::ProchainGroupe() {
  Integer Plus = 0;
  for (const TZvBoutonTitre* Bouton : FBoutons)
    Plus = std::max(Plus, Bouton->GetGroupIndex());
  return Plus + 1;
}

// Gives the control's index in its side's list, or -1 when it is refused: null, unknown side, or
// already in the panel.
Integer TZvCustomPanelTitre::AjouterControle(TControl* AControle, Integer ACote, Integer AEspace) {
  if (!AControle || ACote < CoteGauche || ACote > CoteMilieu || Contient(AControle)) return -1;
  // Alignment and anchors are neutralised so that the panel's own layout alone decides the
  // position.
  AControle->SetAlign(TAlign::alNone);
  AControle->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop});
  AControle->SetParentFont(true);
  if (!dynamic_cast<TCustomEdit*>(AControle)) AControle->SetParentColor(true);
  if (auto* const Libelle = dynamic_cast<TCustomLabel*>(AControle)) Libelle->SetTransparent(false);
  AControle->SetParent(this);
  // An owner is told of its components' removal anyway; another owner's control needs the explicit
  // request.
  if (AControle->Owner() != this) AControle->FreeNotification(this);
  AControle->installEventFilter(this);
  TListeCtrls& Liste = FControles[std::size_t(ACote)];
  // The present width is stored both as the natural and as the last given width. As they start
  // equal, the first layout does not take the control for one resized from outside.
  Liste.push_back(
      {AControle, AEspace, AControle->Width(), AControle->Width(), dynamic_cast<TTitleSep*>(AControle) != nullptr});
  DemanderAlignement();
  return Integer(Liste.size()) - 1;
}

void TZvCustomPanelTitre::AjouterSeparateur(Integer ACote) {
  // Tested before the separator is created, since AjouterControle would refuse the side and leave
  // it without a parent.
  if (ACote < CoteGauche || ACote > CoteMilieu) return;
  auto* const Separateur = new TTitleSep(this);
  Separateur->SetBounds(0, 1, 1, Height() - 2);
  Separateur->SetName(Format(u"Sep%d"_s, {AjouterControle(Separateur, ACote, EspaceSeparateur)}));
}

void TZvCustomPanelTitre::SetGlyphe(const TypeInfoChar& AGlyphe) {
  if (!FGlyphe) {
    FGlyphe = new TZvPelmFontImage(this);
    FGlyphe->SetGlyphSize(18);
    FGlyphe->SetParent(this);
  }
  // A square of the panel's height, set again on each call in case the height has changed since
  // the image was made.
  FGlyphe->SetBounds(0, 0, Height(), Height());
  FGlyphe->SetInfoChar(AGlyphe);
  DemanderAlignement();
}

TZvBoutonTitre* TZvCustomPanelTitre::GetBouton(Integer ANumero) const {
  return ANumero >= 1 && ANumero <= NombreBoutonsTitre ? FStandards[std::size_t(ANumero)] : nullptr;
}

// A standard button exists or is null, and that is its whole state: asking for the present state,
// or for an unknown number, does nothing.
void TZvCustomPanelTitre::SetBouton(Integer ANumero, bool AValeur) {
  if (ANumero < 1 || ANumero > NombreBoutonsTitre || AValeur == (FStandards[std::size_t(ANumero)] != nullptr)) return;
  TZvBoutonTitre*& Bouton = FStandards[std::size_t(ANumero)];
  if (!AValeur) {
    // The entry is emptied before the button is freed, so nothing called during the destruction
    // finds it there.
    std::exchange(Bouton, nullptr)->Free();
    DemanderAlignement();
    return;
  }
  // The descriptions start at index 0 while FStandards uses the button's number directly, hence
  // the shift by one.
  const TDescriptionBouton& Description = DescriptionsBoutons[ANumero - 1];
  Bouton = new TZvBoutonTitre(this, String());
  // A group of its own lets the button stay down without affecting the others, and SetAllowAllUp
  // lets a second click raise it again.
  if (Description.Bascule) Bouton->SetGroupIndex(ANumero);
  Bouton->SetAllowAllUp(true);
  Bouton->SetShowHint(true);
  Bouton->SetTabStop(false);
  if (Description.Marque != TypePelmFontSuperposition::fsNone)
    Bouton->SetPelmFontInfo(TypeInfoChar::CreateFull(Description.Glyphe, Description.Marque,
                                                     TVerticalAlignment::taAlignTop, TypePelmFontColor::fcNone,
                                                     TypePelmFontState::efsNormal));
  else
    Bouton->SetPelmFontGlyphes(Description.Glyphe, Description.GlypheEnfonce, clNone, clNone);
  if (Description.Hint) Bouton->SetHint(*Description.Hint);
  Bouton->SetParent(this);
  if (ANumero == BoutonBasculeCours) Bouton->SetEnfonce(!FAfficherCoursSelection);
  // Connected after the initial state is set, so that SetEnfonce cannot reach CliquerBouton.
  Bouton->OnClick = [this, ANumero](TObject*) { CliquerBouton(ANumero); };
  Bouton->installEventFilter(this);
  DemanderAlignement();
}

void TZvCustomPanelTitre::SetHintBouton(Integer ANumero, const String& AHint) {
  if (TZvBoutonTitre* const Bouton = GetBouton(ANumero)) Bouton->SetHint(AHint);
}

void TZvCustomPanelTitre::CliquerBouton(Integer ANumero) {
  // Points to the chosen event, so that the test for an unset handler is written once, at the end.
  const TNotifyEvent* Evenement = nullptr;
  switch (ANumero) {
  case BoutonBasculeCours:
    // The state changes before the event is fired, so the handler reads the new one.
    SetAfficherCoursSelection(!FAfficherCoursSelection);
    Evenement = &OnBasculeCoursClick;
    break;
  case BoutonPhoto: Evenement = &OnPhotoClick; break;
  case BoutonContact: Evenement = &OnContactClick; break;
  case BoutonAssistant: Evenement = &OnAssistantClick; break;
  case BoutonAide: {
    // The help of the identifier, when the service holds it; else the window's own handler.
    IRef<IMonsieurFiche> Aide;
    if (!FIdentifiantAide.isEmpty() && TSingletonDictionnaireExtensions::TryGet(Aide)) {
      Aide->AfficherAide(FIdentifiantAide);
      return;
    }
    Evenement = &OnAideClick;
    break;
  }
  case BoutonPunaise: Evenement = &OnPunaiseClick; break;
  case BoutonPleinEcran: Evenement = &OnPleinEcranClick; break;
  case BoutonConfiguration: Evenement = &OnConfigurationClick; break;
  default: Evenement = &OnQuitterClick; break;
  }
  if (*Evenement) (*Evenement)(this);
}

void TZvCustomPanelTitre::SetIdentifiantAide(const String& AIdentifiant) {
  FIdentifiantAide = AIdentifiant;
  const std::optional<String> Titre = TitreAideDisponible(AIdentifiant);
  // The identifier is kept even without a title, but the help button is then left as it was,
  // neither added nor removed.
  if (!Titre) return;
  SetBouton(BoutonAide, true);
  SetHintBouton(BoutonAide, *Titre);
}

// An empty identifier, no help service and an unknown help give the same answer, no title.
// Exceptions other than EResNotFound go on to the caller.
std::optional<String> TitreAideDisponible(const String& AIdentifiant) {
  IRef<IMonsieurFiche> Aide;
  if (AIdentifiant.isEmpty() || !TSingletonDictionnaireExtensions::TryGet(Aide)) return std::nullopt;
  try {
    return Aide->GetTitreAide(AIdentifiant);
  } catch (const EResNotFound&) {
    // A button that would open nothing is not shown.
    return std::nullopt;
  }
}

// Ties a neighbouring control to a fold button. The control must share the panel's parent, because
// Synchroniser positions the two in the same coordinates, and one already tied to another panel is
// refused. Null removes the button and leaves the control as it stands.
void TZvCustomPanelTitre::SetExpandControl(TControl* AControle) {
  if (!AControle) {
    if (FBoutonVolet) std::exchange(FBoutonVolet, nullptr)->Free();
    FExpandControl = nullptr;
    DemanderAlignement();
    return;
  }
  TWinControl* const Parent = GetParent();
  if (AControle->GetParent() != Parent) return;
  std::vector<TZvCustomPanelTitre*> Autres;
  for (Integer I = 0; I < Parent->ControlCount(); ++I)
    if (auto* const Autre = dynamic_cast<TZvCustomPanelTitre*>(Parent->Controls(I)); Autre && Autre != this) {
      if (Autre->FExpandControl == AControle) return;
      Autres.push_back(Autre);
    }
  for (TZvCustomPanelTitre* Autre : Autres)
    Autre->Synchroniser();
  if (!FBoutonVolet) {
    FBoutonVolet = new TZvFlatBoutonImage(this);
    FBoutonVolet->SetGroupIndex(-2);
    FBoutonVolet->SetAllowAllUp(true);
    FBoutonVolet->SetShowHint(true);
    FBoutonVolet->SetHint(PanelTitre_RS_HintVolet);
    FBoutonVolet->SetDrawButtonFace(false);
    FBoutonVolet->SetPelmFontRatio(TypePelmFontRatio::rPetit);
    FBoutonVolet->SetTabStop(false);
    FBoutonVolet->SetPelmFontGlyphes(0xE95D, 0xE96C, clNone, clNone);
    FBoutonVolet->SetParent(this);
    FBoutonVolet->OnClick = [this](TObject*) { Synchroniser(); };
  }
  // Set before SetExpanded, because Synchroniser does nothing while there is no control.
  FExpandControl = AControle;
  AControle->FreeNotification(this);
  SetExpanded(true);
  DemanderAlignement();
}

bool TZvCustomPanelTitre::GetExpanded() const { return FBoutonVolet && FBoutonVolet->EstEnfonce(); }

void TZvCustomPanelTitre::SetExpanded(bool AValeur) {
  if (!FBoutonVolet) return;
  FBoutonVolet->SetEnfonceSansClic(AValeur);
  Synchroniser();
}

// Brings the control in line with the fold button. The events fire only when the visibility really
// changes, so the layout can call this again and again without repeating them.
void TZvCustomPanelTitre::Synchroniser() {
  if (!FExpandControl || !FBoutonVolet) return;
  const bool Deploye = FBoutonVolet->EstEnfonce();
  if (FExpandControl->GetVisible() != Deploye) {
    FExpandControl->SetVisible(Deploye);
    const TNotifyEvent& Evenement = Deploye ? OnExpand : OnCollapse;
    if (Evenement) Evenement(this);
  }
  if (!Deploye) return;
  // A control that fills the client area gives its top to the panel first and then moves below it.
  // Others are aligned to the top, where the order follows the Top values: placing the control at
  // the panel's lower edge puts it directly underneath.
  if (FExpandControl->GetAlign() == TAlign::alClient)
    SetTop(FExpandControl->Top());
  else if (FExpandControl->GetAlign() != TAlign::alTop)
    FExpandControl->SetAlign(TAlign::alTop);
  FExpandControl->SetTop(Top() + Height());
}

// The gap before a control is its own, unless its nearest visible predecessor is a separator,
// whose gap then applies. So a separator with 8 has 8 on both sides, even if the control after it
// asked for 3. The loop body is skipped for the first control.
Integer TZvCustomPanelTitre::CtrlSpace(const TListeCtrls& AListe, std::size_t AIndex) {
  const TCtrlRef& Ref = AListe[AIndex];
  Integer Espace = Ref.Space;
  for (std::size_t I = AIndex; I-- > 0;)
    if (AListe[I].Ctrl->GetVisible()) {
      if (AListe[I].TitleSep) Espace = AListe[I].Space;
      break;
    }
  return AdapterDPI(Espace, Ref.Ctrl->GetPixelsPerInch());
}

// A separator shows only if a visible control lies between it and the previous visible separator,
// or the start, and another follows. For control, separator, hidden control, separator, control,
// the first separator shows and the second does not.
void TZvCustomPanelTitre::MettreAJourSeparateurs() {
  for (TListeCtrls& Liste : FControles) {
    bool ControleAvant = false;
    for (std::size_t I = 0; I < Liste.size(); ++I) {
      TCtrlRef& Ref = Liste[I];
      if (!Ref.TitleSep) {
        ControleAvant = ControleAvant || Ref.Ctrl->GetVisible();
        continue;
      }
      const bool ControleApres = std::any_of(Liste.begin() + std::ptrdiff_t(I) + 1, Liste.end(),
                                             [](const TCtrlRef& A) { return !A.TitleSep && A.Ctrl->GetVisible(); });
      const bool Visible = ControleAvant && ControleApres;
      Ref.Ctrl->SetVisible(Visible);
      if (Visible) ControleAvant = false;
    }
  }
}

// AR is the right limit still free and moves left with each button: from 200, a button 20 wide
// with a spacing of 5 lands at 180 and leaves 175. The highest number is placed first, so it
// stands furthest right, and the added buttons come to the left of the standard ones.
void TZvCustomPanelTitre::PlacerBoutons(Integer& AR) {
  auto Placer = [&](TZvBoutonTitre* ABouton) {
    if (!ABouton || !ABouton->GetVisible()) return;
    PlacerControle(ABouton, Bounds(AR - ABouton->Width(), (Height() - ABouton->Height()) / 2, ABouton->Width(),
                                   ABouton->Height()));
    AR = ABouton->Left() - FEspacement;
  };
  for (Integer Numero = NombreBoutonsTitre; Numero >= 1; --Numero)
    Placer(FStandards[std::size_t(Numero)]);
  for (TZvBoutonTitre* Bouton : FBoutons)
    Placer(Bouton);
}

void TZvCustomPanelTitre::PlacerGauche(Integer& AL) {
  if (FBoutonVolet) {
    AL += FEspacement;
    FBoutonVolet->SetFaceColor(GetColor());
    const Integer Cote = FBoutonVolet->Height();
    PlacerControle(FBoutonVolet, Bounds(AL, (Height() - Cote) / 2, Cote, Cote));
    AL = FBoutonVolet->Left() + Cote + FEspacement;
    Synchroniser();
  }
  if (FGlyphe) {
    // Zero means that nothing has kept a distance from the edge yet. After the fold button, or at
    // the secondary level, the margin is already included.
    if (AL == 0) AL = FEspacement;
    PlacerControle(FGlyphe, Bounds(AL, 0, Height(), Height()));
    AL += Height();
  }
}

// Centres the control and cuts it to the panel's height; a separator leaves one pixel free above
// and below.
void TZvCustomPanelTitre::PlacerVerticalement(TCtrlRef& ARef, Integer ALeft, Integer AWidth) {
  const Integer Hauteur = ARef.TitleSep ? Height() - 2 : std::min(ARef.Ctrl->Height(), Height());
  PlacerControle(ARef.Ctrl, Bounds(ALeft, std::max(0, (Height() - Hauteur) / 2), AWidth, Hauteur));
  // AlignerControles compares the real width with this one to tell a resize from outside from its
  // own.
  ARef.LastWidth = AWidth;
}

void TZvCustomPanelTitre::PlacerControles(Integer AL, Integer AR) {
  TListeCtrls& Gauche = FControles[CoteGauche];
  TListeCtrls& Droite = FControles[CoteDroit];
  TListeCtrls& Milieu = FControles[CoteMilieu];
  const bool Commandes = FNiveauTitre == TypeTitre::TT_CommandesApplication;
  if (AL >= AR) {
    if (Commandes) return;
    // With no room left, the side controls shrink to width 0. LastWidth becomes 0 as well, so
    // their natural width is not lost and returns when there is space.
    for (TListeCtrls* Liste : {&Gauche, &Droite})
      for (TCtrlRef& Ref : *Liste)
        if (Ref.Ctrl->GetVisible()) PlacerVerticalement(Ref, Ref.Ctrl->Left(), 0);
    return;
  }
  Integer W = 0;
  for (const TListeCtrls* Liste : {&Gauche, &Droite})
    for (std::size_t I = 0; I < Liste->size(); ++I)
      if ((*Liste)[I].Ctrl->GetVisible()) W += CtrlSpace(*Liste, I) + (*Liste)[I].DefaultWidth;
  // The factor by which the side controls shrink: 300 available for 400 needed gives 0.75, and a
  // control of 80 gets 60. The application's commands are not shrunk.
  double G = 1;
  if (AR - AL < W && !Commandes) {
    G = double(AR - AL) / W;
    W = Integer(W * G);
  }
  // The title comes after the controls' needs: it is placed only if nothing had to shrink, and
  // takes at most what they leave. With 200 free, 150 needed and a text of 80, it gets 50 and is
  // cut. Otherwise the rectangle stays empty and no title is drawn.
  if (G == 1 && W < AR - AL && ATitre()) {
    if (AL == 0 || (FGlyphe && FGlyphe->Width() > 0)) AL += FEspacement;
    const Integer Largeur = std::max(0, std::min(LargeurTitre(), AR - AL - W));
    FRectTitre = Rect(AL, 0, AL + Largeur, Height());
    AL = FRectTitre.Right;
  }
  // Image buttons keep their width even when the other controls shrink.
  auto Largeur = [G](const TCtrlRef& ARef) {
    return dynamic_cast<TZvFlatBoutonImage*>(ARef.Ctrl) ? ARef.DefaultWidth : Integer(ARef.DefaultWidth * G);
  };
  for (std::size_t I = 0; I < Gauche.size(); ++I) {
    if (!Gauche[I].Ctrl->GetVisible()) continue;
    const Integer Espace = CtrlSpace(Gauche, I);
    PlacerVerticalement(Gauche[I], AL + Espace, Largeur(Gauche[I]));
    AL += Espace + Gauche[I].LastWidth;
  }
  for (std::size_t I = 0; I < Droite.size(); ++I) {
    if (!Droite[I].Ctrl->GetVisible()) continue;
    const Integer LLargeur = Largeur(Droite[I]);
    // The first control of the right list ends up furthest right. The lower limit AL keeps these
    // controls from starting over those on the left.
    AR = std::max(AL, AR - LLargeur - CtrlSpace(Droite, I));
    PlacerVerticalement(Droite[I], AR, LLargeur);
  }
  const auto Visibles =
      std::count_if(Milieu.begin(), Milieu.end(), [](const TCtrlRef& A) { return A.Ctrl->GetVisible(); });
  if (AR - AL <= 0 || Visibles == 0) return;
  Integer Espaces = 0;
  for (std::size_t I = 0; I < Milieu.size(); ++I)
    Espaces += 2 * CtrlSpace(Milieu, I);
  // The middle controls share the rest equally, whatever their natural width: 100 pixels for two
  // controls with a space of 5 leave 100 - 20 = 80, so 40 each.
  const Integer LargeurMilieu = (AR - AL - Espaces) / Integer(Visibles);
  for (std::size_t I = 0; I < Milieu.size(); ++I) {
    if (!Milieu[I].Ctrl->GetVisible()) continue;
    const Integer Espace = CtrlSpace(Milieu, I);
    PlacerVerticalement(Milieu[I], AL + Espace, LargeurMilieu);
    AL += Espace + LargeurMilieu + Espace;
  }
}

// Makes the tab key go from left to right on screen. The right-hand controls and the added buttons
// are placed from the right edge, so their lists are read backwards. Controls shrunk to width 0
// are passed over.
void TZvCustomPanelTitre::OrdonnerTabulation() {
  std::vector<TWinControl*> Ordre;
  auto Ajouter = [&](TControl* AControle) {
    auto* const Fenetre = dynamic_cast<TWinControl*>(AControle);
    if (Fenetre && Fenetre->GetVisible() && Fenetre->Width() > 0) Ordre.push_back(Fenetre);
  };
  for (const TCtrlRef& Ref : FControles[CoteGauche])
    Ajouter(Ref.Ctrl);
  for (const TCtrlRef& Ref : FControles[CoteMilieu])
    Ajouter(Ref.Ctrl);
  for (auto Ref = FControles[CoteDroit].rbegin(); Ref != FControles[CoteDroit].rend(); ++Ref)
    Ajouter(Ref->Ctrl);
  for (auto Bouton = FBoutons.rbegin(); Bouton != FBoutons.rend(); ++Bouton)
    Ajouter(*Bouton);
  for (Integer Numero = 1; Numero <= NombreBoutonsTitre; ++Numero)
    Ajouter(FStandards[std::size_t(Numero)]);
  for (std::size_t I = 0; I < Ordre.size(); ++I)
    Ordre[I]->SetTabOrder(Integer(I));
}

void TZvCustomPanelTitre::AlignerControles() {
  const TComponentState Etat = ComponentState();
  if (Etat.Contient(TComponentStateItem::csLoading) || Etat.Contient(TComponentStateItem::csDestroying) ||
      !GetParent() || !FAAligner)
    return;
  FAlignementEnCours = true;
  // The spacing is taken off for the buttons and given back after them, since each added control
  // brings its own gap. With a width of 300, a spacing of 5 and one button of 20, R goes 295, 270,
  // then 275, the button's left edge; without buttons it is 300 again.
  Integer R = Width() - FEspacement;
  PlacerBoutons(R);
  R += FEspacement;
  Integer L = FNiveauTitre == TypeTitre::TT_Secondaire ? 2 * FEspacement : 0;
  PlacerGauche(L);
  // A width that the layout did not give is the control's new natural width.
  for (TListeCtrls& Liste : FControles)
    for (TCtrlRef& Ref : Liste)
      if (Ref.Ctrl->GetVisible() && Ref.Ctrl->Width() != Ref.LastWidth) Ref.DefaultWidth = Ref.Ctrl->Width();
  // Separators are settled before the placing, because those that show count in the widths. The
  // title's rectangle is emptied next, so that an old one does not survive a layout without room
  // for it.
  MettreAJourSeparateurs();
  FRectTitre = TRect{};
  PlacerControles(L, R);
  OrdonnerTabulation();
  FAAligner = false;
  FAlignementEnCours = false;
  Invalidate();
  // Called last, with the flags lowered, so that the handler sees final positions and may ask for
  // another layout.
  if (OnCtrlPosUpdated) OnCtrlPosUpdated(this);
}

// Adds up the same parts as the layout without moving anything, with the natural widths or the
// present ones. When no layout is possible, it answers the present width.
Integer TZvCustomPanelTitre::LargeurNecessaire(bool ALargeursParDefaut) {
  const TComponentState Etat = ComponentState();
  if (Etat.Contient(TComponentStateItem::csLoading) || Etat.Contient(TComponentStateItem::csDestroying) || !GetParent())
    return Width();
  Integer Largeur = FEspacement;
  auto Bouton = [&](const TControl* ABouton) {
    if (ABouton && ABouton->GetVisible()) Largeur += ABouton->Width() + FEspacement;
  };
  for (Integer Numero = 1; Numero <= NombreBoutonsTitre; ++Numero)
    Bouton(FStandards[std::size_t(Numero)]);
  for (const TZvBoutonTitre* LBouton : FBoutons)
    Bouton(LBouton);
  if (FNiveauTitre == TypeTitre::TT_Secondaire) Largeur += 2 * FEspacement;
  if (FBoutonVolet) Largeur += FBoutonVolet->Width() + FEspacement;
  if (FGlyphe) Largeur += FEspacement + FGlyphe->Width();
  // Showing or hiding separators raises events that eventFilter would turn into a layout request;
  // the flag makes it ignore them.
  FAlignementEnCours = true;
  MettreAJourSeparateurs();
  FAlignementEnCours = false;
  for (const TListeCtrls& Liste : FControles)
    for (std::size_t I = 0; I < Liste.size(); ++I)
      if (Liste[I].Ctrl->GetVisible())
        Largeur += CtrlSpace(Liste, I) + (ALargeursParDefaut ? Liste[I].DefaultWidth : Liste[I].Ctrl->Width());
  if (ATitre()) Largeur += FEspacement + LargeurTitre();
  return Largeur;
}

void TZvCustomPanelTitre::Paint() {
  TComposantImplemente::Paint();
  TCanvas& LCanvas = Canvas();
  if (ATitre() && !FRectTitre.IsEmpty()) {
    PreparerPoliceTitre(LCanvas);
    LCanvas.Brush().SetColor(GetColor());
    DessinerTexteCentre(LCanvas, FRectTitre, GetCaption(), TAlignment::taLeftJustify, {TOptionTexte::otLigneUnique},
                        clNone);
  }
  // The secondary level alone gets two lines at its foot and a small square on the left. The
  // square stands in the two spacings that AlignerControles reserves there: with 5 each at 96 DPI,
  // it covers 5 to 8 and the content starts at 10.
  if (FNiveauTitre != TypeTitre::TT_Secondaire) return;
  LCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  LCanvas.Brush().SetColor(GetCouleurCadre());
  LCanvas.FillRect(Rect(2, Height() - 2, Width(), Height() - 1));
  LCanvas.Brush().SetColor(clWhite);
  LCanvas.FillRect(Rect(2, Height() - 1, Width(), Height()));
  const Integer Cote = AdapterDPI(3, GetPixelsPerInch());
  LCanvas.Brush().SetColor(clBlack);
  LCanvas.FillRect(Bounds(FEspacement, (Height() - Cote) / 2, Cote, Cote));
}

// The panel's ordinary hint gives way only when the pointer is over the title and the text is
// wider than its rectangle. An empty rectangle contains no point, so a title that was not placed
// keeps the ordinary hint.
bool TZvCustomPanelTitre::HintShow(THintInfo& AHintInfo) {
  if (!FRectTitre.Contains(AHintInfo.CursorPos) || LargeurTitre() <= FRectTitre.Width())
    return TComposantImplemente::HintShow(AHintInfo);
  // The cut title, whole; it is the user's text, not HTML.
  AHintInfo.HintStr =
      MarquerHtmlNorvik(Format(u"<div style=\"font-weight: bold\">%s</div>"_s, {EncoderTexteHtml(GetCaption())}), 0);
  return true;
}
