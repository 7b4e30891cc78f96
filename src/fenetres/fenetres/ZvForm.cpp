/*
 * Gives forms an owner and a place, fits them into the work area and animates their showing and
 * hiding. VisibleChanged drives a showing: AvantPlacement may move the form, PreparerPlacement
 * picks the owner, Positionner places it the first time, and AjusterAZoneDeTravail shrinks it and
 * adds scroll bars if needed. A position requested earlier waits in FPointDemande until FPlace is
 * set. The bars share FDefilement, the current offset of the child controls, and ClientRect leaves
 * out the room they take. Two posted messages come back through MessageRecu to repeat the fitting
 * later.
 */
#include "fenetres/fenetres/ZvForm.h"

#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "vcl/composants/RechercheGlobale.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include "noyau/interfaces/I_MonsieurFiche.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <QCursor>
#include <QEvent>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Posted by VisibleChanged, and the next one by DemanderAjustement; MessageRecu handles both, so
// the two values must stay distinct.
constexpr Cardinal MessageGarderDansEcran = 0x3400;
constexpr Cardinal MessageAjustement = 0x3401;
// Used for both the minimum width and the minimum height, before DPI adaptation.
constexpr Integer TailleMinimale = 100;
constexpr int DureeFonduMs = 200;
// Pixels scrolled for each wheel event, whatever the size of its delta.
constexpr int PasMolette = 120;
// The system cursor's width at 96 DPI: the window opens beside the pointer, not under it.
constexpr Integer LargeurCurseur = 32;

// The forms in the order they were last shown or activated, the latest last: Qt gives no z-order of
// top-level windows.
std::vector<QPointer<TCustomForm>>& OrdreActivation() {
  // The QPointers turn null when a form is destroyed, so the list never holds a dangling form.
  static std::vector<QPointer<TCustomForm>> Ordre;
  return Ordre;
}

void NoterActivation(TCustomForm* AFiche) {
  std::vector<QPointer<TCustomForm>>& Ordre = OrdreActivation();
  // Drops destroyed forms and the form's earlier entry before appending it, so a form appears once
  // and its index is its rank.
  std::erase_if(Ordre, [AFiche](const QPointer<TCustomForm>& AElement) { return !AElement || AElement == AFiche; });
  Ordre.emplace_back(AFiche);
}

// -1 for a form never activated: it ranks below all the others.
int RangActivation(const TCustomForm* AFiche) {
  const std::vector<QPointer<TCustomForm>>& Ordre = OrdreActivation();
  for (std::size_t I = 0; I < Ordre.size(); ++I)
    if (Ordre[I] == AFiche) return int(I);
  return -1;
}

bool FicheModale(TCustomForm* AFiche) {
  // A form that offers IZvForm answers for itself; the others fall back on the base state.
  if (IZvForm* const Zv = AFiche->Interface<IZvForm>()) return Zv->EstModale();
  return AFiche->EstModale();
}

TRect ZoneDeTravailDe(const TControl* AControle) { return Screen().WorkAreaRect(AControle->BoundsRect().TopLeft()); }

Integer Distance(TPoint A, TPoint B) { return Integer(std::hypot(double(A.X - B.X), double(A.Y - B.Y))); }

// The registered function must return TComponent*, and C++ does not convert a pointer to a
// function returning TCustomForm*, hence this wrapper.
TComponent* ChercherFicheGlobale(const String& ANom) { return ChercherFicheParNom(ANom); }

// The forms are found by name from anywhere while the program runs.
const struct TInscriptionRechercheFiches {
  // The global object registers the search during static initialisation and withdraws it at
  // program exit.
  TInscriptionRechercheFiches() { RegisterFindGlobalComponentProc(&ChercherFicheGlobale); }
  ~TInscriptionRechercheFiches() { UnregisterFindGlobalComponentProc(&ChercherFicheGlobale); }
} GInscriptionRechercheFiches;

}  // namespace

// The comparison ignores case and skips embedded forms. With duplicate names the first in Screen's
// order wins; null when nothing matches.
TCustomForm* ChercherFicheParNom(const String& ANom) {
  for (Integer I = 0; I < Screen().CustomFormCount(); ++I) {
    TCustomForm* const Fiche = Screen().CustomForms(I);
    if (!Fiche->GetParent() && Fiche->GetName().compare(ANom, Qt::CaseInsensitive) == 0) return Fiche;
  }
  return nullptr;
}

// Picks the visible modal form activated last, else the main form. The main form can come back
// even when it is AExclue; SetFicheProprietaire then turns a form owning itself into no owner.
TCustomForm* GetFicheProprietaireDialogue(TCustomForm* AExclue) {
  TCustomForm* const Principale = Application().GetMainForm();
  if (Principale) {
    TCustomForm* Resultat = nullptr;
    for (Integer I = 0; I < Screen().CustomFormCount(); ++I) {
      TCustomForm* const Fiche = Screen().CustomForms(I);
      if (Fiche == AExclue || !Fiche->isVisible() || !FicheModale(Fiche)) continue;
      // With equal ranks, such as two forms at -1, the later one in Screen's order wins.
      if (!Resultat || RangActivation(Fiche) >= RangActivation(Resultat)) Resultat = Fiche;
    }
    return Resultat ? Resultat : Principale;
  }
  // Without a main form, only the active form can qualify, and only if it is visible and modal.
  TCustomForm* const Active = Screen().ActiveCustomForm();
  if (Active && Active != AExclue && Active->isVisible() && FicheModale(Active)) return Active;
  return nullptr;
}

TZvCustomForm::TZvCustomForm(TComponent* AOwner) : TComposantImplemente(AOwner) {
  // An AOwner that is not a form, or is null, gives the main form as owner for now;
  // PreparerPlacement chooses again at each showing.
  TCustomForm* Proprietaire = dynamic_cast<TCustomForm*>(AOwner);
  if (!Proprietaire) Proprietaire = Application().GetMainForm();
  SetFicheProprietaire(Proprietaire);
  InitialiserFiche();
  TSizeConstraints Contraintes = Constraints();
  Contraintes.MinHeight = AdapterDPI(TailleMinimale, GetPixelsPerInch());
  Contraintes.MinWidth = Contraintes.MinHeight;
  SetConstraints(Contraintes);
}

// Lets go of the toast while the form's other members still exist.
TZvCustomForm::~TZvCustomForm() { FToast = nullptr; }

void TZvCustomForm::InitialiserFiche() {
  PreparerFiche(this);
  SetKeyPreview(true);
  TCustomForm::SetPosition(TPosition::poDesigned);
  SetResizeable(false);
  FPositionDemandee = false;
}

// Reduces the positions to those Positionner knows: the three default kinds become poDesigned, and
// the desktop centre becomes the screen centre.
void TZvCustomForm::SetPosition(TPosition APosition) {
  switch (APosition) {
  case TPosition::poDefault:
  case TPosition::poDefaultPosOnly:
  case TPosition::poDefaultSizeOnly: TCustomForm::SetPosition(TPosition::poDesigned); break;
  case TPosition::poDesktopCenter: TCustomForm::SetPosition(TPosition::poScreenCenter); break;
  default: TCustomForm::SetPosition(APosition); break;
  }
}

void TZvCustomForm::SetResizeable(bool AValeur) {
  FResizeable = AValeur;
  AppliquerBordure();
}

void TZvCustomForm::SetSansBordure(bool AValeur) {
  FSansBordure = AValeur;
  AppliquerBordure();
}

void TZvCustomForm::SetMaximiser(bool AValeur) {
  FMaximiser = AValeur;
  AppliquerBordure();
}

// Borderless wins over the other two settings. The maximise button needs both FResizeable and
// FMaximiser, and an embedded form has its window buttons left alone.
void TZvCustomForm::AppliquerBordure() {
  if (FSansBordure) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    return;
  }
  SetBorderStyle(FResizeable ? TFormBorderStyle::bsSizeable : TFormBorderStyle::bsSingle);
  if (GetParent()) return;
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, FResizeable && FMaximiser);
}

void TZvCustomForm::SetShowCaptionFormat(TypePCaptionFormat AFormat) {
  FShowCaption.Format = AFormat;
  Invalidate();
}

void TZvCustomForm::SetShowCaption(const String& ATexte) {
  FShowCaption.Texte = ATexte;
  Invalidate();
}

void TZvCustomForm::SetShowCaptionHAlign(TAlignment AAlignement) {
  FShowCaption.HAlign = AAlignement;
  Invalidate();
}

void TZvCustomForm::SetShowCaptionVAlign(TVerticalAlignment AAlignement) {
  FShowCaption.VAlign = AAlignement;
  Invalidate();
}

void TZvCustomForm::SetAvecCadre(bool AValeur) {
  FAvecCadre = AValeur;
  // Two pixels keep aligned controls off the frame, which paintEvent draws one pixel in from the
  // edge. Larger margins are kept, and switching the frame off does not reduce them again.
  if (AValeur) {
    TPadding Marges = Padding();
    Marges.Left = std::max(Marges.Left, 2);
    Marges.Top = std::max(Marges.Top, 2);
    Marges.Right = std::max(Marges.Right, 2);
    Marges.Bottom = std::max(Marges.Bottom, 2);
    SetPadding(Marges);
  }
  Realign();
  Invalidate();
}

// The free notification follows the owner, so that Notification can clear the pointer when that
// form is destroyed. A form is never its own owner.
void TZvCustomForm::SetFicheProprietaire(TCustomForm* AFiche) {
  if (AFiche == this) AFiche = nullptr;
  if (FFicheProprietaire == AFiche) return;
  if (FFicheProprietaire) RemoveFreeNotification(FFicheProprietaire);
  FFicheProprietaire = AFiche;
  if (AFiche) FreeNotification(AFiche);
}

void TZvCustomForm::Notification(TComponent* AComponent, TOperation AOperation) {
  TCustomForm::Notification(AComponent, AOperation);
  if (AOperation == TOperation::opRemove && AComponent == FFicheProprietaire) FFicheProprietaire = nullptr;
}

// Before the first placement the point is only remembered, for Positionner to apply; afterwards
// the form moves at once. A maximised form ignores the request.
void TZvCustomForm::FixerPosition(TPoint APoint) {
  if (isMaximized()) return;
  FPointDemande = APoint;
  FPositionDemandee = true;
  if (FPlace) PlacerAuPoint(APoint);
}

bool TZvCustomForm::PlacerAuPoint(TPoint APoint) {
  // The point (0, 0) counts as no point: the form stays where it is.
  if (APoint == TPoint{}) return false;
  DeplacerDansZoneDeTravail(APoint.X, APoint.Y);
  return true;
}

// The owner's work area comes first, then the main form's, then this form's own, so that a dialog
// opens on its owner's screen.
TRect TZvCustomForm::ZoneDeTravailReference() const {
  if (FFicheProprietaire) return ZoneDeTravailDe(FFicheProprietaire);
  if (const TCustomForm* const Principale = Application().GetMainForm()) return ZoneDeTravailDe(Principale);
  return ZoneDeTravailDe(this);
}

// Moves without resizing. In a zone from 0 to 1920, a form 400 wide asked for at X = 1800 lands at
// 1520.
void TZvCustomForm::DeplacerDansZoneDeTravail(Integer AX, Integer AY) {
  const TRect Zone = ZoneDeTravailReference();
  Integer X = AX;
  if (X < Zone.Left)
    X = Zone.Left;
  else if (X + Width() > Zone.Right)
    X = Zone.Right - Width();
  Integer Y = AY;
  if (Y < Zone.Top)
    Y = Zone.Top;
  else if (Y + Height() > Zone.Bottom)
    Y = Zone.Bottom - Height();
  TCustomForm::SetBounds(X, Y, Width(), Height());
}

// Tries left of the rectangle, then right; below it, then above. In a zone from 0 to 1920, with a
// rectangle from 300 to 500 and a form 400 wide, the left would give -100, so X becomes 500.
void TZvCustomForm::PlacerAutourDeRect(TRect ARect) {
  const TRect Zone = Screen().WorkAreaRect(ARect.TopLeft());
  const Integer D1 = Distance(Zone.TopLeft(), ARect.TopLeft());
  const Integer D2 = Distance({Zone.Right, Zone.Bottom}, {ARect.Right, ARect.Bottom});
  Integer X = ARect.Left - Width();
  if (X < Zone.Left) {
    if (ARect.Right + Width() <= Zone.Right)
      X = ARect.Right;
    else
      X = D2 > D1 ? Zone.Right - Width() : Zone.Left;
  }
  Integer Y = ARect.Bottom;
  if (ARect.Bottom + Height() > Zone.Bottom) {
    if (ARect.Top - Height() >= Zone.Top)
      Y = ARect.Top - Height();
    else
      Y = D2 > D1 ? Zone.Bottom - Height() : Zone.Top;
  }
  FixerPosition({X, Y});
}

// Null means the main form. If the reference is this form, absent or hidden, the form is centred
// in its own work area instead.
void TZvCustomForm::CentrerSur(TCustomForm* AForme) {
  if (GetParent()) return;
  TCustomForm* Forme = AForme ? AForme : Application().GetMainForm();
  if (Forme == this) Forme = nullptr;
  if (!Forme || !Forme->isVisible()) {
    const TRect Zone = ZoneDeTravailDe(this);
    DeplacerDansZoneDeTravail(Zone.Left + (Zone.Width() - Width()) / 2, Zone.Top + (Zone.Height() - Height()) / 2);
    return;
  }
  // A reference at 100 and 800 wide puts a form 400 wide at 100 + (800 - 400) / 2 = 300.
  FixerPosition({Forme->Left() + (Forme->Width() - Width()) / 2, Forme->Top() + (Forme->Height() - Height()) / 2});
}

bool TZvCustomForm::ProprietaireEstModal() { return FFicheProprietaire && FicheModale(FFicheProprietaire); }

// Runs at the first placement, in order of priority: without an owner, centre; then an explicitly
// requested point; then the saved position, read differently according to whether the owner is
// modal.
void TZvCustomForm::Positionner() {
  if (!FFicheProprietaire) {
    CentrerSur(nullptr);
    return;
  }
  if (FPositionDemandee) {
    PlacerAuPoint(FPointDemande);
    return;
  }
  const bool AuCentre = FPositionSauvee == TPosition::poMainFormCenter ||
                        FPositionSauvee == TPosition::poOwnerFormCenter;
  if (ProprietaireEstModal()) {
    // Under a modal owner, a screen-centred form is left where it is; under another owner, below,
    // it is centred on the owner.
    if (FPositionSauvee == TPosition::poScreenCenter) return;
    if (AuCentre)
      CentrerSur(FFicheProprietaire);
    else
      PlacerAuPoint(FPointDemande);
    return;
  }
  // Under a non-modal owner, only a modal form is moved; the others keep their place.
  if (!TCustomForm::EstModale()) return;
  if (AuCentre || FPositionSauvee == TPosition::poScreenCenter)
    CentrerSur(FFicheProprietaire);
  else
    PlacerAuPoint(FPointDemande);
}

// Runs before the base class shows the form. Without a request, the point beside the pointer is
// the fallback; with one, poDesigned replaces any centring.
void TZvCustomForm::PreparerPlacement() {
  if (!FPositionDemandee) {
    FPositionSauvee = GetPosition();
    const QPoint Curseur = QCursor::pos();
    FPointDemande = {Curseur.x() + AdapterDPIEcran(LargeurCurseur), Curseur.y()};
  } else {
    FPositionSauvee = TPosition::poDesigned;
  }
  // The owner may have changed since construction: the modal form now in front takes over.
  SetFicheProprietaire(GetFicheProprietaireDialogue(this));
  // Cleared at each showing, so that CloseQuery asks the base class again.
  FFermetureForcee = false;
}

void TZvCustomForm::VisibleChanged() {
  // Hiding, or showing inside a parent, involves no placement.
  if (!GetVisible() || GetParent()) {
    TCustomForm::VisibleChanged();
    return;
  }
  NoterActivation(this);
  const TPoint Avant = BoundsRect().TopLeft();
  AvantPlacement();
  // If AvantPlacement moved the form before its first placement, the new corner becomes the
  // requested position, ahead of the pointer.
  if (!FPlace && BoundsRect().TopLeft() != Avant) FixerPosition(BoundsRect().TopLeft());
  PreparerPlacement();
  TCustomForm::VisibleChanged();
  if (!FPlace) {
    // Must be set before Positionner: CentrerSur goes through FixerPosition, which moves the form
    // only once FPlace is true.
    FPlace = true;
    Positionner();
  }
  FApresRedimensionnement.Precipiter();
  AjusterAZoneDeTravail();
  PostMessage(MessageGarderDansEcran);
}

void TZvCustomForm::AutoriserDefilement(bool& AAutoriser) {
  // A maximised form gets no scroll bars. The parameter is only ever lowered to false here.
  if (isMaximized()) AAutoriser = false;
}

// Shrinks a form larger than the work area, adding bars if allowed, then pulls an overhanging one
// back. The result tells which axes were moved or shortened; it stays empty for an embedded form.
TypeAjustementsZone TZvCustomForm::AjusterAZoneDeTravail() {
  TypeAjustementsZone Resultat;
  if (GetParent()) return Resultat;
  TRect Bornes = BoundsRect();
  // A form not yet placed is judged at the point where it will open, not where it stands now.
  if (!FPlace && FPositionDemandee) Bornes.Offset(FPointDemande.X - Bornes.Left, FPointDemande.Y - Bornes.Top);
  TCustomForm* Reference = FFicheProprietaire;
  // Nothing is excluded here, so the answer may be this form itself; its own work area then
  // serves.
  if (!Reference) Reference = GetFicheProprietaireDialogue(nullptr);
  const TRect Zone = Reference && Reference != this ? ZoneDeTravailDe(Reference) : ZoneDeTravailDe(this);
  TRect Nouvelles = Bornes;
  bool Autoriser = true;
  AutoriserDefilement(Autoriser);
  // The height that the content and the horizontal bar need: compared with the work area's, so that a form
  // too large both ways gets both bars.
  Integer HauteurRequise = Nouvelles.Height();
  if (Zone.Width() < Nouvelles.Width()) {
    if (Autoriser) {
      if (!BarreHorizontaleVisible()) {
        // In a zone 800 by 1000, a form 1200 by 990 with a bar 17 high needs 1007: its height
        // stops at 1000, and the test below adds the vertical bar too.
        HauteurRequise += Barre(Qt::Horizontal)->sizeHint().height();
        Nouvelles.SetHeight(std::min(Zone.Height(), HauteurRequise));
      }
      // Measured before the form shrinks, so the scope is the full width of the content.
      MontrerBarre(Qt::Horizontal, TCustomForm::ClientRect().Width());
    }
    Nouvelles.Left = Zone.Left;
    Nouvelles.SetWidth(Zone.Width());
    Resultat = Resultat +
               TypeAjustementsZone{TypeAjustementZone::azDeplaceHorizontalement, TypeAjustementZone::azRetreci};
  } else if (BarreHorizontaleVisible() && ClientWidth() >= PorteeHorizontale()) {
    // The client area shows the whole scope again, so the bar has no more use.
    RetirerBarre(Qt::Horizontal);
  }
  if (Zone.Height() < HauteurRequise) {
    if (Autoriser) {
      // Widens the form by the bar's thickness, within the zone, so that the bar does not eat into
      // the content.
      if (!BarreVerticaleVisible())
        Nouvelles.SetWidth(std::min(Zone.Width(), Nouvelles.Width() + Barre(Qt::Vertical)->sizeHint().width()));
      MontrerBarre(Qt::Vertical, TCustomForm::ClientRect().Height());
    }
    Nouvelles.Top = Zone.Top;
    Nouvelles.SetHeight(Zone.Height());
    Resultat = Resultat +
               TypeAjustementsZone{TypeAjustementZone::azDeplaceVerticalement, TypeAjustementZone::azRaccourci};
  } else if (BarreVerticaleVisible() && ClientHeight() >= PorteeVerticale()) {
    RetirerBarre(Qt::Vertical);
  }
  const TPosition LPosition = GetPosition();
  // Leaves out poOwnerFormCenter: such a form is not pulled back below either, but its new corner
  // is still recorded by FixerPosition.
  const bool Centree = LPosition == TPosition::poScreenCenter || LPosition == TPosition::poMainFormCenter;
  if (!Centree && LPosition != TPosition::poOwnerFormCenter) {
    if (Nouvelles.Right > Zone.Right) {
      // With a right edge at 2000 and a zone ending at 1920, the form shifts by -80.
      Nouvelles.Offset(Zone.Right - Nouvelles.Right, 0);
      Resultat.Include(TypeAjustementZone::azDeplaceHorizontalement);
    }
    if (Nouvelles.Bottom > Zone.Bottom) {
      Nouvelles.Offset(0, Zone.Bottom - Nouvelles.Bottom);
      Resultat.Include(TypeAjustementZone::azDeplaceVerticalement);
    }
  }
  if (Nouvelles == Bornes) return Resultat;
  // FixerPosition records the corner for a form not yet placed; a placed one it moves at its old
  // size, so SetBounds must come after to give the final bounds.
  if (Nouvelles.TopLeft() != Bornes.TopLeft() && !Centree) FixerPosition(Nouvelles.TopLeft());
  TCustomForm::SetBounds(Nouvelles.Left, Nouvelles.Top, Nouvelles.Width(), Nouvelles.Height());
  Realign();
  return Resultat;
}

void TZvCustomForm::DemanderAjustement() { PostMessage(MessageAjustement); }

// Uses the form's own screen and adds no bars. The size is capped first, so that pulling back from
// the right or bottom edge cannot push the form past the left or top one.
void TZvCustomForm::GarderDansEcran() {
  if (isMaximized()) return;
  const TRect Zone = ZoneDeTravailDe(this);
  Integer X = std::max(Left(), Zone.Left);
  Integer Y = std::max(Top(), Zone.Top);
  const Integer Largeur = std::min(Width(), Zone.Width());
  const Integer Hauteur = std::min(Height(), Zone.Height());
  if (X + Largeur > Zone.Right) X = Zone.Right - Largeur;
  if (Y + Hauteur > Zone.Bottom) Y = Zone.Bottom - Hauteur;
  TCustomForm::SetBounds(X, Y, Largeur, Hauteur);
}

// Created hidden on first use, as a child of the form, which therefore deletes it.
QScrollBar* TZvCustomForm::Barre(Qt::Orientation AOrientation) {
  QPointer<QScrollBar>& LBarre = AOrientation == Qt::Horizontal ? FBarreHorizontale : FBarreVerticale;
  if (!LBarre) {
    LBarre = new QScrollBar(AOrientation, this);
    LBarre->hide();
    // The bar's value is the offset wanted, and Defiler takes the difference. From an offset of
    // 30, a value of 50 gives 30 - 50 = -20: the controls move 20 pixels left.
    QObject::connect(LBarre.data(), &QScrollBar::valueChanged, [this, AOrientation](int AValeur) {
      if (AOrientation == Qt::Horizontal)
        Defiler(FDefilement.X - AValeur, 0);
      else
        Defiler(0, FDefilement.Y - AValeur);
    });
  }
  return LBarre;
}

// isHidden looks at the bar's own state; isVisible would also be false while the form itself is
// not shown.
bool TZvCustomForm::BarreHorizontaleVisible() const { return FBarreHorizontale && !FBarreHorizontale->isHidden(); }

bool TZvCustomForm::BarreVerticaleVisible() const { return FBarreVerticale && !FBarreVerticale->isHidden(); }

void TZvCustomForm::RemettreAscenseurVerticalAuDebut() {
  if (FBarreVerticale) FBarreVerticale->setValue(0);
}

Integer TZvCustomForm::PorteeHorizontale() const { return BarreHorizontaleVisible() ? FPorteeHorizontale : 0; }

Integer TZvCustomForm::PorteeVerticale() const { return BarreVerticaleVisible() ? FPorteeVerticale : 0; }

// The scope is stored first because PlacerBarres computes the bar's range from it.
void TZvCustomForm::MontrerBarre(Qt::Orientation AOrientation, Integer APortee) {
  (AOrientation == Qt::Horizontal ? FPorteeHorizontale : FPorteeVerticale) = APortee;
  QScrollBar* const LBarre = Barre(AOrientation);
  // Brings scrolled content back to its start through valueChanged before the range is recomputed.
  LBarre->setValue(0);
  LBarre->show();
  PlacerBarres();
}

// Takes the bar's thickness off the form as well, the counterpart of the room added when the bar
// appeared.
void TZvCustomForm::RetirerBarre(Qt::Orientation AOrientation) {
  QScrollBar* const LBarre = Barre(AOrientation);
  const bool Visible = !LBarre->isHidden();
  if (Visible) {
    if (AOrientation == Qt::Horizontal)
      TCustomForm::SetBounds(Left(), Top(), Width(), Height() - LBarre->sizeHint().height());
    else
      TCustomForm::SetBounds(Left(), Top(), Width() - LBarre->sizeHint().width(), Height());
  }
  // Must come before the offset loses its bar: going back to 0 makes Defiler return the controls
  // to their unscrolled places.
  LBarre->setValue(0);
  (AOrientation == Qt::Horizontal ? FPorteeHorizontale : FPorteeVerticale) = 0;
  LBarre->hide();
  if (Visible) Realign();
}

void TZvCustomForm::PlacerBarres() {
  // ClientRect already leaves out the visible bars, so each bar fills the strip between the client
  // area and the form's edge.
  const TRect Client = ClientRect();
  if (BarreHorizontaleVisible()) {
    FBarreHorizontale->setGeometry(Client.Left, Client.Bottom, Client.Width(), Height() - Client.Bottom);
    // A scope of 1200 in a client width of 800 gives a range of 0 to 400. When the form grows, Qt
    // lowers a value beyond the new maximum, which scrolls the content back.
    FBarreHorizontale->setRange(0, std::max(0, FPorteeHorizontale - Client.Width()));
    FBarreHorizontale->setPageStep(std::max(1, Client.Width()));
  }
  if (BarreVerticaleVisible()) {
    FBarreVerticale->setGeometry(Client.Right, Client.Top, Width() - Client.Right, Client.Height());
    FBarreVerticale->setRange(0, std::max(0, FPorteeVerticale - Client.Height()));
    FBarreVerticale->setPageStep(std::max(1, Client.Height()));
  }
}

// Moves every child control by the given amounts. FDefilement counts the opposite way: moving the
// content by -20 raises the offset by 20.
void TZvCustomForm::Defiler(Integer ADX, Integer ADY) {
  if (ADX == 0 && ADY == 0) return;
  FDefilement.X -= ADX;
  FDefilement.Y -= ADY;
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* const Controle = Controls(I);
    TRect Bornes = Controle->BoundsRect();
    Bornes.Offset(ADX, ADY);
    PlacerControle(Controle, Bornes);
  }
}

// Each visible bar takes its thickness off; the limit keeps a very small form from getting a
// negative width or height.
TRect TZvCustomForm::ClientRect() const {
  TRect Resultat = TCustomForm::ClientRect();
  if (BarreVerticaleVisible())
    Resultat.Right = std::max(Resultat.Left, Resultat.Right - FBarreVerticale->sizeHint().width());
  if (BarreHorizontaleVisible())
    Resultat.Bottom = std::max(Resultat.Top, Resultat.Bottom - FBarreHorizontale->sizeHint().height());
  return Resultat;
}

void TZvCustomForm::KeyDown(Word& AKey, TShiftState AShift) {
  // Escape goes to the cancel button first; without one, it closes a top-level form. An embedded
  // form leaves it to the base class. Setting AKey to 0 marks the key as used.
  if (AKey == VK_ESCAPE && CliquerBoutonAnnulation()) {
    AKey = 0;
    return;
  }
  if (AKey == VK_ESCAPE && !GetParent()) {
    AKey = 0;
    Close();
    return;
  }
  TCustomForm::KeyDown(AKey, AShift);
}

bool TZvCustomForm::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (TCustomForm::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  if (!BarreVerticaleVisible() || AWheelDelta == 0) return false;
  // Only the sign of the delta counts: negative moves towards the end. The bar keeps the value
  // within its range.
  FBarreVerticale->setValue(FBarreVerticale->value() + (AWheelDelta < 0 ? PasMolette : -PasMolette));
  return true;
}

// A forced close does not consult the base class, so nothing there can refuse it.
bool TZvCustomForm::CloseQuery() { return FFermetureForcee || TCustomForm::CloseQuery(); }

void TZvCustomForm::Resize() {
  TCustomForm::Resize();
  PlacerBarres();
  // Sizes set while the form is loading are not signalled.
  if (!ComponentState().Contient(TComponentStateItem::csLoading)) FApresRedimensionnement.Signaler();
}

void TZvCustomForm::ApresRedimensionnement() {
  if (OnPostResize) OnPostResize(this);
  // The caption is aligned within the client area, so a new size means painting it again.
  if (!FShowCaption.Texte.isEmpty()) Invalidate();
}

void TZvCustomForm::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  switch (AMessage) {
  case MessageGarderDansEcran:
    if (!GetParent()) GarderDansEcran();
    return;
  case MessageAjustement:
    // A vertical bar whose scope differs from the client height is removed first, so that the
    // adjustment starts from unscrolled content and decides again whether a bar is needed.
    if (BarreVerticaleVisible() && FPorteeVerticale != ClientHeight()) RetirerBarre(Qt::Vertical);
    AjusterAZoneDeTravail();
    return;
  default: TCustomForm::MessageRecu(AMessage, AWParam, ALParam);
  }
}

void TZvCustomForm::AppliquerParent(TWinControl* AParent) {
  // Only the passage from no parent to a parent resets the form; moving between two parents does
  // not.
  const bool Incorporee = AParent && !FIncorporee;
  FIncorporee = AParent != nullptr;
  TCustomForm::AppliquerParent(AParent);
  if (!Incorporee) return;
  TCustomForm::SetPosition(TPosition::poDesigned);
  SetBorderStyle(TFormBorderStyle::bsNone);
  // Lifts the minimum size set by the constructor, so that the parent can make the form smaller.
  SetConstraints(TSizeConstraints{});
  TCustomForm::SetBounds(0, 0, Width(), Height());
}

void TZvCustomForm::paintEvent(QPaintEvent* AEvenement) {
  TCustomForm::paintEvent(AEvenement);
  const bool Cadre = FAvecCadre && FSansBordure;
  if (!Cadre && FShowCaption.Texte.isEmpty()) {
    // With nothing to draw, the text rectangle is emptied so that it does not keep an old place.
    FShowCaption.RectTexte = TRect{};
    return;
  }
  TCanvasQt Canvas(this);
  if (Cadre) {
    Canvas.Pen().SetColor(GetCouleurCadre());
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(GetColor());
    // Inside the one-pixel border width: the same gap of one pixel on every side.
    Canvas.Rectangle(1, 1, Width() - 1, Height() - 1);
  }
  TRect Zone = ClientRect();
  Zone.Left += Padding().Left;
  Zone.Top += Padding().Top;
  Zone.Right -= Padding().Right;
  Zone.Bottom -= Padding().Bottom;
  FShowCaption.Dessiner(Canvas, GetColor(), Zone);
}

bool TZvCustomForm::event(QEvent* AEvenement) {
  // Keeps the activation order current for forms already shown, which GetFicheProprietaireDialogue
  // relies on.
  if (AEvenement->type() == QEvent::WindowActivate) NoterActivation(this);
  return TCustomForm::event(AEvenement);
}

void TZvCustomForm::DebuterDeplacement(TMouseButton ABouton) {
  if (ABouton != TMouseButton::mbLeft) return;
  releaseMouse();
  if (QWindow* const Fenetre = windowHandle()) Fenetre->startSystemMove();
}

IToast* TZvCustomForm::Toast() {
  // Created on first request. The result may be null, so the callers test it.
  if (!FToast) FToast = InstancierToast(this);
  return FToast.Get();
}

void TZvCustomForm::AfficherToast(Byte AType, const String& ATexte, Byte APosition) {
  if (IToast* const LToast = Toast()) LToast->Afficher(AType, ATexte, APosition);
}

void TZvCustomForm::AfficherToastTemporaire(Byte AType, const String& ATexte, Byte APosition, Integer ADelaiMs) {
  if (IToast* const LToast = Toast()) LToast->AfficherTemporaire(AType, ATexte, APosition, ADelaiMs);
}

void TZvCustomForm::DefinirAideFiche(const String& ACle, TZvCustomPanelTitre* APanneauTitre) {
  FCleAide = ACle;
  // Without a title panel only the key is kept, for BoutonAideTitreClick. With one, the handler
  // keeps a pointer to this form, which must still exist when the button is clicked.
  if (!APanneauTitre) return;
  APanneauTitre->SetBouton(BoutonAide, true);
  APanneauTitre->OnAideClick = [this, APanneauTitre](TObject*) {
    BoutonAideTitreClick(APanneauTitre->GetBouton(BoutonAide));
  };
}

// The help service comes first; the event fires only when the key is empty or no service is
// registered.
void TZvCustomForm::BoutonAideTitreClick(TObject* ASender) {
  IRef<IMonsieurFiche> Aide;
  if (!FCleAide.isEmpty() && TSingletonDictionnaireExtensions::TryGet(Aide)) {
    Aide->AfficherAide(FCleAide);
    return;
  }
  if (OnBoutonAideTitreClick) OnBoutonAideTitreClick(ASender);
}

void TZvCustomForm::AfficherAnime(Cardinal AFlags) {
  // A visible form is left alone unless an animation is running: a form being hidden can thus be
  // shown again.
  if (GetVisible() && !FFondu) return;
  // The first step is applied before Show, so that the complete form does not flash up.
  AppliquerAnimation(0, AFlags);
  TCustomForm::Show();
  Animer(0, 1, AFlags);
}

void TZvCustomForm::MasquerAnime(Cardinal AFlags) {
  if (!GetVisible()) return;
  // The form stays visible during the animation; AW_HIDE makes the end handler hide it.
  Animer(1, 0, AFlags | AW_HIDE);
}

void TZvCustomForm::AppliquerAnimation(qreal AAvancement, Cardinal AFlags) {
  // Blending changes only the opacity and ignores the directions; the other effects uncover the
  // form through a mask.
  if (AFlags & AW_BLEND) {
    setWindowOpacity(AAvancement);
    return;
  }
  const auto Part = [AAvancement](Integer ALongueur) {
    // At least one pixel, so that the mask is never empty. Half of a length of 300 gives 150.
    return std::max(1, Integer(std::lround(ALongueur * AAvancement)));
  };
  QRect Visible = rect();
  // Both horizontal directions together count as centred: with 150 of 300 pixels shown, the strip
  // starts at 75.
  if ((AFlags & AW_CENTER) || ((AFlags & AW_HOR_POSITIVE) && (AFlags & AW_HOR_NEGATIVE))) {
    Visible.setWidth(Part(Width()));
    Visible.moveLeft((Width() - Visible.width()) / 2);
  } else if (AFlags & AW_HOR_POSITIVE) {
    Visible.setWidth(Part(Width()));
  } else if (AFlags & AW_HOR_NEGATIVE) {
    // The right edge stays fixed and the strip grows leftwards; the positive direction grows from
    // the left edge.
    Visible.setLeft(Width() - Part(Width()));
  }
  if ((AFlags & AW_CENTER) || ((AFlags & AW_VER_POSITIVE) && (AFlags & AW_VER_NEGATIVE))) {
    Visible.setHeight(Part(Height()));
    Visible.moveTop((Height() - Visible.height()) / 2);
  } else if (AFlags & AW_VER_POSITIVE) {
    Visible.setHeight(Part(Height()));
  } else if (AFlags & AW_VER_NEGATIVE) {
    Visible.setTop(Height() - Part(Height()));
  }
  setMask(QRegion(Visible));
}

void TZvCustomForm::Animer(qreal ADepart, qreal AArrivee, Cardinal AFlags) {
  // One animation at a time. Stopping an unfinished one does not emit finished, so an interrupted
  // hiding does not hide the form afterwards.
  if (FFondu) FFondu->stop();
  delete FFondu;
  FFondu = new QVariantAnimation(this);
  FFondu->setDuration(DureeFonduMs);
  FFondu->setStartValue(ADepart);
  FFondu->setEndValue(AArrivee);
  QObject::connect(FFondu.data(), &QVariantAnimation::valueChanged,
                   [this, AFlags](const QVariant& AValeur) { AppliquerAnimation(AValeur.toReal(), AFlags); });
  QObject::connect(FFondu.data(), &QVariantAnimation::finished, [this, AFlags] {
    // Over from now on, though freed later.
    std::exchange(FFondu, nullptr)->deleteLater();
    // Hides before the opacity and the mask are restored; otherwise the whole form would reappear
    // for a moment.
    if (AFlags & AW_HIDE) TCustomForm::Hide();
    setWindowOpacity(1);
    clearMask();
    Repaint();
  });
  FFondu->start();
}
