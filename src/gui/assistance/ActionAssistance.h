#pragma once
// The actions the assistance window shows as buttons: a caption, a glyph of the icon font, a look, a
// visibility rule and what a click does. They do not know the window; the window frees them. Main thread
// only.

#include "graphisme/glyphes/ZvPelmFontCodes.h"

#include "plateforme/Objet.h"
#include "plateforme/Types.h"

class TControl;

enum class TypeGenreVisibiliteActionAssistance : Byte { GVAA_Invisible, GVAA_VisibleDisabled, GVAA_Visible };

enum class TypeLookBouton : Byte {
  lbStdRoundRect,
  lbSrvRoundRectBlue,
  lbStdRoundRectAvecLabelDessous,
  lbStdRoundRectAccesPermanent,
  lbGray2LinesItalicRoundRect,
  lbNoFrameBottomUp,
  lbNoFrameBottomDown
};

class TActionAssistance : public TObject {
  NORVIK_CLASSE(TActionAssistance, TObject);

  TActionAssistance(const String& ACaption, TypeCodeChar AImg, TypeLookBouton ALookBouton);
  // With the look lbStdRoundRectAvecLabelDessous.
  TActionAssistance(const String& ACaption, const String& ACaptionBis, TypeCodeChar AImg);

  virtual TypeGenreVisibiliteActionAssistance Visibilite() = 0;
  // What a failure shows is the action's own: nothing is raised to the window.
  virtual void Execute() = 0;

  const String& GetCaption() const { return FCaption; }
  const String& GetCaptionBis() const { return FCaptionBis; }
  TypeCodeChar GetImgAssistance() const { return FImgAssistance; }
  TypeLookBouton GetLookBouton() const { return FLookBouton; }
  // The control that shows the action, when any; set by the window.
  TControl* GetControl() const { return FControl; }
  void SetControl(TControl* AControl) { FControl = AControl; }

protected:
  ~TActionAssistance() override = default;

private:
  String FCaption;
  String FCaptionBis;
  TypeCodeChar FImgAssistance;
  TypeLookBouton FLookBouton;
  TControl* FControl = nullptr;
};

// A current topic: opens its address, https only.
class TActionQuestion : public TActionAssistance {
  NORVIK_CLASSE(TActionQuestion, TActionAssistance);

  TActionQuestion(const String& ACaption, TypeCodeChar AImg, TypeLookBouton ALookBouton, const String& AUrl);

  TypeGenreVisibiliteActionAssistance Visibilite() override {
    return TypeGenreVisibiliteActionAssistance::GVAA_Visible;
  }
  void Execute() override;
  const String& GetUrl() const { return FUrl; }

protected:
  ~TActionQuestion() override = default;

private:
  String FUrl;
};

// An answer to the user's questions.
class TActionReponse : public TActionAssistance {
  NORVIK_CLASSE(TActionReponse, TActionAssistance);
  using TActionAssistance::TActionAssistance;

protected:
  ~TActionReponse() override = default;
};

// A personal service.
class TActionService : public TActionAssistance {
  NORVIK_CLASSE(TActionService, TActionAssistance);
  using TActionAssistance::TActionAssistance;

protected:
  ~TActionService() override = default;
};

// A footer item: a flat image button or a hyperlink label.
class TActionFooter : public TActionAssistance {
  NORVIK_CLASSE(TActionFooter, TActionAssistance);

  enum class TypeCtrlFooter : Byte { cfFlat, cfLien };

  TActionFooter(const String& ACaption, TypeCodeChar AImg, TypeLookBouton ALookBouton, TypeCtrlFooter ACtrlFooter)
      : TActionAssistance(ACaption, AImg, ALookBouton), FCtrlFooter(ACtrlFooter) {}

  TypeCtrlFooter GetCtrlFooter() const { return FCtrlFooter; }

protected:
  ~TActionFooter() override = default;

private:
  TypeCtrlFooter FCtrlFooter;
};

// Opens an address of the support service in the desktop's browser: https only, never through a shell.
void OuvrirAdresseAssistance(const String& AUrl);
