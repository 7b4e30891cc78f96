#pragma once
// The base of the drawn controls: windowless controls that a host window paints on its own canvases,
// hit-tests and feeds with the mouse. A host, at each paint: gives every control its origin on the screen
// and hides it (SetVisible(false)); while painting, places each control to be seen (SetVisible(true), its
// size, SetPosition, which draws it); after painting, repaints every visible one non-hot. Mouse: a left
// press goes to SourisEnfoncee of the control hit (visible, enabled, EstDansZone), a move to
// SourisEntree/SourisSortie/SourisDeplacee, a left release to Cliquer then SourisRelachee of the captured
// one. Lengths are screen pixels after the zoom. Created without automatic freeing: the host frees its
// controls. Main thread only.

#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/fondation/I_ActionCommande.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/RefFaible.h"

class TDrawControl : public TImplemente<TObjetInterfacable, IActionCmd> {
  NORVIK_CLASSE(TDrawControl, TObjetInterfacable);

  using TGestionnaireBooleen = std::function<bool(TDrawControl* ASender)>;
  using TGestionnaire = std::function<void(TDrawControl* ASender)>;
  using TGestionnaireZoom = std::function<double(TDrawControl* ASender)>;
  using TGestionnairePolice = std::function<void(TDrawControl* ASender, TCanvas& ACanvas)>;

  // Invisible until placed; Initialiser runs once construction is over.
  TDrawControl(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasAlterne, bool ASelectionne, TCursor ACurseur);

  // Runs the destruction handler, then Finaliser, then frees the object.
  void Free() override;

  void SetCanvas(TCanvas* ACanvas, TCanvas* ACanvasAlterne);
  void SetOrigine(const TPoint& APoint) { FOrigineHote = APoint; }
  // A client colour other than clNone makes the background the control's own.
  void SetCouleurs(const TCtrlColors& ACouleurs);
  const TCtrlColors& GetCouleurs() const { return FCouleurs; }
  // The alternate canvas while hot or selected, else the main one.
  TCanvas* GetCanvasCourant() const;
  Integer AppliquerZoom(Integer ALongueur);
  // The natural width below a fixed width of 1; else the fixed width scaled by the font height and zoomed.
  Integer GetLargeurCalculee();
  void SetLargeurFixe(Integer AValeur) { FLargeurFixe = AValeur; }
  TColor GetCouleurTexteEtat(bool AActif) const;
  // The font (handler, else the standard one) and colours of the control on the current canvas; a change
  // of font size runs Recalculer.
  void PreparerCanvas();
  bool EstDansZone(const TPoint& APoint);
  // Hot or not, then the hover background and the content; no repaint when invisible.
  void SetEtatSouris(bool AChaud, const TSize& ATailleCaractere);
  void SetDimensions(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  void RelacherSouris();
  // The hint, else the caption when it was cut in its rectangle, else nothing.
  String ChoisirHint(const String& AHint, const String& ACaption, const TRect& ARectTexte);
  TPoint GetPositionEcran();
  TPoint GetPointSous();
  TRect GetRectangleEcran();
  void SetSurClic(TNotifyEvent AGestionnaire) { FSurClic = std::move(AGestionnaire); }
  void SetSurDestruction(TNotifyEvent AGestionnaire) override { FSurDestruction = std::move(AGestionnaire); }
  void Surligner();
  void NePlusSurligner();
  bool EstChaud() const { return FChaud; }
  bool EstSelectionne() const { return FSelectionne; }
  bool EstEnfonce() const { return FEnfonce; }
  // (-1, -1) when released.
  TPoint GetPointEnfonce() const { return FPointEnfonce; }
  bool EstSurligne() const { return FSurligne; }
  TWinControl* GetHote() const { return FHote; }
  // For a holder that keeps the control across events: nil once the control is being freed.
  TRefFaible<TDrawControl> RefFaible() const noexcept { return FCibleRefs.Ref(); }
  void SetCle(const String& ACle) { FCle = ACle; }
  void SetObjetHote(TObject* AObjet) { FObjetHote = AObjet; }
  void SetLargeurAuto(bool AValeur) { FLargeurAuto = AValeur; }
  bool GetLargeurAuto() const { return FLargeurAuto; }
  void SetLargeurPleine(bool AValeur) { FLargeurPleine = AValeur; }
  bool GetLargeurPleine() const { return FLargeurPleine; }
  Byte GetDispositionImage() const { return FDispositionImage; }
  void SetDispositionImage(Byte AValeur) { FDispositionImage = AValeur; }

  // Installed by the host.
  TGestionnaireBooleen PeutDessiner;
  TGestionnaireBooleen PeutPlacer;
  TGestionnaire ApresDessin;
  TGestionnaireZoom Zoom;
  TGestionnairePolice Police;

  virtual void Recalculer() {}
  virtual TCursor GetCurseur() { return FCurseur; }
  virtual TColor GetCouleurFondCanvas();
  virtual void Dessiner() = 0;
  virtual void DessinerFondSurvol();
  virtual void DessinerFond();
  virtual TPoint GetPosition() { return FPosition; }
  virtual String GetCle() { return FCle; }
  virtual String GetLibelle() { return FLibelle; }
  virtual String GetHint() { return FHint; }
  virtual bool GetActif() { return FActif; }
  virtual bool GetVisible() { return FVisible; }
  virtual Integer GetNombreHote() { return FNombreHote; }
  virtual TObject* GetObjetHote() { return FObjetHote; }
  virtual Integer GetIndiceHote() { return FIndiceHote; }
  virtual Integer GetLargeur();
  virtual Integer GetHauteur() { return FHauteur; }
  virtual TRect GetRectangle();
  virtual bool GetAvecMarges() { return FAvecMarges; }
  virtual Integer GetLargeurNaturelle() = 0;
  virtual void SetAvecMarges(bool AValeur) { FAvecMarges = AValeur; }
  // Refused by the may-place handler; otherwise stores the point, takes the canvas's background unless the
  // background is the control's own, and draws unless hot or selected.
  virtual void SetPosition(const TPoint& APoint);
  virtual void SetLibelle(const String& ATexte);
  void SetHint(const String& ATexte) override { FHint = ATexte; }
  virtual void SetActif(bool AValeur);
  virtual void SetVisible(bool AValeur);
  virtual void SetLargeur(Integer AValeur) { FLargeur = AValeur; }
  virtual void SetHauteur(Integer AValeur) { FHauteur = AValeur; }
  virtual void SetRectangle(const TRect& ARect);
  virtual void Initialiser() {}
  virtual void Finaliser() {}
  // Background, then the content with hot reset to selected, then the after-draw handler.
  virtual void Redessiner();
  virtual void SourisEnfoncee(TShiftState AShift, Integer AX, Integer AY);
  virtual void SourisDeplacee(TShiftState AShift, Integer AX, Integer AY);
  // True when it was pressed.
  virtual bool SourisRelachee(TShiftState AShift, Integer AX, Integer AY);
  virtual void SourisEntree() {}
  virtual void SourisSortie() { FChaud = false; }
  virtual bool AjusterPoint(Integer& AX, Integer& AY) { return EstDansZone({AX, AY}); }
  virtual bool CaptureSouris() { return true; }
  virtual String GetTexteHint(Integer AX, Integer AY);
  virtual TCursor GetCurseurEn(Integer AX, Integer AY, TCursor ADefaut);
  // On a left release over the control: the click handler when enabled and pressed, then the release,
  // even when the handler raises.
  virtual void Cliquer();

  // IActionCmd.
  void SetEnabled(bool AValeur) override { SetActif(AValeur); }
  void SetOnClick(TNotifyEvent AGestionnaire) override { SetSurClic(std::move(AGestionnaire)); }
  void SetShowHint(bool) override {}
  void DebuterAffichageEnfonce() override { Surligner(); }
  void TerminerAffichageEnfonce() override { NePlusSurligner(); }
  TRect GetRectEcran() override { return GetRectangleEcran(); }
  TPoint GetPointSousBouton() override { return GetPointSous(); }

  template <std::derived_from<TObjetInterfacable> T, class... A>
  friend T* Creer(A&&... AArguments);

protected:
  ~TDrawControl() override = default;
  // Runs Initialiser, once the derived classes are built.
  void AfterConstruction() override;
  const TNotifyEvent& GetSurClic() const { return FSurClic; }

  TRect FRectTexte;
  TRect FRectImage;
  TSize FTailleTexte;
  TSize FTailleCaractere;

private:
  TCanvas* FCanvas;
  TCanvas* FCanvasAlterne;
  bool FChaud = false;
  bool FSelectionne;
  TPoint FPosition;
  TPoint FOrigineHote;
  bool FAvecMarges = false;
  Integer FTaillePolice = 0;
  String FLibelle;
  String FCle;
  String FHint;
  TNotifyEvent FSurClic;
  bool FActif = true;
  bool FVisible = false;
  TWinControl* FHote;
  TCtrlColors FCouleurs;
  bool FFondPropre = false;
  Integer FLargeur = 0;
  Integer FHauteur = 0;
  Integer FLargeurFixe = 0;
  TCursor FCurseur;
  bool FEnfonce = false;
  TPoint FPointEnfonce{-1, -1};
  bool FSurligne = false;
  bool FLargeurAuto = true;
  bool FLargeurPleine = false;
  TNotifyEvent FSurDestruction;
  TObject* FObjetHote = nullptr;
  Integer FNombreHote = 0;
  Integer FIndiceHote = 0;
  Byte FDispositionImage = 0;
  TCibleRefsFaibles<TDrawControl> FCibleRefs{this};
};
