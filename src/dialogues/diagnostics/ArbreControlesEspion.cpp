/*
 * Mirrors a window's controls as tree nodes in two passes. The first goes down from the top-most
 * parent, adding each node before its children and marking what the spy's tests report; the second
 * comes back up from the leaves to count each branch, which needs the whole tree in place. Two
 * maps filled on the way down link node numbers to controls and back. The queries then read the
 * tree and the maps as the last Construire left them, except that HintNoeud tests the live control
 * again.
 */
#include "dialogues/diagnostics/ArbreControlesEspion.h"

#include "dialogues/diagnostics/EspionControles.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "html/ZvHTMLUtils.h"
#include "vcl/formes/Forms.h"

#include "plateforme/Format.h"

#include <functional>

namespace {

// TColor keeps red in its low byte: 42495 is 00A5FF in hexadecimal, hence red 255, green 165, blue
// 0.
constexpr TColor Orange = 42495;

TypeInfoChar Glyphe(TypeCodeChar ACode, TColor ACouleur) {
  TypeInfoChar Info;
  Info.FCodeChar = ACode;
  Info.FontColor = ACouleur;
  return Info;
}

String Echappe(const String& ATexte) { return ATexte.toHtmlEscaped(); }

// The class name stands in for an empty name, so that the advice never shows a blank. Escaped here
// because the result goes straight into markup; AControle must not be nullptr.
String NomOuClasse(const TControl* AControle) {
  return Echappe(AControle->GetName().isEmpty() ? AControle->ClassName() : AControle->GetName());
}

}  // namespace

TArbreControlesEspion::TArbreControlesEspion(TZvTreeviewListe& AArbre) : FArbre(AArbre) {
  // The order must follow the constants ImageFiche to ImageDelegue, 0 to 3, because a node stores
  // only the position of its images.
  FArbre.ListeGlyphes = {Glyphe(0xF0F6, clNone), Glyphe(0xF059, Orange), Glyphe(0xF0B2, GetCouleurRouge(false)),
                         Glyphe(0xF071, GetCouleurRouge(false))};
}

void TArbreControlesEspion::Construire(TControl* AControle, bool AAvecInvisibles) {
  // The tree and both maps are emptied together, since the maps hold numbers of the tree's nodes.
  // This comes before the nullptr test, so passing nullptr simply clears the display.
  FArbre.Vider();
  FControles.clear();
  FNoeuds.clear();
  if (AControle == nullptr) return;
  FArbre.BeginUpdate();
  TControl* Sommet = AControle;
  // Climbing first means that whichever control of the window is given, the same tree results.
  while (Sommet->GetParent() != nullptr)
    Sommet = Sommet->GetParent();
  AjouterNoeudControle(Sommet, 0, AAvecInvisibles);
  // The top-most control is the only root, so annotating it covers everything. The number is 0
  // when that control was itself left out as not displayed.
  if (const Cardinal Premier = FArbre.GetPremierNoeud(); Premier != 0) AnnoterNoeud(Premier);
  FArbre.EndUpdate();
}

Cardinal TArbreControlesEspion::AjouterNoeudControle(TControl* AControle, Cardinal APere, bool AAvecInvisibles) {
  const bool Affiche = EstAfficheAEcran(AControle);
  if (!Affiche && !AAvecInvisibles) return 0;
  TypeTreeNode LNoeud =
      TypeTreeNode::DefaultTreeNode(NomOuPasDeNom(AControle) + u": "_s + AControle->ClassName(), AControle);
  const TColor Rouge = GetCouleurRouge(false);
  // Captions gather prefixes while colours replace one another, so the order of these tests
  // matters. A control both masked and delegated reads "DELEGATE - MASQUE - " before its name, and
  // a masked form keeps the prefix and the image but ends up green.
  if (Affiche) {
    const bool Masque = EstMasqueParParent(AControle);
    const bool Delegue = EstDelegueNonPlace(AControle);
    if (Masque) {
      LNoeud.Caption = u"MASQUE - "_s + LNoeud.Caption;
      LNoeud.LeftImageIndex.Ajouter(ImageMasque);
      LNoeud.FontColor = Rouge;
    }
    if (Delegue) {
      LNoeud.Caption = u"DELEGATE - "_s + LNoeud.Caption;
      LNoeud.LeftImageIndex.Ajouter(ImageDelegue);
      LNoeud.FontColor = Rouge;
    }
    if (dynamic_cast<const TCustomForm*>(AControle) != nullptr ||
        dynamic_cast<const TZvCustomFrame*>(AControle) != nullptr) {
      LNoeud.FontStyles = {TFontStyle::fsBold, TFontStyle::fsUnderline};
      LNoeud.FontColor = GetCouleurVert(false);
      LNoeud.LeftImageIndex.Ajouter(ImageFiche);
    }
    // Replaces even the green of a form, but is skipped for a masked or delegated control.
    if (!AControle->GetEnabled() && !Masque && !Delegue) LNoeud.FontColor = GetCouleurTexte(false);
  } else {
    LNoeud.Caption = u"INVISIBLE - "_s + LNoeud.Caption;
    LNoeud.FontColor = Rouge;
  }
  // Only a windowed control can have children; for the others the cast gives nullptr and the node
  // stays a leaf.
  auto* const Fenetre = dynamic_cast<TWinControl*>(AControle);
  if (Fenetre != nullptr) {
    // Tested last, so this red wins over the colours set above. It adds no image, and
    // NoeudsAnomalies goes by images.
    if (EstDesynchroniseVcl(Fenetre)) LNoeud.FontColor = Rouge;
    if (EstSeulFilsAlClient(Fenetre)) LNoeud.LeftImageIndex.Ajouter(ImageSeulFilsAlClient);
    LNoeud.ActionDrop = TypeActionDrop{TypeActionDropElement::adDropIn};
  }
  // Added once its caption, colour and images are final, and before the children, which need its
  // number as their father.
  const Cardinal Numero = FArbre.AjouterNoeud(APere, LNoeud);
  FControles[Numero] = AControle;
  FNoeuds.insert(AControle, Numero);
  if (Fenetre != nullptr)
    for (Integer I = 0; I < Fenetre->ControlCount(); ++I)
      AjouterNoeudControle(Fenetre->Controls(I), Numero, AAvecInvisibles);
  return Numero;
}

// Works from the leaves up and returns the count below the node with the deepest level reached.
// For a node at level 1 with two children at level 2, one of them having a child at level 3, the
// total is (1 + 0) + (1 + 1) = 3 and the caption gains " [ 3 - 1/3 ]".
std::pair<Integer, Integer> TArbreControlesEspion::AnnoterNoeud(Cardinal ANumero) {
  TypeTreeNode LNoeud = FArbre.GetNoeud(ANumero);
  Integer Total = 0;
  Integer NiveauMax = LNoeud.Level;
  for (const Cardinal Fils : FArbre.GetNumerosFils(ANumero)) {
    const auto [TotalFils, NiveauFils] = AnnoterNoeud(Fils);
    Total += 1 + TotalFils;
    NiveauMax = std::max(NiveauMax, NiveauFils);
  }
  // A leaf is left untouched: its Numeros stays without the three counts, which is how HintNoeud
  // knows to show no table.
  if (Total > 0) {
    LNoeud.Caption += Format(u" [ %d - %d/%d ]"_s, {Total, LNoeud.Level, NiveauMax});
    LNoeud.Numeros =
        TypeListe<Cardinal>::CreerDepuisTableau({Cardinal(Total), Cardinal(LNoeud.Level), Cardinal(NiveauMax)});
    // LNoeud is a copy, so the new caption and counts reach the tree only through this call.
    FArbre.ModifierNoeud(ANumero, LNoeud);
  }
  return {Total, NiveauMax};
}

// The address serves as a key only; the control itself is not touched.
Cardinal TArbreControlesEspion::Noeud(const TControl* AControle) const { return FNoeuds.value(AControle, 0); }

TControl* TArbreControlesEspion::Controle(Cardinal ANumero) const {
  const auto Trouve = FControles.find(ANumero);
  return Trouve == FControles.end() ? nullptr : Trouve->second.data();
}

QList<Cardinal> TArbreControlesEspion::NoeudsAnomalies() const {
  QList<Cardinal> Noeuds;
  for (const Cardinal Numero : FArbre.GetNumerosNoeuds()) {
    const TypeListe<Integer> Images = FArbre.GetNoeud(Numero).LeftImageIndex;
    // ImageFiche is added at most once per node, so two images or more always include another one.
    // A form with image 0 alone is passed over; 0 with 1, or 2 alone, is kept.
    if (Images.Nombre > 1 || (Images.Nombre == 1 && Images.GetElement(0) != ImageFiche)) Noeuds << Numero;
  }
  return Noeuds;
}

Cardinal TArbreControlesEspion::NoeudLePlusProfond() const {
  const Integer NiveauMax = FArbre.GetNiveauMax();
  for (const Cardinal Numero : FArbre.GetNumerosNoeuds())
    if (FArbre.GetNoeud(Numero).Level == NiveauMax) return Numero;
  return 0;
}

String TArbreControlesEspion::TexteBranche(Cardinal ANumero) const {
  TypeTreeNode LNoeud;
  if (!FArbre.TrouverNoeud(ANumero, LNoeud)) return String();
  const Integer NiveauDepart = LNoeud.Level;
  String Texte;
  // A std::function rather than a plain lambda, because the body has to call itself by name.
  const std::function<void(Cardinal)> Ecrire = [&](Cardinal ANoeud) {
    const TypeTreeNode Courant = FArbre.GetNoeud(ANoeud);
    // Indentation is relative to the starting node: from level 2, a node at level 4 gets 4 * (4 -
    // 2) = 8 spaces.
    Texte += String(4 * (Courant.Level - NiveauDepart), u' ') + Courant.Caption + u'\n';
    for (const Cardinal Fils : FArbre.GetNumerosFils(ANoeud))
      Ecrire(Fils);
  };
  Ecrire(ANumero);
  return Texte;
}

String TArbreControlesEspion::HintNoeud(Cardinal ANumero) const {
  TypeTreeNode LNoeud;
  if (!FArbre.TrouverNoeud(ANumero, LNoeud)) return String();
  String Hint;
  // Three numbers are what AnnoterNoeud stores: total, level, greatest level. The direct children
  // are not among them and are counted from the tree here.
  if (LNoeud.Numeros.Nombre == 3) {
    const auto Ligne = [](const TChaineRessource& ALibelle, Integer AValeur) {
      return Format(u"<tr><td>%s</td><td style=\"text-align: center;\"><b>%d</td></tr>"_s,
                    {ALibelle.Chaine(), AValeur});
    };
    Hint = u"<table style=\"margins: 3px;\" border=\"1\">"_s +
           Ligne(ArbreControlesEspion_RS_FilsDirects, Integer(FArbre.GetNumerosFils(ANumero).size())) +
           Ligne(ArbreControlesEspion_RS_Total, Integer(LNoeud.Numeros.GetElement(0))) +
           Ligne(ArbreControlesEspion_RS_Profondeur, Integer(LNoeud.Numeros.GetElement(1))) +
           Ligne(ArbreControlesEspion_RS_ProfondeurMax, Integer(LNoeud.Numeros.GetElement(2))) + u"</table>"_s;
  }
  const TControl* const LControle = Controle(ANumero);
  // Asked again of the control as it is now, since it may have changed or gone since the tree was
  // built. The cast and Controls(0) below rely on this answer.
  if (LControle != nullptr && EstSeulFilsAlClient(LControle)) {
    const String Conteneur = NomOuClasse(LControle);
    const String Fils = NomOuClasse(static_cast<const TWinControl*>(LControle)->Controls(0));
    // The arguments fill the nine %s of the text by position: the glyph, then container and child
    // in the order the sentences name them. A reworded text must keep that order.
    Hint +=
        Format(ArbreControlesEspion_RS_Conseil.Chaine(),
               {GlyphePelmFontVersHtml(FArbre.ListeGlyphes.at(ImageSeulFilsAlClient), String(), 0, String(), String()),
                Conteneur, Fils, Fils, Conteneur, Conteneur, Fils, Conteneur, Fils});
  }
  return Hint;
}
