/*
 * Runs a delayed text search behind an edit and shows the results in a separate window that does
 * not take the focus. Each change of text restarts a timer; when it ends, ServirRecherche hands
 * the text to the window, which ranks its entries, fills its list box and shows or hides itself. A
 * new current line reaches the window as a posted MessageSelection, and the window answers the
 * edit with a direct MessageChoix call. Entries, objects and normalised texts are lists that share
 * their indices, so they have to be filled and emptied together.
 */
#include "listes/listes/recherche/ZvSmartSearch.h"

#include "controles/controles/editions/ZvListBox.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "vcl/graphiques/Images.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

// The owner's access to the entries, cut when the edit goes.
class TZvSmartSearch::TAcces final : public TImplemente<TObjetInterfacable, IAccesSmartSearch> {
  NORVIK_CLASSE(TAcces, TObjetInterfacable);

public:
  explicit TAcces(TRefFaible<TZvSmartSearch> AEdit) : TImplemente(true), FEdit(std::move(AEdit)) {}

  // Adding entries touches only the window's own lists and not the list box, so there is no redraw
  // to hold back between the two update calls.
  void DebutMiseAJourElements() override {}
  void ViderElements() override {
    if (TZvSmartSearch* const Edit = FEdit.Get()) Edit->FListe->ViderElements();
  }
  void FinMiseAJourElements() override {}
  Integer AjouterElement(const String& AElement, TObject* AObjet) override {
    TZvSmartSearch* const Edit = FEdit.Get();
    // An owner that still holds the access after the edit is gone gets -1 here, while the other
    // calls simply do nothing.
    return Edit ? Edit->FListe->AjouterElement(AElement, AObjet) : -1;
  }
  void RelancerRecherche() override {
    // Goes through the timer, so several requests in a row end in one search.
    if (TZvSmartSearch* const Edit = FEdit.Get()) Edit->DemarrerTimerRecherche();
  }

private:
  const TRefFaible<TZvSmartSearch> FEdit;
};

namespace {

// Each entry of the drop-down is drawn by the window, on a canvas of the entry's size, and is h high.
class TDelegueElement final : public QStyledItemDelegate {
public:
  TDelegueElement(TZvListBoxForm& AFenetre, QObject* AParent) : QStyledItemDelegate(AParent), FFenetre(AFenetre) {}

  void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    TOwnerDrawState Etat;
    if (AOption.state.testFlag(QStyle::State_Selected)) Etat.Include(TOwnerDrawStateItem::odSelected);
    // The window draws in coordinates that start at 0,0, so the entry is painted on a bitmap of
    // its own size and then copied to its place in the view.
    TBitmap Image(AOption.rect.width(), AOption.rect.height());
    Image.Canvas().Font().Assign(FFenetre.ListBox().Font());
    FFenetre.DessinerElement(Image.Canvas(), AIndex.row(), Rect(0, 0, AOption.rect.width(), AOption.rect.height()),
                             Etat);
    APeintre->drawImage(AOption.rect.topLeft(), Image.Image());
  }
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    QSize Taille = QStyledItemDelegate::sizeHint(AOption, AIndex);
    // Positionner multiplies the same height by the number of lines to size the window, so the two
    // must stay in step.
    Taille.setHeight(FFenetre.HauteurElement());
    return Taille;
  }

private:
  TZvListBoxForm& FFenetre;
};

}  // namespace

TZvListBoxForm::TZvListBoxForm(TComponent* AOwner, TZvSmartSearch& AEdit)
    : TZvCustomSkinPanel(AOwner), FEdit(AEdit), FListBox(new TZvListBox(this)) {
  // The edit must keep the focus while the window is up, so that typing and the arrow keys still
  // reach TZvSmartSearch::KeyDown.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  FListBox->SetName(u"ListBox"_s);
  FListBox->SetParent(this);
  FListBox->SetAlign(TAlign::alClient);
  if (auto* const Vue = FListBox->findChild<QListWidget*>()) {
    Vue->setItemDelegate(new TDelegueElement(*this, Vue));
    // Tracked only while the edit shows hints (Afficher).
    QObject::connect(Vue, &QAbstractItemView::entered, this, [this](const QModelIndex& AIndex) {
      // The 0 marks a move that validates nothing: hovering changes the current line but never
      // runs ValiderSelection.
      PostMessage(TZvSmartSearch::MessageSelection, 0, AIndex.row());
    });
    // The release of a left click on an entry: the list takes it, so the list box's own click never comes.
    QObject::connect(Vue, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
      // With AutoComplete the choice has to be sent before the list closes, because Valider then
      // empties the list box. Without it, FermerListe(true) reaches ValiderSelection by itself.
      if (FEdit.AutoComplete) FEdit.MessageRecu(TZvSmartSearch::MessageChoix, 1, FListBox->GetItemIndex());
      FEdit.FermerListe(true);
    });
  }
  SetColor(GetCouleurFondClair());
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState AEtat) {
    if (AEtat != Qt::ApplicationActive) FEdit.FermerListe(false);
  });
  // The focus gone elsewhere than the window, its list or the edit closes the drop-down.
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ANouveau) {
    const auto Dedans = [ANouveau](const QWidget& AControle) {
      // The ancestor test counts inner controls as inside, such as the list's view or the edit's
      // own editor.
      return ANouveau == &AControle || AControle.isAncestorOf(ANouveau);
    };
    if (ANouveau == nullptr || !(Dedans(*this) || Dedans(FEdit))) FEdit.FermerListe(false);
  });
  SetVisible(false);
}

void TZvListBoxForm::DessinerElement(TCanvas& ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState) {
  const bool Selection = AState.Contient(TOwnerDrawStateItem::odSelected);
  const TColor Fond = Selection ? GetCouleurAccentuation() : GetCouleurFondAlterne();
  ACanvas.Font().SetColor(Selection ? GetCouleurTexteSelection() : GetCouleurTexte(true));
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(Fond);
  ACanvas.FillRect(ARect);
  // An index outside the lines gives an empty text instead of an error.
  const String Texte = FListBox->GetItems().value(AIndex);
  TRect Zone = ARect;
  if (FEdit.OnDropDownDrawItem) {
    TGraphic* Image = nullptr;
    TypeInfoChar Glyphe;
    bool ParDefaut = true;
    FEdit.OnDropDownDrawItem(&FEdit, ACanvas, AIndex, Texte, ObjetLigne(AIndex), ARect, AState, Image, Glyphe,
                             ParDefaut);
    // The background is already filled at this point, so a handler that draws the entry itself
    // paints over it.
    if (!ParDefaut) return;
    const Integer Ecart = AdapterDPIEcran(2);
    // The picture and the glyph each take a square as wide as the entry is high. With a height of
    // 20 and a gap of 2, the text moves right by 22 for one of them and by 44 for both.
    const TRect Carre = Rect(Zone.Left, Zone.Top, Zone.Left + Zone.Height(), Zone.Bottom);
    if (Image != nullptr) {
      DessinerPngDansRect(ACanvas, Carre, Image, 2, 2);
      Zone.Left += Carre.Width() + Ecart;
    }
    if (Glyphe.FCodeChar != 0 || !Glyphe.FPelmString.isEmpty()) {
      const TRect CarreGlyphe = Rect(Zone.Left, Zone.Top, Zone.Left + Zone.Height(), Zone.Bottom);
      DessinerInfoChar(ACanvas, CarreGlyphe, Glyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                       clNone);
      Zone.Left += CarreGlyphe.Width() + Ecart;
    }
  }
  // The height of a fixed "0" is measured rather than that of the text, so every line sits at the
  // same level.
  const Integer Y = Zone.Top + (Zone.Height() - ACanvas.TextHeight(u"0"_s)) / 2;
  if (FEdit.HighLightWords && !Selection) {
    // In sdCustom the lines are the raw entries and match no ranked result, so the ranges are
    // asked for without one.
    const bool Resultat = FEdit.SearchDepth != TypeSearchDepth::sdCustom && AIndex < FResultats.size();
    const QList<std::pair<Integer, Integer>> Plages =
        PlagesSurlignees(Resultat ? &FResultats.at(AIndex) : nullptr, NormaliserRecherche(Texte),
                         MotsRecherche(NormaliserRecherche(FTexteRecherche)));
    Integer X = Zone.Left;
    // Paints the background one character at a time. A range is a start and a length, so (2, 3)
    // colours the characters 2, 3 and 4.
    for (Integer I = 0; I < Texte.size(); ++I) {
      const Integer Largeur = ACanvas.TextWidth(Texte.mid(I, 1));
      const bool Surligne = std::any_of(Plages.begin(), Plages.end(), [I](const std::pair<Integer, Integer>& APlage) {
        return I >= APlage.first && I < APlage.first + APlage.second;
      });
      ACanvas.Brush().SetColor(Surligne ? CouleurHtml(0xADD8E6) : Fond);
      ACanvas.FillRect(Rect(X, Zone.Top, X + Largeur, Zone.Bottom));
      X += Largeur;
    }
  }
  // The text goes last and with a clear brush, otherwise it would cover the highlighted
  // backgrounds.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.TextOut(Zone.Left, Y, Texte);
}

void TZvListBoxForm::ViderElements() {
  FElements.clear();
  FObjets.clear();
  // Must go with the entries: Rechercher compares only the two sizes, so the same number of new
  // entries would otherwise be searched with the old normalised texts.
  FElementsNormalises.clear();
}

// Returns the position of the new entry, 0 for the first. Its normalised text is not computed
// here; the difference in size makes the next search rebuild them all.
Integer TZvListBoxForm::AjouterElement(const String& ATexte, TObject* AObjet) {
  FElements.append(ATexte);
  FObjets.append(AObjet);
  return Integer(FElements.size() - 1);
}

void TZvListBoxForm::ViderResultats() {
  FResultats.clear();
  FListBox->SetItems({});
}

void TZvListBoxForm::Rechercher(const String& ATexte) {
  // In this mode nothing is ranked and no minimum length applies: the entries are shown as the
  // owner filled them, which it can do in OnUpdateValueNeeded, called just before.
  if (FEdit.SearchDepth == TypeSearchDepth::sdCustom) {
    FTexteRecherche = ATexte;
    FListBox->SetItems(FElements);
    MettreAJourAffichage();
    return;
  }
  const String Texte = ATexte.trimmed();
  // The length counts without the outer spaces: with a minimum of 2, " a " is too short and hides
  // the window.
  if (Texte.size() < FEdit.MinSearchLength) {
    if (Texte.isEmpty() && FListBox->GetCount() > 0) {
      FListBox->SetItems({});
      // The -2 makes the edit run ValiderSelection on the emptied list, so a text wiped by the
      // user also reaches OnItemSelected.
      ChoisirElement(-2, false);
    }
    Masquer();
    return;
  }
  FTexteRecherche = Texte;
  // The normalised texts are kept from one search to the next and rebuilt only when entries have
  // been added or removed.
  if (FElementsNormalises.size() != FElements.size()) {
    FElementsNormalises.clear();
    for (const String& Element : FElements)
      FElementsNormalises.append(NormaliserRecherche(Element));
  }
  FResultats = ClasserElements(Texte, FElements, FObjets, FElementsNormalises, FEdit.SearchDepth, FEdit.MaxResults);
  // When this is off, the results only serve OnSearchDone and the list box keeps the lines it had.
  if (FEdit.RemplirListeResultats) {
    QStringList Lignes;
    for (qsizetype I = 0; I < FResultats.size() && I < FEdit.MaxResults; ++I)
      Lignes.append(FResultats.at(I).FString);
    FListBox->SetItems(Lignes);
  }
  MettreAJourAffichage();
}

void TZvListBoxForm::MettreAJourAffichage() {
  // Without a drop-down the search still ranks and reports, but the window is never shown or
  // hidden from here.
  if (!FEdit.AcceptDropDown) return;
  if (FListBox->GetCount() == 0)
    Masquer();
  else
    Afficher();
}

void TZvListBoxForm::Afficher() {
  FListBox->SetShowHint(FEdit.GetShowHint());
  if (auto* const Vue = FListBox->findChild<QListWidget*>()) Vue->setMouseTracking(FEdit.GetShowHint());
  Positionner();
  SetVisible(true);
  show();
  // With AutoComplete no line is current at first. Otherwise it is the line equal to the edit's
  // text, or the first one, since indexOf gives -1 when there is none and the maximum turns that
  // into 0.
  const Integer Index = FEdit.AutoComplete ? -1 : std::max(Integer(FListBox->GetItems().indexOf(FEdit.GetText())), 0);
  PostMessage(TZvSmartSearch::MessageSelection, 1, Index);
}

void TZvListBoxForm::Masquer() {
  if (!GetVisible()) return;
  SetVisible(false);
  hide();
  // Comes after the window is hidden: the focus change can call FermerListe again, which then
  // finds the window invisible and stops.
  DonnerFocusControleSiPossible(&FEdit);
  if (FEdit.AutoComplete) PostMessage(TZvSmartSearch::MessageSelection, 1, -1);
}

TObject* TZvListBoxForm::ObjetLigne(Integer AIndex) const {
  // The list's lines are the entries themselves in sdCustom, and the ranked results otherwise, so
  // the same index points into different lists. Both ways give null outside the range.
  if (FEdit.SearchDepth == TypeSearchDepth::sdCustom) return FObjets.value(AIndex);
  return AIndex >= 0 && AIndex < FResultats.size() ? FResultats.at(AIndex).FObject : nullptr;
}

Integer TZvListBoxForm::HauteurElement() const { return AdapterDPIEcran(FEdit.GetDropDownItemHeight()); }

void TZvListBoxForm::Positionner() {
  const Integer Ecart = AdapterDPIEcran(2);
  const TPoint Origine = FEdit.ClientToScreen({0, 0});
  Integer Haut = Origine.Y + FEdit.Height() - 1;
  Integer Hauteur = FListBox->GetCount() * HauteurElement() + Ecart;
  Integer Largeur = FEdit.Width();
  Integer Gauche = Origine.X - 2;
  if (FEdit.AutosizeListWidth) {
    const QFontMetrics Mesure(FListBox->Font().VersQFont());
    for (const String& Element : FListBox->GetItems())
      Largeur = std::max(Largeur, Integer(Mesure.horizontalAdvance(Element)) + 2 * Ecart);
  }
  // More lines than MaxResults can occur in sdCustom, where the list is not cut; the scroll bar
  // then gets its own width.
  if (FListBox->GetCount() > FEdit.MaxResults)
    Largeur += QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (const QScreen* const Ecran = FEdit.screen()) {
    const QRect Moniteur = Ecran->availableGeometry();
    // The height is cut to the larger space, above or below the edit, and the window goes above
    // when it does not fit below. On a screen from 0 to 1000, with an edit at 800 that is 21 high,
    // a list of 300 would run from 820 to 1120, so it is placed at 500.
    Hauteur = std::min(Hauteur, std::max(Origine.Y - Moniteur.top(), Moniteur.bottom() - Haut));
    if (Haut + Hauteur > Moniteur.bottom()) Haut = Origine.Y - Hauteur;
    if (Gauche + Largeur > Moniteur.right()) Gauche = Moniteur.right() - Largeur;
  }
  if (!(BoundsRect() == Bounds(Gauche, Haut, Largeur, Hauteur))) SetBounds(Gauche, Haut, Largeur, Hauteur);
}

void TZvListBoxForm::ChoisirElement(Integer AIndex, bool AValider) {
  // A line that is already current is not announced again, so repeated messages cost nothing. The
  // -2 always passes, because it reports the loss of the entries and not a move.
  if (AIndex == FListBox->GetItemIndex() && AIndex != -2) return;
  if (AIndex >= -1) FListBox->SetItemIndex(AIndex);
  FEdit.MessageRecu(TZvSmartSearch::MessageChoix, AValider ? 1 : 0, AIndex);
}

void TZvListBoxForm::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage == TZvSmartSearch::MessageSelection)
    ChoisirElement(Integer(ALParam), AWParam == 1);
  else
    TZvCustomSkinPanel::MessageRecu(AMessage, AWParam, ALParam);
}

TZvSmartSearch::TZvSmartSearch(TComponent* AOwner) : TZvEdit(AOwner), FListe(new TZvListBoxForm(this, *this)) {
  Editeur().setContextMenuPolicy(Qt::NoContextMenu);
  InstallerBouton();
}

TZvSmartSearch::~TZvSmartSearch() = default;

IRef<IAccesSmartSearch> TZvSmartSearch::Acces() {
  // Created on the first call and then shared. It holds the edit only weakly, so keeping it does
  // not keep the edit alive.
  if (!FAcces) FAcces = IRef<IAccesSmartSearch>(Creer<TAcces>(FCible.Ref()));
  return FAcces;
}

void TZvSmartSearch::SetShowResetButton(bool AValeur) {
  FShowResetButton = AValeur;
  InstallerBouton();
}

void TZvSmartSearch::SetAlwaysShowButton(bool AValeur) {
  FAlwaysShowButton = AValeur;
  InstallerBouton();
}

void TZvSmartSearch::InstallerBouton() {
  if (FShowResetButton || FAlwaysShowButton)
    SetGlypheLateral(String(QChar(char16_t(C_icon_fermeture_widget))), clNone);
  else
    SupprimerZoneLaterale();
}

// Showing is decided apart from installing: FShowResetButton must be on, and the button then
// appears either permanently or only while there is text.
bool TZvSmartSearch::AfficherZoneLaterale() { return FShowResetButton && (FAlwaysShowButton || !GetText().isEmpty()); }

void TZvSmartSearch::SurAppuiZoneLaterale(Int64, Int64) { Reinitialiser(); }

void TZvSmartSearch::SetTexteSansRecherche(const String& ATexte) {
  // While the flag is up, Change returns at once, so neither the timer nor the base class's change
  // handling runs.
  FSansRecherche = true;
  SetText(ATexte);
  FSansRecherche = false;
}

void TZvSmartSearch::Change() {
  if (FSansRecherche) return;
  DemarrerTimerRecherche();
  TZvEdit::Change();
}

void TZvSmartSearch::DemarrerTimerRecherche() {
  // Dropping the running timer first makes the delay count from the last change and not from the
  // first.
  KillTimer(TimerRecherche);
  FEcheanceRecherche = THorlogeApplication::Maintenant() + DelaiRecherche;
  SetTimer(TimerRecherche, DelaiRecherche);
}

void TZvSmartSearch::TimerTick(Cardinal AId) {
  if (AId == TimerRecherche)
    ServirRecherche();
  else
    TZvEdit::TimerTick(AId);
}

void TZvSmartSearch::ServirRecherche() {
  // The deadline is checked against the application clock, so a call that comes too early returns
  // and leaves the timer running for a later tick.
  if (THorlogeApplication::Maintenant() < FEcheanceRecherche) return;
  ArreterTimerRecherche();
  const String Texte = GetText();
  // Nothing to do when the text was blank and still is. Going from "ab" to an empty text passes,
  // so the owner learns that the search was cleared.
  if (FDernierTexte.trimmed().isEmpty() && Texte.trimmed().isEmpty() && !AutoComplete) return;
  // The caret is saved because the owner's handler and the search run before it is put back.
  const Integer Curseur = GetSelStart();
  FDernierTexte = Texte;
  if (OnUpdateValueNeeded) OnUpdateValueNeeded(this, Texte);
  FListe->Rechercher(Texte);
  SetSelStart(Curseur);
  if (OnSearchDone) OnSearchDone(this, Texte, FListe->Resultats());
}

void TZvSmartSearch::Reinitialiser() {
  // No timer is started for this change; the owner is told directly below, with empty results,
  // instead of after the delay.
  SetTexteSansRecherche(String());
  FDernierTexte.clear();
  if (!OnSearchDone) return;
  FListe->ViderResultats();
  OnSearchDone(this, String(), FListe->Resultats());
}

void TZvSmartSearch::FermerListe(bool AValider) {
  // Makes closing harmless to repeat, and also means that Enter without an open list validates
  // nothing.
  if (!FListe->GetVisible()) return;
  FListe->Masquer();
  if (AValider) Valider();
}

void TZvSmartSearch::Valider() {
  if (!AutoComplete) {
    ValiderSelection();
    return;
  }
  FListe->ListBox().SetItems({});
  // The added space readies the edit for the next word: "abc" becomes "abc " with the caret after
  // it, and no search starts.
  if (!GetText().isEmpty()) SetTexteSansRecherche(GetText() + u' ');
  SetSelStart(Integer(GetText().size()));
}

void TZvSmartSearch::ValiderSelection() {
  const Integer Index = FListe->ListBox().GetItemIndex();
  // No current line is a valid outcome: the selection is cleared and OnItemSelected still fires.
  if (Index < 0) {
    FTexteSelectionne.clear();
    FObjetSelectionne = nullptr;
  } else {
    const String Element = FListe->ListBox().GetItems().value(Index);
    // With AutoComplete the edit's text is left alone here and taken as the selected text as it
    // stands.
    if (!AutoComplete) SetTexteSansRecherche(Element);
    FTexteSelectionne = GetText();
    FObjetSelectionne = FListe->ObjetLigne(Index);
  }
  SetSelStart(Integer(GetText().size()));
  // Called last, so that the handler reads the new TexteSelectionne and ObjetSelectionne.
  if (OnItemSelected) OnItemSelected(this);
}

void TZvSmartSearch::DeplacerSelection(Integer AIndex) { FListe->PostMessage(MessageSelection, 1, AIndex); }

// A key set to 0 is consumed, and the cases that return keep it from the base class; those that
// break pass it on.
void TZvSmartSearch::KeyDown(Word& AKey, TShiftState AShift) {
  const bool Visible = FListe->GetVisible();
  const Integer Courant = FListe->ListBox().GetItemIndex();
  const Integer Dernier = FListe->ListBox().GetCount() - 1;
  switch (AKey) {
  case VK_RETURN:
    AKey = 0;
    FermerListe(true);
    return;
  case VK_ESCAPE:
    // With no list open, Escape goes on to the base class.
    if (!Visible) break;
    AKey = 0;
    SetSelStart(Integer(GetText().size()));
    FermerListe(false);
    return;
  case VK_PRIOR:
    AKey = 0;
    if (Visible) DeplacerSelection(std::max(Courant - MaxResults, Integer(0)));
    return;
  case VK_NEXT:
    AKey = 0;
    if (Visible) DeplacerSelection(std::min(Courant + MaxResults, Dernier));
    return;
  case VK_UP:
    AKey = 0;
    if (!Visible) return;
    // Going up from the first line, or with no current line, closes the list.
    if (Courant <= 0)
      FermerListe(false);
    else
      DeplacerSelection(Courant - 1);
    return;
  case VK_DOWN:
    if (!AcceptDropDown) break;
    AKey = 0;
    if (Visible)
      DeplacerSelection(std::min(Courant + 1, Dernier));
    else if (Dernier >= 0)
      FListe->Afficher();
    return;
  default: break;
  }
  TZvEdit::KeyDown(AKey, AShift);
}

void TZvSmartSearch::DoExit() {
  TZvEdit::DoExit();
  // Posted rather than handled here, so that the check runs once the focus has settled on its new
  // place.
  PostMessage(MessagePerteFocus);
}

void TZvSmartSearch::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  switch (AMessage) {
  case MessagePerteFocus:
    // A pressed button may be a click on the list, which is only taken on release; closing now
    // would lose it.
    if (!FListe->isActiveWindow() && !FListe->ListBox().hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
      FermerListe(false);
    return;
  case MessageChoix: {
    const Integer Index = Integer(ALParam);
    if (Index >= 0) FListe->Positionner();
    if (Index == -2) {
      Integer Hauteur = 0;
      if (OnDropDownChange) OnDropDownChange(this, String(), nullptr, nullptr, Hauteur);
      ValiderSelection();
      return;
    }
    // Outside AutoComplete a move validates nothing, and the choice waits for Enter or a click.
    if (AutoComplete && AWParam == 1) ValiderSelection();
    return;
  }
  default: TZvEdit::MessageRecu(AMessage, AWParam, ALParam);
  }
}
