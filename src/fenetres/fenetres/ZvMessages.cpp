/*
 * Builds borderless message boxes and decides when each one shows. A kind of message hands its
 * colour, glyph, queueing and taskbar notification to the common constructor; Afficher then shows
 * the box modally or puts it in the one shared queue. The queue is emptied from idle time through
 * Executer, or from Afficher itself after a modal box or a wait. Modal boxes can nest, so the
 * queue also keeps a stack of those it is showing, which tells it whether another may appear.
 */
#include "fenetres/fenetres/ZvMessages.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "vcl/formes/Application.h"

#include "application/I_InformationApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

ITaskbarNotifications* BarreDesTaches() {
  TCustomForm* const Principale = Application().GetMainForm();
  return Principale ? Principale->Interface<ITaskbarNotifications>() : nullptr;
}

String NomApplication() {
  IRef<IInformationApplication> Information;
  if (TSingletonDictionnaireExtensions::TryGet(Information)) return Information->GetNomApplication();
  // Without an information service the name comes from the executable, less its last extension:
  // "Outil.v2.exe" gives "Outil.v2".
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

String TitreGenre(const String& AGenre) { return AGenre + u" - "_s + NomApplication(); }

// The third field decides the queueing: of these three kinds, only the information waits its turn.
// The last is a pointer to member, called on the main form's taskbar by the constructor.
const TGenreMessage GenreInformation{CouleurHtml(0x1B9465), 0xF05A, true, &ITaskbarNotifications::InformationAffichee};
const TGenreMessage GenreConfirmation{CouleurHtml(0xE55555), 0xF06A, false, &ITaskbarNotifications::QuestionAffichee};
const TGenreMessage GenreMrFiche{CouleurHtml(0xF38F19), 0xF059, false, &ITaskbarNotifications::InformationAffichee};

// The title panel's colour until the kind gives its own.
constexpr TColor CouleurTitreInitiale = CouleurHtml(0x8855A3);

}  // namespace

TZvCustomMessage::TZvCustomMessage(TComponent* AOwner, TZvBDBoutons ABoutons, const String& ATitre, TControl* AControle,
                                   const TGenreMessage& AGenre)
    : TComposantImplemente(AOwner, ABoutons, ATitre, AControle), FEmpilable(AGenre.Empilable) {
  CreerPanelTitre();
  // Needed although the base constructor received the title: during that constructor a virtual
  // call does not reach this class, and SetTitre ignores a text while there is no panel. The panel
  // must therefore be created first.
  SetTitre(ATitre);
  MettreAJourAide();
  OnShow = [this](TObject*) { DonnerFocusDefaut(); };
  // Sent while the box is being built, so a queued message notifies before it shows. The
  // destructor ends it with Fin.
  if (ITaskbarNotifications* const Barre = BarreDesTaches()) (Barre->*AGenre.Notification)();
  SetCouleurEntete(AGenre.CouleurTitre);
  SetIcone(TypeInfoChar::CreateBasic(AGenre.Glyphe, clWhite, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal));
  SetColor(GetCouleurFondAlterne());
  GetPanelBoutons()->SetColor(GetCouleurFondAlterne());
  GetControle()->SetParentColor(true);
  SetBorderWidth(GetEpaisseurCadre());
  SetSansBordure(true);
  OnMouseDown = [this](TObject*, TMouseButton ABouton, TShiftState, Integer, Integer) { DebuterDeplacement(ABouton); };
  // The size is worked out last, when the title panel that HauteurEntete measures and the border
  // width are in place.
  CalculerTailleContenu(false);
}

TZvCustomMessage::~TZvCustomMessage() {
  if (ITaskbarNotifications* const Barre = BarreDesTaches()) Barre->Fin();
}

void TZvCustomMessage::CreerPanelTitre() {
  FPanelTitre = new TZvPanelTitre(this);
  FPanelTitre->SetParent(this);
  FPanelTitre->SetAlign(TAlign::alTop);
  FPanelTitre->SetAlignWithMargins(false);
  TFont Police;
  Police.Assign(FPanelTitre->Font());
  Police.SetSize(9);
  FPanelTitre->SetFont(Police);
  FPanelTitre->SetStylePolice({TFontStyle::fsBold});
  FPanelTitre->SetCouleurPolice(clWhite);
  FPanelTitre->SetColor(CouleurTitreInitiale);
  FPanelTitre->OnMouseDown = [this](TObject*, TMouseButton ABouton, TShiftState, Integer, Integer) {
    DebuterDeplacement(ABouton);
  };
  FPanelTitre->OnAideClick = [this](TObject*) { BoutonAideTitreClick(FPanelTitre->GetBouton(BoutonAide)); };
}

void TZvCustomMessage::MettreAJourAide() {
  const std::optional<String> Titre = TitreAideDisponible(GetCleAide());
  FPanelTitre->SetBouton(BoutonAide, Titre.has_value());
  if (Titre) FPanelTitre->SetHintBouton(BoutonAide, *Titre);
}

Integer TZvCustomMessage::HauteurEntete() {
  if (!FPanelTitre) return 0;
  return FPanelTitre->Margins().Top + FPanelTitre->Height() + FPanelTitre->Margins().Bottom;
}

void TZvCustomMessage::SetTitre(const String& ATitre) {
  if (FPanelTitre) FPanelTitre->SetCaption(ATitre);
}

void TZvCustomMessage::SetCouleurEntete(TColor ACouleur) {
  FPanelTitre->SetColor(ACouleur);
  // The frame takes its colour from the panel in paintEvent, so the window itself has to be
  // redrawn too.
  Invalidate();
}

void TZvCustomMessage::SetIcone(const TypeInfoChar& AGlyphe) { FPanelTitre->SetGlyphe(AGlyphe); }

// The first test wants ZvBFermer as the sole button, not merely among others. A set that matches
// neither test leaves the focus where it is.
void TZvCustomMessage::DonnerFocusDefaut() {
  if (GetBoutons() == TZvBDBoutons{TZvBDBouton::ZvBFermer})
    DonnerFocusBouton(TZvBDBouton::ZvBFermer);
  else if (GetBoutons().Contient(TZvBDBouton::ZvBYes))
    DonnerFocusBouton(TZvBDBouton::ZvBYes);
}

void TZvCustomMessage::paintEvent(QPaintEvent* AEvenement) {
  TComposantImplemente::paintEvent(AEvenement);
  // The frame, in the title's colour, fills the inner margin all around.
  TCanvasQt Canvas(this);
  Canvas.Brush().SetColor(FPanelTitre->GetColor());
  TRect Cadre = Rect(0, 0, Width(), Height());
  // FrameRect draws one pixel of thickness, so the frame is built from nested rectangles: a
  // thickness of 3 on 200 × 100 draws 200 × 100, 198 × 98 and 196 × 96.
  for (Integer I = 0; I < GetEpaisseurCadre(); ++I) {
    Canvas.FrameRect(Cadre);
    Cadre.Inflate(-1, -1);
  }
}

void TZvCustomMessage::Afficher(bool AAttendre) {
  TPileMessagesEnAttente& Pile = TSingletonPileMessagesEnAttente::Get();
  if (!FEmpilable) {
    // Returns once the box is closed. Informations queued while it was open are then shown by the
    // last line of this method, without waiting for idle time.
    Pile.AfficherMessage(this);
  } else {
    Pile.Empiler(this);
    if (!AAttendre) {
      // Tells AfficherMessage to free the box later, as the caller no longer follows it. Executer
      // shows it at idle time.
      FLibreApresAffichage = true;
      return;
    }
    // Evaluated repeatedly during the wait. A visible box without a modal result still needs its
    // user, so the wait goes on; one with a result is hidden, and the search moves to the next box
    // down until none is left.
    const IRef<IConditionFinDAttente> Condition(Creer<TConditionFonction>([&Pile] {
      TZvCustomMessage* Visible = nullptr;
      while (Pile.ChercherMessageVisible(Visible)) {
        // Closed by the user while its own wait lies under this one: it goes now.
        if (Visible->GetModalResult() == mrNone) return false;
        Visible->Hide();
      }
      return true;
    }));
    TSingletonDictionnaireExtensions::Get<IAttente>()->Attendre(Condition.Get(), 0);
  }
  if (Pile.NonVide()) Pile.AfficherTout();
}

TZvInformation::TZvInformation(TComponent* AOwner, TControl* AControle)
    : TZvCustomMessage(AOwner, {TZvBDBouton::ZvBFermer}, TitreGenre(Messages_RS_Information), AControle,
                       GenreInformation) {}

TZvConfirmation::TZvConfirmation(TComponent* AOwner, TZvBDBoutons ABoutons, TControl* AControle)
    : TZvCustomMessage(AOwner, ABoutons, TitreGenre(Messages_RS_Confirmation), AControle, GenreConfirmation) {}

TZvMrFiche::TZvMrFiche(TComponent* AOwner, const String& ATitre, TControl* AControle)
    : TZvCustomMessage(AOwner, {TZvBDBouton::ZvBFermer}, ATitre, AControle, GenreMrFiche) {}

void TPileMessagesEnAttente::Empiler(TZvCustomMessage* AMessage) { FFile.emplace_back(AMessage); }

// Entries whose message was destroyed while queued read null and are skipped. The pointer is
// copied before pop_front destroys the entry.
TZvCustomMessage* TPileMessagesEnAttente::Depiler() {
  while (!FFile.empty()) {
    const QPointer<TZvCustomMessage> Message = FFile.front();
    FFile.pop_front();
    if (Message) return Message;
  }
  return nullptr;
}

// Searched from the back because the box shown last lies on top of the others. AMessage is left
// untouched when the result is false.
bool TPileMessagesEnAttente::ChercherMessageVisible(TZvCustomMessage*& AMessage) {
  for (auto Message = FAffiches.rbegin(); Message != FAffiches.rend(); ++Message)
    if (*Message && (*Message)->isVisible()) {
      AMessage = *Message;
      return true;
    }
  return false;
}

// FAffiches works as a stack: boxes opened during ShowModal are added and removed before it
// returns, so pop_back takes off this message's own entry.
void TPileMessagesEnAttente::AfficherMessage(TZvCustomMessage* AMessage) {
  FAffiches.emplace_back(AMessage);
  AMessage->ShowModal();
  FAffiches.pop_back();
  // Also when a wait hid it rather than closed it.
  if (AMessage->FLibreApresAffichage) AMessage->Release();
}

void TPileMessagesEnAttente::AfficherTout() {
  // The queue is read again after each box, so messages added while one was open are shown in the
  // same run.
  while (TZvCustomMessage* const Message = Depiler())
    AfficherMessage(Message);
}

bool TPileMessagesEnAttente::Executer() {
  TZvCustomMessage* Visible = nullptr;
  if (!ChercherMessageVisible(Visible)) AfficherTout();
  return true;
}

// FPile is a plain pointer for quick access; FReference is what keeps the service alive. Both are
// set together on first use.
TPileMessagesEnAttente& TSingletonPileMessagesEnAttente::Get() {
  if (!FPile) {
    FPile = Creer<TPileMessagesEnAttente>();
    FReference = FPile;
    TServicesApplication::Ajouter(FPile, TypeDeclenchementServiceNorvik::dsiIdle,
                                  TypePrioriteServiceNorvik::psiEnPremier, true);
    RecenserFinalisation<TSingletonPileMessagesEnAttente>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return *FPile;
}

// The service is withdrawn before the reference is dropped, so that idle time cannot call a
// destroyed queue. A second call finds a null pointer and does nothing.
void TSingletonPileMessagesEnAttente::Finaliser() {
  if (!FPile) return;
  TServicesApplication::Enlever(FPile);
  FPile = nullptr;
  FReference = nullptr;
}
