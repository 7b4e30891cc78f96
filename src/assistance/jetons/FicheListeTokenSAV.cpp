/*
 * Shows the support service's tokens in a list with a tick on each row, for extending or for
 * revoking them according to a flag fixed at construction. The token table is the state that
 * everything shares: the manager fills it when the form is shown, the columns read it and toggle
 * its ticks, and Valider checks it before closing. Closing on OK changes no token by itself; the
 * caller then calls AppliquerChoix, which hands the table back to the manager.
 */
#include "assistance/jetons/FicheListeTokenSAV.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "noyau/assistance/FormatTicketAssistance.h"
#include "application/I_MessageSimple.h"

#include <boost/describe/enum_to_string.hpp>

#include <array>

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurClient = 660;
constexpr Integer HauteurClient = 330;
constexpr Integer HauteurBandeau = 28;
constexpr Integer LargeurBouton = 75;
constexpr Integer LargeurColonne = 125;
constexpr Integer LargeurCoche = 20;
constexpr Integer JoursParDefaut = 5;
// The edit reads its value within both bounds: a maximum of 0 would read 0 days.
constexpr Integer JoursMaximum = 99;
// The check glyph of the icon font, in the title of the check column.
constexpr TypeCodeChar GlypheCoche = 0xF046;

using enum TypeColonneListeTokenSAV;

// One column of the token list, named as its enumeration value.
class TInfoColonneToken final : public TZvInfoColonneClientGraphique {
  NORVIK_CLASSE(TInfoColonneToken, TZvInfoColonneClientGraphique);

public:
  // The column keeps a plain reference to the table, so the table must outlive any drawing or
  // click that reaches the column.
  TInfoColonneToken(TTableAffTokenSAV& ATable, TZvSkinListe* AListe, TypeColonneListeTokenSAV AColonne)
      : FTable(ATable), FColonne(AColonne) {
    // Indexed by the enumeration value, so the entries must follow its order and a new column
    // needs its own slot. The null entry is that of the check column, whose title is a glyph
    // instead of a text.
    static const std::array<const TChaineRessource*, 6> CTitres{nullptr,
                                                                &FicheListeTokenSAV_RS_Genre,
                                                                &FicheListeTokenSAV_RS_Nom,
                                                                &FicheListeTokenSAV_RS_Prenom,
                                                                &FicheListeTokenSAV_RS_Nature,
                                                                &FicheListeTokenSAV_RS_Validite};
    const TChaineRessource* const Titre = CTitres[size_t(AColonne)];
    const String LTitre = Titre ? Titre->Chaine() : String();
    // The column's internal name is the identifier of its enumeration value. The sort handler of
    // the form compares these names to find the column again, so the two must be produced in the
    // same way.
    CreateTitre(AListe, {}, String::fromLatin1(boost::describe::enum_to_string(AColonne, "")), LTitre, LTitre,
                AdapterDPIEcran(AColonne == colCoche ? LargeurCoche : LargeurColonne), String(), true, nullptr);
    if (AColonne != colCoche) return;
    ChaineTypeCol.CreateStd(u"CO"_s, TAlignment::taCenter, String());
    TypeInfoChar Glyphe;
    Glyphe.FCodeChar = GlypheCoche;
    ParametrerPelmFontTitre(Glyphe, TPicTextPosition::ptpCenterPicLeftTxt);
  }

  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    const TypeTokenSAV* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abNil);
    // The table answers null for a number it does not have, and the cell then reports that it has
    // nothing to draw.
    if (!Ligne) return false;
    // Drawn as text: the manager's texts are never markup.
    switch (FColonne) {
    case colCoche:
      AInfosCell.CreateCoche(
          Ligne->Coche ? TypeCocheSelec::csCocheVerteAvecCadre : TypeCocheSelec::csCocheVideAvecCadre, false);
      return true;
    case colGenre: AInfosCell.CreateStd(Ligne->GenreRessource, TAlignment::taLeftJustify, String()); return true;
    case colNom: AInfosCell.CreateStd(Ligne->Nom, TAlignment::taLeftJustify, String()); return true;
    case colPrenom: AInfosCell.CreateStd(Ligne->Prenom, TAlignment::taLeftJustify, String()); return true;
    case colNature: AInfosCell.CreateStd(Ligne->Droits, TAlignment::taLeftJustify, String()); return true;
    case colValidite:
      AInfosCell.CreateDate(Ligne->DateFinValidite, TypeDateTimeFormat{TypeElementDateTimeFormat::dfAnnee4Digits},
                            TDateTime());
      return true;
    }
    return false;
  }

  bool LireEditable() override { return FColonne == colCoche; }
  TypeActionEdition GetActionEdition(Cardinal, Integer) override {
    return FColonne == colCoche ? TypeActionEdition::aeClick : TypeActionEdition::aeAucune;
  }
  // A click ticks or unticks the row, without an entry.
  void AppliquerProcedureEdition(Integer, Integer ARow, TypeToucheDeValidation&, bool& AContinuer) override {
    // Set before the tests, so that no early return leaves the edition going on.
    AContinuer = false;
    if (FColonne != colCoche) return;
    Cardinal Numero = 0;
    // A row's place on screen depends on the sort, so it is turned into the table's article number
    // before the tick changes. A row that stands for no article is ignored.
    if (!KivStringList->GetNumeroArticleLigne(ARow, Numero, false)) return;
    FTable.BasculerCoche(Numero);
    KivStringList->Invalidate();
  }

protected:
  ~TInfoColonneToken() override = default;

private:
  TTableAffTokenSAV& FTable;
  TypeColonneListeTokenSAV FColonne;
};

// A label of a row, placed from its left.
TZvLabel* Libelle(TWinControl* AParent, const String& ACaption) {
  TZvLabel* const Label = NouveauLibelle(AParent, ACaption);
  Label->SetAlign(TAlign::alLeft);
  Label->SetAlignWithMargins(true);
  return Label;
}

}  // namespace

// The table is created before the body runs because the columns made there take a reference to it.
TFicheListeTokenSAV::TFicheListeTokenSAV(TComponent* AOwner, const IRef<IGestionnaireListeTokenSAV>& AGestionnaire,
                                         bool AAugmentation)
    : TZvSkinForm(AOwner),
      FGestionnaire(AGestionnaire),
      FAugmentation(AAugmentation),
      FTable(Creer<TTableAffTokenSAV>()),
      FListe(new TZvSkinListe(this)) {
  SetName(u"FicheListeTokenSAV"_s);
  SetCaption(AAugmentation ? FicheListeTokenSAV_RS_TitreAugmenterTokenSAV.Chaine()
                           : FicheListeTokenSAV_RS_TitreRevoquerTokenSAV.Chaine());
  SetPosition(TPosition::poMainFormCenter);
  SetResizeable(true);
  SetMaximiser(false);
  // Width less ClientWidth is what the frame takes up, and it is added so that the designed size
  // applies to the inside. At 96 DPI, with a frame of 16 pixels in all, 660 gives an outer width
  // of 676.
  SetWidth(AdapterDPIEcran(LargeurClient) + Width() - ClientWidth());
  SetHeight(AdapterDPIEcran(HauteurClient) + Height() - ClientHeight());

  // Bottom up: the buttons, the duration, the ticket; the instructions on top, the list between.
  TZvSkinPanel* const PanelBouton = NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(HauteurBandeau));
  // Right-aligned: the first one placed is the rightmost.
  TZvButton* const Annuler = NouveauBoutonAligne(PanelBouton, FicheListeTokenSAV_RS_Annuler.Chaine(), TAlign::alRight,
                                                 AdapterDPIEcran(LargeurBouton));
  Annuler->SetModalResult(mrCancel);
  Annuler->SetCancel(true);
  // Unlike Annuler, this button has no modal result of its own: a click runs Valider, which closes
  // the form only once the entries pass.
  FBtnValider = NouveauBoutonAligne(PanelBouton, FicheListeTokenSAV_RS_Valider.Chaine(), TAlign::alRight,
                                    AdapterDPIEcran(LargeurBouton), [this](TObject*) { Valider(); });
  FPanelDuree = NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(HauteurBandeau));
  // Left-aligned controls keep their order by position: each one starts where the one before ends.
  TZvLabel* const Avant = Libelle(FPanelDuree, FicheListeTokenSAV_RS_PhraseJour1.Chaine());
  FEditNbJours = new TZvNumericEdit(FPanelDuree);
  FEditNbJours->SetParent(FPanelDuree);
  FEditNbJours->SetLeft(Avant->Left() + Avant->Width());
  FEditNbJours->SetAlign(TAlign::alLeft);
  FEditNbJours->SetAlignWithMargins(true);
  FEditNbJours->SetWidth(AdapterDPIEcran(40));
  FEditNbJours->SetMinValue(1);
  FEditNbJours->SetMaxValue(JoursMaximum);
  FEditNbJours->SetValue(JoursParDefaut);
  Libelle(FPanelDuree, FicheListeTokenSAV_RS_PhraseJour2.Chaine())
      ->SetLeft(FEditNbJours->Left() + FEditNbJours->Width());
  FPanelTicket = NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(HauteurBandeau));
  Libelle(FPanelTicket, FicheListeTokenSAV_RS_NumeroTicket.Chaine());
  FEditTicket = NouveauAligne<TZvEdit>(FPanelTicket, TAlign::alClient);
  FEditTicket->SetAlignWithMargins(true);
  // Both panels are built in either mode and merely hidden for a revocation, so the edits they
  // hold exist whichever way the form was opened.
  for (TZvSkinPanel* const Panel : {FPanelTicket, FPanelDuree})
    Panel->SetVisible(AAugmentation);

  FLabelConsignes = NouveauAligne<TZvLabel>(this, TAlign::alTop);
  FLabelConsignes->SetAlignWithMargins(true);
  if (AAugmentation) {
    FLabelConsignes->SetCaption(FicheListeTokenSAV_RS_ChampObligatoire.Chaine());
    FLabelConsignes->Font().SetStyle(FLabelConsignes->Font().GetStyle() + TFontStyles{TFontStyle::fsItalic});
  } else {
    FLabelConsignes->SetCaption(FicheListeTokenSAV_RS_ConsigneRevocation.Chaine());
  }

  FListe->SetParent(this);
  FListe->SetAlign(TAlign::alClient);
  FListe->SetScrollBars(TScrollStyle::ssVertical);
  FListe->SetFixedRows(1);
  // The ticks are the only change, made by a click in their column.
  FListe->SetKivOptions(TKivOptions{TKivOption::AvecModification});
  // The pointers are not kept here: each column is given the list and attaches its title to it in
  // its constructor. The order of this loop is the order in which the columns are added.
  for (const TypeColonneListeTokenSAV Colonne : {colCoche, colGenre, colNom, colPrenom, colNature, colValidite})
    new TInfoColonneToken(*FTable, FListe, Colonne);
  // A single sort level, which is why the handler below reads the name at position 1 and no other.
  FListe->SetNombreTris(1);
  // This literal must match the identifier of the enumeration value, so renaming colValidite means
  // changing it too.
  FListe->SetNomColonneTri(1, u"colValidite"_s);
  FListe->SetInterfaceur(FTable->GetInterfaceur());
  // Turns the name of the sorted column back into its enumeration value and passes it to the
  // table, then refreshes the list. The table has to get the new sort first, since Actualiser
  // reads its sorted rows. A name that matches no column leaves the table's sort as it was.
  FListe->SurTrierColonnes = [this](TObject*, TypeTrisChanges) {
    const String Nom = FListe->GetNomColonneTri(1);
    for (const TypeColonneListeTokenSAV Colonne : {colCoche, colGenre, colNom, colPrenom, colNature, colValidite})
      if (Nom == String::fromLatin1(boost::describe::enum_to_string(Colonne, ""))) FTable->SetColonneTri(Colonne);
    Actualiser();
  };
  // The manager is asked at display time rather than at construction, so the rows are as recent as
  // the opening of the form, and a further display asks again.
  OnShow = [this](TObject*) { Remplir(); };
}

// The body of a destructor runs before the members are released, and the list, a component owned
// by the form, goes later still, with the base class. Detaching it here keeps it from reaching the
// table through its interface once the table is gone.
TFicheListeTokenSAV::~TFicheListeTokenSAV() { FListe->SetInterfaceur({}); }

void TFicheListeTokenSAV::Remplir() {
  // The second argument is the reverse of the flag: true when the form revokes, false when it
  // extends.
  FGestionnaire->Remplir(*FTable, !FAugmentation);
  FTable->ValiderModifications();
  // Comes last, because it sizes the list from the rows that the table has by then.
  Actualiser();
}

void TFicheListeTokenSAV::Actualiser() {
  // The list does not hold the rows; it is told how many there are and asks the columns for each
  // cell, so the count must be set again after a fill or a sort.
  FListe->SetNombreLignes(FTable->GetNombreLignesTriees());
  FListe->Invalidate();
}

// Stops at the first check that fails, with a message and no modal result, so the form stays open
// with its ticks and entries. The ticks are checked in both modes, the ticket only for an
// extension.
void TFicheListeTokenSAV::Valider() {
  if (FTable->GetNumerosCoches().isEmpty()) {
    AfficherInformation(FicheListeTokenSAV_RS_AucuneCocheSelectionnee);
    return;
  }
  String Message;
  // The flag is tested first, so a revocation never checks the ticket field, which is hidden in
  // that mode. When the format is refused, the check itself supplies the text to show.
  if (FAugmentation && !VerifierFormatNumTicket(FEditTicket->GetText(), String(), true, Message)) {
    AfficherInformation(Message);
    return;
  }
  SetModalResult(mrOk);
}

// Passes the whole table, ticked and unticked rows alike, and checks nothing itself. Call it after
// the form has closed on OK and before it is destroyed, since the table goes with the form.
void TFicheListeTokenSAV::AppliquerChoix() { FGestionnaire->Appliquer(*FTable); }
