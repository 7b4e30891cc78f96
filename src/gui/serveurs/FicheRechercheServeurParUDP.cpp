/*
 * Shows the servers that answer a UDP search in a grid and lets the user pick one. The search
 * object holds the servers and the parameters in use; the grid holds only a row count and a
 * selection, and its columns call back into the window to paint. A timer relaunches the search,
 * and each change in the servers leads to Rafraichir, which finds the selected server again.
 * Changing the port or the advanced settings restarts the search with new parameters. Demarrer
 * must be called once the window is built, since the constructor sends nothing.
 */
#include "gui/serveurs/FicheRechercheServeurParUDP.h"

#include "noyau/systeme/PortsTcp.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "graphisme/dessin/EcritureTexteRect.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "gui/serveurs/FicheParametrageRechercheUDP.h"
#include "noyau/types/Couleurs.h"
#include "vcl/formes/Application.h"
#include "application/I_MessageSimple.h"
#include "vcl/systeme/Timer.h"

#include <QApplication>

#include <algorithm>

namespace {

// The client area as designed at 96 DPI.
constexpr Integer LargeurClient = 700;
constexpr Integer HauteurClient = 320;
constexpr Integer HauteurBandeau = 30;
constexpr Integer HauteurBarreBoutons = 28;
constexpr Integer LargeurBouton = 90;
constexpr Integer LargeurEditPort = 60;
constexpr Integer Marge = 5;
constexpr TypeCodeChar GlypheParametrage = 61459;
// RGB 255, 128, 0.
constexpr TColor clOrange = 0x0080FF;

// What is fixed for a column. Titre points to the resource, so the text is fetched at each use.
struct TDescriptionColonne {
  const char16_t* Nom;
  const TChaineRessource* Titre;
  Integer Largeur;
  // The title's inset on each side.
  Integer RetraitTitre;
};

// The table is indexed by the enumerator's value, so its rows must stay in the order of
// TypeColonneServeurUDP, and a new column needs its row at the matching place.
const TDescriptionColonne& Description(TypeColonneServeurUDP AColonne) {
  static const TDescriptionColonne Descriptions[] = {
      {u"NomPoste", &FicheRechercheServeurParUDP_RS_Poste, 180, 5},
      {u"AdresseIp", &FicheRechercheServeurParUDP_RS_AdresseIp, 180, 3},
      {u"PortTcp", &FicheRechercheServeurParUDP_RS_PortTcp, 60, 3},
      {u"NomBase", &FicheRechercheServeurParUDP_RS_NomBase, 180, 3},
      {u"Version", &FicheRechercheServeurParUDP_RS_Version, 180, 3},
  };
  return Descriptions[Byte(AColonne)];
}

// The same name is given to the column at its creation and used later to find it in the list, for
// its width and its position.
String NomColonne(TypeColonneServeurUDP AColonne) { return String::fromUtf16(Description(AColonne).Nom); }

}  // namespace

// Makes characters that would not show, or would disturb the line, readable in a received name: a
// line feed between A and B gives A<U+000A>B, and a right-to-left override gives <U+202E> instead
// of reordering the text. Ordinary spaces pass unchanged. The walk is by code point, so a
// character stored as two UTF-16 units is judged whole.
String TexteRecuVisible(const String& ANom) {
  String Resultat;
  Resultat.reserve(ANom.size());
  for (const char32_t Point : ANom.toUcs4()) {
    switch (QChar::category(Point)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      // Short codes are padded to four digits and longer ones keep their length: 9 gives <U+0009>,
      // E0001 gives <U+E0001>.
      Resultat += u"<U+"_s + String::number(Point, 16).toUpper().rightJustified(4, u'0') + u'>';
      break;
    default: Resultat += String::fromUcs4(&Point, 1);
    }
  }
  return Resultat;
}

// The column keeps a reference to the window and paints through it, so it must not be used after
// the window is gone. The full and the short title are the same text.
TInfoColonneListeServeursUDP::TInfoColonneListeServeursUDP(TFicheRechercheServeurParUDP& AFiche,
                                                           TypeColonneServeurUDP AColonne)
    : FFiche(AFiche), FColonne(AColonne) {
  const TDescriptionColonne& LDescription = Description(AColonne);
  const String Titre = LDescription.Titre->Chaine();
  CreateTitre(NomColonne(AColonne), Titre, Titre, LDescription.Largeur, String(), false, nullptr);
  SetEditable(false);
}

void TInfoColonneListeServeursUDP::DessinerCellule(Integer, Integer ARow, TRect& ARect, TListKivDrawState AState) {
  FFiche.DessinerCellule(FColonne, ARow, ARect, AState);
}

void TInfoColonneListeServeursUDP::DessinerCelluleTitre(Integer, Integer, TRect& ARect, TListKivDrawState AState) {
  FFiche.DessinerTitre(FColonne, ARect, AState);
}

// Builds the search and the controls without starting anything: the search waits for Demarrer and
// the timer is off. The callbacks are in place by then, so the first answers already reach the
// grid.
TFicheRechercheServeurParUDP::TFicheRechercheServeurParUDP(TComponent* AOwner, IInformationApplication* AConsole,
                                                           const TypeReglagesRechercheUDP& AReglages,
                                                           const TypeParametresRechercheUDPClient& AParametres,
                                                           const TypeParametresRechercheUDPClient& ADefauts,
                                                           const String& ACaptionChoisir)
    : TZvSkinForm(AOwner),
      FDefauts(ADefauts),
      FRecherche(std::make_unique<TRechercheServeursUDP>(AConsole, AReglages.Criteres, AParametres)),
      FLabelInstruction(new TZvLabel(this)),
      FEditPort(new TZvEdit(this)),
      FBoutonParametrage(new TZvFlatBoutonImage(this)),
      FListe(new TZvSkinListe(this)),
      FBtnChoisir(new TZvButton(this)),
      FBtnFermer(new TZvButton(this)),
      FTimer(new TTimer(this)) {
  SetName(u"FicheRechercheServeurParUDP"_s);
  SetPosition(TPosition::poMainFormCenter);
  SetCaption(AReglages.Titre.isEmpty() ? FicheRechercheServeurParUDP_RS_Titre.Chaine() : AReglages.Titre);
  // SetBounds takes the outer size, so the frame, which is the outer size less the client size, is
  // added to the wanted client area.
  SetBounds(Left(), Top(), AdapterDPIEcran(LargeurClient) + Width() - ClientWidth(),
            AdapterDPIEcran(HauteurClient) + Height() - ClientHeight());

  auto* const Bandeau = new TZvSkinPanel(this);
  Bandeau->SetParent(this);
  Bandeau->SetAlign(TAlign::alTop);
  Bandeau->SetHeight(AdapterDPIEcran(HauteurBandeau));
  FLabelInstruction->SetParent(Bandeau);
  FLabelInstruction->SetCaption(AReglages.Instruction.isEmpty() ? FicheRechercheServeurParUDP_RS_Instruction.Chaine()
                                                                : AReglages.Instruction);
  FEditPort->SetParent(Bandeau);
  FEditPort->SetWidth(AdapterDPIEcran(LargeurEditPort));
  FBoutonParametrage->SetParent(Bandeau);
  FBoutonParametrage->SetPelmFontGlyphe(GlypheParametrage, clNone);
  FBoutonParametrage->SetHint(FicheRechercheServeurParUDP_RS_Parametrage.Chaine());
  FBoutonParametrage->SetShowHint(true);
  FBoutonParametrage->OnClick = [this](TObject*) { Parametrer(); };
  // The edit 5 pixels right of the instruction, the settings button 5 pixels right of the edit.
  const Integer Ecart = AdapterDPIEcran(Marge);
  // The positions follow from the widths, so the caption and the edit's width are set earlier.
  // Unscaled, with an instruction 200 wide, the edit starts at 5 + 200 + 5 = 210 and the button at
  // 210 + 60 + 5 = 275.
  FLabelInstruction->SetLeft(Ecart);
  FEditPort->SetLeft(FLabelInstruction->Left() + FLabelInstruction->Width() + Ecart);
  FBoutonParametrage->SetLeft(FEditPort->Left() + FEditPort->Width() + Ecart);
  for (TControl* const Controle : std::initializer_list<TControl*>{FLabelInstruction, FEditPort, FBoutonParametrage})
    Controle->SetTop((Bandeau->Height() - Controle->Height()) / 2);

  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetParent(this);
  PanelBoutons->SetAlign(TAlign::alBottom);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  // Right-aligned: the first one placed is the rightmost.
  for (TZvButton* const Bouton : {FBtnFermer, FBtnChoisir}) {
    Bouton->SetParent(PanelBoutons);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
  }
  FBtnChoisir->SetCaption(ACaptionChoisir);
  FBtnChoisir->SetDefault(true);
  // The button closes the window by itself; what keeps an unsuitable server from being chosen is
  // its enabled state, kept by MettreAJourBoutonChoisir.
  FBtnChoisir->SetModalResult(mrOk);
  FBtnFermer->SetCaption(FicheRechercheServeurParUDP_RS_Fermer.Chaine());
  FBtnFermer->SetCancel(true);
  FBtnFermer->SetModalResult(mrCancel);

  FListe->SetParent(this);
  FListe->SetAlign(TAlign::alClient);
  FListe->SetEditable(false);
  FListe->SetFixedCols(0);
  CreerColonnes(AReglages.AvecNomBase);
  FListe->SetNombreLignes(0);
  // Keeps FSelection in step with the grid, which Rafraichir relies on once the rows have moved.
  FListe->SurSelectionChangee = [this](TObject*) { MettreAJourBoutonChoisir(); };
  FListe->GetListe()->OnDblClick = [this](TObject*) { ListeDblClick(); };
  FListe->OnResize = [this](TObject*) { AjusterColonnePoste(); };

  FEditPort->SetText(PortTcpEnChaine(AParametres.PortUDP));
  FEditPort->OnExit = [this](TObject*) { SortiePort(); };
  FRecherche->SurServeursChanges = [this] { Rafraichir(); };
  // Switched off before the interval is set, so that no tick comes before Demarrer.
  FTimer->SetEnabled(false);
  FTimer->SetInterval(IntervalleRechercheUDP);
  FTimer->OnTimer = [this](TObject*) { Relancer(); };
  // With no row yet, this leaves the choose button disabled.
  MettreAJourBoutonChoisir();
  AjusterColonnePoste();
}

// The sockets close before the controls that show their rows.
TFicheRechercheServeurParUDP::~TFicheRechercheServeurParUDP() { FRecherche.reset(); }

// AParametres takes the search's parameters even when the user cancels, so a port changed in the
// window is kept. It stays as it was only when the start fails. AServeur is written only when the
// window is validated with one server selected.
bool TFicheRechercheServeurParUDP::RechercherServeurParUDP(TypeParametresRechercheUDPClient& AParametres,
                                                           const TypeParametresRechercheUDPClient& ADefauts,
                                                           IInformationApplication* AConsole,
                                                           const TypeReglagesRechercheUDP& AReglages,
                                                           const String& ACaptionChoisir,
                                                           TypeAffichageServeurUDP& AServeur) {
  const TPossede<TFicheRechercheServeurParUDP> Fiche(new TFicheRechercheServeurParUDP(
      Application().GetMainForm(), AConsole, AReglages, AParametres, ADefauts, ACaptionChoisir));
  try {
    Fiche->Demarrer();
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), String());
    return false;
  }
  const bool Choisi = Fiche->ShowModal() == mrOk && Fiche->GetServeurSelectionne(AServeur);
  AParametres = Fiche->Recherche().Parametres();
  return Choisi;
}

void TFicheRechercheServeurParUDP::Demarrer() {
  // The timer follows the start: if the start raises, no tick will relaunch a search that is not
  // running.
  FRecherche->Demarrer();
  FTimer->SetEnabled(true);
}

void TFicheRechercheServeurParUDP::Relancer() {
  SansMinuterie([this] { FRecherche->Relancer(); });
}

// Answers true only for exactly one selected row that still has a server. AServeur receives a
// copy, and keeps its former value when the answer is false.
bool TFicheRechercheServeurParUDP::GetServeurSelectionne(TypeAffichageServeurUDP& AServeur) {
  TNorvikListe* const Grille = FListe->GetListe();
  if (Grille->GetNombreLignesSelectionnees() != 1) return false;
  // The grid numbers selected rows from 1 and the search numbers displayed servers from 0, so row
  // 1 is server 0.
  const TypeAffichageServeurUDP* const Serveur =
      FRecherche->Serveurs().AfficheEn(Integer(Grille->GetLigneSelectionnee(1)) - 1);
  if (!Serveur) return false;
  AServeur = *Serveur;
  return true;
}

void TFicheRechercheServeurParUDP::DessinerCellule(TypeColonneServeurUDP AColonne, Integer ARow, const TRect& ARect,
                                                   TListKivDrawState AState) {
  // ARow counts the title rows: with one of them, row 1 shows server 0. A row without a server
  // gets the background only.
  const TypeAffichageServeurUDP* const Serveur = FRecherche->Serveurs().AfficheEn(ARow - FListe->GetFixedRows());
  TCanvas& Canvas = FListe->GetCanvasDessin();
  Canvas.Brush().SetColor(FListe->GetCouleurFond(AState));
  if (!Serveur) {
    Canvas.FillRect(ARect);
    return;
  }
  const bool Indetermine = Serveur->GenreProduit == TypeProduitNorvik::PZV_NONASSIGNE;
  if (Indetermine) Canvas.Font().SetStyle(Canvas.Font().GetStyle() + TFontStyles{TFontStyle::fsItalic});
  const Integer Retrait = AdapterDPIEcran(Marge);
  const Integer Haut = AdapterDPIEcran(2);
  // When the product is not known, the base and version columns share one text across both cells.
  // The same joined rectangle is painted at the turn of each, so the result does not depend on
  // which is painted first.
  if (Indetermine && (AColonne == TypeColonneServeurUDP::csNomBase || AColonne == TypeColonneServeurUDP::csVersion)) {
    RemplirEtEcrireTexte(Canvas, RectIndetermine(ARow), FicheRechercheServeurParUDP_RS_Indetermine.Chaine(),
                         DT_CENTER | DT_SINGLELINE, Retrait, Haut);
    return;
  }
  if (AColonne == TypeColonneServeurUDP::csVersion) {
    // Only the version's text takes a colour: orange when an update is compulsory, red when the
    // versions or the applications do not go together. Other values keep the font's colour.
    switch (Serveur->VersionCompatible) {
    case TypeCompatibiliteApplications::CA_MiseAJourObligatoire: Canvas.Font().SetColor(clOrange); break;
    case TypeCompatibiliteApplications::CA_VersionsIncompatibles:
    case TypeCompatibiliteApplications::CA_ApplicationsIncompatibles: Canvas.Font().SetColor(clRed); break;
    default: break;
    }
  }
  RemplirEtEcrireTexte(Canvas, ARect, TexteCellule(AColonne, *Serveur), DT_LEFT | DT_SINGLELINE, Retrait, Haut);
}

// Host, base name and version are free text from the server, so they go through TexteRecuVisible
// before being drawn.
String TFicheRechercheServeurParUDP::TexteCellule(TypeColonneServeurUDP AColonne,
                                                  const TypeAffichageServeurUDP& AServeur) {
  switch (AColonne) {
  case TypeColonneServeurUDP::csNomPoste: return TexteRecuVisible(AServeur.Hote);
  case TypeColonneServeurUDP::csAdresseIp: return AServeur.StrAdresseIp;
  case TypeColonneServeurUDP::csPortTcp: return String::number(AServeur.PortTCP);
  case TypeColonneServeurUDP::csNomBase: return TexteRecuVisible(AServeur.NomBase);
  case TypeColonneServeurUDP::csVersion: return TexteRecuVisible(AServeur.StrVersion);
  }
  return String();
}

void TFicheRechercheServeurParUDP::DessinerTitre(TypeColonneServeurUDP AColonne, const TRect& ARect,
                                                 TListKivDrawState AState) {
  TCanvas& Canvas = FListe->GetCanvasDessin();
  Canvas.Brush().SetColor(FListe->GetCouleurFond(AState));
  Canvas.Font().SetStyle(Canvas.Font().GetStyle() + TFontStyles{TFontStyle::fsBold});
  RemplirEtEcrireTexte(Canvas, ARect, Description(AColonne).Titre->Chaine(), DT_CENTER | DT_SINGLELINE,
                       AdapterDPIEcran(Description(AColonne).RetraitTitre), AdapterDPIEcran(2));
}

// The order of the list is the order on screen. Without the base name, the four other columns keep
// their order.
void TFicheRechercheServeurParUDP::CreerColonnes(bool AAvecNomBase) {
  for (const TypeColonneServeurUDP Colonne :
       {TypeColonneServeurUDP::csNomPoste, TypeColonneServeurUDP::csAdresseIp, TypeColonneServeurUDP::csPortTcp,
        TypeColonneServeurUDP::csNomBase, TypeColonneServeurUDP::csVersion})
    if (AAvecNomBase || Colonne != TypeColonneServeurUDP::csNomBase)
      FListe->AjouterColonne(new TInfoColonneListeServeursUDP(*this, Colonne));
}

// Called when the search's servers change. The selection is rebuilt from the server remembered in
// FSelection, not from a row number, since the same row may now show another server.
void TFicheRechercheServeurParUDP::Rafraichir() {
  TXiServeurSignaleUDP& Serveurs = FRecherche->Serveurs();
  // The rows have changed already: the grid's selection no longer names the same server.
  const TypeAffichageServeurUDP Selection = FSelection;
  const bool AvecSelection = FAvecSelection;
  TNorvikListe* const Grille = FListe->GetListe();
  Grille->ViderLignesSelectionnees();
  // The new row count goes in before the selection, because the row to select may not have existed
  // under the old count.
  FListe->SetNombreLignes(Serveurs.NombreAffiche());
  if (AvecSelection) {
    // Address and port together identify the server. If it is now at position 2, row 3 is
    // selected; if it is no longer displayed, the position is negative and nothing is selected.
    const Integer Position = Serveurs.PositionAffichee(Serveurs.Chercher(Selection.StrAdresseIp, Selection.PortTCP));
    if (Position >= 0) Grille->SelectionnerLigne(Cardinal(Position + 1));
  }
  // The content of the rows can change while their number stays the same, so a repaint is asked
  // for in each case.
  FListe->Invalidate();
  MettreAJourBoutonChoisir();
}

// FSelection means something only while FAvecSelection is true, since a failed read leaves the old
// server in it; the test below therefore looks at the flag first. A selected server of an
// incompatible version leaves the button disabled.
void TFicheRechercheServeurParUDP::MettreAJourBoutonChoisir() {
  FAvecSelection = GetServeurSelectionne(FSelection);
  FBtnChoisir->SetEnabled(FAvecSelection && EstServeurUDPSelectionnable(FSelection.VersionCompatible));
}

// Gives the host column the width that the list computes for filling. A width of 0 or less is
// ignored, and an unchanged one is not set again, which spares needless work at each resize.
void TFicheRechercheServeurParUDP::AjusterColonnePoste() {
  const String Poste = NomColonne(TypeColonneServeurUDP::csNomPoste);
  const Integer Largeur = FListe->GetLargeurRemplissageColonneNom(Poste);
  if (Largeur > 0 && Largeur != FListe->GetLargeurColonne(Poste)) FListe->SetLargeurColonne(Poste, Largeur);
}

// Applies a port typed directly in the window. A refused port keeps its text and takes the focus
// back; an accepted one restarts the search only if it differs from the port in use; an empty
// field simply gets the current port again.
void TFicheRechercheServeurParUDP::SortiePort() {
  // Leaving the edit for "Fermer" checks nothing: the window closes.
  const QWidget* const Cible = QApplication::focusWidget();
  if (Cible && (Cible == FBtnFermer || FBtnFermer->isAncestorOf(Cible))) return;
  const String Texte = FEditPort->GetText();
  // A copy of the parameters in use, so that changing the port keeps the multicast groups.
  TypeParametresRechercheUDPClient Parametres = FRecherche->Parametres();
  if (!Texte.trimmed().isEmpty()) {
    Word Port = 0;
    String Message;
    if (!ValiderPortTcpSaisi(Texte, false, {}, Port, Message)) {
      DonnerFocusSiPossible(FEditPort);
      AfficherErreur(Message, String());
      return;
    }
    if (!Message.isEmpty()) AfficherInformation(Message);
    if (Port != Parametres.PortUDP) {
      Parametres.PortUDP = Port;
      Redemarrer(Parametres);
    }
  }
  // The port is read back from the search, so the field shows the port in use, without the blanks
  // that may have been typed.
  FEditPort->SetText(PortTcpEnChaine(FRecherche->Parametres().PortUDP));
}

// Cancelling leaves the search and the field alone. Validating restarts the search even when the
// values are the same.
void TFicheRechercheServeurParUDP::Parametrer() {
  TypeParametresRechercheUDPClient Parametres = FRecherche->Parametres();
  if (!TFicheParametrageRechercheUDP::Parametrer(Parametres, FDefauts)) return;
  FEditPort->SetText(PortTcpEnChaine(Parametres.PortUDP));
  Redemarrer(Parametres);
}

void TFicheRechercheServeurParUDP::Redemarrer(const TypeParametresRechercheUDPClient& AParametres) {
  SansMinuterie([this, &AParametres] { FRecherche->Redemarrer(AParametres); });
}

// Runs the action with the timer as it is; the timer is stopped only while an error is shown. The
// message box handles events while it waits, so a tick could otherwise relaunch the search and
// open a second message over the first. Afterwards the timer returns to its earlier state, and one
// that was off stays off.
void TFicheRechercheServeurParUDP::SansMinuterie(const std::function<void()>& AAction) {
  const bool Active = FTimer->GetEnabled();
  try {
    AAction();
  } catch (const Exception& E) {
    FTimer->SetEnabled(false);
    AfficherErreur(E.Message(), String());
    FTimer->SetEnabled(Active);
  }
}

void TFicheRechercheServeurParUDP::ListeDblClick() {
  // A double click does what the button would do, so it does nothing when the selected server
  // cannot be chosen.
  if (FBtnChoisir->GetEnabled()) SetModalResult(mrOk);
}

// Joins the base and version cells of a row: cells from 420 to 600 and from 600 to 780 give 420 to
// 780. A column that is not visible is skipped, so without the base name the result is the
// version's cell alone.
TRect TFicheRechercheServeurParUDP::RectIndetermine(Integer ARow) {
  TRect Resultat;
  const QList<TAbstractInfoColonneBase*>& Visibles = FListe->GetListe()->ColonnesVisibles();
  for (const TypeColonneServeurUDP Colonne : {TypeColonneServeurUDP::csNomBase, TypeColonneServeurUDP::csVersion}) {
    const qsizetype Col = Visibles.indexOf(FListe->GetInfoColonneNom(NomColonne(Colonne)));
    if (Col < 0) continue;
    const TRect Cellule = FListe->CellRect(Integer(Col), ARow);
    // The first cell is taken as it is. Joined to the empty starting rectangle, it would be
    // stretched to the corner at 0, 0.
    Resultat = Resultat.IsEmpty()
                   ? Cellule
                   : Rect(std::min(Resultat.Left, Cellule.Left), std::min(Resultat.Top, Cellule.Top),
                          std::max(Resultat.Right, Cellule.Right), std::max(Resultat.Bottom, Cellule.Bottom));
  }
  return Resultat;
}
