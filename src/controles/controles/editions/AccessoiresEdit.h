#pragma once
// What the skinned edits add around their line editor, shared by the plain and the masked edits: the
// border and the side zone (an icon-font glyph or a picture right of the text) that the edit paints and
// hit-tests itself, the error tip beside the edit, the 100 ms tracking of the tip and of a held side zone,
// the focus it follows and the triple click. The line editor is the client area: the edit places it inside
// its border, left of the side zone. It watches the edit's and the editor's events itself. Main thread only.

#include "controles/controles/ZvUtilitairesAffichage.h"
#include "vcl/controles/StdCtrls.h"
#include "vcl/graphiques/Images.h"

#include <boost/describe/enum.hpp>

#include <QBasicTimer>
#include <QObject>

class QLineEdit;
class TInfoTipWindow;

// The typing errors that the edits report in their tip.
enum class TInputError : Byte { ieBadChar, ieBadRange, ieDoublePrecision, ieLimitLength };
BOOST_DESCRIBE_ENUM(TInputError, ieBadChar, ieBadRange, ieDoublePrecision, ieLimitLength)
using TInputErrors = TypeSet<TInputError>;

// What the tracking timer follows: the error tip shown, the side zone held down.
enum class TSuiviEdit : Byte { seInfoBulle, seAppuiLateral };
BOOST_DESCRIBE_ENUM(TSuiviEdit, seInfoBulle, seAppuiLateral)
using TypeSuiviEdit = TypeSet<TSuiviEdit>;

// 2 for an edit with a border, else 0.
Integer GetEpaisseurBordure(bool AAvecBordure);
// (0, 0) for no glyph; else at least twice the height of "0" in the bold library font, and the glyph's.
TSize GetTailleGlypheLateral(const TControl& AEdit, const String& AGlyphe);
// Focuses a visible, enabled control that can take the focus; answers whether it has it.
bool DonnerFocusControleSiPossible(TWinControl* AControl);

// Enter in an edit: AModalResult (mrOk unless OnModalResult changes it) decides. mrNone eats the key (false);
// mrOk runs ASortie first; any other result lets the key go on (true).
bool TraiterEntree(TObject* AEdit, const std::function<void(TObject*, Integer&)>& AOnModalResult,
                   const std::function<void()>& ASortie);

class TAccessoiresEdit final : public QObject {
public:
  static constexpr Integer PeriodeSuivi = 100;
  static constexpr Integer DureeMaxSuivi = 5000;

  // The edit's hooks: its side zone pressed and released (after the press point was reset), whether its
  // zone shows its glyph or picture now, and the focus lost (may be empty).
  struct TRappels {
    std::function<void()> Appui;
    std::function<void()> Relachement;
    std::function<bool()> AfficherZone;
    std::function<void()> PerteFocus;
  };

  // AFocusAuRelachement: releasing the side zone gives the edit the focus.
  TAccessoiresEdit(TCustomEdit& AEdit, QLineEdit& AEditeur, TRappels ARappels, bool AFocusAuRelachement);
  ~TAccessoiresEdit() override;
  TAccessoiresEdit(const TAccessoiresEdit&) = delete;
  TAccessoiresEdit& operator=(const TAccessoiresEdit&) = delete;

  bool GetAvecBordure() const { return FAvecBordure; }
  void SetAvecBordure(bool AValeur);
  // A zone left of the text that the edit paints itself (the dialling code's "+").
  Integer GetMargeGauche() const { return FMargeGauche; }
  void SetMargeGauche(Integer AValeur);
  TColor GetCouleurCadre() const { return FCouleurCadre; }
  void SetCouleurCadre(TColor AValeur) { FCouleurCadre = AValeur; }
  // The frame is 2 pixels wide while focused, else 1.
  void SetCadreEpaisAuFocus(bool AValeur) { FCadreEpaisAuFocus = AValeur; }

  // The glyph (icon-font characters) in ACouleur, clNone for the theme's text colour; drops the picture.
  void SetGlypheLateral(const String& AGlyphe, TColor ACouleur);
  // The picture replaces the glyph while it is not empty.
  void SetImageLaterale(const QImage& AImage);
  const TBitmap& GetImageLaterale() const { return FImageLaterale; }
  const String& GetGlypheLateral() const { return FGlypheLateral; }
  void SupprimerZoneLaterale();
  bool AZoneLaterale() const;
  // In the edit's coordinates; empty without side zone.
  TRect GetRectZoneLaterale() const;
  // Where the line editor goes: inside the border, left of the side zone.
  TRect ZoneClient() const;
  // Places the line editor in ZoneClient.
  void Disposer();

  // Paints the border, the focus frame and the side zone on the edit.
  void PeindreCadre(TCanvas& ACanvas);

  // Releases a held side zone.
  void Relacher() { ArreterSuivi(TSuiviEdit::seAppuiLateral); }
  TPoint GetPointAppuiLateral() const { return FPointAppuiLateral; }
  void RemettrePointAppui() { FPointAppuiLateral = {}; }
  // Between the editor's focus-in and focus-out.
  bool AFocus() const { return FFocusEntre; }

  // Shows ATexte (trimmed) beside the edit at AX from the edit's screen left, or hides the tip when it is
  // empty. Only while the edit has the focus and its window is visible.
  void AfficherTexteErreur(const String& ATexte, Integer AX);
  TInfoTipWindow* GetInfoBulle() const { return FInfoBulle; }
  void MasquerInfoBulle() { ArreterSuivi(TSuiviEdit::seInfoBulle); }
  TypeSuiviEdit GetSuivis() const { return FSuivis; }
  // One tick of the tracking timer.
  void Tic();

protected:
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void timerEvent(QTimerEvent* AEvenement) override;

private:
  // A press of the left button at APoint (edit coordinates) on the side zone: the press runs from the
  // event loop, then is tracked until released, the cursor moves away or 5 s pass.
  void AppuiSouris(const TPoint& APoint);
  void RelachementSouris();
  // A press within the double-click time after a double click selects the whole text; true then.
  bool TripleClic();
  void DemarrerSuivi(TSuiviEdit ASuivi);
  void ArreterSuivi(TSuiviEdit ASuivi);
  TPoint PositionRelativeInfoBulle() const;

  TCustomEdit& FEdit;
  QLineEdit& FEditeur;
  TRappels FRappels;
  bool FFocusAuRelachement;
  bool FFocusEntre = false;
  QBasicTimer FTimerSuivi;
  bool FAvecBordure = true;
  bool FCadreEpaisAuFocus = false;
  Integer FMargeGauche = 0;
  TColor FCouleurCadre = 0x00E47401;
  TBitmap FImageLaterale;
  String FGlypheLateral;
  TColor FCouleurGlypheLateral = 0;
  TPoint FPointAppuiLateral;
  TInfoTipWindow* FInfoBulle = nullptr;
  TPoint FPositionInfoBulle;
  TypeSuiviEdit FSuivis;
  Integer FDureeSuivi = 0;
  Int64 FTopDoubleClic = 0;
};
