/*
 * Turns password options into rule lines, the lines into HTML, and puts that HTML in a viewer.
 * LignesDesOptions picks the lines both for the first display and for the display after a check;
 * the check then turns the failed ones to false before drawing again. The utility keeps no state
 * between calls, so a caller must pass the same length and options each time to keep the list
 * consistent. The link label stands apart: it works out its address once, when built, and opens it
 * on a click.
 */
#include "gui/authentification/UtilitaireMotDePasseFrame.h"

#include "application/documentation/LienDocumentation.h"

#include "noyau/systeme/ProcessusExterne.h"
#include "plateforme/Format.h"

namespace {

// The largest height a list takes.
constexpr Integer HauteurMaxListe = 65535;

// Only the length line uses the number: 12 gives "contenir au moins 12 caractères". The empty
// return after the switch serves values outside the enumeration.
String TexteLigne(TLigneAAfficher ALigne, Integer ATailleMinMotDePasse) {
  switch (ALigne) {
  case TLigneAAfficher::Taille: return Format(UtilitaireMotDePasseFrame_RS_Taille_D.Chaine(), {ATailleMinMotDePasse});
  case TLigneAAfficher::Chiffre: return UtilitaireMotDePasseFrame_RS_Chiffre.Chaine();
  case TLigneAAfficher::Lettre: return UtilitaireMotDePasseFrame_RS_Lettre.Chaine();
  case TLigneAAfficher::Special: return UtilitaireMotDePasseFrame_RS_Special.Chaine();
  case TLigneAAfficher::MajMin: return UtilitaireMotDePasseFrame_RS_MajMin.Chaine();
  case TLigneAAfficher::Login: return UtilitaireMotDePasseFrame_RS_Login.Chaine();
  case TLigneAAfficher::NouveauMDP: return UtilitaireMotDePasseFrame_RS_NouveauMDP.Chaine();
  }
  return {};
}

// The lines of the rules of the options, each taken as met.
TLignesAAfficher LignesDesOptions(bool AAvecTaille, TypeOptionsGenerationMotDePasse AOptions, bool AAvecLogin,
                                  bool AAvecNouveauMDP) {
  // A rule missing from the map has no line at all, while one present with false is shown as not
  // met. The map sorts by enumerator, so the order of these insertions does not affect the
  // display.
  TLignesAAfficher Lignes;
  if (AAvecTaille) Lignes[TLigneAAfficher::Taille] = true;
  if (AOptions.Contient(TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUnChiffre))
    Lignes[TLigneAAfficher::Chiffre] = true;
  if (AOptions.Contient(TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUneLettre))
    Lignes[TLigneAAfficher::Lettre] = true;
  if (AOptions.Contient(TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUnCaractereSpecial))
    Lignes[TLigneAAfficher::Special] = true;
  if (AOptions.Contient(TypeOptionGenerationMotDePasse::OGMDP_AvecMelangeMinusculeMajuscule))
    Lignes[TLigneAAfficher::MajMin] = true;
  if (AAvecLogin) Lignes[TLigneAAfficher::Login] = true;
  if (AAvecNouveauMDP) Lignes[TLigneAAfficher::NouveauMDP] = true;
  return Lignes;
}

}  // namespace

String TUtilitaireMotDePasseFrame::HtmlContraintes(Integer ATailleMinMotDePasse, const TLignesAAfficher& ALignes,
                                                   bool AAvecCoches) {
  String Html = Format(u"<div>%s</div>"_s, {UtilitaireMotDePasseFrame_RS_Titre.Chaine()}) + u"<table>"_s;
  for (const auto& [Ligne, Respectee] : ALignes) {
    // Without marks, an empty first cell takes the place of the image, so the text stays in the
    // second column either way.
    if (AAvecCoches)
      Html += u"<tr><td style=\"vertical-align: top;\">"_s +
              Format(u"<img style=\"margin-left: 3px; margin-right: 3px;\" resourceid=\"%s\"/>"_s,
                     {Respectee ? u"CocheVerte"_s : u"CocheCroixRouge"_s}) +
              u"</td><td>"_s;
    else
      Html += u"<tr><td style=\"width: 22px;\"></td><td>"_s;
    // The text is inserted as HTML, where the line break in the special-character rule counts as
    // ordinary white space.
    Html += TexteLigne(Ligne, ATailleMinMotDePasse) + u"</td></tr>"_s;
  }
  return Html + u"</table>"_s;
}

void TUtilitaireMotDePasseFrame::AfficherContraintes(TViewerContraintesMDP& AFrame, Integer ATailleMinMotDePasse,
                                                     const TLignesAAfficher& ALignes, bool AAvecCoches) {
  const TWinControl* const Parent = AFrame.GetParent();
  // The parent's width is read again on each call, so a redraw follows a resized parent. A viewer
  // without a parent keeps its own width.
  AFrame.SetTailleAuto(Parent ? Parent->ClientWidth() : AFrame.Width(), HauteurMaxListe);
  AFrame.AffecterHTML(HtmlContraintes(ATailleMinMotDePasse, ALignes, AAvecCoches));
}

TViewerContraintesMDP* TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(
    TWinControl* AParent, Integer ATailleMinMotDePasse, TypeOptionsGenerationMotDePasse AOptions,
    bool AChaineInterditesPresente, bool AInterdireMDPIdentique) {
  auto* const Viewer = new TViewerContraintesMDP(AParent);
  // Must come before AfficherContraintes, which would otherwise find no parent and use the
  // viewer's own width.
  Viewer->SetParent(AParent);
  AfficherContraintes(
      *Viewer, ATailleMinMotDePasse,
      LignesDesOptions(ATailleMinMotDePasse > 0, AOptions, AChaineInterditesPresente, AInterdireMDPIdentique), false);
  return Viewer;
}

// The answer comes from VerifContrainte alone; its output arguments serve only to mark the lines.
// The list is redrawn whether the password passes or not.
bool TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(Integer ATailleMinMotDePasse,
                                                             TypeOptionsGenerationMotDePasse AOptions,
                                                             const String& AMotDePasse,
                                                             const QStringList& AChainesInterdites,
                                                             bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                                             TViewerContraintesMDP& AFrame) {
  TypeClassesCaracteres Manquants;
  bool TropCourt = false, Repetitions = false, ChaineTrouvee = false;
  const bool Resultat = VerifContrainte(ATailleMinMotDePasse, AOptions, AMotDePasse, AChainesInterdites,
                                        AInterdireMDPIdentique, AMotDePasseIdentique, Manquants, TropCourt, Repetitions,
                                        ChaineTrouvee);
  TLignesAAfficher Lignes =
      LignesDesOptions(ATailleMinMotDePasse != 0, AOptions, !AChainesInterdites.isEmpty(), AInterdireMDPIdentique);
  // Changes only lines already in the map. Writing through the index operator would add a line for
  // a rule that is not asked for, such as a digit line when the digit option is off.
  const auto Marquer = [&Lignes](TLigneAAfficher ALigne, bool ARespectee) {
    if (const auto Trouvee = Lignes.find(ALigne); Trouvee != Lignes.end()) Trouvee->second = ARespectee;
  };
  Marquer(TLigneAAfficher::Taille, !TropCourt);
  Marquer(TLigneAAfficher::Chiffre, !Manquants.Contient(TypeClasseCaracteres::ccChiffres));
  Marquer(TLigneAAfficher::Lettre, !Manquants.Contient(TypeClasseCaracteres::ccLettres));
  Marquer(TLigneAAfficher::Special, !Manquants.Contient(TypeClasseCaracteres::ccAutres));
  // One line covers two classes, so it fails as soon as either is reported missing: "abc1" with
  // upper case reported missing gets the cross.
  Marquer(TLigneAAfficher::MajMin, !Manquants.Contient(TypeClasseCaracteres::ccMinuscules) &&
                                       !Manquants.Contient(TypeClasseCaracteres::ccMajuscules));
  Marquer(TLigneAAfficher::Login, !ChaineTrouvee);
  // The comparison with the current password is the caller's work; only its outcome arrives here.
  Marquer(TLigneAAfficher::NouveauMDP, !AMotDePasseIdentique);
  AfficherContraintes(AFrame, ATailleMinMotDePasse, Lignes, true);
  return Resultat;
}

// Without application information the address stays empty, fails the https test below, and leaves
// the label hidden.
TLabelLienPolitiqueMdP::TLabelLienPolitiqueMdP(TComponent* AOwner, IInformationApplication* AInformationApplication)
    : TZvCustomLabel(AOwner) {
  SetCaption(LabelLienPolitiqueMdP_RS_Libelle.Chaine());
  if (AInformationApplication)
    FUrl = GetLienRenforcerSecurite(*AInformationApplication, LienDocumentation_RS_CodeLangueIso639_1.Chaine(),
                                    u"clientlourd"_s);
  SetLblStyle(TypeLblStyle::lHyperText);
  SetAutoSize(true);
  SetLayout(TTextLayout::tlCenter);
  // Visibility records that the address passed both tests, and Click relies on it instead of
  // testing the address again.
  SetVisible(FUrl.startsWith(u"https://"_s) && SchemaUrlAutorise(FUrl));
}

void TLabelLienPolitiqueMdP::Click() {
  TZvCustomLabel::Click();
  // Click can also be called from code, so a hidden label must be stopped here from opening its
  // address.
  if (!GetVisible()) return;
  // An empty std::function converts to false, which selects the default opener.
  if (OuvreurLien)
    OuvreurLien(FUrl);
  else
    OuvrirUrl(FUrl);
}
