/*
 * Shows the tree held by FArbre as a one-column grid whose cells draw themselves. Three
 * coordinates meet here: the node number, the line (its rank among the displayed nodes, from 1)
 * and the grid row, which is the line plus the fixed rows minus 1. The table holds the nodes and
 * their rules, and its OnModification leads to RafraichirLignes, which gives the grid its rows
 * again. Mouse, keyboard, buttons and drags are turned back into node numbers, put to the owner's
 * events, then passed to the table. Between BeginUpdate and EndUpdate the rows are not refreshed
 * and the selection is kept as node numbers.
 */
#include "listes/listes/arbres/ZvTreeviewListe.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "html/ZvDrawHTML.h"
#include "html/ZvHTMLUtils.h"
#include "listes/listes/composant/SaisieTexteDansListe.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "noyau/modele/DictionnaireExtensions.h"

#include "plateforme/Format.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr Integer HauteurLigneArbre = 16;
// Virtual key code of the plus on the numeric keypad, compared with the same AKey as VK_SPACE; the
// plus of the main keyboard has another code and does not create a node.
constexpr Word ToucheAjouter = 0x6B;
constexpr Word ToucheF2 = 0x71;
// Ancestor captions longer than this are cut when the path does not fit.
constexpr Integer LongueurCaptionMax = 12;
// With the three dots added, a cut caption is 9 + 3 = 12 characters, exactly LongueurCaptionMax,
// so it is no longer than the longest caption left whole.
constexpr Integer LongueurCaptionCoupee = 9;
constexpr Integer LongueurCaptionSaisie = 255;

// The caption before its first line break, trimmed; the plain text of an HTML caption.
String CaptionSimple(const TypeTreeNode& ANode) {
  // Tags are removed before the entities are decoded; the other way round, an escaped "&lt;b&gt;"
  // meant as text would turn into a tag and vanish. So "<b>Total</b> net" gives "Total net".
  const String Texte = ANode.HtmlDocument
                           ? DecoderEntitesHtml(String(ANode.Caption).remove(QRegularExpression(u"<[^>]*>"_s)))
                           : ANode.Caption;
  const qsizetype Saut = Texte.indexOf(QRegularExpression(u"[\r\n]"_s));
  return (Saut < 0 ? Texte : Texte.left(Saut)).trimmed();
}

}  // namespace

TInfoColonneTreeList::TInfoColonneTreeList(TZvTreeviewListe* AListe) : FTreeview(AListe) {
  CreateNom(u"0"_s, 0, String());
}

// Rebuilds the options of one row from the list's settings and replaces those in AInfoCumul.
// OnNodeChanging is asked here whether the node can be selected, yes by default, so its handler
// answers a question about a row and not the news of a selection. A number that designates no node
// leaves AInfoCumul as it came.
bool TInfoColonneTreeList::CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfoCumul, TypeInfosCell&) {
  TypeTreeNode Noeud;
  if (!FTreeview->TrouverNoeud(ANumero, Noeud)) return true;
  TypeOptionsCumul Options;
  if (!FTreeview->GetLockButtons()) Options.Include(TypeOptionCumul::ocDeployable);
  const TKivOptions KivOptions = FTreeview->GetKivOptions();
  if (KivOptions.Contient(TKivOption::AvecDragDrop)) Options.Include(TypeOptionCumul::ocDraggable);
  if (KivOptions.Contient(TKivOption::AvecModification)) Options.Include(TypeOptionCumul::ocEditable);
  bool Selectionnable = true;
  if (FTreeview->OnNodeChanging) FTreeview->OnNodeChanging(FTreeview, ANumero, Noeud, Selectionnable);
  if (Selectionnable) Options.Include(TypeOptionCumul::ocSelectionnable);
  AInfoCumul.OptionsCumul = Options;
  AInfoCumul.GestionFlecheSansFils = TypeGestionFlecheSansFils::gfssInvisible;
  return true;
}

// Draws the images from left to right and moves AX past each one, so the caller goes on from
// there. With a row height of 16 and a gap of 4, a glyph is 14 wide and moves AX by 16. An index
// valid in both ListeGlyphes and ListeIcones draws the glyph, then the icon beside it.
void TInfoColonneTreeList::DessinerImages(const TypeListe<Integer>& AImages, const TRect& ARect, Integer& AX) {
  TCanvas& Canvas = FTreeview->GetListe()->GetCanvasDessin();
  const Integer Ecart = AdapterDPIEcran(4);
  const Integer Cote = FTreeview->GetDefaultRowHeight() - 2;
  const Integer Haut = ARect.Top + (ARect.Height() - Cote) / 2;
  for (Integer Index = 0; Index < AImages.Nombre; ++Index) {
    const Integer Position = AImages.GetElement(Index);
    // A negative index takes no room. It has to leave here, because the conversion to std::size_t
    // below would turn it into a huge position.
    if (Position < 0) continue;
    if (Position < FTreeview->ListeGlyphes.size()) {
      DessinerInfoChar(Canvas, TRect{AX, Haut, AX + Cote, Haut + Cote}, FTreeview->ListeGlyphes[Position],
                       TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
      AX += Cote + Ecart / 2;
    }
    if (std::size_t(Position) < FTreeview->ListeIcones.size() && FTreeview->ListeIcones[std::size_t(Position)]) {
      const TGraphic& Icone = *FTreeview->ListeIcones[std::size_t(Position)];
      Canvas.Draw(AX, ARect.Top + (ARect.Height() - Icone.Height()) / 2, Icone);
      AX += Icone.Width() + Ecart / 2;
    }
  }
}

// Draws the row from left to right: box, left images, caption or HTML, right images, counter. X,
// then Zone.Left, carries the position from one part to the next, so each part must move it by the
// width it really took.
void TInfoColonneTreeList::DessinerCumulPersonnalise(Cardinal ANumero, const TRect& ARect, const TRect&,
                                                     TListKivDrawState AState, const TypeInfoCumul&) {
  TypeTreeNode Noeud;
  if (!FTreeview->TrouverNoeud(ANumero, Noeud)) return;
  TNorvikListe& Grille = *FTreeview->GetListe();
  TCanvas& Canvas = Grille.GetCanvasDessin();
  const Integer Ecart = AdapterDPIEcran(4);
  const Integer Hauteur = FTreeview->GetDefaultRowHeight();
  const bool Selection = AState.Contient(TKivDrawState::gdSelected);
  Integer X = ARect.Left;
  // AlignAsCheckType keeps the room of a box on a node that has none, so that its caption lines up
  // with those of nodes that have one.
  if (Noeud.CheckType != TypeNodeCheck::ncNone || Noeud.AlignAsCheckType != TypeNodeCheck::ncNone) {
    const Integer Haut = ARect.Top + (ARect.Height() - Hauteur) / 2;
    const Integer Largeur = Noeud.CheckType == TypeNodeCheck::ncToggle ? 2 * Hauteur : Hauteur;
    const TRect Carre{X + Ecart / 2, Haut + Ecart / 2, X + Largeur - Ecart / 2, Haut + Hauteur - Ecart / 2};
    TCheckDrawState Etat;
    Etat.Checked = Noeud.Checked;
    Etat.Enabled = Noeud.Enabled && !Noeud.LockEnableCheck;
    if (Noeud.CheckType != TypeNodeCheck::ncNone && !Grille.Dessin().EstEnExport()) {
      TGraphicsGdiPlus Graphics(Canvas);
      switch (Noeud.CheckType) {
      case TypeNodeCheck::ncRadio: DessinerBoutonRadio(Graphics, Canvas, Carre, Etat); break;
      case TypeNodeCheck::ncCheck: DessinerCaseACocher(Graphics, Canvas, Carre, Etat); break;
      case TypeNodeCheck::ncToggle: DessinerInterrupteur(Graphics, Canvas, Carre, Etat, 1); break;
      case TypeNodeCheck::ncNone: break;
      }
    }
    // The room is taken even when the box itself was not drawn, for an export or for a node that
    // is merely aligned, so the caption keeps its place.
    X += Largeur + Ecart;
  }
  const TypeListe<Integer>& Gauche =
      Noeud.LeftImageIndexExpanded.Nombre > 0 && Noeud.EstDeploye ? Noeud.LeftImageIndexExpanded : Noeud.LeftImageIndex;
  DessinerImages(Gauche, ARect, X);
  TRect Zone = ARect;
  // With fixed spacing the captions of a level start at the same place, worked out by DebutTexte
  // from the largest number of left images. The maximum with X matters when an icon is wider than
  // the square DebutTexte counts, as the text would otherwise cover it.
  Zone.Left = FTreeview->GetVariableIconSpacing() ? X : std::max(X, ARect.Left + FTreeview->DebutTexte(Noeud));
  // Set before anything is measured: TextWidth below depends on the size, and the text rectangle
  // and all that follows it depend on TextWidth.
  Canvas.Font().SetSize(Noeud.FontSize);
  const TColor Couleur = Noeud.FontColor != 0 ? Noeud.FontColor : GetCouleurTexte(Noeud.Enabled);
  if (Noeud.HtmlDocument) {
    const TRect RectHtml{Zone.Left - Ecart, Zone.Top - (Noeud.NombreLignes > 1 ? Ecart : 0), Zone.Right, Zone.Bottom};
    // The node's colour wins over the document's own colours; a disabled node greys its text.
    Noeud.HtmlDocument->FOverrideFtClr = Noeud.FontColor;
    Noeud.HtmlDocument->FVClEnabled = Noeud.Enabled;
    const TRect Dessine = Grille.Dessin().DrawStdHTMLCache(RectHtml, *Noeud.HtmlDocument, AState, nullptr, true);
    Zone.Left = std::max(Zone.Left, Dessine.Right) + Ecart;
  } else {
    Canvas.Font().SetStyle(Noeud.FontStyles);
    const Integer LargeurTexte = Canvas.TextWidth(Noeud.Caption);
    const TRect RectTexte{Zone.Left, Zone.Top, Zone.Left + LargeurTexte + Ecart, Zone.Bottom};
    // The node's own background is left out on a selected row, where it would hide the selection
    // colour behind the caption.
    if (Noeud.BkgColor != 0 && !Selection) {
      Canvas.Brush().SetColor(Noeud.BkgColor);
      Canvas.FillRect(TRect{RectTexte.Left - 2, RectTexte.Top + 1, RectTexte.Right + 2, RectTexte.Bottom - 1});
    }
    Grille.Dessin().DrawStdCell(
        RectTexte, Noeud.Caption, AState, Noeud.BkgColor != 0 ? TAlignment::taCenter : TAlignment::taLeftJustify,
        Noeud.FontStyles, Couleur, TBrushStyle::bsClear, TVerticalAlignment::taVerticalCenter, 0);
    Zone.Left = RectTexte.Right + (Noeud.BkgColor != 0 ? Ecart : 0);
  }
  X = Zone.Left;
  DessinerImages(Noeud.RightImageIndex, ARect, X);
  Zone.Left = X;
  TypeInfosCell Compteur = FTreeview->CelluleCompteur(ANumero, Noeud);
  // CelluleCompteur returns an uninitialized cell for a node without a counter, and the drawing of
  // the row ends there.
  if (!Compteur.Initialized()) return;
  if (Compteur.FCustomBkgColor == 0)
    Compteur.FFontColor = Selection || EstThemeSombre() ? GetCouleurTexteSelection() : GetCouleurTrait();
  Canvas.Font().SetStyle(Compteur.FFontStyle);
  const bool PolicePropre = Compteur.FontName != TypeFontName::fontDefault;
  if (PolicePropre) Canvas.Font().SetName(GetNomPolice(Compteur.FontName));
  const Integer LargeurCompteur = Canvas.TextWidth(Compteur.FTexte) + 3 * Ecart;
  // A counter in its own font keeps to the right of the row.
  if (PolicePropre) Zone.Left = std::max(Zone.Left, ARect.Right - LargeurCompteur);
  // The counter gets its text width plus three gaps, cut at the right edge of the row when less
  // room is left.
  Zone.Right = std::min(Zone.Right, Zone.Left + LargeurCompteur);
  Compteur.FCellRect = Zone;
  Grille.DessinCellule().DessinerInfosCell(Compteur, AState, false);
}

void TInfoColonneTreeList::DessinerCelluleTitre(Integer, Integer, TRect& ARect, TListKivDrawState) {
  if (!FTreeview->GetShowNodePath()) return;
  TNorvikListe& Grille = *FTreeview->GetListe();
  TCanvas& Canvas = Grille.GetCanvasDessin();
  // The path is worked out at each drawing of the title, from the selection and the width of the
  // moment. The measure is passed as a function because CheminNoeudSelectionne has no canvas of
  // its own.
  const String Chemin = FTreeview->CheminNoeudSelectionne(
      ARect.Width(), [&Canvas](const String& ATexte) { return Canvas.TextWidth(ATexte); });
  Grille.Dessin().DrawTitleExt(ARect, Chemin, GetCouleurTrait(), TAlignment::taLeftJustify,
                               TVerticalAlignment::taVerticalCenter, false, GetCouleurTexte(true), clNone, {});
}

// Runs the entry of a caption and leaves in FEtapeEdition how far it went: eeSansSaisie when the
// node or OnNodeEditing refused it, eeSaisie once the entry was opened. CreerNoeud reads this
// afterwards to decide whether a new node stays, so the field must be set before each early
// return.
void TInfoColonneTreeList::AppliquerProcedureEdition(Integer ACol, Integer ARow, TypeToucheDeValidation& AToucheFinale,
                                                     bool& AContinuer) {
  AContinuer = false;
  FTreeview->FClicSurSelection = false;
  FTreeview->FEtapeEdition = TZvTreeviewListe::TypeEtapeEdition::eeSansSaisie;
  const Cardinal Numero = FTreeview->NoeudDeLaCellule({ACol, ARow});
  TypeTreeNode Noeud;
  if (!FTreeview->TrouverNoeud(Numero, Noeud) || !Noeud.Enabled || Noeud.LockEnableCheck) return;
  String Texte = Noeud.Caption;
  bool Accepter = true;
  if (FTreeview->OnNodeEditing) FTreeview->OnNodeEditing(FTreeview, Numero, Noeud, Texte, Accepter);
  if (!Accepter) return;
  FTreeview->FEtapeEdition = TZvTreeviewListe::TypeEtapeEdition::eeSaisie;
  if (!SaisirTexteDansListe(FTreeview->GetListe(), LongueurCaptionSaisie, true, false, nullptr, AToucheFinale, Texte))
    return;
  // The handlers ran during the entry: the node may have gone.
  if (!FTreeview->TrouverNoeud(Numero, Noeud)) return;
  // The node has just been read again and only its caption is replaced, so what the handlers
  // changed in it during the entry is kept.
  Noeud.Caption = Texte;
  FTreeview->FArbre->EcrireNoeud(Numero, Noeud);
  FTreeview->GetListe()->Invalidate();
  if (FTreeview->OnNodeEdited) FTreeview->OnNodeEdited(FTreeview, Numero, Noeud);
}

TZvTreeviewListe::TZvTreeviewListe(TComponent* AOwner) : TZvCustomSkinListe(AOwner) { ConfigureTreeview(); }

// The columns go while the list is still whole, since TInfoColonneTreeList reaches everything
// through its FTreeview pointer.
TZvTreeviewListe::~TZvTreeviewListe() {
  SetInterfaceur(nullptr);
  SupprimerColonnes();
}

// The single column fills the width left by the scroll bar and the two borders: 300 wide with a
// bar of 17 and borders of 1 gives 300 - 17 - 2 = 281, or the minimum column width if that is
// larger. Nothing is done until ConfigureTreeview has created the column.
void TZvTreeviewListe::AjusterLargeurColonne() {
  if (FColonne && GetColCount() > 0)
    SetLargeurColonneGrille(0,
                            std::max(GetDefaultMinColWidth(), Width() - GetLargeurAscenseurV() - 2 * GetLargeurBord()));
}

void TZvTreeviewListe::Resize() {
  AjusterLargeurColonne();
  RafraichirLignes();
  TZvCustomSkinListe::Resize();
}

void TZvTreeviewListe::ChangeScale(Integer AM, Integer AD) {
  TZvCustomSkinListe::ChangeScale(AM, AD);
  AjusterLargeurColonne();
  RafraichirLignes();
}

void TZvTreeviewListe::UniformiserFonds() { GetListe()->UniformiserFondsEtats(EstThemeSombre() ? clBlack : clWhite); }

void TZvTreeviewListe::DoPostInitSkinData() {
  TZvCustomSkinListe::DoPostInitSkinData();
  UniformiserFonds();
}

// Binds the table, the grid and the owner's events. The events given to the table are small relays
// that test the owner's event at the moment of the call, so an owner can set or remove its
// handlers at any time after construction.
void TZvTreeviewListe::ConfigureTreeview() {
  SetOptions({});
  SetFixedRows(0);
  SetFixedCols(0);
  SetKivOptions({});
  SetDefaultRowHeight(AdapterDPIEcran(HauteurLigneArbre));
  SetShowHint(true);
  SetScrollBars(TScrollStyle::ssVertical);
  UniformiserFonds();
  FArbre->OnAutoriserDeploiement = [this](TObject*, Cardinal ANumero, const TypeTreeNode& ANode, bool& AAccept) {
    if (OnNodeExpanding) OnNodeExpanding(this, ANumero, ANode, AAccept);
  };
  FArbre->OnAutoriserRepli = [this](TObject*, Cardinal ANumero, const TypeTreeNode& ANode, bool& AAccept) {
    if (OnNodeCollapsing) OnNodeCollapsing(this, ANumero, ANode, AAccept);
  };
  // A node folded because it lost its last child asks OnNodeCollapsing too. The value is taken
  // from OnAutoriserRepli at this point, so this line must stay after the one that sets it.
  FArbre->OnReplierSansFils = FArbre->OnAutoriserRepli;
  FArbre->OnSuppressionNoeuds = [this](TObject*, std::span<const Cardinal> ANumeros, bool& AAccept) {
    if (OnNodeDeleting) OnNodeDeleting(this, ANumeros, AAccept);
  };
  FArbre->OnNoeudCoche = [this](TObject*, Cardinal ANumero, const TypeTreeNode& ANode, TypeCheckContext AContexte) {
    if (OnNodeChecked) OnNodeChecked(this, ANumero, ANode, AContexte);
  };
  // Changes made in the table reach the screen this way. While an update block is open
  // RafraichirLignes returns at once, and EndUpdate does the work for the whole batch.
  FArbre->OnModification = [this] { RafraichirLignes(); };
  // The tree lines are drawn inside the grid's own painting, at step 2. FShowLines is tested at
  // each painting, so SetShowLines needs no more than a repaint.
  GetListe()->Peinture().SetSurEtapePeinture([this](TNorvikListe*, Integer AEtape, bool&) {
    if (AEtape == 2 && FShowLines) DessinerLignes();
  });
  OnBoutonCrayonClick = [this](TObject*) { EditerNoeudSelectionne(); };
  OnBoutonPlusClick = [this](TObject*) { CreerNoeud(); };
  SetTaille(0);
  FColonne = new TInfoColonneTreeList(this);
  AjouterColonne(FColonne);
  SurSuppression = [this](TObject*) { SupprimerSelection(); };
  // The rows draw themselves: a drag takes the node's caption as its title.
  OnDragTitle = [this](TObject*, Integer ACol, Integer ARow) {
    return CaptionSimple(NoeudOuVide(NoeudDeLaCellule({ACol, ARow})));
  };
  SurSelectionChangee = [this](TObject*) { SignalerChangementNoeud(); };
  OnKeyDown = [this](TObject*, Word& AKey, TShiftState AShift) { TraiterTouche(AKey, AShift); };
  SetInterfaceur(FArbre->GetInterfaceur());
  GetLibelleExtraction().SetVisible(false);
  GetLibelleSelection().SetVisible(false);
  SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
  RafraichirLignes();
}

// Brings the grid in line with the table: title row, number of levels, number of lines, row
// heights, buttons. Needed whenever lines appear, go or move; Rafraichir is enough when only the
// look of a row changes.
void TZvTreeviewListe::RafraichirLignes() {
  if (FArbre->EstEnMiseAJour()) return;
  const Integer Titres = FShowNodePath ? 1 : 0;
  const Integer Nombre = FArbre->GetNombreLignesTriees();
  if (GetFixedRows() != Titres) SetFixedRows(Titres);
  // The number of levels given to the grid is held between 0 and 9, so a tree 12 levels deep gives
  // 9.
  SetNombreNiveaux(std::clamp(FArbre->GetNiveauMax(), 0, 9));
  SetNombreLignes(Nombre);
  // An empty tree with a path title still keeps one row under the title: 1 + 1 = 2 rows.
  if (FShowNodePath && Nombre == 0) SetRowCount(Titres + 1);
  if (FVariableRowHeight) {
    for (Integer Ligne = 1; Ligne <= Nombre; ++Ligne) {
      TypeTreeNode Noeud;
      if (FArbre->LireNoeud(FArbre->GetNumeroAuRang(Ligne), Noeud))
        SetHauteurLigne(Ligne + Titres - 1, GetDefaultRowHeight() * std::max(1, Noeud.NombreLignes));
    }
  }
  MettreAJourBoutons();
  Invalidate();
}

Cardinal TZvTreeviewListe::AjouterNoeud(Cardinal APere, const TypeTreeNode& ANode) {
  return FArbre->AjouterNoeud(APere, 3, ANode);
}

// Copies the content of ANode into the stored node field by field. The parent, the level and the
// deployment stay those of the table, so a caller can pass a node it has built itself without
// disturbing the tree.
void TZvTreeviewListe::ModifierNoeud(Cardinal ANumero, const TypeTreeNode& ANode) {
  TypeTreeNode Noeud;
  if (ANumero == 0 || !FArbre->LireNoeud(ANumero, Noeud)) return;
  const bool CocheChangee = Noeud.Checked != ANode.Checked || Noeud.CheckType != ANode.CheckType;
  // The node owns its HTML document: the old one is freed when another, or none, takes its place.
  // The comparison is needed because the caller may hand back the same document, which must then
  // stay alive.
  if (Noeud.HtmlDocument && Noeud.HtmlDocument != ANode.HtmlDocument) Noeud.HtmlDocument->Free();
  Noeud.IdString = ANode.IdString;
  Noeud.ClassInfo = ANode.ClassInfo;
  Noeud.ExtendedInfo = ANode.ExtendedInfo;
  Noeud.Data = ANode.Data;
  Noeud.Tag = ANode.Tag;
  Noeud.NumeroData = ANode.NumeroData;
  Noeud.Numeros = ANode.Numeros;
  Noeud.Caption = ANode.Caption;
  Noeud.Enabled = ANode.Enabled;
  Noeud.LockEnableCheck = ANode.LockEnableCheck;
  Noeud.CheckType = ANode.CheckType;
  Noeud.CheckCtrls = ANode.CheckCtrls;
  Noeud.LeftImageIndex = ANode.LeftImageIndex;
  Noeud.LeftImageIndexExpanded = ANode.LeftImageIndexExpanded;
  Noeud.RightImageIndex = ANode.RightImageIndex;
  Noeud.CustomIdInteger = ANode.CustomIdInteger;
  Noeud.CustomSortIndex = ANode.CustomSortIndex;
  Noeud.NombreLignes = ANode.NombreLignes;
  Noeud.HasChildren = ANode.HasChildren;
  Noeud.ActionDrop = ANode.ActionDrop;
  Noeud.IndexDropIn = ANode.IndexDropIn;
  Noeud.FontStyles = ANode.FontStyles;
  Noeud.FontColor = ANode.FontColor;
  Noeud.BkgColor = ANode.BkgColor;
  Noeud.FontSize = ANode.FontSize;
  Noeud.HasCustomCheckCount = ANode.HasCustomCheckCount;
  Noeud.CustomCheckCount = ANode.CustomCheckCount;
  Noeud.HasCustomChildCount = ANode.HasCustomChildCount;
  Noeud.CustomChildCount = ANode.CustomChildCount;
  Noeud.HtmlDocument = ANode.HtmlDocument;
  FArbre->EcrireNoeud(ANumero, Noeud);
  // Checked is not copied above but goes through ModifierCoche, so that the rules between boxes
  // are applied. It comes after EcrireNoeud because those rules need the new CheckType and
  // CheckCtrls in the table.
  if (CocheChangee) FArbre->ModifierCoche(ANumero, ANode.Checked, TypeCheckContext::ccConstraints);
  Rafraichir();
}

void TZvTreeviewListe::SupprimerNoeuds(std::span<const Cardinal> ANumeros) {
  const bool Bloc = BeginUpdate();
  FArbre->SupprimerNoeuds(ANumeros);
  if (Bloc) EndUpdate();
}

void TZvTreeviewListe::Vider() {
  FArbre->Vider();
  RafraichirLignes();
}

// Number 0 stands for the root, or for no node at all, and is refused here. The methods that
// return 0 for "nothing" can therefore pass their result straight on.
bool TZvTreeviewListe::TrouverNoeud(Cardinal ANumero, TypeTreeNode& ANode) const {
  return ANumero != 0 && FArbre->LireNoeud(ANumero, ANode);
}

// For a number known to exist: an absent one is asked for with abException, where NoeudOuVide
// gives back a default node instead.
TypeTreeNode TZvTreeviewListe::GetNoeud(Cardinal ANumero) const {
  return *FArbre->Article(ANumero, TypeArticleAbsent::abException);
}

TypeTreeNode TZvTreeviewListe::NoeudOuVide(Cardinal ANumero) const {
  TypeTreeNode Noeud;
  TrouverNoeud(ANumero, Noeud);
  return Noeud;
}

Cardinal TZvTreeviewListe::GetNumeroPere(Cardinal ANumero) const { return NoeudOuVide(ANumero).NumeroPere; }

QList<Cardinal> TZvTreeviewListe::GetNumerosFils(Cardinal ANumero) const {
  return FArbre->GetListeFils(ANumero, true, false);
}

// Climbs the parent links until the root. A node is not its own descendant, and an AAncetre of 0
// gives false, since the climb stops before comparing it.
bool TZvTreeviewListe::EstDescendantDe(Cardinal ANumero, Cardinal AAncetre) const {
  for (Cardinal Pere = GetNumeroPere(ANumero); Pere != 0; Pere = GetNumeroPere(Pere))
    if (Pere == AAncetre) return true;
  return false;
}

// Goes through the nodes one by one and compares pointers, not contents. The first match wins, so
// a null AData finds the first node that carries no data.
Cardinal TZvTreeviewListe::TrouverNoeudParData(const TObject* AData) const {
  for (const Cardinal Numero : GetNumerosNoeuds())
    if (NoeudOuVide(Numero).Data == AData) return Numero;
  return 0;
}

QList<Cardinal> TZvTreeviewListe::GetNumerosNoeuds() const { return FArbre->GetNumerosArticles(); }

void TZvTreeviewListe::DeployerNoeud(Cardinal ANumero, bool AAvecDescendants) {
  const bool Bloc = BeginUpdate();
  FArbre->Deployer(ANumero, AAvecDescendants);
  if (Bloc) EndUpdate();
}

// The line of a node, from 1, or 0 for the root and for a node that is not displayed, such as one
// inside a folded parent. Callers test for > 0 before they select or edit. NoeudDeLaLigne is the
// way back.
Integer TZvTreeviewListe::LigneDuNoeud(Cardinal ANumero) const {
  return ANumero == 0 ? 0 : std::max(0, FArbre->GetRangDuNumero(ANumero));
}

Cardinal TZvTreeviewListe::NoeudDeLaLigne(Integer ALigne) const {
  return ALigne < 1 ? 0 : FArbre->GetNumeroAuRang(ALigne);
}

void TZvTreeviewListe::AfficherNoeud(Cardinal ANumero) {
  if (!FArbre->Article(ANumero, TypeArticleAbsent::abNil)) return;
  // The ancestors are deployed before the line is asked for, because a hidden node has none. If
  // one of them refuses, the line stays 0 and the selection is left empty.
  FArbre->DeployerAncetres(ANumero);
  TNorvikListe& Grille = *GetListe();
  Grille.ViderLignesSelectionnees();
  if (const Integer Ligne = LigneDuNoeud(ANumero); Ligne > 0) Grille.SelectionnerLigne(Cardinal(Ligne));
  Grille.RendreLignesSelectionneesVisibles();
  Invalidate();
}

// Adds the signal to the owner, which AfficherNoeud does not send itself. The signal goes out even
// if the node does not exist; SupprimerSelection counts on this to report the selection after a
// deletion.
void TZvTreeviewListe::SelectionnerNoeud(Cardinal ANumero) {
  AfficherNoeud(ANumero);
  SignalerChangementNoeud();
}

void TZvTreeviewListe::SelectionnerNoeuds(std::span<const Cardinal> ANumeros) {
  TNorvikListe& Grille = *GetListe();
  Grille.ViderLignesSelectionnees();
  for (const Cardinal Numero : ANumeros) {
    if (!FArbre->Article(Numero, TypeArticleAbsent::abNil)) continue;
    FArbre->DeployerAncetres(Numero);
    if (const Integer Ligne = LigneDuNoeud(Numero); Ligne > 0) Grille.SelectionnerLigne(Cardinal(Ligne));
  }
  Grille.RendreLignesSelectionneesVisibles();
  Invalidate();
}

QList<Cardinal> TZvTreeviewListe::GetNoeudsSelectionnes() const {
  QList<Cardinal> Noeuds;
  for (const Cardinal Ligne : GetListe()->GetLignesSelectionnees())
    if (const Cardinal Numero = NoeudDeLaLigne(Integer(Ligne)); Numero != 0) Noeuds.append(Numero);
  return Noeuds;
}

// With several nodes selected this is the last one, whereas SignalerChangementNoeud, the space key
// and CreerNoeud take the first.
Cardinal TZvTreeviewListe::GetNoeudSelectionne() const {
  const QList<Cardinal> Noeuds = GetNoeudsSelectionnes();
  return Noeuds.isEmpty() ? 0 : Noeuds.last();
}

void TZvTreeviewListe::SignalerChangementNoeud() {
  // The bin and the pencil are enabled by the selection.
  MettreAJourBoutons();
  if (!OnNodeChange) return;
  const QList<Cardinal> Noeuds = GetNoeudsSelectionnes();
  const Cardinal Numero = Noeuds.isEmpty() ? 0 : Noeuds.first();
  OnNodeChange(this, Numero, NoeudOuVide(Numero));
}

// A disabled node, or one without a box, is left alone. OnEndOfCheckConstraints is sent once
// ModifierCoche has returned, when the other boxes it changes have their final state, so a handler
// can read the whole tree there.
void TZvTreeviewListe::BasculerCoche(Cardinal ANumero) {
  TypeTreeNode Noeud;
  if (!TrouverNoeud(ANumero, Noeud) || !Noeud.Enabled || Noeud.CheckType == TypeNodeCheck::ncNone) return;
  FArbre->ModifierCoche(ANumero, !Noeud.Checked, TypeCheckContext::ccUserAction);
  if (OnEndOfCheckConstraints) OnEndOfCheckConstraints(this);
  Rafraichir();
}

// A repaint without any recalculation of the rows; inside an update block it is left to EndUpdate.
void TZvTreeviewListe::Rafraichir() {
  if (!FArbre->EstEnMiseAJour()) Invalidate();
}

// Chooses the counter of a node: the check count comes first if the node has children, then
// OnNodeCountInfos, then the custom count, then the number of direct children. For 3 children and
// 2 grandchildren, all with a box and 2 of them checked, the check count is "(2/5)" and the child
// count "(3)".
TypeInfosCell TZvTreeviewListe::CelluleCompteur(Cardinal ANumero, const TypeTreeNode& ANode) const {
  const auto Texte = [](const String& ATexte) {
    TypeInfosCell Cellule;
    Cellule.CreateStd(ATexte, TAlignment::taLeftJustify, String());
    Cellule.FFontStyle = {TFontStyle::fsBold, TFontStyle::fsItalic};
    return Cellule;
  };
  const QList<Cardinal> Fils = FArbre->GetListeFils(ANumero, true, false);
  // A list holding just 0 means children that are not loaded yet. There is nothing to count in it,
  // so the node is treated here as having none.
  const bool AvecFils = !Fils.isEmpty() && !(Fils.size() == 1 && Fils.first() == 0);
  if (FShowCheckCount && AvecFils) {
    Integer Cochees = 0;
    Integer Cochables = 0;
    // The walk over all the descendants is the costly part, done each time the row is drawn, and
    // is skipped when the node supplies both numbers. With a single custom number the walk is
    // still made for the other.
    if (!(ANode.HasCustomCheckCount && ANode.HasCustomChildCount)) {
      for (const Cardinal Descendant : FArbre->GetListeFils(ANumero, false, false)) {
        const TypeTreeNode Noeud = NoeudOuVide(Descendant);
        if (Noeud.CheckType == TypeNodeCheck::ncNone) continue;
        ++Cochables;
        if (Noeud.Checked) ++Cochees;
      }
    }
    if (ANode.HasCustomCheckCount) Cochees = ANode.CustomCheckCount;
    if (ANode.HasCustomChildCount) Cochables = ANode.CustomChildCount;
    return Texte(Format(u"(%d/%d)"_s, {Cochees, Cochables}));
  }
  if (!FShowChildCount) return TypeInfosCell();
  if (OnNodeCountInfos) return OnNodeCountInfos(const_cast<TZvTreeviewListe*>(this), ANumero, ANode);
  if (ANode.HasCustomChildCount) return Texte(Format(u"(%d)"_s, {ANode.CustomChildCount}));
  return AvecFils ? Texte(Format(u"(%d)"_s, {Integer(Fils.size())})) : TypeInfosCell();
}

String TZvTreeviewListe::CheminNoeudSelectionne(Integer ALargeur,
                                                const std::function<Integer(const String&)>& AMesure) const {
  const QList<Cardinal> Noeuds = GetNoeudsSelectionnes();
  if (Noeuds.isEmpty()) return String();
  QStringList Captions;
  // Climbs from the first selected node and puts each caption in front, so the path reads from the
  // top level down to the node.
  for (Cardinal Numero = Noeuds.first(); Numero != 0; Numero = GetNumeroPere(Numero))
    Captions.prepend(CaptionSimple(NoeudOuVide(Numero)));
  String Chemin = u" \\"_s + Captions.join(u'\\');
  if (AMesure(Chemin) <= ALargeur) return Chemin;
  // The last caption, that of the selected node, is left whole. A caption of 22 characters becomes
  // its first 9 and three dots. The shortened path is returned without being measured again, so it
  // may still be wider than ALargeur.
  for (qsizetype Index = 0; Index + 1 < Captions.size(); ++Index)
    if (Captions[Index].size() > LongueurCaptionMax)
      Captions[Index] = Captions[Index].left(LongueurCaptionCoupee) + u"..."_s;
  return u" \\"_s + Captions.join(u'\\');
}

// The distance from the left of the content to the caption. It must count as the drawing does:
// with a row height of 16 and a gap of 4, a check box takes 16 + 4 = 20 and each image 14 + 2 =
// 16, so a box and two images give 52. A toggle counts for two heights.
Integer TZvTreeviewListe::DebutTexte(const TypeTreeNode& ANode) const {
  const Integer Ecart = AdapterDPIEcran(4);
  const Integer Hauteur = GetDefaultRowHeight();
  Integer Debut = 0;
  if (ANode.CheckType != TypeNodeCheck::ncNone || ANode.AlignAsCheckType != TypeNodeCheck::ncNone)
    Debut += (ANode.CheckType == TypeNodeCheck::ncToggle ? 2 * Hauteur : Hauteur) + Ecart;
  const TypeListe<Integer>& Images =
      ANode.LeftImageIndexExpanded.Nombre > 0 && ANode.EstDeploye ? ANode.LeftImageIndexExpanded : ANode.LeftImageIndex;
  const Integer NombreImages = FVariableIconSpacing ? Images.Nombre : FArbre->GetMaxImagesGauche();
  return Debut + NombreImages * (Hauteur - 2 + Ecart / 2);
}

void TZvTreeviewListe::SetOnNodeAccederHint(TProcNodeStringEvent AEvenement) {
  OnNodeAccederHint = std::move(AEvenement);
  SurAccederHint = [this](TObject*, Integer, Integer ARow, const String&, Integer&) {
    const Cardinal Numero = NoeudDeLaLigne(ARow - GetFixedRows() + 1);
    TypeTreeNode Noeud;
    if (!OnNodeAccederHint || !TrouverNoeud(Numero, Noeud)) return String();
    String Texte = Noeud.Caption;
    OnNodeAccederHint(this, Numero, Noeud, Texte);
    return Texte;
  };
}

void TZvTreeviewListe::SetOnNodeForcerHint(TProcAcceptNodeEvent AEvenement) {
  OnNodeForcerHint = std::move(AEvenement);
  SurForcerHint = [this](TObject*, Integer ARow, const String&) {
    const Cardinal Numero = NoeudDeLaLigne(ARow - GetFixedRows() + 1);
    TypeTreeNode Noeud;
    // A hint is not forced unless the handler says so; the title row and the empty rows do not
    // reach it.
    bool Forcer = false;
    if (OnNodeForcerHint && TrouverNoeud(Numero, Noeud)) OnNodeForcerHint(this, Numero, Noeud, Forcer);
    return Forcer;
  };
}

void TZvTreeviewListe::SetShowChildCount(bool AValeur) {
  FShowChildCount = AValeur;
  Rafraichir();
}

void TZvTreeviewListe::SetShowCheckCount(bool AValeur) {
  FShowCheckCount = AValeur;
  Rafraichir();
}

void TZvTreeviewListe::SetShowLines(bool AValeur) {
  FShowLines = AValeur;
  Rafraichir();
}

// Showing the path adds a fixed title row and moves every line down by one row, so the rows are
// set again and not just repainted.
void TZvTreeviewListe::SetShowNodePath(bool AValeur) {
  FShowNodePath = AValeur;
  RafraichirLignes();
}

void TZvTreeviewListe::SetLockButtons(bool AValeur) {
  FLockButtons = AValeur;
  Rafraichir();
}

void TZvTreeviewListe::SetVariableRowHeight(bool AValeur) {
  FVariableRowHeight = AValeur;
  // RafraichirLignes writes the row heights when the option is on and leaves them alone otherwise;
  // the heights of tall nodes must therefore be put back here.
  if (!AValeur)
    for (Integer Row = GetFixedRows(); Row < GetRowCount(); ++Row)
      SetHauteurLigne(Row, GetDefaultRowHeight());
  RafraichirLignes();
}

void TZvTreeviewListe::SetVariableIconSpacing(bool AValeur) {
  FVariableIconSpacing = AValeur;
  RafraichirLignes();
}

// The pencil button and the option change together. The option is also what CompleterInfosCumul
// reads to make the rows editable.
void TZvTreeviewListe::SetActiverEdition(bool AValeur) {
  SetAvecBouton(TypeBoutonInterne::bCrayon, AValeur);
  const TKivOptions Options = GetKivOptions();
  SetKivOptions(AValeur ? Options + TKivOptions{TKivOption::AvecModification}
                        : Options - TKivOptions{TKivOption::AvecModification});
}

void TZvTreeviewListe::SetActiverSuppression(bool AValeur) {
  SetAvecBouton(TypeBoutonInterne::bPoubelle, AValeur);
  const TKivOptions Options = GetKivOptions();
  SetKivOptions(AValeur ? Options + TKivOptions{TKivOption::AvecSuppression}
                        : Options - TKivOptions{TKivOption::AvecSuppression});
}

void TZvTreeviewListe::SetActiverMultiSelection(bool AValeur) {
  const TKivOptions Options = GetKivOptions();
  SetKivOptions(AValeur ? Options + TKivOptions{TKivOption::AvecMultiSelec}
                        : Options - TKivOptions{TKivOption::AvecMultiSelec});
}

void TZvTreeviewListe::SetActiverDragDrop(bool AValeur) {
  const TKivOptions Options = GetKivOptions();
  SetKivOptions(AValeur ? Options + TKivOptions{TKivOption::AvecDragDrop}
                        : Options - TKivOptions{TKivOption::AvecDragDrop});
}

bool TZvTreeviewListe::BeginUpdate() {
  const bool Premier = FArbre->DebutMiseAJour();
  // The selection is saved as node numbers, because the lines it is made of will designate other
  // nodes once some are added, moved or deleted.
  if (Premier) FSelectionSauvee = GetNoeudsSelectionnes();
  TZvCustomSkinListe::BeginUpdate();
  return Premier;
}

void TZvTreeviewListe::EndUpdate() {
  if (FArbre->FinMiseAJour()) {
    // Comes after FinMiseAJour, as RafraichirLignes does nothing while the block is open, and
    // before the selection is restored, as the lines must exist in the grid. Nodes that no longer
    // have a line drop out of the selection.
    RafraichirLignes();
    if (!FSelectionSauvee.isEmpty()) {
      TNorvikListe& Grille = *GetListe();
      Grille.ViderLignesSelectionnees();
      for (const Cardinal Numero : std::exchange(FSelectionSauvee, {}))
        if (const Integer Ligne = LigneDuNoeud(Numero); Ligne > 0) Grille.SelectionnerLigne(Cardinal(Ligne));
    }
  }
  TZvCustomSkinListe::EndUpdate();
}

void TZvTreeviewListe::MettreAJourBoutons() {
  TZvCustomSkinListe::MettreAJourBoutons();
  const QList<Cardinal> Lignes = GetListe()->GetLignesSelectionnees();
  const bool AvecSelection = !Lignes.isEmpty();
  if (GetAvecBouton(TypeBoutonInterne::bPoubelle)) {
    bool Actif = AvecSelection;
    if (Actif && SurRequeteSuppression)
      Actif = SurRequeteSuppression(this, TListCoord{0, Integer(Lignes.first()) + GetFixedRows() - 1});
    GetBoutonInterne(TypeBoutonInterne::bPoubelle)->SetEnabled(Actif);
  }
  const bool AvecNoeuds = FArbre->GetNombreLignesTriees() > 0;
  for (const TypeBoutonInterne Bouton : {TypeBoutonInterne::bDeploiement, TypeBoutonInterne::bExport})
    if (GetAvecBouton(Bouton)) GetBoutonInterne(Bouton)->SetEnabled(AvecNoeuds);
  if (GetAvecBouton(TypeBoutonInterne::bCrayon))
    GetBoutonInterne(TypeBoutonInterne::bCrayon)->SetEnabled(AvecSelection);
}

// With OnNodeAcceptUpDown the owner alone decides on both arrows. Otherwise exactly one node must
// be selected, and each arrow needs a sibling on its side: the first of several siblings can only
// go down.
bool TZvTreeviewListe::DoUpdateEtatBoutonsFleches(bool& ABas, bool& AHaut) {
  const QList<Cardinal> Noeuds = GetNoeudsSelectionnes();
  if (OnNodeAcceptUpDown) {
    OnNodeAcceptUpDown(this, Noeuds, ABas, AHaut);
    return true;
  }
  ABas = Noeuds.size() == 1 && FArbre->GetFrereSuivant(Noeuds.first()) != 0;
  AHaut = Noeuds.size() == 1 && FArbre->GetFrerePrecedent(Noeuds.first()) != 0;
  return true;
}

TypeNodeInfo TZvTreeviewListe::InfoNoeud(Cardinal ANumero) const {
  TypeNodeInfo Info;
  if (!TrouverNoeud(ANumero, Info.Node)) return Info;
  Info.Numero = ANumero;
  Info.Index = FArbre->GetIndexDansPere(ANumero);
  Info.AbsoluteIndex = LigneDuNoeud(ANumero) - 1;
  return Info;
}

// A positive ATag moves the node down, any other up. OnNodeUpDown is asked before the move and
// only if there is a neighbour to change places with. AfficherNoeud then selects the node again,
// as its line has changed.
void TZvTreeviewListe::DoBoutonFlecheClick(Int64 ATag) {
  const QList<Cardinal> Noeuds = GetNoeudsSelectionnes();
  if (Noeuds.size() == 1) {
    const Cardinal Numero = Noeuds.first();
    bool Accepter = true;
    const Cardinal Voisin = ATag > 0 ? FArbre->GetFrereSuivant(Numero) : FArbre->GetFrerePrecedent(Numero);
    if (OnNodeUpDown && Voisin != 0) OnNodeUpDown(this, InfoNoeud(Numero), InfoNoeud(Voisin), Accepter);
    if (Accepter && FArbre->DeplacerParmiFreres(Numero, ATag > 0 ? 1 : -1)) AfficherNoeud(Numero);
  }
  TZvCustomSkinListe::DoBoutonFlecheClick(ATag);
}

// The event follows the change, so its handler sees the new state of the tree. It is sent with
// number 0 and a default node when nothing is selected.
void TZvTreeviewListe::DoDeploiement(bool ADeployer) {
  TZvCustomSkinListe::DoDeploiement(ADeployer);
  const TProcNodeEvent& Evenement = ADeployer ? OnNodeExpanded : OnNodeCollapsed;
  if (!Evenement) return;
  const Cardinal Numero = GetNoeudSelectionne();
  Evenement(this, Numero, NoeudOuVide(Numero));
}

void TZvTreeviewListe::TraiterTouche(Word& AKey, TShiftState) {
  if (AKey == VK_SPACE) {
    const QList<Cardinal> Noeuds = GetNoeudsSelectionnes();
    if (!Noeuds.isEmpty()) BasculerCoche(Noeuds.first());
  } else if (AKey == ToucheAjouter && GetActiverCreation() && OnBoutonPlusClick) {
    // Goes through the button's event and not straight to CreerNoeud, so an owner that replaced
    // the creation handler gets the key as well.
    OnBoutonPlusClick(this);
  } else if (AKey == ToucheF2 && GetActiverEdition()) {
    EditerNoeudSelectionne();
  }
}

void TZvTreeviewListe::SupprimerSelection() {
  // Copied before the deletion, which changes the selection. If the last node is still there
  // afterwards, because the deletion was refused, it is selected again; if it is gone, only the
  // change is signalled.
  const QList<Cardinal> Noeuds = GetNoeudsSelectionnes();
  if (Noeuds.isEmpty()) return;
  SupprimerNoeuds(Noeuds);
  SelectionnerNoeud(Noeuds.last());
}

Cardinal TZvTreeviewListe::NoeudDeLaCellule(const TListCoord& ACell) const {
  return ACell.X < 0 || ACell.Y < GetFixedRows() ? 0 : NoeudDeLaLigne(ACell.Y - GetFixedRows() + 1);
}

bool TZvTreeviewListe::EditerNoeudSelectionne() {
  TNorvikListe& Grille = *GetListe();
  const QList<Cardinal> Lignes = Grille.GetLignesSelectionnees();
  if (Lignes.isEmpty()) return false;
  FClicSurSelection = false;
  const bool Resultat = Grille.Edition().EditerCellule({0, Integer(Lignes.first()) + GetFixedRows() - 1});
  DonnerFocusSiPossible(&Grille);
  return Resultat;
}

// Adds an empty node as first child of the first selected node, or at the top level, and opens its
// caption at once. The node exists before it has a name, so the end of the method must either keep
// it or take it back.
void TZvTreeviewListe::CreerNoeud() {
  const QList<Cardinal> Selection = GetNoeudsSelectionnes();
  const Cardinal Pere = Selection.isEmpty() ? 0 : Selection.first();
  const Cardinal Numero = FArbre->AjouterNoeud(Pere, 2, TypeTreeNode::DefaultTreeNode(String(), nullptr));
  if (Numero == 0) return;
  // The parent has to be open for the new node to have a line to edit. If the deployment is
  // refused, the line stays 0, no entry takes place and the node is removed below.
  if (Pere != 0) DeployerNoeud(Pere, false);
  // Reset so that the value read after EditerCellule comes from this entry and not from an earlier
  // one.
  FEtapeEdition = TypeEtapeEdition::eeAucune;
  FClicSurSelection = false;
  const Integer Ligne = LigneDuNoeud(Numero);
  const bool Valide = Ligne > 0 && GetListe()->Edition().EditerCellule({0, Ligne + GetFixedRows() - 1});
  // The node stays if the caption was validated, or if AppliquerProcedureEdition was reached but
  // opened no entry, for instance when OnNodeEditing refused it. An entry opened and then
  // cancelled leaves eeSaisie, and the node is deleted.
  if (Valide || FEtapeEdition == TypeEtapeEdition::eeSansSaisie) {
    SelectionnerNoeud(Numero);
    return;
  }
  // The node was never given a caption: it goes without asking OnNodeDeleting.
  const TProcDeletingEvent Suppression = std::exchange(OnNodeDeleting, nullptr);
  const Cardinal Numeros[] = {Numero};
  SupprimerNoeuds(Numeros);
  OnNodeDeleting = Suppression;
}

// Notes at the press, before the click can change the selection, whether the node was already the
// selected one. DoMouseUp opens the caption only in that case: a first click selects, a second one
// edits. A double click does not count. DoDragCreate takes the pressed node from FNoeudAppui.
void TZvTreeviewListe::DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  FClicSurSelection = false;
  FNoeudAppui = NoeudDeLaCellule(GetListe()->Geometrie().MouseCoord(AX, AY));
  if (AButton == TMouseButton::mbLeft && !AShift.Contient(TShiftStateItem::ssDouble) && FNoeudAppui != 0 &&
      FNoeudAppui == GetNoeudSelectionne())
    FClicSurSelection = true;
}

void TZvTreeviewListe::DoMouseUp(TMouseButton AButton, TShiftState, Integer AX, Integer AY) {
  if (AButton != TMouseButton::mbLeft) return;
  TNorvikListe& Grille = *GetListe();
  const TListCoord Cellule = Grille.Geometrie().MouseCoord(AX, AY);
  const Cardinal Numero = NoeudDeLaCellule(Cellule);
  TypeTreeNode Noeud;
  TypeInfoCumul Cumul;
  if (!TrouverNoeud(Numero, Noeud) || !Noeud.Enabled || !Grille.GetInfoCumulLigne(Cellule.Y, Cumul)) return;
  // The indentation grows with the node's level, so the box and the caption must be looked for
  // from there and not from the left of the grid.
  const Integer Indentation = Grille.DessinCellule().GetIndentationCumul(Cumul);
  const bool AvecCoche = Noeud.CheckType != TypeNodeCheck::ncNone;
  if (AvecCoche && AX >= Indentation && AX < Indentation + GetDefaultRowHeight()) {
    // OnNodeChecking can refuse the click before anything changes. The space key goes straight to
    // BasculerCoche and does not ask it.
    bool Accepter = true;
    if (OnNodeChecking) OnNodeChecking(this, Numero, Noeud, Accepter);
    if (Accepter) BasculerCoche(Numero);
  } else if (FClicSurSelection && AX >= Indentation + (AvecCoche ? GetDefaultRowHeight() : 0)) {
    // Cleared before the editor opens, so that one press cannot start a second entry.
    FClicSurSelection = false;
    Grille.Edition().EditerCellule(Cellule);
    DonnerFocusSiPossible(&Grille);
  }
}

// Attaches the description of the dragged node to the drag as an extension, where the control that
// receives it can find it by its IID. Without an OnDragCreate handler the drag is accepted; a
// press outside the nodes starts none.
bool TZvTreeviewListe::DoDragCreate(TDragControlNorvik* ADrag) {
  TypeTreeNode Noeud;
  if (!TrouverNoeud(FNoeudAppui, Noeud)) return false;
  const TypeNodeInfo Origine = InfoNoeud(FNoeudAppui);
  ADrag->DicoExtensions().AjouterExtension(ITreeviewDragInfo::IID,
                                           IRef<ITreeviewDragInfo>(Creer<TTreeViewDragInfo>(Origine)));
  ADrag->Title = CaptionSimple(Noeud);
  return !OnDragCreate || OnDragCreate(this, Origine, ADrag);
}

// Decides, while the mouse moves, whether the drop is allowed and whether it would place the node
// beside the target or inside it, according to the target's ActionDrop. The choice is left in
// LookDragAction and OverlayLine, which DoDropInfos reads at the drop. The owner's event comes
// last, so it sees the complete state of the drag.
void TZvTreeviewListe::DoDragInfos(TDragControlNorvik* ADrag, TDragState AState, const TListCoord& AOrigine,
                                   const TListCoord& ADestination) {
  using enum TDragControlNorvik::TDropLinePosition;
  const Cardinal Destination = NoeudDeLaCellule(ADestination);
  if (ADrag->Control() != GetListe()) {
    // Rows of another control: the owner decides; a node that takes drops both ways is framed.
    const TypeActionDrop Actions = NoeudOuVide(Destination).ActionDrop;
    if (Destination != 0 && Actions.Contient(TypeActionDropElement::adDropIn) &&
        Actions.Contient(TypeActionDropElement::adMovePos))
      ADrag->OverlayRect = GetListe()->Geometrie().CellRect(ADestination.X, ADestination.Y, false);
    if (OnDragInfos) OnDragInfos(this, ADrag, AState, TypeNodeInfo(), InfoNoeud(Destination));
    return;
  }
  const Cardinal Origine = NoeudDeLaCellule(AOrigine);
  if (Origine == 0 || Destination == 0) return;
  ADrag->SetAcceptDrag(ADestination.Y != AOrigine.Y);
  ADrag->HintParDefaut();
  if (ADrag->AcceptDrag()) {
    const bool OrigineAuDessus = AOrigine.Y < ADestination.Y;
    const TypeActionDrop Actions = NoeudOuVide(Destination).ActionDrop;
    const bool Dedans = Actions.Contient(TypeActionDropElement::adDropIn);
    const bool Position = Actions.Contient(TypeActionDropElement::adMovePos);
    const auto ChangerPosition = [&] {
      ADrag->SetLookDragAction(TDragAction::dlaChangerPosition);
      // The line shows where the node will land: after the target when it comes from above, before
      // it when it comes from below.
      ADrag->OverlayLine = OrigineAuDessus ? dlpBottom : dlpTop;
    };
    // A node cannot go into its own subtree, and a target that accepts neither kind of drop
    // refuses everything.
    bool Refus = EstDescendantDe(Destination, Origine) || (!Dedans && !Position);
    bool DeposerDedans = false;
    if (!Refus && Dedans && Position) {
      const TRect Cellule = GetListe()->Geometrie().CellRect(ADestination.X, ADestination.Y, false);
      ADrag->OverlayRect = Cellule;
      const Integer Milieu = (Cellule.Top + Cellule.Bottom) / 2;
      const Integer Y = GetListe()->Glisser().PointDrag().Y;
      // When both drops are possible, the half of the row farther from the origin means a change
      // of position and the nearer half a drop inside. For a row from 100 to 120 and a node coming
      // from above, 115 places it after the target and 105 puts it inside.
      if ((OrigineAuDessus && Y > Milieu) || (!OrigineAuDessus && Y < Milieu))
        ChangerPosition();
      else
        DeposerDedans = true;
    } else if (!Refus && Dedans) {
      DeposerDedans = true;
    } else if (!Refus) {
      ChangerPosition();
    }
    if (DeposerDedans) {
      // Dropping a node into the parent it already has is refused.
      Refus = GetNumeroPere(Origine) == Destination;
      if (!Refus) {
        ADrag->SetLookDragAction(TDragAction::dlaInsererDedans);
        ADrag->OverlayLine = dlpInside;
      }
    }
    if (Refus) {
      ADrag->SetLookDragAction(TDragAction::dlaChangerPosition);
      ADrag->SetAcceptDrag(false);
      ADrag->Hint = ZvTreeviewListe_RS_ParentError.Chaine();
    }
  }
  if (OnDragInfos) OnDragInfos(this, ADrag, AState, InfoNoeud(Origine), InfoNoeud(Destination));
}

void TZvTreeviewListe::DoDropInfos(TDragControlNorvik* ADrag, TDropTargetInfo ACible, const TListCoord& AOrigine,
                                   const TListCoord& ADestination) {
  const Cardinal Destination = NoeudDeLaCellule(ADestination);
  if (ACible == TDropTargetInfo::dtiReceiveDrop) {
    // Rows of another control: only the owner acts on them.
    TypeNodeInfo InfoDestination = InfoNoeud(Destination);
    // For rows of another control the kind is read from the marks left on the drag, since there is
    // no origin row here to compare with.
    TypeDropKind Genre = ADrag->LookDragAction() == TDragAction::dlaInsererDedans              ? TypeDropKind::dkInside
                         : ADrag->OverlayLine == TDragControlNorvik::TDropLinePosition::dlpTop ? TypeDropKind::dkUp
                                                                                               : TypeDropKind::dkBottom;
    bool Accepter = true;
    if (OnDropInfos) OnDropInfos(this, ADrag, ACible, TypeNodeInfo(), InfoDestination, Genre, Accepter);
    return;
  }
  const Cardinal Origine = NoeudDeLaCellule(AOrigine);
  if (ACible != TDropTargetInfo::dtiExchangePos || AOrigine.Y == ADestination.Y || Origine == 0 || Destination == 0)
    return;
  // The direction of the move gives the side: a node dragged down lands after the target, one
  // dragged up before it. The drop inside, noted by DoDragInfos, takes precedence over both.
  TypeDropKind Genre = ADestination.Y > AOrigine.Y ? TypeDropKind::dkBottom : TypeDropKind::dkUp;
  if (ADrag->LookDragAction() == TDragAction::dlaInsererDedans) Genre = TypeDropKind::dkInside;
  TypeNodeInfo InfoDestination = InfoNoeud(Destination);
  bool Accepter = true;
  if (OnDropInfos) OnDropInfos(this, ADrag, ACible, InfoNoeud(Origine), InfoDestination, Genre, Accepter);
  // The target number and the kind are read after the event, from the very variables passed to it.
  // DeplacerNoeud refuses a target inside the node's own subtree; the tree and the selection then
  // stay as they were.
  if (!Accepter || !FArbre->DeplacerNoeud(Origine, InfoDestination.Numero, Genre)) return;
  AfficherNoeud(Origine);
}

// The first data row serves as a model whose level is replaced, so at least one must exist;
// DessinerLignes returns before any call when the tree is empty. The width is the full indentation
// less the offset of the level.
Integer TZvTreeviewListe::LargeurFlecheNiveau(Integer ANiveau) {
  TypeInfoCumul Cumul;
  GetListe()->GetInfoCumulLigne(GetFixedRows(), Cumul);
  Cumul.FLevel = ANiveau;
  return GetListe()->DessinCellule().GetIndentationCumul(Cumul) -
         GetListe()->DessinCellule().GetDecalageNiveauCumul(Cumul, true);
}

// The middle of the arrow of a level, where its vertical line passes: an offset of 10 and an arrow
// 16 wide give 10 + 8 = 18.
Integer TZvTreeviewListe::XNiveau(Integer ANiveau) {
  TypeInfoCumul Cumul;
  GetListe()->GetInfoCumulLigne(GetFixedRows(), Cumul);
  Cumul.FLevel = ANiveau;
  return GetListe()->DessinCellule().GetDecalageNiveauCumul(Cumul, true) + LargeurFlecheNiveau(ANiveau) / 2;
}

// Goes down the rows with a stack of open levels, one vertical line for each, and draws a line
// when its level closes. The horizontal dots are set row by row, then come the lines still open,
// the line of the top level, and the arrows.
void TZvTreeviewListe::DessinerLignes() {
  TNorvikListe& Grille = *GetListe();
  const QList<Cardinal> Racines = FArbre->GetListeFils(0, true, false);
  if (FArbre->GetNombreLignesTriees() == 0 || Racines.isEmpty()) return;
  TListKivDrawInfo Info;
  Grille.Geometrie().CalcDrawInfo(Info);
  const Integer Premiere = GetFixedRows();
  const Integer Derniere = GetRowCount() - 1;
  const Integer Haut = Grille.TopRow();
  const Integer Bas = Info.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vPartielle);
  const Integer BasComplet = Info.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  if (Bas < Haut) return;
  TCanvas& Canvas = Grille.GetCanvasDessin();
  const TColor CouleurAvant = Canvas.Brush().GetColor();
  Canvas.Brush().SetColor(clGray);
  const auto Point = [&Canvas](Integer AX, Integer AY) { Canvas.FillRect(TRect{AX, AY, AX + 1, AY + 1}); };
  const auto LigneDeNoeud = [this, Premiere](Cardinal ANumero) {
    const Integer Ligne = LigneDuNoeud(ANumero);
    return Ligne > 0 ? Ligne + Premiere - 1 : -1;
  };
  // Draws a dotted line from row ADebut to row AFin, cut to the visible rows; nothing when it lies
  // wholly outside. It ends in the middle of its last row, or at the bottom of the list if that
  // row is further down.
  const auto Verticale = [&](Integer ADebut, Integer AFin, Integer AX) {
    if (AFin < Haut || ADebut > Bas || AFin < ADebut) return;
    const bool FinVisible = AFin <= Bas;
    const Integer Debut = std::clamp(ADebut, Haut, Bas);
    const Integer Fin = std::clamp(AFin, Haut, Bas);
    const TRect RectDebut = Grille.Geometrie().CellRect(0, Debut, false);
    const TRect RectFin = Grille.Geometrie().CellRect(0, Fin, false);
    // The first data row has nothing above it, so its line starts at the middle; any other starts
    // at the top of the cell to join the row before.
    Integer Y1 = Debut == Premiere ? (RectDebut.Top + RectDebut.Bottom) / 2 : RectDebut.Top;
    const Integer Y2 = FinVisible ? (RectFin.Top + RectFin.Bottom) / 2 : Info.ListBoundaryY;
    // The dots of consecutive rows stay in step.
    if (Debut > Premiere && (Y2 - Y1) % 2 != 0) --Y1;
    // One dot every two pixels. From 21 to 40 the distance is odd, so the start was moved to 20
    // and the last dot falls exactly on 40, level with the horizontal dots.
    for (Integer Y = Y1; Y <= Y2; Y += 2)
      Point(AX, Y);
  };
  // A vertical line not yet ended: its first row, its level, and the parent whose children it
  // joins.
  struct TLevelLine {
    Integer Debut;
    Integer Niveau;
    Cardinal Noeud;
  };
  std::vector<TLevelLine> Ouverts;
  Integer NiveauPrecedent = 0;
  // Goes on below the visible rows, because a line that starts on screen may end further down, and
  // its end is known only when a shallower row is met.
  for (Integer Ligne = Haut; Ligne <= Derniere; ++Ligne) {
    if (Grille.GetHauteurLigne(Ligne) == 0) continue;
    const Cardinal Numero = NoeudDeLaCellule({0, Ligne});
    TypeTreeNode Noeud;
    if (!TrouverNoeud(Numero, Noeud)) continue;
    if (NiveauPrecedent == 0) {
      // The levels above the first row are open from the first data row, each with its ancestor.
      std::vector<TLevelLine> Ancetres;
      Cardinal Pere = Noeud.NumeroPere;
      for (Integer Niveau = Noeud.Level; Niveau >= 2; --Niveau, Pere = GetNumeroPere(Pere))
        Ancetres.insert(Ancetres.begin(), TLevelLine{Premiere, Niveau, Pere});
      Ouverts = std::move(Ancetres);
    } else if (Noeud.Level < NiveauPrecedent) {
      Integer Fin = Ligne - 1;
      // Closes the deeper levels, deepest first. With levels 2, 3, 3, 1 on rows 5 to 8, row 8
      // closes level 3 from 6 to 7, then level 2 from 5 to 5: each line stops just before the
      // first row of the one inside it, which is where its last child stands.
      while (!Ouverts.empty() && Ouverts.back().Niveau > Noeud.Level) {
        const TLevelLine Ferme = Ouverts.back();
        Ouverts.pop_back();
        Verticale(Ferme.Debut, Fin, XNiveau(Ferme.Niveau));
        Fin = Ferme.Debut - 1;
      }
    } else if (Noeud.Level > NiveauPrecedent) {
      Ouverts.push_back({Ligne, Noeud.Level, Noeud.NumeroPere});
    }
    if (Ligne <= Bas) {
      const TRect Rect = Grille.Geometrie().CellRect(0, Ligne, false);
      const Integer Y = (Rect.Top + Rect.Bottom) / 2;
      const Integer X = XNiveau(Noeud.Level);
      for (Integer XPoint = X + 2; XPoint <= X + LargeurFlecheNiveau(Noeud.Level); XPoint += 2)
        Point(XPoint, Y);
    }
    NiveauPrecedent = Noeud.Level;
  }
  // No shallower row came to end these levels, so each line ends at the row of the parent's last
  // child. A child without a row gives -1, and Verticale draws nothing.
  for (const TLevelLine& Ouvert : Ouverts) {
    const QList<Cardinal> Fils = FArbre->GetListeFils(Ouvert.Noeud, true, false);
    Verticale(Ouvert.Debut, Fils.isEmpty() ? Ouvert.Debut : LigneDeNoeud(Fils.last()), XNiveau(Ouvert.Niveau));
  }
  const Cardinal DerniereRacine = Racines.last();
  const bool RacineAvecFils = !FArbre->GetListeFils(DerniereRacine, true, false).isEmpty();
  // The top level is not on the stack. If the last root has children, the line stops at its row;
  // without children it is the last row of the tree, and the line then goes no further than one
  // row past the last complete one.
  Verticale(Haut, RacineAvecFils ? LigneDeNoeud(DerniereRacine) : std::min(BasComplet + 1, Derniere), XNiveau(1));
  // The canvas belongs to the grid, which goes on painting with it, so its brush colour is given
  // back.
  Canvas.Brush().SetColor(CouleurAvant);
  // The arrows go over the lines.
  for (Integer Ligne = Haut; Ligne <= Bas; ++Ligne) {
    TypeInfoCumul Cumul;
    const Cardinal Numero = NoeudDeLaCellule({0, Ligne});
    if (Numero == 0 || Grille.GetHauteurLigne(Ligne) == 0 || !Grille.GetInfoCumulLigne(Ligne, Cumul)) continue;
    // A node without children has no arrow to draw again over the lines.
    if (FArbre->GetListeFils(Numero, true, false).isEmpty()) continue;
    TListKivDrawState Etat;
    if (Grille.Selection().EstLigneSelectionnee(Cardinal(Ligne - Premiere + 1)))
      Etat.Include(TKivDrawState::gdSelected);
    Grille.DessinCellule().DessinerFlecheCumul(Grille.Geometrie().CellRect(0, Ligne, false), Cumul, Etat);
  }
}
