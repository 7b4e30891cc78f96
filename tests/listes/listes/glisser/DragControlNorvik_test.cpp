/*
 * Checks what a drag shows while it moves over controls: the action text, glyph and cursor chosen
 * for a target, the values restored when the target changes, and the picture built from them.
 * GetDragCursor records the target and resets the look when it is a new one, so the action and
 * acceptance are set after it, and RecreateImgDrag then works out the text and picture. Two panels
 * play the origin and another target.
 */
#include "listes/listes/glisser/DragControlNorvik.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "vcl/controles/ExtCtrls.h"

#include "support/FicheEssai.h"

#include <gtest/gtest.h>

namespace {

using TLigne = TDragControlNorvik::TDropLinePosition;

class TEssaiDragControl : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FOrigine = Creer<TPanel>();
    FAutre = Creer<TPanel>();
  }
  // This overload would hide the base fixture's Creer, which the using declaration brings back for
  // the panels. The title set here is the one later resets must restore.
  TPossede<TDragControlNorvik> Creer(TDragAction AAction) {
    TPossede<TDragControlNorvik> Drag(new TDragControlNorvik(FOrigine, AAction));
    Drag->Title = u"3 lignes"_s;
    return Drag;
  }
  using TEssaiSurFiche::Creer;

  TPanel* FOrigine = nullptr;
  TPanel* FAutre = nullptr;
};

}  // namespace

// Look × place × acceptance → text, glyph and cursor.
TEST_F(TEssaiDragControl, Looks) {
  enum class TPlace { pNulle, pOrigine, pAutre };
  struct Cas {
    TDragAction Action;
    TPlace Place;
    bool Accepte;
    TLigne Ligne;
    Integer Look;
    String Texte;
    TypeCodeChar Glyphe;
    TColor Couleur;
    TCursor Curseur;
  };
  const TColor Rouge = GetCouleurRouge(false);
  // Deletion gives look 1 whatever the place or the answer. Elsewhere the accepted look is even
  // and the refused one is the odd number after it, with the same cursor for the refusals. A
  // change of position also depends on the place: 6 or 7 on the origin, 4 or 5 on another control,
  // 0 with no target. The line position alters the text of look 6 alone.
  const Cas Table[] = {
      {TDragAction::dlaSuppression, TPlace::pNulle, false, TLigne::dlpNone, 1, u"Supprimer la sélection"_s, 61453,
       Rouge, 42},
      {TDragAction::dlaSuppression, TPlace::pOrigine, true, TLigne::dlpNone, 1, u"Supprimer la sélection"_s, 61453,
       Rouge, 42},
      {TDragAction::dlaSuppression, TPlace::pAutre, false, TLigne::dlpNone, 1, u"Supprimer la sélection"_s, 61453,
       Rouge, 42},
      {TDragAction::dlaChangerPosition, TPlace::pOrigine, true, TLigne::dlpTop, 6, u"Déplacer au-dessus"_s, 61556,
       clNone, 41},
      {TDragAction::dlaChangerPosition, TPlace::pOrigine, true, TLigne::dlpBottom, 6, u"Déplacer en-dessous"_s, 61556,
       clNone, 41},
      {TDragAction::dlaChangerPosition, TPlace::pOrigine, true, TLigne::dlpNone, 6, u"Changer de rang"_s, 61556, clNone,
       41},
      {TDragAction::dlaChangerPosition, TPlace::pOrigine, false, TLigne::dlpTop, 7, u"Ce rang est réservé"_s, 59717,
       Rouge, 38},
      {TDragAction::dlaChangerPosition, TPlace::pAutre, true, TLigne::dlpTop, 4, u"Insérer au rang"_s, 59882, clNone,
       39},
      {TDragAction::dlaChangerPosition, TPlace::pAutre, false, TLigne::dlpTop, 5,
       u"L'insertion à ce rang n'est pas possible"_s, 59717, Rouge, 38},
      {TDragAction::dlaDeplacement, TPlace::pAutre, true, TLigne::dlpNone, 2, u"Déplacement"_s, 61676, clNone, 40},
      {TDragAction::dlaDeplacement, TPlace::pOrigine, false, TLigne::dlpNone, 3,
       u"Ce déplacement ne peut pas être effectué"_s, 59717, Rouge, 38},
      {TDragAction::dlaInsererDedans, TPlace::pAutre, true, TLigne::dlpNone, 8, u"Déposer dedans"_s, 61584,
       GetCouleurVert(false), 31},
      {TDragAction::dlaInsererDedans, TPlace::pAutre, false, TLigne::dlpNone, 9, u"Impossible d'ajouter ici"_s, 0,
       clNone, 38},
      {TDragAction::dlaExtraire, TPlace::pAutre, true, TLigne::dlpNone, 10, u"Retirer"_s, 61579,
       GetCouleurOrange(false), 42},
      {TDragAction::dlaExtraire, TPlace::pOrigine, false, TLigne::dlpNone, 11, u"Impossible de retirer"_s, 59717, Rouge,
       38},
      {TDragAction::dlaChangerPosition, TPlace::pNulle, true, TLigne::dlpNone, 0, String(), 0, clNone, crDrag},
      {TDragAction::dlaAucun, TPlace::pAutre, true, TLigne::dlpNone, 0, String(), 0, clNone, crDrag},
  };
  for (const Cas& LCas : Table) {
    // A new drag for each case, so no look, target or glyph carries over from the previous one.
    const TPossede<TDragControlNorvik> Drag = Creer(TDragAction::dlaAucun);
    TControl* const Cible = LCas.Place == TPlace::pNulle     ? nullptr
                            : LCas.Place == TPlace::pOrigine ? static_cast<TControl*>(FOrigine)
                                                             : FAutre;
    // Must come before the setters: arriving on a new target resets the look and the acceptance,
    // which would undo them.
    Drag->GetDragCursor(Cible);
    Drag->SetLookDragAction(LCas.Action);
    Drag->SetAcceptDrag(LCas.Accepte);
    Drag->OverlayLine = LCas.Ligne;
    Drag->RecreateImgDrag(Cible);
    const Integer Look = Drag->GetNumeroLook();
    EXPECT_EQ(Look, LCas.Look) << LCas.Texte.toStdString();
    EXPECT_EQ(Drag->TexteAction(), LCas.Texte);
    EXPECT_EQ(Drag->Icone().FCodeChar, LCas.Glyphe) << LCas.Texte.toStdString();
    // Where no glyph is expected, the colour has no meaning and is not compared.
    if (LCas.Glyphe != 0) {
      EXPECT_EQ(Drag->Icone().FontColor, LCas.Couleur);
    }
    EXPECT_EQ(TDragControlNorvik::CurseurLook(Look), LCas.Curseur);
  }
}

// The first backup keeps the origin's title; each new target resets the look, and a caller's glyph lasts
// until then.
TEST_F(TEssaiDragControl, SauvegardeEtReinitialisation) {
  const TPossede<TDragControlNorvik> Drag = Creer(TDragAction::dlaDeplacement);
  Integer Changements = 0;
  Drag->SetOnNotifyTargetChange([&Changements](TObject*) { ++Changements; });
  // The action given at creation does not become the look until the target changes.
  EXPECT_EQ(Drag->LookDragAction(), TDragAction::dlaAucun);
  // The drag begins on its origin, so naming the origin is not a change: no notification and the
  // default cursor.
  EXPECT_EQ(Drag->GetDragCursor(FOrigine), crDefault);
  EXPECT_EQ(Changements, 0);

  Drag->GetDragCursor(FAutre);
  EXPECT_EQ(Changements, 1);
  EXPECT_EQ(Drag->LookDragAction(), TDragAction::dlaDeplacement);
  Drag->Title = u"Autre titre"_s;
  Drag->DefaultWidth = 100;
  Drag->GetDragCursor(FOrigine);
  // Back on the origin, the title and width set while over the other panel give way to those the
  // drag started with.
  EXPECT_EQ(Drag->Title, u"3 lignes"_s);
  EXPECT_EQ(Drag->DefaultWidth, 240);

  Drag->Title = u"Changé"_s;
  Drag->GetDragCursor(FAutre);
  Drag->GetDragCursor(nullptr);
  // A title changed later, even on the origin, does not replace the one first saved.
  EXPECT_EQ(Drag->Title, u"3 lignes"_s);
  // One for each real change: to the other panel, back to the origin, to the other panel again,
  // then to no target.
  EXPECT_EQ(Changements, 4);

  const TypeInfoChar Perso =
      TypeInfoChar::CreateBasic(61000, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  Drag->SetIcone(Perso);
  Drag->SetAcceptDrag(true);
  Drag->RecreateImgDrag(FAutre);
  // RecreateImgDrag would otherwise pick the glyph of the look; the one set by the caller takes
  // precedence.
  EXPECT_EQ(Drag->Icone().FCodeChar, 61000u);
  Drag->HintParDefaut();
  Drag->GetDragCursor(FOrigine);
  // Acceptance does not carry over to a new target, which has to grant it again.
  EXPECT_FALSE(Drag->AcceptDrag());
  EXPECT_EQ(Drag->Icone().FCodeChar, 59717u);  // the refused move's, no longer the caller's
}

// The picture: the title box alone without an action text, else both boxes overlapping by the inset; no
// title, no picture and no target recorded.
TEST_F(TEssaiDragControl, Image) {
  // The inset is scaled to the screen as the picture is, so the pixel positions below hold at
  // other resolutions.
  const Integer P = AdapterDPIEcran(5);
  const TPossede<TDragControlNorvik> Drag = Creer(TDragAction::dlaAucun);
  Drag->SetLookDragAction(TDragAction::dlaChangerPosition);
  Drag->SetAcceptDrag(true);
  // This position has no action text, so the picture is the title box alone and its height can
  // serve as the reference.
  Drag->OverlayLine = TLigne::dlpInside;
  Drag->RecreateImgDrag(FOrigine);
  ASSERT_FALSE(Drag->Image().isNull());
  const Integer HauteurTitre = Drag->Image().height();
  // Negative on both axes, so the pointer lies outside the picture, above and to the left of it.
  EXPECT_EQ(Drag->PointChaud(), (TPoint{-P, -P}));
  // The mask drops the alpha byte and leaves the colour of the box's border.
  EXPECT_EQ(Drag->Image().pixel(0, 0) & 0xFFFFFF, 0xC0C0C0u);

  Drag->OverlayLine = TLigne::dlpTop;
  Drag->Hint = u"Ici"_s;
  Drag->RecreateImgDrag(FOrigine);
  const QImage& Image = Drag->Image();
  EXPECT_GT(Image.height(), HauteurTitre);
  const Integer C = AdapterDPIEcran(32) / 2;
  // The second box starts P above the bottom of the first, so its top edge crosses this row;
  // column C is far enough right to be on it.
  EXPECT_EQ(Image.pixel(C, HauteurTitre - P) & 0xFFFFFF, 0x797676u);
  // The second box is set in from the left, which leaves the corner below the title box
  // transparent.
  EXPECT_EQ(qAlpha(Image.pixel(0, Image.height() - 1)), 0);

  const TPossede<TDragControlNorvik> SansTitre = Creer(TDragAction::dlaAucun);
  SansTitre->Title.clear();
  SansTitre->RecreateImgDrag(FAutre);
  EXPECT_TRUE(SansTitre->Image().isNull());
  // Without a title the call stops before recording FAutre, so the drag still counts as being on
  // its origin.
  EXPECT_TRUE(SansTitre->OnOrigin());
}
