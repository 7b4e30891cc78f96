// A small window of the GUI foundation for people to look at: a skinned panel holding the drawn
// primitives, shown on the screen, photographed and saved as PNG to the path given.

#include "gui/dessin/ZvDraw6Etats.h"
#include "gui/dessin/ZvDrawFunctions.h"
#include "gui/dessin/ZvDrawText.h"
#include "gui/dessin/ZvGdiPlus.h"
#include "gui/fondation/PolicesGui.h"
#include "gui/fondation/ZvSkinnable.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// A panel that takes its colours from the skin data it is given.
class TPanneauDemo final : public TComposantImplemente<TCustomControl, ISkinnable> {
  NORVIK_CLASSE(TPanneauDemo, TCustomControl);

  explicit TPanneauDemo(TComponent* AOwner) : TComposantImplemente(AOwner), FSkin(this) {}

  TZvSkinData* GetZvSkinData() override { return FSkin.GetZvSkinData(); }
  void SetZvSkinData(TZvSkinData* ASkinData) override {
    FSkin.SetZvSkinData(ASkinData);
    Invalidate();
  }
  bool IsInitialized() override { return FSkin.IsInitialized(); }
  TEventInitSkinData GetOnInitialiseSkinData() override { return FSkin.GetOnInitialiseSkinData(); }
  void SetOnInitialiseSkinData(TEventInitSkinData AGestionnaire) override {
    FSkin.SetOnInitialiseSkinData(std::move(AGestionnaire));
  }
  bool GetUseSkinFont() override { return FSkin.GetUseSkinFont(); }
  void SetUseSkinFont(bool AValeur) override { FSkin.SetUseSkinFont(AValeur); }
  void ResetSkinData(bool ATraiteControleFils) override { FSkin.ResetSkinData(ATraiteControleFils); }

protected:
  void Paint() override;

private:
  void DessinerCommandes(TCanvas& ACanvas);
  void DessinerFormes(TCanvas& ACanvas);

  TZvCustomSkinnable FSkin;
};

void TPanneauDemo::Paint() {
  TCanvas& C = Canvas();
  const TJeuxCouleurs Jeu = FSkin.GetZvSkinData() ? FSkin.GetZvSkinData()->GetJeuCouleur() : JeuCouleursNeutre();
  C.Brush().SetColor(Jeu.Claire);
  C.FillRect(ClientRect());
  C.Brush().SetColor(Jeu.Fonce);
  C.FillRect(Rect(0, 0, Width(), 32));
  InitialiserPoliceGras(&C.Font(), clWhite);
  C.Font().SetSize(10);
  DessinerTexteCentre(C, Rect(0, 0, Width(), 32), u"Panneau habillé « "_s + Jeu.Nom + u" »"_s, TAlignment::taCenter,
                      {TOptionTexte::otLigneUnique}, clNone);
  InitialiserPoliceStandard(&C.Font());
  DessinerCommandes(C);
  DessinerFormes(C);
}

void TPanneauDemo::DessinerCommandes(TCanvas& ACanvas) {
  const auto Graphics = CreerGraphicsGdiPlus(ACanvas);
  TCheckDrawState Etat;
  const std::pair<const char16_t*, TCheckDrawState> Cases[] = {
      {u"Cochée", {true, false, true, false, false, false}},
      {u"Indéterminée", {true, true, true, false, false, false}},
      {u"Inactive", {true, false, false, false, false, false}}};
  Integer Y = 48;
  for (const auto& [Libelle, LEtat] : Cases) {
    DessinerCaseACocher(*Graphics, ACanvas, Bounds(16, Y, 14, 14), LEtat);
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    DessinerTexteZone(ACanvas, 38, Y, 0, QString::fromUtf16(Libelle), ktGauche, {}, {TOptionTexte::otLigneUnique},
                      clNone);
    Y += 24;
  }
  Etat.Checked = true;
  DessinerBoutonRadio(*Graphics, ACanvas, Bounds(16, Y, 14, 14), Etat);
  Etat.Checked = false;
  Etat.Hot = true;
  DessinerBoutonRadio(*Graphics, ACanvas, Bounds(38, Y, 14, 14), Etat);
  Etat = {};
  DessinerInterrupteur(*Graphics, ACanvas, Bounds(70, Y - 2, 34, 18), Etat, 1);
  Etat.Checked = true;
  DessinerInterrupteur(*Graphics, ACanvas, Bounds(112, Y - 2, 34, 18), Etat, 1);
  Y += 30;
  ACanvas.Pen().SetColor(clBlack);
  DessinerEtiquette(*Graphics, ACanvas, {16, Y + 8}, 0, u"Étiquette"_s, 0, CouleurHtml(0xFFCA80),
                    CouleurHtml(0xB96103));
  ACanvas.Brush().SetColor(CouleurHtml(0xB5D6F9));
  ACanvas.Pen().SetColor(CouleurHtml(0x3273B5));
  DessinerPuce(*Graphics, ACanvas, Bounds(110, Y, 90, 18), u"Puce"_s, nullptr, 0);
  DessinerPlusCercle(*Graphics, CouleurHtml(0x3273B5), Bounds(212, Y, 18, 18));
  DessinerTroisPoints(ACanvas, Bounds(240, Y, 30, 18), 4, clNone);
}

void TPanneauDemo::DessinerFormes(TCanvas& ACanvas) {
  using enum EnumFBITypeImage;
  const EnumFBITypeImage Etats[] = {FBITI_Normal, FBITI_Disabled, FBITI_Click,
                                    FBITI_Down,   FBITI_MouseOn,  FBITI_DownMouseOn};
  Integer X = 200;
  for (const EnumFBITypeImage Etat : Etats) {
    PreparerCanvas6Etats(ACanvas, Bounds(X, 48, 40, 24), Etat, true, false, clNone, clNone, clNone, clNone);
    DessinerFlecheDansRect(ACanvas, Bounds(X, 48, 40, 24), 8, 3, 2, 2, ACanvas.Font().GetColor(),
                           ACanvas.Font().GetColor());
    X += 46;
  }
  const std::pair<TypeCharShape, const char16_t*> Formes[] = {{TypeCharShape::csCircle, u"7"},
                                                              {TypeCharShape::csRoundRect, u"Kiv"},
                                                              {TypeCharShape::csHexagon, u"H"},
                                                              {TypeCharShape::csTriangle, u"!"},
                                                              {TypeCharShape::csLosange, u"L"}};
  X = 200;
  ACanvas.SetAntiAliasing(true);
  for (const auto& [Forme, Texte] : Formes) {
    const Integer Largeur = Forme == TypeCharShape::csCircle ? 28 : 44;
    DessinerTexteAjuste(ACanvas, Forme, Bounds(X, 90, Largeur, 28),
                        TCtrlColors::CreateMulti(clWhite, CouleurHtml(0x0A9B6A), CouleurHtml(0x057C54), clNone),
                        QString::fromUtf16(Texte), TypePerimetre::pEpais, false, true);
    X += 56;
  }
  ACanvas.SetAntiAliasing(false);
  TCheckDrawState Etat;
  Etat.Checked = true;
  DessinerCaseACocherGdi(ACanvas, 200, 134, 13, Etat);
  DessinerBoutonRadioGdi(ACanvas, 222, 134, 13, Etat);
  DrawTick(ACanvas, 246, 136, 9, tkArrow, clBlack, clBlack);
  RemplirRectTransparent(ACanvas, 80, Bounds(270, 130, 120, 22), clBlack, CouleurHtml(0x3273B5));
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  DessinerTexteRect(ACanvas, Bounds(274, 134, 112, 16), u"Teinte transparente sur le fond"_s, ktGauche, {},
                    {TOptionTexte::otLigneUnique}, clNone);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_fondation <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetCaption(u"Fondation de l'interface"_s);
  Fiche->SetBounds(40, 40, 560, 220);
  auto* const Donnees = new TZvSkinData(Fiche);
  for (const TJeuxCouleurs& Jeu : GetJeuxCouleurs())
    if (Jeu.Nom == u"Bleu"_s) Donnees->SetJeuCouleur(Jeu);
  auto* const Panneau = new TPanneauDemo(Fiche);
  Panneau->SetParent(Fiche);
  Panneau->SetAlign(TAlign::alClient);
  Panneau->SetZvSkinData(Donnees);
  Fiche->Show();
  int Resultat = 1;
  QTimer::singleShot(500, [&] {
    QScreen* const Ecran = Fiche->screen();
    const QPixmap Image = Ecran ? Ecran->grabWindow(Fiche->winId()) : Fiche->grab();
    Resultat = Image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
    if (Resultat != 0) std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", argv[1]);
    QApplication::quit();
  });
  QApplication::exec();
  Fiche->Free();
  return Resultat;
}
