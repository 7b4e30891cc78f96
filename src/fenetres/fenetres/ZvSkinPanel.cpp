/*
 * Keeps a panel's caption, resize events, toast, enabled state and file drags in one control. The
 * caption is taken away from the platform's text, stored here and painted by DessinerShowCaption,
 * which also reports where it went. A resize fires one event at once and leaves the other to
 * FApresRedimensionnement. A file drag lives in FFichiersGlisses: the enter event fills it, the
 * move and drop events depend on it, and a refusal, a leave or a drop empties it.
 */
#include "fenetres/fenetres/ZvSkinPanel.h"

#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvShowCaption.h"
#include "graphisme/fondation/AdaptationDPI.h"

#include "plateforme/Format.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

TZvCustomSkinPanel::TZvCustomSkinPanel(TComponent* AOwner) : TComposantImplemente(AOwner) {
  ZvSkinInformations().SetOnInitialiseSkinData([this](TObject*, TZvSkinData*) { DoPostInitSkinData(); });
}

// Releases the toast while the other members still exist; left to member destruction, it would go
// after FFichiersGlisses and FApresRedimensionnement, which are declared later.
TZvCustomSkinPanel::~TZvCustomSkinPanel() { FToast = nullptr; }

void TZvCustomSkinPanel::SetCaption(const String& ACaption) {
  // Done before the tests, so that even an ignored caption leaves the platform's text empty.
  // TextChanged skips an empty text, which ends the round trip between the two methods.
  TCustomPanel::SetCaption(String());
  // Without the isEmpty test, an unnamed panel could not have its caption cleared: the empty
  // caption would equal its empty name.
  if (ACaption == FCaption || (ACaption == GetName() && !GetName().isEmpty())) return;
  FCaption = ACaption;
  Invalidate();
}

void TZvCustomSkinPanel::TextChanged() {
  // A caption given through the control's text becomes the panel's own.
  if (!TCustomPanel::GetCaption().isEmpty()) SetCaption(TCustomPanel::GetCaption());
}

void TZvCustomSkinPanel::SetCaptionFormat(TypePCaptionFormat AFormat) {
  FCaptionFormat = AFormat;
  Invalidate();
}

void TZvCustomSkinPanel::FontChanged() {
  // A font set on the panel wins over the current format, since pcfCustomized keeps the font that
  // Paint copies to the canvas. A later SetCaptionFormat takes over again.
  FCaptionFormat = TypePCaptionFormat::pcfCustomized;
  TComposantImplemente::FontChanged();
}

void TZvCustomSkinPanel::DoPostInitSkinData() {
  if (OnPostInitSkinData) OnPostInitSkinData(this);
}

void TZvCustomSkinPanel::DoPreResize() {
  if (OnPreResize) OnPreResize(this);
}

void TZvCustomSkinPanel::DoPostResize() {
  if (OnPostResize) OnPostResize(this);
  // The caption is aligned in the client area, so a new size moves it.
  if (GetShowCaption()) Invalidate();
}

void TZvCustomSkinPanel::Resize() {
  // While the panel is being loaded its size changes fire neither event.
  const bool Chargement = ComponentState().Contient(TComponentStateItem::csLoading);
  if (!Chargement) DoPreResize();
  TComposantImplemente::Resize();
  // DoPostResize is reached through the function given to FApresRedimensionnement, not from here.
  if (!Chargement) FApresRedimensionnement.Signaler();
}

void TZvCustomSkinPanel::VisibleChanged() {
  TComposantImplemente::VisibleChanged();
  if (GetVisible()) FApresRedimensionnement.Precipiter();
}

void TZvCustomSkinPanel::Paint() {
  TComposantImplemente::Paint();
  if (GetShowCaption()) {
    // The canvas font must be the panel's before the call, because pcfCustomized draws with
    // whatever font it finds there.
    Canvas().Font().Assign(Font());
    DessinerShowCaption(Canvas(), GetColor(), ClientRect(), FCaption, GetAlignment(), GetVerticalAlignment(),
                        FCaptionFormat, FLabelRect);
  } else
    FLabelRect = TRect{};
  if (OnPaint) OnPaint(this);
}

void TZvCustomSkinPanel::EnabledChanged() {
  TComposantImplemente::EnabledChanged();
  MAJActivationDesDescandants(GetEnabled());
}

void TZvCustomSkinPanel::MAJActivationDesDescandants(bool AActivation) {
  // FActivationTransmise starts at true, so the calls true, false, false, true reach the children
  // as false, then true. A call made while FGestionActivation is off is not recorded as passed on.
  if (!FGestionActivation || AActivation == FActivationTransmise) return;
  // Recorded before the descent, so that a handler calling back with the same state stops at the
  // test above.
  FActivationTransmise = AActivation;
  FTransmetteur.MAJActivationDesDescandants(AActivation);
}

IToast* TZvCustomSkinPanel::Toast() {
  // Made at first use, then kept. When none can be made FToast stays empty, and the next call
  // tries again.
  if (!FToast) FToast = InstancierToast(this);
  return FToast.Get();
}

void TZvCustomSkinPanel::AfficherToast(Byte AGenre, const String& ATexte, Byte APlacement) {
  if (IToast* const LToast = Toast()) LToast->Afficher(AGenre, ATexte, APlacement);
}

void TZvCustomSkinPanel::AfficherToastTemporaire(Byte AGenre, const String& ATexte, Byte APlacement, Integer ADelai) {
  if (IToast* const LToast = Toast()) LToast->AfficherTemporaire(AGenre, ATexte, APlacement, ADelai);
}

void TZvCustomSkinPanel::AfficherToastA(Byte AGenre, const String& ATexte, const TPoint& APosition, Integer ADelai) {
  IToast* const LToast = Toast();
  if (!LToast) return;
  // The position comes first: placement 3, passed below, makes TZvToastForm leave its window where
  // it is.
  LToast->FixerPosition(APosition);
  LToast->AfficherTemporaire(AGenre, ATexte, 3, ADelai);
}

std::optional<TypeDicoDebug> TZvCustomSkinPanel::GetInfosDebug(TypeEnsembleDebugGenerique) {
  TypeDicoDebug Dico;
  if (const TZvSkinData* const SkinData = GetZvSkinData())
    Dico.AjouterTexte(TypeDebugGenerique::dgInfos,
                      Format(u"<div>JeuCouleur: %s</div>"_s, {SkinData->GetJeuCouleur().Nom}));
  else
    Dico.AjouterTexte(TypeDebugGenerique::dgErreur, TexteErreurDebug(u"ZvSkinInformations.ZvSkinData NIL"_s));
  if (GetShowCaption()) Dico.AjouterTexte(TypeDebugGenerique::dgInfos, u"LabelRect: "_s + RectEnTexteDebug(FLabelRect));
  return Dico;
}

TDbgCommandList TZvCustomSkinPanel::GetCommandesDebug() {
  TDbgCommandList Commandes;
  // Both commands share this function: Tag carries the value, 1 or 0, and Data the panel as a
  // plain pointer, so a command must not run once the panel is gone.
  auto Afficher = [](const TDbgCommand& ACommande) {
    static_cast<TZvCustomSkinPanel*>(ACommande.Data)->SetShowCaption(ACommande.Tag != 0);
  };
  Commandes.AjouterCommande(u"ShowCaption := True"_s, Afficher, 1, this);
  Commandes.AjouterCommande(u"ShowCaption := False"_s, Afficher, 0, this);
  return Commandes;
}

namespace {

Qt::DropAction ActionGlisser(TDragCursor ACurseur) {
  switch (ACurseur) {
  case TDragCursor::dcLink: return Qt::LinkAction;
  case TDragCursor::dcMove: return Qt::MoveAction;
  case TDragCursor::dcCopy: break;
  }
  return Qt::CopyAction;
}

bool FireFileDrag(const TFileDragAction& AEvenement, TObject* ASender, TShiftState AShiftState, const TPoint& AMousePos,
                  TDragCursor& ACursor) {
  // Reset before the handler runs: one that leaves the cursor alone answers with a copy, whatever
  // the previous event chose.
  ACursor = TDragCursor::dcCopy;
  return !AEvenement || AEvenement(ASender, AShiftState, AMousePos, ACursor);
}

}  // namespace

bool TZvCustomSkinPanel::DoFileDragEnter(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) {
  return FireFileDrag(OnFileDragEnter, this, AShiftState, AMousePos, ACursor);
}

bool TZvCustomSkinPanel::DoFileDrop(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) {
  return FireFileDrag(OnFileDrop, this, AShiftState, AMousePos, ACursor);
}

bool TZvCustomSkinPanel::DoFileDragOver(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor) {
  return FireFileDrag(OnFileDragOver, this, AShiftState, AMousePos, ACursor);
}

bool TZvCustomSkinPanel::DoFileDragLeave() { return !OnFileDragLeave || OnFileDragLeave(this); }

void TZvCustomSkinPanel::RepondreGlisser(QDropEvent* AEvenement,
                                         bool (TZvCustomSkinPanel::*AOperation)(TShiftState, const TPoint&,
                                                                                TDragCursor&)) {
  TDragCursor Curseur = TDragCursor::dcCopy;
  const QPoint Position = AEvenement->position().toPoint();
  const TShiftState Etat = EtatTouchesVcl(AEvenement->modifiers(), AEvenement->buttons());
  // Without a local file the operation is not called at all. Called through a member pointer, a
  // virtual operation still reaches the override of a derived panel.
  if (!FFichiersGlisses.isEmpty() && (this->*AOperation)(Etat, TPoint{Position.x(), Position.y()}, Curseur)) {
    // Followed by accept() and not acceptProposedAction(), which would put the source's proposed
    // action back.
    AEvenement->setDropAction(ActionGlisser(Curseur));
    AEvenement->accept();
  } else {
    AEvenement->ignore();
  }
}

void TZvCustomSkinPanel::dragEnterEvent(QDragEnterEvent* AEvenement) {
  FFichiersGlisses.clear();
  // Only files of this machine: a remote address would be downloaded by nobody.
  if (AEvenement->mimeData()->hasFormat(u"text/uri-list"_s))
    for (const QUrl& Adresse : AEvenement->mimeData()->urls())
      if (Adresse.isLocalFile()) FFichiersGlisses.append(Adresse.toLocalFile());
  RepondreGlisser(AEvenement, &TZvCustomSkinPanel::DoFileDragEnter);
  // Qt goes on to the moves and the drop only after an accepted enter, so a refused drag has to
  // empty the list here.
  if (!AEvenement->isAccepted()) FFichiersGlisses.clear();
}

void TZvCustomSkinPanel::dragMoveEvent(QDragMoveEvent* AEvenement) {
  RepondreGlisser(AEvenement, &TZvCustomSkinPanel::DoFileDragOver);
}

void TZvCustomSkinPanel::dragLeaveEvent(QDragLeaveEvent* AEvenement) {
  // An empty list means that the drag was refused, so no leave is announced for it. The list is
  // cleared afterwards, for the handler to read.
  if (!FFichiersGlisses.isEmpty()) DoFileDragLeave();
  FFichiersGlisses.clear();
  AEvenement->accept();
}

void TZvCustomSkinPanel::dropEvent(QDropEvent* AEvenement) {
  RepondreGlisser(AEvenement, &TZvCustomSkinPanel::DoFileDrop);
  // Cleared only now, because the drop handler reads the files through GetFichiersGlisses.
  FFichiersGlisses.clear();
}

TZvSkinPanel* CreerPanneauSansBiseau(TComponent* AOwner, TWinControl* AParent, TAlign AAlign, Integer ATaille) {
  auto* const Panneau = new TZvSkinPanel(AOwner);
  Panneau->SetParent(AParent);
  Panneau->SetAlign(AAlign);
  Panneau->SetBevelOuter(TBevelCut::bvNone);
  if (ATaille > 0) {
    // Any other alignment, alClient included, takes the size as a height: 40 with alTop gives a
    // height of 40 at 96 DPI.
    if (AAlign == TAlign::alLeft || AAlign == TAlign::alRight)
      Panneau->SetWidth(AdapterDPIEcran(ATaille));
    else
      Panneau->SetHeight(AdapterDPIEcran(ATaille));
  }
  return Panneau;
}
