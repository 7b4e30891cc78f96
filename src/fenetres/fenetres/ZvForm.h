#pragma once
// The base of every top-level window of the program. Over the VCL form it sets the defaults every window
// shares (key preview, no border padding beyond 1, a minimum size of 100 × 100 at 96 DPI, Escape closes a
// top-level form), places a window against the form that owns it (the topmost visible modal form, else the
// main form), at the mouse cursor, beside a rectangle or at a point, always inside the work area of its
// screen, shrinking it there with scroll bars when it is larger; it draws an optional caption text and a
// frame, and tells OnPostResize once after a run of size changes. Main thread only.

#include "fenetres/fenetres/I_Toast.h"
#include "fenetres/fenetres/I_ZvForm.h"
#include "fenetres/fenetres/RedimensionnementDiffere.h"
#include "fenetres/fenetres/ZvShowCaption.h"

#include "vcl/composants/Component.h"

#include <boost/describe/enum.hpp>

#include <QPointer>

class QScrollBar;
class QVariantAnimation;
class TZvCustomPanelTitre;

// The flags of AfficherAnime and MasquerAnime, as the system's window animation takes them: the direction
// the window unrolls or slides in (both directions of an axis: from its middle), or a fade.
inline constexpr Cardinal AW_HOR_POSITIVE = 0x1;
inline constexpr Cardinal AW_HOR_NEGATIVE = 0x2;
inline constexpr Cardinal AW_VER_POSITIVE = 0x4;
inline constexpr Cardinal AW_VER_NEGATIVE = 0x8;
inline constexpr Cardinal AW_CENTER = 0x10;
inline constexpr Cardinal AW_HIDE = 0x10000;
inline constexpr Cardinal AW_ACTIVATE = 0x20000;
inline constexpr Cardinal AW_SLIDE = 0x40000;
inline constexpr Cardinal AW_BLEND = 0x80000;

// The flags of AjusterAZoneDeTravail.
enum class TypeAjustementZone : Byte { azDeplaceHorizontalement, azDeplaceVerticalement, azRetreci, azRaccourci };
BOOST_DESCRIBE_ENUM(TypeAjustementZone, azDeplaceHorizontalement, azDeplaceVerticalement, azRetreci, azRaccourci)
using TypeAjustementsZone = TypeSet<TypeAjustementZone>;

class TZvCustomForm : public TComposantImplemente<TCustomForm, IZvForm> {
  NORVIK_CLASSE(TZvCustomForm, TCustomForm);

  // The owner form is AOwner when it is a form, else the main form.
  explicit TZvCustomForm(TComponent* AOwner);

  // poDefault and its kin become poDesigned, poDesktopCenter becomes poScreenCenter.
  void SetPosition(TPosition APosition) override;
  void Free() override { TCustomForm::Free(); }
  void Release() override { TCustomForm::Release(); }
  void Show() override { TCustomForm::Show(); }
  void Hide() override { TCustomForm::Hide(); }
  void SetOnClose(TCloseEvent AEvenement) override { OnClose = std::move(AEvenement); }
  void SetOnHide(TNotifyEvent AEvenement) override { OnHide = std::move(AEvenement); }
  bool GetVisible() override { return TCustomForm::GetVisible(); }
  Integer GetWidth() override { return Width(); }
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override {
    TCustomForm::SetBounds(ALeft, ATop, AWidth, AHeight);
  }

  // Nothing while maximised. The point is kept for the placement; a form already placed moves there.
  void FixerPosition(TPoint APoint) override;
  // Left of the rectangle, else right of it; below it, else above it; against the nearer edge of the work
  // area when neither fits.
  void PlacerAutourDeRect(TRect ARect) override;
  void SetFermetureForcee(bool AValeur) override { FFermetureForcee = AValeur; }
  bool GetFermetureForcee() override { return FFermetureForcee; }
  bool EstModale() override { return TCustomForm::EstModale(); }
  void SetShowCaptionFormat(TypePCaptionFormat AFormat) override;
  void SetShowCaption(const String& ATexte) override;
  void SetShowCaptionHAlign(TAlignment AAlignement) override;
  void SetShowCaptionVAlign(TVerticalAlignment AAlignement) override;
  // A framed form keeps an inner margin of at least 2 pixels; borderless, it draws a one-pixel frame.
  void SetAvecCadre(bool AValeur) override;

  TypePCaptionFormat GetShowCaptionFormat() const { return FShowCaption.Format; }
  const String& GetShowCaption() const { return FShowCaption.Texte; }
  bool GetResizeable() const { return FResizeable; }
  void SetResizeable(bool AValeur);
  bool GetSansBordure() const { return FSansBordure; }
  void SetSansBordure(bool AValeur);
  bool GetMaximiser() const { return FMaximiser; }
  void SetMaximiser(bool AValeur);
  bool GetAvecCadre() const { return FAvecCadre; }
  // Where the caption text was drawn last; empty without one.
  const TRect& GetRectShowCaption() const { return FShowCaption.RectTexte; }

  // Moves the form to (AX, AY) kept inside the reference work area, its size unchanged.
  void DeplacerDansZoneDeTravail(Integer AX, Integer AY);
  // False for the point (0, 0), which means none.
  bool PlacerAuPoint(TPoint APoint);
  // On AForme, else on the main form, else in the middle of the form's own work area.
  void CentrerSur(TCustomForm* AForme);
  // Fits the form into its work area: a form larger than it is shrunk to it and gets the scroll bar.
  virtual TypeAjustementsZone AjusterAZoneDeTravail();
  // A later refit, once the messages under way are handled.
  virtual void DemanderAjustement();
  bool BarreHorizontaleVisible() const;
  bool BarreVerticaleVisible() const;
  // The vertical bar back at its start, the content unscrolled; nothing without the bar.
  void RemettreAscenseurVerticalAuDebut();
  // The vertical bar reset and hidden; a form that showed it loses its width.
  void MasquerAscenseurVertical() { RetirerBarre(Qt::Vertical); }
  // The size of the content that the scroll bar of that direction scrolls; 0 without the bar.
  Integer PorteeHorizontale() const;
  Integer PorteeVerticale() const;
  // The form this window was placed against; nullptr when none.
  TCustomForm* GetFicheProprietaire() const { return FFicheProprietaire; }
  // Starts moving the window with the mouse, as a caption bar does; left button only.
  void DebuterDeplacement(TMouseButton ABouton);

  // The form's toast, made on first use by the application's component services; nothing without them.
  void AfficherToast(Byte AType, const String& ATexte, Byte APosition);
  void AfficherToastTemporaire(Byte AType, const String& ATexte, Byte APosition, Integer ADelaiMs);
  bool ToastEstVisible() const { return FToast && FToast->EstVisible(); }
  // Shown or hidden in 200 ms, unrolled in the direction of the flags, or faded with AW_BLEND; nothing
  // when already shown or hidden.
  void AfficherAnime(Cardinal AFlags);
  void MasquerAnime(Cardinal AFlags);
  void AfficherAvecFondu() { AfficherAnime(AW_BLEND); }
  void MasquerAvecFondu() { MasquerAnime(AW_BLEND); }

  // Escape closes a form without parent.
  void KeyDown(Word& AKey, TShiftState AShift) override;
  // A turn that nothing else handled scrolls the vertical bar by 120, when it shows.
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;
  // The scrolled distance of the content.
  TPoint GetDefilement() const { return FDefilement; }

  // The key of the form's help; empty: none.
  const String& GetCleAide() const { return FCleAide; }
  // With a title panel, its help button shows and opens the form's help.
  void DefinirAideFiche(const String& ACle, TZvCustomPanelTitre* APanneauTitre = nullptr);
  // The help button of the form's title: the form manager shows the help of the key, else
  // OnBoutonAideTitreClick is told.
  void BoutonAideTitreClick(TObject* ASender);

  // Fired after a run of size changes, once.
  TNotifyEvent OnPostResize;
  // The help button was clicked and no help could be shown.
  TNotifyEvent OnBoutonAideTitreClick;

protected:
  ~TZvCustomForm() override;

  virtual void ApresRedimensionnement();
  // Just before the form shows; it may move it.
  virtual void AvantPlacement() {}
  virtual void Positionner();
  virtual bool ProprietaireEstModal();
  // The base refuses scroll bars to a maximised window.
  virtual void AutoriserDefilement(bool& AAutoriser);

  void VisibleChanged() override;
  bool CloseQuery() override;
  void Resize() override;
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;
  void AppliquerParent(TWinControl* AParent) override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;
  TRect ClientRect() const override;
  void paintEvent(QPaintEvent* AEvenement) override;
  bool event(QEvent* AEvenement) override;

private:
  // The defaults, before the construction code of the derived form: the theme's light background and the
  // standard font among them.
  void InitialiserFiche();
  void AppliquerBordure();
  void PreparerPlacement();
  void SetFicheProprietaire(TCustomForm* AFiche);
  void GarderDansEcran();
  TRect ZoneDeTravailReference() const;
  QScrollBar* Barre(Qt::Orientation AOrientation);
  void MontrerBarre(Qt::Orientation AOrientation, Integer APortee);
  void RetirerBarre(Qt::Orientation AOrientation);
  void PlacerBarres();
  void Defiler(Integer ADX, Integer ADY);
  IToast* Toast();
  void Animer(qreal ADepart, qreal AArrivee, Cardinal AFlags);
  // The window at AAvancement (0: none of it, 1: all of it) of its animation.
  void AppliquerAnimation(qreal AAvancement, Cardinal AFlags);

  TShowCaption FShowCaption;
  TRedimensionnementDiffere FApresRedimensionnement{[this] { ApresRedimensionnement(); }};
  bool FResizeable = false;
  bool FSansBordure = false;
  bool FMaximiser = false;
  bool FAvecCadre = false;
  bool FPlace = false;
  bool FPositionDemandee = false;
  bool FFermetureForcee = false;
  TPosition FPositionSauvee = TPosition::poDesigned;
  TPoint FPointDemande;
  TCustomForm* FFicheProprietaire = nullptr;
  bool FIncorporee = false;
  QPointer<QScrollBar> FBarreHorizontale;
  QPointer<QScrollBar> FBarreVerticale;
  Integer FPorteeHorizontale = 0;
  Integer FPorteeVerticale = 0;
  TPoint FDefilement;
  IRef<IToast> FToast;
  QPointer<QVariantAnimation> FFondu;
  String FCleAide;
};

// The first form of the screen whose name is AName, case ignored; nullptr when none.
TCustomForm* ChercherFicheParNom(const String& ANom);

// The form a new dialog belongs to: the last activated visible modal form other than AExclue, else the
// main form when it shows; nullptr when none.
TCustomForm* GetFicheProprietaireDialogue(TCustomForm* AExclue);
