#pragma once
// The button of every window: flat and self-drawn, showing a PNG with six state pictures or an icon-font
// glyph (with an alternate glyph while down), an optional caption below, beside or after the picture, an
// optional face, a hover and pressed look, a down state shared by the buttons of one group, auto-repeat, a
// drop-down menu opened from the picture zone and a hint for each of the up and down states. Main thread
// only.

#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/fondation/I_ActionCommande.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"
#include "graphisme/images/ZvGestionPngImage.h"

#include <boost/describe/enum.hpp>

class TZvPopupMenu;

enum class TypeFlatTextLayout : Byte { ftlBottom, ftlRight, ftlLeft, ftlCenter };
enum class TypeButtonStates : Byte { bs1Etat, bs6Etats };
enum class TypeEtatFlatBouton : Byte { efbActif, efbInactif, efbClic, efbEnfonce, efbSurvol, efbSurvolImage };
BOOST_DESCRIBE_ENUM(TypeEtatFlatBouton, efbActif, efbInactif, efbClic, efbEnfonce, efbSurvol, efbSurvolImage)
using TypeEtatsFlatBouton = TypeSet<TypeEtatFlatBouton>;
enum class TypeGenreImage : Byte { giPelmFont, giPng, giPelmFontNom, giTroisPoints };

class TZvFlatBoutonImage;
using TPrcCustomBkg = std::function<void(TZvFlatBoutonImage* ASender, TCanvas& ACanvas, EnumFBITypeImage AState)>;
using TOnHint = std::function<void(THintInfo& AMsg)>;

struct IZvFlatBoutonImage : IInterface {
  static constexpr TGUID IID = TGUID::De("{B0F51E87-C60F-4928-AAF5-9F226314DFC2}");

  virtual void SetImagePng(const String& ANom) = 0;
  virtual void SetPelmFontGlyphe(TypeCodeChar ACode, TColor ACouleur) = 0;
  virtual void SetPelmFontGlyphes(TypeCodeChar ACode, TypeCodeChar ACodeAlterne, TColor ACouleur,
                                  TColor ACouleurAlterne) = 0;
  virtual void SetPelmFontNom(const String& ANom) = 0;
  virtual void SetPelmFontInfo(const TypeInfoChar& AInfo) = 0;
  virtual void SetPelmFontChars(const TypeInfoChar& AInfo, const TypeInfoChar& AInfoAlterne) = 0;
  virtual void SetSuperposition(TypePelmFontSuperposition ASuperposition, TypePelmFontColor ACouleur,
                                TVerticalAlignment AAlignement) = 0;
  virtual void SetSuperpositionTexte(const String& ATexte, TypePelmFontColor ACouleur,
                                     TVerticalAlignment AAlignement) = 0;
  virtual void SetTroisPoints() = 0;
  virtual void PrendreFocusSiPossible() = 0;
  // SetEnfonce without running OnClick.
  virtual void SetEnfonceSansClic(bool AValeur) = 0;
  virtual TPoint GetPointSousBouton() = 0;
  virtual TNotifyEvent GetOnClick() = 0;
  virtual void SetOnClick(TNotifyEvent AEvent) = 0;

protected:
  ~IZvFlatBoutonImage() = default;
};

class TZvFlatBoutonImage : public TComposantImplemente<TCustomControl, IZvFlatBoutonImage, IActionCmd> {
  NORVIK_CLASSE(TZvFlatBoutonImage, TCustomControl);

  enum class TypeFaceStyle : Byte { fsRect, fsRoundRect, fsRounded };

  // 20 × 20, a PNG button without picture, tab stop, the click cursor, the standard font.
  explicit TZvFlatBoutonImage(TComponent* AOwner);

  TypeFlatTextLayout GetCaptionLayout() const { return FCaptionLayout; }
  void SetCaptionLayout(TypeFlatTextLayout AValeur);
  Integer GetCaptionLineCount() const { return FCaptionLineCount; }
  void SetCaptionLineCount(Integer AValeur);
  TypeButtonStates GetButtonStates() const { return FButtonStates; }
  void SetButtonStates(TypeButtonStates AValeur);
  // The button's own sizing, not the platform's; True sizes it at once.
  bool GetAutosize() const { return FAutosize; }
  void SetAutosize(bool AValeur);
  TColor GetFaceColor() const { return FFaceColor; }
  // Also the control's colour.
  void SetFaceColor(TColor AValeur);
  // Buttons of one parent with the same non-zero index: one of them down at most.
  Integer GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer AValeur) { FGroupIndex = AValeur; }
  bool GetAllowAllUp() const { return FAllowAllUp; }
  // Told to the whole group.
  void SetAllowAllUp(bool AValeur);
  bool GetDrawButtonFace() const { return FDrawButtonFace; }
  void SetDrawButtonFace(bool AValeur);
  TypeFaceStyle GetFaceStyle() const { return FFaceStyle; }
  void SetFaceStyle(TypeFaceStyle AValeur);
  bool GetAutoRepeat() const { return FAutoRepeat; }
  // False stops a repetition under way.
  void SetAutoRepeat(bool AValeur);
  TypePelmFontRatio GetPelmFontRatio() const { return FPelmFontRatio; }
  void SetPelmFontRatio(TypePelmFontRatio AValeur);
  TypeGenreImage GetGenreImage() const { return FGenreImage; }
  TypeEtatsFlatBouton GetEtats() const { return FEtats; }
  EnumFBITypeImage GetTypeImageCourante() const { return FTypeImageCourante; }
  const TypeInfoChar& GetInfoChar() const { return FInfoChar; }

  bool EstEnfonce() const { return FEtats.Contient(TypeEtatFlatBouton::efbEnfonce); }
  // Outside a group the button stays up.
  void SetEnfonce(bool AValeur);
  void SetMenuDeroulant(TZvPopupMenu* AMenu);
  TZvPopupMenu* GetMenuDeroulant() const { return FMenuDeroulant; }

  // The caption is drawn when it is not empty and differs from the component's name.
  bool AUnLibelle() const;
  // Where the picture goes, in client coordinates.
  TRect GetRectImage();

  // IZvFlatBoutonImage.
  void SetImagePng(const String& ANom) override;
  void SetPelmFontGlyphe(TypeCodeChar ACode, TColor ACouleur) override;
  void SetPelmFontGlyphes(TypeCodeChar ACode, TypeCodeChar ACodeAlterne, TColor ACouleur,
                          TColor ACouleurAlterne) override;
  void SetPelmFontNom(const String& ANom) override;
  void SetPelmFontInfo(const TypeInfoChar& AInfo) override;
  void SetPelmFontChars(const TypeInfoChar& AInfo, const TypeInfoChar& AInfoAlterne) override;
  void SetSuperposition(TypePelmFontSuperposition ASuperposition, TypePelmFontColor ACouleur,
                        TVerticalAlignment AAlignement) override;
  void SetSuperpositionTexte(const String& ATexte, TypePelmFontColor ACouleur, TVerticalAlignment AAlignement) override;
  void SetTroisPoints() override;
  void PrendreFocusSiPossible() override;
  void SetEnfonceSansClic(bool AValeur) override;
  TPoint GetPointSousBouton() override;
  TNotifyEvent GetOnClick() override { return OnClick; }
  void SetOnClick(TNotifyEvent AEvent) override { OnClick = std::move(AEvent); }

  // IActionCmd.
  void SetEnabled(bool AValeur) override { TControl::SetEnabled(AValeur); }
  void SetVisible(bool AValeur) override { TControl::SetVisible(AValeur); }
  void SetHint(const String& AHint) override { TControl::SetHint(AHint); }
  void SetShowHint(bool AValeur) override { TControl::SetShowHint(AValeur); }
  void SetSurDestruction(TNotifyEvent AGestionnaire) override { FSurDestruction = std::move(AGestionnaire); }
  void DebuterAffichageEnfonce() override;
  void TerminerAffichageEnfonce() override;
  TRect GetRectEcran() override;

  void Click() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  // A left press or double click first takes the focus; the message is dropped when it cannot.
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void KeyDown(Word& AKey, TShiftState AShift) override;
  void ChangeScale(Integer AM, Integer AD) override;

  // The glyph is white in the normal and disabled states, in FaceColor in the others (dark bars).
  bool FGlypheCouleurFace = false;
  String FHintEnfonce;
  String FHintRelache;

  TNotifyEvent OnImageClick;
  TNotifyEvent OnPaint;
  TPrcCustomBkg OnCustomBkg;
  TOnHint OnHint;

protected:
  // Calls the destruction event first.
  ~TZvFlatBoutonImage() override;

  // The focus frame shows: not while pressed, with a tab stop, on a cut-corner face or none.
  virtual bool PeutAfficherFocus();
  virtual Integer GetMarge();
  // OnCustomBkg; whether it was set.
  virtual bool DessinerFondPersonnalise(EnumFBITypeImage AEtat);
  // After every change of the state flags.
  virtual void SurChangementEtat() {}

  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void EnabledChanged() override;
  void TextChanged() override;
  void FontChanged() override;
  void VisibleChanged() override;
  void Resize() override;
  bool HintShow(THintInfo& AHintInfo) override;
  bool WantSpecialKey(Word AKey, TShiftState AShift) override;
  void TimerTick(Cardinal AId) override;
  void focusInEvent(QFocusEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;

private:
  // False when a left button's message found the focus kept elsewhere.
  bool PrendreFocusAuClic(const QMouseEvent& AEvenement);
  void ChangerEtat(TypeEtatFlatBouton AEtat, bool AValeur);
  void MettreAJourEtat();
  void NotifierGroupe();
  // Another button of the group went down.
  void BoutonPresse(Integer AGroupe, TZvFlatBoutonImage* ASource);
  bool TailleAutoApplicable() const;
  void MesurerPolice();
  void AjusterTailleAuto();
  void GetMargesLibelle(Integer AMarge, Integer& AGauche, Integer& ADroite) const;
  TRect GetRectFace() const;
  void MettreAJourImagesEtats(EnumFBITypeImage AEtat);
  const TZvPngImage* ImageEtat(EnumFBITypeImage AEtat);
  void ArreterRepetition();
  bool SourisSurBouton() const;
  // True when the face is the framed rectangle of the state, which DessinerImage then paints no second time.
  bool DessinerFace(EnumFBITypeImage AEtat, const TRect& AFace);
  TColor DessinerImage(EnumFBITypeImage AEtat, const TRect& AFace, const TRect& ARectImage, bool AFaceCadree);
  void DessinerLibelle(const TRect& ARectImage, TColor ACouleur);

  TypeFlatTextLayout FCaptionLayout = TypeFlatTextLayout::ftlBottom;
  Integer FCaptionLineCount = 2;
  TypeButtonStates FButtonStates = TypeButtonStates::bs6Etats;
  bool FAutosize = false;
  TColor FFaceColor = clNone;
  Integer FGroupIndex = 0;
  bool FAllowAllUp = false;
  bool FDrawButtonFace = true;
  TypeFaceStyle FFaceStyle = TypeFaceStyle::fsRect;
  bool FAutoRepeat = false;
  TypePelmFontRatio FPelmFontRatio = TypePelmFontRatio::rNormal;

  // The repetition: the press time on the application's clock and the clicks made since.
  bool FRepetitionEnCours = false;
  Int64 FDebutRepetition = 0;
  Integer FClicsRepetes = 0;
  // The mouse as the button last saw it: buttons held and position.
  bool FBoutonTenu = false;
  TPoint FPositionSouris;
  bool FAffichageEnfonceForce = false;
  bool FIgnorerClicSuivant = false;
  std::unique_ptr<TZvPngImage> FImageSource;
  TGraphicsEtats FImagesEtats;
  EnumFBITypeImage FTypeImageCourante = EnumFBITypeImage::FBITI_Normal;
  String FNomImagePng;
  TypeInfoChar FInfoChar;
  TypeInfoChar FInfoCharAlterne;
  TypeEtatsFlatBouton FEtats{TypeEtatFlatBouton::efbActif};
  // The button's own Enabled when the last change of the enabled state came.
  bool FEnabledVu = true;
  TypeGenreImage FGenreImage = TypeGenreImage::giPng;
  TSize FTailleTexte;
  TSize FTailleGlyphe;
  TNotifyEvent FSurDestruction;
  TZvPopupMenu* FMenuDeroulant = nullptr;
};
