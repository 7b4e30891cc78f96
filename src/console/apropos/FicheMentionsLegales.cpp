/*
 * Shows a table of components as rows of two labels, the name and then the licence, keeping those
 * whose mask matches the product families asked for. Preparer rebuilds the labels, derives the
 * introductory sentence from their number, then has Disposer place them and size the window.
 * FLibelles holds names at even indexes and licences at odd ones, and both the count and the
 * layout depend on this pairing. A window shown without a call to Preparer fills itself with every
 * family.
 */
#include "console/apropos/FicheMentionsLegales.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// The last value of each row is the family mask: 7 sets all three bits, 3 only the lower two. A
// request for mask 4 therefore skips ICU, as 3 & 4 is 0, and keeps the others, as 7 & 4 is 4.
constexpr TypeComposantExterne Composants[] = {
    {u"Qt", u"(GNU Lesser General Public License, version 3)", u"https://www.qt.io",
     u"https://www.gnu.org/licenses/lgpl-3.0.html", 7},
    {u"OpenSSL", u"(Apache License, Version 2.0)", u"https://www.openssl.org",
     u"https://www.openssl.org/source/license.html", 7},
    {u"Boost", u"(Boost Software License 1.0)", u"https://www.boost.org", u"https://www.boost.org/LICENSE_1_0.txt", 7},
    {u"libcurl", u"(curl License)", u"https://curl.se", u"https://curl.se/docs/copyright.html", 7},
    {u"ICU", u"(Unicode license)", u"https://icu.unicode.org", u"https://www.unicode.org/license.txt", 3},
    {u"libxml2", u"(MIT License)", u"https://gitlab.gnome.org/GNOME/libxml2",
     u"https://gitlab.gnome.org/GNOME/libxml2/-/blob/master/Copyright", 7},
    {u"XMLSec", u"(MIT License)", u"https://www.aleksey.com/xmlsec/",
     u"https://github.com/lsh123/xmlsec/blob/master/COPYING", 7},
    {u"zlib", u"(zlib License)", u"https://zlib.net", u"https://zlib.net/zlib_license.html", 7},
    {u"PCRE2", u"(BSD License)", u"https://www.pcre.org", u"https://www.pcre.org/licence.txt", 7},
    {u"libjpeg-turbo", u"(IJG License, Modified BSD License)", u"https://libjpeg-turbo.org",
     u"https://github.com/libjpeg-turbo/libjpeg-turbo/blob/main/LICENSE.md", 7},
    {u"Duktape", u"(MIT License)", u"https://duktape.org",
     u"https://github.com/svaarala/duktape/blob/master/LICENSE.txt", 7},
    {u"Hunspell", u"(GNU Lesser General Public License, version 2.1)", u"https://hunspell.github.io",
     u"https://github.com/hunspell/hunspell/blob/master/COPYING.LESSER", 7},
    {u"libqrencode", u"(GNU Lesser General Public License, version 2.1)", u"https://fukuchi.org/works/qrencode/",
     u"https://github.com/fukuchi/libqrencode/blob/master/COPYING", 7},
    {u"Liberation Fonts", u"(SIL Open Font License 1.1)", u"https://github.com/liberationfonts/liberation-fonts",
     u"https://github.com/liberationfonts/liberation-fonts/blob/main/LICENSE", 7},
};

constexpr Integer Marge = 10;
constexpr Integer Ecart = 4;
constexpr Integer HauteurPanelFermer = 28;
constexpr Integer LargeurBouton = 71;
constexpr Integer HauteurBouton = 22;
// Blue, as the window's links have always been.
constexpr TColor CouleurLien = TColor(0xFF0000);

// Only our own https addresses go to the desktop's opener.
void OuvrirAdresse(const String& AAdresse) {
  // The comparison is case-sensitive, and an address with any other beginning is ignored without a
  // message.
  if (AAdresse.startsWith(u"https://"_s)) QDesktopServices::openUrl(QUrl(AAdresse));
}

}  // namespace

// The span views a static array, so it stays valid for the whole run of the program.
std::span<const TypeComposantExterne> ComposantsExternes() { return Composants; }

// The singular is used for exactly one component; zero takes the plural. Without a product name, a
// sentence with no placeholder is chosen, so Format is not needed.
String IntroductionMentionsLegales(Integer ANombre, const String& ALibelleProduit) {
  if (ALibelleProduit.isEmpty())
    return ANombre == 1 ? FicheMentionsLegales_RS_UnComposant.Chaine() : FicheMentionsLegales_RS_Composants.Chaine();
  return Format(
      ANombre == 1 ? FicheMentionsLegales_RS_UnComposant_S.Chaine() : FicheMentionsLegales_RS_Composants_S.Chaine(),
      {ALibelleProduit});
}

TFicheMentionsLegales::TFicheMentionsLegales(TComponent* AOwner)
    : TZvSkinForm(AOwner, FicheMentionsLegales_RS_Titre.Chaine()) {
  SetPosition(TPosition::poMainFormCenter);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  FLabelExplication = new TZvLabel(this);
  FLabelExplication->SetParent(this);
  // Starts with no size: Preparer sets the caption before Disposer reads the width and height.
  FLabelExplication->SetBounds(AdapterDPIEcran(Marge), AdapterDPIEcran(Marge), 0, 0);
  auto* const PanelFermer = CreerPanneauSansBiseau(this, this, TAlign::alBottom, HauteurPanelFermer);
  FBtnFermer = new TZvButton(this);
  FBtnFermer->SetParent(PanelFermer);
  FBtnFermer->SetCaption(FicheMentionsLegales_RS_Fermer.Chaine());
  FBtnFermer->SetBounds(0, AdapterDPIEcran(3), AdapterDPIEcran(LargeurBouton), AdapterDPIEcran(HauteurBouton));
  FBtnFermer->SetAnchors(TAnchors{TAnchorKind::akTop, TAnchorKind::akRight});
  FBtnFermer->SetCancel(true);
  FBtnFermer->SetModalResult(mrCancel);
  OnShow = [this](TObject*) {
    // Without this test, showing the window would replace the caller's mask and product name with
    // the general list.
    if (!FPrepare) Preparer(MasqueToutesFamilles, {});
    FBtnFermer->SetFocus();
  };
}

// Makes one label owned by the form. Without an address it is plain black text with no click
// handler; with one it is a link, and ANom adds bold and underline to the name only.
TZvLabel* TFicheMentionsLegales::CreerLien(const String& ATexte, const String& AAdresse, bool ANom) {
  auto* const Libelle = new TZvLabel(this);
  Libelle->SetParent(this);
  Libelle->SetCaption(ATexte);
  TFont Police = Libelle->Font();
  if (AAdresse.isEmpty()) {
    Police.SetColor(clBlack);
  } else {
    Police.SetColor(CouleurLien);
    if (ANom) Police.SetStyle({TFontStyle::fsBold, TFontStyle::fsUnderline});
    Libelle->SetCursor(crHandPoint);
    // Captures the address by value, because the click comes long after the caller's string is
    // gone.
    Libelle->OnClick = [AAdresse](TObject*) { OuvrirAdresse(AAdresse); };
  }
  Libelle->SetFont(Police);
  return Libelle;
}

void TFicheMentionsLegales::Preparer(Byte AMasque, const String& ALibelleProduit) {
  // Allows a second call: the form owns these labels, so clearing the vector alone would leave the
  // old rows on the window.
  for (TZvLabel* const Libelle : FLibelles)
    Libelle->Free();
  FLibelles.clear();
  for (const TypeComposantExterne& Composant : ComposantsExternes()) {
    if ((Composant.Masque & AMasque) == 0) continue;
    FLibelles.push_back(CreerLien(Composant.Nom.toString(), Composant.AdresseAccueil.toString(), true));
    FLibelles.push_back(CreerLien(Composant.Licence.toString(), Composant.AdresseLicence.toString(), false));
  }
  // Two labels per row, so 28 labels count as 14 components. The caption is set before Disposer,
  // which starts the rows below this label.
  FLabelExplication->SetCaption(IntroductionMentionsLegales(Integer(FLibelles.size() / 2), ALibelleProduit));
  FPrepare = true;
  Disposer();
}

void TFicheMentionsLegales::Disposer() {
  const Integer Gauche = AdapterDPIEcran(Marge);
  Integer Haut = FLabelExplication->Top() + FLabelExplication->Height() + AdapterDPIEcran(Ecart);
  Integer Largeur = FLabelExplication->Left() + FLabelExplication->Width();
  // Written as I + 1 < size because the size is unsigned: size - 1 would wrap round to a huge
  // value on an empty list.
  for (size_t I = 0; I + 1 < FLibelles.size(); I += 2) {
    TZvLabel* const Nom = FLibelles[I];
    TZvLabel* const Licence = FLibelles[I + 1];
    Nom->SetLeft(Gauche);
    Nom->SetTop(Haut);
    // A name 60 wide placed at 10 puts its licence at 10 + 60 + 4 = 74, so licences follow their
    // names and do not form a column.
    Licence->SetLeft(Nom->Left() + Nom->Width() + Ecart);
    Licence->SetTop(Haut);
    // Keeps the widest extent seen so far, starting from the introductory sentence, so that no row
    // is cut off.
    Largeur = std::max(Largeur, Licence->Left() + Licence->Width());
    Haut += Nom->Height() + Ecart;
  }
  // Adds the frame to the wanted client size. With no scaling, a widest extent of 300 gives a
  // client width of 320, and rows ending at 200 give a height of 200 + 5 + 28 + 16 = 249.
  SetBounds(Left(), Top(), Largeur + 20 + Width() - ClientWidth(),
            Haut + 5 + AdapterDPIEcran(HauteurPanelFermer) + 16 + Height() - ClientHeight());
  // Placed after the resize, since it needs the new client width; the right anchor then holds the
  // button at that distance from the edge.
  FBtnFermer->SetLeft(ClientWidth() - FBtnFermer->Width() - AdapterDPIEcran(Marge));
}

void AfficherMentionsLegales(Byte AMasque, const String& ALibelleProduit) {
  const TPossede<TFicheMentionsLegales> Fiche(new TFicheMentionsLegales(nullptr));
  // Has to come before ShowModal, so that the show handler finds the rows already prepared.
  Fiche->Preparer(AMasque, ALibelleProduit);
  Fiche->ShowModal();
}
