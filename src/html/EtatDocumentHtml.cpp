/*
 * Resolves what nodes take from their document: the program objects named in the text, the base
 * line spacing and the colours. Objects are numbered in a table searched both ways. Colours follow
 * the theme when FCouleursAuto is set; otherwise they are fixed or left as given.
 */
#include "html/EtatDocumentHtml.h"

#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "plateforme/Nombres.h"

String TTableObjetsHtml::Declarer(TObject* AObjet) {
  Int64 Identifiant = FIdentifiants.value(AObjet, 0);
  if (Identifiant == 0) {
    // Numbers start at 1 because 0 means not declared, and no entry is ever removed, so the next
    // number is free. The tenth object gives "$A".
    Identifiant = FObjets.size() + 1;
    FObjets.insert(Identifiant, AObjet);
    FIdentifiants.insert(AObjet, Identifiant);
  }
  return u'$' + IntToHex(Identifiant, 1);
}

TObject* TTableObjetsHtml::Chercher(const String& AValeur) const {
  Int64 Identifiant = 0;
  // The "$" is left in place as the hexadecimal mark: "$1F" is read as 31.
  if (!AValeur.startsWith(u'$') || !TryStrToInt64(AValeur, Identifiant)) return nullptr;
  return FObjets.value(Identifiant, nullptr);
}

TEtatDocumentHtml::TEtatDocumentHtml(THtmlContent& ARacine) : FRacine(ARacine) {}

TEtatDocumentHtml::~TEtatDocumentHtml() = default;

Integer TEtatDocumentHtml::LineSpacingBase() const {
  // Indexed by TypeLineSpacing, whose order it must follow: lsNormal gives 6, lsMemo 0.
  constexpr Integer Interlignes[] = {3, 6, 12, 0};
  return Interlignes[static_cast<int>(FLineSpacing)];
}

TColor TEtatDocumentHtml::CouleurFondPage() const { return FCouleursAuto ? GetCouleurFondFenetre() : clWhite; }
TColor TEtatDocumentHtml::CouleurGriseNeutre() const { return FCouleursAuto ? GetCouleurGrise() : clGray; }
TColor TEtatDocumentHtml::CouleurTexteDesactive() const { return FCouleursAuto ? GetCouleurTexte(false) : clGrayText; }
TColor TEtatDocumentHtml::CouleurTexteInputs() const { return FCouleursAuto ? GetCouleurTexteContraste() : clBlack; }
TColor TEtatDocumentHtml::CouleurFondPuce() const {
  return FCouleursAuto && EstThemeSombre() ? TColor(0x767679) : TColor(0xC0C0C0);
}
TColor TEtatDocumentHtml::CouleurCadrePuceSurvolee() const {
  return FCouleursAuto && EstThemeSombre() ? TColor(0xC0C0C0) : TColor(0x767679);
}

TColor TEtatDocumentHtml::CouleurAuto(TColor ACouleur, bool ASelectionne) const {
  if (!FCouleursAuto) return ACouleur;
  // Red is the low byte. These three are tested before the selection, so they keep their hue when
  // selected, while the other colours become the selection's text colour.
  switch (ACouleur) {
  case 0x0000FF: return GetCouleurRouge(ASelectionne);
  case 0x008000: return GetCouleurVert(ASelectionne);
  case 0xFF0000: return GetCouleurBleu(ASelectionne);
  default: break;
  }
  if (ASelectionne) return GetCouleurTexteSelection();
  if (ACouleur == clBlack || ACouleur == clNone || ACouleur == clWindowText) return GetCouleurTexte(true);
  if (ACouleur == 0xD25214) return GetCouleurBleuTheme();
  if (ACouleur == clGrayText) return GetCouleurGrise();
  return ACouleur;
}
