/*
 * Runs a modal colour picker and copies its result back into the component that opened it. Each
 * way of choosing a colour (honeycomb, map, luminance bar, fields, slots) ends in Choisir, which
 * stores the colour, replaces FTSL, writes the number fields and redraws. The current colour has
 * no field of its own: it is the background of FLblNewClr, as the opening colour is that of
 * FLblOldClr. FTSL is kept beside it because converting to a TColor and back can lose hue or
 * saturation. Execute fills the custom slots before showing the form and reads them back only
 * after OK.
 */
#include "fenetres/editeurs/couleurs/ZvColorDialog.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "fenetres/fenetres/ZvForm.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "controles/graphes/ZvGraphObjects.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Nombres.h"
#include "plateforme/Possession.h"

namespace {

// The closed width stops between the honeycomb, which ends at x = 240, and the map, which starts
// at x = 248. EstOuvert compares against it, so a control moved across this limit changes what the
// closed form shows.
constexpr Integer LargeurFermee = 245;
constexpr Integer LargeurOuverte = 525;
constexpr Integer HauteurFiche = 343;
// Unscaled arrow size, shared by PeindreCurseur and ChoisirLuminance so that drawing and mouse
// input are limited by the same arrow.
constexpr Integer TailleCurseur = 11;

// The honeycomb's colours, row by row from left to right, as #RRGGBB.
constexpr Cardinal CouleursNid[] = {
    0xC34C1F, 0xD4534C, 0xA71B18, 0x802019, 0xA02E65,                                          // 1
    0xEC6719, 0xF49737, 0xF08557, 0xE73A1F, 0xC93E69, 0x9D526A,                                // 2
    0xDEBE62, 0xFDCF1D, 0xFDCF67, 0xED6566, 0xED679B, 0xCE6DA6, 0xB25A9E,                      // 3
    0xC5B074, 0xEFE51F, 0xFFED00, 0xF3D0B4, 0xF4DAD7, 0xD6A0C8, 0xAC75AE, 0x5B215F,            // 4
    0xA49E6C, 0xC9D410, 0xF2ED82, 0xF6F0B5, 0xFFFFFF, 0xA0D0D8, 0x9495CA, 0x654B99, 0x6974B6,  // 5
    0x677363, 0x7CB927, 0xA2C62B, 0x59BEBD, 0xAFDEF9, 0x6ACAF2, 0x4576BA, 0x212853,            // 6
    0x5C782A, 0x75B951, 0x6EBC81, 0x11B1D2, 0x4EC2EE, 0x21BBEF, 0x3454A0,                      // 7
    0x195A46, 0x43B061, 0x228F87, 0x0099DA, 0x408DCC, 0x1E64AD,                                // 8
    0x367167, 0x2F866B, 0x41768B, 0x1F5E74, 0x144897};                                         // 9
// Left edge of each row in pixels. The steps of 13 are half of a cell's 26, which staggers the
// rows, and ConstruireNidAbeilles also derives the number of cells from these values.
constexpr Integer DebutsRangees[] = {52, 39, 26, 13, 0, 13, 26, 39, 52};

// A TColor holds red in its low byte and blue in its third, the reverse of #RRGGBB: RVB(0x12,
// 0x34, 0x56) gives 0x563412.
Byte Rouge(TColor ACouleur) { return Byte(ACouleur & 0xFF); }
Byte Vert(TColor ACouleur) { return Byte((ACouleur >> 8) & 0xFF); }
Byte Bleu(TColor ACouleur) { return Byte((ACouleur >> 16) & 0xFF); }
TColor RVB(Integer ARouge, Integer AVert, Integer ABleu) { return ARouge | (AVert << 8) | (ABleu << 16); }

// The text colour is recomputed with each background so that the caption stays readable. The font
// is changed on a copy and handed back through SetFont.
void Colorer(TZvLabel* ALibelle, TColor ACouleur) {
  ALibelle->SetColor(ACouleur);
  TFont Police;
  Police.Assign(ALibelle->Font());
  Police.SetColor(GetCouleurTexteContrastee(ACouleur));
  ALibelle->SetFont(Police);
}

// For values the dialog writes itself: with OnChange raised, filling one field would start
// ChangementTSL or ChangementRVB in the middle of an update.
void EcrireSansEvenement(TZvNumericEdit* AChamp, Integer AValeur) { AChamp->SetValueSansOnChange(AValeur); }

}  // namespace

void TImageCouleurs::Paint() {
  if (!FImage.Empty()) Canvas().StretchDraw(ClientRect(), FImage);
}

// White is what EstVide tests for, so a new slot starts empty.
TCaseCouleur::TCaseCouleur(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetBevelOuter(TBevelCut::bvLowered);
  SetColor(clWhite);
  SetShowCaption(false);
}

void TCaseCouleur::SetMarquee(bool AValeur) {
  if (AValeur == FMarquee) return;
  FMarquee = AValeur;
  Invalidate();
}

// The frame goes over the panel's own painting, with a clear brush so that the slot's colour stays
// visible inside, and in a contrasting colour so that it shows on dark and light slots alike.
void TCaseCouleur::Paint() {
  TCustomPanel::Paint();
  if (!FMarquee) return;
  Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  Canvas().Pen().SetColor(GetCouleurTexteContrastee(GetColor()));
  Canvas().Pen().SetWidth(2);
  Canvas().Rectangle(Rect(2, 2, Width() - 1, Height() - 1));
}

// Control keys such as backspace go straight to the base class. A typed "a" is passed on as "A"; a
// "g" is replaced by a null character and the base class does not see it.
void TEditHexa::KeyPress(QChar& AKey) {
  if (!AKey.isPrint()) {
    TZvCustomMaskEdit::KeyPress(AKey);
    return;
  }
  AKey = AKey.toUpper();
  if (!u"0123456789ABCDEF"_s.contains(AKey)) {
    AKey = QChar();
    return;
  }
  TZvCustomMaskEdit::KeyPress(AKey);
}

// The dialog owns the control even when AParent is another panel. Execute finds BtnOpenPerso and
// BtnHelp through FindComponent, so the names given here must stay in step with it.
template <class T>
T* TZvPickColorDialog::Creer(TWinControl* AParent, const char16_t* ANom, Integer ALeft, Integer ATop, Integer AWidth,
                             Integer AHeight) {
  auto* const Controle = new T(this);
  Controle->SetParent(AParent);
  Controle->SetName(String::fromUtf16(ANom));
  Controle->SetBounds(ALeft, ATop, AWidth, AHeight);
  return Controle;
}

// ADroite is the right edge, so captions of different lengths line up against their fields. The
// width is read after the caption is set because it depends on the text: a label 40 wide with
// ADroite = 386 starts at 346.
TZvLabel* TZvPickColorDialog::CreerLibelle(const String& ATexte, Integer ADroite, Integer ATop) {
  auto* const Libelle = new TZvLabel(this);
  Libelle->SetParent(this);
  Libelle->SetCaption(ATexte);
  Libelle->SetAlignment(TAlignment::taRightJustify);
  Libelle->SetBounds(ADroite - Libelle->Width(), ATop, Libelle->Width(), Libelle->Height());
  return Libelle;
}

TZvNumericEdit* TZvPickColorDialog::CreerChamp(const char16_t* ANom, Integer ALeft, Integer ATop, Integer AMax) {
  auto* const Champ = Creer<TZvNumericEdit>(this, ANom, ALeft, ATop, 30, 20);
  Champ->SetValueType(TypeValueType::vtInteger);
  Champ->SetMinValue(0);
  Champ->SetMaxValue(AMax);
  Champ->SetIncrement(1);
  Champ->SetLargeIncrement(10);
  Champ->SetAlignment(TAlignment::taRightJustify);
  return Champ;
}

// Controls come first, then handlers, then the starting colour. The last block depends on its
// order: the two reference pictures and FTSL must exist before Rafraichir copies and reads them.
// The form is laid out at its open width and narrowed at the very end.
TZvPickColorDialog::TZvPickColorDialog(TComponent* AOwner) : TZvSkinForm(AOwner, ZvColorDialog_RS_Titre) {
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetKeyPreview(true);
  TSizeConstraints Contraintes = Constraints();
  Contraintes.MinWidth = 100;
  Contraintes.MinHeight = 100;
  SetConstraints(Contraintes);
  SetBounds(Left(), Top(), LargeurOuverte, HauteurFiche);
  FImgPolygon = Creer<TImageCouleurs>(this, u"ImgPolygon", 6, 6, 234, 196);
  FImgMireHSL = Creer<TImageCouleurs>(this, u"ImgMireHSL", 248, 6, 240, 240);
  FPanelDegradeL = Creer<TZvSkinPanel>(this, u"PanelDegradeL", 499, 6, 9, 240);
  FPanelArrow = Creer<TZvSkinPanel>(this, u"PanelArrow", 510, 0, 15, 252);
  FLblHashTag = Creer<TZvLabel>(this, u"LblHashTag", 178, 211, 8, 13);
  FLblHashTag->SetCaption(u"#"_s);
  FLblHashTag->SetLblStyle(TypeLblStyle::LMainInformation);
  FEdHexColor = Creer<TEditHexa>(this, u"EdHexColor", 186, 208, 53, 20);
  FEdHexColor->SetEditMask(u"!aaaaaa;1;0"_s);
  FEdHexColor->SetMaxLength(6);
  FEdHexColor->SetTabStop(false);
  auto* const LblPerso = Creer<TZvLabel>(this, u"LblPerso", 7, 229, 150, 13);
  LblPerso->SetCaption(ZvColorDialog_RS_CouleursPerso);
  // Two rows of 20: the second keeps its bottom edge, just above BtnOpenPerso.
  FPanelPerso = Creer<TZvSkinPanel>(this, u"PanelPerso", 7, 245, 238, 40);
  // Eight slots to a row: slot 9 is in column 1 of row 1, at (29, 20). A double click presses OK,
  // the colour having been taken by the click.
  for (Integer I = 0; I < NombreCasesPerso; ++I) {
    TCaseCouleur* const LCase = new TCaseCouleur(this);
    LCase->SetParent(FPanelPerso);
    LCase->SetName(u"PnlClr"_s + QString::number(I + 1));
    LCase->SetBounds((I % 8) * 29, (I / 8) * 20, 29, 20);
    LCase->OnClick = [this, LCase](TObject*) { CliquerCase(LCase); };
    LCase->OnDblClick = [this](TObject*) { FBtnOK->Click(); };
    FCases[std::size_t(I)] = LCase;
  }
  FBtnOpenPerso = Creer<TZvButton>(this, u"BtnOpenPerso", 7, 285, 232, 24);
  FBtnOK = Creer<TZvButton>(this, u"BtnOK", 7, 312, 74, 24);
  FBtnOK->SetDefault(true);
  FBtnOK->SetModalResult(mrOk);
  FBtnCancel = Creer<TZvButton>(this, u"BtnCancel", 87, 312, 73, 24);
  FBtnCancel->SetModalResult(mrCancel);
  FBtnHelp = Creer<TZvButton>(this, u"BtnHelp", 166, 312, 73, 24);
  FBtnHelp->SetVisible(false);
  FPanelColor = Creer<TPanel>(this, u"PanelColor", 248, 248, 77, 62);
  FPanelColor->SetBevelOuter(TBevelCut::bvLowered);
  FLblOldClr = Creer<TZvLabel>(FPanelColor, u"LblOldClr", 0, 0, 77, 31);
  FLblNewClr = Creer<TZvLabel>(FPanelColor, u"LblNewClr", 0, 31, 77, 31);
  for (TZvLabel* Libelle : {FLblOldClr, FLblNewClr}) {
    Libelle->SetAutoSize(false);
    Libelle->SetTransparent(false);
    Libelle->SetAlignment(TAlignment::taCenter);
    Libelle->SetLayout(TTextLayout::tlCenter);
  }
  FLblOldClr->SetAlign(TAlign::alTop);
  FLblNewClr->SetAlign(TAlign::alClient);
  FEdH = CreerChamp(u"EdH", 390, 248, 239);
  FEdS = CreerChamp(u"EdS", 390, 269, 240);
  FEdL = CreerChamp(u"EdL", 390, 290, 240);
  FEdR = CreerChamp(u"EdR", 478, 248, 255);
  FEdG = CreerChamp(u"EdG", 478, 269, 255);
  FEdB = CreerChamp(u"EdB", 478, 290, 255);
  FBtnAddPerso = Creer<TZvButton>(this, u"BtnAddPerso", 247, 312, 262, 24);

  CreerLibelle(ZvColorDialog_RS_Teinte, 386, 251);
  CreerLibelle(ZvColorDialog_RS_Saturation, 386, 272);
  CreerLibelle(ZvColorDialog_RS_Luminance, 386, 293);
  CreerLibelle(ZvColorDialog_RS_Rouge, 475, 251);
  CreerLibelle(ZvColorDialog_RS_Vert, 475, 272);
  CreerLibelle(ZvColorDialog_RS_Bleu, 475, 293);
  FBtnOK->SetCaption(ZvColorDialog_RS_OK);
  FBtnAddPerso->SetCaption(ZvColorDialog_RS_AjouterPerso);
  FBtnOpenPerso->SetCaption(ZvColorDialog_RS_DefinirPerso);
  FBtnCancel->SetCaption(ZvColorDialog_RS_Annuler);
  FBtnHelp->SetCaption(ZvColorDialog_RS_Aide);
  for (TZvButton* Bouton : {FBtnOpenPerso, FBtnOK, FBtnCancel, FBtnHelp, FBtnAddPerso})
    Bouton->SetAutoSize(false);
  FLblNewClr->SetCaption(ZvColorDialog_RS_Nouvelle);
  FLblOldClr->SetCaption(ZvColorDialog_RS_Ancienne);
  Colorer(FLblOldClr, clRed);
  // The hexadecimal field is only hidden when the option is off; SetNouvelleCouleur still writes
  // to it, so it has to exist in both cases.
  const bool Espion = OptionsLibrairies().EspionStructureNorvik;
  FEdHexColor->SetVisible(Espion);
  FLblHashTag->SetVisible(Espion);

  FImgPolygon->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer AX, Integer AY) {
    ChoisirDansImage(FImgPolygon, AX, AY);
  };
  FImgPolygon->OnDblClick = [this](TObject*) { FBtnOK->Click(); };
  FImgMireHSL->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer AX, Integer AY) {
    ChoisirDansImage(FImgMireHSL, AX, AY);
  };
  // With the left button held, the colour follows the pointer; the release handlers above take the
  // final position.
  for (TImageCouleurs* Image : {FImgPolygon, FImgMireHSL})
    Image->OnMouseMove = [this, Image](TObject*, TShiftState AShift, Integer AX, Integer AY) {
      if (AShift.Contient(TShiftStateItem::ssLeft)) ChoisirDansImage(Image, AX, AY);
    };
  FPanelArrow->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer AY) { ChoisirLuminance(AY); };
  FPanelArrow->OnMouseMove = [this](TObject*, TShiftState AShift, Integer, Integer AY) {
    if (AShift.Contient(TShiftStateItem::ssLeft)) ChoisirLuminance(AY);
  };
  for (TZvSkinPanel* Panneau : {FPanelDegradeL, FPanelArrow})
    Panneau->OnMouseWheel = [this](TObject*, TShiftState, Integer ADelta, TPoint, bool& ATraite) {
      Molette(ADelta > 0);
      ATraite = true;
    };
  FPanelDegradeL->OnPaint = [this](TObject* ASender) { PeindreBarre(ASender); };
  FPanelArrow->OnPaint = [this](TObject* ASender) { PeindreCurseur(ASender); };
  for (TZvNumericEdit* Champ : {FEdH, FEdS, FEdL})
    Champ->OnChange = [this](TObject*) { ChangementTSL(); };
  for (TZvNumericEdit* Champ : {FEdR, FEdG, FEdB})
    Champ->OnChange = [this](TObject*) { ChangementRVB(); };
  FEdHexColor->OnChange = [this](TObject*) { ChangementHexa(); };
  FBtnAddPerso->OnClick = [this](TObject*) { AjouterCouleurPerso(); };
  FBtnOpenPerso->OnClick = [this](TObject*) { Ouvrir(); };

  SetNouvelleCouleur(clRed);
  ConstruireMire();
  ConstruireNidAbeilles();
  FTSL = CouleurVersTSL(clRed);
  AfficherValeurs(3);
  Rafraichir();
  SetBounds(Left(), Top(), LargeurFermee, HauteurFiche);
}

// Draws the map once, at the middle luminance of 120: hue grows from left to right, saturation
// falls from 240 on the top line to 1 on the bottom one. TypeCouleurTSL takes hue, luminance,
// saturation, in that order. The result stays free of any cursor, since Rafraichir copies it for
// each redraw.
void TZvPickColorDialog::ConstruireMire() {
  QImage Image(240, 240, QImage::Format_RGB32);
  for (Integer Y = 0; Y < 240; ++Y)
    for (Integer X = 0; X < 240; ++X) {
      const TColor Couleur = TypeCouleurTSL{Word(X), 120, Word(240 - Y)}.VersCouleur();
      Image.setPixel(X, Y, qRgb(Rouge(Couleur), Vert(Couleur), Bleu(Couleur)));
    }
  FMireTS.Assign(Image);
}

// Draws the presets once and records their outlines in FPolygones, which serves later for hit
// testing and for outlining the chosen one.
void TZvPickColorDialog::ConstruireNidAbeilles() {
  TCanvas& LCanvas = FNidAbeilles.Canvas();
  LCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  LCanvas.Brush().SetColor(clBtnFace);
  LCanvas.FillRect(Rect(0, 0, 234, 196));
  std::size_t Indice = 0;
  for (Integer Rangee = 0; Rangee < 9; ++Rangee) {
    const Integer Debut = DebutsRangees[Rangee], Y = Rangee * 21;
    // Each half-cell of indent removes one cell from the full row of nine: an indent of 52 leaves
    // 9 - 4 = 5, an indent of 0 leaves 9. The nine rows add up to 61, which must match the length
    // of CouleursNid because Indice runs through it unchecked.
    for (Integer I = 0; I < 9 - Debut / 13; ++I) {
      // Cells are 27 high but rows only 21 apart, so the slanted edges of neighbouring rows
      // interlock. The last row ends at 8 * 21 + 27 = 195, inside the 196 lines of the bitmap.
      const Integer X = Debut + I * 26;
      TPolygoneNorvik Polygone{{{X, Y + 7},
                                {X + 12, Y},
                                {X + 13, Y},
                                {X + 25, Y + 7},
                                {X + 25, Y + 20},
                                {X + 13, Y + 27},
                                {X + 12, Y + 27},
                                {X, Y + 20}},
                               CouleurHtml(CouleursNid[Indice++])};
      LCanvas.Brush().SetColor(Polygone.FColor);
      LCanvas.Pen().SetColor(Polygone.FColor);
      LCanvas.Polygon(Polygone.FPoints);
      FPolygones.push_back(std::move(Polygone));
    }
  }
}

void TZvPickColorDialog::SetCouleurInitiale(TColor ACouleur) {
  const TColor Couleur = CouleurVersRGB(ACouleur);
  Colorer(FLblOldClr, Couleur);
  SetNouvelleCouleur(Couleur);
  FTSL = CouleurVersTSL(Couleur);
  // For a preset, red, green and blue are written from the colour itself and AfficherValeurs
  // leaves them alone. Recomputed from FTSL they could be off by a rounding step, and Rafraichir,
  // which compares exactly, would not outline the hexagon.
  const bool Hexagone =
      std::any_of(FPolygones.begin(), FPolygones.end(), [&](const TPolygoneNorvik& P) { return P.FColor == Couleur; });
  if (Hexagone) {
    EcrireSansEvenement(FEdR, Rouge(Couleur));
    EcrireSansEvenement(FEdG, Vert(Couleur));
    EcrireSansEvenement(FEdB, Bleu(Couleur));
  }
  AfficherValeurs(Hexagone ? 1 : 3);
  Rafraichir();
}

// Sets the colour that GetCouleur returns. It does not touch FTSL or the number fields; Choisir
// and the other callers do that.
void TZvPickColorDialog::SetNouvelleCouleur(TColor ACouleur) {
  Colorer(FLblNewClr, ACouleur);
  {
    // OnChange is detached while the text is written, otherwise ChangementHexa would call Choisir
    // again from inside this update. TALaSortie puts it back when the block ends, even after an
    // exception.
    TNotifyEvent Evenement = std::exchange(FEdHexColor->OnChange, nullptr);
    const TALaSortie Rattacher([&] { FEdHexColor->OnChange = std::move(Evenement); });
    // The change may come from typing in this very field, so the caret is put back where it was.
    const Integer Caret = FEdHexColor->GetSelStart();
    FEdHexColor->SetValeurMasque(IntToHex(ACouleur, 6));
    FEdHexColor->SetSelStart(Caret);
  }
  MarquerCases(ACouleur);
}

// Several slots can be marked at once: when the current colour is white, each empty slot matches
// it.
void TZvPickColorDialog::MarquerCases(TColor ACouleur) {
  for (TCaseCouleur* LCase : FCases)
    LCase->SetMarquee(LCase->GetColor() == ACouleur);
}

// Callers pass only the groups that need rewriting: 1 after a change in red, green or blue, 2
// after one in hue, saturation or luminance, 3 when the colour came from elsewhere. The fields
// being typed in are thus not overwritten by a rounded value.
void TZvPickColorDialog::AfficherValeurs(Integer AChamps) {
  if (AChamps & 1) {
    EcrireSansEvenement(FEdH, FTSL.Teinte);
    EcrireSansEvenement(FEdS, FTSL.Saturation);
    EcrireSansEvenement(FEdL, FTSL.Luminance);
  }
  if (AChamps & 2) {
    const TColor Couleur = FTSL.VersCouleur();
    EcrireSansEvenement(FEdR, Rouge(Couleur));
    EcrireSansEvenement(FEdG, Vert(Couleur));
    EcrireSansEvenement(FEdB, Bleu(Couleur));
  }
}

// Redraws the bar, the map's cursor and the honeycomb's outline from FTSL and the red, green and
// blue fields, so both must be up to date before the call.
void TZvPickColorDialog::Rafraichir() {
  TCanvas& Barre = FBarreLuminance.Canvas();
  // The brush is left clear at the end of the bar's drawing, so the solid style has to be set
  // again on each call.
  Barre.Brush().SetStyle(TBrushStyle::bsSolid);
  // One line per luminance step, from 240 at the top to 1 at the bottom, with the current hue and
  // saturation.
  for (Integer I = 0; I < 240; ++I) {
    Barre.Brush().SetColor(TypeCouleurTSL{FTSL.Teinte, Word(240 - I), FTSL.Saturation}.VersCouleur());
    Barre.FillRect(Rect(0, I, 13, I + 1));
  }
  Barre.Brush().SetStyle(TBrushStyle::bsClear);
  Barre.Pen().SetColor(Gris(5));
  Barre.Pen().SetWidth(1);
  Barre.Rectangle(Rect(0, 0, 13, 240));

  // Starting again from the clean map removes the previous cursor.
  FImgMireHSL->Image().Assign(FMireTS.Image());
  TCanvas& Mire = FImgMireHSL->Image().Canvas();
  Mire.Pen().SetColor(clBlack);
  Mire.Pen().SetWidth(1);
  Mire.Brush().SetStyle(TBrushStyle::bsSolid);
  Mire.Brush().SetColor(clWhite);
  // The cursor is four small bars around the point, leaving the colour under it visible. Unscaled,
  // the left one runs from X - 10 to X - 3 and is three pixels high, from Y - 1 to Y + 2.
  const Integer X = FTSL.Teinte, Y = 240 - FTSL.Saturation;
  const Integer Longueur = AdapterDPIEcran(7), Ecart = AdapterDPIEcran(3), Avant = AdapterDPIEcran(1),
                Apres = AdapterDPIEcran(2);
  Mire.Rectangle(Rect(X - Ecart - Longueur, Y - Avant, X - Ecart, Y + Apres));
  Mire.Rectangle(Rect(X + Ecart, Y - Avant, X + Ecart + Longueur, Y + Apres));
  Mire.Rectangle(Rect(X - Avant, Y - Ecart - Longueur, X + Apres, Y - Ecart));
  Mire.Rectangle(Rect(X - Avant, Y + Ecart, X + Apres, Y + Ecart + Longueur));

  FImgPolygon->Image().Assign(FNidAbeilles.Image());
  // The comparison uses the fields, not FTSL, because a preset's exact components are written
  // there.
  const TColor Choisie = RVB(Integer(FEdR->GetValue()), Integer(FEdG->GetValue()), Integer(FEdB->GetValue()));
  FPolygoneSouligne = -1;
  for (std::size_t I = 0; I < FPolygones.size(); ++I)
    if (FPolygones[I].FColor == Choisie) {
      TCanvas& Nid = FImgPolygon->Image().Canvas();
      Nid.Brush().SetStyle(TBrushStyle::bsClear);
      Nid.Pen().SetWidth(2);
      // A white outline would not show on the white hexagon, hence the black one.
      Nid.Pen().SetColor(Choisie == clWhite ? clBlack : clWhite);
      Nid.Polygon(FPolygones[I].FPoints);
      FPolygoneSouligne = Integer(I);
      break;
    }
  FImgPolygon->Invalidate();
  FImgMireHSL->Invalidate();
  FPanelDegradeL->Invalidate();
  FPanelArrow->Invalidate();
}

void TZvPickColorDialog::PeindreBarre(TObject*) {
  FPanelDegradeL->Canvas().StretchDraw(FPanelDegradeL->ClientRect(), FBarreLuminance);
}

// Luminance 240 is at the top: with a bar 240 high, a luminance of 180 gives Y = 60. The upper
// limit keeps the arrow inside its panel at low luminances.
void TZvPickColorDialog::PeindreCurseur(TObject*) {
  const Integer Taille = AdapterDPIEcran(TailleCurseur);
  const Integer Y = std::clamp(Integer((240 - FTSL.Luminance) * FPanelDegradeL->Height() / 240), 0,
                               std::max(0, FPanelArrow->Height() - Taille - 2));
  DessinerFleche(FPanelArrow->Canvas(), 0, Y, Taille, 0, clBlack, clBlack);
}

// The label is set before the redraw, and FTSL before AfficherValeurs, which reads it. ATSL comes
// from the caller rather than from ACouleur, so a hue survives on a grey, where the colour alone
// no longer tells it.
void TZvPickColorDialog::Choisir(TColor ACouleur, const TypeCouleurTSL& ATSL, Integer AChamps) {
  SetNouvelleCouleur(ACouleur);
  FTSL = ATSL;
  AfficherValeurs(AChamps);
  Rafraichir();
}

// Mouse positions are brought back to the reference bitmap's scale, since the control may be
// stretched by the DPI: on a map drawn 480 wide, AX = 100 becomes X = 50.
void TZvPickColorDialog::ChoisirDansImage(TImageCouleurs* AImage, Integer AX, Integer AY) {
  const TBitmap& Image = AImage == FImgPolygon ? FNidAbeilles : FMireTS;
  const Integer X = std::clamp(AX, 0, AImage->Width() - 1) * Image.Width() / std::max(1, AImage->Width());
  const Integer Y = std::clamp(AY, 0, AImage->Height() - 1) * Image.Height() / std::max(1, AImage->Height());
  if (AImage == FImgPolygon) {
    // The fields are written first and only bit 0 is passed on, so the exact preset colour reaches
    // Rafraichir. A click outside the hexagons changes nothing.
    for (const TPolygoneNorvik& Polygone : FPolygones)
      if (PointDansPolygone(X, Y, Polygone.FPoints)) {
        EcrireSansEvenement(FEdR, Rouge(Polygone.FColor));
        EcrireSansEvenement(FEdG, Vert(Polygone.FColor));
        EcrireSansEvenement(FEdB, Bleu(Polygone.FColor));
        Choisir(Polygone.FColor, CouleurVersTSL(Polygone.FColor), 1);
        return;
      }
    return;
  }
  // A drag past an edge takes the end of the scale, which the clamped X and Y cannot reach: below
  // the map saturation is 0, above it 240.
  const Word Teinte = Word(AX >= AImage->Width() ? 240 : AX < 0 ? 0 : X);
  const Word Saturation = Word(240 - (AY >= AImage->Height() ? 240 : AY < 0 ? 0 : Y));
  const TColor Couleur = TypeCouleurTSL{Teinte, 120, Saturation}.VersCouleur();
  TypeCouleurTSL TSL = CouleurVersTSL(Couleur);
  // Hue and saturation are put back after the conversion, which may round them or, for a grey,
  // lose the hue; the cursor would otherwise jump away from the pointer.
  TSL.Teinte = Teinte;
  TSL.Saturation = Saturation;
  Choisir(Couleur, TSL, 3);
}

// The reverse of PeindreCurseur: with a bar 240 high, AY = 60 gives a luminance of 240 - 60 = 180.
// Only luminance changes, so hue and saturation are kept even at black or white.
void TZvPickColorDialog::ChoisirLuminance(Integer AY) {
  const Integer Y = std::clamp(AY, 0, std::max(0, FPanelArrow->Height() - AdapterDPIEcran(TailleCurseur) - 1));
  TypeCouleurTSL TSL = FTSL;
  TSL.Luminance = Word(std::clamp(240 - 240 * Y / std::max(1, FPanelDegradeL->Height()), 0, 240));
  Choisir(TSL.VersCouleur(), TSL, 3);
}

// Goes through SetValue and not the silent setter, so that the step reaches ChangementTSL like a
// typed value.
void TZvPickColorDialog::Molette(bool AHaut) { FEdL->SetValue(FEdL->GetValue() + (AHaut ? 1 : -1)); }

void TZvPickColorDialog::ChangementTSL() {
  // The members are in the order hue, luminance, saturation, which differs from the order of the
  // fields on screen.
  const TypeCouleurTSL TSL{Word(FEdH->GetValue()), Word(FEdL->GetValue()), Word(FEdS->GetValue())};
  Choisir(TSL.VersCouleur(), TSL, 2);
}

void TZvPickColorDialog::ChangementRVB() {
  const TColor Couleur = RVB(Integer(FEdR->GetValue()), Integer(FEdG->GetValue()), Integer(FEdB->GetValue()));
  Choisir(Couleur, CouleurVersTSL(Couleur), 1);
}

void TZvPickColorDialog::ChangementHexa() {
  Integer Valeur = 0;
  // The text as shown: the mask's blank is "0", so its value would read the zeros as blanks.
  const String Texte = FEdHexColor->GetText().trimmed();
  // The "$" prefix makes the text read as hexadecimal. Text that does not parse leaves the current
  // colour as it is. The number is a TColor, blue first: "0000FF" is red.
  if (Texte.isEmpty() || !TryStrToInt(u"$"_s + Texte, Valeur) || Valeur < 0 || Valeur > 0xFFFFFF) return;
  Choisir(Valeur, CouleurVersTSL(Valeur), 3);
}

void TZvPickColorDialog::CliquerCase(TCaseCouleur* ACase) {
  if (ACase->EstVide()) return;
  Choisir(ACase->GetColor(), CouleurVersTSL(ACase->GetColor()), 3);
}

// Searches from the first slot and stops at a match or at the first empty one. White equals an
// empty slot, so adding it does nothing while one remains; once all sixteen are taken, it empties
// the last.
void TZvPickColorDialog::AjouterCouleurPerso() {
  const TColor Couleur = GetCouleur();
  TCaseCouleur* Cible = FCases.back();
  for (TCaseCouleur* LCase : FCases) {
    if (LCase->GetColor() == Couleur) return;
    if (LCase->EstVide()) {
      Cible = LCase;
      break;
    }
  }
  Cible->SetColor(Couleur);
  MarquerCases(Couleur);
}

// The state is deduced from the width alone; there is no flag to keep in step.
bool TZvPickColorDialog::EstOuvert() const { return Width() > LargeurFermee; }

void TZvPickColorDialog::Ouvrir() {
  FBtnOpenPerso->SetEnabled(false);
  SetBounds(Left(), Top(), LargeurOuverte, Height());
}

bool TZvColorDialog::Execute() {
  std::vector<TColor> Perso;
  // The list is parsed before the dialog is created, so a bad value raises with nothing to undo.
  // Entries after the sixteenth are ignored.
  for (qsizetype I = 0; I < std::min<qsizetype>(FCustomColors.size(), TZvPickColorDialog::NombreCasesPerso); ++I) {
    const String& Ligne = FCustomColors[I];
    const qsizetype Egal = Ligne.indexOf(u'=');
    // An entry without "=", or with nothing before it, counts as white and thus as an empty slot.
    // "ColorB=00FF00" gives $00FF00; the name plays no part, only the position in the list.
    Perso.push_back(Egal < 1 ? clWhite : StrToInt(u"$"_s + Ligne.mid(Egal + 1)));
  }
  TPossede<TZvPickColorDialog> Dialogue(new TZvPickColorDialog(GetFicheProprietaireDialogue(nullptr)));
  Dialogue->SetPosition(TPosition::poMainFormCenter);
  Dialogue->SetCouleurInitiale(FColor);
  TZvButton* const Ouvrir = static_cast<TZvButton*>(Dialogue->FindComponent(u"BtnOpenPerso"_s));
  // Opening comes before disabling: with both options set, the dialog shows its extended part and
  // the button stays disabled.
  if (FOptions.Contient(TColorDialogOption::cdFullOpen)) Ouvrir->Click();
  if (FOptions.Contient(TColorDialogOption::cdPreventFullOpen)) Ouvrir->SetEnabled(false);
  static_cast<TZvButton*>(Dialogue->FindComponent(u"BtnHelp"_s))
      ->SetVisible(FOptions.Contient(TColorDialogOption::cdShowHelp));
  // Repeated colours are dropped and the rest closes up: red, red, blue fills slots 0 and 1. White
  // finds an empty slot equal to it and is skipped too. With at most sixteen entries, Suivante
  // cannot pass the last slot.
  Integer Suivante = 0;
  for (const TColor Couleur : Perso) {
    bool Deja = false;
    for (Integer I = 0; I < TZvPickColorDialog::NombreCasesPerso; ++I)
      Deja = Deja || Dialogue->Case(I)->GetColor() == Couleur;
    if (!Deja) Dialogue->Case(Suivante++)->SetColor(Couleur);
  }
  // SetCouleurInitiale marked the slots while they were all still white, so the marks are computed
  // again now that they have their colours.
  for (Integer I = 0; I < TZvPickColorDialog::NombreCasesPerso; ++I)
    Dialogue->Case(I)->SetMarquee(Dialogue->Case(I)->GetColor() == Dialogue->GetCouleurInitiale());
  // On cancel, FColor and FCustomColors stay as they were, and slots filled during the session are
  // lost with the dialog.
  if (Dialogue->ShowModal() != mrOk) return false;
  FColor = Dialogue->GetCouleur();
  FCustomColors.clear();
  // All sixteen slots are written, from ColorA to ColorP. An empty one is stored as 00FFFFFF and
  // reads back as white, so empty again.
  for (Integer I = 0; I < TZvPickColorDialog::NombreCasesPerso; ++I)
    FCustomColors << u"Color"_s + QChar(u'A' + I) + u'=' + IntToHex(Dialogue->Case(I)->GetColor(), 8);
  return true;
}
