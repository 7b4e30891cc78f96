// The developer menu of the HTML viewer and its debugger: outlines, ancestors, the source, the plain text, the
// node-tree window. The items beyond the copy of the selection show only with the library option "debug".

#include "fenetres/fenetres/I_ZvForm.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "vcl/menus/Menus.h"
#include "vcl/systeme/Clipboard.h"

#include "vcl/formes/Application.h"
#include "objets/options/OptionsLibrairies.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "plateforme/DescripteurPossede.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// AvecClic false leaves the item without a click handler, which also keeps it out of
// GetCommandesDebug. A null Caption marks an item whose text ConstruireMenu takes from the
// resource strings.
struct TypeDefinitionElement {
  const char16_t* Caption;
  bool AvecClic;
};

// The rows follow the values of TypeElementMenu, because ConstruireMenu casts the row index to
// that type. Adding or moving an item means changing the enumeration and this table together.
constexpr std::array<TypeDefinitionElement, TZvCustomHTMLViewer::NombreElementsMenu> DefinitionsMenu{{
    {u"Afficher les contours des blocs", true},
    {u"Afficher les contours des inlines", true},
    {u"Afficher les parents", true},
    {u"Voir debugger", true},
    {u"Voir le source", true},
    {u"SaveToFile", true},
    {u"Extraire le texte", true},
    {u"Navigation automatique", false},
    {u"Recharger", true},
    {u"-", false},
    {nullptr, true},
    {nullptr, true},
}};

// The result can be null, so callers test it before asking for an instantiator.
IRef<IInstanciateursServicesComposants> Services() { return TSingletonInstanciateursServicesComposants::Get(); }

}  // namespace

// One rectangle for the whole program, shared by all viewers. It stays empty until a debugger
// window closes and SurFermetureDebugger stores its bounds; the source window is given it too.
TRect& TZvCustomHTMLViewer::RectDebugger() {
  static TRect Rectangle;
  return Rectangle;
}

// Must run before the methods that go through FElementsMenu, which use its pointers without a null
// test.
void TZvCustomHTMLViewer::ConstruireMenu() {
  FMenu = new TPopupMenu(this);
  for (size_t I = 0; I < NombreElementsMenu; ++I) {
    auto* const Element = new TMenuItem(FMenu);
    const auto Genre = TypeElementMenu(I);
    if (Genre == TypeElementMenu::emCopier)
      Element->SetCaption(ZvHTMLViewer_RS_CopySelection.Chaine());
    else if (Genre == TypeElementMenu::emTexteBrut)
      Element->SetCaption(ZvHTMLViewer_RS_TransformPlainText.Chaine());
    else
      Element->SetCaption(String::fromUtf16(DefinitionsMenu[I].Caption));
    // Genre is captured by value, so each handler keeps the kind of its own item after the loop
    // has moved on.
    if (DefinitionsMenu[I].AvecClic) Element->OnClick = [this, Genre](TObject*) { ClicElementMenu(Genre); };
    FMenu->Items()->Add(Element);
    FElementsMenu[I] = Element;
  }
  ElementMenu(TypeElementMenu::emNavigation)->SetEnabled(false);
}

// Handles a click from the menu as well as one replayed by a command of GetCommandesDebug. For the
// debugger the check mark is flipped first and its new state is the request; AfficherDebugger then
// sets the mark again from what is really open.
void TZvCustomHTMLViewer::ClicElementMenu(TypeElementMenu AElement) {
  TMenuItem* const Element = ElementMenu(AElement);
  switch (AElement) {
  case TypeElementMenu::emContoursBlocs:
  case TypeElementMenu::emContoursInlines:
    Element->SetChecked(!Element->GetChecked());
    DessinerSurcouche();
    break;
  case TypeElementMenu::emParents: AfficherParents(); break;
  case TypeElementMenu::emDebugger:
    Element->SetChecked(!Element->GetChecked());
    AfficherDebugger(Element->GetChecked());
    break;
  case TypeElementMenu::emSource: ShowSource(); break;
  case TypeElementMenu::emEnregistrer: EnregistrerSource(); break;
  case TypeElementMenu::emExtraire: ExtraireTexte(); break;
  case TypeElementMenu::emRecharger: Rafraichir(); break;
  case TypeElementMenu::emCopier: CopierSelection(); break;
  case TypeElementMenu::emTexteBrut: Clipboard().SetAsText(GetTexteBrut()); break;
  default: break;
  }
}

// Hides or shows everything according to the debug option, then corrects the separator and the
// copy item. The order matters: the loop would otherwise overwrite these two settings.
void TZvCustomHTMLViewer::PreparerMenu() {
  const bool Debug = OptionsLibrairies().debug;
  for (size_t I = 0; I < NombreElementsMenu; ++I)
    FElementsMenu[I]->SetVisible(Debug);
  ElementMenu(TypeElementMenu::emSeparateur)->SetVisible(true);
  TMenuItem* const Copier = ElementMenu(TypeElementMenu::emCopier);
  Copier->SetEnabled(!FSelection.empty());
  Copier->SetVisible(FSelectText);
}

// Offers the clickable items as commands, numbered by their place in the menu. The commands hold
// plain pointers to the items, so they must not outlive the menu.
TDbgCommandList TZvCustomHTMLViewer::GetCommandesDebug() {
  TDbgCommandList Commandes;
  for (size_t I = 0; I < NombreElementsMenu; ++I) {
    TMenuItem* const Element = FElementsMenu[I];
    // The separator and the navigation item have no handler, so there is nothing to run for them.
    if (Element->IsLine() || !Element->OnClick) continue;
    Commandes.AjouterCommande(
        Element->GetCaption(), [Element](const TDbgCommand&) { Element->Click(); }, Integer(I));
  }
  return Commandes;
}

// Opens the debugger, or closes it and forgets the outlined node. Asking to open while the
// document is not loaded opens nothing, but still refreshes the menu, so the mark set by the click
// goes off again. An already visible debugger is left as it is.
void TZvCustomHTMLViewer::AfficherDebugger(bool AVisible) {
  const IRef<IInstanciateursServicesComposants> LesServices = Services();
  // Only opening needs the services; closing must work without them.
  if (AVisible && !LesServices) return;
  if (AVisible && FDocument->FLoaded) {
    if (!Debugger()) {
      if (const IRef<IInstanciateurTVDebugger> Instanciateur = LesServices->GetInstanciateurTVDebugger()) {
        const IRef<IHtmlTVDebugger> Nouveau = Instanciateur->Creer(this);
        FDebugger = Nouveau.Get();
        FFicheDebugger = FDebugger ? FDebugger->GetFiche() : nullptr;
      }
    } else if (FDebugger->GetFiche()->GetVisible()) {
      MettreAJourMenuDebug();
      return;
    }
    // Asked again because the creation above may have produced nothing. A debugger that exists but
    // is not visible also comes through here, and its tree is loaded anew.
    if (IHtmlTVDebugger* const Ouvert = Debugger()) {
      TZvSkinForm* const Fiche = Ouvert->GetFiche();
      if (IWindowForm* const Fenetre = Fiche->Interface<IZvForm>())
        Fenetre->SetOnClose([this](TObject*, TCloseAction& AAction) {
          // The form destroys itself after closing, so SurFermetureDebugger has to drop the
          // pointers to it in the same event.
          AAction = TCloseAction::caFree;
          SurFermetureDebugger();
        });
      Ouvert->ChargerArbre();
      Fiche->Show();
      PlacerFenetreDebugger(RectDebugger(), Fiche);
    }
  } else if (!AVisible) {
    if (IHtmlTVDebugger* const Ouvert = Debugger()) Ouvert->GetFiche()->Free();
    FDebugger = nullptr;
    FFicheDebugger = nullptr;
    // The outline is chosen from the debugger, so it goes away with it.
    FNoeudContour = nullptr;
  }
  MettreAJourMenuDebug();
  FZone->update();
}

// The menu follows the real state of the debugger, not the last click: navigation is enabled and
// checked exactly while a debugger is open.
void TZvCustomHTMLViewer::MettreAJourMenuDebug() {
  const bool Ouvert = Debugger() != nullptr;
  TMenuItem* const Navigation = ElementMenu(TypeElementMenu::emNavigation);
  Navigation->SetEnabled(Ouvert);
  Navigation->SetChecked(Ouvert);
  ElementMenu(TypeElementMenu::emDebugger)->SetChecked(Ouvert);
}

// Runs inside the close event, while the form still exists. The bounds must be read before the
// pointers are cleared; the next window opened uses them as its place.
void TZvCustomHTMLViewer::SurFermetureDebugger() {
  if (IHtmlTVDebugger* const Ouvert = Debugger()) RectDebugger() = Ouvert->GetFiche()->BoundsRect();
  FDebugger = nullptr;
  FFicheDebugger = nullptr;
  FNoeudContour = nullptr;
  MettreAJourMenuDebug();
  FZone->update();
}

// The callback lets the source window send an edited text back, which replaces the HTML of this
// viewer.
void TZvCustomHTMLViewer::ShowSource() {
  OuvrirFenetreSource(this, FDocument->HTMLString(), [this](const String& ATexte) { AffecterHTML(ATexte); });
}

// Does nothing when the services, the instantiator or the window cannot be had. AApply may be
// null, as for the extracted text, which has no way back into the document.
void TZvCustomHTMLViewer::OuvrirFenetreSource(TComponent* AOwner, const String& AText, TApplyProc AApply) {
  const IRef<IInstanciateursServicesComposants> LesServices = Services();
  if (!LesServices) return;
  const IRef<IInstanciateurMemoDebugger> Instanciateur = LesServices->GetInstanciateurMemoDebugger();
  if (!Instanciateur) return;
  if (const IRef<IHTMLMemoDebug> Memo = Instanciateur->Creer(AOwner))
    Memo->AfficherSource(AText, RectDebugger(), std::move(AApply));
}

String TZvCustomHTMLViewer::EnregistrerSource() {
  // In this format nn stands for the minutes and the quoted h is literal, so 14:05:09 ends as
  // "14h05 09". Two saves within the same second share a name, and the later one replaces the
  // earlier.
  const String Date = FormatDateTime(u"ddd dd mmm hh\"h\"nn ss"_s, THorlogeApplication::Now());
  const String Chemin = QDir::tempPath().trimmed() + u'/' +
                        Format(u"Html %s - %s.html"_s, {Application().GetName(), Date});
  // The source may hold what the program shows only to its user: the file is its user's alone, and never
  // reached through a link that another user left under that name.
  const TDescripteurPossede Descripteur(
      open(QFile::encodeName(Chemin).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  // The mode passed to open counts only when the file is created, so fchmod narrows the rights of
  // a file that was already there. A failed open skips fchmod.
  if (!Descripteur || fchmod(Descripteur.Get(), 0600) != 0)
    throw Exception(ZvHTMLViewer_RS_EnregistrementImpossible_SS, {Chemin, SysErrorMessage(errno)});
  FDocument->SaveToFile(Chemin);
  if (OuvreurFichier) OuvreurFichier(Chemin);
  return Chemin;
}

void TZvCustomHTMLViewer::ExtraireTexte() {
  if (THtmlContent* const Noeud = NoeudAuPointMenu())
    OuvrirFenetreSource(this, THtmlDocument::GetNodeText(Noeud), nullptr);
}

// Looks under the point kept in FPointMenu, not under the current mouse position, which has moved
// by the time an item is clicked. Null when nothing is hit.
THtmlContent* TZvCustomHTMLViewer::NoeudAuPointMenu() const {
  THtmlContent* Noeud = nullptr;
  return FDocument->HitTest(FPointMenu.X, FPointMenu.Y, Noeud) ? Noeud : nullptr;
}

// Draws frames and labels straight on the drawing canvas, for the node under the menu point and
// its ancestors below the document. Level 1 is the node itself, and the numbers grow outwards.
void TZvCustomHTMLViewer::AfficherParents() {
  THtmlContent* const Noeud = NoeudAuPointMenu();
  if (!Noeud) return;
  std::vector<THtmlContent*> Lignee;
  for (THtmlContent* Parent = Noeud; Parent && Parent != FDocument.Get(); Parent = Parent->Parent())
    Lignee.push_back(Parent);
  TCanvas& Dessin = FZone->GetCanvasDessin();
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  // FrameRect draws with the brush, and TextOut fills behind the text with it, so this colour
  // serves the frames and the label backgrounds.
  Dessin.Brush().SetColor(clMaroon);
  Dessin.Font().SetColor(clWhite);
  // All frames come before the labels, so that no frame of an outer node is drawn across a label.
  for (const THtmlContent* Parent : Lignee)
    Dessin.FrameRect(Parent->ZoneRect());
  for (size_t I = 0; I < Lignee.size(); ++I) {
    const THtmlContent* const Parent = Lignee[I];
    const Integer Niveau = Integer(I) + 1;
    const String Etiquette = Parent->FId.isEmpty() ? String::number(Niveau) : u"%1 [%2]"_s.arg(Niveau).arg(Parent->FId);
    const TRect Zone = Parent->ZoneRect();
    const TSize Taille = Dessin.TextExtent(Etiquette);
    const Integer MilieuY = Zone.Top + (Zone.Height() - Taille.cy) / 2;
    // Nested boxes often cover nearly the same area, so consecutive levels use different places: 1
    // at the left, 2 at the top centre, 3 at the right, then 4 at the left again.
    switch (Niveau % 3) {
    case 1: Dessin.TextOut(Zone.Left, MilieuY, Etiquette); break;
    case 2: Dessin.TextOut(Zone.Left + (Zone.Width() - Taille.cx) / 2, Zone.Top, Etiquette); break;
    default: Dessin.TextOut(Zone.Right - Taille.cx, MilieuY, Etiquette); break;
    }
  }
  FZone->update();
}

// Only records the node and asks for a repaint; PeindreContourNoeud does the drawing. Null removes
// the outline. The pointer is kept between paints, so the node must live as long as it is set.
void TZvCustomHTMLViewer::DessinerContourNoeud(THtmlContent* AContent) {
  FNoeudContour = AContent;
  FZone->update();
}

void TZvCustomHTMLViewer::MontrerContourNoeud(THtmlContent* AContent) {
  DessinerSurcouche();
  DessinerContourNoeud(AContent);
}

void TZvCustomHTMLViewer::PeindreContourNoeud(TCanvas& ACanvas) {
  if (!FNoeudContour) return;
  ACanvas.Pen().SetWidth(2);
  ACanvas.Pen().SetColor(FNoeudContour->EstBloc() ? clRed : clLime);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  // A node can be made of several rectangles, each outlined by itself; without any, its overall
  // zone is used.
  if (FNoeudContour->FRects.empty())
    ACanvas.Rectangle(FNoeudContour->ZoneRect());
  else
    for (const TRect& R : FNoeudContour->FRects)
      ACanvas.Rectangle(R);
  ACanvas.Pen().SetWidth(1);
}
