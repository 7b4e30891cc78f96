/*
 * Shows a list of labels as one column in a selection window and returns the indices the user
 * picked. The static call builds the content, measures its column through the window's own list,
 * then hands both to the window's enumeration run, which fills the result. While the window is up,
 * the content's overrides answer by row index, and that same index reaches into the label, hint,
 * picture and glyph lists, which may be shorter than the labels.
 */
#include "listes/selection/ZvSelecStd.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "plateforme/Possession.h"
#include "vcl/graphiques/Images.h"

namespace {

// Either a non-zero code or a non-empty string is enough to count as a glyph.
bool AvecGlyphe(const TypeInfoChar& AGlyphe) { return AGlyphe.FCodeChar != 0 || !AGlyphe.FPelmString.isEmpty(); }

}  // namespace

TContenuSelecEnum::TContenuSelecEnum(const QStringList& ALibelles, const QStringList& AHints,
                                     const QList<TGraphic*>& AGraphics, const QList<TypeInfoChar>& APelmFonts,
                                     const String& ATitreCol)
    : TContenuSelecSimple(false),
      FLibelles(ALibelles),
      FHints(AHints),
      FGraphics(AGraphics),
      FPelmFonts(APelmFonts),
      FTitreCol(ATitreCol) {
  // QList::value gives null or a default glyph past the end, so an item beyond a short or empty
  // list counts as having no image. The scan stops at the first such item.
  for (qsizetype I = 0; I < FLibelles.size() && !FAvecItemSansImage; ++I)
    FAvecItemSansImage = !FGraphics.value(I) && !AvecGlyphe(FPelmFonts.value(I));
}

TAlignment TContenuSelecEnum::AlignementImage() const {
  return FAvecItemSansImage ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
}

Integer TContenuSelecEnum::LargeurColonne(TListeSelec* AListe) const {
  Integer Plus = 0;
  for (qsizetype I = 0; I < FLibelles.size(); ++I) {
    const TGraphic* const Image = FGraphics.value(I);
    // Each line of a label is measured alone, and the picture's width is added to each. With
    // AdapterDPIEcran(10) giving 10, an 80 wide line beside a 16 wide picture counts 106, and the
    // final margin makes 116 before the fixed width.
    for (const String& Ligne : FLibelles[I].split(u"\r\n"_s))
      Plus = std::max(Plus, AListe->GetLargeurTexte(Ligne) + (Image ? Image->Width() + AdapterDPIEcran(10) : 0));
  }
  return Plus + AdapterDPIEcran(10) + AListe->GetLargeurFixe();
}

TypeEtatCoche TContenuSelecEnum::GetEtatCocheGenerale(TListeSelec* AListe) {
  const QList<Integer> Cochees = AListe->GetIndicesLignesCochees();
  if (Cochees.isEmpty()) return TypeEtatCoche::cEtatDecoche;
  // An unchecked row counts against the full state only if it is not locked. With rows 0 and 1
  // checked out of three, the state is checked if row 2 is locked, mixed otherwise.
  for (Integer Ligne = 0; Ligne < AListe->GetNbLignes(); ++Ligne)
    if (!Cochees.contains(Ligne) && !EstCocheVerrouillee(Ligne)) return TypeEtatCoche::cEtatMixte;
  return TypeEtatCoche::cEtatCoche;
}

bool TContenuSelecEnum::SurClicCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, QList<Integer>& ALignes) {
  switch (AEtat) {
  case TypeEtatCoche::cEtatDecoche:
  case TypeEtatCoche::cEtatMixte:
    ALignes.clear();
    for (Integer Ligne = 0; Ligne < AListe->GetNbLignes(); ++Ligne)
      ALignes.append(Ligne);
    break;
  case TypeEtatCoche::cEtatCoche: ALignes.clear(); break;
  // The pseudo states leave ALignes as received, yet the method still returns true.
  case TypeEtatCoche::cEtatPseudoCoche:
  case TypeEtatCoche::cEtatPseudoMixte: break;
  }
  return true;
}

TGraphic* TContenuSelecEnum::GetImage(TListeSelec*, Integer, Integer ALigne,
                                      TypeOptionsAffichageImageCellule& AOptions) {
  TGraphic* const Image = FGraphics.value(ALigne);
  if (Image) AOptions.HAlign = AlignementImage();
  return Image;
}

TypeInfoChar TContenuSelecEnum::GetInfoChar(TListeSelec*, Integer, Integer ALigne,
                                            TypeOptionsAffichageImageCellule& AOptions) {
  // Outside the list, AOptions keeps its alignment.
  if (ALigne < 0 || ALigne >= FPelmFonts.size()) return TypeInfoChar();
  AOptions.HAlign = AlignementImage();
  return FPelmFonts[ALigne];
}

String TContenuSelecEnum::GetHint(TListeSelec*, Integer, Integer ALigne, bool& AForcer) {
  if (ALigne < 0 || ALigne >= FHints.size()) return String();
  // Set for any row within the list, even when its hint is empty.
  AForcer = true;
  return FHints[ALigne];
}

QList<Integer> TSaisieStd::SaisirEnumerationsAvecRetourModalResult(
    const String& ATitre, const QStringList& ALabels, const QStringList& AHints, const QList<TGraphic*>& AGraphics,
    const QList<TypeInfoChar>& APelmFonts, const QList<Integer>& ASelection, const TRect& ARectProtege,
    TypeOptionsSelec AOptionsFiche, TypeOptionsListeSelec AOptionsListe, const String& ATitreCol,
    TControl* AControleParallele, TModalResult& AModalResult) {
  const TPossede<TContenuSelecEnum> Contenu(
      Creer<TContenuSelecEnum>(ALabels, AHints, AGraphics, APelmFonts, ATitreCol));
  // The window goes before the content it shows.
  const TPossede<TZvSelec> Fenetre(new TZvSelec(ATitre, ARectProtege));
  TListeSelec* const Liste = Fenetre->GetListeSelec();
  if (!ATitreCol.isEmpty()) Liste->SetNombreLignesFixes(1);
  // The options came by value, so the caller's set does not change.
  AOptionsListe.Include(TypeOptionListeSelec::cSelecAvecMultiSelection);
  Liste->InitialiserChoix({0}, {Contenu->LargeurColonne(Liste)}, {}, {});
  Liste->SetWidth(Liste->GetLargeurColonne(0));
  if (AControleParallele) Fenetre->SetControleParallele(AControleParallele, TAlign::alTop, true);
  QList<Integer> Resultat;
  Fenetre->ExecuterEnumeration(Resultat, Contenu.Get(), Integer(ALabels.size()), ASelection, AModalResult,
                               AOptionsFiche, AOptionsListe);
  return Resultat;
}
