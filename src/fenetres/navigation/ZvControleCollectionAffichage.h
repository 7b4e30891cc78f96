#pragma once
// The tab bar of displays: one level of the navigation model shown as drawn tabs, one per visible and
// checked display object. A click on a tab makes its object current (after the OnQueryPageActivate veto
// and the model's own OnChanging handlers); hovering a text tab 1.5 s, or a right click, pops up the menu
// of its sub-displays; a display is also reached by its address. The bar does not own its collection; it
// owns its tabs. Main thread only.

#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/navigation/GroupesOngletsAffichages.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class TGraphicTab;
class TMenuItem;
class TPopupMenu;
class TZvControleCollectionAffichage;

enum class TOrientationGraphicTab : Byte { OGT_Horizontal, OGT_Vertical };

using TNotifyActionObjetAffichage = std::function<void(TObject* ASender, TObjetAffichage* AObjetAffichage)>;
// AActiver: the handler's answer, false refuses the activation.
using TNotifyQueryActionObjetAffichage =
    std::function<void(TObject* ASender, TObjetAffichage* AObjetAffichage, bool& AActiver)>;
using TNotifyTreeSettings = std::function<void(TObject* ASender, TypeTreeMode AMode)>;
// The class of the tabs a bar creates: a tab of ABarre for AObjet, made with the bar as owner and parent.
using TClasseOnglet = std::function<TGraphicTab*(TZvControleCollectionAffichage* ABarre, TObjetAffichage* AObjet)>;

// Private message of the bar: its first parameter is a sub-display menu to free, once it has closed.
inline constexpr Cardinal ZV_LIBERER_MENU_SOUS_AFFICHAGES = 0x0900;

inline constexpr TChaineRessource ZvControleCollectionAffichage_RS_OubliDescription{
    u" Oubli de la description !", u"ZvControleCollectionAffichage_RS_OubliDescription"};
inline constexpr TChaineRessource ZvControleCollectionAffichage_RS_ActivationsConsecutives{
    u"L'affichage \"%s\" est activé deux fois de suite", u"ZvControleCollectionAffichage_RS_ActivationsConsecutives"};

class TGraphicTab : public TGraphicControl {
  NORVIK_CLASSE(TGraphicTab, TGraphicControl);

  TGraphicTab(TZvControleCollectionAffichage* ABarre, TObjetAffichage* AObjet);

  TObjetAffichage* GetObjetAffichage() const { return FObjetAffichage; }
  TZvControleCollectionAffichage* GetBarre() const { return FBarre; }
  // A text tab: the object has no glyph. Only text tabs open the sub-display menu.
  bool GetAvecMenuSurvol() const { return FAvecMenuSurvol; }
  const String& GetLibelle() const { return FLibelle; }
  bool GetSurvole() const { return FSurvole; }
  // The personalisation check box drawn by the last paint; empty when none.
  const TRect& GetRectCase() const { return FRectCase; }
  bool GetReactivable() const { return FReactivable; }

  // Mode 0: the label; mode 1: the short label, the label when it is empty; other modes: the caption shown.
  String GetLibelleParMode(Byte AMode) const;
  bool EstCourant() const;
  // The caption becomes ATexte, or the label of the bar's caption mode when ATexte is empty, and the tab
  // takes the length it needs along the bar.
  void AjusterTaille(const String& ATexte = String());
  // At least 40 pixels: the text in bold with 6 scaled pixels on each side.
  Integer GetLargeurTexte(const String& ATexte);
  // APoint in client coordinates, or on the screen with AEcran. The current tab answers only over its text.
  bool EstSousPoint(const TPoint& APoint, bool AEcran);
  // The sub-display menu under the tab's bottom-left corner, for a text tab and a point (client coordinates)
  // on it; AGere tells whether a menu was shown.
  void AfficherMenuSurvol(const TPoint& APoint, bool& AGere);

  // The length the tab needs along the bar in a caption mode.
  virtual Integer GetLargeurNecessaire(Byte AModeLibelle);
  // True: a click on the current tab activates it again.
  virtual bool EstReactivable() { return false; }
  // A zone beside the tab that counts as the tab for the hover (screen coordinates).
  virtual bool PointDansZoneAnnexe(const TPoint&) { return false; }

  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

protected:
  ~TGraphicTab() override = default;

  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;

  virtual void DessinerLibelle();
  // nullptr when the object has no sub-display or on failure.
  virtual TPopupMenu* CreerMenuSousAffichages();
  virtual void RemplirFond(TColor AColor);
  virtual void DessinerSeparateur();
  virtual void DessinerFondCourant();
  virtual void DessinerFondSurvol();
  virtual void DessinerFondNormal();
  virtual void AppliquerPolice();
  virtual TRect GetRectLibelle();

private:
  friend class TZvControleCollectionAffichage;

  // What the constructor cannot do: it calls the tab's own overrides.
  void Initialiser();
  // The items of one menu level, from the visible and checked objects of ACollection.
  void RemplirMenu(TPopupMenu* AMenu, TMenuItem* AParent, TCollectionAffichage* ACollection);
  void ActiverDepuisMenu(TObjetAffichage* AObjet);

  TObjetAffichage* FObjetAffichage;
  TZvControleCollectionAffichage* FBarre;
  bool FAvecMenuSurvol = false;
  String FLibelle;
  TPoint FPointAppui;
  TRect FRectCase;
  bool FSurvole = false;
  bool FReactivable = false;
};

// The hover watch shared by every bar: created at the first hover, freed with the application. It looks
// at the hovered tab every 100 ms and times the hover on the application clock.
class TUTabTimer final {
public:
  // nullptr before the first hover.
  static TUTabTimer* Instance();
  static TUTabTimer* InstanceCreee();

  TGraphicTab* GetOnglet() const { return FOnglet; }
  void SetOnglet(TGraphicTab* AOnglet) { FOnglet = AOnglet; }
  bool GetEnabled() const { return FTimer && FTimer->isActive(); }
  void SetEnabled(bool AValeur);
  Int64 GetDebut() const { return FDebut; }
  void SetDebut(Int64 ADebut) { FDebut = ADebut; }
  Integer GetDelai() const { return FDelai; }
  // While a tab's sub-display menu runs: the hover does not open another.
  void SetMenuEnCours(bool AValeur) { FMenuEnCours = AValeur; }

  // The watch's step, every 100 ms while enabled.
  void Tick();

private:
  TUTabTimer();
  static std::unique_ptr<TUTabTimer>& Unique();

  // A menu is open: it stays while the cursor is over the hovered tab or over a menu, else it closes.
  void SurveillerMenuOuvert(QWidget* AMenu);

  // A child of the application, which may go first.
  QPointer<QTimer> FTimer;
  QPointer<TGraphicTab> FOnglet;
  Int64 FDebut = 0;
  Integer FDelai = 1500;
  bool FMenuEnCours = false;
};

class TZvControleCollectionAffichage : public TZvCustomSkinPanel {
  NORVIK_CLASSE(TZvControleCollectionAffichage, TZvCustomSkinPanel);

  enum class TypeLook : Byte { lookMainForm, lookParam };

  explicit TZvControleCollectionAffichage(TComponent* AOwner);

  // Nil empties the bar. An enabled bar activates the tab of the (possibly newly chosen) current object.
  void AffecterCollection(TCollectionAffichage* ACollection);
  TCollectionAffichage* GetCollection() const { return FCollection; }
  TGroupesDeTravail* GetGroupes() const { return FGroupes; }
  // The tab of the display at AAdresse (identifiers joined by "."), its object activated; nil, nothing
  // changed, for an empty or unknown address, a refused activation, or without AForcer an address whose first
  // part is the current object.
  TGraphicTab* GetOngletParAdresse(const String& AAdresse, bool AForcer);
  TGraphicTab* GetOngletDeObjet(const TObjetAffichage* AObjet) const;
  // Case ignored, by the user's locale.
  TGraphicTab* GetOngletParIdentifiant(const String& AId) const;
  // After the collection changed (false), or only to activate the current object's tab again (true).
  virtual void MettreAJourOnglets(bool AActivationSeule);

  // The tabs in reverse order of the collection: the last is the first drawn.
  Integer NombreOnglets() const { return Integer(FOnglets.size()); }
  TGraphicTab* Onglets(Integer AIndex) const { return FOnglets.at(AIndex); }

  TZvControleCollectionAffichage* GetJumelageControleGroupeEtOnglets() const { return FJumelage; }
  // Pairs both ways.
  void SetJumelageControleGroupeEtOnglets(TZvControleCollectionAffichage* ABarre);
  TypeLook GetLook() const { return FLook; }
  void SetLook(TypeLook ALook);
  TOrientationGraphicTab GetOrientation() const { return FOrientation; }
  void SetOrientation(TOrientationGraphicTab AOrientation);
  Byte GetModeLibelle() const { return FModeLibelle; }
  TypeTreeMode GetModeParametrage() const { return FModeParametrage; }
  Integer GetLargeurReserveeDroite() const { return FLargeurReserveeDroite; }
  void SetLargeurReserveeDroite(Integer AValeur);
  Integer GetLargeurOnglets() const { return FLargeurOnglets; }
  TClasseOnglet GetClasseOnglet() const { return FClasseOnglet; }
  void SetClasseOnglet(TClasseOnglet AClasse) { FClasseOnglet = std::move(AClasse); }
  // Given by the owner for descendant tab classes.
  const TJeuxCouleurs& GetJeuxCouleurs() const { return FJeuxCouleurs; }
  void SetJeuxCouleurs(const TJeuxCouleurs& AJeux) { FJeuxCouleurs = AJeux; }
  // The debug texts of the bar come from there; nothing when nil.
  void SetInfoDebug(const IRef<IInfoDebug>& AInfoDebug) { FInfoDebug = AInfoDebug; }
  std::optional<TypeDicoDebug> GetInfosDebug(TypeEnsembleDebugGenerique AGenres) override;

  TNotifyQueryActionObjetAffichage OnQueryPageActivate;
  TNotifyActionObjetAffichage OnPageActivate;
  TNotifyActionObjetAffichage OnPageEnter;
  TNotifyActionObjetAffichage OnPageLeave;
  TNotifyTreeSettings OnNotifyTreeSettings;

  // What the bar is filled with: its colour, the theme's light background from creation.
  virtual TColor GetCouleurFondBarre();
  virtual bool EstBarreGroupes() { return true; }
  // OnQueryPageActivate's answer for the tab's object, true without a handler.
  virtual bool DemanderActivationPage(TGraphicTab* AOnglet);
  // Repaints the bar and fires OnPageActivate. AForcer is for descendants.
  virtual void ActiverPage(TGraphicTab* AOnglet, bool AForcer);
  // Lays the tabs out again and fires OnNotifyTreeSettings.
  virtual void SetModeParametrage(TypeTreeMode AMode);

protected:
  ~TZvControleCollectionAffichage() override;

  virtual void LibererOnglets();
  virtual void RepositionnerOnglets();
  virtual void SurChangementModeLibelle() {}
  // The tab of the current object, nil when none.
  virtual TGraphicTab* ConstruireOnglets();

  void Paint() override;
  void EnabledChanged() override;
  void Resize() override;
  void ChangeScale(Integer AM, Integer AD) override;
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;

private:
  friend class TGraphicTab;
  friend class TUTabTimer;

  TGraphicTab* CreerOnglet(TObjetAffichage* AObjet);
  // The common ratio applies to the tabs other than the current one when they are too long together.
  void RepositionnerHorizontal(Integer ADisponible);
  void RepositionnerVertical();
  // The hovered tab forgotten and the watch stopped; the tab gets its mouse leave unless the cursor is on it.
  void AnnulerSurvol();
  static void ArreterSurvol();

  TZvControleCollectionAffichage* FJumelage = nullptr;
  TCollectionAffichage* FCollection = nullptr;
  // The display of the last activation, compared only, for the developer's check of ActiverPage.
  const TObjetAffichage* FDernierActive = nullptr;
  TGroupesDeTravail* FGroupes = nullptr;
  TClasseOnglet FClasseOnglet;
  Byte FModeLibelle = 0;
  Integer FLargeurAnnexes = 0;
  Integer FLargeurReserveeDroite = 0;
  Integer FLargeurOnglets = 0;
  TOrientationGraphicTab FOrientation = TOrientationGraphicTab::OGT_Horizontal;
  IRef<IInfoDebug> FInfoDebug;
  std::vector<TGraphicTab*> FOnglets;
  TypeLook FLook = TypeLook::lookMainForm;
  TJeuxCouleurs FJeuxCouleurs;
  TypeTreeMode FModeParametrage = TypeTreeMode::tmApplySettings;
};
