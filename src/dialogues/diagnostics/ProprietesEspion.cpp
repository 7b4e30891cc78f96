/*
 * Reads a control's state into lines of text, some flagged as anomalies, and turns them into a
 * two-column HTML table. LignesProprietes gathers the lines in a fixed order and RapportProprietes
 * lays them out in that order, escaping the text only at this last step. Beside them, paired
 * readers and writers reach automatic sizing and scroll bars by trying concrete classes one after
 * another. Nothing is kept between calls: the state lives in the controls.
 */
#include "dialogues/diagnostics/ProprietesEspion.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "dialogues/diagnostics/EspionControles.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "vcl/formes/Forms.h"

#include "plateforme/Format.h"

namespace {

TLigneProprietes Propriete(const String& ALibelle, const String& AValeur) {
  return {Format(u"%13s : %s"_s, {ALibelle, AValeur}), false};
}

TLigneProprietes Anomalie(const String& ATexte) { return {ATexte, true}; }

// The order is fixed whatever the set: left and bottom give "akLeft,akBottom", and an empty set
// gives an empty text.
String TexteAncres(TAnchors AAncres) {
  QStringList Noms;
  if (AAncres.Contient(TAnchorKind::akLeft)) Noms << u"akLeft"_s;
  if (AAncres.Contient(TAnchorKind::akTop)) Noms << u"akTop"_s;
  if (AAncres.Contient(TAnchorKind::akRight)) Noms << u"akRight"_s;
  if (AAncres.Contient(TAnchorKind::akBottom)) Noms << u"akBottom"_s;
  return Noms.join(u',');
}

}  // namespace

// The object's own class is written even when it is AArret; the walk up then stops before AArret.
// With C derived from B derived from A, stopping at A gives "C > B". A null AArret, or one that is
// no ancestor, lets the walk run to the root.
String ChaineClasses(const TObject* AObjet, const TClasse* AArret) {
  const TClasse* Classe = AObjet->ClassType();
  String Texte = Classe->ClassName();
  for (Classe = Classe->ClassParent(); Classe != nullptr && Classe != AArret; Classe = Classe->ClassParent())
    Texte += u" > "_s + Classe->ClassName();
  return Texte;
}

// False means the control is none of these classes, and AValeur is then left untouched, so the
// caller must test the result before using it.
bool LireAutoSize(const TControl* AControle, bool& AValeur) {
  if (const auto* const Label = dynamic_cast<const TCustomLabel*>(AControle))
    AValeur = Label->GetAutoSize();
  else if (const auto* const Bouton = dynamic_cast<const TZvButton*>(AControle))
    AValeur = Bouton->GetAutoSize();
  else if (const auto* const BoutonImage = dynamic_cast<const TZvFlatBoutonImage*>(AControle))
    AValeur = BoutonImage->GetAutosize();
  else if (const auto* const Case = dynamic_cast<const TZvCustomCheckBox*>(AControle))
    AValeur = Case->GetAutoSize();
  else if (const auto* const Radio = dynamic_cast<const TZvRadioButton*>(AControle))
    AValeur = Radio->GetAutoSize();
  else if (const auto* const Edition = dynamic_cast<const TZvSpellRichEdit*>(AControle))
    AValeur = Edition->GetAutoSize();
  else
    return false;
  return true;
}

// Tries the same classes in the same order as LireAutoSize, so a class added to one belongs in the
// other too. Any other control is silently left as it is.
void EcrireAutoSize(TControl* AControle, bool AValeur) {
  if (auto* const Label = dynamic_cast<TCustomLabel*>(AControle))
    Label->SetAutoSize(AValeur);
  else if (auto* const Bouton = dynamic_cast<TZvButton*>(AControle))
    Bouton->SetAutoSize(AValeur);
  else if (auto* const BoutonImage = dynamic_cast<TZvFlatBoutonImage*>(AControle))
    BoutonImage->SetAutosize(AValeur);
  else if (auto* const Case = dynamic_cast<TZvCustomCheckBox*>(AControle))
    Case->SetAutoSize(AValeur);
  else if (auto* const Radio = dynamic_cast<TZvRadioButton*>(AControle))
    Radio->SetAutoSize(AValeur);
  else if (auto* const Edition = dynamic_cast<TZvSpellRichEdit*>(AControle))
    Edition->SetAutoSize(AValeur);
}

// Both outputs are cleared first, so they are defined even when the result is false. True means
// that the control is of a supported class, not that it has a bar: a list set to neither style
// returns true with both false.
bool LireBarres(const TControl* AControle, bool& AHorizontale, bool& AVerticale) {
  AHorizontale = false;
  AVerticale = false;
  if (const auto* const Liste = dynamic_cast<const TZvCustomSkinListe*>(AControle)) {
    const TScrollStyle Barres = Liste->GetScrollBars();
    AHorizontale = Barres == TScrollStyle::ssHorizontal || Barres == TScrollStyle::ssBoth;
    AVerticale = Barres == TScrollStyle::ssVertical || Barres == TScrollStyle::ssBoth;
    return true;
  }
  if (const auto* const Boite = dynamic_cast<const TScrollBox*>(AControle)) {
    AHorizontale = Boite->BarreHorizontaleVisible();
    AVerticale = Boite->BarreVerticaleVisible();
    return true;
  }
  return false;
}

void EcrireBarres(TControl* AControle, bool AHorizontale, bool AVerticale) {
  if (auto* const Boite = dynamic_cast<TScrollBox*>(AControle)) {
    // A bar asked for scrolls a little past the client area: the client size plus a bar's thickness.
    const Integer Epaisseur = Boite->LargeurBarreVerticale();
    // With a client width of 300 and a thickness of 17 the range is 317, which leaves 17 pixels to
    // scroll; a range of 0 asks for no bar. The vertical bar's width serves for both directions.
    Boite->SetPlage(TScrollBarKind::sbHorizontal, AHorizontale ? Boite->ClientWidth() + Epaisseur : 0);
    Boite->SetPlage(TScrollBarKind::sbVertical, AVerticale ? Boite->ClientHeight() + Epaisseur : 0);
    return;
  }
  auto* const Liste = dynamic_cast<TZvCustomSkinListe*>(AControle);
  if (Liste == nullptr) return;
  using enum TScrollStyle;
  // Folds the two flags into the single style that LireBarres splits again: horizontal alone gives
  // ssHorizontal, neither gives ssNone.
  Liste->SetScrollBars(AHorizontale ? (AVerticale ? ssBoth : ssHorizontal) : (AVerticale ? ssVertical : ssNone));
}

// AControle must not be null. The order of the additions is the order on screen, and since the
// report pairs lines two by two, one optional line moves all those after it to the other column.
QList<TLigneProprietes> LignesProprietes(TControl* AControle) {
  QList<TLigneProprietes> Lignes;
  // The rich edit is the windowed control, outside the sizing controls above, that has a size of its own.
  if (const auto* const Edition = dynamic_cast<const TZvSpellRichEdit*>(AControle); Edition && Edition->GetAutoSize())
    Lignes << Anomalie(ProprietesEspion_RS_AutosizeFenetre);
  const String Vrai = u"True"_s;
  Lignes << Propriete(u"ParentFont"_s, AControle->GetParentFont() ? Vrai : u"False"_s);
  const TFont& Police = AControle->Font();
  Lignes << Propriete(u"Font"_s, Format(u"%s (%d) %dpx, %s"_s, {Police.GetName(), Police.GetSize(), Police.GetHeight(),
                                                                DecrireCouleur(Police.GetColor())}));
  const auto* const Label = dynamic_cast<const TZvCustomLabel*>(AControle);
  // A label with an automatic hint gets this line in place of its own hint, and so is not checked
  // for a hint without ShowHint.
  if (Label != nullptr && Label->GetHintAutomatique()) {
    Lignes << Propriete(u"AutoShowHint"_s, Vrai);
  } else if (!AControle->GetHint().isEmpty()) {
    Lignes << Propriete(u"Hint"_s, AControle->GetHint());
    if (!AControle->GetShowHint())
      Lignes << Anomalie(ProprietesEspion_RS_HintSansShowHint.Chaine() + AControle->GetHint());
  }
  if (EstDelegueNonPlace(AControle)) Lignes << Anomalie(ProprietesEspion_RS_DelegateCtrlPos);
  const TAlign Alignement = AControle->GetAlign();
  // Anchors are listed only when no alignment governs the control. With alNone, left and top are
  // the ordinary case, while left, top and right become an anomaly; alCustom is an anomaly
  // whatever its anchors.
  if (Alignement == TAlign::alNone || Alignement == TAlign::alCustom) {
    const String Ancres = TexteAncres(AControle->GetAnchors());
    if (Alignement == TAlign::alCustom || AControle->GetAnchors() != TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop})
      Lignes << Anomalie(Format(ProprietesEspion_RS_AnchorsDPI, {Ancres}));
    else
      Lignes << Propriete(u"Anchors"_s, Ancres);
  } else {
    Lignes << Propriete(u"Anchors"_s, u"Align"_s);
  }
  Lignes << Propriete(u"CurrentPPI"_s, String::number(AControle->GetPixelsPerInch()));
  Lignes << Propriete(u"Tag"_s, String::number(AControle->GetTag()));
  if (AControle->GetColor() == Police.GetColor()) Lignes << Anomalie(ProprietesEspion_RS_CouleursEgales);
  if (const auto* const Fenetre = dynamic_cast<const TWinControl*>(AControle)) {
    Lignes << Propriete(u"TabOrder"_s, String::number(Fenetre->GetTabOrder()));
    if (Fenetre->testAttribute(Qt::WA_WState_Created)) {
      // Unlike winId, effectiveWinId does not force a native window into being. A control without
      // one of its own shows its nearest native ancestor's, so several controls may show the same
      // number.
      Lignes << Propriete(u"Handle"_s, String::number(quintptr(Fenetre->effectiveWinId())));
      if (EstDesynchroniseVcl(Fenetre)) Lignes << Anomalie(ProprietesEspion_RS_Desynchronisation);
    } else {
      Lignes << Propriete(u"Handle"_s, u"NOT ALLOCATED"_s);
    }
    if (EstSeulFilsAlClient(Fenetre)) Lignes << Anomalie(ProprietesEspion_RS_SeulAlClient);
  }
  const TSizeConstraints& Contraintes = AControle->Constraints();
  // One non-zero limit is enough to show all four: a minimum width of 100 alone gives "W(100 > 0)
  // , H(0 > 0 )".
  if (Contraintes.MinWidth != 0 || Contraintes.MaxWidth != 0 || Contraintes.MinHeight != 0 ||
      Contraintes.MaxHeight != 0)
    Lignes << Propriete(u"Constraints"_s,
                        Format(u"W(%d > %d) , H(%d > %d )"_s, {Contraintes.MinWidth, Contraintes.MaxWidth,
                                                               Contraintes.MinHeight, Contraintes.MaxHeight}));
  return Lignes;
}

// Takes the lines two per row: five lines make three rows, the last with a single cell, and an
// empty list gives an empty table.
String RapportProprietes(const QList<TLigneProprietes>& ALignes) {
  String Rapport = u"<table style=\"width: 100%;\">"_s;
  for (qsizetype I = 0; I < ALignes.size(); I += 2) {
    const TLigneProprietes& Premiere = ALignes[I];
    // Hints and font names may hold markup characters, hence the escaping. Each template receives
    // its text through a single arg call before being joined, so a "%1" inside a hint is not
    // replaced in its turn.
    String Cellules = (Premiere.Anomalie ? u"<td style=\"width: 50%; color: red;\">%1</td>"_s
                                         : u"<td style=\"width: 50%;\">%1</td>"_s)
                          .arg(Premiere.Texte.toHtmlEscaped());
    if (I + 1 < ALignes.size()) {
      const TLigneProprietes& Seconde = ALignes[I + 1];
      Cellules += (Seconde.Anomalie ? u"<td style=\"color: red;\">%1</td>"_s : u"<td>%1</td>"_s)
                      .arg(Seconde.Texte.toHtmlEscaped());
    }
    Rapport += u"<tr>"_s + Cellules + u"</tr>"_s;
  }
  return Rapport + u"</table>"_s;
}
