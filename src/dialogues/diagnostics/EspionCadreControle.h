#pragma once
// The overlay of the structure spy: a translucent window without border, input or focus, laid over the
// control selected in the spy, showing by mode the control with its direct children and their tab orders,
// its margin and padding boxes, its client area, or every control of its class around it. Main thread only.

#include "vcl/formes/Forms.h"
#include "vcl/graphiques/Images.h"

#include "plateforme/ChaineRessource.h"

#include <QStringList>

#include <vector>

class TArbreControlesEspion;

// The modes, in the order of the spy's combo box.
enum class TypeModeSurimpression : Byte {
  msEnfants,
  msMargesPadding,
  msZoneCliente,
  msIdentiquesConteneur,
  msIdentiquesArbre,
  msSans
};

inline constexpr TChaineRessource EspionCadreControle_RS_Trouves{u"%d %s trouvé(s)", u"EspionCadreControle_RS_Trouves"};

// The captions of the modes, in order.
QStringList LibellesModesSurimpression();

// What the overlay shows: its screen rectangle, its background, and in modes 3 and 4 the controls of the
// class outlined (in the overlay's coordinates) with the text that counts them.
struct TDispositionCadre {
  TRect Cadre;
  TColor Couleur = clNone;
  std::vector<TRect> Identiques;
  String Texte;
};

class TWCtrlFrameRect final : public TForm {
  NORVIK_CLASSE(TWCtrlFrameRect, TForm);

  // Translucent at 150 of 255, above its owner's window, never active.
  explicit TWCtrlFrameRect(TComponent* AOwner);

  TBitmap& Bitmap() { return FBitmap; }
  // The spy's tree, where modes 3 and 4 look for the controls of a class; not owned.
  const TArbreControlesEspion* Arbre() const { return FArbre; }
  void SetArbre(const TArbreControlesEspion* AArbre) { FArbre = AArbre; }

protected:
  ~TWCtrlFrameRect() override = default;

  void paintEvent(QPaintEvent* AEvenement) override;

private:
  TBitmap FBitmap;
  const TArbreControlesEspion* FArbre = nullptr;
};

// Places the overlay over AControle and draws it for the mode (not msSans). Modes 3 and 4 climb the overlay's
// tree from the control's node, or from the first node, to the nearest scrolling container, and outline
// the nodes below it of the control's class; without a tree or a container the overlay stays as it was.
TDispositionCadre PlacerCadreControle(TWCtrlFrameRect& ACadre, TControl* AControle, TypeModeSurimpression AMode);

// The outline of ARect in AColour, then again dotted in white, on a clear brush.
void EncadrerRect(TCanvas& ACanvas, TColor ACouleur, const TRect& ARect);
