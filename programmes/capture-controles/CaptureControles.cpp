// A window of the library's buttons, labels, containers and edits for people to look at: flat image buttons
// (a group with one down, a caption beside the glyph, a drop-down arrow, a rounded face, three dots), labels
// of each style, a page control holding check boxes and radio buttons with HTML captions, a tool bar, a
// scroll bar, a track bar, a right-aligned OK and Cancel pair, an edit with its complementary text and one
// with its error tip, a password edit with its eye, numeric and spin edits, telephone inputs, and a time
// typed in place over a panel edit; the screen is photographed and saved as PNG to the path given.

#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvCurseurs.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "controles/controles/editions/ZvSpinEdit.h"
#include "controles/controles/editions/ZvTelephoneEdit.h"
#include "controles/controles/saisies/SaisieDuree.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "controles/menus/ZvPopupMenu.h"

#include "application/AttentesApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/InitialisationApplication.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Builds one form entirely in code, lets a few timers act on it while it is displayed, and returns
// the photograph's result as the exit code. The helpers fill the form with controls, mostly at
// fixed coordinates, so moving or enlarging one means checking its neighbours in the other
// helpers. Creation goes mostly through a template that makes the parent the owner too, and sets
// left and top but no size. The edits helper hands back two controls because the timers set in
// main act on them later. The form is filled before it is shown, and the application's wait is
// registered before the time entry that relies on it can open.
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
  // Places the three group buttons at X = 16, 46 and 76: each is 28 wide with a gap of 2, so the
  // last ends at 104, clear of the next button at 120.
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
  // The form owns the menu and the button is only handed a pointer to it. The single item has an
  // empty handler, since the menu is there to give the button something to drop down.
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
  // White stands out against the theme's blue, which was set as the face colour above.
  Arrondi->Font().SetColor(clWhite);
  auto* const Points = Creer<TZvFlatBoutonImage>(AFiche, 460, 16);
  Points->SetTroisPoints();
  // Gives this button the same 28 by 28 size as the group at the left of the row.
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
  // Six labels, 22 apart, run from Y = 60 to Y = 170. A seventh would start at 192 and run into
  // the scroll bar placed at 200 in the same column.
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
  // Keeps the first page, the only one to receive controls; the other two show just their tabs.
  // The title list must not be empty, or the controls below would be created on a null parent.
  TTabSheet* Premiere = nullptr;
  for (const char16_t* Titre : Titres) {
    auto* const Page = new TTabSheet(Classeur);
    Page->SetCaption(String::fromUtf16(Titre));
    // Owning the page is not enough to make it a tab: this call attaches it to the page control.
    Page->SetPageControl(Classeur);
    Page->SetColor(GetCouleurFondFenetre());
    if (!Premiere) Premiere = Page;
  }
  auto* const Simple = Creer<TZvCheckBox>(Premiere, 10, 10);
  // In a VCL caption a single ampersand marks the access key, here D, and a doubled one shows as
  // one plain ampersand.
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
    // True on the first turn only, so the radio button at 66 is checked and the one at 90 is not.
    Radio->SetChecked(Y == 66);
    Y += 24;
  }
}

void AjouterBarreEtReglages(TForm* AFiche) {
  // Created without the template because its alignment to the bottom, not a left and top, decides
  // where it goes.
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
  // Both buttons get the same index, which makes them one alignment group; this is done once both
  // exist and have their captions.
  Ok->SetGroupeAlignementIndex(1);
  Annuler->SetGroupeAlignementIndex(1);
}

// The edits; the one that shows the error tip, and the panel edit that the entry opens over.
TZvEdit* AjouterEditions(TForm* AFiche, TZvPanelEdit*& APanneau) {
  auto* const Recherche = Creer<TZvEdit>(AFiche, 16, 280);
  Recherche->SetWidth(170);
  Recherche->SetTexteComplementaire(u"Rechercher un serveur"_s);
  auto* const Erreur = Creer<TZvEdit>(AFiche, 200, 280);
  Erreur->SetWidth(120);
  // The text holds two letters O in place of zeros, so it really contradicts the digits-only
  // message that main shows beside this edit.
  Erreur->SetText(u"8O8O"_s);
  auto* const MotDePasse = Creer<TZvEditPassword>(AFiche, 16, 310);
  MotDePasse->SetWidth(170);
  MotDePasse->SetText(u"secret"_s);
  auto* const Montant = Creer<TZvNumericEdit>(AFiche, 200, 310);
  Montant->SetWidth(120);
  // The float type and the two decimals are set before the value, which has a fractional part.
  Montant->SetValueType(TypeValueType::vtFloat);
  Montant->SetDecimal(2);
  Montant->SetUnitText(u"€"_s);
  Montant->SetValue(1234.5);
  auto* const Nombre = Creer<TZvSpinEdit>(AFiche, 340, 310);
  Nombre->SetBounds(340, 310, 80, 20);
  Nombre->SetValue(8);
  auto* const Indice = Creer<TZvIndiceTelephoniqueEdit>(AFiche, 16, 340);
  Indice->SetWidth(50);
  Indice->SetText(u"33"_s);
  auto* const Numero = Creer<TZvNumTelephoneEdit>(AFiche, 70, 340);
  Numero->SetWidth(116);
  // In a VCL mask the second field, 0, keeps the literal spaces out of the text, and the third is
  // the character shown for blanks. The mask has 1 + 4 x 2 = 9 digit places, which the nine digits
  // below fill as 6 12 34 56 78.
  Numero->SetMasque(u"!9 99 99 99 99;0;_"_s);
  Numero->SetText(u"612345678"_s);
  // Fills the caller's pointer: main opens the time entry over this panel.
  APanneau = Creer<TZvPanelEdit>(AFiche, 200, 340);
  APanneau->SetWidth(120);
  APanneau->SetCaption(u"08h30"_s);
  return Erreur;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_controles <image.png>\n");
    return 2;
  }
  // Comes before the QApplication is constructed, because some Qt attributes can no longer be
  // changed afterwards.
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  // The form has no owner, so main must free it itself at the end.
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetCaption(u"Boutons, étiquettes, conteneurs et éditions"_s);
  Fiche->SetBounds(40, 40, 570, 420);
  Fiche->SetColor(GetCouleurFondFenetre());
  AjouterBoutons(Fiche);
  AjouterEtiquettes(Fiche);
  AjouterClasseur(Fiche);
  AjouterBarreEtReglages(Fiche);
  TZvPanelEdit* Panneau = nullptr;
  TZvEdit* const Erreur = AjouterEditions(Fiche, Panneau);
  Fiche->Show();
  Fiche->BringToFront();
  // Once the window is active: the tip beside the focused edit, then the entry, which waits in the
  // application's wait until the picture is taken.
  QTimer::singleShot(200, [Erreur] {
    Erreur->SetFocus();
    Erreur->AfficherTexteErreur(u"Seuls les chiffres sont permis"_s);
  });
  // Must outlive the wait registered just below, which is built on it; the extension is therefore
  // removed before main returns.
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  QTimer::singleShot(300, [Panneau] {
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    // A time is a fraction of a day: 8.5 / 24 is about 0.354, or 08:30, matching the panel's
    // caption.
    TypeDuree Heure = 8.5 / 24;
    String Texte;
    SaisirHeure(Panneau, Touche, Heure, Texte);
  });
  // Ends the entry opened at 300 ms, so that its wait can return and that callback can finish.
  QTimer::singleShot(700, [] { TSingletonGestionSaisies::SortirSiEnSaisie(true); });
  // Main runs no event loop of its own, so the timers set above depend on events being processed
  // during this call.
  const int Resultat = PhotographierFenetre(Fiche, 600, 650, 500, argv[1]);
  TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
  // Frees the controls along with the form. The timers hold bare pointers to two of them, so they
  // must have fired by now.
  Fiche->Free();
  return Resultat;
}
