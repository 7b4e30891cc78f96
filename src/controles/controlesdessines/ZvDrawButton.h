#pragma once
// The drawn controls that carry a picture or nothing: the common base of a PNG picture or an icon-font
// glyph, a picture that reacts to the mouse, a six-state button with picture, caption, more mark and
// drop-down menu, and an invisible click zone. Cheap to create: the state images of a button are cut from
// its picture at its first paint in each state and kept. Main thread only.

#include "controles/controlesdessines/ZvDrawControls.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"
#include "graphisme/images/ZvGestionPngImage.h"

class TPopupMenu;

// The face state of a drawn button; a highlighted button is given as pressed.
EnumFBITypeImage EtatBouton(bool AActif, bool AEnfonce, bool ADown, bool AChaud);

class TDrawPictoClass : public TDrawControl {
  NORVIK_CLASSE(TDrawPictoClass, TDrawControl);
  using TDrawControl::TDrawControl;

  // The explicit height and width (AHeight for a width of 0) become the picture's size; then Redessiner.
  void SetTaillePicto(Integer AHeight, Integer AWidth);
  // Without redrawing.
  void SetDecalagePicto(const TSize& ATaille);
  // The glyph without colour of its own.
  void SetCaractere(TypeCodeChar ACode, Integer AHeight, Integer AWidth);
  void SetInfoChar(const TypeInfoChar& AInfoChar, Integer AHeight, Integer AWidth);
  // ADown is shown in the pressed and down states of a button.
  void SetInfoChars(const TypeInfoChar& AInfoChar, const TypeInfoChar& ADown, Integer AHeight, Integer AWidth);
  // The PNG resource at its design size, both glyphs emptied; a resource that cannot be read gives the
  // replacement strip of 16 pixels.
  void ChargerPng(const String& ANomRessource);

  bool GetBandeEtats() const { return FBandeEtats; }
  void SetBandeEtats(bool AValeur) { FBandeEtats = AValeur; }
  const TZvPngImage* GetImage() const { return FImage.get(); }
  const TypeInfoChar& GetInfoChar() const { return FInfoChar; }
  const TypeInfoChar& GetInfoCharEnfonce() const { return FInfoCharEnfonce; }
  Integer GetLargeurPicto() const { return FLargeurPicto; }
  Integer GetHauteurPicto() const { return FHauteurPicto; }

protected:
  ~TDrawPictoClass() override = default;
  void Finaliser() override;

  // The PNG holds the six state pictures side by side: the picture is a sixth of its width.
  bool FBandeEtats = false;
  std::unique_ptr<TZvPngImage> FImage;
  TypeInfoChar FInfoChar;
  TypeInfoChar FInfoCharEnfonce;
  // Scaled by the font height, not zoomed.
  Integer FLargeurPicto = 0;
  Integer FHauteurPicto = 0;
  // Counts the pictures loaded, so that what was made from an earlier one is made again.
  Integer FVersionImage = 0;
};

class TDrawImage : public TDrawPictoClass {
  NORVIK_CLASSE(TDrawImage, TDrawPictoClass);
  using TDrawPictoClass::TDrawPictoClass;

  void Dessiner() override;
  Integer GetLargeurNaturelle() override;
  Integer GetHauteur() override;
  bool CaptureSouris() override { return false; }

protected:
  ~TDrawImage() override = default;
};

class TDrawButton : public TDrawPictoClass {
  NORVIK_CLASSE(TDrawButton, TDrawPictoClass);
  using TDrawPictoClass::TDrawPictoClass;

  bool GetDown() const { return FDown; }
  void SetDown(bool AValeur) { FDown = AValeur; }
  bool GetAvecCadre() const { return FAvecCadre; }
  void SetAvecCadre(bool AValeur) { FAvecCadre = AValeur; }
  // Not owned; opened under the button after a click.
  TPopupMenu* GetMenu() const { return FMenu; }
  void SetMenu(TPopupMenu* AMenu) { FMenu = AMenu; }
  void SetEspacement(Byte AValeur) { FEspacement = AValeur; }
  void SetAlignLegende(TAlignment AValeur) { FAlignLegende = AValeur; }
  void SetAlignImage(TAlignment AValeur) { FAlignImage = AValeur; }
  void SetImageEnPremier(bool AValeur) { FImageEnPremier = AValeur; }
  bool GetPlus() const { return FPlus; }
  // Three dots instead of the picture.
  void SetPlus(bool AValeur);
  // The state image in use, nullptr before the first paint in that state.
  const TZvPngImage* GetImageEtat(EnumFBITypeImage AEtat) const { return FImagesEtats[size_t(AEtat)].get(); }
  Integer GetEspacement();

  void SetLibelle(const String& ATexte) override;
  void Recalculer() override;
  Integer GetLargeurNaturelle() override;
  Integer GetLargeur() override;
  Integer GetHauteur() override;
  void Dessiner() override;
  // The handler, then the menu under the button; the press ends even when the handler raises.
  void Cliquer() override;
  // Nothing here: the hosts that hold a menu open it at the screen point.
  virtual void OuvrirMenu(Integer AX, Integer AY);

protected:
  ~TDrawButton() override = default;
  void Initialiser() override;
  void Finaliser() override;

private:
  bool PoliceMesureChangee(const TFont& AFont) const;

  bool FDown = false;
  bool FAvecCadre = false;
  TGraphicsEtats FImagesEtats;
  Integer FVersionImagesEtats = 0;
  TPopupMenu* FMenu = nullptr;
  Byte FEspacement = 0;
  TAlignment FAlignLegende = TAlignment::taLeftJustify;
  TAlignment FAlignImage = TAlignment::taLeftJustify;
  bool FPlus = false;
  bool FImageEnPremier = false;
  // The font the caption was measured with: a paint measures it again only when the font changed.
  String FNomPoliceMesure;
  Integer FHauteurPoliceMesure = 0;
  Integer FPPPPoliceMesure = 0;
  TFontStyles FStylePoliceMesure;
};

// Never paints, except the hover fill of an FBackgroundColor; hit, hint, cursor and click as any control.
class TTransparentZoneClick : public TDrawControl {
  NORVIK_CLASSE(TTransparentZoneClick, TDrawControl);
  using TDrawControl::TDrawControl;

  // Visible, sized, then placed.
  void Placer(Integer AX, Integer AY, Integer AWidth, Integer AHeight);
  void PlacerRect(const TRect& ARect);

  void Dessiner() override {}
  void Redessiner() override {}
  Integer GetLargeurNaturelle() override { return 0; }

protected:
  ~TTransparentZoneClick() override = default;
};
