// A window of the library's buttons, labels and containers for people to look at: flat image buttons (a
// group with one down, a caption beside the glyph, a drop-down arrow, a rounded face, three dots), labels
// of each style, a page control holding check boxes and radio buttons with HTML captions, a tool bar, a
// scroll bar, a track bar and a right-aligned OK and Cancel pair; the screen is photographed and saved as
// PNG to the path given.

#include "gui/controles/ZvComCtrls.h"
#include "gui/controles/ZvCurseurs.h"
#include "gui/controles/ZvFlatBoutonImage.h"
#include "gui/controles/ZvLabel.h"
#include "gui/controles/ZvRadioCheck.h"
#include "gui/controles/ZvStdCtrls.h"
#include "gui/fondation/CouleursTheme.h"
#include "gui/glyphes/ZvPelmFontCodes.h"
#include "gui/menus/ZvPopupMenu.h"

#include "plateforme/InitialisationApplication.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>

#include <cstdio>

namespace {

template <class T>
T* Creer(TWinControl* AParent, Integer ALeft, Integer ATop) {
  auto* const Controle = new T(AParent);
  Controle->SetParent(AParent);
  Controle->SetLeft(ALeft);
  Controle->SetTop(ATop);
  return Controle;
}

void AjouterBoutons(TForm* AFiche) {
  const TypeCodeChar Glyphes[] = {C_icon_align_left, C_icon_align_center, C_icon_align_right};
  Integer X = 16;
  for (const TypeCodeChar Glyphe : Glyphes) {
    auto* const Bouton = Creer<TZvFlatBoutonImage>(AFiche, X, 16);
    Bouton->SetPelmFontGlyphe(Glyphe, clNone);
    Bouton->SetGroupIndex(1);
    Bouton->SetBounds(X, 16, 28, 28);
    if (Glyphe == C_icon_align_center) Bouton->SetEnfonce(true);
    X += 30;
  }
  auto* const Imprimer = Creer<TZvFlatBoutonImage>(AFiche, 120, 16);
  Imprimer->SetPelmFontGlyphe(C_icon_print, clNone);
  Imprimer->SetCaptionLineCount(1);
  Imprimer->SetCaptionLayout(TypeFlatTextLayout::ftlRight);
  Imprimer->SetCaption(u"Imprimer la liste"_s);
  auto* const Menu = new TZvPopupMenu(AFiche);
  Menu->AjouterItem(u"Exporter en CSV"_s, [](TObject*) {});
  auto* const Exporter = Creer<TZvFlatBoutonImage>(AFiche, 250, 16);
  Exporter->SetCaptionLineCount(1);
  Exporter->SetCaptionLayout(TypeFlatTextLayout::ftlLeft);
  Exporter->SetMenuDeroulant(Menu);
  Exporter->SetCaption(u"Exporter"_s);
  auto* const Arrondi = Creer<TZvFlatBoutonImage>(AFiche, 350, 16);
  Arrondi->SetFaceStyle(TZvFlatBoutonImage::TypeFaceStyle::fsRounded);
  Arrondi->SetFaceColor(GetCouleurBleuTheme());
  Arrondi->FGlypheCouleurFace = true;
  Arrondi->SetPelmFontGlyphe(C_icon_plus, clNone);
  Arrondi->SetCaptionLineCount(1);
  Arrondi->SetCaptionLayout(TypeFlatTextLayout::ftlRight);
  Arrondi->SetCaption(u"Ajouter"_s);
  Arrondi->Font().SetColor(clWhite);
  auto* const Points = Creer<TZvFlatBoutonImage>(AFiche, 460, 16);
  Points->SetTroisPoints();
  Points->SetBounds(460, 16, 28, 28);
}

void AjouterEtiquettes(TForm* AFiche) {
  const std::pair<TypeLblStyle, const char16_t*> Styles[] = {
      {TypeLblStyle::lDefault, u"Étiquette ordinaire"},
      {TypeLblStyle::lHyperText, u"Lien hypertexte"},
      {TypeLblStyle::lBaseConnaissance, u"Base de connaissances"},
      {TypeLblStyle::LMainInformation, u"Information principale"},
      {TypeLblStyle::lDark, u"Bandeau sombre"},
      {TypeLblStyle::lWarning, u"Attention : le serveur est arrêté"}};
  Integer Y = 60;
  for (const auto& [Style, Texte] : Styles) {
    auto* const Etiquette = Creer<TZvLabel>(AFiche, 16, Y);
    Etiquette->SetLblStyle(Style);
    Etiquette->SetCaption(String::fromUtf16(Texte));
    Y += 22;
  }
}

void AjouterClasseur(TForm* AFiche) {
  auto* const Classeur = Creer<TZvPageControl>(AFiche, 220, 60);
  Classeur->SetBounds(220, 60, 330, 170);
  const char16_t* const Titres[] = {u"Options", u"Journal", u"Sécurité"};
  TTabSheet* Premiere = nullptr;
  for (const char16_t* Titre : Titres) {
    auto* const Page = new TTabSheet(Classeur);
    Page->SetCaption(String::fromUtf16(Titre));
    Page->SetPageControl(Classeur);
    Page->SetColor(GetCouleurFondFenetre());
    if (!Premiere) Premiere = Page;
  }
  auto* const Simple = Creer<TZvCheckBox>(Premiere, 10, 10);
  Simple->SetCaption(u"&Démarrer avec le système && le serveur"_s);
  Simple->SetChecked(true);
  auto* const Html = Creer<TZvCheckBox>(Premiere, 10, 36);
  Html->SetHTMLCaption(true);
  Html->SetCaption(u"Accepter les <b>conditions</b> (<a href=\"https://exemple.fr/conditions\">les lire</a>)"_s);
  const char16_t* const Choix[] = {u"Port par défaut", u"Port choisi : <span style=\"color: #0175e4;\">8443</span>"};
  Integer Y = 66;
  for (const char16_t* Texte : Choix) {
    auto* const Radio = Creer<TZvRadioButton>(Premiere, 10, Y);
    Radio->SetHTMLCaption(true);
    Radio->SetCaption(String::fromUtf16(Texte));
    Radio->SetChecked(Y == 66);
    Y += 24;
  }
}

void AjouterBarreEtReglages(TForm* AFiche) {
  auto* const Barre = new TZvToolBar(AFiche);
  Barre->SetParent(AFiche);
  Barre->SetAlign(TAlign::alBottom);
  Barre->FCouleurFond = Barre->FJeuCouleurs.Sombre;
  Barre->FCouleurTexte = clWhite;
  Barre->SetCouleur(Barre->FJeuCouleurs.Sombre);
  Barre->AjouterBouton(u"Serveurs"_s);
  Barre->AjouterBouton(u"Utilisateurs"_s)->SetDown(true);
  Barre->AjouterBouton(u"Journal"_s);
  Barre->AjouterBouton(u"Mises à jour"_s)->SetEnabled(false);
  auto* const Defilement = Creer<TZvScrollBar>(AFiche, 16, 200);
  Defilement->SetBounds(16, 200, 180, 17);
  Defilement->SetParametres(0, 100, 30, 20);
  auto* const Reglette = Creer<TZvTrackBar>(AFiche, 16, 230);
  Reglette->SetBounds(16, 230, 180, 30);
  Reglette->SetPosition(6);
  auto* const Ok = Creer<TZvButton>(AFiche, 390, 250);
  Ok->SetCaption(u"OK"_s);
  Ok->SetDefault(true);
  auto* const Annuler = Creer<TZvButton>(AFiche, 470, 250);
  Annuler->SetCaption(u"Annuler"_s);
  Ok->SetGroupeAlignementIndex(1);
  Annuler->SetGroupeAlignementIndex(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_controles <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetCaption(u"Boutons, étiquettes et conteneurs"_s);
  Fiche->SetBounds(40, 40, 570, 320);
  Fiche->SetColor(GetCouleurFondFenetre());
  AjouterBoutons(Fiche);
  AjouterEtiquettes(Fiche);
  AjouterClasseur(Fiche);
  AjouterBarreEtReglages(Fiche);
  Fiche->Show();
  const int Resultat = PhotographierFenetre(Fiche, 600, 650, 400, argv[1]);
  Fiche->Free();
  return Resultat;
}
