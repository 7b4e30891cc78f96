#pragma once
// The title bar of windows and sections: a skinned panel of fixed height that shows, from the left, an
// optional collapse button, an optional glyph, the title and the controls the window adds on its left, in
// its middle or on its right, then up to nine standard title buttons and the custom ones against its right
// edge. Its look follows a title level. A title that does not fit is cut, and its hint then shows it whole.
// The layout is asked for by every change and runs once the events under way are handled (Realigner runs
// it at once). Main thread only.

#include "controles/controles/ZvFlatBoutonImage.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "plateforme/ChaineRessource.h"

#include <optional>

class TZvPelmFontImage;

inline constexpr TChaineRessource PanelTitre_RS_HintPhoto{u"Photo", u"PanelTitre_RS_HintPhoto"};
inline constexpr TChaineRessource PanelTitre_RS_HintContact{u"Fiche contact", u"PanelTitre_RS_HintContact"};
inline constexpr TChaineRessource PanelTitre_RS_HintAide{u"Aide", u"PanelTitre_RS_HintAide"};
inline constexpr TChaineRessource PanelTitre_RS_HintConfiguration{u"Paramètres de l'affichage",
                                                                  u"PanelTitre_RS_HintConfiguration"};
inline constexpr TChaineRessource PanelTitre_RS_HintVolet{u"Cliquer ici pour déployer le volet",
                                                          u"PanelTitre_RS_HintVolet"};

enum class TypeTitre : Byte { TT_Principal, TT_Secondaire, TT_SecondaireSkin, TT_PiedDePage, TT_CommandesApplication };

// The skin colour of a TT_SecondaireSkin title when the panel has no skin data.
inline constexpr TColor CouleurTitreSansSkin = CouleurHtml(0xFFD700);

// The standard title buttons, by number.
inline constexpr Integer BoutonBasculeCours = 1;
inline constexpr Integer BoutonPhoto = 2;
inline constexpr Integer BoutonContact = 3;
inline constexpr Integer BoutonAssistant = 4;
inline constexpr Integer BoutonAide = 5;
inline constexpr Integer BoutonPunaise = 6;
inline constexpr Integer BoutonPleinEcran = 7;
inline constexpr Integer BoutonConfiguration = 8;
inline constexpr Integer BoutonQuitter = 9;
inline constexpr Integer NombreBoutonsTitre = 9;

// A title button: a flat image button known by an identifier.
class TZvBoutonTitre : public TZvFlatBoutonImage {
  NORVIK_CLASSE(TZvBoutonTitre, TZvFlatBoutonImage);

  TZvBoutonTitre(TComponent* AOwner, const String& AIdentifiant);

  const String& GetIdentifiant() const { return FIdentifiant; }

protected:
  ~TZvBoutonTitre() override = default;

private:
  String FIdentifiant;
};

// A one-pixel separator between the controls of a side, shown only between two visible controls.
class TTitleSep : public TGraphicControl {
  NORVIK_CLASSE(TTitleSep, TGraphicControl);
  using TGraphicControl::TGraphicControl;

protected:
  ~TTitleSep() override = default;
  void Paint() override;
};

struct IPanelTitre : IInterface {
  static constexpr TGUID IID = TGUID::De("{F23AD680-8A76-4999-8708-601F8CB33B5C}");

  // Inserted at APosition among the custom buttons, appended when APosition is negative or past the end.
  // The caller gives its glyph, hint and click.
  virtual TZvBoutonTitre* AjouterBouton(Integer APosition, const String& AIdentifiant) = 0;
  // The first one with that identifier; nothing when none.
  virtual void SupprimerBouton(const String& AIdentifiant) = 0;
  // 1 + the largest group index of the custom buttons.
  virtual Integer ProchainGroupe() = 0;

protected:
  ~IPanelTitre() = default;
};

class TZvCustomPanelTitre : public TComposantImplemente<TZvCustomSkinPanel, IPanelTitre> {
  NORVIK_CLASSE(TZvCustomPanelTitre, TZvCustomSkinPanel);

  // The sides of AjouterControle.
  static constexpr Integer CoteGauche = 0;
  static constexpr Integer CoteDroit = 1;
  static constexpr Integer CoteMilieu = 2;

  // TT_Principal, bold, the course toggle's state on.
  explicit TZvCustomPanelTitre(TComponent* AOwner);

  TZvBoutonTitre* AjouterBouton(Integer APosition, const String& AIdentifiant) override;
  void SupprimerBouton(const String& AIdentifiant) override;
  Integer ProchainGroupe() override;

  // The control's position in its side, or -1 for nil, a control already in the panel or an unknown side.
  // The panel becomes its parent; its width now is its natural width.
  Integer AjouterControle(TControl* AControle, Integer ACote, Integer AEspace);
  // Named "Sep%d" by its position.
  void AjouterSeparateur(Integer ACote);
  void SetGlyphe(const TypeInfoChar& AGlyphe);
  TZvPelmFontImage* GetGlyphe() const { return FGlyphe; }

  // The standard button of that number (1 to 9) shows; nullptr while it does not.
  TZvBoutonTitre* GetBouton(Integer ANumero) const;
  // True makes the button, false frees it.
  void SetBouton(Integer ANumero, bool AValeur);
  void SetHintBouton(Integer ANumero, const String& AHint);

  TypeTitre GetNiveauTitre() const { return FNiveauTitre; }
  // The colour, the title's style and the height of the level.
  virtual void SetNiveauTitre(TypeTitre ANiveau);
  TFontStyles GetStylePolice() const { return FStylePolice; }
  void SetStylePolice(TFontStyles AStyle);
  TColor GetCouleurPolice() const { return FCouleurPolice; }
  void SetCouleurPolice(TColor ACouleur);
  void SetCaption(const String& ATitre);
  bool GetAfficherCoursSelection() const { return FAfficherCoursSelection; }
  // The course toggle is down exactly when it is false.
  void SetAfficherCoursSelection(bool AValeur);
  const String& GetIdentifiantAide() const { return FIdentifiantAide; }
  // Kept; when the help service has that help, the help button shows with its title as hint, and a click
  // opens it.
  void SetIdentifiantAide(const String& AIdentifiant);

  TControl* GetExpandControl() const { return FExpandControl; }
  // AControle must have the panel's parent, and no other title panel of it may hold it; nil removes the
  // collapse button.
  void SetExpandControl(TControl* AControle);
  bool GetExpanded() const;
  void SetExpanded(bool AValeur);

  // Where the title is drawn; empty when there is no room for it.
  const TRect& GetRectTitre() const { return FRectTitre; }
  // The width that shows everything, the added controls at their natural width or at their current one.
  Integer LargeurNecessaire(bool ALargeursParDefaut);
  // The layout, now.
  void Realigner();
  Integer GetEspacement() const { return FEspacement; }
  // The panel placed AControle itself: one of its buttons, its glyph or a control it positions.
  bool Contient(const TControl* AControle) const;

  void ChangeScale(Integer AM, Integer AD) override;

  TNotifyEvent OnAideClick;
  TNotifyEvent OnConfigurationClick;
  TNotifyEvent OnPhotoClick;
  TNotifyEvent OnAssistantClick;
  TNotifyEvent OnPunaiseClick;
  TNotifyEvent OnContactClick;
  TNotifyEvent OnBasculeCoursClick;
  TNotifyEvent OnPleinEcranClick;
  TNotifyEvent OnQuitterClick;
  // After each layout.
  TNotifyEvent OnCtrlPosUpdated;
  TNotifyEvent OnExpand;
  TNotifyEvent OnCollapse;

protected:
  ~TZvCustomPanelTitre() override = default;

  virtual void AlignerControles();

  void Paint() override;
  void DoPostInitSkinData() override;
  void Resize() override;
  bool HintShow(THintInfo& AHintInfo) override;
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;
  void AppliquerParent(TWinControl* AParent) override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  struct TCtrlRef {
    TControl* Ctrl = nullptr;
    Integer Space = 0;
    Integer DefaultWidth = 0;
    Integer LastWidth = 0;
    bool TitleSep = false;
  };
  using TListeCtrls = std::vector<TCtrlRef>;

  void DemanderAlignement();
  void AjusterHauteur();
  TColor CouleurSkin();
  bool ATitre() const;
  // Arial at the font's size, in the title's style and colour.
  void PreparerPoliceTitre(TCanvas& ACanvas);
  Integer LargeurTitre();
  // The gap before the control at AIndex of its list, scaled to its pixels per inch.
  static Integer CtrlSpace(const TListeCtrls& AListe, std::size_t AIndex);
  void MettreAJourSeparateurs();
  void PlacerBoutons(Integer& AR);
  void PlacerGauche(Integer& AL);
  void PlacerControles(Integer AL, Integer AR);
  void PlacerVerticalement(TCtrlRef& ARef, Integer ALeft, Integer AWidth);
  void OrdonnerTabulation();
  void CliquerBouton(Integer ANumero);
  void Synchroniser();

  TypeTitre FNiveauTitre = TypeTitre::TT_Principal;
  TFontStyles FStylePolice{TFontStyle::fsBold};
  TColor FCouleurPolice = clWindowText;
  Integer FEspacement = 5;
  Integer FHauteur = 0;
  TRect FRectTitre;
  TZvPelmFontImage* FGlyphe = nullptr;
  std::array<TZvBoutonTitre*, NombreBoutonsTitre + 1> FStandards{};
  std::vector<TZvBoutonTitre*> FBoutons;
  std::array<TListeCtrls, 3> FControles;
  TControl* FExpandControl = nullptr;
  TZvFlatBoutonImage* FBoutonVolet = nullptr;
  bool FAfficherCoursSelection = true;
  String FIdentifiantAide;
  bool FAAligner = true;
  bool FAlignementPoste = false;
  bool FAlignementEnCours = false;
};

using TZvPanelTitre = TZvCustomPanelTitre;

// The title of that help when the help service is registered and holds it; nothing otherwise, an empty
// identifier included.
std::optional<String> TitreAideDisponible(const String& AIdentifiant);
