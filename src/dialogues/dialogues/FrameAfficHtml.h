#pragma once
// The box that shows an error with HTML details: an explanation, "Erreur : " and the message, then the
// details in the HTML viewer, whose links open only when they are web or mail addresses. Main thread only.

#include "fenetres/fenetres/ZvFrame.h"

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource FrameAfficHtml_RS_Erreur{u"Erreur :", u"FrameAfficHtml_RS_Erreur"};

class TZvHTMLViewer;
class TZvLabel;

class TFrameAfficHtml final : public TZvSkinFrame {
  NORVIK_CLASSE(TFrameAfficHtml, TZvSkinFrame);

  explicit TFrameAfficHtml(TComponent* AOwner);

  TZvLabel& ExplicationErreurComp() { return *FExplicationErreurComp; }
  TZvLabel& MessageErreurComp() { return *FMessageErreurComp; }
  TZvHTMLViewer& HTMLViewer() { return *FHTMLViewer; }

  // A resizeable box with the close button, owned by the form that would own a new dialog, shown modally
  // and freed.
  static void AfficherErreur(const String& ATitre, const String& AExplication, const String& AMessage,
                             const String& AHTML);

protected:
  ~TFrameAfficHtml() override = default;

private:
  TZvLabel* FExplicationErreurComp;
  TZvLabel* FMessageErreurComp;
  TZvHTMLViewer* FHTMLViewer;
};
