/*
 * Runs the dialog in which a user picks, orders and groups the columns of a list, through a
 * two-sided transfer control. ConstruireAffichage loads the descriptors, numbers the columns and
 * fills the transfer, whose callbacks then ask PeutPasser and PeutDeplacer before a change and
 * update the shared state after it. FOrdreColonnes holds the order of shown and hidden columns
 * alike, and the destination side is kept in step with it. RecalculerColonnesCumulees derives the
 * grouping columns from both. The dynamic variant adds combo boxes that add or remove whole sets
 * of columns.
 */
#include "listes/listes/composites/FicheCP_ChoixColonne.h"

#include "listes/listes/InstanciateursServicesListe.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvHTMLUtils.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "listes/listes/composites/InfoColChoixColonne.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/composites/ZvSkinTransfert.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "application/I_MessageSimple.h"

#include "plateforme/Format.h"
#include "plateforme/Verification.h"

#include <algorithm>

namespace {

// Sizes before AdapterDPIEcran scales them to the screen.
constexpr Integer LargeurClient = 467;
constexpr Integer HauteurClient = 424;
constexpr Integer HauteurPied = 25;
constexpr Integer LargeurBoutonAide = 22;
constexpr Integer Marge = 4;
// Above each row of the utilities' panel and between a label and its combo box.
constexpr Integer EcartUtilitaires = 5;

const String SujetSaufOrdre = u"MFichePersoListeSaufOrdre"_s;
const String SujetPersonnaliser = u"MFichePersonnaliserLaListe"_s;

// PeutDeplacer uses this both ways: such a column can't be moved, nor can another one take its
// place.
bool EstImmobile(const TypeDescriptifColonne& ADescriptif) { return ADescriptif.Fixe || ADescriptif.FixedRight; }

}  // namespace

TFicheCPChoixColonne::TFicheCPChoixColonne(TComponent* AOwner) : TComposantImplemente(AOwner, 1) {
  SetName(u"FicheCP_ChoixColonne"_s);
  SetCaption(FicheCP_ChoixColonne_RS_Titre.Chaine());
  SetPosition(TPosition::poMainFormCenter);
  SetKeyPreview(true);
  // The constants give the client area, so the frame's thickness, outer size minus client size, is
  // added to reach the outer bounds.
  SetBounds(Left(), Top(), AdapterDPIEcran(LargeurClient) + Width() - ClientWidth(),
            AdapterDPIEcran(HauteurClient) + Height() - ClientHeight());

  PanelPiedDePage = new TZvCustomSkinPanel(this);
  PanelPiedDePage->SetParent(this);
  PanelPiedDePage->SetAlign(TAlign::alBottom);
  PanelPiedDePage->SetHeight(AdapterDPIEcran(HauteurPied));
  // Right-aligned: the first one placed is the rightmost.
  BtnFermer = NouveauBouton(PanelPiedDePage, FicheCP_ChoixColonne_RS_Valider.Chaine(), {}, this);
  BtnFermer->SetModalResult(mrOk);
  BtnFermer->SetAlign(TAlign::alRight);
  BtnAnnuler = NouveauBouton(PanelPiedDePage, FicheCP_ChoixColonne_RS_Annuler.Chaine(), {}, this);
  BtnAnnuler->SetModalResult(mrCancel);
  BtnAnnuler->SetAlign(TAlign::alRight);
  BtnAnnuler->SetCancel(true);
  BtnLargeursParDefaut = NouveauBouton(PanelPiedDePage, FicheCP_ChoixColonne_RS_LargeursParDefaut.Chaine(), {}, this);
  BtnLargeursParDefaut->SetAlign(TAlign::alRight);
  // Stays hidden until SetOnLargeursParDefaut supplies a handler.
  BtnLargeursParDefaut->SetVisible(false);
  BtnFicheAide = new TZvFlatBoutonImage(this);
  BtnFicheAide->SetParent(PanelPiedDePage);
  BtnFicheAide->SetAlign(TAlign::alRight);
  BtnFicheAide->SetWidth(AdapterDPIEcran(LargeurBoutonAide));
  BtnFicheAide->SetPelmFontGlyphe(C_icon_question_sign, clNone);
  BtnFicheAide->OnClick = [this](TObject* ASender) { BoutonAideTitreClick(ASender); };
  OrdonnerControlesAlignes({BtnFermer, BtnAnnuler, BtnLargeursParDefaut, BtnFicheAide});

  GB_DefinitionCumul = new TZvCustomGroupBox(this);
  GB_DefinitionCumul->SetParent(this);
  GB_DefinitionCumul->SetAlign(TAlign::alTop);
  GB_DefinitionCumul->SetCaption(FicheCP_ChoixColonne_RS_TitreGBDefinition.Chaine());
  HTMLViewerDefinitionCumuls = new TZvHTMLViewer(this);
  HTMLViewerDefinitionCumuls->SetParent(GB_DefinitionCumul);
  HTMLViewerDefinitionCumuls->SetAlign(TAlign::alTop);
  // The label is escaped because it is inserted into markup; the image is already HTML and goes in
  // as it is.
  HTMLViewerDefinitionCumuls->AffecterHTML(Format(u"<div style=\"text-overflow:clip;\"> %s %s </div>"_s,
                                                  {GetImageCacheHtml(u"Sigma"_s, TRect{}, String(), String()),
                                                   FicheCP_ChoixColonne_RS_DefinitionCumuls.Chaine().toHtmlEscaped()}));
  LabelNombreCumuls = new TZvLabel(this);
  LabelNombreCumuls->SetParent(GB_DefinitionCumul);
  LabelNombreCumuls->SetCaption(FicheCP_ChoixColonne_RS_NombreCumuls.Chaine());
  CBNombresCumuls = new TZvComboBox(this);
  CBNombresCumuls->SetParent(GB_DefinitionCumul);
  CBNombresCumuls->SetStyle(TComboBoxStyle::csDropDownList);
  CBNombresCumuls->OnChange = [this](TObject*) { CBNombresCumulsChange(); };

  FSujetAide = SujetPersonnaliser;
  DefinirAideFiche(FSujetAide);
  OnClose = [this](TObject*, TCloseAction&) { ZvSkinFormClose(); };
  OnPostResize = [this](TObject*) { ZvSkinFormPostResize(); };
}

// The transfer's columns were built with a pointer to this dialog, so they are removed before it
// goes. ZvSkinFormClose does the same on closing; this covers a dialog destroyed without having
// been closed.
TFicheCPChoixColonne::~TFicheCPChoixColonne() {
  if (FTransfert) FTransfert->SupprimerColonnes();
}

TZvSkinTransfert* TFicheCPChoixColonne::GetTransfert() const { return FTransfert; }

// The order of the steps matters. Descriptors are loaded first, FListeNoms is then sorted, which
// fixes the element numbers, and only then can the transfer be filled with those numbers. A zero
// ANombreCumulsMax turns grouping off and hides its box.
void TFicheCPChoixColonne::ConstruireAffichage(std::span<const TypeDescriptifColonne> ADescriptifs,
                                               Integer ANbCumulables, const String& ATitre, bool AAvecZeroCumul,
                                               Integer ANombreCumuls, Integer ANombreCumulsMax, bool ADeuxColonnes) {
  FAvecZeroCumul = AAvecZeroCumul;
  FNombreCumuls = ANombreCumuls;
  FNombreCumulsMax = ANombreCumulsMax;
  CBNombresCumuls->ClearItems();
  if (FNombreCumulsMax != 0) {
    // Without a zero entry in the combo box, a count of 0 could not be shown, so it becomes 1.
    if (FNombreCumuls == 0 && !FAvecZeroCumul) FNombreCumuls = 1;
    // A missing or too large number of groupable columns falls back to NombreCumulsLimite. With 3
    // groupable columns, a maximum of 5, a limit of at least 3 and no zero entry, the choices are
    // 1, 2 and 3.
    const Integer Plafond = ANbCumulables <= 0 || ANbCumulables > NombreCumulsLimite ? NombreCumulsLimite
                                                                                     : ANbCumulables;
    QStringList Nombres;
    for (Integer Nombre = FAvecZeroCumul ? 0 : 1; Nombre <= std::min(Plafond, FNombreCumulsMax); ++Nombre)
      Nombres << String::number(Nombre);
    CBNombresCumuls->SetItems(Nombres);
    GB_DefinitionCumul->SetVisible(true);
  } else {
    GB_DefinitionCumul->SetVisible(false);
    FNombreCumuls = 0;
  }
  ChargerDescripteurs(ADescriptifs);
  FDeuxColonnes = ADeuxColonnes;
  FListeNoms = FDescripteurs.keys();
  // Sorted by long label, without regard to case. This order only serves to number the elements;
  // the order shown to the user is that of FOrdreColonnes.
  std::sort(FListeNoms.begin(), FListeNoms.end(), [this](const String& A, const String& B) {
    return String::localeAwareCompare(FDescripteurs.value(A).LibelleLong.toLower(),
                                      FDescripteurs.value(B).LibelleLong.toLower()) < 0;
  });
  ConstruireTransfert();
  SignalerChangement();
  AfficherNombreCumuls();
  // Puts the initial count through the same check as a user's choice. AfficherNombreCumuls must
  // come first, since the check reads the count back from the combo box.
  if (FNombreCumulsMax != 0) CBNombresCumulsChange();
  SetCaption(ATitre);
  FSujetAide = FOrdreFige ? SujetSaufOrdre : SujetPersonnaliser;
  DefinirAideFiche(FSujetAide);
}

// Adds to FOrdreColonnes without emptying it, so Vider has to run before a second load. With
// super-columns active, the sub-columns get no entry of their own: the super-column stands at the
// place of its first one and carries them.
void TFicheCPChoixColonne::ChargerDescripteurs(std::span<const TypeDescriptifColonne> ADescriptifs) {
  // A super-column built here gathers its sub-columns' names into its own: its place is renamed at the end.
  QHash<Integer, String> PlacesSurcolonnes;
  for (const TypeDescriptifColonne& Descriptif : ADescriptifs) {
    if (Descriptif.Nom.isEmpty()) continue;
    if (FAvecSurcolonnes && Descriptif.IndexSurcolonne > 0) {
      const Integer Index = Descriptif.IndexSurcolonne;
      const auto Trouvee = FSurcolonnes.find(Index);
      if (Trouvee == FSurcolonnes.end()) {
        // The first sub-column met creates the super-column, and later ones with the same index
        // join it through the EstAutogen branch.
        TypeDescriptifColonne Surcolonne = TypeDescriptifColonne::CreateSurcol(Descriptif.LibelleCourt, Descriptif);
        Surcolonne.EstAutogen = true;
        FOrdreColonnes << Surcolonne.Nom;
        PlacesSurcolonnes.insert(Index, Surcolonne.Nom);
        FSurcolonnes.insert(Index, Surcolonne);
      } else if (Trouvee->EstAutogen) {
        Trouvee->AjouterSouscolonne(Descriptif);
      } else if (!FOrdreColonnes.contains(Trouvee->Nom)) {
        FOrdreColonnes << Trouvee->Nom;
        PlacesSurcolonnes.insert(Index, Trouvee->Nom);
      }
    } else {
      FOrdreColonnes << Descriptif.Nom;
      FDescripteurs.insert(Descriptif.Nom, Descriptif);
    }
  }
  // Done after the loop because the name of a built super-column is final only when its last
  // sub-column has joined. FOrdreColonnes and FDescripteurs must use the same name, or
  // DescripteurDe would fail its check.
  for (auto Place = PlacesSurcolonnes.cbegin(); Place != PlacesSurcolonnes.cend(); ++Place) {
    const TypeDescriptifColonne& Surcolonne = FSurcolonnes[Place.key()];
    FOrdreColonnes.replace(FOrdreColonnes.indexOf(Place.value()), Surcolonne.Nom);
    FDescripteurs.insert(Surcolonne.Nom, Surcolonne);
  }
  const auto Fixes = std::count_if(FDescripteurs.cbegin(), FDescripteurs.cend(),
                                   [](const TypeDescriptifColonne& ADescriptif) { return ADescriptif.Fixe; });
  // The order is frozen when each descriptor is Fixe, which also holds when there are none.
  // DeplacerElement then does nothing.
  FOrdreFige = Fixes == FDescripteurs.size();
}

// Creates the transfer on the first call and reuses it afterwards: Vider empties it, then columns,
// callbacks and elements are set again from the current descriptors.
void TFicheCPChoixColonne::ConstruireTransfert() {
  if (!FTransfert) {
    FTransfert = new TZvSkinTransfert(this);
    FTransfert->ToutSelectionnerSurToutTransferer = true;
    for (const bool Destination : {true, false}) {
      TZvCustomSkinListe* const Liste = Destination ? FTransfert->GetListeDestination() : FTransfert->GetListeOrigine();
      const TypeListeSelection Zone = Destination ? TypeListeSelection::Destination : TypeListeSelection::Origine;
      Liste->OnDragTitle = [this, Liste, Zone](TObject*, Integer, Integer ARow) {
        // Turns a grid row into a data row counted from 1: with two fixed rows, grid row 3 gives 3
        // - 2 + 1 = 2.
        return TitreGlisse(Zone, ARow - Liste->GetFixedRows() + 1);
      };
    }
  }
  FTransfert->Vider();
  for (const bool Destination : {true, false}) {
    const TypeListeSelection Zone = Destination ? TypeListeSelection::Destination : TypeListeSelection::Origine;
    const String Titre = Destination ? FicheCP_ChoixColonne_RS_ColonnesAffichees.Chaine()
                                     : FicheCP_ChoixColonne_RS_ColonnesDisponibles.Chaine();
    // Both layouts come to the same total width: 50 + 130 or 180.
    if (FDeuxColonnes) {
      FTransfert->AjouterColonne(Destination, new TInfoColonneChoixColonne(this, Zone, u"1"_s, Titre, 50));
      FTransfert->AjouterColonne(Destination, new TInfoColonneChoixColonne(this, Zone, u"2"_s, Titre, 130));
    } else {
      FTransfert->AjouterColonne(Destination, new TInfoColonneChoixColonne(this, Zone, u"2"_s, Titre, 180));
    }
  }
  FTransfert->GrouperTitresColonnes();
  FTransfert->SetParent(this);
  FTransfert->SetAlign(TAlign::alClient);
  FTransfert->SetAlignWithMargins(true);
  FTransfert->SetTabOrder(1);
  FTransfert->SetLibellesBoutonsTout(FicheCP_ChoixColonne_RS_Toutes.Chaine(), FicheCP_ChoixColonne_RS_Aucune.Chaine());
  // Grouping is worked out before the change is announced, because the decorator is sent
  // FNombreCumuls, which the calculation may lower.
  FTransfert->SetOnListeChange([this](TObject*) {
    RecalculerColonnesCumulees();
    SignalerChangement();
  });
  FTransfert->SetSurRequetePassage(
      [this](TObject*, Cardinal AElement, TypeRequete ARequete) { return PeutPasser(AElement, ARequete); });
  FTransfert->SetSurRequeteTransfert([](TObject*, Cardinal, Cardinal) { return true; });
  FTransfert->SetOnAcceptMove([this](TObject*, Integer ADe, Integer AVers) { return PeutDeplacer(ADe, AVers); });
  FTransfert->SetSurPassageVersOrigine(
      [this](TObject*, std::span<const Cardinal> AElements) { ApresPassage(AElements); });
  // A column that arrives goes to its place in FOrdreColonnes rather than where the transfer put
  // it, hence the sort.
  FTransfert->SetSurPassageVersDestination([this](TObject*, std::span<const Cardinal> AElements) {
    ApresPassage(AElements);
    TrierDestination();
  });
  // Selected rows count from 1 and the moves from 0, so row 3 gives position 2; -1 means that
  // nothing is selected. The two button callbacks below hold a copy of this local function, as
  // they outlive the method.
  const auto PremiereSelectionnee = [this] {
    const QList<Cardinal> Lignes = FTransfert->GetSelectionDestination().GetCopieTableau();
    return Lignes.isEmpty() ? -1 : Integer(Lignes.first()) - 1;
  };
  FTransfert->SetSurAutoriserBoutonHaut([this, PremiereSelectionnee](TObject*) {
    const Integer Position = PremiereSelectionnee();
    return Position >= 0 && PeutDeplacer(Position, Position - 1);
  });
  FTransfert->SetSurAutoriserBoutonBas([this, PremiereSelectionnee](TObject*) {
    const Integer Position = PremiereSelectionnee();
    return Position >= 0 && PeutDeplacer(Position, Position + 1);
  });
  FTransfert->SetOnMoveItem([this](TObject*, Cardinal A, Cardinal B) { DeplacerElement(A, B); });
  FTransfert->ViderLibelles();
  for (const String& Nom : FOrdreColonnes) {
    const TypeDescriptifColonne& Descriptif = DescripteurDe(Nom);
    // FixedRight sets the flag even when Visible is false; PeutPasser later refuses to let such a
    // column change sides.
    FTransfert->AjouterElement(Element(Nom), Descriptif.Visible || Descriptif.FixedRight, false);
    FTransfert->AjouterLibelle(Element(Nom), Descriptif.Hint.isEmpty() ? Descriptif.LibelleLong : Descriptif.Hint);
  }
  RecalculerColonnesCumulees();
  FTransfert->Actualiser();
}

// Element numbers are positions in FListeNoms counted from 1. Returns null for a number out of
// range or a name without a descriptor. The pointer leads into FDescripteurs, so it must not be
// kept across an insertion or a clear.
const TypeDescriptifColonne* TFicheCPChoixColonne::Descripteur(Cardinal AElement) const {
  if (AElement < 1 || AElement > Cardinal(FListeNoms.size())) return nullptr;
  const auto Trouve = FDescripteurs.constFind(FListeNoms.at(AElement - 1));
  return Trouve == FDescripteurs.cend() ? nullptr : &*Trouve;
}

// For names known to be loaded: an unknown one fails the check instead of giving a null result as
// Descripteur does. The reference has the same short life as that method's pointer.
const TypeDescriptifColonne& TFicheCPChoixColonne::DescripteurDe(const String& ANom) const {
  const auto Trouve = FDescripteurs.constFind(ANom);
  NORVIK_VERIFIER(Trouve != FDescripteurs.cend());
  return *Trouve;
}

String TFicheCPChoixColonne::NomElement(Cardinal AElement) const {
  return AElement >= 1 && AElement <= Cardinal(FListeNoms.size()) ? FListeNoms.at(AElement - 1) : String();
}

// Asks the transfer itself, not the descriptor's Visible flag, which ApresPassage updates only
// after a passage. False as long as the transfer hasn't been built.
bool TFicheCPChoixColonne::EstAffichee(const String& ANom) const {
  return FTransfert && FTransfert->GetDestination().Contient(Element(ANom));
}

void TFicheCPChoixColonne::TrierDestination() {
  FTransfert->TrierDestination([this](const Cardinal& A, const Cardinal& B) {
    return Integer(FOrdreColonnes.indexOf(NomElement(A)) - FOrdreColonnes.indexOf(NomElement(B)));
  });
}

// Needs the transfer to exist. A new name goes to the end of FListeNoms, not to its alphabetical
// place, because inserting it there would shift the numbers already in use. A name taken out
// earlier by RetirerColonne keeps its number and gets the new descriptor; one that is still on
// either side is left untouched.
void TFicheCPChoixColonne::AjouterColonne(TypeDescriptifColonne ADescriptif) {
  const String Nom = ADescriptif.Nom;
  if (Nom.isEmpty()) return;
  if (!FDescripteurs.contains(Nom)) {
    FListeNoms << Nom;
    FOrdreColonnes << Nom;
  } else if (EstAffichee(Nom) || FTransfert->GetOrigine().Contient(Element(Nom))) {
    return;
  }
  const Cardinal Numero = Element(Nom);
  ADescriptif.Rang = Integer(Numero);
  // Read before the descriptor is moved into the table, as are the name and the label.
  const bool Affichee = ADescriptif.Visible;
  FTransfert->AjouterLibelle(Numero, ADescriptif.Hint.isEmpty() ? ADescriptif.LibelleLong : ADescriptif.Hint);
  FDescripteurs.insert(Nom, std::move(ADescriptif));
  if (Affichee)
    FTransfert->AjouterDestination(Numero);
  else
    FTransfert->AjouterOrigine(Numero);
}

// Takes the column out of the transfer but keeps its name, number and descriptor, so that
// AjouterColonne can bring it back at the same place. Meanwhile GetColonnes still lists it, as not
// shown.
void TFicheCPChoixColonne::RetirerColonne(const String& ANom) {
  if (FDescripteurs.contains(ANom)) FTransfert->SupprimerElement(Element(ANom));
}

// To be called once after a series of AjouterColonne and RetirerColonne, which neither sort nor
// recompute the grouping themselves.
void TFicheCPChoixColonne::ApresChangementColonnes() {
  TrierDestination();
  RecalculerColonnesCumulees();
  SignalerChangement();
  FTransfert->Actualiser();
}

// Selected rows count from 1 in the destination; those outside it are skipped.
QStringList TFicheCPChoixColonne::NomsSelectionnes() const {
  const TypeListe<Cardinal> Destination = FTransfert->GetDestination();
  QStringList Noms;
  for (const Cardinal Ligne : FTransfert->GetSelectionDestination().GetCopieTableau())
    if (Ligne >= 1 && Integer(Ligne) <= Destination.Nombre)
      Noms << NomElement(Destination.GetElement(Integer(Ligne) - 1));
  return Noms;
}

String TFicheCPChoixColonne::GetNomColonne(TypeListeSelection AZone, Integer ARow) {
  if (!FTransfert || ARow < 1) return String();
  const QList<Cardinal> Cote = AZone == TypeListeSelection::Destination ? FTransfert->GetDestination().GetCopieTableau()
                                                                        : FTransfert->GetOrigine().GetCopieTableau();
  return ARow <= Cote.size() ? NomElement(Cote.at(ARow - 1)) : String();
}

// Falls back from the long label to the short one, then to the hint. With no image the plain label
// is returned; with one the result is marked as HTML, so the label has to be encoded to keep its
// own characters from being read as markup.
String TFicheCPChoixColonne::TitreGlisse(TypeListeSelection AZone, Integer ADataRow) {
  const auto Trouve = FDescripteurs.constFind(GetNomColonne(AZone, ADataRow));
  if (Trouve == FDescripteurs.cend()) return String();
  const TypeDescriptifColonne& Descriptif = *Trouve;
  const String Libelle = !Descriptif.LibelleLong.isEmpty()    ? Descriptif.LibelleLong
                         : !Descriptif.LibelleCourt.isEmpty() ? Descriptif.LibelleCourt
                                                              : Descriptif.Hint;
  const String Image = Descriptif.InfoPelmFont.Initialized()
                           ? GlyphePelmFontVersHtml(Descriptif.InfoPelmFont, String(), 0, String(), String())
                           : ImagePngVersHtml(Descriptif.Image, 0, TRect{}, String(), String());
  return Image.isEmpty() ? Libelle : MarquerHtmlNorvik(Image + u' ' + EncoderTexteHtml(Libelle), 0);
}

// Returns the grouping level from 1, or 0 for a column that doesn't group. In free mode the level
// is the rank among the grouping columns, wherever they are shown; otherwise it is the position in
// the destination, which must lie within the first FNombreCumuls.
Integer TFicheCPChoixColonne::NiveauCumul(const String& ANom) const {
  if (!FColonnesCumulees.contains(ANom)) return 0;
  if (FCumulsLibres) return Integer(FColonnesCumulees.indexOf(ANom)) + 1;
  const Integer Rang = FTransfert ? FTransfert->GetDestination().IndexDe(Element(ANom)) + 1 : 0;
  return Rang >= 1 && Rang <= FNombreCumuls ? Rang : 0;
}

// In block mode the grouping columns are the leading shown ones, up to the first that can't group.
// With A and B groupable, C not, and a count of 3, the result is A and B. In free mode they may
// lie anywhere, those already marked Cumulee being taken first.
void TFicheCPChoixColonne::RecalculerColonnesCumulees() {
  FColonnesCumulees.clear();
  for (const String& Nom : FOrdreColonnes) {
    if (FColonnesCumulees.size() >= FNombreCumuls) break;
    if (!EstAffichee(Nom)) continue;
    const TypeDescriptifColonne& Descriptif = DescripteurDe(Nom);
    if (FCumulsLibres) {
      if (Descriptif.Cumulee) FColonnesCumulees << Nom;
    } else if (Descriptif.Cumulable) {
      FColonnesCumulees << Nom;
    } else {
      break;
    }
  }
  if (FCumulsLibres) {
    // Fills the levels still free with other groupable columns, in order. With A, B and C shown
    // and groupable, C alone marked and a count of 2, the result is C then A.
    for (const String& Nom : FOrdreColonnes) {
      if (FColonnesCumulees.size() >= FNombreCumuls) break;
      if (EstAffichee(Nom) && DescripteurDe(Nom).Cumulable && !FColonnesCumulees.contains(Nom))
        FColonnesCumulees << Nom;
    }
  } else if (FColonnesCumulees.size() < FNombreCumuls) {
    // Block mode lowers the count to the columns really found, 3 to 2 in the case above, and shows
    // it in the combo box. Free mode keeps the requested count.
    FNombreCumuls = Integer(FColonnesCumulees.size());
    AfficherNombreCumuls();
  }
}

void TFicheCPChoixColonne::AfficherNombreCumuls() {
  // The combo box starts at 0 or 1 according to FAvecZeroCumul, so a count of 2 is at index 2 or
  // 1.
  CBNombresCumuls->SetItemIndex(FNombreCumuls - (FAvecZeroCumul ? 0 : 1));
}

// Accepts the chosen count only if the shown columns can carry it. With A groupable, B not and C
// groupable, a count of 2 is refused in block mode, where the first two must group, and accepted
// in free mode, where any two will do.
void TFicheCPChoixColonne::CBNombresCumulsChange() {
  const Integer Index = CBNombresCumuls->GetItemIndex();
  if (Index < 0) return;
  const Integer Nombre = Index + (FAvecZeroCumul ? 0 : 1);
  QStringList Affichees;
  for (const String& Nom : FOrdreColonnes)
    if (EstAffichee(Nom)) Affichees << Nom;
  bool Accepte;
  if (FCumulsLibres) {
    Accepte = std::count_if(Affichees.cbegin(), Affichees.cend(),
                            [this](const String& ANom) { return DescripteurDe(ANom).Cumulable; }) >= Nombre;
  } else {
    // The size is tested first, since cbegin() + Nombre would otherwise run past the end of the
    // list.
    Accepte = Affichees.size() >= Nombre &&
              std::all_of(Affichees.cbegin(), Affichees.cbegin() + Nombre,
                          [this](const String& ANom) { return DescripteurDe(ANom).Cumulable; });
  }
  if (!Accepte) {
    // FNombreCumuls hasn't changed yet, so this puts the previous count back in the combo box
    // before the message appears.
    AfficherNombreCumuls();
    AfficherErreur(FicheCP_ChoixColonne_RS_ProblemeCumul.Chaine(),
                   FicheCP_ChoixColonne_RS_ModificationImpossible.Chaine());
    return;
  }
  FNombreCumuls = Nombre;
  RecalculerColonnesCumulees();
  FTransfert->Actualiser();
  FTransfert->Invalidate();
}

// Tells the dialog's own listener, then the decorator if it follows changes, passing it the shown
// names in destination order.
void TFicheCPChoixColonne::SignalerChangement() {
  if (FSurChangement) FSurChangement(this);
  if (FDecorateur && FDecorateur->SuitLesChangements())
    FDecorateur->SurChangement(GetNomsAffiches().GetCopieTableau(), FNombreCumuls);
}

// ADe and AVers are positions from 0, and their difference is applied to each selected row; one
// row that can't move refuses the whole move. Free mode has no block to protect and accepts any
// move.
bool TFicheCPChoixColonne::PeutDeplacer(Integer ADe, Integer AVers) {
  if (FCumulsLibres) return true;
  const Integer Decalage = AVers - ADe;
  const TypeListe<Cardinal> Destination = FTransfert->GetDestination();
  for (const Cardinal Ligne : FTransfert->GetSelectionDestination().GetCopieTableau()) {
    if (Ligne < 1 || Integer(Ligne) > Destination.Nombre) return false;
    const String Nom = NomElement(Destination.GetElement(Integer(Ligne) - 1));
    const TypeDescriptifColonne& Descriptif = DescripteurDe(Nom);
    if (EstImmobile(Descriptif)) return false;
    // Back to a position from 0: row 2 moved up by one gives 2 - 1 - 1 = 0.
    const Integer Cible = Integer(Ligne) + Decalage - 1;
    if (Cible < 0 || Cible >= Destination.Nombre) return false;
    if (ADe != AVers && EstImmobile(DescripteurDe(NomElement(Destination.GetElement(Cible))))) return false;
    // A column that cannot group would take a grouping place.
    if (!FAvecZeroCumul && !Descriptif.Cumulable && Cible < FNombreCumuls) return false;
    // A grouping column leaving the block lets the next column in, which must be able to group.
    if (FColonnesCumulees.contains(Nom) && Cible >= FNombreCumuls && FNombreCumuls < Destination.Nombre &&
        !DescripteurDe(NomElement(Destination.GetElement(FNombreCumuls))).Cumulable)
      return false;
  }
  return true;
}

// Decides whether a column may change sides. Columns that don't group pass freely unless they are
// ToujoursVisible or FixedRight. For a grouping one, the columns after it are scanned for a shown,
// groupable one that isn't grouping yet and isn't selected.
bool TFicheCPChoixColonne::PeutPasser(Cardinal AElement, TypeRequete ARequete) {
  const TypeDescriptifColonne* const Descriptif = Descripteur(AElement);
  if (!Descriptif || Descriptif->ToujoursVisible || Descriptif->FixedRight) return false;
  if (FNombreCumuls <= 0 || !FColonnesCumulees.contains(Descriptif->Nom)) return true;
  // A grouping column leaves only when a following column can take its level.
  const QStringList Selection = NomsSelectionnes();
  // K counts the levels to fill: this column's and those of the grouping columns after it. J
  // counts the shown groupable columns after it that aren't selected. With A and B grouping and C
  // groupable, asking for A gives K = 2, J = 1 at B, then J = 2 at C, so C can take over and A may
  // go.
  Integer K = 1;
  Integer J = 0;
  String Dernier;
  bool Fin = true;
  for (qsizetype Position = FOrdreColonnes.indexOf(Descriptif->Nom) + 1; Position < FOrdreColonnes.size(); ++Position) {
    const String& Nom = FOrdreColonnes.at(Position);
    // Recorded before the test on display, so after a complete scan it is the last column of the
    // order, even a hidden one.
    Dernier = Nom;
    if (!EstAffichee(Nom)) continue;
    const TypeDescriptifColonne& Suivante = DescripteurDe(Nom);
    if (!Suivante.Cumulable) {
      Fin = false;
      break;
    }
    const bool Cumulee = FColonnesCumulees.contains(Nom);
    const bool Selectionnee = Selection.contains(Nom);
    if (Cumulee) ++K;
    if (!Selectionnee) ++J;
    if (!Cumulee && !Selectionnee && K <= J) {
      Fin = false;
      break;
    }
  }
  // Refuses when nothing follows the column, or when the scan stopped on a column that can't
  // group: with A grouping and B not groupable right after it, A stays.
  if (Dernier.isEmpty() || !DescripteurDe(Dernier).Cumulable) return false;
  // The scan reached the end without finding a replacement. The last column may still serve if it
  // is shown and not grouping, but not if the request covers the selection and that column is part
  // of it, for it would leave as well.
  if (Fin && (K < J || !EstAffichee(Dernier) || FColonnesCumulees.contains(Dernier) ||
              (EstRequeteSelection(ARequete) && Selection.contains(Dernier))))
    return false;
  return true;
}

// Makes the same move twice, in the destination and in FOrdreColonnes, whose positions differ
// because of hidden columns. With A, hidden X, then B, moving B onto A goes from 1 to 0 in the
// destination and from 2 to 0 in the order, giving B, A, X.
void TFicheCPChoixColonne::DeplacerElement(Cardinal AElement, Cardinal AAutre) {
  if (FOrdreFige) return;
  const TypeListe<Cardinal> Destination = FTransfert->GetDestination();
  FTransfert->DeplacerDestination(Destination.IndexDe(AElement), Destination.IndexDe(AAutre));
  const String Nom = NomElement(AElement);
  FOrdreColonnes.move(FOrdreColonnes.indexOf(Nom), FOrdreColonnes.indexOf(NomElement(AAutre)));
  SignalerChangement();
  if (DescripteurDe(Nom).Cumulable) RecalculerColonnesCumulees();
}

// Copies the side each column ended up on into its Visible flag, which ConstruireTransfert reads
// when it fills the transfer again.
void TFicheCPChoixColonne::ApresPassage(std::span<const Cardinal> AElements) {
  for (const Cardinal Element : AElements) {
    const String Nom = NomElement(Element);
    // The test keeps the index operator from creating an empty descriptor for an unknown name.
    if (FDescripteurs.contains(Nom)) FDescripteurs[Nom].Visible = EstAffichee(Nom);
  }
}

void TFicheCPChoixColonne::SetOnLargeursParDefaut(TNotifyEvent AEvenement) {
  BtnLargeursParDefaut->SetVisible(true);
  BtnLargeursParDefaut->OnClick = std::move(AEvenement);
}

// A null decorator is ignored and the present one kept. Its panel, if any, becomes a child of the
// dialog and is ordered against the footer or the grouping box according to its alignment.
void TFicheCPChoixColonne::SetDecorateur(const IRef<IDecorateurChoixColonne>& ADecorateur) {
  if (!ADecorateur) return;
  FDecorateur = ADecorateur;
  TControl* const Panneau = FDecorateur->GetPanneau();
  if (!Panneau) return;
  Panneau->SetParent(this);
  if (Panneau->GetAlign() == TAlign::alBottom)
    OrdonnerControlesAlignes({PanelPiedDePage, Panneau});
  else if (Panneau->GetAlign() == TAlign::alTop)
    OrdonnerControlesAlignes({GB_DefinitionCumul, Panneau});
}

void TFicheCPChoixColonne::LibererDecorateur() {
  if (!FDecorateur) return;
  // The panel is detached while the decorator can still be asked for it, and only if it still
  // belongs to this dialog.
  if (TControl* const Panneau = FDecorateur->GetPanneau(); Panneau && Panneau->GetParent() == this)
    Panneau->SetParent(nullptr);
  FDecorateur = nullptr;
}

// Prepares a new ConstruireAffichage. FListeNoms is left as it is, since that method rebuilds it;
// until then Descripteur finds no descriptor for the old numbers and returns null.
void TFicheCPChoixColonne::Vider() {
  FDescripteurs.clear();
  FOrdreColonnes.clear();
  FOrdreFige = false;
  if (FTransfert) FTransfert->SetOnMoveItem([this](TObject*, Cardinal A, Cardinal B) { DeplacerElement(A, B); });
}

// To be called before ConstruireAffichage, because ChargerDescripteurs reads both values. The key
// is the IndexSurcolonne carried by the sub-columns.
void TFicheCPChoixColonne::SetSurcolonnes(const QHash<Integer, TypeDescriptifColonne>& ASurcolonnes, bool AActif) {
  FSurcolonnes = ASurcolonnes;
  FAvecSurcolonnes = AActif;
}

// Lists shown and hidden columns in dialog order and returns how many are shown.
Integer TFicheCPChoixColonne::GetColonnes(QList<TypeColonneChoisie>& AColonnes) {
  AColonnes.clear();
  Integer Affichees = 0;
  for (const String& Nom : FOrdreColonnes) {
    const bool Affichee = EstAffichee(Nom);
    AColonnes.append({Nom, Affichee});
    if (Affichee) ++Affichees;
  }
  return Affichees;
}

TypeListe<String> TFicheCPChoixColonne::GetNomsAffiches() {
  TypeListe<String> Noms;
  if (!FTransfert) return Noms;
  for (const Cardinal Element : FTransfert->GetDestination().GetCopieTableau())
    Noms.Ajouter(NomElement(Element));
  return Noms;
}

// Gives the result of the dialog as copies, leaving FDescripteurs unchanged. Super-columns are
// replaced by their sub-columns, and ranks run from 1 without a gap across both kinds.
std::vector<TypeDescriptifColonne> TFicheCPChoixColonne::GetDescriptifs() {
  std::vector<TypeDescriptifColonne> Resultat;
  Integer Rang = 0;
  for (const String& Nom : FOrdreColonnes) {
    const TypeDescriptifColonne& Descriptif = DescripteurDe(Nom);
    const bool Affichee = EstAffichee(Nom);
    const bool Cumulee = FColonnesCumulees.contains(Nom);
    if (FAvecSurcolonnes && !Descriptif.Souscolonnes.empty()) {
      bool PremiereCumulable = true;
      for (TypeDescriptifColonne Souscolonne : Descriptif.Souscolonnes) {
        Souscolonne.Rang = ++Rang;
        Souscolonne.Visible = Affichee;
        // A grouping super-column passes its level to its first groupable sub-column alone. After
        // a column A, a grouping S with S1 not groupable and S2 and S3 groupable gives ranks 2, 3
        // and 4, and just S2 is marked.
        Souscolonne.Cumulee = Cumulee && PremiereCumulable && Souscolonne.Cumulable;
        if (Souscolonne.Cumulable) PremiereCumulable = false;
        Resultat.push_back(std::move(Souscolonne));
      }
      continue;
    }
    TypeDescriptifColonne Copie = Descriptif;
    Copie.Rang = ++Rang;
    Copie.Visible = Affichee;
    Copie.Cumulee = Cumulee;
    Resultat.push_back(std::move(Copie));
  }
  return Resultat;
}

Integer TFicheCPChoixColonne::ShowModal() { return TCustomForm::ShowModal(); }

void TFicheCPChoixColonne::ZvSkinFormClose() {
  if (FTransfert) FTransfert->SupprimerColonnes();
}

// Works from top to bottom: the height of the HTML text depends on the current width, the combo
// box goes under the text, and the box is then fitted around both.
void TFicheCPChoixColonne::ZvSkinFormPostResize() {
  TRect Document;
  HTMLViewerDefinitionCumuls->CalculerRectDocument(Document, HTMLViewerDefinitionCumuls->Width());
  HTMLViewerDefinitionCumuls->SetHeight(Document.Height());
  const Integer Gauche = AdapterDPIEcran(Marge);
  const Integer Haut = HTMLViewerDefinitionCumuls->Top() + HTMLViewerDefinitionCumuls->Height() + Gauche;
  LabelNombreCumuls->SetLeft(Gauche);
  CBNombresCumuls->SetBounds(LabelNombreCumuls->Left() + LabelNombreCumuls->Width() + Gauche, Haut,
                             CBNombresCumuls->Width(), CBNombresCumuls->Height());
  // Centres the label on the combo box: heights of 24 and 16 put it 4 lower.
  LabelNombreCumuls->SetTop(Haut + (CBNombresCumuls->Height() - LabelNombreCumuls->Height()) / 2);
  // Height minus ClientHeight is the box's own frame and caption, added to the content.
  GB_DefinitionCumul->SetHeight(Haut + CBNombresCumuls->Height() + Gauche + GB_DefinitionCumul->Height() -
                                GB_DefinitionCumul->ClientHeight());
}

TFicheCPChoixColonneDynamique::TFicheCPChoixColonneDynamique(
    TComponent* AOwner, std::span<const IRef<IUtilitaireAffichageColonneDynamique>> AUtilitaires)
    : TFicheCPChoixColonne(AOwner), FUtilitaires(AUtilitaires.begin(), AUtilitaires.end()) {
  // The utilities are started before the loop below asks for their current values and labels.
  for (const IRef<IUtilitaireAffichageColonneDynamique>& Utilitaire : FUtilitaires)
    Utilitaire->Demarrer();
  PanelUtilitaires = NouveauPanneau(this, TAlign::alTop);
  const Integer Ecart = AdapterDPIEcran(EcartUtilitaires);
  std::vector<TControl*> Lignes;
  Integer Hauteur = 0;
  for (qsizetype Index = 0; Index < FUtilitaires.size(); ++Index) {
    IUtilitaireAffichageColonneDynamique& Utilitaire = *FUtilitaires.at(Index);
    const Integer Valeur = Utilitaire.GetValeurCourante();
    // FValeurs and FCombos get one entry per utility, even for one without a label, which has a
    // null combo box. ChoisirValeur depends on this, as it uses the same index for FUtilitaires
    // and FValeurs.
    FValeurs << Valeur;
    const String Libelle = Utilitaire.GetLibelle();
    if (Libelle.isEmpty()) {
      FCombos << nullptr;
      continue;
    }
    TZvSkinPanel* const Ligne = NouveauPanneau(PanelUtilitaires, TAlign::alTop);
    Ligne->SetAlignWithMargins(true);
    Ligne->Margins() = TMargins{AdapterDPIEcran(Marge), Ecart, 0, 0};
    TZvLabel* const Etiquette = NouveauLibelle(Ligne, Libelle, this);
    Etiquette->SetAlign(TAlign::alLeft);
    Etiquette->SetLayout(TTextLayout::tlCenter);
    Etiquette->SetAlignWithMargins(true);
    Etiquette->Margins() = TMargins{0, 0, Ecart, 0};
    auto* const Combo = NouveauAligne<TZvComboBox>(Ligne, TAlign::alLeft, this);
    Combo->SetStyle(TComboBoxStyle::csDropDownList);
    QStringList Nombres;
    for (Integer Nombre = 0; Nombre <= Utilitaire.GetValeurMax(); ++Nombre)
      Nombres << String::number(Nombre);
    Combo->SetItems(Nombres);
    // The items start at 0, so index and value are the same number. OnChange is set afterwards, so
    // the initial choice doesn't go through ChoisirValeur.
    Combo->SetItemIndex(Valeur);
    Combo->OnChange = [this, Index, Combo](TObject*) { ChoisirValeur(Index, Combo->GetItemIndex()); };
    Ligne->SetHeight(Combo->Height());
    Hauteur += Ligne->Height() + Ecart;
    Lignes.push_back(Ligne);
    FCombos << Combo;
  }
  OrdonnerControlesAlignes(Lignes);
  PanelUtilitaires->SetHeight(Hauteur);
  OrdonnerControlesAlignes({PanelUtilitaires, GB_DefinitionCumul});
  // The button already closes the dialog through its modal result; this also has each utility
  // cancel.
  BtnAnnuler->OnClick = [this](TObject*) {
    for (const IRef<IUtilitaireAffichageColonneDynamique>& Utilitaire : FUtilitaires)
      Utilitaire->Annuler();
  };
}

// Compares the new value with the one last applied. The names given by GetNomsColonnes for the new
// value are added when it rises and taken out when it falls. A negative index, meaning no choice,
// is ignored, as is a call made before the transfer exists.
void TFicheCPChoixColonneDynamique::ChoisirValeur(qsizetype AIndex, Integer AValeur) {
  if (AValeur < 0 || !GetTransfert()) return;
  IUtilitaireAffichageColonneDynamique& Utilitaire = *FUtilitaires.at(AIndex);
  const Integer Courante = FValeurs.at(AIndex);
  if (AValeur > Courante) {
    for (const String& Nom : Utilitaire.GetNomsColonnes(AValeur))
      AjouterColonne(TypeDescriptifColonne::Create(Nom, Utilitaire.GetTitreCourt(Nom), Utilitaire.GetTitreLong(Nom),
                                                   Utilitaire.GetHintTitreParDefaut(Nom),
                                                   Utilitaire.EstToujoursVisible(Nom), false, false, 0, 0));
  } else if (AValeur < Courante) {
    for (const String& Nom : Utilitaire.GetNomsColonnes(AValeur))
      RetirerColonne(Nom);
  }
  // Stored after the comparison, to serve as the starting point of the next change.
  FValeurs[AIndex] = AValeur;
  ApresChangementColonnes();
}

IRef<IFicheCPChoixColonne> TInstanciateurFicheCPColonne::CreerFiche(TWinControl* AOwner) {
  return IRef<IFicheCPChoixColonne>(static_cast<IFicheCPChoixColonne*>(new TFicheCPChoixColonne(AOwner)));
}

IRef<IFicheCPChoixColonne> TInstanciateurFicheCPColonne::CreerFicheDynamique(
    TWinControl* AOwner, std::span<const IRef<IUtilitaireAffichageColonneDynamique>> AUtilitaires) {
  // The cast selects the interface part of the new dialog, from which the reference is built.
  return IRef<IFicheCPChoixColonne>(
      static_cast<IFicheCPChoixColonne*>(new TFicheCPChoixColonneDynamique(AOwner, AUtilitaires)));
}

IRef<IInstanciateurFicheChoixColonne> TInstanciateursServicesListe::GetInstanciateurFicheChoixColonne() {
  return IRef<IInstanciateurFicheChoixColonne>(Creer<TInstanciateurFicheCPColonne>());
}
