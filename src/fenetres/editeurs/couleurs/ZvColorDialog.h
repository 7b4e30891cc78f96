#pragma once
// The colour dialog of the library in place of the system's: a honeycomb of 61 preset colours, an extended
// part with a hue and saturation map and a luminance bar, numeric fields for hue, saturation, luminance,
// red, green and blue, a hexadecimal field for the structure spy, the old and new colours side by side and
// sixteen custom colours. Hue, saturation and luminance are on the 0..240 scale. Main thread only.

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvMaskEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

#include "noyau/types/Couleurs.h"
#include "vcl/graphiques/Images.h"

#include <array>

inline constexpr TChaineRessource ZvColorDialog_RS_Titre{u"Choix de couleur", u"ZvColorDialog_RS_Titre"};
inline constexpr TChaineRessource ZvColorDialog_RS_Teinte{u"Teinte", u"ZvColorDialog_RS_Teinte"};
inline constexpr TChaineRessource ZvColorDialog_RS_Saturation{u"Saturation", u"ZvColorDialog_RS_Saturation"};
inline constexpr TChaineRessource ZvColorDialog_RS_Luminance{u"Luminance", u"ZvColorDialog_RS_Luminance"};
inline constexpr TChaineRessource ZvColorDialog_RS_Rouge{u"Rouge", u"ZvColorDialog_RS_Rouge"};
inline constexpr TChaineRessource ZvColorDialog_RS_Vert{u"Vert", u"ZvColorDialog_RS_Vert"};
inline constexpr TChaineRessource ZvColorDialog_RS_Bleu{u"Bleu", u"ZvColorDialog_RS_Bleu"};
inline constexpr TChaineRessource ZvColorDialog_RS_CouleursPerso{u"Couleurs personnalisées",
                                                                 u"ZvColorDialog_RS_CouleursPerso"};
inline constexpr TChaineRessource ZvColorDialog_RS_OK{u"OK", u"ZvColorDialog_RS_OK"};
inline constexpr TChaineRessource ZvColorDialog_RS_AjouterPerso{u"Ajouter aux couleurs personnalisées",
                                                                u"ZvColorDialog_RS_AjouterPerso"};
inline constexpr TChaineRessource ZvColorDialog_RS_DefinirPerso{u"Définir les couleurs personnalisées >>",
                                                                u"ZvColorDialog_RS_DefinirPerso"};
inline constexpr TChaineRessource ZvColorDialog_RS_Annuler{u"Annuler", u"ZvColorDialog_RS_Annuler"};
inline constexpr TChaineRessource ZvColorDialog_RS_Aide{u"Aide", u"ZvColorDialog_RS_Aide"};
inline constexpr TChaineRessource ZvColorDialog_RS_Nouvelle{u"Nouvelle", u"ZvColorDialog_RS_Nouvelle"};
inline constexpr TChaineRessource ZvColorDialog_RS_Ancienne{u"Ancienne", u"ZvColorDialog_RS_Ancienne"};

enum class TColorDialogOption : Byte { cdFullOpen, cdPreventFullOpen, cdShowHelp };
BOOST_DESCRIBE_ENUM(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp)
using TColorDialogOptions = TypeSet<TColorDialogOption>;

// A picture stretched over the control.
class TImageCouleurs : public TGraphicControl {
  NORVIK_CLASSE(TImageCouleurs, TGraphicControl);
  using TGraphicControl::TGraphicControl;

  TBitmap& Image() { return FImage; }

protected:
  ~TImageCouleurs() override = default;
  void Paint() override;

private:
  TBitmap FImage;
};

// A custom colour's slot: white is empty; a marked slot holds the current colour and shows a frame.
class TCaseCouleur : public TCustomPanel {
  NORVIK_CLASSE(TCaseCouleur, TCustomPanel);

  explicit TCaseCouleur(TComponent* AOwner);

  bool EstVide() const { return GetColor() == clWhite; }
  bool GetMarquee() const { return FMarquee; }
  void SetMarquee(bool AValeur);

protected:
  ~TCaseCouleur() override = default;
  void Paint() override;

private:
  bool FMarquee = false;
};

// The hexadecimal field: letters typed in upper case, anything but a hexadecimal digit refused.
class TEditHexa : public TZvCustomMaskEdit {
  NORVIK_CLASSE(TEditHexa, TZvCustomMaskEdit);
  using TZvCustomMaskEdit::TZvCustomMaskEdit;

  void KeyPress(QChar& AKey) override;

protected:
  ~TEditHexa() override = default;
};

class TZvPickColorDialog : public TZvSkinForm {
  NORVIK_CLASSE(TZvPickColorDialog, TZvSkinForm);

  static constexpr Integer NombreCasesPerso = 16;
  struct TPolygoneNorvik {
    std::vector<TPoint> FPoints;
    TColor FColor = clNone;
  };

  // Red, collapsed to the honeycomb and the custom colours.
  explicit TZvPickColorDialog(TComponent* AOwner);

  // The colour the dialog opens with, shown as the old one.
  void SetCouleurInitiale(TColor ACouleur);
  TColor GetCouleurInitiale() const { return FLblOldClr->GetColor(); }
  TColor GetCouleur() const { return FLblNewClr->GetColor(); }
  const TypeCouleurTSL& GetTSL() const { return FTSL; }
  TCaseCouleur* Case(Integer AIndex) const { return FCases[std::size_t(AIndex)]; }
  const std::vector<TPolygoneNorvik>& Polygones() const { return FPolygones; }
  // The hexagon outlined in the honeycomb, -1 when none is.
  Integer PolygoneSouligne() const { return FPolygoneSouligne; }
  bool EstOuvert() const;
  // The extended part shows; the button that opens it is disabled.
  void Ouvrir();
  // Into the first slot that is empty unless one holds it already; the last slot when all are taken.
  void AjouterCouleurPerso();

private:
  template <class T>
  T* Creer(TWinControl* AParent, const char16_t* ANom, Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TZvLabel* CreerLibelle(const String& ATexte, Integer ADroite, Integer ATop);
  TZvNumericEdit* CreerChamp(const char16_t* ANom, Integer ALeft, Integer ATop, Integer AMax);
  void ConstruireMire();
  void ConstruireNidAbeilles();
  void SetNouvelleCouleur(TColor ACouleur);
  // Bit 0: hue, saturation and luminance from FTSL; bit 1: red, green and blue from FTSL's colour.
  void AfficherValeurs(Integer AChamps);
  void Rafraichir();
  void PeindreBarre(TObject* ASender);
  void PeindreCurseur(TObject* ASender);
  void ChoisirDansImage(TImageCouleurs* AImage, Integer AX, Integer AY);
  void ChoisirLuminance(Integer AY);
  void Molette(bool AHaut);
  void ChangementTSL();
  void ChangementRVB();
  void ChangementHexa();
  void CliquerCase(TCaseCouleur* ACase);
  void MarquerCases(TColor ACouleur);
  // The current colour made the colour of each field, of FTSL and of the drawing.
  void Choisir(TColor ACouleur, const TypeCouleurTSL& ATSL, Integer AChamps);

  TImageCouleurs* FImgPolygon;
  TImageCouleurs* FImgMireHSL;
  TZvSkinPanel* FPanelDegradeL;
  TZvSkinPanel* FPanelArrow;
  TZvLabel* FLblHashTag;
  TEditHexa* FEdHexColor;
  TZvSkinPanel* FPanelPerso;
  std::array<TCaseCouleur*, NombreCasesPerso> FCases{};
  TZvButton* FBtnOpenPerso;
  TZvButton* FBtnOK;
  TZvButton* FBtnCancel;
  TZvButton* FBtnHelp;
  TZvButton* FBtnAddPerso;
  TPanel* FPanelColor;
  TZvLabel* FLblOldClr;
  TZvLabel* FLblNewClr;
  TZvNumericEdit* FEdH;
  TZvNumericEdit* FEdS;
  TZvNumericEdit* FEdL;
  TZvNumericEdit* FEdR;
  TZvNumericEdit* FEdG;
  TZvNumericEdit* FEdB;
  TBitmap FBarreLuminance{13, 240};
  TBitmap FMireTS{240, 240};
  TBitmap FNidAbeilles{234, 196};
  std::vector<TPolygoneNorvik> FPolygones;
  TypeCouleurTSL FTSL;
  Integer FPolygoneSouligne = -1;
};

// The non-visual component that shows the dialog.
class TZvColorDialog : public TComponent {
  NORVIK_CLASSE(TZvColorDialog, TComponent);

  explicit TZvColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

  TColor GetColor() const { return FColor; }
  void SetColor(TColor AValeur) { FColor = AValeur; }
  TColorDialogOptions GetOptions() const { return FOptions; }
  void SetOptions(TColorDialogOptions AValeur) { FOptions = AValeur; }
  // "ColorA=00FF00" … "ColorP=…": a letter per slot, the stored value in hexadecimal.
  const QStringList& GetCustomColors() const { return FCustomColors; }
  void SetCustomColors(const QStringList& AValeur) { FCustomColors = AValeur; }

  // Shows the dialog modally; true when OK closed it, Color and CustomColors then taken from it. A custom
  // colour that is not hexadecimal raises EConvertError before anything shows.
  bool Execute();

protected:
  ~TZvColorDialog() override = default;

private:
  TColor FColor = clRed;
  TColorDialogOptions FOptions;
  QStringList FCustomColors;
};
