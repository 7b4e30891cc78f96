#pragma once
// What a drag of list rows carries and shows under the cursor: a title box (what is dragged, set by the
// list that starts the drag) and an action box (what a drop here would do, with an icon-font glyph). The
// list under the cursor sets the look, the acceptance, the hint and the drop line; the drag object turns
// them into the text, the glyph, the cursor and the picture, rebuilt whenever the target changes. The
// picture is an ARGB image whose hot spot lies above and left of its corner. The targets see the object itself
// as the drag's source, and the drag machinery frees it at the end. Main thread only.

#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Possession.h"
#include "vcl/composants/Component.h"
#include "vcl/controles/Controls.h"
#include "vcl/controles/GlisserDeposer.h"

#include <QImage>

#include <functional>

class TDictionnaireExtensions;
class THtmlDocument;

inline constexpr TChaineRessource DragControlNorvik_RS_Supprimer{u"Supprimer la sélection",
                                                                 u"DragControlNorvik_RS_Supprimer"};
inline constexpr TChaineRessource DragControlNorvik_RS_Deplacement{u"Déplacement", u"DragControlNorvik_RS_Deplacement"};
inline constexpr TChaineRessource DragControlNorvik_RS_DeplacementImpossible{
    u"Ce déplacement ne peut pas être effectué", u"DragControlNorvik_RS_DeplacementImpossible"};
inline constexpr TChaineRessource DragControlNorvik_RS_InsererAuRang{u"Insérer au rang",
                                                                     u"DragControlNorvik_RS_InsererAuRang"};
inline constexpr TChaineRessource DragControlNorvik_RS_InsertionImpossible{u"L'insertion à ce rang n'est pas possible",
                                                                           u"DragControlNorvik_RS_InsertionImpossible"};
inline constexpr TChaineRessource DragControlNorvik_RS_ChangerDeRang{u"Changer de rang",
                                                                     u"DragControlNorvik_RS_ChangerDeRang"};
inline constexpr TChaineRessource DragControlNorvik_RS_DeplacerEnDessous{u"Déplacer en-dessous",
                                                                         u"DragControlNorvik_RS_DeplacerEnDessous"};
inline constexpr TChaineRessource DragControlNorvik_RS_DeplacerAuDessus{u"Déplacer au-dessus",
                                                                        u"DragControlNorvik_RS_DeplacerAuDessus"};
inline constexpr TChaineRessource DragControlNorvik_RS_RangReserve{u"Ce rang est réservé",
                                                                   u"DragControlNorvik_RS_RangReserve"};
inline constexpr TChaineRessource DragControlNorvik_RS_DeposerDedans{u"Déposer dedans",
                                                                     u"DragControlNorvik_RS_DeposerDedans"};
inline constexpr TChaineRessource DragControlNorvik_RS_AjoutImpossible{u"Impossible d'ajouter ici",
                                                                       u"DragControlNorvik_RS_AjoutImpossible"};
inline constexpr TChaineRessource DragControlNorvik_RS_Retirer{u"Retirer", u"DragControlNorvik_RS_Retirer"};
inline constexpr TChaineRessource DragControlNorvik_RS_RetraitImpossible{u"Impossible de retirer",
                                                                         u"DragControlNorvik_RS_RetraitImpossible"};

// What a drop would do.
enum class TDragAction : Byte {
  dlaSuppression,
  dlaChangerPosition,
  dlaDeplacement,
  dlaInsererDedans,
  dlaExtraire,
  dlaAucun
};

class TDragControlNorvik : public TDragControlObjectEx {
  NORVIK_CLASSE(TDragControlNorvik, TDragControlObjectEx);

public:
  // Where the drop line goes relative to the target row.
  enum class TDropLinePosition : Byte { dlpNone, dlpBottom, dlpTop, dlpInside };

  // The look starts without action; ADefaultAction comes back at each reset.
  TDragControlNorvik(TControl* AControl, TDragAction ADefaultAction);

  bool AcceptDrag() const { return FAcceptDrag; }
  void SetAcceptDrag(bool AValeur) { FAcceptDrag = AValeur; }
  TDragAction LookDragAction() const { return FDragAction; }
  void SetLookDragAction(TDragAction AValeur) { FDragAction = AValeur; }
  TDragAction DefaultAction() const { return FDefaultAction; }
  TDictionnaireExtensions& DicoExtensions() const { return *FDicoExtensions; }
  const TNotifyEvent& OnNotifyTargetChange() const { return FOnNotifyTargetChange; }
  void SetOnNotifyTargetChange(TNotifyEvent AEvenement) { FOnNotifyTargetChange = std::move(AEvenement); }
  // A glyph of the caller's, kept until the next reset.
  void SetIcone(const TypeInfoChar& AIcone);
  const TypeInfoChar& Icone() const { return FIcone; }

  // The control under the cursor: the drag's own, none, or another.
  bool OnOrigin() const { return FSousCurseur == Control(); }
  bool NoWhere() const { return FSousCurseur == nullptr; }
  bool SomeWhereElse() const { return !OnOrigin() && !NoWhere(); }

  void HintParDefaut() { Hint.clear(); }
  // The first backup keeps the origin's title and width for good; both reset the look.
  void Backup();
  void Restore();
  void Reinitialiser();
  // The picture for the control ASender, which lies under the cursor; nothing at all without a title.
  void RecreateImgDrag(TControl* ASender);
  // The cursor over ACible; a new target resets the look (saving or restoring the origin's title), rebuilds
  // the picture and tells OnNotifyTargetChange. The picture carries the information where the system shows
  // drag pictures: the cursor is then the default one.
  TCursor GetDragCursor(TControl* ACible);
  // The machinery's question: the same, over the control under the cursor.
  TCursor GetDragCursor(bool AAccepted, Integer AX, Integer AY) override;
  QImage DragImage() const override { return FImage; }
  TPoint DragImageHotSpot() const override { return FPointChaud; }

  // 0 to 11: action, place and acceptance together.
  Integer GetNumeroLook() const;
  // The text, glyph and cursor of a look.
  static String TexteLook(Integer ALook, TDropLinePosition ALigne);
  static TypeInfoChar GlypheLook(Integer ALook);
  static TCursor CurseurLook(Integer ALook);
  // The action box's text: the hint, else the look's.
  String TexteAction() const;

  const QImage& Image() const { return FImage; }
  TPoint PointChaud() const { return FPointChaud; }

  String Hint;
  // Empty: no picture at all.
  String Title;
  TRect OverlayRect;
  TDropLinePosition OverlayLine = TDropLinePosition::dlpNone;
  // The widest text of the boxes, at 96 DPI.
  Integer DefaultWidth = 240;
  // Of the HTML texts of the boxes.
  Integer FontSize = 0;

protected:
  ~TDragControlNorvik() override;

private:
  // A box's size for its text: HTML laid out by the document, plain text measured at the widest width.
  TSize MesurerBoite(TCanvas& ACanvas, const String& ATexte, TFontStyles AStyle, bool AAvecGlyphe);
  void DessinerBoite(TCanvas& ACanvas, const TRect& ABoite, const String& ATexte, TFontStyles AStyle,
                     const TypeInfoChar* AGlyphe);

  TControl* FSousCurseur;
  TypeInfoChar FIcone;
  bool FCustomImg = false;
  TControl* FTarget;
  TPossede<THtmlDocument> FHtmlDoc;
  TNotifyEvent FOnNotifyTargetChange;
  TDragAction FDefaultAction;
  TDragAction FDragAction = TDragAction::dlaAucun;
  bool FAcceptDrag = false;
  bool FBkp = false;
  Integer FBkpDefaultWidth = 0;
  String FBkpTitle;
  TPossede<TDictionnaireExtensions> FDicoExtensions;
  QImage FImage;
  TPoint FPointChaud;
};
